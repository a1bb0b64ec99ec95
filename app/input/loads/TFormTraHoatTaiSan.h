#pragma once
// The floor live-load table "Bảng tra hoạt tải sàn" (BangTraHoatTaiSan of the system database) and its
// add/edit dialog. The table is a reference: nothing else in the program reads it. Without the system
// database the thirteen built-in room functions are shown and cannot be changed.
//
// "Đóng" writes the whole table in one transaction (an emptied list empties it); closing by the title bar
// or Escape does the same, so that edits are not dropped silently. A failed write is shown and keeps the
// window open with the edits; closing again after that leaves without writing.

#include "app/input/loads/ThuVienTaiLop.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kp::input {

class TFormThemSuaHoatTaiSan final : public QDialog {
public:
    // `names` are the room functions of the list window; `edited` the position of the edited one (-1 adds).
    TFormThemSuaHoatTaiSan(std::vector<std::string> names, int edited, const HoatTaiSan& shown,
                           QWidget* parent = nullptr);
    const HoatTaiSan& entry() const { return m_entry; } // after OK: trimmed name and the four numbers
    void accept() override;

private:
    std::vector<std::string> m_names;
    int m_edited;
    HoatTaiSan m_entry;
    QLineEdit *m_ten, *m_tcdh, *m_tc, *m_hs, *m_tt;
};

class TFormTraHoatTaiSan final : public QDialog {
public:
    explicit TFormTraHoatTaiSan(const std::string& heThongFile, QWidget* parent = nullptr);

    const std::vector<HoatTaiSan>& danhSach() const { return m_list; }
    bool traMacDinh() const { return m_TraMacDinh; }

    void CmdThemClick();
    void CmdSuaClick();
    void CmdXoaClick();
    void BtnOKClick();
    void reject() override; // as "Đóng"

private:
    void CapNhatDanhSachTai(int select);
    void CbVPChange();
    HoatTaiSan shown() const;

    std::string m_heThongFile;
    std::vector<HoatTaiSan> m_list;
    bool m_TraMacDinh = false;
    bool m_ghiLoi = false;
    QComboBox* m_cb = nullptr;
    QTableWidget* m_grid = nullptr;
    QPushButton *m_them, *m_sua, *m_xoa;
};

} // namespace kp::input
