#include "app/view/SelectedNodeMarks.h"

#include "platform/cad/model/EntityGeometry.h"
#include "platform/cad/model/NameCompare.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kp {

namespace {

// Below this the ring would not be seen as a ring; above it, it would hide the members round the node.
constexpr double kBanKinhNhoNhat = 8.0;
constexpr double kBanKinhLonNhat = 40.0;
constexpr double kNetVe = 3.0;

bool dangHien(const cad::Entity& e, const cad::Document& doc) {
    if (e.displayState == cad::DisplayState::Hidden) return false;
    const cad::Layer* l = doc.findLayer(e.layer);
    return !l || !l->hidden;
}

// The largest side on screen of a node symbol of `doc`, in pixels.
double canhKyHieuNut(const cad::Viewport& vp, const cad::Document& doc) {
    double canh = 0;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (!cad::sameName(e.layer, "Nut") || !dangHien(e, doc)) continue;
        double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
        for (const cad::Path& path : cad::entityPaths(e, doc))
            for (const cad::Point3& p : path.points) {
                const cad::Point3 s = vp.toScreen(p);
                x0 = std::min(x0, s.x);
                x1 = std::max(x1, s.x);
                y0 = std::min(y0, s.y);
                y1 = std::max(y1, s.y);
            }
        if (x1 >= x0) canh = std::max({canh, x1 - x0, y1 - y0});
    }
    return canh;
}

} // namespace

QColor mauDauNutChon() { return QColor(255, 140, 0); }

double banKinhDauNutChon(double canhPx) {
    // The ring goes round the whole square symbol: half its diagonal and the pen's width beyond it.
    return std::clamp(canhPx * 0.71 + kNetVe + 1, kBanKinhNhoNhat, kBanKinhLonNhat);
}

void veDauNutChon(QPainter& p, const cad::Viewport& vp, const cad::Document& doc) {
    double r = -1;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        const auto* diem = e.as<cad::PointData>();
        if (!diem || !cad::sameName(e.layer, "Temp") || !dangHien(e, doc)) continue;
        if (r < 0) {
            r = banKinhDauNutChon(canhKyHieuNut(vp, doc));
            p.save();
            p.setRenderHint(QPainter::Antialiasing, true);
            QPen pen(mauDauNutChon());
            pen.setWidthF(kNetVe);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
        }
        const cad::Point3 s = vp.toScreen(diem->position);
        p.drawEllipse(QPointF(s.x, s.y), r, r);
    }
    if (r >= 0) p.restore();
}

void CadViewDauNut::paintEvent(QPaintEvent* event) {
    cad::CadView::paintEvent(event);
    QPainter p(this);
    // Read through the const view: taking the document for changing would render it again on every paint.
    const cad::CadView& self = *this;
    veDauNutChon(p, self.viewport(), self.document());
}

} // namespace kp
