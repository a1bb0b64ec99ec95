/*
 * Thin drawing helpers that place flat figures at z = 0, and VeCaoDo, which builds a level mark
 * out of them. Most return the new entity so that the caller can set its layer and colour; VeCaoDo
 * sets these itself and returns nothing.
 */
#include "drawing/services/DrawingCommands.h"

#include "drawing/services/LenhVe.h"

#include <cmath>

namespace kp::drawing {

cad::Entity& VeDuongThang2D(cad::Document& doc, double x1, double y1, double x2, double y2) {
    return doc.addLine({x1, y1, 0}, {x2, y2, 0});
}

cad::Entity& VeDimBaDiem(cad::Document& doc, double x1, double y1, double x2, double y2, double x3, double y3) {
    return doc.addDimension3P({x1, y1, 0}, {x2, y2, 0}, {x3, y3, 0});
}

cad::Entity& VeDuongTron(cad::Document& doc, double x, double y, double r) { return doc.addCircle({x, y, 0}, r); }

cad::Entity& VeDimBaDiemTrucTiep(cad::Document& doc, double x1, double y1, double x2, double y2, double x3,
                                 double y3) {
    cad::Entity& e = doc.addAlignedDimension({x1, y1, 0}, {x2, y2, 0}, {x3, y3, 0});
    // Both differences must be tiny: the points then coincide and the dimension would measure
    // nothing. It is hidden rather than left out, so the caller still gets an entity to work with.
    if (std::fabs(x1 - x2) < 0.0001 && std::fabs(y1 - y2) < 0.0001) e.displayState = cad::DisplayState::Hidden;
    return e;
}

cad::Entity& VeHinhChuNhatHaiDiem(cad::Document& doc, double x1, double y1, double x2, double y2) {
    // The sizes keep their sign: a second point left of or below the first gives a negative width
    // or height.
    return doc.addRect({x1, y1, 0}, x2 - x1, y2 - y1);
}

namespace {

void dimensionLine(cad::Document& doc, double x1, double y1, double x2, double y2) {
    cad::Entity& e = cLenhVe::AddLine3D(doc, x1, y1, 0, x2, y2, 0);
    doc.setLayer(e, "Dimension");
    e.color = 0;
}

} // namespace

// Draws the mark with its point at (x, y), mirrored by textLeft. Everything scales with s except
// the triangle, whose legs are t. With s = 2 and x = 0 the left-hand shelf runs from -6 to 2, its
// long arm under the text.
void VeCaoDo(cad::Document& doc, const std::string& text, bool textLeft, double s, double x, double y, double t) {
    if (textLeft)
        dimensionLine(doc, x - 3 * s, y + s, x + s, y + s);
    else
        dimensionLine(doc, x - s, y + s, x + 3 * s, y + s);

    // The shelf lies at y + s, so the text is anchored 0.1s above it on the left and 0.2s on the
    // right.
    cad::Entity& tx = textLeft ? cLenhVe::AddText3D(doc, text, x - 0.1 * s, y + 1.1 * s, s)
                               : cLenhVe::AddText3D(doc, text, x + 0.1 * s, y + 1.2 * s, s);
    cad::TextData& td = *tx.as<cad::TextData>();
    td.style = "DTThuong";
    if (textLeft)
        td.setAlignmentCodes(8, 2);
    else
        td.setAlignmentCodes(100, 0);
    doc.setLayer(tx, "Text");
    tx.color = 0;

    dimensionLine(doc, x, y, x, y + 3 * s);

    // The document fills closed figures only, so the triangle's polyline is closed over its three points.
    const double tip = textLeft ? x + t : x - t;
    cad::Entity& tri = *cLenhVe::AddPolyline2D(doc, {x, x, tip}, {y, y + t, y + t});
    tri.as<cad::PolylineData>()->closed = true;
    doc.setLayer(tri, "Hatch");
    tri.color = 0;
    tri.fill.style = cad::FillStyle::Solid;
    tri.fill.color = 0;

    dimensionLine(doc, x - s, y, x + s, y);
}

} // namespace kp::drawing
