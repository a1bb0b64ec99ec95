// Main-window commands of the beam menu that work on the beam detail data: the automatic arrangement of the
// shown storey's beams ("Tự động bố trí thép"), the renumbering of bar marks of beams and of columns ("Đánh
// lại số hiệu thép"), the alignment of the selected beams ("Căn chỉnh dầm"), the beam rebar schedule
// ("Thống kê thép") and the beam drawing settings ("Xác lập thông số bản vẽ"). Each dialog is made for one
// showing and acted on only after OK.

#include "app/shell/CommandAreas.h"
#include "app/shell/TruocKhiVe.h"
#include "shared/util/ThongBao.h"

#include "app/project/DesignResultsCheck.h"
#include "app/reinforcement/LenhDam.h"
#include "app/reinforcement/ui/TFormCanChinhDam.h"
#include "app/reinforcement/ui/TFormChonXuatThongKe.h"
#include "app/reinforcement/ui/TFormDanhLaiSoHieuThep.h"
#include "app/reinforcement/ui/TFormTuDongBoTriThepDam.h"
#include "app/reinforcement/ui/TFormXacLapTSBVDam.h"
#include "app/view/CadWindow.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "drawing/Norvikcad.h"
#include "drawing/beams/DanhSoThepDam.h"
#include "platform/cad/view/CadView.h"
#include "platform/ui/Notifier.h"

#include <QString>

#include <filesystem>

