// The drawing commands of the main window over its services.

#include "app/shell/DrawingCommands.h"
#include "shared/util/ThongBao.h"

#include "app/foundation/TFormTSTinhMong.h"
#include "app/input/RememberedDialogValues.h"
#include "app/input/display/DisplayDialogCommands.h"
#include "app/input/display/PhatSinhHeMong.h"
#include "app/input/display/TFormXemtheotang.h"
#include "app/project/io/ProjectTables.h"
#include "app/reinforcement/StoredDesign.h"
#include "app/shell/ShellSettings.h"
#include "app/view/CadWindow.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "app/view/ViewHost.h"
#include "drawing/Norvikcad.h"
#include "platform/cad/dxf/DxfWriter.h"
#include "platform/cad/model/DrawingTarget.h"
#include "platform/cad/view/CadView.h"
#include "platform/ui/Notifier.h"
#include "shared/db/FileChecks.h"

#include <QAction>
#include <QDialog>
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

// What one drawing of the storey view works with: the window, the view object, the chosen storey and the
// drawing target over the detail window.
struct VeTheoTang {
    ShellHost& w;
    input::DisplayContext& c;
    TDoHoa& d;
    int tang;
    bool khoiTaoLai;
    cad::DrawingTarget target;

    ProjectTables& p() { return w.project(); }
    Model& m() { return p().model; }
    double hsmm() { return p().HS.HSmm; }
    double caoChu() { return p().CongTrinh.CaoChu * p().HS.HSmm; }
    drawing::LibraryState& state() { return w.drawingState(); }
    std::string tepCSDL() { return w.viewHost().TepCSDLLamViec(); }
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
        return norvikcad::VeMBKC(state(), target, static_cast<std::uint8_t>(tang), mode, 0, tepCSDL(),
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
        w.viewHost().BatTatMuc("miTheHienBVMong", mong);
        w.viewHost().BatTatMuc("miThongKeThepDam", dam);
        w.viewHost().BatTatMuc("miThongKeThepCot", cot);
    }

    void matBang();
    void mong(bool phatSinhMong, bool phatSinhGiang);
    bool dam();
    bool cot();
};

} // namespace

void VeTheoTang::matBang() {
    input::VaoCheDoBanVe(c);
    input::VeLaiMatPhang2D(c, eCheDoBanVe::eMBKC);
    docMatBang(1);
    veMBKC(1);
    mucThongKe(false, false, false);
}

