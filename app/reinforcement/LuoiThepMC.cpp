/*
 * Builds a schematic cross-section with a grid of candidate bar positions and lets the mouse
 * choose one. VeLuoiThep computes the grid, fills the position list and draws the section, ending
 * with the circles of VeThepMC. DiChuotMC then follows the cursor and has AutoSnapToPointMC place
 * a marker carrying the data of the position under it; BamChuotMC reads that data back and lights
 * up the matching circles. List, circles and marker are tied together by the same three numbers,
 * so the grid has to be built before a click can find a position.
 */
#include "app/reinforcement/LuoiThepMC.h"

#include "app/reinforcement/BatDiemLuoi.h"

#include "platform/cad/model/NameCompare.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kp::reinforcement {

namespace {

constexpr double kEps = 0.001;
const char* const kLuoiLayers[] = {"Bien", "Luoi", "Thep", "VoThep", "VoThepAn"};

double roundEvenLuoi(double v) { return std::nearbyint(v); }

bool onLayer(const cad::Entity& e, const char* layer) { return cad::sameName(e.layer, layer); }

// The radius follows the extents of what is drawn at the moment of the call: 600 x 600 gives
// max(3, 8) = 8. Callers take it before erasing, so the figures about to go still count.
double markerRadius(const cad::Document& doc) {
    const cad::Extents ext = doc.extents();
    return std::max(ext.width() / 200, ext.height() / 75);
}

void tagPosition(cad::Entity& e, const TThepMC& p) {
    e.xdata.clear();
    e.xdata.addInt32("Vi tri lop", p.ViTriLop);
    e.xdata.addInt32("Lop thep", p.LopThep);
    e.xdata.addInt32("Vi tri thanh", p.ViTriThanh);
}

// A missing datum reads as -1. VeLuoiThep gives out no negative numbers, so a figure without data
// matches no position.
int datum(const cad::Entity& e, const char* name) {
    const cad::XDataItem* d = e.xdata.find(name);
    return d != nullptr ? d->asInt() : -1;
}

bool samePosition(const TThepMC& p, int viTriLop, int lopThep, int viTriThanh) {
    return std::fabs(p.ViTriLop - viTriLop) <= kEps && std::fabs(p.LopThep - lopThep) <= kEps &&
           std::fabs(p.ViTriThanh - viTriThanh) <= kEps;
}

// Collects the handles first and erases afterwards, because erasing inside the index loop would
// change the very list it is walking over.
void eraseWhere(cad::Document& doc, const auto& pred) {
    std::vector<cad::Handle> gone;
    for (int i = 0; i < doc.count(); ++i)
        if (pred(doc.item(i))) gone.push_back(doc.item(i).handle);
    for (cad::Handle h : gone) doc.erase(h);
}

cad::Entity& polyline(cad::Document& doc, std::vector<cad::Point3> pts) { return doc.addPolyline(std::move(pts)); }

} // namespace

