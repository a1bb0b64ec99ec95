#pragma once
// A standard (SPT) penetration sounding with its samples.

#include <string>
#include <vector>

namespace kp {

struct TCocDong {
    int STT = 0;            // sample number
    double CaoDo = 0;       // level of the sampling point, project length unit
    int SoNhatBua = 0;      // number of hammer blows
    double DaiMuiXuyen = 0; // penetration achieved, project length unit

    bool operator==(const TCocDong&) const = default;
};

struct TXuyenTC {
    std::string Ten;
    std::string TenCu;
    std::vector<TCocDong> CocDong;

    bool operator==(const TXuyenTC&) const = default;
};

} // namespace kp
