/*
 * Keeps an orthographic view as a target point, three axes and a scale, and changes it for
 * zooming, panning, turning and fitting. Pans gather as screen pixels beside the target, and the
 * methods that change the axes or the scale first fold them into the target through settle(). The
 * zooms to a box project it on the screen axes and go through fit(), which recentres and then sets
 * the scale.
 */
#include "platform/cad/render/Viewport.h"

#include <algorithm>
#include <cmath>

namespace cad {

void Viewport::setScreenSize(double w, double h) {
    m_width = std::max(1.0, w);
    m_height = std::max(1.0, h);
}

Point3 Viewport::target() const { return m_target - m_right * (m_panX / m_scale) + m_up * (m_panY / m_scale); }

void Viewport::setTarget(Point3 t) {
    m_target = t;
    m_panX = m_panY = 0.0;
}

// Must run before the scale or axes change: the panned pixels are turned into model distance with
// the current ones, and afterwards would stand for another distance.
void Viewport::settle() {
    if (m_panX == 0.0 && m_panY == 0.0) return;
    m_target = target();
    m_panX = m_panY = 0.0;
}

void Viewport::setViewDirection(Point3 d) {
    d = normalized(d);
    if (length(d) == 0.0) return;
    settle();
    m_dir = d;
    const Point3 horizontal = cross(d, {0, 0, 1});
    // The cross product with z vanishes for a vertical view, so the axes are set by hand instead
    // of normalizing a near-zero vector.
    if (length(horizontal) < 1e-9) {
        // Looking straight down (or up): x stays to the right.
        m_right = {1, 0, 0};
        m_up = d.z < 0 ? Point3{0, 1, 0} : Point3{0, -1, 0};
        return;
    }
    m_right = normalized(horizontal);
    m_up = normalized(cross(m_right, d));
}

bool Viewport::isPlanView() const { return std::abs(m_dir.x) < 1e-12 && std::abs(m_dir.y) < 1e-12 && m_dir.z < 0; }

bool Viewport::setPreset(std::string_view name) {
    if (name == "VTOP") setViewDirection({0, 0, -1});
    else if (name == "VISW") setViewDirection({1, 1, -1});
    else if (name == "VISE") setViewDirection({-1, 1, -1});
    else return false;
    return true;
}

void Viewport::orbit(double azimuth, double elevation) {
    double az = std::atan2(m_dir.y, m_dir.x);
    double el = std::asin(std::clamp(-m_dir.z, -1.0, 1.0));
    if (isPlanView()) az = kPi / 2; // from the plan, tilting looks north
    // Stopping short of 90 degrees keeps a horizontal part in the direction, from which
    // setViewDirection() takes the right axis and the next orbit its azimuth.
    constexpr double kLimit = 89.9 * kPi / 180.0;
    az += azimuth;
    el = std::clamp(el + elevation, -kLimit, kLimit);
    setViewDirection({std::cos(el) * std::cos(az), std::cos(el) * std::sin(az), -std::sin(el)});
}

Point3 Viewport::toModel(double sx, double sy) const {
    const double u = (sx - m_panX - m_width / 2) / m_scale, v = (m_height / 2 - (sy - m_panY)) / m_scale;
    const Point3 p = m_target + m_right * u + m_up * v;
    // Slides the point along the view direction until z is 0; a direction almost parallel to that
    // plane would divide by nearly zero.
    if (std::abs(m_dir.z) > 1e-9) return p + m_dir * (-p.z / m_dir.z);
    return p;
}

void Viewport::setScale(double s) {
    if (!std::isfinite(s) || !(s > 0.0)) return;
    settle();
    m_scale = s;
}

void Viewport::fit(double u0, double v0, double u1, double v1) {
    const double w = std::abs(u1 - u0), h = std::abs(v1 - v0);
    const double cu = (u0 + u1) / 2, cv = (v0 + v1) / 2;
    // A box reaching to infinity has no middle to look at: the view stays where it is.
    if (!std::isfinite(cu) || !std::isfinite(cv)) return;
    settle();
    // Keep the depth of the current target so the view plane does not move along the view.
    const double depth = dot(m_target, m_dir);
    // The box's u and v are measured from the model origin, so the target is rebuilt from all
    // three axes.
    m_target = m_right * cu + m_up * cv + m_dir * depth;
    if (w <= 0.0 && h <= 0.0) return;
    // The smaller ratio lets both sides fit: 100 by 100 units on 800 by 600 pixels gives 8 and 6,
    // so 6. A side without length leaves the choice to the other.
    const double sx = w > 0.0 ? m_width / w : HUGE_VAL, sy = h > 0.0 ? m_height / h : HUGE_VAL;
    setScale(std::min(sx, sy));
}

void Viewport::zoomExtents(const Extents& e) {
    if (e.isEmpty()) return;
    double u0 = HUGE_VAL, v0 = HUGE_VAL, u1 = -HUGE_VAL, v1 = -HUGE_VAL;
    for (int i = 0; i < 8; ++i) {
        const Point3 c{(i & 1) ? e.max.x : e.min.x, (i & 2) ? e.max.y : e.min.y, (i & 4) ? e.max.z : e.min.z};
        const double u = dot(c, m_right), v = dot(c, m_up);
        u0 = std::min(u0, u);
        u1 = std::max(u1, u);
        v0 = std::min(v0, v);
        v1 = std::max(v1, v);
    }
    fit(u0, v0, u1, v1);
}

void Viewport::zoomAll(const Extents& e) {
    Extents all = e;
    all.add(Point3{});
    zoomExtents(all);
}

void Viewport::zoomScale(double factor) {
    if (factor > 0.0) setScale(m_scale * factor);
}

void Viewport::zoomAt(double factor, double sx, double sy) {
    if (factor <= 0.0) return;
    settle();
    const double u = (sx - m_width / 2) / m_scale, v = (m_height / 2 - sy) / m_scale;
    setScale(m_scale * factor);
    const double u2 = (sx - m_width / 2) / m_scale, v2 = (m_height / 2 - sy) / m_scale;
    // At scale 1 and factor 2, a cursor 200 pixels right of the middle has u 200 and u2 100, so
    // the target moves 100 units right.
    m_target = m_target + m_right * (u - u2) + m_up * (v - v2);
}

void Viewport::zoomWindow(Point3 a, Point3 b) {
    Extents e;
    e.add(a);
    e.add(b);
    zoomExtents(e);
}

void Viewport::pan(double dx, double dy) {
    m_panX += dx;
    m_panY += dy;
}

} // namespace cad
