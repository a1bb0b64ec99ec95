#include "app/shell/Tfrmtientrinh.h"

#include <QHBoxLayout>
#include <QProgressBar>

namespace kp {

// Title only: no close, minimise or maximise box, so the stage cannot be dismissed while it runs.
Tfrmtientrinh::Tfrmtientrinh(QWidget* parent)
    : ProgressWindow(parent, Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("frmtientrinh");
    setWindowTitle(QStringLiteral("Tiến trình"));
    QProgressBar* bar = ProgressBar1();
    bar->setFixedSize(410, 18);
    bar->setTextVisible(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 9, 6, 6);
    layout->addWidget(bar);
    setFixedSize(424, 33);
}

} // namespace kp
