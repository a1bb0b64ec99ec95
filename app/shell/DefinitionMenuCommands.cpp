// Main-window commands of the menus "Định nghĩa" and "Gán thông số" and of the libraries: each opens its
// dialog on the open project; what the dialog changes is done by the input layer's functions, and what
// the views show afterwards is brought up to date here.

#include "app/shell/TFormMain.h"

#include "app/input/DefinitionCommands.h"
#include "app/input/loads/LibraryCommands.h"
#include "app/view/EntityLookup.h"
#include "app/view/ModelViews.h"

#include <QAction>
#include <QMenu>

namespace kp {

namespace {

using LoaiTietDien = input::TFormDNTietDien::LoaiTietDien;

// The section definitions and assignments of one kind of member list.
template <LoaiTietDien loai>
bool dinhNghiaTietDien(input::DefinitionContext& c) {
    return input::DinhNghiaTietDien(c, loai);
}
template <LoaiTietDien loai>
bool ganTietDien(input::DefinitionContext& c) {
    return input::GanTietDien(c, loai);
}

// The design codes whose beam design offers the item "Tiêu chuẩn thiết kế".
bool coTieuChuanThietKe(const std::string& dam) { return dam == "TCVN 5574-91" || dam == "TCVN 356-2005"; }

} // namespace

void TFormMain::addDefinitionCommands(CommandHandlers& h) {
    // Definitions: each changed list marks the project modified; the section lists that members carry
    // also bring the labels and both views up to date.
    h.insert({"miDNVatLieu", [this] { dinhNghia(input::DinhNghiaVatLieu); }});
    h.insert({"miDinhNgiaVatLieu", [this] { dinhNghia(input::DinhNghiaVatLieu); }});
    h.insert({"midntk", [this] { dinhNghia(input::DinhNghiaKieuThietKe); }});
    h.insert({"miDinhNghiaTKThanh", [this] { dinhNghia(input::DinhNghiaKieuThietKe); }});
    h.insert({"midntk1", [this] { dinhNghia(input::DinhNghiaKieuThietKe); }});
    h.insert({"miDNTietDien", [this] { dinhNghia(dinhNghiaTietDien<LoaiTietDien::TatCa>); }});
    h.insert({"miDinhNghiaTietDienThanh", [this] { dinhNghia(dinhNghiaTietDien<LoaiTietDien::TatCa>); }});
    h.insert({"miDNTDThanh_Dam", [this] {
                  if (dinhNghia(dinhNghiaTietDien<LoaiTietDien::Dam>)) capNhatHinhSauGan(false);
              }});
    h.insert({"miDNTDThanh_Cot", [this] {
                  if (dinhNghia(dinhNghiaTietDien<LoaiTietDien::Cot>)) capNhatHinhSauGan(false);
              }});
    h.insert({"miDinhNghiaTietDienSan", [this] { dinhNghia(input::DinhNghiaTietDienSan); }});
    h.insert({"miDinhNghiaTietDienSan1", [this] { dinhNghia(input::DinhNghiaTietDienSan); }});

    // Assignments to the selection.
    for (const char* item : {"miGanTietDien", "miGanTietDienChoThanh"}) {
        h.insert({item, [this] {
                      if (dinhNghia(ganTietDien<LoaiTietDien::TatCa>)) capNhatHinhSauGan(true);
                  }});
    }
    h.insert({"miGanTDDam", [this] {
                  if (dinhNghia(ganTietDien<LoaiTietDien::Dam>)) capNhatHinhSauGan(true);
              }});
    h.insert({"miGanTDCot", [this] {
                  if (dinhNghia(ganTietDien<LoaiTietDien::Cot>)) capNhatHinhSauGan(true);
              }});
    for (const char* item : {"miGanThongSoTam", "miGanThongSoTam1"}) {
        h.insert({item, [this] {
                      if (dinhNghia(input::GanThongSoTam)) veLaiTam();
                  }});
    }

    // Libraries of the project and of the system database.
    h.insert({"miThuVienTietDien",
              [this] { thuVienHeThong([](input::DefinitionContext& c) { input::ThuVienTietDien(c); }); }});
    h.insert({"miThuVienTaiTuong",
              [this] { thuVienHeThong([](input::DefinitionContext& c) { input::ThuVienTaiTuong(c); }); }});
    h.insert({"miThuVienTaiSan",
              [this] { thuVienHeThong([](input::DefinitionContext& c) { input::ThuVienTaiSan(c); }); }});
    h.insert({"miTraHoatTaiSan", [this] { thuVienHeThong(input::TraHoatTaiSan); }});

    // Opening "Thiết kế": its design-code item serves only the codes that have one.
    if (QAction* thietKe = item("mitkck"); thietKe && thietKe->menu()) {
        connect(thietKe->menu(), &QMenu::aboutToShow, this, [this] { mitkckClick(); });
    }
}

void TFormMain::mitkckClick() {
    setItemEnabled("mnTcThietKe", m_daMoCongTrinh && coTieuChuanThietKe(m_project.CongTrinh.TCTK.Dam));
}

// A definition command: its dialog edits a working copy of the list; a change marks the project modified.
bool TFormMain::dinhNghia(bool (*command)(input::DefinitionContext&)) {
    if (!m_daMoCongTrinh) return false;
    input::DefinitionContext ctx{m_project.model, m_project.CongTrinh, m_heThong.Files.TepHeThong, m_duLieuForm, {},
                                 this};
    if (!command(ctx)) return false;
    m_project.CongTrinhThayDoi = true;
    return true;
}

// After the sections of members changed: the selection cleared (assignments), the labels of the 2D view,
// the selection counts, both views repainted.
void TFormMain::capNhatHinhSauGan(bool huyChon) {
    TDoHoa* d = m_views ? m_views->DoHoa() : nullptr;
    if (!d) return;
    if (huyChon) d->Huychon(false);
    d->ThayDoiHienThi2D(d->Cp, false);
    d->CountSelectedFrames();
    for (ViewControl* v : {&m_views->Vdraw3D(), &m_views->Vdraw2D()}) v->repaint();
}

// After the slab parameters changed: the slab outlines of both views erased and drawn again with their
// new kinds, the slab labels, both views repainted, the selection counts.
void TFormMain::veLaiTam() {
    TDoHoa* d = m_views ? m_views->DoHoa() : nullptr;
    if (!d) return;
    for (ViewControl* v : {&m_views->Vdraw3D(), &m_views->Vdraw2D()}) {
        cad::Document& doc = v->document();
        doc.eraseEntities(viewdetail::locVao(doc, "FILTER1", {"VDPOLYLINE"}, {"Tam"}));
    }
    d->DrawShell(m_views->Vdraw2D(), m_views->Vdraw3D(), true, true);
    d->HienThiThongSoSan(d->Cp);
    for (ViewControl* v : {&m_views->Vdraw3D(), &m_views->Vdraw2D()}) v->repaint();
    d->CountSelectedFrames();
}

// A library command of the system database: the project itself does not change.
void TFormMain::thuVienHeThong(void (*command)(input::DefinitionContext&)) {
    input::DefinitionContext ctx{m_project.model, m_project.CongTrinh, m_heThong.Files.TepHeThong, m_duLieuForm, {},
                                 this};
    command(ctx);
}

} // namespace kp
