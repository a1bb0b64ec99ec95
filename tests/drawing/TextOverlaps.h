#pragma once
// The texts of a drawing that cover one another: every text entity and every dimension's text, measured as
// the document measures them (its text extents), compared pair by pair.

#include "platform/cad/model/Document.h"
#include "platform/cad/model/EntityGeometry.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kp::testing {

struct PlacedText {
    std::string text;
    cad::Extents box;
    double height = 0; // the text's height
    int entity = -1;   // index of the text's entity (a dimension for a dimension's text)
};

// The texts of `doc` (text entities and dimension texts) with their extents; hidden entities are left out.
inline std::vector<PlacedText> placedTexts(const cad::Document& doc) {
    std::vector<PlacedText> out;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (e.displayState == cad::DisplayState::Hidden) continue;
        if (const auto* t = e.as<cad::TextData>()) {
            if (t->text.find_first_not_of(' ') == std::string::npos) continue;
            out.push_back({t->text, doc.extentsOf(e), t->height, i});
        } else if (const auto* d = e.as<cad::DimensionData>()) {
            const cad::DimensionLayout l = cad::layoutDimension(*d, doc.dimStyleOf(*d));
            if (l.text.text.find_first_not_of(' ') == std::string::npos) continue; // shown beside it instead
            cad::Extents x;
            for (const cad::Point3& c : cad::textCorners(cad::textFrame(l.text, doc))) x.add(c);
            out.push_back({l.text.text, x, l.text.height, i});
        }
    }
    return out;
}

// Each pair of texts whose boxes share an area larger than `tolerance` (drawing units) in both directions,
// as "a" / "b" at (x, y).
inline std::vector<std::string> overlappingTexts(const cad::Document& doc, double tolerance = 0.0) {
    std::vector<PlacedText> t = placedTexts(doc);
    std::sort(t.begin(), t.end(), [](const PlacedText& a, const PlacedText& b) { return a.box.min.x < b.box.min.x; });
    std::vector<std::string> out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].box.isEmpty()) continue;
        for (std::size_t j = i + 1; j < t.size() && t[j].box.min.x < t[i].box.max.x - tolerance; ++j) {
            const cad::Extents& a = t[i].box;
            const cad::Extents& b = t[j].box;
            if (b.isEmpty()) continue;
            const double dx = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
            const double dy = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
            if (dx > tolerance && dy > tolerance)
                out.push_back("\"" + t[i].text + "\" / \"" + t[j].text + "\" at (" + std::to_string(a.min.x) + ", " +
                              std::to_string(a.min.y) + ")");
        }
    }
    return out;
}

namespace detail {

// Whether the segment a-b meets the box.
inline bool segmentMeetsBox(const cad::Point3& a, const cad::Point3& b, const cad::Extents& x) {
    return cad::segmentMeetsBox(a, b, x);
}

// Whether the circle (its curve, or the whole disc when `disc`) meets the box.
inline bool circleMeetsBox(const cad::Point3& c, double r, bool disc, const cad::Extents& x) {
    const double nx = std::clamp(c.x, x.min.x, x.max.x), ny = std::clamp(c.y, x.min.y, x.max.y);
    if (std::hypot(c.x - nx, c.y - ny) > r) return false;
    if (disc) return true;
    const double fx = std::max(std::abs(c.x - x.min.x), std::abs(c.x - x.max.x));
    const double fy = std::max(std::abs(c.y - x.min.y), std::abs(c.y - x.max.y));
    return std::hypot(fx, fy) >= r; // the box not wholly inside the circle
}

inline cad::Extents grown(const cad::Extents& x, double by) {
    cad::Extents g = x;
    g.min.x -= by;
    g.min.y -= by;
    g.max.x += by;
    g.max.y += by;
    return g;
}

inline std::string where(const PlacedText& t) {
    return "\"" + t.text + "\" at (" + std::to_string(t.box.min.x) + ", " + std::to_string(t.box.min.y) + ")-(" +
           std::to_string(t.box.max.x) + ", " + std::to_string(t.box.max.y) + ")";
}

} // namespace detail

