#pragma once
// The standard bar diameters and the routines on a section arrangement (the bar groups of one face at one
// section of a span) that the beam and column arrangements share: its area, the area of one layer, trimming a
// template to a required area, and the cut-off marks of a support section by the 40 % rule.
//
// Areas in mm2, diameters in whole mm.

#include "drawing/arrangement/BarArea.h"
#include "drawing/services/LibraryState.h"
#include "shared/detailing/KNhip.h"

#include <cstdint>
#include <string>

namespace kp::drawing {

// An arrangement step's error: sets state.LoiBoTriThep and, inside the beam driver, keeps `text` for the run's
// report under the name of the beam (state.DamDangBoTri); outside it shows `text` at once.
void BaoLoiBoTri(LibraryState& state, const std::string& text);

// A note of the arrangement on bars it drew outside the user's limits or the code's cover: kept for the run's
// report (state.GhiChuBoTriDam) under the name of the beam being arranged, once; the error flag is left alone.
void GhiChuBoTri(LibraryState& state, const std::string& text);

// The first layer of S whose bars, spread evenly over the clear width b (mm, inside the stirrups), lie closer together
// than the least clear distance of their face asks (khoangHoToiThieu, the code's rule); `lop` 0 when every layer
// keeps it.
struct KhoangHoLop {
    int lop = 0;         // the layer, 1 to 3; 0: every layer keeps its clear distance
    int dLon = 0;        // the largest bar of that layer, mm
    double khoangHo = 0; // the clear gap between its neighbouring bars, mm
    double toiThieu = 0; // the least clear distance the face asks for dLon, mm
};
KhoangHoLop LopQuaSat(const KMatCatBoTriThep& S, double b, bool top);

// Notes (GhiChuBoTri) the first layer of the template Mau of the top (or bottom) face that the clear width b (mm)
// cannot hold at its clear distance, with its largest bar, its gap and the least gap asked; nothing when every
// layer keeps it.
void GhiChuKhoangHoLop(LibraryState& state, const KMatCatBoTriThep& Mau, double b, bool top);

// The message naming a beam whose face cannot hold its steel in three layers of the largest diameter dFit (mm) whose
// corner pair its width takes, when the next standard diameter dNext would need a gap the width does not give.
std::string ThongBaoBeRongKhongDu(bool top, int dFit, int dNext);

// Index in state.MangDKThep of the largest diameter the user allows, "Đường kính thép lớn nhất" dMax (mm): the
// first standard diameter at least dMax, the largest of the table past it.
std::uint8_t ChiSoDKThepLonNhat(const LibraryState& state, std::uint8_t dMax);

// Fills state.MangDKThep with the twenty standard diameters 3 ... 40 mm.
void KhoiTaoMangDKThep(LibraryState& state);

// Index (0 to 19) of the first standard diameter at least D; 8 (12 mm) when D exceeds every entry.
std::uint8_t ChiSoDKThep(const LibraryState& state, std::uint8_t D);

// Sets S.DienTichThep: the layer-1 corner pair (always) and every other group that is present.
void TinhDienTichMatCat(KMatCatBoTriThep& S);

// Area of layer Lop (1 to 3) of S; 0 for any other layer number. Layer 1 always counts its corner pair.
double DienTichLopThep(std::uint8_t Lop, const KMatCatBoTriThep& S);

// Makes S the lightest arrangement taken from the template Mau whose area exceeds DTYeuCau (mm2), layer by
// layer and group by group; every comparison is strict. Nothing is done unless S.TietDienGiuaNhip is set.
// A requirement above the template's area gives the full template with ThieuThep set. The cut-off flags are
// the template's.
void RutGonMatCat(const KMatCatBoTriThep& Mau, KMatCatBoTriThep& S, double DTYeuCau);

// Marks the groups of the support section MCGoi that are absent at mid-span (MCGiua) to stop at a third of the
// span (Cat13) or, for those carrying less than 40 % of the support section's area, at a quarter (Cat14).
// Nothing is marked when the support section has less than 0.01 mm2 more than mid-span.
void DanhDauCatThep(const KMatCatBoTriThep& MCGiua, KMatCatBoTriThep& MCGoi);

} // namespace kp::drawing
