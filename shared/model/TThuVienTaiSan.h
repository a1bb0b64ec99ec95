#pragma once
// One material layer of a slab-load build-up of the system library. Consecutive layers with the same
// Ten form one library item; ID is that item's number from 0.

#include <string>

namespace kp {

struct TThuVienTaiSan {
    int ID = 0;
    std::string Ten;     // item name
    std::string LopVL;   // layer material
    double ChieuDay = 0; // layer thickness
    double TLRieng = 0;  // unit weight
    double HSVT = 0;     // overload factor
    double TTTC = 0;     // characteristic load
    double TTTT = 0;     // design load
};

} // namespace kp
