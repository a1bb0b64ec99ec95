/*
 * Tests the beam editor's drawing from empty document to area texts. KhoiTaoBanVeNhapThep lays
 * down the layers, styles and blocks, VeDamNhapThep draws one beam on them and records the handles
 * of its area texts in TrangThaiNhapThep, and DocDienTichThep later rewrites those texts through
 * the handles. The calls have to come in that order, on the same document. Zones, grid lines and
 * bars are found again by their labels or extended data, so the tests search for entities by
 * these. ChuoiDienTich, which formats an area, is checked alone.
 */
#include "app/reinforcement/NhapThep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace kp;
using namespace kp::reinforcement;

namespace {

// A beam of the given span lengths between supports without columns.
Kdamlt beam(const std::vector<double>& spans) {
    Kdamlt d;
    // Comes back as the datum named "3" on the axis supports.
    d.SttDam = 3;
    for (double l : spans) {
        KNhip n;
        n.ChieuDaiNhip = l;
        d.Nhip.push_back(n);
    }
    // Each span ends on a support, so n spans need n + 1 of them.
    d.Goi.resize(spans.size() + 1);
    return d;
}

// Keeps document and state together because the tables in tt hold handles that mean something only
// in doc.
struct Drawn {
    cad::Document doc;
    TrangThaiNhapThep tt;
    KCaoDoHopLy rows;
};

// Draws `d` on a fresh editor document; a view of 1200 x 600 pixels.
void draw(Drawn& w, const Kdamlt& d, const std::vector<TNhomDam>& groups = {}, const std::string& chosen = {}) {
    // Must come first, as the elevation uses these layers and styles. The 20 and 300 end up as the
    // text heights of DIM11 and DIM12.
    KhoiTaoBanVeNhapThep(w.doc, 20, 300);
    VeDamNhapThep(w.doc, w.tt, d, 7, 0, 0, 5, w.rows, {1200, 600}, groups, chosen);
}

// Returns matches in document order, which the tests rely on when they compare whole lists. The
// pointers refer into doc and must not outlive it. The kind has to be given because lines, points
// and dimensions can carry the same datum.
std::vector<const cad::Entity*> withDatum(const cad::Document& doc, const std::string& name, cad::EntityKind kind) {
    std::vector<const cad::Entity*> out;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (e.kind() == kind && e.xdata.find(name) != nullptr) out.push_back(&e);
    }
    return out;
}

std::vector<const cad::Entity*> labelled(const cad::Document& doc, const std::string& prefix) {
    std::vector<const cad::Entity*> out;
    for (int i = 0; i < doc.count(); ++i)
        if (doc.item(i).label.rfind(prefix, 0) == 0) out.push_back(&doc.item(i));
    return out;
}

} // namespace

