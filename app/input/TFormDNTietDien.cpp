/*
 * Shows a filtered view of the member sections in the working copy and lets the user add, edit,
 * delete or, in assign mode, pick one. Because some sections are left out, list rows differ from
 * vector indices, and m_index translates between them. Capnhatds rebuilds the rows and m_index
 * together and must run after each change to the vector, before select. m_indexNow remembers the
 * last valid row across such a rebuild.
 */
#include "app/input/TFormDNTietDien.h"

#include "app/input/TFormThemTietDien.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/ThongBao.h"

#include <QListWidget>
#include <QPushButton>

namespace kp::input {

TFormDNTietDien::TFormDNTietDien(Model& model, CheDo cheDo, LoaiTietDien loai, DonViDai unit, QWidget* parent)
    : QDialog(parent), m_model(model), m_cheDo(cheDo), m_loai(loai), m_unit(unit) {
    setObjectName("TFormDNTietDien");
    setWindowTitle(cheDo == CheDo::Gan ? QStringLiteral("Gán tiết diện thanh")
                                       : QStringLiteral("Định nghĩa tiết diện thanh"));
    const GroupedList g = makeGroupedList(this, QStringLiteral("Danh sách tiết diện thanh"), "LstTietDien");
    m_list = g.list;
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { CmdSuaClick(); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { LstTietDienClick(); });
    m_xoa = layoutListDialog(this, g.group,
                             {{QStringLiteral("&Thêm"), "CmdThem", [this] { CmdThemClick(); }},
                              {QStringLiteral("&Sửa"), "CmdSua", [this] { CmdSuaClick(); }},
                              {QStringLiteral("&Xóa"), "CmdXoa", [this] { CmdXoaClick(); }}},
                             "Bt_DongY", "Bt_Huybo", "Bt_TroGiup")
                .side[2];

    Capnhatds();
    // Has to follow Capnhatds, because the search goes through m_index.
    if (cheDo == CheDo::Gan) m_indexNow = dongChoThanhChon();
    select(m_indexNow);
}

// Looks the design type up in the project's saved list, not in its working copy; the first
// matching name decides. A type other than DAM counts as a column.
TFormDNTietDien::LoaiTietDien TFormDNTietDien::loaiCua(const TTietDien& t) const {
    for (const TKieuThietKe& k : m_model.DsKieuThietKe) {
        if (TenGiongNhau(k.TenTK, t.Kieuthietke)) return k.KieuTK == "DAM" ? LoaiTietDien::Dam : LoaiTietDien::Cot;
    }
    return LoaiTietDien::TatCa; // names no design type
}

int TFormDNTietDien::dongChoThanhChon() const {
    // The section the selected members share, when it is listed; else the first section of their kind
    // (columns: vertical members), so that the list never opens on a beam section for columns.
    std::string chung;
    bool dau = true, motTen = true, coCot = false, coDam = false;
    for (const TGraphLine& t : m_model.MangThanh) {
        // One pass gathers two facts: whether the selected members share a section name, and
        // whether they include verticals (Parallel 3), others, or both.
        if (!t.select) continue;
        (t.Parallel == 3 ? coCot : coDam) = true;
        // The first selected member sets the name that later ones are compared with.
        if (dau) chung = t.TD;
        else if (!TenGiongNhau(chung, t.TD)) motTen = false;
        dau = false;
    }
    const auto& list = m_model.DsTietDien2;
    const int soDong = static_cast<int>(m_index.size()) - 1; // without "None"
    // Falls through to the search by kind when the shared section is not among the rows, for
    // instance because the filter hides it. Two columns using C1 and C2 also land there and get
    // the first row of a column type.
    if (motTen && !chung.empty()) {
        for (int r = 0; r < soDong; ++r)
            if (TenGiongNhau(list[static_cast<std::size_t>(m_index[static_cast<std::size_t>(r)])].TenTietDien, chung))
                return r;
    }
    if (coCot == coDam) return 0; // nothing selected, or beams and columns
    const LoaiTietDien loai = coCot ? LoaiTietDien::Cot : LoaiTietDien::Dam;
    for (int r = 0; r < soDong; ++r)
        if (loaiCua(list[static_cast<std::size_t>(m_index[static_cast<std::size_t>(r)])]) == loai) return r;
    return 0;
}

// Members may still carry the old name while a rename exists only in the working copy, so both
// names block deletion. An empty old name is skipped, so that it is not compared with members that
// have no section.
bool TFormDNTietDien::dangDung(const Model& model, const TTietDien& entry) {
    for (const TGraphLine& t : model.MangThanh) {
        if ((!entry.TenTietDienCu.empty() && TenGiongNhau(t.TD, entry.TenTietDienCu)) ||
            TenGiongNhau(t.TD, entry.TenTietDien)) {
            return true;
        }
    }
    return false;
}

// Fills m_list and m_index in step, one index per row. With sections A, a tie beam, None and B,
// and no filter, the rows are A, B, None and m_index is {0, 3, 2}. Blocking the signals keeps
// LstTietDienClick from reading m_index while it is incomplete and from changing m_indexNow.
void TFormDNTietDien::Capnhatds() {
    const QSignalBlocker block(m_list);
    m_list->clear();
    m_index.clear();
    int none = -1;
    const auto& list = m_model.DsTietDien2;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TTietDien& t = list[i];
        if (TenGiongNhau(t.TenTietDien, "None")) {
            // The first section with this name supplies the index of the closing entry; further
            // ones are just left out.
            if (none < 0) none = static_cast<int>(i);
            continue;
        }
        if (t.GiangMong) continue;
        // A section that names no known design type yields TatCa, which matches neither filter, so
        // it shows only in the unfiltered list.
        if (m_loai != LoaiTietDien::TatCa && loaiCua(t) != m_loai) continue;
        m_list->addItem(qs(t.TenTietDien));
        m_index.push_back(static_cast<int>(i));
    }
    m_list->addItem("None");
    m_index.push_back(none);
}

