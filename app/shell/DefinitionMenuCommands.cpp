// Main-window commands of the menus "Định nghĩa" and "Gán thông số" and of the libraries: each opens its
// dialog on the open project; what the dialog changes is done by the input layer's functions, and what
// the views show afterwards is brought up to date here.

#include "app/shell/CommandAreas.h"

#include "app/input/DefinitionCommands.h"
#include "app/input/loads/LibraryCommands.h"
#include "app/view/EntityLookup.h"
#include "app/view/ModelViews.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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

// What the project saves of each definition (the names a dialog opened with, and a section's values the
// file does not keep, are left out).
auto daLuu(const TVatLieu& v) {
    return std::tie(v.TenVatLieu, v.Kieuthietke, v.LoaiVatLieu, v.E, v.HSPoatxong, v.KLRieng, v.TLRieng, v.HSGianno,
                    v.Rn, v.Rk, v.Anpha);
}
auto daLuu(const TTietDien& t) {
    return std::tie(t.GiangMong, t.TenTietDien, t.LoaiTietDien, t.LoaiVatLieu, t.Kieuthietke, t.Chieurong,
                    t.Chieucao, t.LechTKTb1, t.SoBac, t.Hbac, t.BBac);
}
auto daLuu(const TTietDienSan& t) { return std::tie(t.TenTietDien, t.LoaiVL, t.KieuTK, t.ChieuDay, t.DoLechSan); }
auto daLuu(const TKieuThietKe& k) {
    return std::tie(k.TenTK, k.KieuTK, k.HSDKLV, k.Muymin, k.NThepdoc, k.NThepdai, k.DKmin, k.DKmax, k.DKthepdai,
                    k.Sonhanh, k.Kcdentam, k.CdayBV, k.KieuLK, k.Heso);
}
template <class T>
bool giongNhau(const std::vector<T>& a, const std::vector<T>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const T& x, const T& y) { return daLuu(x) == daLuu(y); });
}

// What a definition or assignment command can change of the project as it is saved: the four lists of
// definitions, the members' sections and the panels' kinds and sections.
struct DinhNghiaDaLuu {
    std::vector<TVatLieu> vatLieu;
    std::vector<TTietDien> tietDien;
    std::vector<TTietDienSan> tietDienSan;
    std::vector<TKieuThietKe> kieuThietKe;
    std::vector<std::string> tietDienThanh;
    std::vector<std::pair<int, std::string>> tam;

    explicit DinhNghiaDaLuu(const Model& m)
        : vatLieu(m.DsVatLieu), tietDien(m.DsTietDien), tietDienSan(m.DsTietDienSan), kieuThietKe(m.DsKieuThietKe) {
        tietDienThanh.reserve(m.MangThanh.size());
        for (const TGraphLine& t : m.MangThanh) tietDienThanh.push_back(t.TD);
        tam.reserve(m.MangTam.size());
        for (const TShell& s : m.MangTam) tam.emplace_back(static_cast<int>(s.kieusan), s.TD);
    }
    bool operator==(const DinhNghiaDaLuu& o) const {
        return giongNhau(vatLieu, o.vatLieu) && giongNhau(tietDien, o.tietDien) &&
               giongNhau(tietDienSan, o.tietDienSan) && giongNhau(kieuThietKe, o.kieuThietKe) &&
               tietDienThanh == o.tietDienThanh && tam == o.tam;
    }
};

} // namespace

