#pragma once
// The drawing library's progress window: the ui::Progress that the program hands to the long drawing exports
// (the structural plans, the beam and column drawings). A top-most tool window without border icons, centred,
// whose title is the caption of the running stage ("Tiến trình" until one begins), holding the bar
// ProgressBar1 only (client area 424 x 33, the bar 410 x 18 at 8, 9). Shown without being modal; taken off
// the screen at the end of each stage.

#include "app/shell/ProgressWindow.h"

namespace kp {

class Tfrmtientrinh : public ProgressWindow {
    Q_OBJECT
public:
    explicit Tfrmtientrinh(QWidget* parent = nullptr);
};

} // namespace kp
