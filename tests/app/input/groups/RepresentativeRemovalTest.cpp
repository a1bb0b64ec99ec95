// Taking members and footings out of their groups and deleting footings, with the representative
// question answered by a script.

#include "app/input/groups/GroupMembership.h"
#include "app/input/groups/RepresentativeRemoval.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

// Builds a beam span. A Parallel value other than 3 keeps it out of the columns, and several spans
// may share one damMe, which is how one parent beam gets more than one member.
TGraphLine dam(int ten, const std::string& damMe, const std::string& nhom, bool chon = false) {
    TGraphLine t;
    t.Ten = ten;
    t.Parallel = 1;
    t.TenDamMe = damMe;
    t.TenNhomDam = nhom;
    t.select = chon;
    return t;
}

// The column counterpart of dam(): Parallel 3 marks a column, and the parent and group names go
// into the column fields, leaving the beam fields untouched.
TGraphLine cot(int ten, const std::string& cotMe, const std::string& nhom, bool chon = false) {
    TGraphLine t;
    t.Ten = ten;
    t.Parallel = 3;
    t.TenCotMe = cotMe;
    t.TenNhomCot = nhom;
    t.select = chon;
    return t;
}

// Builds a beam or column group; real sets KieuNhom, which separates the groups made of several
// parents from the single group of one parent. When no representative is given the first name of
// the list is used, so the list must then not be empty.
template <class Group>
Group nhom(const std::string& ten, std::vector<std::string> list, bool real, std::string daiDien = {}) {
    Group g;
    g.Ten = ten;
    g.KieuNhom = real;
    // Must come before the list is moved into the group below, since list.front() could not be
    // read afterwards.
    g.DaiDien = daiDien.empty() ? list.front() : daiDien;
    // The branch not taken is discarded at compile time, so each group type needs only its own
    // list field.
    if constexpr (std::is_same_v<Group, TNhomDam>) {
        g.DanhSachDam = std::move(list);
    } else {
        g.DanhSachCot = std::move(list);
    }
    return g;
}

// Records every question and answers from a script.
struct Script {
    std::vector<TraLoiDaiDien> answers;
    std::vector<int> asked;
    // The returned callback holds a pointer to this Script, so the Script must outlive it. Each
    // call notes the group index it was asked about and uses up the first answer; once the answers
    // run out it returns a default one, which is why the tests also check asked.
    HoiDaiDien hoi() {
        return [this](int id) {
            asked.push_back(id);
            TraLoiDaiDien a = answers.empty() ? TraLoiDaiDien{} : answers.front();
            if (!answers.empty()) answers.erase(answers.begin());
            return a;
        };
    }
};

TEST(RepresentativeAnswer, EachChoiceOnTheRepresentative) {
    const std::vector<std::string> list = {"A", "B", "C"};
    struct Case {
        TraLoiDaiDien answer;
        bool leaves;
        const char* daiDien;
    };
    // With representative "a" in A, B, C: code 0 with "C" replaces it; code 0 without a name
    // leaves it; code 1 takes the first other name, B, because "a" matches A; code 2 changes
    // nothing even though a name comes with it.
    for (const Case& c : {Case{{0, "C"}, true, "C"}, Case{{0, ""}, false, "a"}, Case{{1, ""}, true, "B"},
                          Case{{2, "C"}, false, "a"}}) {
        SCOPED_TRACE(c.answer.Xuly);
        std::string daiDien = "a"; // the representative in another letter case
        EXPECT_EQ(thayDaiDien(daiDien, list, c.answer), c.leaves);
        EXPECT_EQ(daiDien, c.daiDien);
    }
    // The first name in list order that differs from the representative is taken, not the first
    // alphabetically. If no other name exists the result is empty, and "a" counts as the same name
    // as "A".
    EXPECT_EQ(dauTienKhacDaiDien({"B", "A"}, "A"), "B");
    EXPECT_EQ(dauTienKhacDaiDien({"a"}, "A"), "");
}

class BeamRemoval : public ::testing::Test {
protected:
    // Assigns the members and groups afresh, so tests may call it again to start over. The script
    // is not reset: its asked list keeps growing and its answers stay until replaced.
    void SetUp() override {
        // Parents A and B form group G (A its representative); C alone forms H; D is in no real group.
        m.MangThanh = {dam(1, "A", "G"), dam(2, "A", "G"), dam(3, "B", "G"), dam(4, "C", "H"), dam(5, "D", "D"),
                       dam(6, "", "")};
        // The order matters, as the tests use positions: 0 to 3 are the single groups of A to D, 4
        // is the real group G and 5 is H.
        groups = {nhom<TNhomDam>("A", {"A"}, false), nhom<TNhomDam>("B", {"B"}, false),
                  nhom<TNhomDam>("C", {"C"}, false), nhom<TNhomDam>("D", {"D"}, false),
                  nhom<TNhomDam>("G", {"A", "B"}, true), nhom<TNhomDam>("H", {"C"}, true)};
        updateDaNhom(groups);
    }
    // Looks among the real groups only, so a single group with the same name is not returned. The
    // pointer goes into groups and may dangle once a command erases an entry, so callers look the
    // group up again each time.
    const TNhomDam* find(const std::string& ten) const {
        for (const TNhomDam& g : groups)
            if (g.KieuNhom && g.Ten == ten) return &g;
        return nullptr;
    }
    Model m;
    std::vector<TNhomDam> groups;
    Script script;
};

