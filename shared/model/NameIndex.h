#pragma once
// Position by name number in a model array (nodes, members, panels), built once for an operation that looks
// up many names; the first position of a name wins, as with the plain lookups. Valid while the array is not
// changed.
//
// Names are usually numbered from 1 without many gaps: then the positions are kept in a plain table by name
// (one allocation, a lookup is an array read), else in a hash table.

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace kp {

class NameIndex {
public:
    template <class List> explicit NameIndex(const List& list) {
        if (list.size() == 0)
            return;
        long long lo = list[0].Ten, hi = list[0].Ten;
        for (std::size_t i = 1; i < list.size(); ++i) {
            lo = std::min<long long>(lo, list[i].Ten);
            hi = std::max<long long>(hi, list[i].Ten);
        }
        if (hi - lo < 4 * static_cast<long long>(list.size()) + 1024) {
            m_first = lo;
            m_table.assign(static_cast<std::size_t>(hi - lo + 1), -1);
            for (std::size_t i = list.size(); i-- > 0;)
                m_table[static_cast<std::size_t>(list[i].Ten - lo)] = static_cast<int>(i);
            m_dense = true;
            return;
        }
        m_index.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) m_index.emplace(list[i].Ten, static_cast<int>(i));
    }
    // The position of the first element named `ten`; -1 when none.
    int operator()(int ten) const {
        if (m_dense) {
            const long long k = ten - m_first;
            return k >= 0 && k < static_cast<long long>(m_table.size()) ? m_table[static_cast<std::size_t>(k)] : -1;
        }
        const auto it = m_index.find(ten);
        return it == m_index.end() ? -1 : it->second;
    }

private:
    bool m_dense = false;
    long long m_first = 0;
    std::vector<int> m_table;
    std::unordered_map<int, int> m_index;
};

} // namespace kp
