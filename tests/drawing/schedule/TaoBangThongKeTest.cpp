#include "drawing/schedule/TaoBangThongKe.h"

#include "drawing/beams/ThepDaiDam.h"
#include "drawing/services/ThepDaiVung.h"

#include <gtest/gtest.h>

#include <vector>

namespace kp::drawing {
namespace {

// A beam of spans of the given lengths, section 220 x 500, cover 25.
Kdamlt beam(const std::string& name, std::initializer_list<double> spans) {
    Kdamlt d;
    d.Ten = name;
    d.sld = 2;
    d.LopBVDam = 25;
    for (double L : spans) {
        KNhip n;
        n.ChieuDaiNhip = L;
        n.LoaiTietDien.Rong = 220;
        n.LoaiTietDien.Cao = 500;
        d.Nhip.push_back(n);
    }
    return d;
}

KThepDC bar(int SH, int DK, int ST, int ktt, KTDThep a, KTDThep b) {
    KThepDC t;
    t.SH = SH;
    t.DK = DK;
    t.ST = ST;
    t.ktt = ktt;
    t.TDThep = {a, b};
    return t;
}

KThDaiMC zone(int SH, int DK, double UD, KTDThep a, KTDThep b) {
    KThDaiMC z;
    z.SH = SH;
    z.DK = DK;
    z.UD = UD;
    z.TDThep = {a, b};
    return z;
}

TEST(TaoBangThongKeDam, BarKindsGiveShapesAndLengthsAlongTheSpans) {
    Kdamlt d = beam("D1", {4000, 5000});
    // Span 1 at 100 to span 2 at 4900: 3900 + 4900 = 8800.
    d.ThepDuoi.push_back(bar(1, 16, 2, 1, {1, 100}, {2, 4900}));
    KThepDC leg = bar(2, 18, 2, 3, {1, 0}, {1, 3000});
    leg.lneo = {300.4, 450.6};
    d.ThepDuoi.push_back(leg);
    KThepDC two = bar(3, 20, 3, 4, {1, 0}, {2, 5000});
    two.lneo = {300.5, 301.5};
    d.ThepTren.push_back(two);
    KThepDC cranked = bar(4, 16, 1, 5, {1, 0}, {1, 4000});
    cranked.TDThepVB = {KTDThep{1, 500}, KTDThep{1, 900}, KTDThep{1, 3100}, KTDThep{1, 3600.5}};
    d.ThepDuoi.push_back(cranked);
    KThepDC odd = bar(5, 12, 2, 7, {1, 0}, {1, 1000}); // a kind without a shape: a straight bar
    d.ThepTren.push_back(odd);
    d.ThepCT.push_back(bar(6, 12, 2, 1, {2, 0}, {2, 5000}));

    const KBangThongKe b = TaoBangThongKeDam({{d}}, 30);
    ASSERT_EQ(b.ArrCauKien.size(), 1u);
    const KCauKien& ck = b.ArrCauKien[0];
    EXPECT_EQ(ck.TenCauKien, "Dầm D1");
    EXPECT_EQ(ck.SoluongCK, 2);
    ASSERT_EQ(ck.ArrThanhThep.size(), 6u);
    const auto& r = ck.ArrThanhThep;
    // Bottom bars first, then top bars, then side bars.
    EXPECT_EQ(r[0].KTT, 1);
    EXPECT_EQ(r[0].L2, 8800);
    EXPECT_EQ(r[0].SH, "1");
    EXPECT_EQ(r[0].ThepNoi, 30);
    EXPECT_EQ(r[0].LoaiThep, "Thep bt");
    EXPECT_EQ(r[1].KTT, 5);
    EXPECT_EQ(r[1].L2, 3000);
    EXPECT_DOUBLE_EQ(r[1].L1, 450.6); // the leg at the end, not rounded
    EXPECT_EQ(r[2].KTT, 27);
    EXPECT_EQ(r[2].L3, 4000);
    EXPECT_DOUBLE_EQ(r[2].L1, 400);
    EXPECT_DOUBLE_EQ(r[2].L2, 500.5);
    EXPECT_EQ(r[3].KTT, 8);
    EXPECT_EQ(r[3].L2, 9000);
    EXPECT_EQ(r[3].L1, 300); // 300.5 and 301.5 rounded half to even
    EXPECT_EQ(r[3].L3, 302);
    EXPECT_EQ(r[3].SoThanh, 3);
    EXPECT_EQ(r[4].KTT, 1);
    EXPECT_EQ(r[4].L2, 1000);
    EXPECT_EQ(r[5].KTT, 1);
    EXPECT_EQ(r[5].L2, 5000);
    EXPECT_EQ(r[5].SoThanh, 4); // two levels of side bars, one bar on each face
    for (const KThanhThep& t : r) {
        EXPECT_EQ(t.L4, 0);
        EXPECT_EQ(t.M, 0);
    }
}

// A bar with one leg is listed with the leg the elevation bends, whatever the anchorage kept at its other end.
TEST(TaoBangThongKeDam, OneLegBarsTakeTheLegOfTheirBentEnd) {
    Kdamlt d = beam("D1", {4000});
    KThepDC start = bar(1, 16, 2, 2, {1, 0}, {1, 3000});
    start.lneo = {300, 450};
    KThepDC end = bar(2, 16, 2, 3, {1, 1000}, {1, 4000});
    end.lneo = {450, 300};
    d.ThepDuoi = {start, end};
    const KBangThongKe table = TaoBangThongKeDam({{d}}, 30);
    const auto& r = table.ArrCauKien.at(0).ArrThanhThep;
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].L1, 300);
    EXPECT_EQ(r[1].L1, 300);
}

