#include "shared/model/DaoDauThanh.h"

#include "shared/geometry/Tolerance.h"
#include "shared/model/GanParallelVaTinhTrungDiem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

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

// Columns whose heads are typed 9.9, 10 and 10.1 mm off their feet, along +X, -X, +Y and -Y, at many
// places of a plan and on storeys of several heights, typed in metres, centimetres and millimetres as a user
// types them: every column is one kind (a column up to 10 mm, an inclined member past it) with one set of
// axes in every unit, and the analysis (the ends converted to metres, then compared) takes it alike.
TEST(DaoDauThanh, AColumnMovedToTheLimitIsOneKindWithOneSetOfAxesInEveryUnit) {
    auto go = [](double mm, double HSmm) { // the value typed in the unit, as the dialog reads it
        char text[64];
        std::snprintf(text, sizeof text, "%.7f", mm / HSmm);
        return std::stod(text);
    };
    const double places[] = {0, 3300, 7200, 12345, 25500.5, 512345.6, -287910};
    const double heights[] = {3300, 3600, 4200};
    const double offsets[] = {9.9, 10, 10.1};
    const double directions[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    int cases = 0;
    for (const double X : places)
        for (const double Y : places)
            for (const double H : heights)
                for (const double off : offsets)
                    for (const auto& d : directions) {
                        const bool column = off <= 10;
                        TrucDiaPhuong inMetres;
                        for (const double HSmm : {1000.0, 10.0, 1.0}) {
                            SCOPED_TRACE(testing::Message()
                                         << "foot (" << X << ", " << Y << ") mm, " << off << " mm along (" << d[0]
                                         << ", " << d[1] << "), " << H << " mm high, " << HSmm << " mm per unit");
                            Model m;
                            m.MangNut.push_back(diem(go(X, HSmm), go(Y, HSmm), go(1000, HSmm)));
                            m.MangNut.back().Ten = 1;
                            m.MangNut.push_back(
                                diem(go(X + off * d[0], HSmm), go(Y + off * d[1], HSmm), go(1000 + H, HSmm)));
                            m.MangNut.back().Ten = 2;
                            TGraphLine t;
                            t.StartPoint = 1;
                            t.StopPoint = 2;
                            m.MangThanh.push_back(t);
                            GanParallelVaTinhTrungDiem(m, -1, HSmm);
                            const T3DPoint& a = m.MangNut[0];
                            const T3DPoint& b = m.MangNut[1];
                            EXPECT_EQ(m.MangThanh[0].Parallel, column ? 3 : 0);
                            EXPECT_EQ(LaCot(a, b, HSmm), column);
                            // The analysis: each end converted to metres, then the two subtracted.
                            const double k = HSmm / 1000;
                            EXPECT_EQ(geometry::isVerticalInPlan(b.x * k - a.x * k, b.y * k - a.y * k), column);
                            TrucDiaPhuong truc;
                            ASSERT_TRUE(TinhTrucDiaPhuong(a, b, 30, HSmm, truc));
                            if (HSmm == 1000.0)
                                inMetres = truc;
                            for (int i = 0; i < 3; ++i)
                                EXPECT_NEAR(truc.truc2[i], inMetres.truc2[i], 1e-6);
                            ++cases;
                        }
                        if (HasFailure())
                            return;
                    }
    EXPECT_EQ(cases, 7 * 7 * 3 * 3 * 4 * 3);
}

// A member designed as a column (its section's design type is not a beam's) that leans past the tolerance
// is named with its lean, in every unit; a column within it, a beam and a brace of a beam type are not.
TEST(DaoDauThanh, MembersDesignedAsColumnsButLeaningPastTheToleranceAreNamed) {
    for (const double HSmm : {1000.0, 10.0, 1.0}) {
        SCOPED_TRACE(testing::Message() << HSmm << " mm per unit");
        const double u = 1000.0 / HSmm;
        Model m;
        m.DsKieuThietKe.resize(2);
        m.DsKieuThietKe[0].TenTK = "COT1";
        m.DsKieuThietKe[0].KieuTK = "COT";
        m.DsKieuThietKe[1].TenTK = "DAM1";
        m.DsKieuThietKe[1].KieuTK = "DAM";
        m.DsTietDien.resize(2);
        m.DsTietDien[0].TenTietDien = "C30x30";
        m.DsTietDien[0].Kieuthietke = "COT1";
        m.DsTietDien[1].TenTietDien = "D22x50";
        m.DsTietDien[1].Kieuthietke = "dam1";
        // Feet at x = 0, 5, 10, 15 m; heads 0, 10.5, 12 and 7.5/7.5 mm off; a beam and an inclined beam.
        const double leans[][2] = {{0, 0}, {10.5, 0}, {0, -12}, {7.5, 7.5}};
        int ten = 1;
        for (int i = 0; i < 4; ++i) {
            m.MangNut.push_back(diem(5.0 * i * u, 0, 0));
            m.MangNut.back().Ten = ten++;
            m.MangNut.push_back(diem((5.0 * i + leans[i][0] / 1000) * u, leans[i][1] / 1000 * u, 3.3 * u));
            m.MangNut.back().Ten = ten++;
            TGraphLine t;
            t.Ten = 11 + i;
            t.StartPoint = ten - 2;
            t.StopPoint = ten - 1;
            t.TD = "c30X30";
            m.MangThanh.push_back(t);
        }
        TGraphLine beam;
        beam.Ten = 20;
        beam.StartPoint = 2;
        beam.StopPoint = 4;
        beam.TD = "D22x50";
        m.MangThanh.push_back(beam);
        beam.Ten = 21;
        beam.StartPoint = 1;
        beam.StopPoint = 4;
        m.MangThanh.push_back(beam);
        const std::vector<ThanhCotKhongDung> ds = ThanhThietKeCotKhongDung(m, HSmm);
        ASSERT_EQ(ds.size(), 3u);
        EXPECT_EQ(ds[0].Ten, 12);
        EXPECT_NEAR(ds[0].LechMm, 10.5, 1e-6);
        EXPECT_EQ(ds[1].Ten, 13);
        EXPECT_NEAR(ds[1].LechMm, 12, 1e-6);
        EXPECT_EQ(ds[2].Ten, 14);
        EXPECT_NEAR(ds[2].LechMm, 10.6066, 1e-4);
        EXPECT_EQ(ThongBaoCotKhongVe(ds),
                  "Các thanh sau được thiết kế như cột nhưng không có trên bản vẽ cột và bảng thống kê thép cột, vì "
                  "hai đầu thanh lệch nhau quá 10 mm trên mặt bằng (thanh xiên): 12 (lệch 10.5 mm), 13 (lệch 12.0 "
                  "mm), 14 (lệch 10.6 mm)");
    }
    EXPECT_EQ(ThongBaoCotKhongVe({}), "");
    // Every lean printed lies past the limit as the lean does: a tenth where that shows it, else finer.
    EXPECT_EQ(ThongBaoCotKhongVe({{5, 10.04}, {6, 10.0012}, {7, 10.96}, {8, 10.05}, {9, 10.0399999999}}),
              "Các thanh sau được thiết kế như cột nhưng không có trên bản vẽ cột và bảng thống kê thép cột, vì "
              "hai đầu thanh lệch nhau quá 10 mm trên mặt bằng (thanh xiên): 5 (lệch 10.04 mm), 6 (lệch 10.001 "
              "mm), 7 (lệch 11.0 mm), 8 (lệch 10.1 mm), 9 (lệch 10.04 mm)");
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
