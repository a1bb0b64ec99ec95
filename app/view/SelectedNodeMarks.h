#pragma once
// Selected nodes in the model views. A selected node's symbol only changes its outline colour, and in the 2D
// plan a column symbol is green already, so the node markers ("Temp" points, one per selected node) are also
// drawn over the finished drawing as rings of one distinct colour and a size fixed on screen: as large as the
// node symbol or larger whatever the zoom, and above every label and leader.

#include "platform/cad/view/CadView.h"

#include <QColor>

class QPainter;

namespace kp {

// The colour of the rings (orange: no layer of the model views uses it).
QColor mauDauNutChon();
// The ring's radius in pixels for a node symbol whose side is `canhPx` pixels on screen.
double banKinhDauNutChon(double canhPx);
// Draws a ring at every shown point on layer "Temp" of `doc`, sized by the largest node symbol (entities of
// layer "Nut") on screen.
void veDauNutChon(QPainter& p, const cad::Viewport& vp, const cad::Document& doc);

// The CAD view of the 2D and the 3D model view: the drawing, then the rings.
class CadViewDauNut final : public cad::CadView {
public:
    using cad::CadView::CadView;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kp
