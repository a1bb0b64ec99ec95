// The dialog "Ghép dầm" on a small model: the listed members, "Xóa", the messages of "Đồ&ng ý", the merge
// on OK with the member lines reset in both views, and Cancel changing nothing.

#include "../DialogTestSupport.h"
#include "BeamMembers.h"

#include "app/input/groups/TFormGhepDam.h"
#include "platform/cad/model/Document.h"
#include "platform/ui/RecordingNotifier.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kp::input {
namespace {

using namespace test;
using kp::test::thanhDam;

// Builds a group of one beam, where the same name serves as group, only member and representative.
// CaoDo is text and matches the node height of 3.6 used in Fixture.
TNhomDam don(const std::string& ten) {
    TNhomDam g;
    g.Ten = ten;
    g.CaoDo = "3.6";
    g.DanhSachDam = {ten};
    g.DaiDien = ten;
    return g;
}

// Four members run end to end through nodes 1 to 5, which lie on the diagonal x = y at one height.
// X1, X2 and X3 have a group each, while Y1 has none.
struct Fixture {
    Model model;
    std::vector<TNhomDam> groups{don("X1"), don("X2"), don("X3")};
    Fixture() {
        for (int i = 1; i <= 5; ++i) {
            T3DPoint p;
            p.Ten = i;
            p.x = p.y = i;
            p.z = 3.6;
            model.MangNut.push_back(p);
        }
        // Only B1 and B3 qualify for the merge: B2 is selected but has direction class 1, and B4
        // has class 0 but is not selected.
        model.MangThanh = {thanhDam(1, 1, 2, "X1", true), thanhDam(2, 2, 3, "Y1", true, 1), thanhDam(3, 3, 4, "X2", true),
                           thanhDam(4, 4, 5, "X3", false)};
    }
};

std::vector<std::string> items(QListWidget* l) {
    std::vector<std::string> out;
    for (int i = 0; i < l->count(); ++i) out.push_back(l->item(i)->text().toStdString());
    return out;
}

TEST(TFormGhepDam, ListsTheSelectedInclinedMembersAndMerges) {
    ensureApplication();
    ui::RecordingNotifier rec;
    ui::ScopedNotifier scoped{rec};
    Fixture fx;
    cad::Document d3, d2;
    // Both views get the same two lines in the same order, so item 0 is on layer "Thanh" and item
    // 1 on "Tam". Both start with colour 3, which makes a reset visible.
    for (cad::Document* d : {&d3, &d2}) {
        d->setActiveLayer("Thanh");
        d->addLine({0, 0, 0}, {1, 0, 0}).color = 3;
        d->setActiveLayer("Tam");
        d->addLine({0, 2, 0}, {1, 2, 0}).color = 3;
    }
    TFormGhepDam f(fx.model, fx.groups, &d3, &d2);
    EXPECT_EQ(f.windowTitle().toStdString(), "Ghép dầm");
    auto* list = child<QListWidget>(&f, "LstDam");
    auto* ten = child<QLineEdit>(&f, "TxtTenDamMe");
    EXPECT_EQ(items(list), (std::vector<std::string>{"B1", "B3"}));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(ten->toolTip().toStdString(), "Nhập tên dầm mẹ tại đây");
    if (const char* dir = std::getenv("KP_GRAB_DIR")) {
        ten->setText("XM");
        f.adjustSize();
        f.grab().save(QString(dir) + "/TFormGhepDam.png");
        // The name typed for the picture must be removed again, because the next step relies on an
        // empty field.
        ten->clear();
    }

    click(&f, "Bt_DongY"); // empty name: nothing but the focus
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_EQ(f.result(), 0);

    ten->setText("x3"); // the parent of an unselected member
    click(&f, "Bt_DongY");
    EXPECT_EQ(rec.count("Tên dầm này đã tồn tại"), 1);
    // "x3" is taken as equal to "X3", so case is ignored. The refused text is left selected for
    // retyping, and no member has been changed yet.
    EXPECT_EQ(ten->selectedText().toStdString(), "x3");
    EXPECT_EQ(fx.model.MangThanh[0].TenDamMe, "X1");

    click(&f, "CmdXoa"); // the list shows less; the merge still takes both
    EXPECT_EQ(items(list), (std::vector<std::string>{"B3"}));
    ten->setText("XM");
    click(&f, "Bt_DongY");
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(fx.model.MangThanh[0].TenDamMe, "XM");
    // B2 was selected but not listed, so it keeps its parent beam. Its selection is still cleared
    // with the others below.
    EXPECT_EQ(fx.model.MangThanh[1].TenDamMe, "Y1");
    EXPECT_EQ(fx.model.MangThanh[2].TenDamMe, "XM");
    for (const TGraphLine& t : fx.model.MangThanh) EXPECT_FALSE(t.select);
    // The groups X1 and X2 disappear and XM is appended behind X3: 3 - 2 + 1 = 2.
    ASSERT_EQ(fx.groups.size(), 2u);
    EXPECT_EQ(fx.groups[0].Ten, "X3");
    EXPECT_EQ(fx.groups[1].Ten, "XM");
    for (cad::Document* d : {&d3, &d2}) {
        EXPECT_EQ(d->item(0).color, 1);
        EXPECT_EQ(d->item(1).color, 3); // other layers keep theirs
    }
}

// Runs without any drawing, so both view pointers are null. The name XM is unused, which lets OK
// get past the name checks to the one for an empty list.
TEST(TFormGhepDam, EmptiedListAndCancel) {
    ensureApplication();
    ui::RecordingNotifier rec;
    ui::ScopedNotifier scoped{rec};
    Fixture fx;
    const std::vector<TNhomDam> g0 = fx.groups;
    {
        TFormGhepDam f(fx.model, fx.groups, nullptr, nullptr);
        click(&f, "CmdXoa");
        click(&f, "CmdXoa");
        // The first two clicks removed B1 and B3, so this one must cope with a list that has no
        // current row.
        click(&f, "CmdXoa"); // nothing left to delete
        child<QLineEdit>(&f, "TxtTenDamMe")->setText("XM");
        click(&f, "Bt_DongY");
        EXPECT_EQ(rec.count("Không có dầm cần ghép trong danh sách"), 1);
        EXPECT_NE(f.result(), QDialog::Accepted);
        click(&f, "Bt_Huybo");
        EXPECT_EQ(f.result(), QDialog::Rejected);
    }
    // Neither the deletions from the list nor the refused OK may have touched the caller's groups,
    // parent names or selection.
    EXPECT_EQ(fx.groups, g0);
    EXPECT_EQ(fx.model.MangThanh[0].TenDamMe, "X1");
    EXPECT_TRUE(fx.model.MangThanh[0].select);
}

} // namespace
} // namespace kp::input