TEST(KhoiTaoBanVeNhapThep, TablesOnceWithTheirSettingsEvenWhenRunTwice) {
    cad::Document doc;
    KhoiTaoBanVeNhapThep(doc, 20, 300);
    // The second run must add nothing: the totals below, 11 layers, 7 blocks and 3 dimension
    // styles, are those of a single run.
    KhoiTaoBanVeNhapThep(doc, 20, 300);

    const struct {
        const char* name;
        int colour;
        int lineType;
    } layers[] = {{"CaoDo", 7, 0},    {"Axis", 8, 100},   {"Dim", 8, 0},  {"Border", 3, 0}, {"Note", 1, 0},
                  {"Text", 2, 0},     {"Hidden", 9, 120}, {"Hatch", 9, 120}, {"TKT", 1, 0}, {"Steel", 1, 0}};
    EXPECT_EQ(doc.layerCount(), 11); // with "0"
    for (const auto& l : layers) {
        const cad::Layer* layer = doc.findLayer(l.name);
        ASSERT_NE(layer, nullptr) << l.name;
        EXPECT_EQ(layer->color, l.colour) << l.name;
        EXPECT_EQ(layer->lineType, l.lineType) << l.name;
    }
    ASSERT_NE(doc.findTextStyle("Arial"), nullptr);
    ASSERT_NE(doc.findTextStyle("ArialH"), nullptr);
    // ArialH is a separate style that uses the same font as Arial.
    EXPECT_EQ(doc.findTextStyle("ArialH")->font, "Arial");

    EXPECT_EQ(doc.blocks().size(), 7u);
    const cad::Block* tick = doc.findBlock("GachCheo");
    ASSERT_NE(tick, nullptr);
    ASSERT_EQ(tick->count(), 3);
    EXPECT_EQ(tick->entities[0].color, 8);
    EXPECT_EQ(tick->entities[1].color, 0);
    EXPECT_EQ(tick->entities[0].layer, "Dim");
    const cad::Block* column = doc.findBlock("TenCot");
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->count(), 3);
    const auto* att = column->entities[2].as<cad::AttDefData>();
    ASSERT_NE(att, nullptr);
    EXPECT_EQ(att->tag, "TenCot");
    EXPECT_EQ(att->defaultValue, "C-1");
    EXPECT_EQ(column->entities[2].color, 4);

    const struct {
        const char* name;
        cad::Point3 centre;
    } axes[] = {{"TenTrucKT", {0, -175, 0}},   {"TenTrucKTDuoi", {0, -175, 0}}, {"TenTrucKTTren", {0, 175, 0}},
                {"TenTrucKTTrai", {-175, 0, 0}}, {"TenTrucKTPhai", {175, 0, 0}}};
    // The circle's centre lies 175 from the insertion point and its radius is 125, which leaves a
    // gap of 50. All five blocks share the tag TenTrucKT, whatever the block is called, so an
    // attribute is looked up by one name.
    for (const auto& a : axes) {
        const cad::Block* b = doc.findBlock(a.name);
        ASSERT_NE(b, nullptr) << a.name;
        ASSERT_EQ(b->count(), 3) << a.name;
        const auto* circle = b->entities[1].as<cad::CircleData>();
        ASSERT_NE(circle, nullptr) << a.name;
        EXPECT_EQ(circle->center, a.centre) << a.name;
        EXPECT_DOUBLE_EQ(circle->radius, 125);
        const auto* def = b->entities[2].as<cad::AttDefData>();
        ASSERT_NE(def, nullptr) << a.name;
        EXPECT_EQ(def->tag, "TenTrucKT");
        EXPECT_EQ(def->defaultValue, "A");
        EXPECT_EQ(def->position, a.centre);
    }

    EXPECT_EQ(doc.dimStyles().size(), 3u); // with "STANDARD"
    const cad::DimStyle* d12 = doc.findDimStyle("DIM12");
    ASSERT_NE(d12, nullptr);
    EXPECT_DOUBLE_EQ(d12->arrowSize, 50);
    EXPECT_DOUBLE_EQ(d12->textHeight, 300);
    EXPECT_EQ(d12->arrowBlock, "GachCheo");
    EXPECT_EQ(d12->textStyle, "Arial");
    EXPECT_DOUBLE_EQ(d12->extensionBeyond, 30);
    const cad::DimStyle* d11 = doc.findDimStyle("DIM11");
    ASSERT_NE(d11, nullptr);
    EXPECT_DOUBLE_EQ(d11->textHeight, 20);
    EXPECT_DOUBLE_EQ(d11->extensionOffset, 40);
    EXPECT_EQ(doc.currentDimStyle(), "DIM11");
    EXPECT_DOUBLE_EQ(doc.inertSettings.at("real2"), 200.0);
}

TEST(VeDamNhapThep, DefaultZonesOfALongSpanAreDrawnButNotKept) {
    Kdamlt d = beam({4020, 2000});
    // The first zone starts at the support's far face: 400 - 200 = 200. With 200 kept free at the
    // rear, the zones share 3820 - 200 = 3620, split into 900 + 1820 + 900.
    d.Goi[0].bgd = 400;
    d.Goi[0].dxgd = 200; // a = 200
    d.Goi[1].dxgt = 200; // rear distance 200
    Drawn w;
    draw(w, d);
    EXPECT_TRUE(d.ThDai.empty());

    std::vector<std::pair<double, double>> zones;
    std::vector<std::string> texts;
    for (const cad::Entity* e : labelled(w.doc, "THEPDAI-")) {
        const auto* dim = e->as<cad::DimensionData>();
        ASSERT_NE(dim, nullptr);
        zones.emplace_back(dim->p1.x, dim->p2.x);
        texts.push_back(dim->textOverride);
        EXPECT_EQ(e->layer, "Dim");
        EXPECT_EQ(dim->style, "DIM11");
    }
    // Span 1 (4020): three zones; span 2 (2000, a = 0, rear 0): one zone from its start to its end.
    const std::vector<std::pair<double, double>> expected = {
        {200, 1100}, {1100, 2920}, {2920, 3820}, {4020, 6020}};
    EXPECT_EQ(zones, expected);
    // 900 / 150 gives 6 spaces and therefore 7 stirrups. In the single zone of span 2, 2000 / 150
    // = 13.3 gives 13 whole spaces and 14 stirrups.
    EXPECT_EQ(texts[0], "900 (7%%C8a150)"); // with its count of stirrups
    EXPECT_EQ(texts[1], "1820 (9%%C8a200)"); // the first is the last of the zone before
    EXPECT_EQ(texts[3], "2000 (14%%C8a150)");
}

