// Beam names on the floor plan and the footing plan, and the marking of secondary-beam bearings.

#include "drawing/services/TenDamMatBang.h"
#include "platform/cad/model/NameCompare.h"
#include "tests/drawing/services/PlanFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace kp::drawing {
namespace {

using namespace plantest;

// A beam along x from (0, 0) made of plan spans of the given lengths (no column cuts it).
LibraryState beamOfSpans(const std::vector<double>& lengths, double level = 3600) {
    std::vector<KNhipDamSan> spans;
    double x = 0;
    for (const double l : lengths) {
        spans.push_back(span(x, 0, x + l, 0, 300, 1, "D7"));
        x += l;
    }
    return stateWith(spans, {}, level);
}

std::vector<const cad::TextData*> labels(const cad::Document& doc) {
    std::vector<const cad::TextData*> out;
    for (const cad::Entity* e : figures(doc, cad::EntityKind::Text)) out.push_back(e->as<cad::TextData>());
    return out;
}

TEST(VeTenDam, LabelAtTheMiddleOfTheSpanHoldingTheMidLength) {
    struct Case {
        const char* what;
        std::vector<double> spans;
        double floorAt;
        double footingAt;
    };
    const Case cases[] = {
        {"one span", {5000}, 2500, 2500},
        {"4/4/4: the second span on both plans", {4000, 4000, 4000}, 6000, 6000},
        {"2/6/6: mid-length 7 in the second span; the middle one is among the longest", {2000, 6000, 6000}, 5000,
         5000},
        {"6/2/6: the middle is not among the longest, the first of them is taken", {6000, 2000, 6000}, 7000, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LibraryState s = beamOfSpans(c.spans);
        cad::Document floor;
        VeTenDamMBKC(s, floor, 3600);
        ASSERT_EQ(s.DamLTVe.size(), 1u);
        ASSERT_EQ(s.DamLTVe[0].doan.size(), c.spans.size() + 1);
        auto l = labels(floor);
        ASSERT_EQ(l.size(), 1u);
        // Over the beam's face, half the first span's width off its line (its axis offset LechTKT is 0), a
        // quarter of the text height clear of it.
        EXPECT_NEAR(l[0]->position.x, c.floorAt, 1e-9);
        EXPECT_NEAR(floor.extentsOf(*figures(floor, cad::EntityKind::Text)[0]).min.y, 150 + 0.25 * 375, 1e-9);
        EXPECT_EQ(l[0]->rotation, 0);
        EXPECT_EQ(l[0]->text, "D7");
        EXPECT_EQ(l[0]->height, 375);

        cad::Document footing;
        VeTenDamMatBangMong(s, footing);
        l = labels(footing);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_NEAR(l[0]->position.x, c.footingAt, 1e-9);
        EXPECT_NEAR(footing.extentsOf(*figures(footing, cad::EntityKind::Text)[0]).min.y, 150 + 0.25 * 375, 1e-9);
    }
}

TEST(VeTenDam, FloorLabelSettingsAndOneSet) {
    LibraryState s = beamOfSpans({4000, 4000});
    s.DamLTVe.clear();
    cad::Document doc;
    cad::Entity& old = doc.addText("cũ", {0, 0, 0}, 100);
    old.xdata.add("TK cau kien", "TK cau kien");
    doc.addText("kept", {0, 0, 0}, 100);
    for (int run = 0; run < 2; ++run) VeTenDamMBKC(s, doc, 3600);
    const auto names = tagged(doc, "Ten dam");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(doc.count(), 2); // the old table text is gone, the untagged text stays
    const cad::Entity& e = *names[0];
    EXPECT_TRUE(cad::sameName(e.layer, "Text"));
    EXPECT_EQ(e.color, 2);
    EXPECT_EQ(e.as<cad::TextData>()->style, "DTHoa");
    EXPECT_EQ(e.as<cad::TextData>()->hAlign, cad::TextHAlign::Center);
    ASSERT_EQ(e.xdata.count(), 1);
    EXPECT_EQ(e.xdata.item(0).code, cad::XDataCode::String);
    EXPECT_EQ(e.xdata.item(0).asString(), "D7");

    // The footing plan's labels carry no extended data and erase nothing.
    VeTenDamMatBangMong(s, doc);
    EXPECT_EQ(doc.count(), 3);
    EXPECT_EQ(doc.item(2).xdata.count(), 0);
}

TEST(VeTenDam, AVerticalBeamReadsAlongItself) {
    LibraryState s = stateWith({span(0, 0, 0, 5000, 220, 1, "DY")});
    cad::Document doc;
    VeTenDamMBKC(s, doc, 3600);
    const auto l = labels(doc);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0]->rotation, 1.57);
    // At the middle, left of the face at x = -110 and a quarter of the height (94) clear of it.
    EXPECT_NEAR(l[0]->position.y, 2500, 1);
    EXPECT_NEAR(doc.extentsOf(*figures(doc, cad::EntityKind::Text)[0]).max.x, -110 - 0.25 * 375, 1);
}

