/*
 * Checks the geometry worked out from figures: moving, turning and scaling them, crossings,
 * cutting a line, rounding a corner, arcs, and the text and layout of dimensions. Figures are
 * mostly made in a Document, because styles and extents are looked up there, while plain polyline
 * and dimension data are also passed directly. Expected points are worked out by hand from simple
 * positions and compared through one helper. The dimension tests edit copies of a figure and lay
 * them out again, so stored data and drawn result are checked together.
 */
#include "platform/cad/model/Document.h"
#include "platform/cad/model/EntityGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace cad {
namespace {

constexpr double kGeometryTol = 1e-9; // drawing units

// Compares x and y; z takes no part. A failure is reported at the lines in here, so loops that
// call it add a SCOPED_TRACE to tell which case was running.
void expectPoint(Point3 p, double x, double y) {
    EXPECT_NEAR(p.x, x, kGeometryTol);
    EXPECT_NEAR(p.y, y, kGeometryTol);
}

TEST(CadGeometry, MoveAndRotate) {
    Document doc;
    Entity& r = doc.addRect({1, 0, 0}, 2, 1);
    // A quarter turn sends (x, y) to (-y, x). The corner (1, 0) goes to (0, 1) and the opposite
    // corner (3, 1) to (-1, 3), which gives the extents below. The turn is kept in the rotation
    // field.
    rotateEntity(r, {0, 0, 0}, kPi / 2);
    expectPoint(r.as<RectData>()->corner, 0, 1);
    EXPECT_NEAR(r.as<RectData>()->rotation, kPi / 2, kGeometryTol);
    const Extents e = doc.extentsOf(r);
    EXPECT_NEAR(e.min.x, -1, kGeometryTol);
    EXPECT_NEAR(e.max.y, 3, kGeometryTol);
    Entity& l = doc.addLine({0, 0, 0}, {1, 0, 0});
    moveEntity(l, {2, 3, 0});
    expectPoint(l.as<LineData>()->start, 2, 3);
    expectPoint(l.as<LineData>()->end, 3, 3);
}

TEST(CadGeometry, IntersectionsOfLinesAndCircles) {
    Document doc;
    Entity& v = doc.addLine({5, -10, 0}, {5, 10, 0});
    Entity& h = doc.addLine({0, 2, 0}, {10, 2, 0});
    Entity& c = doc.addCircle({5, 0, 0}, 3);
    Entity& far = doc.addLine({20, 0, 0}, {30, 0, 0});
    auto p = intersections(v, h, doc);
    ASSERT_EQ(p.size(), 1u);
    expectPoint(p[0], 5, 2);
    p = intersections(v, c, doc);
    ASSERT_EQ(p.size(), 2u);
    // The order of the two points counts: they follow the first line from its start at y = -10
    // upwards.
    expectPoint(p[0], 5, -3);
    expectPoint(p[1], 5, 3);
    EXPECT_TRUE(intersections(v, far, doc).empty());
    Entity& hx = doc.addLine({0, 0, 0}, {1, 0, 0});
    // This line ends at x = 1 and does not reach x = 5; the last argument lets the crossing lie
    // beyond its end.
    p = intersections(hx, v, doc, true); // extended
    ASSERT_EQ(p.size(), 1u);
    expectPoint(p[0], 5, 0);
}

TEST(CadGeometry, CutLineLeavesAGap) {
    Document doc;
    Entity& l = doc.addLine({0, 0, 0}, {10, 0, 0});
    l.layer = "Steel";
    l.color = 2;
    const Handle h = l.handle;
    // The points lie off the line and in reverse order. They are dropped onto it at 6 and 4, and
    // the gap runs from 4 to 6 whichever comes first. The old handle keeps the part 0 to 4, and a
    // new line takes 6 to 10 with the same layer and colour.
    const Handle second = cutLine(doc, h, {6, 1, 0}, {4, -1, 0});
    ASSERT_NE(second, kNoHandle);
    expectPoint(doc.find(h)->as<LineData>()->end, 4, 0);
    const Entity* s = doc.find(second);
    expectPoint(s->as<LineData>()->start, 6, 0);
    expectPoint(s->as<LineData>()->end, 10, 0);
    EXPECT_EQ(s->layer, "Steel");
    EXPECT_EQ(s->color, 2);
    // The line now runs from 0 to 4 and the gap covers its start, so no second piece arises.
    // kNoHandle here does not mean that nothing happened: the line has become 2 to 4.
    EXPECT_EQ(cutLine(doc, h, {-1, 0, 0}, {2, 0, 0}), kNoHandle); // only shortens from the start
    expectPoint(doc.find(h)->as<LineData>()->start, 2, 0);
}

TEST(CadGeometry, RoundingAPolylineVertex) {
    PolylineData p;
    p.vertices = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    // For a right angle the arc starts and ends one radius away from the corner, so the vertex
    // (10, 0) is replaced by (8, 0) and (10, 2). The bulge sits at the index where the arc begins
    // and is the tangent of a quarter of the turn, positive for a left turn.
    ASSERT_TRUE(roundPolylineVertex(p, 1, 2.0));
    ASSERT_EQ(p.vertices.size(), 4u);
    expectPoint(p.vertices[1], 8, 0);
    expectPoint(p.vertices[2], 10, 2);
    EXPECT_NEAR(p.bulges[1], std::tan(kPi / 8), kGeometryTol); // a left turn of 90 degrees
    EXPECT_FALSE(roundPolylineVertex(p, 0, 1.0));      // end of an open polyline
    PolylineData shortSeg;
    shortSeg.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 10, 0}};
    // A radius of 5 would need 5 units of both legs, and the first is 1 long.
    EXPECT_FALSE(roundPolylineVertex(shortSeg, 1, 5.0));
}

