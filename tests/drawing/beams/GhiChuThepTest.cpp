/*
 * Checks the geometry of the callouts drawn for bars: leaders, shelf, circled mark and
 * description. The tests draw into an empty document with a fixed drawing state, pick the entities
 * out by layer and kind, and compare them with coordinates worked out from the arguments. The
 * state works in both directions: its text height sizes the circles, and the main callout writes
 * back the lowest level it reaches, which the other four forms must leave alone.
 */
#include "drawing/beams/GhiChuThep.h"
#include "tests/drawing/TextOverlaps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kp::drawing::TrangThaiVeDam;

namespace {

// Matches keep their document order, which the index-based checks rely on. The pointers refer to
// items of the document, so it has to outlive the result.
std::vector<const cad::Entity*> of(const cad::Document& doc, const std::string& layer, cad::EntityKind kind) {
    std::vector<const cad::Entity*> out;
    for (int i = 0; i < doc.count(); ++i)
        if (doc.item(i).layer == layer && doc.item(i).kind() == kind)
            out.push_back(&doc.item(i));
    return out;
}

// std::get throws if the entity holds another kind of data, so pass only entities that were picked
// by the matching kind.
const cad::TextData& textData(const cad::Entity* e) {
    return std::get<cad::TextData>(e->data);
}
const cad::CircleData& circle(const cad::Entity* e) {
    return std::get<cad::CircleData>(e->data);
}

// Round values keep the expected coordinates easy to work out: a text height of 100 gives circles
// of radius 100, with the mark's text placed 50 below the centre.
TrangThaiVeDam drawingState() {
    TrangThaiVeDam st;
    st.CaoChuVe = 100;
    st.DYCheoMatCat = 200;
    st.TiLeMatCat = 2;
    st.CaoDoThapNhat = 0;
    return st;
}

} // namespace

TEST(GhiChuThep, ShelfExtensionAndGaps) {
    struct Case {
        double s, g1, g2, g3;
        int circles;
        double cx;                        // circle centre x
        std::vector<double> extraLeaders; // x of the leaders after the first, at the bars
        int code2;
    };
    // x 0, y 0, dx 200, dy -300: E = 200 + gaps + s.
    const Case cases[] = {
        {500, 0, 0, 0, 1, 800, {}, 2},
        {0, 0, 0, 0, 0, 0, {}, 2},
        {-500, 0, 0, 0, 1, -400, {}, 0},
        {500, 0, 150, 0, 1, 950, {150}, 2},
        {500, 100, 100, 100, 1, 1100, {100, 200, 300}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "s " << c.s << " g " << c.g1 << "," << c.g2 << "," << c.g3);
        cad::Document doc;
        TrangThaiVeDam st = drawingState();
        kp::drawing::VeGhiChuThep(doc, st, "3", "2%%c20", 0, 0, c.s, c.g1, c.g2, c.g3, 200, -300);
        const auto circles = of(doc, "Axis", cad::EntityKind::Circle);
        // A failed ASSERT leaves the test at once, so the indexing below cannot run past the end
        // of a short list.
        ASSERT_EQ(circles.size(), static_cast<size_t>(c.circles));
        const auto marks = of(doc, "Axis", cad::EntityKind::Text);
        ASSERT_EQ(marks.size(), static_cast<size_t>(c.circles));
        if (c.circles) {
            EXPECT_DOUBLE_EQ(circle(circles[0]).center.x, c.cx);
            EXPECT_DOUBLE_EQ(circle(circles[0]).radius, 100);
            EXPECT_DOUBLE_EQ(textData(marks[0]).position.y, -350);
            EXPECT_EQ(circles[0]->color, 4);
            EXPECT_EQ(marks[0]->color, 2);
        }
        const auto lines = of(doc, "Text", cad::EntityKind::Line);
        // Each non-zero gap adds one leader at the running sum of the gaps: 100, 100, 100 gives
        // leaders at 100, 200 and 300, while a lone g2 of 150 gives a single one at 150.
        ASSERT_EQ(lines.size(), c.extraLeaders.size());
        for (size_t k = 0; k < lines.size(); ++k)
            EXPECT_DOUBLE_EQ(std::get<cad::LineData>(lines[k]->data).start.x, c.extraLeaders[k]);
        const auto desc = of(doc, "Text", cad::EntityKind::Text);
        ASSERT_EQ(desc.size(), 1u);
        EXPECT_EQ(textData(desc[0]).text, "2%%c20");
        const double E = 200 + c.g1 + c.g2 + c.g3 + c.s;
        EXPECT_DOUBLE_EQ(textData(desc[0]).position.x, E);
        // The expected codes go through the same setter as a real text, so the comparison does not
        // depend on how codes map to the stored alignments.
        cad::TextData expected;
        expected.setAlignmentCodes(8, c.code2);
        EXPECT_EQ(textData(desc[0]).vAlign, expected.vAlign);
        EXPECT_EQ(textData(desc[0]).hAlign, expected.hAlign);
        EXPECT_DOUBLE_EQ(st.CaoDoThapNhat, -300);
    }
}