TEST(TaoBangThongKeDam, BeamWithoutBottomBarsIsListedWithItsTopBarsAndStirrups) {
    Kdamlt withTop = beam("D2", {3000});
    withTop.ThepTren.push_back(bar(1, 16, 2, 1, {1, 0}, {1, 3000}));
    withTop.ThDai.push_back(zone(2, 6, 150, {1, 0}, {1, 3000}));
    const Kdamlt empty = beam("D3", {3000});
    const KBangThongKe b = TaoBangThongKeDam({{withTop, empty}}, 30);
    ASSERT_EQ(b.ArrCauKien.size(), 1u);
    EXPECT_EQ(b.ArrCauKien[0].TenCauKien, "Dầm D2");
    ASSERT_EQ(b.ArrCauKien[0].ArrThanhThep.size(), 2u);
    const KThanhThep& dai = b.ArrCauKien[0].ArrThanhThep[1];
    EXPECT_EQ(dai.KTT, 13);
    EXPECT_EQ(dai.SoThanh, 21); // 3000 / 150 = 20 gaps: 21 stirrups
    EXPECT_EQ(dai.L1, 170);
    EXPECT_EQ(dai.L2, 450);
    EXPECT_EQ(dai.M, 60); // from diameter 6 for beams
}

TEST(TaoBangThongKeDam, RowsMergeBelowOneMillimetre) {
    const auto cranked = [](int SH, double t3) {
        KThepDC c = bar(SH, 16, 2, 5, {1, 0}, {1, 4000});
        c.TDThepVB = {KTDThep{1, 500}, KTDThep{1, 900}, KTDThep{1, 3100}, KTDThep{1, t3}};
        return c;
    };
    struct Case {
        double second;
        size_t rows;
    };
    for (const Case c : {Case{3600.5, 1}, Case{3601, 2}}) {
        Kdamlt d = beam("D1", {4000});
        d.ThepDuoi = {cranked(1, 3600), cranked(1, c.second)};
        const KBangThongKe b = TaoBangThongKeDam({{d}}, 30);
        ASSERT_EQ(b.ArrCauKien[0].ArrThanhThep.size(), c.rows) << c.second;
        EXPECT_EQ(b.ArrCauKien[0].ArrThanhThep[0].SoThanh, c.rows == 1 ? 4 : 2);
    }
    // A top bar joins an earlier bottom row of equal mark, diameter and length, whatever its shape; a different
    // mark stays apart.
    Kdamlt d = beam("D1", {4000});
    d.ThepDuoi.push_back(bar(1, 16, 2, 1, {1, 0}, {1, 4000}));
    KThepDC top = bar(1, 16, 3, 2, {1, 0}, {1, 4000});
    top.lneo = {300, 300};
    d.ThepTren.push_back(top);
    d.ThepTren.push_back(bar(2, 16, 3, 1, {1, 0}, {1, 4000}));
    const KBangThongKe b = TaoBangThongKeDam({{d}}, 30);
    ASSERT_EQ(b.ArrCauKien[0].ArrThanhThep.size(), 2u);
    EXPECT_EQ(b.ArrCauKien[0].ArrThanhThep[0].SoThanh, 5);
    EXPECT_EQ(b.ArrCauKien[0].ArrThanhThep[0].KTT, 1);
}