TEST(CadGeometry, ThreePointArcAndDimension) {
    auto arc = arcThroughPoints({1, 0, 0}, {0, 1, 0}, {-1, 0, 0});
    ASSERT_TRUE(arc);
    expectPoint(arc->center, 0, 0);
    EXPECT_NEAR(arc->radius, 1, kGeometryTol);
    EXPECT_NEAR(arc->startAngle, 0, kGeometryTol);
    EXPECT_NEAR(arc->endAngle, kPi, kGeometryTol);
    // Three points on one line have no circle through them, so the result is empty.
    EXPECT_FALSE(arcThroughPoints({0, 0, 0}, {1, 1, 0}, {2, 2, 0}));

    DimStyle style;
    style.decimalPlaces = 0;
    DimensionData d;
    d.p1 = {0, 0, 0};
    d.p2 = {1234.4, 0, 0};
    d.location = {1234.4, 300, 0};
    EXPECT_EQ(dimensionText(d, style), "1234");
    // "<>" stands for the measured value and the rest is kept as written. The control code stays
    // in the text at this stage.
    d.textOverride = "<> (%%C8a150)";
    EXPECT_EQ(dimensionText(d, style), "1234 (%%C8a150)");
    const DimensionLayout lay = layoutDimension(d, style);
    // The dimension line is the last one in the list. The location sets how far off it lies, here
    // y = 300, while its ends stay level with the measured points.
    expectPoint(lay.lines.back().start, 0, 300);
    expectPoint(lay.lines.back().end, 1234.4, 300);
    ASSERT_EQ(lay.arrows.size(), 2u);
    d.kind = DimensionKind::Linear;
    d.rotation = kPi / 2;
    d.p2 = {50, 80, 0};
    // A linear dimension measures along its own direction. Turned upright it sees the 80 in y, not
    // the distance of about 94.3 between the points.
    EXPECT_NEAR(dimensionMeasurement(d), 80, kGeometryTol);
}

