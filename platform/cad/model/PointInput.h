#pragma once
// The user's point requests, as the drawing code sees them. The view widget implements this interface, so
// code that asks for points knows no widget. Both requests run to completion before they return and give
// nothing when the user cancels (Escape, or another command).

#include "platform/cad/model/Geometry.h"

#include <optional>
#include <string>

namespace cad {

class PointInput {
public:
    virtual ~PointInput() = default;
    // One point picked by the user; `prompt` may be shown in a status line.
    virtual std::optional<Point3> getPoint(const std::string& prompt) = 0;
    // A second point, with a rubber-band line drawn from `base` to the cursor while the user picks it.
    virtual std::optional<Point3> getSecondPoint(Point3 base, const std::string& prompt) = 0;
};

} // namespace cad
