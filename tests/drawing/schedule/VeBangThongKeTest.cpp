/*
 * Checks the drawn rebar schedule at three levels: single rows with their shapes and lengths, the
 * heading with its column lines, and the whole table with members and summary. Tests look texts up
 * by exact insertion point, so a shift in the layout fails as surely as a wrong number. The row
 * functions share a KTrangThaiBangThongKe, which carries the last row's total length and the
 * column lines from one call to the next. VeBangThongKe drives the complete sequence and writes
 * positions, lengths and weights back into the KBangThongKe it is given.
 */
#include "drawing/schedule/VeBangThongKe.h"

#include "KpBuildPaths.h"
#include "drawing/schedule/TaoBangThongKe.h"
#include "platform/cad/dxf/DxfWriter.h"
#include "platform/cad/render/QtTextMetrics.h"
#include "shared/util/ChuoiSo.h"
#include "tests/platform/cad/dxf/DxfReadBack.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numbers>
#include <sstream>

#include <unistd.h>

namespace kp::drawing {
namespace {

// Drawing units per table unit. Offsets below are in table units times this. The row tests pass no
// scale and rely on a fresh KTrangThaiBangThongKe giving the same 100, while VeBangThongKe
// receives it as an argument.
constexpr double u = 100.0;

// The texts of the document at (x, y), within a thousandth.
std::vector<const cad::Entity*> textsAt(const cad::Document& doc, double x, double y) {
    std::vector<const cad::Entity*> out;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (const auto* t = e.as<cad::TextData>())
            if (std::abs(t->position.x - x) < 1e-3 && std::abs(t->position.y - y) < 1e-3) out.push_back(&e);
    }
    return out;
}

// Gives the text only when exactly one stands at the point. A missing or doubled text comes back
// as its count, such as <0> or <2>, so the comparison fails and says why.
std::string textAt(const cad::Document& doc, double x, double y) {
    const auto found = textsAt(doc, x, y);
    return found.size() == 1 ? found[0]->as<cad::TextData>()->text : "<" + std::to_string(found.size()) + ">";
}

int countTexts(const cad::Document& doc, const std::string& text) {
    int n = 0;
    for (int i = 0; i < doc.count(); ++i)
        if (const auto* t = doc.item(i).as<cad::TextData>(); t && t->text == text) ++n;
    return n;
}

// The extended data that marks an entity as part of the schedule: a 16-bit integer 1 under this
// name. The drawing that was there before must not carry it.
bool tagged(const cad::Entity& e) {
    const cad::XDataItem* x = e.xdata.find("ID BangTK");
    return x && x->code == cad::XDataCode::Int16 && x->asInt() == 1;
}

// The row line of a row drawn alone (the first line of the document).
const cad::Entity* firstLine(const cad::Document& doc) {
    for (int i = 0; i < doc.count(); ++i)
        if (doc.item(i).as<cad::LineData>()) return &doc.item(i);
    return nullptr;
}

TEST(HangThongKe, StraightBarRowFillsEveryColumn) {
    cad::Document doc;
    KTrangThaiBangThongKe bang;
    const double X0 = 1000;
    const double Y = -2000;
    // 4 bars in each of 2 members make 8 bars, and 8 x 6000 = 48000 mm. At 7850 kg/m3 a bar of 16
    // weighs 1.5783 kg/m, so 48 m come to 75.76 kg. The function returns the weight and leaves the
    // length in bang.
    const double W = VeHangThepThang(doc, bang, X0, Y, "3", 6000, 16, 4, 30, 2, 1, false);
    EXPECT_DOUBLE_EQ(W, 75.76);
    EXPECT_DOUBLE_EQ(bang.ChieuDaiHang, 48000);
    // Offsets are taken from the left edge of the table and the row's bottom line, so 0.8 puts a
    // text just above that line.
    const auto at = [&](double a, double b) { return textAt(doc, X0 + a * u, Y + b * u); };
    EXPECT_EQ(at(8, 0.8), "3");
    EXPECT_EQ(at(22.1, 0.8), "6000");
    EXPECT_EQ(at(36.9, 0.8), "16");
    EXPECT_EQ(at(44, 0.8), "6000");
    EXPECT_EQ(at(51, 0.8), "4");
    EXPECT_EQ(at(56.4, 0.8), "8");
    EXPECT_EQ(at(63.3, 0.8), "48.00");
    EXPECT_EQ(at(72.2, 0.8), "75.76");
    const cad::Entity* line = firstLine(doc);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->layer, "NetCat");
    EXPECT_EQ(line->color, 0);
    // The row line starts at 6 and not at 0, leaving the member column open for a name that runs
    // along all rows of the member.
    EXPECT_DOUBLE_EQ(line->as<cad::LineData>()->start.x, X0 + 6 * u);
    EXPECT_DOUBLE_EQ(line->as<cad::LineData>()->end.x, X0 + 76.6 * u);
    EXPECT_DOUBLE_EQ(line->as<cad::LineData>()->end.y, Y);
    int sketches = 0;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        EXPECT_TRUE(tagged(e)) << i;
        if (const auto* t = e.as<cad::TextData>()) {
            EXPECT_EQ(e.layer, "Text");
            EXPECT_EQ(e.color, 0);
            EXPECT_DOUBLE_EQ(t->height, u);
            EXPECT_EQ(t->vAlign, cad::TextVAlign::Bottom);
            EXPECT_EQ(t->hAlign, cad::TextHAlign::Center);
        }
        if (const auto* p = e.as<cad::PolylineData>()) {
            ++sketches;
            EXPECT_EQ(e.layer, "Steel");
            ASSERT_EQ(p->vertices.size(), 2u);
            EXPECT_DOUBLE_EQ(p->vertices[0].x, X0 + 13.7 * u);
            EXPECT_DOUBLE_EQ(p->vertices[1].y, Y + 0.8 * u);
        }
    }
    EXPECT_EQ(sketches, 1);
}

