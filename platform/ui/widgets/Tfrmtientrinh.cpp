#include "platform/ui/widgets/Tfrmtientrinh.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kp {

// Title only: no close, minimise or maximise box, so the stage cannot be dismissed while it runs; "&Huỷ bỏ"
// stops it.
Tfrmtientrinh::Tfrmtientrinh(QWidget* parent)
    : ProgressWindow(parent, Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_huy(new QPushButton(QStringLiteral("&Huỷ bỏ"), this)) {
    setObjectName("frmtientrinh");
    setWindowTitle(QStringLiteral("Tiến trình"));
    QProgressBar* bar = ProgressBar1();
    bar->setFixedSize(410, 18);
    bar->setTextVisible(false);
    m_huy->setObjectName("Bt_Huy");
    m_huy->setFixedSize(80, 25);
    m_huy->setAutoDefault(false);
    connect(m_huy, &QPushButton::clicked, this, [this] {
        yeuCauHuy();
        m_huy->setEnabled(false); // once is enough: the drawing stops at its next step
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 9, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(bar);
    auto* nut = new QHBoxLayout;
    nut->addStretch();
    nut->addWidget(m_huy);
    nut->addStretch();
    layout->addLayout(nut);
    setFixedSize(424, 64);
    coTheHuy();
}

void Tfrmtientrinh::begin(const std::string& caption, long long maximum) {
    if (!isVisible())
        m_huy->setEnabled(true);
    ProgressBar1()->setTextVisible(false);
    ProgressWindow::begin(caption, maximum);
}

void Tfrmtientrinh::text(const std::string& text) {
    QProgressBar* bar = ProgressBar1();
    // Painted with the next refresh, as a step is: a text for every page of a long print costs no painting.
    bar->setUpdatesEnabled(false);
    bar->setFormat(QString::fromStdString(text));
    bar->setTextVisible(!text.empty());
    bar->setUpdatesEnabled(true);
}

void Tfrmtientrinh::closeEvent(QCloseEvent* event) {
    event->ignore();
}

} // namespace kp
