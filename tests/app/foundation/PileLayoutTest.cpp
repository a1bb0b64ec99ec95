// The automatic pile layout: counts, cap sizes and grid lines of all 25 patterns as a table checked by
// hand from the pattern rules, the worked examples, the diagonal step, the quarter turn, the given cap
// size, the refusals and a property that catches a mistyped pattern row.

#include "app/foundation/PileLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kp::foundation {
namespace {

using botricoc::ToaDoCoc;

NhapBoTriCoc nhap(int N, int k, int m, double b) {
    NhapBoTriCoc n;
    n.N = N;
    n.k = k;
    n.m = m;
    n.b = n.h = b;
    n.loaiCoc = "COC1";
    return n;
}

TEST(PileLayout, EveryCountGivesItsPilesCapAndGrid) {
    struct Row {
        int N;
        double x3, y3; // cap for k 3, m 1, b 300
        int gx, gy;    // grid lines x and y (both cases)
        double x2, y2; // cap for k 2, m 1, b 250
    };
    const Row rows[] = {
        {1, 600, 600, 1, 1, 500, 500},       {2, 1500, 600, 2, 1, 1000, 500},     {3, 1500, 1500, 2, 3, 1000, 1000},
        {4, 1500, 1500, 2, 2, 1000, 1000},   {5, 1880, 1880, 3, 3, 1210, 1210},   {6, 2400, 1500, 3, 2, 1500, 1000},
        {7, 2400, 2400, 3, 3, 1500, 1500},   {8, 3160, 1880, 5, 3, 1920, 1210},   {9, 2400, 2400, 3, 3, 1500, 1500},
        {10, 3160, 2780, 5, 4, 1920, 1710},  {11, 3160, 3160, 5, 5, 1920, 1920},  {12, 3300, 2400, 4, 3, 2000, 1500},
        {13, 3160, 3160, 5, 5, 1920, 1920},  {14, 4440, 2780, 7, 4, 2630, 1710},  {15, 4200, 2400, 5, 3, 2500, 1500},
        {16, 3300, 3300, 4, 4, 2000, 2000},  {17, 4440, 3680, 7, 5, 2630, 2210},  {18, 4440, 3160, 7, 5, 2630, 1920},
        {19, 4960, 3680, 7, 5, 2920, 2210},  {20, 4200, 3300, 5, 4, 2500, 2000},  {21, 5720, 3160, 9, 5, 3340, 1920},
        {22, 5720, 3160, 9, 5, 3340, 1920},  {23, 5720, 3160, 9, 5, 3340, 1920},  {24, 5100, 3300, 6, 4, 3000, 2000},
        {25, 4200, 4200, 5, 5, 2500, 2500},
    };
    for (const Row& r : rows) {
        const auto a = boTriCocTuDong(nhap(r.N, 3, 1, 300));
        ASSERT_TRUE(a) << r.N;
        EXPECT_EQ(a->boTri.LuoiCoc.size(), static_cast<std::size_t>(r.N) + 1) << r.N;
        EXPECT_EQ(a->boTri.LuoiCoc[0], (ToaDoCoc{0, 0}));
        EXPECT_DOUBLE_EQ(a->boTri.DaiX, r.x3) << r.N;
        EXPECT_DOUBLE_EQ(a->boTri.DaiY, r.y3) << r.N;
        EXPECT_EQ(a->LuoiCocX.size(), static_cast<std::size_t>(r.gx)) << r.N;
        EXPECT_EQ(a->LuoiCocY.size(), static_cast<std::size_t>(r.gy)) << r.N;
        const auto b = boTriCocTuDong(nhap(r.N, 2, 1, 250));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->boTri.LuoiCoc.size(), static_cast<std::size_t>(r.N) + 1);
        EXPECT_DOUBLE_EQ(b->boTri.DaiX, r.x2) << r.N;
        EXPECT_DOUBLE_EQ(b->boTri.DaiY, r.y2) << r.N;
        EXPECT_EQ(b->LuoiCocX.size(), static_cast<std::size_t>(r.gx)) << r.N;
        EXPECT_EQ(b->LuoiCocY.size(), static_cast<std::size_t>(r.gy)) << r.N;
    }
}

