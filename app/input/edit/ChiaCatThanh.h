#pragma once
// Splitting the selected members into equal pieces or at their mutual crossings. Steps without a window;
// the main window then refreshes the grid, the names and the views.
//
// Lengths are in the project length unit; HSmm is the number of millimetres in one unit. Two points coincide
// when each coordinate differs by less than 1 mm. A piece is a copy of its member (section, names, groups,
// angle, stations ...) with a new name from DemThanh, its own ends, no selection, and the part of the
// member's loads that lies on it (ChiaTaiThanh), so that the loads on the pieces add up to the member's.
// The cut members are removed afterwards, the last member moving into each freed place. New nodes come from
// TaoNutMoi (free, shown, one zero load and displacement per load case). A slab panel whose outline runs
// along a cut member takes the cut points among its corners (and its plan outline the points at the same
// places), so that moving one of them later bends the panel's outline with the cut member.

#include "shared/model/Model.h"

#include <string>

namespace kp::input {

inline constexpr const char* ThongBaoSoDoanChia = "Số đoạn chia phải từ 2 trở lên!";

struct KetQuaChia {
    std::string Loi;   // the refusal message; empty when the split ran
    int SoDoanMoi = 0; // pieces made
    int SoThanhCat = 0; // members cut (and removed)
};

// The node guard of a split into n equal parts, without changing anything: the nodes it may make within
// MaxNodes. The message, or an empty text.
std::string KiemTraGioiHanChiaDeu(const Model& model, int n);

// Splits every selected member into n pieces of equal length. A point of division that coincides with a
// node uses that node (the first in the array; it is not changed, its virtual flag included); otherwise a
// new node is made there. n below 2 is refused with ThongBaoSoDoanChia, a split past the node guard with
// the message of KiemTraGioiHanChiaDeu; then nothing changes.
KetQuaChia ChiaDeuThanh(Model& model, int n, double HSmm);

// Splits the selected members at their mutual crossings. The crossing of every pair of selected members is
// computed in double precision (the lines meet within 1 mm and the point lies within both members); each
// point is kept once. A member is cut at the points that lie on it strictly between its ends; at each, the
// last node in the array that coincides is used (and made real: NutAo cleared), or a new node is made. The
// pieces follow the member from its start node. A selected member with no such point stays whole; every
// selected member ends unselected.
KetQuaChia ChiaThanhTaiGiao(Model& model, double HSmm);

} // namespace kp::input