bool VeLuoiThep(cad::Document& doc, LuoiThepMC& mc, double ChieuRong, double ChieuCao, int SoLuoiRong,
                int SoLuoiCao, double BaoVe, double DuongKinh) {
    // The spacings divide by these: a grid needs two columns and one row per half.
    if (SoLuoiRong < 2 || SoLuoiCao < 1) return false;
    const double B = ChieuRong, H = ChieuCao, c = BaoVe, d = DuongKinh;
    const int nB = SoLuoiRong, nH = SoLuoiCao;

    mc.LuoiB.clear();
    mc.LuoiH.clear();
    mc.ThepMC.clear();
    // Example for 300 x 500, cover 25, diameter 20, 5 columns and 3 rows per half: sB = 230 / 4 =
    // 57.5, rounded to the even 58; top = 250 - 25 - 10 = 215; sH = 215 / 3, rounded to 72.
    const double sB = roundEvenLuoi((B - 2 * c - d) / (nB - 1));
    const double top = H / 2 - c - d / 2;
    const double sH = roundEvenLuoi(top / nH);

    // An odd count has a column on the axis and pairs at whole spacings from it: -116, -58, 0, 58,
    // 116 in the example. An even count straddles the axis by half a spacing: 4 columns with sB =
    // 77 stand at 38.5 and 115.5 on both sides.
    if (nB % 2 == 1) {
        mc.LuoiB.push_back(0);
        const int last = static_cast<int>(roundEvenLuoi((nB - 1) / 2.0 - 1));
        for (int k = 0; k <= last; ++k) {
            mc.LuoiB.push_back(sB + k * sB);
            mc.LuoiB.push_back(-sB - k * sB);
        }
    } else {
        const int last = static_cast<int>(roundEvenLuoi(nB / 2.0 - 1));
        for (int k = 0; k <= last; ++k) {
            mc.LuoiB.push_back(sB / 2 + k * sB);
            mc.LuoiB.push_back(-sB / 2 - k * sB);
        }
    }
    std::sort(mc.LuoiB.begin(), mc.LuoiB.end());
    for (int i = 0; i < nH; ++i) {
        mc.LuoiH.push_back(top - i * sH);
        mc.LuoiH.push_back(-top + i * sH);
    }
    mc.LuoiH.push_back(0);
    std::sort(mc.LuoiH.begin(), mc.LuoiH.end());

    // The section's figures of an earlier grid go (the outline and stirrup polylines too, so that a redraw
    // leaves one of each).
    eraseWhere(doc, [](const cad::Entity& e) {
        const cad::EntityKind k = e.kind();
        if (k != cad::EntityKind::Line && k != cad::EntityKind::Rect && k != cad::EntityKind::Point &&
            k != cad::EntityKind::Text && k != cad::EntityKind::Circle && k != cad::EntityKind::Polyline)
            return false;
        return std::any_of(std::begin(kLuoiLayers), std::end(kLuoiLayers), [&](const char* l) { return onLayer(e, l); });
    });

    // Runs parallel to kLuoiLayers. Index 4 is "VoThepAn", the one hidden layer, so moving a
    // circle between it and "VoThep" hides or shows a position. All five layers are locked, which
    // makes BamChuotMC pass over their circles.
    const int colours[] = {3, 8, 1, 7, 7};
    for (int i = 0; i < 5; ++i) {
        cad::Layer& layer = doc.addLayer(kLuoiLayers[i]);
        layer.color = colours[i];
        layer.locked = true;
        layer.hidden = i == 4;
    }

    doc.setActiveLayer("Bien");
    const double xr = B / 2 + 100, xl = -B / 2 - 100;
    polyline(doc, {{-B / 2, -H / 2, 0}, {B / 2, -H / 2, 0}, {B / 2, H / 2 - 80, 0}, {xr, H / 2 - 80, 0}});
    polyline(doc, {{xr, H / 2 - 100, 0},
                   {xr, H / 2 - 50, 0},
                   {xr + 30, H / 2 - 40, 0},
                   {xr - 30, H / 2 - 40, 0},
                   {xr, H / 2 - 30, 0},
                   {xr, H / 2 + 20, 0}});
    polyline(doc, {{xr, H / 2, 0}, {xl, H / 2, 0}});
    polyline(doc, {{xl, H / 2 + 20, 0},
                   {xl, H / 2 - 30, 0},
                   {xl - 30, H / 2 - 40, 0},
                   {xl + 30, H / 2 - 40, 0},
                   {xl, H / 2 - 50, 0},
                   {xl, H / 2 - 100, 0}});
    polyline(doc, {{xl, H / 2 - 80, 0}, {-B / 2, H / 2 - 80, 0}, {-B / 2, -H / 2, 0}});

    doc.setActiveLayer("Thep");
    cad::Entity& stirrup = polyline(doc, {{0, -H / 2 + c, 0},
                                          {B / 2 - c, -H / 2 + c, 0},
                                          {B / 2 - c, H / 2 - c, 0},
                                          {-B / 2 + c, H / 2 - c, 0},
                                          {-B / 2 + c, -H / 2 + c, 0},
                                          {0, -H / 2 + c, 0}});
    stirrup.as<cad::PolylineData>()->width = 10;
    for (double x : mc.LuoiB)
        for (double y : mc.LuoiH) doc.addPoint({x, y, 0}).color = 250;

    doc.setActiveLayer("Luoi");
    for (double x : mc.LuoiB) doc.addLine({x, -H / 2 + c, 0}, {x, H / 2 - c, 0});
    for (double y : mc.LuoiH) doc.addLine({-B / 2 + c, y, 0}, {B / 2 - c, y, 0});

    const int rows = static_cast<int>(mc.LuoiH.size());
    const int cols = static_cast<int>(mc.LuoiB.size());
    for (int i = 0; i < rows; ++i) {
        const double y = mc.LuoiH[static_cast<std::size_t>(i)];
        const bool middle = std::fabs(y) <= kEps;
        for (int k = 0; k < cols; ++k) {
            if (middle && k != 0 && k != cols - 1) continue;
            TThepMC p;
            p.X = mc.LuoiB[static_cast<std::size_t>(k)];
            p.Y = y;
            if (middle) {
                p.LopThep = 0;
                p.ViTriLop = 2;
            } else if (y < 0) {
                // Layers count from the bottom face upward here and from the top face downward in
                // the other branch: with 7 rows, rows 0 and 6 are both layer 1, rows 2 and 4 both
                // layer 3. This relies on LuoiH being sorted.
                p.LopThep = i + 1;
                p.ViTriLop = 0;
            } else {
                p.LopThep = rows - i;
                p.ViTriLop = 1;
            }
            // Five columns are numbered 1, 2, 3, 2, 1 and four 1, 2, 2, 1. The axis column of an
            // odd grid counts as left because it has no mirror stored before it. Columns must run
            // from left to right, so that the right half finds its mirrors already in the list.
            const bool leftHalf = nB % 2 == 1 ? (std::fabs(p.X) <= kEps || k + 1 <= roundEvenLuoi((nB - 1) / 2.0))
                                              : k + 1 <= nB / 2;
            if (leftHalf) {
                p.ViTriThanh = k + 1;
            } else {
                auto mirror = std::find_if(mc.ThepMC.begin(), mc.ThepMC.end(), [&](const TThepMC& q) {
                    return std::fabs(q.X + p.X) <= kEps && std::fabs(q.Y - p.Y) <= kEps;
                });
                if (mirror != mc.ThepMC.end()) p.ViTriThanh = mirror->ViTriThanh;
            }
            mc.ThepMC.push_back(p);
        }
    }

    VeThepMC(doc, mc);
    return true;
}