void VeTheoTang::mong(bool phatSinhMong, bool phatSinhGiang) {
    input::VaoCheDoBanVe(c);
    d.CheDoVe = eCheDoBanVe::eMongDon_Coc;
    bool phatSinh = false;
    if (phatSinhMong) {
        input::PhatSinhMong(m(), p().foundations, tang, hsmm());
        phatSinh = true;
    }
    if (phatSinhGiang) {
        int soThanh = 0;
        const std::string loi = input::PhatSinhGiang(m(), tang, hsmm(), w.thongSoThanhMoi(), &soThanh);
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

bool VeTheoTang::dam() {
    if (!coTep()) return false;
    input::VaoCheDoBanVe(c);
    w.setTangBanVeDam(-1);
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
        if (!norvikcad::VeMBKC(state(), target, static_cast<std::uint8_t>(tang), 4, 1, tepCSDL(), dl,
                               p().DuLieuCot, progress()))
            return true;
        if (!norvikcad::VeLaiDam(state(), target, 1, 1, 1, dl, progress())) return true;
    } else {
        // The stored beams take the design's stirrups and failed sections again before they are drawn.
        takeBeamDesign(p(), state(), tepCSDL(), tang);
        norvikcad::DocLaiNhomDamTuZRM(state(), m().MangTang, tang, hsmm(), nhom);
        if (!norvikcad::VeLaiDam(state(), target, 0, 0, 0, dl, progress())) return true;
    }
    p().CongTrinh.Flag.DaCoSLVeDam = true;
    w.setTangBanVeDam(tang);
    d.CheDoVe = eCheDoBanVe::eBVDam;
    mucThongKe(false, true, false);
    bool coDamHien = false;
    for (const Kdamlt& b : dl) coDamHien = coDamHien || b.HienDam;
    if (!coDamHien) ui::notifier().information(kThongBao, dl.empty() ? kKhongCoDam : kChuaChonDam);
    return true;
}

bool VeTheoTang::cot() {
    if (!coTep()) return false;
    input::VaoCheDoBanVe(c);
    input::VeLaiMatPhang2D(c, d.CheDoVe);
    KDuLieuCot& dl = p().DuLieuCot;
    if (oneBasedCount(dl.mtcot) == 0 || khoiTaoLai) {
        norvikcad::DocSLCotTuZRM(state(), m().MangThanh, m().MangNut, m().MangTrucX, m().MangTrucY, m().MangTang,
                                 m().DsTietDien, hsmm(), caoChu(), p().groups.DsNhomDam);
        KArrDamLT khongDung;
        if (!norvikcad::VeMBKC(state(), target, static_cast<std::uint8_t>(tang), 5, 0, tepCSDL(),
                               khongDung, dl, progress()))
            return true;
    } else {
        // The stored sections take the design's stirrups and biaxial design again before they are drawn.
        takeColumnDesign(p(), state(), tepCSDL());
        if (!norvikcad::VeLaiToanBoCot(state(), target, dl, progress())) return true;
    }
    p().CongTrinh.Flag.DaCoSLVeCot = true;
    d.CheDoVe = eCheDoBanVe::eBVCot;
    mucThongKe(false, false, true);
    if (oneBasedCount(dl.mtcot) == 0) ui::notifier().information(kThongBao, kKhongCoCot);
    return true;
}

void DrawingCommands::addTo(CommandHandlers& h) {
    ShellHost& w = m_w;
    // "Xem theo tầng", and the drawing items that preset its mode first.
    h.insert({"miXemtheotang", [&w] { DrawingCommands(w).xemTheoTang(-1); }});
    h.insert({"miXemtheotang1", [&w] { DrawingCommands(w).xemTheoTang(-1); }});
    h.insert({"miMBKC", [&w] { DrawingCommands(w).xemTheoTang(static_cast<int>(input::KieuBanVe::MatBangKC)); }});
    h.insert({"miBanVeMong", [&w] { DrawingCommands(w).xemTheoTang(static_cast<int>(input::KieuBanVe::Mong)); }});
    h.insert({"miBVDam", [&w] { DrawingCommands(w).xemTheoTang(static_cast<int>(input::KieuBanVe::Dam)); }});
    h.insert({"miBVCot", [&w] { DrawingCommands(w).xemTheoTang(static_cast<int>(input::KieuBanVe::Cot)); }});
    h.insert({"miSDKC", [&w] {
                  if (TDoHoa* d = w.views().DoHoa()) {
                      input::DisplayContext c{w.project(), *d, w.DuLieuForm(), w.helpOpener(), w.dialogParent()};
                      input::VeSoDoKetCau(c);
                  }
              }});
    h.insert({"miTheHienBVMong", [&w] { DrawingCommands(w).miTheHienBVMongClick(); }});
    h.insert({"midxftocad1", [&w] { DrawingCommands(w).midxftocad1Click(); }});
}

void DrawingCommands::veLaiBanVeDamTheoNhom() {
    ViewHost& host = m_w.viewHost();
    if (!host.DangCheDoBanVe() || host.KieuBanVeChon() != static_cast<int>(input::KieuBanVe::Dam)) return;
    ProjectTables& p = m_w.project();
    const int tang = m_w.TangBanVeDam();
    if (tang < 0 || static_cast<std::size_t>(tang) >= p.DuLieuDamLT.size()) return;
    KArrDamLT& dams = p.DuLieuDamLT[static_cast<std::size_t>(tang)];
    // The representatives of the changed groups take their new groups' design.
    takeBeamDesign(p, m_w.drawingState(), host.TepCSDLLamViec(), tang);
    norvikcad::DocLaiNhomDamTuZRM(m_w.drawingState(), p.model.MangTang, tang, p.HS.HSmm, p.groups.DsNhomDam);
    cad::DrawingTarget target = m_w.banVe();
    // A beam the library cannot draw is named in its own message; what it drew stays on show.
    norvikcad::VeLaiDam(m_w.drawingState(), target, 0, 0, 0, dams, m_w.tienTrinhVe());
    target.redraw();
    p.CongTrinhThayDoi = true;
}

void DrawingCommands::veLaiBanVeCotTheoNhom() {
    ViewHost& host = m_w.viewHost();
    if (!host.DangCheDoBanVe() || host.KieuBanVeChon() != static_cast<int>(input::KieuBanVe::Cot)) return;
    TDoHoa* d = m_w.views().DoHoa();
    ProjectTables& p = m_w.project();
    Model& m = p.model;
    if (!d || d->Cp.CposZ < 0 || d->Cp.CposZ >= static_cast<int>(m.MangTang.size())) return;
    const double hsmm = p.HS.HSmm;
    norvikcad::DocSLCotTuZRM(m_w.drawingState(), m.MangThanh, m.MangNut, m.MangTrucX, m.MangTrucY, m.MangTang,
                             m.DsTietDien, hsmm, p.CongTrinh.CaoChu * hsmm, p.groups.DsNhomDam);
    cad::DrawingTarget target = m_w.banVe();
    KArrDamLT khongDung;
    norvikcad::VeMBKC(m_w.drawingState(), target, static_cast<std::uint8_t>(d->Cp.CposZ), 5, 0,
                      host.TepCSDLLamViec(), khongDung, p.DuLieuCot, m_w.tienTrinhVe());
    target.redraw();
    p.CongTrinhThayDoi = true;
}

void DrawingCommands::xemTheoTang(int kieu) {
    TDoHoa* d = m_w.views().DoHoa();
    if (!d) return;
    RememberedDialogValues& nho = m_w.DuLieuForm();
    if (kieu >= 0) nho.DLFormXemtheotang.KieuBanVeChon = kieu;
    input::TFormXemtheotang& hop = m_w.xemTheoTangDialog();
    input::DisplayContext c{m_w.project(), *d, nho, m_w.helpOpener(), m_w.dialogParent()};
    const std::optional<input::KieuBanVe> k = input::XemTheoTang(c, hop);
    const int tang = hop.tangChon();
    if (!k || tang < 0 || tang >= static_cast<int>(m_w.project().model.MangTang.size())) return;
    const TuyChonVeTheoTang tuyChon{hop.khoiTaoLai(), hop.mongDonCoc(), hop.phatSinhMong(), hop.phatSinhGiang()};
    if (!veTheoTang(c, *k, tang, tuyChon)) return; // no project file: nothing else happens
    input::SauKieuBanVe(c);
}

bool DrawingCommands::veTheoTang(input::DisplayContext& c, input::KieuBanVe kieu, int tang,
                                 const TuyChonVeTheoTang& tuyChon) {
    VeTheoTang ve{m_w, c, c.doHoa, tang, tuyChon.khoiTaoLai, m_w.banVe()};
    switch (kieu) {
    case input::KieuBanVe::MatBangKC: ve.matBang(); break;
    case input::KieuBanVe::Mong:
        if (tuyChon.mongDonCoc) ve.mong(tuyChon.phatSinhMong, tuyChon.phatSinhGiang);
        break;
    case input::KieuBanVe::Dam: return ve.dam();
    case input::KieuBanVe::Cot: return ve.cot();
    default: break; // the scheme has been shown by the dialog's command
    }
    return true;
}

void DrawingCommands::miTheHienBVMongClick() {
    TDoHoa* d = m_w.views().DoHoa();
    if (!d) return;
    foundation::TFormTheHienBanVeMong dlg(m_w.dialogParent());
    if (dlg.exec() != QDialog::Accepted) return;
    const int tang = d->Cp.CposZ;
    if (tang < 0 || tang >= static_cast<int>(m_w.project().model.MangTang.size())) return;
    input::DisplayContext c{m_w.project(), *d, m_w.DuLieuForm(), m_w.helpOpener(), m_w.dialogParent()};
    VeTheoTang ve{m_w, c, *d, tang, false, m_w.banVe()};
    bool daVeMatBang = false;
    if (dlg.matBang()) {
        if (!ve.veMatBangMong()) return; // the library has told what failed
        daVeMatBang = true;
    }
    if (dlg.chiTiet())
        norvikcad::VeToanBoChiTietMongDon(m_w.drawingState(), daVeMatBang ? 1 : 0, ve.target, m_w.tienTrinhVe());
    ve.target.redraw();
}

void DrawingCommands::midxftocad1Click() {
    m_w.viewHost().CancelCmdNew();
    MucTamTat tamTat(m_w.item("midxftocad1"));
    // The dialog opens in the last folder with the project file's name and the drawing extension.
    ShellSettings& caiDat = m_w.shellSettings();
    fs::path goiY(caiDat.ThuMucCuoi);
    const fs::path tepDuAn(m_w.project().CongTrinh.TepVesk);
    if (!tepDuAn.empty()) goiY /= tepDuAn.stem().string() + kDuoiBanVe;
    const std::string chon =
        m_w.chooseFile({true, "Xuất kết quả sang tệp tin AutoCAD", goiY.string(), "Tệp tin AutoCAD(*.dxf)"});
    if (chon.empty()) return;
    const std::string ten = voiDuoiBanVe(chon);
    caiDat.ThuMucCuoi = fs::path(ten).parent_path().string();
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
    switch (m_w.cuaSoDangChon()) {
    case 1: cuaSo = &m_w.views().form3D(); break;
    case 2: cuaSo = &m_w.views().form2D(); break;
    case 3: cuaSo = &m_w.views().formBanVe(); break;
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

} // namespace kp
