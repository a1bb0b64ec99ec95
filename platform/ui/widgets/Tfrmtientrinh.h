#pragma once
// The drawing library's progress window: the ui::Progress that the program hands to the long drawing exports
// (the structural plans, the beam and column drawings) and to printing (the reports, the drawing, the report
// component's windows). A top-most tool window without border icons, centred,
// whose title is the caption of the running stage ("Tiến trình" until one begins), holding the bar
// ProgressBar1 (410 x 18 at 8, 9) and under it the button "&Huỷ bỏ" (Bt_Huy), which asks the drawing to stop
// at its next step: the command then puts back what the drawing window showed. A text of the stage (the pages
// of a print: "Trang 12/380") shows on the bar. Shown modal, so that nothing
// else is started while a drawing is made; taken off the screen at the end of each stage.

#include "platform/ui/widgets/ProgressWindow.h"

class QCloseEvent;
class QPushButton;

namespace kp {

class Tfrmtientrinh : public ProgressWindow {
    Q_OBJECT
public:
    explicit Tfrmtientrinh(QWidget* parent = nullptr);

    // A stage begun with the window off the screen (a new drawing) has the button ready again; every stage
    // begins with no text on the bar.
    void begin(const std::string& caption, long long maximum) override;
    // Shows `text` on the bar (none: the bar alone).
    void text(const std::string& text) override;

    QPushButton* Bt_Huy() const { return m_huy; }

protected:
    // A close asked for otherwise than by the button (the window has no close box) is refused: only "&Huỷ bỏ"
    // stops a drawing, and the window goes at the end of its stage.
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* m_huy;
};

} // namespace kp
