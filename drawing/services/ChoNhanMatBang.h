#pragma once
// Free places for the labels of the structural plans (column names on their leaders, beam names along their
// beams, the width of a strip footing): the figures a plan already shows, read once as obstacles of the
// callout search (ChoGhiChu), turned into a label's own frame when it reads along a turned beam, and the
// test that keeps a leader from running across a line of the plan.

#include "drawing/services/ChoGhiChu.h"
#include "platform/cad/model/Document.h"

#include <vector>

namespace kp::drawing {

// The obstacles `o` seen in the frame turned by `goc` radians about (x0, y0): the plan turned by -goc, so a
// label reading at angle `goc` there reads level here. Boxes (texts, outlines) become the boxes around their
// turned corners.
VatCanGhiChu XoayVatCan(const VatCanGhiChu& o, double x0, double y0, double goc);

// Whether a leader of the segments `doan` meets one of the lines of `o`. Its first point is where it points
// to (the corner of a column, say) and may lie on a line there: only what lies past it counts.
bool DuongCatDuong(const std::vector<HinhGhiChu::Doan>& doan, const VatCanGhiChu& o);

// The box of the text `t` as `doc` would measure it, without adding it to the document.
cad::Extents HopChu(const cad::Document& doc, const cad::TextData& t);

// Where a dimension's text stands when written beside it instead of between its arrows: past the arrow at its
// first point (`sauDiemDau`) or its second by a quarter of its height, on the dimension line carried on, as high
// over the line as the style sets it, reading along the line; or, `xoay`, turned to read across the line (along
// a strip the dimension crosses), centred on it, where there is no room for the text's length along it.
cad::TextData ChuKichThuocBenNgoai(const cad::Document& doc, const cad::DimensionData& d, bool sauDiemDau,
                                   bool xoay = false);

// Places the dimension `d`'s own text where `t` stands (its box the same, its angle that of `t`): by its middle
// point, and by its angle when that is not the one along the dimension line.
void DatChuKichThuoc(const cad::Document& doc, cad::DimensionData& d, const cad::TextData& t);

// The obstacles of `o` whose boxes meet `vung`: those a label searched for within it may meet.
VatCanGhiChu VatCanTrongVung(const VatCanGhiChu& o, const cad::Extents& vung);

} // namespace kp::drawing