TEST(TaoBangThongKeDam, BarLengthsRoundHalfToEven) {
    Kdamlt d = beam("D1", {6000});
    d.ThepDuoi.push_back(bar(1, 16, 2, 1, {1, 0}, {1, 2500.5}));
    d.ThepDuoi.push_back(bar(2, 16, 2, 1, {1, 0}, {1, 2501.5}));
    const KBangThongKe b = TaoBangThongKeDam({{d}}, 30);
    EXPECT_EQ(b.ArrCauKien[0].ArrThanhThep[0].L2, 2500);
    EXPECT_EQ(b.ArrCauKien[0].ArrThanhThep[1].L2, 2502);
}

TEST(TaoBangThongKeDam, HangerStirrupsJoinAStirrupRowOfTheirDiameterAndSidesWhateverTheMark) {
    Kdamlt d = beam("D1", {4000, 4000});
    d.ThepDuoi.push_back(bar(1, 16, 2, 1, {1, 0}, {2, 4000}));
    d.ThDai.push_back(zone(7, 8, 200, {1, 0}, {1, 4000}));
    KDamPhu dp;
    dp.dx = 2000;
    dp.ThepGC = {3, 3, 8, 50};
    d.Nhip[1].damphu.push_back(dp);
    KDamPhu other;
    other.dx = 3000;
    other.ThepGC = {2, 0, 10, 50};
    d.Nhip[1].damphu.push_back(other);
    KDamPhu none;
    none.ThepGC = {0, 0, 8, 50};
    d.Nhip[0].damphu.push_back(none);
    const KBangThongKe b = TaoBangThongKeDam({{d}}, 30);
    const auto& r = b.ArrCauKien[0].ArrThanhThep;
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1].SH, "7");
    EXPECT_EQ(r[1].SoThanh, 21 + 6);
    EXPECT_EQ(r[2].SH, "1");
    EXPECT_EQ(r[2].DK, 10);
    EXPECT_EQ(r[2].SoThanh, 2);
    EXPECT_EQ(r[2].KTT, 13);
    EXPECT_EQ(r[2].L1, 170);
    EXPECT_EQ(r[2].M, 60);
}

