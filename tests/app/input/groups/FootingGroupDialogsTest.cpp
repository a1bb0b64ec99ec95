// The footing group dialogs on footings and groups built here: what the add form offers, renaming single
// footings, the name and structure checks, the show flags and Cancel.

#include "../DialogTestSupport.h"

#include "app/input/groups/TFormNhomMong.h"
#include "platform/ui/RecordingNotifier.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace kp::input {
namespace {

using namespace test;

// Reads the text of one column from the top row down. Each cell of that column must hold an item,
// because item() returns null for an unset cell and the result is used unchecked.
QStringList column(QTableWidget* g, int col) {
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i) r << g->item(i, col)->text();
    return r;
}

// Makes the first row holding the name in any column the current one, so that the next CmdSua
// works on it. The ASSERT leaves only this helper: if the name is missing, the calling test runs
// on with the old current row.
void selectRow(QTableWidget* g, const QString& name) {
    const auto found = g->findItems(name, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << name.toStdString();
    g->setCurrentCell(found[0]->row(), 0);
}

// Each test gets fresh lists: F1 and F2 in N1, F3 in N2, and F4 to F6 carrying the mark
// "@CHUADATTEN" instead of a group name. The tests address footings by index, so F4, F5 and F6 are
// [3], [4] and [5], and a new footing belongs at the end.
class FootingGroups : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApplication();
        TMongDon_Coc md;
        // MD is marked as an isolated footing type, while MC keeps the default flag and serves as
        // the pile-cap type.
        md.Ten = "MD";
        md.KieuMongDon = true;
        TMongDon_Coc mc;
        mc.Ten = "MC";
        foundations.DsMongDon_Coc = {md, mc};
        auto mong = [](const char* ten, const char* kieu, const char* nhom) {
            TMangMongDon_Coc f;
            f.TenMong = ten;
            f.KieuMong = kieu;
            f.TenNhom = nhom;
            return f;
        };
        // F2 spells its type "mc" although the type is named "MC", and F4 names a type "X" that
        // DsMongDon_Coc does not hold.
        foundations.DsMangMongDon_Coc = {mong("F1", "MC", "N1"), mong("F2", "mc", "N1"), mong("F3", "MC", "N2"),
                                         mong("F4", "X", "@CHUADATTEN"), mong("F5", "MD", "@CHUADATTEN"),
                                         mong("F6", "MC", "@CHUADATTEN")};
        auto nhom = [](const char* ten, std::vector<std::string> ds) {
            TNhomMongDon_Coc g;
            g.Ten = ten;
            // The representative is the first name and has to be read before the list is moved
            // away on the next line.
            g.DaiDien = ds.front();
            g.DanhSachMong = std::move(ds);
            return g;
        };
        groups.DsNhomMong = {nhom("N1", {"F1", "F2"}), nhom("N2", {"F3"})};
    }
    // scoped is built from rec, so rec must stay declared before it. Members are destroyed in
    // reverse order, which keeps rec alive as long as scoped.
    ui::RecordingNotifier rec;
    ui::ScopedNotifier scoped{rec};
    GroupLists groups;
    FoundationLists foundations;
};

// F4 and F6 are both without a group. F6 has a known pile-cap type and appears once single
// footings are shown, whereas F4, whose type is missing, can only be reached through the add form.
TEST_F(FootingGroups, APileCapOfAMissingTypeIsOfferedButNeverListedAsSingle) {
    foundations.DsMangMongDon_Coc[3].Select = true;
    foundations.DsMangMongDon_Coc[4].Select = true; // isolated: not offered by the pile-cap form
    foundations.DsMangMongDon_Coc[0].Select = true; // in N1
    TFormNhomMong f(false, groups, foundations);
    EXPECT_EQ(f.windowTitle().toStdString(), "Nhóm móng cọc");
    EXPECT_TRUE(child<QCheckBox>(&f, "ChkNhomM")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&f, "ChkMongDonLe")->isChecked());
    auto* grid = child<QTableWidget>(&f, "Grid");
    EXPECT_EQ(column(grid, 0), (QStringList{"N1", "N2"}));
    child<QCheckBox>(&f, "ChkMongDonLe")->click();
    EXPECT_EQ(column(grid, 0), (QStringList{"N1", "N2", "F6"}));
    // The handler is registered before the click because the click opens a modal form, and the
    // handler has to close that form for the test to go on.
    onModal("TFormThemNhomMong", [](QDialog* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), "Thêm nhóm móng cọc");
        // Of the three selected footings only F4 is left: F5 is isolated and F1 already has a
        // group. F6 would fit but is not selected.
        EXPECT_EQ(column(child<QTableWidget>(d, "Grid"), 1), QStringList{"F4"});
        d->reject();
    });
    click(&f, "CmdThem");
    if (const char* dir = std::getenv("KP_GRAB_DIR")) f.grab().save(QString(dir) + "/TFormNhomMongCoc.png");
}

