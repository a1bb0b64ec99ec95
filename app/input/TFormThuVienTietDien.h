#pragma once
// The section library of the system database ("Thư viện tiết diện thanh"): the sections new projects start
// with, tie-beam sections of the foundations included. The dialog reads the whole table BangTietDienZRM,
// edits its own copy and, on "Đồ&ng ý", writes the whole table back in one transaction. A write that fails
// leaves the table as it was and the dialog open with the edits.

#include "shared/model/TTietDien.h"

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;

namespace kp::input {

class TFormThuVienTietDien final : public QDialog {
public:
    explicit TFormThuVienTietDien(const std::string& heThongFile, QWidget* parent = nullptr);

    const std::vector<TTietDien>& thuVien() const { return m_list; }

    void CmdThemClick(); // inserts the new section after the selected one
    void CmdSuaClick();
    void CmdXoaClick();
    void accept() override; // the three checks, then the write

private:
    void refill();

    std::string m_heThongFile;
    std::vector<TTietDien> m_list;
    int m_TDChon = 0;
    QListWidget* m_lst = nullptr;
};

} // namespace kp::input