// Relies on Capnhatds adding the closing entry last; nothing may be appended after it.
bool TFormDNTietDien::laNone(int position) const { return position == m_list->count() - 1; }

// Calls the click handler itself, because setCurrentRow emits nothing when the row does not
// change.
void TFormDNTietDien::select(int position) {
    if (position >= m_list->count()) position = m_list->count() - 1;
    m_indexNow = position;
    m_list->setCurrentRow(position);
    LstTietDienClick();
}

void TFormDNTietDien::LstTietDienClick() {
    const int r = m_list->currentRow();
    if (r >= 0) m_indexNow = r;
    const int i = r >= 0 ? m_index[static_cast<std::size_t>(r)] : -1;
    // The closing entry can never be deleted, even when it stands for a real section.
    m_xoa->setEnabled(r >= 0 && !laNone(r) && m_list->count() > 1 && i >= 0 &&
                      !dangDung(m_model, m_model.DsTietDien2[static_cast<std::size_t>(i)]));
}

void TFormDNTietDien::CmdThemClick() {
    if (!TFormThemTietDien::coTheMo(m_model)) return;
    TFormThemTietDien f(m_model, m_model.DsTietDien2, -1, m_unit, this);
    if (f.exec() == QDialog::Accepted) {
        Capnhatds();
        select(m_list->count() - 1);
    }
}

void TFormDNTietDien::CmdSuaClick() {
    const int r = m_list->currentRow();
    if (m_list->count() == 0 || (r >= 0 && laNone(r))) return;
    if (r < 0) {
        ThongBao("Bạn hãy chọn tiết diện cần sửa");
        return;
    }
    if (!TFormThemTietDien::coTheMo(m_model)) return;
    m_indexNow = r;
    TFormThemTietDien f(m_model, m_model.DsTietDien2, m_index[static_cast<std::size_t>(r)], m_unit, this);
    if (f.exec() == QDialog::Accepted) {
        Capnhatds();
        select(m_indexNow);
    }
}

void TFormDNTietDien::CmdXoaClick() {
    const int r = m_list->currentRow();
    if (m_model.DsTietDien2.empty() || r < 0 || laNone(r)) return;
    const int i = m_index[static_cast<std::size_t>(r)];
    if (i < 0 || dangDung(m_model, m_model.DsTietDien2[static_cast<std::size_t>(i)])) return;
    // Erasing shifts the later vector indices down by one, so m_index is stale until Capnhatds
    // rebuilds it.
    m_model.DsTietDien2.erase(m_model.DsTietDien2.begin() + i);
    Capnhatds();
    select(m_indexNow);
}

void TFormDNTietDien::accept() {
    m_chiSoChon = -1;
    if (m_cheDo == CheDo::Gan && m_list->count() > 0) {
        const int r = m_list->currentRow();
        if (r < 0) {
            ThongBao("Bạn hãy chọn tiết diện cần gán");
            // Leaves the dialog open, as QDialog::accept is not reached.
            return;
        }
        // Hands back a vector index, not a row; it is -1 when the closing entry has no section
        // behind it.
        m_chiSoChon = m_index[static_cast<std::size_t>(r)];
    }
    QDialog::accept();
}

} // namespace kp::input