// Each text (text entities and dimension texts) that comes nearer than `gap` times its height to a line,
// polyline, rectangle, arc or circle on one of `layers`, or to a bar dot (a solidly filled circle, on any
// layer), as "text" at (x, y) / the entity's kind and layer. A line's own width counts. A negative `gap`
// shrinks the texts' boxes instead: a line may then touch a box or run along its edge (a label standing on
// its own leader, a mark in its bubble) but not cross into it. A dimension's text is not measured against its
// own lines.
inline std::vector<std::string> textsNearLines(const cad::Document& doc, const std::set<std::string>& layers,
                                               double gap) {
    struct Figure {
        int entity;
        cad::Extents box;
        std::vector<cad::Path> paths;
        const cad::CircleData* circle = nullptr;
        bool disc = false;
        double halfWidth = 0;
        std::string name;
    };
    std::vector<Figure> figures;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (e.displayState == cad::DisplayState::Hidden || e.as<cad::TextData>()) continue;
        const auto* c = e.as<cad::CircleData>();
        const bool dot = c && e.fill.style == cad::FillStyle::Solid;
        if (!dot && !layers.count(e.layer)) continue;
        Figure f{i, doc.extentsOf(e), {}, c, dot, e.penWidth / 2, ""};
        if (const auto* p = e.as<cad::PolylineData>()) f.halfWidth = std::max(f.halfWidth, p->width / 2);
        if (!c) f.paths = cad::entityPaths(e, doc);
        f.name = std::string(dot ? "bar dot" : c ? "circle" : e.as<cad::DimensionData>() ? "dimension" : "line") +
                 " on " + e.layer;
        figures.push_back(std::move(f));
    }
    std::vector<std::string> out;
    for (const PlacedText& t : placedTexts(doc)) {
        if (t.box.isEmpty()) continue;
        const cad::Extents box = detail::grown(t.box, gap * t.height);
        if (box.min.x >= box.max.x || box.min.y >= box.max.y) continue;
        for (const Figure& f : figures) {
            if (f.entity == t.entity) continue;
            const cad::Extents near = detail::grown(box, f.halfWidth);
            if (f.box.max.x < near.min.x || f.box.min.x > near.max.x || f.box.max.y < near.min.y ||
                f.box.min.y > near.max.y)
                continue;
            bool meets = false;
            std::string at;
            // A text standing in a circle (a mark in its bubble) is that circle's own.
            if (f.circle && !f.disc &&
                std::hypot((t.box.min.x + t.box.max.x) / 2 - f.circle->center.x,
                           (t.box.min.y + t.box.max.y) / 2 - f.circle->center.y) < f.circle->radius)
                continue;
            if (f.circle) {
                meets = detail::circleMeetsBox(f.circle->center, f.circle->radius, f.disc, near);
            } else {
                for (const cad::Path& p : f.paths) {
                    const std::size_t n = p.points.size();
                    for (std::size_t k = 0; k + 1 < n + (p.closed ? 1 : 0) && !meets; ++k) {
                        meets = detail::segmentMeetsBox(p.points[k], p.points[(k + 1) % n], near);
                        if (meets)
                            at = " (" + std::to_string(p.points[k].x) + ", " + std::to_string(p.points[k].y) + ")-(" +
                                 std::to_string(p.points[(k + 1) % n].x) + ", " +
                                 std::to_string(p.points[(k + 1) % n].y) + ")";
                    }
                    if (n == 1) meets = meets || detail::segmentMeetsBox(p.points[0], p.points[0], near);
                    if (meets) break;
                }
            }
            if (meets) out.push_back(detail::where(t) + " / " + f.name + at);
        }
    }
    return out;
}

