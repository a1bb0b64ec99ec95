#pragma once
// Definition records that several project-table tests build alike.

#include "shared/model/T3DPoint.h"
#include "shared/model/TKieuThietKe.h"
#include "shared/model/TVatLieu.h"

namespace kp::test {

// Node number ten at (x, y, z), m.
inline T3DPoint nut(int ten, double x, double y, double z) {
    T3DPoint n;
    n.Ten = ten;
    n.x = x;
    n.y = y;
    n.z = z;
    return n;
}

// The concrete BTB20 with modulus E and compressive strength Rn (T/m2) and coefficient Anpha; the other
// constants are those of an ordinary concrete (Rk 90 T/m2, unit weight 2.5 T/m3).
inline TVatLieu beTongBTB20(double E, double Rn, double Anpha) {
    return TVatLieu{.TenVatLieu = "BTB20",
                    .TenVatLieuCu = {},
                    .Kieuthietke = 0,
                    .LoaiVatLieu = "Bê tông",
                    .E = E,
                    .HSPoatxong = 0.2,
                    .KLRieng = 0.25,
                    .TLRieng = 2.5,
                    .HSGianno = 1e-5,
                    .Rn = Rn,
                    .Rk = 90,
                    .Anpha = Anpha};
}

// The beam design type DAM1 with the steel groups of its longitudinal bars and of its stirrups; bars of
// 16 to 28 mm, two-leg stirrups of 6 mm, 4 cm to the bar centre and 2.5 cm of cover.
inline TKieuThietKe damDAM1(const char* NThepdoc, const char* NThepdai) {
    return TKieuThietKe{.TenTK = "DAM1",
                        .TenTKCu = {},
                        .KieuTK = "DAM",
                        .HSDKLV = 1,
                        .Muymin = 0.05,
                        .NThepdoc = NThepdoc,
                        .NThepdai = NThepdai,
                        .DKmin = 16,
                        .DKmax = 28,
                        .DKthepdai = 6,
                        .Sonhanh = 2,
                        .Kcdentam = 4,
                        .CdayBV = 2.5,
                        .KieuLK = {}};
}

} // namespace kp::test
