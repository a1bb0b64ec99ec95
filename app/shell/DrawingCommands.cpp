// Main-window drawing commands: the storey view ("Xem theo tầng" and the drawing items that preset its mode)
// with the drawings of the detail-drawing window (structural floor plan, foundation plan with the generation
// of footings and tie beams, beam and column drawings), "Thể hiện bản vẽ móng", "Xuất bản vẽ sang CAD" (the
// drawing of the active child window written to a DXF file).

#include "app/shell/TFormMain.h"
#include "shared/util/ThongBao.h"

#include "app/foundation/TFormTSTinhMong.h"
#include "app/input/display/DisplayDialogCommands.h"
#include "app/input/display/PhatSinhHeMong.h"
#include "app/input/display/TFormXemtheotang.h"
#include "app/shell/Tformbaocao.h"
#include "app/shell/Tfrmtientrinh.h"
#include "app/view/CadWindow.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "drawing/Norvikcad.h"
#include "platform/cad/dxf/DxfWriter.h"
#include "platform/cad/model/DrawingTarget.h"
#include "platform/cad/view/CadView.h"
#include "platform/ui/Notifier.h"
#include "shared/db/FileChecks.h"

#include <QAction>
#include <QString>

#include <cmath>
#include <filesystem>

namespace kp {

namespace fs = std::filesystem;

namespace {
constexpr const char* kDuoiBanVe = ".DXF";

// The chosen name with ".DXF" appended unless it already ends in ".dxf", in any letter case.
std::string voiDuoiBanVe(const std::string& ten) {
    if (QString::fromStdString(ten).endsWith(QString::fromLatin1(kDuoiBanVe), Qt::CaseInsensitive)) return ten;
    return ten + kDuoiBanVe;
}

// Keeps an item disabled while a command runs and enables it again however the command ends.
class MucTamTat {
public:
    explicit MucTamTat(QAction* muc) : m_muc(muc) {
        if (m_muc) m_muc->setEnabled(false);
    }
    ~MucTamTat() {
        if (m_muc) m_muc->setEnabled(true);
    }
    MucTamTat(const MucTamTat&) = delete;
    MucTamTat& operator=(const MucTamTat&) = delete;

private:
    QAction* m_muc;
};

bool chuaCoTep(const std::string& tepVesk) { return tepVesk.empty() || tepVesk == "Untitled"; }

// A level written as a decimal text; NaN when it is none.
double mucCaoDo(const std::string& text) {
    bool ok = false;
    const double v = QString::fromStdString(text).trimmed().toDouble(&ok);
    return ok ? v : std::nan("");
}

// What a drawing with nothing to show tells the user: what is missing and which command gives it.
constexpr const char* kKhongCoDam =
    "Tầng này không có dầm nào để thể hiện. Hãy chọn một tầng có dầm trong hộp thoại Xem theo tầng.";
constexpr const char* kChuaChonDam =
    "Chưa có dầm nào được chọn để thể hiện ở tầng này. Hãy dùng Dầm › Nhóm các dầm và đánh dấu Hiển thị.";
constexpr const char* kKhongCoCot =
    "Công trình không có cột nào để thể hiện. Hãy thêm cột vào sơ đồ kết cấu (Sửa sơ đồ) rồi chạy Thiết kế cấu kiện.";

} // namespace

// What one drawing of the storey view works with: the window, the view object, the chosen storey and the
// drawing target over the detail window.
struct TFormMain::VeTheoTang {
    TFormMain& w;
    input::DisplayContext& c;
    TDoHoa& d;
    int tang;
    bool khoiTaoLai;
    cad::DrawingTarget target;

    ProjectTables& p() { return w.m_project; }
    Model& m() { return w.m_project.model; }
    double hsmm() const { return w.m_project.HS.HSmm; }
    double caoChu() const { return w.m_project.CongTrinh.CaoChu * w.m_project.HS.HSmm; }
    drawing::LibraryState& state() { return w.m_drawingState; }
    ui::Progress* progress() { return w.tienTrinhVe(); }

