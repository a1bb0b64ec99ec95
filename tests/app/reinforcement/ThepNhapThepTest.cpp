/*
 * Checks the drawing, saving and reading back of reinforcement bars on a beam elevation held in an
 * in-memory document. Small builders make a beam, its bars and an entry form, and the tests pass
 * these to the drawing and saving calls and examine the resulting lines, shapes and records. A
 * drawn main line is tied to its record by a label of beam index, family, layer and position in
 * the family's list, and to its shape by the shape's MainHandle data. Positions therefore have to
 * stay in step with the labels when a record moves.
 */
#include "app/reinforcement/ThepNhapThep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kp;
using namespace kp::reinforcement;

namespace {

// Lengths are given from left to right. There is one support more than there are spans, so
// beam({5000, 4000}) has supports 0, 1 and 2.
Kdamlt beam(const std::vector<double>& spans) {
    Kdamlt d;
    for (double l : spans) {
        KNhip n;
        n.ChieuDaiNhip = l;
        n.LoaiTietDien.Cao = 500;
        d.Nhip.push_back(n);
    }
    d.Goi.resize(spans.size() + 1);
    return d;
}

// Each end is a span number counted from 1 and a distance from the start of that span: with spans
// 5000 and 4000, {2, 3000} lies at x = 8000. The unequal lneo values 200 and 300 let a test tell
// the start from the end.
KThepDC bar(int lop, int s0, double d0, int s1, double d1, int ktt = 1) {
    KThepDC b;
    b.Lop = lop;
    b.ST = 2;
    b.DK = 20;
    b.ktt = ktt;
    b.TDThep[0] = {s0, d0};
    b.TDThep[1] = {s1, d1};
    b.lneo = {200, 300};
    return b;
}

struct Elevation {
    cad::Document doc;
    TrangThaiNhapThep tt;
    // Draws the beam but no bars. A test then passes this doc and tt.CaoDoHopLy to
    // VeToanBoThepDam, so the bars and row() use the same table of heights.
    explicit Elevation(const Kdamlt& d) {
        KhoiTaoBanVeNhapThep(doc, 20, 300);
        VeDamNhapThep(doc, tt, d, 7, 0, 0, 5, tt.CaoDoHopLy, {1200, 600}, {}, {});
    }
    // The main lines in drawing order and the shape polyline of each.
    std::vector<const cad::Entity*> mains() const {
        std::vector<const cad::Entity*> out;
        // The label separates bar lines from the other lines of the elevation. The result points
        // into doc, so later changes to an entity show through it.
        for (int i = 0; i < doc.count(); ++i)
            if (doc.item(i).kind() == cad::EntityKind::Line && !doc.item(i).label.empty()) out.push_back(&doc.item(i));
        return out;
    }
    // Follows the link backwards, since the shape stores the handle of its main line. Returns null
    // when no entity refers to that line.
    const cad::PolylineData* shapeOf(const cad::Entity& main) const {
        for (int i = 0; i < doc.count(); ++i) {
            const cad::XDataItem* d = doc.item(i).xdata.find("MainHandle");
            if (d != nullptr && DocHandle(d->asString()) == main.handle) return doc.item(i).as<cad::PolylineData>();
        }
        return nullptr;
    }
    // An index outside the table throws here instead of reading past its end.
    double row(int r) const { return tt.CaoDoHopLy.Y.at(static_cast<size_t>(r)); }
};

double yOf(const cad::Entity* e) { return e->as<cad::LineData>()->start.y; }

} // namespace

// The first bar covers 500 to 2000 in both cases. A second bar from 1000 overlaps it and one from
// 2000 only meets its end, yet both move from row 7 to row 8, so a shared end point counts as a
// collision.
TEST(VeToanBoThepDam, OverlappingOrTouchingBarsOfALayerTakeTheAlternateRow) {
    const struct {
        const char* name;
        KThepDC second;
    } cases[] = {{"overlapping", bar(1, 1, 1000, 1, 3000)}, {"touching", bar(1, 1, 2000, 1, 2500)}};
    for (const auto& c : cases) {
        Kdamlt d = beam({6000});
        d.ThepDuoi = {bar(1, 1, 500, 1, 2000), c.second};
        Elevation w(d);
        VeToanBoThepDam(w.doc, w.tt.CaoDoHopLy, d, 0);
        const auto mains = w.mains();
        ASSERT_EQ(mains.size(), 2u) << c.name;
        EXPECT_EQ(mains[0]->label, "0-THEPDUOI-1-0");
        EXPECT_EQ(mains[1]->label, "0-THEPDUOI-1-1");
        EXPECT_DOUBLE_EQ(yOf(mains[0]), w.row(7)) << c.name;
        EXPECT_DOUBLE_EQ(yOf(mains[1]), w.row(8)) << c.name;
        EXPECT_EQ(mains[0]->displayState, cad::DisplayState::Hidden);
        EXPECT_EQ(mains[0]->color, 1);
        EXPECT_EQ(mains[0]->layer, "Steel");
    }
}

