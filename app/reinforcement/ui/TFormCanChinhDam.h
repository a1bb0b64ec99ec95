#pragma once
// "Căn chỉnh dầm": how the selected beams sit on their architectural axis (centred, the left (upper) face
// on it, the right (lower) face on it, or an offset the user types) and the offset of their top face, in the
// project's length unit. With one selected beam the dialog opens on that beam's values; with several it
// opens on its defaults. The main window reads the choice with CanChinh() after OK and writes it into the
// selected beams (apDungCanChinhDam).

#include "app/reinforcement/LenhDam.h"

#include <QDialog>

#include <string>

class QLineEdit;
class QRadioButton;

namespace kp {

class TFormCanChinhDam : public QDialog {
    Q_OBJECT
public:
    TFormCanChinhDam(const Model& model, const std::string& DVMoiDai, QWidget* parent = nullptr);

    // The choice confirmed by OK (the typed offset only with "Người dùng nhập").
    const CanChinhDam& CanChinh() const { return m_ketQua; }
    // The choice the controls show now (numbers that do not read as 0).
    CanChinhDam luaChonHienTai() const;

private:
    void capNhatTrangThai();
    void dongY();

    QRadioButton* m_rad[4] = {};
    QLineEdit* m_txtLechKT = nullptr;
    QLineEdit* m_txtCanMatDam = nullptr;
    QWidget* m_anh = nullptr;
    CanChinhDam m_ketQua;
};

} // namespace kp
