/*
 * Turns the entities of a drawing document into DXF records, sent as group code and value pairs to
 * one output stream. The write method picks the record type from the entity's data, starts it with
 * the shared header, adds the geometry and ends with the extended data; a filled closed figure
 * then gets a separate hatch record. A dimension is written in two parts that use the same layout
 * calculation: the dimension record, and the lines, arrows and text of the block it names. The
 * order of the calls is the order of the output, so a step moved here moves groups in the file.
 * Handles come from the stream, while the writer keeps only a count of written entities and the
 * last layer name looked up.
 */
#include "platform/cad/dxf/DxfEntityWriter.h"

#include "platform/cad/model/LineTypes.h"
#include "platform/cad/model/NameCompare.h"
#include "platform/cad/model/TextEscapes.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {
// Angles are held in radians and DXF angle groups take degrees, so angles written as such are
// multiplied by this. Direction vectors are written from sine and cosine and do not need it.
constexpr double kDeg = 180.0 / kPi;

// Nearest standard lineweight (1/100 mm) for a pen width in drawing units (millimetres).
int lineweightFor(double penWidth) {
    // The widths DXF accepts for group 370; a value between them has to be moved to one of these.
    static constexpr int kWeights[] = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100,
                                       106, 120, 140, 158, 200, 211};
    const double target = penWidth * 100.0;
    int best = kWeights[0];
    // The strict comparison keeps the earlier, thinner weight on a tie. A pen of 0.27 gives target
    // 27, which is 2 from 25 and 3 from 30, so 25 is written; a target of 45 lies midway between
    // 40 and 50 and gives 40. Pens wider than 2.11 end at 211.
    for (int w : kWeights)
        if (std::abs(w - target) < std::abs(best - target)) best = w;
    return best;
}
// A colour index outside 0..256 is drawn in the ink of colour 7; readers refuse it, so it is written as 7.
int colorIndex(int color) { return (color < kColorByBlock || color > kColorByLayer) ? 7 : color; }
// Extended-data strings hold at most 255 characters; longer ones are cut at an escape boundary.
std::string xdataString(const std::string& text) {
    // The length is measured after escaping, because one non-ASCII character grows to the seven
    // characters of its escape.
    std::string s = escapeNonAscii(text);
    if (s.size() <= 255) return s;
    size_t cut = 255;
    // Finds the last escape that starts at or before the cut. One starting at 250 would end at
    // 257, past 255, so the string is cut at 250 and the whole escape goes; one starting at 248
    // ends exactly at 255 and stays.
    const size_t escape = s.rfind("\\U+", cut);
    if (escape != std::string::npos && escape + 7 > cut) cut = escape;
    return s.substr(0, cut);
}
} // namespace

// Left gives 0, the value DXF assumes when the group is absent, so textBody leaves the group out
// in that case.
int dxfHorizontal(TextHAlign h) {
    switch (h) {
    case TextHAlign::Center: return 1;
    case TextHAlign::Right: return 2;
    case TextHAlign::Left: break;
    }
    return 0;
}

// Baseline gives 0, the DXF default. TEXT carries this code in group 73 and ATTDEF in group 74,
// which is why textBody and the ATTDEF branch both use it.
int dxfVertical(TextVAlign v) {
    switch (v) {
    case TextVAlign::Bottom: return 1;
    case TextVAlign::Middle: return 2;
    case TextVAlign::Top: return 3;
    case TextVAlign::Baseline: break;
    }
    return 0;
}

// The lookup is by folded name, so spellings that fold alike all come out as the layer table has
// them. A name the table lacks falls back to layer "0", which every DXF drawing has, so no entity
// refers to an undefined layer. The result is not yet escaped.
std::string DxfEntityWriter::layerName(const std::string& name) const {
    auto it = m_layerNames.find(foldName(name));
    return it == m_layerNames.end() ? std::string("0") : it->second;
}

const std::string& DxfEntityWriter::writtenLayer(const std::string& name) {
    // The flag is needed because m_lastLayer starts empty: without it, a first entity with an
    // empty layer name would match and get an empty layer back. The cached result also means the
    // layer map must not change while the writer is in use.
    if (!m_haveLastLayer || name != m_lastLayer) {
        m_lastLayer = name;
        m_lastWrittenLayer = escapeNonAscii(layerName(name));
        m_haveLastLayer = true;
    }
    return m_lastWrittenLayer;
}

