/*
 * Checks the factors that convert between pairs of force and length units. Each call takes source
 * force, source length, target force and target length in that order, and writes into a struct the
 * caller owns. Some tests prefill or reuse that struct, because what a call leaves untouched
 * matters too.
 */
#include "shared/util/DonVi.h"

#include <gtest/gtest.h>

namespace {

using namespace kp;

constexpr double kTol = 1e-12; // relative tolerance of the factors

TEST(DonVi, TonneMetreToKilonewtonCentimetre) {
    HeSoChuyenDoi hs;
    hs.HSmm = 42;
    TinhHeSoChuyenDoi(hs, "TON", "M", "KN", "CM");
    // One tonne is 9.8 kN and one metre 100 cm, so Moment is 9.8 × 100 = 980, Square is 100² =
    // 10000 and Stress is 9.8 / 10000 = 0.00098.
    EXPECT_DOUBLE_EQ(hs.Force, 9.8);
    EXPECT_DOUBLE_EQ(hs.Length, 100);
    EXPECT_DOUBLE_EQ(hs.Moment, 980);
    EXPECT_DOUBLE_EQ(hs.Square, 10000);
    EXPECT_NEAR(hs.Stress, 0.00098, 0.00098 * kTol);
    EXPECT_EQ(hs.HSmm, 42) << "HSmm belongs to the view engine";
}

TEST(DonVi, KilonewtonToKilogramForceAndBack) {
    HeSoChuyenDoi there, back;
    TinhHeSoChuyenDoi(there, "kn", "m", "Kgf", "m");
    TinhHeSoChuyenDoi(back, "KGF", "M", "KN", "M");
    EXPECT_NEAR(there.Force * back.Force, 1.0, kTol);
}

TEST(DonVi, UnknownTargetKeepsTheEarlierForceFactor) {
    HeSoChuyenDoi hs;
    TinhHeSoChuyenDoi(hs, "Ton", "m", "KN", "m");
    // The force factor 9.8 survives from the first call, while the length factor is renewed to
    // 100; Moment then combines both.
    TinhHeSoChuyenDoi(hs, "Ton", "m", "lbf", "cm");
    EXPECT_DOUBLE_EQ(hs.Force, 9.8);
    EXPECT_DOUBLE_EQ(hs.Length, 100);
    EXPECT_DOUBLE_EQ(hs.Moment, 980);
    EXPECT_DOUBLE_EQ(hs.Square, 10000);
}

TEST(DonVi, NoLengthFactorGivesNoNaN) {
    HeSoChuyenDoi hs;
    TinhHeSoChuyenDoi(hs, "TON", "ft", "KN", "ft");
    EXPECT_DOUBLE_EQ(hs.Force, 9.8);
    EXPECT_EQ(hs.Stress, 0.0);
}

TEST(DonVi, NamesAndMillimetreFactors) {
    EXPECT_EQ(TenDonViLuc(0), "KN");
    EXPECT_EQ(TenDonViLuc(3), "KGF");
    EXPECT_EQ(TenDonViLuc(7), "TON");
    EXPECT_EQ(TenDonViDai(2), "MM");
    EXPECT_EQ(TenDonViDai(5), "M");
    EXPECT_EQ(HeSoDoiDonViSangMM("cm"), 10);
    EXPECT_EQ(HeSoDoiDonViSangMM("M"), 1000);
    EXPECT_EQ(HeSoDoiMMSangDonVi("mm"), 1);
    EXPECT_EQ(HeSoDoiMMSangDonVi("m"), 0.001);
    EXPECT_TRUE(DonViHopLe("Ton", "m"));
    EXPECT_TRUE(DonViHopLe("n", "MM"));
    EXPECT_FALSE(DonViHopLe("KN", "in"));
    EXPECT_FALSE(DonViHopLe("kip", "M"));
    EXPECT_TRUE(LaDonViDai("Cm"));
    EXPECT_TRUE(LaDonViDai("m"));
    EXPECT_FALSE(LaDonViDai("KN"));
    EXPECT_FALSE(LaDonViDai(""));
}

} // namespace
