#pragma once
// The part of a name that places a point against one direction's architectural axes: the footing names
// ("M B-2_3") and the per-line naming of columns, beams and tie beams read their x and y parts this way.

#include "shared/model/KTrucKT.h"

#include <string>
#include <vector>

namespace kp {

struct AxisPart {
    enum class Kind {
        NamedAxis,   // on an axis with a name: the text is the name
        UnnamedAxis, // on an axis with an empty name: the text is its position in the array, from 0
        Between,     // between two consecutive axes: their names joined by "_"
        Nowhere      // beyond the outermost axis, or too few axes: empty text
    };
    Kind kind = Kind::Nowhere;
    std::string text;
};

// `coord` (project length unit) against `axes` in array order (every axis counts, shown or not), with
// the tolerance `tol` (project length unit, the bound itself included):
//  - on an axis: the first axis within tol;
//  - between: the first pair k, k+1 with ToaDo(k) < coord < ToaDo(k+1), strictly; an axis of the pair
//    whose name is empty is stood in for by the nearest named axis beyond it (k-1, k-2 ... down to 0 on
//    the lower side, k+2, k+3 ... on the upper side), so that neither side of "_" stays empty; when a
//    side finds no named axis, the pair's own names are used ("_" alone when both are empty);
//  - nowhere: empty text.
AxisPart axisPart(const std::vector<KTrucKT>& axes, double coord, double tol);

} // namespace kp
