// The design's demand carried from freshly built detailing data into stored data: a stored beam or column
// takes the values of the fresh one of the same name where their spans or storeys still match, loses any it
// held where they do not (named when the fresh data have some), and nothing else of the stored data changes.

#include "drawing/services/DesignCarry.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace kp::drawing {
namespace {

// A span of `length` mm with two design sections when `designed`.
KNhip span(double length, bool designed) {
    KNhip n;
    n.ChieuDaiNhip = length;
    n.DTThepMCTren = {900, 300};
    n.DTThepMCDuoi = {100, 800};
    if (designed) {
        n.ViTriMC = {0, length};
        n.UDaiMC = {120, 0};
        n.MCPhaHoai = {false, true};
        n.DKDaiTK = 10;
        n.RbTK = 9;
        n.RsTK = 280;
    }
    return n;
}

Kdamlt beam(const std::string& name, std::vector<double> lengths, bool designed) {
    Kdamlt d;
    d.TenDam_Don = name;
    for (double l : lengths) d.Nhip.push_back(span(l, designed));
    d.sonhip = static_cast<int>(d.Nhip.size());
    return d;
}

bool designed(const KNhip& n) {
    return !n.ViTriMC.empty() || !n.UDaiMC.empty() || !n.MCPhaHoai.empty() || n.DKDaiTK != 0 || n.RbTK != 0 ||
           n.RsTK != 0;
}

struct BeamCase {
    std::string name;
    Kdamlt stored; // the stored beam, given values of another run by the test
    bool carried;  // takes the fresh beam's values
    bool named;    // listed as no longer matching
};

class CarryBeam : public ::testing::TestWithParam<BeamCase> {};

TEST_P(CarryBeam, TakesTheFreshDesignOnlyWhereTheSpansStillMatch) {
    const KArrDamLT fresh = {beam("X1", {9000, 4000}, true), beam("X2", {9000}, false)};
    Kdamlt stale = GetParam().stored;
    // What the stored beam held before: values of another run.
    for (KNhip& n : stale.Nhip) {
        n.ViTriMC = {1};
        n.UDaiMC = {300};
        n.MCPhaHoai = {false};
        n.DKDaiTK = 6;
        n.RbTK = 11.5;
        n.RsTK = 365;
    }
    KArrDamLT stored = {stale};
    const DesignCarryResult r = carryBeamDesign(fresh, stored);
    const Kdamlt& d = stored.front();
    ASSERT_EQ(d.Nhip.size(), stale.Nhip.size());
    for (std::size_t s = 0; s < d.Nhip.size(); ++s) {
        if (GetParam().carried) {
            EXPECT_EQ(d.Nhip[s].ViTriMC, fresh[0].Nhip[s].ViTriMC);
            EXPECT_EQ(d.Nhip[s].UDaiMC, fresh[0].Nhip[s].UDaiMC);
            EXPECT_EQ(d.Nhip[s].MCPhaHoai, fresh[0].Nhip[s].MCPhaHoai);
            EXPECT_EQ(d.Nhip[s].DKDaiTK, 10);
            EXPECT_EQ(d.Nhip[s].RbTK, 9);
            EXPECT_EQ(d.Nhip[s].RsTK, 280);
        } else {
            EXPECT_FALSE(designed(d.Nhip[s]));
        }
        // The engineer's data stay.
        EXPECT_EQ(d.Nhip[s].DTThepMCTren, stale.Nhip[s].DTThepMCTren);
        EXPECT_EQ(d.Nhip[s].ChieuDaiNhip, stale.Nhip[s].ChieuDaiNhip);
    }
    EXPECT_EQ(r.carried, GetParam().carried ? static_cast<int>(d.Nhip.size()) : 0);
    EXPECT_EQ(r.unmatched, GetParam().named ? std::vector<std::string>{d.TenDam_Don} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CarryBeam,
    ::testing::Values(BeamCase{"SameSpans", beam("X1", {9000, 4000}, false), true, false},
                      BeamCase{"WithinHalfAMillimetre", beam("X1", {9000.4, 3999.6}, false), true, false},
                      BeamCase{"ASpanLengthChanged", beam("X1", {9000, 4001}, false), false, true},
                      BeamCase{"ASpanMore", beam("X1", {9000, 4000, 3000}, false), false, true},
                      BeamCase{"NameOfNoFreshBeam", beam("X9", {9000, 4000}, false), false, false},
                      BeamCase{"FreshBeamWithoutDesign", beam("X2", {9000}, false), false, false}),
    [](const ::testing::TestParamInfo<BeamCase>& i) { return i.param.name; });

KDuLieuCot columns(int storeys, const std::vector<std::string>& names, bool designed) {
    KDuLieuCot d;
    d.mttang.resize(static_cast<std::size_t>(storeys) + 1);
    d.mtcot.resize(1);
    for (const std::string& n : names) {
        KCOT c;
        c.tencot = n;
        c.MCthep.resize(static_cast<std::size_t>(storeys) + 1);
        for (std::size_t k = 1; k < c.MCthep.size(); ++k) {
            c.MCthep[k].DTThepMax = {500, 500, 500, 500};
            c.MCthep[k].bmc = 400;
            if (designed) {
                c.MCthep[k].KctdTK = 100 + static_cast<int>(k);
                c.MCthep[k].DkDaiTK = 8;
                c.MCthep[k].ThietKeXien = k == 2;
            }
        }
        d.mtcot.push_back(c);
    }
    for (int k = 1; k <= storeys; ++k) d.mttang[static_cast<std::size_t>(k)].tentang = "Tầng " + std::to_string(k);
    return d;
}

TEST(CarryColumn, SectionsOfTheSameColumnAndStoreyTakeTheDesignTheOthersLoseIt) {
    const KDuLieuCot fresh = columns(3, {"C1", "C2"}, true);
    KDuLieuCot stored = columns(3, {"C2", "C7"}, false);
    stored.mtcot[2].MCthep[1].KctdTK = 250; // of another run
    const DesignCarryResult r = carryColumnDesign(fresh, stored);
    EXPECT_EQ(r.carried, 3);
    EXPECT_TRUE(r.unmatched.empty());
    for (std::size_t k = 1; k <= 3; ++k) {
        const KmcThepCot& c2 = stored.mtcot[1].MCthep[k];
        EXPECT_EQ(c2.KctdTK, 100 + static_cast<int>(k));
        EXPECT_EQ(c2.DkDaiTK, 8);
        EXPECT_EQ(c2.ThietKeXien, k == 2);
        EXPECT_EQ(c2.DTThepMax[0], 500);
        const KmcThepCot& c7 = stored.mtcot[2].MCthep[k];
        EXPECT_EQ(c7.KctdTK, 0);
        EXPECT_FALSE(c7.ThietKeXien);
    }
}

TEST(CarryColumn, AnotherStoreyCountGivesNoneAndNamesTheSections) {
    const KDuLieuCot fresh = columns(3, {"C1"}, true);
    KDuLieuCot stored = columns(2, {"C1"}, true);
    const DesignCarryResult r = carryColumnDesign(fresh, stored);
    EXPECT_EQ(r.carried, 0);
    EXPECT_EQ(r.unmatched, (std::vector<std::string>{"C1 - Tầng 1", "C1 - Tầng 2"}));
    for (const KmcThepCot& m : stored.mtcot[1].MCthep) {
        EXPECT_EQ(m.KctdTK, 0);
        EXPECT_EQ(m.DkDaiTK, 0);
        EXPECT_FALSE(m.ThietKeXien);
    }
}

// The areas of the current run reach stored data only where they ask more than those the bars were arranged
// for (by half a mm2 or more, or at another count of sections): a run that asks the same, or less, or more by
// the single precision the project stores areas at, leaves none, so that data drawn again on the run they were
// arranged for are as they were.
TEST(CarryCurrentAreas, KeptOnlyWhereTheNewRunAsksMore) {
    struct Case {
        const char* name;
        std::vector<double> freshTop; // the fresh span's top areas; its bottom areas the stored ones
        bool kept;
    };
    const Case cases[] = {
        {"the same run", {900, 300}, false},
        {"less", {850, 300}, false},
        {"the rounding of the stored areas", {900.4, 300}, false},
        {"more at one section", {900, 300.5}, true},
        {"another count of sections", {900, 300, 200}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KArrDamLT fresh = {beam("X1", {9000}, true)};
        fresh[0].Nhip[0].DTThepMCTren = c.freshTop;
        KArrDamLT stored = {beam("X1", {9000}, false)};
        carryBeamDesign(fresh, stored);
        const KNhip& n = stored[0].Nhip[0];
        EXPECT_EQ(n.DTThepMCTrenTK, c.kept ? c.freshTop : std::vector<double>{});
        EXPECT_EQ(n.DTThepMCDuoiTK, (c.kept ? std::vector<double>{100, 800} : std::vector<double>{}));
        EXPECT_EQ(n.DTThepMCTren, (std::vector<double>{900, 300})) << "the stored areas stay";

        KDuLieuCot moi = columns(1, {"C1"}, true);
        moi.mtcot[1].MCthep[1].DTThepMax[3] = c.freshTop.back() + 200;
        KDuLieuCot luu = columns(1, {"C1"}, false);
        luu.mtcot[1].MCthep[1].DTThepMax[3] = 500;
        carryColumnDesign(moi, luu);
        const bool hon = c.freshTop.back() + 200 >= 500.5;
        EXPECT_EQ(luu.mtcot[1].MCthep[1].DTThepTK, (hon ? moi.mtcot[1].MCthep[1].DTThepMax : std::array<double, 4>{}));
        EXPECT_EQ(luu.mtcot[1].MCthep[1].DTThepMax[3], 500);
    }
}

TEST(DropDesign, EveryBeamSpanAndColumnSectionLosesItsDesignAndKeepsTheRest) {
    KArrDamLT beams = {beam("X1", {9000, 4000}, true)};
    KDuLieuCot cot = columns(2, {"C1"}, true);
    dropBeamDesign(beams);
    dropColumnDesign(cot);
    for (const KNhip& n : beams[0].Nhip) {
        EXPECT_FALSE(designed(n));
        EXPECT_EQ(n.DTThepMCDuoi, (std::vector<double>{100, 800}));
    }
    EXPECT_EQ(cot, columns(2, {"C1"}, false));
}

} // namespace
} // namespace kp::drawing