TEST(HangThongKe, OneBarLengthWithLapsFromTheStockLength) {
    struct Case {
        double L;
        double DK;
        const char* Lb;
    };
    // A bar up to the stock length of 11700 has no lap. At 11701 one lap of 30 x 16 = 480 gives
    // 12181. At 23400 one lap of 600 would already exceed two stock bars, so a third is needed and
    // two laps give 24600. Diameter 8 takes no lap even at 15000.
    for (const Case c : {Case{11700, 16, "11700"}, Case{11701, 16, "12181"}, Case{23400, 20, "24600"},
                         Case{15000, 8, "15000"}}) {
        cad::Document doc;
        KTrangThaiBangThongKe bang;
        VeHangThepThang(doc, bang, 0, 0, "1", c.L, c.DK, 1, 30, 1, 1, false);
        EXPECT_EQ(textAt(doc, 44 * u, 0.8 * u), c.Lb) << c.L;
        EXPECT_EQ(textAt(doc, 22.1 * u, 0.8 * u), formatNumber(c.L)) << "labels show the stored length";
    }
}

TEST(HangThongKe, ShapesGiveTheirLengthsLabelsAndLayers) {
    {
        cad::Document doc;
        KTrangThaiBangThongKe bang;
        // Two legs, two slopes and the middle part: 2 x 300 + 2 x 500 + 4000 = 5600. Legs and
        // slopes are each labelled at both ends, hence the two counts of 2.
        VeHangThepXien(doc, bang, 0, 0, "4", 300, 500, 4000, 16, 1, 30, 1, 1, false);
        EXPECT_EQ(textAt(doc, 44 * u, 0.8 * u), "5600");
        EXPECT_EQ(countTexts(doc, "300"), 2);
        EXPECT_EQ(countTexts(doc, "500"), 2);
        EXPECT_EQ(textAt(doc, 23 * u, 0.8 * u), "4000");
        EXPECT_EQ(firstLine(doc)->layer, "NetCat");
    }
    {
        cad::Document doc;
        KTrangThaiBangThongKe bang;
        // A closed stirrup is its perimeter plus two hooks: 2 x (170 + 420) + 2 x 50 = 1280. Its
        // row line goes to another layer than that of a longitudinal bar.
        VeHangThepDai(doc, bang, 0, 0, "5", 170, 420, 50, 8, 20, 30, 1, 1, false);
        EXPECT_EQ(textAt(doc, 44 * u, 0.8 * u), "1280");
        EXPECT_EQ(firstLine(doc)->layer, "NetMo");
        EXPECT_NE(doc.findLayer("NetMo"), nullptr);
        EXPECT_EQ(textAt(doc, 15.65 * u, 0.9 * u), "170");
        EXPECT_EQ(textAt(doc, 28.65 * u, 0.9 * u), "50");
    }
    {
        cad::Document doc;
        KTrangThaiBangThongKe bang;
        // One leg adds to the straight part, 600 + 3300 = 3900.
        VeHangThepMotDauUon(doc, bang, 0, 0, "6", 600, 3300, 20, 4, 30, 1, 1, false);
        EXPECT_EQ(textAt(doc, 44 * u, 0.8 * u), "3900");
        EXPECT_EQ(textAt(doc, 14.45 * u, 0.8 * u), "600");
        // The second row shares the document, so it is drawn 5 units lower to keep its texts apart
        // from the first; its length is then found at -5 + 0.8 = -4.2. Both legs count: 300 + 9000
        // + 302 = 9602.
        VeHangThepHaiDauUon(doc, bang, 0, -5 * u, "7", 300, 9000, 302, 20, 4, 30, 1, 1, false);
        EXPECT_EQ(textAt(doc, 44 * u, -4.2 * u), "9602");
        EXPECT_EQ(textAt(doc, 30 * u, -4.4 * u), "302");
    }
    {
        // Ties and hoops: a sketch, a length with hooks, a weight, a stirrup row line.
        cad::Document doc;
        KTrangThaiBangThongKe bang;
        // One side and two hooks: 260 + 2 x 60 = 380, so ten ties use 3.8 m. The tolerance of
        // 0.005 allows for a weight rounded to two decimals.
        const double wTie = VeHangThepDaiDon(doc, bang, 0, 0, "8", 260, 60, 8, 10, 30, 1, 1, false);
        EXPECT_EQ(textAt(doc, 44 * u, 0.8 * u), "380");
        EXPECT_NEAR(wTie, 7850 * std::numbers::pi * 0.004 * 0.004 * 3.8, 0.005);
        EXPECT_EQ(firstLine(doc)->layer, "NetMo");
        const double wHoop = VeHangThepDaiTron(doc, bang, 0, -5 * u, "9", 250, 50, 10, 10, 30, 1, 1, false);
        EXPECT_EQ(textAt(doc, 44 * u, -4.2 * u), "885"); // pi * 250 + 100 = 885.4
        EXPECT_GT(wHoop, 0);
        int circles = 0;
        for (int i = 0; i < doc.count(); ++i)
            if (doc.item(i).as<cad::CircleData>()) {
                ++circles;
                EXPECT_EQ(doc.item(i).layer, "Steel");
                EXPECT_TRUE(tagged(doc.item(i)));
            }
        EXPECT_EQ(circles, 1);
    }
    {
        cad::Document doc;
        KTrangThaiBangThongKe bang;
        // 4 x 4200 = 16800 mm must show as 16.80, keeping the final zero, while bang holds the
        // unrounded millimetres.
        VeHangThepThang(doc, bang, 0, 0, "1", 4200, 10, 4, 30, 1, 1, false);
        EXPECT_EQ(textAt(doc, 63.3 * u, 0.8 * u), "16.80");
        EXPECT_DOUBLE_EQ(bang.ChieuDaiHang, 16800);
    }
}

