// Merging the selected inclined members into one parent beam: the checks of the selection, the members'
// names and the beam groups afterwards, and the refusals that leave everything unchanged.

#include "app/input/groups/GhepDam.h"

#include "BeamMembers.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

using test::thanhDam;

// Builds a small model of nodes and inclined members, selects some of them, and runs the selection
// check and the merge on it. The helpers supply nodes, single groups and real groups, and mohinh
// gives a base model that the tests extend. GhepDam takes the model and the group list by
// reference and changes both, so parent names, groups and select flags are read from the same
// objects afterwards. The refusal test compares them with copies taken just before the call.
T3DPoint nut(int ten, double x, double y, double z) {
    T3DPoint p;
    p.Ten = ten;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

// A single group lists one beam, itself, which is also its representative. daNhom tells whether a
// real group has taken that beam.
TNhomDam don(const std::string& ten, const std::string& caoDo, bool daNhom = false) {
    TNhomDam g;
    g.Ten = ten;
    g.CaoDo = caoDo;
    g.DaNhom = daNhom;
    g.HienThi = true;
    g.DanhSachDam = {ten};
    g.DaiDien = ten;
    return g;
}

// CaoDo is left unset, so a level text found on such a group after a merge was written by the
// merge.
TNhomDam that(const std::string& ten, std::vector<std::string> ds, const std::string& daiDien) {
    TNhomDam g;
    g.Ten = ten;
    g.KieuNhom = true;
    g.DanhSachDam = std::move(ds);
    g.DaiDien = daiDien;
    return g;
}

// A storey at level 3.6 (metres, HSmm 1000): nodes 1-2-3-4 on one inclined line, node 5 off it by 0.5,
// node 6 a little off (0.05), node 9 one storey up. Parent X1 has spans 1 (1-2) and 2 (2-3), parent X2
// span 3 (3-4), parent X3 span 4 (elsewhere).
Model mohinh() {
    Model m;
    m.MangNut = {nut(1, 0, 0, 3.6), nut(2, 1, 1, 3.6),     nut(3, 2, 2, 3.6),  nut(4, 3, 3, 3.6),
                 nut(5, 3, 2.5, 3.6), nut(6, 3.05, 3, 3.6), nut(7, 10, 0, 3.6), nut(8, 11, 1, 3.6),
                 nut(9, 3, 3, 7.2)};
    // Member n sits at index n - 1, and one appended by a test lands at index 4; the tests read
    // MangThanh by these positions.
    m.MangThanh = {thanhDam(1, 1, 2, "X1", false), thanhDam(2, 2, 3, "X1", false), thanhDam(3, 3, 4, "X2", false),
                   thanhDam(4, 7, 8, "X3", false)};
    return m;
}

// Overwrites the flag of every member, clearing those not in the list, so it has to run after a
// test has appended its own members.
void chon(Model& m, std::initializer_list<int> ten) {
    for (TGraphLine& t : m.MangThanh) t.select = std::find(ten.begin(), ten.end(), t.Ten) != ten.end();
}

TEST(GhepDamCheck, SelectionWarnings) {
    struct Case {
        const char* what;
        std::vector<TGraphLine> them;
        std::vector<int> chon;
        std::string loi;
    };
    const std::string tang = "Các dầm muốn ghép cần nằm trên cùng 1 tầng\rVui lòng kiểm tra lại";
    const std::string lech = "Các dầm có độ lệch trục quá lớn";
    const std::string lienTuc = "Các dầm cần ghép phải liên tục\rVui lòng kiểm tra lại";
    // Node 5 lies 0.5 / sqrt(2), about 0.354 m, off the line through nodes 1 to 4, and node 6
    // about 0.035 m, so they fall on either side of 100 mm. A member between nodes 4 and 9 is
    // refused when inclined; as a column it does not count, and member 3 alone passes.
    const std::vector<Case> cases = {
        {"nothing selected opens the dialog", {}, {}, ""},
        {"a straight chain", {}, {1, 2, 3}, ""},
        {"chain met in any order", {}, {3, 1, 2}, ""},
        {"a gap", {}, {1, 3}, lienTuc},
        {"another storey", {thanhDam(5, 9, 4, "Z", false)}, {3, 5}, tang},
        {"a kink", {thanhDam(5, 4, 5, "Z", false)}, {3, 5}, lech},
        {"a deviation within 100 mm", {thanhDam(5, 3, 6, "Z", false)}, {2, 5}, ""},
        {"columns are left out", {thanhDam(5, 4, 9, "C", false, 3)}, {3, 5}, ""},
    };
    for (const Case& c : cases) {
        Model m = mohinh();
        for (const TGraphLine& t : c.them) m.MangThanh.push_back(t);
        for (TGraphLine& t : m.MangThanh)
            t.select = std::find(c.chon.begin(), c.chon.end(), t.Ten) != c.chon.end();
        EXPECT_EQ(KiemTraGhepDam(m, 1000), c.loi) << c.what;
    }
}

TEST(GhepDam, AllSpansOfTwoParentsUnderANewName) {
    Model m = mohinh();
    m.MangThanh.push_back(thanhDam(5, 7, 8, "Y1", true, 1)); // selected, not inclined
    // N1 lists X3, yet X3 is not flagged as taken; the merge is expected to set that flag from the
    // lists.
    std::vector<TNhomDam> g = {don("X1", "3.6", true), don("X2", "3.6", true), don("X3", "3.6"),
                               that("N1", {"X1", "X3"}, "X1"), that("N2", {"X2"}, "X2"), don("Y1", "3.6")};
    chon(m, {1, 2, 3, 5});
    // Member 5 is selected too but is missing here because it is not inclined.
    EXPECT_EQ(DamCanGhep(m), (std::vector<std::string>{"B1", "B2", "B3"}));
    ASSERT_TRUE(GhepDam(m, g, "XM").ok());

    for (int i : {0, 1, 2}) {
        EXPECT_EQ(m.MangThanh[static_cast<std::size_t>(i)].TenDamMe, "XM");
        EXPECT_EQ(m.MangThanh[static_cast<std::size_t>(i)].TenNhomDam, "XM");
    }
    EXPECT_EQ(m.MangThanh[4].TenDamMe, "Y1");
    for (const TGraphLine& t : m.MangThanh) EXPECT_FALSE(t.select);

    // Six groups lose X1, X2 and the emptied N2, and XM is appended: 6 - 3 + 1 = 4.
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[0].Ten, "X3");
    EXPECT_TRUE(g[0].DaNhom);
    EXPECT_EQ(g[1].Ten, "N1"); // X1 gone, representative moved, level text recomputed
    EXPECT_EQ(g[1].DanhSachDam, (std::vector<std::string>{"X3"}));
    EXPECT_EQ(g[1].DaiDien, "X3");
    EXPECT_EQ(g[1].CaoDo, "3.6");
    EXPECT_EQ(g[2].Ten, "Y1"); // N2 emptied and removed
    const TNhomDam& moi = g[3];
    EXPECT_EQ(moi.Ten, "XM");
    EXPECT_EQ(moi.TenCu, "XM");
    EXPECT_EQ(moi.CaoDo, "3.6");
    EXPECT_FALSE(moi.KieuNhom);
    EXPECT_FALSE(moi.DaNhom);
    EXPECT_TRUE(moi.HienThi); // shown on the sheets, as every new group
    EXPECT_EQ(moi.DaiDien, "XM");
    EXPECT_EQ(moi.DanhSachDam, (std::vector<std::string>{"XM"}));
}

