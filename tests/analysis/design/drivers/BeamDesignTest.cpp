// Beam design driver: station choice, rows, failures and the BangThep texts.
// Worked section: b 0.22, h 0.30, a 0.04 m, B20/AII (TCVN 356-2005), h0 = 0.26 m.

#include "analysis/design/BeamDesign.h"
#include "analysis/design/TzkFormulas.h"

#include "DriverFixtures.h"

#include <gtest/gtest.h>

namespace kp::design {
namespace {

using test::Forces;

constexpr double kArea = 1e-9;   // cm², values rounded to 2 decimals are compared exactly as written
constexpr double kForce = 1e-12; // T, T·m

struct BeamCase {
    solver::KNoiLucth forces;
    solver::TTDienThanh section = test::rectangle(0.22, 0.30);
    solver::KSoLieuThietKeThanh type = test::designType(0.04);
    double length = 5.0;

    MemberDesignRows run(KThietKeThanh& tk, SteelTexts& texts, DesignCode code = DesignCode::TCVN356) const {
        MemberDesignInput in{
            code,  forces, section, type, code == DesignCode::TCVN356 ? test::materials356() : test::materials5574(),
            length};
        return ThietKeDam(in, tk, texts);
    }
};

// Kinds: 1 Q2ln, 2 Q2nn, 3 M3ln, 4 M3nn.
const std::vector<Forces> kSagHog = {{8, 1, 0}, {-2, 1, 0}, {3, 5, 0}, {-1, -3, 0}};

TEST(BeamDesign, StationTakesLargestAreasOfBothBendingExtremes) {
    BeamCase c{test::element(1, kSagHog)};
    KThietKeThanh tk = test::design(1, 0.0);
    SteelTexts texts;
    const MemberDesignRows out = c.run(tk, texts);
    ASSERT_EQ(out.dam.size(), 1u);
    const BeamRow& r = out.dam[0];
    // TCVN 356-2005 §6.2.2.3, M = 5: αm = 5/(1150·0.22·0.26²) = 0.29235, ζ = 0.82222,
    // As = 5/(28000·0.82222·0.26) = 8.353e-4 m² → 8.35 cm², ratio 8.353e-4/(0.22·0.26) = 1.460 %.
    EXPECT_NEAR(r.Fad, 8.35, kArea);
    EXPECT_NEAR(r.hamluongd, 1.460, kArea);
    // M = −3 (top): αm = 0.17541, ζ = 0.90286, As = 4.564e-4 m² → 4.56 cm², 0.798 %.
    EXPECT_NEAR(r.Fat, 4.56, kArea);
    EXPECT_NEAR(r.hamluongt, 0.798, kArea);
    EXPECT_NEAR(r.m3max, 5.0, kForce);
    EXPECT_NEAR(r.m3min, -3.0, kForce);
    // Stirrups: Q = 8 T with the crack projection at most 2·h0 (TCVN 356-2005 §6.2.3.3) needs qsw =
    // 7.037616 T/m, s = 0.9896017/7.037616 = 0.1406160 m, below the detailing limit 0.15 m; kctd in mm.
    EXPECT_NEAR(r.kctd, 140.616, 1e-3);
    EXPECT_NEAR(r.v2max, 8.0, kForce);
    EXPECT_EQ(r.Ghichu, "CỐT ĐƠN");
    EXPECT_EQ(r.ID, 7);
    EXPECT_EQ(out.failedStations, 0);
}

TEST(BeamDesign, FailedBendingExtremeKeepsPHAndCountsTheStation) {
    // M = 20 T·m: αm = 20/17.10 = 1.17 > 0.5, the section cannot carry it.
    BeamCase c{test::element(1, {{8, 1, 0}, {-2, 1, 0}, {3, 20, 0}, {-1, -3, 0}})};
    KThietKeThanh tk = test::design(1, 0.0);
    SteelTexts texts;
    const MemberDesignRows out = c.run(tk, texts);
    ASSERT_EQ(out.dam.size(), 1u);
    EXPECT_EQ(out.dam[0].Ghichu, "P/H");
    EXPECT_EQ(out.failedStations, 1);
    EXPECT_NEAR(out.dam[0].m3max, 20.0, kForce);
    EXPECT_NEAR(out.dam[0].Fat, 4.56, kArea); // the hogging extreme is still designed
}

TEST(BeamDesign, BothExtremesFailingIsNeverZeroSteelWithAnEmptyNote) {
    BeamCase c{test::element(2, {{8, 1, 0}, {-2, 1, 0}, {3, 25, 0}, {-1, -25, 0}})};
    KThietKeThanh tk = test::design(2, 2.5);
    SteelTexts texts;
    const MemberDesignRows out = c.run(tk, texts);
    ASSERT_EQ(out.dam.size(), 2u);
    for (const BeamRow& r : out.dam)
        EXPECT_EQ(r.Ghichu, "P/H");
    EXPECT_EQ(out.failedStations, 2);
}

TEST(BeamDesign, LongBeamListsEveryStationInItsTexts) {
    // Three stations, sagging moment growing along the beam; the hogging extreme is zero (minimum steel).
    solver::KNoiLucth f = test::element(3, {{1, 0, 0}, {-1, 0, 0}, {0, 5, 0}, {0, 0, 0}});
    f.nlthmc[1][3] = test::vec({0, 3, 0});
    BeamCase c{f};
    KThietKeThanh tk = test::design(3, 2.5);
    SteelTexts texts;
    texts.Fadamt3MC = std::string(36, ' ');
    const MemberDesignRows out = c.run(tk, texts);
    ASSERT_EQ(out.dam.size(), 3u);
    // M = 3: As = 4.564e-4 → 4.56 cm²; M = 5 → 8.35 cm²; top and the other bottom: Amin = 0.29 cm².
    EXPECT_EQ(texts.Fadamd, "4.56-8.35-8.35");
    EXPECT_EQ(texts.Fadamt, "0.29-0.29-0.29");
    EXPECT_EQ(texts.Fadamt3MC, "0.29" + std::string(36, ' ') + "0.29");
    EXPECT_EQ(texts.Fadamd3MC, "8.35"); // station ⌊3/2⌋ + 1 = 2
    EXPECT_NEAR(out.dam[1].Station, 2.5, kArea);
    EXPECT_NEAR(out.dam[2].Station, 5.0, kArea);
}

TEST(BeamDesign, ShortBeamKeepsTheLargestAreas) {
    solver::KNoiLucth f = test::element(2, {{1, 0, 0}, {-1, 0, 0}, {0, 5, 0}, {0, 0, 0}});
    f.nlthmc[2][3] = test::vec({0, 3, 0});
    BeamCase c{f};
    c.length = 1.5; // exactly 1.5 m is short
    KThietKeThanh tk = test::design(2, 0.75);
    SteelTexts texts;
    c.run(tk, texts);
    EXPECT_EQ(texts.Fadamd, "8.35");
    EXPECT_EQ(texts.Fadamd3MC, "8.35");
    EXPECT_EQ(texts.Fadamt, "0.29");
    EXPECT_EQ(texts.Fadamt3MC, "0.29");
}

TEST(BeamDesign, NonRectangularSectionGivesNoRow) {
    BeamCase c{test::element(2, kSagHog)};
    c.section = test::circle(0.3);
    KThietKeThanh tk = test::design(2, 1.0);
    SteelTexts texts;
    const MemberDesignRows out = c.run(tk, texts);
    EXPECT_FALSE(out.designed);
    EXPECT_TRUE(out.dam.empty());
    EXPECT_TRUE(texts.Fadamt.empty());
}

TEST(BeamDesign, Code5574UsesItsFormulas) {
    // TCVN 5574-91, grade 200 / AII, α0 0.62, M = 4: A = 4/(900·0.22·0.26²) = 0.29885,
    // γ = 0.5(1 + √(1 − 2A)) = 0.81727, Fa = 4/(28000·0.81727·0.26) = 6.72e-4 m² → 6.72 cm².
    BeamCase c{test::element(1, {{1, 0, 0}, {-1, 0, 0}, {0, 4, 0}, {0, 0, 0}})};
    KThietKeThanh tk = test::design(1, 0.0);
    SteelTexts texts;
    const MemberDesignRows out = c.run(tk, texts, DesignCode::TCVN5574);
    ASSERT_EQ(out.dam.size(), 1u);
    EXPECT_NEAR(out.dam[0].Fad, 6.72, kArea);
    double s = 0.0;
    CotDaiDam5574(900, 75, 18000, 0.006, 2, 0.22, 0.30, 0.04, 0.04, 1.0, 0.0, s);
    EXPECT_NEAR(out.dam[0].kctd, s * 1000.0, 1e-3);
}

} // namespace
} // namespace kp::design
