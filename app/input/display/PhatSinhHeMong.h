#pragma once
// The generation of the foundation drawing: footings placed at the supported nodes of a storey, and tie
// beams along the axis grid at that storey's level. Both work on the model and the foundation lists in place;
// the caller redraws the views.

#include "shared/foundation/FoundationLists.h"
#include "shared/model/GanParallelVaTinhTrungDiem.h"
#include "shared/model/Model.h"

#include <string>

namespace kp::input {

// The message of a tie-beam generation without any tie-beam section.
inline constexpr const char* kChuaCoTietDienGiang = "Chưa có tiết diện giằng móng, không phát sinh được hệ giằng";

// Deletes every footing placement, then places one at each node in model order that is not virtual, lies at
// the level of storey `tang` within 1/HSmm and has a support code other than "000000": named after the node,
// at its coordinates, label "M1", no group ("@CHUADATTEN"), the first footing type (none: an empty type, to
// be given later). Then every placement is named after the axes through it. Returns the number placed; a
// storey outside the list deletes the placements and places none.
int PhatSinhMong(const Model& model, FoundationLists& foundations, int tang, double HSmm);

// Joins, along every X axis (walking the Y axes) and then along every Y axis (walking the X axes), each node
// found at a crossing at the level of storey `tang` (x and y within 1/HSmm) to the one found before it on that
// axis, by a new member with the first section marked as a tie-beam section and 3 result stations. Those two
// become the current new-member values `thanhMoi`. The tie beams are then named from the axis grid, the
// members already there keeping their names (DatTenSauSuaCucBo). Without a tie-beam section nothing is
// made and the message kChuaCoTietDienGiang is returned (empty on success).
// `soThanh`, when given, receives the number of members made.
std::string PhatSinhGiang(Model& model, int tang, double HSmm, ThongSoThanhMoi& thanhMoi, int* soThanh = nullptr);

} // namespace kp::input
