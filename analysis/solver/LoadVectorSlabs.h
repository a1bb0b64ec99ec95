#pragma once
// Spreading of slab loads onto the members around each loaded slab panel.

#include "analysis/solver/AnalysisModel.h"
#include "analysis/solver/RunContext.h"

#include <cstddef>
#include <ostream>

namespace kp::solver {

// Writes the edge loads of every loaded panel (kind KieuSanCoTai) for case index r (0-based) to the
// member-load file `out`, as loads along global Z (kind 21) on the elements that carry the panel's edges
// (SlabPanelEdges.h: an edge runs between two true corners and its load is laid on its whole chain of
// elements as one load). A panel with four true corners at right angles loads its edges with the
// 45-degree triangles and trapezoids of a two-way slab; any other panel loads each edge with the triangle
// between the edge and its centroid (or a point from which every edge is seen from the inside), a
// triangle peaking at the foot of the perpendicular at the point's distance from the edge's line. The
// outlines lying inside a panel (panelOpenings) are taken out of the edges whose regions hold them, and
// the loads are scaled so that each panel carries exactly its load times its area less its openings.
// The surface load (stored in the project's force per length²) is taken in T/m² and includes 2.5 T/m³ x
// hstlbt x the slab section's thickness in metres when the case has self weight; a panel with a share
// below 1 (panelLoadShare) carries that share of it, each edge in proportion to the part of its region that
// the drawn slab outlines over the panel (panelDrawnParts) cover.
//
// False, with a log line naming the panel (its level and corner nodes) and why, when a loaded panel cannot
// be loaded: a corner is not a node, the panel has no area, an edge has no chain of elements, or the panel
// has self weight and no slab section. A panel from which no point sees every edge from the inside is
// loaded from its centroid with a log line saying so.
class ElementAxesCache;
bool spreadSlabLoads(const AnalysisModel& model, const RunContext& run, std::size_t r, std::ostream& out,
                     ElementAxesCache* axesCache = nullptr);

} // namespace kp::solver