// Side bars are listed on both faces, and their ties (drawn in every section with side bars as the stirrup's
// mark with "A", Ø8 at 300) get a row of their own per mark: a single tie across the stirrup's width, counted at
// 300 along the zones each level runs through.
TEST(TaoBangThongKeDam, SideBarsOnBothFacesAndTheirTiesByStirrupMark) {
    Kdamlt d = beam("D1", {6000, 5000});
    d.Nhip[1].LoaiTietDien.Rong = 300;
    d.ThepDuoi.push_back(bar(1, 18, 2, 1, {1, 0}, {2, 5000}));
    // Two levels over span 1, one over span 2.
    d.ThepCT.push_back(bar(2, 16, 2, 1, {1, -150}, {1, 6150}));
    d.ThepCT.push_back(bar(3, 16, 1, 1, {2, -150}, {2, 5150}));
    d.ThDai = {zone(7, 8, 150, {1, 200}, {1, 1700}), zone(8, 8, 200, {1, 1700}, {1, 4300}),
               zone(7, 8, 150, {1, 4300}, {1, 5800}), zone(7, 8, 150, {2, 200}, {2, 4800})};
    const KBangThongKe b = TaoBangThongKeDam({{d}}, 30);
    const auto& r = b.ArrCauKien.at(0).ArrThanhThep;
    const auto row = [&](const std::string& SH, int KTT) -> const KThanhThep* {
        for (const KThanhThep& t : r)
            if (t.SH == SH && t.KTT == KTT) return &t;
        return nullptr;
    };
    ASSERT_NE(row("2", ThepThang), nullptr);
    EXPECT_EQ(row("2", ThepThang)->SoThanh, 4);
    EXPECT_EQ(row("2", ThepThang)->L2, 6300);
    ASSERT_NE(row("3", ThepThang), nullptr);
    EXPECT_EQ(row("3", ThepThang)->SoThanh, 2);
    // Span 1, 200 to 5800 at 300: 6 positions in the first zone, 8 in the middle one, 5 in the last, two levels
    // each; span 2, 200 to 4800: 16 positions, one level, wider.
    const KThanhThep* ends = row("7A", ThepDaiDon);
    const KThanhThep* middle = row("8A", ThepDaiDon);
    ASSERT_NE(ends, nullptr);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(ends->SoThanh, 2 * (6 + 5));
    EXPECT_EQ(middle->SoThanh, 2 * 8);
    for (const KThanhThep* t : {ends, middle}) {
        EXPECT_EQ(t->DK, 8);
        EXPECT_EQ(t->L1, 170); // 220 less two covers of 25, the stirrup's width
        EXPECT_EQ(t->M, 60);
        EXPECT_EQ(t->ThepNoi, 30);
    }
    int wide = 0;
    for (const KThanhThep& t : r)
        if (t.KTT == ThepDaiDon && t.SH == "7A" && t.L1 == 250) wide += t.SoThanh;
    EXPECT_EQ(wide, 16);
    // The ties come after every other row; a beam without side bars has none.
    EXPECT_EQ(r.back().KTT, ThepDaiDon);
    d.ThepCT.clear();
    for (const KThanhThep& t : TaoBangThongKeDam({{d}}, 30).ArrCauKien.at(0).ArrThanhThep)
        EXPECT_NE(t.KTT, ThepDaiDon) << t.SH;
}

// The stirrups of the elevation (zone stirrups and hangers, one vertical line each) are the stirrups the
// schedule lists, wherever the secondary beams stand: inside a zone, on two zones' shared end, beyond the zones,
// in either span, with hangers on one side or both.
TEST(TaoBangThongKeDam, ScheduledStirrupsAreTheLinesOfTheElevation) {
    struct Sec {
        int span;
        double dx;
        int left, right;
    };
    struct Case {
        const char* name;
        std::vector<Sec> secondary;
    };
    const Case cases[] = {
        {"none", {}},
        {"both sides mid-span", {{1, 2500, 3, 3}}},
        {"left only", {{1, 2500, 3, 0}}},
        {"right only", {{2, 2000, 0, 2}}},
        {"on the end of the first zone", {{1, 1200, 2, 2}}},
        {"just past a zone's end", {{1, 1350, 2, 2}}},
        {"two in a span and one in the next", {{1, 1800, 2, 2}, {1, 3200, 2, 2}, {2, 2000, 1, 1}}},
    };
    for (const Case& cs : cases) {
        Kdamlt d = beam("D1", {5000, 4000});
        d.ThepDuoi.push_back(bar(1, 16, 2, 1, {1, 0}, {2, 4000}));
        // Per span: 1200 at 100 from the support, the middle at 200, 1200 at 100 to the next support.
        for (int n = 1; n <= 2; ++n) {
            const double L = d.Nhip[static_cast<std::size_t>(n - 1)].ChieuDaiNhip;
            d.ThDai.push_back(zone(3, 8, 100, {n, 0}, {n, 1200}));
            d.ThDai.push_back(zone(4, 8, 200, {n, 1200}, {n, L - 1200}));
            d.ThDai.push_back(zone(3, 8, 100, {n, L - 1200}, {n, L}));
        }
        for (const Sec& s : cs.secondary) {
            KDamPhu dp;
            dp.dx = s.dx;
            dp.bdp = 220;
            dp.ThepGC = {s.left, s.right, 8, 50};
            d.Nhip[static_cast<std::size_t>(s.span - 1)].damphu.push_back(dp);
        }
        TrangThaiVeDam st;
        st.ToaDoGoi = {0, 5000, 9000};
        cad::Document doc;
        VeThepDaiDam(doc, st, d, 0);
        int lines = 0;
        for (int i = 0; i < doc.count(); ++i)
            if (const auto* l = doc.item(i).as<cad::LineData>();
                l && doc.item(i).layer == "Steel" && l->start.x == l->end.x)
                ++lines;
        int scheduled = 0;
        const KBangThongKe table = TaoBangThongKeDam({{d}}, 30);
        for (const KThanhThep& r : table.ArrCauKien.at(0).ArrThanhThep)
            if (r.KTT == ThepDaiKin) scheduled += r.SoThanh;
        int hangers = 0;
        for (const Sec& s : cs.secondary) hangers += s.left + s.right;
        EXPECT_EQ(scheduled, lines) << cs.name;
        EXPECT_EQ(ThepTreoDam(d).size(), cs.secondary.size()) << cs.name;
        EXPECT_GT(lines, hangers) << cs.name;
    }
}

