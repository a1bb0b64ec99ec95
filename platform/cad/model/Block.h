#pragma once
// A named block: figures in block coordinates about a base point, drawn wherever an insert places it (the
// dimension arrow "GachCheo" is one). The document owns its blocks.

#include "platform/cad/model/Entity.h"

#include <string>
#include <vector>

namespace cad {

struct Block {
    std::string name;
    Point3 base;
    std::vector<Entity> entities;

    void clear() { entities.clear(); }
    int count() const { return static_cast<int>(entities.size()); }
};

} // namespace cad
