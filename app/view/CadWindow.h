#pragma once
// A window that hosts one CAD view filling its client area, with the view engine's control over it. The
// model view windows and the detail-drawing window derive from it.

#include "app/view/CadViewControl.h"

#include <QWidget>

namespace cad {
class CadView;
}

namespace kp {

class CadWindow : public QWidget {
    Q_OBJECT
public:
    // `viewName` becomes the CAD view's objectName; the client area starts at width x height pixels.
    CadWindow(const QString& caption, const QString& viewName, int width, int height, QWidget* parent = nullptr);

    cad::CadView& view() { return *m_view; }
    CadViewControl& control() { return m_control; }

private:
    cad::CadView* m_view;
    CadViewControl m_control;
};

// The 2D view window: control VD2D, caption "Hiển thị không gian 2D" while no project is drawn.
class TForm2D : public CadWindow {
    Q_OBJECT
public:
    explicit TForm2D(QWidget* parent = nullptr);
};

// The 3D view window: control VD3D, caption "Hiển thị không gian 3D" while no project is drawn.
class TForm3D : public CadWindow {
    Q_OBJECT
public:
    explicit TForm3D(QWidget* parent = nullptr);
};

// The detail-drawing window: control VDBanVe, caption "Thể hiện bản vẽ chi tiết".
class TFrmBanVe : public CadWindow {
    Q_OBJECT
public:
    explicit TFrmBanVe(QWidget* parent = nullptr);
};

} // namespace kp
