/*
 * Checks what CountSelectedFrames derives from the select flags: the total of selected elements,
 * the flags for beams, columns, foundation nodes and tie beams, the menu items and the status bar
 * texts. Each test sets flags straight in the model or project, runs the count, then reads the
 * results from doHoa and from the recording host. The results are worked out anew by each count,
 * so a test may change the selection and count again on the same fixture.
 */
#include "ViewFixture.h"

#include <set>

namespace kp::test {
namespace {

class SelectionCounts : public ViewFixture {
protected:
    // Two columns and two beams between levels 0 and 3.5. Members 1 and 2 join nodes 1-3 and 2-4
    // with direction 3, which marks a column; member 3 joins the upper nodes 3 and 4, and member 4
    // joins nodes 1 and 2 at level 0, so it is the tie beam. The tests use indices, one less than
    // these numbers.
    SelectionCounts() {
        model().MangTang = {tang(0), tang(3.5)};
        model().MangNut = {nut(1, 0, 0, 0), nut(2, 6, 0, 0), nut(3, 0, 0, 3.5), nut(4, 6, 0, 3.5)};
        model().MangThanh = {thanh(1, 1, 3, 3), thanh(2, 2, 4, 3), thanh(3, 3, 4, 1), thanh(4, 1, 2, 1)};
    }
    // Gives false both for an item switched off and for one the count did not touch; a test that
    // needs the difference has to look in host.enabledItems itself.
    bool enabled(const std::string& item) const {
        const auto it = host.enabledItems.find(item);
        return it != host.enabledItems.end() && it->second;
    }
};

TEST_F(SelectionCounts, NothingSelectedGivesReadyAndDisablesTheSelectionItems) {
    doHoa->CountSelectedFrames();
    EXPECT_EQ(doHoa->Sophantuchon, 0);
    EXPECT_EQ(host.statusText(0), "Sẵn sàng");
    EXPECT_FALSE(doHoa->DamDuocChon || doHoa->CotDuocChon || doHoa->NutMongDuocChon || doHoa->GiangDuocChon);
    for (const char* item : {"miBoTriThepDam", "miBoTriThepCot", "miBoCotKhoiNhom", "miBoDam", "miGanTietDien",
                             "miGanTietDienChoThanh", "miGanThongSoMongDon", "miGanNenDat", "miXoaMong",
                             "miGanTDGiang"}) {
        // Presence is asserted first, because enabled() alone would also pass for an item that was
        // left out.
        ASSERT_TRUE(host.enabledItems.count(item)) << item;
        EXPECT_FALSE(enabled(item)) << item;
    }
    EXPECT_EQ(host.groupCalls, (std::vector<std::string>{"BatTatMenuSuaSoDo(1,0,0,0)", "BatTatMenuDam(1,0,0)",
                                                          "BatTatMenuCot(1,0,0)", "BatTatMenuGanThuocTinh(0,0,0,1)"}));
    EXPECT_EQ(host.statusText(1), "Số thanh: 4, Số nút: 4, Số tấm: 0");
}

TEST_F(SelectionCounts, TwoMembersAndThreeNodesGiveFive) {
    // A column, the upper beam, two nodes at level 0 and one at 3.5: 2 + 3 = 5 elements.
    model().MangThanh[0].select = model().MangThanh[2].select = true;
    model().MangNut[0].select = model().MangNut[1].select = model().MangNut[2].select = true;
    doHoa->CountSelectedFrames();
    EXPECT_EQ(doHoa->Sophantuchon, 5);
    EXPECT_EQ(host.statusText(0), "Số phần tử đã chọn: 5");
    EXPECT_TRUE(doHoa->CotDuocChon);
    EXPECT_TRUE(doHoa->DamDuocChon);
    EXPECT_TRUE(doHoa->NutMongDuocChon);
    EXPECT_TRUE(enabled("miGanTietDien"));
    EXPECT_TRUE(enabled("miBoCotKhoiNhom"));
}

TEST_F(SelectionCounts, OneColumnOnly) {
    model().MangThanh[1].select = true;
    doHoa->CountSelectedFrames();
    EXPECT_TRUE(doHoa->CotDuocChon);
    EXPECT_FALSE(doHoa->DamDuocChon);
    EXPECT_TRUE(enabled("miBoCotKhoiNhom"));
    EXPECT_FALSE(enabled("miBoDam"));
}

TEST_F(SelectionCounts, FoundationLevelToleranceIsOneThousandth) {
    struct Case {
        double z;
        bool expected;
    };
    // The lowest level is 0, so 0.0005 below it and 0.0009 above it are within 0.001, while 0.002
    // is not. The last case follows two that set the flag, so it also shows that a new count
    // clears it.
    for (const Case c : {Case{-0.0005, true}, Case{0.0009, true}, Case{0.002, false}}) {
        model().MangNut[0].z = c.z;
        model().MangNut[0].select = true;
        doHoa->CountSelectedFrames();
        EXPECT_EQ(doHoa->NutMongDuocChon, c.expected) << c.z;
        EXPECT_EQ(enabled("miGanThongSoMongDon"), c.expected) << c.z;
    }
}

TEST_F(SelectionCounts, TieBeamAtFoundationLevel) {
    model().MangThanh[3].select = true;
    doHoa->CountSelectedFrames();
    EXPECT_TRUE(doHoa->DamDuocChon);
    EXPECT_TRUE(doHoa->GiangDuocChon);
    EXPECT_TRUE(enabled("miGanTDGiang"));
}

TEST_F(SelectionCounts, BeamDetailingItemFollowsTheDrawingOnShow) {
    model().MangThanh[2].select = true;
    doHoa->CheDoVe = eCheDoBanVe::eBVDam;
    host.cheDoBanVe = true;
    doHoa->CountSelectedFrames();
    EXPECT_TRUE(enabled("miBoTriThepDam"));
    EXPECT_FALSE(enabled("miBoTriThepCot"));
    EXPECT_EQ(host.groupCalls[1], "BatTatMenuDam(1,1,1)");
}

// A locked project keeps its assignment and editing items as the lock set them; the selection still switches
// the four member items and the footing items, which change nothing the design run read.
TEST_F(SelectionCounts, LockedProjectChangesOnlyTheMemberAndFootingItemsAndTheStatusBar) {
    host.khoa = true;
    model().MangThanh[0].select = true;
    doHoa->CountSelectedFrames();
    EXPECT_TRUE(host.groupCalls.empty());
    // Collects each recorded item, on or off, so the comparison fails if the count on a locked
    // project touches one item more or one fewer.
    std::set<std::string> items;
    for (const auto& [item, on] : host.enabledItems) items.insert(item);
    EXPECT_EQ(items, (std::set<std::string>{"miBoTriThepDam", "miBoTriThepCot", "miBoCotKhoiNhom", "miBoDam",
                                            "miGanThongSoMongDon", "miGanThongSoMongCoc", "miGanNenDat",
                                            "miGanSoLieuXuyenTinh", "miGanSoLieuXuyenTC", "miXoaMong", "miBoMong",
                                            "miNhapTSTinhMong"}));
    EXPECT_TRUE(enabled("miBoCotKhoiNhom"));
    EXPECT_EQ(host.statusText(0), "Số phần tử đã chọn: 1");

    // A node at the foundation level selected on the locked project: the footing assignment is open to it.
    for (T3DPoint& n : model().MangNut) n.select = n.z == model().MangTang.front().ToaDo;
    doHoa->CountSelectedFrames();
    EXPECT_TRUE(enabled("miGanThongSoMongCoc"));
    EXPECT_TRUE(enabled("miGanThongSoMongDon"));
    EXPECT_FALSE(enabled("miGanTDGiang"));
}

TEST_F(SelectionCounts, DeletedPanelsAreNotCountedInTheModelButSelectedOnesAre) {
    // Two of the ten panels get kieusan 3 and drop out of the model total, 10 - 2 = 8. The panel
    // at index 7 is one of them, yet its select flag still adds 1 to Sophantuchon.
    model().MangTam.resize(10);
    model().MangTam[3].kieusan = 3;
    model().MangTam[7].kieusan = 3;
    model().MangTam[7].select = true;
    doHoa->CountSelectedFrames();
    EXPECT_EQ(project.CongTrinh.SoTam, 8);
    EXPECT_EQ(doHoa->Sophantuchon, 1);
    const std::string panel1 = host.statusText(1);
    EXPECT_TRUE(panel1.ends_with(", Số tấm: 8")) << panel1;
}

TEST_F(SelectionCounts, SelectedFootingsCount) {
    project.foundations.DsMangMongDon_Coc.resize(2);
    project.foundations.DsMangMongDon_Coc[1].Select = true;
    doHoa->CountSelectedFrames();
    EXPECT_EQ(doHoa->Sophantuchon, 1);
    EXPECT_TRUE(enabled("miXoaMong"));
}

} // namespace
} // namespace kp::test