// Every total of the table (total length, weight, and the summary lines) has the table's two decimals, so that
// a column of totals reads alike whatever the lengths: 38.156 m, 8.1 m and 8 m show as 38.16, 8.10 and 8.00.
TEST(HangThongKe, TotalsTakeTheTablesDecimals) {
    struct Case {
        double L2;
        double SoThanh;
        const char* total;
    };
    for (const Case c : {Case{9539, 4, "38.16"}, Case{4050, 2, "8.10"}, Case{2000, 4, "8.00"}}) {
        cad::Document doc;
        KTrangThaiBangThongKe bang;
        VeHangThepThang(doc, bang, 0, 0, "1", c.L2, 16, c.SoThanh, 30, 1, 1, false);
        EXPECT_EQ(textAt(doc, 63.3 * u, 0.8 * u), c.total) << c.L2;
        const std::string w = textAt(doc, 72.2 * u, 0.8 * u);
        EXPECT_EQ(w.size() - w.find('.'), 3u) << w;
    }
    // The summary line takes kilograms and millimetres and shows metres: 8100 becomes 8.10.
    EXPECT_EQ(DongTrongLuongDK(16, 12.8, 8100),
              "- Trọng lượng thép có đường kính %%c16  =  12.80 kg; Chiều dài = 8.10 mét");
    EXPECT_EQ(DongTrongLuongDK(8, 3, 8000), "- Trọng lượng thép có đường kính %%c8  =  3.00 kg; Chiều dài = 8.00 mét");
}

