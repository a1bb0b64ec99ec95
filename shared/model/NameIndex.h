#pragma once
// Position by name number in a model array (nodes, members, panels), built once for an operation that looks
// up many names; the first position of a name wins, as with the plain lookups. Valid while the array is not
// changed.

#include <cstddef>
#include <unordered_map>

namespace kp {

class NameIndex {
public:
    template <class List> explicit NameIndex(const List& list) {
        m_index.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) m_index.emplace(list[i].Ten, static_cast<int>(i));
    }
    // The position of the first element named `ten`; -1 when none.
    int operator()(int ten) const {
        const auto it = m_index.find(ten);
        return it == m_index.end() ? -1 : it->second;
    }

private:
    std::unordered_map<int, int> m_index;
};

} // namespace kp