TEST(VeToanBoThepDam, ABarEndingOnAShownGridLineStaysOnItsRow) {
    Kdamlt d = beam({6000});
    d.ThepTren = {bar(1, 1, 500, 1, 2000)}; // 2000 is the 1/3 line
    // Starts where the first bar ends but in layer 2, so the two do not compete for a row: layer 1
    // takes row 0 and layer 2 takes row 2.
    d.ThepTren.push_back(bar(2, 1, 2000, 1, 4000));
    Elevation w(d);
    VeToanBoThepDam(w.doc, w.tt.CaoDoHopLy, d, 2);
    const auto mains = w.mains();
    ASSERT_EQ(mains.size(), 2u);
    EXPECT_DOUBLE_EQ(yOf(mains[0]), w.row(0));
    EXPECT_DOUBLE_EQ(yOf(mains[1]), w.row(2));
    EXPECT_EQ(mains[1]->label, "2-THEPTREN-2-1");
    EXPECT_EQ(mains[1]->color, 250);
}

TEST(VeToanBoThepDam, EndsOnSupportAxesGoToTheColumnFacesAndRightToLeftKeepsItsRecord) {
    Kdamlt d = beam({5000, 4000});
    d.LopBVDam = 25;
    d.Goi[0].bgt = 400;
    d.Goi[0].dxgt = 150;
    // The front face lies bgd - dxgd = 300 - 100 = 200 beyond the axis at 5000 + 4000 = 9000,
    // which gives 9175 after the cover of 25.
    d.Goi[2].bgd = 300;
    d.Goi[2].dxgd = 100;
    // The first bar runs from axis to axis, 0 to 9000. The second starts at 5000 + 3000 = 8000 and
    // ends at 1000, against the drawing direction.
    d.ThepDuoi = {bar(1, 1, 0, 2, 4000), bar(2, 2, 3000, 1, 1000)};
    Elevation w(d);
    VeToanBoThepDam(w.doc, w.tt.CaoDoHopLy, d, 0);
    const auto mains = w.mains();
    ASSERT_EQ(mains.size(), 2u);
    const cad::PolylineData* anchored = w.shapeOf(*mains[0]);
    ASSERT_NE(anchored, nullptr);
    EXPECT_DOUBLE_EQ(anchored->vertices.front().x, 0 - 150 + 25); // rear face of support 0 plus cover
    EXPECT_DOUBLE_EQ(anchored->vertices.back().x, 9000 + 200 - 25); // front face of support 2 less cover
    // Entered from right to left: the main line runs left to right, the record and its shape keep their order.
    const auto* l = mains[1]->as<cad::LineData>();
    EXPECT_DOUBLE_EQ(l->start.x, 1000);
    EXPECT_DOUBLE_EQ(l->end.x, 8000);
    EXPECT_EQ(mains[1]->label, "0-THEPDUOI-2-1");
    EXPECT_DOUBLE_EQ(w.shapeOf(*mains[1])->vertices.front().x, 8000);
}