// Each pair of texts (text entities and dimension texts) less than `gap` times the larger of their heights
// apart, as "a" at (x, y) / "b" at (x, y).
inline std::vector<std::string> textsNearTexts(const cad::Document& doc, double gap) {
    std::vector<PlacedText> t = placedTexts(doc);
    std::erase_if(t, [](const PlacedText& p) { return p.box.isEmpty(); });
    std::sort(t.begin(), t.end(), [](const PlacedText& a, const PlacedText& b) { return a.box.min.x < b.box.min.x; });
    double tallest = 0;
    for (const PlacedText& p : t) tallest = std::max(tallest, p.height);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        for (std::size_t j = i + 1; j < t.size() && t[j].box.min.x < t[i].box.max.x + gap * tallest; ++j) {
            const double g = gap * std::max(t[i].height, t[j].height);
            const double dx = std::max(t[j].box.min.x - t[i].box.max.x, t[i].box.min.x - t[j].box.max.x);
            const double dy = std::max(t[j].box.min.y - t[i].box.max.y, t[i].box.min.y - t[j].box.max.y);
            if (dx < g && dy < g) out.push_back(detail::where(t[i]) + " / " + detail::where(t[j]));
        }
    }
    return out;
}

// What crowds the texts of a detail drawing (column sections, footing details): a text within a fifth of its
// height of an outline ("Bao"), a bar or a stirrup ("Steel", "Thep", bar dots) or of another text, and a line
// of `crossing` (leaders, axes, dimensions, hatch strokes) crossing into a text that is not its own.
inline std::vector<std::string> crowdedDetailTexts(const cad::Document& doc,
                                                   const std::set<std::string>& crossing = {"Text", "Axis",
                                                                                            "Dimension", "Dim",
                                                                                            "Hatch"}) {
    std::vector<std::string> out = textsNearLines(doc, {"Bao", "Steel", "Thep"}, 0.2);
    for (std::string& s : textsNearTexts(doc, 0.2)) out.push_back(std::move(s));
    for (std::string& s : textsNearLines(doc, crossing, -0.05)) out.push_back(std::move(s));
    return out;
}

namespace detail {

// Whether the segments a-b and c-d share a point (touching and overlapping included).
inline bool segmentsMeet(const cad::Point3& a, const cad::Point3& b, const cad::Point3& c, const cad::Point3& d) {
    auto cross = [](const cad::Point3& o, const cad::Point3& p, const cad::Point3& q) {
        return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    };
    const double scale = std::max({std::abs(b.x - a.x), std::abs(b.y - a.y), std::abs(d.x - c.x),
                                   std::abs(d.y - c.y), 1.0});
    const double eps = 1e-9 * scale * scale;
    auto sign = [eps](double v) { return v > eps ? 1 : v < -eps ? -1 : 0; };
    const int d1 = sign(cross(c, d, a)), d2 = sign(cross(c, d, b));
    const int d3 = sign(cross(a, b, c)), d4 = sign(cross(a, b, d));
    auto within = [](const cad::Point3& p, const cad::Point3& q, const cad::Point3& r) {
        return std::min(p.x, q.x) - 1e-9 <= r.x && r.x <= std::max(p.x, q.x) + 1e-9 &&
               std::min(p.y, q.y) - 1e-9 <= r.y && r.y <= std::max(p.y, q.y) + 1e-9;
    };
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return (d1 == 0 && within(c, d, a)) || (d2 == 0 && within(c, d, b)) || (d3 == 0 && within(a, b, c)) ||
           (d4 == 0 && within(a, b, d));
}

// Where the segment a-b meets the circle's rim, as the shortest distance of a meeting point from the nearer
// end of the segment; -1 when they do not meet.
inline double segmentCircleFromEnds(const cad::Point3& a, const cad::Point3& b, const cad::Point3& c, double r) {
    const double dx = b.x - a.x, dy = b.y - a.y, fx = a.x - c.x, fy = a.y - c.y;
    const double A = dx * dx + dy * dy, B = 2 * (fx * dx + fy * dy), C = fx * fx + fy * fy - r * r;
    if (A == 0) return std::abs(std::sqrt(C + r * r) - r) <= 1e-9 * std::max(1.0, r) ? 0 : -1;
    const double disc = B * B - 4 * A * C;
    if (disc < 0) return -1;
    const double len = std::sqrt(A);
    double best = -1;
    for (const double t : {(-B - std::sqrt(disc)) / (2 * A), (-B + std::sqrt(disc)) / (2 * A)}) {
        if (t < -1e-9 || t > 1 + 1e-9) continue;
        const double d = std::min(std::abs(t), std::abs(1 - t)) * len;
        best = std::max(best, d);
    }
    return best;
}

// The segments of an entity's outline (a closed path includes its closing segment; a point is a segment of
// no length).
inline std::vector<std::pair<cad::Point3, cad::Point3>> segmentsOf(const cad::Entity& e, const cad::Document& doc) {
    std::vector<std::pair<cad::Point3, cad::Point3>> out;
    for (const cad::Path& p : cad::entityPaths(e, doc)) {
        const std::size_t n = p.points.size();
        if (n == 1) out.emplace_back(p.points[0], p.points[0]);
        for (std::size_t k = 0; k + 1 < n + (p.closed && n > 2 ? 1 : 0); ++k)
            out.emplace_back(p.points[k], p.points[(k + 1) % n]);
    }
    return out;
}

} // namespace detail

