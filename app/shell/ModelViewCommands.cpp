// Main-window commands of the model views: zooms, pan, orbit and preset views, the working plane, the
// selection modes and whole-kind selections, the snap toggles, the display modes, the text height, the
// arrangement of the child windows, the edit lock, the ortho button, the add-member mode and the load-case
// chooser.

#include "app/input/griddialogs/GridCommandsUi.h"
#include "app/input/griddialogs/TfrmSuaLuoiNhip.h"
#include "shared/naming/DanhTenTuDong.h"
#include "app/input/groups/RepresentativeNotices.h"
#include "app/project/CommandState.h"
#include "app/shell/TFormMain.h"
#include "shared/util/ThongBao.h"
#include "app/shell/WindowLayout.h"
#include "app/shell/XoaThanh.h"
#include "app/view/ModelViews.h"
#include "platform/cad/view/CadView.h"
#include "platform/ui/Notifier.h"

#include <QComboBox>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace kp {

namespace {

constexpr const char* kOrthoOff = "Vuông góc: Tắt";
constexpr const char* kOrthoOn = "Vuông góc: Bật";
constexpr const char* kDichChuyen = "Dịch chuyển đối tượng";

// A number as "#0.0#": at least one decimal, at most two.
std::string soMotHaiLe(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    if (s.size() > 1 && s.back() == '0') s.pop_back();
    if (s == "-0.0") s = "0.0";
    return s;
}

// The snap toggles: both items of each and its bit of the snap mask.
struct BatDiem {
    const char* menu;
    const char* toolbar;
    int bit;
};
constexpr BatDiem kBatDiem[] = {{"miBatDiemTheoNut", "miBatDiemTheoNut1", 1},
                                {"miBatTheoTrungDiem", "miBatTheoTrungDiem1", 2},
                                {"miBatVuongGoc", "miBatVuongGoc1", 16},
                                {"miBatDiemGiao", "miBatDiemGiao1", 1024}};

} // namespace