TEST(VeToanBoThepDam, HooksTurnTowardsTheBeamAndRowsBeyondTheTableStayInIt) {
    Kdamlt d = beam({6000});
    d.ThepTren = {bar(1, 1, 500, 1, 2500, 2)};
    // The layer 9 bar falls back to row 7, where it keeps clear of the first bar (500 to 2500) by
    // starting at 3000; otherwise it would take the alternate row.
    d.ThepDuoi = {bar(1, 1, 500, 1, 2500, 2), bar(4, 1, 100, 1, 300), bar(9, 1, 3000, 1, 3500)};
    Elevation w(d);
    VeToanBoThepDam(w.doc, w.tt.CaoDoHopLy, d, 0);
    const auto mains = w.mains();
    ASSERT_EQ(mains.size(), 4u);
    // Bottom bars are drawn before top bars, so the only top bar comes last, at mains[3].
    const cad::PolylineData* bottom = w.shapeOf(*mains[0]);
    ASSERT_EQ(bottom->vertices.size(), 3u);
    // The first vertex is the hook tip, lneo[0] = 200 away from the row: upwards for a bottom bar,
    // downwards for a top bar.
    EXPECT_DOUBLE_EQ(bottom->vertices[0].y, w.row(7) + 200);
    EXPECT_DOUBLE_EQ(bottom->vertices[1].y, w.row(7));
    EXPECT_DOUBLE_EQ(yOf(mains[1]), w.row(11)); // layer 4: the lowest row
    EXPECT_DOUBLE_EQ(yOf(mains[2]), w.row(7));  // layer 9: the rows of layer 1
    const cad::PolylineData* top = w.shapeOf(*mains[3]);
    EXPECT_DOUBLE_EQ(top->vertices[0].y, w.row(0) - 200);
    EXPECT_DOUBLE_EQ(top->vertices[1].y, w.row(0));
}

// A main line has at most one shape. Drawing again under the same handle removes the earlier one
// first, even when the new code is unknown and nothing takes its place.
TEST(VeNeoThep, ANewShapeReplacesTheOldAndAnUnknownCodeDrawsNone) {
    cad::Document doc;
    cad::Entity& line = doc.addLine({0, -100, 0}, {1000, -100, 0});
    const cad::Handle main = line.handle;
    const cad::Handle first = VeNeoThep(doc, main, 4, 0, 1000, 0, 0, 0, 0, -100, 0, 50, 70);
    ASSERT_NE(first, cad::kNoHandle);
    const cad::Handle second = VeNeoThep(doc, main, 3, 0, 1000, 0, 0, 0, 0, -100, 0, 50, 70);
    EXPECT_EQ(doc.find(first), nullptr);
    const cad::Entity* p = doc.find(second);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->xdata.count(), 1);
    EXPECT_EQ(p->xdata.find("MainHandle")->asString(), std::to_string(main));
    // Code 3 ends in a leg of 70 turned up from the bar: -100 + 70 = -30.
    EXPECT_EQ(p->as<cad::PolylineData>()->vertices.back(), (cad::Point3{1000, -30, 0}));
    EXPECT_EQ(VeNeoThep(doc, main, 7, 0, 1000, 0, 0, 0, 0, -100, 0, 50, 70), cad::kNoHandle);
    EXPECT_EQ(doc.count(), 1); // the old shape went, none came
}

namespace {

// All values are text, as typed into the form, so LuuThanhThep has to parse them and can refuse
// them.
ThongSoThanhThep entry(const std::string& lop) {
    ThongSoThanhThep in;
    in.SH = "3";
    in.ST = "2";
    in.VT = "1";
    in.Lop = lop;
    in.DK = "18";
    in.shape = "1";
    in.leftText = "0";
    in.rightText = "0";
    in.startSpan = "1";
    in.startDistance = "100";
    in.endSpan = "1";
    in.endDistance = "2000";
    in.steelKind = "G";
    return in;
}

} // namespace

// For a new bar with layer 1, the height of the picked line chooses the family: y = 500 gives a
// top bar, while y = 0 belongs to neither side and is refused. On success the line gets its label
// and the family's counter follows the list size.
TEST(LuuThanhThep, NewBarsByLevelAndNothingForLevelZeroOrABadEntry) {
    Kdamlt d = beam({6000});
    cad::Document doc;
    std::string error;
    const cad::Handle top = doc.addLine({100, 500, 0}, {2000, 500, 0}).handle;
    EXPECT_TRUE(LuuThanhThep(doc, false, d, 0, top, entry("1"), error));
    EXPECT_EQ(doc.find(top)->label, "0-THEPTREN-1-0");
    ASSERT_EQ(d.ThepTren.size(), 1u);
    EXPECT_EQ(d.sthepTren, 1);
    EXPECT_EQ(d.ThepTren[0].DK, 18);
    EXPECT_EQ(d.ThepTren[0].Rneo, (std::array<double, 2>{30, 30}));
    EXPECT_EQ(d.ThepTren[0].TDThep[1].TD, 2000);

    const cad::Handle level0 = doc.addLine({100, 0, 0}, {2000, 0, 0}).handle;
    EXPECT_FALSE(LuuThanhThep(doc, false, d, 0, level0, entry("1"), error));
    EXPECT_TRUE(doc.find(level0)->label.empty());

    const cad::Handle bottom = doc.addLine({100, -500, 0}, {2000, -500, 0}).handle;
    ThongSoThanhThep bad = entry("1");
    // Starts with a digit but is not a number as a whole, so it must be refused and not read as 1.
    bad.DK = "1x";
    // A refused entry must leave the whole beam record untouched, not just the bar lists.
    const Kdamlt before = d;
    EXPECT_FALSE(LuuThanhThep(doc, false, d, 0, bottom, bad, error));
    EXPECT_NE(error.find("đường kính"), std::string::npos);
    EXPECT_EQ(d, before);
    EXPECT_TRUE(doc.find(bottom)->label.empty());
}

