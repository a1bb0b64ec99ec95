// Group commands of the main window on an opened project: members and footings taken out of their groups
// and footings deleted, the representative question answered through its windows.

#include "DialogTestSupport.h"
#include "ShellFixture.h"

#include "app/view/ModelViews.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace kp::test {
namespace {

using input::test::click;
using input::test::onModal;

// The fixture keeps no copy of the project: a test changes the open window's tables, triggers a
// menu item, and reads the same tables back. Members and footings are addressed by their index in
// the sample project.
class GroupCommands : public OpenProjectTest {
protected:
    ProjectTables& project() { return window().project(); }
    // Replaces the whole selection, so flags left by earlier steps don't leak in. The flags alone
    // are not enough: CountSelectedFrames() makes the view take the new selection into account,
    // and the item states checked after this call depend on it. Each index must lie inside
    // MangThanh.
    void selectMembers(std::initializer_list<std::size_t> members) {
        for (TGraphLine& t : project().model.MangThanh) t.select = false;
        for (std::size_t i : members) project().model.MangThanh[i].select = true;
        window().views().DoHoa()->CountSelectedFrames();
    }
    // A missing item ends only this helper, not the calling test, because ASSERT_NE returns from
    // the function it stands in. The last check catches an item whose command merely reports that
    // the function does not exist yet.
    void trigger(const char* item) {
        QAction* a = window().item(item);
        ASSERT_NE(a, nullptr) << item;
        a->setEnabled(true); // the footing items follow the drawing; the test reaches them directly
        a->trigger();
        EXPECT_FALSE(notifier.contains("Chức năng này chưa có")) << item;
    }
};

// Both dialogs are modal, so each handler is registered before the click or trigger that opens its
// dialog. Members 6 and 7 are selected and must get the new group; 5 and 4 are the unselected
// controls.
TEST_F(GroupCommands, AConfirmedBeamGroupDialogGivesTheMembersTheirGroupsAndMarksTheProject) {
    selectMembers({6, 7});
    onModal("TFormNhomDam", [](QDialog* d) {
        onModal("TFormThemNhomDam", [](QDialog* t) {
            auto* name = t->findChild<QLineEdit*>("TxtTenNhom");
            ASSERT_NE(name, nullptr);
            name->setText("N2");
            click(t, "BtnOK");
        });
        click(d, "CmdThem");
        // Posted to the event loop, so the confirming click runs after this handler has returned
        // rather than inside it.
        QTimer::singleShot(0, [d] { click(d, "Bt_DongY"); });
    });
    trigger("miNhomCacDam");
    const auto& m = project().model.MangThanh;
    EXPECT_EQ(m[6].TenNhomDam, "N2");
    EXPECT_EQ(m[7].TenNhomDam, "N2");
    EXPECT_EQ(m[5].TenNhomDam, "DN1");
    EXPECT_EQ(m[4].TenNhomDam, "D1"); // its group lists "D 1", not its parent
    // A new group is appended, so it is looked for at the end of the list.
    EXPECT_EQ(project().groups.DsNhomDam.back().Ten, "N2");
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

TEST_F(GroupCommands, ACancelledGroupDialogMarksNothing) {
    // A copy, since project().groups is the live list the command works on.
    const GroupLists before = project().groups;
    for (const char* item : {"miNhomCacDam", "miNhomCacCot"}) {
        // One side is wrapped in std::string so that the characters are compared and not the two
        // pointers.
        onModal(std::string(item) == "miNhomCacDam" ? "TFormNhomDam" : "TFormNhomCot",
                [](QDialog* d) { click(d, "Bt_Huybo"); });
        trigger(item);
    }
    EXPECT_EQ(project().groups.DsNhomDam, before.DsNhomDam);
    EXPECT_EQ(project().groups.DsNhomCot, before.DsNhomCot);
    EXPECT_FALSE(window().CongTrinhThayDoi());
}

// The sample's footings: Đ1 (type MD1, isolated) in group M1 with Đ2 (type MC1, a pile cap). A new
// isolated group of Đ1 wins over M1, a later group in the list.
TEST_F(GroupCommands, AConfirmedFootingGroupDialogGivesTheFootingsTheirGroups) {
    auto& footings = project().foundations.DsMangMongDon_Coc;
    ASSERT_EQ(footings.size(), 2u);
    // M1 is cut down to Đ2, which also becomes its representative. Đ1 is then listed in no group
    // until the dialog adds MĐ, and Đ2 must still read M1 at the end.
    project().groups.DsNhomMong.at(0).DanhSachMong = {"Đ2"};
    project().groups.DsNhomMong.at(0).DaiDien = "Đ2";
    footings[0].Select = true;
    onModal("TFormNhomMongDon", [](QDialog* d) {
        onModal("TFormThemNhomMong", [](QDialog* t) {
            t->findChild<QLineEdit*>("TxtTenNhom")->setText("MĐ");
            click(t, "BtnOK");
        });
        click(d, "CmdThem");
        QTimer::singleShot(0, [d] { click(d, "Bt_DongY"); });
    });
    trigger("miNhomMongDon");
    EXPECT_EQ(footings[0].TenNhom, "MĐ");
    EXPECT_EQ(footings[1].TenNhom, "M1");
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

// The column being taken out represents its group, so the command has to ask for a successor. The
// default answer makes C2, the first name left in the list, the representative.
TEST_F(GroupCommands, TakingOutTheRepresentativeColumnWithTheDefault) {
    selectMembers({0});
    // Checked before trigger(), which enables the item by force and would hide a wrong state.
    EXPECT_EQ(itemState("miBoCotKhoiNhom"), 1);
    onModal("TFormThongBaoXoaThanh", [](QDialog* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), "Thông báo: Không bỏ được cột khỏi nhóm");
        click(d, "BtnMacDinh");
    });
    trigger("miBoCotKhoiNhom");
    const TNhomCot& g = project().groups.DsNhomCot.at(0);
    EXPECT_EQ(g.DaiDien, "C2");
    EXPECT_EQ(g.DanhSachCot, (std::vector<std::string>{"C2", "C3", "C4"}));
    EXPECT_EQ(project().model.MangThanh[0].TenNhomCot, "C1");
    EXPECT_FALSE(project().model.MangThanh[0].select);
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

TEST_F(GroupCommands, TakingOutABeamThatIsNotTheRepresentativeAsksNothing) {
    selectMembers({5});
    EXPECT_EQ(itemState("miBoDam"), 1);
    // Shared with the timer's lambda, which may still be waiting when the test returns if no event
    // loop has run by then; a plain local would be gone.
    auto opened = std::make_shared<int>(0);
    QTimer::singleShot(0, [opened] {
        // Any dialog that does open is rejected, one after another, so a failing test reports a
        // count instead of hanging in a modal loop.
        while (auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++*opened;
            m->done(QDialog::Rejected);
        }
    });
    trigger("miBoDam");
    EXPECT_EQ(*opened, 0);
    const TNhomDam& g = project().groups.DsNhomDam.at(0);
    EXPECT_EQ(g.DanhSachDam, std::vector<std::string>{"D 1"});
    EXPECT_EQ(project().model.MangThanh[5].TenNhomDam, "D2");
    // Member 4 is not selected and keeps DN1 here, whereas confirming the group dialog turns its
    // group into D1.
    EXPECT_EQ(project().model.MangThanh[4].TenNhomDam, "DN1");
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

TEST_F(GroupCommands, DeletingTheRepresentativeFootingWithAPickedSuccessor) {
    auto& footings = project().foundations.DsMangMongDon_Coc;
    ASSERT_EQ(footings.size(), 2u);
    footings[0].Select = true;
    onModal("TFormThongBaoXoaMong", [](QDialog* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), "Thông báo: Không xóa được móng khỏi nhóm");
        onModal("TFormChonMongDaiDien", [](QDialog* c) {
            auto* lst = c->findChild<QListWidget*>("LstMong");
            ASSERT_NE(lst, nullptr);
            // Of the two footings only Đ2 can succeed, as the one being deleted is not offered.
            // The dialog is confirmed without picking a row.
            EXPECT_EQ(lst->count(), 1);
            click(c, "Bt_DongY");
        });
        click(d, "BtnChonMoi");
    });
    trigger("miXoaMong");
    // The reference is to the vector itself, so it shows the deletion, and index 0 now holds Đ2.
    ASSERT_EQ(footings.size(), 1u);
    EXPECT_EQ(footings[0].TenMong, "Đ2");
    const TNhomMongDon_Coc& g = project().groups.DsNhomMong.at(0);
    EXPECT_EQ(g.DaiDien, "Đ2");
    EXPECT_EQ(g.DanhSachMong, std::vector<std::string>{"Đ2"});
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

TEST_F(GroupCommands, SkippingAFootingKeepsItInItsGroupAndStillMarksTheProject) {
    auto& footings = project().foundations.DsMangMongDon_Coc;
    footings[0].Select = true;
    onModal("TFormThongBaoXoaMong", [](QDialog* d) {
        // The same window serves deleting and taking out; only the title tells the two apart.
        EXPECT_EQ(d->windowTitle().toStdString(), "Thông báo: Không bỏ được móng khỏi nhóm");
        click(d, "BtnDungXoa");
    });
    trigger("miBoMong");
    EXPECT_EQ(footings[0].TenNhom, "M1");
    EXPECT_FALSE(footings[0].Select);
    EXPECT_EQ(project().groups.DsNhomMong.at(0).DanhSachMong.size(), 2u);
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

TEST_F(GroupCommands, MergingAnInclinedMemberIntoANamedParentBeam) {
    selectMembers({5});
    // Parallel 0 is neither an axis direction nor the vertical, the case that must still be
    // accepted for merging.
    project().model.MangThanh[5].Parallel = 0;
    onModal("TFormGhepDam", [](QDialog* d) {
        auto* name = d->findChild<QLineEdit*>("TxtTenDamMe");
        ASSERT_NE(name, nullptr);
        name->setText("XM");
        click(d, "Bt_DongY");
    });
    trigger("miGhepDam");
    EXPECT_EQ(project().model.MangThanh[5].TenDamMe, "XM");
    EXPECT_FALSE(project().model.MangThanh[5].select);
    EXPECT_EQ(project().groups.DsNhomDam.back().Ten, "XM");
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

TEST_F(GroupCommands, MergingMembersOfTwoStoreysIsRefusedBeforeTheDialog) {
    Model& m = project().model;
    // With a shared start node, raising it below would move both members and they would not be
    // told apart by storey.
    ASSERT_NE(m.MangThanh[5].StartPoint, m.MangThanh[6].StartPoint);
    for (T3DPoint& p : m.MangNut)
        if (p.Ten == m.MangThanh[6].StartPoint) p.z += 100;
    selectMembers({5, 6});
    const std::vector<TNhomDam> groups = project().groups.DsNhomDam;
    auto opened = std::make_shared<int>(0);
    QTimer::singleShot(0, [opened] {
        while (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++*opened;
            d->done(QDialog::Rejected);
        }
    });
    trigger("miGhepDam");
    EXPECT_EQ(*opened, 0);
    EXPECT_TRUE(notifier.contains("Các dầm muốn ghép cần nằm trên cùng 1 tầng"));
    EXPECT_EQ(project().groups.DsNhomDam, groups);
    EXPECT_FALSE(window().CongTrinhThayDoi());
}

} // namespace
} // namespace kp::test
