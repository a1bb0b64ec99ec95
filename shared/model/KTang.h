#pragma once
// One storey level.

#include <string>

namespace kp {

struct KTang {
    int ID = 0;             // 1-based position in the array, set by the reader
    std::string TenTang;    // storey name
    double ToaDo = 0;       // level (Z), project length unit
    double ChieuCao = 0;    // storey height, project length unit
    bool HienThi = false;   // drawn in the views
    bool TrucChinh = false; // main level
    std::string MBKCMau;    // template structural plan the storey follows; empty when none
};

} // namespace kp