void VeThepMC(cad::Document& doc, const LuoiThepMC& mc) {
    const double r = markerRadius(doc);
    eraseWhere(doc, [](const cad::Entity& e) {
        return e.kind() == cad::EntityKind::Circle && (onLayer(e, "VoThepAn") || onLayer(e, "VoThep"));
    });
    doc.setActiveLayer("VoThepAn");
    for (std::size_t i = 0; i < mc.ThepMC.size(); ++i) {
        const TThepMC& p = mc.ThepMC[i];
        cad::Entity& circle = doc.addCircle({p.X, p.Y, 0}, r);
        circle.label = std::to_string(i);
        tagPosition(circle, p);
    }
}

bool AutoSnapToPointMC(cad::Document& doc, LuoiThepMC& mc, double& X, double& Y, int& Idh, int& Idc,
                       bool ShowRedPoint) {
    const double r = markerRadius(doc);
    cad::Entity* marker = mc.tCI != cad::kNoHandle ? doc.find(mc.tCI) : nullptr;
    if (marker == nullptr) mc.tCI = cad::kNoHandle;
    if (!mc.BatDiemMC) {
        if (marker == nullptr) return false;
        doc.erase(mc.tCI);
        mc.tCI = cad::kNoHandle;
        return true;
    }

    const cad::Entity* nearest = nearestVisiblePoint(doc, X, Y);
    if (nearest == nullptr) return false;
    const cad::Point3 p = nearest->as<cad::PointData>()->position;
    // The caller's coordinates move to the point even when no marker is wanted; the result is then
    // false, since nothing in the drawing changed.
    X = p.x;
    Y = p.y;
    if (nearest->xdata.find("idh") != nullptr) Idh = nearest->xdata.find("idh")->asInt();
    if (nearest->xdata.find("idc") != nullptr) Idc = nearest->xdata.find("idc")->asInt();
    if (!ShowRedPoint) return false;
    if (marker != nullptr) {
        const cad::CircleData* c = marker->as<cad::CircleData>();
        // Both sides stem from the same point coordinates, so an exact comparison works. A marker
        // already in place is kept, which spares a redraw on each small cursor move.
        if (c != nullptr && c->center.x == X && c->center.y == Y) return false;
        doc.erase(mc.tCI);
    }
    // The marker goes on layer "0" rather than one of the locked layers, where BamChuotMC would
    // not pick it. The active layer is put back for whatever is drawn next.
    const std::string layer = doc.activeLayer();
    doc.setActiveLayer("0");
    cad::Entity& circle = doc.addCircle({X, Y, 0}, r);
    doc.setActiveLayer(layer);
    circle.color = 7;
    auto at = std::find_if(mc.ThepMC.begin(), mc.ThepMC.end(), [&](const TThepMC& q) {
        return std::fabs(q.X - X) <= kEps && std::fabs(q.Y - Y) <= kEps;
    });
    if (at != mc.ThepMC.end()) tagPosition(circle, *at);
    mc.tCI = circle.handle;
    return true;
}

