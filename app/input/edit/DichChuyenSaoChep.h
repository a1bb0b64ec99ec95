#pragma once
// Moving the selected nodes and copying the selected members along a vector. Steps without a window; the
// main window then refreshes the grid, the names and the views. Lengths in the project length unit; HSmm is
// the number of millimetres in one unit (two points coincide within 1 mm in each coordinate).

#include "shared/model/Model.h"

#include <string>
#include <vector>

namespace kp::input {

inline constexpr const char* ThongBaoChuaChonThanh = "Bạn chưa chọn thanh nào!";

// Adds (dx, dy, dz) to every selected node and clears the selection of every node, member and slab panel.
// False, with nothing changed, when no node is selected or the vector is (0, 0, 0). Nodes that come to
// coincide with others are not merged here (saving the project merges coincident nodes).
bool DichChuyenNut(Model& model, double dx, double dy, double dz);

struct KetQuaSaoChep {
    std::string Loi;            // the refusal message; empty when the copy ran
    std::vector<int> ThanhMoi;  // positions in MangThanh of the members created
};

// Copies every selected member SoLan times, copy d shifted by d * (vx, vy, vz), and deselects it. Each end
// of a copy is the first node that coincides with its target (made real: NutAo cleared) or a new node. A copy
// that would join two nodes already joined by a member (either way round) is not made and gives its name
// back to DemThanh; the nodes made for it stay. Copies are unselected and own a copy of the member's loads.
// Refused with ThongBaoChuaChonThanh, nothing changed, when no member is selected. SoLan below 1 copies
// nothing but still deselects the members.
KetQuaSaoChep SaoChepThanh(Model& model, int SoLan, double vx, double vy, double vz, double HSmm);

} // namespace kp::input
