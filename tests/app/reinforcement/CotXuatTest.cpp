/*
 * Checks the way from column groups to exported stacks: NhomCotXuatThongKe picks the names to
 * list, and TaoCotXuat copies the stacks ticked by name into a new KDuLieuCot. The sample data
 * keeps a blank entry 0 in mtcot and mttang, so real entries count from 1.
 */
#include "app/reinforcement/CotXuat.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

TNhomCot nhom(const std::string& ten, bool kieuNhom, bool daNhom) {
    TNhomCot n;
    n.Ten = ten;
    n.KieuNhom = kieuNhom;
    n.DaNhom = daNhom;
    return n;
}

KDuLieuCot duLieu() {
    KDuLieuCot c;
    c.KieuNoiThep = 2;
    c.TiLeMC = 2;
    c.mttang = {Ktang{}, Ktang{"T1", 1, 3600}};
    c.sotang = 1;
    c.mtcot.push_back(KCOT{});
    for (const char* ten : {"C1", "Cđ2", "C3", "cĐ2"}) {
        KCOT k;
        k.tencot = ten;
        // Numbers the stacks 1 to 4, so that Cđ2 (2) and cĐ2 (4) can be told apart.
        k.sl = static_cast<std::uint8_t>(c.mtcot.size());
        c.mtcot.push_back(k);
    }
    c.socot = 4;
    return c;
}

TEST(CotXuat, ListsRealGroupsAndColumnsNotYetGrouped) {
    // C3 drops out because KieuNhom is false; NC2 also has DaNhom set and stays.
    const std::vector<TNhomCot> groups = {nhom("C1", false, false), nhom("C3", false, true),
                                          nhom("NC1", true, false), nhom("NC2", true, true)};
    EXPECT_EQ(NhomCotXuatThongKe(groups), (std::vector<std::string>{"C1", "NC1", "NC2"}));
}

TEST(CotXuat, CopiesTheFirstStackOfEachTickedNameInListOrder) {
    // NC9 names no stack and adds nothing.
    const KDuLieuCot c = TaoCotXuat(duLieu(), {"C3", "CĐ2", "NC9"});
    ASSERT_EQ(c.mtcot.size(), 3u);
    EXPECT_EQ(c.mtcot[0], KCOT{});
    EXPECT_EQ(c.mtcot[1].tencot, "C3");
    EXPECT_EQ(c.mtcot[2].tencot, "Cđ2"); // letter case ignored, Vietnamese letters too; the first of the two
    EXPECT_EQ(c.mtcot[2].sl, 2);
    EXPECT_EQ(c.socot, 2);
    EXPECT_EQ(c.mttang, duLieu().mttang);
    EXPECT_EQ(c.KieuNoiThep, 2);
    EXPECT_EQ(c.TiLeMC, 2);

    const KDuLieuCot none = TaoCotXuat(duLieu(), {});
    EXPECT_EQ(none.mtcot.size(), 1u);
    EXPECT_EQ(none.socot, 0);
}

} // namespace
} // namespace kp
