/*
 * Checks the small pieces of the column sheet: level texts, the level marks at the foot and head
 * of a column, and the bar summary of a section. The marks are drawn into an in-memory document,
 * then found again by text, layer or coordinate and compared with exact positions. The text pieces
 * are compared as plain strings.
 */
#include "ColumnFixtures.h"

#include "drawing/columns/CaoDoCot.h"
#include "tests/drawing/TextOverlaps.h"

#include <gtest/gtest.h>

namespace kp::drawing::test {
namespace {

TEST(ColumnSheetPieces, LevelTexts) {
    // Millimetres become metres with three decimals and a sign; zero takes the CAD code for
    // plus-minus instead.
    EXPECT_EQ(chuoiCaoDo(0), "%%p0.000");
    EXPECT_EQ(chuoiCaoDo(3600), "+3.600");
    EXPECT_EQ(chuoiCaoDo(-1500), "-1.500");
    EXPECT_EQ(chuoiCaoDo(33300), "+33.300");
}

const cad::Entity* verticalLine(const Ve& v, double x) {
    for (const cad::Entity* e : v.all(cad::EntityKind::Line, "Dimension")) {
        const auto* l = e->as<cad::LineData>();
        // The comparison is exact, so x must be the very value passed to the drawing call; the
        // result is null when no line matches.
        if (l->start.x == x && l->end.x == x) return e;
    }
    return nullptr;
}

TEST(ColumnSheetPieces, FootMarkListsTheFloorLevelsUpwardsAndTheHeadMarkTheTopsDownwards) {
    Ve v;
    // Two storeys of 3600 from -1500 have floors at -1500 and 2100. The texts start 100 above y
    // 350 and rise by 90 each, giving 450 and 540.
    VeCaoDoChanTang(v.doc, 2, 610, 350, -1500, 3600);
    const auto low = v.texts("-1.500");
    const auto high = v.texts("+2.100");
    ASSERT_EQ(low.size(), 1u);
    ASSERT_EQ(high.size(), 1u);
    EXPECT_DOUBLE_EQ(low[0]->position.x, 640);
    EXPECT_DOUBLE_EQ(low[0]->position.y, 450);
    EXPECT_DOUBLE_EQ(high[0]->position.y, 540);
    EXPECT_DOUBLE_EQ(low[0]->height, 63);
    EXPECT_EQ(low[0]->style, "DTThuong");
    EXPECT_EQ(low[0]->hAlign, cad::TextHAlign::Left);
    const cad::Entity* stem = verticalLine(v, 610);
    ASSERT_NE(stem, nullptr);
    EXPECT_DOUBLE_EQ(stem->as<cad::LineData>()->end.y, 350 + 100 + 180);
    const auto pointer = v.all(cad::EntityKind::Polyline, "Dimension");
    ASSERT_EQ(pointer.size(), 1u);
    EXPECT_EQ(pointer[0]->fill.style, cad::FillStyle::Solid);
    EXPECT_TRUE(pointer[0]->as<cad::PolylineData>()->closed);

    Ve head;
    // The head lists storey tops, 7200 then 3600, going down by 90; the base level 0 is no top and
    // must not appear.
    VeCaoDoDinhTang(head.doc, 2, 610, 2350, 0, 3600);
    EXPECT_DOUBLE_EQ(head.texts("+7.200").at(0)->position.y, 2350 - 130);
    EXPECT_DOUBLE_EQ(head.texts("+3.600").at(0)->position.y, 2350 - 220);
    EXPECT_TRUE(head.texts("%%p0.000").empty());

    // The levels hang clear of the pointer and the lines: a fifth of their height under the head's pointer,
    // and no line crosses one of the foot's.
    for (const std::string& s : kp::testing::textsNearLines(head.doc, {"Dimension"}, 0.2)) ADD_FAILURE() << s;
    for (const std::string& s : kp::testing::textsNearLines(v.doc, {"Dimension"}, -0.05)) ADD_FAILURE() << s;
}

TEST(ColumnSheetPieces, AGroupOfNoStoreysGetsOnlyItsFigure) {
    Ve foot;
    VeCaoDoChanTang(foot.doc, 0, 0, 0, 0, 3000);
    EXPECT_TRUE(foot.all(cad::EntityKind::Text).empty());
    // With no rows of 90 to add, the stem keeps just its fixed length of 100.
    EXPECT_DOUBLE_EQ(verticalLine(foot, 0)->as<cad::LineData>()->end.y, 100);
    Ve head;
    VeCaoDoDinhTang(head.doc, 0, 0, 0, 0, 3000);
    EXPECT_TRUE(head.all(cad::EntityKind::Text).empty());
    EXPECT_DOUBLE_EQ(verticalLine(head, 0)->as<cad::LineData>()->start.y, -165);
}

TEST(ColumnSheetPieces, BarSummaryCountsDiametersInOrderOfFirstAppearance) {
    KmcThepCot m = matCat(400, 400, 2, 2, 2);
    EXPECT_EQ(TongHopThep(m), "");
    // Bars of diameter 20 come under marks 1 and 3, yet add up to 6, so the summary groups by
    // diameter and not by mark.
    for (int i = 0; i < 4; ++i) themThep(m, 1, 1, 20, 1);
    for (int i = 0; i < 2; ++i) themThep(m, 1, 1, 16, 2);
    for (int i = 0; i < 2; ++i) themThep(m, 1, 1, 20, 3);
    EXPECT_EQ(TongHopThep(m), "6%%c20+2%%c16");
    // Set after the last themThep, which resets sthep; bars 1 to 4 are all of diameter 20.
    m.sthep = 4; // only the bars the section counts
    EXPECT_EQ(TongHopThep(m), "4%%c20");
}

} // namespace
} // namespace kp::drawing::test
