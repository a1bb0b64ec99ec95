/*
 * Checks the callouts drawn beside a column section: leaders, mark bubbles, bar dots and labels.
 * Each drawing goes into a fresh Ve, whose state `st` is passed to the callout function, and the
 * resulting entities are read back by kind and layer and compared with coordinates worked out by
 * hand. Two settings in that state, CaoDoGhiChu and h, are written by some callouts, so the tests
 * also fix which functions change them and which leave them as they were.
 */
#include "ColumnFixtures.h"

#include "drawing/columns/GhiChuMatCat.h"

#include <gtest/gtest.h>

#include <numbers>

namespace kp::drawing::test {
namespace {

// Expected coordinates are written to one decimal, such as 884.5 for 884.53, so a much tighter
// tolerance would fail on the rounding alone.
constexpr double kTol = 0.1;

// Mark 3 and diameter 20 are the same for every bar, yet the parallel callout below is given
// "1%%c20" and writes exactly that: label texts come from the arguments, not from the bars.
KThepGC bar(double x, double y) {
    KThepGC p;
    p.X_InS = x;
    p.Y_Ins = y;
    p.SH = 3;
    p.DK = 20;
    return p;
}

const cad::PolylineData* firstPolyline(const Ve& v) {
    const auto lines = v.all(cad::EntityKind::Polyline, "Text");
    return lines.empty() ? nullptr : lines.front()->as<cad::PolylineData>();
}

TEST(Callouts, InclinedCalloutKneesAtTheCotangentOfItsAngleAndCarriesMarkAndLabel) {
    Ve v;
    // The leader points at (1000, 0) and its free end lies 400 to the left, at 600. The leg drops
    // 200 at 60 degrees, so the knee stands 200 / tan 60° = 115.5 before the point, at 884.5.
    GhiChuXien(v.st, "5", "4%%c20", 400, 0, 1000, 0, -200);
    const cad::PolylineData* leg = firstPolyline(v);
    ASSERT_NE(leg, nullptr);
    ASSERT_EQ(leg->vertices.size(), 3u);
    EXPECT_NEAR(leg->vertices[0].x, 600, kTol);
    EXPECT_NEAR(leg->vertices[1].x, 884.5, kTol);
    EXPECT_NEAR(leg->vertices[1].y, -200, kTol);
    EXPECT_NEAR(leg->vertices[2].x, 1000, kTol);
    ASSERT_EQ(v.bubbles().size(), 1u);
    EXPECT_NEAR(v.bubbles()[0]->center.x, 600 - 100, kTol);
    EXPECT_NEAR(v.bubbles()[0]->center.y, -200, kTol);
    ASSERT_EQ(v.texts("5").size(), 1u);
    const cad::TextData* mark = v.texts("5")[0];
    EXPECT_EQ(mark->hAlign, cad::TextHAlign::Center);
    EXPECT_EQ(mark->vAlign, cad::TextVAlign::Baseline);
    EXPECT_NEAR(mark->position.y, -250, kTol);
    const cad::TextData* label = v.texts("4%%c20").at(0);
    EXPECT_EQ(label->hAlign, cad::TextHAlign::Left);
    EXPECT_EQ(label->vAlign, cad::TextVAlign::Bottom);
    EXPECT_EQ(label->style, "DTThuong");
    EXPECT_DOUBLE_EQ(label->height, 100);
    for (const cad::Entity* t : v.all(cad::EntityKind::Text)) {
        EXPECT_EQ(t->layer, "Text");
        EXPECT_EQ(t->color, 2);
    }
    for (const cad::Entity* c : v.all(cad::EntityKind::Circle)) EXPECT_EQ(c->color, 4);
}

TEST(Callouts, GroupCalloutRunsEveryLegToOneLevelAndLeavesIt) {
    Ve v;
    // The legs run at 30 degrees, so each meets the level of 100 at its bar's x less 1.732 times
    // its rise: 0 - 173.2, then 100 - 173.2 = -73.2, and for the bar 400 below the level 200 -
    // 692.8 = -492.8.
    GhiChuNhom(v.st, "3", "3%%c20", 200, 0, 200, {bar(0, 0), bar(100, 0), bar(200, -300)});
    EXPECT_NEAR(v.st.CaoDoGhiChu, 100, 1e-9);
    const cad::PolylineData* first = firstPolyline(v);
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->vertices[1].x, -173.2, kTol);
    EXPECT_NEAR(first->vertices[1].y, 100, kTol);
    const auto lines = v.all(cad::EntityKind::Line, "Text");
    ASSERT_EQ(lines.size(), 3u); // two legs and the level line
    EXPECT_NEAR(lines[0]->as<cad::LineData>()->end.x, -73.2, kTol);
    EXPECT_NEAR(lines[1]->as<cad::LineData>()->end.x, -492.8, kTol);
    EXPECT_NEAR(lines[1]->as<cad::LineData>()->end.y, 100, kTol);
    EXPECT_NEAR(lines[2]->as<cad::LineData>()->start.x, -173.2, kTol);
    EXPECT_NEAR(lines[2]->as<cad::LineData>()->end.x, -73.2, kTol);
    EXPECT_EQ(v.dots().size(), 3u);
    for (const cad::Entity* d : v.dots()) {
        EXPECT_EQ(d->color, 6);
        EXPECT_EQ(d->fill.color, 6);
        EXPECT_NEAR(d->as<cad::CircleData>()->radius, 10, 1e-9);
    }
    ASSERT_EQ(v.bubbles().size(), 1u);
    EXPECT_NEAR(v.bubbles()[0]->center.x, -300, kTol);
}

TEST(Callouts, ParallelCalloutOverOneBarAndFlatLegs) {
    Ve v;
    // Set beforehand so that finding 42 again after the call shows the parallel callout does not
    // write its level here, unlike GhiChuNhom.
    v.st.CaoDoGhiChu = 42;
    GhiChuNhomSongSong(v.st, "1", "1%%c20", 300, 0, 150, {bar(50, 10)});
    EXPECT_EQ(v.st.CaoDoGhiChu, 42);
    EXPECT_EQ(v.all(cad::EntityKind::Polyline, "Text").size(), 1u);
    EXPECT_TRUE(v.all(cad::EntityKind::Line, "Text").empty()); // one bar: no joining line
    EXPECT_EQ(v.dots().size(), 1u);
    EXPECT_EQ(v.bubbles().size(), 1u);
    EXPECT_EQ(v.texts("1%%c20").size(), 1u);

    Ve flat;
    // With the level at the bars' own height the legs have no rise, so each one ends on its bar:
    // the first knee at (0, 0), the second leg at x = 100.
    GhiChuNhom(flat.st, "2", "2%%c16", 200, 0, 0, {bar(0, 0), bar(100, 0)});
    const cad::PolylineData* leader = firstPolyline(flat);
    ASSERT_NE(leader, nullptr);
    EXPECT_NEAR(leader->vertices[1].x, 0, 1e-9);
    EXPECT_NEAR(leader->vertices[1].y, 0, 1e-9);
    EXPECT_NEAR(flat.all(cad::EntityKind::Line, "Text")[0]->as<cad::LineData>()->end.x, 100, 1e-9);
}

TEST(Callouts, BentLeaderSetsTheTextHeightAndWritesItsLabelAlongTheLeg) {
    Ve v;
    // A negative length sends the leg up, a positive one down. The bubble's centre lies 100 beyond
    // the end of the leg: 900 + 100 = 1000 here, -1000 for the downward leader.
    GhiChuGapDung(v.st, "7", "%%c8a200", 0, 0, 500, -900);
    EXPECT_EQ(v.st.h, 100);
    const cad::TextData* label = v.texts("%%c8a200").at(0);
    EXPECT_NEAR(label->rotation, std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(v.bubbles().at(0)->center.y, 1000); // above the end of the leg
    EXPECT_TRUE(v.all(cad::EntityKind::Line).empty()); // no tick on an upward leader

    Ve down;
    // Starting from 50 proves that the call overwrites h; the check above cannot tell a written
    // 100 from one that was already there.
    down.st.h = 50;
    GhiChuGapDung(down.st, "7", "%%c8a200", 0, 0, 500, 900);
    EXPECT_EQ(down.st.h, 100);
    EXPECT_EQ(down.bubbles().at(0)->center.y, -1000);
    EXPECT_EQ(down.all(cad::EntityKind::Line).size(), 1u); // the tick
    EXPECT_EQ(down.texts("%%c8a200").at(0)->hAlign, cad::TextHAlign::Right);

    Ve keep;
    keep.st.h = 50;
    // This variant keeps the caller's text height and draws no tick, even for a positive length,
    // where GhiChuGapDung draws one.
    GhiChuGapDung2(keep.st, "7", "%%c8a200", 0, 0, 500, 400);
    EXPECT_EQ(keep.st.h, 50);
    EXPECT_TRUE(keep.all(cad::EntityKind::Line).empty());
}

// A leg shorter than the label written along it reaches past the label: the mark's bubble and its mark
// stay clear of the label, up or down.
TEST(Callouts, ABentLeaderReachesPastItsLabel) {
    for (const double R : {100.0, -100.0}) {
        Ve v;
        GhiChuGapDung(v.st, "2", "%%c6a150", 0, 0, 300, R);
        const cad::Entity* label = nullptr;
        const cad::Entity* mark = nullptr;
        for (const cad::Entity* e : v.all(cad::EntityKind::Text))
            (e->as<cad::TextData>()->text == "2" ? mark : label) = e;
        ASSERT_TRUE(label && mark);
        const cad::Extents a = v.doc.extentsOf(*label);
        // Boxes overlap only when they overlap in both x and y; the strict comparisons let boxes
        // that merely touch pass.
        for (const cad::Extents& b : {v.doc.extentsOf(*mark), v.doc.extentsOf(*v.all(cad::EntityKind::Circle).at(0))})
            EXPECT_FALSE(a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y) << R;
    }
}

TEST(Callouts, LabelsAndAxisBubble) {
    EXPECT_EQ(nhanThep(4, 20), "4%%c20");
    EXPECT_EQ(nhanThepDai(8, 200), "%%c8a200");
    Ve v;
    // The bubble's centre lies 100 left of the given point, and the name's baseline half that
    // below it: 50 - 50 = 0.
    VeBongTruc(v.st, "A", 300, 50);
    ASSERT_EQ(v.bubbles().size(), 1u);
    EXPECT_EQ(v.bubbles()[0]->center.x, 200);
    const cad::TextData* name = v.texts("A").at(0);
    EXPECT_EQ(name->position.x, 200);
    EXPECT_EQ(name->position.y, 0);
    EXPECT_EQ(v.all(cad::EntityKind::Text)[0]->color, 4);
}

} // namespace
} // namespace kp::drawing::test