TEST(VeDamNhapThep, AZoneBeyondItsSpanStopsThatSpansZonesOnly) {
    Kdamlt d = beam({3000, 3000});
    auto zone = [](int span, double a, double b) {
        KThDaiMC z;
        z.DK = 8;
        z.UD = 100;
        // Each end is a span number counted from 1 and a distance from the start of that span, not
        // from the start of the beam.
        z.TDThep[0] = {span, a};
        z.TDThep[1] = {span, b};
        return z;
    };
    // Zone 1 ends at 3100 in a span of 3000, so it is left out, and so is zone 3, which would fit
    // but comes later in the same span. Span 2 keeps both of its zones. Labels carry the index in
    // this list, hence 0, 2 and 4 without renumbering.
    d.ThDai = {zone(1, 0, 1000), zone(1, 1000, 3100), zone(2, 0, 1500), zone(1, 2000, 3000), zone(2, 1500, 3000)};
    Drawn w;
    draw(w, d);
    std::vector<std::string> labels;
    for (const cad::Entity* e : labelled(w.doc, "THEPDAI-")) labels.push_back(e->label);
    EXPECT_EQ(labels, (std::vector<std::string>{"THEPDAI-0", "THEPDAI-2", "THEPDAI-4"}));
}

TEST(VeDamNhapThep, GridFamiliesAtRoundedAbscissaeWithTheirDataAndStates) {
    Drawn w;
    draw(w, beam({5155}));
    // Abscissae are rounded to multiples of 5, except the midpoint, which stays exact. For 5155, a
    // third is 1718.3 and becomes 1720, a quarter is 1288.75 and becomes 1290, while the half
    // stays 2577.5. Only the thirds are visible at first.
    const struct {
        const char* family;
        std::vector<double> xs;
        cad::DisplayState state;
    } cases[] = {{kLuoiDoc13, {1720, 3435}, cad::DisplayState::Normal},
                 {kLuoiDoc14, {1290, 2577.5, 3865}, cad::DisplayState::Hidden},
                 {kLuoiDoc16, {860, 1720, 2577.5, 3435, 4295}, cad::DisplayState::Hidden}};
    for (const auto& c : cases) {
        std::vector<double> xs;
        for (const cad::Entity* e : withDatum(w.doc, c.family, cad::EntityKind::Line)) {
            xs.push_back(e->as<cad::LineData>()->start.x);
            EXPECT_EQ(e->displayState, c.state);
            EXPECT_EQ(e->xdata.count(), 1);
            // The family name serves as both the name and the value of the single datum.
            EXPECT_EQ(e->xdata.find(c.family)->asString(), c.family);
        }
        EXPECT_EQ(xs, c.xs) << c.family;
        // One point per row on each line.
        EXPECT_EQ(withDatum(w.doc, c.family, cad::EntityKind::Point).size(), 12 * c.xs.size()) << c.family;
    }
}

