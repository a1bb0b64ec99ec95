#pragma once
// The plan model read from a result database of the sibling analysis program (an SQLite file; a Jet file is
// converted to SQLite by the caller before it comes here): one plan per level line of the database with its
// beam spans and their required steel, its column nodes with sections and required steel and its slab
// data, then the axes and the plan settings. Coordinates and levels are kept in the database's own units;
// only section sizes are multiplied by `scale`.

#include "drawing/services/LibraryState.h"

#include <cstddef>
#include <string>

namespace kp::drawing {

// Reads `sqlitePath` into the plan model of `state`. False when the database has no level line: the plans
// are then left as they were, the axes and settings are still set. A failing read (no database, a missing
// table or column, a value that is not a number) raises std::runtime_error naming what failed and leaves
// `state` as it was; values of the database are always bound to the statements, never written into them.
bool docDuLieuFileVesk(LibraryState& state, const std::string& sqlitePath, double scale);

// The label of the x axis at `index` (from 0): "A" to "Z", then "AA", "AB", and on.
std::string nhanTrucX(std::size_t index);

} // namespace kp::drawing