TEST_F(BeamRemoval, TheRepresentativeOfAGroupOfTwoWithTheDefaultLeavesAGroupOfOne) {
    m.MangThanh[0].select = m.MangThanh[1].select = true; // two spans of A: handled once
    script.answers = {{1, ""}};
    EXPECT_EQ(BoDamKhoiNhom(m, groups, script.hoi()), 1);
    // One question for two selected spans: the command works per parent beam, and the result 1
    // counts parents too. The id passed to the question is the group's position, 4 for G.
    EXPECT_EQ(script.asked, std::vector<int>{4});
    ASSERT_NE(find("G"), nullptr);
    EXPECT_EQ(find("G")->DanhSachDam, std::vector<std::string>{"B"});
    EXPECT_EQ(find("G")->DaiDien, "B");
    // A beam that leaves takes its parent's name as group name again, which points it back to its
    // single group. Both spans of A must change together.
    EXPECT_EQ(m.MangThanh[0].TenNhomDam, "A");
    EXPECT_EQ(m.MangThanh[1].TenNhomDam, "A");
    EXPECT_EQ(m.MangThanh[2].TenNhomDam, "G");
    EXPECT_FALSE(groups[0].DaNhom); // A's single group counts again
    EXPECT_TRUE(groups[1].DaNhom);
    for (const TGraphLine& t : m.MangThanh) EXPECT_FALSE(t.select);
}

TEST_F(BeamRemoval, APickedRepresentativeReplacesItAndSkippingOrNoPickLeavesEverything) {
    m.MangThanh[0].select = true;
    script.answers = {{0, "B"}};
    EXPECT_EQ(BoDamKhoiNhom(m, groups, script.hoi()), 1);
    EXPECT_EQ(find("G")->DaiDien, "B");

    // The first part changed the representative to B, so the starting state is restored before the
    // cases that must change nothing.
    SetUp();
    const auto before = groups;
    for (TraLoiDaiDien a : {TraLoiDaiDien{2, ""}, TraLoiDaiDien{0, ""}}) {
        m.MangThanh[0].select = true;
        script.answers = {a};
        EXPECT_EQ(BoDamKhoiNhom(m, groups, script.hoi()), 0);
        EXPECT_EQ(groups, before);
        EXPECT_EQ(m.MangThanh[0].TenNhomDam, "G");
        // The selection is cleared even when the beam stays in its group, which is why the loop
        // selects it again on each pass.
        EXPECT_FALSE(m.MangThanh[0].select);
    }
}

TEST_F(BeamRemoval, TheOnlyMemberOfARealGroupLeavesWithoutAQuestionAndTheGroupGoes) {
    m.MangThanh[3].select = true;
    m.MangThanh[2].select = true; // B, not the representative: no question either
    m.MangThanh[5].select = true; // no parent: not handled
    // Two parents leave: C, which empties H, and B. The sixth member has no parent name and is not
    // counted.
    EXPECT_EQ(BoDamKhoiNhom(m, groups, script.hoi()), 2);
    EXPECT_TRUE(script.asked.empty());
    EXPECT_EQ(find("H"), nullptr);
    EXPECT_EQ(find("G")->DanhSachDam, std::vector<std::string>{"A"});
    EXPECT_EQ(m.MangThanh[3].TenNhomDam, "C");
    EXPECT_EQ(m.MangThanh[2].TenNhomDam, "B");
    EXPECT_EQ(m.MangThanh[5].TenNhomDam, "");
    // Only H disappears from the six groups. The four single groups stay even when their parent
    // joins or leaves a real one.
    EXPECT_EQ(groups.size(), 5u);
}

