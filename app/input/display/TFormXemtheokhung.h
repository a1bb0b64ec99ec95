#pragma once
// "Xem theo khung": the X or Y axis whose frame the 2D view shows. Each row of the list carries the index
// of its axis, so the axis clicked is the axis chosen even when two axes share a coordinate. The choice is
// written into the remembered values on OK.

#include "app/input/DialogConventions.h"
#include "app/input/RememberedDialogValues.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;
class QTableWidget;

namespace kp {
struct Model;
}

namespace kp::input {

class TFormXemtheokhung : public QDialog {
public:
    TFormXemtheokhung(const Model& model, TDLFormXemtheokhung& nho, const HelpOpener& help = {},
                      QWidget* parent = nullptr);

private:
    void CapNhatLuoi();
    void Bt_DongYClick();

    const Model& m_model;
    TDLFormXemtheokhung& m_nho;
    QRadioButton* m_trucX;
    QRadioButton* m_trucY;
    QCheckBox* m_chinh;
    QTableWidget* m_grid;
};

} // namespace kp::input
