#pragma once
// A static (CPT) penetration sounding with its measuring points.

#include <string>
#include <vector>

namespace kp {

struct TMuiKhoan {
    int STT = 0;      // point number
    double DoSau = 0; // depth, project length unit
    double Qc = 0;    // cone resistance
    double Kc = 0;    // cone-resistance conversion factor
    double Aps = 0;   // shaft-resistance factor

    bool operator==(const TMuiKhoan&) const = default;
};

struct TXuyenTinh {
    std::string Ten;
    std::string TenCu;
    std::vector<TMuiKhoan> MuiKhoan;

    bool operator==(const TXuyenTinh&) const = default;
};

} // namespace kp
