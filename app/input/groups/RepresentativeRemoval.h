#pragma once
// Taking members and footings out of their groups, and deleting footings, with the question asked when
// the one taken out is the representative of a group: what the commands "Bỏ dầm khỏi nhóm", "Bỏ cột khỏi
// nhóm", "Bỏ móng khỏi nhóm" and "Xóa móng" change in the model, without windows. The question itself
// is the caller's (the notice and chooser forms); all name comparisons ignore letter case.

#include "shared/foundation/TMangMongDon_Coc.h"
#include "shared/groups/TNhomCot.h"
#include "shared/groups/TNhomDam.h"
#include "shared/groups/TNhomMongDon_Coc.h"
#include "shared/model/Model.h"

#include <functional>
#include <string>
#include <vector>

namespace kp {

// The answer to the notice: Xuly 0 a new representative picked in the chooser (`chon`, empty when the
// chooser was left without a choice), 1 the program's default, 2 skip this member or footing.
struct TraLoiDaiDien {
    int Xuly = 2;
    std::string chon;
};

// Asks about the group at position `idNhom` of the group list the command works on.
using HoiDaiDien = std::function<TraLoiDaiDien(int idNhom)>;

// The first entry of `list` other than `daiDien`; empty when there is none.
std::string dauTienKhacDaiDien(const std::vector<std::string>& list, const std::string& daiDien);

// Applies the answer to a group's representative: 0 with a picked name makes it the representative; 1
// makes the first other entry the representative (a group without one keeps its representative). True
// when the member or footing may then leave the group (or be deleted); 2 and 0 without a pick give false
// and change nothing.
bool thayDaiDien(std::string& daiDien, const std::vector<std::string>& list, const TraLoiDaiDien& answer);

// The selected beams (non-vertical members) or columns (vertical members) leave their real groups, each
// parent name once, in member order; members without a parent name are passed over. A parent that
// represents a real group of two or more is asked about first. Every member of a parent that leaves takes
// its parent name as group name; emptied real groups are removed, single groups' DaNhom follows the real
// groups, a beam group's level text names the levels of the beams left in it, and every member is
// deselected. Returns the number of parents taken out.
int BoDamKhoiNhom(Model& model, std::vector<TNhomDam>& groups, const HoiDaiDien& hoi);
int BoCotKhoiNhom(Model& model, std::vector<TNhomCot>& groups, const HoiDaiDien& hoi);

// The selected footings leave their groups (TenNhom ChuaDatTen), each deselected; a footing that
// represents a group of two or more is asked about first. Emptied groups are removed. Returns the number
// of footings taken out.
int BoMongKhoiNhom(std::vector<TMangMongDon_Coc>& footings, std::vector<TNhomMongDon_Coc>& groups,
                   const HoiDaiDien& hoi);

// The selected footings are deleted from the placed footings and their names from the group lists; a
// footing that represents a group, whatever its size, is asked about first and kept (deselected) when
// skipped. Groups left without footings are removed, so that no group names a deleted footing as its
// representative. Returns the number of footings deleted.
int XoaMongChon(std::vector<TMangMongDon_Coc>& footings, std::vector<TNhomMongDon_Coc>& groups,
                const HoiDaiDien& hoi);

} // namespace kp
