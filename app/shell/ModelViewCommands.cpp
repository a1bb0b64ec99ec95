// The model views' commands: zooms, pan, orbit and preset views, the working plane, the selection modes and
// whole-kind selections, the snap toggles, the display modes, the text height, the arrangement "Hiển thị đầy
// đủ", deleting and merging, the edit lock, the ortho button, the add-member mode and the load-case chooser.

#include "app/shell/CommandAreas.h"

#include "app/input/groups/RepresentativeNotices.h"
#include "app/project/io/ProjectTables.h"
#include "app/shell/DocumentArea.h"
#include "app/shell/XoaThanh.h"
#include "app/view/ModelViews.h"
#include "app/view/XoaThanhMoHinh.h"
#include "platform/cad/view/CadView.h"
#include "platform/ui/Notifier.h"
#include "shared/naming/DanhTenTuDong.h"
#include "shared/naming/NhomSauSua.h"
#include "shared/naming/TenSauSua.h"
#include "shared/util/ThongBao.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unordered_set>

namespace kp {

namespace {

// Fills the command table with handlers for the model views and carries those commands out. A
// command object lasts for one call, so whatever must outlast it (the snap mask, the selection
// mode, the working plane, the lock) lives in the project, the drawing object or the host. Many
// commands first ask which window is selected: 1 is the 3D view, 2 the 2D view and 3 the detail
// drawing. Commands that need the drawing object do nothing when there is none. Edits to members
// and panels change the model first and then refresh names, groups, slab panels and counts.
constexpr const char* kOrthoOff = "Vuông góc: Tắt";
constexpr const char* kOrthoOn = "Vuông góc: Bật";
constexpr const char* kDichChuyen = "Dịch chuyển đối tượng";

// A number as "#0.0#": at least one decimal, at most two.
std::string soMotHaiLe(double v) {
    char buf[64];
    // Rounds to two decimals, then drops one closing zero: 3 gives "3.00" and then "3.0", while
    // 3.25 stays as it is. A tiny negative such as -0.001 comes out as "-0.0", which the last test
    // turns into "0.0".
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
    // One bit per snap and no two alike, so the mask can hold any combination: the first and the
    // third snap together are 1 + 16 = 17.
    int bit;
};
constexpr BatDiem kBatDiem[] = {{"miBatDiemTheoNut", "miBatDiemTheoNut1", 1},
                                {"miBatTheoTrungDiem", "miBatTheoTrungDiem1", 2},
                                {"miBatVuongGoc", "miBatVuongGoc1", 16},
                                {"miBatDiemGiao", "miBatDiemGiao1", 1024}};

} // namespace

// Must run before ModelEditCommands::addTo, which looks up the two add-member entries, wraps the
// handlers it finds and skips a name that has none. The handlers hold the host by reference, so
// the host must outlive the table.
void ModelViewCommands::addTo(CommandHandlers& h) {
    ShellHost& w = m_w;
    using M = ModelViewCommands; // each handler runs its step on a command object of its own
    h.insert({"miThemThanh", [&w] { M(w).miThemThanh1Click(); }});
    h.insert({"miThemThanh1", [&w] { M(w).miThemThanh1Click(); }});
    // Views.
    for (const char* n : {"mizoomwindow1", "miZoomWindow"}) h.insert({n, [&w] { M(w).mizoomwindow1Click(); }});
    for (const char* n : {"mizoomin1", "miZoomIn"}) h.insert({n, [&w] { M(w).phongTo(true); }});
    for (const char* n : {"mizoomout1", "miZoomOut"}) h.insert({n, [&w] { M(w).phongTo(false); }});
    h.insert({"miExtends1", [&w] { M(w).miExtends1Click(); }});
    h.insert({"miExtends", [&w] { M(w).miExtendsClick(); }});
    h.insert({"mipan1", [&w] { M(w).mipan1Click(); }});
    h.insert({"mipan", [&w] { M(w).mipanClick(); }});
    h.insert({"miOrbit", [&w] {
                  // Orbit starts only while the 3D view is the selected window; in any other
                  // window the command does nothing.
                  if (TDoHoa* d = w.views().DoHoa(); d && w.cuaSoDangChon() == 1) d->Orbit();
              }});
    h.insert({"mi3d1", [&w] { M(w).gocNhin3D("VISW"); }});
    h.insert({"miSE", [&w] { M(w).gocNhin3D("VISE"); }});
    h.insert({"mi3d", [&w] { M(w).mi3dClick(); }});
    // "Tái sinh màn hình" of the menu (F5) and of the toolbar.
    for (const char* n : {"mirefresh", "mirefresh1"}) {
        h.insert({n, [&w] {
                      for (ViewControl* v : {&w.views().Vdraw2D(), &w.views().Vdraw3D()}) v->repaint();
                  }});
    }
    h.insert({"mihienthidaydu", [&w] { w.documentArea().SapLaiCuaSo(true, false, false, false); }});
    // Larger by 1.2 and smaller by the same 1.2, unrounded: a step up and a step down, in either order and any
    // number of times, bring the texts back to the height they had.
    h.insert({"MnuTangCaoChu", [&w] { M(w).doiChieuCaoChu(1.2); }});
    h.insert({"MnuGiamCaoChu", [&w] { M(w).doiChieuCaoChu(1 / 1.2); }});
    h.insert({"ChkCaTrucChinhVaPhu", [&w] {
                  TDoHoa* d = w.views().DoHoa();
                  if (!d) return;
                  // While this flag is on, matPhangOGioiHan reports no limit for the XZ and YZ
                  // planes; while it is off, they stop at the outermost main axes.
                  d->DichChuyenCaTrucChinhPhu = !d->DichChuyenCaTrucChinhPhu;
                  w.viewHost().setItemChecked("ChkCaTrucChinhVaPhu", d->DichChuyenCaTrucChinhPhu);
              }});
    // The working plane.
    for (const char* n : {"mixyplane", "mixyplane1"}) h.insert({n, [&w] { M(w).chonMatPhang("XY"); }});
    for (const char* n : {"mixzPlane", "mixzplane1"}) h.insert({n, [&w] { M(w).chonMatPhang("XZ"); }});
    for (const char* n : {"miyzPlane", "miyzplane1"}) h.insert({n, [&w] { M(w).chonMatPhang("YZ"); }});
    h.insert({"mitienlen", [&w] { M(w).dichMatPhang(true); }});
    h.insert({"mixuong", [&w] { M(w).dichMatPhang(false); }});
    // Selection modes and whole kinds.
    for (const char* n : {"michonthanh", "miChonThanhTrenDoHoa"}) h.insert({n, [&w] { M(w).cheDoChon(0); }});
    for (const char* n : {"michonnut", "miChonNutTrenDoHoa"}) h.insert({n, [&w] { M(w).cheDoChon(1); }});
    for (const char* n : {"miChonTamTheoCuaSo1", "miChonTamTheoCuaSo"}) h.insert({n, [&w] { M(w).cheDoChon(6); }});
    for (const char* n : {"miChonDam1", "miChonDam"}) h.insert({n, [&w] { M(w).cheDoChon(10); }});
    for (const char* n : {"miChonCot1", "miChonCot"}) h.insert({n, [&w] { M(w).cheDoChon(12); }});
    h.insert({"miChonMong", [&w] { M(w).cheDoChon(8); }});
    for (const char* n : {"miChonToanBoNut1", "miChonTatCaNut"}) h.insert({n, [&w] { M(w).chonToanBo(1); }});
    for (const char* n : {"miChonToanBoThanhTB", "miChonToanBoThanh"}) h.insert({n, [&w] { M(w).chonToanBo(0); }});
    for (const char* n : {"miChonToanBoTam1", "miChonToanBoTam"}) h.insert({n, [&w] { M(w).chonToanBo(6); }});
    h.insert({"miChonToanBoMong", [&w] { M(w).chonToanBo(8); }});
    for (const char* n : {"mibotb1", "miBoChonToanBo"}) h.insert({n, [&w] { M(w).miBoChonToanBoClick(); }});
    for (const char* n : {"miTrangThaiChuotBt", "miTrangThaiChuotBT1"})
        h.insert({n, [&w] { M(w).miTrangThaiChuotBtClick(); }});
    for (const char* n : {"misongsongx", "misongsongx1"}) h.insert({n, [&w] { M(w).chonSongSong(1); }});
    for (const char* n : {"misongsongy", "misongsongy1"}) h.insert({n, [&w] { M(w).chonSongSong(2); }});
    for (const char* n : {"misongsongz", "misongsongz1"}) h.insert({n, [&w] { M(w).chonSongSong(3); }});
    // Snaps.
    for (const BatDiem& b : kBatDiem) {
        const int bit = b.bit;
        // The handlers run long after this loop, so they carry their own copies of the names. The
        // two registrations swap the names, because batTatBatDiem reads the mark of the item that
        // was clicked and then sets its twin.
        const std::string menu = b.menu, toolbar = b.toolbar;
        h.insert({menu, [&w, menu, toolbar, bit] { M(w).batTatBatDiem(menu, toolbar, bit); }});
        h.insert({toolbar, [&w, menu, toolbar, bit] { M(w).batTatBatDiem(toolbar, menu, bit); }});
    }
    // Display modes.
    h.insert({"miTrangThaiBinhThuong", [&w] { M(w).miTrangThaiBinhThuongClick(); }});
    h.insert({"miTaiTrong_DoHoa", [&w] { M(w).miTaiTrong_DoHoaClick(); }});
    for (const char* n : {"mitructuyen", "mitructuyen1"}) h.insert({n, [&w] { M(w).mitructuyen1Click(); }});
    // Deleting and merging members, deleting slab panels.
    for (const char* n : {"miXoaThanh", "miXoaThanh1"}) h.insert({n, [&w] { M(w).miXoaThanh1Click(); }});
    for (const char* n : {"miGopThanh", "miGopThanh1"}) h.insert({n, [&w] { M(w).miGopThanhClick(); }});
    for (const char* n : {"miXoaTam", "miXoaTam1"}) h.insert({n, [&w] { M(w).miXoaTamClick(); }});
    // The edit lock.
    for (const char* n : {"miKhoa", "miKhoa1"}) h.insert({n, [&w] { M(w).miKhoaClick(); }});
}

// ---------------------------------------------------------------------------------------------------------
// Zoom, pan, orbit and preset views

void ModelViewCommands::mizoomwindow1Click() {
    // The detail drawing zooms by itself. For the model views the drawing object does the work: it
    // needs the active window and the mouse mode set before VD_MouseAct is called.
    TDoHoa* d = m_w.views().DoHoa();
    const int a = m_w.cuaSoDangChon();
    if (a == 3) {
        m_w.views().VDBanVe().zoom("W");
    } else if (d && (a == 1 || a == 2)) {
        m_w.views().ManHinhHoatDong = a;
        d->Mouse_Act = eMouseAction::eMZoomWin;
        d->VD_MouseAct();
    }
}

// Zoom In / Zoom Out of the menu and the toolbar alike: the detail drawing scales as the model views do.
void ModelViewCommands::phongTo(bool vao) {
    TDoHoa* d = m_w.views().DoHoa();
    // With no window selected nothing is scaled. The detail drawing needs no drawing object, so it
    // is tested first.
    const int a = m_w.cuaSoDangChon();
    if (a == 3) {
        m_w.views().VDBanVe().zoom("S", vao ? 1.1 : 0.85);
        m_w.views().VDBanVe().repaint();
    } else if (d && a == 2) {
        vao ? d->ZoomIn() : d->ZoomOut();
    } else if (d && a == 1) {
        vao ? d->ZoomIn3D() : d->ZoomOut3D();
    }
}

void ModelViewCommands::miExtends1Click() {
    const int a = m_w.cuaSoDangChon();
    if (a == 3) {
        ViewControl& v = m_w.views().VDBanVe();
        v.zoom("E");
        // Shrinking to 0.9 after the fit leaves a margin, so the outermost lines do not lie on the
        // window's edge. The order matters, since a fit done last would undo the scaling.
        v.zoom("S", 0.9);
        v.repaint();
    } else if (TDoHoa* d = m_w.views().DoHoa(); d && a != 0) {
        m_w.views().ManHinhHoatDong = a;
        d->ZoomExtent();
    }
}

// Differs from miExtends1Click in the 3D view and the detail drawing: both are fitted directly,
// without the 0.9 margin. The 3D view here needs no drawing object, and ManHinhHoatDong keeps its
// value.
void ModelViewCommands::miExtendsClick() {
    TDoHoa* d = m_w.views().DoHoa();
    const int a = m_w.cuaSoDangChon();
    if (d && a == 2) {
        m_w.views().ManHinhHoatDong = 2;
        d->ZoomExtent();
    } else if (a == 1) {
        m_w.views().Vdraw3D().zoom("E");
        m_w.views().Vdraw3D().repaint();
    } else if (a == 3) {
        // The detail drawing window fits its drawing too, as the toolbar's "Extends" does.
        m_w.views().VDBanVe().zoom("E");
        m_w.views().VDBanVe().repaint();
    }
}

// Pans through the drawing object's mouse mode, whereas mipanClick starts the pan on the view
// itself. When neither model view is selected, the window that was active before stays the active
// one.
void ModelViewCommands::mipan1Click() {
    TDoHoa* d = m_w.views().DoHoa();
    if (!d) return;
    d->ActiveCommand = kDichChuyen;
    m_w.viewHost().setStatusText(0, kDichChuyen);
    const int a = m_w.cuaSoDangChon();
    if (a == 1 || a == 2) m_w.views().ManHinhHoatDong = a;
    d->Mouse_Act = eMouseAction::eMZoomPan;
    d->VD_MouseAct();
}

// Works without a drawing object. Any selected window other than the 2D view, the detail drawing
// included, pans the 3D view.
void ModelViewCommands::mipanClick() {
    m_w.viewHost().setStatusText(0, kDichChuyen);
    (m_w.cuaSoDangChon() == 2 ? m_w.views().Vdraw2D() : m_w.views().Vdraw3D()).startPan();
}

void ModelViewCommands::gocNhin3D(const char* preset) {
    ViewControl& v = m_w.views().Vdraw3D();
    // The preset comes first and the 0.9 scale after it, so the scale applies to the new
    // direction.
    v.viewCommand(preset);
    v.zoom("S", 0.9);
    v.repaint();
}

void ModelViewCommands::mi3dClick() {
    ViewControl& v = m_w.views().Vdraw2D();
    ViewHost& host = m_w.viewHost();
    // The host's flag alone decides which way the 2D view turns. It is set together with each view
    // command; if the two drifted apart, the next click would ask for the direction already shown.
    if (host.NhinTuTren2D()) {
        v.viewCommand("VISW");
        host.setNhinTuTren2D(false);
    } else {
        v.viewCommand("VTOP");
        host.setNhinTuTren2D(true);
    }
    v.zoom("S", 0.9);
    v.repaint();
}

void ModelViewCommands::doiChieuCaoChu(double heSo) {
    // A reference into the project, so the new height is kept even when there is no drawing
    // object. Later calls of Create2Dview are given this same value.
    double& c = m_w.project().CongTrinh.CaoChu;
    c *= heSo;
    if (TDoHoa* d = m_w.views().DoHoa()) {
        d->TangGiamChieuCaoText(c);
        m_w.views().Vdraw2D().repaint();
    }
    m_w.project().CongTrinhThayDoi = true;
}

// ---------------------------------------------------------------------------------------------------------
// The working plane

void ModelViewCommands::chonMatPhang(const char* plane) {
    TDoHoa* d = m_w.views().DoHoa();
    if (!d) return;
    d->ActiveCommand = std::string("Chọn mặt phẳng ") + plane;
    // The plane must be set before the calls below, since the 2D view and the green rectangle are
    // built from Cp.
    d->Cp.Plane = plane;
    d->ZoomExtent();
    d->Create2Dview(true, d->Cp, m_w.project().CongTrinh.CaoChu);
    d->ShowGreenRectangle(d->Cp);
    // After the rebuild, whose recount switches the editing items again.
    const bool xy = d->Cp.Plane == "XY";
    m_w.viewHost().BatTatMuc("miThemTam", xy);
    m_w.viewHost().BatTatMuc("miThemTam1", xy);
}

namespace {

// Index of the first (or last) main axis, 0 when there is none.
int trucChinh(const std::vector<KTrucKT>& list, bool cuoi) {
    // With main axes at indices 1 and 3 of a longer list, the first is 1 and the last is 3. A
    // result of 0 can therefore mean either a main axis at 0 or none at all.
    int found = 0;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (!list[static_cast<size_t>(i)].TrucChinh) continue;
        found = i;
        if (!cuoi) break;
    }
    return found;
}

} // namespace

