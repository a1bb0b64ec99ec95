// The drawing library's exports seen from the program: start-up puts the state to its load values.

#include "drawing/Norvikcad.h"

#include <gtest/gtest.h>

namespace kp::drawing {
namespace {

TEST(Norvikcad, StartUpPutsTheStateToItsLoadValues) {
    LibraryState s;
    EXPECT_EQ(s.DKDaiCSDL, 8);
    s.DKDaiCSDL = 6;
    s.CacMatBangKetCau.MBKC.resize(2);
    s.NhomDamBV.resize(1);
    s.DamLTVe.resize(3);
    s.KhungBaoMatBang.Xmax = 12000;
    s.MongDon_CocVe.resize(1);
    norvikcad::StartDtDrawDll(s);
    EXPECT_EQ(s, LibraryState{});
    EXPECT_EQ(s.DKDaiCSDL, 8);
    EXPECT_TRUE(s.CacMatBangKetCau.MBKC.empty());
}

} // namespace
} // namespace kp::drawing
