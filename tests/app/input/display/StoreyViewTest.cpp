/*
 * Tests the dialog that chooses a storey and the kind of drawing to show for it, and the commands
 * that act on that choice. StoreyView drives one dialog object directly: show() fills it from the
 * project, clickRow() and the buttons play the user, and the outcome is read from the widgets, the
 * messages and the record nho.DLFormXemtheotang. StoreyViewCommand runs the same dialog through
 * XemTheoTang and looks at the working plane, the menu items and the view modes. Rows run from the
 * top storey down while storey indices run from the bottom up, so with all three storeys listed
 * row 0 is storey 2.
 */
#include "DisplayFixture.h"

#include "app/input/display/TFormXemtheotang.h"

#include <QTableWidget>

#include <algorithm>

namespace kp::input::test {
namespace {

// The sample frame's storeys are 0, 3.5 and 7 m; the list shows them top first.
class StoreyView : public DisplayFixture {
protected:
    // cposZ is the index of the storey the view stands on, not its height. The same dialog object
    // may be shown several times in a test, and each call has to set it up afresh.
    void show(const std::string& plane = "XY", int cposZ = 0) { dlg.FormShow(project, plane, cposZ); }
    QTableWidget* grid() { return child<QTableWidget>(&dlg, "Grid"); }
    QRadioButton* rad(const char* name) { return child<QRadioButton>(&dlg, name); }
    QCheckBox* chk(const char* name) { return child<QCheckBox>(&dlg, name); }
    // A row click as the user makes it.
    void clickRow(int row) {
        // Moving the current cell from code does not emit cellClicked, so the signal is emitted by
        // hand for whatever the dialog attaches to it.
        grid()->setCurrentCell(row, 0);
        emit grid()->cellClicked(row, 0);
    }
    QStringList levels() {
        QStringList out;
        for (int r = 0; r < grid()->rowCount(); ++r) out << grid()->item(r, 1)->text();
        return out;
    }