void TFormMain::addModelViewCommands(CommandHandlers& h) {
    h.insert({"miThemThanh", [this] { miThemThanh1Click(); }});
    h.insert({"miThemThanh1", [this] { miThemThanh1Click(); }});
    // Views.
    for (const char* n : {"mizoomwindow1", "miZoomWindow"}) h.insert({n, [this] { mizoomwindow1Click(); }});
    h.insert({"mizoomin1", [this] { phongTo(true, true); }});
    h.insert({"miZoomIn", [this] { phongTo(true, false); }});
    h.insert({"mizoomout1", [this] { phongTo(false, true); }});
    h.insert({"miZoomOut", [this] { phongTo(false, false); }});
    h.insert({"miExtends1", [this] { miExtends1Click(); }});
    h.insert({"miExtends", [this] { miExtendsClick(); }});
    h.insert({"mipan1", [this] { mipan1Click(); }});
    h.insert({"mipan", [this] { mipanClick(); }});
    h.insert({"miOrbit", [this] {
                  if (TDoHoa* d = m_views->DoHoa(); d && cuaSoDangChon() == 1) d->Orbit();
              }});
    h.insert({"mi3d1", [this] { gocNhin3D("VISW"); }});
    h.insert({"miSE", [this] { gocNhin3D("VISE"); }});
    h.insert({"mi3d", [this] { mi3dClick(); }});
    // "Tái sinh màn hình" of the menu (F5) and of the toolbar.
    for (const char* n : {"mirefresh", "mirefresh1"}) {
        h.insert({n, [this] {
                      for (ViewControl* v : {&m_views->Vdraw2D(), &m_views->Vdraw3D()}) v->repaint();
                  }});
    }
    h.insert({"mihienthidaydu", [this] { SapLaiCuaSo(true, false, false, false); }});
    h.insert({"MnuTangCaoChu", [this] { doiChieuCaoChu(1.2); }});
    h.insert({"MnuGiamCaoChu", [this] { doiChieuCaoChu(0.8); }});
    h.insert({"ChkCaTrucChinhVaPhu", [this] {
                  TDoHoa* d = m_views->DoHoa();
                  if (!d) return;
                  d->DichChuyenCaTrucChinhPhu = !d->DichChuyenCaTrucChinhPhu;
                  setItemChecked("ChkCaTrucChinhVaPhu", d->DichChuyenCaTrucChinhPhu);
              }});
    // The working plane.
    for (const char* n : {"mixyplane", "mixyplane1"}) h.insert({n, [this] { chonMatPhang("XY"); }});
    for (const char* n : {"mixzPlane", "mixzplane1"}) h.insert({n, [this] { chonMatPhang("XZ"); }});
    for (const char* n : {"miyzPlane", "miyzplane1"}) h.insert({n, [this] { chonMatPhang("YZ"); }});
    h.insert({"mitienlen", [this] { dichMatPhang(true); }});
    h.insert({"mixuong", [this] { dichMatPhang(false); }});
    // Selection modes and whole kinds.
    for (const char* n : {"michonthanh", "miChonThanhTrenDoHoa"}) h.insert({n, [this] { cheDoChon(0); }});
    for (const char* n : {"michonnut", "miChonNutTrenDoHoa"}) h.insert({n, [this] { cheDoChon(1); }});
    for (const char* n : {"miChonTamTheoCuaSo1", "miChonTamTheoCuaSo"}) h.insert({n, [this] { cheDoChon(6); }});
    for (const char* n : {"miChonDam1", "miChonDam"}) h.insert({n, [this] { cheDoChon(10); }});
    for (const char* n : {"miChonCot1", "miChonCot"}) h.insert({n, [this] { cheDoChon(12); }});
    h.insert({"miChonMong", [this] { cheDoChon(8); }});
    for (const char* n : {"miChonToanBoNut1", "miChonTatCaNut"}) h.insert({n, [this] { chonToanBo(1); }});
    for (const char* n : {"miChonToanBoThanhTB", "miChonToanBoThanh"}) h.insert({n, [this] { chonToanBo(0); }});
    for (const char* n : {"miChonToanBoTam1", "miChonToanBoTam"}) h.insert({n, [this] { chonToanBo(6); }});
    h.insert({"miChonToanBoMong", [this] { chonToanBo(8); }});
    for (const char* n : {"mibotb1", "miBoChonToanBo"}) h.insert({n, [this] { miBoChonToanBoClick(); }});
    for (const char* n : {"miTrangThaiChuotBt", "miTrangThaiChuotBT1"})
        h.insert({n, [this] { miTrangThaiChuotBtClick(); }});
    for (const char* n : {"misongsongx", "misongsongx1"}) h.insert({n, [this] { chonSongSong(1); }});
    for (const char* n : {"misongsongy", "misongsongy1"}) h.insert({n, [this] { chonSongSong(2); }});
    for (const char* n : {"misongsongz", "misongsongz1"}) h.insert({n, [this] { chonSongSong(3); }});
    // Snaps.
    for (const BatDiem& b : kBatDiem) {
        const int bit = b.bit;
        const std::string menu = b.menu, toolbar = b.toolbar;
        h.insert({menu, [this, menu, toolbar, bit] { batTatBatDiem(menu, toolbar, bit); }});
        h.insert({toolbar, [this, menu, toolbar, bit] { batTatBatDiem(toolbar, menu, bit); }});
    }
    // Display modes.
    h.insert({"miTrangThaiBinhThuong", [this] { miTrangThaiBinhThuongClick(); }});
    h.insert({"miTaiTrong_DoHoa", [this] { miTaiTrong_DoHoaClick(); }});
    for (const char* n : {"mitructuyen", "mitructuyen1"}) h.insert({n, [this] { mitructuyen1Click(); }});
    // Deleting and merging members, deleting slab panels.
    for (const char* n : {"miXoaThanh", "miXoaThanh1"}) h.insert({n, [this] { miXoaThanh1Click(); }});
    for (const char* n : {"miGopThanh", "miGopThanh1"}) h.insert({n, [this] { miGopThanhClick(); }});
    for (const char* n : {"miXoaTam", "miXoaTam1"}) h.insert({n, [this] { miXoaTamClick(); }});
    // The edit lock.
    for (const char* n : {"miKhoa", "miKhoa1"}) h.insert({n, [this] { miKhoaClick(); }});
}

// ---------------------------------------------------------------------------------------------------------
// The active child window and what the view engine asks of the main window

