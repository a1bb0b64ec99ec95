#pragma once
// Object snaps of the point input: node (end points, vertices, point entities, centres, corners), midpoint,
// perpendicular from a base point and intersection of lines, found near the cursor on screen; and the
// orthogonal constraint.

#include "platform/cad/model/Document.h"
#include "platform/cad/render/Viewport.h"

#include <optional>

namespace cad {

struct SnapResult {
    Point3 point;
    SnapFlag kind = SnapNode;
};

// The snap point nearest to `cursor` (screen pixels) within `aperture` pixels among the kinds set in
// `snapMode` (sum of SnapFlag). Perpendicular needs `base`. Hidden entities and hidden layers are skipped;
// locked layers take part. Nothing when no candidate is within reach.
std::optional<SnapResult> findSnap(const Document& doc, const Viewport& viewport, Point3 cursor, int snapMode,
                                   const std::optional<Point3>& base, double aperture);

// `p` moved onto the horizontal or the vertical through `base`, whichever is nearer to it (plan x, y).
Point3 orthoPoint(Point3 base, Point3 p);

} // namespace cad
