#pragma once
// Merging the selected inclined members (Parallel 0) into one parent beam of a name the user gives, and
// the beam groups brought into line, without windows: the main window's checks of the selection before
// its dialog opens, and the merge the dialog's "Đồ&ng ý" runs. All name comparisons ignore letter case.

#include "shared/groups/TNhomDam.h"
#include "shared/model/Model.h"

#include <string>
#include <vector>

namespace kp {

// The checks of the command "Ghép dầm" on the selected members that are not vertical: the same storey
// (start-node levels within one millimetre), and one chain of members joined end to end whose shared
// node lies on the segment between the far ends within 100 mm. Returns the warning to show, empty when
// the dialog may open (also with nothing selected). `HSmm`: millimetres per model length unit.
std::string KiemTraGhepDam(const Model& model, double HSmm);

// The labels TenTD of the members the merge takes (selected, Parallel 0), in member order.
std::vector<std::string> DamCanGhep(const Model& model);

// The answer of the merge: empty `loi` when it was done, otherwise the message naming why it was refused
// (then nothing changed). `tenRong`: the name was empty (the dialog only puts the focus on the name field).
struct KetQuaGhepDam {
    std::string loi;
    bool tenRong = false;
    bool ok() const { return loi.empty() && !tenRong; }
};

// Merges every selected member with Parallel 0 into the parent beam `ten` (TenDamMe) and deselects every
// member. Refused, with nothing changed, when the name is empty, when no such member is selected
// ("Không có dầm cần ghép trong danh sách"), when it holds a character that names may not hold, when an
// unselected member already has that parent name ("Tên dầm này đã tồn tại"), or when it is the name of a
// real group ("Tên nhóm đã tồn tại..."), which would make two groups of one name.
// The groups afterwards: a former parent that no member carries any more loses its single group and its
// entry in the real groups (a representative moving to the first remaining entry, the level text of the
// group recomputed); real groups left empty are removed; the new parent gets a single group (HienThi
// false, level of the last merged member's start node) unless one of its name is there already; DaNhom
// follows the real groups, and the merged members carry the group of their new parent.
KetQuaGhepDam GhepDam(Model& model, std::vector<TNhomDam>& groups, const std::string& ten);

} // namespace kp