// Layer "0" sends the middle top bar to ThepCT. The third bar then slides from position 2 to 1, so
// its label has to change as well, or it would name a record that is no longer there.
TEST(LuuThanhThep, AnUpdateIntoAnotherFamilyMovesTheRecordAndKeepsTheLabelsTrue) {
    Kdamlt d = beam({6000});
    d.ThepTren = {bar(1, 1, 0, 1, 1000), bar(1, 1, 1000, 1, 2000), bar(2, 1, 3000, 1, 4000)};
    // Set by hand because filling the list directly does not update the counter that LuuThanhThep
    // has to bring down to 2.
    d.sthepTren = 3;
    Elevation w(d);
    VeToanBoThepDam(w.doc, w.tt.CaoDoHopLy, d, 0);
    auto mains = w.mains();
    ASSERT_EQ(mains.size(), 3u);
    std::string error;
    ThongSoThanhThep side = entry("0");
    EXPECT_TRUE(LuuThanhThep(w.doc, true, d, 0, mains[1]->handle, side, error));
    EXPECT_EQ(d.ThepTren.size(), 2u);
    EXPECT_EQ(d.sthepTren, 2);
    ASSERT_EQ(d.ThepCT.size(), 1u);
    EXPECT_EQ(d.sothepCT, 1);
    EXPECT_EQ(mains[1]->label, "0-THEPCT-0-0");
    EXPECT_EQ(mains[2]->label, "0-THEPTREN-2-1");
    EXPECT_EQ(d.ThepTren[1].Lop, 2);

    // Every label names its record: read back through them.
    const auto g = HienThongSoThep(w.doc, mains[2]->handle, d);
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->txtKCD, "3000");
    const auto s = HienThongSoThep(w.doc, mains[1]->handle, d);
    ASSERT_TRUE(s.has_value());
    EXPECT_TRUE(s->thepCT);
    EXPECT_EQ(s->DK, "18");
    EXPECT_EQ(s->cmbLoaiThep, 1);
}

TEST(HienThongSoThep, EntryValuesOfTheNamedBar) {
    Kdamlt d = beam({6000, 5000});
    KThepDC b = bar(2, 1, 250.5, 2, 4000, 4);
    b.SH = 7;
    b.LoaiThep = "T";
    d.ThepDuoi = {b};
    cad::Document doc;
    cad::Entity& line = doc.addLine({0, -100, 0}, {1, -100, 0});
    // The family name is matched regardless of case. The last two parts are layer 2 and position 0
    // in ThepDuoi.
    line.label = "0-thepduoi-2-0";
    const auto g = HienThongSoThep(doc, line.handle, d);
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->spnSHT, 7);
    EXPECT_EQ(g->spnLopThep, 2);
    EXPECT_EQ(g->txtKCD, "250.5");
    // Span choices count from 0 while the record counts from 1, so spans 1 and 2 become 0 and 1.
    EXPECT_EQ(g->cmbTTNDau, 0);
    EXPECT_EQ(g->cmbTTNCuoi, 1);
    EXPECT_EQ(g->txtCDNT, "200");
    EXPECT_EQ(g->cmbLoaiThep, 0);
    EXPECT_EQ(g->shape, "4");
    EXPECT_FALSE(g->thepCT);
    EXPECT_EQ(line.color, 250);
    // Position 5 is past the single bottom bar, so the lookup gives no value.
    line.label = "0-THEPDUOI-2-5";
    EXPECT_FALSE(HienThongSoThep(doc, line.handle, d).has_value());
}