TEST(HangThongKe, ThreeGroupTableLengthensTheColumnLinesRowByRow) {
    for (const bool BaNhom : {true, false}) {
        cad::Document doc;
        KTrangThaiBangThongKe bang;
        const double Y0 = 500;
        VeTieuDeBangThongKe(doc, bang, 0, Y0, 0, 0);
        // The heading is 14 units high. The first row hangs below this level, and since a row is
        // placed by its bottom line, row k lies at 3.6 x k under it.
        const double band = Y0 - 14 * u;
        for (int k = 1; k <= 3; ++k) VeHangThepThang(doc, bang, 0, band - 3.6 * u * k, "1", 1000, 12, 1, 30, 1, 1, BaNhom);
        for (size_t i = 0; i < 10; ++i) {
            // bang keeps pointers to the ten column lines in the document, and they must still be
            // valid after the rows have added further entities.
            ASSERT_NE(bang.DuongCot[i], nullptr);
            const auto* l = bang.DuongCot[i]->as<cad::LineData>();
            const bool outer = i == 0 || i == 9;
            // In the three-group table each row pulls the lines down by 3.6, so three rows give
            // 10.8, and the two outer lines run 10 further to enclose the summary. Otherwise the
            // rows leave the lines as the heading drew them.
            const double expected = BaNhom ? (outer ? band - 20.8 * u : band - 10.8 * u) : (outer ? band - 10 * u : band);
            EXPECT_NEAR(l->end.y, expected, 1e-6) << i << " " << BaNhom;
        }
    }
}

// Every text of the heading and of a row with long values lies inside its cell (the document's text
// extents between the column lines around the text's insertion point), whatever its length.
TEST(HangThongKe, EveryTextStaysInsideItsCell) {
    // Measured with the fonts a reader of the drawing shows them in.
    static int argc = 1;
    static char name[] = "schedule_cells";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
    // Declared before the document, which is handed a pointer to it, so that it is destroyed after
    // the document.
    cad::QtTextMetrics metrics;
    cad::Document doc;
    doc.setTextMetrics(&metrics);
    KTrangThaiBangThongKe bang;
    const double Y0 = 500;
    VeTieuDeBangThongKe(doc, bang, 0, Y0, 0, 0);
    const double band = Y0 - 14 * u;
    // Deliberately extreme values: a long mark, length and bar count, multiplied again by 25
    // members, make the widest texts for the narrow columns.
    VeHangThepThang(doc, bang, 0, band - 3.6 * u, "1234", 123456, 40, 123456789, 30, 25, 1, false);
    // The column lines (x in u) that bound the cells; a heading centred on a line spans both its columns.
    const std::array<double, 10> cols{0, 6, 10, 34.2, 39.6, 48.4, 53.7, 59, 67.8, 76.6};
    int checked = 0;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        const auto* t = e.as<cad::TextData>();
        // The title is centred at 38.3, half the table width. Judged by x alone it would be held
        // to the column from 34.2 to 39.6, although it stands above the table.
        if (!t || t->text == "BẢNG THỐNG KÊ CỐT THÉP") continue;
        const double a = t->position.x / u;
        if (a > 10 && a < 34.2) continue; // the sketch and its lengths
        double left = 0, right = 76.6;
        for (size_t k = 0; k + 1 < cols.size(); ++k) {
            // A text on an inner line is a heading over two columns: 53.7 gives the cell from 48.4
            // to 59. The right edge is excluded because no column follows it. A text between
            // lines, such as 51, is held to 48.4 and 53.7.
            if (std::fabs(a - cols[k + 1]) < 1e-9 && k + 2 < cols.size()) {
                left = cols[k], right = cols[k + 2];
                break;
            }
            if (cols[k] < a && a < cols[k + 1]) {
                left = cols[k], right = cols[k + 1];
                break;
            }
        }
        const cad::Extents x = doc.extentsOf(e);
        EXPECT_GE(x.min.x, left * u - 1e-6) << t->text;
        EXPECT_LE(x.max.x, right * u + 1e-6) << t->text;
        ++checked;
    }
    // Guards against a pass in which the filters above have skipped nearly everything.
    EXPECT_GT(checked, 20);
}