namespace kp {

namespace {

constexpr const char* kChuaCoBanVeDam =
    "Chưa có bản vẽ dầm của tầng nào được hiển thị. Bạn hãy xem bản vẽ dầm của một tầng trước.";
constexpr const char* kChuaCoBanVeCot = "Chưa có bản vẽ cột nào được hiển thị. Bạn hãy xem bản vẽ cột trước.";

// The chosen name with ".wxa" appended unless it already ends in it, in any letter case.
std::string voiDuoiWxa(const std::string& ten) {
    if (QString::fromStdString(ten).endsWith(".wxa", Qt::CaseInsensitive)) return ten;
    return ten + ".wxa";
}

} // namespace

void BeamCommands::addTo(CommandHandlers& h) {
    ShellHost& w = m_w;
    h.insert({"miTuDongBoTriThepDam", [&w] { BeamCommands(w).miTuDongBoTriThepDamClick(); }});
    h.insert({"miDanhLaiSoHieuThepDam", [&w] { BeamCommands(w).miDanhLaiSoHieuThep(true); }});
    h.insert({"miDanhLaiSoHieuThepCot", [&w] { BeamCommands(w).miDanhLaiSoHieuThep(false); }});
    h.insert({"miCanChinhDam", [&w] { BeamCommands(w).miCanChinhDamClick(); }});
    h.insert({"miThongKeThepDam", [&w] { BeamCommands(w).miThongKeThepDamClick(); }});
    h.insert({"miXacLapTSBVDam", [&w] { BeamCommands(w).miXacLapTSBVDamClick(); }});
}

bool BeamCommands::dangHienBanVe(bool dam) {
    const TDoHoa* d = m_w.views().DoHoa();
    return m_w.viewHost().DangCheDoBanVe() && d && d->CheDoVe == (dam ? eCheDoBanVe::eBVDam : eCheDoBanVe::eBVCot);
}

KArrDamLT* BeamCommands::damTangBanVe() {
    if (!dangHienBanVe(true) || m_w.TangBanVeDam() < 0 ||
        static_cast<std::size_t>(m_w.TangBanVeDam()) >= m_w.project().DuLieuDamLT.size())
        return nullptr;
    return &m_w.project().DuLieuDamLT[static_cast<std::size_t>(m_w.TangBanVeDam())];
}

void BeamCommands::miTuDongBoTriThepDamClick() {
    KArrDamLT* dams = damTangBanVe();
    if (!dams) {
        ui::notifier().information(kThongBao, kChuaCoBanVeDam);
        return;
    }
    TFormTuDongBoTriThepDam f(
        DanhSachDamBoTri(m_w.project().DuLieuDamLT, m_w.TangBanVeDam(), m_w.project().model.MangThanh),
        m_w.DuLieuForm().DLFormTuDongBoTriThepDam, m_w.dialogParent());
    if (f.exec() != QDialog::Accepted) return;
    const std::vector<std::string> chon = f.DamChon();
    if (chon.empty()) return;
    cad::CadView& view = m_w.views().formBanVe().view();
    const cad::DrawingTarget target(m_w.views().VDBanVe().document(), &view);
    TienTrinhLenhVe tienTrinh(m_w.tienTrinhVe());
    TruocKhiVe truoc(m_w, target);
    tuDongBoTriCacDam(m_w.project(), m_w.drawingState(), m_w.TepCSDLLamViec(), m_w.TangBanVeDam(), chon,
                      m_w.DuLieuForm().DLFormTuDongBoTriThepDam);
    m_w.project().CongTrinhThayDoi = true;
    // The groups of the storey that is drawn again, so that the drawing and its groups cannot differ.
    norvikcad::DocLaiNhomDamTuZRM(m_w.drawingState(), m_w.project().model.MangTang, m_w.TangBanVeDam(),
                                  m_w.project().HS.HSmm, m_w.project().groups.DsNhomDam);
    norvikcad::VeLaiDam(m_w.drawingState(), target, 0, 0, 1, *dams, &tienTrinh);
    // Cancelled while the sheet was drawn again: the beams and the sheet as before the command.
    if (tienTrinh.cancelled()) truoc.datLai();
    m_w.views().VDBanVe().repaint();
}

void BeamCommands::miDanhLaiSoHieuThep(bool dam) {
    KArrDamLT* dams = dam ? damTangBanVe() : nullptr;
    if (dam && !dams) {
        ui::notifier().information(kThongBao, kChuaCoBanVeDam);
        return;
    }
    // The marks are drawn again on the sheet on show: the column sheet for the columns' marks.
    if (!dam && !dangHienBanVe(false)) {
        ui::notifier().information(kThongBao, kChuaCoBanVeCot);
        return;
    }
    TFormDanhLaiSoHieuThep f(dam, m_w.dialogParent());
    if (f.exec() != QDialog::Accepted) return;
    cad::CadView& view = m_w.views().formBanVe().view();
    const cad::DrawingTarget target(m_w.views().VDBanVe().document(), &view);
    const std::uint8_t tungCai = f.DanhChoTung() ? 1 : 0;
    TienTrinhLenhVe tienTrinh(m_w.tienTrinhVe());
    TruocKhiVe truoc(m_w, target);
    if (dam) {
        drawing::DanhSoThepDam(*dams, f.SoHieuBatDau(), tungCai);
        norvikcad::VeLaiDam(m_w.drawingState(), target, 0, 0, 0, *dams, &tienTrinh);
    } else {
        norvikcad::TuDongDanhSoThepCot(m_w.drawingState(), m_w.project().DuLieuCot, f.SoHieuBatDau(), tungCai);
        norvikcad::VeLaiToanBoCot(m_w.drawingState(), target, m_w.project().DuLieuCot, &tienTrinh);
    }
    if (tienTrinh.cancelled()) {
        // Cancelled while the sheet was drawn again: the marks and the sheet as before the command.
        truoc.datLai();
        return;
    }
    m_w.project().CongTrinhThayDoi = true;
    m_w.views().VDBanVe().repaint();
}

void BeamCommands::miCanChinhDamClick() {
    Model& m = m_w.project().model;
    TFormCanChinhDam f(m, m_w.project().CongTrinh.DVMoiDai, m_w.dialogParent());
    if (f.exec() != QDialog::Accepted) return;
    apDungCanChinhDam(m, f.CanChinh());
    ColumnReinforcementCommands(m_w).sauCanChinhThanh();
}

void BeamCommands::miThongKeThepDamClick() {
    bool coDam = false;
    for (const KArrDamLT& tang : m_w.project().DuLieuDamLT) coDam = coDam || !tang.empty();
    if (!coDam) {
        ui::notifier().information(kThongBao,
                                   "Chưa có số liệu vẽ dầm nào để thống kê thép. Hãy dùng Bản vẽ › Bản vẽ dầm trước.");
        return;
    }
    TDoHoa* d = m_w.views().DoHoa();
    const int tang = d ? d->Cp.CposZ : -1;
    const double saiSo = m_w.project().HS.HSmm > 0 ? 1.0 / m_w.project().HS.HSmm : 0.0;
    TFormChonXuatThongKe chon(m_w.project().DuLieuDamLT, m_w.project().groups, m_w.project().model.MangTang, tang,
                              saiSo, m_w.DuLieuForm().DLFormChonXuatThongKe, m_w.dialogParent());
    if (chon.exec() != QDialog::Accepted) return;
    if (const std::string c = staleDesignNotice(m_w.project(), m_w.TepCSDLLamViec(), DesignedKind::Beams,
                                                "Thống kê thép dầm được lập theo số liệu vẽ đã có.");
        !c.empty())
        ui::notifier().warning(kThongBao, c);
    const std::uint8_t theoTungLoai = chon.TheoTungLoai() ? 1 : 0;
    constexpr std::uint8_t kDam = 1;
    std::string loi;
    ViewControl& banVe = m_w.views().VDBanVe();
    if (chon.XuatWexa()) {
        // The save dialog opens in the project file's folder with the project file's name.
        const std::filesystem::path tepDuAn(m_w.project().CongTrinh.TepVesk);
        const std::filesystem::path goiY =
            tepDuAn.empty() ? std::filesystem::path() : tepDuAn.parent_path() / tepDuAn.stem();
        const std::string ten =
            m_w.chooseFile({true, "Lưu thống kê thép dầm", goiY.string(), "Tệp dữ liệu Wexa(*.wxa)"});
        if (ten.empty()) return;
        const std::string tep = voiDuoiWxa(ten);
        const bool xong =
            norvikcad::ThongKeThep(m_w.drawingState(), banVe.document(), 1, theoTungLoai, kDam, chon.ChieuDaiNoiThep(),
                                   tep, chon.DamXuat(), m_w.project().DuLieuCot, loi);
        chon.xoaDamXuat();
        if (!xong) {
            ui::notifier().warning(kThongBao, loi.empty() ? "Không xuất được bảng thống kê thép dầm." : loi);
            return;
        }
        if (ui::notifier().question(kThongBao,
                                    "Đã xuất xong số liệu thống kê thép dầm. Bạn có muốn mở tệp tin thống kê thép "
                                    "không?",
                                    ui::Buttons::YesNo) == ui::Answer::Yes) {
            moTepThongKeWexa(m_w, tep);
        }
        return;
    }
    if (!norvikcad::ThongKeThep(m_w.drawingState(), banVe.document(), 0, theoTungLoai, kDam, chon.ChieuDaiNoiThep(), "",
                                chon.DamXuat(), m_w.project().DuLieuCot, loi)) {
        ui::notifier().warning(kThongBao, loi.empty() ? "Không lập được bảng thống kê thép dầm." : loi);
        return;
    }
    banVe.zoom("E");
    banVe.repaint();
}

void BeamCommands::miXacLapTSBVDamClick() {
    TFormXacLapTSBVDam f(m_w.project().groups.DsNhomDam, m_w.project().model.MangThanh,
                         m_w.DuLieuForm().ThongSoBanVeDam, m_w.dialogParent());
    f.exec();
}

} // namespace kp
