#pragma once
// The chart of a penetration sounding, without a window: the readings plotted against depth into a CAD
// document, with its frame, axis labels, major and minor grid lines, and the highlight of the reading
// nearest to the mouse.
//
// Drawing units: x to the right, y upward, depth drawn downward from y = 0. One depth division is 160
// units = 2000 mm (0.08 per millimetre), with three minor lines (every 40 units). A cone sounding (CPT)
// plots qc in kgf/cm²: one division 160 units = 40 kgf/cm² (4 per unit), seven minor lines; a standard
// sounding (SPT) plots the blow count: one division 100 units = 10 blows (10 per blow), four minor lines.
// The number of divisions each way is 1 + the largest value over one division, rounded half to even, and
// at most 100; a reading beyond the frame is still plotted.

#include "platform/cad/model/Document.h"

#include <functional>
#include <string>
#include <vector>

namespace kp::foundation {

enum class LoaiXuyen { XuyenTinh, XuyenTC };

// One reading: its depth (CPT) or sampling level (SPT) in millimetres, and its value in the chart's unit
// (qc in kgf/cm², or the blow count).
struct DocXuyen {
    double doSauMM = 0;
    double giaTri = 0;
};

struct BieuDoXuyen {
    int nX = 0, nY = 0;                 // divisions; 0 when nothing was drawn
    std::vector<cad::Point3> diem;      // the plotted point of each reading, in order
};

// The chart's factors from the project's force and length units: qc to kgf/cm² (the stress factor, so
// that one soil plots alike in every unit) and lengths to millimetres.
double heSoQc(const std::string& DVMoiLuc, const std::string& DVMoiDai);
double heSoMM(const std::string& DVMoiLuc, const std::string& DVMoiDai);

// The layer of the readings: "aXuyenTinh" or "aXuyenTC".
const char* lopDuLieu(LoaiXuyen loai);

// Erases every entity of `doc` and, with readings, draws the chart (layers "aTruc" 7, the readings' layer
// 1, "aGhiChu" 4, "aLuoi" 8, all locked); `h` is the label height. The readings are joined in their order.
BieuDoXuyen veBieuDoXuyen(cad::Document& doc, LoaiXuyen loai, const std::vector<DocXuyen>& doc_, double h);

// The highlight of one chart: a circle and its label, as handles of the document (none when absent).
struct DiemSang {
    cad::Handle vong = cad::kNoHandle;
    cad::Handle nhan = cad::kNoHandle;
};

// Highlights the point entity nearest to `pos` (shown points only; on equal distances the later one):
// a circle of radius `rho` on layer "0", colour 7, and, when reading i of `diem` lies within 0.001 of it,
// the label `nhan(i)` at (x, y + rho), colour 4, height `h`. With `choPhep` false the highlight is
// removed. Nothing changes when the nearest point is the one highlighted or when there is no point.
// True when the document changed.
bool AutoSnapToPoint(cad::Document& doc, DiemSang& hl, cad::Point3 pos, double rho, bool choPhep,
                     const std::vector<cad::Point3>& diem, const std::function<std::string(int)>& nhan, double h);

// Removes the highlight from the document (when it is still there) and forgets it.
void xoaDiemSang(cad::Document& doc, DiemSang& hl);

} // namespace kp::foundation
