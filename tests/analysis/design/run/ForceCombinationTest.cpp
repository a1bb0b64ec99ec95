// Combination of one element's forces: factored sums, extremes with their governing combination, ties,
// dynamic pairs, long-term forces, report stations, merged rows and the maxima.

#include "analysis/design/ForceCombination.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kp::design {
namespace {

constexpr double kCombinedForceTol = 1e-12; // T, T.m

// Vector positions: [1] Q2, [2] M3, [3] N, [4] Q3, [5] M2, [6] T.
LucVector vec(double q2, double m3, double n, double q3, double m2, double t) {
    return {0, q2, m3, n, q3, m2, t};
}

Knhomtai combo(const std::string& name, std::vector<std::pair<int, double>> terms) {
    Knhomtai c;
    c.chnt = name;
    for (auto [tht, hs] : terms) {
        Kdstaith t;
        t.tht = tht;
        t.hsth = hs;
        c.dstai.push_back(t);
    }
    c.stht = static_cast<int>(c.dstai.size());
    markDynamicPairs(c.dstai);
    return c;
}

// One station, the given case vectors (case 1..N).
ElementCaseForces oneStation(const std::vector<LucVector>& caseVectors) {
    ElementCaseForces f;
    f.stations = 1;
    f.vitri = {0.0, 0.0};
    f.forces.assign(2, {});
    f.forces[1].push_back(LucVector{});
    for (const LucVector& v : caseVectors)
        f.forces[1].push_back(v);
    return f;
}

TEST(ForceCombination, BlockArraysGoToTheirVectorPlaces) {
    solver::TNoiluc b;
    b.tenMe = 12, b.ten = 3, b.smc = 2, b.smcbd = 2;
    b.vitri = {0, 0.0, 1.5};
    const double values[7] = {0, 1, 2, 3, 4, 5, 6}; // P, V2, V3, T, M2, M3 at station 2
    for (int a = 1; a <= 6; ++a)
        b.nlthanh[a] = {0, 0, values[a]};
    const ElementCaseForces f = elementCaseForces({b});
    ASSERT_EQ(f.stations, 2);
    EXPECT_DOUBLE_EQ(f.vitri[2], 1.5);
    const LucVector& v = f.forces[2][1];
    EXPECT_EQ(v, vec(/*Q2=V2*/ 2, /*M3*/ 6, /*N=P*/ 1, /*Q3=V3*/ 3, /*M2*/ 5, /*T*/ 4));
    EXPECT_EQ(f.forces[2][0], LucVector{});
}

// Forces made into the forces of a previous element (the step keeps them from element to element) are those
// made afresh: longer and shorter elements, more and fewer cases.
TEST(ForceCombination, ForcesMadeIntoThoseOfAnotherElementKeepNothingOfThem) {
    const auto blocks = [](int stations, int cases, double seed) {
        std::vector<solver::TNoiluc> out(static_cast<std::size_t>(cases));
        for (int L = 0; L < cases; ++L) {
            solver::TNoiluc& b = out[static_cast<std::size_t>(L)];
            b.tenMe = 4, b.ten = 7, b.smc = stations, b.smcbd = 3;
            b.vitri.assign(static_cast<std::size_t>(stations) + 1, 0.0);
            for (int i = 1; i <= stations; ++i)
                b.vitri[static_cast<std::size_t>(i)] = 0.5 * (i - 1);
            for (int a = 1; a <= 6; ++a) {
                b.nlthanh[a].assign(static_cast<std::size_t>(stations) + 1, 0.0);
                for (int i = 1; i <= stations; ++i)
                    b.nlthanh[a][static_cast<std::size_t>(i)] = seed + 100 * L + 10 * a + i;
            }
        }
        return out;
    };
    ElementCaseForces used;
    double seed = 0.0;
    for (const auto& [stations, cases] : {std::pair{5, 3}, std::pair{2, 3}, std::pair{7, 3}, std::pair{4, 2},
                                         std::pair{4, 4}, std::pair{1, 4}}) {
        const auto b = blocks(stations, cases, seed += 1000.0);
        elementCaseForces(b, used);
        const ElementCaseForces fresh = elementCaseForces(b);
        EXPECT_EQ(used.stations, fresh.stations);
        EXPECT_EQ(used.vitri, fresh.vitri);
        EXPECT_EQ(used.forces, fresh.forces) << stations << " stations, " << cases << " cases";
    }
}

TEST(ForceCombination, MismatchedCaseFilesAreRefused) {
    solver::TNoiluc a, b;
    a.ten = 1, a.smc = 2, a.vitri = {0, 0, 1};
    b = a;
    b.ten = 2;
    for (int k = 1; k <= 6; ++k)
        a.nlthanh[k] = b.nlthanh[k] = {0, 0, 0};
    EXPECT_THROW(elementCaseForces({a, b}), std::runtime_error);
}

// M3 = 10 (case TT) and -4 (case HT); combination 1 = 1.00 [TT], combination 2 = 0.90 [TT] + 0.90 [HT].
TEST(ForceCombination, ExtremesCarryTheWholeVectorOfTheirCombination) {
    const auto f = oneStation({vec(1, 10, -20, 0, 0, 0), vec(3, -4, 5, 0, 0, 0)});
    const std::vector<Knhomtai> combos = {{}, combo("TH1", {{1, 1.0}}), combo("TH2", {{1, 0.9}, {2, 0.9}})};
    solver::KNoiLucth rec;
    TinhToHopNoiLuc(rec, f, combos);
    // Combination 2: Q2 0.9 + 2.7 = 3.6, M3 9 - 3.6 = 5.4, N -18 + 4.5 = -13.5.
    EXPECT_NEAR(rec.nlthmc[1][3].NL[2], 10.0, kCombinedForceTol); // M3ln by TH1
    EXPECT_EQ(rec.chth[1][3], "TH1");
    EXPECT_NEAR(rec.nlthmc[1][4].NL[2], 5.4, kCombinedForceTol); // M3nn by TH2
    EXPECT_NEAR(rec.nlthmc[1][4].NL[1], 3.6, kCombinedForceTol); // ... with TH2's Q2
    EXPECT_NEAR(rec.nlthmc[1][4].NL[3], -13.5, kCombinedForceTol);
    EXPECT_EQ(rec.chth[1][4], "TH2");
    EXPECT_EQ(rec.chth[1][1], "TH2"); // Q2ln 3.6 > 1
    EXPECT_EQ(rec.chth[1][5], "TH2"); // Nln -13.5 > -20
    EXPECT_EQ(rec.chth[1][6], "TH1");
    // Long-term forces: combination 1.
    EXPECT_NEAR(rec.nldhmc[1].NL[2], 10.0, kCombinedForceTol);
}

TEST(ForceCombination, TiesKeepTheLowerNumberedCombination) {
    const auto f = oneStation({vec(2, 2, 2, 2, 2, 2)});
    const std::vector<Knhomtai> combos = {{}, combo("A", {{1, 1.0}}), combo("B", {{1, 1.0}})};
    solver::KNoiLucth rec;
    TinhToHopNoiLuc(rec, f, combos);
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(rec.chth[1][k], "A") << k;
}

// Dynamic pair: the combination stands for rest + D and rest - D; each competes whole.
TEST(ForceCombination, DynamicPairGivesTwoWholeVectors) {
    const LucVector dead = vec(1, 10, -50, 0, 0, 0);
    const LucVector dyn = vec(2, 4, 6, 1, -3, 0.5);
    const auto f = oneStation({dead, dyn});
    const Knhomtai c = combo("GD", {{1, 1.0}, {2, 0.9}, {2, -0.9}});
    const auto vectors = combinationVectors(c, f.forces[1]);
    ASSERT_EQ(vectors.size(), 2u);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_NEAR(vectors[0][k], dead[k] + 0.9 * dyn[k], kCombinedForceTol) << k;
        EXPECT_NEAR(vectors[1][k], dead[k] - 0.9 * dyn[k], kCombinedForceTol) << k;
    }