TEST(GhepDam, SomeSpansKeepTheirParent) {
    Model m = mohinh();
    std::vector<TNhomDam> g = {don("X1", "3.6", true), don("X2", "3.6"), that("N1", {"X1"}, "X1")};
    // Span 1 stays with X1, so X1 and its entry in N1 survive, while X2 loses its one span and
    // with it its group: 3 - 1 + 1 = 3 groups.
    chon(m, {2, 3});
    ASSERT_TRUE(GhepDam(m, g, "XM").ok());
    EXPECT_EQ(m.MangThanh[0].TenDamMe, "X1");
    EXPECT_EQ(m.MangThanh[1].TenDamMe, "XM");
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].Ten, "X1");
    EXPECT_EQ(g[1].DanhSachDam, (std::vector<std::string>{"X1"}));
    EXPECT_EQ(g[2].Ten, "XM");
}

TEST(GhepDam, UnderTheNameOfAMergedParentKeepsOneGroupPerParent) {
    // X1 listed in real group N1: X2 joining X1 carries N1, and no second single group X1 appears.
    Model m = mohinh();
    std::vector<TNhomDam> g = {don("X1", "3.6", true), don("X2", "3.6"), that("N1", {"X1"}, "X1")};
    chon(m, {1, 2, 3});
    // Both spans of X1 are selected, so its name is free for the merged beam. Case is ignored in
    // finding the group, but the members take the name as typed, x1.
    ASSERT_TRUE(GhepDam(m, g, "x1").ok());
    EXPECT_EQ(m.MangThanh[2].TenDamMe, "x1");
    EXPECT_EQ(m.MangThanh[2].TenNhomDam, "N1");
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].Ten, "X1");
    EXPECT_TRUE(g[0].DaNhom);
    EXPECT_EQ(g[1].Ten, "N1");
}