TEST(PileLayout, WorkedExamplesAndTheSinglePile) {
    const auto five = boTriCocTuDong(nhap(5, 3, 1, 300));
    ASSERT_TRUE(five);
    EXPECT_EQ(five->boTri.LuoiCoc, (std::vector<ToaDoCoc>{{0, 0}, {-640, 640}, {640, 640}, {0, 0}, {-640, -640},
                                                          {640, -640}}));
    EXPECT_EQ(five->LuoiCocX, (std::vector<double>{-640, 640, 0}));
    const auto four = boTriCocTuDong(nhap(4, 3, 1, 300));
    EXPECT_EQ(four->boTri.LuoiCoc,
              (std::vector<ToaDoCoc>{{0, 0}, {-450, 450}, {450, 450}, {-450, -450}, {450, -450}}));
    EXPECT_DOUBLE_EQ(four->boTri.DaiX, 1500);
    const auto one = boTriCocTuDong(nhap(1, 3, 2, 300));
    EXPECT_EQ(one->boTri.LuoiCoc, (std::vector<ToaDoCoc>{{0, 0}, {0, 0}}));
    EXPECT_DOUBLE_EQ(one->boTri.DaiX, 1200); // 2mb
    EXPECT_EQ(one->LuoiCocX, std::vector<double>{0});
    EXPECT_EQ(one->LuoiCocY, std::vector<double>{0});
    const auto three = boTriCocTuDong(nhap(3, 3, 1, 300));
    EXPECT_EQ(three->boTri.LuoiCoc, (std::vector<ToaDoCoc>{{0, 0}, {-450, 450}, {-450, -450}, {450, 0}}));
    EXPECT_EQ(five->boTri.bc, 300);
    EXPECT_EQ(five->boTri.LoaiCoc, "COC1");
    EXPECT_EQ(five->boTri.KCCoc, 3);
}

TEST(PileLayout, DiagonalStepIsTheNextMultipleOfFive) {
    struct Case {
        double s, L;
    };
    for (const Case c : {Case{900, 640}, Case{500, 355}, Case{4 * 290, 820}, Case{3 * 387, 825}, Case{2 * 583, 825},
                         Case{2 * 569, 805}}) {
        EXPECT_DOUBLE_EQ(buocCheo(c.s), c.L) << c.s;
    }
}

TEST(PileLayout, DirectionYTurnsThePatternAndTheCap) {
    NhapBoTriCoc n = nhap(6, 3, 1, 300);
    n.h = 400; // the edges keep their origin: x edge m·h, y edge m·b after the turn
    n.phuongY = true;
    const auto a = boTriCocTuDong(n);
    ASSERT_TRUE(a);
    const double s = 900;
    EXPECT_EQ(a->boTri.LuoiCoc, (std::vector<ToaDoCoc>{{0, 0},
                                                       {s / 2, -s},
                                                       {s / 2, 0},
                                                       {s / 2, s},
                                                       {-s / 2, -s},
                                                       {-s / 2, 0},
                                                       {-s / 2, s}}));
    EXPECT_DOUBLE_EQ(a->boTri.DaiX, s + 2 * 400);
    EXPECT_DOUBLE_EQ(a->boTri.DaiY, 2 * s + 2 * 300);
    EXPECT_EQ(a->boTri.bc, 300); // the pile rectangle is not turned
    EXPECT_EQ(a->boTri.hc, 400);
}

