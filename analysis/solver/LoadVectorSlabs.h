#pragma once
// Spreading of slab loads onto the members around each loaded slab panel.

#include "analysis/solver/AnalysisModel.h"
#include "analysis/solver/RunContext.h"

#include <cstddef>
#include <ostream>

namespace kp::solver {

// Writes the edge loads of every loaded panel (kind KieuSanCoTai) for case index r (0-based) to the
// member-load file `out`. A rectangular four-edge panel loads its edges with the 45-degree triangles and
// trapezoids of a two-way slab; any other panel loads each edge with a triangle whose peak lies at the
// foot of the perpendicular from the panel's centroid, of height q x its distance. The surface load
// includes 2.5 x hstlbt x thickness when the case has self weight. False, with a log line, when a panel
// with self weight has no slab section; a loaded panel without members on all its edges is skipped with
// a log line.
class ElementAxesCache;
bool spreadSlabLoads(const AnalysisModel& model, const RunContext& run, std::size_t r, std::ostream& out,
                     ElementAxesCache* axesCache = nullptr);

} // namespace kp::solver