// Tells dichMatPhang whether the working plane must stay where it is; `len` is true for a step up.
// Storeys are bounded by the list itself, the vertical planes by their outermost main axes.
bool ModelViewCommands::matPhangOGioiHan(const TDoHoa& d, bool len) const {
    const Model& m = m_w.project().model;
    const CurrentPlane& cp = d.Cp;
    // With 4 storeys the way up ends at index 3 and the way down at 0. The size is cast before 1
    // is taken off, so an empty list gives -1 and not a huge unsigned number.
    if (cp.Plane == "XY") return len ? cp.CposZ >= static_cast<int>(m.MangTang.size()) - 1 : cp.CposZ <= 0;
    if (d.DichChuyenCaTrucChinhPhu) return false;
    // Planes along X are placed by their Y axis and planes along Y by their X axis. A step up is
    // held at the last main axis, a step down at the first.
    if (cp.Plane == "XZ") return cp.CposY == trucChinh(m.MangTrucY, len);
    if (cp.Plane == "YZ") return cp.CposX == trucChinh(m.MangTrucX, len);
    return false;
}

void ModelViewCommands::dichMatPhang(bool len) {
    TDoHoa* d = m_w.views().DoHoa();
    if (!d) return;
    QAction* a = m_w.item(len ? "mitienlen" : "mixuong");
    // The item is off while the move runs and is turned on again on both the normal and the error
    // path; without the second, one failed move would leave the command unusable.
    if (a) a->setEnabled(false);
    try {
        d->ActiveCommand = len ? "Chuyển mặt phẳng lên" : "Chuyển mặt phẳng xuống";
        m_w.viewHost().setStatusText(0, d->ActiveCommand);
        // At the limit the plane stays and no message appears; the status text has been set by
        // then all the same.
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

void ModelViewCommands::cheDoChon(int kieu) {
    TDoHoa* d = m_w.views().DoHoa();
    if (!d) return;
    // Members (0), nodes (1) and slab panels (6) end a running command and repaint both views.
    // Beams (10), columns (12) and footings (8) do neither here.
    const bool veLai = kieu == 0 || kieu == 1 || kieu == 6;
    if (veLai) m_w.viewHost().CancelCmdNew();
    // The selection is dropped only when the kind changes, so choosing the current mode again
    // keeps what is selected. The test has to come before Chonphantu is overwritten.
    if (d->Chonphantu != kieu) d->Huychon(false);
    d->Mouse_Act = eMouseAction::eMSelFra;
    d->Chonphantu = kieu;
    d->TrangThaiChonPhanTu();
    d->LockCacLayer();
    if (veLai)
        for (ViewControl* v : {&m_w.views().Vdraw2D(), &m_w.views().Vdraw3D()}) v->repaint();
}

void ModelViewCommands::chonToanBo(int kieu) {
    TDoHoa* d = m_w.views().DoHoa();
    if (!d) return;
    if (kieu == 0 || kieu == 1 || kieu == 6) m_w.viewHost().CancelCmdNew();
    // A selection of another kind is dropped before the whole kind is selected, so the two do not
    // mix.
    if (d->Chonphantu != kieu) d->Huychon(false);
    d->Mouse_Act = eMouseAction::eMSelFra;
    d->Chonphantu = kieu;
    d->ChonToanBo();
    // Counted after the selection is complete, since the count reads what is selected.
    d->CountSelectedFrames();
    d->TrangThaiChonPhanTu();
    m_w.views().Vdraw2D().repaint();
    // Footings (8) are the one kind for which the 3D view is not repainted.
    if (kieu != 8) m_w.views().Vdraw3D().repaint();
}

void ModelViewCommands::miBoChonToanBoClick() {
    TDoHoa* d = m_w.views().DoHoa();
    if (!d) return;
    m_w.viewHost().CancelCmdNew();
    // The selection is cleared before the recount, so the count describes the emptied selection.
    d->Huychon(true);
    d->CountSelectedFrames();
    for (ViewControl* v : {&m_w.views().Vdraw2D(), &m_w.views().Vdraw3D()}) v->repaint();
}

void ModelViewCommands::miTrangThaiChuotBtClick() {
    TDoHoa* d = m_w.views().DoHoa();
    if (!d) return;
    m_w.viewHost().CancelCmdNew();
    // Only the mouse action is reset. Chonphantu and the selected elements are not touched here,
    // so a later cheDoChon of the same kind still finds them.
    d->Mouse_Act = eMouseAction::eMNone;
    d->LockCacLayer();
    d->TrangThaiChonPhanTu();
}

void ModelViewCommands::chonSongSong(int Order) {
    TDoHoa* d = m_w.views().DoHoa();
    if (!d) return;
    // Cleared whatever the previous kind was, so the result holds the members parallel to this
    // axis and not earlier picks as well.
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
    // Order also indexes this table, so callers must pass 1, 2 or 3 for X, Y or Z; a larger number
    // would read past its end. The first entry only fills index 0.
    static const char* const kTen[] = {"", "X", "Y", "Z"};
    m_w.viewHost().setStatusText(0, std::string("Chọn thanh song song trục ") + kTen[Order]);
}

// ---------------------------------------------------------------------------------------------------------
// Snaps

void ModelViewCommands::batTatBatDiem(const std::string& name, const std::string& twin, int bit) {
    // A checkable item has already flipped its own mark when its handler runs: the mark before is the other.
    QAction* a = m_w.item(name);
    // True when the snap was on before the click: a ticked item that is clicked now reads as
    // unticked. An item that is missing or not checkable counts as off before the click.
    const bool co = a && a->isCheckable() && !a->isChecked();
    std::int16_t& mode = m_w.HeThong().Snap.SnapMode;
    // Plain addition and subtraction need the mark and the mask to agree. From 17, turning off the
    // bit 16 leaves 1; adding a bit that is already set would carry into another one, as 1 + 1 =
    // 2.
    mode = static_cast<std::int16_t>(co ? mode - bit : mode + bit);
    m_w.viewHost().setItemChecked(name, !co);
    m_w.viewHost().setItemChecked(twin, !co);
    // Each view's document holds its own copy of the mask, so both must be given the new value or
    // the views would snap differently.
    for (ViewControl* v : {&m_w.views().Vdraw2D(), &m_w.views().Vdraw3D()}) v->document().snapMode = mode;
}

// ---------------------------------------------------------------------------------------------------------
// Display modes

void ModelViewCommands::danhDauCheDoHienThi(const char* on) {
    // At most one of the four items stays ticked. The last two are not turned on by the callers
    // here, but they must be cleared when another mode is chosen. The names are compared as
    // strings, since comparing the pointers would compare addresses.
    for (const char* n : {"miTrangThaiBinhThuong", "miTaiTrong_DoHoa", "miNoiLucDH_Thanh", "miPhanLucGoi"})
        m_w.viewHost().setItemChecked(n, std::string(n) == on);
}

void ModelViewCommands::miTrangThaiBinhThuongClick() {
    TDoHoa* d = m_w.views().DoHoa();
    if (!d) return;
    const int a = m_w.cuaSoDangChon();
    // The argument order is easy to mix up: the views go in as 3D and then 2D, while the flags go
    // in as 2D selected and then 3D selected.
    d->ThayDoiTrangThaiSoDo(m_w.views().Vdraw3D(), m_w.views().Vdraw2D(), eTheHienSoDo::eSoDo, a == 2, a == 1);
    d->HienThiTam = eKieuHienThiTam::eTenTam;
    d->HienThiThongSoSan(d->Cp);
    danhDauCheDoHienThi("miTrangThaiBinhThuong");
}

void ModelViewCommands::miTaiTrong_DoHoaClick() {
    TDoHoa* d = m_w.views().DoHoa();
    if (!d) return;
    const int a = m_w.cuaSoDangChon();
    d->ThayDoiTrangThaiSoDo(m_w.views().Vdraw3D(), m_w.views().Vdraw2D(), eTheHienSoDo::eTaiTrong, a == 2, a == 1);
    // The current load case is the one CbTHTaiChange stored. It may point outside the list, so the
    // name below falls back to an empty text and the caption then ends in "-[]".
    const int th = m_w.project().Beside.THTaiHienHanh;
    d->VeLaiToanBoTaiTrong(th);
    const Model& m = m_w.project().model;
    const std::string ten = th >= 0 && th < static_cast<int>(m.DsTruongHopTai.size())
                                ? m.DsTruongHopTai[static_cast<size_t>(th)].Tentai
                                : std::string();
    if (a == 2) {
        const CurrentPlane& cp = d->Cp;
        // Takes any list whose entries have a ToaDo, because axes and storeys are held in
        // different lists. An index outside the list gives 0.0 instead of reading past its end.
        auto toaDo = [](const auto& list, int i) {
            return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].ToaDo : 0.0;
        };
        // The caption names the coordinate that fixes the plane: XZ on a Y axis at 4.5 with a load
        // case "A" reads "Mặt phẳng XZ [Y=4.5]-[A]".
        std::string t;
        if (cp.Plane == "XZ") t = "Mặt phẳng XZ [Y=" + soMotHaiLe(toaDo(m.MangTrucY, cp.CposY)) + "]";
        else if (cp.Plane == "YZ") t = "Mặt phẳng YZ [X=" + soMotHaiLe(toaDo(m.MangTrucX, cp.CposX)) + "]";
        else t = "Mặt phẳng XY [Z=" + soMotHaiLe(toaDo(m.MangTang, cp.CposZ)) + "]";
        m_w.views().Vdraw2D().setCaption(t + "-[" + ten + "]");
        m_w.views().Vdraw2D().repaint();
    } else if (a == 1) {
        m_w.views().Vdraw3D().setCaption("Hiển thị không gian 3D-[" + ten + "]");
        m_w.views().Vdraw3D().repaint();
    }
    danhDauCheDoHienThi("miTaiTrong_DoHoa");
}

// The remote-support program beside the program; started with no arguments, its result ignored.
void ModelViewCommands::mitructuyen1Click() {
    // The configured program folder comes first; when it is empty, the folder of the running
    // executable is used.
    std::string folder = m_w.options().systemPaths.AppPath;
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

void ModelViewCommands::miXoaThanh1Click() { xoaThanhChon(); }

// Deletes the selected members and returns false only when the user declines at the slab question.
// With no drawing object it returns true, though nothing was deleted. miGopThanhClick relies on
// the result to know whether the user has already said no.
bool ModelViewCommands::xoaThanhChon() {
    TDoHoa* d = m_w.views().DoHoa();
    if (!d) return true;
    Model& m = m_w.project().model;
    GroupLists& g = m_w.project().groups;
    QWidget* parent = m_w.dialogParent();
    // Copied before ChonThanhXoa, which is handed both the model and the groups to work on; a
    // refusal further down puts these copies back.
    const Model mTruoc = m;
    const GroupLists gTruoc = g;
    const std::vector<std::string> daXoa = ChonThanhXoa(m, g, [parent, &g](bool dam, int id) {
        // The id is an index into the beam groups when `dam` is true and into the column groups
        // otherwise. It is not checked here, so it must be valid for the list that the flag
        // selects.
        const auto i = static_cast<size_t>(id);
        return dam ? input::HoiDaiDienMoi(input::DoiTuongDaiDien::Dam, true, g.DsNhomDam[i].Ten,
                                          g.DsNhomDam[i].DaiDien, g.DsNhomDam[i].DanhSachDam, parent)
                   : input::HoiDaiDienMoi(input::DoiTuongDaiDien::Cot, true, g.DsNhomCot[i].Ten,
                                          g.DsNhomCot[i].DaiDien, g.DsNhomCot[i].DanhSachCot, parent);
    });
    // A loaded slab panel that the deletion would remove, or panels of differing loads it would join, are
    // named first; "Không" leaves the model and the groups as they were.
    if (const std::string tam = TamAnhHuongKhiXoaThanh(m, d->HS.HSmm);
        !tam.empty() && ui::notifier().question(kThongBao, tam + "Bạn có muốn xóa thanh không?", ui::Buttons::YesNo) !=
                            ui::Answer::Yes) {
        m = mTruoc;
        g = gTruoc;
        return false;
    }
    const size_t truoc = m.MangThanh.size();
    // The old names have to be recorded before the deletion, because the naming step afterwards is
    // given them together with the changed model.
    const TenTruocSua ten = GhiTenTruocSua(m);
    d->XoaPTThanhChon(false);
    // The members left keep their names: no span or column elsewhere is renumbered by a deletion.
    if (!daXoa.empty())
        DatTenSauSuaCucBo(m, ten, d->HS.HSmm, automaticNaming());
    // Groups are tidied once the members are gone and named, as the lists may still refer to
    // deleted members until then.
    DonDepNhomSauXoa(m, g);
    d->ThayDoiHienThi2D(d->Cp, false);
    m_w.project().CongTrinhThayDoi = true;
    // Slab panels are split and meshed again only when the member count really dropped. A
    // selection that ended with every member kept skips this work.
    if (m.MangThanh.size() != truoc) {
        d->DaPhanRa = false;
        d->DaMeshThanh = false;
        d->PhanRaVaMeshShellVelaitoanboshell();
        d->TinhTongPhanTu();
        d->CountSelectedFrames();
    }
    return true;
}

// Merges in two steps: GopPT makes the merged member, then xoaThanhChon deletes the selected
// pieces. If any piece survives the second step, the whole merge is rolled back from copies taken
// at the start.
void ModelViewCommands::miGopThanhClick() {
    TDoHoa* d = m_w.views().DoHoa();
    if (!d) return;
    d->CountSelectedFrames();
    ProjectTables& p = m_w.project();
    Model& m = p.model;
    const TenTruocSua ten = GhiTenTruocSua(m);
    // The merged member replaces the pieces it merges or the model stays as it was: a piece kept ("Bỏ qua
    // thanh" on a group's representative) or a refusal at the slab question would leave the merged member
    // lying on the pieces with their loads counted twice.
    const Model mTruoc = m;
    const GroupLists gTruoc = p.groups;
    // The modified flag is saved as well, because xoaThanhChon may set it. A merge that is undone
    // must not make an unchanged project look edited.
    const bool thayDoiTruoc = p.CongTrinhThayDoi;
    // Remembers the pieces by number before the merge; after the deletion, a member whose number
    // is in this set is a piece that was kept.
    std::unordered_set<int> manh;
    for (const TGraphLine& t : m.MangThanh)
        if (t.select) manh.insert(t.Ten);
    if (!d->GopPT()) return;
    // The answer is held back until the survivors are known. It only decides whether a message is
    // shown, not whether the merge is undone.
    const bool dongY = xoaThanhChon();
    std::string conLai;
    for (const TGraphLine& t : m.MangThanh) {
        if (!manh.count(t.Ten)) continue;
        // Builds the list for the message, with a comma before each piece but the first: "thanh A,
        // thanh B".
        conLai += (conLai.empty() ? "" : ", ") + ("thanh " + nhanThanh(t));
    }
    if (!conLai.empty()) {
        m = mTruoc;
        p.groups = gTruoc;
        p.CongTrinhThayDoi = thayDoiTruoc;
        // The copy was taken while the pieces were still selected, so the restored model would
        // bring that selection back.
        for (TGraphLine& t : m.MangThanh) t.select = false;
        // The views may still show the merged member, so both are rebuilt from the restored model,
        // followed by the panels, labels and counts.
        d->Create3DView();
        d->Create2Dview(false, d->Cp, p.CongTrinh.CaoChu);
        d->DrawShell(d->Vdraw2D(), d->Vdraw3D(), true, true);
        d->HienThiThongSoSan(d->Cp);
        d->TinhTongPhanTu();
        d->CountSelectedFrames();
        // After a refusal at the slab question the user knows why nothing changed, so the reason
        // is given only when pieces were kept in some other way.
        if (dongY)
            ui::notifier().information(kThongBao, "Không gộp thanh vì " + conLai +
                                                      " được giữ lại; mô hình giữ nguyên như trước khi gộp.");
        return;
    }
    // Only the merged member takes a new name; every other member keeps the one it had, and the groups follow.
    DatTenSauSuaCucBo(m, ten, d->HS.HSmm, automaticNaming());
    // Runs after the naming above, so that the groups are matched against the final names.
    NhomTheoTenSauSua(m, m_w.project().groups, ten);
    m_w.project().CongTrinhThayDoi = true;
    d->DaPhanRa = false;
    d->DaMeshThanh = false;
    d->PhanRaVaMeshShellVelaitoanboshell();
    d->TinhTongPhanTu();
}

void ModelViewCommands::miXoaTamClick() {
    TDoHoa* d = m_w.views().DoHoa();
    if (!d) return;
    m_w.project().CongTrinhThayDoi = true;
    d->XoaPTTamChon();
    // Labels, totals and selection counts are refreshed after the deletion, so that they describe
    // the panels that are left.
    d->HienThiThongSoSan(d->Cp);
    d->TinhTongPhanTu();
    d->CountSelectedFrames();
}

// ---------------------------------------------------------------------------------------------------------
// The edit lock

void ModelViewCommands::miKhoaClick() {
    // DaChayThietKe serves as the lock itself: true means locked. Locking happens at once, while
    // unlocking asks first.
    if (!m_w.project().DaChayThietKe) {
        m_w.project().DaChayThietKe = true;
        // Both items carry the same image, 88 while locked and 90 while unlocked, and must be
        // changed together.
        m_w.commandItems().setItemImage("miKhoa", 88);
        m_w.commandItems().setItemImage("miKhoa1", 88);
        kp::BatTatMenuGanThuocTinh(m_w.commandItems(), false, false, false, false);
        kp::BatTatMenuSuaSoDo(m_w.commandItems(), false, false, false, false);
        kp::BatTatMenuMong(m_w.commandItems(), true, false);
        // The footing items, which the lock leaves, follow the selection again.
        if (TDoHoa* d = m_w.views().DoHoa()) d->CountSelectedFrames();
        return;
    }
    if (ui::notifier().question(kThongBao, "Công trình đang trong trạng thái khóa, bạn muốn mở khóa công trình ?",
                                ui::Buttons::YesNo) != ui::Answer::Yes) {
        // Still locked: the items show it again (a click unticks a ticked item by itself).
        m_w.commandItems().setItemImage("miKhoa", 88);
        m_w.commandItems().setItemImage("miKhoa1", 88);
        return;
    }
    m_w.project().DaChayThietKe = false;
    m_w.commandItems().setItemImage("miKhoa", 90);
    m_w.commandItems().setItemImage("miKhoa1", 90);
    kp::BatTatMenuGanThuocTinh(m_w.commandItems(), false, false, false, true);
    kp::BatTatMenuSuaSoDo(m_w.commandItems(), true, false, false, false);
    // The recount comes last because it switches the editing items to suit the selection, over the
    // general state set just before.
    if (TDoHoa* d = m_w.views().DoHoa()) d->CountSelectedFrames();
}

// ---------------------------------------------------------------------------------------------------------
// Ortho, the add-member mode and the load case

// The button's caption alone says the state: "Tắt" turns ortho on, any other caption turns it off.
void ModelViewCommands::BtnVuongGocClick() {
    // The caption is the only record of the state on the button, so its text must match one of the
    // two constants exactly. Both sides are compared as Unicode text, since the constants are
    // UTF-8 with accented letters.
    const bool on = m_w.BtnVuongGoc()->text() == QString::fromUtf8(kOrthoOff);
    m_w.BtnVuongGoc()->setText(QString::fromUtf8(on ? kOrthoOn : kOrthoOff));
    for (ViewControl* v : {&m_w.views().Vdraw3D(), &m_w.views().Vdraw2D()}) v->document().orthoMode = on;
}

void ModelViewCommands::miThemThanh1Click() {
    // The wrapper in ModelEditCommands checks DangThemThanh as soon as this returns, to decide
    // whether to show its window, so the mode must have been switched by then.
    m_w.documentArea().ThemPhanTuThanh();
    if (TDoHoa* d = m_w.views().DoHoa()) d->TrangThaiChonPhanTu();
}

void ModelViewCommands::CbTHTaiChange(int index) {
    // A chooser with no current entry reports a negative index; the load case in use is then kept.
    if (index < 0) return;
    // Stored in eight bits, so indices must stay within 0 to 255: 256 would be stored as 0, while
    // the redraw below would still be given 256.
    m_w.project().Beside.THTaiHienHanh = static_cast<std::uint8_t>(index);
    if (TDoHoa* d = m_w.views().DoHoa()) d->VeLaiToanBoTaiTrong(index);
    for (ViewControl* v : {&m_w.views().Vdraw3D(), &m_w.views().Vdraw2D()}) v->repaint();
}

} // namespace kp
