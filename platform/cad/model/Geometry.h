#pragma once
// Plain geometry of the CAD model: points in drawing units (millimetres in every drawing of the system),
// angles in radians counter-clockwise from +x, and axis-aligned extents.

#include <algorithm>
#include <cmath>
#include <limits>

namespace cad {

struct Point3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    friend Point3 operator+(Point3 a, Point3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Point3 operator-(Point3 a, Point3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Point3 operator*(Point3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Point3 operator*(double s, Point3 a) { return a * s; }
    friend bool operator==(Point3 a, Point3 b) = default;
};

inline double dot(Point3 a, Point3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Point3 cross(Point3 a, Point3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(Point3 a) { return std::sqrt(dot(a, a)); }
inline double distance(Point3 a, Point3 b) { return length(b - a); }
inline double distance2D(Point3 a, Point3 b) { return std::hypot(b.x - a.x, b.y - a.y); }
// Unit vector along `a`; the zero vector stays zero.
inline Point3 normalized(Point3 a) {
    const double l = length(a);
    return l > 0.0 ? a * (1.0 / l) : a;
}
// `p` turned about the z axis through `centre` by `angle` radians (counter-clockwise); z is kept.
inline Point3 rotatedXY(Point3 p, Point3 centre, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double dx = p.x - centre.x, dy = p.y - centre.y;
    return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c, p.z};
}

// A box that grows by the points added to it; empty until the first point.
struct Extents {
    Point3 min{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
               std::numeric_limits<double>::infinity()};
    Point3 max{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
               -std::numeric_limits<double>::infinity()};

    bool isEmpty() const { return min.x > max.x; }
    void add(Point3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    void merge(const Extents& e) {
        if (!e.isEmpty()) {
            add(e.min);
            add(e.max);
        }
    }
    double width() const { return isEmpty() ? 0.0 : max.x - min.x; }
    double height() const { return isEmpty() ? 0.0 : max.y - min.y; }
};

constexpr double kPi = 3.14159265358979323846;

} // namespace cad