// Each piece of a callout (a line, polyline, arc or circle on one of `calloutLayers`: leaders, shelves, mark
// bubbles) that meets a figure on one of `obstacleLayers` (a dimension's lines, ticks and text, axis lines
// and their bubbles, outlines), or runs into a text that is not its own, as "piece on layer (x, y)-(x, y) /
// what it meets". A callout's own texts are the ones standing in its bubble or on its shelf: text boxes are
// shrunk by `shrink` times their height before the test, so a leader may end on a label's edge and a shelf
// run along its foot, and a text whose centre lies inside a bubble belongs to that bubble.
inline std::vector<std::string> calloutCrossings(const cad::Document& doc, const std::set<std::string>& calloutLayers,
                                                 const std::set<std::string>& obstacleLayers, double shrink = 0.1) {
    using Segments = std::vector<std::pair<cad::Point3, cad::Point3>>;
    struct Figure {
        int entity;
        cad::Extents box;
        Segments segments;
        const cad::CircleData* circle = nullptr;
        std::string name;
    };
    auto pt = [](const cad::Point3& p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; };
    std::vector<Figure> pieces, obstacles;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (e.displayState == cad::DisplayState::Hidden || e.as<cad::TextData>()) continue;
        const bool piece = calloutLayers.count(e.layer) && !e.as<cad::DimensionData>();
        const bool obstacle = obstacleLayers.count(e.layer) > 0;
        if (!piece && !obstacle) continue;
        Figure f{i, doc.extentsOf(e), detail::segmentsOf(e, doc), e.as<cad::CircleData>(), ""};
        f.name = std::string(f.circle ? "circle" : e.as<cad::DimensionData>() ? "dimension" : "line") + " on " +
                 e.layer;
        if (piece) pieces.push_back(f);
        if (obstacle) obstacles.push_back(std::move(f));
    }
    std::vector<PlacedText> texts = placedTexts(doc);
    std::vector<std::string> out;
    for (const Figure& p : pieces) {
        for (const Figure& o : obstacles) {
            if (o.entity == p.entity || o.box.max.x < p.box.min.x || o.box.min.x > p.box.max.x ||
                o.box.max.y < p.box.min.y || o.box.min.y > p.box.max.y)
                continue;
            for (const auto& [a, b] : p.segments) {
                if (o.circle) {
                    // A leader may end on a bubble's rim (the mark it points to), not run through it.
                    const double fromEnd = detail::segmentCircleFromEnds(a, b, o.circle->center, o.circle->radius);
                    if (fromEnd < 0 || fromEnd <= 1e-6 * std::max(1.0, o.circle->radius)) continue;
                    out.push_back(p.name + " " + pt(a) + "-" + pt(b) + " / " + o.name + " at " + pt(o.circle->center));
                    break;
                }
                const auto hit = std::find_if(o.segments.begin(), o.segments.end(), [&](const auto& s) {
                    return detail::segmentsMeet(a, b, s.first, s.second);
                });
                if (hit == o.segments.end()) continue;
                out.push_back(p.name + " " + pt(a) + "-" + pt(b) + " / " + o.name + " " + pt(hit->first) + "-" +
                              pt(hit->second));
                break;
            }
        }
        for (const PlacedText& t : texts) {
            if (t.box.isEmpty()) continue;
            const cad::Extents box = detail::grown(t.box, -shrink * t.height);
            if (box.min.x >= box.max.x || box.min.y >= box.max.y) continue;
            if (box.max.x < p.box.min.x || box.min.x > p.box.max.x || box.max.y < p.box.min.y ||
                box.min.y > p.box.max.y)
                continue;
            bool meets = false;
            if (p.circle) {
                const double cx = (t.box.min.x + t.box.max.x) / 2, cy = (t.box.min.y + t.box.max.y) / 2;
                if (std::hypot(cx - p.circle->center.x, cy - p.circle->center.y) < p.circle->radius) continue;
                meets = detail::circleMeetsBox(p.circle->center, p.circle->radius, false, box);
            } else {
                meets = std::any_of(p.segments.begin(), p.segments.end(),
                                    [&](const auto& s) { return detail::segmentMeetsBox(s.first, s.second, box); });
            }
            if (meets) out.push_back(p.name + " " + pt(p.box.min) + "-" + pt(p.box.max) + " / " + detail::where(t));
        }
    }
    return out;
}

