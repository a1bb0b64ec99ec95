#include "DisplayFixture.h"

#include "app/input/display/TFormChonThanhXien.h"
#include "app/input/display/TFormXemtheokhung.h"

#include <QTableWidget>

namespace kp::input::test {
namespace {

class InclinedMembers : public DisplayFixture {
protected:
    static QStringList ticks(TFormChonThanhXien& d) {
        QStringList out;
        for (int r = 0; r < d.grid()->rowCount(); ++r) out << d.grid()->item(r, 0)->text();
        return out;
    }
    static void tick(TFormChonThanhXien& d, int row, bool on) {
        d.grid()->item(row, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked); // as a click on the box
    }
};

TEST_F(InclinedMembers, FirstOpeningListsAndSelectsEveryInclinedMember) {
    TFormChonThanhXien d(*doHoa, nho.DLFormChonThanhXien);
    ASSERT_EQ(d.grid()->rowCount(), 2);
    EXPECT_EQ(d.grid()->item(0, 1)->text(), "X1");
    EXPECT_EQ(d.grid()->item(0, 2)->text(), "1");
    EXPECT_EQ(d.grid()->item(0, 3)->text(), "7");
    EXPECT_EQ(d.grid()->item(1, 4)->text(), "18");
    EXPECT_EQ(ticks(d), (QStringList{"Y", "Y"}));
    EXPECT_EQ(selectedMembers(), (std::vector<int>{17, 18}));
    EXPECT_TRUE(child<QCheckBox>(&d, "ChkChonAll")->isChecked());
    EXPECT_TRUE(nho.DLFormChonThanhXien.DaNapLuoi);

    tick(d, 1, false);
    EXPECT_FALSE(child<QCheckBox>(&d, "ChkChonAll")->isChecked());
    EXPECT_EQ(selectedMembers(), (std::vector<int>{17}));
    click(&d, "Cmddong");
    EXPECT_EQ(selectedMembers(), (std::vector<int>{17}));

    // A later opening ticks what is selected.
    TFormChonThanhXien again(*doHoa, nho.DLFormChonThanhXien);
    EXPECT_EQ(ticks(again), (QStringList{"Y", "N"}));
}

TEST_F(InclinedMembers, BoxClickAfterAGridClickThatLeftItUnchangedIsTakenAsTheEcho) {
    nho.DLFormChonThanhXien.DaNapLuoi = true; // nothing selected: both rows open unticked
    TFormChonThanhXien d(*doHoa, nho.DLFormChonThanhXien);
    auto* all = child<QCheckBox>(&d, "ChkChonAll");
    EXPECT_EQ(ticks(d), (QStringList{"N", "N"}));
    tick(d, 0, true); // "Chọn toàn bộ" stays unchecked: no echo yet
    EXPECT_FALSE(all->isChecked());
    all->click(); // checked: the echo ticks every row all the same
    EXPECT_EQ(ticks(d), (QStringList{"Y", "Y"}));
    all->click(); // unchecked: applies normally
    EXPECT_EQ(ticks(d), (QStringList{"N", "N"}));
    EXPECT_TRUE(selectedMembers().empty());

    all->click(); // checked: applies normally
    EXPECT_EQ(ticks(d), (QStringList{"Y", "Y"}));
    tick(d, 1, false); // the box follows the rows; as the echo of the grid rule it leaves the rows alone
    EXPECT_FALSE(all->isChecked());
    EXPECT_EQ(ticks(d), (QStringList{"Y", "N"}));
    EXPECT_EQ(selectedMembers(), (std::vector<int>{17}));
    all->click(); // the next click applies normally
    EXPECT_EQ(ticks(d), (QStringList{"Y", "Y"}));
    EXPECT_EQ(selectedMembers(), (std::vector<int>{17, 18}));
}

class FrameView : public DisplayFixture {};

TEST_F(FrameView, MainAxesOnlyWithNoneMainShowsTheHeaderAndAsksForAPosition) {
    for (KTrucKT& t : model().MangTrucY) t.TrucChinh = false;
    nho.DLFormXemtheokhung.RadChontruc = 1;
    TFormXemtheokhung d(model(), nho.DLFormXemtheokhung);
    EXPECT_EQ(d.windowTitle(), "Xem theo khung");
    EXPECT_EQ(child<QTableWidget>(&d, "Grid")->rowCount(), 0);
    click(&d, "Bt_DongY");
    EXPECT_EQ(notes.count("Bạn hãy chọn vị trí cần xem"), 1);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    child<QCheckBox>(&d, "ChkTrucChinh")->click();
    EXPECT_EQ(child<QTableWidget>(&d, "Grid")->rowCount(), 2);
}

TEST_F(FrameView, TheRowClickedGivesItsOwnAxisAndTheViewTurnsToItsFrame) {
    model().MangTrucX.push_back(kp::test::truc(6, true, "2'")); // a second axis at X = 6 m
    onModal("TFormXemtheokhung", [](QDialog* d) {
        auto* grid = child<QTableWidget>(d, "Grid");
        ASSERT_EQ(grid->rowCount(), 3);
        EXPECT_EQ(grid->item(2, 0)->text(), "Trục 2'");
        EXPECT_EQ(grid->item(2, 1)->text(), "6");
        grid->setCurrentCell(2, 0);
        click(d, "Bt_DongY");
    });
    DisplayContext ctx = context();
    ASSERT_TRUE(XemTheoKhung(ctx));
    EXPECT_EQ(nho.DLFormXemtheokhung.ViTriTrucX, 2);
    EXPECT_EQ(nho.DLFormXemtheokhung.DongChon, 3);
    EXPECT_EQ(doHoa->Cp.Plane, "YZ");
    EXPECT_EQ(doHoa->Cp.CposX, 2);
    EXPECT_FALSE(host.enabledItems["miThemTam"]);

    // Reopened on the Y axes: the remembered row if the list is long enough, else the first.
    nho.DLFormXemtheokhung.RadChontruc = 1;
    TFormXemtheokhung y(model(), nho.DLFormXemtheokhung);
    EXPECT_EQ(child<QTableWidget>(&y, "Grid")->currentRow(), 0);
    child<QTableWidget>(&y, "Grid")->setCurrentCell(1, 0);
    click(&y, "Bt_DongY");
    EXPECT_EQ(nho.DLFormXemtheokhung.RadChontruc, 1);
    EXPECT_EQ(nho.DLFormXemtheokhung.ViTriTrucY, 1);
}

} // namespace
} // namespace kp::input::test