TEST(PileLayout, AGivenCapSizeIsKept) {
    NhapBoTriCoc n = nhap(9, 3, 1, 300);
    n.tuDongKichThuoc = false;
    n.daiX = 1.8 * 1000;
    n.daiY = 1.8 * 1000;
    const auto a = boTriCocTuDong(n);
    EXPECT_DOUBLE_EQ(a->boTri.DaiX, 1800);
    EXPECT_DOUBLE_EQ(a->boTri.DaiY, 1800);
    EXPECT_EQ(a->boTri.LuoiCoc[1], (ToaDoCoc{-900, 900})); // the piles keep their pattern
}

TEST(PileLayout, RefusedInputs) {
    EXPECT_FALSE(boTriCocTuDong(nhap(30, 3, 1, 300)));
    EXPECT_FALSE(boTriCocTuDong(nhap(0, 3, 1, 300)));
    EXPECT_FALSE(boTriCocTuDong(nhap(5, 0, 1, 300)));
    EXPECT_FALSE(boTriCocTuDong(nhap(5, 3, 0, 300)));
    EXPECT_FALSE(boTriCocTuDong(nhap(5, 3, 1, 0)));
    EXPECT_FALSE(boTriCocTuDong(nhap(5, kHeSoCocLonNhat + 1, 1, 300)));
    EXPECT_FALSE(boTriCocTuDong(nhap(5, 3, kHeSoCocLonNhat + 1, 300)));
}

// Widths a project file may hold: every one ends at once, refused unless it is a width a pile can have.
TEST(PileLayout, AnyPileWidthEndsAndOnlyRealOnesAreLaidOut) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double b : {inf, -inf, nan, 1e300, 9.1e15, 1e16, kKichThuocCocLonNhat + 1, -1.0}) {
        SCOPED_TRACE(b);
        for (int N = 1; N <= 25; ++N) {
            EXPECT_FALSE(boTriCocTuDong(nhap(N, 3, 1, b)));
            NhapBoTriCoc n = nhap(N, 3, 1, 300);
            n.h = b;
            EXPECT_FALSE(boTriCocTuDong(n));
        }
        (void)buocCheo(3 * b); // ends too
    }
    EXPECT_TRUE(boTriCocTuDong(nhap(25, kHeSoCocLonNhat, kHeSoCocLonNhat, kKichThuocCocLonNhat)));
    EXPECT_TRUE(std::isinf(buocCheo(inf)));
    EXPECT_EQ(std::fmod(buocCheo(1e12 + 3), 5.0), 0.0);
}

// A cap typed smaller than its piles ask: each pile that stands out of it, or nearer its edge than the
// layout's edge distance, by how much and along which direction.
TEST(PileLayout, PilesACapDoesNotHoldAreNamed) {
    // Five 300 mm piles at k 3: corners at ±640, the automatic cap 1880.
    const auto a = boTriCocTuDong(nhap(5, 3, 1, 300));
    ASSERT_TRUE(a);
    EXPECT_TRUE(botricoc::cocSatMep(a->boTri, a->boTri.DaiX, a->boTri.DaiY).empty());
    const std::vector<botricoc::CocSatMep> sat = botricoc::cocSatMep(a->boTri, 1500, 1500);
    ASSERT_EQ(sat.size(), 8u); // the four corner piles, in x and y; the middle pile is held
    for (const botricoc::CocSatMep& c : sat) {
        EXPECT_NE(c.so, 3);
        EXPECT_DOUBLE_EQ(c.ngoai, 40); // 640 + 150 − 750
        EXPECT_DOUBLE_EQ(c.canhMep, 110);
        EXPECT_DOUBLE_EQ(c.mep, 300);
    }
    EXPECT_EQ(sat[0], (botricoc::CocSatMep{1, 'X', 40, 110, 300}));
    EXPECT_EQ(sat[1], (botricoc::CocSatMep{1, 'Y', 40, 110, 300}));
    // 1800 holds every pile inside but nearer than 300 mm to the edge; in metres the text is in millimetres.
    const std::vector<botricoc::CocSatMep> gan = botricoc::cocSatMep(a->boTri, 1800, 1880);
    ASSERT_EQ(gan.size(), 4u);
    EXPECT_EQ(botricoc::canhBaoCocSatMep({sat[0]}, 1), "Cọc 1 nằm ngoài đài 40 mm theo phương X");
    EXPECT_EQ(botricoc::canhBaoCocSatMep({gan[0]}, 1),
              "Cọc 1 cách mép đài 260 mm theo phương X, nhỏ hơn khoảng cách mép 300 mm");
    const botricoc::TBoTriCoc m = botricoc::traVe(a->boTri, 1000);
    EXPECT_EQ(botricoc::canhBaoCocSatMep(botricoc::cocSatMep(m, 1.5, 1.88), 1000),
              "Cọc 1 nằm ngoài đài 40 mm theo phương X\rCọc 2 nằm ngoài đài 40 mm theo phương X\r"
              "Cọc 4 nằm ngoài đài 40 mm theo phương X\rCọc 5 nằm ngoài đài 40 mm theo phương X");
}

