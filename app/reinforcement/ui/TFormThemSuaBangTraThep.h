#pragma once
// "Thêm thép vào bảng tra" / "Sửa thép trong bảng tra": one row of the rebar area table. On accept the
// diameter and the weight are above 0, the diameter is not that of another row of the table, and every
// area is a number (an empty area in manual mode is stored as missing, -1).

#include "app/reinforcement/BangTraThep.h"

#include <QDialog>

#include <array>
#include <optional>
#include <string>

class QLineEdit;
class QRadioButton;

namespace kp {

class TFormThemSuaBangTraThep : public QDialog {
    Q_OBJECT
public:
    // `suaTu`: the texts of the row being edited (diameter, the nine areas, the weight), none when adding.
    // `duongKinhCu`: the edited row's diameter, skipped by the duplicate test.
    TFormThemSuaBangTraThep(std::string heThongFile, std::optional<std::array<QString, 11>> suaTu,
                            std::optional<int> duongKinhCu, QWidget* parent = nullptr);

    // The row accepted (valid after the dialog was accepted).
    const DongTraThep& ketQua() const { return m_kq; }

    void CmddongyClick();

private:
    void apDungCheDo();

    std::string m_heThong;
    std::optional<int> m_duongKinhCu;
    DongTraThep m_kq;
    QLineEdit* m_duongKinh = nullptr;
    QLineEdit* m_khoiLuong = nullptr;
    QLineEdit* m_motThanh = nullptr;
    std::array<QLineEdit*, 9> m_dt{};
    QRadioButton* m_tuDong = nullptr;
    QRadioButton* m_bangTay = nullptr;
};

} // namespace kp