// The second add form must take account of the group made by the first one, although the main
// dialog has not been accepted yet and N3 exists only in the working list DsNhomMong2.
TEST_F(FootingGroups, FootingsOfAGroupAddedInThisOpeningAreNotOfferedAgain) {
    foundations.DsMangMongDon_Coc[5].Select = true;
    TFormNhomMong f(false, groups, foundations);
    onModal("TFormThemNhomMong", [](QDialog* d) {
        child<QLineEdit>(d, "TxtTenNhom")->setText("N3");
        click(d, "BtnOK");
    });
    click(&f, "CmdThem");
    ASSERT_EQ(groups.DsNhomMong2.size(), 3u);
    EXPECT_FALSE(groups.DsNhomMong2.back().NhomMongDon);
    EXPECT_EQ(groups.DsNhomMong2.back().DanhSachMong, std::vector<std::string>{"F6"});
    onModal("TFormThemNhomMong", [this](QDialog* d) {
        EXPECT_EQ(child<QTableWidget>(d, "Grid")->rowCount(), 0);
        child<QLineEdit>(d, "TxtTenNhom")->setText("N4");
        // With no rows a valid name is not enough: OK reports the empty list and leaves the form
        // open, so the handler has to reject it.
        click(d, "BtnOK");
        EXPECT_EQ(rec.count("Không có móng trong danh sách"), 1);
        d->reject();
    });
    click(&f, "CmdThem");
}

// A single footing is edited through the same form as a group, but its new name is checked against
// both groups and footings.
TEST_F(FootingGroups, RenamingASingleFootingIsCheckedAgainstGroupsAndFootings) {
    TFormNhomMong f(false, groups, foundations);
    child<QCheckBox>(&f, "ChkMongDonLe")->click();
    auto* grid = child<QTableWidget>(&f, "Grid");
    selectRow(grid, "F6");
    onModal("TFormThemNhomMong", [this](QDialog* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), "Sửa nhóm móng cọc");
        auto* name = child<QLineEdit>(d, "TxtTenNhom");
        EXPECT_EQ(name->text(), "F6");
        // Its only row stays the representative.
        child<QTableWidget>(d, "Grid")->item(0, 2)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(child<QTableWidget>(d, "Grid")->item(0, 2)->checkState(), Qt::Checked);
        struct Case {
            const char* name;
            const char* message;
        };
        // "n1" collides with group N1, so case is ignored there. F5 is an isolated footing that
        // this pile-cap dialog does not list, yet its name still counts as taken.
        for (const Case& c : {Case{"n1", "Tên móng mới không được trùng tên với nhóm móng\rVui lòng nhập lại"},
                              Case{"F5", "Tên móng này đã tồn tại\rVui lòng nhập lại"}}) {
            // Clearing the recorder ties the expected count of 1 to this case alone.
            rec.clear();
            name->setText(c.name);
            click(d, "BtnOK");
            EXPECT_EQ(rec.count(c.message), 1) << c.name;
        }
        name->setText("F60");
        click(d, "BtnOK");
        EXPECT_FALSE(d->isVisible());
    });
    click(&f, "CmdSua");
    // The new name first reaches the working copy mongTG() and the grid. The caller's foundations
    // are checked after accept(), which writes the copy back.
    EXPECT_EQ(f.mongTG()[5].TenMong, "F60");
    EXPECT_EQ(column(grid, 0).last(), "F60");
    f.accept();
    EXPECT_EQ(foundations.DsMangMongDon_Coc[5].TenMong, "F60");
}

// The structure check must leave out the group being edited, otherwise a plain rename of N1 would
// be refused because of its own unchanged footings.
TEST_F(FootingGroups, EditingAGroupKeepsItsOwnStructureButNotAnotherGroups) {
    TFormNhomMong f(false, groups, foundations);
    auto* grid = child<QTableWidget>(&f, "Grid");
    selectRow(grid, "N1");
    onModal("TFormThemNhomMong", [](QDialog* d) {
        child<QLineEdit>(d, "TxtTenNhom")->setText("N1 mới");
        click(d, "BtnOK");
        EXPECT_FALSE(d->isVisible());
    });
    click(&f, "CmdSua");
    EXPECT_EQ(groups.DsNhomMong2[0].Ten, "N1 mới");
    EXPECT_EQ(groups.DsNhomMong2[0].DanhSachMong, (std::vector<std::string>{"F1", "F2"}));

    // N2 given the footings and representative of N1 is refused; its first row cannot be removed.
    groups.DsNhomMong2[1].DanhSachMong = {"F1"};
    // The working list is changed directly while the dialog is open, and the next edit form reads
    // N2 from it.
    groups.DsNhomMong2[1].DaiDien = "F1";
    selectRow(grid, "N2");
    onModal("TFormThemNhomMong", [this](QDialog* d) {
        auto* g = child<QTableWidget>(d, "Grid");
        g->setCurrentCell(0, 1);
        click(d, "CmdXoa");
        EXPECT_EQ(g->rowCount(), 1);
        click(d, "BtnOK");
        // The message names "N1 mới", which shows that the comparison uses the working list with
        // the rename made above, not the caller's DsNhomMong.
        EXPECT_EQ(rec.count("Đã tồn tại nhóm N1 mới có cấu trúc tương tự\rVui lòng kiểm tra lại"), 1);
        EXPECT_TRUE(d->isVisible());
        d->reject();
    });
    click(&f, "CmdSua");
}

