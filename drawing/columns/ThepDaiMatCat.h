#pragma once
// The stirrups, ties and hoops of one column cross-section, with the callouts of all but the first stirrup
// (the bar-labelling layout names the first one).

#include "drawing/columns/TrangThaiMatCat.h"
#include "shared/detailing/KDuLieuCot.h"

namespace kp::drawing {

// Draws the stirrups of `section` (its corners placed, measured from the lower-left corner of the section, or
// for a round section from its left end) around the centre (X, Y): closed stirrups as outlines (a diamond grown
// at its extreme points, with an inclined callout; inner stirrups with a callout to the right, or connectors
// to the left while `GhiChuDaiBenTrai`), ties with hooks of 2·d (the first vertical and the first horizontal tie
// of a rectangular section labelled, every vertical tie of a round one), hoops as circles on the stirrup line.
// Outlines go on "Steel" in colour 0 with the pen width 0.5·d. Nothing is drawn without stirrups.
void VeThepDaiMC(TrangThaiMatCat& st, const KmcThepCot& section, double X, double Y);

} // namespace kp::drawing
