#pragma once
// The two grids of a column section and the placement of its bars and stirrup corners on them.
//
// A rectangular section names each bar by a grid row (`idh`, 1 to `slth`, along the depth) and a grid column
// (`idc`, 1 to `sltb`, along the width), and each stirrup corner likewise. The bar grid holds the bar centres,
// 0.75·d inside the stirrup line on the outer lines; the stirrup grid holds the stirrup corners, on the
// stirrup line (`a` from the faces) on the outer lines and through the bar centres on the inner ones.
// Coordinates are millimetres from the lower-left corner of the section, x across the width, y up.

#include "shared/detailing/KDuLieuCot.h"

#include <vector>

namespace kp::drawing {

struct DiemLuoi {
    double x = 0;
    double y = 0;
};

// Grid points indexed [row][column]; row 0 and column 0 are unused. A grid of a section has `slth` + 1 rows of
// `sltb` + 1 points.
using LuoiThep = std::vector<std::vector<DiemLuoi>>;

// The bar grid for the drawing bar diameter `d`. Under `kbt` 1 the lower half of the rows lies in layers `al`
// apart from the bottom face, the upper half from the top face, and an odd middle row at `hmc`/2; under `kbt` 2
// the rows are spread evenly over the depth; any other `kbt` writes no y (0). A single grid line (one column,
// or one row under `kbt` 2) lies at the middle of the section.
LuoiThep TinhtoadoLuoiThepDoc(const KmcThepCot& section, double d);

// The stirrup grid: as the bar grid, except that the first and last lines lie on the stirrup line.
LuoiThep TinhtoadoLuoiThepDai(const KmcThepCot& section, double d);

// Places the bars and stirrup corners of `section` (its drawing coordinates `xVe`, `yVe`) at scale `s`, in this
// order: bar grid, bars, stirrup grid, corners. Rectangular section: each bar or corner whose row lies in 1 to
// `slth` (and column in 1 to `sltb`) takes its grid node times `s`; the others keep their coordinates; the
// results are measured from the lower-left corner. Round section (`bmc` above 0, `hmc` 0): bar i lies on the
// circle of radius `bmc`/2 - a - 0.75·d at the angle 2π(i - 1)/`sthep` + 3π/2, measured from the centre, and the
// stirrup points lie 0.6·d (stirrups) or 0.75·d (ties) outside the bars they name, with x measured from the left
// end of the section (half the diameter added). A stirrup point naming no bar keeps its coordinates.
void DatThepVaoLuoi(KmcThepCot& section, double d, double s);

// True for a round section: `bmc` above 0 and `hmc` 0.
bool laMatCatTron(const KmcThepCot& section);

} // namespace kp::drawing
