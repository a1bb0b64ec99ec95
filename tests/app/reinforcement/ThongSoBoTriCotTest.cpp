// The arrangement dialog's values as a stack's design parameters.

#include "app/reinforcement/ThongSoBoTriCot.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

TDLFormTuDongBoTriThepCot giaTri() {
    TDLFormTuDongBoTriThepCot d;
    d.CbDKMax = 32;
    d.CbDKMin = 14;
    d.ChkTuChonDK = true;
    d.CbDKNguoiChon = 20;
    d.TxtHSTangCT = 1.15;
    d.TxtTileDTP2 = 0.6;
    d.TxtHamLuongMin = 0.25;
    d.TxtKCCaclopthep = 45;
    d.ChkDientichgiamdan = false;
    d.CbDKThepDai = 10;
    d.TxtKCThepDai = 120;
    d.CbDKThepCT = 14;
    d.TxtChieuCaoBoTriTCT = 650;
    return d;
}

TEST(ThongSoBoTriCot, EveryValueGoesToItsParameter) {
    KThongSoTKCot mong;
    mong.TiLeThepP2 = 0.6;
    mong.HamLuongThep = 0.25;
    mong.DKThepMax = 32;
    mong.DKThepMin = 14;
    mong.DKThepNguoiDungChon = 20;
    mong.NguoiDungTuChonThep = true;
    mong.DkThepDai = 10;
    mong.DKThepCauTao = 14;
    mong.HeSoTangThep = 1.15;
    mong.UDai = 120;
    mong.CCaoBtriThepCT = 650;
    mong.ThepTangDan = false;
    EXPECT_EQ(thongSoBoTriCot(giaTri()), mong);
}

TEST(ThongSoBoTriCot, OnlyTheFirstStackOfTheNameChanges) {
    KDuLieuCot cot;
    cot.mtcot.resize(4);
    cot.mtcot[0].tencot = "C1"; // the unused entry 0 is never written
    cot.mtcot[1].tencot = "C2";
    cot.mtcot[2].tencot = "C1";
    cot.mtcot[3].tencot = "c1";
    const KDuLieuCot truoc = cot;
    EXPECT_TRUE(ganThongSoBoTriCot(cot, "C1", giaTri()));
    EXPECT_EQ(cot.mtcot[2].ThongSoThietKe, thongSoBoTriCot(giaTri()));
    for (size_t i : {size_t{0}, size_t{1}, size_t{3}}) EXPECT_EQ(cot.mtcot[i], truoc.mtcot[i]) << i;

    KDuLieuCot sau = cot;
    EXPECT_FALSE(ganThongSoBoTriCot(sau, "C9", giaTri()));
    EXPECT_EQ(sau.mtcot, cot.mtcot);
}

} // namespace
} // namespace kp
