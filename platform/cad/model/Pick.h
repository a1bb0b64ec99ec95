#pragma once
// Picking an entity under a cursor, in any projection: the caller maps model points to the plane the cursor
// lives in (screen pixels for a view, plan x/y for the document itself).

#include "platform/cad/model/Entity.h"

#include <functional>

namespace cad {

class Document;

using Projection = std::function<Point3(const Point3&)>; // result x, y used; z ignored

// The last-added entity whose projected outline lies within `tolerance` of `cursor` (inside counts for texts,
// filled figures and hatches). Hidden entities and entities on hidden or locked layers are skipped, and so
// are the entities `skip` rejects when given. kNoHandle when none.
Handle pickEntity(const Document& doc, const Projection& project, Point3 cursor, double tolerance,
                  const std::function<bool(const Entity&)>& skip = {});

// Distance in the projection from `cursor` to the entity's outline (0 inside an area); infinity for an empty
// outline.
double projectedDistance(const Entity& e, const Document& doc, const Projection& project, Point3 cursor);

} // namespace cad
