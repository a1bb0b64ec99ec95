/*
 * Stacks a label over the base class's progress bar; the stage captions and the later texts of the
 * stage both go into that one label, so a new one replaces what stood there before.
 */
#include "app/shell/Tformbaocao.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace kp {

Tformbaocao::Tformbaocao(QWidget* parent) : ProgressWindow(parent), m_label(new QLabel(this)) {
    setObjectName("formbaocao");
    setWindowTitle(QStringLiteral("In báo cáo"));
    m_label->setObjectName("LblBaocao");
    ProgressBar1()->setMinimumWidth(360);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(ProgressBar1());
}

void Tformbaocao::text(const std::string& text) {
    m_label->setText(QString::fromStdString(text));
    refresh();
}

void Tformbaocao::showCaption(const QString& caption) { m_label->setText(caption); }

} // namespace kp