TEST(VeDamNhapThep, RowsFromTheViewSizeAndAreaTextsShownByTheSpanRule) {
    Drawn w;
    draw(w, beam({2500, 2499}));
    // L = 4999, H = 600 * 4999 / 1200 = 2499.5, B = H - L/10 = 1999.6, s = B / 12, D = 600.
    const double s = (2499.5 - 499.9) / 12;
    ASSERT_EQ(w.rows.Y.size(), 12u);
    // Rows 0 to 6 climb from y = 300 and rows 7 to 11 descend from y = -600, one step s apart.
    // Here s is about 166.63, so row 0 lies at 466.63 and row 11 at -1433.17.
    EXPECT_NEAR(w.rows.Y[0], s + 300, 1e-9);
    EXPECT_NEAR(w.rows.Y[6], 7 * s + 300, 1e-9);
    EXPECT_NEAR(w.rows.Y[7], -600 - s, 1e-9);
    EXPECT_NEAR(w.rows.Y[11], -600 - 5 * s, 1e-9);

    const BangTextDienTich& yc = w.tt.TextYeuCau;
    const BangTextDienTich& bt = w.tt.TextBoTri;
    ASSERT_EQ(yc.Tren1.size(), 2u);
    ASSERT_EQ(bt.Duoi3.size(), 2u);
    const auto state = [&](cad::Handle h) { return w.doc.find(h)->displayState; };
    for (const BangTextDienTich* tab : {&yc, &bt}) {
        for (const auto* v : {&tab->Tren1, &tab->Tren3, &tab->Duoi1, &tab->Duoi3}) {
            // The limit lies at 2500: span 1 just reaches it and shows the texts at both ends,
            // while span 2, 1 shorter, hides them. The middle text stays visible in either case.
            EXPECT_EQ(state((*v)[0]), cad::DisplayState::Normal);
            EXPECT_EQ(state((*v)[1]), cad::DisplayState::Hidden);
        }
        EXPECT_EQ(state(tab->Tren2[1]), cad::DisplayState::Normal);
    }
    const cad::Entity* req = w.doc.find(yc.Duoi2[1]);
    ASSERT_NE(req, nullptr);
    // The datum holds the span's index from 0, so the 1 means the second span.
    EXPECT_EQ(req->xdata.find("DT thep duoi 2")->asInt(), 1);
    EXPECT_EQ(req->color, 4);
    EXPECT_EQ(req->layer, "Steel");
    EXPECT_DOUBLE_EQ(req->as<cad::TextData>()->position.x, 2500 + 2499 / 2.0);
    EXPECT_DOUBLE_EQ(req->as<cad::TextData>()->height, 71); // floor(4999 / 70)
    const cad::Entity* given = w.doc.find(bt.Tren1[0]);
    // Provided texts carry no extended data; they are reached through the handle table alone.
    EXPECT_TRUE(given->xdata.empty());
    EXPECT_EQ(given->color, 7);
    // The provided text stands inside the row band: below the topmost row, the required one above it.
    EXPECT_EQ(given->as<cad::TextData>()->vAlign, w.doc.find(yc.Duoi1[0])->as<cad::TextData>()->vAlign);
    EXPECT_NE(given->as<cad::TextData>()->vAlign, w.doc.find(yc.Tren1[0])->as<cad::TextData>()->vAlign);
}

TEST(VeDamNhapThep, LevelMarksOfTheChosenGroupSkipWhatIsNoNumber) {
    std::vector<TNhomDam> groups(2);
    groups[0].Ten = "D1";
    groups[0].CaoDo = "9";
    groups[1].Ten = "D2";
    // The levels are separated by @. The part abc is skipped without stopping the rest, and
    // 3.14159 is shown with three decimals.
    groups[1].CaoDo = "3.6@abc@3.14159";
    Drawn w;
    // The group is matched without regard to letter case, so d2 finds D2, and the 9 of D1 must not
    // appear.
    draw(w, beam({5000}), groups, "d2");
    std::vector<std::string> texts;
    for (int i = 0; i < w.doc.count(); ++i) {
        const cad::Entity& e = w.doc.item(i);
        if (e.layer == "CaoDo" && e.kind() == cad::EntityKind::Text) {
            texts.push_back(e.as<cad::TextData>()->text);
            EXPECT_EQ(e.color, 252);
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"3.6", "3.142"}));

    Drawn none;
    // An empty choice matches no group, so no level mark is drawn.
    draw(none, beam({5000}), groups, "");
    for (int i = 0; i < none.doc.count(); ++i) EXPECT_NE(none.doc.item(i).layer, "CaoDo");
}

