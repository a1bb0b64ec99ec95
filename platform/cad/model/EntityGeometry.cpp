/*
 * Flattens drawing entities into point paths, lays out text and dimensions, and edits geometry by
 * moving, scaling, rotating, cutting and rounding. Flattening recurses through block inserts: a
 * nested entity is turned into paths in its block's own coordinates, and each level then places
 * those points in the level above. Text and dimensions take their styles, and text its measured
 * size, from the Document, so their outlines depend on it as well as on the entity. Intersections
 * are solved exactly for a line against a line, circle or arc, and otherwise run on the flattened
 * paths. Angles are radians, and intersection tests work in plan, ignoring z.
 */
#include "platform/cad/model/EntityGeometry.h"

#include "platform/cad/model/Document.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

namespace cad {

// The counter-clockwise turn from `start` to `end`, above 0 and at most 2 pi. From 350 to 10
// degrees fmod gives -340, and adding a turn makes 20. Equal angles give a full turn, not an empty
// arc, and so do angles that are not finite.
double arcSweep(double start, double end) {
    double sweep = std::fmod(end - start, 2 * kPi);
    if (!std::isfinite(sweep)) return 2 * kPi;
    if (sweep <= 0) sweep += 2 * kPi;
    return sweep;
}

namespace {

// Largest angle one chord of a flattened arc may span: 5 degrees, so a full circle takes about 72
// chords.
constexpr double kStep = 5.0 * kPi / 180.0;
// Ends the recursion for blocks that insert themselves, directly or through one another.
constexpr int kMaxBlockDepth = 8;

// `angle` turned into [0, 2 pi); a value that is not finite stays as it is.
double angleInTurn(double angle) {
    double a = std::fmod(angle, 2 * kPi);
    if (a < 0) a += 2 * kPi;
    // A tiny negative angle plus 2 pi can round to exactly 2 pi, which lies outside the half-open
    // range; this brings it back to 0.
    if (a >= 2 * kPi) a -= 2 * kPi;
    return a;
}

// The cosines and sines of the points of an arc from the angle 0 by `sweep` in `n` steps: every circle is
// such an arc, and a drawing holds thousands of circles (bar dots, bubbles). The values are those the arc's
// own loop computes, so a circle's points come out the same either way.
const std::vector<std::pair<double, double>>& unitArcPoints(double sweep, int n) {
    // The cache holds one entry per thread, so no lock is needed. The returned reference is good
    // only until the next call on the same thread with another sweep or step count, which refills
    // the table. `lastN` starts at 0 and callers pass at least 1, so the first call fills it.
    thread_local double lastSweep = 0.0;
    thread_local int lastN = 0;
    thread_local std::vector<std::pair<double, double>> table;
    // The sweep is compared bit by bit, so that 0.0 and -0.0 count as different and a NaN matches
    // itself.
    if (lastN != n || std::memcmp(&lastSweep, &sweep, sizeof sweep) != 0) {
        table.clear();
        for (int i = 0; i <= n; ++i) {
            // The leading 0.0 stands for the start angle in appendArc's own loop. With a negative
            // sweep the first product is -0.0, and adding 0.0 makes it +0.0, just as that loop
            // would.
            const double a = 0.0 + sweep * i / n;
            table.emplace_back(std::cos(a), std::sin(a));
        }
        lastSweep = sweep;
        lastN = n;
    }
    return table;
}

// Appends the points of an arc, both ends included, at the constant height `z`. A negative `sweep`
// runs clockwise. Callers that have already stored the start point pass `includeFirst` as false,
// so it is not doubled.
void appendArc(std::vector<Point3>& out, Point3 c, double r, double a0, double sweep, double z, bool includeFirst) {
    const double steps = std::ceil(std::abs(sweep) / kStep);
    // At least one step, so that a zero sweep still yields its end point; at most a million, which
    // bounds the memory and keeps the cast to int in range. A sweep that is not finite gets a
    // single step.
    const int n = std::isfinite(steps) ? static_cast<int>(std::clamp(steps, 1.0, 1e6)) : 1;
    // Arcs from the angle 0 (circles among them) take the table; one of more steps than a few turns does not.
    if (a0 == 0.0 && !std::signbit(a0) && n <= 360) {
        const std::vector<std::pair<double, double>>& cs = unitArcPoints(sweep, n);
        for (int i = includeFirst ? 0 : 1; i <= n; ++i)
            out.push_back({c.x + r * cs[static_cast<size_t>(i)].first, c.y + r * cs[static_cast<size_t>(i)].second, z});
        return;
    }
    for (int i = includeFirst ? 0 : 1; i <= n; ++i) {
        const double a = a0 + sweep * i / n;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a), z});
    }
}

