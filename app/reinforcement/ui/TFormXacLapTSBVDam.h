#pragma once
// "Xác lập thông số bản vẽ dầm": the three beam drawing values of the remembered record ThongSoBanVeDam
// ("TxtCaoChu" shown only, "TxtKCGhiChuDam", "TxtKCLopThepDam", two decimals each) and the list of the beam
// groups ("Grid"), ticked by the selected members. OK keeps the values for the next opening; nothing else
// reads them.

#include "app/input/RememberedDialogValues.h"
#include "app/reinforcement/ui/LuoiChon.h"
#include "shared/groups/TNhomDam.h"
#include "shared/model/TGraphLine.h"

#include <QDialog>

#include <vector>

class QLineEdit;

namespace kp {

class TFormXacLapTSBVDam : public QDialog {
    Q_OBJECT
public:
    TFormXacLapTSBVDam(const std::vector<TNhomDam>& groups, const std::vector<TGraphLine>& members,
                       TThongSoBanVeDam& nho, QWidget* parent = nullptr);

    const LuoiChon& luoi() const { return m_luoi; }

private:
    void dongY();

    TThongSoBanVeDam& m_nho;
    LuoiChon m_luoi;
    QLineEdit* m_txtCaoChu = nullptr;
    QLineEdit* m_txtKCGhiChuDam = nullptr;
    QLineEdit* m_txtKCLopThepDam = nullptr;
};

} // namespace kp
