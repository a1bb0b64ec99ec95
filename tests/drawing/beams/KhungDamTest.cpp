/*
 * Draws beam elevations into fresh documents and checks what comes out: layers, coordinates, texts
 * and styles. Small helpers build beam records with known spans and columns, and pick entities
 * back out by layer, kind or text. The first tests call single drawing routines alone; the later
 * ones pass a whole beam to VeChiTietDam, which takes a base level, returns a level and may change
 * the record it is given. Settings such as the text height travel in TrangThaiVeDam, and what a
 * test leaves unset keeps its default. Several checks index entities by position and so depend on
 * the drawing order.
 */
#include "drawing/beams/KhungDam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using kp::drawing::TrangThaiVeDam;

namespace {

// Keeps the drawing order, which callers rely on when they index the result. The pointers lead
// into `doc`, so it must outlive them.
std::vector<const cad::Entity*> on(const cad::Document& doc, const std::string& layer, cad::EntityKind kind) {
    std::vector<const cad::Entity*> out;
    for (int i = 0; i < doc.count(); ++i)
        if (doc.item(i).layer == layer && doc.item(i).kind() == kind)
            out.push_back(&doc.item(i));
    return out;
}

// Collects text entities only. The value written on a dimension is not among them; dimTexts
// gathers those, and the stirrup callout checks depend on the difference.
std::vector<std::string> texts(const cad::Document& doc) {
    std::vector<std::string> out;
    for (int i = 0; i < doc.count(); ++i)
        if (auto* t = std::get_if<cad::TextData>(&doc.item(i).data))
            out.push_back(t->text);
    return out;
}

std::vector<std::string> dimTexts(const cad::Document& doc) {
    std::vector<std::string> out;
    for (int i = 0; i < doc.count(); ++i)
        if (auto* d = std::get_if<cad::DimensionData>(&doc.item(i).data))
            out.push_back(d->textOverride);
    return out;
}

// Compares whole strings, so "(14%%C8a200)" is not found inside "2700(14%%C8a200)".
bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The same column above and below the beam. `d` runs from the axis to the left face, so the right
// face lies b - d past it: 300 and 150 give faces at -150 and +150.
kp::Kgoi column(double b, double d, const std::string& axis) {
    kp::Kgoi g;
    g.bgt = g.bgd = b;
    g.dxgt = g.dxgd = d;
    g.TKT = axis;
    return g;
}

// Two spans 6000 and 4000, 220 x 500, columns 300 wide centred on the axes A, B, C.
kp::Kdamlt frameTwoSpans() {
    kp::Kdamlt b;
    b.Ten = "D1";
    b.sld = 3;
    b.HienDam = true;
    b.CaoDoDam = "3300";
    b.ThongSoVe.CaoChu = 100;
    for (double L : {6000.0, 4000.0}) {
        kp::KNhip s;
        s.ChieuDaiNhip = L;
        s.LoaiTietDien.Rong = 220;
        s.LoaiTietDien.Cao = 500;
        b.Nhip.push_back(s);
    }
    // One support more than there are spans. The axes fall at 0, 6000 and 10000, which puts the
    // faces of B at 5850 and 6150.
    b.Goi = {column(300, 150, "A"), column(300, 150, "B"), column(300, 150, "C")};
    return b;
}

// Looks for one line on "Bao" with exactly these ends, in either direction, within 1e-6. A longer
// line that covers the segment, or two pieces that make it up, do not count.
bool hasLine(const cad::Document& doc, double x1, double y1, double x2, double y2) {
    for (const cad::Entity* e : on(doc, "Bao", cad::EntityKind::Line)) {
        const auto& l = std::get<cad::LineData>(e->data);
        auto near = [](double a, double b) { return std::abs(a - b) < 1e-6; };
        if ((near(l.start.x, x1) && near(l.start.y, y1) && near(l.end.x, x2) && near(l.end.y, y2)) ||
            (near(l.end.x, x1) && near(l.end.y, y1) && near(l.start.x, x2) && near(l.start.y, y2)))
            return true;
    }
    return false;
}

} // namespace

