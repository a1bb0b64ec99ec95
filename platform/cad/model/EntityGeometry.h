#pragma once
// Geometry of entities shared by extents, picking, rendering and the DXF writer: outlines as point paths,
// text frames, dimension layouts, and the editing operations the drawings use (move, rotate, cut a line,
// intersections, rounding a polyline vertex, three-point arcs).

#include "platform/cad/model/Entity.h"

#include <optional>
#include <string>
#include <vector>

namespace cad {

class Document;
struct DimStyle;

// A polyline approximation of (part of) an entity in model coordinates. `area` paths are closed regions
// whose inside belongs to the entity for picking (texts, filled figures, hatches).
struct Path {
    std::vector<Point3> points;
    bool closed = false;
    bool area = false;
};

// The sweep of an arc from `start` to `end` counter-clockwise, in (0, 2 pi]: equal angles make a full turn.
// Computed with fmod, so angles of any size (or not finite) cost the same and cannot stall the caller.
double arcSweep(double start, double end);

// Outline of an entity; block inserts give their block's figures placed, dimensions their lines, arrows and
// text box. Arcs are split into chords no longer than 5 degrees.
std::vector<Path> entityPaths(const Entity& e, const Document& doc);

// The text as shown: "%%c" -> "Ø", "%%p" -> "±", "%%d" -> "°", "%%%" -> "%", "%%u" removed (sets
// `underline` when given).
std::string displayText(std::string_view raw, bool* underline = nullptr);

// A text's placed box: `origin` is the left end of the baseline after alignment, `xAxis`/`yAxis` unit
// directions of the text (rotation applied), sizes in drawing units.
struct TextFrame {
    Point3 origin;
    Point3 xAxis{1, 0, 0};
    Point3 yAxis{0, 1, 0};
    double width = 0.0;
    double ascent = 0.0;
    double descent = 0.0;
    double height = 0.0;      // capital height = the text's height
    double widthFactor = 1.0;
    std::string shown;        // displayText of the string
    bool underline = false;
    std::string font;         // font of the text's style
};
TextFrame textFrame(const TextData& t, const Document& doc);
// The four corners of the frame (counter-clockwise from bottom-left).
std::vector<Point3> textCorners(const TextFrame& f);

// Whether the segment a-b meets the axis-aligned box (in plan: z is not looked at).
bool segmentMeetsBox(const Point3& a, const Point3& b, const Extents& box);

// What a dimension draws, in model coordinates.
struct DimensionLayout {
    std::vector<LineData> lines;      // extension lines and the dimension line
    struct Arrow {
        Point3 tip;
        double angle = 0.0;           // direction the arrow points to, radians
    };
    std::vector<Arrow> arrows;
    double arrowSize = 0.0;           // drawing units (style size times scale)
    std::string arrowBlock;           // empty: filled triangle
    TextData text;
    double measurement = 0.0;
};
double dimensionMeasurement(const DimensionData& d);
// The shown text: the override with "<>" replaced by the measurement, or the measurement alone, formatted with
// the style's decimal places and measure factor.
std::string dimensionText(const DimensionData& d, const DimStyle& style);
DimensionLayout layoutDimension(const DimensionData& d, const DimStyle& style);

// Moves every point of the entity by `delta`.
void moveEntity(Entity& e, Point3 delta);
// Scales the entity about `centre` by `factor` (> 0): lengths, radii, text heights and widths.
void scaleEntity(Entity& e, Point3 centre, double factor);
// Places a block figure as an insert shows it: relative to the block's `base`, scaled by the insert's x scale,
// turned by its rotation and moved to its position.
void placeBlockEntity(Entity& e, Point3 base, const InsertData& insert);
// Turns the entity about the z axis through `centre` by `angle` radians (counter-clockwise).
void rotateEntity(Entity& e, Point3 centre, double angle);

// Points where two entities cross in plan (x, y); lines, circles and arcs exactly, other kinds along their
// outlines. Hidden entities take part. With `extendFirst` a line `a` counts as infinite.
std::vector<Point3> intersections(const Entity& a, const Entity& b, const Document& doc, bool extendFirst = false);

// Cuts the line `lineHandle` open between the feet of `a` and `b` on it: the line keeps the part before the
// gap and a copy with the same properties takes the part after it. Returns the copy's handle, kNoHandle when
// nothing remains after the gap (the line then only shortens); false-like kNoHandle too when `lineHandle` is
// not a line. When nothing remains before the gap the line itself takes the part after it.
Handle cutLine(Document& doc, Handle lineHandle, Point3 a, Point3 b);

// Rounds a 2D polyline's corner at `index` with an arc of `radius`: the vertex is replaced by the two tangent
// points joined by a bulge. False (nothing changed) at an end vertex of an open polyline, for a straight
// corner, a radius <= 0, a 3D polyline or when the tangent points do not fit on the adjacent segments.
bool roundPolylineVertex(PolylineData& p, int index, double radius);

// The arc from `a` through `b` to `c` (x, y); nothing when the points are on one line.
std::optional<ArcData> arcThroughPoints(Point3 a, Point3 b, Point3 c);

} // namespace cad
