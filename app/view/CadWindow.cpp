#include "app/view/CadWindow.h"

#include "app/view/ModelViews.h"
#include "platform/cad/view/CadView.h"

#include <QVBoxLayout>

namespace kp {

namespace {
cad::CadView* makeView(QWidget* owner, const QString& name) {
    auto* view = new cad::CadView(owner);
    view->setObjectName(name);
    return view;
}
} // namespace

CadWindow::CadWindow(const QString& caption, const QString& viewName, int width, int height, QWidget* parent)
    : QWidget(parent), m_view(makeView(this, viewName)), m_control(*m_view, this) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    resize(width, height);
}

TForm2D::TForm2D(QWidget* parent)
    : CadWindow(QString::fromUtf8(ModelViews::kCaption2D), QStringLiteral("VD2D"), 699, 381, parent) {
    setObjectName(QStringLiteral("TForm2D"));
}

TForm3D::TForm3D(QWidget* parent)
    : CadWindow(QString::fromUtf8(ModelViews::kCaption3D), QStringLiteral("VD3D"), 658, 445, parent) {
    setObjectName(QStringLiteral("TForm3D"));
}

TFrmBanVe::TFrmBanVe(QWidget* parent)
    : CadWindow(QString::fromUtf8("Thể hiện bản vẽ chi tiết"), QStringLiteral("VDBanVe"), 675, 373, parent) {
    setObjectName(QStringLiteral("TFrmBanVe"));
}

} // namespace kp