// Millimetres become metres with three decimals and a sign: 12.5 is 0.0125 and rounds to +0.013.
// Zero takes the plus-minus code %%p, and text that is no number comes back unchanged.
TEST(KhungDam, LevelTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "%%p0.000"}, {"3300", "+3.300"}, {"-1500", "-1.500"}, {"12.5", "+0.013"}, {"abc", "abc"}};
    for (auto [in, out] : cases)
        EXPECT_EQ(kp::drawing::ChuCaoDo(in), out) << in;
}

TEST(KhungDam, LevelMarkWritesEachPartAndUnderlineByTextHeight) {
    for (auto [h, w] : {std::pair{80.0, 300.0}, {100.0, 400.0}, {150.0, 500.0}}) {
        cad::Document doc;
        TrangThaiVeDam st;
        st.CaoChuVe = h;
        // The list is split at commas and the blank before 3300 does no harm. The empty fourth
        // part ends the list, so 700 is not written.
        kp::drawing::VeCaoDoDam(doc, st, "0, 3300,-1500,,700", 1000, 0);
        const auto t = on(doc, "Text", cad::EntityKind::Text);
        ASSERT_EQ(t.size(), 3u); // stops at the first empty part
        EXPECT_EQ(std::get<cad::TextData>(t[0]->data).text, "%%p0.000");
        EXPECT_EQ(std::get<cad::TextData>(t[1]->data).text, "+3.300");
        EXPECT_EQ(std::get<cad::TextData>(t[2]->data).text, "-1.500");
        // Each further part stands 15 + h higher: at h = 100 the third is at 138 + 2 x 115 = 368.
        EXPECT_DOUBLE_EQ(std::get<cad::TextData>(t[2]->data).position.y, 138 + 2 * (15 + h));
        const auto lines = on(doc, "Dimension", cad::EntityKind::Line);
        ASSERT_EQ(lines.size(), 5u);
        const auto& stem = std::get<cad::LineData>(lines[3]->data);
        EXPECT_DOUBLE_EQ(stem.end.y, 175 + 3 * h);
        const auto& under = std::get<cad::LineData>(lines[4]->data);
        // The underline's width is not proportional to the text height: 80, 100 and 150 give 300,
        // 400 and 500.
        EXPECT_DOUBLE_EQ(under.end.x, 1087.5 - 60 + w);
        const auto tri = on(doc, "Hatch", cad::EntityKind::Polyline);
        ASSERT_EQ(tri.size(), 1u);
        EXPECT_EQ(tri[0]->fill.style, cad::FillStyle::Solid);
    }
}

// `kind` and `f` together choose the end: arcs, a zig-zag on "NetCat", a plain line on "Bao", or
// nothing at all, as for kind 2 or f 3.
TEST(KhungDam, ColumnStubEnds) {
    struct Case {
        int kind, f;
        double c;
        int arcs, zigzags, lines;
        double firstX; // first zig-zag vertex
    };
    const Case cases[] = {
        {1, 0, 400, 3, 0, 0, 0}, {1, 2, 400, 0, 1, 0, -80}, {0, 0, 400, 0, 1, 0, -80}, {0, 0, 600, 0, 1, 0, -100},
        {0, 1, 400, 0, 0, 1, 0}, {2, 0, 400, 0, 0, 0, 0},   {0, 3, 400, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        cad::Document doc;
        kp::drawing::VeDauCotCat(doc, c.kind, c.c, 0, 0, c.f, 0);
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " f " << c.f << " c " << c.c);
        EXPECT_EQ(on(doc, "NetCat", cad::EntityKind::Arc).size(), static_cast<size_t>(c.arcs));
        const auto z = on(doc, "NetCat", cad::EntityKind::Polyline);
        ASSERT_EQ(z.size(), static_cast<size_t>(c.zigzags));
        EXPECT_EQ(on(doc, "Bao", cad::EntityKind::Line).size(), static_cast<size_t>(c.lines));
        if (!z.empty()) {
            const auto& v = std::get<cad::PolylineData>(z[0]->data).vertices;
            ASSERT_EQ(v.size(), 6u);
            EXPECT_DOUBLE_EQ(v[0].x, c.firstX);
            // The zig-zag grows with the column width only up to 500. A width of 400 gives a first
            // x of -400 / 5 = -80 and a height here of 100; 600 counts as 500 and gives -100 and
            // 125.
            EXPECT_DOUBLE_EQ(v[2].y, std::min(c.c, 500.0) / 4);
        }
    }
}

