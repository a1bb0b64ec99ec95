// The beam and column group dialogs on models and groups built here: what the add form offers, its
// checks and messages, the level text, deleting, the storey filter, the show flags, the remembered boxes,
// Cancel, and the selection highlight reset on real documents.

#include "../DialogTestSupport.h"

#include "app/input/groups/TFormNhomThanh.h"
#include "platform/cad/model/Document.h"
#include "platform/ui/RecordingNotifier.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace kp::input {
namespace {

using namespace test;

// Drives the beam and column group dialogs through their widgets, found by object name, and checks
// the grids, the recorded messages and the group lists. The forms edit the working lists
// DsNhomDam2 and DsNhomCot2; accepting the beam form moves its working list into DsNhomDam, while
// Cancel leaves DsNhomDam as it was. The handler for an add form is given to onModal before the
// click on CmdThem, because its checks run while that form is open. The fixtures hold the model,
// the lists and the remembered boxes that the forms work on.
QStringList column(QTableWidget* g, int col) {
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i) r << g->item(i, col)->text();
    return r;
}

// The cell must hold an item: item() returns null for an empty cell, and the result is used at
// once.
bool checked(QTableWidget* g, int row, int col) { return g->item(row, col)->checkState() == Qt::Checked; }

// Does nothing unless KP_GRAB_DIR is set. The result of save() is not looked at, so a missing
// directory gives no picture and no test failure.
void grab(QWidget* w, const char* name) {
    if (const char* d = std::getenv("KP_GRAB_DIR")) {
        w->adjustSize();
        w->grab().save(QString(d) + "/" + name + ".png");
    }
}

// The parent's name serves as the group name too, as before a real group takes the parent. No
// nodes are given, so the levels in these tests come from CaoDo of the groups.
TGraphLine dam(int ten, const std::string& me, bool chon = false) {
    TGraphLine t;
    t.Ten = ten;
    t.Parallel = 1;
    t.TenDamMe = me;
    t.TenNhomDam = me;
    t.select = chon;
    return t;
}

TNhomDam donLe(const std::string& ten, const char* caoDo) {
    TNhomDam g;
    g.Ten = g.DaiDien = ten;
    g.DanhSachDam = {ten};
    g.CaoDo = caoDo;
    return g;
}

// Tests address the groups by position: A, B and C at 0 to 2, and G at 3.
class BeamGroups : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs an application object before the first widget is created.
        ensureApplication();
        // Parents A and B at 3.6, C at 7.2; A and C also form the real group G.
        model.MangThanh = {dam(1, "A"), dam(2, "A"), dam(3, "B"), dam(4, "C")};
        TNhomDam g;
        g.Ten = "G";
        g.KieuNhom = true;
        g.DanhSachDam = {"A", "C"};
        g.DaiDien = "A";
        g.CaoDo = "3.6@7.2";
        // G goes last so that a test can drop it with pop_back.
        groups.DsNhomDam = {donLe("A", "3.6"), donLe("B", "3.6"), donLe("C", "7.2"), g};
        groups.DsNhomDam[0].DaNhom = groups.DsNhomDam[2].DaNhom = true;
    }
    // Declared before scoped, which refers to it, and therefore destroyed after it.
    ui::RecordingNotifier rec;
    ui::ScopedNotifier scoped{rec};
    Model model;
    GroupLists groups;
    // Shared by the forms a test opens one after another, so a later one starts from the boxes
    // confirmed earlier.
    TDLFormNhomDam nho;
    NhomThanhView view;
};

// Members of A and B are selected, but G already lists A, so B alone is offered. As the first row
// it has the representative box in column 2 ticked.
TEST_F(BeamGroups, TheAddFormOffersOnlyParentsNoRealGroupListsTheFirstAsRepresentative) {
    model.MangThanh[0].select = model.MangThanh[1].select = model.MangThanh[2].select = true;
    TFormNhomDam f(groups, model, nho, view);
    onModal("TFormThemNhomDam", [](QDialog* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), "Thêm nhóm dầm");
        auto* g = child<QTableWidget>(d, "Grid");
        EXPECT_EQ(column(g, 1), QStringList{"B"});
        EXPECT_TRUE(checked(g, 0, 2));
        grab(d, "TFormThemNhomDam");
        d->reject();
    });
    click(&f, "CmdThem");
    EXPECT_EQ(groups.DsNhomDam2.size(), 4u);
}