// The same as calloutCrossings for leaders that point at a figure: the first point of each line or polyline
// on `calloutLayers` is where it points (the corner of a column it names, say) and may lie on that figure's
// outline; only what lies past it by a hair is tested.
inline std::vector<std::string> leaderCrossings(const cad::Document& doc, const std::set<std::string>& calloutLayers,
                                                const std::set<std::string>& obstacleLayers, double shrink = 0.1) {
    cad::Document copy = doc;
    for (int i = 0; i < copy.count(); ++i) {
        cad::Entity& e = copy.item(i);
        if (!calloutLayers.count(e.layer)) continue;
        if (auto* l = e.as<cad::LineData>()) {
            l->start = l->start + (l->end - l->start) * 1e-4;
        } else if (auto* p = e.as<cad::PolylineData>(); p && p->vertices.size() > 1) {
            p->vertices[0] = p->vertices[0] + (p->vertices[1] - p->vertices[0]) * 1e-4;
        }
    }
    return calloutCrossings(copy, calloutLayers, obstacleLayers, shrink);
}

// textsNearLines for drawings whose texts may read at a slant (along a turned beam, say): a level or upright
// text is measured by its box as there, a turned one by its own rectangle (grown by `gap` times its height,
// shrunk when `gap` is negative) instead of the larger box around it, against the same lines.
inline std::vector<std::string> textsNearLinesTurned(const cad::Document& doc, const std::set<std::string>& layers,
                                                     double gap) {
    const auto turned = [](const cad::TextData& t) {
        const double q = std::fmod(std::abs(t.rotation), cad::kPi / 2);
        return std::min(q, cad::kPi / 2 - q) > 0.01;
    };
    cad::Document level = doc;
    for (int i = 0; i < level.count(); ++i)
        if (const auto* t = level.item(i).as<cad::TextData>(); t && turned(*t))
            level.item(i).displayState = cad::DisplayState::Hidden;
    std::vector<std::string> out = textsNearLines(level, layers, gap);
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        const auto* t = e.as<cad::TextData>();
        if (!t || e.displayState == cad::DisplayState::Hidden || !turned(*t)) continue;
        const cad::TextFrame f = cad::textFrame(*t, doc);
        // The text's own rectangle in its frame: x along it, y across it.
        cad::Extents box;
        box.add({-gap * t->height, -f.descent - gap * t->height, 0});
        box.add({f.width + gap * t->height, f.ascent + gap * t->height, 0});
        const auto local = [&](const cad::Point3& p) {
            const cad::Point3 d = p - f.origin;
            return cad::Point3{d.x * f.xAxis.x + d.y * f.xAxis.y, d.x * f.yAxis.x + d.y * f.yAxis.y, 0};
        };
        for (int j = 0; j < doc.count(); ++j) {
            const cad::Entity& l = doc.item(j);
            if (j == i || l.displayState == cad::DisplayState::Hidden || l.as<cad::TextData>() ||
                !layers.count(l.layer))
                continue;
            for (const auto& [a, b] : detail::segmentsOf(l, doc))
                if (detail::segmentMeetsBox(local(a), local(b), box)) {
                    out.push_back("\"" + t->text + "\" (turned) / line on " + l.layer);
                    break;
                }
        }
    }
    return out;
}