TEST_F(FootingGroups, ChooseAllSetsTheFlagsAndCancelDiscardsEverything) {
    // Copies taken before the dialog opens are the reference for the comparison at the end, since
    // the dialog holds the caller's lists by name.
    const auto before = foundations;
    const auto beforeGroups = groups.DsNhomMong;
    {
        TFormNhomMong f(false, groups, foundations);
        // Single footings are shown first so that F6 is in the grid when everything is chosen. Its
        // flag is kept in mongTG(), those of the groups in DsNhomMong2.
        child<QCheckBox>(&f, "ChkMongDonLe")->click();
        child<QAction>(&f, "miChonToanBo")->trigger();
        EXPECT_TRUE(groups.DsNhomMong2[0].HienThi);
        EXPECT_TRUE(groups.DsNhomMong2[1].HienThi);
        EXPECT_TRUE(f.mongTG()[5].HienThi);
        // Refreshing shows the flags as set.
        child<QCheckBox>(&f, "ChkMongDonLe")->click();
        // The first click hides the single footings and this one shows them again, so the loop
        // below also covers the rebuilt row of F6.
        child<QCheckBox>(&f, "ChkMongDonLe")->click();
        auto* grid = child<QTableWidget>(&f, "Grid");
        for (int r = 0; r < grid->rowCount(); ++r) EXPECT_EQ(grid->item(r, 1)->checkState(), Qt::Checked);
        click(&f, "Bt_Huybo");
    }
    EXPECT_EQ(foundations, before);
    EXPECT_EQ(groups.DsNhomMong, beforeGroups);
    // The working list has to be empty again once the dialog is gone, or its edits would outlive
    // the cancel.
    EXPECT_TRUE(groups.DsNhomMong2.empty());
}

// The same dialog class built with true handles isolated footings. Its grid starts empty because
// N1 and N2 are pile-cap groups.
TEST_F(FootingGroups, TheIsolatedFootingDialogMakesIsolatedGroups) {
    foundations.DsMangMongDon_Coc[4].Select = true;
    foundations.DsMangMongDon_Coc[3].Select = true; // missing type: not an isolated footing
    TFormNhomMong f(true, groups, foundations);
    EXPECT_EQ(f.windowTitle().toStdString(), "Nhóm móng đơn");
    EXPECT_EQ(child<QTableWidget>(&f, "Grid")->rowCount(), 0);
    onModal("TFormThemNhomMong", [](QDialog* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), "Thêm nhóm móng đơn");
        EXPECT_EQ(column(child<QTableWidget>(d, "Grid"), 1), QStringList{"F5"});
        child<QLineEdit>(d, "TxtTenNhom")->setText("N2"); // a pile-cap group's name
        click(d, "BtnOK");
        EXPECT_TRUE(d->isVisible());
        // F1 is a pile-cap footing inside N1, yet its name is refused here too. Names are
        // therefore checked across both kinds, not just against what this dialog offers.
        child<QLineEdit>(d, "TxtTenNhom")->setText("F1");
        click(d, "BtnOK");
        EXPECT_TRUE(d->isVisible());
        child<QLineEdit>(d, "TxtTenNhom")->setText("MD1");
        click(d, "BtnOK");
    });
    click(&f, "CmdThem");
    // Each refusal must have been reported exactly once, so the two bad names are caught by
    // different checks. Only MD1 adds a group, taking the count from 2 to 3.
    EXPECT_EQ(rec.count("Tên nhóm này đã tồn tại\rVui lòng nhập lại"), 1);
    EXPECT_EQ(rec.count("Tên mới không được trùng tên với móng đơn lẻ\rVui lòng nhập lại"), 1);
    ASSERT_EQ(groups.DsNhomMong2.size(), 3u);
    EXPECT_TRUE(groups.DsNhomMong2.back().NhomMongDon);
}

} // namespace
} // namespace kp::input
