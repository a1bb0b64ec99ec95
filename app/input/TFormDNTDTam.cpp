/*
 * Shows the slab sections of the working copy as a list and lets the user add, edit and delete
 * them through TFormThemTietDienSan. Each accepted change follows the same path: the vector
 * changes, refill rebuilds the rows, and select restores a current row and refreshes the delete
 * button. Rows and vector entries share the same order, so a row number serves directly as an
 * index.
 */
#include "app/input/TFormDNTDTam.h"

#include "app/input/TFormThemTietDienSan.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/ThongBao.h"

#include <QListWidget>
#include <QPushButton>

namespace kp::input {

TFormDNTDTam::TFormDNTDTam(Model& model, DonViDai unit, bool GanTietDienSan, QWidget* parent)
    : QDialog(parent), m_model(model), m_unit(unit), m_gan(GanTietDienSan) {
    setObjectName("TFormDNTDTam");
    setWindowTitle(m_gan ? QStringLiteral("Gán tiết diện cho sàn") : QStringLiteral("Định nghĩa tiết diện sàn"));
    const GroupedList g = makeGroupedList(this, QStringLiteral("Danh sách tiết diện sàn"), "LstTietDien");
    m_list = g.list;
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { CmdSuaClick(); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { LstTietDienClick(); });
    m_xoa = layoutListDialog(this, g.group,
                             {{QStringLiteral("&Thêm"), "CmdThem", [this] { CmdThemClick(); }},
                              {QStringLiteral("&Sửa"), "CmdSua", [this] { CmdSuaClick(); }},
                              {QStringLiteral("&Xóa"), "CmdXoa", [this] { CmdXoaClick(); }}},
                             "Bt_DongY", "Bt_Huybo", "Bt_TroGiup")
                .side[2];

    refill();
    if (m_list->count() > 0) {
        select(0);
        m_list->setFocus();
    }
    LstTietDienClick();
}

// Both names are tested because a rename here touches only the working copy: after S1 becomes S2,
// a panel may still say S1. The empty check keeps an entry without an old name from being compared
// with panels that name no section.
bool TFormDNTDTam::dangDung(const Model& model, const TTietDienSan& entry) {
    for (const TShell& s : model.MangTam) {
        if ((!entry.TenTietDienCu.empty() && TenGiongNhau(s.TD, entry.TenTietDienCu)) ||
            TenGiongNhau(s.TD, entry.TenTietDien)) {
            return true;
        }
    }
    return false;
}

// Signals are blocked so that LstTietDienClick does not run on a half-filled list; callers
// therefore have to call select afterwards.
void TFormDNTDTam::refill() {
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const TTietDienSan& t : m_model.DsTietDienSan2) m_list->addItem(qs(t.TenTietDien));
}

void TFormDNTDTam::select(int position) {
    // The clamp serves deletion of the last row: with three entries, deleting row 2 asks for row 2
    // again and gets min(2, 1) = 1.
    m_list->setCurrentRow(std::min(position, m_list->count() - 1));
    LstTietDienClick();
}

void TFormDNTDTam::LstTietDienClick() {
    const int r = m_list->currentRow();
    const auto& list = m_model.DsTietDienSan2;
    // Requiring two entries keeps at least one slab section in the list.
    m_xoa->setEnabled(r >= 0 && r < static_cast<int>(list.size()) && list.size() >= 2 &&
                      !dangDung(m_model, list[static_cast<std::size_t>(r)]));
}

void TFormDNTDTam::CmdThemClick() {
    TFormThemTietDienSan f(m_model.DsTietDienSan2, -1, m_unit, this);
    if (f.exec() == QDialog::Accepted) {
        refill();
        select(m_list->count() - 1);
    }
}

void TFormDNTDTam::CmdSuaClick() {
    if (m_list->count() == 0) return;
    const int r = m_list->currentRow();
    if (r < 0) {
        ThongBao("Bạn hãy chọn tiết diện cần sửa");
        return;
    }
    TFormThemTietDienSan f(m_model.DsTietDienSan2, r, m_unit, this);
    if (f.exec() == QDialog::Accepted) {
        refill();
        select(r);
    }
}

void TFormDNTDTam::CmdXoaClick() {
    auto& list = m_model.DsTietDienSan2;
    const int r = m_list->currentRow();
    // Repeats the conditions that enable the button, since this method is public and can be called
    // without it.
    if (list.size() < 2 || r < 0 || r >= static_cast<int>(list.size()) ||
        dangDung(m_model, list[static_cast<std::size_t>(r)])) {
        return;
    }
    list.erase(list.begin() + r);
    refill();
    select(r);
}

void TFormDNTDTam::accept() {
    m_chiSoChon = m_gan ? m_list->currentRow() : -1;
    QDialog::accept();
}

} // namespace kp::input
