// Value texts kept clear of each other by the placer.

#include "app/view/LabelPlacement.h"
#include "app/view/TDoHoa.h"

#include "platform/cad/model/Document.h"

#include <gtest/gtest.h>

namespace kp::test {
namespace {

// Texts of height 10 measured by the simple metrics: 6 wide per character, 10 up and 2 down.
cad::Entity& text(cad::Document& d, const char* s, double x, double y, const char* layer = "V") {
    cad::Entity& e = d.addText(s, {x, y, 0}, 10);
    d.setLayer(e, layer);
    return e;
}
double x(const cad::Entity& e) { return e.as<cad::TextData>()->position.x; }
double y(const cad::Entity& e) { return e.as<cad::TextData>()->position.y; }

TEST(LabelPlacement, ATextTakesTheFirstClearPlaceOrStaysWhereNoneIs) {
    cad::Document d;
    DatNhanKhongChong dat(d, {"V"});
    cad::Entity& a = text(d, "1.00", 0, 0);
    dat.dat(a, {{0, 50}});
    EXPECT_EQ(x(a), 0); // nothing in the way: its own place
    cad::Entity& b = text(d, "2.00", 5, 0);
    dat.dat(b, {{10, 0}, {30, 0}, {0, 20}});
    EXPECT_EQ(std::pair(x(b), y(b)), std::pair(35.0, 0.0)); // moved by 10 it still covers "1.00" (24 wide), by 30 not
    cad::Entity& c = text(d, "3.00", 0, 0);
    dat.dat(c, {{5, 0}});
    EXPECT_EQ(std::pair(x(c), y(c)), std::pair(0.0, 0.0)); // no clear place: kept
    EXPECT_TRUE(DatNhanKhongChong::chong(d.extentsOf(a), d.extentsOf(c)));
    EXPECT_FALSE(DatNhanKhongChong::chong(d.extentsOf(a), d.extentsOf(b)));
}

TEST(LabelPlacement, OtherLabelsAreAvoidedWhilePossibleAndGroupsMoveTogether) {
    cad::Document d;
    cad::Entity& name = text(d, "C1", 0, 0, "Ten");
    DatNhanKhongChong dat(d, {"V"});
    cad::Entity& a = text(d, "5.00", 0, 0);
    cad::Entity& b = text(d, "6.00", 0, -15);
    dat.dat({&a, &b}, {{0, 40}});
    EXPECT_EQ(y(a), 40); // clear of the name, the pair moved as one
    EXPECT_EQ(y(b), 25);
    EXPECT_EQ(y(name), 0);
    // With every place taken by names, a place clear of the value texts is still taken.
    cad::Document e;
    text(e, "X", 0, 0, "Ten");
    text(e, "X", 0, 40, "Ten");
    DatNhanKhongChong dat2(e, {"V"});
    cad::Entity& c = text(e, "7", 0, 0);
    dat2.dat(c, {{0, 40}});
    EXPECT_EQ(y(c), 0);
}

// The pieces of a level mark carry its tag and are kept clear of as a bubble is, whichever layer they are on;
// the grid's and the members' lines are kept clear of too, a line of another layer is not in the way.
TEST(LabelPlacement, AValueKeepsOffTheLinesAndTextOfALevelMark) {
    struct Case {
        const char* what;
        const char* layer;
        bool tagged;
        double expectedY;
    };
    for (const Case& k : {Case{"the line of a level mark", "Truc_kien_truc", true, 40},
                          Case{"an axis line", "Truc_kien_truc", false, 40}, Case{"a member", "Thanh", false, 40},
                          Case{"a line of another layer", "1NOILUC", false, 0}}) {
        SCOPED_TRACE(k.what);
        cad::Document d;
        cad::Entity& line = d.addLine({-50, 5, 0}, {50, 5, 0});
        d.setLayer(line, k.layer);
        if (k.tagged) line.xdata.addInt32(kKyHieuCaoDo, 1);
        DatNhanKhongChong dat(d, {"V"});
        cad::Entity& a = text(d, "1.00", 0, 0);
        dat.dat(a, {{0, 40}});
        EXPECT_EQ(y(a), k.expectedY);
    }
    // The level's text too, though a plain name would be given up once no place is clear of everything.
    cad::Document d;
    cad::Entity& level = text(d, "%%p0.00", 0, 40, "TextKT");
    level.xdata.addInt32(kKyHieuCaoDo, 1);
    text(d, "C1", 0, 0, "Ten");
    DatNhanKhongChong dat(d, {"V"});
    cad::Entity& a = text(d, "1.00", 0, 0);
    dat.dat(a, {{0, 40}});
    EXPECT_EQ(y(a), 0); // on the name rather than on the level
}

// A value stands beside a line of the grid or of a member but not across it: the first place clear of the
// lines is taken, however the line runs (a slanting one over a large part of the drawing too, and a column's
// outline); a line along the box's edge, or into its blank margin by less than a twentieth of its height, is
// beside it. Where no place offered is clear of the lines, a line is crossed rather than a name covered.
TEST(LabelPlacement, AValueStandsBesideALineNotAcrossIt) {
    struct Case {
        const char* what;
        cad::Point3 a, b;
        const char* layer;
        std::vector<std::pair<double, double>> moves;
        double expectedX, expectedY;
    };
    // "1.00" at (0, 0): its box is 0 .. 24 by -2 .. 10.
    const std::vector<Case> cases{
        {"a beam across it", {-50, 5, 0}, {50, 5, 0}, "Thanh", {{0, 4}, {0, -20}, {0, 40}}, 0, -20},
        {"a column across it", {12, -50, 0}, {12, 50, 0}, "Thanh", {{-6, 0}, {14, 0}}, 14, 0},
        {"a slanting member", {-1e6, -1e6, 0}, {1e6, 1e6, 0}, "Thanh", {{0, 40}}, 0, 40},
        {"an axis along its foot", {-50, -2, 0}, {50, -2, 0}, "Truc_kien_truc", {{0, 40}}, 0, 0},
        {"an axis just inside its foot", {-50, -1.5, 0}, {50, -1.5, 0}, "Truc_kien_truc", {{0, 40}}, 0, 0},
        {"an axis well inside its foot", {-50, -1, 0}, {50, -1, 0}, "Truc_kien_truc", {{0, 40}}, 0, 40},
        {"an axis ending short of it", {-50, 5, 0}, {0, 5, 0}, "Truc_kien_truc", {{0, 40}}, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        cad::Document d;
        d.setLayer(d.addLine(k.a, k.b), k.layer);
        DatNhanKhongChong dat(d, {"V"});
        cad::Entity& a = text(d, "1.00", 0, 0);
        dat.dat(a, k.moves);
        EXPECT_EQ(std::pair(x(a), y(a)), std::pair(k.expectedX, k.expectedY));
    }
    // A column's outline in a plan, and a place clear of it beside it.
    cad::Document d;
    d.setLayer(d.addRect({20, -10, 0}, 30, 30), "Cot");
    DatNhanKhongChong dat(d, {"V"});
    cad::Entity& a = text(d, "1.00", 0, 0);
    dat.dat(a, {{-5, 0}});
    EXPECT_EQ(std::pair(x(a), y(a)), std::pair(-5.0, 0.0));
    // Every place offered crosses the axis, the one moved also covers a name: the axis is crossed.
    cad::Document e;
    e.setLayer(e.addLine({-50, 5, 0}, {50, 5, 0}), "Truc_kien_truc");
    e.setLayer(e.addLine({-50, 45, 0}, {50, 45, 0}), "Truc_kien_truc");
    text(e, "C1", 0, 40, "Ten");
    DatNhanKhongChong dat2(e, {"V"});
    cad::Entity& b = text(e, "1.00", 0, 0);
    dat2.dat(b, {{0, 40}});
    EXPECT_EQ(std::pair(x(b), y(b)), std::pair(0.0, 0.0));
}

// A dimension's end tick is kept clear of as it is drawn: the oblique stroke of the program's tick block
// reaches a whole arrow size from the dimension's end in both directions, beyond a square half that size.
TEST(LabelPlacement, AValueKeepsOffADimensionsTickAsDrawn) {
    cad::Document d;
    TDoHoa::KhoiTaoBlockGachCheo(d, 0);
    TDoHoa::KhoiTaoDimStyle(d, 40); // ticks of arrow size 10
    d.setCurrentDimStyle("Dim");
    TDoHoa::AddDimAligned(d, 0, 0, 100, 0, 0, -20); // its line at y = -20, its right tick's stroke 90 .. 110
    DatNhanKhongChong dat(d, {"V"});
    cad::Entity& a = text(d, "1.00", 106, -14); // 106 .. 130 by -16 .. -4: on the stroke's upper end
    dat.dat(a, {{20, 0}});
    EXPECT_EQ(std::pair(x(a), y(a)), std::pair(126.0, -14.0));
}

// A value of a point whose offered places all stand on a mark is tried on rings around its own place, half
// its width and height apart; a text without a point keeps to its caller's moves and, with none clear of the
// marks, to the first clear of the other values.
TEST(LabelPlacement, AValueOfAPointFindsARingPlaceClearOfABubble) {
    for (const bool ofAPoint : {true, false}) {
        SCOPED_TRACE(ofAPoint ? "of a point" : "without a point");
        cad::Document d;
        const cad::Entity& bubble = d.addCircle({12, 4, 0}, 30); // covers x -18 .. 42, y -26 .. 34
        DatNhanKhongChong dat(d, {"V"});
        cad::Entity& a = text(d, "1.00", 0, 0); // 24 x 12: rings 12 and 6 apart
        const cad::Point3 node{0, 0, 0};
        dat.dat({&a}, {{5, 0}}, ofAPoint ? &node : nullptr);
        if (ofAPoint) {
            EXPECT_EQ(std::pair(x(a), y(a)), std::pair(-48.0, 0.0)); // the first ring clear of it: the fourth
            EXPECT_FALSE(DatNhanKhongChong::chong(d.extentsOf(a), d.extentsOf(bubble)));
        } else {
            EXPECT_EQ(std::pair(x(a), y(a)), std::pair(0.0, 0.0));
        }
    }
}

// Two values end to end read as one number: a value keeps a gap of a quarter of its box's line height (12 here:
// a gap of 3) from the values placed before it at either end of its line; a place touching them is taken only
// when no offered place keeps the gap, and still before one covering them. A row above needs no gap: the boxes
// hold the blank space above and below the letters.
TEST(LabelPlacement, AValueKeepsAGapFromTheValuesPlacedBeforeIt) {
    struct Case {
        const char* what;
        double x, y; // where the second value is written
        std::vector<std::pair<double, double>> moves;
        double expectedX, expectedY;
    };
    const std::vector<Case> cases{
        {"edge to edge on the right", 24, 0, {{2, 0}, {4, 0}}, 28, 0},
        {"edge to edge on the left", -24, 0, {{-2, 0}, {-4, 0}}, -28, 0},
        {"a row above", 0, 12, {{0, 2}, {0, 4}}, 0, 12},
        {"end to end and a row higher", 20, 10, {{4, 0}, {8, 0}}, 28, 10},
        {"a gap wider than the rule", 28, 0, {{4, 0}}, 28, 0},
        {"nothing keeps the gap: touching rather than covering", 20, 0, {{4, 0}}, 24, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        cad::Document d;
        DatNhanKhongChong dat(d);
        cad::Entity& a = text(d, "1.29", 0, 0);
        dat.dat(a, {});
        cad::Entity& b = text(d, "0.97", k.x, k.y);
        dat.dat(b, k.moves);
        EXPECT_EQ(std::pair(x(b), y(b)), std::pair(k.expectedX, k.expectedY));
        EXPECT_EQ(std::pair(x(a), y(a)), std::pair(0.0, 0.0));
    }
}

TEST(LabelPlacement, ManyTextsInARowEndUpApart) {
    cad::Document d;
    DatNhanKhongChong dat(d);
    std::vector<cad::Entity*> all;
    for (int i = 0; i < 400; ++i) {
        cad::Entity& t = text(d, "12.34", (i % 20) * 10.0, (i / 20) * 4.0);
        std::vector<std::pair<double, double>> moves;
        for (int k = 1; k <= 400; ++k) moves.push_back({0, -14.0 * k});
        dat.dat(t, moves);
        all.push_back(&t);
    }
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            ASSERT_FALSE(DatNhanKhongChong::chong(d.extentsOf(*all[i]), d.extentsOf(*all[j]))) << i << " " << j;
}

} // namespace
} // namespace kp::test
