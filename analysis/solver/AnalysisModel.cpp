/*
 * Finds model entries by name, either by scanning the lists or through tables built once from
 * them. Each table picks an array or a hash map from the spread of its names, and in both the
 * first entry of a repeated name wins.
 */
#include "analysis/solver/AnalysisModel.h"

#include <algorithm>

namespace kp::solver {

int TimNut(const AnalysisModel& m, int ten) {
    for (std::size_t i = 1; i < m.DsNut.size(); ++i)
        if (m.DsNut[i].Ten == ten)
            return static_cast<int>(i);
    return -1;
}

int TimPhanTuTheoMe(const AnalysisModel& m, int tenMe) {
    for (std::size_t i = 1; i < m.DsPhanTu.size(); ++i)
        if (m.DsPhanTu[i].TenPTMe == tenMe)
            return static_cast<int>(i);
    return -1;
}

int TimTietDienSan(const AnalysisModel& m, const std::string& ten) {
    for (std::size_t i = 0; i < m.DsTDSan.size(); ++i)
        if (m.DsTDSan[i].TenTietDien == ten)
            return static_cast<int>(i);
    return -1;
}

// With no entries the table stays in its empty hashed state, so find() answers -1.
template <class Name> void NodeLookup::FirstIndex::build(int count, const Name& name) {
    if (count <= 0)
        return;
    // Held wider than int because the difference of two int names may not fit in one.
    long long low = name(1), high = low;
    for (int i = 2; i <= count; ++i) {
        const long long n = name(i);
        low = std::min(low, n);
        high = std::max(high, n);
    }
    // The array when it has at most about four slots for each entry (plus a fixed room for small lists).
    constexpr long long kSlack = 1024;
    // Names 1 to 1000 span 999, below 5024, and use the array; just 1 and 2,000,000 exceed the
    // limit of 1032 and are hashed.
    if (high - low < 4LL * count + kSlack) {
        m_array = true;
        m_first = low;
        m_byName.assign(static_cast<std::size_t>(high - low + 1), 0);
        for (int i = 1; i <= count; ++i) {
            int& slot = m_byName[static_cast<std::size_t>(name(i) - low)];
            if (slot == 0)
                slot = i; // the first entry of a name wins, as in the scans
        }
        return;
    }
    m_hashed.reserve(static_cast<std::size_t>(count));
    // emplace leaves an existing key alone, which keeps the first index of a duplicate.
    for (int i = 1; i <= count; ++i)
        m_hashed.emplace(name(i), i);
}

int NodeLookup::FirstIndex::find(int name) const {
    if (!m_array) {
        const auto it = m_hashed.find(name);
        return it == m_hashed.end() ? -1 : it->second;
    }
    const long long at = name - m_first;
    if (at < 0 || at >= static_cast<long long>(m_byName.size()))
        return -1;
    // 0 can mark an unused slot because real indexes start at 1.
    const int index = m_byName[static_cast<std::size_t>(at)];
    return index == 0 ? -1 : index;
}

NodeLookup::NodeLookup(const AnalysisModel& m) {
    m_nodes.build(m.nodeCount(), [&m](int i) { return m.DsNut[static_cast<std::size_t>(i)].Ten; });
    m_firstPieces.build(m.elementCount(), [&m](int i) { return m.DsPhanTu[static_cast<std::size_t>(i)].TenPTMe; });
}

} // namespace kp::solver