TEST(KhungDam, BreakLineAndBubble) {
    cad::Document doc;
    cad::Entity& e = kp::drawing::VeNetCat(doc, 700, 10, 0);
    EXPECT_EQ(e.layer, "NetCat");
    const auto& v = std::get<cad::PolylineData>(e.data).vertices;
    ASSERT_EQ(v.size(), 6u);
    // The line runs 100 past both ends of the 700 it is given, from -100 to 800, and its zig-zag
    // reaches 100 to the left of x = 10.
    EXPECT_DOUBLE_EQ(v[0].y, -100);
    EXPECT_DOUBLE_EQ(v[3].x, -90);
    EXPECT_DOUBLE_EQ(v[5].y, 800);

    TrangThaiVeDam st;
    st.CaoChuVe = 50;
    kp::drawing::VeTrucDam(doc, st, "", 0, 0);
    // An axis without a name gets no bubble: the one entity is still the break line.
    EXPECT_EQ(doc.count(), 1);
    kp::drawing::VeTrucDam(doc, st, "A", 0, 0);
    const auto c = on(doc, "Axis", cad::EntityKind::Circle);
    ASSERT_EQ(c.size(), 1u);
    // The radius is twice the text height, and the centre lies one radius below the given point,
    // so the circle touches that point from below.
    EXPECT_DOUBLE_EQ(std::get<cad::CircleData>(c[0]->data).radius, 100);
    EXPECT_DOUBLE_EQ(std::get<cad::CircleData>(c[0]->data).center.y, -100);
    EXPECT_EQ(texts(doc), std::vector<std::string>{"A"});
}

TEST(KhungDam, HiddenBeamDrawsNothingAndKeepsItsRecord) {
    cad::Document doc;
    TrangThaiVeDam st;
    kp::Kdamlt b = frameTwoSpans();
    b.HienDam = false;
    b.Goi[0].bgt = 0; // would be cleared on a drawn beam
    const kp::Kdamlt before = b;
    // The level comes back as it was passed in, so a hidden beam takes up no height.
    EXPECT_DOUBLE_EQ(kp::drawing::VeChiTietDam(doc, st, 0, b, 0, 1234), 1234);
    EXPECT_EQ(doc.count(), 0);
    EXPECT_EQ(b, before);
}