int TFormMain::cuaSoDangChon() const {
    const QMdiSubWindow* a = m_mdiArea ? m_mdiArea->activeSubWindow() : nullptr;
    if (a && a == m_sub2D) return 2;
    if (a && a == m_sub3D) return 1;
    if (a && a == m_subBanVe) return 3;
    return 0;
}

void TFormMain::KichHoatCuaSo(const std::string& window) {
    QMdiSubWindow* s = window == "TForm2D" ? m_sub2D : window == "TForm3D" ? m_sub3D
                                                       : window == "TFrmBanVe" ? m_subBanVe
                                                                               : nullptr;
    if (s && m_mdiArea) m_mdiArea->setActiveSubWindow(s);
}

bool TFormMain::LaCuaSoHoatDong(const std::string& window) const {
    const int a = cuaSoDangChon();
    return (window == "TForm2D" && a == 2) || (window == "TForm3D" && a == 1) || (window == "TFrmBanVe" && a == 3);
}

// A handler name of the views' menus runs the item of the same name without "Click".
void TFormMain::ChayLenh(const std::string& handler) {
    constexpr std::string_view kClick = "Click";
    std::string name = handler;
    if (name.size() > kClick.size() && name.ends_with(kClick)) name.resize(name.size() - kClick.size());
    if (QAction* a = item(name)) a->trigger();
    m_sua1LuoiChoSan = false; // a preparation serves only the command that follows it
}

// A pick on an axis label: the span grid editor opens on that axis for the "Sửa lưới nhịp" command that follows.
void TFormMain::ChuanBiSuaLuoiNhip(bool Sua1luoi, int IDLuoiSua, bool SuaLuoiX) {
    if (!m_suaLuoiNhip) m_suaLuoiNhip = std::make_unique<input::TfrmSuaLuoiNhip>(this);
    m_suaLuoiNhip->Sua1luoi = Sua1luoi;
    m_suaLuoiNhip->IDLuoiSua = IDLuoiSua;
    m_suaLuoiNhip->SuaLuoiX = SuaLuoiX;
    m_sua1LuoiChoSan = Sua1luoi;
}

// The storey editor on one storey, as a right press on its label opens it.
void TFormMain::SuaLuoiTangTaiTang(int IDTang) {
    if (!m_daMoCongTrinh) return;
    if (!m_suaLuoiNhip) m_suaLuoiNhip = std::make_unique<input::TfrmSuaLuoiNhip>(this);
    input::GridCommandContext c{m_project, m_duLieuForm, *m_suaLuoiNhip, m_views->DoHoa(), this};
    input::LenhSuaLuoiTang(c, true, IDTang);
}

// ---------------------------------------------------------------------------------------------------------
// Window arrangement

// The first arrangement puts the 3D view on the left half and the 2D view on the right; every later
// resize of the main window lays out the default arrangement of the current mode.
void TFormMain::SapLaiCuaSo() {
    if (!m_mdiArea || !m_sub2D || !m_sub3D) return;
    if (m_daSapXepCuaSo) {
        SapLaiCuaSo(true, false, false, false);
        return;
    }
    if (m_dangCheDoBanVe) return;
    const QSize s = m_mdiArea->viewport()->size();
    const int half = s.width() / 2;
    m_dangSapXep = true;
    m_sub3D->setGeometry(0, 0, half, s.height());
    m_sub2D->setGeometry(half, 0, s.width() - half, s.height());
    m_dangSapXep = false;
    m_daSapXepCuaSo = true;
}

