#pragma once
// The mapping between model space and a painting surface: an orthographic view along a direction, a target
// point at the middle of the surface and a scale in pixels per drawing unit. Screen y runs down. The same
// viewport serves the widget, printing and image export; nothing in it needs a running application.

#include "platform/cad/model/Geometry.h"

#include <string_view>

namespace cad {

class Viewport {
public:
    // Surface size in pixels (device units); both at least 1.
    void setScreenSize(double width, double height);
    double screenWidth() const { return m_width; }
    double screenHeight() const { return m_height; }

    // Direction the viewer looks along (from the eye into the scene); the plan view looks along -z.
    void setViewDirection(Point3 direction);
    Point3 viewDirection() const { return m_dir; }
    Point3 right() const { return m_right; }
    Point3 up() const { return m_up; }
    bool isPlanView() const;
    // "VTOP" plan, "VISW" south-west isometric, "VISE" south-east isometric; false for other names.
    bool setPreset(std::string_view name);
    // Turns the view about the z axis by `azimuth` and tilts it by `elevation` (radians, positive looks more
    // from above), keeping the target.
    void orbit(double azimuth, double elevation);

    // Model point -> screen (x, y pixels; z = depth along the view direction). Inline: a whole sheet on show
    // places half a million figures' points a picture.
    Point3 toScreen(Point3 p) const {
        // The pixels panned are added last: a point is shown the same number of pixels from the target's place
        // whatever the pan.
        const Point3 d = p - m_target;
        return {m_width / 2 + dot(d, m_right) * m_scale + m_panX, m_height / 2 - dot(d, m_up) * m_scale + m_panY,
                dot(d, m_dir)};
    }
    // Screen point -> model point on the plane z = 0 (on the plane through the target across the view when the
    // view runs parallel to z = 0).
    Point3 toModel(double sx, double sy) const;
    double scale() const { return m_scale; }   // pixels per drawing unit
    // The model point shown at the middle of the surface.
    Point3 target() const;
    void setTarget(Point3 t);
    void setScale(double pixelsPerUnit);

    // "E": the box fills the surface (no margin). An empty box leaves the view as it is.
    void zoomExtents(const Extents& e);
    // "A": the box together with the origin.
    void zoomAll(const Extents& e);
    // "S": scale by `factor` (> 1 enlarges) about the middle of the surface.
    void zoomScale(double factor);
    // Scale by `factor` keeping the model point under (sx, sy) in place (wheel zoom).
    void zoomAt(double factor, double sx, double sy);
    // "W": the window between two model corners fills the surface.
    void zoomWindow(Point3 a, Point3 b);
    // Moves the picture by (dx, dy) pixels. Every point is then shown exactly that far from where it was when
    // its place was a whole number of 64ths of a pixel (the painter places figures to those): a pan is kept in
    // pixels beside the target until the view changes otherwise, so that the drawing of a view panned by whole
    // pixels has the pixels of the view before, moved.
    void pan(double dx, double dy);

    friend bool operator==(const Viewport&, const Viewport&) = default;

private:
    void fit(double u0, double v0, double u1, double v1);
    // Takes the pixels panned into the target.
    void settle();
    double m_width = 800, m_height = 600;
    Point3 m_dir{0, 0, -1};
    Point3 m_right{1, 0, 0};
    Point3 m_up{0, 1, 0};
    Point3 m_target{};
    double m_panX = 0.0, m_panY = 0.0; // pixels panned since the target was set
    double m_scale = 1.0;
};

} // namespace cad