TEST(GhiChuThep, LowestLevelOnlyLoweredByTheMainCallout) {
    cad::Document doc;
    TrangThaiVeDam st = drawingState();
    st.CaoDoThapNhat = -1000;
    kp::drawing::VeGhiChuThep(doc, st, "1", "", 0, 0, 100, 0, 0, 0, 100, -300); // above it
    EXPECT_DOUBLE_EQ(st.CaoDoThapNhat, -1000);
    // This shelf lies at -900 - 234.5 = -1134.5, below the stored -1000, so the level drops; the
    // call before reached only -300.
    kp::drawing::VeGhiChuThep(doc, st, "1", "", 0, -900, 100, 0, 0, 0, 100, -234.5);
    EXPECT_DOUBLE_EQ(st.CaoDoThapNhat, -1134.5);
    const TrangThaiVeDam before = st;
    // Drawn at y -5000, far below the stored level, so any of these four forms that updated it
    // would show.
    kp::drawing::VeGhiChuThep5(doc, st, "1", "", 0, -5000, 100, 0, 0, 0, 0, 100, -300);
    kp::drawing::VeGhiChuKep(doc, st, "1", "", "2", "", 0, -5000, 100, 0, 0, 0, 100, -300);
    kp::drawing::VeGhiChuGapXuong(doc, st, "1", "", 0, -5000, 300, 400);
    kp::drawing::VeGhiChuThepCauTao(doc, st, "1", "", 0, -5000, 100, -100, 50);
    EXPECT_DOUBLE_EQ(st.CaoDoThapNhat, before.CaoDoThapNhat);
}

TEST(GhiChuThep, FiveLeadersCircleOnTextWhenBefore) {
    cad::Document doc;
    const TrangThaiVeDam st = drawingState();
    kp::drawing::VeGhiChuThep5(doc, st, "4", "5%%c16", 0, 0, -300, 50, 50, 50, 50, 100, 300);
    EXPECT_EQ(of(doc, "Text", cad::EntityKind::Circle).size(), 1u);
    EXPECT_EQ(of(doc, "Axis", cad::EntityKind::Text).size(), 1u);
    EXPECT_EQ(of(doc, "Text", cad::EntityKind::Line).size(), 4u);
    // The four gaps add 200 to the dx of 100 and s takes 300 off, so E is 0 and the centre lies
    // one radius before it, at -100.
    EXPECT_DOUBLE_EQ(circle(of(doc, "Text", cad::EntityKind::Circle)[0]).center.x, 100 + 200 - 300 - 100);
}

TEST(GhiChuThep, DoubleMark) {
    for (double s : {0.0, 200.0, -200.0}) {
        SCOPED_TRACE(s);
        cad::Document doc;
        const TrangThaiVeDam st = drawingState();
        kp::drawing::VeGhiChuKep(doc, st, "1", "2%%c20", "2", "1%%c18", 0, 0, s, 0, 0, 0, 100, 300);
        const double E = 100 + s;
        // An s of 0 counts as forward: the shelf still runs to 200 although no circles are drawn.
        const double c = s >= 0 ? E + 100 : E - 100;
        const auto shelf = std::get<cad::PolylineData>(of(doc, "Text", cad::EntityKind::Polyline)[0]->data);
        EXPECT_DOUBLE_EQ(shelf.vertices.back().x, c);
        const auto circles = of(doc, "Axis", cad::EntityKind::Circle);
        ASSERT_EQ(circles.size(), s == 0 ? 0u : 2u);
        if (s != 0) {
            // The two circles touch at the shelf's level of 300, their centres one radius below
            // and above it.
            EXPECT_DOUBLE_EQ(circle(circles[0]).center.y, 200);
            EXPECT_DOUBLE_EQ(circle(circles[1]).center.y, 400);
            const auto marks = of(doc, "Axis", cad::EntityKind::Text);
            EXPECT_DOUBLE_EQ(textData(marks[0]).position.y, 150);
            EXPECT_DOUBLE_EQ(textData(marks[1]).position.y, 350);
        }
        const auto desc = of(doc, "Text", cad::EntityKind::Text);
        ASSERT_EQ(desc.size(), 2u);
        EXPECT_DOUBLE_EQ(textData(desc[0]).position.y, 300 - 170);
        EXPECT_DOUBLE_EQ(textData(desc[1]).position.y, 315);
    }
}

