// The component table beside the floor plan: rows by name, section texts, counts and the table's geometry.

#include "drawing/services/BangThongKeCauKien.h"
#include "platform/cad/model/NameCompare.h"
#include "tests/drawing/TextOverlaps.h"
#include "tests/drawing/services/PlanFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kp::drawing {
namespace {

using namespace plantest;

// A beam named `name` at `level` with spans of the given widths and depths.
Kdamlt beam(const std::string& name, std::vector<std::pair<double, double>> sections, double level = 3600) {
    Kdamlt d;
    // Span widths and depths come from `sections` in order, so a test controls exactly which
    // values repeat within a beam.
    d.Ten = name;
    for (const auto& [b, h] : sections) {
        KNhip n;
        n.LoaiTietDien.Rong = b;
        n.LoaiTietDien.Cao = h;
        d.Nhip.push_back(n);
    }
    d.sonhip = static_cast<int>(d.Nhip.size());
    TTDuLieuVeDamLt ve;
    ve.CaoDo = level;
    ve.TenDam = name;
    ve.Xc = 6000;
    // The level lives in this single placement record, not on the beam itself. The 7200 beams in
    // the tests below are told apart from the 3600 ones by it alone.
    d.DLVe = {ve};
    return d;
}

TEST(LapBangThongKeCauKien, SectionTextsAndCounts) {
    LibraryState s;
    s.DamLTVe = {beam("D1", {{220, 500}}),
                 beam("D2", {{220, 500}, {220, 600}, {300, 600}}),
                 beam("D1", {{300, 800}}), // a later beam of the name: counted, its section not used
                 beam("d1", {{220, 500}, {220, 500}, {250, 500}}),
                 beam("D3", {{200, 400}}, 7200), // another level
                 beam("D4", {{212.5, 450}})};
    // Five of the six beams stand at 3600. The two D1 share a row and D3 is left out, which gives
    // four rows in the order the names are first met.
    const auto rows = LapBangThongKeCauKien(s, 3600);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Tendam, "D1");
    // SL counts beams, not spans: two D1 beams give 2, while D2 with its three spans still gives
    // 1.
    EXPECT_EQ(rows[0].SL, 2);
    EXPECT_EQ(rows[0].TD, "220x500");
    // Widths and depths are collected separately, each value once: 220, 220, 300 and 500, 600, 600
    // become 220,300 and 500,600. The text therefore does not tell which width goes with which
    // depth.
    EXPECT_EQ(rows[1].TD, "220,300x500,600");
    EXPECT_EQ(rows[1].SL, 1);
    EXPECT_EQ(rows[2].Tendam, "d1"); // names differing in case are separate rows
    EXPECT_EQ(rows[2].TD, "220,250x500");
    // A fraction is kept, while whole sizes are written without decimals.
    EXPECT_EQ(rows[3].TD, "212.5x450");
    for (const DamThongKe& r : rows) EXPECT_TRUE(r.TenNhom.empty());
}

// Pointers into the document, so a Table must not outlive it. `lineColours` runs parallel to
// `lines`. The tests pick entries by position, so the order of drawing is part of what they check.
struct Table {
    std::vector<const cad::Entity*> texts;
    std::vector<const cad::LineData*> lines;
    std::vector<int> lineColours;
};

Table tableOf(const cad::Document& doc) {
    Table t;
    for (const cad::Entity* e : tagged(doc, "TK cau kien")) {
        EXPECT_TRUE(cad::sameName(e->layer, "Text"));
        EXPECT_EQ(e->xdata.find("TK cau kien")->asString(), "TK cau kien");
        // Texts and lines are sorted into their lists; an entity of another kind would be checked
        // for layer and tag above but not collected.
        if (e->as<cad::TextData>()) t.texts.push_back(e);
        if (const auto* l = e->as<cad::LineData>()) {
            t.lines.push_back(l);
            t.lineColours.push_back(e->color);
        }
    }
    return t;
}