void TFormMain::SapLaiCuaSo(bool MacDinh, bool Resize2D, bool Resize3D, bool ResizeBanVe) {
    if (!m_mdiArea || !m_sub2D || !m_sub3D || !m_subBanVe || m_dangSapXep) return;
    using TT = CuaSoCon::TrangThai;
    QMdiSubWindow* const subs[] = {m_sub3D, m_sub2D, m_subBanVe};
    BoCuaSoCon w;
    CuaSoCon* const cs[] = {&w.Form3D, &w.Form2D, &w.FrmBanVe};
    QMdiSubWindow* active = m_mdiArea->activeSubWindow();
    for (int i = 0; i < 3; ++i) {
        const QRect g = subs[i]->geometry();
        *cs[i] = CuaSoCon{g.left(), g.top(), g.width(), g.height(), TT::BinhThuong, subs[i] == active};
        if (subs[i]->isHidden() || subs[i]->isMinimized()) cs[i]->trangThai = TT::ThuNho;
        else if (subs[i]->isMaximized()) cs[i]->trangThai = TT::PhongToHet;
    }
    const BoCuaSoCon truoc = w;
    const QSize s = m_mdiArea->viewport()->size();
    ::kp::SapLaiCuaSo(w, s.width() - 20, s.height() - 20, m_daSapXepCuaSo, m_dangCheDoBanVe, MacDinh, Resize3D,
                      Resize2D, ResizeBanVe);
    // The adjustments cause resize events in the windows they move; those must not arrange again.
    m_dangSapXep = true;
    for (int i = 0; i < 3; ++i) {
        const CuaSoCon& c = *cs[i];
        const CuaSoCon& t = *(&truoc.Form3D + i);
        if (c.trangThai != t.trangThai) {
            if (c.trangThai == TT::ThuNho) {
                if (subs[i] == m_subBanVe) subs[i]->hide();
                else subs[i]->showMinimized();
            } else if (c.trangThai == TT::PhongToHet) {
                subs[i]->showMaximized();
            } else {
                subs[i]->showNormal();
            }
        }
        if (c.trangThai == TT::BinhThuong && (c.left != t.left || c.top != t.top || c.width != t.width ||
                                              c.height != t.height || c.trangThai != t.trangThai))
            subs[i]->setGeometry(c.left, c.top, c.width, c.height);
    }
    m_dangSapXep = false;
}

// ---------------------------------------------------------------------------------------------------------
// Zoom, pan, orbit and preset views

void TFormMain::mizoomwindow1Click() {
    TDoHoa* d = m_views->DoHoa();
    const int a = cuaSoDangChon();
    if (a == 3) {
        m_views->VDBanVe().zoom("W");
    } else if (d && (a == 1 || a == 2)) {
        m_views->ManHinhHoatDong = a;
        d->Mouse_Act = eMouseAction::eMZoomWin;
        d->VD_MouseAct();
    }
}

// Zoom In / Zoom Out; the toolbar items also scale the detail drawing.
void TFormMain::phongTo(bool vao, bool banVe) {
    TDoHoa* d = m_views->DoHoa();
    const int a = cuaSoDangChon();
    if (a == 3 && banVe) {
        m_views->VDBanVe().zoom("S", vao ? 1.1 : 0.85);
        m_views->VDBanVe().repaint();
    } else if (d && a == 2) {
        vao ? d->ZoomIn() : d->ZoomOut();
    } else if (d && a == 1) {
        vao ? d->ZoomIn3D() : d->ZoomOut3D();
    }
}

void TFormMain::miExtends1Click() {
    const int a = cuaSoDangChon();
    if (a == 3) {
        ViewControl& v = m_views->VDBanVe();
        v.zoom("E");
        v.zoom("S", 0.9);
        v.repaint();
    } else if (TDoHoa* d = m_views->DoHoa(); d && a != 0) {
        m_views->ManHinhHoatDong = a;
        d->ZoomExtent();
    }
}

void TFormMain::miExtendsClick() {
    TDoHoa* d = m_views->DoHoa();
    const int a = cuaSoDangChon();
    if (d && a == 2) {
        m_views->ManHinhHoatDong = 2;
        d->ZoomExtent();
    } else if (a == 1) {
        m_views->Vdraw3D().zoom("E");
        m_views->Vdraw3D().repaint();
    } else if (a == 3) {
        // The detail drawing window fits its drawing too, as the toolbar's "Extends" does.
        m_views->VDBanVe().zoom("E");
        m_views->VDBanVe().repaint();
    }
}

void TFormMain::mipan1Click() {
    TDoHoa* d = m_views->DoHoa();
    if (!d) return;
    d->ActiveCommand = kDichChuyen;
    setStatusText(0, kDichChuyen);
    const int a = cuaSoDangChon();
    if (a == 1 || a == 2) m_views->ManHinhHoatDong = a;
    d->Mouse_Act = eMouseAction::eMZoomPan;
    d->VD_MouseAct();
}

void TFormMain::mipanClick() {
    setStatusText(0, kDichChuyen);
    (cuaSoDangChon() == 2 ? m_views->Vdraw2D() : m_views->Vdraw3D()).startPan();
}