// A schedule of one member per entry: rows of straight bars of the given diameters.
KBangThongKe schedule(const std::vector<std::pair<std::string, std::vector<int>>>& members) {
    KBangThongKe b;
    for (const auto& [name, dks] : members) {
        KCauKien ck;
        ck.TenCauKien = name;
        ck.SoluongCK = 2;
        int mark = 1;
        for (int dk : dks) {
            KThanhThep t;
            t.KTT = 1;
            t.SH = std::to_string(mark++);
            t.DK = dk;
            t.SoThanh = 3;
            t.L2 = 5000;
            t.ThepNoi = 30;
            ck.ArrThanhThep.push_back(t);
        }
        b.ArrCauKien.push_back(ck);
    }
    return b;
}

TEST(BangThongKe, MembersRowsAndThreeGroupSummary) {
    cad::Document doc;
    doc.addLine({0, 0, 0}, {5000, 3000, 0}); // the drawing already there
    KBangThongKe b = schedule({{"Dầm D1", {10, 11, 18}}, {"Dầm D2", {}}, {"Dầm D3", {19}}});
    VeBangThongKe(doc, b, true, u);
    // The table goes 1000 to the right of the existing drawing's right edge and level with its
    // top, here the corner (5000, 3000).
    const double X0 = 6000;
    const double Y0 = 3000;
    EXPECT_EQ(textAt(doc, X0 + 38.3 * u, Y0 - 3.3 * u), "BẢNG THỐNG KÊ CỐT THÉP");
    EXPECT_EQ(textAt(doc, X0 + 53.7 * u, Y0 - 7.6 * u), "SỐ LƯỢNG");
    ASSERT_EQ(b.ArrCauKien.size(), 2u); // the member without rows is dropped
    EXPECT_DOUBLE_EQ(b.YCKBatDau, Y0 - 14 * u);
    // Written back by the drawing: the bottom of the member's last row. Three rows of D1 end at 3
    // x 3.6 = 10.8, and the single row of D3 follows directly at 14.4, with no gap for the dropped
    // member.
    EXPECT_DOUBLE_EQ(b.ArrCauKien[0].YThepCuoi, Y0 - 14 * u - 10.8 * u);
    EXPECT_DOUBLE_EQ(b.ArrCauKien[1].YThepCuoi, Y0 - 14 * u - 14.4 * u);
    // The name is centred on the height of its member, half of 10.8, and turned a quarter so that
    // it reads upwards.
    const auto names = textsAt(doc, X0 + 2.4 * u, Y0 - 14 * u - 5.4 * u);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0]->as<cad::TextData>()->text, "Dầm D1");
    EXPECT_DOUBLE_EQ(names[0]->as<cad::TextData>()->rotation, std::numbers::pi / 2);
    EXPECT_EQ(textAt(doc, X0 + 4.4 * u, Y0 - 14 * u - 5.4 * u), "Số lượng: 2");
    EXPECT_EQ(countTexts(doc, "Dầm D2"), 0);
    // Rows stacked under each other: the mark of the third row of D1 and of the row of D3.
    EXPECT_EQ(textAt(doc, X0 + 8 * u, Y0 - 14 * u - 10.8 * u + 0.8 * u), "3");
    EXPECT_EQ(textAt(doc, X0 + 8 * u, Y0 - 14 * u - 14.4 * u + 0.8 * u), "1");

    double groups[3] = {};
    double all = 0;
    for (const KCauKien& ck : b.ArrCauKien)
        for (const KThanhThep& t : ck.ArrThanhThep) {
            EXPECT_GT(t.KhoiLuong, 0);
            EXPECT_DOUBLE_EQ(t.ChieuDai, 5000 * 3 * 2);
            // The limits belong to the lower group: 10 counts in the first and 18 in the second,
            // while 19 opens the third.
            groups[t.DK <= 10 ? 0 : t.DK <= 18 ? 1 : 2] += t.KhoiLuong;
            all += t.KhoiLuong;
        }
    // Heading 14 plus four rows of 3.6 make 28.4. The summary lines follow at 2.8 below that and
    // then every 3 units.
    const double Yb = Y0 - 28.4 * u;
    EXPECT_EQ(textAt(doc, X0 + 3 * u, Yb - 2.8 * u), DongTrongLuongNhom(0, groups[0]));
    EXPECT_EQ(textAt(doc, X0 + 3 * u, Yb - 5.8 * u), DongTrongLuongNhom(1, groups[1]));
    EXPECT_EQ(textAt(doc, X0 + 3 * u, Yb - 8.8 * u), DongTrongLuongNhom(2, groups[2]));
    EXPECT_GT(groups[1], groups[0]) << "11 and 18 fall into the middle group";
    // Item 0 is the line drawn before the table, so the check starts after it.
    for (int i = 1; i < doc.count(); ++i) EXPECT_TRUE(tagged(doc.item(i))) << i;
}

