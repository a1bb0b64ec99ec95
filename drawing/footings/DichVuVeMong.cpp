#include "drawing/footings/DichVuVeMong.h"

#include "drawing/services/LenhVe.h"
#include "shared/util/ChuoiSo.h"

#include <cmath>
#include <string>
#include <variant>

namespace kp::drawing::mong {

cad::Entity& VeDuongTron(cad::Document& doc, double x, double y, double r) {
    return doc.addCircle({x, y, 0}, r);
}

cad::Entity& VeDimBaDiemTrucTiep(cad::Document& doc, double x1, double y1, double x2, double y2, double x3,
                                 double y3) {
    cad::Entity& e = doc.addDimension3P({x1, y1, 0}, {x2, y2, 0}, {x3, y3, 0});
    if (std::fabs(x1 - x2) < 1e-4 && std::fabs(y1 - y2) < 1e-4) e.displayState = cad::DisplayState::Hidden;
    return e;
}

void VeCaoDo(cad::Document& doc, const std::string& text, bool textLeft, double s, double x, double y, double t) {
    if (textLeft) {
        duongThang(doc, x - 3 * s, y + s, x + s, y + s, 0, "Dimension");
    } else {
        duongThang(doc, x - s, y + s, x + 3 * s, y + s, 0, "Dimension");
    }
    cad::Entity& tx = textLeft ? cLenhVe::AddText3D(doc, text, x - 0.1 * s, y + 1.1 * s, s)
                               : cLenhVe::AddText3D(doc, text, x + 0.1 * s, y + 1.2 * s, s);
    if (cad::TextData* d = tx.as<cad::TextData>()) {
        d->style = "DTThuong";
        if (textLeft) {
            d->setAlignmentCodes(8, 2);
        } else {
            d->setAlignmentCodes(100, 0);
        }
    }
    doc.setLayer(tx, "Text");
    tx.color = 0;
    duongThang(doc, x, y, x, y + 3 * s, 0, "Dimension");
    const double tt = textLeft ? t : -t;
    cad::Entity* tri = cLenhVe::AddPolyline2D(doc, {x, x, x + tt}, {y, y + t, y + t});
    if (tri) {
        if (cad::PolylineData* p = tri->as<cad::PolylineData>()) p->closed = true;
        doc.setLayer(*tri, "Hatch");
        tri->color = 0;
        tri->fill.style = cad::FillStyle::Solid;
        tri->fill.color = 0;
    }
    duongThang(doc, x - s, y, x + s, y, 0, "Dimension");
}

void KhoiTaoBanVeMBKC(cad::Document& doc) {
    struct L {
        const char* name;
        int colour;
        int lineType; // -1: not set
    };
    static const L layers[] = {{"Cot", 3, -1},       {"Truc_kien_truc", 8, -1}, {"TextKT", 4, -1},
                               {"TextID", 4, -1},    {"Thep", 1, -1},           {"Dimension", 8, -1},
                               {"Hatch", 7, -1},     {"Bao", 3, 0},             {"Hidden", 9, 103},
                               {"Axis", 8, 100},     {"Text", 4, 0}};
    for (const L& l : layers) {
        cad::Layer& layer = doc.addLayer(l.name);
        layer.color = l.colour;
        if (l.lineType >= 0) layer.lineType = l.lineType;
        layer.locked = true;
    }
    for (const char* style : {"DTHoa", "DTThuong"}) doc.addTextStyle(style).font = "Arial";
    if (!doc.findBlock("GachCheo")) {
        cad::Block& b = doc.addBlock("GachCheo", {0, 0, 0});
        const int colour = doc.currentColor;
        const std::string layer = doc.activeLayer();
        doc.currentColor = 8;
        doc.setActiveLayer("Dimension");
        doc.addToBlock(b, cad::LineData{{-1, -1, 0}, {1, 1, 0}});
        doc.addToBlock(b, cad::LineData{{1.5, 0, 0}, {-1.5, 0, 0}});
        doc.addToBlock(b, cad::LineData{{0, 1.5, 0}, {0, -1.5, 0}});
        doc.currentColor = colour;
        doc.setActiveLayer(layer);
    }
}

void KhoiTaoKieuDim(cad::Document& doc, double H) {
    cad::DimStyle& d = doc.addDimStyle("Dim");
    const std::variant<double, std::string> settings[16] = {
        std::string("GachCheo"), H / 8, std::string("DTThuong"), H / 2, 10.0, 0.0, 1.0, 0.0, 2.0, 8.0, H / 2, H / 2,
        1.0, 1.0, 0.0, 1.0};
    for (int i = 0; i < 16; ++i) d.setSetting(i + 1, settings[i]);
    doc.setCurrentDimStyle("Dim");
}

bool GiaoDiemHaiDuongThang(double& x, double& y, double x1, double y1, double x2, double y2, double x3, double y3,
                           double x4, double y4) {
    constexpr double eps = 1e-4;
    const bool v1 = std::fabs(x1 - x2) < eps;
    const bool h1 = std::fabs(y1 - y2) < eps;
    const bool v2 = std::fabs(x3 - x4) < eps;
    const bool h2 = std::fabs(y3 - y4) < eps;
    if ((v1 && h1) || (v2 && h2)) return false; // a line of one point has no direction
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
        x = (yh - b) / a;
        y = yh;
        return true;
    }
    const double a1 = (y2 - y1) / (x2 - x1);
    const double a2 = (y4 - y3) / (x4 - x3);
    if (std::fabs(a1 - a2) < eps) return false;
    const double b1 = y1 - a1 * x1;
    const double b2 = y3 - a2 * x3;
    x = (b2 - b1) / (a1 - a2);
    y = a1 * x + b1;
    return true;
}

std::string VanBanCaoDo(double v) {
    if (v == 0) return "%%p0.000";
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
