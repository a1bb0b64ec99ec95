// Main-window commands of the display, selection and view dialogs and the about box, run through their items.

#include "ShellFixture.h"

#include "../input/DialogTestSupport.h"

#include "app/input/display/TFormAbout.h"
#include "app/shell/ProgramVersion.h"
#include "app/view/ModelViews.h"

#include <QDeadlineTimer>
#include <QCheckBox>
#include <QDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>

namespace kp::test {
namespace {

using input::test::onModal;

// Drives main-window items whose work goes through a modal dialog and checks what the command
// leaves in the model, the view, the stored form data and the status line. Each test first
// registers an answer with onModal under the dialog's object name and only then triggers the item,
// because the answer has to be waiting when the dialog opens. Values the answer picks up go into
// captured locals, which are checked after the trigger returns. Where the project's changed flag
// matters, it is cleared just before the trigger, so that its later value comes from that command
// alone.
class DisplayCommands : public ShellTest {
protected:
    void openProject() {
        startOnProject();
    }
    Model& model() { return window().project().model; }
};

TEST_F(DisplayCommands, TheAboutBoxShowsTheProgramsVersion) {
    TFormMain& w = start();
    QStringList lines;
    onModal("TFormAbout", [&lines](QDialog* d) {
        lines = d->findChild<input::ScrollingCredits*>("ScrollingCredits")->lines();
        d->findChild<QPushButton*>("BtnOK")->click();
    });
    w.item("migioithieu")->trigger();
    // QStringList::contains compares whole entries, so one credits line must be exactly this text;
    // a longer line that merely includes the version does not count.
    EXPECT_TRUE(lines.contains(QString::fromStdString("Phiên bản " + LayPhienBanDayDu())));
    EXPECT_TRUE(notifier.messages().empty());
}

TEST_F(DisplayCommands, SelectionBySectionSelectsTheMembersOfTheEntryChosen) {
    openProject();
    ASSERT_FALSE(model().DsTietDien.empty());
    const std::string ten = model().DsTietDien[0].TenTietDien;
    onModal("TFormChonTD", [&ten](QDialog* d) {
        auto* list = d->findChild<QListWidget*>("ListBox1");
        // The opening bracket is part of the prefix so that one section name cannot match a longer
        // one: "D1(" does not match an entry starting "D10(".
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().startsWith(QString::fromStdString(ten + "(")))
                list->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
        d->findChild<QPushButton*>("Cmddongy")->click();
    });
    window().item("mitietdien")->trigger();
    int co = 0;
    for (const TGraphLine& t : model().MangThanh) {
        // Checked both ways: members of the chosen section must be selected and all others must
        // not be, so a command that selects everything fails here.
        EXPECT_EQ(t.select, t.TD == ten) << t.Ten;
        co += t.TD == ten;
    }
    // Without a member in the section, the loop above would pass with nothing selected.
    ASSERT_GT(co, 0);
    EXPECT_EQ(window().statusText(0).toStdString(), "Số phần tử đã chọn: " + std::to_string(co));
}

TEST_F(DisplayCommands, TheFrameViewTurnsTheWorkingPlaneToTheAxisChosen) {
    openProject();
    ASSERT_GE(model().MangTrucX.size(), 2u);
    onModal("TFormXemtheokhung", [](QDialog* d) {
        auto* grid = d->findChild<QTableWidget*>("Grid");
        ASSERT_GE(grid->rowCount(), 2);
        // Row 1 is an X axis because the model has at least two of them; it is stored one-based,
        // so DongChon becomes 2, and the plane across an X axis is "YZ".
        grid->setCurrentCell(1, 0);
        d->findChild<QPushButton*>("Bt_DongY")->click();
    });
    window().item("miXemtheokhung")->trigger();
    TDoHoa* d = window().views().DoHoa();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Cp.Plane, "YZ");
    EXPECT_EQ(window().DuLieuForm().DLFormXemtheokhung.DongChon, 2);
    EXPECT_EQ(d->Cp.CposX, window().DuLieuForm().DLFormXemtheokhung.ViTriTrucX);
}


TEST_F(DisplayCommands, TheRegionOfTheTopStoreyHidesTheNodesBelowIt) {
    openProject();
    ASSERT_GE(model().MangTang.size(), 2u);
    onModal("TFormVungChon", [](QDialog* d) {
        auto* duoi = d->findChild<QComboBox*>("CboTangDuoi");
        // The last entry of the lower-storey box is the top storey, which leaves a region of that
        // single level.
        duoi->setCurrentIndex(duoi->count() - 1);
        d->findChild<QPushButton*>("Cmddongy")->click();
    });
    window().item("mivungchon1")->trigger();
    const double top = model().MangTang.back().ToaDo;
    // Nodes within 1e-9 of the top elevation carry 'C' and all others 'K'; the tolerance absorbs
    // rounding in the coordinates.
    for (const T3DPoint& p : model().MangNut) EXPECT_EQ(p.show, std::abs(p.z - top) < 1e-9 ? 'C' : 'K') << p.Ten;
    EXPECT_TRUE(window().DuLieuForm().DLFormVungChon.DaCoGioiHan);
}