TEST(BangThongKe, SummaryTexts) {
    // The weight is padded to a fixed width, so the figures of the three groups end at the same
    // character position whatever their size.
    EXPECT_EQ(DongTrongLuongNhom(0, 1234.5), "- Trọng lượng thép có đường kính <=10:  1234.50 kg");
    EXPECT_EQ(DongTrongLuongNhom(2, 3.456), "- Trọng lượng thép có đường kính >  18:     3.46 kg");
    EXPECT_EQ(DongTrongLuongDK(12, 17.94, 23456),
              "- Trọng lượng thép có đường kính %%c12  =  17.94 kg; Chiều dài = 23.46 mét");
}

TEST(BangThongKe, PerDiameterSummaryInAscendingOrderWithTheHeadingDrawnLast) {
    cad::Document doc;
    KBangThongKe b = schedule({{"Cột C1", {16, 8, 12, 16}}});
    VeBangThongKe(doc, b, false, u);
    const auto& r = b.ArrCauKien[0].ArrThanhThep;
    // The document is empty, so the table starts at the origin. Its four rows give three summary
    // lines, because both rows of 16 are added into one.
    const double Yb = -14 * u - 4 * 3.6 * u;
    const int order[] = {8, 12, 16};
    for (int k = 0; k < 3; ++k) {
        double kg = 0;
        double mm = 0;
        for (const KThanhThep& t : r)
            if (t.DK == order[k]) {
                kg += t.KhoiLuong;
                mm += t.ChieuDai;
            }
        EXPECT_EQ(textAt(doc, 3 * u, Yb - (2.8 + 3 * k) * u), DongTrongLuongDK(order[k], kg, mm)) << k;
    }
    // The heading is drawn after the summary, its column lines at their final length.
    int columnLines = 0;
    // Column lines are told from the row lines by being vertical. The vertical at 2.8 lies inside
    // the member column and is not one of the ten.
    for (int i = 0; i < doc.count(); ++i)
        if (const auto* l = doc.item(i).as<cad::LineData>();
            l && l->start.x == l->end.x && std::abs(l->start.x - 2.8 * u) > 1e-6) {
            ++columnLines;
            const bool outer = l->start.x == 0 || std::abs(l->start.x - 76.6 * u) < 1e-6;
            // The inner lines stop at the last row; the outer two run 11 further to frame the
            // three summary lines.
            EXPECT_NEAR(l->end.y, outer ? Yb - 11 * u : Yb, 1e-6) << l->start.x;
            EXPECT_EQ(doc.item(i).layer, "Bao");
        }
    EXPECT_EQ(columnLines, 10);
}