TEST(VeDamNhapThep, AxisSupportsAndSpanDimensionsCarryTheirData) {
    Drawn w;
    draw(w, beam({3000, 4000}));
    std::vector<int> supports;
    for (const cad::Entity* e : withDatum(w.doc, "Goi", cad::EntityKind::Line)) {
        EXPECT_EQ(e->layer, "Axis");
        EXPECT_EQ(e->xdata.find("3")->asInt(), 3);
        // For a support the third datum holds its index as the value, running from 0 to the number
        // of spans.
        supports.push_back(e->xdata.item(2).asInt());
    }
    EXPECT_EQ(supports, (std::vector<int>{0, 1, 2}));
    const auto dims = withDatum(w.doc, "Nhip", cad::EntityKind::Dimension);
    ASSERT_EQ(dims.size(), 2u);
    // Dimension points are measured along the whole beam: span 2 runs from 3000 to 3000 + 4000.
    EXPECT_DOUBLE_EQ(dims[1]->as<cad::DimensionData>()->p1.x, 3000);
    EXPECT_DOUBLE_EQ(dims[1]->as<cad::DimensionData>()->p2.x, 7000);
    // Unlike a support, a span has its index in the name of the third datum.
    EXPECT_EQ(dims[1]->xdata.item(2).name, "1");
    EXPECT_EQ(withDatum(w.doc, "Nhip", cad::EntityKind::Line).size(), 2u);
}

TEST(VeDamNhapThep, ABeamWithoutSpansDrawsNoSpanFigure) {
    Drawn w;
    cad::Document& doc = w.doc;
    doc.addLine({0, 0, 0}, {1, 1, 0}); // erased by the elevation
    draw(w, Kdamlt{});
    ASSERT_EQ(w.rows.Y.size(), 12u);
    // With no length the row step is 0, so the rows collapse onto their two base heights.
    for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(w.rows.Y[static_cast<size_t>(i)], 300);
    for (int i = 7; i < 12; ++i) EXPECT_DOUBLE_EQ(w.rows.Y[static_cast<size_t>(i)], -600);
    EXPECT_EQ(doc.count(), 12); // the twelve row lines only
    for (int i = 0; i < doc.count(); ++i) EXPECT_EQ(doc.item(i).kind(), cad::EntityKind::Line);
    // The text tables stay empty here, so code that indexes them by span must check their size.
    EXPECT_TRUE(w.tt.TextYeuCau.Tren1.empty());
    EXPECT_EQ(doc.currentColor, 7);
}

TEST(ChuoiDienTich, RoundsDownToHundredthsOfCm2) {
    // The area is divided by 100 and cut, not rounded, to two decimals, and trailing zeros go:
    // 1234.5 is 12.345 and shows 12.34, 1490 shows 14.9. A value already exact in hundredths, such
    // as 1236, must not slip down to 12.35.
    const struct {
        double mm2;
        const char* shown;
    } cases[] = {{402.124, "4.02"}, {942.477796076938, "9.42"}, {1234.5, "12.34"}, {1250, "12.5"},
                 {380.5, "3.8"},    {1490, "14.9"},             {0, "0"},          {1236, "12.36"}};
    for (const auto& c : cases) EXPECT_EQ(ChuoiDienTich(c.mm2), c.shown) << c.mm2;
}

namespace {

// A bar of `st` bars of diameter `dk` in layer `lop`.
KThepDC bar(int lop, int st, int dk) {
    KThepDC b;
    b.Lop = lop;
    b.ST = st;
    b.DK = dk;
    return b;
}

// A main bar line as the elevation labels it.
void barLine(cad::Document& doc, const std::string& kind, int lop, int index, double x1, double x2, double y) {
    cad::Entity& e = doc.addLine({x1, y, 0}, {x2, y, 0});
    doc.setLayer(e, "Steel");
    // Hidden lines count as well; the areas do not depend on what is displayed.
    e.displayState = cad::DisplayState::Hidden;
    // For layer 1 and index 0 of the bottom bars this gives 0-THEPDUOI-1-0. The last number is the
    // position in the beam's bar list, from which diameter and bar count are taken.
    e.label = "0-" + kind + "-" + std::to_string(lop) + "-" + std::to_string(index);
}

std::string text(const cad::Document& doc, const std::vector<cad::Handle>& table, std::size_t i) {
    // at() throws when the table has no entry for the span.
    return doc.find(table.at(i))->as<cad::TextData>()->text;
}

} // namespace