// --- columns

KThep colBar(int idh, int idc, int dk, int shi) {
    KThep t;
    t.idh = static_cast<std::uint8_t>(idh);
    t.idc = static_cast<std::uint8_t>(idc);
    t.dk = dk;
    t.shi = shi;
    return t;
}

KThepDai tie(int kieu, int dk, int kct, int shi, std::array<double, 4> xs, std::array<double, 4> ys) {
    KThepDai t;
    t.kieu = static_cast<std::uint8_t>(kieu);
    t.dk = dk;
    t.kct = kct;
    t.shi = shi;
    t.xVe = xs;
    t.yVe = ys;
    return t;
}

// Storeys of 3600 and 3300 (the first standing for `n1` storeys); one column "C1" with a 300 x 400 section
// in both holding a face of four bars of 20 on row 1 and a closed stirrup of diameter 8.
KDuLieuCot columns(int KieuNoiThep, int n1 = 1) {
    KDuLieuCot c;
    c.KieuNoiThep = KieuNoiThep;
    c.TiLeMC = 2;
    c.mttang = {Ktang{}, Ktang{"T1", n1, 3600}, Ktang{"T2", 1, 3300}};
    c.sotang = 2;
    KCOT cot;
    cot.tencot = "C1";
    cot.sl = 3;
    KmcThepCot s;
    s.bmc = 300;
    s.hmc = 400;
    s.a = 25;
    s.Thep = {KThep{}};
    for (int j = 1; j <= 4; ++j) s.Thep.push_back(colBar(1, j, 20, 1));
    s.Thep.push_back(colBar(2, 1, 20, 1));
    s.Thepdai = {KThepDai{}, tie(0, 8, 200, 2, {0, 500, 500, 0}, {0, 0, 700, 700})};
    cot.MCthep = {KmcThepCot{}, s, s};
    c.mtcot = {KCOT{}, cot};
    c.socot = 1;
    return c;
}

TEST(TaoBangThongKeCot, SpliceAtTheFootStraightBarsBelowBentBarsInTheTopStorey) {
    const KBangThongKe b = TaoBangThongKeCot(columns(1), 30);
    ASSERT_EQ(b.ArrCauKien.size(), 1u);
    EXPECT_EQ(b.ArrCauKien[0].TenCauKien, "Cột C1");
    EXPECT_EQ(b.ArrCauKien[0].SoluongCK, 3);
    const auto& r = b.ArrCauKien[0].ArrThanhThep;
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].KTT, 1);
    EXPECT_EQ(r[0].L2, 4200);
    EXPECT_EQ(r[0].SoThanh, 5);
    EXPECT_EQ(r[1].KTT, 13);
    EXPECT_EQ(r[1].L1, 250); // 500 drawn at scale 2
    EXPECT_EQ(r[1].L2, 350);
    EXPECT_EQ(r[1].M, 60);
    // 3600 / 200: 19 stirrups, the last on the floor above, where the upper storey's first stands (counted
    // once); 3300 / 200: 16 gaps and 17 stirrups.
    EXPECT_EQ(r[1].SoThanh, 18 + 17);
    EXPECT_EQ(r[2].KTT, 5);
    EXPECT_EQ(r[2].L2, 3300);
    EXPECT_EQ(r[2].L1, 600);
}

