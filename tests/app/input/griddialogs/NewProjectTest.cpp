/*
 * Drives the new-project dialog, the axis-naming dialog and the model generator through their
 * widgets, as a user would. A test opens the dialog on the fixture's project tables, remembered
 * values and span editor, fills fields by object name, clicks OK, then reads the dialog result,
 * the recorded messages and the shared tables. The generator tests go one step further: they pass
 * the accepted form to SinhSoDoCongTrinhMoi together with a context holding the same tables. The
 * form therefore has to stay alive until generation ends.
 */
#include "app/input/griddialogs/GridCommandsUi.h"
#include "app/input/griddialogs/TFormGanTDBanDau.h"
#include "app/input/griddialogs/TFormNew.h"
#include "app/input/griddialogs/TfrmSuaLuoiNhip.h"
#include "app/input/griddialogs/TfrmTusinhtrucKT.h"
#include "app/view/ModelViews.h"
#include "app/view/RecordingViewHost.h"

#include "GridDialogSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace kp::input {
namespace {

using test::child;

class NewProject : public test::GridDialogTest {
protected:
    // old and p.CongTrinh start equal, so a later comparison of the two shows whether a refused OK
    // wrote anything into the project.
    NewProject() { old.TenCT = "Cũ"; p.CongTrinh = old; }
    std::unique_ptr<TFormNew> open() {
        auto f = std::make_unique<TFormNew>(p.CongTrinh, nho, span);
        f->show();
        return f;
    }
    void set(QWidget* f, const char* name, const char* value) {
        child<QLineEdit>(f, name)->setText(QString::fromUtf8(value));
    }
    // click() runs the connected slots before it returns, so the result and messages can be read
    // on the next line.
    void ok(QWidget* f) { child<QPushButton>(f, "BtnOK")->click(); }

