#include "drawing/Norvikcad.h"

namespace norvikcad {

void StartDtDrawDll(LibraryState& state) {
    // Numbers are formatted without the locale everywhere in the library (formatNumber, std::to_chars), so the
    // number format needs no setting of its own.
    state = LibraryState{};
}

} // namespace norvikcad
