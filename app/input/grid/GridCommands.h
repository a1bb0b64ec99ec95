#pragma once
// The model side of the grid commands, with no window: what "Sửa lưới nhịp", "Sửa lưới tầng" and a double
// pick on an axis or storey line do with the editors' results before the views are redrawn, and the
// initial sections the new-project command gives a generated frame. The dialogs' callers run these, then
// redraw through the view object.

#include "shared/model/AxisLabels.h"
#include "app/project/io/ProjectTables.h"

#include <string>
#include <vector>

namespace kp {

struct KetQuaLuoiNhip {
    std::vector<KTrucKT> ArrXTam, ArrYTam; // the editor's lists (an empty list leaves its axes)
    int cheDoTrucKT = 0;                   // 0 "theo người dùng", 1 "theo hệ lưới", 2 "theo lưới cột"
    bool danhLaiTenTruc = false;           // "Đánh lại tên trục"
    bool danhLaiTenPhanTu = true;          // "Đánh lại tên phần tử"
    bool dichChuyenNut = false;            // "Dịch chuyển nút theo lưới"
};

// Applies the span grid editor's result: nodes follow their axes when asked (ApDungLuoiNhip), the lists
// become the axes, TrucKTTheoGridline := the axis mode, the axis kinds and names follow the mode (names
// only when relabelling is asked and the mode is not 0), the members are renamed and the basic beam and
// column groups rebuilt when asked, and with node moving the members' directions and midpoints are
// recomputed. Marks the project modified. True when nodes moved (the slab panels need rebuilding).
bool SuaLuoiNhipMoHinh(ProjectTables& p, KetQuaLuoiNhip kq, const CaiDatTenTruc& tenTruc);

struct KetQuaLuoiTang {
    std::vector<KTang> ArrZTam;   // the editor's list, lowest storey first (empty: storeys unchanged)
    bool danhLaiTenPhanTu = true; // "Đánh lại tên phần tử"
    bool dichChuyenNut = false;   // "Dịch chuyển nút theo lưới"
};

// Applies the storey grid editor's result, whichever command opened it: nodes and slab centres follow
// their storeys when asked (ApDungLuoiTang), the list becomes the storeys, the axes are relabelled after
// the project's TrucKTTheoGridline when `danhLaiTenTruc`, the members are renamed and the basic groups
// rebuilt when asked, and with node moving the members' directions and midpoints are recomputed. Marks
// the project modified. True when nodes or slabs moved.
bool SuaLuoiTangMoHinh(ProjectTables& p, KetQuaLuoiTang kq, bool danhLaiTenTruc, const CaiDatTenTruc& tenTruc);

// The initial sections of a generated frame: every vertical member (Parallel 3) gets the column section
// with both offsets -2 (centred) when the section exists, -1 when not; every other member the beam section
// with CanMatDam 0 and LechTKTB -2 or -1 the same way; every slab panel the slab section. Sections are
// looked up ignoring letter case. `tuTepMau` (a project started from another project's settings): the
// offsets are lengths instead of codes, half the found section's width (LechTKTB) and height (CanMatDam of
// columns), 0 when the section is not found.
void GanTietDienBanDau(Model& model, const std::string& TDCot, const std::string& TDDam, const std::string& TDTam,
                       bool tuTepMau = false);

} // namespace kp
