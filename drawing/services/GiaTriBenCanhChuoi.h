#pragma once
// Dimension values set beside their chain: a value too long for its span that would overlap or touch another
// text where it stands is written past one end of its span instead, as CAD programs set such a text.

#include "platform/cad/model/Document.h"
#include "platform/cad/model/EntityGeometry.h"

namespace kp::drawing {

// The values of the dimensions of `doc` from the entity `dau` on that are too long for their spans and would
// overlap or come within a third of their height of another text, or stand over their own ticks or extension
// lines, where they stand (the small steps of a chain)
// are written beside the chain instead (their `textPosition`): past one end of their span, on either side of
// the line, nearest first, at the first place clear of what the document shows from `dau` on. One with no
// such place stays where it is.
void VietGiaTriBenCanhChuoi(cad::Document& doc, int dau);

// Whether the value of a dimension laid out as `l`, its text frame `f`, fits between the end ticks with a
// tick's clearance on either side. False for a dimension without a line or of no length.
bool GiaTriVuaKhoang(const cad::DimensionLayout& l, const cad::TextFrame& f);

} // namespace kp::drawing