// Appends the segment from p0 to p1 without p0, which the caller has already stored. A bulge near
// zero or coincident ends give just p1, because the centre formula below would divide by zero.
void appendBulge(std::vector<Point3>& out, Point3 p0, Point3 p1, double bulge) {
    if (std::abs(bulge) < 1e-12) {
        out.push_back(p1);
        return;
    }
    const double theta = 4.0 * std::atan(bulge);
    const double dx = p1.x - p0.x, dy = p1.y - p0.y;
    const double len = std::hypot(dx, dy);
    if (len <= 0.0) {
        out.push_back(p1);
        return;
    }
    // Signed distance from the chord's midpoint to the centre, positive to the left of p0->p1.
    // From (0,0) to (2,0) with bulge 1, theta is pi and d practically 0, so the centre is (1,0)
    // and the arc runs below the chord through (1,-1). Past a half circle the tangent changes
    // sign, which puts the centre on the other side.
    const double d = (len / 2.0) / std::tan(theta / 2.0);
    const Point3 c{(p0.x + p1.x) / 2.0 - dy / len * d, (p0.y + p1.y) / 2.0 + dx / len * d, p0.z};
    const double r = std::hypot(p0.x - c.x, p0.y - c.y);
    appendArc(out, c, r, std::atan2(p0.y - c.y, p0.x - c.x), theta, p0.z, false);
}

// The order matters: the base point goes to the origin, then come scaling, rotation and the shift
// to the insertion point. With base (1,0), scaleX 2, a quarter turn and position (10,10), the
// point (3,0) becomes (4,0), then (0,4), then (10,14).
Point3 placeInBlock(Point3 p, Point3 base, const InsertData& ins) {
    Point3 q{(p.x - base.x) * ins.scaleX, (p.y - base.y) * ins.scaleY, (p.z - base.z) * ins.scaleZ};
    q = rotatedXY(q, {}, ins.rotation);
    return q + ins.position;
}

void pathsOf(const Entity& e, const Document& doc, std::vector<Path>& out, int depth);

// Draws each arrowhead as the style's block if it is found, otherwise as a filled triangle. The
// block is placed as an insert with its base point on the tip and `arrowSize` as its scale, so one
// block unit becomes one arrow length.
void arrowPaths(const DimensionLayout& lay, const Document& doc, std::vector<Path>& out, int depth) {
    const Block* block = lay.arrowBlock.empty() ? nullptr : doc.findBlock(lay.arrowBlock);
    for (const auto& a : lay.arrows) {
        if (block) {
            InsertData ins{block->name, a.tip, lay.arrowSize, lay.arrowSize, lay.arrowSize, a.angle};
            for (const Entity& be : block->entities) {
                std::vector<Path> sub;
                pathsOf(be, doc, sub, depth + 1);
                for (auto& p : sub) {
                    for (auto& pt : p.points) pt = placeInBlock(pt, block->base, ins);
                    out.push_back(std::move(p));
                }
            }
        } else {
            const Point3 dir{std::cos(a.angle), std::sin(a.angle), 0};
            const Point3 perp{-dir.y, dir.x, 0};
            // The triangle reaches back one arrow length from the tip and is a third of that wide:
            // for a size of 3, the back corners lie 0.5 to either side.
            const Point3 back = a.tip - dir * lay.arrowSize;
            out.push_back({{a.tip, back + perp * (lay.arrowSize / 6), back - perp * (lay.arrowSize / 6)}, true, true});
        }
    }
}