// The level text of a real group names the levels of the beams left in it: A at 3.9, B at 7.5 in G.
TEST_F(BeamRemoval, AGroupsLevelsAreThoseOfTheBeamsLeftInIt) {
    struct Case {
        const char* what;
        std::vector<int> chosen; // positions of the selected members
        std::vector<TraLoiDaiDien> answers;
        std::string levels; // of G afterwards
    };
    const std::vector<Case> cases = {
        {"B leaves", {2}, {}, "3.9"},
        {"A, the representative, leaves with the default", {0}, {{1, ""}}, "7.5"},
        {"A is skipped", {0}, {{2, ""}}, "3.9@7.5"},
        {"C leaves its own group", {3}, {}, "3.9@7.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        groups[0].CaoDo = "3.9";
        groups[1].CaoDo = "7.5";
        groups[2].CaoDo = "3.9";
        groups[4].CaoDo = "3.9@7.5";
        groups[5].CaoDo = "3.9";
        for (int i : c.chosen) m.MangThanh[static_cast<size_t>(i)].select = true;
        script.answers = c.answers;
        BoDamKhoiNhom(m, groups, script.hoi());
        ASSERT_NE(find("G"), nullptr);
        EXPECT_EQ(find("G")->CaoDo, c.levels);
    }
}

TEST_F(BeamRemoval, ColumnsAreNotTouchedByTheBeamCommandAndHaveTheirOwn) {
    m.MangThanh.push_back(cot(7, "C1", "CG", true));
    m.MangThanh.push_back(cot(8, "C2", "CG"));
    std::vector<TNhomCot> cots = {nhom<TNhomCot>("CG", {"C1", "C2"}, true)};
    EXPECT_EQ(BoDamKhoiNhom(m, groups, script.hoi()), 0);
    EXPECT_EQ(m.MangThanh[6].TenNhomCot, "CG");
    // Selected again so that the column command has its input whether or not the beam command
    // cleared the selection.
    m.MangThanh[6].select = true;
    script.answers = {{1, ""}};
    EXPECT_EQ(BoCotKhoiNhom(m, cots, script.hoi()), 1);
    EXPECT_EQ(script.asked, std::vector<int>{0});
    EXPECT_EQ(cots[0].DanhSachCot, std::vector<std::string>{"C2"});
    EXPECT_EQ(cots[0].DaiDien, "C2");
    // The column goes back to its parent's name C1, although cots holds no single group for it.
    EXPECT_EQ(m.MangThanh[6].TenNhomCot, "C1");
}

class FootingRemoval : public ::testing::Test {
protected:
    // Footings are appended, so a second call within one test would double them, unlike the SetUp
    // of BeamRemoval. M1 to M3 form N1, and M4 alone forms N2.
    void SetUp() override {
        for (const char* ten : {"M1", "M2", "M3", "M4"}) {
            TMangMongDon_Coc f;
            f.TenMong = ten;
            f.TenNhom = std::string(ten) == "M4" ? "N2" : "N1";
            footings.push_back(f);
        }
        TNhomMongDon_Coc n1;
        n1.Ten = "N1";
        n1.DanhSachMong = {"M1", "M2", "M3"};
        n1.DaiDien = "M1";
        TNhomMongDon_Coc n2;
        n2.Ten = "N2";
        n2.DanhSachMong = {"M4"};
        n2.DaiDien = "M4";
        groups = {n1, n2};
    }
    std::vector<TMangMongDon_Coc> footings;
    std::vector<TNhomMongDon_Coc> groups;
    Script script;
};

TEST_F(FootingRemoval, TakingOutAsksOnlyForARepresentativeOfTwoOrMore) {
    footings[0].Select = footings[1].Select = footings[3].Select = true;
    // M1 represents N1: the default makes M2 the representative, which is then asked about in turn.
    script.answers = {{1, ""}, {1, ""}};
    EXPECT_EQ(BoMongKhoiNhom(footings, groups, script.hoi()), 3);
    // Both questions concern group 0: M1 hands over to M2, then M2 to M3. M4 is the only footing
    // of N2, so it leaves without a question and its group goes.
    EXPECT_EQ(script.asked, (std::vector<int>{0, 0}));
    ASSERT_EQ(groups.size(), 1u); // N2 emptied
    EXPECT_EQ(groups[0].DanhSachMong, std::vector<std::string>{"M3"});
    EXPECT_EQ(groups[0].DaiDien, "M3");
    // Footings have no single group to fall back to as beams do, so one that is taken out gets the
    // name ChuaDatTen.
    for (int i : {0, 1, 3}) EXPECT_EQ(footings[static_cast<std::size_t>(i)].TenNhom, ChuaDatTen);
    EXPECT_EQ(footings[2].TenNhom, "N1");
    for (const TMangMongDon_Coc& f : footings) EXPECT_FALSE(f.Select);
}

TEST_F(FootingRemoval, DeletingTheRepresentativeOfAGroupOfOneAsksAndLeavesNoGroupNamingIt) {
    footings[3].Select = true;
    script.answers = {{1, ""}};
    EXPECT_EQ(XoaMongChon(footings, groups, script.hoi()), 1);
    // Unlike taking a footing out, deleting the only footing of a group does ask, here for group
    // 1. The default answer lets the deletion go on although no other footing can take over.
    EXPECT_EQ(script.asked, std::vector<int>{1});
    ASSERT_EQ(footings.size(), 3u);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].Ten, "N1");
}

TEST_F(FootingRemoval, ASkippedFootingIsKeptAndOnlyDeselected) {
    footings[0].Select = footings[2].Select = true;
    script.answers = {{2, ""}};
    // M1 represents N1 and its question is answered with skip, while M3 is no representative and
    // is deleted without one. The result counts only M3, and M1, M2 and M4 remain.
    EXPECT_EQ(XoaMongChon(footings, groups, script.hoi()), 1);
    ASSERT_EQ(footings.size(), 3u);
    EXPECT_EQ(footings[0].TenMong, "M1");
    EXPECT_FALSE(footings[0].Select);
    EXPECT_EQ(groups[0].DanhSachMong, (std::vector<std::string>{"M1", "M2"}));
    EXPECT_EQ(groups[0].DaiDien, "M1");
}

} // namespace
} // namespace kp
