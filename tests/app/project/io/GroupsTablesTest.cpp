/*
 * Checks beam, column and foundation groups in two ways: stored in the project database, and built
 * from a structural model. A group's member names are kept as one text joined with '@', tested
 * first by itself and then through the tables. The model tests build a small frame and derive one
 * group per parent beam or column. That step also writes the group name back to the members of the
 * model, so both the list and the model are inspected.
 */
#include "app/project/io/GroupsTables.h"
#include "app/project/io/Groups.h"

#include "../ProjectDbFixture.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

// Makes a group that has only a name, used as an entry already in the list before groups are
// derived.
TNhomDam nhomDam(const char* ten) {
    TNhomDam n;
    n.Ten = ten;
    return n;
}

TNhomCot nhomCot(const char* ten) {
    TNhomCot n;
    n.Ten = ten;
    return n;
}

// One pair checked in both directions: joining names must give stored, and splitting stored must
// give names.
struct ListCase {
    const char* name;
    std::vector<std::string> names;
    const char* stored;
};

class GroupListText : public ::testing::TestWithParam<ListCase> {};

TEST_P(GroupListText, JoinsAndSplitsOnTheSeparatorOnly) {
    const ListCase& c = GetParam();
    EXPECT_EQ(noiDanhSachTen(c.names), c.stored);
    EXPECT_EQ(tachDanhSachTen(c.stored), c.names);
}

// Only '@' separates; blanks, '$' and quotes belong to the names. An empty text means an empty
// list, not one empty name, while "a@" gives two names, the second of them empty.
INSTANTIATE_TEST_SUITE_P(Cases, GroupListText,
                         ::testing::Values(ListCase{"Empty", {}, ""}, ListCase{"Blanks", {"D 1", "D 2"}, "D 1@D 2"},
                                           ListCase{"Dollar", {"A$B", "C"}, "A$B@C"},
                                           ListCase{"OuterBlanks", {" x ", "y"}, " x @y"},
                                           ListCase{"Quote", {"\"T\"", "Đ"}, "\"T\"@Đ"},
                                           ListCase{"EmptyLast", {"a", ""}, "a@"}),
                         [](const auto& info) { return std::string(info.param.name); });

class GroupTables : public test::DbTest {};

TEST_F(GroupTables, GroupsComeBackInOrderWithTheirLists) {
    db::Connection& c = templateDb();
    GroupLists g;
    // B stands before A, so a reader that sorted by name would fail the final comparison. The
    // second value, "x", is TenCu, which has no column and is cleared in the expected data below.
    g.DsNhomDam = {TNhomDam{"B", "x", "3.5", true, true, true, true, {"D 1", "D 2"}, "D 1"},
                   TNhomDam{"A", "", "", false, false, false, false, {}, ""}};
    g.DsNhomCot = {TNhomCot{"C", "", true, false, true, false, {"C1"}, "C1"}};
    g.DsNhomMong = {TNhomMongDon_Coc{"M", "", true, true, true, {"Đ1", "Đ2"}, "Đ1"}};
    ASSERT_TRUE(writeBangNhomDam(g, c));
    ASSERT_TRUE(writeBangNhomCot(g, c));
    ASSERT_TRUE(writeBangNhomMong(g, c));
    EXPECT_EQ(c.scalar("SELECT DanhSachDam FROM BangNhomDam WHERE Ten = 'B'").toString(), "D 1@D 2");
    EXPECT_EQ(c.scalar("SELECT DanhSachDam FROM BangNhomDam WHERE Ten = 'A'").toString(), "");
    // Every written column; a count of 1 means the row holds exactly these values.
    auto count = [&](const std::string& where) {
        return c.scalar("SELECT COUNT(*) FROM " + where).toInt();
    };
    EXPECT_EQ(count("BangNhomDam WHERE Ten='B' AND CaoDo='3.5' AND KieuNhom=-1 AND DaNhom=-1 AND HienThi=-1 AND "
                    "DaiDien='D 1'"), 1);
    // An empty string must be stored as empty text: a null would not match = '' and the count
    // would be 0.
    EXPECT_EQ(count("BangNhomDam WHERE Ten='A' AND CaoDo='' AND KieuNhom=0 AND DaNhom=0 AND HienThi=0 AND "
                    "DaiDien=''"), 1);
    EXPECT_EQ(count("BangNhomCot WHERE Ten='C' AND KieuNhom=-1 AND DaNhom=0 AND HienThi=-1 AND DanhSachCot='C1' AND "
                    "DaiDien='C1'"), 1);
    EXPECT_EQ(count("BangNhomMong WHERE Ten='M' AND NhomMongDon=-1 AND HienThi=-1 AND Danhsachmong='Đ1@Đ2' AND "
                    "Daidien='Đ1'"), 1);

    GroupLists r;
    ASSERT_TRUE(readBangNhomDam(r, c));
    ASSERT_TRUE(readBangNhomCot(r, c));
    ASSERT_TRUE(readBangNhomMong(r, c));
    // What is not stored comes back empty or false.
    g.DsNhomDam[0].TenCu = "";
    g.DsNhomDam[0].ChonXuat = false;
    g.DsNhomMong[0].DaNhom = false;
    EXPECT_EQ(r, g);
}

