// The axes named around a plan point: the bay it lies in, an axis it lies on, the outermost axis for a
// point beyond it by at most the widest bay, and nothing for a point outside the axes farther than that
// (a plan turned or moved away from its axes), in either direction.

#include "shared/model/ViTriTam.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kp {
namespace {

std::vector<KTrucKT> truc(const std::vector<std::pair<const char*, double>>& cac, bool chinh = true) {
    std::vector<KTrucKT> r;
    for (const auto& [ten, toaDo] : cac) {
        KTrucKT t;
        t.TenKT = ten;
        t.ToaDo = toaDo;
        t.TrucChinh = chinh;
        r.push_back(t);
    }
    return r;
}

TEST(TrucQuanhDiem, NamesTheAxesAroundAPointAndNoneFarOutside) {
    // Unequal bays along X (widest 6.6 m), equal ones along Y (4 m).
    const std::vector<KTrucKT> X = truc({{"1", 0}, {"2", 4.2}, {"3", 10.8}, {"4", 13.9}});
    const std::vector<KTrucKT> Y = truc({{"A", 0}, {"B", 4}, {"C", 8}, {"D", 12}});
    struct Ca {
        double x, y;
        const char* truc;
    } const ca[] = {
        {7.5, 6, "trục 2-3/B-C"},
        {4.2, 6, "trục 2/B-C"},                 // on an axis
        {4.2 + 5e-4, 12 - 5e-4, "trục 2/D"},    // within the tolerance of both
        {-1.5, 2, "trục 1/A-B"},                // a slab hanging past the first axis
        {13.9 + 6.6, 13, "trục 4/D"},           // beyond the last axis by the widest bay
        {13.9 + 6.7, 6, ""},                    // farther out along X: in no bay of the plan
        {7.5, 12 + 4.2, ""},                    // farther out along Y
        {587123.456, 1168234.567, ""},          // a plan at site coordinates, axes at the origin
        {-587123.456, 6, ""},
    };
    for (const Ca& c : ca) EXPECT_EQ(TrucQuanhDiem(X, Y, c.x, c.y, 1e-3), c.truc) << c.x << ", " << c.y;
    // Secondary or unnamed axes name nothing: only the X bay is left, or nothing at all.
    EXPECT_EQ(TrucQuanhDiem(X, truc({{"A", 0}, {"B", 4}}, false), 7.5, 6, 1e-3), "trục 2-3");
    EXPECT_EQ(TrucQuanhDiem(X, truc({{"", 0}, {"", 4}}), 7.5, 6, 1e-3), "trục 2-3");
    EXPECT_EQ(TrucQuanhDiem({}, {}, 7.5, 6, 1e-3), "");
    // One main axis makes no bay: a point on it only.
    EXPECT_EQ(TrucQuanhDiem(truc({{"1", 0}}), Y, 0, 6, 1e-3), "trục 1/B-C");
    EXPECT_EQ(TrucQuanhDiem(truc({{"1", 0}}), Y, 3, 6, 1e-3), "");
}

} // namespace
} // namespace kp