TEST(KhungDam, FrameOfTwoSpans) {
    cad::Document doc;
    TrangThaiVeDam st;
    st.CDaiTrucTren = 300;
    st.CDaiTrucDuoi = 550;
    kp::Kdamlt b = frameTwoSpans();
    // Sized before `zone` takes references to the elements. Each zone's stations count from the
    // start axis of its own span, so 4500 lies past the end of the 4000 span.
    b.ThDai.resize(3);
    auto zone = [](kp::KThDaiMC& z, int span, double s, double e, double ud) {
        z.DK = 8;
        z.UD = ud;
        z.TDThep[0] = {span, s};
        z.TDThep[1] = {span, e};
    };
    zone(b.ThDai[0], 1, 150, 2150, 150);  // exactly a third of 6000
    zone(b.ThDai[1], 1, 2150, 4850, 200); // longer than a third
    zone(b.ThDai[2], 2, 150, 4500, 100);  // beyond its span: ends the scan of span 2
    // The level rises by 1650 + 300 + 1400, from 1000 to 4350.
    EXPECT_DOUBLE_EQ(kp::drawing::VeChiTietDam(doc, st, 300, b, 0, 1000), 1000 + 3 * 550 + 300 + 1400);

    const auto dims = dimTexts(doc);
    EXPECT_TRUE(has(dims, "6000"));
    EXPECT_TRUE(has(dims, "4000"));
    EXPECT_TRUE(has(dims, "2000"));
    // Each callout counts its zone's stirrups: 2000 / 150 gives 13 gaps and 14 stirrups, 2700 / 200 13 gaps
    // and 14 stirrups from 2150 (the first zone's last stirrup stands at 2100, so none is shared).
    EXPECT_TRUE(has(dims, "2700(14%%C8a200)"));
    // Here 4350 is the length of the third zone, 4500 - 150. That it equals the level returned
    // above is chance.
    EXPECT_FALSE(has(dims, "4350"));
    const auto t = texts(doc);
    // A zone of up to a third of the span writes its stirrups as a separate text beside the plain
    // "2000"; a longer one puts length and stirrups together on the dimension, so its callout must
    // be missing from the texts.
    EXPECT_TRUE(has(t, "(14%%C8a150)"));
    EXPECT_FALSE(has(t, "(14%%C8a200)"));
    EXPECT_TRUE(has(t, "+3.300"));
    for (const char* a : {"A", "B", "C"})
        EXPECT_TRUE(has(t, a)) << a;
    EXPECT_EQ(on(doc, "Axis", cad::EntityKind::Line).size(), 3u);

    // Title and length carry the beam's index beyond one byte, as tag and label.
    const auto ids = on(doc, "TextID", cad::EntityKind::Text);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(std::get<cad::TextData>(ids[0]->data).text, "%%uDẦM D1 (SL: 3)");
    // Measured between the outer column faces: 150 + 6000 + 4000 + 150.
    EXPECT_EQ(std::get<cad::TextData>(ids[1]->data).text, "(L= 10300)");
    for (const cad::Entity* e : ids) {
        EXPECT_EQ(std::get<cad::TextData>(e->data).tag, "300");
        EXPECT_EQ(e->label, "300");
        EXPECT_EQ(e->color, 4);
        EXPECT_EQ(std::get<cad::TextData>(e->data).style, "DTHoa");
    }
    EXPECT_DOUBLE_EQ(std::get<cad::TextData>(ids[0]->data).position.y, 1000 - 550 - 700 - 800);

    // Outline between the column faces: top 1000, soffit 500.
    EXPECT_TRUE(hasLine(doc, 150, 1000, 5850, 1000));
    EXPECT_TRUE(hasLine(doc, 150, 500, 5850, 500));
    EXPECT_TRUE(hasLine(doc, 6150, 1000, 9850, 1000));
    EXPECT_TRUE(hasLine(doc, 6150, 500, 9850, 500));
}

TEST(KhungDam, NoCountWritesOneAboveAndFreeEndsLoseTheirOffsets) {
    cad::Document doc;
    TrangThaiVeDam st;
    kp::Kdamlt b = frameTwoSpans();
    b.sld = 0;
    b.Goi[0] = kp::Kgoi{};
    b.Goi[0].dxgt = 120; // no column: the offset goes
    b.Goi[0].TKT = "A";
    kp::drawing::VeChiTietDam(doc, st, 0, b, 0, 0);
    // A drawn beam is corrected in place: the caller's own record loses the offset, unlike the
    // hidden beam's.
    EXPECT_DOUBLE_EQ(b.Goi[0].dxgt, 0);
    const auto ids = on(doc, "TextID", cad::EntityKind::Text);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(std::get<cad::TextData>(ids[0]->data).text, "%%uDẦM D1 (SL: 1)");
    // With a count of 0 the title stands 800 above the level that a counted beam's title stands
    // 800 below, and it reads as one beam.
    EXPECT_DOUBLE_EQ(std::get<cad::TextData>(ids[0]->data).position.y, -st.CDaiTrucDuoi - 700 + 800);
    // Length from the free start to the last column's outer face.
    EXPECT_EQ(std::get<cad::TextData>(ids[1]->data).text, "(L= 10150)");
}

