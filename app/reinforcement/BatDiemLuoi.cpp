/*
 * Pulls a cursor position to the nearest visible point of a drawing and keeps one marker circle in
 * step with it. Both public snapping functions end in snap, which finds the point through
 * nearestVisiblePoint, overwrites the coordinates and replaces the marker only when needed. The
 * return value speaks of the marker alone, so the coordinates may have moved although the result
 * is false.
 */
#include "app/reinforcement/BatDiemLuoi.h"

#include "shared/util/ChuoiSo.h"

#include <algorithm>
#include <cmath>

namespace kp::reinforcement {

namespace {

// The integer value of a datum, when the point has it as a number.
bool intDatum(const cad::Entity& e, const char* name, int& out) {
    const cad::XDataItem* d = e.xdata.find(name);
    if (d == nullptr) return false;
    // A text is accepted only if it parses as a finite number; otherwise `out` keeps its value.
    if (const std::string* s = std::get_if<std::string>(&d->value)) {
        double v = 0;
        if (!parseNumber(*s, v) || !std::isfinite(v)) return false;
    }
    out = d->asInt();
    return true;
}

bool snap(cad::Document& doc, TrangThaiBatDiem& st, double& X, double& Y, int* Idh, int* Idc, bool ShowMarker) {
    const cad::Extents ext = doc.extents();
    // A drawing 5000 wide and 1000 high gives max(20, 10) = 20.
    const double r = std::max(ext.width() / 250, ext.height() / 100);

    cad::Entity* marker = st.VongBatDiem != cad::kNoHandle ? doc.find(st.VongBatDiem) : nullptr;
    if (marker == nullptr) st.VongBatDiem = cad::kNoHandle;
    if (!st.DangBatDiemLuoi) {
        if (marker == nullptr) return false;
        doc.erase(marker->handle);
        st.VongBatDiem = cad::kNoHandle;
        return true;
    }

    const cad::Entity* nearest = nearestVisiblePoint(doc, X, Y);
    if (nearest == nullptr) return false;

    const cad::Point3 p = nearest->as<cad::PointData>()->position;
    X = p.x;
    Y = p.y;
    if (Idh != nullptr) intDatum(*nearest, "idh", *Idh);
    if (Idc != nullptr) intDatum(*nearest, "idc", *Idc);
    // The coordinates and grid data are already set here; a marker from an earlier call stays
    // where it is.
    if (!ShowMarker) return false;
    if (marker != nullptr) {
        // NaN equals nothing, so a figure that is not a circle is always replaced. The exact
        // comparison works because the marker's centre was copied from a point's position.
        const cad::Point3 c = marker->as<cad::CircleData>() != nullptr ? marker->as<cad::CircleData>()->center
                                                                          : cad::Point3{NAN, NAN, 0};
        if (c.x == X && c.y == Y) return false;
        doc.erase(marker->handle);
    }
    cad::Entity& circle = doc.addCircle({X, Y, 0}, r);
    circle.color = 1;
    circle.fill.style = cad::FillStyle::Solid;
    circle.fill.color = 1;
    doc.setLayer(circle, "0");
    st.VongBatDiem = circle.handle;
    return true;
}

} // namespace

const cad::Entity* nearestVisiblePoint(const cad::Document& doc, double X, double Y) {
    const cad::Entity* nearest = nullptr;
    double best = 0;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        // The marker is a circle, so this test also keeps it from being snapped to.
        if (e.kind() != cad::EntityKind::Point || e.displayState == cad::DisplayState::Hidden) continue;
        const cad::Point3 p = e.as<cad::PointData>()->position;
        const double d = std::hypot(X - p.x, Y - p.y);
        // The null test admits the first point, since `best` starts at 0 and not at a large value.
        if (nearest == nullptr || d <= best) {
            nearest = &e;
            best = d;
        }
    }
    return nearest;
}

bool BatDiemLuoiThep(cad::Document& doc, TrangThaiBatDiem& st, double& X, double& Y, bool ShowMarker) {
    return snap(doc, st, X, Y, nullptr, nullptr, ShowMarker);
}

bool BatDiemLuoiThepMC(cad::Document& doc, TrangThaiBatDiem& st, double& X, double& Y, int& Idh, int& Idc,
                       bool ShowMarker) {
    return snap(doc, st, X, Y, &Idh, &Idc, ShowMarker);
}

} // namespace kp::reinforcement