    TCongtrinh old;
    ProjectTables p;
    RememberedDialogValues nho;
    TfrmSuaLuoiNhip span;
};

TEST_F(NewProject, OkMakesTheProjectObjectAndRemembersTheFields) {
    auto f = open();
    test::grabTo(f.get(), "TFormNew");
    EXPECT_EQ(child<QLineEdit>(f.get(), "Ed_Lx")->text(), QStringLiteral("4"));
    EXPECT_TRUE(child<QCheckBox>(f.get(), "ChkTuDongChiaCat")->isEnabled());
    set(f.get(), "Ed_bX", "3");
    child<QRadioButton>(f.get(), "RadioDVluc2")->setChecked(true);
    ok(f.get());
    ASSERT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(p.CongTrinh.TenCT, nho.DLFormNew.TenCT);
    // Radio button 2 of the force units gives "KN" in the project, and its index 2 is what is
    // remembered in dvluc below.
    EXPECT_EQ(p.CongTrinh.DVGocLuc, "KN");
    EXPECT_EQ(p.CongTrinh.DVMoiDai, "m");
    EXPECT_EQ(p.CongTrinh.TCTK.Dam, "TCVN 356-2005");
    EXPECT_EQ(f->statusText(), "KN / Mét");
    EXPECT_EQ(nho.DLFormNew.sbx, 3);
    EXPECT_EQ(nho.DLFormNew.dvluc, 2);
    EXPECT_TRUE(m_rec.messages().empty());
}

// An emptied text of the project is named, not only given the focus.
TEST_F(NewProject, AnEmptyProjectTextKeepsTheDialogOpenWithTheFocusThere) {
    // The field gets two spaces rather than an empty string: text made only of blanks has to count
    // as missing.
    auto f = open();
    set(f.get(), "TxtDDXD", "  ");
    ok(f.get());
    EXPECT_NE(f->result(), QDialog::Accepted);
    EXPECT_EQ(f->focusWidget(), child<QLineEdit>(f.get(), "TxtDDXD"));
    ASSERT_EQ(m_rec.messages().size(), 1u);
    EXPECT_EQ(m_rec.messages()[0].text, "Bạn chưa nhập Địa điểm xây dựng");
    EXPECT_EQ(p.CongTrinh, old);
}

TEST_F(NewProject, BadCountsAreRefusedWithAMessageAndTheProjectIsUnchanged) {
    struct Case {
        const char* field;
        const char* value;
    };
    // Four ways to be wrong: not a number, a negative count, a length mixing comma and point, and
    // an empty field. Each case opens its own dialog and clears the recorder, so exactly one
    // message and the focus can be tied to that field.
    for (const Case& c : {Case{"Ed_bX", "abc"}, Case{"Ed_st", "-2"}, Case{"Ed_Ly", "4,500.5"}, Case{"Ed_By", ""}}) {
        SCOPED_TRACE(c.field);
        m_rec.clear();
        auto f = open();
        set(f.get(), c.field, c.value);
        ok(f.get());
        EXPECT_NE(f->result(), QDialog::Accepted);
        EXPECT_EQ(m_rec.messages().size(), 1u);
        EXPECT_EQ(f->focusWidget(), child<QLineEdit>(f.get(), c.field));
        EXPECT_EQ(p.CongTrinh, old);
    }
    // 300 bays is a model like any other; 300 x 300 bays over 40 storeys (3.7 million nodes) is too large.
    // (Bays of 3 m: 300 of the usual 4 m would pass the 1,000 m a building may span.)
    m_rec.clear();
    // A node stands at each crossing of the axes on each level, so the counts are one more than
    // the bays and storeys: 301 x 301 x 41 = 3,714,641.
    auto f = open();
    set(f.get(), "Ed_Lx", "3");
    set(f.get(), "Ed_Ly", "3");
    set(f.get(), "Ed_bX", "300");
    set(f.get(), "Ed_By", "300");
    set(f.get(), "Ed_st", "40");
    ok(f.get());
    EXPECT_NE(f->result(), QDialog::Accepted);
    ASSERT_EQ(m_rec.messages().size(), 1u);
    EXPECT_NE(m_rec.messages()[0].text.find("quá nhiều nút"), std::string::npos);
    EXPECT_EQ(p.CongTrinh, old);
    set(f.get(), "Ed_By", "5");
    set(f.get(), "Ed_st", "5");
    // The same dialog is corrected and accepted after the refusal. 300 x 5 bays over 5 storeys
    // give 301 x 6 x 6 = 10,836 nodes, so 300 bays in one direction are not refused by themselves.
    ok(f.get());
    EXPECT_EQ(f->result(), QDialog::Accepted);
}

TEST_F(NewProject, LengthFieldsFollowTheUnitBothWays) {
    auto f = open();
    child<QRadioButton>(f.get(), "RadioDVdai2")->setChecked(true);
    EXPECT_EQ(child<QLineEdit>(f.get(), "Ed_Lx")->text(), QStringLiteral("4000"));
    EXPECT_EQ(child<QLineEdit>(f.get(), "Ed_Ly")->text(), QStringLiteral("4000"));
    EXPECT_EQ(child<QLineEdit>(f.get(), "Ed_ht")->text(), QStringLiteral("3600"));
    EXPECT_EQ(child<QLineEdit>(f.get(), "Ed_h1")->text(), QStringLiteral("3900"));
    // The unit index also reaches the shared span editor, so its lengths can follow the unit
    // chosen here.
    EXPECT_EQ(span.DonViDaiTaoMoi, 2);
    // Going back to metres must give the short texts again, 3900 becoming "3.9" with no rounding
    // digits.
    child<QRadioButton>(f.get(), "RadioDVdai0")->setChecked(true);
    EXPECT_EQ(child<QLineEdit>(f.get(), "Ed_Lx")->text(), QStringLiteral("4"));
    EXPECT_EQ(child<QLineEdit>(f.get(), "Ed_h1")->text(), QStringLiteral("3.9"));
}

TEST_F(NewProject, GridOnlyModeDisablesTheTwoOptions) {
    auto f = open();
    child<QRadioButton>(f.get(), "RadioCds0")->setChecked(true);
    EXPECT_FALSE(child<QCheckBox>(f.get(), "ChkTuDongPhatSinhTam")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(f.get(), "ChkTuDongChiaCat")->isEnabled());
    child<QRadioButton>(f.get(), "RadioCds1")->setChecked(true);
    EXPECT_TRUE(child<QCheckBox>(f.get(), "ChkTuDongChiaCat")->isEnabled());
}

TEST_F(NewProject, AnEditedSpanGridWhoseFirstAxisIsAtFiveGivesNodesAtFive) {
    auto f = open();
    // The handler has to be registered before the button is clicked, because a modal dialog holds
    // up the test until something closes it.
    test::onModal("TfrmSuaLuoiNhip", [](QDialog* d) {
        auto* gx = d->findChild<QTableWidget*>("GridX");
        // Six axes at 5, 9, 13, 17, 21 and 25: the usual 4 m bays, but starting at 5 instead of 0.
        for (int r = 0; r < 6; ++r) gx->item(r, 1)->setText(QString::number(5 + 4 * r));
        d->findChild<QPushButton*>("BtnOK")->click();
    });
    child<QPushButton>(f.get(), "BtnEdn")->click();
    EXPECT_TRUE(f->DaSuaLuoiNhip);
    ok(f.get());
    ASSERT_EQ(f->result(), QDialog::Accepted);

    p.model.DsTruongHopTai.resize(1);
    TTietDien d;
    d.TenTietDien = "D22x30";
    // The section refers to its design type as "DAM1" while the type below is called "dam1". The
    // section must still be offered for beams, and the column list must stay empty because the
    // only type is a beam type.
    d.Kieuthietke = "DAM1";
    TKieuThietKe k;
    k.TenTK = "dam1";
    k.KieuTK = "DAM";
    p.model.DsTietDien = {d};
    p.model.DsKieuThietKe = {k};
    NewProjectContext c{p, nho, span, nullptr, 0, {}, nullptr};
    c.TextHeight = 250;
    test::onModal("TFormGanTDBanDau", [](QDialog* g) {
        EXPECT_EQ(g->findChild<QComboBox*>("CbGanTDDam")->currentText(), QStringLiteral("D22x30"));
        EXPECT_EQ(g->findChild<QComboBox*>("CbGanTDCot")->count(), 0);
        test::grabTo(g, "TFormGanTDBanDau");
        g->findChild<QPushButton*>("BtnOK")->click();
    });
    ASSERT_TRUE(SinhSoDoCongTrinhMoi(c, *f));
    // 6 X axes x 6 Y axes x 6 levels = 216 nodes. They are stored along X first, so node 1 is the
    // next X axis, at 5 + 4 = 9.
    ASSERT_EQ(p.model.MangNut.size(), 216u);
    EXPECT_EQ(p.model.MangNut[0].x, 5.0);
    EXPECT_EQ(p.model.MangNut[1].x, 9.0);
    EXPECT_EQ(p.model.MangTrucX.front().TenKT, "1");
    EXPECT_EQ(p.model.MangThanh[0].TD, "D22x30");
    EXPECT_EQ(p.model.MangThanh[0].LechTKTB, -2.0);
}

TEST_F(NewProject, AnEditedStoreyGridIsKeptByTheGenerator) {
    auto f = open();
    test::onModal("TfrmSualuoitang", [](QDialog* d) {
        auto* g = d->findChild<QTableWidget*>("GridZ");
        g->item(5, 1)->setText(QStringLiteral("-1.5")); // the base below 0
        d->findChild<QPushButton*>("BtnOk")->click();
    });
    child<QPushButton>(f.get(), "BtnEdt")->click();
    EXPECT_TRUE(f->DaSuaLuoiTang);
    set(f.get(), "Ed_st", "9"); // ignored once the storeys were edited
    ok(f.get());
    ASSERT_EQ(f->result(), QDialog::Accepted);
    // The mode is switched on the accepted form, which is what the generator is given. No handler
    // for the section dialog is set up in this test.
    child<QRadioButton>(f.get(), "RadioCds0")->setChecked(true);
    NewProjectContext c{p, nho, span, nullptr, 250, {}, nullptr};
    ASSERT_TRUE(SinhSoDoCongTrinhMoi(c, *f));
    // Six levels are the five default storeys plus the base; the 9 typed above would have given
    // ten.
    ASSERT_EQ(p.model.MangTang.size(), 6u);
    // The table lists storeys from the top down, so its last row, 5, is level 0 of the model.
    EXPECT_DOUBLE_EQ(p.model.MangTang[0].ToaDo, -1.5);
    // Lowering the base moves the whole building and keeps the storey heights: -1.5 + 3.9 + 4 x
    // 3.6 = 16.8.
    EXPECT_DOUBLE_EQ(p.model.MangTang[5].ToaDo, 16.8);
}

TEST_F(NewProject, AxisNamingDialogRefusesAnEmptyStartAndStoresTheSettings) {
    TfrmTusinhtrucKT f(nho.TenTruc);
    f.show();
    child<QLineEdit>(&f, "Ed_tenX")->setText(QString());
    child<QPushButton>(&f, "BtnOK")->click();
    EXPECT_EQ(m_rec.messages().size(), 1u);
    EXPECT_NE(f.result(), QDialog::Accepted);
    child<QLineEdit>(&f, "Ed_tenX")->setText(QStringLiteral("3"));
    child<QRadioButton>(&f, "RadioT")->setChecked(true);
    child<QPushButton>(&f, "BtnOK")->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(nho.TenTruc.TenTrucXBatDau, "3");
    // RadioT reverses the X direction only; Y keeps counting upwards.
    EXPECT_FALSE(nho.TenTruc.TrucXTangDan);
    EXPECT_TRUE(nho.TenTruc.TrucYTangDan);
    test::grabTo(&f, "TfrmTusinhtrucKT");
}

TEST_F(NewProject, GridOnlyGenerationBuildsAxesStoreysAndBothViews) {
    auto f = open();
    child<QRadioButton>(f.get(), "RadioCds0")->setChecked(true);
    set(f.get(), "Ed_bX", "11");
    ok(f.get());
    ASSERT_EQ(f->result(), QDialog::Accepted);
    // The host is declared before the views, so it is destroyed after them.
    RecordingViewHost host;
    ModelViews views(p, host);
    bool menus = false;
    NewProjectContext c{p, nho, span, &views, 250, [&menus] { menus = true; }, nullptr};
    ASSERT_TRUE(SinhSoDoCongTrinhMoi(c, *f));
    EXPECT_TRUE(menus);
    EXPECT_TRUE(p.model.MangNut.empty());
    // Eleven bays make twelve axes, enough to check that the numbering goes on to two digits:
    // index 9 is axis "10".
    EXPECT_EQ(p.model.MangTrucX[9].TenKT, "10");
    ASSERT_NE(views.DoHoa(), nullptr);
    EXPECT_EQ(views.DoHoa()->Cp.Plane, "XY");
    EXPECT_GT(views.Vdraw3D().document().count(), 0);
    EXPECT_GT(views.Vdraw2D().document().count(), 0);
}

} // namespace
} // namespace kp::input
