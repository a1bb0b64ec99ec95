// The arrangement dialog's values as a stack's design parameters.

#include "app/reinforcement/ThongSoBoTriCot.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

// Dialog values that differ from the defaults and from each other, so that a value given to the wrong
// parameter shows.
TDLFormTuDongBoTriThepCot giaTri() {
    return {.CbDKMax = 32,
            .CbDKMin = 14,
            .ChkTuChonDK = true,
            .CbDKNguoiChon = 20,
            .TxtHSTangCT = 1.15,
            .TxtTileDTP2 = 0.6,
            .TxtHamLuongMin = 0.25,
            .TxtKCCaclopthep = 45,
            .ChkDientichgiamdan = false,
            .CbDKThepDai = 10,
            .TxtKCThepDai = 120,
            .CbDKThepCT = 18,
            .TxtChieuCaoBoTriTCT = 650};
}

TEST(ThongSoBoTriCot, EveryValueGoesToItsParameter) {
    const KThongSoTKCot mong{.TiLeThepP2 = 0.6,
                             .HamLuongThep = 0.25,
                             .DKThepMax = 32,
                             .DKThepMin = 14,
                             .DKThepNguoiDungChon = 20,
                             .NguoiDungTuChonThep = true,
                             .DkThepDai = 10,
                             .DKThepCauTao = 18,
                             .HeSoTangThep = 1.15,
                             .UDai = 120,
                             .CCaoBtriThepCT = 650,
                             .ThepTangDan = false};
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
    for (size_t i : {size_t{0}, size_t{1}, size_t{3}})
        EXPECT_EQ(cot.mtcot[i], truoc.mtcot[i]) << i;

    KDuLieuCot sau = cot;
    EXPECT_FALSE(ganThongSoBoTriCot(sau, "C9", giaTri()));
    EXPECT_EQ(sau.mtcot, cot.mtcot);
}

} // namespace
} // namespace kp
