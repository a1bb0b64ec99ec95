#pragma once
// The member groups after a local edit of the model (storeys, members, tie beams, merges): the groups go
// on naming the members they grouped, and members new to the model get groups of their own, as the
// project's basic groups would give them. Names compare without regard to letter case.

#include "shared/groups/GroupLists.h"
#include "shared/model/Model.h"
#include "shared/naming/TenSauSua.h"

namespace kp {

// With `truoc` the names before the edit (GhiTenTruocSua):
// - a parent name (TenDamMe of a beam, TenCotMe of a column) that no member carries any more, while every
//   member that carried it and is still there now carries one other parent name, is renamed in every group
//   that lists it: list entries, representative, and the name of its single group;
// - a parent name that no member carries any more leaves the lists; a group left without names goes, and a
//   group whose representative went takes the first name left;
// - a parent name that no member carried before the edit and no group lists gets a single group (beams:
//   the level of the first member's start node as its level text); the first five so added are shown;
// - every member takes the name of the first real group, or single group not taken into a real one, that
//   lists its parent (TenNhomDam of a beam, TenNhomCot of a column), else its parent name.
// Without a snapshot (coDuLieu false) nothing changes.
void NhomTheoTenSauSua(Model& model, GroupLists& groups, const TenTruocSua& truoc);

} // namespace kp
