/*
 * Decides whether stored design results may feed the drawing data of beams and columns, and words
 * the notice shown before bars are arranged. Each take function first works out the standing of
 * the results. If they are current it reloads them into the drawing data, otherwise it drops the
 * design data held there. The outcome travels in a StoredDesign, whose standing, reason and
 * unmatched names the notice is later built from. On opening a project the same functions run for
 * every storey and for the columns.
 */
#include "app/reinforcement/StoredDesign.h"

#include "drawing/Norvikcad.h"
#include "drawing/services/DesignCarry.h"
#include "shared/model/TenGiongNhau.h"

#include <algorithm>
#include <cstddef>

namespace kp {

namespace {

// How the results of `kind` stand, by `check` (made here when null); for Changed and Unread with the sentence
// that says why in `reason`.
DesignStanding standingOf(const ProjectTables& p, const std::string& workDb, DesignedKind kind,
                          const DesignResultsCheck* check, std::string& reason) {
    const bool dam = kind == DesignedKind::Beams;
    // Without the design flag of this kind no check is made and the reason stays as it was passed
    // in.
    if (!(dam ? p.CongTrinh.Flag.KQTK_Dam : p.CongTrinh.Flag.KQTK_Cot)) return DesignStanding::None;
    // The check runs here when the caller brought none; a caller handling several storeys passes
    // its own so that it is not repeated for each.
    const DesignResultsCheck own = check ? DesignResultsCheck{} : checkDesignResults(p, workDb, kind);
    const DesignResultsCheck& c = check ? *check : own;
    reason = designResultsWarning(c, kind);
    switch (c.state) {
    case DesignResultsState::Current: return DesignStanding::Current;
    case DesignResultsState::Stale: return DesignStanding::Changed;
    // Missing results leave the switch and count as Unread, as would any state not listed.
    case DesignResultsState::Missing: break;
    }
    return DesignStanding::Unread;
}

// Folds the outcome of a reload into `s`. A failed reload turns the standing from Current to
// Unread and replaces the reason, leaving the carried and unmatched data unset; a successful one
// keeps the standing and copies both.
void fromCarry(StoredDesign& s, bool ok, const drawing::DesignCarryResult& r, const std::string& message) {
    if (!ok) {
        s.standing = DesignStanding::Unread;
        s.reason = "Không đọc được kết quả thiết kế của công trình (" + message + ").";
        return;
    }
    s.carried = r.carried;
    s.unmatched = r.unmatched;
}

} // namespace

StoredDesign takeBeamDesign(ProjectTables& project, drawing::LibraryState& state, const std::string& workDb, int tang,
                            const DesignResultsCheck* check) {
    StoredDesign s;
    // The sign is tested before the cast, since a negative storey would become a huge index. A
    // storey out of range or without beams returns a default record and touches nothing.
    if (tang < 0 || static_cast<std::size_t>(tang) >= project.DuLieuDamLT.size()) return s;
    KArrDamLT& dams = project.DuLieuDamLT[static_cast<std::size_t>(tang)];
    if (dams.empty()) return s;
    s.standing = standingOf(project, workDb, DesignedKind::Beams, check, s.reason);
    if (s.standing != DesignStanding::Current) {
        // Results that are absent, changed or unreadable must not stay in the drawing data, so the
        // storey's beams lose their design part before the return.
        drawing::dropBeamDesign(dams);
        return s;
    }
    drawing::DesignCarryResult r;
    std::string message;
    const bool ok = norvikcad::reloadBeamDesign(state, project.model, project.groups.DsNhomDam, tang, project.HS.HSmm,
                                                workDb, dams, r, message);
    fromCarry(s, ok, r, message);
    return s;
}

StoredDesign takeColumnDesign(ProjectTables& project, drawing::LibraryState& state, const std::string& workDb,
                              const DesignResultsCheck* check) {
    StoredDesign s;
    KDuLieuCot& cot = project.DuLieuCot;
    // The column table counts from 1, so its emptiness is judged by oneBasedCount.
    if (oneBasedCount(cot.mtcot) == 0) return s;
    s.standing = standingOf(project, workDb, DesignedKind::Columns, check, s.reason);
    if (s.standing != DesignStanding::Current) {
        drawing::dropColumnDesign(cot);
        return s;
    }
    drawing::DesignCarryResult r;
    std::string message;
    const bool ok = norvikcad::reloadColumnDesign(state, project.model, project.HS.HSmm, workDb, cot, r, message);
    fromCarry(s, ok, r, message);
    return s;
}

void takeDesignOnOpen(ProjectTables& project, drawing::LibraryState& state, const std::string& workDb) {
    // Checks the results once per kind and hands that check to each storey. The check is skipped
    // when no storey has beams or there are no columns. The returned records are dropped here;
    // what remains is the effect on the project's drawing data.
    bool coDam = false;
    for (const KArrDamLT& tang : project.DuLieuDamLT) coDam = coDam || !tang.empty();
    if (coDam) {
        const DesignResultsCheck dam = checkDesignResults(project, workDb, DesignedKind::Beams);
        for (std::size_t k = 0; k < project.DuLieuDamLT.size(); ++k)
            takeBeamDesign(project, state, workDb, static_cast<int>(k), &dam);
    }
    if (oneBasedCount(project.DuLieuCot.mtcot) > 0) {
        const DesignResultsCheck cot = checkDesignResults(project, workDb, DesignedKind::Columns);
        takeColumnDesign(project, state, workDb, &cot);
    }
}

// Returns the notice for the standing in `r`, or an empty string when there is nothing to tell.
// Changed and Unread give the reason followed by the limits used instead, and Changed also asks
// for a new design run. Current gives a notice when at least one name in `chon` has unmatched
// data.
std::string thongBaoTruocBoTri(const StoredDesign& r, bool dam, const std::vector<std::string>& chon) {
    const std::string theoGioiHan =
        std::string(dam ? "Thép dầm" : "Thép cột") +
        " được bố trí theo các thông số đã chọn và giới hạn cấu tạo của tiêu chuẩn, không theo " +
        (dam ? "cốt đai và các mặt cắt không đạt (P/H) của thiết kế."
             : "cốt đai và cách tính lệch tâm xiên của thiết kế.");
    switch (r.standing) {
    case DesignStanding::None: return {};
    case DesignStanding::Changed:
        return r.reason + "\n" + theoGioiHan + "\nHãy chạy lại Thiết kế cấu kiện để bố trí theo kết quả mới.";
    case DesignStanding::Unread: return r.reason + "\n" + theoGioiHan;
    case DesignStanding::Current: break;
    }
    // Stored data of the chosen beams or columns that no longer match the model. A column section is named
    // "<column> - <storey>": its column's name is what comes before the last " - ".
    std::string names;
    for (const std::string& u : r.unmatched) {
        // Searching from the end keeps a " - " inside the column's own name: "C1 - A - T2" gives
        // "C1 - A". Without a separator rfind returns npos and the whole string is kept.
        const std::string ten = dam ? u : u.substr(0, u.rfind(" - "));
        const bool chosen =
            std::any_of(chon.begin(), chon.end(), [&](const std::string& c) { return TenGiongNhau(c, ten); });
        // The full entry is listed, storey included, though the match was made on the column name.
        if (chosen) names += (names.empty() ? "" : ", ") + u;
    }
    if (names.empty()) return {};
    return std::string("Số liệu vẽ của ") + (dam ? "các dầm" : "các tiết diện cột") +
           " sau không còn khớp với sơ đồ kết cấu; chúng được bố trí theo các thông số đã chọn và giới hạn cấu "
           "tạo, không theo cốt đai của thiết kế. Hãy chọn \"Khởi tạo lại số liệu vẽ\" trong Xem theo tầng để "
           "lấy lại số liệu vẽ theo thiết kế:\n" +
           names;
}

} // namespace kp