void DefinitionMenuCommands::addTo(CommandHandlers& h) {
    ShellHost& w = m_w;
    // Definitions: each changed list marks the project modified; the section lists that members carry
    // also bring the labels and both views up to date.
    h.insert({"miDNVatLieu", [&w] { DefinitionMenuCommands(w).dinhNghia(input::DinhNghiaVatLieu); }});
    h.insert({"miDinhNgiaVatLieu", [&w] { DefinitionMenuCommands(w).dinhNghia(input::DinhNghiaVatLieu); }});
    h.insert({"midntk", [&w] { DefinitionMenuCommands(w).dinhNghia(input::DinhNghiaKieuThietKe); }});
    h.insert({"miDinhNghiaTKThanh", [&w] { DefinitionMenuCommands(w).dinhNghia(input::DinhNghiaKieuThietKe); }});
    h.insert({"midntk1", [&w] { DefinitionMenuCommands(w).dinhNghia(input::DinhNghiaKieuThietKe); }});
    h.insert({"miDNTietDien", [&w] { DefinitionMenuCommands(w).dinhNghia(dinhNghiaTietDien<LoaiTietDien::TatCa>); }});
    h.insert({"miDinhNghiaTietDienThanh",
              [&w] { DefinitionMenuCommands(w).dinhNghia(dinhNghiaTietDien<LoaiTietDien::TatCa>); }});
    h.insert({"miDNTDThanh_Dam", [&w] {
                  if (DefinitionMenuCommands(w).dinhNghia(dinhNghiaTietDien<LoaiTietDien::Dam>))
                      DefinitionMenuCommands(w).capNhatHinhSauGan(false);
              }});
    h.insert({"miDNTDThanh_Cot", [&w] {
                  if (DefinitionMenuCommands(w).dinhNghia(dinhNghiaTietDien<LoaiTietDien::Cot>))
                      DefinitionMenuCommands(w).capNhatHinhSauGan(false);
              }});
    h.insert({"miDinhNghiaTietDienSan", [&w] { DefinitionMenuCommands(w).dinhNghia(input::DinhNghiaTietDienSan); }});
    h.insert({"miDinhNghiaTietDienSan1", [&w] { DefinitionMenuCommands(w).dinhNghia(input::DinhNghiaTietDienSan); }});

    // Assignments to the selection.
    for (const char* item : {"miGanTietDien", "miGanTietDienChoThanh"}) {
        h.insert({item, [&w] {
                      if (DefinitionMenuCommands(w).dinhNghia(ganTietDien<LoaiTietDien::TatCa>))
                          DefinitionMenuCommands(w).capNhatHinhSauGan(true);
                  }});
    }
    h.insert({"miGanTDDam", [&w] {
                  if (DefinitionMenuCommands(w).dinhNghia(ganTietDien<LoaiTietDien::Dam>))
                      DefinitionMenuCommands(w).capNhatHinhSauGan(true);
              }});
    h.insert({"miGanTDCot", [&w] {
                  if (DefinitionMenuCommands(w).dinhNghia(ganTietDien<LoaiTietDien::Cot>))
                      DefinitionMenuCommands(w).capNhatHinhSauGan(true);
              }});
    for (const char* item : {"miGanThongSoTam", "miGanThongSoTam1"}) {
        h.insert({item, [&w] {
                      if (DefinitionMenuCommands(w).dinhNghia(input::GanThongSoTam))
                          DefinitionMenuCommands(w).veLaiTam();
                  }});
    }

    // Libraries of the project and of the system database.
    h.insert({"miThuVienTietDien", [&w] {
                  DefinitionMenuCommands(w).thuVienHeThong(
                      [](input::DefinitionContext& c) { input::ThuVienTietDien(c); });
              }});
    h.insert({"miThuVienTaiTuong", [&w] {
                  DefinitionMenuCommands(w).thuVienHeThong(
                      [](input::DefinitionContext& c) { input::ThuVienTaiTuong(c); });
              }});
    h.insert({"miThuVienTaiSan", [&w] {
                  DefinitionMenuCommands(w).thuVienHeThong(
                      [](input::DefinitionContext& c) { input::ThuVienTaiSan(c); });
              }});
    h.insert({"miTraHoatTaiSan", [&w] { DefinitionMenuCommands(w).thuVienHeThong(input::TraHoatTaiSan); }});

    // Opening "Thiết kế": its design-code item serves only the codes that have one.
    if (QAction* thietKe = w.item("mitkck"); thietKe && thietKe->menu()) {
        QObject::connect(thietKe->menu(), &QMenu::aboutToShow, thietKe->menu(),
                         [&w] { DefinitionMenuCommands(w).mitkckClick(); });
    }
}

void DefinitionMenuCommands::mitkckClick() {
    m_w.commandItems().setItemEnabled("mnTcThietKe",
                                      m_w.DaMoCongTrinh() && coTieuChuanThietKe(m_w.project().CongTrinh.TCTK.Dam));
}

// A definition command: its dialog edits a working copy of the list; a change marks the project modified,
// a dialog confirmed with nothing changed does not.
bool DefinitionMenuCommands::dinhNghia(bool (*command)(input::DefinitionContext&)) {
    if (!m_w.DaMoCongTrinh()) return false;
    input::DefinitionContext ctx{
        m_w.project().model, m_w.project().CongTrinh, m_w.HeThong().Files.TepHeThong, m_w.DuLieuForm(), {},
        m_w.dialogParent()};
    const DinhNghiaDaLuu truoc(m_w.project().model);
    const TCongtrinh congTrinhTruoc = m_w.project().CongTrinh;
    if (!command(ctx)) return false;
    if (!(DinhNghiaDaLuu(m_w.project().model) == truoc) || !(m_w.project().CongTrinh == congTrinhTruoc))
        m_w.project().CongTrinhThayDoi = true;
    return true;
}

// After the sections of members changed: the selection cleared (assignments), the labels of the 2D view,
// the selection counts, both views repainted.
void DefinitionMenuCommands::capNhatHinhSauGan(bool huyChon) {
    TDoHoa* d = m_w.views().DoHoa();
    if (!d) return;
    if (huyChon) d->Huychon(false);
    d->ThayDoiHienThi2D(d->Cp, false);
    d->CountSelectedFrames();
    for (ViewControl* v : {&m_w.views().Vdraw3D(), &m_w.views().Vdraw2D()}) v->repaint();
}

// After the slab parameters changed: the slab outlines of both views erased and drawn again with their
// new kinds, the slab labels, both views repainted, the selection counts.
void DefinitionMenuCommands::veLaiTam() {
    TDoHoa* d = m_w.views().DoHoa();
    if (!d) return;
    for (ViewControl* v : {&m_w.views().Vdraw3D(), &m_w.views().Vdraw2D()}) {
        cad::Document& doc = v->document();
        doc.eraseEntities(viewdetail::locVao(doc, "FILTER1", {"VDPOLYLINE"}, {"Tam"}));
    }
    d->DrawShell(m_w.views().Vdraw2D(), m_w.views().Vdraw3D(), true, true);
    d->HienThiThongSoSan(d->Cp);
    for (ViewControl* v : {&m_w.views().Vdraw3D(), &m_w.views().Vdraw2D()}) v->repaint();
    d->CountSelectedFrames();
}

// A library command of the system database: the project itself does not change.
void DefinitionMenuCommands::thuVienHeThong(void (*command)(input::DefinitionContext&)) {
    input::DefinitionContext ctx{
        m_w.project().model, m_w.project().CongTrinh, m_w.HeThong().Files.TepHeThong, m_w.DuLieuForm(), {},
        m_w.dialogParent()};
    command(ctx);
}

} // namespace kp
