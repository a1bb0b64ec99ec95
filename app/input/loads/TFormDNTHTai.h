#pragma once
// "Định nghĩa trường hợp tải": adds, edits and deletes load cases in the model's working copy and chooses
// the current load case. Enter confirms and Escape cancels; nothing reaches the project before OK.

#include "app/input/loads/TruongHopTai.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kp::input {

class TFormDNTHTai final : public QDialog {
public:
    // `hienHanh`: the current load case when the dialog opens.
    TFormDNTHTai(SuaDsTruongHopTai& sua, int hienHanh, QWidget* parent = nullptr);

    // The current load case after OK: the case of the selected row, else the last case.
    int hienHanh() const { return m_hienHanh; }

    void CmdThemClick();
    void CmdSuaClick();
    void CmdXoaClick();
    void accept() override;

private:
    void Capnhatds();
    void AnHienXoa();
    void chonDong(int row);
    void GridClick();
    void CboKieuTaiChange(int index);
    int dongChon() const;

    SuaDsTruongHopTai& m_sua;
    int m_hienHanh = 0;
    QLineEdit* m_ten = nullptr;
    QComboBox* m_kieu = nullptr;
    QLineEdit* m_heSo = nullptr;
    QTableWidget* m_grid = nullptr;
    QPushButton* m_xoa = nullptr;
};

} // namespace kp::input