// Appends the paths of one entity to `out`. `depth` counts the nested blocks entered so far;
// beyond the limit nothing is added. Each entity of a block uses its own fill, not that of the
// insert.
void pathsOf(const Entity& e, const Document& doc, std::vector<Path>& out, int depth) {
    if (depth > kMaxBlockDepth) return;
    const bool filled = e.fill.style != FillStyle::None;
    std::visit(
        [&](const auto& g) {
            using T = std::decay_t<decltype(g)>;
            if constexpr (std::is_same_v<T, PointData>) {
                out.push_back({{g.position}, false, false});
            } else if constexpr (std::is_same_v<T, LineData>) {
                out.push_back({{g.start, g.end}, false, false});
            } else if constexpr (std::is_same_v<T, PolylineData>) {
                Path p{{}, g.closed, filled && g.closed};
                // An empty polyline adds no path. The test must come before `n - 1` below, which
                // would wrap around for an unsigned zero.
                if (g.vertices.empty()) return;
                const size_t n = g.vertices.size();
                p.points.push_back(g.vertices[0]);
                const size_t segs = g.closed ? n : n - 1;
                for (size_t i = 0; i < segs; ++i) {
                    const Point3 a = g.vertices[i], b = g.vertices[(i + 1) % n];
                    // A missing bulge counts as 0, so an empty or short `bulges` list gives
                    // straight segments.
                    const double bulge = (!g.is3D && i < g.bulges.size()) ? g.bulges[i] : 0.0;
                    appendBulge(p.points, a, b, bulge);
                }
                // The closing segment ends on the first vertex again. A closed path does not
                // repeat its first point, so the copy is dropped.
                if (g.closed && p.points.size() > 1) p.points.pop_back();
                out.push_back(std::move(p));
            } else if constexpr (std::is_same_v<T, CircleData>) {
                Path p{{}, true, filled};
                appendArc(p.points, g.center, g.radius, 0.0, 2 * kPi, g.center.z, true);
                p.points.pop_back();
                out.push_back(std::move(p));
            } else if constexpr (std::is_same_v<T, ArcData>) {
                const double sweep = arcSweep(g.startAngle, g.endAngle);
                Path p;
                appendArc(p.points, g.center, g.radius, g.startAngle, sweep, g.center.z, true);
                out.push_back(std::move(p));
            } else if constexpr (std::is_same_v<T, EllipseData>) {
                Path p{{}, true, filled};
                const int n = 72;
                for (int i = 0; i < n; ++i) {
                    // `t` is the ellipse's parameter, not the polar angle of the point, so the
                    // points lie closer together where the curve is sharper.
                    const double t = 2 * kPi * i / n;
                    const Point3 local{g.majorRadius * std::cos(t), g.minorRadius * std::sin(t), 0};
                    p.points.push_back(rotatedXY(local, {}, g.rotation) + g.center);
                }
                out.push_back(std::move(p));
            } else if constexpr (std::is_same_v<T, RectData>) {
                const Point3 ux{std::cos(g.rotation), std::sin(g.rotation), 0};
                const Point3 uy{-ux.y, ux.x, 0};
                out.push_back({{g.corner, g.corner + ux * g.width, g.corner + ux * g.width + uy * g.height,
                                g.corner + uy * g.height},
                               true, filled});
            } else if constexpr (std::is_same_v<T, TextData>) {
                // Text stands in the paths as its filled bounding box, not as letter shapes.
                out.push_back({textCorners(textFrame(g, doc)), true, true});
            } else if constexpr (std::is_same_v<T, AttDefData>) {
                // An attribute definition shows its tag, not its default value, and has no
                // rotation of its own.
                TextData t{g.tag, g.position, g.height, 0.0, 1.0, {}, g.hAlign, g.vAlign, {}};
                out.push_back({textCorners(textFrame(t, doc)), true, true});
            } else if constexpr (std::is_same_v<T, DimensionData>) {
                const DimensionLayout lay = layoutDimension(g, doc.dimStyleOf(g));
                for (const auto& l : lay.lines) out.push_back({{l.start, l.end}, false, false});
                // `depth` goes on unchanged here, because arrowPaths adds the level itself when it
                // enters the arrow block.
                arrowPaths(lay, doc, out, depth);
                out.push_back({textCorners(textFrame(lay.text, doc)), true, true});
            } else if constexpr (std::is_same_v<T, HatchData>) {
                out.push_back({g.boundary, true, true});
            } else if constexpr (std::is_same_v<T, InsertData>) {
                const Block* block = doc.findBlock(g.blockName);
                // An insert whose block is not found still leaves a single point at its position.
                if (!block) {
                    out.push_back({{g.position}, false, false});
                    return;
                }
                for (const Entity& be : block->entities) {
                    std::vector<Path> sub;
                    pathsOf(be, doc, sub, depth + 1);
                    for (auto& p : sub) {
                        // Curves are already points here, so unequal scales work: a circle in a
                        // block with scales 2 and 1 comes out as an elongated ring.
                        for (auto& pt : p.points) pt = placeInBlock(pt, block->base, g);
                        out.push_back(std::move(p));
                    }
                }
            }
        },
        e.data);
}

std::string formatNumber(double v, int decimals) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, std::clamp(decimals, 0, 8));
    // A value too long to write in fixed form (far beyond any drawing) falls back to the shortest form.
    if (r.ec != std::errc()) r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    if (s == "-0") s = "0";
    return s;
}

} // namespace

std::vector<Path> entityPaths(const Entity& e, const Document& doc) {
    std::vector<Path> out;
    pathsOf(e, doc, out, 0);
    return out;
}

// Replaces the control codes by the characters shown, taking upper and lower case alike: "%%c20"
// becomes "Ø20". An unknown or cut-off code stays as written. Working by bytes is right for UTF-8,
// since '%' never occurs inside a multi-byte character. `underline` may be null; one "%%u"
// anywhere sets it for the whole text.
std::string displayText(std::string_view raw, bool* underline) {
    std::string out;
    bool ul = false;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '%' && i + 2 < raw.size() && raw[i + 1] == '%') {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(raw[i + 2])));
            const char* rep = nullptr;
            switch (c) {
            case 'c': rep = "\xC3\x98"; break; // Ø
            case 'p': rep = "\xC2\xB1"; break; // ±
            case 'd': rep = "\xC2\xB0"; break; // °
            case '%': rep = "%"; break;
            case 'u': ul = true; rep = ""; break;
            case 'o': rep = ""; break;
            default: break;
            }
            if (rep) {
                out += rep;
                i += 2;
                continue;
            }
        }
        out.push_back(raw[i]);
    }
    if (underline) *underline = ul;
    return out;
}

