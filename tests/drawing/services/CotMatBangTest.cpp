// Columns on plans: filled sections, turned about their nodes, and their names on leaders.

#include "drawing/services/CotMatBang.h"
#include "tests/drawing/services/PlanFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace kp::drawing {
namespace {

using namespace plantest;

struct Leader {
    const cad::PolylineData* line = nullptr;
    const cad::TextData* text = nullptr;
};

Leader leaderOf(const cad::Document& doc, const std::string& name) {
    Leader l;
    for (const cad::Entity* e : tagged(doc, "Ghi ten cot")) {
        if (e->xdata.find("Ghi ten cot")->asString() != name) continue;
        EXPECT_EQ(e->layer, "Text");
        if (const auto* p = e->as<cad::PolylineData>()) {
            EXPECT_EQ(e->color, 8);
            l.line = p;
        }
        if (const auto* t = e->as<cad::TextData>()) {
            EXPECT_EQ(e->color, 4);
            l.text = t;
        }
    }
    return l;
}

TEST(GhiTenCot, LeaderRisesTwoHeightsAndRunsByTheNameLength) {
    struct Case {
        const char* name;
        double endX; // x of the leader's last point, relative to its start
    };
    // h 375: up 750 over 281.25, across to (n - 1) h.
    const Case cases[] = {{"C12", 750}, {"A", 0}, {"CỘT", 750}, {"C1234", 1500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LibraryState s = stateWith({});
        cad::Document doc;
        GhiTenCot(s, doc, c.name, 1000, 2000);
        const Leader l = leaderOf(doc, c.name);
        ASSERT_NE(l.line, nullptr);
        ASSERT_NE(l.text, nullptr);
        ASSERT_EQ(l.line->vertices.size(), 3u);
        EXPECT_TRUE(near(l.line->vertices[0], 1000, 2000));
        EXPECT_TRUE(near(l.line->vertices[1], 1281.25, 2750));
        EXPECT_TRUE(near(l.line->vertices[2], 1000 + c.endX, 2750));
        EXPECT_TRUE(near(l.text->position, (1281.25 + 1000 + c.endX) / 2, 2825));
        EXPECT_EQ(l.text->height, 375);
        EXPECT_EQ(l.text->hAlign, cad::TextHAlign::Center);
        EXPECT_EQ(l.text->vAlign, cad::TextVAlign::Baseline);
        EXPECT_EQ(l.text->text, c.name);
    }
    LibraryState s = stateWith({});
    cad::Document doc;
    GhiTenCot(s, doc, "", 0, 0);
    EXPECT_EQ(doc.count(), 0);
}

TEST(VeCotMatBang, SectionsFilledTurnedAndNamed) {
    KNutGiaoTruc rect = column(1000, 2000, "C12", 300, 400);
    rect.TietDienCot.LechTrucX = 200;
    rect.TietDienCot.LechTrucY = 100;
    KNutGiaoTruc turned = rect;
    turned.X = 8000;
    turned.TenCot = "C2";
    turned.TietDienCot.GocXoay = 90;
    KNutGiaoTruc round = column(5000, 0, "CT", 400, 0);
    round.TietDienCot.KieuTietDien = 1;
    round.TietDienCot.LechTrucX = 200;
    round.TietDienCot.LechTrucY = 200;
    KNutGiaoTruc thin = column(0, 0, "C0", 0, 300); // no width: a figure, no name
    LibraryState s = stateWith({}, {rect, turned, round, thin});
    cad::Document doc;
    for (int run = 0; run < 2; ++run) VeCotMatBang(s, doc, plan(s).CacNutGiaoTruc.CacNutGiaoTruc, 1);

    const auto sections = tagged(doc, "Nut truc");
    ASSERT_EQ(sections.size(), 4u);
    for (const cad::Entity* e : sections) {
        EXPECT_EQ(e->layer, "Bao");
        EXPECT_EQ(e->color, 0);
        EXPECT_EQ(e->fill.style, cad::FillStyle::Solid);
        EXPECT_EQ(e->fill.color, 8);
        ASSERT_EQ(e->xdata.count(), 2);
        EXPECT_EQ(e->xdata.item(0).asString(), "Nut truc");
        EXPECT_EQ(e->xdata.item(1).name, "Ten cot");
    }
    const cad::RectData* r = sections[0]->as<cad::RectData>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(near(r->corner, 800, 1900));
    EXPECT_EQ(r->width, 400); // H along x
    EXPECT_EQ(r->height, 300);
    EXPECT_EQ(r->rotation, 0);
    EXPECT_EQ(sections[0]->xdata.item(1).asString(), "C12");
    // Turned about its node by 90 degrees.
    const cad::RectData* t = sections[1]->as<cad::RectData>();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(near(t->corner, 8000 + 100, 2000 - 200, 1e-9));
    EXPECT_NEAR(t->rotation, cad::kPi / 2, 1e-12);
    const cad::CircleData* c = sections[2]->as<cad::CircleData>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(near(c->center, 5000, 0));
    EXPECT_EQ(c->radius, 200);

    // One name per named column with a width; the leader from the section's upper right corner as it stands
    // turned (the turned one spans x 7800..8100, y 1800..2200), or from the circle's point at 45 degrees.
    EXPECT_EQ(figures(doc, cad::EntityKind::Text).size(), 3u);
    EXPECT_TRUE(near(leaderOf(doc, "C12").line->vertices[0], 1200, 2200));
    EXPECT_TRUE(near(leaderOf(doc, "C2").line->vertices[0], 8100, 2200, 1e-9));
    const double r45 = std::sin(cad::kPi / 4) * 200;
    EXPECT_TRUE(near(leaderOf(doc, "CT").line->vertices[0], 5000 + r45, r45, 1e-9));
    EXPECT_EQ(leaderOf(doc, "C0").line, nullptr);

    // The plans without names remove the names of the floor plan drawn before.
    VeCotMatBang(s, doc, plan(s).CacNutGiaoTruc.CacNutGiaoTruc, 0);
    EXPECT_TRUE(tagged(doc, "Ghi ten cot").empty());
    EXPECT_EQ(tagged(doc, "Nut truc").size(), 4u);
    EXPECT_EQ(doc.count(), 4);

    // Names hidden by the plan option.
    s.CacMatBangKetCau.HienThiMBKC = 1;
    VeCotMatBang(s, doc, plan(s).CacNutGiaoTruc.CacNutGiaoTruc, 1);
    EXPECT_TRUE(tagged(doc, "Ghi ten cot").empty());
}

// A name whose usual place (up and right, two heights up) is taken moves to another corner of its column or
// another leg: its leader crosses no line drawn before it and its text keeps a fifth of its height clear of
// every line.
TEST(VeCotMatBang, ANameMovesOffWhatStandsInItsPlace) {
    struct Case {
        const char* what;
        std::vector<std::array<double, 4>> lines; // figures on "Bao" drawn before the columns
        double startX, startY;                     // where the leader starts
        double endY;                               // the height of its shelf
    };
    const Case cases[] = {
        {"nothing in the way: up and right", {}, 150, 150, 900},
        {"a line over the place: up and left", {{300, 700, 2000, 700}}, -150, 150, 900},
        {"lines above on both sides: down and right", {{-2000, 700, 2000, 700}}, 150, -150, -900},
        {"a wall above and right: up and left", {{400, 0, 400, 3000}}, -150, 150, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LibraryState s = stateWith({}, {column(0, 0, "C12")});
        cad::Document doc;
        for (const auto& l : c.lines) doc.setLayer(doc.addLine({l[0], l[1], 0}, {l[2], l[3], 0}), "Bao");
        VeCotMatBang(s, doc, plan(s).CacNutGiaoTruc.CacNutGiaoTruc, 1);
        const Leader n = leaderOf(doc, "C12");
        ASSERT_NE(n.line, nullptr);
        ASSERT_NE(n.text, nullptr);
        EXPECT_TRUE(near(n.line->vertices[0], c.startX, c.startY, 1e-9));
        EXPECT_NEAR(n.line->vertices[2].y, c.endY, 1e-9);
        for (const cad::Entity* t : figures(doc, cad::EntityKind::Text)) {
            const cad::Extents box = doc.extentsOf(*t);
            for (const auto& l : c.lines) {
                const bool clear = std::max(l[0], l[2]) < box.min.x - 75 || std::min(l[0], l[2]) > box.max.x + 75 ||
                                   std::max(l[1], l[3]) < box.min.y - 75 || std::min(l[1], l[3]) > box.max.y + 75;
                EXPECT_TRUE(clear);
            }
        }
    }
}

} // namespace
} // namespace kp::drawing