TEST(VeBangThongKeCauKien, BesideThePlanWithItsColumnsFromTheHeaderWidth) {
    // The 200 is the text height that `h` repeats below; the sizes and offsets of the table are
    // multiples of it.
    LibraryState s = stateWith({}, {}, 3600, 200);
    s.DamLTVe = {beam("D1", {{220, 500}}), beam("D2", {{220, 500}}), beam("D1", {{220, 500}})};
    cad::Document doc;
    // This diagonal sets the plan's right edge at 10000 and its top at 5000, the two values the
    // table is placed from.
    doc.addLine({0, 0, 0}, {10000, 5000, 0});
    doc.addText("above everything", {0, 9000, 0}, 100); // texts do not raise the table
    const double h = 200;
    // The second run must replace the first table. Otherwise there would be 18 texts instead of 9,
    // and a table measured as part of the plan would push the new one further right.
    for (int run = 0; run < 2; ++run) VeBangThongKeCauKien(s, cad::DrawingTarget(doc), 3600);

    const Table t = tableOf(doc);
    ASSERT_EQ(t.texts.size(), 3u + 2 * 3);
    const cad::Entity& header = *t.texts[0];
    const cad::TextData& hd = *header.as<cad::TextData>();
    EXPECT_EQ(hd.text, "Cấu kiện");
    EXPECT_EQ(hd.height, 1.2 * h);
    EXPECT_EQ(hd.style, "DTHoa");
    EXPECT_EQ(header.color, 0);
    EXPECT_EQ(hd.hAlign, cad::TextHAlign::Center);
    EXPECT_EQ(hd.vAlign, cad::TextVAlign::Middle);
    // The header's own width gives the column unit.
    const cad::Extents box = doc.extentsOf(header);
    // Measured from the drawn text because the width depends on the font. The padding is half a
    // text height, 100 here.
    const double W = (box.max.x - box.min.x) + 0.5 * h;
    // The gap to the plan is three text heights: 10000 + 600 = 10600.
    const double left = 10000 + 3 * h;
    const double top = 5000;
    // The header band is 2h high, so its middle lies at 5000 - 200 = 4800. The first column is W
    // wide and its text is centred at W / 2.
    EXPECT_TRUE(near(hd.position, left + W / 2, top - h, 1e-9));
    EXPECT_EQ(t.texts[1]->as<cad::TextData>()->text, "Tiết diện");
    // The second column runs from W to 2.5 W, centre 1.75 W; the third from 2.5 W to 3.5 W, centre
    // 3 W.
    EXPECT_TRUE(near(t.texts[1]->as<cad::TextData>()->position, left + 1.75 * W, top - h, 1e-9));
    EXPECT_EQ(t.texts[2]->as<cad::TextData>()->text, "Số lượng");
    EXPECT_TRUE(near(t.texts[2]->as<cad::TextData>()->position, left + 3 * W, top - h, 1e-9));

    // Rows in the order met: D1 twice, D2 once.
    const char* expected[2][3] = {{"D1", "220x500", "2"}, {"D2", "220x500", "1"}};
    for (int i = 0; i < 2; ++i) {
        // Text stands 0.75 h above the lower line of its row, slightly below the middle of the 2h
        // band. For row 0: 5000 - 400 - 400 + 150 = 4350, between the lines at 4600 and 4200.
        const double yt = top - 2 * h - 2 * (i + 1) * h + 0.75 * h;
        for (int k = 0; k < 3; ++k) {
            // The three header texts come first, then name, section and count for one row after
            // another.
            const cad::Entity& e = *t.texts[3 + 3 * i + k];
            const cad::TextData& d = *e.as<cad::TextData>();
            EXPECT_EQ(d.text, expected[i][k]);
            EXPECT_EQ(d.height, h);
            EXPECT_EQ(d.style, "DTThuong");
            EXPECT_EQ(e.color, 2);
            EXPECT_EQ(d.vAlign, cad::TextVAlign::Middle);
            EXPECT_EQ(d.hAlign, k == 0 ? cad::TextHAlign::Left : cad::TextHAlign::Center);
            // The name is left-aligned one text height inside the border; the other two columns
            // are centred like their headers.
            const double x = k == 0 ? left + h : (k == 1 ? left + 1.75 * W : left + 3 * W);
            EXPECT_TRUE(near(d.position, x, yt, 1e-9));
        }
    }

    // Top and header borders, two row lines (the last in colour 3), four verticals.
    ASSERT_EQ(t.lines.size(), 2u + 2 + 4);
    // With two rows: 5000 - 400 - 800 = 3800, so the horizontals lie at 5000, 4600, 4200 and 3800.
    const double bottom = top - 2 * h - 2 * 2 * h;
    const double ys[] = {top, top - 2 * h, top - 4 * h, bottom};
    // Colour 8 marks a line between two rows; the line closing the last row takes the border
    // colour 3.
    const int colours[] = {3, 3, 8, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(near(t.lines[i]->start, left, ys[i], 1e-9));
        EXPECT_TRUE(near(t.lines[i]->end, left + 3.5 * W, ys[i], 1e-9));
        EXPECT_EQ(t.lineColours[i], colours[i]);
    }
    const double xs[] = {left, left + W, left + 2.5 * W, left + 3.5 * W};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(near(t.lines[4 + i]->start, xs[i], top, 1e-9));
        EXPECT_TRUE(near(t.lines[4 + i]->end, xs[i], bottom, 1e-9));
        EXPECT_EQ(t.lineColours[4 + i], 3);
    }
}