// Works out where a text stands: its shown string, size, axes and the left end of its baseline as
// `origin`. The text's own height wins; the style's height is used only when the text has none
// above 0.
TextFrame textFrame(const TextData& t, const Document& doc) {
    TextFrame f;
    const TextStyle* style = doc.findTextStyle(t.style);
    f.font = style ? style->font : std::string("Arial");
    f.height = (t.height <= 0.0 && style && style->height > 0.0) ? style->height : t.height;
    f.widthFactor = t.widthFactor > 0.0 ? t.widthFactor : 1.0;
    f.shown = displayText(t.text, &f.underline);
    // The control codes must be resolved before measuring, or they would add to the width. The
    // metrics are per unit of height, hence the products below; the width factor stretches the
    // width only.
    const TextBox box = doc.textMetrics().measure(f.shown, f.font);
    f.width = box.width * f.height * f.widthFactor;
    f.ascent = box.ascent * f.height;
    f.descent = box.descent * f.height;
    f.xAxis = {std::cos(t.rotation), std::sin(t.rotation), 0};
    f.yAxis = {-f.xAxis.y, f.xAxis.x, 0};
    double dx = 0.0, dy = 0.0;
    switch (t.hAlign) {
    case TextHAlign::Left: break;
    case TextHAlign::Center: dx = -f.width / 2; break;
    case TextHAlign::Right: dx = -f.width; break;
    }
    switch (t.vAlign) {
    case TextVAlign::Baseline: break;
    // Bottom lifts the baseline by the descent, so that the lowest strokes rest on the position.
    // Middle and Top count from the capital height, not from the measured ascent.
    case TextVAlign::Bottom: dy = f.descent; break;
    case TextVAlign::Middle: dy = -f.height / 2; break;
    case TextVAlign::Top: dy = -f.height; break;
    }
    f.origin = t.position + f.xAxis * dx + f.yAxis * dy;
    return f;
}

// Corners in the order bottom left, bottom right, top right, top left, so they form a closed
// outline as they stand.
std::vector<Point3> textCorners(const TextFrame& f) {
    const Point3 bl = f.origin - f.yAxis * f.descent;
    const Point3 tl = f.origin + f.yAxis * f.ascent;
    return {bl, bl + f.xAxis * f.width, tl + f.xAxis * f.width, tl};
}

// From (0,0) to (3,4) an aligned dimension measures 5, and a linear one with rotation 0 measures
// 3, the length of the projection.
double dimensionMeasurement(const DimensionData& d) {
    if (d.kind == DimensionKind::Linear) {
        const Point3 dir{std::cos(d.rotation), std::sin(d.rotation), 0};
        return std::abs(dot(d.p2 - d.p1, dir));
    }
    return distance(d.p1, d.p2);
}

// Only the number is scaled by the style's `measureFactor`: a measurement of 2.5 with factor 1000
// and no decimals reads "2500", and the override "L=<>" then gives "L=2500". Only the first "<>"
// is replaced.
std::string dimensionText(const DimensionData& d, const DimStyle& style) {
    const std::string value = formatNumber(dimensionMeasurement(d) * style.measureFactor, style.decimalPlaces);
    if (d.textOverride.empty()) return value;
    std::string out = d.textOverride;
    const auto pos = out.find("<>");
    if (pos != std::string::npos) out.replace(pos, 2, value);
    return out;
}

