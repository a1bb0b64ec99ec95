// Candidate bar combinations, their order, and the layout table that places a combination into the groups of
// a section.

#include "drawing/arrangement/BarCombinations.h"

#include "drawing/arrangement/BarGroup.h"
#include "drawing/arrangement/SectionHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace kp::drawing {
namespace {

constexpr double kArea = 0.005; // mm2, figures written to two decimals

std::string present(const KMatCatBoTriThep& s) {
    std::string text;
    for (int g = 0; g < kSoNhomThep; ++g)
        if (barGroup(s, g).present)
            text += (text.empty() ? "" : " ") + std::to_string(groupLayer(g) * 10 + groupPosition(g));
    return text;
}

// Bars of the present groups, and those of them of diameter d.
int bars(const KMatCatBoTriThep& s) {
    int count = 0;
    for (int g = 0; g < kSoNhomThep; ++g)
        count += barGroup(s, g).present ? barsInGroup(g) : 0;
    return count;
}
int barsOf(const KMatCatBoTriThep& s, int d) {
    int count = 0;
    for (int g = 0; g < kSoNhomThep; ++g)
        count += barGroup(s, g).present && barGroup(s, g).diameter == d ? barsInGroup(g) : 0;
    return count;
}

TEST(Candidates, ListForTwentyWithEighteenAndItsLightestEntry) {
    // d 20 (314.16), d2 18 (254.47), A 1000: R = 1000 - 628.32 = 371.68.
    // i 0: Trunc(1.18) + 1 = 2 -> (2, 0) 628.32; i 1: 117.21 -> (1, 1) 568.63; i 2: negative -> (0, 2) 508.94.
    CandidateList list = buildCandidates(1000, 20, 18);
    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(list[0].SoThanhCoBan, 2);
    EXPECT_EQ(list[0].SOThanhPhu, 0);
    EXPECT_NEAR(list[0].DienTich, 628.32, kArea);
    EXPECT_EQ(list[1].SoThanhCoBan, 1);
    EXPECT_NEAR(list[1].DienTich, 568.63, kArea);
    EXPECT_EQ(list[2].SoThanhCoBan, 0);
    EXPECT_EQ(list[2].SOThanhPhu, 2);
    EXPECT_NEAR(list[2].DienTich, 508.94, kArea);
    sortCandidates(list);
    EXPECT_EQ(list[0].SOThanhPhu, 2);
    EXPECT_EQ(barsInSection(list[0]), 4);
    EXPECT_NEAR(list[2].DienTich, 628.32, kArea);
}

TEST(Candidates, CornerPairAloneAndExactMultiples) {
    // Below the corner pair's area: the single entry (0, 0).
    CandidateList small = buildCandidates(600, 20, 18);
    ASSERT_EQ(small.count, 1);
    EXPECT_EQ(barsInSection(small[0]), 2);
    // R exactly 2 a1 gives three more bars (Trunc + 1).
    CandidateList exact = buildCandidates(2 * pairArea(20), 20, 18);
    EXPECT_EQ(exact[0].SoThanhCoBan, 3);
    // At most fourteen entries however large the area.
    EXPECT_EQ(buildCandidates(1e6, 20, 18).count, CandidateList::kCapacity);
}

TEST(Candidates, EqualAreasKeepTheEntryWithFewerSecondaryBarsFirst) {
    // With d2 = d every entry holds the same bars: 628.32 each, the one without secondary bars stays first.
    CandidateList list = buildCandidates(1000, 20, 20);
    ASSERT_EQ(list.count, 3);
    sortCandidates(list);
    EXPECT_EQ(list[0].SoThanhCoBan, 2);
    EXPECT_EQ(list[0].SOThanhPhu, 0);
}

// Rows that place one bar more than T: n of 0 or 1 with T 3 and 4, n 2 with T 3, n 3 with T 4.
bool placesOneMore(const LayoutRow& row) {
    return (row.n == 1 && (row.T == 3 || row.T == 4)) || (row.n == 2 && row.T == 3) || (row.n == 3 && row.T == 4);
}

TEST(LayoutTable, EveryCellPlacesItsRowsGroupsWithTheBarsOfTheCombination) {
    const CandidateList none;
    int cellsChecked = 0;
    for (const LayoutRow* row = layoutRowsBegin(); row != layoutRowsEnd(); ++row) {
        for (int sec = 0; sec < 14; ++sec) {
            const std::int16_t cell = row->d2BySec[static_cast<std::size_t>(sec)];
            if (cell < 0)
                continue;
            SCOPED_TRACE("n " + std::to_string(row->n) + " T " + std::to_string(row->T) + " sec " +
                         std::to_string(sec));
            KMatCatBoTriThep mau{};
            DatNhomThep(mau, row->n, row->T, sec, 20, 18, none);
            for (int g = 0; g < kSoNhomThep; ++g)
                EXPECT_EQ(barGroup(mau, g).present, (row->groups >> g) & 1u) << g;
            EXPECT_TRUE(mau.Lop1VT1);
            if (placesOneMore(*row)) {
                EXPECT_EQ(bars(mau), row->T + 1);
            } else {
                EXPECT_EQ(bars(mau), row->T);
                // sec bars of d2, or a pair of d in place of an odd d2 bar.
                const int secondary = barsOf(mau, 18);
                EXPECT_TRUE(secondary == sec || (sec % 2 == 1 && secondary == sec - 1)) << secondary;
            }
            EXPECT_EQ(barsOf(mau, 20) + barsOf(mau, 18), bars(mau));
            ++cellsChecked;
        }
    }
    EXPECT_GT(cellsChecked, 200);
}

TEST(LayoutTable, EveryCombinationUpToTheRowsLimitHasAPlace) {
    // For n = 2 to 5 every T up to the largest of its rows and every sec (0 to T - 2) is placed, apart from
    // the cells of the search rule.
    const int largestT[] = {0, 0, 6, 9, 12, 15};
    const CandidateList none;
    for (int n = 2; n <= 5; ++n)
        for (int T = 3; T <= largestT[n]; ++T)
            for (int sec = 0; sec <= T - 2; ++sec) {
                if (n == 2 && (T == 5 || (T == 6 && sec % 2 == 1)))
                    continue;
                KMatCatBoTriThep mau{};
                DatNhomThep(mau, n, T, sec, 20, 18, none);
                EXPECT_TRUE(mau.Lop1VT1) << n << " " << T << " " << sec;
            }
}

TEST(LayoutTable, DecidedCellsPutSecondaryBarsInnermostFirst) {
    const struct {
        int n, T, sec;
        const char* groups;
        const char* secondary; // groups of d2
    } cases[] = {
        {3, 7, 3, "11 13 21 31", "13 31"},     {4, 7, 2, "11 12 21 23", "21"}, {4, 8, 5, "11 13 21 23 31", "21 23 31"},
        {4, 10, 1, "11 12 21 23 31 33", "33"}, {5, 5, 0, "11 12 13", ""},
    };
    const CandidateList none;
    for (const auto& c : cases) {
        KMatCatBoTriThep mau{};
        DatNhomThep(mau, c.n, c.T, c.sec, 20, 18, none);
        EXPECT_EQ(present(mau), c.groups) << c.n << " " << c.T;
        std::string secondary;
        for (int g = 0; g < kSoNhomThep; ++g)
            if (barGroup(mau, g).present && barGroup(mau, g).diameter == 18)
                secondary += (secondary.empty() ? "" : " ") + std::to_string(groupLayer(g) * 10 + groupPosition(g));
        EXPECT_EQ(secondary, c.secondary) << c.n << " " << c.T;
    }
}

TEST(LayoutTable, TwoBarsAndCombinationsBeyondTheTable) {
    const CandidateList none;
    for (int n = 0; n <= 5; ++n) {
        KMatCatBoTriThep mau{};
        DatNhomThep(mau, n, 2, 0, 20, 18, none);
        EXPECT_EQ(present(mau), "11") << n;
        EXPECT_EQ(mau.Lop1Phi1, 20);
    }
    // One bar per layer (n 0 or 1): T 3 and 4 go into the second layer with d2; five bars are laid two a layer.
    KMatCatBoTriThep three{}, four{}, five{};
    DatNhomThep(three, 0, 3, 0, 20, 18, none);
    EXPECT_EQ(present(three), "11 21");
    EXPECT_EQ(three.Lop2Phi1, 18);
    DatNhomThep(four, 1, 4, 2, 20, 18, none);
    EXPECT_EQ(present(four), "11 13 21");
    EXPECT_EQ(four.Lop1Phi3, 18);
    DatNhomThep(five, 1, 5, 0, 20, 18, none);
    EXPECT_EQ(present(five), "11 21 31");
    // More bars than three layers hold: the three full layers.
    const struct {
        int n, T;
        const char* groups;
    } beyond[] = {{2, 7, "11 21 31"},
                  {3, 10, "11 13 21 23 31 33"},
                  {4, 13, "11 12 21 22 31 32"},
                  {5, 16, "11 12 13 21 22 23 31 32 33"}};
    for (auto b : beyond) {
        KMatCatBoTriThep mau{};
        DatNhomThep(mau, b.n, b.T, 0, 20, 18, none);
        EXPECT_EQ(present(mau), b.groups) << b.n << " " << b.T;
    }
}

// Every count of bars and of secondary bars the candidates can give for n bars a layer is laid out with at
// least its bars of d and d2 (a d bar in place of a d2 bar counts), no layer holding more than n bars (two at
// the least), up to three full layers; the table's cells included.
TEST(LayoutTable, EveryCountGetsAtLeastItsArea) {
    const double a1 = barArea(20), a2 = barArea(18);
    int cellsChecked = 0;
    for (int n = 1; n <= 5; ++n) {
        const int perLayer = std::max(n, 2);
        for (int T = 2; T <= 3 * perLayer + 2; ++T)
            for (int sec = 0; sec <= T - 2; ++sec) {
                SCOPED_TRACE(std::to_string(n) + " " + std::to_string(T) + " " + std::to_string(sec));
                KMatCatBoTriThep mau{};
                DatNhomThep(mau, n, T, sec, 20, 18, CandidateList{});
                TinhDienTichMatCat(mau);
                ASSERT_TRUE(mau.Lop1VT1);
                const int placed = std::min(T, 3 * perLayer);
                const int secPlaced = std::max(0, sec - (T - placed));
                EXPECT_GE(mau.DienTichThep + 1e-9, (placed - secPlaced) * a1 + secPlaced * a2);
                if (n >= 2)
                    for (int L = 1; L <= 3; ++L) {
                        int bars = 0;
                        for (int P = 1; P <= 3; ++P)
                            if (barGroup(mau, L, P).present)
                                bars += barsInGroup(groupIndex(L, P));
                        EXPECT_LE(bars, perLayer) << "layer " << L;
                    }
                ++cellsChecked;
            }
    }
    EXPECT_EQ(cellsChecked, 338);
}

CandidateList listOf(std::initializer_list<std::pair<int, int>> entries) {
    CandidateList list;
    for (auto [main, sec] : entries) {
        KBangTapHopThep& e = list.entries[static_cast<std::size_t>(list.count++)];
        e.SoThanhCoBan = static_cast<std::uint8_t>(main);
        e.SOThanhPhu = static_cast<std::uint8_t>(sec);
    }
    return list;
}

TEST(LayoutTable, SearchRuleTakesTheFirstFourBarCombinationWithEvenSecondaryBars) {
    const struct {
        const char* name;
        CandidateList list;
        int T, sec;
        const char* groups;
        int d21, d31; // diameters of 2.1 and 3.1
    } cases[] = {
        {"four main bars", listOf({{3, 1}, {4, 0}, {2, 2}}), 5, 1, "11 21 31", 20, 20},
        {"two and two", listOf({{3, 1}, {2, 2}, {4, 0}}), 5, 1, "11 21 31", 20, 18},
        {"four secondary", listOf({{1, 3}, {0, 4}}), 6, 3, "11 21 31", 18, 18},
        // No combination qualifies: the five bars are laid two a layer, a pair in place of the fifth bar.
        {"none qualifies", listOf({{3, 0}, {2, 1}, {1, 3}}), 5, 0, "11 21 31", 20, 20},
    };
    for (const auto& c : cases) {
        KMatCatBoTriThep mau{};
        DatNhomThep(mau, 2, c.T, c.sec, 20, 18, c.list);
        EXPECT_EQ(present(mau), c.groups) << c.name;
        EXPECT_EQ(mau.Lop2Phi1, c.d21) << c.name;
        EXPECT_EQ(mau.Lop3Phi1, c.d31) << c.name;
    }
    // n 2 with T 6 and an even sec uses its row, not the search.
    KMatCatBoTriThep even{};
    DatNhomThep(even, 2, 6, 2, 20, 18, listOf({{0, 4}}));
    EXPECT_EQ(even.Lop2Phi1, 20);
    EXPECT_EQ(even.Lop3Phi1, 18);
}

} // namespace
} // namespace kp::drawing
