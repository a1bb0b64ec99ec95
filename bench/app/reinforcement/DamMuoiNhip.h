#pragma once
// The beam of the beam editor's benchmarks: 10 spans of 6 m, 600 deep, with required areas, and 60 bars of
// 2 x 20 mm (three per span on the top and three on the bottom, layers 1 and 2); the supports are left empty.

#include "shared/detailing/Kdamlt.h"

namespace kp::bench {

inline Kdamlt damMuoiNhip() {
    Kdamlt d;
    for (int i = 0; i < 10; ++i) {
        KNhip n;
        n.ChieuDaiNhip = 6000;
        n.LoaiTietDien.Cao = 600;
        n.DTThepMCTren = {1200, 400, 1300};
        n.DTThepMCDuoi = {300, 900, 350};
        d.Nhip.push_back(n);
    }
    d.Goi.resize(11);
    for (int i = 0; i < 10; ++i) {
        for (int k = 0; k < 3; ++k) {
            KThepDC b;
            b.Lop = 1 + k % 2;
            b.ST = 2;
            b.DK = 20;
            b.ktt = 1;
            b.TDThep[0] = {i + 1, 500.0 * k};
            b.TDThep[1] = {i + 1, 3000 + 500.0 * k};
            d.ThepDuoi.push_back(b);
            d.ThepTren.push_back(b);
        }
    }
    return d;
}

} // namespace kp::bench