// Header for records that have no entity of their own: hatches made from a fill, polyline vertices
// and the parts of a dimension block. The caller passes a resolved layer name, which is escaped
// here, and a colour already adjusted for top level. It does not raise m_written, so callers add
// to the count themselves where the record should be counted.
void DxfEntityWriter::simple(const char* type, const std::string& layer, int color, std::uint64_t owner) {
    m_out.write(0, type);
    m_out.writeHandle(5, m_out.allocateHandle());
    m_out.writeHandle(330, owner);
    m_out.write(100, "AcDbEntity");
    m_out.write(8, escapeNonAscii(layer));
    if (color != kColorByLayer) m_out.write(62, colorIndex(color));
}

// Header for a record that stands for a document entity, counted once in m_written. Properties at
// their default are left out, since readers then assume the default. The new handle is passed back
// through the optional pointer for records that own others, as a 3D polyline owns its vertices.
void DxfEntityWriter::common(const char* type, const Entity& e, std::uint64_t owner, bool topLevel,
                             std::uint64_t* handle) {
    const std::uint64_t h = m_out.allocateHandle();
    if (handle) *handle = h;
    m_out.write(0, type);
    m_out.writeHandle(5, h);
    m_out.writeHandle(330, owner);
    m_out.write(100, "AcDbEntity");
    m_out.write(8, writtenLayer(e.layer));
    if (!lineTypeFollowsLayer(e.lineType)) m_out.write(6, lineTypeForCode(e.lineType).name);
    // Done before the test below, so a top-level entity coloured by block writes no colour group
    // at all; inside a block the by-block index is kept and written.
    const int color = (topLevel && e.color == kColorByBlock) ? kColorByLayer : e.color;
    if (color != kColorByLayer) m_out.write(62, colorIndex(color));
    if (e.lineTypeScale != 1.0) m_out.write(48, e.lineTypeScale);
    if (e.displayState == DisplayState::Hidden) m_out.write(60, 1);
    // Zero or a negative pen width means no width of its own: the group is left out and the
    // reader's default applies.
    if (e.penWidth > 0.0) m_out.write(370, lineweightFor(e.penWidth));
    ++m_written;
}

// Has to be called after the last ordinary group of a record, because DXF expects extended data at
// the end of the entity it belongs to. Each 1001 group opens the section of one application, so
// the items, the label and the tag stay apart, and a section with nothing to hold is not opened.
void DxfEntityWriter::xdata(const Entity& e) {
    if (!e.xdata.empty()) {
        m_out.write(1001, kDxfAppName);
        for (const XDataItem& item : e.xdata.items()) {
            // The name goes out first as a string and the value follows in the group for its type,
            // so a reader has to take the items in pairs.
            m_out.write(1000, xdataString(item.name));
            switch (item.code) {
            case XDataCode::String: m_out.write(1000, xdataString(item.asString())); break;
            case XDataCode::Real: m_out.write(1040, item.asReal()); break;
            case XDataCode::Int16: m_out.write(1070, item.asInt()); break;
            case XDataCode::Int32: m_out.write(1071, static_cast<std::int64_t>(item.asInt())); break;
            }
        }
    }
    if (!e.label.empty()) {
        m_out.write(1001, kDxfLabelAppName);
        m_out.write(1000, xdataString(e.label));
    }
    if (const auto* t = e.as<TextData>(); t && !t->tag.empty()) {
        m_out.write(1001, kDxfTagAppName);
        m_out.write(1000, xdataString(t->tag));
    }
}

// Shared by TEXT and ATTDEF. The second argument is the subclass marker that follows the common
// text groups; its value also decides whether the vertical justification is written here.
void DxfEntityWriter::textBody(const TextData& t, const char* subclassAfter) {
    // The frame supplies the origin, height and width factor that are written, so group 10 is the
    // frame's origin and not the text's own position.
    const TextFrame f = textFrame(t, m_doc);
    m_out.write(100, "AcDbText");
    m_out.writePoint(10, f.origin.x, f.origin.y, f.origin.z);
    m_out.write(40, f.height);
    m_out.write(1, escapeNonAscii(t.text));
    if (t.rotation != 0.0) m_out.write(50, t.rotation * kDeg);
    if (f.widthFactor != 1.0) m_out.write(41, f.widthFactor);
    const TextStyle* style = m_doc.findTextStyle(t.style);
    m_out.write(7, escapeNonAscii(style ? style->name : std::string("STANDARD")));
    const int h = dxfHorizontal(t.hAlign), v = dxfVertical(t.vAlign);
    if (h != 0) m_out.write(72, h);
    // Once either justification differs from the default, readers place the text by this second
    // point, so it carries the position the text is aligned to. For plain left and baseline text
    // it is left out and group 10 alone places the text.
    if (h != 0 || v != 0) m_out.writePoint(11, t.position.x, t.position.y, t.position.z);
    if (subclassAfter) m_out.write(100, subclassAfter);
    // TEXT takes group 73 after its second AcDbText marker. ATTDEF uses another group for the same
    // code, so its caller writes that one.
    if (v != 0 && subclassAfter && std::string_view(subclassAfter) == "AcDbText") m_out.write(73, v);
}