TEST_F(DisplayCommands, TheStoreyViewShowsTheStoreyChosenAndTheDrawingItemsPresetItsKind) {
    openProject();
    const int n = static_cast<int>(model().MangTang.size());
    ASSERT_GE(n, 2);
    TDoHoa* d = window().views().DoHoa();
    ASSERT_NE(d, nullptr);
    // The scheme of the storey of the first row (the top storey).
    d->Cp.Plane = "XZ";
    onModal("TFormXemtheotang", [](QDialog* dlg) {
        auto* grid = dlg->findChild<QTableWidget*>("Grid");
        ASSERT_GE(grid->rowCount(), 2);
        grid->setCurrentCell(0, 0);
        dlg->findChild<QRadioButton*>("RadSoDoKC")->click();
        dlg->findChild<QPushButton*>("Bt_DongY")->click();
    });
    window().setCongTrinhThayDoi(false);
    window().item("miXemtheotang")->trigger();
    EXPECT_EQ(d->Cp.Plane, "XY");
    // The grid's first row is the last storey index: with 4 storeys, row 0 gives CposZ 3.
    EXPECT_EQ(d->Cp.CposZ, n - 1);
    EXPECT_TRUE(window().CongTrinhThayDoi());
    EXPECT_TRUE(notifier.messages().empty());

    // "Bản vẽ dầm" presets the beam drawing; cancelled, nothing changes but the remembered kind.
    bool dam = false;
    onModal("TFormXemtheotang", [&dam](QDialog* dlg) {
        EXPECT_EQ(dlg->findChild<QTableWidget*>("Grid")->currentRow(), 0); // the storey of the working plane
        dam = dlg->findChild<QRadioButton*>("RadBanVeDam")->isChecked();
        dlg->reject();
    });
    window().setCongTrinhThayDoi(false);
    // QAction::trigger does nothing on a disabled action, so the item is enabled by hand on this
    // undesigned project.
    window().item("miBVDam")->setEnabled(true); // the drawing items follow the design results
    window().item("miBVDam")->trigger();
    EXPECT_TRUE(dam);
    EXPECT_TRUE(notifier.messages().empty());
    EXPECT_EQ(d->Cp.CposZ, n - 1);
    EXPECT_FALSE(window().CongTrinhThayDoi());
    EXPECT_FALSE(window().DangCheDoBanVe());
    // The kind is remembered although the dialog was cancelled, while the storey, the drawing mode
    // and the changed flag stay as they were.
    EXPECT_EQ(window().DuLieuForm().DLFormXemtheotang.KieuBanVeChon, 4);

    // The one dialog keeps its state: the main-storey box unchecked last time opens unchecked again.
    onModal("TFormXemtheotang", [](QDialog* dlg) {
        auto* chinh = dlg->findChild<QCheckBox*>("ChkTrucChinh");
        // Clicked only when checked, so the box ends unchecked whatever state the dialog opened
        // in.
        if (chinh->isChecked()) chinh->click();
        dlg->findChild<QPushButton*>("Bt_DongY")->click();
    });
    window().item("miSDKC")->setEnabled(true);
    window().item("miSDKC")->trigger(); // back to the scheme, no dialog
    EXPECT_EQ(window().DuLieuForm().DLFormXemtheotang.KieuBanVeChon, 0);
    window().item("miXemtheotang1")->trigger();
    EXPECT_FALSE(window().DuLieuForm().DLFormXemtheotang.ChkTrucChinh);
    // Starts as true so that the final check fails if the dialog never opens.
    bool chinh = true;
    onModal("TFormXemtheotang", [&chinh](QDialog* dlg) {
        chinh = dlg->findChild<QCheckBox*>("ChkTrucChinh")->isChecked();
        dlg->reject();
    });
    window().item("miXemtheotang")->trigger();
    EXPECT_FALSE(chinh);
}

TEST_F(DisplayCommands, TheHiddenSystemSettingsItemsOpenTheSettingsDialog) {
    openProject();
    for (const char* name : {"mihethong", "mihethong1"}) {
        SCOPED_TRACE(name);
        QAction* a = window().item(name);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->isVisible());
        EXPECT_EQ(a->text(), "Thiết lập hệ thống");
        // The name differs for each item, so the second pass cannot succeed on the value the first
        // one stored.
        const QString ten = QString("Công trình ") + name;
        onModal("TFormHeThong", [&ten](QDialog* dlg) {
            dlg->findChild<QLineEdit*>("TxtTenct")->setText(ten);
            dlg->findChild<QPushButton*>("BtnDongy")->click();
        });
        window().setCongTrinhThayDoi(false);
        a->trigger();
        EXPECT_EQ(window().HeThong().NguoiDung.TenCongTrinh, ten.toStdString());
        EXPECT_TRUE(window().CongTrinhThayDoi());
    }
    // Cancel keeps the settings and the project as they were.
    onModal("TFormHeThong", [](QDialog* dlg) {
        dlg->findChild<QLineEdit*>("TxtTenct")->setText("Khác");
        dlg->reject();
    });
    window().setCongTrinhThayDoi(false);
    window().item("mihethong1")->trigger();
    // The name left by the last pass of the loop; reordering the items there changes the value
    // expected here.
    EXPECT_EQ(window().HeThong().NguoiDung.TenCongTrinh, "Công trình mihethong1");
    EXPECT_FALSE(window().CongTrinhThayDoi());
}

} // namespace
} // namespace kp::test
