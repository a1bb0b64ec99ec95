#include "analysis/solver/AnalysisModel.h"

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

NodeLookup::NodeLookup(const AnalysisModel& m) {
    // The first entry of each name wins, as in the scans.
    m_nodes.reserve(m.DsNut.size());
    for (std::size_t i = 1; i < m.DsNut.size(); ++i)
        m_nodes.emplace(m.DsNut[i].Ten, static_cast<int>(i));
    m_firstPieces.reserve(m.DsPhanTu.size());
    for (std::size_t i = 1; i < m.DsPhanTu.size(); ++i)
        m_firstPieces.emplace(m.DsPhanTu[i].TenPTMe, static_cast<int>(i));
}

int NodeLookup::TimNut(int ten) const {
    const auto it = m_nodes.find(ten);
    return it == m_nodes.end() ? -1 : it->second;
}

int NodeLookup::TimPhanTuTheoMe(int tenMe) const {
    const auto it = m_firstPieces.find(tenMe);
    return it == m_firstPieces.end() ? -1 : it->second;
}

} // namespace kp::solver
