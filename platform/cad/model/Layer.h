#pragma once
// A layer of a CAD document. Entities on a locked layer cannot be picked with the mouse (program code still
// edits them); entities on a hidden layer are neither drawn nor picked.

#include <string>

namespace cad {

struct Layer {
    std::string name;
    int color = 7;     // colour index 1..255
    bool locked = false;
    bool hidden = false;
    int lineType = 0;  // line-type code, see LineTypes.h
};

} // namespace cad