// Computes the lines, arrows and text of a dimension without drawing them. q1 and q2 are the ends
// of the dimension line, found by projecting p1 and p2 onto it. The style's `scale` enlarges the
// paper-like sizes (arrows, gaps, text height) but never the measured value.
DimensionLayout layoutDimension(const DimensionData& d, const DimStyle& style) {
    DimensionLayout lay;
    lay.measurement = dimensionMeasurement(d);
    const double s = style.scale > 0.0 ? style.scale : 1.0;
    Point3 dir;
    Point3 q1, q2;
    if (d.kind == DimensionKind::Linear) {
        dir = {std::cos(d.rotation), std::sin(d.rotation), 0};
        q1 = d.location + dir * dot(d.p1 - d.location, dir);
        q2 = d.location + dir * dot(d.p2 - d.location, dir);
    } else {
        dir = normalized(d.p2 - d.p1);
        // Coincident points give no direction; the x axis stands in so that the text still gets an
        // angle.
        if (length(dir) == 0.0) dir = {1, 0, 0};
        const Point3 toLoc = d.location - d.p1;
        // The part of the offset across the measured direction; sliding `location` along the
        // dimension line therefore changes nothing.
        const Point3 off = toLoc - dir * dot(toLoc, dir);
        q1 = d.p1 + off;
        q2 = d.p2 + off;
    }
    const auto extension = [&](Point3 p, Point3 q) {
        const Point3 u = normalized(q - p);
        // A measured point already on the dimension line needs no extension line and gives no
        // direction for one.
        if (length(u) == 0.0) return;
        lay.lines.push_back({p + u * (style.extensionOffset * s), q + u * (style.extensionBeyond * s)});
    };
    extension(d.p1, q1);
    extension(d.p2, q2);
    lay.lines.push_back({q1, q2});
    lay.arrowSize = style.arrowSize * s;
    lay.arrowBlock = style.arrowBlock;
    // Each arrow points outwards, away from the other end. With no span there is no direction, so
    // there are no arrows.
    if (distance(q1, q2) > 0.0) {
        lay.arrows.push_back({q1, std::atan2(q1.y - q2.y, q1.x - q2.x)});
        lay.arrows.push_back({q2, std::atan2(q2.y - q1.y, q2.x - q1.x)});
    }
    double a = std::atan2(dir.y, dir.x);
    // Keeps the text from standing upside down by turning the angle into the range above -90 up to
    // 90 degrees: 180 becomes 0, 135 becomes -45 and -90 becomes 90. The small tolerance keeps
    // nearly vertical lines from flipping through rounding.
    if (a > kPi / 2 + 1e-9) a -= kPi;
    if (a <= -kPi / 2 + 1e-9) a += kPi;
    // Taken from the line's reading angle, not from `textRotation`, so the gap stays square to the
    // dimension line even when the text is turned.
    const Point3 up{-std::sin(a), std::cos(a), 0};
    const Point3 mid = (q1 + q2) * 0.5;
    lay.text.text = dimensionText(d, style);
    lay.text.height = style.textHeight * s;
    lay.text.rotation = d.textRotation ? *d.textRotation : a;
    lay.text.style = style.textStyle;
    lay.text.hAlign = TextHAlign::Center;
    if (d.textPosition) {
        lay.text.vAlign = TextVAlign::Middle;
        lay.text.position = *d.textPosition;
    } else if (style.textVerticalPosition != 0) {
        lay.text.vAlign = TextVAlign::Bottom;
        lay.text.position = mid + up * (style.textGap * s);
    } else {
        lay.text.vAlign = TextVAlign::Middle;
        lay.text.position = mid;
    }
    return lay;
}

void moveEntity(Entity& e, Point3 v) {
    std::visit(
        [&](auto& g) {
            using T = std::decay_t<decltype(g)>;
            if constexpr (std::is_same_v<T, PointData>) g.position = g.position + v;
            else if constexpr (std::is_same_v<T, LineData>) { g.start = g.start + v; g.end = g.end + v; }
            else if constexpr (std::is_same_v<T, PolylineData>) { for (auto& p : g.vertices) p = p + v; }
            else if constexpr (std::is_same_v<T, CircleData> || std::is_same_v<T, ArcData> ||
                               std::is_same_v<T, EllipseData>) g.center = g.center + v;
            else if constexpr (std::is_same_v<T, RectData>) g.corner = g.corner + v;
            else if constexpr (std::is_same_v<T, TextData> || std::is_same_v<T, InsertData> ||
                               std::is_same_v<T, AttDefData>) g.position = g.position + v;
            else if constexpr (std::is_same_v<T, DimensionData>) {
                g.p1 = g.p1 + v; g.p2 = g.p2 + v; g.location = g.location + v;
                // Text placed apart is stored in drawing coordinates, so it must travel with the
                // points.
                if (g.textPosition) g.textPosition = *g.textPosition + v;
            } else if constexpr (std::is_same_v<T, HatchData>) { for (auto& p : g.boundary) p = p + v; }
        },
        e.data);
}

// Scales about `c` by one factor for all axes. Bulges and angles do not change under such a
// scaling, so they are left alone.
void scaleEntity(Entity& e, Point3 c, double k) {
    const auto S = [&](Point3 p) { return c + (p - c) * k; };
    std::visit(
        [&](auto& g) {
            using T = std::decay_t<decltype(g)>;
            if constexpr (std::is_same_v<T, PointData>) g.position = S(g.position);
            else if constexpr (std::is_same_v<T, LineData>) { g.start = S(g.start); g.end = S(g.end); }
            else if constexpr (std::is_same_v<T, PolylineData>) {
                for (auto& p : g.vertices) p = S(p);
                g.width *= k;
            } else if constexpr (std::is_same_v<T, CircleData> || std::is_same_v<T, ArcData>) {
                g.center = S(g.center); g.radius *= k;
            } else if constexpr (std::is_same_v<T, EllipseData>) {
                g.center = S(g.center); g.majorRadius *= k; g.minorRadius *= k;
            } else if constexpr (std::is_same_v<T, RectData>) {
                g.corner = S(g.corner); g.width *= k; g.height *= k;
            } else if constexpr (std::is_same_v<T, TextData> || std::is_same_v<T, AttDefData>) {
                g.position = S(g.position); g.height *= k;
            } else if constexpr (std::is_same_v<T, InsertData>) {
                g.position = S(g.position); g.scaleX *= k; g.scaleY *= k; g.scaleZ *= k;
            } else if constexpr (std::is_same_v<T, DimensionData>) {
                // Arrow and text sizes come from the dimension style and do not grow here, while
                // the measured value does, because p1 and p2 move apart.
                g.p1 = S(g.p1); g.p2 = S(g.p2); g.location = S(g.location);
                if (g.textPosition) g.textPosition = S(*g.textPosition);
            } else if constexpr (std::is_same_v<T, HatchData>) { for (auto& p : g.boundary) p = S(p); }
        },
        e.data);
    e.penWidth *= k;
}

