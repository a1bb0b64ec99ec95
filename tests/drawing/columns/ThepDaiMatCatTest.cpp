/*
 * Draws stirrups of column sections into an in-memory document and measures the resulting
 * outlines, circles, leaders and texts. For bar-grid sections the order matters: stirrups are
 * added first, DatThepVaoLuoi then works out their drawing positions from the diameter and scale
 * in the settings, and VeThepDaiMC draws from the same section and settings. Expected values are
 * worked out by hand or from the positions stored in the section.
 */
#include "ColumnFixtures.h"

#include "drawing/columns/LuoiThep.h"
#include "drawing/columns/ThepDaiMatCat.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kp::drawing::test {
namespace {

struct Box {
    double minX, maxX, minY, maxY;
};

Box boxOf(const cad::PolylineData& p) {
    // The inverted start lets the first vertex set all four bounds; a polyline without vertices
    // keeps min above max.
    Box b{1e300, -1e300, 1e300, -1e300};
    for (const cad::Point3& v : p.vertices) {
        b.minX = std::min(b.minX, v.x);
        b.maxX = std::max(b.maxX, v.x);
        b.minY = std::min(b.minY, v.y);
        b.maxY = std::max(b.maxY, v.y);
    }
    return b;
}

void labelSettings(Ve& v) {
    v.st.DaiGC = 400;
    v.st.CaoGC = 180;
    v.st.GocNghieng = 60;
}

TEST(Stirrups, DiamondGrowsAtItsExtremePointsAndGetsAnInclinedCallout) {
    Ve v;
    labelSettings(v);
    v.st.s = 2;
    KmcThepCot m = matCat(400, 600, 3, 3, 2);
    // Each point is a row and a column of the bar grid, counted from 1, with y growing with the
    // row.
    themDai(m, 0, {{3, 2}, {2, 1}, {1, 2}, {2, 3}}); // the middles of the four sides
    DatThepVaoLuoi(m, v.st.d, v.st.s);
    VeThepDaiMC(v.st, m, 0, 0);
    const auto outlines = v.all(cad::EntityKind::Polyline, "Steel");
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0]->color, 0);
    EXPECT_DOUBLE_EQ(outlines[0]->penWidth, 10);
    const Box b = boxOf(*outlines[0]->as<cad::PolylineData>());
    // 0.15 of the diameter 20 at scale 2 gives 6, so the diamond spans x -346 to 346 and y -546 to
    // 546.
    const double grow = 0.15 * 20 * 2;
    // Stirrup grid (scale 2): x 60 / 400 / 740, y 60 / 600 / 1140, about the lower-left corner (-400, -600).
    EXPECT_NEAR(b.minX, -400 + 60 - grow, 1e-9);
    EXPECT_NEAR(b.maxX, -400 + 740 + grow, 1e-9);
    EXPECT_NEAR(b.minY, -600 + 60 - grow, 1e-9);
    EXPECT_NEAR(b.maxY, -600 + 1140 + grow, 1e-9);
    // The inclined callout starts at a quarter of the width and height.
    const auto leaders = v.all(cad::EntityKind::Polyline, "Text");
    ASSERT_EQ(leaders.size(), 1u);
    const cad::Point3 start = leaders[0]->as<cad::PolylineData>()->vertices.back();
    // The quarter is taken on the ungrown stirrup grid: -340 + 170 = -170 here and -540 + 270 =
    // -270 in y. The leader's last vertex is this start point.
    EXPECT_NEAR(start.x, -340 + 680.0 / 4, 1e-9);
    EXPECT_NEAR(start.y, -540 + 1080.0 / 4, 1e-9);
    EXPECT_EQ(v.texts("%%c8a200").size(), 1u);
    EXPECT_EQ(v.texts("9").size(), 1u);
}

TEST(Stirrups, OfTwoVerticalTiesBothAreDrawnAndTheFirstLabelled) {
    Ve v;
    labelSettings(v);
    KmcThepCot m = matCat(600, 600, 4, 3, 2);
    themDai(m, 0, {{3, 1}, {1, 1}, {1, 4}, {3, 4}});
    themDai(m, 1, {{1, 2}, {3, 2}}, 6, 300, 10);
    themDai(m, 1, {{1, 3}, {3, 3}}, 6, 300, 10);
    DatThepVaoLuoi(m, v.st.d, v.st.s);
    VeThepDaiMC(v.st, m, 0, 0);
    const auto outlines = v.all(cad::EntityKind::Polyline, "Steel");
    // Outlines come in the order the stirrups were added, so index 0 is the closed one and index 1
    // the first tie.
    ASSERT_EQ(outlines.size(), 3u);
    // The tie wraps its two bars 0.75·d either side with hooks of 2·d.
    const cad::PolylineData& tie = *outlines[1]->as<cad::PolylineData>();
    ASSERT_EQ(tie.vertices.size(), 6u);
    EXPECT_NEAR(tie.vertices[1].x - tie.vertices[2].x, 1.5 * 20, 1e-9);
    EXPECT_NEAR(tie.vertices[0].y - tie.vertices[1].y, 2 * 20, 1e-9);
    // Both ties share diameter, spacing and number, so a callout on each would make these counts
    // 2.
    EXPECT_EQ(v.texts("%%c6a300").size(), 1u);
    EXPECT_EQ(v.texts("10").size(), 1u);
}

