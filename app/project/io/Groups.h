#pragma once
// Basic member groups: one beam group per parent beam and one column group per parent column, as the
// reader builds them for projects older than the stored groups.

#include "shared/groups/GroupLists.h"
#include "shared/model/Model.h"

namespace kp {

// With ACapNhat false, DsNhomDam is emptied first. Every member that is not vertical (Parallel other
// than 3) takes its TenDamMe as its TenNhomDam, and every distinct TenDamMe (letter case ignored) that has
// no group of that name yet gets a basic group: KieuNhom false, DanhSachDam the one name, DaiDien the
// name, CaoDo the z of the beam's start node as text (project length unit), HienThi true: every new group
// is shown on the sheets until the user unticks it (the groups already there keep their flags). Groups come
// in the order in which each parent name first occurs in MangThanh. Members without a parent name get no
// group. Parent names that differ only in letter case make one group: the group dialogs and the
// membership compare names that way, so two such groups could not be told apart.
void LayNhomDamCoBan(Model& model, GroupLists& groups, bool ACapNhat);

// Empties DsNhomCot; every vertical member (Parallel 3) takes its TenCotMe as its TenNhomCot, and every
// distinct TenCotMe gets one basic group (KieuNhom false, DanhSachCot the one name, DaiDien the name,
// HienThi true, as for beams). Members without a parent name get no group.
void LayNhomCotCoBan(Model& model, GroupLists& groups);

} // namespace kp
