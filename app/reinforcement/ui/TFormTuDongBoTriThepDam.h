#pragma once
// "Thông số bố trí thép dầm": the beams of the shown storey to arrange ("Grid": "STT", "Tên dầm", "Chọn";
// all of them, "RadTatCa", or those selected in the model, "RadChiCacDamDuocChon") and the parameters of
// the automatic arrangement, shown from and on OK written to the remembered record
// TDLFormTuDongBoTriThepDam. Made for one showing; after OK DamChon() names the ticked rows in row order.

#include "app/input/RememberedDialogValues.h"
#include "app/reinforcement/LenhDam.h"
#include "app/reinforcement/ui/LuoiChon.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace kp {

class TFormTuDongBoTriThepDam : public QDialog {
    Q_OBJECT
public:
    TFormTuDongBoTriThepDam(std::vector<DamBoTri> DSDam, TDLFormTuDongBoTriThepDam& nho, QWidget* parent = nullptr);

    // The names of the rows ticked when OK was pressed, in row order.
    const std::vector<std::string>& DamChon() const { return m_damChon; }
    const std::vector<DamBoTri>& DSDam() const { return m_ds; }
    const LuoiChon& luoi() const { return m_luoi; }

private:
    void CapNhatDS();
    void ghiChon(int row);
    void dongY();

    std::vector<DamBoTri> m_ds;
    TDLFormTuDongBoTriThepDam& m_nho;
    std::vector<std::string> m_damChon;
    LuoiChon m_luoi;
    QRadioButton* m_radTatCa = nullptr;
    QRadioButton* m_radChon = nullptr;
    QCheckBox* m_chkTuChonDK = nullptr;
    QCheckBox* m_chkUon = nullptr;
    QComboBox* m_cbDKMin = nullptr;
    QComboBox* m_cbDKMax = nullptr;
    QComboBox* m_cbDKNguoiChon = nullptr;
    QComboBox* m_cbDKThepDai = nullptr;
    QComboBox* m_cbDKThepCT = nullptr;
    QComboBox* m_cbDKThepDP = nullptr;
    QLineEdit* m_txtCDaiKhongCatThep = nullptr;
    QLineEdit* m_txtKCLopThepCL = nullptr;
    QLineEdit* m_txtKCThepDaiDauNhip = nullptr;
    QLineEdit* m_txtKCThepDaiGiuaNhip = nullptr;
    QLineEdit* m_txtCDaiMaxDatTD = nullptr;
    QLineEdit* m_txtChieuCaoBoTriTCT = nullptr;
    QLineEdit* m_txtSoThanhGiaCuong = nullptr;
    QLineEdit* m_txtKCGiaCuong = nullptr;
    QLineEdit* m_txtHSTangCTTren = nullptr;
    QLineEdit* m_txtHSTangCTDuoi = nullptr;
};

} // namespace kp