bool DiChuotMC(cad::Document& doc, LuoiThepMC& mc, double X, double Y) {
    // One flag both switches snapping and asks for the marker, so leaving the frame leads to the
    // branch that erases it. X and Y are copies, so the caller's cursor position stays as it was.
    mc.BatDiemMC = X >= -150 && X <= 150 && Y >= -250 && Y <= 250;
    int idh = 0, idc = 0;
    return AutoSnapToPointMC(doc, mc, X, Y, idh, idc, mc.BatDiemMC);
}

bool BamChuotMC(cad::Document& doc, LuoiThepMC& mc, double X, double Y, double tolerance, ChonViTriMC& chon) {
    // The figure under the click: the position circles and the grid are on locked layers, so in practice
    // the snap marker; a click inside the circle counts as on it.
    const cad::Entity* picked = nullptr;
    // Walks backwards so that the last matching circle in the document wins when several lie under
    // the click.
    for (int i = doc.count() - 1; i >= 0 && picked == nullptr; --i) {
        const cad::Entity& e = doc.item(i);
        const cad::CircleData* c = e.as<cad::CircleData>();
        if (c == nullptr || e.displayState == cad::DisplayState::Hidden || onLayer(e, "VoThep") ||
            onLayer(e, "VoThepAn"))
            continue;
        const cad::Layer& layer = doc.layerOf(e);
        if (layer.hidden || layer.locked) continue;
        if (std::hypot(X - c->center.x, Y - c->center.y) <= c->radius + tolerance) picked = &e;
    }
    if (picked == nullptr) return false;
    const int viTriLop = datum(*picked, "Vi tri lop");
    const int lopThep = datum(*picked, "Lop thep");
    const int viTriThanh = datum(*picked, "Vi tri thanh");
    // Leaves before anything is changed when the marker has no data or names a position that is
    // not in the list; `chon` then keeps its earlier content.
    if (std::none_of(mc.ThepMC.begin(), mc.ThepMC.end(),
                     [&](const TThepMC& p) { return samePosition(p, viTriLop, lopThep, viTriThanh); }))
        return false;

    chon = {};
    for (TThepMC& p : mc.ThepMC) p.HienThi = false;
    for (int i = 0; i < doc.count(); ++i) {
        cad::Entity& e = doc.item(i);
        if (e.kind() != cad::EntityKind::Circle || !(onLayer(e, "VoThep") || onLayer(e, "VoThepAn"))) continue;
        const bool match = datum(e, "Vi tri lop") == viTriLop && datum(e, "Lop thep") == lopThep &&
                           datum(e, "Vi tri thanh") == viTriThanh;
        doc.setLayer(e, match ? "VoThep" : "VoThepAn");
        // A mirror pair counts 2, a bar on the axis column of an odd grid 1. Both of a pair pass
        // the loop below too and write the same layer and position.
        if (match) ++chon.spnSTT;
    }
    for (TThepMC& p : mc.ThepMC) {
        if (!samePosition(p, viTriLop, lopThep, viTriThanh)) continue;
        p.HienThi = true;
        chon.spnLopThep = p.LopThep;
        chon.spnVTT = p.ViTriThanh;
    }
    return true;
}

} // namespace kp::reinforcement
