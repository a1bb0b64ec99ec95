#pragma once
// The elevation frame of one continuous beam in the beam detail drawing: support axes with their bubbles,
// span and stirrup-zone dimensions, the outline of the spans, the depth dimension and the level mark at the
// right end, the title and the overall length; and the small figures of the same drawing (axis bubble, end
// of a column stub, break line, three-point arc). Values are drawing units (millimetres).

#include "drawing/beams/TrangThaiVeDam.h"
#include "platform/cad/model/Document.h"
#include "shared/detailing/Kdamlt.h"

#include <string>

namespace kp::drawing {

// Axis bubble hanging below (x, y): a circle of radius 2H on "Axis" and the name in it; nothing for an
// empty name.
void VeTrucDam(cad::Document& doc, const TrangThaiVeDam& st, const std::string& name, double x, double y);

// End symbol of a column stub of width `c` whose left face is at x, at level y. `kind` 1 is a round column;
// `f` the support shape code; `underside` 1 for a stub below the beam.
void VeDauCotCat(cad::Document& doc, int kind, double c, double x, double y, int f, int underside);

// The vertical break line of size c at (x, y) on "NetCat", returned to the caller.
cad::Entity& VeNetCat(cad::Document& doc, double c, double x, double y);

// The arc from a through b to c on the active layer; null when the points lie on one line.
cad::Entity* VeCungBaDiem(cad::Document& doc, double xa, double ya, double xb, double yb, double xc, double yc);

// A level part of a beam (mm) as the level mark writes it: metres with three decimals, "%%p" before zero,
// "+" before a rise, "-" before a fall ("%%p0.000", "+3.300", "-1.500"); a part that is not a number as it
// stands.
std::string ChuCaoDo(const std::string& part);

// The level mark with its texts from `CaoDoDam` (comma-separated levels in mm) at x_L, base level y0.
void VeCaoDoDam(cad::Document& doc, const TrangThaiVeDam& st, const std::string& CaoDoDam, double xL, double y0);

// Draws the bars (ThepDam.h) and around them the elevation frame of `beam` (index `index` in the storey's
// beams) with its origin at (X0, Y0) and returns the base level of the next beam; a beam not shown returns Y0 and is left as it was. The frame works
// on a copy of the beam that is written back at the end (with the free ends' column offsets cleared).
double VeChiTietDam(cad::Document& doc, TrangThaiVeDam& st, int index, kp::Kdamlt& beam, double X0, double Y0);

} // namespace kp::drawing
