// The automatic naming installed in the project reader: a project of the older layout is named from its
// axes and gets its basic groups from those names.

#include "shared/naming/DanhTenTuDong.h"
#include "app/project/io/ProjectReader.h"

#include "../../project/io/SampleProject.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kp {
namespace {

class ReaderNaming : public test::SampleDbTest {};

TEST_F(ReaderNaming, AVersion41ProjectIsNamedFromItsAxesWithOneSingleGroupPerParent) {
    const std::string db = savedSample();
    sql(db, "UPDATE ProjInfors SET PhienBan = 41");
    ReaderSettings s{test::heThongFile(), test::TextHeight};
    s.naming = &automaticNaming();
    ProjectTables p;
    ASSERT_TRUE(DocCongTrinh(p, db, false, s));

    // Axes 1, 2 at x = 0, 6 and A, B at y = 0, 5; columns from the ground to 3.5, beams at 3.5.
    std::vector<std::string> cot, dam;
    for (const TGraphLine& t : p.model.MangThanh) {
        if (t.Parallel == 3) {
            cot.push_back(t.TenCotMe);
            EXPECT_EQ(t.TenTD, t.TenCotMe + "-T1");
            EXPECT_EQ(t.TenNhomCot, t.TenCotMe);
        } else {
            dam.push_back(t.TenDamMe);
            EXPECT_EQ(t.TenTD, t.TenDamMe);
            EXPECT_EQ(t.TenNhomDam, t.TenDamMe);
        }
    }
    std::sort(cot.begin(), cot.end());
    std::sort(dam.begin(), dam.end());
    EXPECT_EQ(cot, (std::vector<std::string>{"C 1A", "C 1B", "C 2A", "C 2B"}));
    EXPECT_EQ(dam, (std::vector<std::string>{"DS 1-T1", "DS 2-T1", "DS A-T1", "DS B-T1"}));

    // One single group per parent, in the order the parents first occur, listing itself.
    ASSERT_EQ(p.groups.DsNhomDam.size(), 4u);
    ASSERT_EQ(p.groups.DsNhomCot.size(), 4u);
    std::size_t k = 0;
    for (const TGraphLine& t : p.model.MangThanh) {
        if (t.Parallel != 3) {
            const TNhomDam& n = p.groups.DsNhomDam[k++];
            EXPECT_EQ(n.Ten, t.TenDamMe);
            EXPECT_FALSE(n.KieuNhom);
            EXPECT_EQ(n.DanhSachDam, std::vector<std::string>{t.TenDamMe});
            EXPECT_EQ(n.DaiDien, t.TenDamMe);
            EXPECT_EQ(n.CaoDo, "3.5");
        }
    }
}

} // namespace
} // namespace kp