// Changes the entity itself rather than its paths, in the same order as placeInBlock. Since
// scaleEntity takes one factor, scaleX serves for all axes; the result matches the insert only
// when its three scales are equal.
void placeBlockEntity(Entity& e, Point3 base, const InsertData& ins) {
    moveEntity(e, Point3{} - base);
    scaleEntity(e, {}, ins.scaleX);
    rotateEntity(e, {}, ins.rotation);
    moveEntity(e, ins.position);
}

void rotateEntity(Entity& e, Point3 c, double angle) {
    const auto R = [&](Point3 p) { return rotatedXY(p, c, angle); };
    std::visit(
        [&](auto& g) {
            using T = std::decay_t<decltype(g)>;
            if constexpr (std::is_same_v<T, PointData>) g.position = R(g.position);
            else if constexpr (std::is_same_v<T, LineData>) { g.start = R(g.start); g.end = R(g.end); }
            else if constexpr (std::is_same_v<T, PolylineData>) { for (auto& p : g.vertices) p = R(p); }
            else if constexpr (std::is_same_v<T, CircleData>) g.center = R(g.center);
            else if constexpr (std::is_same_v<T, ArcData>) {
                // Adding the same angle to both ends keeps the sweep. The sums may leave the first
                // turn, which arcSweep allows for.
                g.center = R(g.center); g.startAngle += angle; g.endAngle += angle;
            } else if constexpr (std::is_same_v<T, EllipseData>) { g.center = R(g.center); g.rotation += angle; }
            else if constexpr (std::is_same_v<T, RectData>) { g.corner = R(g.corner); g.rotation += angle; }
            else if constexpr (std::is_same_v<T, TextData> || std::is_same_v<T, InsertData>) {
                g.position = R(g.position); g.rotation += angle;
            } else if constexpr (std::is_same_v<T, AttDefData>) g.position = R(g.position);
            else if constexpr (std::is_same_v<T, DimensionData>) {
                g.p1 = R(g.p1); g.p2 = R(g.p2); g.location = R(g.location);
                if (g.textPosition) g.textPosition = R(*g.textPosition);
                // A turned text holds an absolute angle, so it has to be turned too; without one
                // it follows the dimension line.
                if (g.textRotation) g.textRotation = *g.textRotation + angle;
                // An aligned dimension takes its direction from p1 and p2, which have already been
                // rotated.
                if (g.kind == DimensionKind::Linear) g.rotation += angle;
            } else if constexpr (std::is_same_v<T, HatchData>) { for (auto& p : g.boundary) p = R(p); }
        },
        e.data);
}

namespace {

// Intersection of segments a0-a1 and b0-b1 in plan; `infiniteA` lets the first run on both ways.
std::optional<Point3> segmentCross(Point3 a0, Point3 a1, Point3 b0, Point3 b1, bool infiniteA) {
    const double rx = a1.x - a0.x, ry = a1.y - a0.y, sx = b1.x - b0.x, sy = b1.y - b0.y;
    const double den = rx * sy - ry * sx;
    // Parallel segments give no point, even when they overlap.
    if (std::abs(den) < 1e-15) return std::nullopt;
    const double qx = b0.x - a0.x, qy = b0.y - a0.y;
    // `t` and `u` are the fractions along the first and second segment. For (0,0)-(4,0) and
    // (1,-1)-(1,1), den is 8, t is 0.25 and u is 0.5, which gives (1,0). The tolerance lets
    // segments that just touch at an end count as crossing.
    const double t = (qx * sy - qy * sx) / den;
    const double u = (qx * ry - qy * rx) / den;
    constexpr double eps = 1e-9;
    if ((!infiniteA && (t < -eps || t > 1 + eps)) || u < -eps || u > 1 + eps) return std::nullopt;
    return Point3{a0.x + t * rx, a0.y + t * ry, a0.z + t * (a1.z - a0.z)};
}

bool angleOnArc(double a, const ArcData& arc) {
    const double sweep = arcSweep(arc.startAngle, arc.endAngle);
    return angleInTurn(a - arc.startAngle) <= sweep + 1e-9;
}

void lineCircle(Point3 a0, Point3 a1, Point3 c, double r, bool infinite, const ArcData* arc, std::vector<Point3>& out) {
    const double dx = a1.x - a0.x, dy = a1.y - a0.y;
    const double fx = a0.x - c.x, fy = a0.y - c.y;
    const double A = dx * dx + dy * dy, B = 2 * (fx * dx + fy * dy), C = fx * fx + fy * fy - r * r;
    if (A <= 0.0) return;
    const double disc = B * B - 4 * A * C;
    if (disc < 0) return;
    const double sq = std::sqrt(disc);
    for (double t : {(-B - sq) / (2 * A), (-B + sq) / (2 * A)}) {
        if (!infinite && (t < -1e-9 || t > 1 + 1e-9)) continue;
        const Point3 p{a0.x + t * dx, a0.y + t * dy, a0.z + t * (a1.z - a0.z)};
        if (arc && !angleOnArc(std::atan2(p.y - c.y, p.x - c.x), *arc)) continue;
        if (out.empty() || distance2D(out.back(), p) > 1e-9) out.push_back(p);
        if (disc == 0.0) break;
    }
}

} // namespace