    const std::vector<Knhomtai> combos = {{}, combo("TT", {{1, 1.0}}), c};
    solver::KNoiLucth rec;
    TinhToHopNoiLuc(rec, f, combos);
    // M3ln: rest + D = 13.6 (its whole vector, M2 = -2.7); M3nn: rest - D = 6.4 (M2 = +2.7).
    EXPECT_EQ(rec.chth[1][3], "GD");
    EXPECT_NEAR(rec.nlthmc[1][3].NL[2], 13.6, kCombinedForceTol);
    EXPECT_NEAR(rec.nlthmc[1][3].NL[5], -2.7, kCombinedForceTol);
    EXPECT_EQ(rec.chth[1][4], "GD");
    EXPECT_NEAR(rec.nlthmc[1][4].NL[2], 6.4, kCombinedForceTol);
    EXPECT_NEAR(rec.nlthmc[1][4].NL[5], 2.7, kCombinedForceTol);
    // M2ln is +2.7 of the minus vector, not 0 (no cancelled sum) and not a mix.
    EXPECT_NEAR(rec.nlthmc[1][9].NL[5], 2.7, kCombinedForceTol);
    EXPECT_NEAR(rec.nlthmc[1][9].NL[2], 6.4, kCombinedForceTol);
}

TEST(ForceCombination, DeadLoadWithAPairAloneGivesPlusVectorAsLongTerm) {
    const LucVector dyn = vec(0, 5, 0, 0, 0, 0);
    const auto f = oneStation({dyn});
    const std::vector<Knhomtai> combos = {{}, combo("P", {{1, 1.0}, {1, -1.0}})};
    solver::KNoiLucth rec;
    TinhToHopNoiLuc(rec, f, combos);
    EXPECT_NEAR(rec.nlthmc[1][3].NL[2], 5.0, kCombinedForceTol);
    EXPECT_NEAR(rec.nlthmc[1][4].NL[2], -5.0, kCombinedForceTol);
    EXPECT_NEAR(rec.nldhmc[1].NL[2], 5.0, kCombinedForceTol);
}

