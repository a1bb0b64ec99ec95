#pragma once
// Column reinforcement records that several window and command tests build alike: sections with eight bars
// round a 3 x 3 grid and column data of named stacks over their storey groups.

#include "shared/detailing/KDuLieuCot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kp::test {

// Appends eight bars of mark `shi` on the perimeter of a 3 x 3 grid (row by row): diameter `dkGiua` in the
// middle row, `dk` in the others.
inline void themThepChuVi(KmcThepCot& m, int dk, int dkGiua, int shi) {
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            if (r != 2 || c != 2) {
                KThep t;
                t.idh = static_cast<std::uint8_t>(r);
                t.idc = static_cast<std::uint8_t>(c);
                t.dk = r == 2 ? dkGiua : dk;
                t.shi = shi;
                m.Thep.push_back(t);
            }
}

// A b x h section (mm) laid out `kbt` with `a` to the bar centres, 50 between layers and its axes through the
// centre; no bars or stirrups yet (only the unused entries 0).
inline KmcThepCot matCatTrong(double b, double h, int a, std::uint8_t kbt) {
    KmcThepCot m;
    m.bmc = b;
    m.hmc = h;
    m.a = static_cast<std::uint8_t>(a);
    m.al = 50;
    m.eb = h / 2;
    m.eh = b / 2;
    m.kbt = kbt;
    m.Thep.resize(1);
    m.Thepdai.resize(1);
    return m;
}

// Gives `m` a 3 x 3 grid with eight bars of 20 and mark `shiThep` round it and one closed stirrup of 8 at 200
// with mark `shiDai` through the grid's corners, and the counts of both.
inline void themTamThanhVaDai(KmcThepCot& m, int shiThep, int shiDai) {
    m.sltb = 3;
    m.slth = 3;
    themThepChuVi(m, 20, 20, shiThep);
    m.sthep = 8;
    KThepDai d;
    d.idh = {3, 1, 1, 3};
    d.idc = {1, 1, 3, 3};
    d.dk = 8;
    d.kct = 200;
    d.shi = shiDai;
    m.Thepdai.push_back(d);
    m.sltd = 1;
}

// Fills `dl` with the stacks C1 ... C<soCot> over the storey groups `tang1` and `tang2`, each stack one member
// a group with section `duoi` in group 1 and `tren` in group 2; text height 80, drawn bars of 20, section
// scale 1, bars spliced at the floors. Other values of `dl` stay.
inline void datCotHaiTang(KDuLieuCot& dl, int soCot, const Ktang& tang1, const Ktang& tang2, const KmcThepCot& duoi,
                          const KmcThepCot& tren) {
    dl.CaoChu = 80;
    dl.DkThep = 20;
    dl.TiLeMC = 1;
    dl.KieuNoiThep = 1;
    dl.mttang = {Ktang{}, tang1, tang2};
    dl.sotang = 2;
    dl.mtcot.resize(static_cast<std::size_t>(soCot) + 1);
    for (int c = 1; c <= soCot; ++c) {
        KCOT& k = dl.mtcot[static_cast<std::size_t>(c)];
        k.tencot = "C" + std::to_string(c);
        k.sl = 1;
        k.MCthep = {KmcThepCot{}, duoi, tren};
    }
    dl.socot = soCot;
}

// Stacks C1 and C2 over the storey groups of `tang` (entry 0 the base), one member a group, each section
// 300 x 300 with 25 to the bar centres, eight bars round a 3 x 3 grid (diameter `dkGiua` in the middle row,
// 18 elsewhere) and a closed stirrup of 8 at 150 drawn as a square of 250; section scale 1, bars spliced at
// the floors.
inline KDuLieuCot haiCotChuVi(const std::vector<Ktang>& tang, int dkGiua) {
    const int nhom = static_cast<int>(tang.size()) - 1;
    KDuLieuCot c;
    c.KieuNoiThep = 1;
    c.TiLeMC = 1;
    c.mttang = tang;
    c.sotang = nhom;
    c.mtcot.push_back(KCOT{});
    for (const char* name : {"C1", "C2"}) {
        KCOT cot;
        cot.tencot = name;
        cot.sl = static_cast<std::uint8_t>(nhom);
        cot.MCthep.push_back(KmcThepCot{});
        for (int g = 1; g <= nhom; ++g) {
            KmcThepCot s;
            s.bmc = 300;
            s.hmc = 300;
            s.a = 25;
            s.Thep.push_back(KThep{});
            themThepChuVi(s, 18, dkGiua, 0);
            KThepDai d;
            d.dk = 8;
            d.kct = 150;
            d.xVe = {0, 250, 250, 0};
            d.yVe = {0, 0, 250, 250};
            s.Thepdai = {KThepDai{}, d};
            cot.MCthep.push_back(s);
        }
        c.mtcot.push_back(cot);
    }
    c.socot = 2;
    return c;
}

} // namespace kp::test
