// The group side of "Xóa thanh": one decision per parent, the representative questions, and the cleaning
// of the real groups after the deletion.

#include "app/shell/XoaThanh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kp::test {
namespace {

TGraphLine dam(int ten, const std::string& me, bool chon = true) {
    TGraphLine t;
    t.Ten = ten;
    t.Parallel = 1;
    t.TenDamMe = me;
    t.select = chon;
    return t;
}

TNhomDam nhom(const std::string& ten, bool that, std::vector<std::string> list, const std::string& daiDien) {
    TNhomDam g;
    g.Ten = ten;
    g.KieuNhom = that;
    g.DanhSachDam = std::move(list);
    g.DaiDien = daiDien;
    return g;
}

struct Recorder {
    std::vector<TraLoiDaiDien> answers;
    std::vector<int> asked;
    HoiXoaThanh hoi() {
        return [this](bool, int id) {
            asked.push_back(id);
            TraLoiDaiDien a = answers.empty() ? TraLoiDaiDien{} : answers.front();
            if (!answers.empty()) answers.erase(answers.begin());
            return a;
        };
    }
};

std::vector<int> selected(const Model& m) {
    std::vector<int> out;
    for (const TGraphLine& t : m.MangThanh)
        if (t.select) out.push_back(t.Ten);
    return out;
}

TEST(XoaThanh, OneQuestionPerParentAndSkipKeepsThemAll) {
    Model m;
    m.MangThanh = {dam(1, "DX A"), dam(2, "dx a"), dam(3, "DX A"), dam(4, "DX C")};
    GroupLists g;
    g.DsNhomDam = {nhom("N1", true, {"DX A", "DX B"}, "DX A")};
    Recorder r;
    r.answers = {{2, ""}};
    const auto daXoa = ChonThanhXoa(m, g, r.hoi());
    EXPECT_EQ(r.asked, std::vector<int>{0});
    EXPECT_EQ(selected(m), std::vector<int>{4});
    EXPECT_EQ(daXoa, std::vector<std::string>{"DX C"});
    EXPECT_EQ(g.DsNhomDam[0].DaiDien, "DX A");
}

TEST(XoaThanh, InterleavedParentsAreAskedAgainWhenTheyRecur) {
    Model m;
    m.MangThanh = {dam(1, "DX A"), dam(2, "DX B"), dam(3, "DX A")};
    GroupLists g;
    g.DsNhomDam = {nhom("N1", true, {"DX A", "DX C"}, "DX A"), nhom("N2", true, {"DX B", "DX D"}, "DX B")};
    Recorder r;
    // A: a new representative picked; B: skipped; A again (now no representative): goes without a question.
    r.answers = {{0, "DX C"}, {2, ""}};
    const auto daXoa = ChonThanhXoa(m, g, r.hoi());
    EXPECT_EQ(r.asked, (std::vector<int>{0, 1}));
    EXPECT_EQ(selected(m), (std::vector<int>{1, 3}));
    EXPECT_EQ(g.DsNhomDam[0].DaiDien, "DX C");
    EXPECT_EQ(daXoa, std::vector<std::string>{"DX A"});

    // The same order with the representative kept: A is asked each time it comes back.
    for (TGraphLine& t : m.MangThanh) t.select = true;
    g.DsNhomDam[0].DaiDien = "DX A";
    r.asked.clear();
    r.answers = {{2, ""}, {2, ""}, {2, ""}};
    ChonThanhXoa(m, g, r.hoi());
    EXPECT_EQ(r.asked, (std::vector<int>{0, 1, 0}));
    EXPECT_TRUE(selected(m).empty());
}

// The representative picked for a group counts from then on: its own selected members, later in the
// array, ask about that group; of two groups with one representative, the first is asked about.
TEST(XoaThanh, ANewRepresentativeIsAskedAboutWhenItsMembersFollow) {
    Model m;
    m.MangThanh = {dam(1, "DX A"), dam(2, "DX B"), dam(3, "dx c")};
    GroupLists g;
    g.DsNhomDam = {nhom("N0", true, {"DX B", "DX E"}, "DX E"), nhom("N1", true, {"DX A", "DX C"}, "DX A"),
                   nhom("N2", true, {"DX C", "DX F"}, "DX C")};
    Recorder r;
    r.answers = {{0, "DX C"}, {2, ""}};
    const auto daXoa = ChonThanhXoa(m, g, r.hoi());
    EXPECT_EQ(r.asked, (std::vector<int>{1, 1})); // DX B represents nothing; DX C now first represents N1
    EXPECT_EQ(selected(m), (std::vector<int>{1, 2}));
    EXPECT_EQ(daXoa, (std::vector<std::string>{"DX A", "DX B"}));
}

TEST(XoaThanh, SingleGroupsEmptyParentsAndUnchosenAnswers) {
    Model m;
    m.MangThanh = {dam(1, "DX A"), dam(2, ""), dam(3, "DX B")};
    GroupLists g;
    g.DsNhomDam = {nhom("DX A", false, {"DX A"}, "DX A"), nhom("N2", true, {"DX B", "DX E"}, "DX B")};
    Recorder r;
    r.answers = {{0, ""}}; // the chooser left without a choice
    const auto daXoa = ChonThanhXoa(m, g, r.hoi());
    EXPECT_EQ(r.asked, std::vector<int>{1}); // the single-beam group never asks
    EXPECT_EQ(selected(m), (std::vector<int>{1, 2}));
    EXPECT_EQ(daXoa, std::vector<std::string>{"DX A"});
}

TEST(XoaThanh, TheDefaultInAGroupOfOnlyThatBeamRemovesTheGroup) {
    Model m;
    m.MangThanh = {dam(1, "DX A"), dam(2, "DX F", false)};
    GroupLists g;
    g.DsNhomDam = {nhom("N0", true, {"DX F", "DX G"}, "DX F"), nhom("N1", true, {"DX A"}, "DX A"),
                   nhom("DX F", false, {"DX F"}, "DX F")};
    Recorder r;
    r.answers = {{1, ""}};
    ChonThanhXoa(m, g, r.hoi());
    EXPECT_EQ(g.DsNhomDam[1].DaiDien, "DX A"); // no other entry to take over
    // The view engine deletes the selected members; the groups are then cleaned.
    std::erase_if(m.MangThanh, [](const TGraphLine& t) { return t.select; });
    DonDepNhomSauXoa(m, g);
    ASSERT_EQ(g.DsNhomDam.size(), 2u);
    EXPECT_EQ(g.DsNhomDam[0].Ten, "N0");
    EXPECT_EQ(g.DsNhomDam[0].DanhSachDam, std::vector<std::string>{"DX F"});
    EXPECT_EQ(g.DsNhomDam[1].Ten, "DX F"); // single groups are left to their own rules
}

// Deleting the members of parents drops their single groups from every group list (the lists the schedules
// offer), and takes them out of the real groups; the groups of the members left stay, in their order.
TEST(XoaThanh, TheGroupsOfDeletedParentsLeaveTheGroupLists) {
    Model m;
    TGraphLine c1 = dam(1, "");
    c1.Parallel = 3;
    c1.TenCotMe = "CKT A1";
    TGraphLine c2 = c1;
    c2.Ten = 2;
    c2.TenCotMe = "C 1A";
    c2.select = false;
    m.MangThanh = {c1, c2, dam(3, "DX A"), dam(4, "DX B", false)};
    GroupLists g;
    g.DsNhomDam = {nhom("DX A", false, {"DX A"}, "DX A"), nhom("DX B", false, {"DX B"}, "DX B"),
                   nhom("N1", true, {"DX A", "DX B"}, "DX B")};
    const auto cot = [](const std::string& ten, bool that, std::vector<std::string> list) {
        TNhomCot n;
        n.Ten = ten;
        n.KieuNhom = that;
        n.DaiDien = list.front();
        n.DanhSachCot = std::move(list);
        return n;
    };
    g.DsNhomCot = {cot("ckt a1", false, {"CKT A1"}), cot("C 1A", false, {"C 1A"}), cot("NC", true, {"C 1A", "CKT A1"})};
    Recorder r;
    ChonThanhXoa(m, g, r.hoi());
    std::erase_if(m.MangThanh, [](const TGraphLine& t) { return t.select; });
    DonDepNhomSauXoa(m, g);
    std::vector<std::string> dam, cotCon;
    for (const TNhomDam& n : g.DsNhomDam) dam.push_back(n.Ten);
    for (const TNhomCot& n : g.DsNhomCot) cotCon.push_back(n.Ten);
    EXPECT_EQ(dam, (std::vector<std::string>{"DX B", "N1"}));
    EXPECT_EQ(cotCon, (std::vector<std::string>{"C 1A", "NC"}));
    EXPECT_EQ(g.DsNhomDam[1].DanhSachDam, std::vector<std::string>{"DX B"});
    EXPECT_EQ(g.DsNhomCot[1].DanhSachCot, std::vector<std::string>{"C 1A"});
}

TEST(XoaThanh, AGroupLeftWithFewerBeamsNamesOnlyTheirLevels) {
    Model m;
    m.MangThanh = {dam(1, "DX F", false), dam(2, "DX G")};
    GroupLists g;
    g.DsNhomDam = {nhom("DX F", false, {"DX F"}, "DX F"), nhom("DX G", false, {"DX G"}, "DX G"),
                   nhom("N0", true, {"DX F", "DX G"}, "DX F")};
    g.DsNhomDam[0].CaoDo = "3.9";
    g.DsNhomDam[1].CaoDo = "7.5";
    g.DsNhomDam[2].CaoDo = "3.9@7.5";
    Recorder r;
    ChonThanhXoa(m, g, r.hoi());
    std::erase_if(m.MangThanh, [](const TGraphLine& t) { return t.select; });
    DonDepNhomSauXoa(m, g);
    ASSERT_EQ(g.DsNhomDam.size(), 2u); // the single group of DX G went with it
    EXPECT_EQ(g.DsNhomDam[1].DanhSachDam, std::vector<std::string>{"DX F"});
    EXPECT_EQ(g.DsNhomDam[1].CaoDo, "3.9");
}

TEST(XoaThanh, ColumnsAnswerForColumnGroups) {
    Model m;
    TGraphLine c = dam(1, "");
    c.Parallel = 3;
    c.TenCotMe = "C 1A";
    m.MangThanh = {c};
    GroupLists g;
    TNhomCot n;
    n.Ten = "NC";
    n.KieuNhom = true;
    n.DanhSachCot = {"C 1A", "C 2A"};
    n.DaiDien = "c 1a";
    g.DsNhomCot = {n};
    bool askedColumns = false;
    const auto daXoa = ChonThanhXoa(m, g, [&](bool dam, int) {
        askedColumns = !dam;
        return TraLoiDaiDien{1, ""};
    });
    EXPECT_TRUE(askedColumns);
    EXPECT_EQ(g.DsNhomCot[0].DaiDien, "C 2A");
    EXPECT_EQ(daXoa, std::vector<std::string>{"C 1A"});
}

} // namespace
} // namespace kp::test