void TFormMain::gocNhin3D(const char* preset) {
    ViewControl& v = m_views->Vdraw3D();
    v.viewCommand(preset);
    v.zoom("S", 0.9);
    v.repaint();
}

void TFormMain::mi3dClick() {
    ViewControl& v = m_views->Vdraw2D();
    if (m_nhinTuTren2D) {
        v.viewCommand("VISW");
        m_nhinTuTren2D = false;
    } else {
        v.viewCommand("VTOP");
        m_nhinTuTren2D = true;
    }
    v.zoom("S", 0.9);
    v.repaint();
}

void TFormMain::doiChieuCaoChu(double heSo) {
    double& c = m_project.CongTrinh.CaoChu;
    c = std::round(c * heSo * 1000.0) / 1000.0;
    if (TDoHoa* d = m_views->DoHoa()) {
        d->TangGiamChieuCaoText(c);
        m_views->Vdraw2D().repaint();
    }
    m_project.CongTrinhThayDoi = true;
}

// ---------------------------------------------------------------------------------------------------------
// The working plane

void TFormMain::chonMatPhang(const char* plane) {
    TDoHoa* d = m_views->DoHoa();
    if (!d) return;
    d->ActiveCommand = std::string("Chọn mặt phẳng ") + plane;
    d->Cp.Plane = plane;
    d->ZoomExtent();
    d->Create2Dview(true, d->Cp, m_project.CongTrinh.CaoChu);
    d->ShowGreenRectangle(d->Cp);
    // After the rebuild, whose recount switches the editing items again.
    const bool xy = d->Cp.Plane == "XY";
    BatTatMuc("miThemTam", xy);
    BatTatMuc("miThemTam1", xy);
}

namespace {

// Index of the first (or last) main axis, 0 when there is none.
int trucChinh(const std::vector<KTrucKT>& list, bool cuoi) {
    int found = 0;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (!list[static_cast<size_t>(i)].TrucChinh) continue;
        found = i;
        if (!cuoi) break;
    }
    return found;
}

} // namespace

bool TFormMain::matPhangOGioiHan(const TDoHoa& d, bool len) const {
    const Model& m = m_project.model;
    const CurrentPlane& cp = d.Cp;
    if (cp.Plane == "XY") return len ? cp.CposZ >= static_cast<int>(m.MangTang.size()) - 1 : cp.CposZ <= 0;
    if (d.DichChuyenCaTrucChinhPhu) return false;
    if (cp.Plane == "XZ") return cp.CposY == trucChinh(m.MangTrucY, len);
    if (cp.Plane == "YZ") return cp.CposX == trucChinh(m.MangTrucX, len);
    return false;
}

