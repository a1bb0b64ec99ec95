// Column section arrangement around the perimeter and in one direction, and the column driver, on sections
// built in code; the two hand-checked sections are a round column of 400 mm and a 300 x 500 mm column.

#include "drawing/Norvikcad.h"
#include "drawing/arrangement/BarArea.h"
#include "drawing/arrangement/SectionHelpers.h"
#include "drawing/columndata/ColumnArrangement.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kp::drawing {
namespace {

constexpr const char* kTangDuongKinh = "Cần tăng đường kính thép lớn nhất!";

// The parameters a column gets when its data are built, with an 8 mm stirrup.
KThongSoTKCot thongSo() {
    KThongSoTKCot p;
    p.TiLeThepP2 = 0.5;
    p.HamLuongThep = 0.1;
    p.DKThepMax = 28;
    p.DKThepMin = 14;
    p.DKThepNguoiDungChon = 16;
    p.NguoiDungTuChonThep = false;
    p.DkThepDai = 8;
    p.DKThepCauTao = 16;
    p.HeSoTangThep = 1.0;
    p.UDai = 150;
    p.CCaoBtriThepCT = 700;
    return p;
}

KmcThepCot matCat(double b, double h, double dt3, double dt2 = 0, std::uint8_t kbt = 0) {
    KmcThepCot mc;
    mc.bmc = b;
    mc.hmc = h;
    mc.a = 20;
    mc.DTThepMax = {dt3, dt3, dt2, dt2};
    mc.kbt = kbt;
    return mc;
}

struct Fixture : ::testing::Test {
    LibraryState state;
    ui::RecordingNotifier messages;
    ui::ScopedNotifier guard{messages};
    KThongSoTKCot p = thongSo();