TEST(KhungDam, TopFaceSteps) {
    // Span 2 lies 200 lower, no upper column at the middle support: the first top line ends at the lower
    // column's right face and a step joins the two tops there.
    cad::Document doc;
    TrangThaiVeDam st;
    kp::Kdamlt b = frameTwoSpans();
    b.Nhip[1].CanMatDam = -200;
    // Width and offset both go, so only the lower column is left, with its right face at 6000 +
    // 150.
    b.Goi[1].bgt = 0;
    b.Goi[1].dxgt = 0;
    kp::drawing::VeChiTietDam(doc, st, 0, b, 0, 0);
    EXPECT_TRUE(hasLine(doc, 150, 0, 6150, 0));
    EXPECT_TRUE(hasLine(doc, 6150, -200, 6150, 0));
    EXPECT_TRUE(hasLine(doc, 6150, -200, 9850, -200));
}

namespace {

// One span of 6000, depth 500, top at the base level 0; the right support a 300 column centred on the axis.
kp::Kdamlt oneSpan(const kp::Kgoi& first) {
    kp::Kdamlt b = frameTwoSpans();
    b.Nhip.resize(1);
    // The supports are replaced as a whole, to stay one more than the single span left.
    b.Goi = {first, column(300, 150, "B")};
    return b;
}

// Upper and lower column set apart; a width of 0 means there is none. Offsets run to the left
// face: 400 with 250 spans -250 to 150.
kp::Kgoi upperLower(double bt, double dt, double bd, double dd) {
    kp::Kgoi g;
    g.bgt = bt;
    g.dxgt = dt;
    g.bgd = bd;
    g.dxgd = dd;
    return g;
}

} // namespace