// Forces of an element of `stations` stations and `cases` load cases, different at every station and case.
ElementCaseForces element(int stations, int cases, double seed) {
    ElementCaseForces f;
    f.stations = stations;
    f.vitri.assign(static_cast<std::size_t>(stations) + 1, 0.0);
    f.forces.assign(static_cast<std::size_t>(stations) + 1, std::vector<LucVector>(static_cast<std::size_t>(cases) + 1));
    for (int i = 1; i <= stations; ++i) {
        f.vitri[static_cast<std::size_t>(i)] = 0.25 * (i - 1);
        for (int L = 1; L <= cases; ++L)
            for (int k = 1; k <= SoLucThanh; ++k)
                f.forces[static_cast<std::size_t>(i)][static_cast<std::size_t>(L)][static_cast<std::size_t>(k)] =
                    std::sin(seed + 1.7 * i + 2.3 * L + 0.9 * k) * (k == 3 ? 50.0 : 10.0);
    }
    return f;
}

// One plan serves elements of any station count, one after the other, into one record: every station's
// extremes are the whole vectors (of combinationVectors) that are strictly largest / smallest, the first in
// combination order on ties, with their combination's name, whatever names of other lengths the record held.
TEST(ForceCombination, OnePlanServesElementsOfEveryStationCount) {
    const std::vector<Knhomtai> combos = {{},
                                          combo("TH1", {{1, 1.0}, {2, 1.0}}),
                                          combo("Tổ hợp 2", {{1, 1.0}, {3, 0.9}, {3, -0.9}}),
                                          combo("B", {{1, 0.9}, {2, 0.9}, {4, -0.9}}),
                                          combo("TH4", {{4, 1.0}, {9, 1.0}})}; // case 9 is not among the forces
    const CombinationPlan plan(combos, 5);
    solver::KNoiLucth rec;
    double seed = 0.0;
    for (const int stations : {7, 1, 4, 11, 2}) {
        const ElementCaseForces f = element(stations, 4, ++seed);
        TinhToHopNoiLuc(rec, f, plan);
        ASSERT_EQ(rec.nlthmc.size(), static_cast<std::size_t>(stations) + 1);
        ASSERT_EQ(rec.chth.size(), rec.nlthmc.size());
        EXPECT_EQ(rec.vtmc, f.vitri);
        for (int i = 1; i <= stations; ++i) {
            const auto& caseForces = f.forces[static_cast<std::size_t>(i)];
            std::vector<std::pair<LucVector, std::string>> candidates;
            for (std::size_t c = 1; c < combos.size(); ++c)
                for (const LucVector& v : combinationVectors(combos[c], caseForces))
                    candidates.emplace_back(v, combos[c].chnt);
            ASSERT_EQ(candidates.size(), 5u);
            for (int k = 1; k <= SoLucThanh; ++k) {
                std::size_t hi = 0, lo = 0;
                for (std::size_t q = 1; q < candidates.size(); ++q) {
                    if (candidates[q].first[k] > candidates[hi].first[k])
                        hi = q;
                    if (candidates[q].first[k] < candidates[lo].first[k])
                        lo = q;
                }
                for (const auto& [kind, at] : {std::pair{2 * k - 1, hi}, std::pair{2 * k, lo}}) {
                    LucVector expected = candidates[at].first;
                    expected[0] = 0.0;
                    const auto& got = rec.nlthmc[static_cast<std::size_t>(i)][static_cast<std::size_t>(kind)];
                    EXPECT_EQ(got.NL, expected) << stations << " " << i << " " << kind;
                    EXPECT_EQ(rec.chth[static_cast<std::size_t>(i)][static_cast<std::size_t>(kind)], candidates[at].second)
                        << stations << " " << i << " " << kind;
                }
            }
            LucVector longTerm = candidates[0].first;
            longTerm[0] = 0.0;
            EXPECT_EQ(rec.nldhmc[static_cast<std::size_t>(i)].NL, longTerm);
            for (int k = 0; k <= SoKieuGiaTri; ++k)
                EXPECT_TRUE(rec.KieuGT[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)].empty());
        }
        // The same element by the combinations themselves, into a fresh record.
        solver::KNoiLucth fresh;
        TinhToHopNoiLuc(fresh, f, combos);
        for (int i = 1; i <= stations; ++i)
            for (int k = 1; k <= SoKieuGiaTri; ++k) {
                EXPECT_EQ(fresh.nlthmc[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)].NL,
                          rec.nlthmc[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)].NL);
                EXPECT_EQ(fresh.chth[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)],
                          rec.chth[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)]);
            }
    }
    // A plan made for another number of load cases is refused.
    EXPECT_THROW(TinhToHopNoiLuc(rec, element(3, 5, 0.5), plan), std::runtime_error);
}