TEST_F(BeamGroups, NamesAndRepresentativeAreCheckedWithTheirMessages) {
    model.MangThanh[2].select = true;
    TFormNhomDam f(groups, model, nho, view);
    onModal("TFormThemNhomDam", [this](QDialog* d) {
        auto* name = child<QLineEdit>(d, "TxtTenNhom");
        struct Case {
            const char* name;
            const char* message;
        };
        // B clashes with a single group, g with the real group G despite the case, and @ is
        // refused as a character. The add form stays open after a refusal, so one form serves the
        // three names.
        for (const Case& c : {Case{"B", "Tên nhóm trùng với tên dầm đơn lẻ\rVui lòng nhập tên khác"},
                              Case{"g", "Tên nhóm đã tồn tại\rVui lòng nhập tên khác"},
                              Case{"X@Y", "Tên không được chứa ký tự đặc biệt"}}) {
            rec.clear();
            name->setText(QString::fromUtf8(c.name));
            click(d, "BtnOK");
            EXPECT_EQ(rec.count(c.message), 1) << c.name;
            EXPECT_TRUE(d->isVisible());
        }
        auto* g = child<QTableWidget>(d, "Grid");
        g->item(0, 2)->setCheckState(Qt::Unchecked);
        name->setText("N1");
        rec.clear();
        click(d, "BtnOK");
        EXPECT_EQ(rec.count("Bạn chưa chọn dầm đại diện"), 1);
        // CmdXoa removes the row of the current cell. With no rows left, the message about missing
        // beams appears although no representative is ticked either.
        g->setCurrentCell(0, 1);
        click(d, "CmdXoa");
        rec.clear();
        click(d, "BtnOK");
        EXPECT_EQ(rec.count("Không có phần tử dầm trong nhóm"), 1);
        d->reject();
    });
    click(&f, "CmdThem");
}

