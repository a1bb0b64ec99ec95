#include "shared/model/AxisLabels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kp {
namespace {

struct LabelCase {
    const char* batDau;
    bool tangDan;
    int k, N;
    const char* expected;
};

TEST(AxisLabelRule, NumbersAndLetters) {
    const LabelCase cases[] = {
        {"1", true, 0, 6, "1"},   {"1", true, 9, 12, "10"}, {"1", false, 0, 6, "6"}, {"1", false, 5, 6, "1"},
        {"3", true, 2, 4, "5"},   {"A", true, 0, 6, "A"},   {"A", true, 24, 30, "Y"}, {"A", true, 25, 30, "A1"},
        {"A", true, 49, 60, "Y1"}, {"A", true, 50, 60, "A2"},
        // Letters ignore the start letter and the direction.
        {"K", false, 1, 6, "B"},  {"", true, 0, 1, "A"},
    };
    for (const LabelCase& c : cases) {
        EXPECT_EQ(TenTrucTheoQuyTac(c.batDau, c.tangDan, c.k, c.N), c.expected) << c.batDau << " k=" << c.k;
    }
    for (int k = 0; k < 200; ++k) {
        EXPECT_EQ(TenTrucTheoQuyTac("A", true, k, 200).find('Z'), std::string::npos);
    }
}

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

TEST(AxisLabelRule, DescendingNumbersCountEveryAxisAndSecondaryAxesLoseTheirNames) {
    auto x = axes({0, 4, 6, 8}, {true, false, true, true});
    DanhLaiTenTruc(x, "1", false);
    EXPECT_EQ(x[0].TenKT, "4");
    EXPECT_EQ(x[1].TenKT, "");
    EXPECT_EQ(x[2].TenKT, "3");
    EXPECT_EQ(x[3].TenKT, "2");
}

TEST(AxisLabelRule, ColumnModeMakesAxesThroughNoColumnSecondary) {
    Model m;
    // One column standing at x = 4, y = 0; a beam starting at x = 8 does not count.
    auto nut = [](int ten, double x, double y, double z) {
        T3DPoint n;
        n.Ten = ten, n.x = x, n.y = y, n.z = z;
        return n;
    };
    m.MangNut = {nut(1, 4, 0, 0), nut(2, 4, 0, 3), nut(3, 8, 3, 3), nut(4, 12, 3, 3)};
    TGraphLine c;
    c.Ten = 1, c.StartPoint = 1, c.StopPoint = 2, c.Parallel = 3;
    TGraphLine b;
    b.Ten = 2, b.StartPoint = 3, b.StopPoint = 4, b.Parallel = 1;
    m.MangThanh = {c, b};
    auto x = axes({0, 4.0004, 8}, {true, true, true});
    x[0].HienThi = false;
    x[1].HienThi = false;
    auto y = axes({0, 3}, {true, true});
    NapToaDoluoi(x, y, m, 2, true, 1000, CaiDatTenTruc{});
    EXPECT_FALSE(x[0].TrucChinh);
    EXPECT_FALSE(x[0].HienThi); // visibility of an axis without a column is left
    EXPECT_TRUE(x[1].TrucChinh);
    EXPECT_TRUE(x[1].HienThi);
    EXPECT_FALSE(x[2].TrucChinh);
    EXPECT_EQ(x[0].TenKT, "");
    EXPECT_EQ(x[1].TenKT, "1");
    EXPECT_TRUE(y[0].TrucChinh);
    EXPECT_FALSE(y[1].TrucChinh);
    EXPECT_EQ(y[0].TenKT, "A");

    NapToaDoluoi(x, y, m, 1, false, 1000, CaiDatTenTruc{});
    for (const KTrucKT& t : x) EXPECT_TRUE(t.TrucChinh && t.HienThi);
    EXPECT_EQ(x[0].TenKT, ""); // no relabelling asked
}

// The secondary axes an edit appended (IDs above the one given) are named after the main axis before them,
// with as many primes as keep the name free; an axis before the first main one takes the first main one's
// name; the axes there before the edit, named or not, are left as they are.
TEST(AxisLabelRule, AxesAnEditAppendedAreNamedAfterTheMainAxisBeforeThem) {
    auto truc = [](int id, double toaDo, bool chinh, const char* ten) {
        KTrucKT t;
        t.ID = id;
        t.ToaDo = toaDo;
        t.TrucChinh = chinh;
        t.TenKT = ten;
        return t;
    };
    std::vector<KTrucKT> x = {truc(6, -1, false, ""), truc(1, 0, true, "1"),  truc(7, 2, false, ""),
                              truc(5, 3, false, ""),  truc(8, 4, false, ""),  truc(2, 6, true, "2"),
                              truc(3, 9, false, "2'"), truc(9, 10, false, ""), truc(4, 12, true, "3")};
    DatTenTrucPhuMoi(x, 5);
    std::vector<std::string> ten;
    for (const KTrucKT& t : x) ten.push_back(t.TenKT);
    EXPECT_EQ(ten, (std::vector<std::string>{"1'", "1", "1''", "", "1'''", "2", "2'", "2''", "3"}));
    EXPECT_EQ(IDTrucLonNhat(x), 9);
    EXPECT_EQ(IDTrucLonNhat({}), 0);
    // Without a named main axis nothing is named.
    std::vector<KTrucKT> y = {truc(1, 0, false, ""), truc(2, 5, true, "")};
    DatTenTrucPhuMoi(y, 0);
    EXPECT_EQ(y[0].TenKT, "");
}

} // namespace
} // namespace kp
