#include "app/shell/Tformbaocao.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace kp {

Tformbaocao::Tformbaocao(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_label(new QLabel(this)), m_bar(new QProgressBar(this)) {
    setObjectName("formbaocao");
    setWindowTitle(QStringLiteral("In báo cáo"));
    m_label->setObjectName("LblBaocao");
    m_bar->setObjectName("ProgressBar1");
    m_bar->setRange(0, 100);
    m_bar->setMinimumWidth(360);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
}

void Tformbaocao::begin(const std::string& caption, long long maximum) {
    const QString c = QString::fromStdString(caption);
    setWindowTitle(c);
    m_label->setText(c);
    m_bar->setRange(0, static_cast<int>(std::clamp<long long>(maximum, 0, 1 << 30)));
    m_bar->setValue(0);
    if (!isVisible()) {
        adjustSize();
        if (QScreen* s = QApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
        show();
    }
    refresh();
}

void Tformbaocao::step(long long position) {
    m_bar->setValue(static_cast<int>(std::clamp<long long>(position, 0, m_bar->maximum())));
    refresh(false);
}

void Tformbaocao::text(const std::string& text) {
    m_label->setText(QString::fromStdString(text));
    refresh();
}

void Tformbaocao::end() {
    hide();
    refresh();
}

void Tformbaocao::refresh(bool always) {
    if (!always && m_sinceRefresh.isValid() && m_sinceRefresh.elapsed() < 40) return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_sinceRefresh.restart();
}

} // namespace kp
