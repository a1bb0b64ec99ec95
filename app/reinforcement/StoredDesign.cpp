#include "app/reinforcement/StoredDesign.h"

#include "drawing/Norvikcad.h"
#include "drawing/services/DesignCarry.h"
#include "shared/model/TenGiongNhau.h"

#include <algorithm>
#include <cstddef>

namespace kp {

namespace {

// Whether the project has design results of beams (`dam`) or columns, and whether they still match the model.
DesignStanding standingOf(const ProjectTables& p, bool dam) {
    const TFlags& f = p.CongTrinh.Flag;
    if (!(dam ? f.KQTK_Dam : f.KQTK_Cot)) return DesignStanding::None;
    return DesignStanding::Current;
}

StoredDesign fromCarry(bool ok, const drawing::DesignCarryResult& r, const std::string& message) {
    StoredDesign s;
    if (!ok) {
        s.standing = DesignStanding::Unread;
        s.error = message;
        return s;
    }
    s.standing = DesignStanding::Current;
    s.carried = r.carried;
    s.unmatched = r.unmatched;
    return s;
}

} // namespace

StoredDesign takeBeamDesign(ProjectTables& project, drawing::LibraryState& state, const std::string& workDb, int tang) {
    StoredDesign s;
    if (tang < 0 || static_cast<std::size_t>(tang) >= project.DuLieuDamLT.size()) return s;
    KArrDamLT& dams = project.DuLieuDamLT[static_cast<std::size_t>(tang)];
    if (dams.empty()) return s;
    s.standing = standingOf(project, true);
    if (s.standing != DesignStanding::Current) {
        drawing::dropBeamDesign(dams);
        return s;
    }
    drawing::DesignCarryResult r;
    std::string message;
    const bool ok = norvikcad::reloadBeamDesign(state, project.model, project.groups.DsNhomDam, tang, project.HS.HSmm,
                                                workDb, dams, r, message);
    return fromCarry(ok, r, message);
}

StoredDesign takeColumnDesign(ProjectTables& project, drawing::LibraryState& state, const std::string& workDb) {
    StoredDesign s;
    KDuLieuCot& cot = project.DuLieuCot;
    if (oneBasedCount(cot.mtcot) == 0) return s;
    s.standing = standingOf(project, false);
    if (s.standing != DesignStanding::Current) {
        drawing::dropColumnDesign(cot);
        return s;
    }
    drawing::DesignCarryResult r;
    std::string message;
    const bool ok = norvikcad::reloadColumnDesign(state, project.model, project.HS.HSmm, workDb, cot, r, message);
    return fromCarry(ok, r, message);
}

void takeDesignOnOpen(ProjectTables& project, drawing::LibraryState& state, const std::string& workDb) {
    for (std::size_t k = 0; k < project.DuLieuDamLT.size(); ++k)
        takeBeamDesign(project, state, workDb, static_cast<int>(k));
    takeColumnDesign(project, state, workDb);
}

std::string thongBaoTruocBoTri(const StoredDesign& r, bool dam, const std::vector<std::string>& chon) {
    const std::string thep = dam ? "Thép dầm" : "Thép cột";
    const std::string theoGioiHan =
        thep + " được bố trí theo các thông số đã chọn và giới hạn cấu tạo của tiêu chuẩn, không theo " +
        (dam ? "cốt đai và các mặt cắt không đạt (P/H) của thiết kế." : "cốt đai và cách tính lệch tâm xiên của thiết kế.");
    switch (r.standing) {
    case DesignStanding::None: return {};
    case DesignStanding::Changed:
        return std::string("Kết quả thiết kế ") + (dam ? "dầm" : "cột") +
               " không còn khớp với sơ đồ kết cấu: có cấu kiện được thêm, di chuyển hoặc đổi tiết diện sau lần "
               "chạy thiết kế cuối.\n" +
               theoGioiHan + "\nHãy chạy lại thiết kế để bố trí theo kết quả mới.";
    case DesignStanding::Unread:
        return "Không đọc được kết quả thiết kế của công trình (" + r.error + ").\n" + theoGioiHan;
    case DesignStanding::Current: break;
    }
    // Stored data of the chosen beams or columns that no longer match the model. A column section is named
    // "<column> - <storey>": its column's name is what comes before the last " - ".
    std::string names;
    for (const std::string& u : r.unmatched) {
        const std::string ten = dam ? u : u.substr(0, u.rfind(" - "));
        const bool chosen =
            std::any_of(chon.begin(), chon.end(), [&](const std::string& c) { return TenGiongNhau(c, ten); });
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
