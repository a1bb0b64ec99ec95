#pragma once
// "Bảng tra diện tích thép": the rebar area and weight table of the system database (the user's copy),
// listed whole or for one diameter, with rows added, edited and deleted there directly.

#include <QDialog>

#include <string>

class QComboBox;
class QTableWidget;

namespace kp {

class TFormTraDienTichThep : public QDialog {
    Q_OBJECT
public:
    explicit TFormTraDienTichThep(std::string heThongFile, QWidget* parent = nullptr);

    // Fills the grid with the rows of the filter's diameter (all rows for "Tất cả"); a filter without rows
    // leaves only the two heading rows. A missing or unreadable file is told and leaves the grid as it was.
    void CbVPChange();
    // "&Thêm", "&Sửa" (the selected data row), "&Xóa" (the selected data row, after a question).
    void CmdThemClick();
    void CmdSuaClick();
    void CmdXoaClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int hangChon() const; // the selected data row (from 2), or -1

    std::string m_heThong;
    QTableWidget* m_grid = nullptr;
    QComboBox* m_loc = nullptr;
    bool m_daHien = false;
};

} // namespace kp
