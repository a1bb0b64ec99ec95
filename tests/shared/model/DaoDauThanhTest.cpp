#include "shared/model/DaoDauThanh.h"

#include "shared/geometry/Tolerance.h"
#include "shared/model/GanParallelVaTinhTrungDiem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kp {
namespace {

T3DPoint diem(double x, double y, double z) {
    T3DPoint n;
    n.x = x;
    n.y = y;
    n.z = z;
    return n;
}

TTaiThanh tai(std::uint8_t kieu, std::array<double, 8> v) {
    TTaiThanh t;
    t.Kieu = kieu;
    t.x1 = v[0], t.f1 = v[1], t.x2 = v[2], t.f2 = v[3], t.x3 = v[4], t.f3 = v[5], t.x4 = v[6], t.f4 = v[7];
    return t;
}

struct TaiCase {
    const char* name;
    TTaiThanh truoc, sau;
    bool haiLanNhuCu = true; // turning twice gives the load back
};

class TaiKhiDao : public ::testing::TestWithParam<TaiCase> {};

TEST_P(TaiKhiDao, MirrorsPositionsKeepsValuesWithTheirPointsAndTurnsAxesOneAndThree) {
    const TaiCase& c = GetParam();
    EXPECT_EQ(TaiKhiDaoThanh(c.truoc), c.sau);
    if (c.haiLanNhuCu) {
        EXPECT_EQ(TaiKhiDaoThanh(TaiKhiDaoThanh(c.truoc)), c.truoc);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TaiKhiDao,
    ::testing::Values(
        TaiCase{"PointAlongAxisOne", tai(1, {0.25, 5, 0, 0, 0, 0, 0, 0}), tai(1, {0.75, -5, 0, 0, 0, 0, 0, 0})},
        TaiCase{"PointsAlongAxisTwo", tai(2, {0.25, -3, 0.625, 1.5, 0, 0, 0, 0}), tai(2, {0.75, -3, 0.375, 1.5, 0, 0, 0, 0})},
        TaiCase{"PointAlongAxisThree", tai(3, {0, 2, 1, 4, 0, 0, 0, 0}), tai(3, {1, -2, 0, -4, 0, 0, 0, 0})},
        TaiCase{"MomentAboutAxisOne", tai(4, {0.5, 2, 0, 0, 0, 0, 0, 0}), tai(4, {0.5, -2, 0, 0, 0, 0, 0, 0})},
        TaiCase{"MomentAboutAxisTwo", tai(5, {0.125, 2, 0, 0, 0, 0, 0, 0}), tai(5, {0.875, 2, 0, 0, 0, 0, 0, 0})},
        TaiCase{"MomentAboutAxisThree", tai(6, {0.125, 2, 0, 0, 0, 0, 0, 0}), tai(6, {0.875, -2, 0, 0, 0, 0, 0, 0})},
        TaiCase{"GravityPoint", tai(9, {0.25, -10, 0.5, -4, 0, 0, 0.75, -1}),
                tai(9, {0.75, -10, 0.5, -4, 0, 0, 0.25, -1})},
        TaiCase{"GlobalMoment", tai(11, {0.375, 1, 0, 0, 0, 0, 0, 0}), tai(11, {0.625, 1, 0, 0, 0, 0, 0, 0})},
        TaiCase{"FullUniformGravity", tai(20, {0, -1, 1, -1, 0, 0, 0, 0}), tai(20, {0, -1, 1, -1, 0, 0, 0, 0})},
        TaiCase{"PartialGravity", tai(20, {0, -1, 0.5, -1, 0, 0, 0, 0}), tai(20, {0.5, -1, 1, -1, 0, 0, 0, 0})},
        TaiCase{"TrapezoidAlongAxisThree", tai(17, {0.25, 1, 0.875, 3, 0, 0, 0, 0}),
                tai(17, {0.125, -3, 0.75, -1, 0, 0, 0, 0})},
        TaiCase{"PartialAlongAxisOne", tai(15, {0, 0.2, 0.5, 0.2, 0, 0, 0, 0}),
                tai(15, {0.5, -0.2, 1, -0.2, 0, 0, 0, 0})},
        TaiCase{"ThreePointsAlongAxisTwo", tai(16, {0.125, 0, 0.5, 2, 0.875, 1, 0, 0}),
                tai(16, {0.125, 1, 0.5, 2, 0.875, 0, 0, 0})},
        TaiCase{"FourPointsGlobalX", tai(18, {0, 1, 0.25, 2, 0.5, 3, 1, 4}), tai(18, {0, 4, 0.5, 3, 0.75, 2, 1, 1})},
        // Points past the last segment carry nothing: they are dropped rather than left to start a segment
        // from the mirrored diagram's end.
        TaiCase{"PointAfterTheDiagramDropped", tai(19, {0.5, 5, 0.75, 5, 0.625, 7, 0, 0}),
                tai(19, {0.25, 5, 0.5, 5, 0, 0, 0, 0}), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every direction a member can run in and every angle: turning the member round keeps its axis 2 and
// reverses its axes 1 and 3.
TEST(DaoDauThanh, KeepsAxisTwoAndReversesAxesOneAndThreeForEveryDirectionAndAngle) {
    const T3DPoint goc = diem(1, 2, 3);
    const double huong[][3] = {{6, 0, 0},  {-6, 0, 0}, {0, 5, 0},   {0, -5, 0}, {0, 0, 3},   {0, 0, -3},
                               {4, 3, 2},  {-4, -3, -2}, {3, -2, 0}, {0.005, 0, 3}, {0.5, 0, -3}, {-1, 1, 7}};
    for (const auto& d : huong) {
        const T3DPoint cuoi = diem(goc.x + d[0], goc.y + d[1], goc.z + d[2]);
        for (double beta = -360; beta <= 360; beta += 7.5) {
            TrucDiaPhuong a, b;
            ASSERT_TRUE(TinhTrucDiaPhuong(goc, cuoi, beta, 1000, a));
            ASSERT_TRUE(TinhTrucDiaPhuong(cuoi, goc, GocBetaKhiDaoThanh(goc, cuoi, beta, 1000), 1000, b));
            for (int k = 0; k < 3; ++k) {
                const std::string where = "d = (" + std::to_string(d[0]) + ", " + std::to_string(d[1]) + ", " +
                                          std::to_string(d[2]) + "), beta " + std::to_string(beta);
                EXPECT_NEAR(b.truc1[k], -a.truc1[k], 1e-12) << where;
                EXPECT_NEAR(b.truc2[k], a.truc2[k], 1e-12) << where;
                EXPECT_NEAR(b.truc3[k], -a.truc3[k], 1e-12) << where;
            }
        }
    }
}

// A column leaning by `drift` in plan is vertical, for its axes and for the angle it keeps when turned
// round, exactly when the analysis (in metres, up to 10 mm) takes it so, whatever the project's length
// unit: its axes are the same in metres, centimetres and millimetres.
TEST(DaoDauThanh, ALeaningColumnIsVerticalAlikeInEveryLengthUnit) {
    for (const double driftMm : {0.05, 0.1, 1.0, 5.0, 9.9, 10.1, 12.0, 15.0}) {
        const bool vertical = driftMm <= 10;
        TrucDiaPhuong inMetres;
        for (const double HSmm : {1000.0, 10.0, 1.0}) {
            SCOPED_TRACE(testing::Message() << "drift " << driftMm << " mm, " << HSmm << " mm per unit");
            const double u = 1000.0 / HSmm; // units per metre
            const T3DPoint top = diem(512.3456 * u, -287.91 * u, 3.6 * u);
            const T3DPoint foot = diem((512.3456 + driftMm * 0.0006) * u, (-287.91 - driftMm * 0.0008) * u, 0);
            EXPECT_EQ(LaThanhDung(top, foot, HSmm), vertical);
            EXPECT_EQ(GocBetaKhiDaoThanh(top, foot, 30, HSmm), vertical ? 30 : -30);
            TrucDiaPhuong truc;
            ASSERT_TRUE(TinhTrucDiaPhuong(top, foot, 30, HSmm, truc));
            if (HSmm == 1000.0)
                inMetres = truc;
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(truc.truc2[k], inMetres.truc2[k], 1e-9);
                EXPECT_NEAR(truc.truc3[k], inMetres.truc3[k], 1e-9);
            }
        }
    }
}

// The member classifier names a member a column exactly when the analysis takes it as vertical (10 mm
// straight across in plan), in every length unit: a column drifting 7.2 mm in X and 7.2 mm in Y (10.2 mm
// across) leans for both, one drifting 7 and 7 mm (9.9 mm) stands for both.
TEST(DaoDauThanh, TheClassifierNamesAColumnWhatTheAnalysisTakesAsVertical) {
    struct Drift {
        double xMm, yMm;
        bool vertical;
    };
    const Drift drifts[] = {{7.0, 7.0, true}, {7.2, 7.2, false}, {8, 8, false},    {9.5, 9.5, false},
                            {9.9, 0, true},   {0, 10.1, false},  {5, 8, true},     {6.1, 8, false}};
    for (const Drift& d : drifts)
        for (const double HSmm : {1000.0, 10.0, 1.0}) {
            SCOPED_TRACE(testing::Message() << d.xMm << " / " << d.yMm << " mm, " << HSmm << " mm per unit");
            const double u = 1000.0 / HSmm; // units per metre
            Model m;
            m.MangNut.push_back(diem(12 * u, 5 * u, 0));
            m.MangNut.back().Ten = 1;
            m.MangNut.push_back(diem((12 + d.xMm / 1000) * u, (5 + d.yMm / 1000) * u, 3.6 * u));
            m.MangNut.back().Ten = 2;
            TGraphLine t;
            t.StartPoint = 1;
            t.StopPoint = 2;
            m.MangThanh.push_back(t);
            GanParallelVaTinhTrungDiem(m, -1, HSmm);
            EXPECT_EQ(m.MangThanh[0].Parallel, d.vertical ? 3 : 0);
            EXPECT_EQ(LaThanhDung(m.MangNut[0], m.MangNut[1], HSmm), d.vertical);
            // The analysis's own test, in metres.
            EXPECT_EQ(geometry::isVerticalInPlan(d.xMm / 1000, d.yMm / 1000), d.vertical);
        }
}

TEST(DaoDauThanh, ExchangesTheEndsAndCarriesEveryLoadOfEveryCase) {
    TGraphLine t;
    t.StartPoint = 4;
    t.StopPoint = 9;
    t.beta = 20;
    t.rigid[0] = 0.3;
    t.rigid[1] = 0.1;
    t.TT.resize(2);
    t.TT[0].SoTTT = 2;
    t.TT[0].Tai[1] = tai(1, {0.25, 5, 0, 0, 0, 0, 0, 0});
    t.TT[0].Tai[2] = tai(20, {0, -1, 0.5, -1, 0, 0, 0, 0});
    t.TT[1].SoTTT = 1;
    t.TT[1].Tai[1] = tai(2, {0.1, 1, 0, 0, 0, 0, 0, 0});
    const TGraphLine truoc = t;
    DaoDauThanh(t, diem(6, 0, 3), diem(0, 0, 3), 1000);
    EXPECT_EQ(t.StartPoint, 9);
    EXPECT_EQ(t.StopPoint, 4);
    EXPECT_EQ(t.beta, -20);
    EXPECT_EQ(t.rigid[0], 0.1);
    EXPECT_EQ(t.rigid[1], 0.3);
    EXPECT_EQ(t.TT[0].Tai[1], TaiKhiDaoThanh(truoc.TT[0].Tai[1]));
    EXPECT_EQ(t.TT[0].Tai[2], TaiKhiDaoThanh(truoc.TT[0].Tai[2]));
    EXPECT_EQ(t.TT[1].Tai[1], TaiKhiDaoThanh(truoc.TT[1].Tai[1]));
    // A column keeps its angle: its axis 2 does not depend on the direction it runs in.
    TGraphLine cot = truoc;
    DaoDauThanh(cot, diem(0, 0, 3), diem(0, 0, 0), 1000);
    EXPECT_EQ(cot.beta, 20);
}

} // namespace
} // namespace kp
