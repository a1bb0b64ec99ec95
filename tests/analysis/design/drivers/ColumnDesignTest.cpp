// Column drivers: by direction, round and biaxial; the choice of the governing candidate.

#include "analysis/design/ColumnDesign.h"
#include "analysis/design/BiaxialColumnDesign.h"
#include "analysis/design/ColumnDesignSelection.h"
#include "analysis/design/TzkFormulas.h"

#include "DriverFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kp::design {
namespace {

using test::Forces;

constexpr double kExact = 1e-9;  // values rounded when written compare exactly
constexpr double kColumnForce = 1e-12; // T, T·m

struct ColumnCase {
    solver::KNoiLucth forces;
    solver::TTDienThanh section = test::rectangle(0.3, 0.3);
    solver::KSoLieuThietKeThanh type = test::designType(0.03);
    DesignCode code = DesignCode::TCVN356;
    double length = 3.0;

    MemberDesignInput input() const {
        return {
            code,  forces, section, type, code == DesignCode::TCVN356 ? test::materials356() : test::materials5574(),
            length};
    }
};

TEST(ColumnDesign, AxialCompressionByDirectionMatchesTheHandCalculation) {
    // TCVN 356-2005, axial force with the accidental eccentricity (§4.2.12, ea = 0.02 m here): l0/h = 10,
    // η = 1.162791 (§6.2.2.15), small eccentricity by the equilibrium with σs of the far steel: Fa =
    // 2.399256e-3 m² per face → 23.99 cm²; μ = Fa/(b·h0) = 2.399256e-3/(0.3·0.27) = 2.962 %. (§6.2.2.16 with
    // φb = φsb = 0.91 would need 20.76 cm²; the former buckling-table routine gave 18.73 cm².)
    ColumnCase c{test::element(2, {{0, 0, -200}})};
    KThietKeThanh tk = test::design(2, 3.0);
    SteelTexts texts;
    const MemberDesignRows out = ThietKeCot(c.input(), tk, texts);
    ASSERT_EQ(out.cotp2.size(), 2u);
    ASSERT_EQ(out.cotp3.size(), 2u);
    ASSERT_EQ(out.cottonghop.size(), 2u);
    EXPECT_NEAR(out.cotp2[0].Fa, 23.99, kExact);
    EXPECT_NEAR(out.cotp2[0].Muy, 2.962, kExact);
    EXPECT_NEAR(out.cotp3[0].Fa, 23.99, kExact);
    EXPECT_NEAR(out.cotp2[0].P, -200.0, kColumnForce);
    const ColumnSummaryRow& s = out.cottonghop[1];
    EXPECT_NEAR(s.Fa3, 47.99, kExact);  // both faces: 2 · 2.399256e-3 m²
    EXPECT_NEAR(s.Muy2, 5.924, kExact); // 2 · 2.962045 % = 5.924089 → 5.924
    EXPECT_EQ(s.Ghichu, "Đạt");
    EXPECT_NEAR(s.Station, 3.0, kExact);
    EXPECT_EQ(texts.fa3cott, "23.99-23.99");
    EXPECT_EQ(texts.fa2cott, "23.99-23.99");
    EXPECT_EQ(out.failedStations, 0);
}

TEST(ColumnDesign, TensionStationUsesTheTensionFormula) {
    // Axial tension N = 20 T, symmetric steel: As = N/(2·Rs) = 20/56000 = 3.5714e-4 m² per face → 3.57 cm².
    ColumnCase c{test::element(1, {{0, 0, 20}})};
    KThietKeThanh tk = test::design(1, 0.0);
    SteelTexts texts;
    const MemberDesignRows out = ThietKeCot(c.input(), tk, texts);
    ASSERT_EQ(out.cotp3.size(), 1u);
    EXPECT_NEAR(out.cotp3[0].Fa, 3.57, kExact);
    EXPECT_NEAR(out.cotp2[0].Fa, 3.57, kExact);
    EXPECT_NEAR(out.cotp3[0].P, 20.0, kColumnForce);
    // The stirrups take the tension with its sign (TCVN 356-2005 §6.2.3.3, φn < 0).
    double s = 0.0;
    CotDaiCot356(2.7e6, 2.1e7, 1150, 90, 17500, 0.006, 2, 0.3, 0.3, 0.03, 0.03, 0, 0, 20, s);
    EXPECT_NEAR(out.cotp3[0].Kctd, std::nearbyint(s * 1000.0), kExact);
}

TEST(ColumnDesign, FailedCandidateGovernsTheStation) {
    // Kind 3 is above the critical force even with 5 % steel (TCVN 356-2005 §6.2.2.15, l0 = 3, e0 = 0.0204,
    // δe = δe,min = 0.285, φl = 1, Is = 2·0.045·0.3·0.27·0.12² = 1.0498e-4: Ncr = 1.92e6·(6.75e-4·0.3857 +
    // 7.7778·Is) = 2067.6 T < 2500): "P/H" with zero areas.
    ColumnCase c{test::element(1, {{0, 0, -50}, {0, 0, -50}, {0, 1, -2500}, {0, 0, -50}})};
    KThietKeThanh tk = test::design(1, 0.0);
    SteelTexts texts;
    const MemberDesignRows out = ThietKeCot(c.input(), tk, texts);
    ASSERT_EQ(out.cottonghop.size(), 1u);
    EXPECT_EQ(out.cotp3[0].Ghichu, "P/H");
    EXPECT_NEAR(out.cotp3[0].P, -2500.0, kColumnForce);
    EXPECT_EQ(out.cottonghop[0].Ghichu, "P/H");
    EXPECT_EQ(out.failedStations, 1);
}

TEST(ColumnDesign, RoundColumnWritesOnlyTheRoundTable) {
    ColumnCase c{test::element(2, {{1, 2, -80, 1, 1}})};
    c.section = test::circle(0.4);
    KThietKeThanh tk = test::design(2, 3.0);
    SteelTexts texts;
    texts.fa2cott = "N/A";
    const MemberDesignRows out = ThietKeCot(c.input(), tk, texts);
    EXPECT_TRUE(out.roundSection);
    EXPECT_TRUE(out.cotp2.empty());
    EXPECT_TRUE(out.cottonghop.empty());
    ASSERT_EQ(out.cottron.size(), 2u);
    // The round formula with M = √(2² + 1²), Q = √(1² + 1²), radius 0.2 m.
    double Fa = 0, Muy = 0, Eta = 0, s = 0;
    std::string note;
    ThepCotTron356(28000, 2.1e7, 1150, 90, 2.7e6, 1, 0.2, 3.0, 0.03, 0, 0, 80, std::sqrt(5.0), 0.0005, 0.05, Fa, Muy,
                   Eta, note);
    CotDaiCotTron356(2.7e6, 2.1e7, 1150, 90, 17500, 0.006, 2, 0.2, 0.03, std::sqrt(2.0), -80, s);
    EXPECT_NEAR(out.cottron[0].Fa, std::nearbyint(Fa * 1e6) / 100.0, kExact);
    EXPECT_NEAR(out.cottron[0].Kctd, std::nearbyint(s * 1000.0), kExact);
    EXPECT_EQ(out.cottron[0].Ghichu, note);
    EXPECT_NEAR(out.cottron[0].N, -80.0, kColumnForce);
    EXPECT_EQ(texts.fa2cott, "N/A");
}

TEST(ColumnDesign, RoundColumnInTensionIsFailedNotDesignedAsCompression) {
    ColumnCase c{test::element(1, {{0, 0, -40}, {0, 0, -40}, {0, 0, -40}, {0, 0, -40}, {0, 0, 30}, {0, 0, -40}})};
    c.section = test::circle(0.4);
    KThietKeThanh tk = test::design(1, 0.0);
    SteelTexts texts;
    const MemberDesignRows out = ThietKeCot(c.input(), tk, texts);
    ASSERT_EQ(out.cottron.size(), 1u);
    EXPECT_EQ(out.cottron[0].Ghichu, "P/H");
    EXPECT_NEAR(out.cottron[0].N, 30.0, kColumnForce);
    EXPECT_EQ(out.failedStations, 1);
}

TEST(BiaxialColumnDesign, CompressionMatchesTheBiaxialFormula) {
    for (DesignCode code : {DesignCode::TCVN356, DesignCode::TCVN5574}) {
        ColumnCase c{test::element(1, {{2, 3, -120, 1, 4}})};
        c.section = test::rectangle(0.3, 0.4);
        c.code = code;
        KThietKeThanh tk = test::design(1, 0.0);
        SteelTexts texts;
        const MemberDesignRows out = ThietKeCotLechTamXien(c.input(), tk, texts);
        ASSERT_EQ(out.cotlechtamxien.size(), 1u);
        const DesignMaterials m = code == DesignCode::TCVN356 ? test::materials356() : test::materials5574();
        double Fa = 0, Muy = 0, spare = 0, s = 0;
        std::string note;
        if (code == DesignCode::TCVN356) {
            ThepCotCNNenLechTamXien356(m.Rs, m.Es, m.Rb, m.Rbt, m.Eb, m.xiR, 1, 0.3, 0.4, 3.0, 0.03, 120, 4, 3, 0.0005,
                                       0.05, Fa, Muy, spare, note);
            CotDaiCotCN356LTX(m.Eb, m.Es, m.Rb, m.Rbt, m.Rsw, 0.006, 2, std::sqrt(0.12), 0.03, std::sqrt(5.0), -120, s);
        } else {
            ThepCotCNNenLechTamXien5574(m.Rs, m.Es, m.Rb, m.Rbt, m.Eb, m.alpha0, 1, 0.3, 0.4, 3.0, 0.03, 120, 4, 3,
                                        0.0005, 0.05, Fa, Muy, spare, note);
            CotdaiCOTCN5574LTX(m.Rb, m.Rbt, m.Rsw, 0.006, 2, std::sqrt(0.12), 0.03, std::sqrt(5.0), s);
        }
        const ColumnTotalRow& r = out.cotlechtamxien[0];
        EXPECT_NEAR(r.Fa, std::nearbyint(Fa * 1e6) / 100.0, kExact);
        EXPECT_NEAR(r.Kctd, std::nearbyint(s * 1000.0), kExact);
        EXPECT_EQ(r.Ghichu, note);
        EXPECT_TRUE(out.cottron.empty());
        EXPECT_FALSE(out.roundSection);
    }
}

TEST(BiaxialColumnDesign, TensionIsDesignedWithTheTensionFormulaInBothDirections) {
    // N = 20 T axial tension: 3.5714e-4 m² per face in each direction; total 4 · 3.5714e-4 = 14.29 cm²,
    // a quarter 3.57 cm² in both texts.
    ColumnCase c{test::element(1, {{0, 0, 20}})};
    KThietKeThanh tk = test::design(1, 0.0);
    SteelTexts texts;
    const MemberDesignRows out = ThietKeCotLechTamXien(c.input(), tk, texts);
    ASSERT_EQ(out.cotlechtamxien.size(), 1u);
    EXPECT_NEAR(out.cotlechtamxien[0].Fa, 14.29, kExact);
    EXPECT_NEAR(out.cotlechtamxien[0].Muy, 1.587, kExact); // 1.428571e-3/0.09
    EXPECT_EQ(texts.fa3cott, "3.57-3.57");
    EXPECT_EQ(texts.fa2cott, "3.57-3.57");
}

// The choice of a round or biaxial station among its ten candidates.
struct SelectionCase {
    const char* name;
    std::array<double, 11> fa; // candidate areas, kinds 1..10
    std::array<const char*, 11> notes;
    std::array<double, 11> N; // axial force of each kind
    double q1, q8;            // resultant shears of kinds 1 and 8 (as Q2)
    double expectedFa;
    double expectedN; // N of the governing combination
    int expectedSpacingKind;
};

class TotalSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(TotalSelection, PicksTheGoverningCandidate) {
    const SelectionCase& p = GetParam();
    ColumnCandidates c;
    StationExtremes ext;
    for (int k = 1; k <= 10; ++k) {
        c[k].fa[2] = p.fa[k];
        c[k].GhiChu2 = p.notes[k];
        c[k].ud2 = 0.15;                                                  // equal spacings: the starting one stays
        ext[k] = test::vec({0, 0, p.N[k], 0, 0, static_cast<double>(k)}); // T tags the kind
    }
    ext[1].NL[1] = p.q1;
    ext[8].NL[1] = p.q8;
    KCotThepThanh st;
    std::array<solver::KNLthanh, 5> nl{};
    chooseTotalStation(c, ext, st, nl);
    EXPECT_DOUBLE_EQ(st.fa[2], p.expectedFa);
    EXPECT_DOUBLE_EQ(nl[1].NL[3], p.expectedN);
    EXPECT_DOUBLE_EQ(nl[2].NL[6], p.expectedSpacingKind);
}

constexpr std::array<const char*, 11> kCT = {"", "C.T", "C.T", "C.T", "C.T", "C.T", "C.T", "C.T", "C.T", "C.T", "C.T"};

INSTANTIATE_TEST_SUITE_P(Cases, TotalSelection,
                         ::testing::Values(
                             // Equal areas: the forces of kind 6 when |N6| ≥ |N5| (kind 5 only when strictly larger).
                             SelectionCase{"EqualAreasKeepKind6",
                                           {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                                           kCT,
                                           {0, -1, -2, -3, -4, -5, -5, -7, -8, -9, -10},
                                           1,
                                           1,
                                           1,
                                           -5,
                                           8},
                             SelectionCase{"EqualAreasKind5WhenLarger",
                                           {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                                           kCT,
                                           {0, -1, -2, -3, -4, -6, -5, -7, -8, -9, -10},
                                           2,
                                           1,
                                           1,
                                           -6,
                                           1},
                             // A strictly larger area later in the sweep wins.
                             SelectionCase{"LargerAreaWins",
                                           {0, 1, 1, 1, 1, 1, 1, 1, 3, 1, 1},
                                           kCT,
                                           {0, -1, -2, -3, -4, -5, -6, -7, -8, -9, -10},
                                           1,
                                           1,
                                           3,
                                           -8,
                                           8},
                             // A failure in either spelling governs a larger area.
                             SelectionCase{"FailureGoverns",
                                           {0, 1, 1, 1, 1, 1, 1, 5, 0, 1, 1},
                                           {"", "C.T", "C.T", "C.T", "C.T", "C.T", "C.T", "Đạt", "P.H", "C.T", "C.T"},
                                           {0, -1, -2, -3, -4, -5, -6, -7, 8, -9, -10},
                                           1,
                                           1,
                                           0,
                                           8,
                                           8}),
                         [](const auto& info) { return std::string(info.param.name); });

// The formulas run once for each distinct force vector of a station; a kind whose forces repeat an earlier
// kind's bit for bit takes its candidate. Forces equal only as numbers (0 and -0) are designed apart.
TEST(ColumnCandidates, RepeatedForcesAreDesignedOnce) {
    StationExtremes ext{};
    for (int k = 1; k <= 10; ++k)
        ext[k] = test::vec({0, 1.0, -50.0 - (k % 3), 0, 2.0, 0});
    ext[10].NL[1] = -0.0; // against 0 of kind 7, which has the same other forces
    std::vector<double> designed;
    ColumnCandidates c;
    designCandidates(c, ext, [&](const solver::KNLthanh& F) {
        designed.push_back(F.NL[3]);
        KCotThepThanh r;
        r.fa[2] = -F.NL[3] + (std::signbit(F.NL[1]) ? 0.5 : 0.0);
        r.GhiChu2 = "C.T";
        return r;
    });
    EXPECT_EQ(designed, (std::vector<double>{-51, -52, -50, -51}));
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(c[k].fa[2], 50.0 + (k % 3) + (k == 10 ? 0.5 : 0.0)) << k;
}

} // namespace
} // namespace kp::design
