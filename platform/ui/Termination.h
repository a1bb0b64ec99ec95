#pragma once
// Whether long work is to stop: the user's "Huỷ bỏ" on its progress, or the program asked to end.

#include "platform/ui/Progress.h"

namespace ui {

// The program has been asked to end (a termination signal: SIGTERM at a logout, `kill`, Ctrl+C). The shell's
// signal thread calls requestTermination(); the flag stays set until the process ends.
void requestTermination();
bool terminationRequested();

// The one question long work (a drawing, an export, a print, a save, an open) asks between its parts, at least
// every half second of its work: true when the user asked `progress` to stop ("Huỷ bỏ"; none: no one can) or
// the program has been asked to end. Work that stops so leaves what it writes whole or absent.
bool stopRequested(const Progress* progress);

} // namespace ui
