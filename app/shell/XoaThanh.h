#pragma once
// The group side of "Xóa thanh", without windows: which selected members may go (one decision per parent
// beam or column, asked when the parent represents a real group), and the cleaning of the real groups'
// lists once the members are gone. Names compare without regard to letter case.

#include "app/input/groups/RepresentativeRemoval.h"
#include "shared/groups/GroupLists.h"
#include "shared/model/Model.h"

#include <functional>
#include <string>
#include <vector>

namespace kp {

// Asks about the representative of real group `idNhom`: of the beam groups when `dam`, else of the column
// groups.
using HoiXoaThanh = std::function<TraLoiDaiDien(bool dam, int idNhom)>;

// Walks the selected members in array order. A member takes the decision of its parent (TenDamMe for a
// beam, TenCotMe for a column, Parallel 3) when it has the same parent as the member before it; otherwise
// its parent is decided anew: a parent that is no real group's representative goes; a representative is
// asked about, and goes when a new representative was picked or the program's default applies. Members of
// a parent that stays are deselected, so kept. An answer without a choice keeps them too. A member
// without a parent name goes without a question. Returns the parent names whose members go
// (DanhSachMeDaXoa), each once.
std::vector<std::string> ChonThanhXoa(Model& model, GroupLists& groups, const HoiXoaThanh& hoi);

// After the deletion: every real beam group loses the names no member carries as TenDamMe any more, every
// real column group those no member carries as TenCotMe; groups left empty are removed, and so is the single
// group of a parent that no member carries any more. The other entries and groups keep their order; a real
// beam group's level text names the levels of the beams left in it.
void DonDepNhomSauXoa(const Model& model, GroupLists& groups);

} // namespace kp
