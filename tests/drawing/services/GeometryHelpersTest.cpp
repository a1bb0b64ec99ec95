// Plane geometry of the plan drawings: the edge cases of the tolerances and the rules at panel edges.

#include "drawing/services/GeometryHelpers.h"

#include <gtest/gtest.h>

namespace kp::drawing {
namespace {

TEST(GeometryHelpers, DistanceAndPointOnSegment) {
    EXPECT_DOUBLE_EQ(KhoangCachHaiDiem(0, 0, 3, 4), 5);
    struct Case {
        const char* what;
        double px, py;
        bool on;
    } cases[] = {
        {"inside", 5, 0, true},
        {"at the start", 0, 0, true},
        {"at the end", 10, 0, true},
        {"0.01 beside the segment (|c| = 0.1)", 5, 0.01, false},
        {"0.00001 beside it", 5, 0.00001, true},
        {"0.00005 before the start on its line (t1 = 0.0005)", -0.00005, 0, true},
        {"0.0002 before the start (t1 = 0.002)", -0.0002, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DiemThuocDoan(c.px, c.py, 0, 0, 10, 0), c.on) << c.what;
    }
}

TEST(GeometryHelpers, CrossingOfTwoSegmentsByMode) {
    struct Case {
        const char* what;
        double x3, y3, x4, y4; // second segment; the first runs from (0, 0) to (10, 0)
        bool modes[4];
        double x, y;
    } cases[] = {
        {"crossing inside both", 5, -5, 5, 5, {true, true, true, true}, 5, 0},
        {"meeting at an end", 10, 0, 10, 5, {true, true, true, true}, 10, 0},
        {"0.00005 past the end of the first (in parameter)", 10.0005, -5, 10.0005, 5, {true, true, true, true},
         10.0005, 0},
        {"0.0002 past the end of the first", 10.002, -5, 10.002, 5, {false, true, false, true}, 10.002, 0},
        {"beyond the end of the second", 5, 1, 5, 5, {false, false, true, true}, 5, 0},
        {"off both", 20, 1, 20, 5, {false, false, false, true}, 20, 0},
    };
    for (const Case& c : cases) {
        for (int mode = 0; mode < 4; ++mode) {
            double x = -1, y = -1;
            EXPECT_EQ(GiaoDiemHaiDoan(x, y, static_cast<std::uint8_t>(mode), 0, 0, 10, 0, c.x3, c.y3, c.x4, c.y4),
                      c.modes[mode])
                << c.what << ", mode " << mode;
            EXPECT_NEAR(x, c.x, 1e-9) << c.what; // written whatever the mode decides
            EXPECT_NEAR(y, c.y, 1e-9) << c.what;
        }
    }
}

TEST(GeometryHelpers, ParallelLinesGiveFalseInEveryModeAndWriteNothing) {
    for (int mode = 0; mode < 4; ++mode) {
        double x = 7, y = 8;
        EXPECT_FALSE(GiaoDiemHaiDoan(x, y, static_cast<std::uint8_t>(mode), 0, 0, 10, 0, 0, 5, 10, 5));
        EXPECT_FALSE(GiaoDiemHaiDoan(x, y, static_cast<std::uint8_t>(mode), 0, 0, 10, 0, 2, 0, 20, 0)); // collinear
        EXPECT_EQ(x, 7);
        EXPECT_EQ(y, 8);
    }
}

TEST(GeometryHelpers, PointsBesideASegment) {
    KToaDoDiem r{0, 0, 42};
    DiemDichVuongGoc({0, 0, 0}, {10, 0, 0}, r, 2.5f);
    EXPECT_EQ(r.X, 10);
    EXPECT_EQ(r.Y, 2.5); // to the left of the direction (the factor 0.25 is exact in single precision)
    EXPECT_EQ(r.L, 42);       // only X and Y are written
    DiemDichVuongGoc({1, 1, 0}, {1.00005, 1, 0}, r, 3.0f);
    EXPECT_EQ(r.X, 1); // coinciding points give A
    EXPECT_EQ(r.Y, 1);
    // The factor is single precision: 1/3 is not exact.
    DiemDichVuongGoc({0, 0, 0}, {0, 3, 0}, r, 1.0f);
    EXPECT_EQ(r.X, -3 * static_cast<double>(static_cast<float>(1.0 / 3.0)));
    // 2 before the end, 1 to the left (the single-precision factor 0.2 leaves a few 1e-8).
    DiemLechTuCuoiDoan({0, 0, 0}, {10, 0, 0}, r, 2, 1);
    EXPECT_NEAR(r.X, 8, 1e-6);
    EXPECT_NEAR(r.Y, 1, 1e-6);
    DiemLechTuCuoiDoan({0, 0, 0}, {0, -10, 0}, r, 2, 1);
    EXPECT_NEAR(r.X, 1, 1e-6);
    EXPECT_NEAR(r.Y, -8, 1e-6);
}

TEST(GeometryHelpers, PointInPanelCountsTheLowerEdgeOnly) {
    KOSan o;
    o.CacDinhOSan = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    struct Case {
        const char* what;
        double x, y;
        bool inside;
    } cases[] = {
        {"centre", 5, 5, true},   {"on the lower edge", 5, 0, true}, {"on the upper edge", 5, 10, false},
        {"outside", 15, 5, false}, {"below", 5, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DiemTrongOSan({c.x, c.y, 0}, o), c.inside) << c.what;
    }
    EXPECT_FALSE(DiemTrongOSan({0, 0, 0}, KOSan{}));
}

} // namespace
} // namespace kp::drawing