TEST_F(BeamGroups, ANewGroupTakesItsLevelsAndResetsTheHighlightAndTheSelection) {
    groups.DsNhomDam.pop_back(); // no real group: every parent is offered
    for (TNhomDam& g : groups.DsNhomDam) g.DaNhom = false;
    model.MangThanh[0].select = model.MangThanh[3].select = true;
    // Declared before the form, whose view points at them, so they outlive it.
    cad::Document d3, d2;
    // Items 0 and 1 lie on layer Thanh in colours 3 and 1, item 2 on Tam in colour 3. Colour 3 on
    // Thanh is the highlight that has to go back to 1.
    for (cad::Document* d : {&d3, &d2}) {
        d->setActiveLayer("Thanh");
        d->addLine({0, 0, 0}, {1, 0, 0}).color = 3;
        d->addLine({0, 1, 0}, {1, 1, 0}).color = 1;
        d->setActiveLayer("Tam");
        d->addLine({0, 2, 0}, {1, 2, 0}).color = 3;
    }
    view.doc3D = &d3;
    view.doc2D = &d2;
    TFormNhomDam f(groups, model, nho, view);
    onModal("TFormThemNhomDam", [](QDialog* d) {
        child<QLineEdit>(d, "TxtTenNhom")->setText("N1");
        click(d, "BtnOK");
    });
    click(&f, "CmdThem");
    // This reference points into the working list, so it must not be used after accept() empties
    // that list.
    const TNhomDam& n = groups.DsNhomDam2.back();
    EXPECT_EQ(n.Ten, "N1");
    EXPECT_TRUE(n.KieuNhom);
    EXPECT_TRUE(n.HienThi);
    EXPECT_EQ(n.DanhSachDam, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(n.DaiDien, "A");
    EXPECT_EQ(n.CaoDo, "3.6@7.2");
    for (cad::Document* d : {&d3, &d2}) {
        EXPECT_EQ(d->item(0).color, 1);
        EXPECT_EQ(d->item(1).color, 1);
        EXPECT_EQ(d->item(2).color, 3); // another layer keeps its colour
    }
    for (const TGraphLine& t : model.MangThanh) EXPECT_FALSE(t.select);
    // The grid lists the new group; the single groups it took are no longer listed.
    EXPECT_EQ(column(child<QTableWidget>(&f, "Grid"), 0), (QStringList{"N1", "B"}));
    // Accepting puts A, B, C and N1 into DsNhomDam, four in total.
    f.accept();
    EXPECT_EQ(groups.DsNhomDam.size(), 4u);
    EXPECT_TRUE(groups.DsNhomDam2.empty());
}

TEST_F(BeamGroups, DeletingARealGroupListsItsBeamsAgainEachItsOwnRepresentative) {
    // Emptied so that the representatives expected below have to be set by the deletion.
    groups.DsNhomDam[0].DaiDien = groups.DsNhomDam[2].DaiDien = "";
    TFormNhomDam f(groups, model, nho, view);
    auto* g = child<QTableWidget>(&f, "Grid");
    EXPECT_EQ(column(g, 0), (QStringList{"G", "B"}));
    g->setCurrentCell(0, 0);
    click(&f, "CmdXoa");
    EXPECT_EQ(column(g, 0), (QStringList{"A", "B", "C"}));
    for (const TNhomDam& n : groups.DsNhomDam2) {
        EXPECT_FALSE(n.KieuNhom);
        EXPECT_FALSE(n.DaNhom);
        EXPECT_EQ(n.DaiDien, n.Ten);
    }
    // A single group is never deleted.
    g->setCurrentCell(0, 0);
    click(&f, "CmdXoa");
    EXPECT_EQ(g->rowCount(), 3);
}

TEST_F(BeamGroups, AStoreyPlanListsTheSingleGroupsOfItsStoreyAndEveryRealGroup) {
    groups.DsNhomDam[0].DaNhom = groups.DsNhomDam[2].DaNhom = false;
    groups.DsNhomDam.pop_back();
    // At hsmm 1000 this is 0.5 mm from 3.6, so B counts as on the storey, while C at 7.2 does not.
    groups.DsNhomDam[1].CaoDo = "3.6005"; // within one millimetre
    view.matBang = true;
    view.caoDoTang = 3.6;
    view.hsmm = 1000;
    TFormNhomDam f(groups, model, nho, view);
    EXPECT_TRUE(child<QRadioButton>(&f, "RadTang")->isChecked());
    auto* g = child<QTableWidget>(&f, "Grid");
    EXPECT_EQ(column(g, 0), (QStringList{"A", "B"}));
    child<QRadioButton>(&f, "RadToanBo")->click();
    EXPECT_EQ(column(g, 0), (QStringList{"A", "B", "C"}));
    grab(&f, "TFormNhomDam");

    view.matBang = false;
    // Outside a plan view there is no storey to filter by, so RadTang is disabled and RadToanBo is
    // preselected.
    TFormNhomDam elevation(groups, model, nho, view);
    EXPECT_FALSE(child<QRadioButton>(&elevation, "RadTang")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(&elevation, "RadToanBo")->isChecked());
}

TEST_F(BeamGroups, ChooseAllSetsTheShowFlagOfEveryListedGroup) {
    TFormNhomDam f(groups, model, nho, view);
    // The grid lists G and B, at positions 3 and 1 of the working list. A at 0 is taken by G, so
    // its flag stays off.
    child<QAction>(&f, "miChonToanBo")->trigger();
    EXPECT_TRUE(groups.DsNhomDam2[1].HienThi);
    EXPECT_TRUE(groups.DsNhomDam2[3].HienThi);
    EXPECT_FALSE(groups.DsNhomDam2[0].HienThi); // not listed
    EXPECT_TRUE(child<QAction>(&f, "miChonToanBo")->isChecked());
    child<QAction>(&f, "miBoToanBo")->trigger();
    EXPECT_FALSE(groups.DsNhomDam2[3].HienThi);
    // One cell ticked: neither item is checked.
    child<QTableWidget>(&f, "Grid")->item(0, 1)->setCheckState(Qt::Checked);
    // Row 0 is G, and ticking its cell reaches the working list at once. B stays unticked, and
    // this mix leaves both menu items unchecked.
    EXPECT_TRUE(groups.DsNhomDam2[3].HienThi);
    EXPECT_FALSE(child<QAction>(&f, "miChonToanBo")->isChecked());
    EXPECT_FALSE(child<QAction>(&f, "miBoToanBo")->isChecked());
}

TEST_F(BeamGroups, TheShowBoxesReopenAsLastConfirmedAndCancelChangesNothing) {
    const auto before = groups.DsNhomDam;
    {
        TFormNhomDam f(groups, model, nho, view);
        // The box starts ticked, so this click unticks it and hides the single group B.
        child<QCheckBox>(&f, "ChkDonLeTB")->click();
        child<QCheckBox>(&f, "ChkVeLaiBanVeDam")->click();
        EXPECT_EQ(column(child<QTableWidget>(&f, "Grid"), 0), QStringList{"G"});
        child<QTableWidget>(&f, "Grid")->item(0, 1)->setCheckState(Qt::Checked);
        click(&f, "Bt_Huybo");
    }
    EXPECT_EQ(groups.DsNhomDam, before);
    EXPECT_TRUE(nho.ChkDonLeTB);
    {
        // click() toggles, so these clicks give the wanted states because Cancel stored nothing in
        // nho.
        TFormNhomDam f(groups, model, nho, view);
        child<QCheckBox>(&f, "ChkDonLeTB")->click();
        child<QCheckBox>(&f, "ChkVeLaiBanVeDam")->click();
        click(&f, "Bt_DongY");
    }
    TFormNhomDam again(groups, model, nho, view);
    EXPECT_FALSE(child<QCheckBox>(&again, "ChkDonLeTB")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(&again, "ChkVeLaiBanVeDam")->isChecked());
    EXPECT_TRUE(again.veLaiBanVe());
}

class ColumnGroups : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApplication();
        for (int i = 0; i < 3; ++i) {
            TGraphLine t;
            t.Ten = i + 1;
            t.Parallel = 3;
            t.TenCotMe = t.TenNhomCot = "C" + std::to_string(i + 1);
            t.select = true;
            model.MangThanh.push_back(t);
            TNhomCot g;
            g.Ten = g.DaiDien = t.TenCotMe;
            g.DanhSachCot = {t.TenCotMe};
            groups.DsNhomCot.push_back(g);
        }
    }
    ui::RecordingNotifier rec;
    ui::ScopedNotifier scoped{rec};
    Model model;
    GroupLists groups;
    TDLFormNhomCot nho;
};

