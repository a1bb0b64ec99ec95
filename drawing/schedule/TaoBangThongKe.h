#pragma once
// Building the rebar schedule from the beam or the column detailing records. Neither builder changes its
// input. Lengths in mm; "rounded" is to the nearest whole number with halves to the even neighbour.

#include "drawing/schedule/KBangThongKe.h"
#include "shared/detailing/KDuLieuCot.h"
#include "shared/detailing/Kdamlt.h"

namespace kp::drawing {

// One member per continuous beam that holds any bar, stirrup or hanger stirrup, storey by storey: bottom
// and top bars by their kind, side bars (two a level), stirrup zones, hanger stirrups and the ties of the
// side bars (single ties, shape 2, marked by their stirrup zone, SoDaiCauTaoTheoVung). `NoiThep` goes into
// every row.
KBangThongKe TaoBangThongKeDam(const KArrArrDamLT& Dam, double NoiThep);

// One member per column stack (also without rows): the longitudinal bars and stirrups of every storey
// group, counts multiplied by the storeys the group stands for.
KBangThongKe TaoBangThongKeCot(const KDuLieuCot& Cot, double NoiThep);

// Whether a bar at grid row `idh` and grid column `idc` of a section whose largest row and column are `R`
// and `C` stands at an alternate position of the staggered splice: along each face the positions alternate
// true, false, ... symmetrically about the middle, both ends true; bars inside the section are true.
bool ThepCotViTriLe(int idh, int idc, int R, int C);

// Kind and lengths of a longitudinal column bar of a storey group of height `h`, with `hDuoi` the height of
// the group below and `hTren` that of the group above, diameter `d`; `NoiTiep`: the group above continues
// the column; `ViTriLe`: the bar's alternate position (staggered splice only). Splice kind 1 (at the foot):
// a continuing bar is straight, h + 30d; else one bent leg of 30d and h. Other splice kinds (staggered):
// continuing, (h + hTren)/2 + 40d; else a leg of 30d and hDuoi/2 + h + 45d at an alternate position,
// hDuoi/2 + h - 5d at the other.
// The group below the lowest counts as 0 high.
struct ThepDocCot {
    int KTT = 0;
    double L1 = 0; // leg
    double L2 = 0; // straight length, the length by which equal bars share a mark
};
ThepDocCot ChieuDaiThepDocCot(int KieuNoiThep, bool NoiTiep, bool ViTriLe, double hDuoi, double h, double hTren,
                              int d);

} // namespace kp::drawing
