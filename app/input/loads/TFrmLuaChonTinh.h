#pragma once
// "Lựa chọn tính toán": the options of the combination and design run. The column method comes from and
// goes to the project (TCongtrinh::PPTinhCot); the other options go to the program's run options. Every
// other control opens in its fixed state each time.

#include "app/input/DialogConventions.h"
#include "app/input/RememberedDialogValues.h"
#include "shared/project/TCongtrinh.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace kp::input {

class TFrmLuaChonTinh final : public QDialog {
public:
    TFrmLuaChonTinh(TCongtrinh& congTrinh, TLuaChonTinh& luaChon, const HelpOpener& help, QWidget* parent = nullptr);

    void accept() override;

private:
    TCongtrinh& m_ct;
    TLuaChonTinh& m_lc;
    std::array<QCheckBox*, 6> m_thanhPhan{};
    QRadioButton* m_3MatCat = nullptr;
    QRadioButton* m_tatCa = nullptr;
    QCheckBox* m_gop = nullptr;
    QRadioButton* m_tungPhuong = nullptr;
    QRadioButton* m_xien = nullptr;
};

} // namespace kp::input
