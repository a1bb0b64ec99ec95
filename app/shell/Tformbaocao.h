#pragma once
// The progress window of long operations (reading and writing a project, the archive): a top-most tool
// window, not modal, with the label LblBaocao over the bar ProgressBar1; the label shows the stage's caption
// and then the texts of the stage.

#include "platform/ui/widgets/ProgressWindow.h"

class QLabel;

namespace kp {

class Tformbaocao : public ProgressWindow {
    Q_OBJECT
public:
    explicit Tformbaocao(QWidget* parent = nullptr);

    void text(const std::string& text) override;

protected:
    void showCaption(const QString& caption) override;

private:
    QLabel* m_label;
};

} // namespace kp