    // Works directly on the record in the fixture's nho, so a test can set it before show() and
    // read what confirming stored.
    TFormXemtheotang dlg{nho.DLFormXemtheotang};
};

TEST_F(StoreyView, MainStoreysOnlyAtASecondaryStoreyLeavesTheHeaderCurrentAndAsksForAStorey) {
    // Storey 1, at 3.5 m, becomes secondary and is left out of the list. The dialog opens on that
    // very storey, so there is no row to make current and OK has nothing to accept.
    model().MangTang[1].TrucChinh = false;
    show("XY", 1);
    EXPECT_EQ(dlg.windowTitle(), "Xem theo tầng");
    EXPECT_EQ(levels(), (QStringList{"7", "0"}));
    EXPECT_EQ(dlg.IndexTang(), (std::vector<int>{2, 0}));
    EXPECT_EQ(grid()->currentRow(), -1);
    click(&dlg, "Bt_DongY");
    EXPECT_EQ(notes.count("Bạn hãy chọn tầng cần xem"), 1);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(nho.DLFormXemtheotang.DongTangChon, 1); // nothing remembered yet

    clickRow(1);
    click(&dlg, "Bt_DongY");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.tangChon(), 0);
    // The row is remembered counted from 1, so grid row 1 is stored as 2.
    EXPECT_EQ(nho.DLFormXemtheotang.DongTangChon, 2);
    EXPECT_TRUE(nho.DLFormXemtheotang.ChkTrucChinh);
}

// Row numbers shift when the list changes, so the dialog has to follow the storey and not the row.
// Showing the 7 m storey moves storey 0 from row 1 to row 2; hiding it again moves storey 1 from
// row 1 to row 0.
TEST_F(StoreyView, TogglingMainStoreysKeepsTheStoreyOfTheSameLevelCurrent) {
    model().MangTang[2].TrucChinh = false;
    show("XY", 0);
    EXPECT_EQ(levels(), (QStringList{"3.5", "0"}));
    EXPECT_EQ(grid()->currentRow(), 1);
    chk("ChkTrucChinh")->click();
    EXPECT_EQ(levels(), (QStringList{"7", "3.5", "0"}));
    EXPECT_EQ(dlg.IndexTang(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_EQ(dlg.tangChon(), 0);
    clickRow(1);
    chk("ChkTrucChinh")->click();
    EXPECT_EQ(grid()->currentRow(), 0);
    EXPECT_EQ(dlg.tangChon(), 1);
}

TEST_F(StoreyView, TheLowestRowOffersTheFoundationDrawingAndTheOthersTheBeamDrawing) {
    show("XZ");
    for (int row : {0, 1, 2}) {
        SCOPED_TRACE(row);
        clickRow(row);
        EXPECT_EQ(rad("RadBanVeMong")->isEnabled(), row == 2);
        EXPECT_EQ(rad("RadBanVeDam")->isEnabled(), row != 2);
    }
    // The foundation drawing chosen on the lowest row gives way to the scheme on another row.
    clickRow(2);
    // Choosing the foundation drawing switches on its own options; leaving the lowest row must
    // switch them off together with the choice.
    rad("RadBanVeMong")->click();
    EXPECT_TRUE(rad("RadMongDonCoc")->isEnabled());
    EXPECT_TRUE(chk("ChkTDPhatSinhMong")->isEnabled());
    clickRow(0);
    EXPECT_TRUE(rad("RadSoDoKC")->isChecked());
    EXPECT_FALSE(chk("ChkTDPhatSinhMong")->isEnabled());
    // Slab steel, strip footings and raft are never offered.
    for (const char* name : {"RadThepSan", "RadThepAmSan", "RadThepDuongSan", "RadToanBoSan", "RadMongBang", "RadMongBe"})
        EXPECT_FALSE(rad(name)->isEnabled()) << name;
    EXPECT_FALSE(chk("ChkTDPhatSinhMongBang")->isEnabled());
}

// The beam drawing opened on the lowest storey shows the scheme there and comes back with the first storey
// that offers it; a mode the user picks meanwhile is kept.
TEST_F(StoreyView, AModeTheStoreyTookAwayComesBackWithAStoreyThatOffersIt) {
    // 4 is the remembered value for the beam drawing, 3 the one for the foundation and 5 the one
    // for the column drawing.
    nho.DLFormXemtheotang.KieuBanVeChon = 4;
    show("XY", 0);
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_TRUE(rad("RadSoDoKC")->isChecked());
    clickRow(1);
    EXPECT_TRUE(rad("RadBanVeDam")->isChecked());
    EXPECT_TRUE(chk("ChkKhoiTaoThongSoVe")->isEnabled());
    EXPECT_EQ(dlg.cheDo(), KieuBanVe::Dam);
    // Once restored, the beam drawing is an ordinary choice again and stays when moving on to
    // another storey that offers it.
    clickRow(0);
    EXPECT_TRUE(rad("RadBanVeDam")->isChecked());

    // The foundation drawing taken away by an upper storey comes back on the lowest.
    clickRow(2);
    rad("RadBanVeMong")->click();
    clickRow(1);
    EXPECT_TRUE(rad("RadSoDoKC")->isChecked());
    clickRow(2);
    EXPECT_TRUE(rad("RadBanVeMong")->isChecked());
    EXPECT_TRUE(rad("RadMongDonCoc")->isChecked());

    // Picked by the user on a storey without the beam drawing: the scheme stays.
    clickRow(1);
    rad("RadBanVeDam")->click();
    clickRow(2);
    // The scheme is already checked here, because the lowest storey took the beam drawing away.
    // The click must still count as the user's own pick and drop the drawing waiting to come back,
    // although the button's state does not change.
    rad("RadSoDoKC")->click();
    clickRow(1);
    EXPECT_TRUE(rad("RadSoDoKC")->isChecked());
}

TEST_F(StoreyView, TheFoundationDrawingOpensOnTheLowestStoreyWhateverThePlane) {
    nho.DLFormXemtheotang.KieuBanVeChon = 3;
    // Opening on storey 1 or 2 would give row 1 or 0; the remembered foundation drawing overrides
    // that and leads to the lowest storey, row 2.
    for (const auto& [plane, storey] : {std::pair<const char*, int>{"XY", 1}, {"XY", 2}, {"YZ", 0}}) {
        SCOPED_TRACE(std::string(plane) + " " + std::to_string(storey));
        show(plane, storey);
        EXPECT_EQ(grid()->currentRow(), 2);
        EXPECT_EQ(dlg.tangChon(), 0);
        EXPECT_TRUE(rad("RadBanVeMong")->isEnabled());
        EXPECT_TRUE(rad("RadBanVeMong")->isChecked());
        EXPECT_TRUE(rad("RadMongDonCoc")->isChecked());
        EXPECT_TRUE(chk("ChkTDPhatSinhMong")->isChecked());
        EXPECT_TRUE(chk("ChkTDPhatSinhGiang")->isChecked());
    }
}

TEST_F(StoreyView, ExistingFootingsOrBaseMembersClearTheirGenerationBoxWithTheWarning) {
    // One existing footing is enough to clear the footing box, while the tie-beam box stays
    // checked because there are no base members yet.
    project.foundations.DsMangMongDon_Coc.push_back(TMangMongDon_Coc{});
    nho.DLFormXemtheotang.KieuBanVeChon = 3;
    show("YZ");
    auto* mong = chk("ChkTDPhatSinhMong");
    auto* giang = chk("ChkTDPhatSinhGiang");
    EXPECT_FALSE(mong->isChecked());
    EXPECT_TRUE(giang->isChecked());
    // The click tries to check the box again. The dialog warns and clears it, so new footings
    // cannot be asked for on top of existing ones.
    mong->click();
    EXPECT_EQ(notes.count("Đã tồn tại hệ móng đơn hoặc cọc\rHãy xóa bỏ hệ móng cũ trước khi phát sinh hệ móng mới"),
              1);
    EXPECT_FALSE(mong->isChecked());
    giang->click(); // no base members: unchecked without a word
    EXPECT_FALSE(giang->isChecked());
    EXPECT_EQ(notes.messages().size(), 1u);

    // A tie beam between the foot nodes 1 and 2.
    model().MangThanh.push_back(thanh(30, 1, 2, 1));
    // The new member is noticed when the row is clicked, which works out the boxes again; from
    // then on the tie-beam box refuses with its own warning.
    clickRow(2);
    EXPECT_FALSE(giang->isChecked());
    giang->click();
    EXPECT_EQ(notes.count("Đã tồn tại hệ giằng\rHãy xóa bỏ hệ giằng cũ trước khi phát sinh hệ giằng mới"), 1);
    EXPECT_FALSE(giang->isChecked());
}

TEST_F(StoreyView, RecreatingDrawingDataAsksFirstAndNoKeepsTheDialogOpen) {
    struct Case {
        const char* button;
        int mode;
        const char* drawing;
    };
    for (const Case& c : {Case{"RadBanVeDam", 4, "bản vẽ dầm"}, Case{"RadBanVeCot", 5, "bản vẽ cột"}}) {
        SCOPED_TRACE(c.button);
        nho.DLFormXemtheotang.KieuBanVeChon = 1;
        // The dialog object is used for both cases, so the Accepted left by the first would spoil
        // the check after "No" in the second. The remembered kind is set back to 1 for the same
        // reason.
        dlg.setResult(0);
        show("XY", 2);
        rad(c.button)->click();
        EXPECT_TRUE(chk("ChkKhoiTaoThongSoVe")->isEnabled());
        chk("ChkKhoiTaoThongSoVe")->click();
        const std::string question = std::string("Bạn đã chọn khởi tạo lại ") + c.drawing +
                                     ".\r\nChương trình sẽ xóa toàn bộ dữ liệu bố trí thép từ trước và tự động "
                                     "bố trí lại.\r\nBạn có chắc chắn không ?";
        notes.clear();
        // After "No" the dialog is not accepted and the record still holds 1, so nothing is stored
        // before the question is answered. The second press of OK asks again and gets "Yes".
        notes.scriptAnswer(ui::Answer::No);
        click(&dlg, "Bt_DongY");
        EXPECT_EQ(notes.count(question), 1);
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(nho.DLFormXemtheotang.KieuBanVeChon, 1);
        notes.scriptAnswer(ui::Answer::Yes);
        click(&dlg, "Bt_DongY");
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(nho.DLFormXemtheotang.KieuBanVeChon, c.mode);
        EXPECT_TRUE(dlg.khoiTaoLai());
    }
    // Without the box there is no question.
    show("XY", 2);
    notes.clear();
    click(&dlg, "Bt_DongY");
    EXPECT_TRUE(notes.messages().empty());
    EXPECT_FALSE(chk("ChkKhoiTaoThongSoVe")->isChecked());
}

class StoreyViewCommand : public StoreyView {
protected:
    // Confirms the dialog with the given row and kind and returns what the command reports, which
    // is empty on cancel. The row is set before the kind because the storey decides which kinds
    // are enabled, and clicking a disabled radio button does nothing.
    std::optional<KieuBanVe> run(const char* mode, int row) {
        onModal("TFormXemtheotang", [mode, row](QDialog* d) {
            child<QTableWidget>(d, "Grid")->setCurrentCell(row, 0);
            child<QRadioButton>(d, mode)->click();
            click(d, "Bt_DongY");
        });
        DisplayContext c = context();
        return XemTheoTang(c, dlg);
    }
};

TEST_F(StoreyViewCommand, TheChosenStoreyBecomesTheWorkingPlaneAndTheSchemeIsShownAtOnce) {
    // The plane and the first two menu items start with the opposite of what is expected, so the
    // checks cannot pass without the command changing them.
    doHoa->Cp = {"XZ", 0, 1, 0};
    host.enabledItems["miThemTam"] = false;
    host.enabledItems["miThongKeThepDam"] = true;
    EXPECT_EQ(run("RadSoDoKC", 1), KieuBanVe::SoDoKC);
    EXPECT_EQ(doHoa->Cp.Plane, "XY");
    EXPECT_EQ(doHoa->Cp.CposZ, 1);
    EXPECT_EQ(doHoa->CheDoVe, eCheDoBanVe::eSoDoKC);
    EXPECT_TRUE(host.enabledItems["miThemTam"]);
    EXPECT_FALSE(host.enabledItems["miThongKeThepDam"]);
    EXPECT_FALSE(host.enabledItems["miThongKeThepCot"]);

    // The drawings are the caller's: the plane follows the storey, nothing else changes.
    struct Case {
        const char* button;
        int row;
        KieuBanVe kieu;
        int storey;
    };
    // Row 0 is storey 2 and row 1 is storey 1. For these kinds the command sets the plane and
    // returns the kind; the drawing mode stays off and the project unchanged until the caller
    // acts.
    for (const Case& c : {Case{"RadMatBangKC", 0, KieuBanVe::MatBangKC, 2}, Case{"RadBanVeDam", 1, KieuBanVe::Dam, 1}}) {
        SCOPED_TRACE(c.button);
        doHoa->Cp = {"YZ", 0, 0, 0};
        EXPECT_EQ(run(c.button, c.row), c.kieu);
        EXPECT_EQ(doHoa->Cp.Plane, "XY");
        EXPECT_EQ(doHoa->Cp.CposZ, c.storey);
        EXPECT_EQ(doHoa->CheDoVe, eCheDoBanVe::eSoDoKC);
        EXPECT_FALSE(host.cheDoBanVe);
        EXPECT_FALSE(project.CongTrinhThayDoi);
        EXPECT_EQ(nho.DLFormXemtheotang.KieuBanVeChon, static_cast<int>(c.kieu));
    }
}

TEST_F(StoreyViewCommand, EnteringTheDrawingModeArrangesTheWindowsOnce) {
    DisplayContext c = context();
    VaoCheDoBanVe(c);
    EXPECT_TRUE(host.cheDoBanVe);
    // The second call finds the drawing mode already on and must not arrange the windows again, so
    // the command is recorded once for both calls.
    VaoCheDoBanVe(c);
    EXPECT_EQ(std::count(host.commands.begin(), host.commands.end(), "mihienthidayduClick"), 1);
}

TEST_F(StoreyViewCommand, AfterEveryKindTheDrawingModeTakesSlabsAndLoadsOffTheModelViews) {
    struct Case {
        bool drawing;
        eCheDoBanVe shown;
    };
    // The plan drawing eMBKC enables neither the beam nor the column items. The last case shows a
    // beam drawing outside the drawing mode: the items stay off, and slabs and loads stay in the
    // model views.
    for (const Case& k : {Case{true, eCheDoBanVe::eBVDam}, Case{true, eCheDoBanVe::eBVCot},
                          Case{true, eCheDoBanVe::eMBKC}, Case{false, eCheDoBanVe::eBVDam}}) {
        SCOPED_TRACE(testing::Message() << k.drawing << static_cast<int>(k.shown));
        host.cheDoBanVe = k.drawing;
        doHoa->CheDoVe = k.shown;
        // The drawing data of both kinds exist: the items follow the drawing on show, not the data.
        project.CongTrinh.Flag.DaCoSLVeDam = project.CongTrinh.Flag.DaCoSLVeCot = true;
        project.CongTrinhThayDoi = false;
        doHoa->HienThiDoHoaSan = true;
        doHoa->HienThiSoDo2D = eTheHienSoDo::eTaiTrong;
        doHoa->HienThiSoDo3D = eTheHienSoDo::eTaiTrong;
        // The member is marked directly in the model without touching the counter, so the 1
        // expected in Sophantuchon shows that the selection was counted again.
        model().MangThanh[0].select = true;
        DisplayContext c = context();
        SauKieuBanVe(c);
        EXPECT_TRUE(project.CongTrinhThayDoi);
        // The items that work on the drawing on show: the beam items with a beam drawing, the column items
        // with the column sheet, in the drawing mode.
        for (const char* item :
             {"miTuDongBoTriThepDam", "miXacLapTSBVDam", "miDanhLaiSoHieuThepDam", "miThongKeThepDam"})
            EXPECT_EQ(host.enabledItems[item], k.drawing && k.shown == eCheDoBanVe::eBVDam) << item;
        for (const char* item : {"miTuDongBoTriThepCot", "miDanhLaiSoHieuThepCot", "miThongKeThepCot"})
            EXPECT_EQ(host.enabledItems[item], k.drawing && k.shown == eCheDoBanVe::eBVCot) << item;
        EXPECT_EQ(doHoa->Sophantuchon, 1);
        EXPECT_EQ(doHoa->HienThiDoHoaSan, !k.drawing);
        const eTheHienSoDo soDo = k.drawing ? eTheHienSoDo::eSoDo : eTheHienSoDo::eTaiTrong;
        EXPECT_EQ(doHoa->HienThiSoDo2D, soDo);
        EXPECT_EQ(doHoa->HienThiSoDo3D, soDo);
    }
}

TEST_F(StoreyViewCommand, CancelKeepsTheRememberedChoice) {
    doHoa->Cp = {"XY", 0, 0, 1};
    EXPECT_EQ(run("RadBanVeDam", 0), KieuBanVe::Dam);
    // A copy taken after a confirmed run. The cancelled run then changes both the row and the
    // main-storeys box, so a dialog that wrote to the record before OK would be caught.
    const TDLFormXemtheotang before = nho.DLFormXemtheotang;
    onModal("TFormXemtheotang", [](QDialog* d) {
        child<QTableWidget>(d, "Grid")->setCurrentCell(2, 0);
        child<QCheckBox>(d, "ChkTrucChinh")->click();
        d->reject();
    });
    DisplayContext c = context();
    EXPECT_FALSE(XemTheoTang(c, dlg).has_value());
    EXPECT_EQ(nho.DLFormXemtheotang.KieuBanVeChon, before.KieuBanVeChon);
    EXPECT_EQ(nho.DLFormXemtheotang.DongTangChon, before.DongTangChon);
    EXPECT_EQ(nho.DLFormXemtheotang.ChkTrucChinh, before.ChkTrucChinh);
}

} // namespace
} // namespace kp::input::test