struct StationsCase {
    int s, smc_bc;
    std::vector<int> expected;
};

class ReportStations : public ::testing::TestWithParam<StationsCase> {};

TEST_P(ReportStations, Thinned) {
    EXPECT_EQ(reportStations(GetParam().s, GetParam().smc_bc), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ReportStations,
                         ::testing::Values(StationsCase{9, 3, {1, 5, 9}}, StationsCase{7, 3, {1, 4, 7}},
                                           StationsCase{9, 4, {1, 3, 5, 7}}, StationsCase{5, 5, {1, 2, 3, 4, 5}},
                                           // Fewer than two report stations count as two.
                                           StationsCase{9, 1, {1, 9}}, StationsCase{9, 0, {1, 9}},
                                           // More report stations than stations: every station once.
                                           StationsCase{3, 7, {1, 2, 3}}));

TEST(ForceCombination, RowsMergeKindsOfOneCombination) {
    const auto f = oneStation({vec(1, 2, 3, 4, 5, 6)});
    const std::vector<Knhomtai> combos = {{}, combo("TH1", {{1, 1.0}})};
    solver::KNoiLucth rec;
    rec.tenPtMe = 12;
    TinhToHopNoiLuc(rec, f, combos);
    rec.vtmc[1] = 1.005;

    const auto separate = combinationRows(rec, 1, 3.0, false);
    ASSERT_EQ(separate.size(), 10u);
    EXPECT_EQ(separate[0].KieuGT, "Q2ln");
    EXPECT_EQ(separate[9].KieuGT, "M2nn");
    EXPECT_EQ(separate[4].ID, 12);
    EXPECT_DOUBLE_EQ(separate[4].P, 3);
    EXPECT_DOUBLE_EQ(separate[4].V2, 1);
    EXPECT_DOUBLE_EQ(separate[4].V3, 4);
    EXPECT_DOUBLE_EQ(separate[4].T, 6);
    EXPECT_DOUBLE_EQ(separate[4].M2, 5);
    EXPECT_DOUBLE_EQ(separate[4].M3, 2);
    EXPECT_DOUBLE_EQ(separate[0].Station, 4.0); // 4.005 to 2 decimals, half to even

    const auto merged = combinationRows(rec, 1, 0.0, true);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0].KieuGT, "Q2ln,Q2nn,M3ln,M3nn,Nln,Nnn,Q3ln,Q3nn,M2ln,M2nn");
    EXPECT_EQ(merged[0].load, "TH1");
}

TEST(ForceCombination, MergedLabelsListKindsAscending) {
    // Case 1 gives the largest Q2 and M3 (TH1); case 2 everything else (TH2).
    const auto f = oneStation({vec(5, 5, 0, 0, 0, 0), vec(-5, -5, 1, 1, 1, 1)});
    const std::vector<Knhomtai> combos = {{}, combo("TH1", {{1, 1.0}}), combo("TH2", {{2, 1.0}})};
    solver::KNoiLucth rec;
    TinhToHopNoiLuc(rec, f, combos);
    const auto rows = combinationRows(rec, 1, 0.0, true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].load, "TH1");
    EXPECT_EQ(rows[0].KieuGT, "Q2ln,M3ln,Nnn,Q3nn,M2nn");
    EXPECT_EQ(rows[1].load, "TH2");
    EXPECT_EQ(rows[1].KieuGT, "Q2nn,M3nn,Nln,Q3ln,M2ln");
}