// Writes everything after the common header, for one boundary path. The groups of a hatch are read
// in sequence and several codes recur with other meanings (10, 41, 72 and 73 among them), so their
// order must be kept.
void DxfEntityWriter::hatchBody(const std::vector<Point3>& boundary, bool solid, const std::string& pattern,
                                double scale, double angle, const CircleData* circle) {
    m_out.write(100, "AcDbHatch");
    // The x and y of the first point stay zero; only its z counts, as the elevation of the whole
    // hatch. It comes from the circle or the first corner, and is 0 for an empty boundary.
    const double z = circle ? circle->center.z : boundary.empty() ? 0.0 : boundary.front().z;
    m_out.writePoint(10, 0.0, 0.0, z);
    m_out.writePoint(210, 0.0, 0.0, 1.0);
    m_out.write(2, solid ? std::string("SOLID") : pattern);
    m_out.write(70, solid ? 1 : 0);
    m_out.write(71, 0);
    m_out.write(91, 1);
    if (circle) {
        // An external path of one edge: the circular arc all the way round, counterclockwise.
        m_out.write(92, 1);
        m_out.write(93, 1);
        m_out.write(72, 2);
        m_out.write(10, circle->center.x);
        m_out.write(20, circle->center.y);
        m_out.write(40, circle->radius);
        m_out.write(50, 0.0);
        m_out.write(51, 360.0);
        m_out.write(73, 1);
    } else {
        // Value 2 marks the path as a polyline, which changes the groups after it: here 72 says
        // there are no bulges, 73 that the path is closed and 93 how many corners follow. In the
        // arc form above, 93 counts edges and 72 gives the edge type.
        m_out.write(92, 2);
        m_out.write(72, 0);
        m_out.write(73, 1);
        m_out.write(93, static_cast<int>(boundary.size()));
        for (const Point3& p : boundary) {
            m_out.write(10, p.x);
            m_out.write(20, p.y);
        }
    }
    m_out.write(97, 0);
    m_out.write(75, 0);
    m_out.write(76, 1);
    if (!solid) {
        // One family of parallel lines stands for the named pattern; readers with the pattern file redraw it.
        const double s = scale > 0.0 ? scale : 1.0;
        m_out.write(52, angle * kDeg);
        m_out.write(41, s);
        m_out.write(77, 0);
        m_out.write(78, 1);
        // The lines run at 45 degrees to the pattern angle. Groups 45 and 46 hold the step from
        // one line to the next, at right angles to the lines and already turned. With angle 0 and
        // scale 1 the direction is 45 degrees and the step is about (-2.245, 2.245), whose length
        // is 3.175.
        const double a = angle + kPi / 4;
        m_out.write(53, a * kDeg);
        m_out.write(43, 0.0);
        m_out.write(44, 0.0);
        m_out.write(45, -3.175 * s * std::sin(a));
        m_out.write(46, 3.175 * s * std::cos(a));
        // No dash lengths follow, so the lines are continuous.
        m_out.write(79, 0);
    }
    m_out.write(98, 1);
    // The one seed point announced by group 98: the circle's centre, or the plain average of the
    // corners. The empty test avoids dividing by zero and leaves the point at the origin.
    Point3 c{};
    if (circle) {
        c = circle->center;
    } else {
        for (const Point3& p : boundary) c = c + p;
        if (!boundary.empty()) c = c * (1.0 / static_cast<double>(boundary.size()));
    }
    m_out.write(10, c.x);
    m_out.write(20, c.y);
}