// A dimension text placed apart stands with its middle on its point, turned as the dimension, in the layout the
// view, the extents and the DXF writer share; moving, scaling and turning the dimension carry the point along.
TEST(CadGeometry, DimensionTextPlacedApartKeepsItsPointThroughEdits) {
    Document doc;
    DimStyle& style = doc.addDimStyle("Dim");
    style.textHeight = 50;
    style.textVerticalPosition = 1;
    style.textGap = 10;
    doc.setCurrentDimStyle("Dim");
    // The dimension line stands at x = -100 from y = 0 to 200. Its text is turned a quarter, so
    // "over the line" means towards smaller x: the middle (-100, 100) less the gap of 10 gives
    // (-110, 100).
    Entity& e = doc.addAlignedDimension({0, 0, 0}, {0, 200, 0}, {-100, 0, 0});
    DimensionData& d = *e.as<DimensionData>();
    const DimensionLayout centred = layoutDimension(d, doc.dimStyleOf(d));
    EXPECT_EQ(centred.text.vAlign, TextVAlign::Bottom);
    expectPoint(centred.text.position, -110, 100); // over the middle of its line, the gap off it
    d.textPosition = Point3{-135, -120, 0};
    const DimensionLayout apart = layoutDimension(d, doc.dimStyleOf(d));
    EXPECT_EQ(apart.text.vAlign, TextVAlign::Middle);
    EXPECT_EQ(apart.text.hAlign, TextHAlign::Center);
    EXPECT_NEAR(apart.text.rotation, kPi / 2, kGeometryTol);
    expectPoint(apart.text.position, -135, -120);
    // The lines and ticks stay where they were; the extents take in the text where it stands.
    ASSERT_EQ(apart.lines.size(), centred.lines.size());
    for (std::size_t i = 0; i < apart.lines.size(); ++i) {
        expectPoint(apart.lines[i].start, centred.lines[i].start.x, centred.lines[i].start.y);
        expectPoint(apart.lines[i].end, centred.lines[i].end.x, centred.lines[i].end.y);
    }
    const Extents x = doc.extentsOf(e);
    // The text's point is its middle, so its box must reach past the point on both sides; the
    // lines alone would end at y = 0.
    EXPECT_LT(x.min.y, -120);
    EXPECT_LT(x.min.x, -135);
    struct Case {
        const char* what;
        void (*edit)(Entity&);
        double x, y;
    };
    // Worked from (-135, -120): the move adds (1000, 500), the scaling doubles both numbers, and
    // the quarter turn sends (x, y) to (-y, x).
    const Case cases[] = {
        {"moved", [](Entity& m) { moveEntity(m, {1000, 500, 0}); }, 865, 380},
        {"scaled", [](Entity& m) { scaleEntity(m, {0, 0, 0}, 2); }, -270, -240},
        {"turned", [](Entity& m) { rotateEntity(m, {0, 0, 0}, kPi / 2); }, 120, -135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Editing a copy lets the next case start from the same figure again.
        Entity copy = e;
        c.edit(copy);
        const DimensionData& m = *copy.as<DimensionData>();
        ASSERT_TRUE(m.textPosition.has_value());
        expectPoint(*m.textPosition, c.x, c.y);
        expectPoint(layoutDimension(m, doc.dimStyleOf(m)).text.position, c.x, c.y);
    }
}

// A text turned off its dimension line (to read across a narrow span) keeps its angle in the layout, the
// extents and the hit box; moving and scaling keep the angle, turning the dimension turns the text with it.
TEST(CadGeometry, DimensionTextTurnedKeepsItsAngleThroughEdits) {
    Document doc;
    DimStyle& style = doc.addDimStyle("Dim");
    style.textHeight = 50;
    style.textVerticalPosition = 1;
    style.textGap = 10;
    doc.setCurrentDimStyle("Dim");
    Entity& e = doc.addAlignedDimension({0, 0, 0}, {200, 0, 0}, {0, 100, 0});
    DimensionData& d = *e.as<DimensionData>();
    EXPECT_NEAR(layoutDimension(d, doc.dimStyleOf(d)).text.rotation, 0, kGeometryTol); // along its line
    // A fixed text of five characters makes the box clearly longer than it is high, which the
    // shape check below relies on, and it does not change when the dimension is scaled.
    d.textOverride = "20000";
    d.textPosition = Point3{-100, 100, 0};
    // The angle is absolute, not measured from the dimension line. After the quarter turn below,
    // both the field and the layout read 180 degrees.
    d.textRotation = kPi / 2;
    const DimensionLayout turned = layoutDimension(d, doc.dimStyleOf(d));
    EXPECT_NEAR(turned.text.rotation, kPi / 2, kGeometryTol);
    expectPoint(turned.text.position, -100, 100);
    EXPECT_EQ(turned.text.hAlign, TextHAlign::Center);
    EXPECT_EQ(turned.text.vAlign, TextVAlign::Middle);
    // Upright: the text's box is taller than wide and centred on its point.
    Extents box;
    for (const Point3& c : textCorners(textFrame(turned.text, doc))) box.add(c);
    EXPECT_GT(box.max.y - box.min.y, 2 * (box.max.x - box.min.x));
    EXPECT_NEAR((box.min.y + box.max.y) / 2, 100, 1e-6);
    const Extents x = doc.extentsOf(e);
    EXPECT_LE(x.min.y, box.min.y + 1e-6);
    EXPECT_GE(x.max.y, box.max.y - 1e-6);
    struct Case {
        const char* what;
        void (*edit)(Entity&);
        double x, y, angle;
    };
    // Worked from (-100, 100) at 90 degrees. The last case turns by -30 degrees: x becomes -86.6 +
    // 50 = -36.6, y becomes 50 + 86.6 = 136.6, and the angle 60 degrees.
    const Case cases[] = {
        {"moved", [](Entity& m) { moveEntity(m, {1000, 500, 0}); }, 900, 600, kPi / 2},
        {"scaled", [](Entity& m) { scaleEntity(m, {0, 0, 0}, 2); }, -200, 200, kPi / 2},
        {"turned a quarter", [](Entity& m) { rotateEntity(m, {0, 0, 0}, kPi / 2); }, -100, -100, kPi},
        {"turned back", [](Entity& m) { rotateEntity(m, {0, 0, 0}, -kPi / 6); }, -100 * std::cos(kPi / 6) + 100 * 0.5,
         100 * 0.5 + 100 * std::cos(kPi / 6), kPi / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entity copy = e;
        c.edit(copy);
        const DimensionData& m = *copy.as<DimensionData>();
        ASSERT_TRUE(m.textRotation.has_value());
        EXPECT_NEAR(*m.textRotation, c.angle, kGeometryTol);
        const DimensionLayout l = layoutDimension(m, doc.dimStyleOf(m));
        EXPECT_NEAR(l.text.rotation, c.angle, kGeometryTol);
        expectPoint(l.text.position, c.x, c.y);
    }
}

TEST(CadGeometry, DisplayTextControlCodes) {
    bool ul = false;
    // The expected literal is split because a hex escape takes in all the hex digits that follow:
    // written as one, \x98 would swallow the 16.
    EXPECT_EQ(displayText("4%%c16", &ul), "4\xC3\x98" "16");
    EXPECT_FALSE(ul);
    EXPECT_EQ(displayText("%%p0.000", &ul), "\xC2\xB1" "0.000");
    // The underline code leaves no character behind and is reported through the flag instead.
    EXPECT_EQ(displayText("%%uMặt cắt", &ul), "Mặt cắt");
    EXPECT_TRUE(ul);
}

TEST(CadGeometry, ArcsWithAnglesOfAnySizeGiveTheirOutlineAtOnce) {
    Document doc;
    // Angles many turns away (or not finite) come from bad input; the outline and the crossings must not stall.
    const Entity& far = doc.addArc({0, 0, 0}, 1, 0.0, 1e300);
    // At this size neighbouring doubles lie thousands apart, so adding or taking off one turn of 2
    // pi changes nothing. A loop that brings the angle into range turn by turn would never end.
    const Entity& negative = doc.addArc({0, 0, 0}, 1, 1e20, -1e20);
    const Entity& endless = doc.addArc({0, 0, 0}, 1, 0.0, std::numeric_limits<double>::infinity());
    const Entity& nan = doc.addArc({0, 0, 0}, 1, std::nan(""), 1.0);
    for (const Entity* e : {&far, &negative, &endless, &nan}) {
        const std::vector<Path> paths = entityPaths(*e, doc);
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_LE(paths[0].points.size(), 80u);
    }
    const Entity& cross = doc.addLine({-2, 0, 0}, {2, 0, 0});
    // A line meets a circle in at most two points, and that bound must hold for these angles too.
    for (const Entity* e : {&far, &negative, &endless, &nan}) EXPECT_LE(intersections(cross, *e, doc).size(), 2u);

    // Several turns added to the angles change nothing.
    const Entity& quarter = doc.addArc({0, 0, 0}, 1, 0.0 + 8 * kPi, kPi / 2 - 6 * kPi);
    const std::vector<Point3> hits = intersections(doc.addLine({0.5, -2, 0}, {0.5, 2, 0}), quarter, doc);
    ASSERT_EQ(hits.size(), 1u);
    expectPoint(hits[0], 0.5, std::sqrt(0.75));
}

TEST(CadGeometry, DimensionTextOfAHugeMeasurementIsANumber) {
    DimensionData d;
    d.p2 = {1e100, 0, 0};
    DimStyle style;
    style.decimalPlaces = 2;
    // Written out in full this number would take 101 digits before the point, so it changes to the
    // exponent form. Ordinary sizes keep the style's decimals, as 1234.50 shows.
    EXPECT_EQ(dimensionText(d, style), "1e+100");
    d.p2 = {1234.5, 0, 0};
    EXPECT_EQ(dimensionText(d, style), "1234.50");
}

} // namespace
} // namespace cad
