/*
 * Tests the display options dialog at two levels. Some tests build TFormHienthi straight from a
 * settings value, work its controls by object name and read ketQua() after the confirm button. The
 * others run XacLapHienThi on the fixture's context and check its return value, the view object,
 * the drawings' entity counts or the notices. For those, the clicks are registered with onModal
 * before the call, since they have to happen while the modal dialog is up.
 */
#include "DisplayFixture.h"

#include "app/input/display/DisplaySettings.h"
#include "app/input/display/TFormHienthi.h"

namespace kp::input::test {
namespace {

class DisplayOptions : public DisplayFixture {
protected:
    // Steel display with a deliberately uneven set of flags: the column box is off while its
    // two-direction companion is on. A flag that gets swapped, reset or forced to follow its main
    // box therefore shows up in a comparison.
    static ThongSoHienThi thep() {
        ThongSoHienThi t;
        t.HienThi = eKieuHienThi::eDTThep;
        t.HienThiThepDam = true;
        t.HienThiThepCot = false;
        t.HienThiThepCot2Phuong = true;
        t.HienThi3MCThepDam = true;
        return t;
    }
    template <class W> static W* c(QWidget* d, const char* n) { return child<W>(d, n); }
};

TEST_F(DisplayOptions, SteelChoiceNeedsDesignResultsButALeftOverModeStillOpensChecked) {
    TFormHienthi d(thep(), false);
    EXPECT_EQ(d.windowTitle(), "Xác lập các thông số hiển thị");
    auto* dt = c<QRadioButton>(&d, "RadDienTich");
    // The second constructor argument is false here, so the choice cannot be picked anew, yet the
    // mode carried in by the settings still checks it and keeps its boxes usable.
    EXPECT_FALSE(dt->isEnabled());
    EXPECT_TRUE(dt->isChecked());
    EXPECT_TRUE(c<QCheckBox>(&d, "ck_HienThiThepDam")->isChecked());
    EXPECT_TRUE(c<QCheckBox>(&d, "ck_HienThiThepDam")->isEnabled());
    EXPECT_FALSE(c<QCheckBox>(&d, "Ck_HienThiThepCot")->isChecked());

    // The opposite case: the steel choice is available but the default settings select member
    // names, so all four steel boxes open disabled and unchecked.
    TFormHienthi khac(ThongSoHienThi{}, true);
    EXPECT_TRUE(c<QRadioButton>(&khac, "RadDienTich")->isEnabled());
    EXPECT_TRUE(c<QRadioButton>(&khac, "RadTenThanh")->isChecked());
    for (const char* n : {"ck_HienThiThepDam", "ck_HienThi3MCThepDam", "Ck_HienThiThepCot", "ck_HienThiThepCot2P"}) {
        EXPECT_FALSE(c<QCheckBox>(&khac, n)->isEnabled()) << n;
        EXPECT_FALSE(c<QCheckBox>(&khac, n)->isChecked()) << n;
    }
}

TEST_F(DisplayOptions, LeavingTheSteelLabelKeepsTheFourSteelSettings) {
    const ThongSoHienThi truoc = thep();
    TFormHienthi d(truoc, true);
    c<QRadioButton>(&d, "RadTenNut")->click();
    // Leaving the steel label clears the boxes on screen, so the result cannot be read from them;
    // the four flags have to come back as they were passed in, even two-direction true beside
    // column false.
    EXPECT_FALSE(c<QCheckBox>(&d, "ck_HienThiThepDam")->isEnabled());
    EXPECT_FALSE(c<QCheckBox>(&d, "ck_HienThiThepDam")->isChecked());
    click(&d, "Bt_DongY");
    EXPECT_EQ(d.ketQua().HienThi, eKieuHienThi::eTenNut);
    EXPECT_EQ(d.ketQua().HienThiThepDam, truoc.HienThiThepDam);
    EXPECT_EQ(d.ketQua().HienThiThepCot, truoc.HienThiThepCot);
    EXPECT_EQ(d.ketQua().HienThiThepCot2Phuong, truoc.HienThiThepCot2Phuong);
    EXPECT_EQ(d.ketQua().HienThi3MCThepDam, truoc.HienThi3MCThepDam);
}

TEST_F(DisplayOptions, DependentSteelBoxesConfirmFalseWithoutTheirMainBox) {
    TFormHienthi d(ThongSoHienThi{}, true);
    c<QRadioButton>(&d, "RadDienTich")->click();
    for (const char* n : {"ck_HienThiThepDam", "ck_HienThi3MCThepDam", "Ck_HienThiThepCot"})
        EXPECT_TRUE(c<QCheckBox>(&d, n)->isChecked()) << n;
    // The dependent box is ticked while its main box is still on, and only then are the main boxes
    // cleared. The other dependent box, ck_HienThi3MCThepDam, is already ticked by choosing steel,
    // so both must confirm false purely because their main box is off.
    c<QCheckBox>(&d, "ck_HienThiThepCot2P")->setChecked(true);
    c<QCheckBox>(&d, "Ck_HienThiThepCot")->setChecked(false);
    c<QCheckBox>(&d, "ck_HienThiThepDam")->setChecked(false);
    click(&d, "Bt_DongY");
    EXPECT_EQ(d.ketQua().HienThi, eKieuHienThi::eDTThep);
    EXPECT_FALSE(d.ketQua().HienThiThepCot2Phuong);
    EXPECT_FALSE(d.ketQua().HienThi3MCThepDam);
    EXPECT_FALSE(d.ketQua().HienThiThepDam);
    EXPECT_FALSE(d.ketQua().HienThiThepCot);
}

TEST_F(DisplayOptions, SlabFillFollowsSlabDisplay) {
    ThongSoHienThi t;
    t.HienThiDoHoaSan = true;
    t.ToMauSan = false; // "Tô sàn" opens as "Hiển thị sàn" is, not from this
    t.CheDoDoHoaTam = eKieuDoHoaTam::eCheDoTrongSuot;
    TFormHienthi d(t, false);
    auto* hien = c<QCheckBox>(&d, "ChkHienThiSan");
    auto* to = c<QCheckBox>(&d, "ChkToSan");
    auto* fill = c<QRadioButton>(&d, "RadTheoCheDoFill");
    auto* suot = c<QRadioButton>(&d, "RadTheoCheDoTrongSuot");
    EXPECT_TRUE(to->isChecked());
    EXPECT_TRUE(suot->isChecked());
    EXPECT_TRUE(fill->isEnabled());
    // Hiding the slabs unticks and disables the fill box and both style choices; showing them
    // again ticks fill once more.
    hien->click();
    EXPECT_FALSE(to->isChecked());
    EXPECT_FALSE(to->isEnabled());
    EXPECT_FALSE(fill->isEnabled());
    EXPECT_FALSE(suot->isEnabled());
    hien->click();
    EXPECT_TRUE(to->isChecked());
    // With slabs shown but fill off, the style choices are disabled, yet the transparent style
    // must still be in the confirmed result.
    to->click();
    EXPECT_FALSE(fill->isEnabled());
    click(&d, "Bt_DongY");
    EXPECT_TRUE(d.ketQua().HienThiDoHoaSan);
    EXPECT_FALSE(d.ketQua().ToMauSan);
    EXPECT_EQ(d.ketQua().CheDoDoHoaTam, eKieuDoHoaTam::eCheDoTrongSuot);
}

TEST_F(DisplayOptions, CancelChangesNothingAndRedrawsNothing) {
    GanThongSoHienThi(*doHoa, thep());
    // Read back from the view object rather than taken from thep(), so the comparison after
    // cancelling is between two states of the same object.
    const ThongSoHienThi truoc = LayThongSoHienThi(*doHoa);
    const int n2 = doc2D().count(), n3 = doc3D().count();
    onModal("TFormHienthi", [](QDialog* d) {
        child<QRadioButton>(d, "RadTenNhom")->click();
        child<QCheckBox>(d, "ChkTrucKienTruc")->click();
        click(d, "Bt_Huybo");
    });
    DisplayContext ctx = context();
    EXPECT_FALSE(XacLapHienThi(ctx));
    EXPECT_EQ(LayThongSoHienThi(*doHoa), truoc);
    EXPECT_EQ(doc2D().count(), n2);
    EXPECT_EQ(doc3D().count(), n3);
}

TEST_F(DisplayOptions, ConfirmWritesTheViewObjectAndDrawsTheAxisGridWhenItChanged) {
    doHoa->LimitKhongGian();
    // Starting with the axis grid off means the single click below turns it on, and the 3D count
    // must then exceed the one taken next.
    doHoa->Viewtruckientruc = false;
    const int truoc = doc3D().count();
    onModal("TFormHienthi", [](QDialog* d) {
        child<QRadioButton>(d, "RadTietDien")->click();
        child<QRadioButton>(d, "RadTietDienTam")->click();
        child<QCheckBox>(d, "ChkTrucKienTruc")->click();
        click(d, "Bt_DongY");
    });
    DisplayContext ctx = context();
    EXPECT_TRUE(XacLapHienThi(ctx));
    EXPECT_EQ(doHoa->HienThi(), eKieuHienThi::eTietDien);
    EXPECT_EQ(doHoa->HienThiTam, eKieuHienThiTam::eTietDienTam);
    EXPECT_TRUE(doHoa->Viewtruckientruc);
    EXPECT_GT(doc3D().count(), truoc);
}

// "Giá trị tải trọng" writes values only over the loads: chosen while the 2D view shows the scheme, the
// notice says how to show the loads; over the loads nothing is said.
TEST_F(DisplayOptions, LoadValuesOutsideTheLoadDisplaySayHowToShowThem) {
    for (const auto& [soDo, notices] : {std::pair{eTheHienSoDo::eSoDo, 1}, std::pair{eTheHienSoDo::eTaiTrong, 0}}) {
        SCOPED_TRACE(notices);
        // Both rounds share one fixture, so the notices and the label mode left by the first are
        // reset before the second.
        notes.clear();
        doHoa->setHienThi(eKieuHienThi::eTenThanh);
        doHoa->HienThiSoDo2D = soDo;
        onModal("TFormHienthi", [](QDialog* d) {
            child<QRadioButton>(d, "RadGiaTriTaiTrong")->click();
            click(d, "Bt_DongY");
        });
        DisplayContext ctx = context();
        EXPECT_TRUE(XacLapHienThi(ctx));
        EXPECT_EQ(doHoa->HienThi(), eKieuHienThi::eGiaTriTaiTrong);
        EXPECT_EQ(notes.count(kGiaTriTaiTrongCanSoDoTai), notices);
        // The total is checked beside the count of the expected text, so no other notice may
        // appear: exactly one message over the scheme, none over the loads.
        EXPECT_EQ(notes.messages().size(), static_cast<size_t>(notices));
    }
}

} // namespace
} // namespace kp::input::test
