#pragma once
// The entity routines of the drawings: each adds one figure to a document's active layer (with its current
// colour and text style) and returns it, so that the caller can set its layer, colour or label. Values are
// drawing units (millimetres). The program's views and the drawing library both draw through these.
//
// A document has no screen: a view that shows it repaints on its own, so the routines do not ask for it.

#include "platform/cad/model/Document.h"

#include <array>
#include <string>
#include <vector>

namespace kp::cLenhVe {

using Diem3D = std::array<double, 3>;

cad::Entity& AddPoint2D(cad::Document& pro, double x, double y);
cad::Entity& AddText2D(cad::Document& pro, const std::string& text, double x, double y, double height);
// The text always lies at z = 0.
cad::Entity& AddText3D(cad::Document& pro, const std::string& text, double x, double y, double height);
// A text at (x, y, z), ending at its insertion point (placement codes 2 and 0), on the named layer.
cad::Entity& AddTextVaoLayer(cad::Document& pro, const std::string& text, const std::string& layer, double x, double y,
                             double z, double height);
cad::Entity& AddCircle2D(cad::Document& pro, double x, double y, double radius);
cad::Entity& AddLine2D(cad::Document& pro, double x1, double y1, double x2, double y2);
cad::Entity& AddLine3D(cad::Document& pro, double x1, double y1, double z1, double x2, double y2, double z2);
// An ellipse with the axis values a (along x) and b (along y).
cad::Entity& AddEllipse2D(cad::Document& pro, double x, double y, double a, double b);
cad::Entity& AddEllipse3D(cad::Document& pro, double x, double y, double z, double a, double b);
// A rectangle with its corner at (x, y[, z]) and the signed width and height.
cad::Entity& AddRect2D(cad::Document& pro, double x, double y, double width, double height);
cad::Entity& AddRect3D(cad::Document& pro, double x, double y, double z, double width, double height);
// An open polyline through the points; null (nothing added) when the lists differ in length. Empty lists of
// equal length add a polyline without vertices.
cad::Entity* AddPolyline2D(cad::Document& pro, const std::vector<double>& X, const std::vector<double>& Y);
cad::Entity* AddPolyline3D(cad::Document& pro, const std::vector<double>& X, const std::vector<double>& Y,
                           const std::vector<double>& Z);

// The names the beam drawings use for the same routines: one implementation each.
inline cad::Entity& VeDuongThang3D(cad::Document& pro, double x1, double y1, double z1, double x2, double y2,
                                   double z2) {
    return AddLine3D(pro, x1, y1, z1, x2, y2, z2);
}
inline cad::Entity* VePolyline(cad::Document& pro, const std::vector<double>& X, const std::vector<double>& Y) {
    return AddPolyline2D(pro, X, Y);
}
inline cad::Entity& VeHinhChuNhat(cad::Document& pro, double x, double y, double width, double height) {
    return AddRect2D(pro, x, y, width, height);
}
inline cad::Entity& VeChu(cad::Document& pro, const std::string& text, double x, double y, double height) {
    return AddText3D(pro, text, x, y, height);
}

Diem3D TaoDiem3D(double x, double y, double z);
// Reads the point back; an empty point (a null pointer) leaves the outputs as they were.
void LayToaDoDiem3D(const Diem3D* point, double& x, double& y, double& z);

} // namespace kp::cLenhVe

namespace kp {

// Angle in radians of the line from (Xd, Yd) to (Xc, Yc) for placing texts along it: 1.57 when the line is
// vertical within 0.001, else the arctangent of its slope (between -pi/2 and pi/2; a line and its reverse give
// the same angle).
double TinhGocXoay(double Xd, double Yd, double Xc, double Yc);

} // namespace kp
