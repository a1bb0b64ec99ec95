#pragma once
// The drawing unit of the reinforcement editors: the set-up of an editor drawing and the schematic
// elevation of one continuous beam on which the beam editor arranges its bars.
//
// The elevation is a middle band with the beam's axis, supports and span dimensions, above it seven rows
// for top bars and below it five rows for bottom bars, vertical grid lines dividing each span at 1/4, 1/3
// or 1/6 with points where they cross the rows (the targets of grid snapping), per span six texts for the
// required and six for the provided steel areas, the stirrup zones as labelled dimensions, and level marks
// for the storeys of the beam group. Everything works headless on a `cad::Document`; the window that shows
// the document redraws it.

#include "platform/cad/model/Document.h"
#include "shared/detailing/Kdamlt.h"
#include "shared/groups/TNhomDam.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kp::reinforcement {

// The admissible y levels of bar rows (drawing units). With m top rows and n bottom rows: index 0 … m − 1
// the top rows from the middle band upwards, index m … m + n − 1 the bottom rows from the band downwards.
// The beam editor uses m = 7, n = 5: rows 0/1 layer-1 top bars (1 the alternate row), 2/3 layer 2, 4/5
// layer 3, 6 side bars and layer-4 top bars, 7/8 layer-1 bottom bars, 9/10 layer 2, 11 layer 3.
struct KCaoDoHopLy {
    std::vector<double> Y;
};

// The area texts of the elevation, one handle per span in each table (a handle that no longer finds a
// figure stands for none).
struct BangTextDienTich {
    std::vector<cad::Handle> Tren1, Tren2, Tren3; // top: start, middle, end of the span
    std::vector<cad::Handle> Duoi1, Duoi2, Duoi3; // bottom
};

// The editor's drawing state, owned by the editor window and handed to the drawing routines.
struct TrangThaiNhapThep {
    int UDai1 = 150;              // spacing of the default end zones of stirrups
    int UDai2 = 200;              // spacing of the default middle zone of stirrups
    double ChieuCaoDamVe = 600.0; // elevation depth D
    KCaoDoHopLy CaoDoHopLy;       // the editor's current row table
    BangTextDienTich TextYeuCau;  // required areas
    BangTextDienTich TextBoTri;   // provided areas
};

// The size of the view in pixels that the elevation is fitted to.
struct KichThuocPixel {
    int rong = 1;
    int cao = 1;
};

// Adds the editor drawing's layers, text styles, blocks and dimension styles "DIM11" (text height
// `CaoChuDim11`) and "DIM12" (`CaoChuDim12`) to `doc` and makes "DIM11" current. Removes no figure; a second
// call adds no second layer, style or block and leaves each block with its own figures once.
void KhoiTaoBanVeNhapThep(cad::Document& doc, double CaoChuDim11, double CaoChuDim12);

// Erases every figure of `doc` and draws the elevation of `Dam` (a copy: the caller's record keeps no
// default zones). `SoHangTren`/`SoHangDuoi` rows above/below; `X0` shifts the rows, grids, axis, supports and
// dimensions, `Y0` the axis row and level marks. The level marks come from the first group of `nhom` whose
// `Ten` equals `tenNhomChon` without regard to case (empty: no marks). Fills the text tables of `tt` and
// returns the row table in `CaoDo` (the caller makes it current by copying it into `tt.CaoDoHopLy`).
void VeDamNhapThep(cad::Document& doc, TrangThaiNhapThep& tt, Kdamlt Dam, int SoHangTren, double X0, double Y0,
                   int SoHangDuoi, KCaoDoHopLy& CaoDo, KichThuocPixel pixel, const std::vector<TNhomDam>& nhom,
                   const std::string& tenNhomChon);

// The text of the dimension of stirrup zone `j` of `Dam`: its length, then the number of its stirrups, their
// diameter and spacing, the stirrups as the beam drawing places them and the schedule counts them
// ("1200 (9%%C8a150)").
std::string ChuVungThepDai(const Kdamlt& Dam, std::size_t j);