TEST(DocDienTichThep, ProvidedAreasFromTheBarLinesCrossingEachSection) {
    Kdamlt d = beam({6000, 4000});
    d.Goi[1].bgt = 400;
    d.Goi[1].dxgt = 200; // section 3 of span 1 at 6000 - 200 - 50 = 5750, section 1 of span 2 at 6250
    // The order matters, as the labels below refer to these bars by index.
    d.ThepDuoi = {bar(1, 3, 20), bar(0, 2, 20), bar(2, 1, 16)};
    d.ThepTren = {bar(1, 2, 16), bar(1, 1, 25)};
    d.ThepCT = {bar(1, 2, 12)};
    Drawn w;
    draw(w, d);
    barLine(w.doc, "THEPDUOI", 1, 0, 2000, 4000, -700);   // section 2 of span 1 only
    barLine(w.doc, "THEPDUOI", 0, 1, 0, 10000, -700);     // layer 0: nothing
    barLine(w.doc, "THEPDUOI", 2, 2, 6250, 3100, -800);   // drawn right to left, ends on section 1 of span 2
    barLine(w.doc, "THEPTREN", 1, 0, 0, 5740, 700);       // ends 10 before section 3 of span 1
    barLine(w.doc, "THEPTREN", 1, 1, 5000, 9000, 700);    // section 3 of span 1, sections 1 and 2 of span 2
    barLine(w.doc, "THEPCT", 1, 0, 0, 10000, 700);        // side bar: nothing
    barLine(w.doc, "THEPTREN", 1, 7, 0, 10000, 700);      // names no record: skipped
    const int before = w.doc.count();
    DocDienTichThep(w.doc, w.tt, d);
    // Reading only rewrites existing texts and adds no entity.
    EXPECT_EQ(w.doc.count(), before);

    const BangTextDienTich& bt = w.tt.TextBoTri;
    EXPECT_EQ(text(w.doc, bt.Duoi1, 0), "0");
    // Three bars of 20 give 3 * 314.16 = 942.48 mm2. The bar of 16 starts at 3100, past the middle
    // section, and adds nothing here.
    EXPECT_EQ(text(w.doc, bt.Duoi2, 0), "9.42");
    EXPECT_EQ(text(w.doc, bt.Duoi3, 0), "2.01");
    // The 16 bar gives 201.06 mm2. It ends exactly on this section at 6250, and an end on the
    // section counts as crossing.
    EXPECT_EQ(text(w.doc, bt.Duoi1, 1), "2.01");
    EXPECT_EQ(text(w.doc, bt.Duoi2, 1), "0");
    EXPECT_EQ(text(w.doc, bt.Tren1, 0), "4.02");
    EXPECT_EQ(text(w.doc, bt.Tren2, 0), "4.02");
    EXPECT_EQ(text(w.doc, bt.Tren3, 0), "4.9"); // 490.87 mm2 of the 25 bar
    EXPECT_EQ(text(w.doc, bt.Tren1, 1), "4.9");
    EXPECT_EQ(text(w.doc, bt.Tren2, 1), "4.9");
    EXPECT_EQ(text(w.doc, bt.Tren3, 1), "0");
}

TEST(DocDienTichThep, RequiredAreasOfSpansWithAtLeastThreeValuesPerFace) {
    Kdamlt d = beam({5000, 5000});
    // Each face is judged by itself: this one has three values and is read, although the bottom
    // face of the same span has too few.
    d.Nhip[0].DTThepMCTren = {1250, 380.5, 1490};
    d.Nhip[0].DTThepMCDuoi = {100, 200};
    d.Nhip[1].DTThepMCDuoi = {100, 200, 300, 400, 500};
    Drawn w;
    draw(w, d);
    DocDienTichThep(w.doc, w.tt, d);
    const BangTextDienTich& yc = w.tt.TextYeuCau;
    EXPECT_EQ(text(w.doc, yc.Tren1, 0), "12.5");
    EXPECT_EQ(text(w.doc, yc.Tren2, 0), "3.8");
    EXPECT_EQ(text(w.doc, yc.Tren3, 0), "14.9");
    EXPECT_EQ(text(w.doc, yc.Duoi2, 0), "0"); // two values: kept
    EXPECT_EQ(text(w.doc, yc.Duoi1, 1), "1");
    EXPECT_EQ(text(w.doc, yc.Duoi2, 1), "2"); // five values: element 1
    // The right end takes the last value, whatever the count, while the middle takes element 1 and
    // not the central one.
    EXPECT_EQ(text(w.doc, yc.Duoi3, 1), "5");
    // No values were given for this face, so the text keeps the 0 it was drawn with.
    EXPECT_EQ(text(w.doc, yc.Tren2, 1), "0");
}
