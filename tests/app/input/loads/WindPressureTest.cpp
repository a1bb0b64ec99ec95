// The static wind of TCVN 2737-95 as pure functions, against hand computations: zone texts, W0 (Bảng 4),
// k(z) (Bảng 5) and the member load with its cut at ground level and its units.

#include "app/input/loads/TaiGio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kp::input {
namespace {

// The height is held between 3 m and the zg of the terrain before the power law applies, so 2 m in
// terrain A takes the 3 m value, 1.844 x (3/250)^0.14 = 0.99275, and 300 m takes the full 1.844.
TEST(WindPressure, HeightFactorAgainstTable5) {
    // k = 1.844 (z/zg)^(2 mt) between 3 m and zg; Bảng 5 gives 1.00, 1.18, 1.00, 0.54, 0.47, 1.84.
    struct Case {
        char terrain;
        double z, k;
    };
    const Case cases[] = {{'A', 2, 0.99275}, {'A', 10, 1.17503}, {'B', 10, 0.99970},
                          {'C', 5, 0.54058}, {'C', 0.1, 0.46856}, {'A', 300, 1.844}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.terrain) + " " + std::to_string(c.z));
        EXPECT_NEAR(TinhHeSoK(c.terrain, c.z), c.k, 5e-5);
    }
    // A terrain of 0, which an unreadable zone text yields, must count as terrain C exactly, not
    // just within a tolerance.
    EXPECT_EQ(TinhHeSoK(0, 10), TinhHeSoK('C', 10));
}

TEST(WindPressure, ZoneTexts) {
    struct Case {
        const char* text;
        int vung;
        char phanVung, diaHinh;
        double w0;
    };
    const Case cases[] = {{"II.BA", 2, 0, 'A', 95}, {"II.AB", 2, 'A', 'B', 83}, {"IV.AA", 4, 0, 'A', 155},
                          {"V.BC", 5, 0, 'C', 185},  {"I.AC", 1, 'A', 'C', 55},  {"III.AB", 3, 'A', 'B', 110},
                          {"", 0, 0, 0, 0},          {"X.BA", 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ThongSoVungGio v = phanTichVungGio(c.text);
        EXPECT_EQ(v.vung, c.vung);
        EXPECT_EQ(v.phanVung, c.phanVung);
        EXPECT_EQ(v.diaHinh, c.diaHinh);
        EXPECT_EQ(apLucGio(v), c.w0);
    }
}

TEST(WindPressure, MemberLoads) {
    // Zone II.B, n 1.2, c 0.8: q = k(z) x 1.2 x 0.095 x 0.8 x B T/m.
    struct Case {
        const char* name;
        const char* zone;
        double B, z1, z2;
        const char *F, *L;
        double x1, f1, x2, f2;
    };
    // The part below ground carries no load: from -1 to 3 m it starts at 1/4 = 0.25 of the length,
    // and both ends take k at 3 m, 0.99275 x 1.2 x 0.095 x 0.8 x 4 = 0.36216.
    const Case cases[] = {
        {"terrain B, 0 to 10 m", "II.BB", 3, 0, 10, "TON", "M", 0, 0.22023, 1, 0.27352},
        {"terrain A, from below ground", "II.BA", 4, -1, 3, "TON", "M", 0.25, 0.36216, 1, 0.36216},
        {"terrain A, drawn downward", "II.BA", 4, 3, -1, "TON", "M", 0, 0.36216, 0.75, 0.36216},
        {"wholly below ground", "II.BA", 4, -3, -1, "TON", "M", 0, 0, 0, 0},
        {"kG and cm", "II.BB", 300, 0, 1000, "KGF", "CM", 0, 2.2023, 1, 2.7352},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTruonghoptai th;
        TTaiThanh t;
        // The 9s stand for leftovers that the call has to overwrite, even with zeros for a member
        // wholly below ground.
        t.x1 = t.f1 = t.x2 = t.f2 = 9;
        TaigioTinh(phanTichVungGio(c.zone), c.B, 0.8, c.z1, c.z2, 1.2, c.F, c.L, &th, t);
        EXPECT_NEAR(t.x1, c.x1, 1e-12);
        EXPECT_NEAR(t.x2, c.x2, 1e-12);
        EXPECT_NEAR(t.f1, c.f1, 5e-5 * std::max(1.0, c.f1));
        EXPECT_NEAR(t.f2, c.f2, 5e-5 * std::max(1.0, c.f2));
        EXPECT_DOUBLE_EQ(th.MaxTTPB, std::max(std::fabs(t.f1), std::fabs(t.f2)));
    }
}

TEST(WindPressure, HorizontalMemberIsUniformAndZoneZeroGivesNothing) {
    TTaiThanh t;
    // Equal heights give one k for both ends, the negative coefficient keeps its sign in the load,
    // and a null load case must be accepted.
    TaigioTinh(phanTichVungGio("III.BC"), 3, -0.6, 12, 12, 1.2, "TON", "M", nullptr, t);
    EXPECT_EQ(t.f1, t.f2);
    EXPECT_LT(t.f1, 0);
    TaigioTinh(phanTichVungGio(""), 3, 0.8, 0, 10, 1.2, "TON", "M", nullptr, t);
    EXPECT_EQ(t.f2, 0);
}

} // namespace
} // namespace kp::input
