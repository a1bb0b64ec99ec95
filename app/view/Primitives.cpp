// Drawing primitives of the view object: single figures on a view's active layer, in drawing units.

#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "drawing/services/LenhVe.h"

namespace kp {

cad::Entity* TDoHoa::P_Lines(ViewControl& objVdraw, const std::vector<double>& x, const std::vector<double>& y) {
    return cLenhVe::AddPolyline2D(objVdraw.document(), x, y);
}

cad::Entity& TDoHoa::P_Lines(ViewControl& objVdraw, const std::vector<double>& x, const std::vector<double>& y,
                             const std::vector<double>& z) {
    if (cad::Entity* e = cLenhVe::AddPolyline3D(objVdraw.document(), x, y, z)) return *e;
    // A reference cannot be null, so when AddPolyline3D yields nothing an empty polyline is added
    // to the document and returned. The caller then holds an entity without points that stays in
    // the drawing.
    return objVdraw.document().addPolyline3D({});
}

// Asks for no repaint, unlike the two overloads that take plain numbers; the caller repaints after
// its last line.
cad::Entity& TDoHoa::Lines(ViewControl& objVdraw, PointStyle p1, PointStyle p2) {
    return cLenhVe::AddLine3D(objVdraw.document(), p1.x, p1.y, p1.z, p2.x, p2.y, p2.z);
}

// Repaints before returning, so a label or colour set on the returned entity, as Create2Dview
// does, comes after that repaint and needs a later one.
cad::Entity& TDoHoa::Lines(ViewControl& objVdraw, double Xd, double Yd, double Xc, double Yc) {
    cad::Entity& e = cLenhVe::AddLine2D(objVdraw.document(), Xd, Yd, Xc, Yc);
    objVdraw.repaint();
    return e;
}

cad::Entity& TDoHoa::Lines(ViewControl& objVdraw, double Xd, double Yd, double Zd, double Xc, double Yc, double Zc) {
    cad::Entity& e = cLenhVe::AddLine3D(objVdraw.document(), Xd, Yd, Zd, Xc, Yc, Zc);
    objVdraw.repaint();
    return e;
}

cad::Entity& TDoHoa::Circle(ViewControl& objVdraw, double Xt, double Yt, double BanKinh) {
    cad::Entity& e = cLenhVe::AddCircle2D(objVdraw.document(), Xt, Yt, BanKinh);
    objVdraw.repaint();
    return e;
}

cad::Entity& TDoHoa::Circle(ViewControl& objVdraw, double Xt, double Yt, double Zt, double BanKinh) {
    cad::Entity& e = objVdraw.document().addCircle({Xt, Yt, Zt}, BanKinh);
    objVdraw.repaint();
    return e;
}

cad::Entity& TDoHoa::AddText(ViewControl& objVdraw, const std::string& StrInput, double x, double y,
                             double TextHeight) {
    cad::Entity& e = cLenhVe::AddText2D(objVdraw.document(), StrInput, x, y, TextHeight);
    objVdraw.repaint();
    return e;
}

// Told apart from the flat overload only by the count of numbers: (1, 2, 3) is height 3 at (1, 2),
// while (1, 2, 3, 4) is height 4 at (1, 2, 3).
cad::Entity& TDoHoa::AddText(ViewControl& objVdraw, const std::string& StrInput, double x, double y, double z,
                             double TextHeight) {
    cad::Entity& e = objVdraw.document().addText(StrInput, {x, y, z}, TextHeight);
    objVdraw.repaint();
    return e;
}

// Takes the document, not the view, so no repaint can be asked for here.
cad::Entity& TDoHoa::AddDimAligned(cad::Document& objVdraw, double Xd, double Yd, double Xc, double Yc, double Xg,
                                   double Yg) {
    return objVdraw.addAlignedDimension({Xd, Yd, 0}, {Xc, Yc, 0}, {Xg, Yg, 0});
}

cad::Entity& TDoHoa::AddDimAligned(cad::Document& objVdraw, double Xd, double Yd, double Zd, double Xc, double Yc,
                                   double Zc, double Xg, double Yg, double Zg) {
    return objVdraw.addAlignedDimension({Xd, Yd, Zd}, {Xc, Yc, Zc}, {Xg, Yg, Zg});
}

// The kp:: prefix is needed: without it the name would find this member itself and the call would
// recurse without end.
double TDoHoa::TinhGocXoay(double Xd, double Yd, double Xc, double Yc) { return kp::TinhGocXoay(Xd, Yd, Xc, Yc); }

} // namespace kp
