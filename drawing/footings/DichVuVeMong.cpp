/*
 * Works out where two infinite lines cross, turns a level into text, and adds bar dots, lines and
 * texts to a document. The crossing and the level text are plain arithmetic that touches no
 * document. The drawing helpers each create an entity first, then set its layer and colour, and
 * return a reference so that the caller can adjust it further.
 */
#include "drawing/footings/DichVuVeMong.h"

#include "drawing/services/LenhVe.h"
#include "shared/util/ChuoiSo.h"

#include <cmath>
#include <string>

namespace kp::drawing::mong {

bool GiaoDiemHaiDuongThang(double& x, double& y, double x1, double y1, double x2, double y2, double x3, double y3,
                           double x4, double y4) {
    constexpr double eps = 1e-4;
    const bool v1 = std::fabs(x1 - x2) < eps;
    const bool h1 = std::fabs(y1 - y2) < eps;
    const bool v2 = std::fabs(x3 - x4) < eps;
    const bool h2 = std::fabs(y3 - y4) < eps;
    if ((v1 && h1) || (v2 && h2)) return false; // a line of one point has no direction
    // Past this check at most one line is vertical and at most one horizontal, so no slope below
    // divides by an x difference under 1e-4.
    if ((v1 && v2) || (h1 && h2)) return false;
    if (v1 && h2) {
        x = x1;
        y = y3;
        return true;
    }
    if (h1 && v2) {
        x = x3;
        y = y1;
        return true;
    }
    if (v1 || v2) {
        // one vertical line, the other by slope and intercept
        const double xv = v1 ? x1 : x3;
        // For x = 2 against (0, 1)-(4, 3): a = 0.5, b = 1, so y = 2.
        const double a = v1 ? (y4 - y3) / (x4 - x3) : (y2 - y1) / (x2 - x1);
        const double b = v1 ? y3 - a * x3 : y1 - a * x1;
        x = xv;
        y = a * xv + b;
        return true;
    }
    if (h1 || h2) {
        const double yh = h1 ? y1 : y3;
        const double a = h1 ? (y4 - y3) / (x4 - x3) : (y2 - y1) / (x2 - x1);
        const double b = h1 ? y3 - a * x3 : y1 - a * x1;
        // The sloping line's ends differ in y by at least 1e-4 here, so a is not 0.
        x = (yh - b) / a;
        y = yh;
        return true;
    }
    const double a1 = (y2 - y1) / (x2 - x1);
    const double a2 = (y4 - y3) / (x4 - x3);
    // Coinciding lines also end here, having no single crossing.
    if (std::fabs(a1 - a2) < eps) return false;
    const double b1 = y1 - a1 * x1;
    const double b2 = y3 - a2 * x3;
    x = (b2 - b1) / (a1 - a2);
    y = a1 * x + b1;
    return true;
}

std::string VanBanCaoDo(double v) {
    // "%%p" is the CAD text code for the plus-minus sign.
    if (v == 0) return "%%p0.000";
    // The sign comes from v itself and the number from its magnitude: -1500 gives "-" and 1.5.
    return (v > 0 ? "+" : "-") + SoSangChuoi(3, std::fabs(v) / 1000);
}

cad::Entity& VeChamThepMong(cad::Document& doc, int colour, double x, double y, double diameter) {
    cad::Entity& e = VeDuongTron(doc, x, y, diameter / 2);
    doc.setLayer(e, "Thep");
    e.color = colour;
    e.fill.style = cad::FillStyle::Solid;
    e.fill.color = colour;
    return e;
}

cad::Entity& duongThang(cad::Document& doc, double x1, double y1, double x2, double y2, int colour,
                        const char* layer) {
    cad::Entity& e = cLenhVe::AddLine3D(doc, x1, y1, 0, x2, y2, 0);
    // With a null layer the entity stays on the layer it was created with.
    if (layer) doc.setLayer(e, layer);
    e.color = colour;
    return e;
}

cad::Entity& chu(cad::Document& doc, const std::string& text, double x, double y, double height, int colour,
                 const char* layer) {
    cad::Entity& e = cLenhVe::AddText3D(doc, text, x, y, height);
    if (layer) doc.setLayer(e, layer);
    e.color = colour;
    return e;
}

} // namespace kp::drawing::mong