void TFormMain::dichMatPhang(bool len) {
    TDoHoa* d = m_views->DoHoa();
    if (!d) return;
    QAction* a = item(len ? "mitienlen" : "mixuong");
    if (a) a->setEnabled(false);
    try {
        d->ActiveCommand = len ? "Chuyển mặt phẳng lên" : "Chuyển mặt phẳng xuống";
        setStatusText(0, d->ActiveCommand);
        if (!matPhangOGioiHan(*d, len)) len ? d->MoveUpGreenRectangle() : d->MoveDownGreenRectangle();
    } catch (const std::exception& e) {
        if (a) a->setEnabled(true);
        ui::notifier().error(kThongBao, std::string("Không chuyển được mặt phẳng làm việc: ") + e.what());
        return;
    }
    if (a) a->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------------------
// Selection

void TFormMain::cheDoChon(int kieu) {
    TDoHoa* d = m_views->DoHoa();
    if (!d) return;
    const bool veLai = kieu == 0 || kieu == 1 || kieu == 6;
    if (veLai) CancelCmdNew();
    if (d->Chonphantu != kieu) d->Huychon(false);
    d->Mouse_Act = eMouseAction::eMSelFra;
    d->Chonphantu = kieu;
    d->TrangThaiChonPhanTu();
    d->LockCacLayer();
    if (veLai)
        for (ViewControl* v : {&m_views->Vdraw2D(), &m_views->Vdraw3D()}) v->repaint();
}

void TFormMain::chonToanBo(int kieu) {
    TDoHoa* d = m_views->DoHoa();
    if (!d) return;
    if (kieu == 0 || kieu == 1 || kieu == 6) CancelCmdNew();
    if (d->Chonphantu != kieu) d->Huychon(false);
    d->Mouse_Act = eMouseAction::eMSelFra;
    d->Chonphantu = kieu;
    d->ChonToanBo();
    d->CountSelectedFrames();
    d->TrangThaiChonPhanTu();
    m_views->Vdraw2D().repaint();
    if (kieu != 8) m_views->Vdraw3D().repaint();
}

void TFormMain::miBoChonToanBoClick() {
    TDoHoa* d = m_views->DoHoa();
    if (!d) return;
    CancelCmdNew();
    d->Huychon(true);
    d->CountSelectedFrames();
    for (ViewControl* v : {&m_views->Vdraw2D(), &m_views->Vdraw3D()}) v->repaint();
}

void TFormMain::miTrangThaiChuotBtClick() {
    TDoHoa* d = m_views->DoHoa();
    if (!d) return;
    CancelCmdNew();
    d->Mouse_Act = eMouseAction::eMNone;
    d->LockCacLayer();
    d->TrangThaiChonPhanTu();
}

void TFormMain::chonSongSong(int Order) {
    TDoHoa* d = m_views->DoHoa();
    if (!d) return;
    d->Huychon(false);
    d->Mouse_Act = eMouseAction::eMSelFra;
    d->Chonphantu = 0;
    d->TrangThaiChonPhanTu();
    d->LockCacLayer();
    try {
        d->VDDeSelect(Order);
        d->CountSelectedFrames();
    } catch (const std::exception& e) {
        // Shown rather than swallowed: a selection that stopped half-way must not pass for a complete one.
        ui::notifier().error(kThongBao, std::string("Có lỗi khi chọn thanh song song: ") + e.what());
    }
    static const char* const kTen[] = {"", "X", "Y", "Z"};
    setStatusText(0, std::string("Chọn thanh song song trục ") + kTen[Order]);
}

// ---------------------------------------------------------------------------------------------------------
// Snaps

void TFormMain::batTatBatDiem(const std::string& name, const std::string& twin, int bit) {
    // A checkable item has already flipped its own mark when its handler runs: the mark before is the other.
    QAction* a = item(name);
    const bool co = a && a->isCheckable() && !a->isChecked();
    std::int16_t& mode = m_heThong.Snap.SnapMode;
    mode = static_cast<std::int16_t>(co ? mode - bit : mode + bit);
    setItemChecked(name, !co);
    setItemChecked(twin, !co);
    for (ViewControl* v : {&m_views->Vdraw2D(), &m_views->Vdraw3D()}) v->document().snapMode = mode;
}

// ---------------------------------------------------------------------------------------------------------
// Display modes

void TFormMain::danhDauCheDoHienThi(const char* on) {
    for (const char* n : {"miTrangThaiBinhThuong", "miTaiTrong_DoHoa", "miNoiLucDH_Thanh", "miPhanLucGoi"})
        setItemChecked(n, std::string(n) == on);
}

void TFormMain::miTrangThaiBinhThuongClick() {
    TDoHoa* d = m_views->DoHoa();
    if (!d) return;
    const int a = cuaSoDangChon();
    d->ThayDoiTrangThaiSoDo(m_views->Vdraw3D(), m_views->Vdraw2D(), eTheHienSoDo::eSoDo, a == 2, a == 1);
    d->HienThiTam = eKieuHienThiTam::eTenTam;
    d->HienThiThongSoSan(d->Cp);
    danhDauCheDoHienThi("miTrangThaiBinhThuong");
}

void TFormMain::miTaiTrong_DoHoaClick() {
    TDoHoa* d = m_views->DoHoa();
    if (!d) return;
    const int a = cuaSoDangChon();
    d->ThayDoiTrangThaiSoDo(m_views->Vdraw3D(), m_views->Vdraw2D(), eTheHienSoDo::eTaiTrong, a == 2, a == 1);
    const int th = m_project.Beside.THTaiHienHanh;
    d->VeLaiToanBoTaiTrong(th);
    const Model& m = m_project.model;
    const std::string ten = th >= 0 && th < static_cast<int>(m.DsTruongHopTai.size())
                                ? m.DsTruongHopTai[static_cast<size_t>(th)].Tentai
                                : std::string();
    if (a == 2) {
        const CurrentPlane& cp = d->Cp;
        auto toaDo = [](const auto& list, int i) {
            return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].ToaDo : 0.0;
        };
        std::string t;
        if (cp.Plane == "XZ") t = "Mặt phẳng XZ [Y=" + soMotHaiLe(toaDo(m.MangTrucY, cp.CposY)) + "]";
        else if (cp.Plane == "YZ") t = "Mặt phẳng YZ [X=" + soMotHaiLe(toaDo(m.MangTrucX, cp.CposX)) + "]";
        else t = "Mặt phẳng XY [Z=" + soMotHaiLe(toaDo(m.MangTang, cp.CposZ)) + "]";
        m_views->Vdraw2D().setCaption(t + "-[" + ten + "]");
        m_views->Vdraw2D().repaint();
    } else if (a == 1) {
        m_views->Vdraw3D().setCaption("Hiển thị không gian 3D-[" + ten + "]");
        m_views->Vdraw3D().repaint();
    }
    danhDauCheDoHienThi("miTaiTrong_DoHoa");
}

