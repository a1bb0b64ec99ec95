#pragma once
// One load or reaction symbol drawn into one CAD document: a shaft from the tail P3d1 to the point of
// application P3d2 with one arrowhead at the point of application (a force) or two nested heads at the
// tail (a moment), built along a global axis, in 3D or projected onto the working plane, and in the plane
// the value as a text. DrawLoad draws loads on "1THT"/"1TEXT" tagged "TaiNut"/"TaiThanh" and "KieuTai";
// DrawForce draws support reactions on "1NOILUC"/"1TEXTNOILUC" tagged "PLNut" and "KieuPLNut". Every
// line and text carries its two tags as 32-bit integer extended data (code 1071).

#include "shared/model/KDiem.h"

#include <string>

namespace cad {
class Document;
}

namespace kp {

// What the symbols need of the view: the working plane ("XY", "XZ", anything else is "YZ"), drawing units
// per project length unit, and the label height in project length units.
struct KieuVeKyHieu {
    std::string Plane;
    double HSmm = 1000;
    double CaoChu = 0;
};

// Arguments in the order of the drawings. Points in drawing units. Kieu: 1 moment, any other value force.
// PhuongTai: 0 no head, 1 X, 2 Y, 3 Z. KieuPT: 0 the load belongs to a node, else to a member (tag name of
// the lines). luc: signed value in the project force unit. kieutai: the kind code (133 turns the head from
// the tail towards the point of application along Y). XIDPhanTu: name number of the node or member.
// Ve3D: 3D, else projected; VeTai (2D only) the shaft and heads; VeGTTai (2D only) the value text.
void DrawLoad(cad::Document& CV, const KieuVeKyHieu& v, const KDiem& P3d1, const KDiem& P3d2, int Kieu,
              int PhuongTai, int KieuPT, double luc, int kieutai, int XIDPhanTu, bool Ve3D, bool VeTai, bool VeGTTai);
void DrawForce(cad::Document& CV, const KieuVeKyHieu& v, const KDiem& P3d1, const KDiem& P3d2, int Kieu,
               int PhuongTai, int KieuPT, double luc, int kieutai, int XIDPhanTu, bool Ve3D, bool VeTai,
               bool VeGTTai);

// The value text of a result symbol (tonnes and metres): two decimals read back, without sign and without
// trailing zeros (-12.3456 -> "12.35", 2.5 -> "2.5", 3 -> "3", 0.004 -> "0"); "." whatever the locale.
std::string ChuoiGiaTriTai(double luc);

// The value text of a load symbol, in the project's units, where the usual values of a kN-mm project lie far
// below 0.01: two decimals, or more for a value below 1 so that three significant digits show (at most 12),
// read back the same way (0.01304 -> "0.013", 0.004 -> "0.004", -12.3456 -> "12.35").
std::string ChuoiGiaTriTaiTrong(double luc);

} // namespace kp