TEST_F(ColumnGroups, TheFirstRowStaysTheNameComesFirstThenRowsThenRepresentative) {
    TFormNhomCot f(groups, model, nho, {});
    EXPECT_EQ(f.windowTitle().toStdString(), "Nhóm cột");
    grab(&f, "TFormNhomCot");
    onModal("TFormThemNhomCot", [this](QDialog* d) {
        auto* g = child<QTableWidget>(d, "Grid");
        EXPECT_EQ(column(g, 1), (QStringList{"C1", "C2", "C3"}));
        // The first row survives CmdXoa, while the second can be removed; the beam form lets even
        // its one row go.
        g->setCurrentCell(0, 1);
        click(d, "CmdXoa");
        EXPECT_EQ(g->rowCount(), 3);
        g->setCurrentCell(1, 1);
        click(d, "CmdXoa");
        EXPECT_EQ(column(g, 1), (QStringList{"C1", "C3"}));
        // An empty name is focused before any message.
        g->item(0, 2)->setCheckState(Qt::Unchecked);
        // No representative is ticked either, but the empty name is met first: it moves the focus
        // and gives no message.
        click(d, "BtnOK");
        EXPECT_TRUE(rec.messages().empty());
        EXPECT_EQ(d->focusWidget(), child<QLineEdit>(d, "TxtTenNhom"));
        child<QLineEdit>(d, "TxtTenNhom")->setText("CN");
        click(d, "BtnOK");
        EXPECT_EQ(rec.count("Bạn chưa chọn cột đại diện"), 1);
        g->item(1, 2)->setCheckState(Qt::Checked);
        // c3 matches the single group C3 despite the case, and the name is refused even though C3
        // is a row of the new group.
        child<QLineEdit>(d, "TxtTenNhom")->setText("c3");
        rec.clear();
        click(d, "BtnOK");
        EXPECT_EQ(rec.count("Tên nhóm trùng với tên cột đơn lẻ\rVui lòng nhập tên khác"), 1);
        child<QLineEdit>(d, "TxtTenNhom")->setText("CN");
        click(d, "BtnOK");
        EXPECT_FALSE(d->isVisible());
    });
    click(&f, "CmdThem");
    ASSERT_EQ(groups.DsNhomCot2.size(), 4u);
    EXPECT_EQ(groups.DsNhomCot2.back().DanhSachCot, (std::vector<std::string>{"C1", "C3"}));
    EXPECT_EQ(groups.DsNhomCot2.back().DaiDien, "C3");
}

TEST_F(ColumnGroups, WithoutRowsTheMessageComesBeforeTheRepresentativeOne) {
    // With nothing selected the add form opens without rows, so both a row and a representative
    // are missing, and the order of the checks decides which message appears.
    for (TGraphLine& t : model.MangThanh) t.select = false;
    TFormNhomCot f(groups, model, nho, {});
    onModal("TFormThemNhomCot", [this](QDialog* d) {
        child<QLineEdit>(d, "TxtTenNhom")->setText("CN");
        click(d, "BtnOK");
        EXPECT_EQ(rec.count("Không có phần tử cột trong nhóm"), 1);
        EXPECT_EQ(rec.count("Bạn chưa chọn cột đại diện"), 0);
        d->reject();
    });
    click(&f, "CmdThem");
}

} // namespace
} // namespace kp::input
