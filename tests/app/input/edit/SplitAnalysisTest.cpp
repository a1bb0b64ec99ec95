// A split beam carries the same loads as the whole one: the frame's support reactions after the analysis
// (table PhanLucNut) are the same before and after the split. The frame is written with GhiCongTrinh into a
// copy of the project template and run with the analysis and combination steps only.

#include "app/input/edit/ChiaCatThanh.h"
#include "PhanLucSauPhanTich.h"
#include "tests/app/view/results/AnalysedFrame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kp::input {
namespace {

TEST(ChiaThanhPhanTich, ASplitBeamGivesTheSameReactions) {
    // Beam 4 (20 m) carries 1 T/m in TT; HT1 adds 3 T down at 8 m and a partial trapezoid.
    ProjectTables khung = test::frameModel();
    TTThanh& ht = khung.model.MangThanh[3].TT[1];
    ht.SoTTT = 2;
    ht.Tai[1] = TTaiThanh{9, 0.4, -3, 0, 0, 0, 0, 0, 0};
    ht.Tai[2] = TTaiThanh{20, 0.1, -0.5, 0.6, -2, 0, 0, 0, 0};
    const std::vector<PhanLuc> truoc = phanLucSauPhanTich(khung);
    ASSERT_EQ(truoc.size(), 9u); // supports 1, 2 and 8, three cases each
    EXPECT_GT(std::fabs(truoc.back().f[2]), 1.0); // column 5 takes part of beam 4's load

    ProjectTables chia = khung;
    chia.model.MangThanh[3].select = true;
    const KetQuaChia kq = ChiaDeuThanh(chia.model, 3, 1000);
    ASSERT_EQ(kq.SoDoanMoi, 3);
    const std::vector<PhanLuc> sau = phanLucSauPhanTich(chia);
    ASSERT_EQ(sau.size(), truoc.size());
    constexpr double kTol = 1e-4; // T and T.m, as the analysis writes them
    for (std::size_t i = 0; i < truoc.size(); ++i) {
        EXPECT_EQ(sau[i].nut, truoc[i].nut);
        EXPECT_EQ(sau[i].th, truoc[i].th);
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(sau[i].f[k], truoc[i].f[k], kTol * std::max(1.0, std::fabs(truoc[i].f[k])))
                << "node " << truoc[i].nut << " case " << truoc[i].th << " component " << k;
    }
}

} // namespace
} // namespace kp::input
