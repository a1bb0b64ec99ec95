#pragma once
// The data side of the beam reinforcement editor window: which beam groups it lists for the selected members
// and the working copy of their detailing records, which record the chosen list item shows, and how the
// edited copy goes back into the storey's records on OK.
//
// The working copy is made of value copies (the records own every array they hold), so nothing the editor
// changes reaches the project's records before OK.

#include "shared/detailing/Kdamlt.h"
#include "shared/groups/TNhomDam.h"
#include "shared/model/TGraphLine.h"

#include <string>
#include <vector>

namespace kp::reinforcement {

// True when some member is selected and not vertical (the editor has a beam to show).
bool CoDamDuocChon(const std::vector<TGraphLine>& MangThanh);

// The editor's list and working copy.
struct DanhSachNhapThep {
    std::vector<std::string> TenNhom; // list items: the group names, each once (letter case ignored)
    KArrDamLT Damlt;                  // the first storey record of each listed group that has one, in list order
};

// Lists the beam groups of the selected non-vertical members in member order, a group name once whatever its
// letter case, and copies for each the first record of `DamTang` (the storey's records) whose `Ten` equals it
// without regard to case. Every group's `HienThi` is cleared, then set for the first group named by each list
// item.
DanhSachNhapThep LapDanhSachNhapThep(const std::vector<TGraphLine>& MangThanh, const KArrDamLT& DamTang,
                                     std::vector<TNhomDam>& DsNhomDam);

// The index in `Damlt` of the record the list item `TenNhom` shows: the first record whose `TenDam_Don` equals
// the representative (`DaiDien`) of the first group named `TenNhom` (letter case ignored); -1 when there is
// none.
int TimDamVe(const std::string& TenNhom, const std::vector<TNhomDam>& DsNhomDam, const KArrDamLT& Damlt);

// Writes the edited working copy into the storey's records: each record of `Damlt` (its bar marks renumbered
// from 1 first when `DanhSoLai`) replaces every record of `DamTang` with the same `Ten` (letter case ignored).
// The first of them becomes the copy whole; any later one keeps its own identity and plan data (`TenDam_Don`,
// `SttDam`, `CaoDoDam`, `xd`, `yd`, `anpha`, `DLVe`), because the beams of one group are detailed alike but
// stand in different places. Returns how many storey records were written.
int GhiLaiDamlt(KArrDamLT& Damlt, KArrDamLT& DamTang, bool DanhSoLai);

} // namespace kp::reinforcement
