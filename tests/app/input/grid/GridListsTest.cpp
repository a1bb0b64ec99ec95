/*
 * Checks the axis list helpers (free ID, sorting, spacing) and the mapping between grid colour
 * names and indices.
 */
#include "app/input/grid/GridLists.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

std::vector<KTrucKT> axes(const std::vector<double>& at, const std::vector<bool>& main) {
    std::vector<KTrucKT> v;
    for (std::size_t i = 0; i < at.size(); ++i) {
        KTrucKT t;
        t.ID = static_cast<int>(i) + 1;
        t.ToaDo = at[i];
        t.TrucChinh = main[i];
        t.TenKT = "old";
        v.push_back(t);
    }
    return v;
}

TEST(GridLists, SmallestUnusedIdSortAndColours) {
    auto x = axes({8, 0, 4}, {true, true, true});
    x[2].ID = 4;
    // The IDs are now 1, 2 and 4, so the gap 3 is taken, not 5.
    EXPECT_EQ(IDChuaDung(x), 3);
    SapXepTheoToaDo(x);
    // Spacing is measured to the next axis in list order, hence the sort first; the last axis has
    // no next one and gets 0.
    TinhKhoangCach(x);
    EXPECT_EQ(x[0].ToaDo, 0);
    EXPECT_EQ(x[2].ToaDo, 8);
    EXPECT_EQ(x[0].KhoangCach, 4);
    EXPECT_EQ(x[2].KhoangCach, 0);

    EXPECT_EQ(LayMauLuoi("Fuchsia"), 6);
    EXPECT_EQ(LayTenMauLuoi(6), "Fuchsia");
    EXPECT_EQ(LayTenMauLuoi(8), "Gray");
    EXPECT_EQ(LayTenMauLuoi(250), "");
    EXPECT_EQ(LayMauLuoi("Pink"), -1);
    for (const MauLuoi& c : BangMauLuoi()) EXPECT_EQ(LayTenMauLuoi(LayMauLuoi(c.ten)), c.ten);
}

} // namespace
} // namespace kp