    // The model of the storey taken in by the library; its result is not examined (skipped members have been
    // named to the user).
    void docMatBang(std::uint8_t mode) {
        norvikcad::DocDuLieuTuZRM(state(), m().MangThanh, m().MangNut, m().MangTam, m().DsTietDienSan, m().MangTrucX,
                                  m().MangTrucY, m().MangTang, m().DsTietDien, tang, mode, hsmm(), caoChu(),
                                  p().groups.DsNhomDam);
    }
    // The structural plan export in a drawing mode (1 floor plan, 3 foundation plan).
    bool veMBKC(std::uint8_t mode) {
        KArrDamLT khongDung;
        return norvikcad::VeMBKC(state(), target, static_cast<std::uint8_t>(tang), mode, 0, w.m_tepCSDLLamViec,
                                 khongDung, p().DuLieuCot, progress());
    }
    // The foundation plan: the model, the footings, then the plan.
    bool veMatBangMong() {
        docMatBang(3);
        norvikcad::DocMongDon_CocTuZRM(state(), p().foundations.DsMongDon_Coc, p().foundations.DsMangMongDon_Coc,
                                       hsmm());
        return veMBKC(3);
    }
    bool coTep() {
        if (chuaCoTep(p().CongTrinh.TepVesk)) w.tbGhiTepClick();
        return !chuaCoTep(p().CongTrinh.TepVesk);
    }
    void mucThongKe(bool mong, bool dam, bool cot) {
        w.BatTatMuc("miTheHienBVMong", mong);
        w.BatTatMuc("miThongKeThepDam", dam);
        w.BatTatMuc("miThongKeThepCot", cot);
    }

