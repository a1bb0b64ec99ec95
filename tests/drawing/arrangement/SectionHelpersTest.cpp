// The standard diameters, section areas, trimming a template to a required area and the cut-off marks of a
// support section.

#include "drawing/arrangement/SectionHelpers.h"

#include "drawing/arrangement/BarGroup.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace kp::drawing {
namespace {

constexpr double kHelperArea = 1e-6; // mm2

// Sets groups given as L * 10 + P with their diameters.
KMatCatBoTriThep section(std::initializer_list<std::pair<int, int>> groups) {
    KMatCatBoTriThep s{};
    for (auto [g, d] : groups) {
        auto group = barGroup(s, g / 10, g % 10);
        group.present = true;
        group.diameter = static_cast<std::uint8_t>(d);
    }
    TinhDienTichMatCat(s);
    return s;
}

// The present groups as "11 13 21".
std::string presentGroups(const KMatCatBoTriThep& s) {
    std::string text;
    for (int g = 0; g < kSoNhomThep; ++g)
        if (barGroup(s, g).present)
            text += (text.empty() ? "" : " ") + std::to_string(groupLayer(g) * 10 + groupPosition(g));
    return text;
}

TEST(ArrangementState, LoadValues) {
    const LibraryState state;
    for (std::uint8_t d : state.MangDKThep)
        EXPECT_EQ(d, 0);
    EXPECT_EQ(state.KhoangHoThep, 50);
    EXPECT_FALSE(state.LoiBoTriThep);
    EXPECT_EQ(state.DKThepTrenChon, 0);
    EXPECT_EQ(state.SoThanhMotLop, 0);
    EXPECT_EQ(state.LNhipKhongCatThep, 0);
    EXPECT_EQ(state.DKDaiCSDL, 8);
}

TEST(ChiSoDKThep, FirstStandardDiameterAtLeastTheGivenOne) {
    LibraryState state;
    KhoiTaoMangDKThep(state);
    EXPECT_EQ(state.MangDKThep.front(), 3);
    EXPECT_EQ(state.MangDKThep[8], 12);
    EXPECT_EQ(state.MangDKThep.back(), 40);
    const struct {
        int D;
        int index;
    } cases[] = {{13, 9}, {14, 9}, {40, 19}, {41, 8}, {0, 0}, {3, 0}, {24, 14}};
    for (auto c : cases)
        EXPECT_EQ(ChiSoDKThep(state, static_cast<std::uint8_t>(c.D)), c.index) << c.D;
}

TEST(SectionArea, CornerPairAlwaysCountsOtherGroupsWhenPresent) {
    KMatCatBoTriThep s = section({{11, 20}, {13, 16}, {22, 18}});
    // 2 x 314.159 + 201.062 + 2 x 254.469 = 1338.32
    EXPECT_NEAR(s.DienTichThep, 1338.3184704, 1e-6);
    s.Lop1VT1 = false; // the corner pair is never optional
    s.Lop2Phi3 = 25;   // an absent group adds nothing whatever its diameter
    TinhDienTichMatCat(s);
    EXPECT_NEAR(s.DienTichThep, 1338.3184704, 1e-6);
    EXPECT_NEAR(DienTichLopThep(1, s), 829.3804605, 1e-6);
    EXPECT_NEAR(DienTichLopThep(2, s), 508.9380099, 1e-6);
    EXPECT_EQ(DienTichLopThep(3, s), 0);
    EXPECT_EQ(DienTichLopThep(4, s), 0);
}

// Template: in every layer a pair of 20, a pair of 18 and a middle bar of 16 (L1 = L2 = L3 = 1338.32 mm2).
KMatCatBoTriThep fullTemplate() {
    KMatCatBoTriThep t =
        section({{11, 20}, {12, 18}, {13, 16}, {21, 20}, {22, 18}, {23, 16}, {31, 20}, {32, 18}, {33, 16}});
    t.Lop2VT2Cat13 = true; // cut-off flags travel with the template
    t.Lop1VT3Cat14 = true;
    return t;
}

TEST(RutGonMatCat, TakesTheLightestArrangementAboveTheRequirement) {
    const double pair20 = pairArea(20), pair18 = pairArea(18), bar16 = barArea(16);
    const double L = pair20 + pair18 + bar16; // one whole layer, 1338.32
    const KMatCatBoTriThep mau = fullTemplate();
    const struct {
        const char* name;
        double x;
        const char* groups;
        double area;
    } cases[] = {
        // Step 4: below the corner pair (628.32) only the corner pair is left.
        {"below corner pair", pair20 - 0.01, "11", pair20},
        // Equal to the corner pair is not below it: corner pair plus the middle bar, 829.38.
        {"equal to corner pair", pair20, "11 13", pair20 + bar16},
        {"just below corners and middle", pair20 + bar16 - 0.01, "11 13", pair20 + bar16},
        // Equal to corners and middle: the second pair instead, 1137.26.
        {"equal to corners and middle", pair20 + bar16, "11 12", pair20 + pair18},
        {"just above corners and pair", pair20 + pair18 + 0.01, "11 12 13", L},
        {"just below layer 1", L - 0.01, "11 12 13", L},
        // Layer boundary: L1 itself needs layer 2, its pair first (1966.64).
        {"equal to layer 1", L, "11 12 13 21", L + pair20},
        {"equal to layer 1 and pair", L + pair20, "11 12 13 21 23", L + pair20 + bar16},
        {"equal to layer 1, pair, middle", L + pair20 + bar16, "11 12 13 21 22", L + pair20 + pair18},
        {"just below two layers", 2 * L - 0.01, "11 12 13 21 22 23", 2 * L},
        {"equal to two layers", 2 * L, "11 12 13 21 22 23 31", 2 * L + pair20},
        {"just above two layers and pair", 2 * L + pair20 + 0.01, "11 12 13 21 22 23 31 33", 2 * L + pair20 + bar16},
        {"just below three layers", 3 * L - 0.01, "11 12 13 21 22 23 31 32 33", 3 * L},
        {"equal to the template", mau.DienTichThep, "11 12 13 21 22 23 31 32 33", 3 * L},
    };
    for (const auto& c : cases) {
        KMatCatBoTriThep s{};
        s.TietDienGiuaNhip = true;
        RutGonMatCat(mau, s, c.x);
        EXPECT_EQ(presentGroups(s), c.groups) << c.name;
        EXPECT_NEAR(s.DienTichThep, c.area, kHelperArea) << c.name;
        EXPECT_FALSE(s.ThieuThep) << c.name;
        EXPECT_TRUE(s.Lop2VT2Cat13 && s.Lop1VT3Cat14) << c.name;
        EXPECT_EQ(s.Lop3Phi3, 16) << c.name; // diameters are the template's, present or not
    }
}

TEST(RutGonMatCat, AboveTheTemplateGivesTheFullTemplateShortOfSteel) {
    const KMatCatBoTriThep mau = fullTemplate();
    KMatCatBoTriThep s{};
    s.TietDienGiuaNhip = true;
    RutGonMatCat(mau, s, mau.DienTichThep + 0.01);
    EXPECT_TRUE(s.ThieuThep);
    EXPECT_EQ(presentGroups(s), "11 12 13 21 22 23 31 32 33");
    EXPECT_NEAR(s.DienTichThep, mau.DienTichThep, kHelperArea);
}

TEST(RutGonMatCat, LeavesASectionThatIsNotMarkedForFilling) {
    const KMatCatBoTriThep mau = fullTemplate();
    KMatCatBoTriThep s = section({{11, 12}});
    const KMatCatBoTriThep before = s;
    RutGonMatCat(mau, s, 500);
    EXPECT_EQ(s, before);
}

TEST(DanhDauCatThep, EqualAreasMarkNothingEvenWithOtherGroups) {
    // Mid-span 1.1 and 1.2 of 20, support 1.1 and 2.1 of 20: both 1256.64, the support taken 0.009 higher.
    KMatCatBoTriThep giua = section({{11, 20}, {12, 20}});
    KMatCatBoTriThep goi = section({{11, 20}, {21, 20}});
    goi.DienTichThep = giua.DienTichThep + 0.009; // below 0.01 mm2 more
    DanhDauCatThep(giua, goi);
    for (int g = 0; g < kSoNhomThep; ++g)
        EXPECT_FALSE(barGroup(goi, g).cut13 || barGroup(goi, g).cut14) << g;
}

TEST(DanhDauCatThep, SmallExtraRunsEveryExtraGroupToAThird) {
    // Mid-span 4 x 20 = 1256.64; support adds the middle bars 1.3 and 2.3 (2 x 314.16): extra 628.32 is
    // 33 % of 1884.96, below 40 %.
    KMatCatBoTriThep giua = section({{11, 20}, {12, 20}});
    KMatCatBoTriThep goi = section({{11, 20}, {12, 20}, {13, 20}, {23, 20}});
    DanhDauCatThep(giua, goi);
    EXPECT_TRUE(goi.Lop1VT3Cat13);
    EXPECT_TRUE(goi.Lop2VT3Cat13);
    EXPECT_FALSE(goi.Lop1VT2Cat13 || goi.Lop1VT1Cat13); // present at mid-span: they run on
    for (int g = 0; g < kSoNhomThep; ++g)
        EXPECT_FALSE(barGroup(goi, g).cut14) << g;
}

TEST(DanhDauCatThep, WalkStopsOnceLessThanFortyPercentIsLeft) {
    // Mid-span: the corner pair of 20 (628.32). Support: 1.1, 1.2, 1.3, 2.1, 2.2 of 20 (2827.43), extra 78 %.
    // Adding 1.2 leaves (2827.43 - 1256.64) / 2827.43 = 56 %, adding 1.3 leaves 44 %, adding 2.1 leaves 22 %:
    // the walk stops there, 2.2 stops at a quarter.
    KMatCatBoTriThep giua = section({{11, 20}});
    KMatCatBoTriThep goi = section({{11, 20}, {12, 20}, {13, 20}, {21, 20}, {22, 20}});
    DanhDauCatThep(giua, goi);
    EXPECT_TRUE(goi.Lop1VT2Cat13 && goi.Lop1VT3Cat13 && goi.Lop2VT1Cat13);
    EXPECT_FALSE(goi.Lop2VT2Cat13);
    EXPECT_TRUE(goi.Lop2VT2Cat14);
    EXPECT_FALSE(goi.Lop1VT2Cat14 || goi.Lop1VT3Cat14 || goi.Lop2VT1Cat14);
    EXPECT_FALSE(goi.Lop1VT1Cat13 || goi.Lop1VT1Cat14);
    EXPECT_FALSE(goi.Lop3VT1Cat14); // absent groups get no mark
}

} // namespace
} // namespace kp::drawing