// `extendFirst` lets the first entity run on beyond both ends, but only if it is a line. The
// argument order matters for precision too: a line given first meets a circle exactly, while a
// circle given first is taken as chords.
std::vector<Point3> intersections(const Entity& a, const Entity& b, const Document& doc, bool extendFirst) {
    std::vector<Point3> out;
    const auto* la = a.as<LineData>();
    if (la) {
        if (const auto* lb = b.as<LineData>()) {
            if (auto p = segmentCross(la->start, la->end, lb->start, lb->end, extendFirst)) out.push_back(*p);
            return out;
        }
        if (const auto* cb = b.as<CircleData>()) {
            lineCircle(la->start, la->end, cb->center, cb->radius, extendFirst, nullptr, out);
            return out;
        }
        if (const auto* ab = b.as<ArcData>()) {
            lineCircle(la->start, la->end, ab->center, ab->radius, extendFirst, ab, out);
            return out;
        }
    }
    const auto segmentsOf = [&](const Entity& e) {
        std::vector<std::pair<Point3, Point3>> segs;
        for (const Path& p : entityPaths(e, doc)) {
            for (size_t i = 0; i + 1 < p.points.size(); ++i) segs.emplace_back(p.points[i], p.points[i + 1]);
            // A closed path of two points would only repeat its one segment backwards.
            if (p.closed && p.points.size() > 2) segs.emplace_back(p.points.back(), p.points.front());
        }
        return segs;
    };
    const auto sa = segmentsOf(a), sb = segmentsOf(b);
    for (const auto& s1 : sa)
        for (const auto& s2 : sb)
            if (auto p = segmentCross(s1.first, s1.second, s2.first, s2.second, extendFirst && la)) {
                // A crossing at a corner is found once for each segment that meets there, so
                // points already held are skipped.
                if (std::none_of(out.begin(), out.end(), [&](Point3 q) { return distance2D(q, *p) < 1e-9; }))
                    out.push_back(*p);
            }
    return out;
}

// Removes the stretch between the projections of `a` and `b`, in either order. Cutting a line from
// 0 to 10 at 7 and 3 leaves 0 to 3 under the old handle and 7 to 10 as a new entity, whose handle
// is returned. In the other cases the result is kNoHandle, also when the line was shortened or
// erased.
Handle cutLine(Document& doc, Handle lineHandle, Point3 a, Point3 b) {
    Entity* e = doc.find(lineHandle);
    if (!e || !e->as<LineData>()) return kNoHandle;
    // A copy by value, because the original end is still needed after the entity has been
    // shortened.
    const LineData line = *e->as<LineData>();
    const Point3 d = line.end - line.start;
    const double l2 = dot(d, d);
    if (l2 <= 0.0) return kNoHandle;
    double t1 = dot(a - line.start, d) / l2, t2 = dot(b - line.start, d) / l2;
    if (t1 > t2) std::swap(t1, t2);
    t1 = std::clamp(t1, 0.0, 1.0);
    t2 = std::clamp(t2, 0.0, 1.0);
    const Point3 g1 = line.start + d * t1, g2 = line.start + d * t2;
    const bool before = t1 > 1e-12, after = t2 < 1 - 1e-12;
    if (before) {
        e->as<LineData>()->end = g1;
        if (!after) return kNoHandle;
        // Taken before the document grows, so that `e` is not read after the add. The copy carries
        // over layer, colour and the other properties, but also the old handle, which is why the
        // new one is saved and put back.
        Entity copy = *e;
        copy.data = LineData{g2, line.end};
        Entity& added = doc.add(copy.data);
        const Handle h = added.handle;
        added = copy;
        added.handle = h;
        return h;
    }
    // The cut begins at the line's start: only the far piece remains, or nothing at all if the cut
    // covers the whole line.
    if (after) e->as<LineData>()->start = g2;
    else doc.erase(lineHandle);
    return kNoHandle;
}