TEST(KhungDam, BeamStartRules) {
    struct Line {
        double x1, y1, x2, y2;
    };
    struct Case {
        const char* name;
        kp::Kgoi first;
        bool secondaryPastAxis;
        std::vector<Line> lines;
    };
    // Where one column reaches further out than the other, a ledge joins their faces: at the
    // soffit, -500, under an upper column, and at the top, 0, over a lower one.
    const Case cases[] = {
        {"no column", kp::Kgoi{}, false, {{0, 0, 0, -500}}},
        {"no column, secondary beam past the axis",
         kp::Kgoi{},
         true,
         {{0, 0, -50, 0}, {0, -500, -50, -500}, {-50, 0, -50, -500}}},
        {"upper only", upperLower(300, 150, 0, 0), false, {{0, -500, -150, -500}, {-150, -500, -150, 300}}},
        {"lower only", upperLower(0, 0, 300, 150), false, {{0, 0, -150, 0}, {-150, 0, -150, -700}}},
        {"both flush", upperLower(300, 150, 300, 150), false, {{-150, 0, -150, 300}, {-150, 0, -150, -700}}},
        {"upper further", upperLower(400, 250, 300, 150), false, {{-250, -500, -150, -500}, {-250, -500, -250, 300}}},
        {"lower further", upperLower(300, 150, 400, 250), false, {{-150, 0, -250, 0}, {-250, 0, -250, -700}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cad::Document doc;
        TrangThaiVeDam st;
        // Sets the depth to which the lower column's lines run, the -700 in the cases.
        st.CDaiTrucDuoi = 700;
        kp::Kdamlt b = oneSpan(c.first);
        if (c.secondaryPastAxis) {
            kp::KDamPhu dp;
            // Centred 50 past the axis and 200 wide, it reaches from -50 to 150, so the beam
            // starts at -50 instead of 0.
            dp.dx = 50;
            dp.bdp = 200;
            dp.hdp = 400;
            b.Nhip[0].damphu.push_back(dp);
        }
        kp::drawing::VeChiTietDam(doc, st, 0, b, 0, 0);
        for (const Line& l : c.lines)
            EXPECT_TRUE(hasLine(doc, l.x1, l.y1, l.x2, l.y2)) << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2;
        // Flush columns need no joining line; a beam without columns is not closed at the axis when a
        // secondary beam carries it further.
        if (std::string(c.name) == "both flush") {
            EXPECT_FALSE(hasLine(doc, -150, 0, -150, -500));
        }
        if (c.secondaryPastAxis) {
            EXPECT_FALSE(hasLine(doc, 0, 0, 0, -500));
        }
    }
}

TEST(KhungDam, SlabLinesBrokenAtSecondaryBeams) {
    cad::Document doc;
    TrangThaiVeDam st;
    kp::Kdamlt b = oneSpan(column(300, 150, "A"));
    b.Nhip[0].LoaiTietDien.DaySanTrai = 100; // slab flush with the top: only its bottom line shows
    for (double dx : {3000.0, 4500.0}) {
        kp::KDamPhu dp;
        dp.dx = dx;
        dp.bdp = 200;
        dp.hdp = 400;
        b.Nhip[0].damphu.push_back(dp);
    }
    kp::drawing::VeChiTietDam(doc, st, 0, b, 0, 0);
    const auto rects = on(doc, "Hidden", cad::EntityKind::Rect);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0]->fill.style, cad::FillStyle::Pattern);
    EXPECT_EQ(rects[0]->fill.pattern, "ANSI31");
    EXPECT_DOUBLE_EQ(rects[0]->fill.scale, 25);
    const auto lines = on(doc, "Hidden", cad::EntityKind::Line);
    ASSERT_EQ(lines.size(), 2u); // the first secondary beam does not break the line
    const auto& a = std::get<cad::LineData>(lines[0]->data);
    const auto& c = std::get<cad::LineData>(lines[1]->data);
    EXPECT_DOUBLE_EQ(a.start.x, -150);
    // The second secondary beam covers 4500 - 100 to 4500 + 100, which leaves the gap from 4400 to
    // 4600. The pieces end at the outer column faces, -150 and 6150.
    EXPECT_DOUBLE_EQ(a.end.x, 4400);
    EXPECT_DOUBLE_EQ(a.start.y, -100);
    EXPECT_DOUBLE_EQ(c.start.x, 4600);
    EXPECT_DOUBLE_EQ(c.end.x, 6150);
}

TEST(KhungDam, LowerColumnWidthsAndStubEnds) {
    cad::Document doc;
    TrangThaiVeDam st;
    st.CDaiTrucDuoi = 700;
    kp::Kdamlt b = oneSpan(upperLower(0, 0, 400, 100));
    b.Goi[0].KCotDuoi = 1; // round, shape 0: arcs
    kp::drawing::VeChiTietDam(doc, st, 0, b, 0, 0);
    std::vector<std::pair<double, double>> widths; // measured face x, dimension line y
    for (int i = 0; i < doc.count(); ++i)
        if (auto* d = std::get_if<cad::DimensionData>(&doc.item(i).data))
            if (d->p1.x == 0 && d->p1.y == -700)
                widths.push_back({d->p2.x, d->location.y});
    ASSERT_EQ(widths.size(), 3u); // with the span dimension from the first axis
    // std::count compares the doubles exactly, so the drawing must use 466.667 with just these
    // decimals.
    EXPECT_TRUE(std::count(widths.begin(), widths.end(), std::pair{300.0, -700 - 466.667}));
    EXPECT_TRUE(std::count(widths.begin(), widths.end(), std::pair{-100.0, -1400.0}));
    // Three arcs make one round stub. The first support has no upper column, so only its lower one
    // adds any.
    EXPECT_EQ(on(doc, "NetCat", cad::EntityKind::Arc).size(), 3u);
    EXPECT_EQ(on(doc, "NetCat", cad::EntityKind::Polyline).size(), 2u); // both stubs of the last support
}
