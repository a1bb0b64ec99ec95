#include "app/reinforcement/ui/LenhThepCot.h"

#include "app/reinforcement/StoredDesign.h"
#include "app/reinforcement/ThongSoBoTriCot.h"
#include "app/reinforcement/ui/TFormCanChinhCot.h"
#include "app/reinforcement/ui/TFormNhapThepCot.h"
#include "app/reinforcement/ui/TFormTuDongBoTriThepCot.h"
#include "drawing/Norvikcad.h"
#include "drawing/columndata/ColumnArrangement.h"
#include "platform/ui/Notifier.h"
#include "platform/ui/Progress.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/ThongBao.h"

#include <exception>

namespace kp {

namespace {
// The caption of the arrangement's progress stage.
constexpr const char* kDangBoTriCot = "Đang tiến hành bố trí thép cột...";
} // namespace

bool moNhapThepCot(ProjectTables& project, drawing::LibraryState& state, const cad::DrawingTarget& banVe,
                   QWidget* parent, ui::Progress* progress) {
    TFormNhapThepCot d(project.DuLieuCot, project.model, project.groups.DsNhomCot, state, project.CongTrinh.CaoChu,
                       project.HS.HSmm, parent);
    if (d.exec() != QDialog::Accepted) return false;
    norvikcad::VeLaiToanBoCot(state, banVe, project.DuLieuCot, progress);
    if (progress && progress->cancelled()) return false;
    project.CongTrinhThayDoi = true;
    return true;
}

int tuDongBoTriCacCot(drawing::LibraryState& state, KDuLieuCot& DuLieuCot, const std::vector<std::string>& TenCot,
                      const TDLFormTuDongBoTriThepCot& nho, ui::Progress* progress) {
    ui::NullProgress khong;
    ui::Progress& tienTrinh = progress ? *progress : khong;
    tienTrinh.begin(kDangBoTriCot, static_cast<long long>(TenCot.size()));
    norvikcad::clearArrangementError(state);
    // What no stack could get is named in one message at the end, never one per stack.
    drawing::BaoCaoBoTriCot baoCao;
    int n = 0;
    long long buoc = 0;
    for (const std::string& ten : TenCot) {
        tienTrinh.step(++buoc);
        if (tienTrinh.cancelled()) break; // the caller puts back what the stacks were
        if (!ganThongSoBoTriCot(DuLieuCot, ten, nho)) continue;
        // The arrangement matches names exactly: it gets the stack's own spelling.
        std::string tenCot;
        for (size_t i = 1; i < DuLieuCot.mtcot.size() && tenCot.empty(); ++i)
            if (TenGiongNhau(DuLieuCot.mtcot[i].tencot, ten)) tenCot = DuLieuCot.mtcot[i].tencot;
        try {
            drawing::TuDongBoTriThepCot(state, DuLieuCot, tenCot, {}, baoCao);
        } catch (const std::exception& e) {
            // Only running out of memory ends an arrangement early: named with the others at the end.
            baoCao.khongBoTri.push_back(tenCot + ": " + e.what());
            state.LoiBoTriThep = true;
        }
        ++n;
    }
    // The marks numbered once all are arranged: the arrangement reads no mark, so the marks are those a
    // numbering after every stack leaves, without numbering every stack again for each one.
    if (n > 0) norvikcad::TuDongDanhSoThepCot(state, DuLieuCot, 1, 0);
    tienTrinh.end();
    if (const std::string tb = baoCao.thongBao(); !tb.empty() && !tienTrinh.cancelled())
        ui::notifier().information(kThongBao, tb);
    return n;
}

int tuDongBoTriCotTheoThietKe(ProjectTables& project, drawing::LibraryState& state, const std::string& workDb,
                              const std::vector<std::string>& TenCot, const TDLFormTuDongBoTriThepCot& nho,
                              ui::Progress* progress) {
    const StoredDesign tk = takeColumnDesign(project, state, workDb);
    if (const std::string tb = thongBaoTruocBoTri(tk, false, TenCot); !tb.empty())
        ui::notifier().warning(kThongBao, tb);
    return tuDongBoTriCacCot(state, project.DuLieuCot, TenCot, nho, progress);
}

bool moTuDongBoTriThepCot(ProjectTables& project, TDLFormTuDongBoTriThepCot& nho, drawing::LibraryState& state,
                          const std::string& workDb, const cad::DrawingTarget& banVe, QWidget* parent,
                          ui::Progress* progress) {
    TFormTuDongBoTriThepCot d(project.DuLieuCot, project.model, nho, parent);
    if (d.exec() != QDialog::Accepted) return false;
    const std::vector<std::string> chon = d.CotDuocChon();
    if (chon.empty()) return false;
    tuDongBoTriCotTheoThietKe(project, state, workDb, chon, nho, progress);
    if (progress && progress->cancelled()) return false;
    norvikcad::VeLaiToanBoCot(state, banVe, project.DuLieuCot, progress);
    if (progress && progress->cancelled()) return false;
    project.CongTrinhThayDoi = true;
    return true;
}

bool moCanChinhCot(ProjectTables& project, QWidget* parent) {
    TFormCanChinhCot d(project.CongTrinh.DVMoiDai, parent);
    if (d.exec() != QDialog::Accepted) return false;
    apDungCanChinhCot(project.model, d.CanChinh());
    project.CongTrinhThayDoi = true;
    return true;
}

} // namespace kp