// Replaces a corner by two tangent points joined by an arc, so the polyline gains one vertex.
// Returns false with the vertices unchanged when the corner cannot be rounded: a 3D polyline, an
// end of an open one, an adjoining arc, a straight or folded-back corner, or a radius too large
// for either side.
bool roundPolylineVertex(PolylineData& p, int index, double radius) {
    const int n = static_cast<int>(p.vertices.size());
    if (p.is3D || radius <= 0.0 || index < 0 || index >= n || n < 3) return false;
    if (!p.closed && (index == 0 || index == n - 1)) return false;
    // Gives every vertex a bulge, so that the indexing and the insertion below stay in step with
    // `vertices`.
    p.bulges.resize(static_cast<size_t>(n), 0.0);
    const int ip = (index + n - 1) % n, in = (index + 1) % n;
    if (std::abs(p.bulges[static_cast<size_t>(ip)]) > 1e-12 || std::abs(p.bulges[static_cast<size_t>(index)]) > 1e-12)
        return false;
    const Point3 P = p.vertices[static_cast<size_t>(ip)], V = p.vertices[static_cast<size_t>(index)],
                 N = p.vertices[static_cast<size_t>(in)];
    const double lp = distance2D(P, V), ln = distance2D(N, V);
    if (lp <= 0.0 || ln <= 0.0) return false;
    const Point3 u1{(P.x - V.x) / lp, (P.y - V.y) / lp, 0}, u2{(N.x - V.x) / ln, (N.y - V.y) / ln, 0};
    const double alpha = std::acos(std::clamp(u1.x * u2.x + u1.y * u2.y, -1.0, 1.0));
    if (alpha < 1e-9 || kPi - alpha < 1e-9) return false;
    // Distance from the corner to the tangent points. For a right angle alpha / 2 is 45 degrees,
    // so t equals the radius; sharper corners need more room.
    const double t = radius / std::tan(alpha / 2);
    if (t > lp + 1e-9 || t > ln + 1e-9) return false;
    const Point3 t1{V.x + u1.x * t, V.y + u1.y * t, V.z}, t2{V.x + u2.x * t, V.y + u2.y * t, V.z};
    const double turn = (V.x - P.x) * (N.y - V.y) - (V.y - P.y) * (N.x - V.x);
    // The arc turns by pi - alpha, and a bulge is the tangent of a quarter of that: about 0.414
    // for a right angle. A left turn makes it positive, a right turn negative.
    const double bulge = std::tan((kPi - alpha) / 4) * (turn > 0 ? 1.0 : -1.0);
    const auto at = static_cast<std::ptrdiff_t>(index);
    p.vertices[static_cast<size_t>(index)] = t1;
    p.vertices.insert(p.vertices.begin() + at + 1, t2);
    // The arc belongs to the first tangent point; the second starts the straight rest of the old
    // segment and so gets 0.
    p.bulges[static_cast<size_t>(index)] = bulge;
    p.bulges.insert(p.bulges.begin() + at + 1, 0.0);
    return true;
}

// The circle through three points in plan, as the arc between `a` and `c` that passes through `b`.
// Its height is that of `a`.
std::optional<ArcData> arcThroughPoints(Point3 a, Point3 b, Point3 c) {
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    const double scale = std::max({distance2D(a, b), distance2D(b, c), distance2D(a, c)});
    // `d` is four times the signed area of the triangle. Comparing it with the squared size makes
    // the test for points in a line independent of the drawing's units.
    if (scale <= 0.0 || std::abs(d) < 1e-12 * scale * scale) return std::nullopt;
    const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    const Point3 o{(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                   (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d, a.z};
    const double r = distance2D(o, a);
    const double aa = std::atan2(a.y - o.y, a.x - o.x), ac = std::atan2(c.y - o.y, c.x - o.x);
    // Counter-clockwise when b lies to the left of a->c.
    const bool ccw = (c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x) < 0;
    // Arcs run counter-clockwise, so a clockwise one swaps its ends. For a (1,0), b (0,1) and c
    // (-1,0) the product above is -2, and the arc goes from 0 to pi through b.
    return ccw ? ArcData{o, r, aa, ac} : ArcData{o, r, ac, aa};
}

// Tests in plan whether any part of the segment lies in the box; touching an edge counts, and so
// does lying wholly inside.
bool segmentMeetsBox(const Point3& a, const Point3& b, const Extents& box) {
    // Liang-Barsky clipping of the segment against the box's four sides.
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.min.x, box.max.x - a.x, a.y - box.min.y, box.max.y - a.y};
    for (int k = 0; k < 4; ++k) {
        // The segment runs parallel to this pair of sides, so it misses the box if it starts
        // outside them, and otherwise they set no limit.
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double r = q[k] / p[k];
        // A negative p means the segment enters across this side, a positive one that it leaves.
        // From (-1,1) to (3,1) with a box from (0,0) to (2,2), it enters at 0.25 and leaves at
        // 0.75; an entry after the exit means a miss.
        if (p[k] < 0) t0 = std::max(t0, r);
        else t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    return true;
}

} // namespace cad
