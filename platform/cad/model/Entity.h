#pragma once
// One figure of a CAD document: common properties (handle, layer, label, colour, pen, line type, display
// state, extended data, fill) and the kind-specific geometry held as a value. Coordinates are drawing units,
// angles radians counter-clockwise. Entities are plain values; the Document gives them their handles.

#include "platform/cad/model/Geometry.h"
#include "platform/cad/model/TextAlignment.h"
#include "platform/cad/model/XData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cad {

using Handle = std::uint64_t;
constexpr Handle kNoHandle = 0;

// AutoCAD colour index: 1..255 fixed colours, 0 by block, 256 by layer.
constexpr int kColorByBlock = 0;
constexpr int kColorByLayer = 256;
// Line-type code of an entity that follows its layer.
constexpr int kLineTypeByLayer = -1;

enum class EntityKind { Point, Line, Polyline, Circle, Arc, Ellipse, Rect, Text, Dimension, Hatch, Insert, AttDef };

// The kind names the drawings filter by: "VDPOINT", "VDLINE", "VDPOLYLINE", "VDCIRCLE", "VDARC",
// "VDELLIPSE", "VDRECT", "VDTEXT", "VDDIMENSION", "VDHATCH", "VDINSERT", "VDATTDEF".
std::string_view kindName(EntityKind kind);

enum class DisplayState { Normal = 0, Highlighted = 1, Hidden = 2 };

// Fill of a closed figure (polyline, rectangle, circle, ellipse): none, solid in `color`, or the hatch
// `pattern` (such as "ANSI31") drawn at `scale`.
enum class FillStyle { None = 0, Solid = 1, Pattern = 12 };
struct Fill {
    FillStyle style = FillStyle::None;
    int color = kColorByLayer;
    std::string pattern = "ANSI31";
    double scale = 1.0;
    double angle = 0.0;
};

struct PointData {
    Point3 position;
};
struct LineData {
    Point3 start;
    Point3 end;
};
// `bulges` is empty or has one value per vertex: the bulge (tan of a quarter of the included angle) of the
// arc from that vertex to the next. `is3D` polylines keep z per vertex and carry no bulges or width.
struct PolylineData {
    std::vector<Point3> vertices;
    std::vector<double> bulges;
    bool closed = false;
    bool is3D = false;
    double width = 0.0; // constant width, drawing units
};
struct CircleData {
    Point3 center;
    double radius = 0.0;
};
struct ArcData {
    Point3 center;
    double radius = 0.0;
    double startAngle = 0.0; // counter-clockwise from start to end
    double endAngle = 0.0;
};
// `majorRadius` lies along the direction `rotation`; the two radii may be given in either size order.
struct EllipseData {
    Point3 center;
    double majorRadius = 0.0;
    double minorRadius = 0.0;
    double rotation = 0.0;
};
// Corner, then signed width and height (a negative size extends to -x or -y), turned by `rotation` about the
// corner.
struct RectData {
    Point3 corner;
    double width = 0.0;
    double height = 0.0;
    double rotation = 0.0;
};
// `text` is UTF-8 and may hold the control codes "%%c" (diameter), "%%p" (plus-minus), "%%d" (degree) and
// "%%u" (underline). `height` is the height of capital letters.
struct TextData {
    std::string text;
    Point3 position;
    double height = 1.0;
    double rotation = 0.0;
    double widthFactor = 1.0;
    std::string style;
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Baseline;
    std::string tag;

    void setAlignmentCodes(int first, int second);
};
// Aligned: measures the distance p1-p2 along p1->p2. Linear: measures along the direction `rotation`.
// The dimension line passes through `location`. An empty `textOverride` shows the measurement; "<>" in it
// stands for the measurement. The text stands centred on the dimension line, or with its middle at
// `textPosition` when it has been placed apart (a text too long for its span written beside the chain). It
// reads along the dimension line, or at `textRotation` (radians) when it has been turned (across a narrow span).
enum class DimensionKind { Aligned, Linear };
struct DimensionData {
    DimensionKind kind = DimensionKind::Aligned;
    Point3 p1;
    Point3 p2;
    Point3 location;
    double rotation = 0.0;
    std::string style;
    std::string textOverride;
    std::optional<Point3> textPosition;
    std::optional<double> textRotation;
};
// A filled or hatched region bounded by one closed loop.
struct HatchData {
    std::vector<Point3> boundary;
    bool solid = true;
    std::string pattern = "SOLID";
    double scale = 1.0;
    double angle = 0.0;
};
struct InsertData {
    std::string blockName;
    Point3 position;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double scaleZ = 1.0;
    double rotation = 0.0;
};
// Attribute definition inside a block.
struct AttDefData {
    std::string tag;
    std::string defaultValue;
    std::string prompt;
    Point3 position;
    double height = 1.0;
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Baseline;
};

using EntityData = std::variant<PointData, LineData, PolylineData, CircleData, ArcData, EllipseData, RectData,
                                TextData, DimensionData, HatchData, InsertData, AttDefData>;

struct Entity {
    Handle handle = kNoHandle;
    std::string layer = "0";
    std::string label;
    int color = kColorByLayer;
    double penWidth = 0.0; // drawing units; 0 is the thinnest line the output device draws
    int lineType = kLineTypeByLayer;
    double lineTypeScale = 1.0;
    DisplayState displayState = DisplayState::Normal;
    Fill fill;
    XDataList xdata;
    EntityData data;

    EntityKind kind() const { return static_cast<EntityKind>(data.index()); }
    std::string_view kindName() const { return cad::kindName(kind()); }

    template <class T> T* as() { return std::get_if<T>(&data); }
    template <class T> const T* as() const { return std::get_if<T>(&data); }
};

} // namespace cad