TEST(Stirrups, HoopIsACircleOnTheStirrupLineAndNoStirrupDrawsNothing) {
    Ve v;
    v.st.s = 2;
    // Zero height and no grid make a round section of diameter 400; its hoop has no points, so no
    // grid placement comes first.
    KmcThepCot m = matCat(400, 0, 0, 0, 2);
    themDai(m, 2, {});
    VeThepDaiMC(v.st, m, 100, 50);
    const auto hoops = v.all(cad::EntityKind::Circle, "Steel");
    ASSERT_EQ(hoops.size(), 1u);
    // The radius 200 less 30 to the stirrup line, at scale 2, gives 340.
    EXPECT_DOUBLE_EQ(hoops[0]->as<cad::CircleData>()->radius, (200 - 30) * 2);
    EXPECT_DOUBLE_EQ(hoops[0]->as<cad::CircleData>()->center.x, 100);

    Ve none;
    KmcThepCot empty = matCat(400, 600, 3, 3, 2);
    VeThepDaiMC(none.st, empty, 0, 0);
    // Even a section whose stirrup list has no entries must be accepted.
    empty.Thepdai.clear();
    VeThepDaiMC(none.st, empty, 0, 0);
    EXPECT_EQ(none.doc.count(), 0);
}

TEST(Stirrups, InnerStirrupsAreLabelledRightOrJoinedToTheLeft) {
    KmcThepCot m = matCat(600, 600, 4, 4, 2);
    themDai(m, 0, {{4, 1}, {1, 1}, {1, 4}, {4, 4}}, 8, 200, 5);
    themDai(m, 0, {{4, 2}, {1, 2}, {1, 3}, {4, 3}}, 8, 150, 6); // tall: spans the core
    themDai(m, 0, {{3, 1}, {2, 1}, {2, 4}, {3, 4}}, 8, 150, 7); // not tall
    {
        Ve v;
        labelSettings(v);
        DatThepVaoLuoi(m, v.st.d, v.st.s);
        VeThepDaiMC(v.st, m, 0, 0);
        EXPECT_EQ(v.texts("6").size(), 1u);
        EXPECT_EQ(v.texts("7").size(), 1u);
        EXPECT_TRUE(v.texts("5").empty()); // the first stirrup is the layout's
        // The tall one widens by 0.75·d, the other grows in height.
        const auto outlines = v.all(cad::EntityKind::Polyline, "Steel");
        const Box tall = boxOf(*outlines[1]->as<cad::PolylineData>());
        // Outlines count from 0 but these stirrups from 1, so outlines[1] belongs to Thepdai[2].
        // The extra 30 is 0.75 of 20 on both sides.
        EXPECT_NEAR(tall.maxX - tall.minX, m.Thepdai[2].xVe[2] - m.Thepdai[2].xVe[0] + 1.5 * 20, 1e-9);
        const Box low = boxOf(*outlines[2]->as<cad::PolylineData>());
        EXPECT_NEAR(low.maxY - low.minY, m.Thepdai[3].yVe[0] - m.Thepdai[3].yVe[1] + 1.5 * 20, 1e-9);
    }
    {
        Ve v;
        labelSettings(v);
        v.st.GhiChuDaiBenTrai = true;
        v.st.CaoDoGhiChu = 0;
        // The section is shared with the block above, so it is placed a second time with the same
        // settings.
        DatThepVaoLuoi(m, v.st.d, v.st.s);
        VeThepDaiMC(v.st, m, 0, 0);
        // The tall stirrup gets a horizontal callout to the left, the low one only a connector.
        EXPECT_EQ(v.texts("6").size(), 1u);
        EXPECT_TRUE(v.texts("7").empty());
        EXPECT_EQ(v.bubbles().size(), 1u);
    }
}

} // namespace
} // namespace kp::drawing::test