TEST(ForceCombination, TorsionOfRowsRaisesMaxima) {
    solver::KGTmaxNoiLuc m;
    CombinationRow r;
    r.P = -7, r.V2 = 1, r.V3 = -2, r.T = -9, r.M2 = 3, r.M3 = -4;
    raiseMaxima(m, r);
    r.P = 6, r.T = 8;
    raiseMaxima(m, r);
    EXPECT_DOUBLE_EQ(m.Pmax, 7);
    EXPECT_DOUBLE_EQ(m.Tmax, 9);
    EXPECT_DOUBLE_EQ(m.Q3Max, 2);
    EXPECT_DOUBLE_EQ(m.M3Max, 4);
}

TEST(ForceCombination, LongTermRowTakesCombinationOne) {
    const auto f = oneStation({vec(1, 2, 3, 4, 5, 6)});
    const std::vector<Knhomtai> combos = {{}, combo("TH1", {{1, 2.0}})};
    solver::KNoiLucth rec;
    rec.tenPtMe = 4;
    TinhToHopNoiLuc(rec, f, combos);
    const LongTermRow r = longTermRow(rec, 1, 0.0, "TH1");
    EXPECT_EQ(r.Taitrong, "TH1");
    EXPECT_DOUBLE_EQ(r.Q2dh, 2);
    EXPECT_DOUBLE_EQ(r.M3dh, 4);
    EXPECT_DOUBLE_EQ(r.Ndh, 6);
    EXPECT_DOUBLE_EQ(r.Q3dh, 8);
    EXPECT_DOUBLE_EQ(r.M2dh, 10);
    EXPECT_DOUBLE_EQ(r.Gdh, 12);
}

// The thinned record of an element holds its report stations only, whatever record it is made into: a record
// that held a longer element before (the step reuses its records) keeps nothing of it.
TEST(ForceCombination, ReportStationsCopiedIntoAUsedRecordKeepNothingElse) {
    ElementCaseForces f;
    f.stations = 5;
    f.vitri = {0.0, 0.0, 0.5, 1.0, 1.5, 2.0};
    f.forces.assign(6, std::vector<LucVector>(2, LucVector{}));
    for (int i = 1; i <= 5; ++i)
        f.forces[static_cast<std::size_t>(i)][1] = vec(i, 10 * i, -i, 0, 0, 0);
    const std::vector<Knhomtai> combos = {{}, combo("TH1", {{1, 1.0}}), combo("TH2", {{1, -1.0}})};
    solver::KNoiLucth all;
    all.tenPtMe = 7, all.ten = 9, all.Tong_mc = 5, all.td = 1, all.tk = 2, all.tt = 9;
    TinhToHopNoiLuc(all, f, combos);

    solver::KNoiLucth fresh, used;
    used.tenPtMe = 1;
    used.vtmc.assign(12, 99.0);
    used.nlthmc.assign(12, {});
    used.nlthmc[2][3].NL[2] = 99.0;
    used.nldhmc.assign(12, {});
    used.chth.assign(12, {});
    used.chth[3][1] = "OLD";
    used.KieuGT.assign(12, {});
    const std::vector<int> stations = reportStations(5, 3);
    copyReportStations(all, stations, fresh);
    copyReportStations(all, stations, used);
    for (const solver::KNoiLucth* r : {&fresh, &used}) {
        EXPECT_EQ(r->tenPtMe, 7);
        EXPECT_EQ(r->smc_bc, 3);
        EXPECT_EQ(r->Tong_mc, 5);
        ASSERT_EQ(r->vtmc.size(), 4u);
        ASSERT_EQ(r->nlthmc.size(), 4u);
        ASSERT_EQ(r->chth.size(), 4u);
        for (std::size_t j = 1; j <= 3; ++j) {
            const auto at = static_cast<std::size_t>(stations[j - 1]);
            EXPECT_EQ(r->vtmc[j], all.vtmc[at]);
            EXPECT_EQ(r->nldhmc[j].NL, all.nldhmc[at].NL);
            for (int k = 1; k <= SoKieuGiaTri; ++k) {
                EXPECT_EQ(r->nlthmc[j][k].NL, all.nlthmc[at][k].NL) << j << " " << k;
                EXPECT_EQ(r->chth[j][k], all.chth[at][k]) << j << " " << k;
            }
        }
    }
    // Station 3 of the element (M3 = 30 by TH1) is report station 2.
    EXPECT_EQ(used.chth[2][3], "TH1");
    EXPECT_DOUBLE_EQ(used.nlthmc[2][3].NL[2], 30.0);
}

} // namespace
} // namespace kp::design
