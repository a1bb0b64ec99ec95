#pragma once
// How members and footings carry the name of their group once the group dialogs have changed the groups,
// and the two values the dialogs derive from the group lists. All name comparisons ignore letter case.

#include "shared/detailing/Kdamlt.h"
#include "shared/foundation/TMangMongDon_Coc.h"
#include "shared/groups/TNhomCot.h"
#include "shared/groups/TNhomDam.h"
#include "shared/groups/TNhomMongDon_Coc.h"
#include "shared/model/Model.h"

#include <string>
#include <vector>

namespace kp {

// The footing group name of a placed footing that belongs to no group.
inline constexpr const char* ChuaDatTen = "@CHUADATTEN";

// After the beam group dialog: every member that is not vertical (Parallel other than 3) takes its
// parent name TenDamMe as TenNhomDam, then the Ten of the first group in array order whose DanhSachDam
// lists that parent, looking only at real groups and at single groups whose DaNhom is false.
void applyBeamGroups(Model& model, const std::vector<TNhomDam>& DsNhomDam);

// After the beams' group names changed: the beam detailing records of every storey (one KArrDamLT per storey
// of MangTang) take the name their beams are now drawn under, the group name TenNhomDam (else the parent
// name) of the members at the storey's level, within `tolerance`, whose parent TenDamMe is the record's
// TenDam_Don. A group's record is so found by the group's name. Grouping moves no beam: the records keep
// their spans and bars; a record whose parent has no member at the level is left as it is.
void applyBeamGroupsToRecords(const Model& model, KArrArrDamLT& DuLieuDamLT, double tolerance);

// After the column group dialog: the same for vertical members, TenCotMe, TenNhomCot and DanhSachCot.
void applyColumnGroups(Model& model, const std::vector<TNhomCot>& DsNhomCot);

// After a footing group dialog: every placed footing's TenNhom becomes ChuaDatTen, then, group by group
// in array order, the group's Ten for every footing whose TenMong the group lists (a later group
// overrides an earlier one).
void applyFootingGroups(std::vector<TMangMongDon_Coc>& DsMangMongDon_Coc,
                        const std::vector<TNhomMongDon_Coc>& DsNhomMong);

// DaNhom of every single group (KieuNhom false) := some real group lists its Ten. Real groups keep theirs.
void updateDaNhom(std::vector<TNhomDam>& groups);
void updateDaNhom(std::vector<TNhomCot>& groups);

// Level text of a real beam group listing `parents` in row order: for each parent the CaoDo of the first
// single group of that name, joined by "@" ("3.6@7.2"). A parent without a single group adds nothing
// (and no separator).
std::string levelText(const std::vector<TNhomDam>& groups, const std::vector<std::string>& parents);

// Every real beam group's CaoDo := levelText of its own list, so that a group that lost or gained beams
// names the levels it now stands for. Single groups keep theirs.
void updateLevels(std::vector<TNhomDam>& groups);

} // namespace kp
