#pragma once
// The stored beam drawing data of a storey set against the beams the model gives now.
//
// A drawing from stored data draws the spans, supports and sections recorded when the data were built; when
// the model has changed since (a node moved, a column added or removed, a section changed) those no longer
// exist. The beams the model gives now are built afresh (the plan's beam recognition) and compared with the
// stored ones beam by beam, a beam being known by the name of its parent beam (TenDam_Don); the bars are not
// compared, they are what the stored data keep. Lengths in mm.

#include "drawing/services/LibraryState.h"
#include "shared/detailing/Kdamlt.h"

#include <string>
#include <vector>

namespace kp::drawing {

struct DoiChieuDam {
    // One sentence per beam that differs, in Vietnamese ("dầm DS B-T1: nhịp 6000/6000/6000 nay là
    // 6300/5700/6000", "dầm DS C-T1 không còn trong sơ đồ", "dầm DS D-T1 chưa có trong số liệu vẽ");
    // empty when the stored data match the model.
    std::vector<std::string> thayDoi;
    // Per beam of the model's data: the position of the stored beam that matches it unchanged, -1 when the
    // beam is new or changed.
    std::vector<int> giuLai;

    bool khop() const { return thayDoi.empty(); }
};

// Compares the stored beams `daLuu` with the beams `theoSoDo` built afresh from the model. Two beams match
// when they have the same number of spans and supports, every span the same length and section (within
// half a millimetre), every support the same axis (a stored support without an axis name matching any) and widths, and the same start on the plan (within a
// millimetre). Stored beams are taken in their order for beams of one name.
DoiChieuDam DoiChieuSoLieuDam(const KArrDamLT& daLuu, const KArrDamLT& theoSoDo);

// The beams to draw after the user agreed to rebuild the data of the changed beams: the beams of `theoSoDo`
// in their order, the unchanged ones as they were stored (with their arrangement), the others with the design
// defaults and, when `tuDongBoTri`, their bars arranged from their demands (bar marks from 1); what the
// arrangement could not do is left in the state's report for the caller to show (ThongBaoBoTriDam). A beam
// that cannot be rebuilt is named in the exception's text (std::runtime_error).
KArrDamLT GhepSoLieuDam(LibraryState& state, const KArrDamLT& daLuu, KArrDamLT theoSoDo, const DoiChieuDam& doiChieu,
                        bool tuDongBoTri = true);

// The question asked before a drawing from stored data whose beams differ from the model's: what changed
// (the first `toiDa` beams named, then how many more) and that their hand-arranged bars are lost on a rebuild.
std::string CauHoiDamThayDoi(const DoiChieuDam& doiChieu, int toiDa = 5);

} // namespace kp::drawing