TEST(PileLayout, GridLinesCloserThanAThousandthAreOne) {
    EXPECT_EQ(luoiKhacNhau({5, 5.0005, -3, 5.002, -3}), (std::vector<double>{5, -3, 5.002}));
}

// For every count, spacing factor and pile size: no two piles closer than s − 1 mm, and every pile m·b
// inside the automatic cap in x and m·h in y.
TEST(PileLayout, PilesAreSpacedAndInsideTheirCap) {
    for (int N = 2; N <= 25; ++N) {
        for (int k = 2; k <= 5; ++k) {
            for (double b = 200; b <= 500; b += 50) {
                const auto a = boTriCocTuDong(nhap(N, k, 1, b));
                ASSERT_TRUE(a);
                const auto& p = a->boTri.LuoiCoc;
                const double s = k * b;
                for (std::size_t i = 1; i < p.size(); ++i) {
                    for (std::size_t j = i + 1; j < p.size(); ++j) {
                        const double d = std::hypot(p[i].X - p[j].X, p[i].Y - p[j].Y);
                        ASSERT_GE(d, s - 1) << "N " << N << " k " << k << " b " << b << " piles " << i << ", " << j;
                    }
                    EXPECT_LE(std::abs(p[i].X) + b, a->boTri.DaiX / 2 + 1e-9) << N;
                    EXPECT_LE(std::abs(p[i].Y) + b, a->boTri.DaiY / 2 + 1e-9) << N;
                }
            }
        }
    }
}

// ---- the layout window's steps -----------------------------------------------------------------------

using botricoc::DoanKichThuoc;
using botricoc::TBoTriCoc;

TEST(PileLayoutWindowSteps, UnitsInAndOut) {
    TBoTriCoc b;
    b.LuoiCoc = {{0, 0}, {0.45, -0.45}};
    b.bc = b.hc = 0.3;
    b.LoaiCoc = "COC1";
    EXPECT_DOUBLE_EQ(botricoc::heSoP("M"), 1000);
    EXPECT_DOUBLE_EQ(botricoc::heSoP("cm"), 10);
    EXPECT_DOUBLE_EQ(botricoc::heSoP("MM"), 1);
    const TBoTriCoc sl = botricoc::lopLamViec(b, 1000, 1500, 1500);
    EXPECT_EQ(sl.LuoiCoc[1], (ToaDoCoc{450, -450}));
    EXPECT_DOUBLE_EQ(sl.bc, 300);
    const TBoTriCoc back = botricoc::traVe(sl, 1000);
    EXPECT_DOUBLE_EQ(back.LuoiCoc[1].X, 0.45);
    EXPECT_DOUBLE_EQ(back.DaiX, 1.5);
    EXPECT_EQ(back.LoaiCoc, "COC1");
}

