/*
 * Shows the section library as a list and lets the user add, edit and delete entries in a working
 * copy. The copy is read from the system database when the dialog opens and written back only by
 * accept(), so closing it in another way drops the changes. m_TDChon carries the selected row
 * across each rebuild of the list.
 */
#include "app/input/TFormThuVienTietDien.h"

#include "app/input/DialogConventions.h"
#include "app/input/HeThongTables.h"
#include "app/input/TFormThemTVTD.h"
#include "shared/util/ThongBao.h"

#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace kp::input {

TFormThuVienTietDien::TFormThuVienTietDien(const std::string& heThongFile, QWidget* parent)
    : QDialog(parent), m_heThongFile(heThongFile) {
    setObjectName("TFormThuVienTietDien");
    setWindowTitle(QStringLiteral("Thư viện tiết diện thanh"));
    const GroupedList g = makeGroupedList(this, QStringLiteral("Danh sách tiết diện thanh"), "LstTietDien");
    m_lst = g.list;
    connect(m_lst, &QListWidget::itemDoubleClicked, this, [this] { CmdSuaClick(); });
    // A row of -1 means no selection and must not overwrite the last real position.
    connect(m_lst, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0) m_TDChon = r;
    });
    layoutListDialog(this, g.group,
                     {{QStringLiteral("&Thêm"), "CmdThem", [this] { CmdThemClick(); }},
                      {QStringLiteral("&Sửa"), "CmdSua", [this] { CmdSuaClick(); }},
                      {QStringLiteral("&Xóa"), "CmdXoa", [this] { CmdXoaClick(); }}},
                     "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");

    docThuVienTietDien(m_heThongFile, m_list);
    refill();
}

void TFormThuVienTietDien::refill() {
    // Without the blocker, clearing and refilling could send row changes that alter m_TDChon
    // before it is used below.
    const QSignalBlocker block(m_lst);
    m_lst->clear();
    for (const TTietDien& t : m_list) m_lst->addItem(qs(t.TenTietDien));
    if (m_lst->count() > 0) {
        // After the last of 5 entries is deleted, min(4, 3) moves the selection to the new last
        // row.
        m_TDChon = std::min(m_TDChon, m_lst->count() - 1);
        m_lst->setCurrentRow(m_TDChon);
    }
}

void TFormThuVienTietDien::CmdThemClick() {
    const int r = m_lst->currentRow();
    if (r < 0) return;
    m_TDChon = r;
    TFormThemTVTD f(m_list, m_TDChon, true, m_heThongFile, this);
    if (f.exec() == QDialog::Accepted) {
        // The new section goes right after the selected one, and the selection stays on the old
        // row. m_list changes only once exec() has returned, as the editor refers to it while
        // open.
        m_list.insert(m_list.begin() + m_TDChon + 1, f.entry());
        refill();
    }
}

void TFormThuVienTietDien::CmdSuaClick() {
    const int r = m_lst->currentRow();
    if (r < 0) return;
    m_TDChon = r;
    TFormThemTVTD f(m_list, m_TDChon, false, m_heThongFile, this);
    if (f.exec() == QDialog::Accepted) {
        m_list[static_cast<std::size_t>(m_TDChon)] = f.entry();
        refill();
    }
}

void TFormThuVienTietDien::CmdXoaClick() {
    const int r = m_lst->currentRow();
    if (r < 0) return;
    m_TDChon = r;
    m_list.erase(m_list.begin() + r);
    refill();
}

// A failed test or a failed write leaves the dialog open with the working copy intact. The design
// types must equal DAM1 and COT1 exactly, letter case included.
void TFormThuVienTietDien::accept() {
    if (m_list.empty()) {
        ThongBao("Không có tiết diện nào trong thư viện\rVui lòng nhập lại");
        return;
    }
    auto has = [this](const char* kieu) {
        return std::any_of(m_list.begin(), m_list.end(), [kieu](const TTietDien& t) { return t.Kieuthietke == kieu; });
    };
    if (!has("DAM1")) {
        ThongBao("Tiết diện trong thư viện phải có ít nhất\r1 tiết diện có kiểu thiết kế là dầm\rVui lòng nhập lại");
        return;
    }
    if (!has("COT1")) {
        ThongBao("Tiết diện trong thư viện phải có ít nhất\r1 tiết diện có kiểu thiết kế là cột\rVui lòng nhập lại");
        return;
    }
    if (!ghiThuVienTietDien(m_heThongFile, m_list)) {
        ThongBao("Không ghi được thư viện tiết diện vào cơ sở dữ liệu hệ thống.\rThư viện vẫn giữ như trước khi sửa");
        return;
    }
    QDialog::accept();
}

} // namespace kp::input