TEST(VeBangThongKeCauKien, HeaderAloneOrOneRow) {
    struct Case {
        const char* what;
        KArrDamLT beams;
        int rowLines;
    };
    const Case cases[] = {{"no placement at the level", {beam("D1", {{220, 500}}, 7200)}, 0},
                          {"one row", {beam("D1", {{220, 500}})}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LibraryState s = stateWith({}, {}, 3600, 250);
        s.DamLTVe = c.beams;
        cad::Document doc;
        doc.addLine({0, 0, 0}, {1000, 1000, 0});
        VeBangThongKeCauKien(s, cad::DrawingTarget(doc), 3600);
        const Table t = tableOf(doc);
        EXPECT_EQ(t.texts.size(), 3u + 3 * c.rowLines);
        ASSERT_EQ(t.lines.size(), 2u + c.rowLines + 4);
        // With fewer than two rows there is nothing to separate, so colour 8 must not appear.
        EXPECT_EQ(std::count(t.lineColours.begin(), t.lineColours.end(), 8), 0);
        // The verticals end at the last border: the header's when there is no row.
        const double bottom = 1000 - 2 * 250 - 2 * c.rowLines * 250;
        EXPECT_EQ(t.lines.back()->end.y, bottom);
        EXPECT_EQ(t.lines[1 + c.rowLines]->start.y, bottom);
    }

    // A view showing the document is redrawn once the table stands.
    struct CountingView final : cad::ViewCommands {
        int redraws = 0;
        bool zoom(std::string_view, double) override { return true; }
        void zoomWindow(cad::Point3, cad::Point3) override {}
        void redraw() override { ++redraws; }
    } view;
    // No beams here: the header alone already calls for the redraw, and for exactly one.
    LibraryState shown = stateWith({});
    cad::Document viewed;
    VeBangThongKeCauKien(shown, cad::DrawingTarget(viewed, &view), 3600);
    EXPECT_EQ(view.redraws, 1);

    LibraryState hidden = stateWith({});
    // With this value nothing is drawn, not even the header, although a beam stands at the level.
    hidden.CacMatBangKetCau.HienThiMBKC = 1;
    hidden.DamLTVe = {beam("D1", {{220, 500}})};
    cad::Document doc;
    VeBangThongKeCauKien(hidden, cad::DrawingTarget(doc), 3600);
    EXPECT_EQ(doc.count(), 0);
}

// Long names and sections widen their columns: no line of the table crosses or touches one of its texts,
// whatever the lengths.
TEST(VeBangThongKeCauKien, LongNamesWidenTheirColumns) {
    // A short row as baseline, then a long name, a long section text
    // (220,250,300,350x500,600,700,800), and a long name with a two-depth section.
    const struct {
        const char* name;
        std::vector<std::pair<double, double>> sections;
    } cases[] = {{"D1", {{220, 500}}},
                 {"DẦM TRỤC 12A-B", {{220, 500}}},
                 {"D2", {{220, 500}, {250, 600}, {300, 700}, {350, 800}}},
                 {"DẦM CONSOLE TRỤC 1", {{220, 500}, {220, 650}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LibraryState s = stateWith({}, {}, 3600, 250);
        // The short D9 row adds a line between rows, so the long texts are checked against that
        // one too.
        s.DamLTVe = {beam(c.name, c.sections), beam("D9", {{220, 500}})};
        cad::Document doc;
        doc.addLine({0, 0, 0}, {10000, 5000, 0});
        VeBangThongKeCauKien(s, cad::DrawingTarget(doc), 3600);
        const std::vector<std::string> crossed = kp::testing::textsNearLines(doc, {"Text", "TEXT"}, -0.05);
        for (const std::string& x : crossed) ADD_FAILURE() << x;
    }
}

} // namespace
} // namespace kp::drawing
