// Top-bar templates (two-layer and free mode), trial templates and the choice of the main top-bar diameter.

#include "drawing/arrangement/TopBarTemplates.h"

#include "drawing/arrangement/BarGroup.h"
#include "drawing/arrangement/SectionHelpers.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <string>

namespace kp::drawing {
namespace {

constexpr double kTemplateArea = 0.005; // mm2, figures written to two decimals

std::string templateGroupsOf(const KMatCatBoTriThep& s) {
    std::string text;
    for (int g = 0; g < kSoNhomThep; ++g)
        if (barGroup(s, g).present)
            text += (text.empty() ? "" : " ") + std::to_string(groupLayer(g) * 10 + groupPosition(g)) + "/" +
                    std::to_string(barGroup(s, g).diameter);
    return text;
}

class TopBarTemplates : public ::testing::Test {
protected:
    void SetUp() override { KhoiTaoMangDKThep(state); }

    std::uint8_t index(int d) const { return ChiSoDKThep(state, static_cast<std::uint8_t>(d)); }

    LibraryState state;
    ui::RecordingNotifier messages;
    ui::ScopedNotifier guard{messages};
};

TEST_F(TopBarTemplates, FreeModeTakesTheLightestCombinationThatFitsInThreeLayers) {
    // d 20, d2 18, A 1000: sorted (0, 2) 508.94, (1, 1) 568.63, (2, 0) 628.32; (0, 2) has T 4, placed for n 4
    // as 1.1 and the pair 1.2 of d2: 628.32 + 508.94 = 1137.26.
    KMatCatBoTriThep mau{};
    bool over = true;
    TaoMatCatMauTren(state, false, 4, 20, 1000, index(20), mau, over, 0);
    EXPECT_EQ(templateGroupsOf(mau), "11/20 12/18");
    EXPECT_NEAR(mau.DienTichThep, 1137.26, kTemplateArea);
    EXPECT_TRUE(over); // only the two-layer mode touches the flag
    // With n 1 no entry has T <= 3: the last sorted entry (2, 0) is taken, placed by the one-bar rule.
    KMatCatBoTriThep narrow{};
    TaoMatCatMauTren(state, false, 1, 20, 1000, index(20), narrow, over, 0);
    EXPECT_EQ(templateGroupsOf(narrow), "11/20 13/18 21/18");
}

TEST_F(TopBarTemplates, TwoLayerTemplateForFifteenHundred) {
    // n 4, d 20, d2 18, A 1500: R = 871.68. Entries (3, 0) 942.48, (2, 1) 882.79, (2, 2) 1137.26,
    // (1, 3) 1077.57 and the closing (0, 4) 1017.88; none needs more than 8 bars. The lightest, (2, 1), T 5,
    // sec 1: groups 1.1, 1.3 (d2) and 2.1: 2 x 20 + 1 x 18 in layer 1, 2 x 20 in layer 2 = 1511.11 mm2.
    KMatCatBoTriThep mau{};
    bool over = true;
    TaoMatCatMauTren(state, true, 4, 20, 1500, index(20), mau, over, 0);
    EXPECT_FALSE(over);
    EXPECT_EQ(templateGroupsOf(mau), "11/20 13/18 21/20");
    EXPECT_NEAR(mau.DienTichThep, 1511.11, kTemplateArea);
    EXPECT_FALSE(mau.DaTonTaiMCTrc);
}

TEST_F(TopBarTemplates, TwoLayerModeStopsAtACombinationNeedingAThirdLayer) {
    // n 2, A 1200: the entry (2, 1) needs T 5 > 4 bars: QuaHaiLop set, the template as it was.
    KMatCatBoTriThep mau{};
    mau.Lop1Phi1 = 99;
    bool over = false;
    TaoMatCatMauTren(state, true, 2, 20, 1200, index(20), mau, over, 0);
    EXPECT_TRUE(over);
    EXPECT_EQ(mau.Lop1Phi1, 99);
    // Below two corner bars the list is (0, 0) alone: group 1.1 of d.
    TaoMatCatMauTren(state, true, 2, 20, 500, index(20), mau, over, 0);
    EXPECT_FALSE(over);
    EXPECT_EQ(templateGroupsOf(mau), "11/20");
}

TEST_F(TopBarTemplates, SecondaryDiameterFromTheUserOrTheTable) {
    // A user diameter makes d2 = d; the smallest standard diameter has no smaller one and keeps its own.
    KMatCatBoTriThep user{}, smallest{}, trial{};
    bool over = false;
    TaoMatCatMauTren(state, false, 4, 20, 1000, index(20), user, over, 20);
    EXPECT_EQ(templateGroupsOf(user), "11/20 12/20");
    TaoMatCatMauTren(state, false, 3, 3, 40, 0, smallest, over, 0);
    EXPECT_EQ(smallest.Lop1Phi1, 3);
    EXPECT_EQ(templateGroupsOf(smallest).find("/0"), std::string::npos);
    TaoMatCatThu(state, 3, 3, 0, trial, 40);
    EXPECT_EQ(templateGroupsOf(trial), templateGroupsOf(smallest));
}

TEST_F(TopBarTemplates, TrialTemplatesOfTheHandWorkedBeam) {
    // Clear width 250, spacing 50: Trunc(250 / (D + 50)) + 1 = 4 bars per layer for 18 ... 28 mm.
    // Excess of the lightest combination over 600 (small) and 1500 (large), and the score 2 x large + small.
    const struct {
        int D;
        double small, large, score;
    } cases[] = {
        {18, 110.00, 14.25, 138.50},  // 2x18 + 1x16 = 710.00; 4x18 + 2x16 ... = 1514.25
        {20, 28.32, 11.11, 50.53},    // 2x20 = 628.32; 2x20 + 1x18 + 2x20 = 1511.11
        {22, 160.27, 20.53, 201.33},  // 2x22 + 1x20; 1520.53
        {25, 381.75, 242.01, 865.77}, // 2x25 = 981.75; 1742.01
        {28, 631.50, 222.38, 1076.26} // 2x28 = 1231.50; 1722.38
    };
    for (auto c : cases) {
        KMatCatBoTriThep small{}, large{};
        TaoMatCatThu(state, 4, static_cast<std::uint8_t>(c.D), index(c.D), small, 600);
        TaoMatCatThu(state, 4, static_cast<std::uint8_t>(c.D), index(c.D), large, 1500);
        EXPECT_NEAR(small.DienTichThep - 600, c.small, kTemplateArea) << c.D;
        EXPECT_NEAR(large.DienTichThep - 1500, c.large, kTemplateArea) << c.D;
        EXPECT_NEAR(2 * (large.DienTichThep - 1500) + small.DienTichThep - 600, c.score, kTemplateArea) << c.D;
    }
}

TEST_F(TopBarTemplates, ChoiceOfTheHandWorkedBeamIsTwentyWithFourBarsPerLayer) {
    // dMin 16, dMax 28: 18, 20, 22, 25 and 28 are tried; 20 mm has the lowest score (50.53).
    std::uint8_t chosen = 77, perLayer = 0;
    ChonDKThepTren(state, index(28), index(16), chosen, 250, 1500, 600, perLayer);
    EXPECT_EQ(state.MangDKThep[chosen], 20);
    EXPECT_EQ(perLayer, 4);
    EXPECT_TRUE(messages.messages().empty());
    // dMin 20: 20 itself is never tried; 22 ... 28 remain and 22 has the lowest score.
    ChonDKThepTren(state, index(28), index(20), chosen, 250, 1500, 600, perLayer);
    EXPECT_EQ(state.MangDKThep[chosen], 22);
}

TEST_F(TopBarTemplates, BarsPerLayerAreAtMostFive) {
    // Width 400, cover 25: clear 350; D 16: Trunc(350 / 66) + 1 = 6, held at 5.
    std::uint8_t chosen = 0, perLayer = 0;
    ChonDKThepTren(state, index(16), index(14), chosen, 350, 800, 400, perLayer);
    EXPECT_EQ(state.MangDKThep[chosen], 16);
    EXPECT_EQ(perLayer, 5);
}

TEST_F(TopBarTemplates, LargestDiameterTooSmallAsksForALargerOne) {
    // Three layers of four 28 mm bars carry 7389.0 mm2.
    std::uint8_t chosen = 77, perLayer = 9;
    ChonDKThepTren(state, index(28), index(16), chosen, 250, 7400, 600, perLayer);
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(perLayer, 9);
    EXPECT_TRUE(state.LoiBoTriThep);
    EXPECT_EQ(messages.count("Cần tăng đường kính thép lớn nhất!"), 1);
    // Indices above 19 change nothing.
    state.LoiBoTriThep = false;
    chosen = 77;
    ChonDKThepTren(state, 20, index(16), chosen, 250, 1500, 600, perLayer);
    EXPECT_EQ(chosen, 77);
    EXPECT_FALSE(state.LoiBoTriThep);
}

TEST_F(TopBarTemplates, NoDiameterBetweenTheLimitsGivesIndexZeroWithoutMessage) {
    // dMin = dMax: no diameter above dMin up to dMax is tried.
    std::uint8_t chosen = 77, perLayer = 9;
    ChonDKThepTren(state, index(20), index(20), chosen, 250, 1500, 600, perLayer);
    EXPECT_EQ(chosen, 0);
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace
} // namespace kp::drawing
