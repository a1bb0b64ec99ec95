#include "drawing/services/ThepDaiVung.h"

#include <gtest/gtest.h>

#include <vector>

namespace kp::drawing {
namespace {

TEST(SoThepDaiVung, OneAtTheStartAndOneEverySpacingWithinTheZone) {
    struct Case {
        double length, spacing;
        int count;
    };
    const Case cases[] = {
        {1000, 150, 7},       // 6 gaps of 150, 100 left to the zone's end
        {1050, 150, 8},       // exact multiple: the last stirrup on the zone's end
        {1200, 150, 9},       // exact multiple
        {3000, 200, 16},      // exact multiple
        {2999.9995, 200, 16}, // within 0.001 mm of the multiple
        {2999.99, 200, 15},   {149.9, 150, 1}, {150, 150, 2}, {0, 150, 1}, {1000, 0, 0}, {1000, 0.01, 0}, {-5, 150, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoThepDaiVung(c.length, c.spacing), c.count) << c.length << " / " << c.spacing;
}

TEST(SoThepDaiTang, AStoreysTopStirrupOnTheFloorAboveIsCountedOnce) {
    struct Case {
        double H, spacing;
        int storeys;
        bool above;
        int count;
    };
    const Case cases[] = {
        {3600, 200, 1, false, 19}, // 18 gaps, the last stirrup at the top
        {3600, 200, 1, true, 18},  // that one is the first of the storey above
        {3600, 200, 3, true, 54},  // 3 x 19, three tops shared
        {3600, 200, 3, false, 55}, // two tops shared inside the group
        {3300, 200, 2, true, 34},  // 16 gaps and 100 left: nothing shared
        {3300, 0, 2, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoThepDaiTang(c.H, c.spacing, c.storeys, c.above), c.count)
            << c.H << " / " << c.spacing << " x " << c.storeys << (c.above ? " under another" : "");
}

KThDaiMC zone(double UD, int span0, double from, int span1, double to) {
    KThDaiMC z;
    z.UD = UD;
    z.TDThep = {KTDThep{span0, from}, KTDThep{span1, to}};
    return z;
}

// Zones that meet share the stirrup on their common end only where the first one's last stirrup stands there;
// no gap exceeds the spacing of the zone it lies in, and one zone in the second span counts from that span's
// axis.
TEST(ViTriThepDaiDam, ZonesFilledFromTheirStartsShareExactEnds) {
    Kdamlt d;
    for (double L : {6000.0, 3000.0}) {
        KNhip n;
        n.ChieuDaiNhip = L;
        d.Nhip.push_back(n);
    }
    d.ThDai = {zone(150, 1, 150, 1, 1350),  // 1200 / 150: 9, the last on 1350
               zone(200, 1, 1350, 1, 4550), // 3200 / 200: 17 from 1350, that one shared: 16
               zone(150, 1, 4550, 1, 5850), // 1300 / 150: 9 from 4550, that one shared: 8
               zone(100, 2, 150, 2, 1000),  // 850 / 100: 9 from 6150
               zone(100, 3, 0, 3, 500)};    // no third span: none
    const auto p = ViTriThepDaiDam(d);
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].size(), 9u);
    EXPECT_DOUBLE_EQ(p[0].front(), 150);
    EXPECT_DOUBLE_EQ(p[0].back(), 1350);
    EXPECT_EQ(p[1].size(), 16u);
    EXPECT_DOUBLE_EQ(p[1].front(), 1550);
    EXPECT_DOUBLE_EQ(p[1].back(), 4550);
    // Zone 2 ends exactly on a stirrup, so zone 3 starts on it and does not repeat it.
    EXPECT_EQ(p[2].size(), 8u);
    EXPECT_DOUBLE_EQ(p[2].front(), 4700);
    EXPECT_DOUBLE_EQ(p[2].back(), 5750);
    EXPECT_EQ(p[3].size(), 9u);
    EXPECT_DOUBLE_EQ(p[3].front(), 6150);
    EXPECT_TRUE(p[4].empty());
    const double spacing[] = {150, 200, 150};
    double last = p[0].front();
    for (int z = 0; z < 3; ++z)
        for (double x : p[static_cast<std::size_t>(z)]) {
            EXPECT_LE(x - last, spacing[z] + 1e-9) << "zone " << z << " at " << x;
            last = x;
        }
}

KThepDC sideBars(int ST, int span0, double from, int span1, double to) {
    KThepDC t;
    t.ST = ST;
    t.DK = 16;
    t.TDThep = {KTDThep{span0, from}, KTDThep{span1, to}};
    return t;
}

// The ties of the side bars stand at 300 along every stretch the stirrup zones cover (not in the supports
// between them), each counted once per side-bar level in the zone that holds it; where side-bar groups overlap
// the first one holds the position, as the cross-sections draw it.
TEST(SoDaiCauTaoTheoVung, EveryLevelTiedAt300AlongTheZonesItRunsThrough) {
    struct Case {
        const char* name;
        std::vector<KThepDC> groups;
        std::vector<int> count; // per zone
    };
    const Case cases[] = {
        // Stretch 200 to 5800: 19 positions, 200 to 5600; 1700 (zone 0's end) is held by zone 0.
        {"one group over both spans", {sideBars(2, 1, -150, 2, 6150)}, {12, 16, 10, 38}},
        {"one level", {sideBars(1, 1, -150, 2, 6150)}, {6, 8, 5, 19}},
        {"first span only", {sideBars(1, 1, -150, 1, 6150)}, {6, 8, 5, 0}},
        // Span 2's stretch 6200 to 11800 from the group's start 6500: 5300 / 300, 18 positions.
        {"from inside the second span", {sideBars(1, 2, 500, 2, 6150)}, {0, 0, 0, 18}},
        {"overlapping groups: the first holds", {sideBars(1, 1, -150, 1, 6150), sideBars(2, 1, -150, 2, 6150)},
         {6, 8, 5, 38}},
        {"no levels", {sideBars(0, 1, -150, 2, 6150)}, {0, 0, 0, 0}},
        {"no side bars", {}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Kdamlt d;
        for (int i = 0; i < 2; ++i) {
            KNhip n;
            n.ChieuDaiNhip = 6000;
            d.Nhip.push_back(n);
        }
        d.ThDai = {zone(150, 1, 200, 1, 1700), zone(200, 1, 1700, 1, 4300), zone(150, 1, 4300, 1, 5800),
                   zone(150, 2, 200, 2, 5800)};
        d.ThepCT = c.groups;
        EXPECT_EQ(SoDaiCauTaoTheoVung(d), c.count) << c.name;
    }
    Kdamlt bare;
    bare.Nhip.resize(1);
    bare.Nhip[0].ChieuDaiNhip = 6000;
    bare.ThepCT = {sideBars(2, 1, 0, 1, 6000)};
    EXPECT_TRUE(SoDaiCauTaoTheoVung(bare).empty()) << "no stirrup zones: no ties";
    EXPECT_EQ(SHDaiCauTao("7"), "7A");
    EXPECT_EQ(GhiChuDaiCauTao(), "%%c8a300");
}

} // namespace
} // namespace kp::drawing
