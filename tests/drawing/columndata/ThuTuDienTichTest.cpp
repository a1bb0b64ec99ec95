// The choice among bar-set candidates by area: what the whole exchange sort by area puts first, and first
// among the preferred ones, on lists of areas with exact ties, ties within the tolerance, runs going down and
// the runs of ascending areas per diameter that the arrangement makes.

#include "drawing/columndata/ThuTuDienTich.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kp::drawing {
namespace {

struct UngVien {
    int so = 0; // its place in the list as made
    int nhom = 0;
    double DienTich = 0;
};

// The place as made of the first of `ds` sorted whole that has the group `nhom` (any group when negative).
std::optional<int> dauTienSauKhiSapXep(std::vector<UngVien> ds, int nhom) {
    sapXepTheoDienTich(ds);
    for (const UngVien& u : ds)
        if (nhom < 0 || u.nhom == nhom) return u.so;
    return std::nullopt;
}

std::vector<UngVien> danhSach(const std::vector<double>& dienTich, int soNhom) {
    std::vector<UngVien> ds;
    for (std::size_t i = 0; i < dienTich.size(); ++i)
        ds.push_back({static_cast<int>(i), static_cast<int>(i) % soNhom, dienTich[i]});
    return ds;
}

TEST(ThuTuDienTich, TheChoiceIsWhatTheWholeSortPutsFirst) {
    std::mt19937 rng(20261217);
    struct Kieu {
        std::string ten;
        std::vector<double> (*lap)(std::mt19937&);
    };
    const std::vector<Kieu> kieu = {
        {"few distinct areas, exact ties",
         [](std::mt19937& r) {
             std::vector<double> a(60);
             for (double& x : a) x = 100.0 * static_cast<double>(r() % 5);
             return a;
         }},
        {"ties within the tolerance",
         [](std::mt19937& r) {
             std::vector<double> a(80);
             for (double& x : a)
                 x = 314.159 + 4e-10 * static_cast<double>(r() % 7) + 10.0 * static_cast<double>(r() % 3);
             return a;
         }},
        {"going down",
         [](std::mt19937&) {
             std::vector<double> a;
             for (int i = 40; i > 0; --i) a.push_back(i * 3.0);
             return a;
         }},
        {"ascending runs per diameter",
         [](std::mt19937& r) {
             std::vector<double> a;
             for (int d : {16, 18, 20, 22, 25})
                 for (int n = 4; n <= 12 + static_cast<int>(r() % 4); ++n) a.push_back(n * barArea(d));
             return a;
         }},
        {"one candidate", [](std::mt19937&) { return std::vector<double>{5.0}; }},
    };
    for (const Kieu& k : kieu)
        for (int lan = 0; lan < 20; ++lan) {
            const std::vector<UngVien> ds = danhSach(k.lap(rng), 3);
            for (int nhom : {-1, 0, 1, 2, 7}) {
                SCOPED_TRACE(k.ten + ", round " + std::to_string(lan) + ", group " + std::to_string(nhom));
                const std::optional<int> mong = dauTienSauKhiSapXep(ds, nhom);
                const UngVien* chon =
                    dauTienTheoDienTich(ds, [&](const UngVien& u) { return nhom < 0 || u.nhom == nhom; });
                ASSERT_EQ(chon != nullptr, mong.has_value());
                if (chon) {
                    EXPECT_EQ(chon->so, *mong);
                }
                // A preference none accepts falls back to the first of all.
                const UngVien* uuTien =
                    chonTheoDienTich(ds, nhom >= 0, [&](const UngVien& u) { return u.nhom == nhom; });
                ASSERT_NE(uuTien, nullptr);
                EXPECT_EQ(uuTien->so, mong ? *mong : *dauTienSauKhiSapXep(ds, -1));
            }
        }
    EXPECT_EQ(dauTienTheoDienTich(std::vector<UngVien>{}, [](const UngVien&) { return true; }), nullptr);
}

} // namespace
} // namespace kp::drawing