// A copy of `doc` in which every dimension's text placed apart (at its `textPosition`) is a text entity of its
// own, on the dimension's layer and in its colour, the dimension showing none. The checks above then measure
// such a text against its own dimension's lines and ticks too (it stands beside them and must keep clear of
// them), and textsNearLinesTurned measures a turned one by its own rectangle.
inline cad::Document withDimensionTextsApart(const cad::Document& doc) {
    cad::Document out = doc;
    const int n = out.count();
    for (int i = 0; i < n; ++i) {
        auto* d = out.item(i).as<cad::DimensionData>();
        if (!d || !d->textPosition || out.item(i).displayState == cad::DisplayState::Hidden) continue;
        const cad::TextData t = cad::layoutDimension(*d, out.dimStyleOf(*d)).text;
        if (t.text.find_first_not_of(' ') == std::string::npos) continue;
        // The blank left in the dimension stands back in its middle (its box is part of the dimension's outline).
        d->textOverride = " ";
        d->textPosition.reset();
        d->textRotation.reset();
        const std::string layer = out.item(i).layer;
        const int color = out.item(i).color;
        cad::Entity& x = out.addText(t.text, t.position, t.height);
        out.setLayer(x, layer);
        x.color = color;
        cad::TextData& td = *x.as<cad::TextData>();
        td.style = t.style;
        td.rotation = t.rotation;
        td.hAlign = t.hAlign;
        td.vAlign = t.vAlign;
    }
    return out;
}

// Each dimension whose own text (shown between its extension lines, not placed apart) runs over its own
// ticks or extension lines: a value too long for its span written across its marks, as "text" at (x, y).
// `shrink` (drawing units) narrows the text's box first, so a tick that only touches its edge is not counted.
inline std::vector<std::string> dimensionTextsOverOwnTicks(const cad::Document& doc, double shrink = 0.0) {
    std::vector<std::string> out;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        const auto* d = e.as<cad::DimensionData>();
        if (!d || d->textPosition || e.displayState == cad::DisplayState::Hidden) continue;
        const cad::DimensionLayout l = cad::layoutDimension(*d, doc.dimStyleOf(*d));
        if (l.text.text.find_first_not_of(' ') == std::string::npos) continue;
        cad::Extents box;
        for (const cad::Point3& c : cad::textCorners(cad::textFrame(l.text, doc))) box.add(c);
        box = detail::grown(box, -shrink);
        if (box.isEmpty() || box.max.x <= box.min.x || box.max.y <= box.min.y) continue;
        bool over = false;
        for (const cad::DimensionLayout::Arrow& a : l.arrows)
            over = over || (a.tip.x > box.min.x && a.tip.x < box.max.x && a.tip.y > box.min.y && a.tip.y < box.max.y);
        // The extension lines (all but the dimension line itself, the last).
        for (std::size_t k = 0; k + 1 < l.lines.size(); ++k)
            over = over || detail::segmentMeetsBox(l.lines[k].start, l.lines[k].end, box);
        if (over)
            out.push_back("\"" + l.text.text + "\" at (" + std::to_string(box.min.x) + ", " +
                          std::to_string(box.min.y) + ")");
    }
    return out;
}

} // namespace kp::testing
