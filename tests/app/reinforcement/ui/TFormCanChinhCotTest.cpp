// "Căn chỉnh cột": the controls, the edits enabled with their "Người dùng nhập", the decimals of the length
// unit, the choice read back after OK and the refused offsets.

#include "app/reinforcement/ui/TFormCanChinhCot.h"
#include "app/input/DialogConventions.h"
#include "platform/ui/Notifier.h"
#include "platform/ui/RecordingNotifier.h"

#include "../../input/DialogTestSupport.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kp {
namespace {

using input::test::child;

// Drives TFormCanChinhCot through its child widgets, found by object name, and reads the outcome
// from result() and CanChinh(). The tests build a fresh dialog for every scenario, choose the
// radio buttons first, because an edit takes part only while its own "Người dùng nhập" is chosen,
// then type and click a button. What the dialog reports goes to the fixture's recorder instead of
// the screen, so a refusal is checked by its count, its text and the edit that gets the focus.
class CanChinhCotDialog : public ::testing::Test {
protected:
    // Qt needs the application object before the first widget is constructed, and the test bodies
    // construct their dialogs after this.
    void SetUp() override { input::test::ensureApplication(); }
    QRadioButton* rad(QWidget* d, const char* name) { return child<QRadioButton>(d, name); }
    QLineEdit* edit(QWidget* d, const char* name) { return child<QLineEdit>(d, name); }
    ui::RecordingNotifier rec;
    // Declared after rec because it holds a reference to it: members are destroyed in reverse
    // order, so the scope ends while the recorder still exists.
    ui::ScopedNotifier scope{rec};
};

TEST_F(CanChinhCotDialog, ShowsTheControlsWithTheirTextsAndDefaults) {
    TFormCanChinhCot d("M");
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Căn chỉnh cột"));
    struct Ten {
        const char* name;
        const char* text;
    };
    const Ten nut[] = {{"RadDungTam", "Đúng tâm"},          {"RadCanMepTrai", "Trùng mép trái cột"},
                       {"RadCanMepPhai", "Trùng mép phải cột"}, {"RadNguoiDung", "Người dùng nhập"},
                       {"RadDungTam1", "Đúng tâm"},         {"RadCanMepTrai1", "Trùng mép trên cột"},
                       {"RadCanMepPhai1", "Trùng mép dưới cột"}, {"RadNguoiDung1", "Người dùng nhập"}};
    for (const Ten& t : nut) {
        if (QRadioButton* r = rad(&d, t.name)) {
            EXPECT_EQ(r->text(), QString::fromUtf8(t.text)) << t.name;
        }
    }
    // Both "Đúng tâm" buttons are checked at once, which is possible only if the four b1 buttons
    // and the four h1 buttons exclude each other separately.
    EXPECT_TRUE(rad(&d, "RadDungTam")->isChecked());
    EXPECT_TRUE(rad(&d, "RadDungTam1")->isChecked());
    QStringList titles;
    // The titles are gathered first and then looked up, so neither the order of the boxes nor an
    // additional box matters.
    for (const QGroupBox* g : d.findChildren<QGroupBox*>()) titles << g->title();
    for (const char* t : {"Thông số chi tiết", "Lệch trục kiến trúc (b1)", "Lệch trục kiến trúc (h1)", "Ảnh minh họa"})
        EXPECT_TRUE(titles.contains(QString::fromUtf8(t))) << t;
    for (const char* e : {"TxtLechKT", "TxtLechKT1"}) {
        EXPECT_EQ(edit(&d, e)->text(), "0") << e;
        EXPECT_FALSE(edit(&d, e)->isEnabled()) << e;
    }
    // text() keeps the "&" that marks the shortcut letter, so the expected strings must carry it
    // as well.
    EXPECT_EQ(child<QPushButton>(&d, "Bt_DongY")->text(), QStringLiteral("Đồ&ng ý"));
    EXPECT_EQ(child<QPushButton>(&d, "Bt_Huybo")->text(), QStringLiteral("&Hủy bỏ"));
    EXPECT_EQ(child<QPushButton>(&d, "Bt_TroGiup")->text(), QStringLiteral("&Trợ giúp"));
}

TEST_F(CanChinhCotDialog, EachEditFollowsItsOwnUserChoice) {
    TFormCanChinhCot d("M");
    rad(&d, "RadNguoiDung")->setChecked(true);
    EXPECT_TRUE(edit(&d, "TxtLechKT")->isEnabled());
    EXPECT_FALSE(edit(&d, "TxtLechKT1")->isEnabled());
    rad(&d, "RadNguoiDung1")->setChecked(true);
    EXPECT_TRUE(edit(&d, "TxtLechKT1")->isEnabled());
    // Leaving the user choice in the b1 set must disable only the b1 edit; the h1 edit was enabled
    // just before and has to stay so.
    rad(&d, "RadCanMepPhai")->setChecked(true);
    EXPECT_FALSE(edit(&d, "TxtLechKT")->isEnabled());
    EXPECT_TRUE(edit(&d, "TxtLechKT1")->isEnabled());
}

TEST_F(CanChinhCotDialog, OkGivesTheChoicesAndTheTypedValues) {
    TFormCanChinhCot d("mm");
    rad(&d, "RadNguoiDung")->setChecked(true);
    input::test::typeInto(edit(&d, "TxtLechKT"), "-150");
    rad(&d, "RadCanMepPhai1")->setChecked(true);
    input::test::click(&d, "Bt_DongY");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(rec.messages().empty());
    // The order is b1 kind, b1 offset, h1 kind, h1 offset. RadCanMepPhai1 gives MepSau, and its
    // offset is 0 because nothing is typed for that side. A negative offset such as -150 is a
    // valid value.
    EXPECT_EQ(d.CanChinh(), (CanChinhCot{KieuCanChinh::NguoiDung, -150, KieuCanChinh::MepSau, 0}));

    TFormCanChinhCot e("M");
    rad(&e, "RadCanMepTrai")->setChecked(true);
    rad(&e, "RadNguoiDung1")->setChecked(true);
    input::test::typeInto(edit(&e, "TxtLechKT1"), "0.125");
    input::test::click(&e, "Bt_DongY");
    EXPECT_EQ(e.result(), QDialog::Accepted);
    // The mirrored case: a fixed kind on b1 and a typed offset on h1. 0.125 has three decimals,
    // which the edit accepts in metres, and is exact in binary, so comparing with == holds.
    EXPECT_EQ(e.CanChinh(), (CanChinhCot{KieuCanChinh::MepTruoc, 0, KieuCanChinh::NguoiDung, 0.125}));
}

// The decimals the two edits accept by length unit (a point in whole units stays as typed, for OK to read);
// a typed "," is the decimal point.
TEST_F(CanChinhCotDialog, DecimalsFollowTheLengthUnit) {
    struct Ca {
        const char* unit;
        const char* typed;
        const char* shown;
    };
    // A decimal too many is dropped, not rounded up: 2.55 in cm shows 2.5, and 1.2345 in M shows
    // 1.234. The unit is given in upper and lower case, and the last row types a comma and expects
    // a point.
    const Ca ca[] = {{"CM", "2.5", "2.5"},     {"cm", "2.55", "2.5"},   {"MM", "2.5", "2.5"},
                     {"M", "1.2345", "1.234"}, {"INCH", "2.5", "2.5"}, {"CM", "3,5", "3.5"}};
    for (const Ca& t : ca) {
        TFormCanChinhCot d(t.unit);
        // Both user choices are switched on before typing so that the two edits are enabled and
        // can be tried with the same text.
        rad(&d, "RadNguoiDung")->setChecked(true);
        rad(&d, "RadNguoiDung1")->setChecked(true);
        for (const char* e : {"TxtLechKT", "TxtLechKT1"}) {
            input::test::typeInto(edit(&d, e), QString::fromUtf8(t.typed));
            EXPECT_EQ(edit(&d, e)->text(), QString::fromUtf8(t.shown)) << t.unit << " " << t.typed << " " << e;
        }
    }
    TFormCanChinhCot d("CM");
    rad(&d, "RadNguoiDung")->setChecked(true);
    input::test::typeInto(edit(&d, "TxtLechKT"), "2.5");
    input::test::click(&d, "Bt_DongY");
    EXPECT_EQ(d.CanChinh().LechKT, 2.5);
}

// The codes -1, -2, -3 and a text that is no number are refused at their edit; the dialog stays open.
TEST_F(CanChinhCotDialog, RefusesCodesAndNonNumbersAtTheirEdit) {
    // "-1.0" is there because the comparison is by value: another spelling of a code is refused
    // too. "-" can be typed as the start of a negative number, so it is caught only when OK reads
    // the edit.
    const struct {
        const char* edit;
        const char* radio;
        const char* typed;
        const char* message;
    } ca[] = {{"TxtLechKT", "RadNguoiDung", "-2", "Độ lệch trục không được bằng -1, -2 hoặc -3."},
              {"TxtLechKT1", "RadNguoiDung1", "-1.0", "Độ lệch trục không được bằng -1, -2 hoặc -3."},
              {"TxtLechKT", "RadNguoiDung", "-3", "Độ lệch trục không được bằng -1, -2 hoặc -3."},
              {"TxtLechKT1", "RadNguoiDung1", "-", input::GiaTriNhapLoi}};
    for (const auto& t : ca) {
        // The recorder is shared by all rows; without clearing it, the count of one message below
        // would include those of earlier rows.
        rec.clear();
        TFormCanChinhCot d("M");
        rad(&d, t.radio)->setChecked(true);
        input::test::typeInto(edit(&d, t.edit), QString::fromUtf8(t.typed));
        input::test::click(&d, "Bt_DongY");
        EXPECT_EQ(d.result(), 0) << t.typed;
        ASSERT_EQ(rec.messages().size(), 1u) << t.typed;
        EXPECT_TRUE(rec.contains(t.message)) << rec.messages()[0].text;
        EXPECT_TRUE(input::test::focused(edit(&d, t.edit))) << t.typed;
        // A default CanChinhCot shows that the choices are handed over only once every check has
        // passed, although a radio button had already been changed.
        EXPECT_EQ(d.CanChinh(), CanChinhCot{}) << "nothing confirmed";
    }
    // A code in an edit that is not in use is not read.
    rec.clear();
    TFormCanChinhCot d("M");
    rad(&d, "RadNguoiDung")->setChecked(true);
    input::test::typeInto(edit(&d, "TxtLechKT"), "-2");
    // The order matters: the code is typed while the edit is in use, and only then does this
    // choice take it out of use with the text already entered.
    rad(&d, "RadDungTam")->setChecked(true);
    input::test::click(&d, "Bt_DongY");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(rec.messages().empty());
}

TEST_F(CanChinhCotDialog, CancelRejects) {
    TFormCanChinhCot d("M");
    rad(&d, "RadCanMepTrai")->setChecked(true);
    input::test::click(&d, "Bt_Huybo");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // The left edge was chosen before cancelling, so equality with the default shows that the
    // choice was dropped.
    EXPECT_EQ(d.CanChinh(), CanChinhCot{});
}

TEST_F(CanChinhCotDialog, Grab) {
    const char* dir = std::getenv("KP_GRAB_DIR");
    // The picture is made on request only: GTEST_SKIP returns from the test here, and it is
    // reported as skipped, not passed.
    if (!dir) GTEST_SKIP() << "KP_GRAB_DIR not set";
    TFormCanChinhCot d("CM");
    rad(&d, "RadCanMepTrai")->setChecked(true);
    rad(&d, "RadNguoiDung1")->setChecked(true);
    input::test::typeInto(edit(&d, "TxtLechKT1"), "12.5");
    d.show();
    // Lets the pending layout and paint events run, so the picture shows the dialog at its final
    // layout.
    QApplication::processEvents();
    // save() returns false when the file cannot be written, and it creates no directory, so
    // KP_GRAB_DIR must name an existing one.
    EXPECT_TRUE(d.grab().save(QString::fromLocal8Bit(dir) + "/TFormCanChinhCot.png"));
}

} // namespace
} // namespace kp