// A label whose place is taken by what the plan shows moves off it: to the beam's other side, or along the
// beam by half text heights, the nearest free place first; it never covers what was there.
TEST(VeTenDam, ALabelMovesOffWhatStandsInItsPlace) {
    struct Case {
        const char* what;
        std::vector<std::array<double, 4>> lines; // figures on "Bao" drawn before the names
        double x;                                 // where the label's middle stands along the beam
        bool above;                               // over the beam (else under it)
    };
    const Case cases[] = {
        {"nothing in the way", {}, 2500, true},
        {"a line over the middle: under the beam", {{2000, 400, 3000, 400}}, 2500, false},
        {"lines on both sides of the middle: slid along to the nearest free place", {{2000, 400, 3000, 400},
         {2000, -400, 3000, -400}}, 1562.5, true},
        {"a wall across the middle above: under the beam", {{2500, 200, 2500, 1000}}, 2500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LibraryState s = beamOfSpans({5000});
        cad::Document doc;
        for (const auto& l : c.lines) doc.setLayer(doc.addLine({l[0], l[1], 0}, {l[2], l[3], 0}), "Bao");
        VeTenDamMBKC(s, doc, 3600);
        const auto names = tagged(doc, "Ten dam");
        ASSERT_EQ(names.size(), 1u);
        const cad::Extents box = doc.extentsOf(*names[0]);
        EXPECT_NEAR((box.min.x + box.max.x) / 2, c.x, 1e-6);
        if (c.above) EXPECT_NEAR(box.min.y, 150 + 0.25 * 375, 1e-9);
        else EXPECT_NEAR(box.max.y, -150 - 0.25 * 375, 1e-9);
        for (const auto& l : c.lines) {
            const bool clear = std::max(l[0], l[2]) < box.min.x - 75 || std::min(l[0], l[2]) > box.max.x + 75 ||
                               std::max(l[1], l[3]) < box.min.y - 75 || std::min(l[1], l[3]) > box.max.y + 75;
            EXPECT_TRUE(clear);
        }
    }
}

TEST(VeTenDam, OnlyThePlacementsAtTheLevelOnTheFloorPlan) {
    LibraryState s = beamOfSpans({4000}, 3600);
    cad::Document doc;
    VeTenDamMBKC(s, doc, 7200);
    EXPECT_TRUE(labels(doc).empty());
    VeTenDamMatBangMong(s, doc);
    EXPECT_EQ(labels(doc).size(), 1u);
}

TEST(XacDinhGoiDamPhu, OwnSectionWiderAndDeeperMarksTheBearing) {
    struct Case {
        const char* what;
        double ownDepth;
        bool userChanged;
        bool before;
        bool after;
    };
    const Case cases[] = {
        {"300 x 600 against 300 x 500", 600, false, false, true},
        {"300 x 500 against 300 x 500 leaves it unset", 500, false, false, false},
        {"300 x 500 against 300 x 500 never clears it", 500, false, true, true},
        {"a bearing changed by the user keeps its value", 600, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KNhipDamSan a1 = span(0, 0, 3000, 0, 300);
        KNhipDamSan a2 = span(3000, 0, 6000, 0, 300);
        a1.TietDien.Cao = a2.TietDien.Cao = c.ownDepth;
        KNhipDamSan cross = span(3000, 0, 3000, 5000, 300);
        KNutGiaoTruc node = column(3000, 0);
        KGoiAo g;
        g.DiemDau = {0, 0, 0};
        g.DiemCuoi = {6000, 0, 0};
        g.DamPhu = c.before;
        g.NguoiDungThayDoi = c.userChanged;
        node.MangGoiAo = {g};
        LibraryState s = stateWith({a1, cross, a2}, {node});
        XacDinhGoiDamPhu(s.CacMatBangKetCau);
        EXPECT_EQ(plan(s).CacNutGiaoTruc.CacNutGiaoTruc[0].MangGoiAo[0].DamPhu, c.after);
    }
    // A node without a crossing span keeps the flag as it was.
    KNutGiaoTruc node = column(3000, 0);
    KGoiAo g;
    g.DiemDau = {0, 0, 0};
    g.DiemCuoi = {6000, 0, 0};
    node.MangGoiAo = {g};
    KNhipDamSan deep = span(0, 0, 3000, 0, 300);
    deep.TietDien.Cao = 900;
    LibraryState s = stateWith({deep, span(3000, 0, 6000, 0, 300)}, {node});
    XacDinhGoiDamPhu(s.CacMatBangKetCau);
    EXPECT_FALSE(plan(s).CacNutGiaoTruc.CacNutGiaoTruc[0].MangGoiAo[0].DamPhu);
}

} // namespace
} // namespace kp::drawing