namespace {

// A line or polyline whose points all coincide draws nothing; CAD programs list it as an error of the file
// (a zero-length object), so it is left out.
bool drawsNothing(const Entity& e) {
    // The comparison is exact, with no tolerance, so a very short line is still written. A
    // polyline with no vertices or a single one also counts as drawing nothing.
    if (const auto* l = e.as<LineData>())
        return l->start.x == l->end.x && l->start.y == l->end.y && l->start.z == l->end.z;
    if (const auto* p = e.as<PolylineData>()) {
        const auto same = [&](const Point3& v) {
            const Point3& f = p->vertices.front();
            return v.x == f.x && v.y == f.y && v.z == f.z;
        };
        return p->vertices.empty() || std::all_of(p->vertices.begin(), p->vertices.end(), same);
    }
    return false;
}

} // namespace

// The two tests come first because nothing of a skipped entity may reach the stream: no handle, no
// count and no fill. The visitor then writes the record itself, and the fill follows as a record
// of its own.
void DxfEntityWriter::write(const Entity& e, std::uint64_t owner, bool topLevel) {
    // A reference to a block the document does not hold draws nothing, and readers refuse a file that names
    // an undefined block: it is left out.
    if (const auto* ins = e.as<InsertData>(); ins && !m_doc.findBlock(ins->blockName)) return;
    if (drawsNothing(e)) return;
    std::visit(
        [&](const auto& g) {
            using T = std::decay_t<decltype(g)>;
            if constexpr (std::is_same_v<T, PointData>) {
                common("POINT", e, owner, topLevel);
                m_out.write(100, "AcDbPoint");
                m_out.writePoint(10, g.position.x, g.position.y, g.position.z);
            } else if constexpr (std::is_same_v<T, LineData>) {
                common("LINE", e, owner, topLevel);
                m_out.write(100, "AcDbLine");
                m_out.writePoint(10, g.start.x, g.start.y, g.start.z);
                m_out.writePoint(11, g.end.x, g.end.y, g.end.z);
            } else if constexpr (std::is_same_v<T, PolylineData>) {
                if (!g.is3D) {
                    common("LWPOLYLINE", e, owner, topLevel);
                    m_out.write(100, "AcDbPolyline");
                    m_out.write(90, static_cast<int>(g.vertices.size()));
                    m_out.write(70, g.closed ? 1 : 0);
                    m_out.write(43, g.width);
                    // A flat polyline has one elevation for all its vertices, so the z of the
                    // first one is used and the others are not written.
                    if (!g.vertices.empty() && g.vertices.front().z != 0.0) m_out.write(38, g.vertices.front().z);
                    for (size_t i = 0; i < g.vertices.size(); ++i) {
                        m_out.write(10, g.vertices[i].x);
                        m_out.write(20, g.vertices[i].y);
                        // The bulge list may be shorter than the vertex list; a vertex without an
                        // entry starts a straight segment.
                        if (i < g.bulges.size() && g.bulges[i] != 0.0) m_out.write(42, g.bulges[i]);
                    }
                } else {
                    std::uint64_t h = 0;
                    // The handle is needed because the vertices and the closing SEQEND are
                    // separate records that name the polyline as their owner.
                    common("POLYLINE", e, owner, topLevel, &h);
                    m_out.write(100, "AcDb3dPolyline");
                    m_out.write(66, 1);
                    m_out.writePoint(10, 0.0, 0.0, 0.0);
                    // Bit 8 marks a 3D polyline and bit 1 a closed one, so a closed one is written
                    // as 9.
                    m_out.write(70, 8 | (g.closed ? 1 : 0));
                    // Written here and not at the end of the visitor, where it would attach to the
                    // SEQEND record.
                    xdata(e);
                    // The same colour rule as in common, repeated because simple takes the colour
                    // as given.
                    const int color = (topLevel && e.color == kColorByBlock) ? kColorByLayer : e.color;
                    for (const Point3& p : g.vertices) {
                        simple("VERTEX", layerName(e.layer), color, h);
                        m_out.write(100, "AcDbVertex");
                        m_out.write(100, "AcDb3dPolylineVertex");
                        m_out.writePoint(10, p.x, p.y, p.z);
                        m_out.write(70, 32);
                    }
                    simple("SEQEND", layerName(e.layer), color, h);
                    // Leaves only the visitor, not the method, so a closed 3D polyline still
                    // reaches the fill step below.
                    return; // extended data written before the vertices
                }
            } else if constexpr (std::is_same_v<T, CircleData>) {
                common("CIRCLE", e, owner, topLevel);
                m_out.write(100, "AcDbCircle");
                m_out.writePoint(10, g.center.x, g.center.y, g.center.z);
                m_out.write(40, g.radius);
            } else if constexpr (std::is_same_v<T, ArcData>) {
                common("ARC", e, owner, topLevel);
                m_out.write(100, "AcDbCircle");
                m_out.writePoint(10, g.center.x, g.center.y, g.center.z);
                m_out.write(40, g.radius);
                m_out.write(100, "AcDbArc");
                m_out.write(50, g.startAngle * kDeg);
                m_out.write(51, g.endAngle * kDeg);
            } else if constexpr (std::is_same_v<T, EllipseData>) {
                double major = std::abs(g.majorRadius), minor = std::abs(g.minorRadius);
                // DXF stores no rotation for an ellipse; its direction lies in the major axis
                // vector. Radii 2 and 5 with rotation 0 are swapped to 5 and 2 and the axis turns
                // from (1, 0) to (0, 1), so the figure keeps its shape.
                Point3 axis{std::cos(g.rotation), std::sin(g.rotation), 0};
                if (minor > major) { // the longer axis is the major one: turn the direction a quarter
                    std::swap(major, minor);
                    axis = {-axis.y, axis.x, 0};
                }
                if (major == 0.0) {
                    // No axis to write (readers reject an ellipse without one): the figure is its centre.
                    common("POINT", e, owner, topLevel);
                    m_out.write(100, "AcDbPoint");
                    m_out.writePoint(10, g.center.x, g.center.y, g.center.z);
                    xdata(e);
                    return;
                }
                common("ELLIPSE", e, owner, topLevel);
                m_out.write(100, "AcDbEllipse");
                m_out.writePoint(10, g.center.x, g.center.y, g.center.z);
                // The end of the major axis is given relative to the centre, so the centre is not
                // added.
                m_out.writePoint(11, major * axis.x, major * axis.y, 0.0);
                m_out.writePoint(210, 0.0, 0.0, 1.0);
                // The ratio of minor to major axis is at most 1 after the swap. The lower limit
                // keeps an ellipse with a zero minor radius from being written with ratio 0.
                m_out.write(40, major > 0.0 ? std::max(minor / major, 1e-6) : 1.0);
                m_out.write(41, 0.0);
                m_out.write(42, 2 * kPi);
            } else if constexpr (std::is_same_v<T, RectData>) {
                const std::vector<Path> paths = entityPaths(e, m_doc);
                common("LWPOLYLINE", e, owner, topLevel);
                m_out.write(100, "AcDbPolyline");
                // The count is fixed, so the first path has to hold exactly four corners for the
                // groups below to agree with it. The closed flag supplies the fourth side.
                m_out.write(90, 4);
                m_out.write(70, 1);
                m_out.write(43, 0.0);
                if (g.corner.z != 0.0) m_out.write(38, g.corner.z);
                for (const Point3& p : paths.front().points) {
                    m_out.write(10, p.x);
                    m_out.write(20, p.y);
                }
            } else if constexpr (std::is_same_v<T, TextData>) {
                common("TEXT", e, owner, topLevel);
                textBody(g, "AcDbText");
            } else if constexpr (std::is_same_v<T, AttDefData>) {
                common("ATTDEF", e, owner, topLevel);
                // A temporary text lets textBody write the definition. It is first filled with the
                // tag, and the next line replaces that with the default value, the text shown at
                // this place; the tag itself goes out in group 2.
                TextData t{g.tag, g.position, g.height, 0.0, 1.0, {}, g.hAlign, g.vAlign, {}};
                t.text = g.defaultValue;
                textBody(t, "AcDbAttributeDefinition");
                m_out.write(3, escapeNonAscii(g.prompt));
                m_out.write(2, escapeNonAscii(g.tag));
                m_out.write(70, 0);
                if (dxfVertical(g.vAlign) != 0) m_out.write(74, dxfVertical(g.vAlign));
            } else if constexpr (std::is_same_v<T, DimensionData>) {
                const DimStyle& style = m_doc.dimStyleOf(g);
                const DimensionLayout lay = layoutDimension(g, style);
                common("DIMENSION", e, owner, topLevel);
                m_out.write(100, "AcDbDimension");
                // The map is keyed by the entity's address, so this must be the same object the
                // map was built from; a copy would not be found and the record would name no
                // block.
                auto it = m_dimensionBlocks.find(&e);
                if (it != m_dimensionBlocks.end()) m_out.write(2, it->second);
                // Relies on the layout putting the dimension line last and returning at least one
                // line.
                const Point3 defPoint = lay.lines.back().end; // dimension line end at p2's side
                m_out.writePoint(10, defPoint.x, defPoint.y, defPoint.z);
                // A text placed apart is written by its middle point and flagged as standing where it was put.
                m_out.writePoint(11, lay.text.position.x, lay.text.position.y, lay.text.position.z);
                const bool linear = g.kind == DimensionKind::Linear;
                // The type is 0 for a linear dimension and 1 for an aligned one; 32 says the block
                // belongs to this dimension alone and 128 that the text was placed by hand. A
                // linear dimension with placed text gives 160, an aligned one without gives 33.
                m_out.write(70, (linear ? 0 : 1) | 32 | (g.textPosition ? 128 : 0));
                // Left out when empty, so that readers show the measured value.
                if (!g.textOverride.empty()) m_out.write(1, escapeNonAscii(g.textOverride));
                m_out.write(3, escapeNonAscii(style.name));
                // A turned text is written by its angle (as the block's MTEXT is drawn).
                if (g.textRotation) m_out.write(53, *g.textRotation * kDeg);
                m_out.write(100, "AcDbAlignedDimension");
                m_out.writePoint(13, g.p1.x, g.p1.y, g.p1.z);
                m_out.writePoint(14, g.p2.x, g.p2.y, g.p2.z);
                // Both kinds share the aligned groups with the two measured points; a linear one
                // adds its angle and a further subclass marker.
                if (linear) {
                    m_out.write(50, g.rotation * kDeg);
                    m_out.write(100, "AcDbRotatedDimension");
                }
            } else if constexpr (std::is_same_v<T, HatchData>) {
                common("HATCH", e, owner, topLevel);
                hatchBody(g.boundary, g.solid, g.pattern, g.scale, g.angle);
            } else if constexpr (std::is_same_v<T, InsertData>) {
                common("INSERT", e, owner, topLevel);
                m_out.write(100, "AcDbBlockReference");
                const Block* b = m_doc.findBlock(g.blockName);
                // The name is taken from the block found, so the reference matches the spelling of
                // the definition even if the insert spells it differently.
                m_out.write(2, escapeNonAscii(b ? b->name : g.blockName));
                m_out.writePoint(10, g.position.x, g.position.y, g.position.z);
                m_out.write(41, g.scaleX);
                m_out.write(42, g.scaleY);
                m_out.write(43, g.scaleZ);
                if (g.rotation != 0.0) m_out.write(50, g.rotation * kDeg);
            }
            // Reached by the branches that have not returned early; those have already written
            // their extended data.
            xdata(e);
        },
        e.data);

    // A filled closed figure is followed by the hatch that fills it, on the same layer in the fill colour.
    const bool closedFigure = e.as<CircleData>() || e.as<RectData>() || e.as<EllipseData>() ||
                              (e.as<PolylineData>() && e.as<PolylineData>()->closed);
    if (closedFigure && e.fill.style != FillStyle::None) {
        // A circle whose radius is zero, negative or not finite does not qualify and goes on to
        // the polygon route below.
        if (const auto* circle = e.as<CircleData>(); circle && circle->radius > 0.0 && std::isfinite(circle->radius)) {
            // A circle's fill follows the circle itself, not a polygon of its points (filled bar dots are
            // most of the hatches of a reinforcement drawing).
            const int color = (topLevel && e.fill.color == kColorByBlock) ? kColorByLayer : e.fill.color;
            simple("HATCH", layerName(e.layer), color, owner);
            // Counted by hand because simple does not count, so a filled figure adds two to the
            // total.
            ++m_written;
            hatchBody({}, e.fill.style == FillStyle::Solid, e.fill.pattern, e.fill.scale, e.fill.angle, circle);
            return;
        }
        const std::vector<Path> paths = entityPaths(e, m_doc);
        // Fewer than three points enclose no area, so no hatch is written; the outline is already
        // out.
        if (paths.empty() || paths.front().points.size() < 3) return;
        const int color = (topLevel && e.fill.color == kColorByBlock) ? kColorByLayer : e.fill.color;
        simple("HATCH", layerName(e.layer), color, owner);
        ++m_written;
        const bool solid = e.fill.style == FillStyle::Solid;
        hatchBody(paths.front().points, solid, e.fill.pattern, e.fill.scale, e.fill.angle);
    }
}