    Fixture() { KhoiTaoMangDKThep(state); }
    std::uint8_t chiSo(int d) { return ChiSoDKThep(state, static_cast<std::uint8_t>(d)); }
};

// (idh, idc, dk) of bars 1 ... n.
using Bar = std::tuple<int, int, int>;
std::vector<Bar> bars(const KmcThepCot& mc) {
    std::vector<Bar> v;
    for (std::size_t i = 1; i < mc.Thep.size(); ++i) v.emplace_back(mc.Thep[i].idh, mc.Thep[i].idc, mc.Thep[i].dk);
    return v;
}
// Rows (or grid columns) of the corners of stirrup e.
std::array<int, 4> rows(const KmcThepCot& mc, std::size_t e) {
    const auto& d = mc.Thepdai.at(e);
    return {d.idh[0], d.idh[1], d.idh[2], d.idh[3]};
}
std::array<int, 4> cols(const KmcThepCot& mc, std::size_t e) {
    const auto& d = mc.Thepdai.at(e);
    return {d.idc[0], d.idc[1], d.idc[2], d.idc[3]};
}
double providedArea(const KmcThepCot& mc) {
    double a = 0;
    for (std::size_t i = 1; i < mc.Thep.size(); ++i) a += barArea(mc.Thep[i].dk);
    return a;
}

// --- Perimeter arrangement

using PerimeterTest = Fixture;

TEST_F(PerimeterTest, HandCheckedRingCarriesTheTotalAreaWithTwelveBarsOf16) {
    // Round column of 400 mm, cover 20, required total 2400 mm2 (a quarter on each of the four faces).
    KmcThepCot mc = matCat(400, 0, 600);
    int h = -1, b = -1;
    EXPECT_EQ(BoTriThepCotChuVi(state, 0, 0, chiSo(28), 0.5, 1.0, chiSo(14), mc, h, b, p), KetQuaBoTri::DaBoTri);
    ASSERT_EQ(mc.Thep.size(), 13u);
    for (int j = 1; j <= 12; ++j) EXPECT_EQ(bars(mc)[j - 1], Bar(j, 0, 16));
    EXPECT_NEAR(providedArea(mc), 2412.74, 0.01);
    EXPECT_GE(providedArea(mc), 2400);
    EXPECT_EQ(mc.sltb, 3);
    ASSERT_EQ(mc.Thepdai.size(), 2u);
    EXPECT_EQ(mc.Thepdai[1].kieu, 2);
    EXPECT_EQ(mc.Thepdai[1].dk, 8);
    EXPECT_EQ(mc.Thepdai[1].kct, 150);
    EXPECT_EQ(b, 12);
    EXPECT_EQ(h, -1);
    EXPECT_TRUE(messages.messages().empty());

    // Taken as a face value, the total would ask for four times itself: more than 15 bars of 28 carry.
    KmcThepCot full = matCat(400, 0, 2400);
    EXPECT_EQ(BoTriThepCotChuVi(state, 0, 0, chiSo(28), 0.5, 1.0, chiSo(14), full, h, b, p), KetQuaBoTri::LoiSucChua);
    EXPECT_EQ(messages.count(kTangDuongKinh), 1);
    EXPECT_TRUE(state.LoiBoTriThep);
    EXPECT_TRUE(full.Thep.empty());
    EXPECT_EQ(b, 12);
}

TEST_F(PerimeterTest, MixedRingOfSevenPutsTheMainBarsOnOddPlaces) {
    // Diameters 18 and 20 tried, mixed with 16 and 18: 4 x 18 + 3 x 16 (1621.1) is the lightest above 1600.
    KmcThepCot mc = matCat(400, 0, 400);
    int h = 0, b = 0;
    ASSERT_EQ(BoTriThepCotChuVi(state, 0, 0, chiSo(20), 0.5, 1.0, chiSo(16), mc, h, b, p), KetQuaBoTri::DaBoTri);
    EXPECT_EQ(bars(mc), (std::vector<Bar>{{1, 0, 18}, {2, 0, 16}, {3, 0, 18}, {4, 0, 16}, {5, 0, 18}, {6, 0, 16},
                                          {7, 0, 18}}));
    EXPECT_EQ(b, 7);
}

TEST_F(PerimeterTest, OneDiameterRangeAndUserDiameterTryOnlyThatDiameter) {
    int h = 0, b = 0;
    // Equal limits: that one diameter is tried, with no mixed set.
    KmcThepCot equal = matCat(400, 0, 600);
    ASSERT_EQ(BoTriThepCotChuVi(state, 0, 0, chiSo(16), 0.5, 1.0, chiSo(16), equal, h, b, p), KetQuaBoTri::DaBoTri);
    EXPECT_EQ(equal.Thep.size(), 13u);
    // A user diameter (iMin = iMax - 1) gives only that diameter.
    KmcThepCot user = matCat(400, 0, 600);
    ASSERT_EQ(BoTriThepCotChuVi(state, 0, 0, chiSo(20), 0.5, 1.0, chiSo(18), user, h, b, p), KetQuaBoTri::DaBoTri);
    for (const auto& [r, c, d] : bars(user)) EXPECT_EQ(d, 20);
    EXPECT_EQ(b, 8); // 8 x 314.2 = 2513 > 2400
    // A user diameter of 3 mm makes iMin wrap above 19: nothing is placed and the counts stay.
    KmcThepCot tiny = matCat(400, 0, 600);
    b = 5;
    EXPECT_EQ(BoTriThepCotChuVi(state, 0, 0, 0, 0.5, 1.0, static_cast<std::uint8_t>(0 - 1), tiny, h, b, p),
              KetQuaBoTri::KhongXet);
    EXPECT_TRUE(tiny.Thep.empty());
    EXPECT_EQ(b, 5);
}

TEST_F(PerimeterTest, RoundSectionWhereFewerThanFourBarsFitHasNoCandidate) {
    // 80 mm: inside the 8 mm stirrup 24 mm are left, where not four bars of 16 stand even touching.
    KmcThepCot mc = matCat(80, 0, 1);
    mc.Thep.resize(3);
    int h = 0, b = 0;
    EXPECT_EQ(BoTriThepCotChuVi(state, 0, 0, chiSo(28), 0.5, 1.0, chiSo(14), mc, h, b, p),
              KetQuaBoTri::KhongCoPhuongAn);
    EXPECT_EQ(mc.Thep.size(), 3u);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(b, 0);
    // 100 mm: four bars of 16 stand apart on the ring inside the stirrup (44 mm) but not at the clear gap of
    // 50 mm that no diameter keeps there: the four of the smallest diameter tried stand, for the gap to be named.
    KmcThepCot nho = matCat(100, 0, 1);
    ASSERT_EQ(BoTriThepCotChuVi(state, 0, 0, chiSo(28), 0.5, 1.0, chiSo(14), nho, h, b, p), KetQuaBoTri::DaBoTri);
    EXPECT_EQ(b, 4);
    for (const auto& [r, c, d] : bars(nho))
        EXPECT_EQ(d, 16);
    const KhoangHoCot hep = KiemTraKhoangHoCot(nho, state.KhoangHoThep);
    EXPECT_EQ(hep.mat, "vòng thép");
    EXPECT_LT(hep.khoangHo, 50);
}

TEST_F(PerimeterTest, RectangularFacesBarsAndInnerStirrups) {
    // Small requirement: every count fits, and the preferred counts choose the grid.
    struct Case {
        double hmc;
        int nH;
        std::vector<std::array<int, 4>> innerRows; // rows of the inner stirrups across H
    };
    const std::vector<Case> cases = {
        {300, 4, {}},
        {301, 4, {{2, 2, 3, 3}}},
        {800, 6, {{3, 3, 4, 4}}},
        {800, 8, {{4, 4, 5, 5}, {2, 2, 7, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hmc + c.nH);
        KmcThepCot mc = matCat(300, c.hmc, 10);
        int h = 0, b = 0;
        ASSERT_EQ(BoTriThepCotChuVi(state, c.nH, 3, chiSo(16), 0.5, 1.0, chiSo(16), mc, h, b, p),
                  KetQuaBoTri::DaBoTri);
        EXPECT_EQ(h, c.nH);
        EXPECT_EQ(b, 3);
        EXPECT_EQ(mc.slth, c.nH);
        EXPECT_EQ(mc.sltb, 3);
        std::vector<Bar> want = {{1, 1, 16}, {1, 3, 16}, {c.nH, 1, 16}, {c.nH, 3, 16}};
        for (int r = 2; r <= c.nH - 1; ++r) {
            want.emplace_back(r, 1, 16);
            want.emplace_back(r, 3, 16);
        }
        want.emplace_back(1, 2, 16);
        want.emplace_back(c.nH, 2, 16);
        EXPECT_EQ(bars(mc), want);
        ASSERT_EQ(mc.Thepdai.size(), 2 + c.innerRows.size());
        EXPECT_EQ(rows(mc, 1), (std::array<int, 4>{1, 1, c.nH, c.nH}));
        EXPECT_EQ(cols(mc, 1), (std::array<int, 4>{1, 3, 3, 1}));
        for (std::size_t e = 0; e < c.innerRows.size(); ++e) {
            EXPECT_EQ(rows(mc, e + 2), c.innerRows[e]);
            EXPECT_EQ(cols(mc, e + 2), (std::array<int, 4>{1, 3, 3, 1}));
            EXPECT_EQ(mc.Thepdai[e + 2].kieu, 0);
        }
    }
}

TEST_F(PerimeterTest, RectangularMixedFacesAlternateTheTwoDiameters) {
    // 16 and 18 tried, mixed with 14 and 16; five bars along H and three along B of 16/14 are the lightest of
    // those counts: each H face carries two 16 (corners half) and two 14, each B face one 16 and one 14.
    KmcThepCot mc = matCat(300, 500, 10);
    int h = 0, b = 0;
    ASSERT_EQ(BoTriThepCotChuVi(state, 5, 3, chiSo(18), 0.5, 1.0, chiSo(14), mc, h, b, p), KetQuaBoTri::DaBoTri);
    EXPECT_EQ(bars(mc), (std::vector<Bar>{{1, 1, 16}, {1, 3, 16}, {5, 1, 16}, {5, 3, 16}, {2, 1, 14}, {2, 3, 14},
                                          {4, 1, 14}, {4, 3, 14}, {3, 1, 16}, {3, 3, 16}, {1, 2, 14}, {5, 2, 14}}));
    EXPECT_EQ(mc.slth, 5);
    EXPECT_EQ(mc.sltb, 3);
    // Five bars along H give one inner stirrup (o = 2) on rows 2 and 4.
    ASSERT_EQ(mc.Thepdai.size(), 3u);
    EXPECT_EQ(rows(mc, 2), (std::array<int, 4>{2, 2, 4, 4}));
}

TEST_F(PerimeterTest, RectangularSectionIsSizedForTheLargerDirection) {
    // Direction 2 needs 600 mm2 and direction 3 nothing: the faces carry a quarter of 4 x 600 each.
    KmcThepCot mc = matCat(400, 400, 0, 600);
    int h = 0, b = 0;
    ASSERT_EQ(BoTriThepCotChuVi(state, 0, 0, chiSo(28), 0.5, 1.0, chiSo(14), mc, h, b, p), KetQuaBoTri::DaBoTri);
    // Each face carries its count minus one bar (the corners count half).
    const double faceH = (h - 1) * barArea(mc.Thep[1].dk);
    EXPECT_GT(providedArea(mc), 2400 - 1e-9);
    EXPECT_GE(faceH, 600 - 1e-9);
}

TEST_F(PerimeterTest, RectangularCapacityMessageKeepsTheBars) {
    KmcThepCot mc = matCat(200, 200, 3000);
    mc.Thep.resize(2);
    int h = 0, b = 0;
    EXPECT_EQ(BoTriThepCotChuVi(state, 0, 0, chiSo(28), 0.5, 1.0, chiSo(14), mc, h, b, p), KetQuaBoTri::LoiSucChua);
    EXPECT_EQ(messages.count(kTangDuongKinh), 1);
    EXPECT_EQ(messages.messages().at(0).caption, "Thông báo");
    EXPECT_EQ(mc.Thep.size(), 2u);
}

// --- One-direction arrangement

using OneDirectionTest = Fixture;

TEST_F(OneDirectionTest, SevenHundredWithUserSixteenIsOneLayerOfFour) {
    // Four bars (804.2) and two layers of two (804.2) have the same area: the single layer comes first.
    KmcThepCot mc = matCat(300, 400, 700);
    int dk = 0, l1 = 0, l2 = -1;
    ASSERT_EQ(BoTriThepCotMotPhuong(state, 0, 0, 0, 1.0, chiSo(16), chiSo(16), mc, dk, l1, l2, p),
              KetQuaBoTri::DaBoTri);
    EXPECT_EQ(std::tie(dk, l1, l2), std::make_tuple(16, 4, 0));
    EXPECT_EQ(mc.slth, 3);
    EXPECT_EQ(mc.sltb, 4);
    EXPECT_NEAR(4 * barArea(16), 804.25, 0.01);
}

TEST_F(OneDirectionTest, HandCheckedSectionOfThreeTwentiesPerFace) {
    // 300 x 500, cover 20, 700 mm2 per face, user diameter 20: three bars of 20 (942.5) per face.
    KmcThepCot mc = matCat(300, 500, 700);
    int dk = 0, l1 = 0, l2 = 0;
    ASSERT_EQ(BoTriThepCotMotPhuong(state, 0, 0, 0, 1.0, chiSo(20), chiSo(20), mc, dk, l1, l2, p),
              KetQuaBoTri::DaBoTri);
    EXPECT_EQ(std::tie(dk, l1, l2), std::make_tuple(20, 3, 0));
    EXPECT_EQ(mc.slth, 3);
    EXPECT_EQ(mc.sltb, 3);
    EXPECT_EQ(bars(mc), (std::vector<Bar>{{1, 1, 20}, {1, 3, 20}, {3, 1, 20}, {3, 3, 20}, {1, 2, 20}, {3, 2, 20}}));
    EXPECT_NEAR(3 * barArea(20), 942.48, 0.01);
    ASSERT_EQ(mc.Thepdai.size(), 2u);
    EXPECT_EQ(mc.Thepdai[1].kieu, 0);
    EXPECT_EQ(rows(mc, 1), (std::array<int, 4>{1, 1, 3, 3}));
    EXPECT_EQ(cols(mc, 1), (std::array<int, 4>{1, 3, 3, 1}));
}

TEST_F(OneDirectionTest, TwoLayersHaveTheSameParityAndNoMoreBarsInTheSecond) {
    struct Case {
        double need;
        int pref1, pref2;
        int n1, n2;
        std::vector<int> tieRows; // ties after the outer stirrup
    };
    // 16 mm only, four bars fit on 260 mm.
    const std::vector<Case> cases = {
        {1300, 0, 0, 4, 4, {4, 2}}, // only 4 + 4 carries it
        // 3 + 3 and 4 + 2 both give 1206.4: among equal areas the lower second-set position comes first, and a
        // second layer of two gets no ties.
        {1100, 0, 0, 4, 2, {}},
        {1100, 3, 3, 3, 3, {4, 2}}, // preferred counts; a second layer of three gets ties on rows 4 and 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.need);
        KmcThepCot mc = matCat(300, 400, c.need);
        int dk = 0, l1 = 0, l2 = 0;
        ASSERT_EQ(BoTriThepCotMotPhuong(state, c.pref1, c.pref2, c.pref1 ? 16 : 0, 1.0, chiSo(16), chiSo(16), mc, dk,
                                        l1, l2, p),
                  KetQuaBoTri::DaBoTri);
        EXPECT_EQ(l1, c.n1);
        EXPECT_EQ(l2, c.n2);
        EXPECT_EQ(mc.slth, 5);
        EXPECT_EQ(mc.al, 16 + 50); // the second layer one bar and one clear gap behind the first
        EXPECT_EQ(mc.Thep.size(), static_cast<std::size_t>(1 + 2 * c.n1 + 2 * c.n2));
        ASSERT_EQ(mc.Thepdai.size(), 2 + c.tieRows.size());
        for (std::size_t e = 0; e < c.tieRows.size(); ++e) {
            EXPECT_EQ(mc.Thepdai[e + 2].kieu, 1);
            EXPECT_EQ(rows(mc, e + 2)[0], c.tieRows[e]);
            EXPECT_EQ(rows(mc, e + 2)[1], c.tieRows[e]);
            EXPECT_EQ(cols(mc, e + 2)[1], mc.sltb);
        }
        int second = 0;
        for (const auto& [r, col, d] : bars(mc)) second += (r == 2 || r == 4) ? 1 : 0;
        EXPECT_EQ(second, 2 * c.n2);
    }
}

TEST_F(OneDirectionTest, MixedLayerAlternatesTheTwoDiameters) {
    // 16 and 18 tried, mixed with 14 and 16: 3 x 16 + 2 x 14 (911.1) and 2 x (18 + 16) have the same area; the
    // set made first (the 16 list) wins over the later one and over every two-layer choice.
    KmcThepCot mc = matCat(400, 400, 900);
    int dk = 0, l1 = 0, l2 = -1;
    ASSERT_EQ(BoTriThepCotMotPhuong(state, 0, 0, 0, 1.0, chiSo(18), chiSo(14), mc, dk, l1, l2, p),
              KetQuaBoTri::DaBoTri);
    EXPECT_EQ(std::tie(dk, l1, l2), std::make_tuple(16, 5, 0));
    EXPECT_EQ(bars(mc), (std::vector<Bar>{{1, 1, 16}, {1, 5, 16}, {3, 1, 16}, {3, 5, 16}, {1, 2, 14}, {3, 2, 14},
                                          {1, 4, 14}, {3, 4, 14}, {1, 3, 16}, {3, 3, 16}}));
}

TEST_F(OneDirectionTest, DeepSectionGetsConstructionBarsAndTheirTie) {
    KmcThepCot mc = matCat(300, 700, 500);
    int dk = 0, l1 = 0, l2 = 0;
    ASSERT_EQ(BoTriThepCotMotPhuong(state, 0, 0, 0, 1.0, chiSo(20), chiSo(20), mc, dk, l1, l2, p),
              KetQuaBoTri::DaBoTri);
    const auto b = bars(mc);
    ASSERT_EQ(b.size(), 6u);
    EXPECT_EQ(b[4], Bar(2, 1, 16));
    EXPECT_EQ(b[5], Bar(2, 3, 16));
    ASSERT_EQ(mc.Thepdai.size(), 3u);
    EXPECT_EQ(mc.Thepdai[2].kieu, 1);
    EXPECT_EQ(rows(mc, 2), (std::array<int, 4>{2, 2, 0, 0}));
    EXPECT_EQ(cols(mc, 2), (std::array<int, 4>{1, 3, 0, 0}));
}

TEST_F(OneDirectionTest, CapacityCountsTheTwoLayersThatCanBePlaced) {
    // Two layers of four 16 mm bars carry 1608.5: asking more is an error, not a silent empty section.
    KmcThepCot mc = matCat(300, 400, 1700);
    int dk = 0, l1 = 0, l2 = 0;
    EXPECT_EQ(BoTriThepCotMotPhuong(state, 0, 0, 0, 1.0, chiSo(16), chiSo(16), mc, dk, l1, l2, p),
              KetQuaBoTri::LoiSucChua);
    EXPECT_EQ(messages.count(kTangDuongKinh), 1);
    EXPECT_TRUE(state.LoiBoTriThep);
}

// --- Column driver

KCOT cot(const std::string& ten, std::vector<KmcThepCot> mcs, const KThongSoTKCot& p) {
    KCOT c;
    c.tencot = ten;
    c.ThongSoThietKe = p;
    c.MCthep.resize(1);
    for (auto& m : mcs) c.MCthep.push_back(std::move(m));
    return c;
}

KDuLieuCot duLieu(std::vector<KCOT> cots, int sotang) {
    KDuLieuCot d;
    d.KieuNoiThep = 1;
    d.sotang = sotang;
    d.mttang.resize(1);
    for (int k = 1; k <= sotang; ++k) d.mttang.push_back({"Tầng " + std::to_string(k), 1, 3300});
    d.mtcot.resize(1);
    for (auto& c : cots) d.mtcot.push_back(std::move(c));
    d.socot = static_cast<int>(d.mtcot.size()) - 1;
    return d;
}

using DriverTest = Fixture;

TEST_F(DriverTest, SpacingNamesAndArrangementKinds) {
    state.KhoangHoThep = 15;
    KDuLieuCot d = duLieu({cot("all", {matCat(300, 400, 500, 0, 1)}, p), cot("B", {matCat(300, 400, 500, 0, 1)}, p)}, 1);
    TuDongBoTriThepCot(state, d, "all");
    EXPECT_EQ(state.KhoangHoThep, 30);
    EXPECT_GT(d.mtcot[1].MCthep[1].sthep, 0);
    EXPECT_EQ(d.mtcot[2].MCthep[1].sthep, 0);
    EXPECT_TRUE(d.mtcot[2].MCthep[1].Thep.empty());

    state.KhoangHoThep = 20;
    d.KieuNoiThep = 2;
    TuDongBoTriThepCot(state, d, "no such column");
    EXPECT_EQ(state.KhoangHoThep, 20);
    EXPECT_EQ(d.mtcot[1].MCthep[1].kbt, 2);
    EXPECT_EQ(d.mtcot[2].MCthep[1].kbt, 2);
    EXPECT_TRUE(d.mtcot[2].MCthep[1].Thep.empty());
}

TEST_F(DriverTest, RaiseOfLowerStoreys) {
    p.ThepTangDan = true;
    KDuLieuCot d = duLieu({cot("R", {matCat(1000, 0, 2000), matCat(1000, 0, 2500), matCat(1000, 0, 3000)}, p),
                           cot("D", {matCat(300, 500, 500, 900, 1), matCat(300, 500, 800, 100, 1)}, p)},
                          3);
    TuDongBoTriThepCot(state, d, "ALL");
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(d.mtcot[1].MCthep[k].DTThepMax[0], 3000);
    // Storey 2 governs by direction 3: storey 1 takes all four of its values, its larger direction 2 too.
    EXPECT_EQ(d.mtcot[2].MCthep[1].DTThepMax, (std::array<double, 4>{800, 800, 100, 100}));
    EXPECT_FALSE(state.LoiBoTriThep);
}

TEST_F(DriverTest, TheFirstSectionPrefersTheGoverningCountsAndEmptySectionsAreLeftAlone) {
    p.DKThepMax = 16;
    p.DKThepMin = 16;
    KmcThepCot empty;
    empty.bmc = 1;
    empty.kbt = 1;
    KDuLieuCot d = duLieu({cot("C", {matCat(300, 400, 350, 0, 1), matCat(300, 400, 700, 0, 1), empty}, p)}, 3);
    TuDongBoTriThepCot(state, d, "C");
    const auto& m = d.mtcot[1].MCthep;
    // Alone, 350 mm2 would take two bars; it keeps the governing storey's four.
    EXPECT_EQ(m[1].sltb, 4);
    EXPECT_EQ(m[2].sltb, 4);
    EXPECT_EQ(m[1].sthep, 8);
    EXPECT_EQ(m[1].sltd, 1);
    EXPECT_EQ(m[1].a, 20);
    EXPECT_TRUE(m[3].Thep.empty());
    EXPECT_EQ(m[3].sthep, 0);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(DriverTest, RoundSectionsOfAColumnMissingFromTheTopStoreyGoRoundThePerimeter) {
    KmcThepCot none;
    KDuLieuCot d = duLieu({cot("T", {matCat(400, 0, 600), matCat(400, 0, 600), none}, p)}, 3);
    TuDongBoTriThepCot(state, d, "ALL");
    for (int k = 1; k <= 2; ++k) {
        const auto& mc = d.mtcot[1].MCthep[k];
        EXPECT_EQ(mc.kbt, 2);
        EXPECT_EQ(mc.sthep, 12);
        EXPECT_EQ(mc.Thep[1].idc, 0);
        EXPECT_EQ(mc.Thepdai.at(1).kieu, 2);
    }
}

TEST_F(DriverTest, SectionsThatCannotBeArrangedAreListedAndTheOthersArranged) {
    // Storey 1: fewer than four bars fit on the ring; storey 2 is arranged. Column D, arranged in one direction
    // by the user's choice: direction 2 needs 900 but the side faces carry two bars of 20 (628.3).
    p.NguoiDungTuChonThep = true;
    p.DKThepNguoiDungChon = 20;
    KDuLieuCot d = duLieu({cot("C1", {matCat(100, 0, 1), matCat(400, 0, 600)}, p),
                           cot("D", {matCat(300, 500, 700, 900, 1), matCat(300, 500, 700, 0, 1)}, p)},
                          2);
    TuDongBoTriThepCot(state, d, "ALL");
    EXPECT_TRUE(d.mtcot[1].MCthep[1].Thep.size() <= 1);
    EXPECT_EQ(d.mtcot[1].MCthep[2].sthep, 8);
    EXPECT_EQ(d.mtcot[2].MCthep[1].sthep, 6);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text,
              "Các tiết diện cột sau không bố trí được cốt thép:\nC1 - Tầng 1\n\n"
              "Các tiết diện cột sau không đủ thép yêu cầu (có ghi chú trên bản vẽ):\n"
              "C1 - Tầng 1, toàn tiết diện: thiếu 4 mm2 (yêu cầu 4, bố trí 0)\n"
              "D - Tầng 1, cạnh trái (phương 2): thiếu 272 mm2 (yêu cầu 900, bố trí 628)\n"
              "D - Tầng 1, cạnh phải (phương 2): thiếu 272 mm2 (yêu cầu 900, bố trí 628)");
}

TEST_F(DriverTest, ASectionTheLargestBarCannotCarryIsNamedAndTheCallGoesOn) {
    // Column A (200 x 200, one direction) asks 5000 on a face: it gets the most its limits allow, is named
    // under the message with its storey and shortfall, and column B after it is still arranged.
    KDuLieuCot d = duLieu({cot("A", {matCat(200, 200, 5000, 0, 1)}, p), cot("B", {matCat(300, 400, 500, 0, 1)}, p)}, 1);
    norvikcad::TuDongBoTriThepCot(state, d, "ALL");
    EXPECT_TRUE(state.LoiBoTriThep);
    const KmcThepCot& a = d.mtcot[1].MCthep[1];
    ASSERT_GT(a.sthep, 0);
    EXPECT_EQ(a.DTThepMax[0], 5000);
    EXPECT_EQ(d.mtcot[2].MCthep[1].sthep, 4);
    ASSERT_EQ(messages.messages().size(), 1u);
    const std::string& tb = messages.messages()[0].text;
    EXPECT_EQ(tb.rfind(std::string(kTangDuongKinh) + "\nA - Tầng 1\n\n", 0), 0u) << tb;
    EXPECT_NE(tb.find("A - Tầng 1, cạnh dưới (phương 3): thiếu "), std::string::npos) << tb;
    EXPECT_EQ(tb.find("B - Tầng 1"), std::string::npos) << tb;
}

// --- Whole area in both directions

double faceArea(const KmcThepCot& mc, bool row, int index) {
    double a = 0;
    for (std::size_t i = 1; i < mc.Thep.size(); ++i)
        if ((row ? mc.Thep[i].idh : mc.Thep[i].idc) == index) a += barArea(mc.Thep[i].dk);
    return a;
}

TEST_F(DriverTest, PerimeterFacesCarryTheirOwnDirectionWhateverTheShare) {
    // 400 x 600, direction 2 asks 1200 on each of its faces and direction 3 only 200: a 20 % share for
    // direction 2 alone would give its faces 480 (and the other way round for an 80 % share).
    struct Case {
        double share, dt3, dt2;
    };
    for (const Case c : {Case{0.2, 200, 1200}, Case{0.8, 1200, 200}, Case{0.5, 800, 800}}) {
        SCOPED_TRACE(c.share);
        p.TiLeThepP2 = c.share;
        KDuLieuCot d = duLieu({cot("C", {matCat(400, 600, c.dt3, c.dt2, 2)}, p)}, 1);
        messages.clear();
        TuDongBoTriThepCot(state, d, "ALL");
        const KmcThepCot& mc = d.mtcot[1].MCthep[1];
        ASSERT_GT(mc.sthep, 0);
        EXPECT_GE(faceArea(mc, true, 1), c.dt3);
        EXPECT_GE(faceArea(mc, true, mc.slth), c.dt3);
        EXPECT_GE(faceArea(mc, false, 1), c.dt2);
        EXPECT_GE(faceArea(mc, false, mc.sltb), c.dt2);
        EXPECT_TRUE(KiemTraThepCot(mc).empty());
        EXPECT_TRUE(messages.messages().empty());
    }
}

TEST_F(DriverTest, BiaxialDesignGetsItsWholeAreaOrIsNamed) {
    // A quarter of 3825 on each face, as the biaxial design hands it over.
    KmcThepCot xien = matCat(400, 600, 3825.0 / 4, 3825.0 / 4, 2);
    xien.ThietKeXien = true;
    KDuLieuCot d = duLieu({cot("X", {xien}, p)}, 1);
    TuDongBoTriThepCot(state, d, "ALL");
    EXPECT_GE(providedArea(d.mtcot[1].MCthep[1]), 3825);
    EXPECT_TRUE(messages.messages().empty());

    // Arranged in one direction by the user's choice, the same section carries about half and is named.
    xien.kbt = 1;
    d = duLieu({cot("X", {xien}, p)}, 1);
    TuDongBoTriThepCot(state, d, "ALL");
    const KmcThepCot& mc = d.mtcot[1].MCthep[1];
    ASSERT_GT(mc.sthep, 0);
    EXPECT_LT(providedArea(mc), 3825);
    const auto thieu = KiemTraThepCot(mc);
    ASSERT_FALSE(thieu.empty());
    EXPECT_EQ(thieu.back().mat, "toàn tiết diện");
    EXPECT_NEAR(thieu.back().yeuCau, 3825, 1e-9);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].text.find("X - Tầng 1, toàn tiết diện: thiếu "), std::string::npos);
}

TEST_F(DriverTest, ASectionIsNamedFailedOnlyWhenAFaceIsShort) {
    // 300 x 300 round the perimeter: inside the 8 mm stirrups (244 mm) three bars of 28 stand on a face at the
    // clear gap of 50 mm, which the layout search counts as two (the corner bars half for each face, 1232 mm2)
    // and a face holds in full (1847). 1500 on every face has no layout, but the most the section holds (8 bars
    // of 28) carries it: nothing to report. 2000 is past what a face holds: the section is named with its faces'
    // shortfall.
    struct Case {
        double face;
        bool named;
    };
    for (const Case c : {Case{1500, false}, Case{2000, true}}) {
        SCOPED_TRACE(c.face);
        KDuLieuCot d = duLieu({cot("C", {matCat(300, 300, c.face, c.face, 2)}, p)}, 1);
        messages.clear();
        TuDongBoTriThepCot(state, d, "ALL");
        const KmcThepCot& mc = d.mtcot[1].MCthep[1];
        ASSERT_EQ(mc.sthep, 8);
        for (std::size_t i = 1; i < mc.Thep.size(); ++i)
            EXPECT_EQ(mc.Thep[i].dk, 28) << i;
        EXPECT_NEAR(faceArea(mc, true, 1), 3 * barArea(28), 1e-9);
        EXPECT_EQ(KiemTraThepCot(mc).empty(), !c.named);
        if (!c.named) {
            EXPECT_TRUE(messages.messages().empty()) << messages.messages().front().text;
            continue;
        }
        ASSERT_EQ(messages.messages().size(), 1u);
        const std::string& tb = messages.messages()[0].text;
        EXPECT_EQ(tb.rfind(std::string(kTangDuongKinh) + "\nC - Tầng 1\n\n", 0), 0u) << tb;
        for (const char* mat : {"cạnh dưới (phương 3)", "cạnh trên (phương 3)", "cạnh trái (phương 2)",
                                "cạnh phải (phương 2)"})
            EXPECT_NE(tb.find(std::string("C - Tầng 1, ") + mat + ": thiếu 153 mm2 (yêu cầu 2000, bố trí 1847)"),
                      std::string::npos)
                << mat << "\n"
                << tb;
    }
}

// 300 x 500 in one direction in two layers of three 18 mm bars on each direction-3 face: 6 bars of 18 (1526.8) on
// each of those faces, 4 on each side face (1017.9).
KmcThepCot twoLayersOf18() {
    KmcThepCot mc = matCat(300, 500, 1000, 200, 1);
    mc.slth = 5;
    mc.sltb = 3;
    mc.Thep.resize(1);
    for (int r : {1, 2, 4, 5})
        for (int c = 1; c <= 3; ++c) {
            KThep t;
            t.idh = static_cast<std::uint8_t>(r);
            t.idc = static_cast<std::uint8_t>(c);
            t.dk = 18;
            mc.Thep.push_back(t);
        }
    return mc;
}

TEST(ColumnShortfall, FacesOfEachLayoutAreTheBarsOnThem) {
    // One direction in two layers: each direction-3 face counts its outer and inner layers.
    KmcThepCot mc = twoLayersOf18();
    // 6 bars of 18 (1526.8) on each direction-3 face, 4 on each side face (1017.9).
    EXPECT_TRUE(KiemTraThepCot(mc).empty());
    mc.DTThepMax = {1600, 1000, 1100, 200};
    const auto thieu = KiemTraThepCot(mc);
    ASSERT_EQ(thieu.size(), 2u);
    EXPECT_EQ(thieu[0].mat, "cạnh dưới (phương 3)");
    EXPECT_NEAR(thieu[0].boTri, 6 * barArea(18), 1e-9);
    EXPECT_EQ(thieu[1].mat, "cạnh trái (phương 2)");
    EXPECT_NEAR(thieu[1].boTri, 4 * barArea(18), 1e-9);
    // A round section needs four times its first value in all.
    KmcThepCot tron = matCat(400, 0, 600);
    tron.Thep.resize(1);
    for (int i = 0; i < 8; ++i) tron.Thep.push_back(KThep{static_cast<std::uint8_t>(i + 1), 0, 0, 0, 0, 0, 20, 0, false});
    EXPECT_TRUE(KiemTraThepCot(tron).empty()); // 2513.3
    tron.DTThepMax[0] = 700;
    ASSERT_EQ(KiemTraThepCot(tron).size(), 1u);
    EXPECT_NEAR(KiemTraThepCot(tron)[0].yeuCau, 2800, 1e-9);
}

TEST(ColumnShortfall, OnlyFacesShortByAWholeMm2AreShort) {
    // A face asking what its bars carry but for the rounding of the areas is not short: the warning would read
    // "thiếu 0 mm2". From half a mm2 on, the face is named and its shortfall shows as at least 1.
    const double face = 6 * barArea(18);
    const struct {
        double extra;
        bool named;
    } cases[] = {{0.0, false}, {0.2, false}, {0.49, false}, {0.5, true}, {3.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        KmcThepCot mc = twoLayersOf18();
        mc.DTThepMax = {face + c.extra, 200, 200, 200};
        const auto thieu = KiemTraThepCot(mc);
        ASSERT_EQ(thieu.size(), c.named ? 1u : 0u);
        if (c.named) {
            EXPECT_EQ(thieu[0].mat, "cạnh dưới (phương 3)");
            EXPECT_GE(std::llround(thieu[0].yeuCau - thieu[0].boTri), 1);
        }
    }
}

TEST(ColumnShortfall, TheCurrentDesignIsAskedWhereItAsksMoreThanTheBarsWereArrangedFor) {
    // Arranged for {1000, 1000, 200, 200}; the current run asks 1600 of the lower face (more than its 1526.8) and
    // less of the others.
    KmcThepCot mc = twoLayersOf18();
    mc.DTThepTK = {1600, 900, 100, 1100};
    const auto thieu = KiemTraThepCot(mc);
    ASSERT_EQ(thieu.size(), 2u);
    EXPECT_EQ(thieu[0].mat, "cạnh dưới (phương 3)");
    EXPECT_NEAR(thieu[0].yeuCau, 1600, 1e-9);
    EXPECT_TRUE(thieu[0].chiTheoThietKeMoi);
    EXPECT_EQ(thieu[1].mat, "cạnh phải (phương 2)");
    EXPECT_TRUE(thieu[1].chiTheoThietKeMoi);
    // A face short of what the bars were arranged for is short as before.
    mc.DTThepMax[2] = 1100;
    EXPECT_FALSE(KiemTraThepCot(mc)[1].chiTheoThietKeMoi);

    KDuLieuCot d;
    d.mttang = {Ktang{}, Ktang{"Tầng 1", 1, 3300}};
    d.mtcot.resize(1);
    KCOT c;
    c.tencot = "C1";
    c.MCthep = {KmcThepCot{}, twoLayersOf18()};
    c.MCthep[1].DTThepTK = {1600, 900, 100, 1100};
    d.mtcot.push_back(c);
    EXPECT_EQ(
        ThieuThepTheoThietKeMoi(d),
        (std::vector<std::string>{"C1 - Tầng 1, cạnh dưới (phương 3): thiếu 73 mm2 (yêu cầu 1600, bố trí 1527)",
                                  "C1 - Tầng 1, cạnh phải (phương 2): thiếu 82 mm2 (yêu cầu 1100, bố trí 1018)"}));
}

// Arranged again, a section carries the larger of the areas its bars were arranged for and the current run's.
TEST_F(DriverTest, ASectionArrangedAgainCarriesTheCurrentDesign) {
    KmcThepCot mc = matCat(400, 600, 600, 600, 2);
    mc.DTThepTK = {1500, 1500, 300, 300};
    KDuLieuCot d = duLieu({cot("C", {mc}, p)}, 1);
    TuDongBoTriThepCot(state, d, "ALL");
    const KmcThepCot& m = d.mtcot[1].MCthep[1];
    EXPECT_EQ(m.DTThepMax, (std::array<double, 4>{1500, 1500, 600, 600}));
    EXPECT_GE(faceArea(m, true, 1), 1500);
    EXPECT_GE(faceArea(m, false, 1), 600);
    EXPECT_TRUE(KiemTraThepCot(m).empty());
    EXPECT_TRUE(messages.messages().empty()) << messages.messages().front().text;
}

// --- Stirrups from the design

TEST(ColumnStirrups, SpacingAndDiameterFromTheDesignAndTheCodesLimits) {
    struct Case {
        const char* name;
        double b, h;
        std::vector<int> bars; // diameters of the longitudinal bars
        int KctdTK, UDai, DkDaiTK, DkThepDai;
        int kct, dk;
    };
    const std::vector<Case> cases = {
        {"design closer than the parameters", 300, 300, {20, 20, 20, 20}, 96, 150, 6, 6, 90, 6},
        {"parameters closer than the design", 300, 300, {20, 20, 20, 20}, 200, 150, 6, 6, 150, 6},
        {"15 times the smallest bar", 300, 300, {16, 16, 16, 16}, 0, 300, 0, 6, 240, 6},
        {"a construction bar is the smallest", 300, 700, {25, 25, 25, 25, 12, 12}, 0, 200, 0, 6, 180, 8},
        {"at most 500 mm", 1000, 1000, {40, 40, 40, 40}, 0, 800, 0, 6, 500, 10},
        {"above 3 %: 10 times the bar and 300 mm", 300, 300, {28, 28, 28, 28, 28, 28, 28, 28}, 0, 400, 0, 6, 280, 8},
        {"the design's diameter is kept", 300, 300, {20, 20, 20, 20}, 150, 150, 10, 6, 150, 10},
        {"no design spacing", 300, 300, {18, 18, 18, 18}, 0, 150, 0, 8, 150, 8},
        {"whole centimetres", 300, 300, {18, 18, 18, 18}, 126, 150, 0, 6, 120, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KmcThepCot mc = matCat(c.b, c.h, 0);
        mc.KctdTK = c.KctdTK;
        mc.DkDaiTK = static_cast<std::uint8_t>(c.DkDaiTK);
        mc.Thep.resize(1);
        for (int d : c.bars) {
            KThep t;
            t.dk = d;
            mc.Thep.push_back(t);
        }
        mc.Thepdai.resize(3);
        KThongSoTKCot p = thongSo();
        p.UDai = c.UDai;
        p.DkThepDai = static_cast<std::uint8_t>(c.DkThepDai);
        DatThepDaiTheoThietKe(mc, p);
        for (std::size_t i = 1; i < mc.Thepdai.size(); ++i) {
            EXPECT_EQ(mc.Thepdai[i].kct, c.kct);
            EXPECT_EQ(mc.Thepdai[i].dk, c.dk);
        }
    }
}

TEST_F(DriverTest, EveryArrangedSectionTakesTheDesignSpacing) {
    KmcThepCot a = matCat(300, 400, 500, 300, 2);
    a.KctdTK = 84;
    KmcThepCot b = matCat(300, 400, 500, 300, 1);
    b.KctdTK = 0;
    KDuLieuCot d = duLieu({cot("C", {a, b}, p)}, 2);
    TuDongBoTriThepCot(state, d, "ALL");
    for (std::size_t k = 1; k <= 2; ++k) {
        const KmcThepCot& mc = d.mtcot[1].MCthep[k];
        ASSERT_GT(mc.sltd, 0);
        for (std::size_t i = 1; i < mc.Thepdai.size(); ++i) EXPECT_EQ(mc.Thepdai[i].kct, k == 1 ? 80 : 150);
    }
}

// --- Clear gap of column bars and the dialog's diameters

// The clear gap between the neighbouring bars of every face of an arranged section, measured inside its
// stirrups (the side less the cover and the largest stirrup on both sides, the bars of a face spread evenly
// from one stirrup leg to the other; a ring's bars evenly on the circle inside it), less the least gap the
// code asks of vertical bars (the larger of the bar and 50 mm). The most negative value over the faces; 0 or
// more when every gap is kept.
double kemNhatKhoangHo(const KmcThepCot& mc) {
    int dai = 0;
    for (std::size_t i = 1; i < mc.Thepdai.size(); ++i)
        dai = std::max(dai, mc.Thepdai[i].dk);
    double kem = 1e9;
    if (mc.hmc < 1) {
        const int n = static_cast<int>(mc.Thep.size()) - 1;
        int d = 0;
        for (std::size_t i = 1; i < mc.Thep.size(); ++i)
            d = std::max(d, mc.Thep[i].dk);
        const double vong = (mc.bmc - 2.0 * mc.a - 2.0 * dai - d) * std::sin(M_PI / n) - d;
        return n < 2 ? kem : vong - std::max(50, d);
    }
    const auto dLon = [&](int hang) {
        int d = 0;
        for (std::size_t i = 1; i < mc.Thep.size(); ++i)
            if (mc.Thep[i].idh == hang)
                d = std::max(d, mc.Thep[i].dk);
        return d;
    };
    const auto mat = [&](double canh, auto tren) {
        int n = 0, d = 0;
        double tong = 0;
        for (std::size_t i = 1; i < mc.Thep.size(); ++i)
            if (tren(mc.Thep[i])) {
                ++n;
                tong += mc.Thep[i].dk;
                d = std::max(d, mc.Thep[i].dk);
            }
        if (n >= 2)
            kem = std::min(kem, (canh - 2.0 * mc.a - 2.0 * dai - tong) / (n - 1) - std::max(50, d));
    };
    const int slth = mc.slth;
    const int sltb = mc.sltb;
    for (const int hang : {1, slth})
        mat(mc.bmc, [&](const KThep& t) { return t.idh == hang; });
    if (mc.kbt == 1 && slth >= 5) {
        // Two layers: the second layer's own row, and its clear distance behind the first.
        for (const auto& [ngoai, trong] : {std::pair{1, 2}, std::pair{slth, slth - 1}}) {
            mat(mc.bmc, [&](const KThep& t) { return t.idh == trong; });
            const int d1 = dLon(ngoai), d2 = dLon(trong);
            kem = std::min(kem, mc.al - (d1 + d2) / 2.0 - std::max({50, d1, d2}));
        }
    }
    if (mc.kbt == 2)
        for (const int cot : {1, sltb})
            mat(mc.hmc, [&](const KThep& t) { return t.idc == cot; });
    return kem;
}

struct GioiHan {
    int dMax, dMin;
};

// Sections of every kind, from a small one that holds only its corner bars of 40 mm to deep ones, under
// every pair of the dialog's diameters and demands from small to far past what the section holds, arranged
// by the driver that the drawing and the command both call: every gap is kept or the section is named with
// it, and every bar is one of the dialog's diameters (or its construction bar).
TEST_F(DriverTest, EveryFaceKeepsTheClearGapOfVerticalBarsOrIsNamedWithIt) {
    struct MatCat {
        double b, h;
        std::uint8_t kbt;
    };
    const MatCat cacMatCat[] = {{220, 220, 2}, {250, 250, 2}, {300, 300, 2}, {300, 500, 2}, {220, 400, 2},
                                {400, 400, 2}, {500, 800, 2}, {300, 500, 1}, {250, 700, 1}, {400, 900, 1},
                                {300, 0, 2},   {500, 0, 2},   {200, 200, 1}, {160, 160, 2}};
    const GioiHan cacGioiHan[] = {{40, 40}, {28, 14}, {28, 16}, {16, 16}, {25, 20}, {32, 12}};
    for (const MatCat& m : cacMatCat)
        for (const GioiHan g : cacGioiHan)
            for (const double yeuCau : {100.0, 900.0, 2500.0, 6000.0, 1e5}) {
                SCOPED_TRACE(std::to_string(m.b) + " x " + std::to_string(m.h) + " kbt " + std::to_string(m.kbt) +
                             ", Ø" + std::to_string(g.dMax) + "/Ø" + std::to_string(g.dMin) + ", " +
                             std::to_string(yeuCau) + " mm2");
                p.DKThepMax = static_cast<std::uint8_t>(g.dMax);
                p.DKThepMin = static_cast<std::uint8_t>(g.dMin);
                KDuLieuCot d = duLieu({cot("C", {matCat(m.b, m.h, yeuCau, yeuCau, m.kbt)}, p)}, 1);
                messages.clear();
                TuDongBoTriThepCot(state, d, "ALL");
                const KmcThepCot& mc = d.mtcot[1].MCthep[1];
                const std::string tb = messages.messages().empty() ? "" : messages.messages().back().text;
                const int nho = state.MangDKThep[ChiSoDKThep(state, p.DKThepMin)];
                const int lon = state.MangDKThep[ChiSoDKThepLonNhat(state, p.DKThepMax)];
                for (std::size_t i = 1; i < mc.Thep.size(); ++i) {
                    const int dk = mc.Thep[i].dk;
                    EXPECT_TRUE((dk >= nho && dk <= lon) || dk == p.DKThepCauTao) << "Ø" << dk;
                }
                ASSERT_GT(mc.sthep, 0) << tb;
                // Named exactly when a gap is not kept.
                EXPECT_EQ(tb.find("C - Tầng 1, ") != std::string::npos &&
                              tb.find("khoảng hở giữa các thanh") != std::string::npos,
                          kemNhatKhoangHo(mc) < -0.05)
                    << kemNhatKhoangHo(mc) << "\n"
                    << tb;
            }
}

// A 220 x 220 column with 40 mm bars holds two a face (three would stand 20 mm apart): 220 less the 20 mm cover
// and the 10 mm stirrup on both sides leaves 160 mm, two bars 80 mm apart. A 250 x 250 column with the
// dialog's defaults (28 and 16, 8 mm stirrups) holds three bars a face inside its 194 mm (four bars of 20 would
// stand 38 mm apart): three of 18 (509 mm2 counted, the corners half) for 500 mm2 a face, three of 25 and 22
// mixed (871) for 800.
TEST_F(DriverTest, SmallColumnsHoldFewerBarsAtTheClearGap) {
    struct Case {
        double canh, yeuCau;
        GioiHan g;
        int soThanhMotMat, dk;
    };
    for (const Case c :
         {Case{220, 1800, {40, 40}, 2, 40}, Case{250, 500, {28, 16}, 3, 18}, Case{250, 800, {28, 16}, 3, 25}}) {
        SCOPED_TRACE(c.canh + c.yeuCau);
        p.DKThepMax = static_cast<std::uint8_t>(c.g.dMax);
        p.DKThepMin = static_cast<std::uint8_t>(c.g.dMin);
        KDuLieuCot d = duLieu({cot("C", {matCat(c.canh, c.canh, c.yeuCau, c.yeuCau, 2)}, p)}, 1);
        messages.clear();
        TuDongBoTriThepCot(state, d, "ALL");
        const KmcThepCot& mc = d.mtcot[1].MCthep[1];
        int hang1 = 0, cot1 = 0;
        for (const auto& [r, col, dk] : bars(mc)) {
            hang1 += r == 1 ? 1 : 0;
            cot1 += col == 1 ? 1 : 0;
        }
        EXPECT_EQ(hang1, c.soThanhMotMat);
        EXPECT_EQ(cot1, c.soThanhMotMat);
        EXPECT_EQ(mc.Thep.at(1).dk, c.dk);
        EXPECT_GE(kemNhatKhoangHo(mc), -0.05);
        EXPECT_TRUE(messages.messages().empty()) << messages.messages().front().text;
    }
}

// A section so small that not even the corner bars of the smallest diameter keep the gap gets those corner
// bars, and is named with its gap as the beams are.
TEST_F(DriverTest, ASectionWhoseCornerBarsCannotKeepTheGapIsNamedWithIt) {
    p.DKThepMax = 40;
    p.DKThepMin = 40;
    KDuLieuCot d = duLieu({cot("C", {matCat(160, 160, 100, 100, 2)}, p)}, 1);
    TuDongBoTriThepCot(state, d, "ALL");
    const KmcThepCot& mc = d.mtcot[1].MCthep[1];
    ASSERT_EQ(mc.sthep, 4);
    // Inside the 10 mm stirrups 160 - 40 - 20 = 100 mm: two bars of 40 leave 20 mm.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].text.find(
                  "Các tiết diện cột sau có khoảng hở giữa các thanh nhỏ hơn khoảng hở tối thiểu:\nC - Tầng 1, "
                  "cạnh dưới (phương 3): khoảng hở giữa các thanh Ø40 là 20 mm, nhỏ hơn khoảng hở tối thiểu 50 mm"),
              std::string::npos)
        << messages.messages()[0].text;
}

// The command with 16 mm as both limits on an overloaded 300 x 500 column that an earlier arrangement gave 12
// bars of 28: it leaves no 28, and its message quotes the bars it placed.
TEST_F(DriverTest, AnOverloadedSectionKeepsNoBarOfAnEarlierArrangement) {
    KDuLieuCot d = duLieu({cot("C", {matCat(300, 500, 2400, 2400, 2)}, p)}, 1);
    TuDongBoTriThepCot(state, d, "ALL");
    ASSERT_GT(d.mtcot[1].MCthep[1].sthep, 0);
    ASSERT_EQ(d.mtcot[1].MCthep[1].Thep.at(1).dk, 28);
    for (const double yeuCau : {9000.0, 1e6}) {
        SCOPED_TRACE(yeuCau);
        KDuLieuCot lai = d;
        KCOT& c = lai.mtcot[1];
        c.ThongSoThietKe.DKThepMax = 16;
        c.ThongSoThietKe.DKThepMin = 16;
        c.MCthep[1].DTThepMax = {yeuCau, yeuCau, yeuCau, yeuCau};
        messages.clear();
        TuDongBoTriThepCot(state, lai, "ALL");
        const KmcThepCot& mc = c.MCthep[1];
        ASSERT_GT(mc.sthep, 0);
        for (std::size_t i = 1; i < mc.Thep.size(); ++i)
            EXPECT_EQ(mc.Thep[i].dk, 16) << i;
        // The message quotes what stands on each face now.
        ASSERT_EQ(messages.messages().size(), 1u);
        const std::string& tb = messages.messages()[0].text;
        EXPECT_EQ(tb.find("bố trí 2463"), std::string::npos) << tb;
        const long long mat = std::llround(faceArea(mc, true, 1));
        EXPECT_NE(tb.find("C - Tầng 1, cạnh dưới (phương 3): thiếu " + std::to_string(std::llround(yeuCau) - mat) +
                          " mm2 (yêu cầu " + std::to_string(std::llround(yeuCau)) + ", bố trí " + std::to_string(mat) +
                          ")"),
                  std::string::npos)
            << tb;
    }
    // A section in which no bar within the limits stands at all keeps none of the earlier ones.
    KDuLieuCot hep = d;
    hep.mtcot[1].MCthep[1].a = 160; // cover past half the width
    TuDongBoTriThepCot(state, hep, "ALL");
    EXPECT_TRUE(hep.mtcot[1].MCthep[1].Thep.size() <= 1);
}

} // namespace
} // namespace kp::drawing