TEST(GhiChuThep, BentDownAndBracketForms) {
    cad::Document doc;
    const TrangThaiVeDam st = drawingState();
    kp::drawing::VeGhiChuGapXuong(doc, st, "7", "2%%c12", 0, 0, 300, 400);
    // The centre is one radius beyond the 400 the leader goes down.
    EXPECT_DOUBLE_EQ(circle(of(doc, "Axis", cad::EntityKind::Circle)[0]).center.y, -500);
    EXPECT_NEAR(textData(of(doc, "Text", cad::EntityKind::Text)[0]).rotation, 1.5707963, 1e-6);

    struct Case {
        double e, h;
        double leaderX, circleY;
    };
    // x 0, y 0, w 50, V 200, t 2, H 100.
    const Case cases[] = {{100, 80, 250, 560}, {-100, 80, 50, 360}, {100, -80, 150, -560}, {-100, -80, -50, -560}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "e " << c.e << " h " << c.h);
        cad::Document d;
        kp::drawing::VeGhiChuThepCauTao(d, st, "9", "2%%c14", 0, 0, c.e, c.h, 50);
        const auto& pl = std::get<cad::PolylineData>(of(d, "Text", cad::EntityKind::Polyline)[0]->data);
        ASSERT_EQ(pl.vertices.size(), 4u);
        EXPECT_DOUBLE_EQ(pl.vertices[3].x, c.leaderX);
        EXPECT_DOUBLE_EQ(std::get<cad::LineData>(of(d, "Text", cad::EntityKind::Line)[0]->data).end.y, 2 * c.h);
        EXPECT_DOUBLE_EQ(circle(of(d, "Axis", cad::EntityKind::Circle)[0]).center.y, c.circleY);
    }
}

// A side-bar callout whose leg is shorter than its description: the leg grows, the shelf and the leg keep a
// tenth of a text height clear of the description, upwards and downwards, and the mark stays past the leg's end.
TEST(GhiChuThep, BracketLegLongerThanItsDescription) {
    TrangThaiVeDam st = drawingState();
    // Small enough that a leg of 4 x 60 = 240 would be shorter than the description, which forces
    // it to grow.
    st.DYCheoMatCat = 60;
    for (const double h : {40.0, -40.0}) {
        SCOPED_TRACE(h);
        cad::Document d;
        kp::drawing::VeGhiChuThepCauTao(d, st, "9", "2%%c14a200", 0, 0, 100, h, 50);
        const auto& pl = std::get<cad::PolylineData>(of(d, "Text", cad::EntityKind::Polyline)[0]->data);
        const cad::Entity* label = of(d, "Text", cad::EntityKind::Text).at(0);
        const cad::Extents text = d.extentsOf(*label);
        ASSERT_FALSE(text.isEmpty());
        // The margins go on a copy, because the circle check at the end needs the text's true
        // extents.
        cad::Extents box = text;
        EXPECT_GT(box.max.y - box.min.y, 4 * st.DYCheoMatCat); // longer than the leg was
        // The leg itself runs along the description's foot: only the shelf and the legs up from the bars count.
        box.min.y -= 10, box.max.y += 10;
        box.max.x -= 1;
        for (std::size_t j = 1; j < pl.vertices.size(); ++j)
            EXPECT_FALSE(kp::testing::detail::segmentMeetsBox(pl.vertices[j - 1], pl.vertices[j], box)) << j;
        const double c = circle(of(d, "Axis", cad::EntityKind::Circle)[0]).center.y;
        // The whole circle, not just its centre, has to lie beyond the description's end; the 1e-9
        // lets exact contact pass despite rounding.
        EXPECT_TRUE(h > 0 ? c - 100 >= text.max.y - 1e-9 : c + 100 <= text.min.y + 1e-9) << c;
    }
}