TEST(PileLayoutWindowSteps, AddingDeletingAndRenumbering) {
    auto five = boTriCocTuDong(nhap(5, 3, 1, 300));
    TBoTriCoc b = five->boTri;
    EXPECT_FALSE(botricoc::themCoc(b, 640.0005, 640)); // one stands there
    EXPECT_TRUE(botricoc::themCoc(b, 0, 640));
    EXPECT_EQ(b.LuoiCoc.size(), 7u);
    EXPECT_EQ(b.LuoiCoc[6], (ToaDoCoc{0, 640}));
    // Piles 2 and 4 of the five: three left, in their old order.
    b = five->boTri;
    EXPECT_EQ(botricoc::xoaCoc(b, {2, 4, 9}), 2);
    EXPECT_EQ(b.LuoiCoc, (std::vector<ToaDoCoc>{{0, 0}, {-640, 640}, {0, 0}, {640, -640}}));
    botricoc::xoaToanBoCoc(b);
    EXPECT_EQ(b.LuoiCoc.size(), 1u);
    EXPECT_TRUE(botricoc::themCoc(b, 5, 5));
    EXPECT_EQ(b.LuoiCoc.size(), 2u); // the first pile added is pile 1
}

TEST(PileLayoutWindowSteps, DimensionChains) {
    // Edges more than 1 mm away, and neighbouring lines.
    EXPECT_EQ(botricoc::chuoiKichThuoc({-640, 0, 640}, -940, 940),
              (std::vector<DoanKichThuoc>{{-940, -640}, {-640, 0}, {0, 640}, {640, 940}}));
    // Lines at the edges: no zero-length segment.
    EXPECT_EQ(botricoc::chuoiKichThuoc({-900, 900}, -900, 900), (std::vector<DoanKichThuoc>{{-900, 900}}));
    // One line: left edge to it when over 1 mm, and always it to the right edge.
    EXPECT_EQ(botricoc::chuoiKichThuoc({0}, -300, 300), (std::vector<DoanKichThuoc>{{-300, 0}, {0, 300}}));
    EXPECT_EQ(botricoc::chuoiKichThuoc({300}, -300, 300), (std::vector<DoanKichThuoc>{{-300, 300}, {300, 300}}));
    EXPECT_TRUE(botricoc::chuoiKichThuoc({}, -300, 300).empty());
}

TEST(PileLayoutWindowSteps, SizeDimensionPileAndGridLineSpans) {
    TBoTriCoc b;
    EXPECT_EQ(botricoc::cocGhiKichThuoc(b), 0);
    b.LuoiCoc.resize(2); // one pile: L 2, L div 2 = 1
    EXPECT_EQ(botricoc::cocGhiKichThuoc(b), 1);
    b.LuoiCoc.resize(6); // five piles: L 6, pile 2
    EXPECT_EQ(botricoc::cocGhiKichThuoc(b), 2);
    b.LuoiCoc.resize(5); // four piles: L 5, pile 1
    EXPECT_EQ(botricoc::cocGhiKichThuoc(b), 1);
    EXPECT_EQ(botricoc::doDaiDuongLuoi({-900, 900}, 1200, true), (DoanKichThuoc{-600, 600}));
    EXPECT_EQ(botricoc::doDaiDuongLuoi({-900, 900}, 1200, false), (DoanKichThuoc{-900, 900}));
    EXPECT_EQ(botricoc::doDaiDuongLuoi({-100, 100}, 1200, false), (DoanKichThuoc{-600, 600}));
}

TEST(PileLayoutWindowSteps, NearestGridPoint) {
    int ix = -1, iy = -1;
    EXPECT_FALSE(botricoc::diemLuoiGanNhat({}, {0}, 0, 0, ix, iy));
    ASSERT_TRUE(botricoc::diemLuoiGanNhat({-640, 0, 640}, {-640, 0, 640}, 500, -100, ix, iy));
    EXPECT_EQ(ix, 2);
    EXPECT_EQ(iy, 1);
}

} // namespace
} // namespace kp::foundation
