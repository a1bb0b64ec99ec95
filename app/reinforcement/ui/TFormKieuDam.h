#pragma once
// "Định dạng kiểu dầm": a view of the project's beams with the toolbar "Công cụ" (the view's zooms and pan,
// and the two beam-kind items) and the buttons Bt_DongY, Bt_Huybo, Bt_TroGiup. It changes nothing: the
// beam-kind items and Bt_DongY have no action, and Bt_Huybo (or closing the window) ends the dialog with
// the cancel result. The main window shows it modally from "Chuyển đổi kiểu dầm" and reads nothing back.

#include "shared/model/Model.h"

#include <QDialog>

class QToolBar;

namespace cad {
class CadView;
}

namespace kp {

class TFormKieuDam : public QDialog {
    Q_OBJECT
public:
    // `HSmm`: millimetres per model length unit (the view draws in millimetres, as the model views do).
    TFormKieuDam(const Model& model, double HSmm, QWidget* parent = nullptr);

    cad::CadView& VDPro() { return *m_view; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void veDam(const Model& model, double HSmm);
    void toanBo();

    cad::CadView* m_view = nullptr;
    QToolBar* m_congCu = nullptr;
    bool m_daHien = false;
};

} // namespace kp
