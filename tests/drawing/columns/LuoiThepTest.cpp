/*
 * Checks where the grid lines of a column section fall and how bars and stirrups are moved onto
 * them. The parameterised Grid cases compare bar and stirrup lines with coordinates worked out by
 * hand, while the GridPlacement tests run DatThepVaoLuoi, which writes scaled drawing positions to
 * xVe and yVe. Grid rows, columns, bars and stirrups count from 1, but the corner points of a
 * stirrup count from 0.
 */
#include "ColumnFixtures.h"

#include "drawing/columns/LuoiThep.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kp::drawing::test {
namespace {

constexpr double kMm = 1e-9;

// The expected vectors count from 0 and must hold sltb entries for x and slth for y, because the
// test indexes them without a check.
struct GridCase {
    const char* name;
    double bmc, hmc;
    int sltb, slth, kbt, al;
    std::vector<double> barX, barY, stirrupX, stirrupY;
};

class Grid : public ::testing::TestWithParam<GridCase> {};

TEST_P(Grid, BarAndStirrupLinesLieWhereTheSectionPutsThem) {
    const GridCase& c = GetParam();
    const KmcThepCot m = matCat(c.bmc, c.hmc, c.sltb, c.slth, c.kbt, 30, c.al);
    const LuoiThep bars = TinhtoadoLuoiThepDoc(m, 20);
    const LuoiThep stirrups = TinhtoadoLuoiThepDai(m, 20);
    ASSERT_EQ(bars.size(), static_cast<size_t>(c.slth) + 1);
    ASSERT_EQ(bars[1].size(), static_cast<size_t>(c.sltb) + 1);
    for (int col = 1; col <= c.sltb; ++col) {
        EXPECT_NEAR(bars[1][col].x, c.barX[col - 1], kMm) << "bar column " << col;
        EXPECT_NEAR(stirrups[1][col].x, c.stirrupX[col - 1], kMm) << "stirrup column " << col;
    }
    for (int row = 1; row <= c.slth; ++row) {
        EXPECT_NEAR(bars[row][1].y, c.barY[row - 1], kMm) << "bar row " << row;
        EXPECT_NEAR(stirrups[row][1].y, c.stirrupY[row - 1], kMm) << "stirrup row " << row;
        // The x values above are compared in row 1 only; this covers the first column's x in every
        // row.
        EXPECT_TRUE(std::isfinite(bars[row][1].x) && std::isfinite(stirrups[row][1].x));
    }
}

// In Layers4Pitch50 the inner rows step from the nearest outer row by the pitch, 45 + 50 = 95 and
// 555 - 50 = 505, where even spacing would give 215 and 385.
INSTANTIATE_TEST_SUITE_P(
    Sections, Grid,
    ::testing::Values(
        GridCase{"Perimeter400x600", 400, 600, 3, 3, 2, 50, {45, 200, 355}, {45, 300, 555}, {30, 200, 370},
                 {30, 300, 570}},
        GridCase{"Layers3", 400, 600, 3, 3, 1, 50, {45, 200, 355}, {45, 300, 555}, {30, 200, 370}, {30, 300, 570}},
        GridCase{"Layers4Pitch50", 400, 600, 2, 4, 1, 50, {45, 355}, {45, 95, 505, 555}, {30, 370},
                 {30, 95, 505, 570}},
        GridCase{"SingleColumnLine", 400, 600, 1, 2, 2, 50, {200}, {45, 555}, {200}, {30, 570}},
        GridCase{"SingleRowLine", 400, 600, 2, 1, 2, 50, {45, 355}, {300}, {30, 370}, {300}},
        GridCase{"UnknownKindWritesNoY", 400, 600, 2, 2, 0, 50, {45, 355}, {0, 0}, {30, 370}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridPlacement, BarsAndCornersTakeTheirNodesTimesTheScaleAndOthersKeepTheirCoordinates) {
    KmcThepCot m = matCat(400, 600, 3, 3, 2);
    themThep(m, 2, 3, 20, 1);
    themThep(m, 0, 1, 20, 1); // no row: keeps its coordinates
    m.Thep[2].xVe = 7;
    m.Thep[2].yVe = 8;
    // Corners are (row, column) pairs with row 1 at the bottom, so {3, 1} is the top left: x = 30
    // · 2, y = 570 · 2.
    themDai(m, 0, {{3, 1}, {1, 1}, {1, 3}, {3, 3}});
    const KmcThepCot before = m;
    DatThepVaoLuoi(m, 20, 2);
    EXPECT_DOUBLE_EQ(m.Thep[1].xVe, 355 * 2);
    EXPECT_DOUBLE_EQ(m.Thep[1].yVe, 300 * 2);
    EXPECT_DOUBLE_EQ(m.Thep[2].xVe, 7);
    EXPECT_DOUBLE_EQ(m.Thep[2].yVe, 8);
    const KThepDai& td = m.Thepdai[1];
    EXPECT_DOUBLE_EQ(td.xVe[0], 60);
    EXPECT_DOUBLE_EQ(td.yVe[0], 570 * 2);
    EXPECT_DOUBLE_EQ(td.xVe[2], 370 * 2);
    EXPECT_DOUBLE_EQ(td.yVe[2], 60);
    EXPECT_EQ(m.Thep[1].x, before.Thep[1].x); // section coordinates are not touched
}

TEST(GridPlacement, RoundSectionPutsBarsClockwiseFromTheLeftAndStirrupPointsOutsideThem) {
    // A height of 0 makes the section round, with the width as its diameter, and a bar's row
    // becomes its number around the ring. Eight bars stand 45 degrees apart, so 1, 3, 5 and 7 fall
    // at the left, top, right and bottom.
    KmcThepCot m = matCat(400, 0, 0, 0, 2);
    for (int i = 1; i <= 8; ++i) themThep(m, i, 0, 20, 1);
    themDai(m, 0, {{1, 0}, {3, 0}, {5, 0}, {7, 0}});
    themDai(m, 1, {{3, 0}, {7, 0}}); // vertical tie
    const double s = 2;
    const double R = 400.0 / 2 - 30 - 0.75 * 20;
    DatThepVaoLuoi(m, 20, s);
    EXPECT_NEAR(m.Thep[1].xVe, -R * s, kMm);
    EXPECT_NEAR(m.Thep[1].yVe, 0, kMm);
    EXPECT_NEAR(m.Thep[3].xVe, 0, kMm);
    EXPECT_NEAR(m.Thep[3].yVe, R * s, kMm);
    EXPECT_NEAR(m.Thep[5].xVe, R * s, kMm);
    EXPECT_NEAR(m.Thep[5].yVe, 0, kMm);
    EXPECT_NEAR(m.Thep[7].xVe, 0, kMm);
    EXPECT_NEAR(m.Thep[7].yVe, -R * s, kMm);
    EXPECT_GT(m.Thep[2].yVe, 0); // clockwise: bar 2 on the upper left
    EXPECT_LT(m.Thep[2].xVe, 0);
    // Stirrup corner at bar 1 (x negative, y rounding to 0): 0.6·d outside in x, up in y; x from the left end.
    const KThepDai& td = m.Thepdai[1];
    // This is -310 + 2 · (200 - 12) = 66, while bar 1 itself is drawn at -310: the stirrup's x
    // counts from the section's left end, the bar's from its centre.
    EXPECT_NEAR(td.xVe[0], -R * s + s * (200 - 0.6 * 20), kMm);
    EXPECT_NEAR(td.yVe[0], 0.6 * 20 * s, kMm);
    EXPECT_NEAR(td.yVe[3], -R * s - 0.6 * 20 * s, kMm);
    // The vertical tie: 0.75·d above bar 3 and below bar 7, x shifted by half the diameter.
    const KThepDai& tie = m.Thepdai[2];
    EXPECT_NEAR(tie.yVe[0], R * s + 0.75 * 20 * s, kMm);
    EXPECT_NEAR(tie.yVe[1], -R * s - 0.75 * 20 * s, kMm);
    EXPECT_NEAR(tie.xVe[0], s * 200, kMm);
}

} // namespace
} // namespace kp::drawing::test
