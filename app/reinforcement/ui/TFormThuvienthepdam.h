#pragma once
// "Tính toán thép dầm": designs one rectangular beam section for a moment and a shear typed by the user,
// by "TCVN 5574-2012" or "TCVN 5574-1991", with concrete and steel from the strength tables of the system
// database (the user's copy), and shows the result on the sheet "Kết quả tính toán thép dầm". It changes
// nothing of the project.

#include "app/input/DialogConventions.h"
#include "app/reinforcement/BeamSteelCalculation.h"

#include <QDialog>

#include <string>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace kp {

class TFormThuvienthepdam : public QDialog {
    Q_OBJECT
public:
    // `heThongFile`: the system database to read. `help`: opens a help topic (the program's help opener
    // when empty).
    explicit TFormThuvienthepdam(std::string heThongFile, input::HelpOpener help = {}, QWidget* parent = nullptr);

    // The inputs as the controls hold them.
    DuLieuThepDam duLieu() const;
    // The results of the last calculation (all zero before the first and after a failed one).
    const KetQuaThepDam& ketQua() const { return m_kq; }

    // Fills the three material lists with the names of the code and preselects concrete item 4 (2012) or 2
    // (1991), main steel item 2 and stirrup steel item 1, counted from 1.
    void napVatLieu(TieuChuanTinh tc);
    // "Tính thé&p": calculates and shows the sheet, or tells what failed and focuses the field at fault.
    void btnTinhClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::string m_heThong;
    KetQuaThepDam m_kq;
    bool m_daHien = false;

    QLineEdit* m_ten = nullptr;
    QLineEdit* m_momen = nullptr;
    QLineEdit* m_lucCat = nullptr;
    QLineEdit* m_rong = nullptr;
    QLineEdit* m_cao = nullptr;
    QLineEdit* m_a = nullptr;
    QLineEdit* m_aPhay = nullptr;
    QLineEdit* m_heSo = nullptr;
    QLineEdit* m_muyMin = nullptr;
    QComboBox* m_betong = nullptr;
    QComboBox* m_thep = nullptr;
    QComboBox* m_dai = nullptr;
    QComboBox* m_dkDai = nullptr;
    QComboBox* m_soNhanh = nullptr;
    QComboBox* m_dvLuc = nullptr;
    QComboBox* m_dvDai = nullptr;
    QRadioButton* m_tc356 = nullptr;
    QRadioButton* m_tc5574 = nullptr;
};

} // namespace kp