TEST(TaoBangThongKeCot, StoreyGroupMultipliesBarAndStirrupCounts) {
    const KBangThongKe b = TaoBangThongKeCot(columns(1, 3), 30);
    const auto& r = b.ArrCauKien[0].ArrThanhThep;
    EXPECT_EQ(r[0].SoThanh, 15);
    EXPECT_EQ(r[1].SoThanh, 19 * 3 - 3 + 17); // the three storeys' tops shared with the storey above
}

TEST(TaoBangThongKeCot, StaggeredSpliceTopBarsTakeTheLengthOfTheirAlternatePosition) {
    const KBangThongKe b = TaoBangThongKeCot(columns(2), 30);
    const auto& r = b.ArrCauKien[0].ArrThanhThep;
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].KTT, 1);
    EXPECT_EQ(r[0].L2, 4250);
    EXPECT_EQ(r[0].SoThanh, 5);
    // Top storey, face of four bars: the ends and the bar of row 2 (inside the face of column 1... at its
    // middle rows) stand at alternate positions, the two middle bars not.
    EXPECT_EQ(r[2].KTT, 5);
    EXPECT_EQ(r[2].L2, 1800 + 3300 + 900);
    EXPECT_EQ(r[2].L1, 600);
    EXPECT_EQ(r[3].L2, 1800 + 3300 - 100);
    EXPECT_EQ(r[2].SoThanh + r[3].SoThanh, 5);
    EXPECT_EQ(r[3].SoThanh, 2);
    // The same function gives the marks' lengths.
    const ThepDocCot top = ChieuDaiThepDocCot(2, false, ThepCotViTriLe(1, 2, 2, 4), 3600, 3300, 0, 20);
    EXPECT_EQ(top.L2, r[3].L2);
}

TEST(ThepCotViTriLe, FacesAlternateSymmetricallyWithBothEndsTrue) {
    const auto face = [](int n) {
        std::string s;
        for (int k = 1; k <= n; ++k) s += ThepCotViTriLe(1, k, 3, n) ? 'T' : 'F';
        return s;
    };
    EXPECT_EQ(face(4), "TFFT");
    EXPECT_EQ(face(5), "TFTFT");
    EXPECT_EQ(face(6), "TFTTFT");
    EXPECT_TRUE(ThepCotViTriLe(2, 2, 3, 3)); // inside the section
    EXPECT_FALSE(ThepCotViTriLe(2, 1, 4, 3)); // on the first column, row 2 of 4
}

TEST(TaoBangThongKeCot, StirrupKindsHooksAndColumnsWithoutSteel) {
    KDuLieuCot c = columns(1);
    KmcThepCot& s = c.mtcot[1].MCthep[1];
    s.Thep = {KThep{}};
    s.Thepdai = {KThepDai{},
                 tie(0, 6, 150, 3, {0, 500, 500, 0}, {0, 0, 700, 700}),
                 tie(1, 8, 150, 4, {0, 0, 0, 0}, {0, 520, 0, 0}),
                 tie(2, 10, 150, 5, {}, {}),
                 tie(3, 10, 150, 6, {}, {})};
    c.mtcot[1].MCthep[2] = KmcThepCot{};
    KCOT bare;
    bare.tencot = "C2";
    bare.sl = 1;
    bare.MCthep = {KmcThepCot{}, KmcThepCot{}, KmcThepCot{}};
    c.mtcot.push_back(bare);
    const KBangThongKe b = TaoBangThongKeCot(c, 30);
    ASSERT_EQ(b.ArrCauKien.size(), 2u);
    const auto& r = b.ArrCauKien[0].ArrThanhThep;
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].KTT, 13);
    EXPECT_EQ(r[0].M, 50);
    EXPECT_EQ(r[0].SoThanh, 25); // 3600 / 150, no storey above to share the top one with
    EXPECT_EQ(r[1].KTT, 2);
    EXPECT_EQ(r[1].L1, 260);
    EXPECT_EQ(r[1].M, 60);
    EXPECT_EQ(r[2].KTT, 15);
    EXPECT_EQ(r[2].D1, 250);
    EXPECT_EQ(b.ArrCauKien[1].TenCauKien, "Cột C2");
    EXPECT_TRUE(b.ArrCauKien[1].ArrThanhThep.empty());
}

} // namespace
} // namespace kp::drawing
