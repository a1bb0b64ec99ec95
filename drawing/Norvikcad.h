#pragma once
// Norvikcad: the drawing library. It takes in the program's model as a plan model by storey, recognises the
// continuous beams of a storey and builds their detailing records, and (in later parts) arranges bars and
// draws structural plans and detail drawings into CAD documents.
//
// Every export takes the library state (drawing/services/LibraryState.h) as its first argument: the program
// owns one for its run and passes it to each call; nothing else is kept between calls. Exports run one at a
// time on the caller's thread. No exception leaves an export. Texts are UTF-8; numbers are written and read
// without the locale ("." decimal separator). Messages go through the notifier of platform/ui.

#include "drawing/services/LibraryState.h"

namespace norvikcad {

using kp::drawing::LibraryState;

// Puts `state` to its load values and fixes the library's number format ("." decimal separator, ","
// thousands separator). The program calls it once at start-up.
void StartDtDrawDll(LibraryState& state);

} // namespace norvikcad
