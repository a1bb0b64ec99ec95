#pragma once
// A CAD view zoomed while its window is still being laid out is zoomed for a size it does not keep. This
// helper makes the window's zoom again each time the view takes a new size.

#include <functional>

class QWidget;

namespace kp::reinforcement {

// After each resize of `view` (once the event queue has settled, one call for a burst of resizes) `zoom`
// is called. The watcher is a child of `view` and ends with it.
void zoomAgainOnResize(QWidget* view, std::function<void()> zoom);

} // namespace kp::reinforcement