// The remote-support program beside the program; started with no arguments, its result ignored.
void TFormMain::mitructuyen1Click() {
    std::string folder = m_options.systemPaths.AppPath;
    if (folder.empty()) folder = QCoreApplication::applicationDirPath().toStdString();
    const std::string program = (std::filesystem::path(folder) / "TeamViewer.exe").string();
    if (!QFileInfo::exists(QString::fromStdString(program))) {
        ui::notifier().warning(kThongBao, "Không tìm thấy chương trình hỗ trợ trực tuyến " + program);
        return;
    }
    QProcess::startDetached(QString::fromStdString(program), {});
}

// ---------------------------------------------------------------------------------------------------------
// Deleting and merging

void TFormMain::miXoaThanh1Click() {
    TDoHoa* d = m_views->DoHoa();
    if (!d) return;
    Model& m = m_project.model;
    GroupLists& g = m_project.groups;
    const std::vector<std::string> daXoa = ChonThanhXoa(m, g, [this, &g](bool dam, int id) {
        const auto i = static_cast<size_t>(id);
        return dam ? input::HoiDaiDienMoi(input::DoiTuongDaiDien::Dam, true, g.DsNhomDam[i].Ten,
                                          g.DsNhomDam[i].DaiDien, g.DsNhomDam[i].DanhSachDam, this)
                   : input::HoiDaiDienMoi(input::DoiTuongDaiDien::Cot, true, g.DsNhomCot[i].Ten,
                                          g.DsNhomCot[i].DaiDien, g.DsNhomCot[i].DanhSachCot, this);
    });
    const size_t truoc = m.MangThanh.size();
    d->XoaPTThanhChon(false);
    if (!daXoa.empty()) DanhTenTuDong(m, 0, true, d->HS.HSmm);
    DonDepNhomSauXoa(m, g);
    d->ThayDoiHienThi2D(d->Cp, false);
    m_project.CongTrinhThayDoi = true;
    if (m.MangThanh.size() != truoc) {
        d->DaPhanRa = false;
        d->DaMeshThanh = false;
        d->PhanRaVaMeshShellVelaitoanboshell();
        d->TinhTongPhanTu();
        d->CountSelectedFrames();
    }
}

void TFormMain::miGopThanhClick() {
    TDoHoa* d = m_views->DoHoa();
    if (!d) return;
    d->CountSelectedFrames();
    if (!d->GopPT()) return;
    miXoaThanh1Click();
    m_project.CongTrinhThayDoi = true;
    d->DaPhanRa = false;
    d->DaMeshThanh = false;
    d->PhanRaVaMeshShellVelaitoanboshell();
    d->TinhTongPhanTu();
}

void TFormMain::miXoaTamClick() {
    TDoHoa* d = m_views->DoHoa();
    if (!d) return;
    m_project.CongTrinhThayDoi = true;
    d->XoaPTTamChon();
    d->HienThiThongSoSan(d->Cp);
    d->TinhTongPhanTu();
    d->CountSelectedFrames();
}

// ---------------------------------------------------------------------------------------------------------
// The edit lock

