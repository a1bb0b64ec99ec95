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

} // namespace kp::solver
