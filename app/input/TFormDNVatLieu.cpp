/*
 * Lists the materials of the working copy and opens TFormThemVatLieu to add or edit one. Whether a
 * material may be deleted is judged against the project's saved section lists, while the deletion
 * itself changes the working copy. Rows map one to one to vector entries, so refill must follow
 * each change and select then restores the current row. The values in m_nho are shared with the
 * caller by reference and carry the row to open on.
 */
#include "app/input/TFormDNVatLieu.h"

#include "app/input/TFormThemVatLieu.h"
#include "shared/model/TenGiongNhau.h"

#include <QListWidget>
#include <QPushButton>

namespace kp::input {

// The model and nho are held by reference and must outlive the dialog; the two strings are copied.
TFormDNVatLieu::TFormDNVatLieu(Model& model, const std::string& heThongFile, const std::string& TCTKDam,
                               TVatLieuMacDinh& nho, QWidget* parent)
    : QDialog(parent), m_model(model), m_heThongFile(heThongFile), m_tcDam(TCTKDam), m_nho(nho) {
    setObjectName("TFormDNVatLieu");
    setWindowTitle(QStringLiteral("Định nghĩa vật liệu"));
    const GroupedList g = makeGroupedList(this, QStringLiteral("Danh sách vật liệu"), "LstVatLieu");
    m_list = g.list;
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { CmdSuaClick(); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { LstVatLieuClick(); });
    m_xoa = layoutListDialog(this, g.group,
                             {{QStringLiteral("&Thêm"), "CmdThem", [this] { CmdThemClick(); }},
                              {QStringLiteral("&Sửa"), "CmdSua", [this] { CmdSuaClick(); }},
                              {QStringLiteral("&Xóa"), "CmdXoa", [this] { CmdXoaClick(); }}},
                             "Bt_DongY", "Bt_Huybo", "Bt_TroGiup")
                .side[2];

    refill();
    if (m_list->count() > 0) {
        // A remembered position can exceed a list that has since become shorter: position 5 with
        // three materials falls back to row 0.
        select(m_nho.ViTri < m_list->count() ? m_nho.ViTri : 0);
        m_list->setFocus();
    }
    LstVatLieuClick();
}

// The lambda matches a reference against the old and the current name, as saved sections may still
// use the name from before a rename. Member and slab sections are both searched, since either can
// hold a material.
bool TFormDNVatLieu::dangDung(const Model& model, const TVatLieu& entry) {
    auto names = [&](const std::string& ref) {
        return (!entry.TenVatLieuCu.empty() && TenGiongNhau(ref, entry.TenVatLieuCu)) ||
               TenGiongNhau(ref, entry.TenVatLieu);
    };
    for (const TTietDien& t : model.DsTietDien) {
        if (names(t.LoaiVatLieu)) return true;
    }
    for (const TTietDienSan& t : model.DsTietDienSan) {
        if (names(t.LoaiVL)) return true;
    }
    return false;
}

// Blocked signals keep the click handler from running on a partly filled list, so the delete
// button is stale until select or LstVatLieuClick runs.
void TFormDNVatLieu::refill() {
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const TVatLieu& v : m_model.DsVatLieu2) m_list->addItem(qs(v.TenVatLieu));
}

void TFormDNVatLieu::select(int position) {
    m_list->setCurrentRow(position);
    LstVatLieuClick();
}

void TFormDNVatLieu::LstVatLieuClick() {
    const int r = m_list->currentRow();
    const auto& list = m_model.DsVatLieu2;
    m_xoa->setEnabled(r >= 0 && r < static_cast<int>(list.size()) &&
                      !dangDung(m_model, list[static_cast<std::size_t>(r)]));
}

void TFormDNVatLieu::CmdThemClick() {
    TFormThemVatLieu f(m_model.DsVatLieu2, -1, m_heThongFile, m_tcDam, m_nho, this);
    if (f.exec() == QDialog::Accepted) {
        refill();
        select(m_list->count() - 1);
    }
}

void TFormDNVatLieu::CmdSuaClick() {
    const int r = m_list->currentRow();
    if (m_model.DsVatLieu2.empty() || r < 0) return;
    TFormThemVatLieu f(m_model.DsVatLieu2, r, m_heThongFile, m_tcDam, m_nho, this);
    if (f.exec() == QDialog::Accepted) {
        refill();
        select(r);
    }
}

void TFormDNVatLieu::CmdXoaClick() {
    auto& list = m_model.DsVatLieu2;
    const int r = m_list->currentRow();
    if (list.empty() || r < 0 || r >= static_cast<int>(list.size()) ||
        dangDung(m_model, list[static_cast<std::size_t>(r)])) {
        return;
    }
    list.erase(list.begin() + r);
    refill();
    // Unlike the slab section list, this one may become empty; select is then skipped.
    if (m_list->count() > 0) select(std::min(r, m_list->count() - 1));
    // With no rows left, this is the call that disables the delete button.
    LstVatLieuClick();
}

void TFormDNVatLieu::accept() {
    // The position is stored on OK only, so cancelling keeps the earlier one; having no current
    // row also leaves it untouched.
    if (m_list->currentRow() >= 0) m_nho.ViTri = m_list->currentRow();
    QDialog::accept();
}

} // namespace kp::input