// Writes ChuVungThepDai into every stirrup-zone dimension of `doc` (labelled "THEPDAI-j"): a change of one zone
// or of a secondary beam's hangers may change the count of another zone.
void CapNhatChuVungThepDai(cad::Document& doc, const Kdamlt& Dam);

// An area in mm2 as the area texts show it: in cm2, rounded down to 0.01, in the shortest form
// (402.124 -> "4.02", 1234.5 -> "12.34", 1250 -> "12.5").
std::string ChuoiDienTich(double mm2);

// The provided top and bottom steel areas (mm2) of one span at its three sections: start, middle, end.
struct DienTichNhip {
    std::array<double, 3> Tren{};
    std::array<double, 3> Duoi{};
};

// The abscissas, from the first support's axis, of the three sections of span `i` at which the areas are read:
// 50 past the face of the left support (the column reaching furthest into the span), mid-span, 50 before the
// face of the right support.
std::array<double, 3> MatCatDocDienTich(const Kdamlt& Dam, std::size_t i);

// Which element of a span's `n` required areas section `k` (0 start, 1 middle, 2 end) shows: 0,
// Round(n / 2) - 1 (halves to even) and n - 1; none for fewer than three values.
std::optional<std::size_t> ChiSoDienTichYeuCau(std::size_t n, int k);

// The required area of section `k` of these required areas (that element), 0 with fewer than three values.
double DienTichYeuCau(const std::vector<double>& a, int k);

// Provided steel below the required: by more than half a square millimetre, below what the texts show.
bool ThieuThep(double boTri, double yeuCau);

// The provided areas of every span of `Dam` read from its bar records as the elevation draws them (a bar
// covers the abscissas from one end to the other, ends included; bars of layer below 1 add nothing).
std::vector<DienTichNhip> DienTichBoTriTheoThanh(const Kdamlt& Dam);

// Where the bars of the beams provide less than required, as the closing question names it: "dầm D1 nhịp 2
// giữa nhịp (thép dưới), …" in beam, span, face (top first) and section order; empty where every section has
// what it needs.
std::string MoTaThieuThep(const KArrDamLT& Damlt);

// Brings the area texts of the elevation of `Dam` up to date. The provided areas are measured on the
// drawing: at three sections of each span (50 past the face of the left support, mid-span, 50 before the
// face of the right support) the top and bottom bar lines on layer "Steel" whose x-range holds the section
// (a line ending on it counts) add ST x pi x (DK / 2)^2 of the record their label names; bars of layer below 1,
// side bars and labels naming no record add nothing. The required texts of a span show elements 0,
// Round(n / 2) - 1 and n - 1 of its required areas when it has at least three (each face on its own). A
// provided text takes the warning colour 1 where it is below its section's required area (ThieuThep), colour 7
// otherwise. Only the texts' strings and the provided texts' colours change.
void DocDienTichThep(cad::Document& doc, const TrangThaiNhapThep& tt, const Kdamlt& Dam);

// The default stirrup zones the elevation shows for a beam without zones, from the editor's spacings.
std::vector<KThDaiMC> ThepDaiMacDinh(const Kdamlt& Dam, int UDai1, int UDai2);

// The names and data of the three span-grid families.
inline constexpr const char* kLuoiDoc14 = "Luoi doc 1/4";
inline constexpr const char* kLuoiDoc13 = "Luoi doc 1/3";
inline constexpr const char* kLuoiDoc16 = "Luoi doc 1/6";

// Shows one span-grid family of the elevation and hides the other two (`HeLuoiNhip` 0 the 1/6 grid, 1 the
// 1/4 grid, 2 the 1/3 grid): every figure tagged with a family (looked for in the order 1/6, 1/3, 1/4) gets
// state 0 when it is that family and 2 otherwise; untagged figures are left alone.
void HienHeLuoiNhip(cad::Document& doc, int HeLuoiNhip);

} // namespace kp::reinforcement