TEST(GhepDam, RefusalsChangeNothing) {
    struct Case {
        const char* what;
        std::vector<int> chon;
        std::string ten;
        std::string loi;
        // An empty name is reported by this flag with an empty message, so loi alone does not tell
        // a refusal from success.
        bool tenRong;
    };
    // The names x3 and n1 clash with X3 and N1 despite the case. X3 belongs to member 4, which is
    // outside the selection {2, 3}.
    const std::vector<Case> cases = {
        {"empty name", {1, 2}, "", "", true},
        {"no inclined member selected", {}, "XM", "Không có dầm cần ghép trong danh sách", false},
        {"parent of an unselected member", {2, 3}, "x3", "Tên dầm này đã tồn tại", false},
        {"name of a real group", {1, 2}, "n1", "Tên nhóm đã tồn tại\rVui lòng nhập tên khác", false},
        {"character names may not hold", {1, 2}, "A@B", "Tên không được chứa ký tự đặc biệt", false},
    };
    for (const Case& c : cases) {
        Model m = mohinh();
        for (TGraphLine& t : m.MangThanh)
            t.select = std::find(c.chon.begin(), c.chon.end(), t.Ten) != c.chon.end();
        std::vector<TNhomDam> g = {don("X1", "3.6", true), don("X2", "3.6"), don("X3", "3.6"),
                                   that("N1", {"X1"}, "X1")};
        // Copied after the flags are set, so that a refusal that cleared the selection would show.
        const Model m0 = m;
        const std::vector<TNhomDam> g0 = g;
        const KetQuaGhepDam kq = GhepDam(m, g, c.ten);
        EXPECT_FALSE(kq.ok()) << c.what;
        EXPECT_EQ(kq.loi, c.loi) << c.what;
        EXPECT_EQ(kq.tenRong, c.tenRong) << c.what;
        for (std::size_t i = 0; i < m.MangThanh.size(); ++i) {
            EXPECT_EQ(m.MangThanh[i].TenDamMe, m0.MangThanh[i].TenDamMe) << c.what;
            EXPECT_EQ(m.MangThanh[i].TenNhomDam, m0.MangThanh[i].TenNhomDam) << c.what;
            EXPECT_EQ(m.MangThanh[i].select, m0.MangThanh[i].select) << c.what;
        }
        EXPECT_EQ(g, g0) << c.what;
    }
}

} // namespace
} // namespace kp