TEST_F(GroupTables, MissingTablesStopOrAreSkippedWithTheirMessages) {
    db::Connection& c = emptyDb("none.mdb");
    // A table unrelated to groups, so the database has content but none of the three group tables.
    c.execute("CREATE TABLE Other (x INTEGER)");
    GroupLists g;
    // An entry is placed first to show that the reader clears the list even when the table is
    // absent.
    g.DsNhomMong = {TNhomMongDon_Coc{}};
    EXPECT_FALSE(readBangNhomDam(g, c));
    EXPECT_FALSE(readBangNhomCot(g, c));
    // Foundation groups are optional: reading and writing them without a table both return true,
    // whereas beams and columns return false and show a message.
    EXPECT_TRUE(readBangNhomMong(g, c));
    EXPECT_TRUE(g.DsNhomMong.empty());
    EXPECT_FALSE(writeBangNhomDam(g, c));
    EXPECT_FALSE(writeBangNhomCot(g, c));
    EXPECT_TRUE(writeBangNhomMong(g, c));
    EXPECT_EQ(m_rec.count("Không tồn tại bảng số liệu nhóm dầm\rVui lòng kiểm tra lại"), 1);
    EXPECT_EQ(m_rec.count("Không tồn tại bảng số liệu nhóm cột\rVui lòng kiểm tra lại"), 1);
    // Writing has its own texts, different from those for reading, so each of the four failed
    // calls is matched by one message.
    EXPECT_EQ(m_rec.count("Không tồn tại bảng lưu số liệu nhóm dầm\rVui lòng kiểm tra hoặc cài lại chương trình"), 1);
    EXPECT_EQ(m_rec.count("Không tồn tại bảng lưu số liệu nhóm cột\rVui lòng kiểm tra hoặc cài lại chương trình"), 1);
}

// Two storeys of a frame: columns 1-2 (vertical), beams 3-9 on levels 3 and 6.
Model khungMau() {
    Model m;
    // Nodes 10, 11 and 12 lie at heights 0, 3 and 6.
    for (int i = 0; i < 3; ++i) {
        T3DPoint n;
        n.Ten = 10 + i;
        n.z = 3.0 * i;
        m.MangNut.push_back(n);
    }
    // Adds one member. Parallel is 3 for vertical members, 1 or 2 for beams along an axis and 0
    // for inclined ones. Only the start node is set, and its height is what the expected level of
    // a group is based on.
    auto them = [&](int ten, int start, std::uint8_t parallel, const char* damMe, const char* cotMe) {
        TGraphLine t;
        t.Ten = ten;
        t.StartPoint = start;
        t.Parallel = parallel;
        t.TenDamMe = damMe;
        t.TenCotMe = cotMe;
        m.MangThanh.push_back(t);
    };
    them(1, 10, 3, "", "C1");
    them(2, 11, 3, "", "c1"); // same parent column, other letter case
    them(3, 11, 1, "D1", "");
    them(4, 11, 1, "D1", ""); // second span of D1
    them(5, 11, 2, "D2", "");
    them(6, 12, 0, "D3", ""); // inclined members are beams too
    them(7, 12, 1, "D4", "");
    them(8, 12, 1, "D5", "");
    them(9, 12, 2, "", ""); // no parent beam: no group
    return m;
}