// Does nothing for an entity that is not a dimension. The layout is computed with the same inputs
// as in write, so the block's picture and the points in the dimension record agree. Its parts are
// not added to the written count.
void DxfEntityWriter::writeDimensionGeometry(const Entity& e, std::uint64_t owner) {
    const auto* d = e.as<DimensionData>();
    if (!d) return;
    const DimStyle& style = m_doc.dimStyleOf(*d);
    const DimensionLayout lay = layoutDimension(*d, style);
    const int lineColor = style.lineColor;
    for (const LineData& l : lay.lines) {
        // The parts lie on layer "0", which inside a block takes on the layer of the object that
        // shows the block, here the dimension.
        simple("LINE", "0", lineColor, owner);
        m_out.write(100, "AcDbLine");
        m_out.writePoint(10, l.start.x, l.start.y, l.start.z);
        m_out.writePoint(11, l.end.x, l.end.y, l.end.z);
    }
    // No arrow name, or a name the document has no block for, leads to the drawn triangle below,
    // so the block never refers to an undefined one.
    const Block* arrow = lay.arrowBlock.empty() ? nullptr : m_doc.findBlock(lay.arrowBlock);
    for (const auto& a : lay.arrows) {
        if (arrow) {
            simple("INSERT", "0", lineColor, owner);
            m_out.write(100, "AcDbBlockReference");
            m_out.write(2, escapeNonAscii(arrow->name));
            m_out.writePoint(10, a.tip.x, a.tip.y, a.tip.z);
            // The arrow size serves directly as the scale, so an arrow block has to be drawn at
            // unit size.
            m_out.write(41, lay.arrowSize);
            m_out.write(42, lay.arrowSize);
            m_out.write(43, lay.arrowSize);
            m_out.write(50, a.angle * kDeg);
        } else {
            const Point3 dir{std::cos(a.angle), std::sin(a.angle), 0};
            const Point3 perp{-dir.y, dir.x, 0};
            // The angle points towards the tip, so the base lies one arrow size behind it and a
            // sixth of that to either side. With the tip at (0, 0), angle 0 and size 3, the base
            // corners are (-3, 0.5) and (-3, -0.5).
            const Point3 back = a.tip - dir * lay.arrowSize;
            const Point3 p1 = back + perp * (lay.arrowSize / 6), p2 = back - perp * (lay.arrowSize / 6);
            simple("SOLID", "0", lineColor, owner);
            m_out.write(100, "AcDbTrace");
            m_out.writePoint(10, a.tip.x, a.tip.y, a.tip.z);
            m_out.writePoint(11, p1.x, p1.y, p1.z);
            m_out.writePoint(12, p2.x, p2.y, p2.z);
            // A SOLID has four corners; repeating the third makes it a triangle.
            m_out.writePoint(13, p2.x, p2.y, p2.z);
        }
    }
    // The measurement goes into the block as MTEXT centred on its point, as AutoCAD writes it.
    simple("MTEXT", "0", kColorByBlock, owner);
    m_out.write(100, "AcDbMText");
    const TextFrame f = textFrame(lay.text, m_doc);
    // Moves from the frame's origin by half the width and half the height along the frame's own
    // axes, so it also holds for turned text. An unturned frame at (10, 20), 8 wide and 2 high,
    // gives (14, 21).
    const Point3 mid = f.origin + f.xAxis * (f.width / 2) + f.yAxis * (f.height / 2);
    m_out.writePoint(10, mid.x, mid.y, mid.z);
    m_out.write(40, f.height);
    // Attachment 5 is middle centre and has to agree with the middle point written above; another
    // value would shift the text.
    m_out.write(71, 5);
    m_out.write(1, escapeNonAscii(lay.text.text));
    const TextStyle* ts = m_doc.findTextStyle(lay.text.style);
    m_out.write(7, escapeNonAscii(ts ? ts->name : std::string("STANDARD")));
    // The text's direction is given as a vector, so no angle group is written.
    m_out.writePoint(11, f.xAxis.x, f.xAxis.y, 0.0);
}

} // namespace cad
