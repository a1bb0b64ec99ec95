/*
 * Thin wrappers that turn plain coordinates into the document's own points and hand them to its
 * add calls, which create the entity. The 2D forms fix z at 0, while the 3D ones other than
 * AddText3D pass the caller's z through. No state is held here: what is drawn lives in the
 * document passed in. The polyline routines return a pointer rather than a reference because they
 * can refuse their input.
 */
#include "drawing/services/LenhVe.h"

#include <cmath>

namespace kp::cLenhVe {

using cad::Point3;

cad::Entity& AddPoint2D(cad::Document& pro, double x, double y) { return pro.addPoint({x, y, 0}); }

cad::Entity& AddText2D(cad::Document& pro, const std::string& text, double x, double y, double height) {
    return pro.addText(text, {x, y, 0}, height);
}

cad::Entity& AddText3D(cad::Document& pro, const std::string& text, double x, double y, double height) {
    return pro.addText(text, {x, y, 0}, height);
}

cad::Entity& AddTextVaoLayer(cad::Document& pro, const std::string& text, const std::string& layer, double x, double y,
                             double z, double height) {
    cad::Entity& e = pro.addText(text, {x, y, z}, height);
    auto* t = e.as<cad::TextData>();
    // The position is written after the alignment codes, so the text ends up anchored at the given
    // point whatever setting the codes does to it. The pointer is used untested, which relies on
    // addText having made an entity that holds TextData.
    t->setAlignmentCodes(2, 0);
    t->position = {x, y, z};
    pro.setLayer(e, layer);
    return e;
}

cad::Entity& AddCircle2D(cad::Document& pro, double x, double y, double radius) {
    return pro.addCircle({x, y, 0}, radius);
}

cad::Entity& AddLine2D(cad::Document& pro, double x1, double y1, double x2, double y2) {
    return pro.addLine({x1, y1, 0}, {x2, y2, 0});
}

cad::Entity& AddLine3D(cad::Document& pro, double x1, double y1, double z1, double x2, double y2, double z2) {
    return pro.addLine({x1, y1, z1}, {x2, y2, z2});
}

cad::Entity& AddEllipse2D(cad::Document& pro, double x, double y, double a, double b) {
    return pro.addEllipse({x, y, 0}, a, b);
}

cad::Entity& AddEllipse3D(cad::Document& pro, double x, double y, double z, double a, double b) {
    return pro.addEllipse({x, y, z}, a, b);
}

cad::Entity& AddRect2D(cad::Document& pro, double x, double y, double width, double height) {
    return pro.addRect({x, y, 0}, width, height);
}

cad::Entity& AddRect3D(cad::Document& pro, double x, double y, double z, double width, double height) {
    return pro.addRect({x, y, z}, width, height);
}

cad::Entity* AddPolyline2D(cad::Document& pro, const std::vector<double>& X, const std::vector<double>& Y) {
    // Checked before anything is added: the loop runs over X and reads Y at the same index, so
    // unequal lists would read past the shorter one or drop points.
    if (X.size() != Y.size()) return nullptr;
    std::vector<Point3> v;
    v.reserve(X.size());
    for (size_t i = 0; i < X.size(); ++i) v.push_back({X[i], Y[i], 0});
    return &pro.addPolyline(std::move(v));
}

cad::Entity* AddPolyline3D(cad::Document& pro, const std::vector<double>& X, const std::vector<double>& Y,
                           const std::vector<double>& Z) {
    // Comparing both other lists with X is enough, since X alone sets the loop's range.
    if (X.size() != Y.size() || X.size() != Z.size()) return nullptr;
    std::vector<Point3> v;
    v.reserve(X.size());
    for (size_t i = 0; i < X.size(); ++i) v.push_back({X[i], Y[i], Z[i]});
    return &pro.addPolyline3D(std::move(v));
}

Diem3D TaoDiem3D(double x, double y, double z) { return {x, y, z}; }

void LayToaDoDiem3D(const Diem3D* point, double& x, double& y, double& z) {
    if (!point) return;
    x = (*point)[0];
    y = (*point)[1];
    z = (*point)[2];
}

} // namespace kp::cLenhVe

namespace kp {

double TinhGocXoay(double Xd, double Yd, double Xc, double Yc) {
    // 1.57, not pi/2: texts along vertical lines are turned by exactly this value.
    if (std::fabs(Xc - Xd) <= 0.001) return 1.57;
    // The divisor is larger than 0.001 in size here. From (0,0) to (100,100) the slope is 1 and
    // the angle about 0.785; the reversed line divides -100 by -100 and gets the same. A line
    // leaning just left of vertical, such as (0,0) to (-1,1000), gives about -1.57, so the sign
    // flips across the vertical.
    return std::atan((Yc - Yd) / (Xc - Xd));
}

} // namespace kp