TEST(BasicGroups, OneBeamGroupPerParentBeamWithLevelAndFirstFiveShown) {
    Model m = khungMau();
    GroupLists g;
    // This old group must vanish: without updating (the last argument false), the list is built
    // anew.
    g.DsNhomDam = {nhomDam("Cũ")};
    LayNhomDamCoBan(m, g, false);
    // Members 3 to 8 have a parent beam and two of them share D1, which leaves five groups.
    ASSERT_EQ(g.DsNhomDam.size(), 5u);
    const char* names[] = {"D1", "D2", "D3", "D4", "D5"};
    for (std::size_t i = 0; i < 5; ++i) {
        const TNhomDam& n = g.DsNhomDam[i];
        EXPECT_EQ(n.Ten, names[i]);
        EXPECT_FALSE(n.KieuNhom);
        EXPECT_EQ(n.DanhSachDam, std::vector<std::string>{names[i]});
        EXPECT_EQ(n.DaiDien, names[i]);
        EXPECT_TRUE(n.HienThi);
    }
    // The level is a text without decimals: D1 starts at node 11, height 3.0, and gives "3".
    EXPECT_EQ(g.DsNhomDam[0].CaoDo, "3");
    EXPECT_EQ(g.DsNhomDam[2].CaoDo, "6");
    // Index 3 is member 4, the second span of D1. It adds no group but still gets the group's
    // name.
    EXPECT_EQ(m.MangThanh[3].TenNhomDam, "D1");
    EXPECT_EQ(m.MangThanh[0].TenNhomDam, ""); // columns are not beams
}

TEST(BasicGroups, UpdatingKeepsExistingGroupsAndShowsTheFirstFiveItAppends) {
    Model m = khungMau();
    GroupLists g;
    // X matches no beam of the model and is kept anyway: two old groups plus four new ones make
    // six.
    g.DsNhomDam = {nhomDam("d2"), nhomDam("X")};
    LayNhomDamCoBan(m, g, true);
    // d2 already stands for D2 (letter case ignored); D1, D3, D4 and D5 are added, all four shown: the
    // groups already in the list do not count towards the five.
    ASSERT_EQ(g.DsNhomDam.size(), 6u);
    // New groups go behind the existing ones, so the first of them is at index 2.
    EXPECT_EQ(g.DsNhomDam[2].Ten, "D1");
    for (std::size_t i = 2; i < 6; ++i) {
        EXPECT_TRUE(g.DsNhomDam[i].HienThi) << i;
    }
}

TEST(BasicGroups, OneColumnGroupPerParentColumn) {
    Model m = khungMau();
    GroupLists g;
    g.DsNhomCot = {nhomCot("Cũ")};
    LayNhomCotCoBan(m, g);
    // C1 and c1 count as one parent column, and the old group is dropped as for beams.
    ASSERT_EQ(g.DsNhomCot.size(), 1u);
    EXPECT_EQ(g.DsNhomCot[0].Ten, "C1");
    EXPECT_TRUE(g.DsNhomCot[0].HienThi);
    // The member keeps its own spelling while the group is called C1, so matching a member to its
    // group must ignore letter case.
    EXPECT_EQ(m.MangThanh[1].TenNhomCot, "c1");
    EXPECT_EQ(m.MangThanh[2].TenNhomCot, "");
}

} // namespace
} // namespace kp
