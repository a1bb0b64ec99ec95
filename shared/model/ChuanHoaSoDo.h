#pragma once
// The model clean-up run by the readers, the writer and the importers: merges coincident nodes, removes
// unused nodes, duplicate and degenerate members, orients every member and optionally renames members.

#include "shared/model/Model.h"

#include <string>
#include <utility>
#include <vector>

namespace kp {

// What the clean-up changed, for callers and tests. Node and member names are those before renaming.
struct ChuanHoaSoDoKetQua {
    std::vector<std::pair<int, int>> NutDaGop;   // (kept node, removed node) per merge
    // Kept nodes whose removed twin had other imposed displacements; the kept node's own remain.
    std::vector<std::pair<int, int>> NutLechChuyenVi;
    int SoNutThuaDaXoa = 0;        // nodes that no member or slab panel uses
    int SoThanhTrungDaXoa = 0;     // members joining the same two nodes as an earlier one
    int SoThanhSuyBienDaXoa = 0;   // members whose ends are one node
    std::vector<int> ThanhThieuNutDaXoa; // members with an end naming no node
    std::vector<int> TamThieuDinh; // panels with a corner that names no node (left in place)
    std::vector<int> ThanhDaDao;   // members turned round by the orientation, with their loads (DaoDauThanh)
    // Member loads that could not be kept (a removed member's loads go to the member it duplicates, a
    // degenerate member's point loads to its node): one text each, also in the warning.
    std::vector<std::string> TaiThanhDaBo;
    // Removed unused nodes that carried loads, one text each ("nút 12 (TINHTAI: Fz -3)"), also in the
    // warning.
    std::vector<std::string> TaiNutDaBo;
};

// Runs the clean-up on `model`.
// XoaNutThua: remove nodes that no member names as an end (nodes that slab panels name as corners are
// kept, so that no panel loses a corner); a removed node that carried loads is named with them in the
// warning (TaiNutDaBo), since nothing can take its load to the structure. DanhSoLaiThanh: rename members 1, 2, 3 ... in array order.
// HSmm: millimetres per project length unit (M 1000, CM 10, MM 1); orientation treats end differences
// under 1 mm as none. Nodes closer than the program's geometric tolerance (geometry::geometricTolerance,
// converted to the project's length unit) in all three coordinates are merged
// into the earlier one, which takes the union of both restraints, the sum of both springs and of both
// nodal loads per case, and keeps its own imposed displacements; member ends and panel corners that named
// the removed node name the kept one. Differing imposed displacements and removed members with a missing
// node are reported with one warning ("Thông báo"). A member that the orientation turns round takes its
// loads, its local axis 2 and its end data with it (DaoDauThanh): they stay where they were in space. A
// removed duplicate member's loads join the member it duplicates; a degenerate member's point loads go to
// its node; loads that cannot are named in the warning (TaiThanhDaBo).
ChuanHoaSoDoKetQua ChuanHoaSoDo(Model& model, bool XoaNutThua, bool DanhSoLaiThanh, double HSmm);

} // namespace kp
