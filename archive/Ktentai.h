#pragma once
// One load case as the combination generator reads it from BangLoadCases.

#include <string>

namespace norvikcsdl {

struct Ktentai {
    std::string TenTai;  // load-case name (TenTHTai)
    std::string KieuTai; // kind code (KieuTaiTrong): "TT", "HT1", "HT2", "GX+", "GX-", "GDX", "GY+", ...
    double hs1 = 0;      // first basic-combination factor (HSCB1)
    double hs2 = 0;      // second basic-combination factor (HSCB2), for combinations of several temporary loads
    double hs3 = 0;      // first special-combination (earthquake) factor (HSDB1)
    double hs4 = 0;      // second special-combination factor (HSDB2)
};

} // namespace norvikcsdl
