// Rounding of the written values, the steel texts and the rank of the formulas' notes.

#include "analysis/design/MemberDesignText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kp::design {
namespace {

TEST(MemberDesignText, AreaTextsInSquareCentimetres) {
    EXPECT_EQ(areaText(0.000452), "4.52");
    EXPECT_EQ(areaText(0.00038), "3.8");
    EXPECT_EQ(areaText(0.0), "0");
    EXPECT_EQ(areaText(0.00124 / 4.0), "3.1"); // a quarter of 12.4 cm²
}

struct NotePair {
    const char* a;
    const char* b;
    const char* worse;
};

class StationNote : public ::testing::TestWithParam<NotePair> {};

TEST_P(StationNote, IsTheWorseOfTheTwo) {
    const NotePair& p = GetParam();
    EXPECT_EQ(noteOfRank(std::max(noteRank(p.a), noteRank(p.b))), p.worse);
}

INSTANTIATE_TEST_SUITE_P(Notes, StationNote,
                         ::testing::Values(NotePair{"C.T", "Đạt", "Đạt"}, NotePair{"X", "P/H", "P/H"},
                                           NotePair{"Đạt", "X", "X"}, NotePair{"C.T", "CỐT ĐƠN", "C.T"},
                                           NotePair{"Đạt", "P.H", "P/H"}, NotePair{"", "C.T", "C.T"}));

} // namespace
} // namespace kp::design
