#pragma once
// "Căn chỉnh cột": how the selected columns stand on the architectural axes, chosen separately across the
// section width (b1) and depth (h1): centred, one face on the axis, the other face on the axis, or an offset
// the user types in the project's length unit. The main window shows it modally and, after OK, reads the
// choice with CanChinh() and writes it into the selected columns (apDungCanChinhCot).

#include "app/reinforcement/CanChinhCot.h"

#include <QDialog>

#include <string>

class QLineEdit;
class QRadioButton;

namespace kp {

class TFormCanChinhCot : public QDialog {
    Q_OBJECT
public:
    // `DVMoiDai`: the project's length unit; the two offset boxes take its decimals ("MM" whole numbers,
    // "CM" one, "M" three; any other unit whole numbers).
    explicit TFormCanChinhCot(const std::string& DVMoiDai, QWidget* parent = nullptr);

    // The choice confirmed by OK (the typed offsets only with "Người dùng nhập").
    const CanChinhCot& CanChinh() const { return m_ketQua; }
    // The choice the controls show now, typed offsets read as numbers (0 when not a number).
    CanChinhCot luaChonHienTai() const;

private:
    void capNhatTrangThai();
    void dongY();

    QRadioButton* m_b1[4] = {};
    QRadioButton* m_h1[4] = {};
    QLineEdit* m_txtLechKT = nullptr;
    QLineEdit* m_txtLechKT1 = nullptr;
    QWidget* m_anh = nullptr;
    CanChinhCot m_ketQua;
};

} // namespace kp
