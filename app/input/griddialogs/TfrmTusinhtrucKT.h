#pragma once
// The axis naming dialog "Tự sinh tên kiến trúc": start label and counting direction of the X and the Y
// axis names. OK stores them in the naming settings; an empty start label is refused (the label rule
// needs its first character).

#include "shared/model/AxisLabels.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace kp::input {

class TfrmTusinhtrucKT final : public QDialog {
public:
    TfrmTusinhtrucKT(CaiDatTenTruc& caiDat, QWidget* parent = nullptr);
    void accept() override;

private:
    CaiDatTenTruc& m_caiDat;
    QLineEdit* m_tenX = nullptr;
    QLineEdit* m_tenY = nullptr;
    QRadioButton* m_p = nullptr;
    QRadioButton* m_tren = nullptr;
};

} // namespace kp::input