TEST(BangThongKe, ANewTableReplacesTheEarlierOne) {
    cad::Document doc;
    doc.addLine({0, 0, 0}, {1000, 1000, 0});
    KDuLieuCot cot;
    cot.TiLeMC = 1;
    cot.mttang = {Ktang{}, Ktang{"T1", 1, 3600}};
    KCOT c;
    c.tencot = "C1";
    c.sl = 1;
    KmcThepCot s;
    s.bmc = 300;
    s.Thep = {KThep{}, KThep{1, 1, 0, 0, 0, 0, 20, 1, false}};
    c.MCthep = {KmcThepCot{}, s};
    KCOT bare;
    bare.tencot = "C9";
    bare.sl = 1;
    // Slot 0 is a placeholder. C9 has no steel: the table builder lists it, but the drawing leaves
    // it out, as the count of 0 below shows.
    cot.mtcot = {KCOT{}, c, bare};
    KBangThongKe first = TaoBangThongKeCot(cot, 30);
    VeBangThongKe(doc, first, true, u);
    EXPECT_EQ(countTexts(doc, "Cột C1"), 1);
    EXPECT_EQ(countTexts(doc, "Cột C9"), 0);
    const int before = doc.count();
    EXPECT_GT(before, 40);

    KBangThongKe second = schedule({{"Dầm D1", {16}}});
    VeBangThongKe(doc, second, false, u);
    EXPECT_EQ(countTexts(doc, "Cột C1"), 0);
    EXPECT_EQ(countTexts(doc, "Dầm D1"), 1);
    EXPECT_EQ(countTexts(doc, "BẢNG THỐNG KÊ CỐT THÉP"), 1);
    // Placed again beside the drawing that was there before the first table.
    EXPECT_EQ(textAt(doc, 2000 + 38.3 * u, 1000 - 3.3 * u), "BẢNG THỐNG KÊ CỐT THÉP");
    EXPECT_FALSE(tagged(doc.item(0)));
    for (int i = 1; i < doc.count(); ++i) EXPECT_TRUE(tagged(doc.item(i))) << i;
}


TEST(BangThongKe, WrittenAsDxfAndReadBack) {
    for (const bool BaNhom : {true, false}) {
        cad::Document doc;
        KBangThongKe b = schedule({{"Dầm D'1", {6, 16, 22}}});
        // The rows become a closed stirrup, a hoop and a cranked bar, so polylines, circles and
        // hooks go through the writer and not just straight bars. The apostrophe in the name has
        // to survive the trip as well.
        b.ArrCauKien[0].ArrThanhThep[0].KTT = 13;
        b.ArrCauKien[0].ArrThanhThep[0].L1 = 170;
        b.ArrCauKien[0].ArrThanhThep[0].M = 60;
        b.ArrCauKien[0].ArrThanhThep[1].KTT = 15;
        b.ArrCauKien[0].ArrThanhThep[1].D1 = 250;
        b.ArrCauKien[0].ArrThanhThep[2].KTT = 27;
        b.ArrCauKien[0].ArrThanhThep[2].L1 = 300;
        b.ArrCauKien[0].ArrThanhThep[2].L3 = 4000;
        VeBangThongKe(doc, b, BaNhom, u);
        // The reader lists the entities that carry a label.
        for (int i = 0; i < doc.count(); ++i) doc.item(i).label = "e" + std::to_string(i);
        const auto dir = std::filesystem::temp_directory_path() / ("kp_schedule_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        const std::string path = (dir / "bang.dxf").string();
        ASSERT_TRUE(cad::saveDxf(doc, path).ok);
        const auto v = kp::test::readDxfBack(path);
        // Removed before the results are judged, so a failed read leaves no directory behind.
        std::filesystem::remove_all(dir);
        ASSERT_EQ(v.at("#status"), "0") << v.at("#output");
        EXPECT_EQ(v.at("audit.errors"), "0") << v.at("#output");
        const std::string& out = v.at("#output");
        for (const char* caption : {"BẢNG THỐNG KÊ CỐT THÉP", "HÌNH DẠNG - KÍCH THƯỚC", "T.LƯỢNG", "Dầm D'1"})
            EXPECT_NE(out.find(caption), std::string::npos) << caption;
        EXPECT_NE(out.find(BaNhom ? "đường kính <=10" : "đường kính %%c22"), std::string::npos);
        // A coordinate that is not a number would still be written as text, so the reader's output
        // is searched for it.
        EXPECT_EQ(out.find("nan"), std::string::npos);
        EXPECT_EQ(out.find("inf"), std::string::npos);
    }
}

} // namespace
} // namespace kp::drawing