    void matBang();
    void mong(bool phatSinhMong, bool phatSinhGiang);
    bool dam();
    bool cot();
};

void TFormMain::VeTheoTang::matBang() {
    input::VaoCheDoBanVe(c);
    input::VeLaiMatPhang2D(c, eCheDoBanVe::eMBKC);
    docMatBang(1);
    veMBKC(1);
    mucThongKe(false, false, false);
}

void TFormMain::VeTheoTang::mong(bool phatSinhMong, bool phatSinhGiang) {
    input::VaoCheDoBanVe(c);
    d.CheDoVe = eCheDoBanVe::eMongDon_Coc;
    bool phatSinh = false;
    if (phatSinhMong) {
        input::PhatSinhMong(m(), p().foundations, tang, hsmm());
        phatSinh = true;
    }
    if (phatSinhGiang) {
        int soThanh = 0;
        const std::string loi = input::PhatSinhGiang(m(), tang, hsmm(), w.m_thongSoThanhMoi, &soThanh);
        if (!loi.empty()) ui::notifier().warning(kThongBao, loi);
        phatSinh = phatSinh || soThanh > 0;
    }
    d.Cp.Plane = "XY";
    d.Cp.CposZ = tang;
    if (phatSinh) d.Create3DView();
    input::VeLaiMatPhang2D(c, eCheDoBanVe::eMongDon_Coc);

    // The footings to detail: the first three groups, then placements, when none is marked yet.
    FoundationLists& f = p().foundations;
    std::vector<TNhomMongDon_Coc>& nhom = p().groups.DsNhomMong;
    bool coDanhDau = false;
    for (const TNhomMongDon_Coc& n : nhom) coDanhDau = coDanhDau || n.HienThi;
    for (const TMangMongDon_Coc& m : f.DsMangMongDon_Coc) coDanhDau = coDanhDau || m.HienThi;
    if (!coDanhDau) {
        int con = 3;
        for (std::size_t i = 0; i < nhom.size() && con > 0; ++i, --con) nhom[i].HienThi = true;
        for (std::size_t i = 0; i < f.DsMangMongDon_Coc.size() && con > 0; ++i, --con)
            f.DsMangMongDon_Coc[i].HienThi = true;
    }
    veMatBangMong();
    mucThongKe(true, false, false);
}

bool TFormMain::VeTheoTang::dam() {
    if (!coTep()) return false;
    input::VaoCheDoBanVe(c);
    w.m_tangBanVeDam = -1;
    input::VeLaiMatPhang2D(c, d.CheDoVe);

    // The beams shown at this level: single beams marked, and marked groups whose representative is a single
    // beam of this level. None: the first three single beams of the level are marked.
    const double z = m().MangTang[static_cast<std::size_t>(tang)].ToaDo;
    const double saiSo = 1.0 / hsmm();
    std::vector<TNhomDam>& nhom = p().groups.DsNhomDam;
    auto oMuc = [&](const TNhomDam& n) { return std::fabs(mucCaoDo(n.CaoDo) - z) <= saiSo; };
    auto daiDienOMuc = [&](const std::string& ten) {
        const QString t = QString::fromStdString(ten);
        for (const TNhomDam& n : nhom)
            if (!n.KieuNhom && oMuc(n) && QString::fromStdString(n.Ten).compare(t, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    bool coDam = false;
    for (const TNhomDam& n : nhom)
        if (n.HienThi && (n.KieuNhom ? daiDienOMuc(n.DaiDien) : oMuc(n))) coDam = true;
    if (!coDam) {
        int con = 3;
        for (TNhomDam& n : nhom)
            if (con > 0 && !n.KieuNhom && oMuc(n)) {
                n.HienThi = true;
                --con;
            }
    }

    if (!m().MangTang.empty()) p().DuLieuDamLT.resize(m().MangTang.size());
    KArrDamLT& dl = p().DuLieuDamLT[static_cast<std::size_t>(tang)];
    if (dl.empty() || khoiTaoLai) {
        docMatBang(1);
        if (!norvikcad::VeMBKC(state(), target, static_cast<std::uint8_t>(tang), 4, 1, w.m_tepCSDLLamViec, dl,
                               p().DuLieuCot, progress()))
            return true;
        if (!norvikcad::VeLaiDam(state(), target, 1, 1, 1, dl, progress())) return true;
    } else {
        norvikcad::DocLaiNhomDamTuZRM(state(), m().MangTang, tang, hsmm(), nhom);
        if (!norvikcad::VeLaiDam(state(), target, 0, 0, 0, dl, progress())) return true;
    }
    p().CongTrinh.Flag.DaCoSLVeDam = true;
    w.m_tangBanVeDam = tang;
    d.CheDoVe = eCheDoBanVe::eBVDam;
    mucThongKe(false, true, false);
    bool coDamHien = false;
    for (const Kdamlt& b : dl) coDamHien = coDamHien || b.HienDam;
    if (!coDamHien) ui::notifier().information(kThongBao, dl.empty() ? kKhongCoDam : kChuaChonDam);
    return true;
}

bool TFormMain::VeTheoTang::cot() {
    if (!coTep()) return false;
    input::VaoCheDoBanVe(c);
    input::VeLaiMatPhang2D(c, d.CheDoVe);
    KDuLieuCot& dl = p().DuLieuCot;
    if (oneBasedCount(dl.mtcot) == 0 || khoiTaoLai) {
        norvikcad::DocSLCotTuZRM(state(), m().MangThanh, m().MangNut, m().MangTrucX, m().MangTrucY, m().MangTang,
                                 m().DsTietDien, hsmm(), caoChu(), p().groups.DsNhomDam);
        KArrDamLT khongDung;
        if (!norvikcad::VeMBKC(state(), target, static_cast<std::uint8_t>(tang), 5, 0, w.m_tepCSDLLamViec,
                               khongDung, dl, progress()))
            return true;
    } else if (!norvikcad::VeLaiToanBoCot(state(), target, dl, progress())) {
        return true;
    }
    p().CongTrinh.Flag.DaCoSLVeCot = true;
    d.CheDoVe = eCheDoBanVe::eBVCot;
    mucThongKe(false, false, true);
    if (oneBasedCount(dl.mtcot) == 0) ui::notifier().information(kThongBao, kKhongCoCot);
    return true;
}

void TFormMain::addDrawingCommands(CommandHandlers& h) {
    // "Xem theo tầng", and the drawing items that preset its mode first.
    h.insert({"miXemtheotang", [this] { xemTheoTang(-1); }});
    h.insert({"miXemtheotang1", [this] { xemTheoTang(-1); }});
    h.insert({"miMBKC", [this] { xemTheoTang(static_cast<int>(input::KieuBanVe::MatBangKC)); }});
    h.insert({"miBanVeMong", [this] { xemTheoTang(static_cast<int>(input::KieuBanVe::Mong)); }});
    h.insert({"miBVDam", [this] { xemTheoTang(static_cast<int>(input::KieuBanVe::Dam)); }});
    h.insert({"miBVCot", [this] { xemTheoTang(static_cast<int>(input::KieuBanVe::Cot)); }});
    h.insert({"miSDKC", [this] {
                  if (TDoHoa* d = m_views->DoHoa()) {
                      input::DisplayContext c{m_project, *d, m_duLieuForm, helpOpener(), this};
                      input::VeSoDoKetCau(c);
                  }
              }});
    h.insert({"miTheHienBVMong", [this] { miTheHienBVMongClick(); }});
    h.insert({"midxftocad1", [this] { midxftocad1Click(); }});
}

void TFormMain::veLaiBanVeDamTheoNhom() {
    if (!m_dangCheDoBanVe || KieuBanVeChon() != static_cast<int>(input::KieuBanVe::Dam)) return;
    KArrDamLT* dams = damTangBanVe();
    if (!dams) return;
    norvikcad::DocLaiNhomDamTuZRM(m_drawingState, m_project.model.MangTang, m_tangBanVeDam, m_project.HS.HSmm,
                                  m_project.groups.DsNhomDam);
    cad::DrawingTarget target = banVe();
    // A beam the library cannot draw is named in its own message; what it drew stays on show.
    norvikcad::VeLaiDam(m_drawingState, target, 0, 0, 0, *dams, tienTrinhVe());
    target.redraw();
    m_project.CongTrinhThayDoi = true;
}

void TFormMain::veLaiBanVeCotTheoNhom() {
    if (!m_dangCheDoBanVe || KieuBanVeChon() != static_cast<int>(input::KieuBanVe::Cot)) return;
    TDoHoa* d = m_views ? m_views->DoHoa() : nullptr;
    Model& m = m_project.model;
    if (!d || d->Cp.CposZ < 0 || d->Cp.CposZ >= static_cast<int>(m.MangTang.size())) return;
    const double hsmm = m_project.HS.HSmm;
    norvikcad::DocSLCotTuZRM(m_drawingState, m.MangThanh, m.MangNut, m.MangTrucX, m.MangTrucY, m.MangTang,
                             m.DsTietDien, hsmm, m_project.CongTrinh.CaoChu * hsmm, m_project.groups.DsNhomDam);
    cad::DrawingTarget target = banVe();
    KArrDamLT khongDung;
    norvikcad::VeMBKC(m_drawingState, target, static_cast<std::uint8_t>(d->Cp.CposZ), 5, 0, m_tepCSDLLamViec,
                      khongDung, m_project.DuLieuCot, tienTrinhVe());
    target.redraw();
    m_project.CongTrinhThayDoi = true;
}

Tfrmtientrinh* TFormMain::tienTrinhVe() {
    if (!m_tienTrinhVe) m_tienTrinhVe = new Tfrmtientrinh(this);
    return m_tienTrinhVe;
}

void TFormMain::xemTheoTang(int kieu) {
    TDoHoa* d = m_views->DoHoa();
    if (!d) return;
    if (kieu >= 0) m_duLieuForm.DLFormXemtheotang.KieuBanVeChon = kieu;
    if (!m_xemTheoTang) m_xemTheoTang = new input::TFormXemtheotang(m_duLieuForm.DLFormXemtheotang, helpOpener(), this);
    input::DisplayContext c{m_project, *d, m_duLieuForm, helpOpener(), this};
    const std::optional<input::KieuBanVe> k = input::XemTheoTang(c, *m_xemTheoTang);
    const int tang = m_xemTheoTang->tangChon();
    if (!k || tang < 0 || tang >= static_cast<int>(m_project.model.MangTang.size())) return;
    VeTheoTang ve{*this, c, *d, tang, m_xemTheoTang->khoiTaoLai(),
                  banVe()};
    switch (*k) {
    case input::KieuBanVe::MatBangKC: ve.matBang(); break;
    case input::KieuBanVe::Mong:
        if (m_xemTheoTang->mongDonCoc()) ve.mong(m_xemTheoTang->phatSinhMong(), m_xemTheoTang->phatSinhGiang());
        break;
    case input::KieuBanVe::Dam:
        if (!ve.dam()) return; // no project file: nothing else happens
        break;
    case input::KieuBanVe::Cot:
        if (!ve.cot()) return;
        break;
    default: break; // the scheme has been shown by the dialog's command
    }
    input::SauKieuBanVe(c);
}

void TFormMain::miTheHienBVMongClick() {
    TDoHoa* d = m_views->DoHoa();
    if (!d) return;
    foundation::TFormTheHienBanVeMong dlg(this);
    if (dlg.exec() != QDialog::Accepted) return;
    const int tang = d->Cp.CposZ;
    if (tang < 0 || tang >= static_cast<int>(m_project.model.MangTang.size())) return;
    input::DisplayContext c{m_project, *d, m_duLieuForm, helpOpener(), this};
    VeTheoTang ve{*this, c, *d, tang, false,
                  banVe()};
    bool daVeMatBang = false;
    if (dlg.matBang()) {
        if (!ve.veMatBangMong()) return; // the library has told what failed
        daVeMatBang = true;
    }
    if (dlg.chiTiet())
        norvikcad::VeToanBoChiTietMongDon(m_drawingState, daVeMatBang ? 1 : 0, ve.target, tienTrinhVe());
    ve.target.redraw();
}

void TFormMain::midxftocad1Click() {
    CancelCmdNew();
    MucTamTat tamTat(item("midxftocad1"));
    // The dialog opens in the last folder with the project file's name and the drawing extension.
    fs::path goiY(m_settings.ThuMucCuoi);
    const fs::path tepDuAn(m_project.CongTrinh.TepVesk);
    if (!tepDuAn.empty()) goiY /= tepDuAn.stem().string() + kDuoiBanVe;
    const std::string chon =
        chooseFile({true, "Xuất kết quả sang tệp tin AutoCAD", goiY.string(), "Tệp tin AutoCAD(*.dxf)"});
    if (chon.empty()) return;
    const std::string ten = voiDuoiBanVe(chon);
    m_settings.ThuMucCuoi = fs::path(ten).parent_path().string();
    std::error_code ec;
    if (fs::exists(ten, ec)) {
        if (ui::notifier().question(kThongBao, "Tệp " + ten + " đã tồn tại\rBạn có muốn ghi đè hay không?",
                                    ui::Buttons::YesNo) != ui::Answer::Yes)
            return;
        if (db::IsFileLocked(ten)) {
            ui::notifier().warning(kThongBao, "Tệp " + ten + " đang mở không thể ghi đè được");
            return;
        }
    }
    CadWindow* cuaSo = nullptr;
    switch (cuaSoDangChon()) {
    case 1: cuaSo = &m_views->form3D(); break;
    case 2: cuaSo = &m_views->form2D(); break;
    case 3: cuaSo = &m_views->formBanVe(); break;
    default: return; // no drawing window is active: nothing to write
    }
    // The writer escapes the non-ASCII texts as it writes and unlocks the layers in the file only, so the
    // document itself is never changed and the views keep the locks their modes rely on.
    cad::DxfOptions tuyChon;
    tuyChon.unlockAllButFirstLayer = true;
    cuaSo->ProgressBarPercent(1);
    const cad::DxfResult kq = cad::saveDxf(cuaSo->control().document(), ten, tuyChon);
    cuaSo->ProgressBarPercent(91);
    if (kq.ok) {
        ui::notifier().information(kThongBao, "Xuất bản vẽ thành công!");
    } else {
        std::string loi = "Có lỗi khi xuất bản vẽ sang Autocad! Vui lòng thử lại.";
        if (!kq.error.empty()) loi += "\r" + kq.error;
        ui::notifier().error(kThongBao, loi);
    }
}

void TFormMain::MoTienTrinh(const std::string& caption, const std::string& label) {
    m_formBaoCao->begin(caption, 100);
    m_formBaoCao->text(label);
}

void TFormMain::DatTienTrinh(int percent) { m_formBaoCao->step(percent); }

void TFormMain::DongTienTrinh() { m_formBaoCao->end(); }

} // namespace kp