void TFormMain::miKhoaClick() {
    if (!m_project.DaChayThietKe) {
        m_project.DaChayThietKe = true;
        setItemImage("miKhoa", 88);
        setItemImage("miKhoa1", 88);
        kp::BatTatMenuGanThuocTinh(*this, false, false, false, false);
        kp::BatTatMenuSuaSoDo(*this, false, false, false, false);
        kp::BatTatMenuMong(*this, true, false);
        return;
    }
    if (ui::notifier().question(kThongBao, "Công trình đang trong trạng thái khóa, bạn muốn mở khóa công trình ?",
                                ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    m_project.DaChayThietKe = false;
    setItemImage("miKhoa", 90);
    setItemImage("miKhoa1", 90);
    kp::BatTatMenuGanThuocTinh(*this, false, false, false, true);
    kp::BatTatMenuSuaSoDo(*this, true, false, false, false);
    if (TDoHoa* d = m_views->DoHoa()) d->CountSelectedFrames();
}

// ---------------------------------------------------------------------------------------------------------
// Ortho, the add-member mode and the load case

// The button's caption alone says the state: "Tắt" turns ortho on, any other caption turns it off.
void TFormMain::BtnVuongGocClick() {
    const bool on = m_btnVuongGoc->text() == QString::fromUtf8(kOrthoOff);
    m_btnVuongGoc->setText(QString::fromUtf8(on ? kOrthoOn : kOrthoOff));
    for (ViewControl* v : {&m_views->Vdraw3D(), &m_views->Vdraw2D()}) v->document().orthoMode = on;
}

void TFormMain::miThemThanh1Click() {
    ThemPhanTuThanh();
    if (TDoHoa* d = m_views->DoHoa()) d->TrangThaiChonPhanTu();
}

void TFormMain::ThemPhanTuThanh() {
    TDoHoa* d = m_views->DoHoa();
    if (!d) return;
    if (m_themThanh) { // a second use leaves the mode
        CancelCmdNew();
        return;
    }
    m_themThanh = true;
    setItemChecked("miThemThanh", true);
    setItemChecked("miThemThanh1", true);
    d->Mouse_Act = eMouseAction::eMaddFra;
    d->LockCacLayer();
    m_project.CongTrinhThayDoi = true;
    d->DaPhanRa = false;
    d->DaMeshThanh = false;
    m_viewMenuPolicies.clear();
    for (CadWindow* w : {static_cast<CadWindow*>(&m_views->form2D()), static_cast<CadWindow*>(&m_views->form3D())}) {
        m_viewMenuPolicies.push_back(w->view().contextMenuPolicy());
        w->view().setContextMenuPolicy(Qt::NoContextMenu);
    }
    for (ViewControl* v : {&m_views->Vdraw2D(), &m_views->Vdraw3D()}) {
        v->cancelCommand();
        v->setMousePointer(10);
        v->document().snapMode = m_heThong.Snap.SnapMode;
        v->document().setActiveLayer("Thanh");
    }
}

void TFormMain::CancelCmdNew() {
    if (!m_themThanh || !m_views) return;
    m_themThanh = false;
    setItemChecked("miThemThanh", false);
    setItemChecked("miThemThanh1", false);
    if (TDoHoa* d = m_views->DoHoa()) {
        d->Mouse_Act = eMouseAction::eMNone;
        d->LockCacLayer();
    }
    int k = 0;
    for (CadWindow* w : {static_cast<CadWindow*>(&m_views->form2D()), static_cast<CadWindow*>(&m_views->form3D())}) {
        if (k < static_cast<int>(m_viewMenuPolicies.size())) {
            w->view().setContextMenuPolicy(static_cast<Qt::ContextMenuPolicy>(m_viewMenuPolicies[k]));
        }
        ++k;
    }
    for (ViewControl* v : {&m_views->Vdraw2D(), &m_views->Vdraw3D()}) {
        v->cancelCommand();
        v->setMousePointer(1);
        v->document().snapMode = 0;
    }
}

void TFormMain::CbTHTaiChange(int index) {
    if (index < 0) return;
    m_project.Beside.THTaiHienHanh = static_cast<std::uint8_t>(index);
    if (TDoHoa* d = m_views->DoHoa()) d->VeLaiToanBoTaiTrong(index);
    for (ViewControl* v : {&m_views->Vdraw3D(), &m_views->Vdraw2D()}) v->repaint();
}

} // namespace kp
