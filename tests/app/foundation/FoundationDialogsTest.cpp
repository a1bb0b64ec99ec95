// The list window of the foundation catalogues and the isolated-footing, strip-footing and tie-beam
// dialogs, driven through their controls (found by name) on the sample project saved in a working
// database made from the template; saved tables checked with the sqlite3 shell and read back.

#include "app/foundation/TFormDNDanhSachMong.h"
#include "app/foundation/TFormThemDNMongBang.h"
#include "app/foundation/TFormThemDNMongDon.h"
#include "app/foundation/TFormThemTDGiang.h"
#include "app/project/io/ProjectReader.h"

#include "../input/InputTestSupport.h"
#include "HostileValues.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

#include <cmath>
#include <memory>
#include <cstdlib>

namespace kp::foundation {
namespace {

using namespace kp::input::test;

// Opens the add and edit dialogs directly, or behind a list window, types into boxes looked up by
// object name, and checks what comes back from the accept. The helpers below shorten that path:
// text and set reach line edits, check and checked reach radio buttons, accepted runs the dialog's
// own validation, and f() hands out the project's catalogues. An accepted dialog yields its record
// through banGhi(), while a refused one leaves a message in m_rec. Two pieces of state link one
// dialog to the next: nho, the sizes and options remembered for the next add, and project, which
// the list windows change on OK. Tests that save go on to compare the stored columns and a fresh
// read with project.
class FoundationDialogs : public kp::input::test::InputTest {
protected:
    // Writes a picture only when KP_GRAB_DIR is set, but adjustSize runs either way and may resize
    // the widget. A check of the window's size therefore has to come before the call.
    void grab(QWidget* w, const char* name) {
        w->adjustSize();
        const char* out = std::getenv("KP_GRAB_DIR");
        if (out) w->grab().save(QString(out) + "/" + name);
    }
    static QString text(QWidget* d, const char* name) { return child<QLineEdit>(d, name)->text(); }
    static void set(QWidget* d, const char* name, const QString& t) { child<QLineEdit>(d, name)->setText(t); }
    static void check(QWidget* d, const char* name) { child<QRadioButton>(d, name)->click(); }
    static bool checked(QWidget* d, const char* name) { return child<QRadioButton>(d, name)->isChecked(); }
    // Calls accept() without showing the dialog. A refusal returns without closing, so the result
    // stays at its initial 0 and the same dialog can be corrected and tried again. Once an accept
    // succeeds the result stays Accepted, so a success has to be the last try on a dialog.
    bool accepted(QDialog& d) {
        d.accept();
        return d.result() == QDialog::Accepted;
    }
    // Reads into a new ProjectTables, so nothing held in project can hide a value that was not
    // written. EXPECT is used because ASSERT needs a function returning void; after a failed read
    // the caller gets whatever was filled in.
    ProjectTables readBack() {
        ReaderSettings s;
        s.TepHeThong = heThong;
        ProjectTables p;
        EXPECT_TRUE(DocCongTrinh(p, workDb, false, s));
        return p;
    }
    // Returns a reference: a list window built on f() changes the project's own catalogues, which
    // is what the round-trip tests then save.
    FoundationLists& f() { return project.foundations; }
};

// ---- isolated footing ------------------------------------------------------------------------------

TEST_F(FoundationDialogs, IsolatedFootingFirstAddShowsTheStartValuesByUnit) {
    // shown runs parallel to names below: entry i is the text expected in box names[i].
    struct Case {
        const char* unit;
        std::vector<QString> shown;
    };
    const char* names[] = {"TxtXM", "TxtYM", "TxtCotDayMong", "TxtCotSanNen", "TxtDLopLot", "TxtH", "TxtH1"};
    // The remembered sizes are in metres and are converted for display. The 1.8 kept for TxtXM
    // shows as 1800 in a millimetre project and as 1.800, with three decimals, in a metre project.
    for (const Case& c : {Case{"MM", {"1800", "1200", "-1200", "-450", "100", "350", "200"}},
                          Case{"M", {"1.800", "1.200", "-1.200", "-0.450", "0.100", "0.350", "0.200"}}}) {
        // std::nullopt opens the dialog as an add, where a record would open it as an edit. The
        // list holds the names already taken.
        TFormThemDNMongDon d(std::nullopt, {"M1"}, false, c.unit, nho.DLFormThemDNMongDon);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Thêm định nghĩa móng đơn"));
        for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(text(&d, names[i]), c.shown[i]) << names[i];
        EXPECT_EQ(child<QComboBox>(&d, "CbDKX")->currentText(), "12");
        EXPECT_EQ(child<QComboBox>(&d, "CbKCY")->currentText(), "150");
        EXPECT_TRUE(checked(&d, "RadDungTamX"));
        // The user's offset box is open only while the matching "NguoiDung" option is chosen, and
        // the start option is the centred one.
        EXPECT_FALSE(child<QLineEdit>(&d, "TxtNguoiDungX")->isEnabled());
        EXPECT_FALSE(child<QComboBox>(&d, "CbMacBT")->isEnabled());
        if (std::string(c.unit) == "MM") grab(&d, "TFormThemDNMongDon.png");
    }
}

// One dialog is corrected step by step, so each refusal shows which check comes next: missing
// name, X, Y, unreadable number, and last the duplicate name. Moving a check in the dialog breaks
// this test even if each message is still right.
TEST_F(FoundationDialogs, IsolatedFootingRefusalsInTheirOrder) {
    TFormThemDNMongDon d(std::nullopt, {"M1", "CAP"}, false, "M", nho.DLFormThemDNMongDon);
    EXPECT_FALSE(accepted(d));
    EXPECT_EQ(m_rec.count("Bạn chưa nhập tên móng"), 1);
    set(&d, "TxtTenMong", "m1");
    set(&d, "TxtXM", "0");
    EXPECT_FALSE(accepted(d));
    EXPECT_EQ(m_rec.count("X móng không đuợc nhỏ hơn hoặc bằng 0"), 1);
    EXPECT_TRUE(focused(child<QLineEdit>(&d, "TxtXM")));
    set(&d, "TxtXM", "2");
    set(&d, "TxtYM", "-1");
    EXPECT_FALSE(accepted(d));
    EXPECT_EQ(m_rec.count("Y móng không đuợc nhỏ hơn hoặc bằng 0"), 1);
    EXPECT_TRUE(focused(child<QLineEdit>(&d, "TxtYM")));
    set(&d, "TxtYM", "1.5");
    set(&d, "TxtH", ".");
    EXPECT_FALSE(accepted(d));
    EXPECT_TRUE(m_rec.contains(kp::input::GiaTriNhapLoi));
    EXPECT_TRUE(focused(child<QLineEdit>(&d, "TxtH")));
    set(&d, "TxtH", "0.4");
    EXPECT_FALSE(accepted(d));
    // The clash was there from the moment "m1" was typed, yet it is reported only after the sizes
    // pass. It also shows that names are compared without regard to case, since the taken name is
    // "M1".
    EXPECT_EQ(m_rec.count("Tên móng đã tồn tại\rVui lòng nhập tên khác"), 1);
    EXPECT_EQ(nho.DLFormThemDNMongDon.TxtXM, 1.8); // nothing remembered by a refusal
    set(&d, "TxtTenMong", "MD2");
    check(&d, "RadCanMepDuoi");
    EXPECT_TRUE(accepted(d));
    EXPECT_EQ(d.banGhi().Ten, "MD2");
    // This option puts the offset at minus half the Y size: the 1.5 typed above gives -0.75.
    EXPECT_DOUBLE_EQ(d.banGhi().DolechY, -0.75);
    // The next add opens on the remembered option and sizes.
    TFormThemDNMongDon next(std::nullopt, {"M1"}, false, "M", nho.DLFormThemDNMongDon);
    EXPECT_TRUE(checked(&next, "RadCanMepDuoi"));
    EXPECT_EQ(text(&next, "TxtXM"), "2.000");
}

// The footing's numbers at their edges (metres): plan sizes above 0 up to a section's 10 m, heights up to
// 10 m with the upper step H1 within the height H, levels within 100 m of ±0.00. Each value is taken, or refused
// naming its box and range with nothing made or remembered.
TEST_F(FoundationDialogs, IsolatedFootingSizesAreBoundedAndItsStepStaysWithinItsHeight) {
    // Each case changes one box of an otherwise valid footing, so a refusal can only come from
    // that box.
    struct Case {
        const char* box;
        const char* value;
        const char* refusal; // a part of the message; nullptr: taken
    };
    // The plan sizes have an open lower end: 0 and -0 are refused, while 1e-9 is taken. H1 is
    // closed at the top: with H at 0.35, an H1 of 0.35 passes and 0.9 is refused with both numbers
    // in the message. NaN counts as unreadable text, not as a number out of range.
    const Case cases[] = {
        {"TxtXM", "1e300", "X móng phải lớn hơn 0 và nhỏ hơn hoặc bằng 10 m"},
        {"TxtXM", "9999", "X móng phải lớn hơn 0 và nhỏ hơn hoặc bằng 10 m"},
        {"TxtXM", "0", "X móng không đuợc nhỏ hơn hoặc bằng 0"},
        {"TxtXM", "-0", "X móng không đuợc nhỏ hơn hoặc bằng 0"},
        {"TxtXM", "1e-9", nullptr},
        {"TxtXM", "260", "X móng phải lớn hơn 0 và nhỏ hơn hoặc bằng 10 m"},
        {"TxtXM", "NaN", kp::input::GiaTriNhapLoi},
        {"TxtYM", "260", "Y móng phải lớn hơn 0 và nhỏ hơn hoặc bằng 10 m"},
        {"TxtH", "260", "Chiều cao H phải từ 0 đến 10 m"},
        {"TxtDLopLot", "1e300", "D lớp lót phải từ 0 đến 10 m"},
        {"TxtCotDayMong", "-1e300", "Cốt đáy móng phải từ -100 đến 100 m"},
        {"TxtCotSanNen", "260", "Cốt san nền phải từ -100 đến 100 m"},
        {"TxtCotSanNen", "-2.5", nullptr},
        {"TxtH1", "0.9", "Chiều cao H1 (0.9 m) phải nhỏ hơn hoặc bằng Chiều cao H (0.35 m)"},
        {"TxtH1", "0.35", nullptr},
        {"TxtH1", "NaN", kp::input::GiaTriNhapLoi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " <- " + c.value);
        m_rec.clear();
        // Kept because an accepted add overwrites the remembered values, which the next case's
        // dialog would then open on.
        const TDLFormThemDNMongDon before = nho.DLFormThemDNMongDon;
        TFormThemDNMongDon d(std::nullopt, {"M1"}, false, "M", nho.DLFormThemDNMongDon);
        set(&d, "TxtTenMong", "MD");
        set(&d, "TxtH", "0.35");
        set(&d, c.box, QString::fromUtf8(c.value));
        // H is filled in before the case's own box, so the H1 cases have a known height to be
        // compared with and the TxtH case can still replace it.
        const bool ok = accepted(d);
        if (!c.refusal) {
            EXPECT_TRUE(ok) << (m_rec.messages().empty() ? "" : m_rec.messages()[0].text);
            // Without this, the accepted width of 1e-9 would be the start value of the cases after
            // it, and they could be refused for the wrong box.
            nho.DLFormThemDNMongDon = before;
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(test::namesRefusal(m_rec, c.refusal));
        EXPECT_TRUE(focused(child<QLineEdit>(&d, c.box)));
        // An empty name in banGhi() shows that the refusal came before any record was built.
        EXPECT_TRUE(d.banGhi().Ten.empty());
        EXPECT_EQ(nho.DLFormThemDNMongDon.TxtXM, before.TxtXM);
        EXPECT_EQ(nho.DLFormThemDNMongDon.TxtH1, before.TxtH1);
    }
}

// The bar spacings ("Khoảng cách", mm) from the program's smallest spacing of bars (10 mm) up to a section's
// 10 m, and the levels within 100 m of ±0.00 in the project's unit, with the values at the edges: each is
// refused naming its box and range, nothing made; or taken as the number typed and stored in the unit.
TEST_F(FoundationDialogs, IsolatedFootingSpacingsAndLevelsAreBoundedByName) {
    struct Case {
        const char* unit;
        const char* box;
        const char* value;
        const char* refusal; // a part of the message; nullptr: taken
        // Spacings are typed in millimetres in any project, but stored in its unit: 150,5 in a
        // metre project becomes 0.1505, and 10 in a millimetre project stays 10.
        double stored;       // in the project's unit
    };
    constexpr const char* loi = kp::input::GiaTriNhapLoi;
    // A comma is read as the decimal sign, so "1,5" is 1.5 mm and falls below the 10 mm minimum,
    // while "150,5" is accepted. The limits on levels follow the project's unit: 100 m is 10000 in
    // centimetres, so -10001 is just outside. A negative spacing gets the message about negative
    // numbers, not the one with the range.
    const Case cases[] = {
        {"M", "CbKCX", "1e300", "Khoảng cách thép phương X phải từ 10 đến 10000 mm", 0},
        {"M", "CbKCX", "-1e300", "không được âm", 0},
        {"M", "CbKCX", "0", "Khoảng cách thép phương X phải từ 10 đến 10000 mm", 0},
        {"M", "CbKCX", "-0", "Khoảng cách thép phương X phải từ 10 đến 10000 mm", 0},
        {"M", "CbKCX", "1e-9", "Khoảng cách thép phương X phải từ 10 đến 10000 mm", 0},
        {"M", "CbKCX", "NaN", loi, 0},
        {"M", "CbKCX", "1,5", "Khoảng cách thép phương X phải từ 10 đến 10000 mm", 0},
        {"M", "CbKCX", "150,5", nullptr, 0.1505},
        {"M", "CbKCY", "1e300", "Khoảng cách thép phương Y phải từ 10 đến 10000 mm", 0},
        {"M", "CbKCY", "1e-9", "Khoảng cách thép phương Y phải từ 10 đến 10000 mm", 0},
        {"MM", "CbKCY", "10", nullptr, 10},
        {"M", "TxtCotDayMong", "1e300", "Cốt đáy móng phải từ -100 đến 100 m", 0},
        {"M", "TxtCotDayMong", "-1e300", "Cốt đáy móng phải từ -100 đến 100 m", 0},
        {"M", "TxtCotDayMong", "0", nullptr, 0},
        {"M", "TxtCotDayMong", "-0", nullptr, 0},
        {"M", "TxtCotDayMong", "1e-9", nullptr, 1e-9},
        {"M", "TxtCotDayMong", "NaN", loi, 0},
        {"M", "TxtCotDayMong", "-1,5", nullptr, -1.5},
        {"M", "TxtCotDayMong", "260", "Cốt đáy móng phải từ -100 đến 100 m", 0},
        {"CM", "TxtCotDayMong", "-10001", "Cốt đáy móng phải từ -10000 đến 10000 cm", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.box + " <- " + c.value);
        m_rec.clear();
        // A local set of remembered values for each case, so an accepted one has nothing to put
        // back afterwards.
        TDLFormThemDNMongDon nhoMong;
        TFormThemDNMongDon d(std::nullopt, {"M1"}, false, c.unit, nhoMong);
        set(&d, "TxtTenMong", "MD");
        // rfind with position 0 tests for a prefix: names starting with "Cb" are combo boxes, the
        // rest line edits. The spacing combos must stay editable, because setCurrentText on a
        // fixed list ignores text that is not among its items.
        if (std::string(c.box).rfind("Cb", 0) == 0)
            child<QComboBox>(&d, c.box)->setCurrentText(QString::fromUtf8(c.value));
        else
            set(&d, c.box, QString::fromUtf8(c.value));
        const bool ok = accepted(d);
        if (!c.refusal) {
            // ASSERT ends the test here, since reading the record after a refusal would only add
            // misleading failures.
            ASSERT_TRUE(ok) << (m_rec.messages().empty() ? "" : m_rec.messages()[0].text);
            const TMongDon_Coc& m = d.banGhi();
            // The final branch stands for the level box. A case added for another box needs its
            // own branch, or it would be compared with CotDayMong.
            const double v = std::string(c.box) == "CbKCX"   ? m.KCThepX
                             : std::string(c.box) == "CbKCY" ? m.KCThepY
                                                             : m.CotDayMong;
            // The tolerance allows for rounding in the change from millimetres, yet is small
            // enough to tell the stored 1e-9 from 0.
            EXPECT_NEAR(v, c.stored, 1e-12);
            // -0 compares equal to 0, so the check above cannot see it. A typed "-0" must be
            // stored as plain 0, without the sign.
            EXPECT_FALSE(std::signbit(v) && c.stored == 0);
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(test::namesRefusal(m_rec, c.refusal));
        EXPECT_TRUE(d.banGhi().Ten.empty());
    }
}

// The third argument is true here, together with an empty list of names. The add succeeds with
// 2500, but the next dialog still opens on 1800, so the accepted sizes did not reach nho. The
// strip footing behaves differently: its first add is remembered.
TEST_F(FoundationDialogs, IsolatedFootingTheFirstIntoAnEmptyListIsNotRemembered) {
    TFormThemDNMongDon d(std::nullopt, {}, true, "MM", nho.DLFormThemDNMongDon);
    set(&d, "TxtTenMong", "M1");
    set(&d, "TxtXM", "2500");
    EXPECT_TRUE(accepted(d));
    EXPECT_DOUBLE_EQ(d.banGhi().XMong, 2500);
    TFormThemDNMongDon next(std::nullopt, {"M1"}, false, "MM", nho.DLFormThemDNMongDon);
    EXPECT_EQ(text(&next, "TxtXM"), "1800");
}

// The record mixes two kinds of offset. X has option 2, the right edge, whose offset is half the
// width (1.8 / 2 = 0.9), and Y has option 3, a value typed by the user (0.25). The options must
// come back as the right radio buttons, and accepting must rebuild the same numbers.
TEST_F(FoundationDialogs, IsolatedFootingEditShowsTheEntryAndAnUnchangedEditKeepsIt) {
    TMongDon_Coc m;
    m.KieuMongDon = true;
    m.Ten = "M1";
    m.XMong = 1.8;
    m.YMong = 1.2;
    m.LechTrucX = 2;
    m.DolechX = 0.9;
    m.LechTrucY = 3;
    m.DolechY = 0.25;
    m.DKThepX = 14;
    m.DKThepY = 12;
    // Kept in the project's unit, metres here, while the combo shows millimetres: 0.15 has to
    // appear as 150.
    m.KCThepX = 0.15;
    m.KCThepY = 0.2;
    TFormThemDNMongDon d(m, {"M2"}, false, "M", nho.DLFormThemDNMongDon);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Sửa định nghĩa móng đơn"));
    EXPECT_TRUE(checked(&d, "RadCanMepPhai"));
    // The offset is not 0, yet the box stays closed, because 0.9 belongs to the edge option and
    // was not typed by the user.
    EXPECT_FALSE(child<QLineEdit>(&d, "TxtNguoiDungX")->isEnabled());
    EXPECT_TRUE(checked(&d, "RadNguoiDungY"));
    EXPECT_TRUE(child<QLineEdit>(&d, "TxtNguoiDungY")->isEnabled());
    EXPECT_EQ(text(&d, "TxtNguoiDungY"), "0.25");
    EXPECT_EQ(child<QComboBox>(&d, "CbKCX")->currentText(), "150");
    EXPECT_EQ(child<QComboBox>(&d, "CbDKX")->currentText(), "14");
    EXPECT_TRUE(accepted(d));
    // Compares whole records, so a field the dialog drops or rounds on its way through the boxes
    // fails here, even one that is not looked at above.
    EXPECT_EQ(d.banGhi(), m);
    // "Căn trái cột" confirmed without change keeps option 1 and -XMong/2.
    m.LechTrucX = 1;
    m.DolechX = -0.9;
    TFormThemDNMongDon left(m, {}, false, "M", nho.DLFormThemDNMongDon);
    EXPECT_TRUE(accepted(left));
    EXPECT_EQ(left.banGhi().LechTrucX, 1);
    EXPECT_DOUBLE_EQ(left.banGhi().DolechX, -0.9);
    EXPECT_EQ(nho.DLFormThemDNMongDon.LechTrucX, 0); // edits remember nothing
}

// ---- strip footing ---------------------------------------------------------------------------------

TEST_F(FoundationDialogs, StripFootingFirstAddAndRememberedUserValue) {
    const char* names[] = {"TxtRongM", "TxtCaoM", "TxtH1", "TxtCotDayMong", "TxtCotSanNen",
                           "TxtDLopLot", "TxtBc", "TxtHc", "Txth2", "txtb2"};
    // Start values in millimetres, in the same order as names. The loop below relies on both
    // arrays having ten entries.
    const QString shown[] = {"330", "500", "900", "-1300", "-450", "100", "1200", "300", "150", "50"};
    {
        TFormThemDNMongBang d(std::nullopt, {}, "MM", nho.DLFormThemDNMongBang);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Thêm định nghĩa móng băng"));
        for (int i = 0; i < 10; ++i) EXPECT_EQ(text(&d, names[i]), shown[i]) << names[i];
        grab(&d, "TFormThemDNMongBang.png");
        set(&d, "TxtTenMong", "MB1");
        // Choosing the user option has to open its box and also move the focus there, so the value
        // can be typed at once.
        check(&d, "RadNguoiDungBct");
        EXPECT_TRUE(child<QLineEdit>(&d, "TxtNguoiDungBct")->isEnabled());
        EXPECT_TRUE(focused(child<QLineEdit>(&d, "TxtNguoiDungBct")));
        set(&d, "TxtNguoiDungBct", "200");
        check(&d, "RadTrungMepPhaiTKT");
        EXPECT_TRUE(accepted(d)); // the first strip footing into an empty list is remembered too
        EXPECT_DOUBLE_EQ(d.banGhi().DolechBct, 200);
        // This offset is the full width of 330, where the isolated footing's edge options use
        // half. It is counted from an edge: the centred option stores half the width, as the
        // centimetre round trip below shows with 16.5 for a width of 33.
        EXPECT_DOUBLE_EQ(d.banGhi().DolechTKT, 330);
        EXPECT_DOUBLE_EQ(d.banGhi().KCThepCanh, 150);
    }
    // The 200 typed in a millimetre project is remembered as 0.2 m, so it can be shown in whatever
    // unit the next dialog uses.
    EXPECT_DOUBLE_EQ(nho.DLFormThemDNMongBang.TxtNguoiDungBct, 0.2);
    TFormThemDNMongBang next(std::nullopt, {"MB1"}, "MM", nho.DLFormThemDNMongBang);
    EXPECT_EQ(text(&next, "TxtNguoiDungBct"), "200");
    EXPECT_TRUE(checked(&next, "RadNguoiDungBct"));
    EXPECT_TRUE(checked(&next, "RadTrungMepPhaiTKT"));
    set(&next, "TxtTenMong", "mb1");
    EXPECT_FALSE(accepted(next));
    EXPECT_EQ(m_rec.count("Tên móng đã tồn tại\rVui lòng nhập tên khác"), 1);
}

TEST_F(FoundationDialogs, StripFootingRefusesAnEmptySpacingAndAnUnreadableSizeWritingNothing) {
    // A copy of the sample project's first strip footing. It has a user offset of 0.1, which the
    // last step of this test replaces through another option.
    TMongBang m = f().DsMongBang.at(0);
    TFormThemDNMongBang d(m, {"MB2"}, "M", nho.DLFormThemDNMongBang);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Sửa định nghĩa móng băng"));
    EXPECT_TRUE(checked(&d, "RadNguoiDungTKT"));
    EXPECT_EQ(text(&d, "TxtNguoiDungTKT"), "0.1");
    // An empty spacing has its own message, apart from the one for text that cannot be read as a
    // number.
    child<QComboBox>(&d, "CbKCThepCanhM")->setCurrentText("");
    EXPECT_FALSE(accepted(d));
    EXPECT_EQ(m_rec.count("Bạn chưa nhập khoảng cách bố trí thép cánh móng"), 1);
    child<QComboBox>(&d, "CbKCThepCanhM")->setCurrentText("200");
    set(&d, "TxtHc", ".");
    EXPECT_FALSE(accepted(d));
    EXPECT_TRUE(m_rec.contains(kp::input::GiaTriNhapLoi));
    // Compared with a default record, so it would also catch a dialog that fills in some fields
    // before it reaches the unreadable one.
    EXPECT_EQ(d.banGhi(), TMongBang{}); // no record built
    set(&d, "TxtHc", "-0.1"); // a negative size is refused by its box's name, typed or pasted
    EXPECT_FALSE(accepted(d));
    EXPECT_EQ(m_rec.count("Cao cánh (Hc) không được âm"), 1);
    EXPECT_TRUE(focused(child<QLineEdit>(&d, "TxtHc")));
    EXPECT_EQ(d.banGhi(), TMongBang{});
    set(&d, "TxtHc", "0.1");
    check(&d, "RadTrungMepPhaiTKT");
    EXPECT_TRUE(accepted(d));
    EXPECT_DOUBLE_EQ(d.banGhi().CaoCanh, 0.1);
    EXPECT_DOUBLE_EQ(d.banGhi().DolechTKT, m.BMong); // the same as an add stores
    EXPECT_EQ(d.banGhi().KieuVL, "BTB20");
}

// ---- tie-beam section ------------------------------------------------------------------------------

TEST_F(FoundationDialogs, TieBeamStepsByUnit) {
    {
        TFormThemTDGiang d(std::nullopt, {}, "CM");
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Thêm định nghĩa tiết diện"));
        EXPECT_EQ(text(&d, "TxtB"), "22");
        EXPECT_EQ(text(&d, "TxtH"), "45");
        // The offset b1 starts at half the width of 22.
        EXPECT_EQ(text(&d, "Txtb1"), "11");
        EXPECT_FALSE(child<QComboBox>(&d, "CbLoaiTD")->isEnabled());
        check(&d, "RadSoBac2");
        auto* grid = child<QTableWidget>(&d, "Grid");
        ASSERT_EQ(grid->rowCount(), 2);
        // Column 0 holds the step's number, column 1 its height and column 2 its width. The sizes
        // start at 10 cm, which the metre dialog below shows as 0.1.
        EXPECT_EQ(grid->item(1, 0)->text(), "2");
        EXPECT_EQ(grid->item(1, 1)->text(), "10");
        EXPECT_EQ(grid->item(1, 2)->text(), "10");
        // The picture's name is kept as a property on the label, so the test can tell which
        // drawing is shown without comparing images.
        EXPECT_EQ(child<QLabel>(&d, "Image1")->property("picture").toString(), "Giang2Bac");
        grab(&d, "TFormThemTDGiang.png");
    }
    TFormThemTDGiang m(std::nullopt, {}, "M");
    check(&m, "RadSoBac1");
    EXPECT_EQ(child<QTableWidget>(&m, "Grid")->item(0, 1)->text(), "0.1");

    TTietDien t;
    t.GiangMong = true;
    t.TenTietDien = "GM1";
    t.Chieurong = 220;
    t.Chieucao = 450;
    t.SoBac = 3;
    // The steps are stored as text joined by "@", heights in Hbac and widths in BBac. Row r of the
    // grid takes part r of both, so the second row shows 150 and 250. SoBac has to agree with the
    // number of parts.
    t.Hbac = "100@150@200";
    t.BBac = "300@250@200";
    TFormThemTDGiang e(t, {}, "MM");
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Sửa định nghĩa tiết diện giằng"));
    auto* grid = child<QTableWidget>(&e, "Grid");
    ASSERT_EQ(grid->rowCount(), 3);
    const QString rows[3][2] = {{"100", "300"}, {"150", "250"}, {"200", "200"}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(grid->item(r, 1)->text(), rows[r][0]);
        EXPECT_EQ(grid->item(r, 2)->text(), rows[r][1]);
    }
    check(&e, "RadSoBac0");
    // Going back to no steps must empty the rows and not just disable the grid. The accepted
    // record then has SoBac 0 and two empty strings, with nothing left of the three old steps.
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_TRUE(accepted(e));
    EXPECT_EQ(e.banGhi().SoBac, 0);
    EXPECT_EQ(e.banGhi().Hbac, "");
    EXPECT_EQ(e.banGhi().BBac, "");
    EXPECT_EQ(e.banGhi().LoaiTietDien, 0);
}

TEST_F(FoundationDialogs, TieBeamStepMessages) {
    // The last argument lists the sections used by members, kept apart from the tie-beam names in
    // the second, because a clash with each kind has its own message.
    TFormThemTDGiang d(std::nullopt, {"GM1"}, "M", nullptr, {"D22x30"});
    EXPECT_FALSE(accepted(d));
    EXPECT_EQ(m_rec.count("Bạn chưa nhập tên tiết diện"), 1);
    set(&d, "TxtTenTD", "GM2");
    check(&d, "RadSoBac1");
    auto* grid = child<QTableWidget>(&d, "Grid");
    grid->item(0, 2)->setText("");
    EXPECT_FALSE(accepted(d));
    EXPECT_EQ(m_rec.count("Kích thước bậc giằng chưa có\rVui lòng nhập lại\rÔ nhập: Đoạn bi của bậc 1"), 1);
    // The refusal also moves the grid to the faulty cell. Column 2 is the width, the one cleared
    // above.
    EXPECT_EQ(grid->currentColumn(), 2);
    grid->item(0, 2)->setText("0");
    EXPECT_FALSE(accepted(d));
    EXPECT_EQ(m_rec.count("Kích thước bậc giằng không nhỏ hơn hoặc bằng 0\rVui lòng nhập lại\r"
                          "Ô nhập: Đoạn bi của bậc 1"),
              1);
    // The step must be valid again before the name checks below, or its message would keep coming
    // in their place.
    grid->item(0, 2)->setText("0.3");
    set(&d, "TxtTenTD", "gm1");
    EXPECT_FALSE(accepted(d));
    EXPECT_EQ(m_rec.count("Tên tiết diện đã tồn tại\rVui lòng nhập tên khác"), 1);
    // A member section's name is refused too: members find their section by name.
    set(&d, "TxtTenTD", "d22X30");
    EXPECT_FALSE(accepted(d));
    EXPECT_EQ(m_rec.count("Tên tiết diện đã là tên của một tiết diện thanh\rVui lòng nhập tên khác"), 1);
    set(&d, "TxtTenTD", "GM2");
    EXPECT_TRUE(accepted(d));
    // The height was never touched and keeps its start value of 0.1; the width is the 0.3 typed
    // after the two refusals.
    EXPECT_EQ(d.banGhi().Hbac, "0.1");
    EXPECT_EQ(d.banGhi().BBac, "0.3");
}

// ---- the list window -------------------------------------------------------------------------------

TEST_F(FoundationDialogs, TheListWindowHostsTheProtocol) {
    std::vector<TMongDon_Coc> before = f().DsMongDon_Coc;
    for (TMongDon_Coc& m : before) m.TenCu = m.Ten; // what opening the list does
    // ds holds the catalogue being edited and the window only drives it. It is declared first so
    // that it outlives the window, which is destroyed before it. hopThoaiMuc supplies the dialogs
    // that the add and edit buttons open.
    DanhSachMong ds(LoaiDanhSach::MongDon, CheDoDanhSach::DinhNghia, f(), project.model, nho.DLFormDNMongDon);
    TFormDNDanhSachMong w(ds, hopThoaiMuc(LoaiDanhSach::MongDon, "M", nho));
    EXPECT_EQ(w.objectName(), "TFormDNMongDon");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Định nghĩa móng đơn"));
    // Checked before grab, whose adjustSize could change it.
    EXPECT_EQ(w.size(), QSize(287, 263));
    auto* list = child<QListWidget>(&w, "LstMongDon");
    ASSERT_EQ(list->count(), 1); // "MD1"; the cap "MC1" is in the other list
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_FALSE(child<QPushButton>(&w, "CmdXoa")->isEnabled()); // placed, and the only line
    grab(&w, "TFormDNMongDon.png");

    // "&Thêm" through the add dialog, then a double click edits the selected line.
    onModal("TFormThemDNMongDon", [](QDialog* d) {
        set(d, "TxtTenMong", "MD2");
        click(d, "Bt_DongY");
    });
    // The handler above has to be registered first: the add dialog is modal, so this call returns
    // only after the handler has filled it in and pressed OK.
    w.CmdThemClick();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 0); // the line selected before
    list->setCurrentRow(1);
    EXPECT_TRUE(child<QPushButton>(&w, "CmdXoa")->isEnabled());
    onModal("TFormThemDNMongDon", [](QDialog* d) {
        EXPECT_EQ(text(d, "TxtTenMong"), "MD2");
        set(d, "TxtTenMong", "MD3");
        click(d, "Bt_DongY");
    });
    emit list->itemDoubleClicked(list->item(1));
    EXPECT_EQ(list->item(1)->text(), "MD3");
    EXPECT_EQ(list->currentRow(), 1);
    // The list already shows MD3, but the window works on its own entries until OK. Cancelling
    // must drop both the added footing and its new name.
    w.reject();
    EXPECT_EQ(f().DsMongDon_Coc, before); // Cancel kept the model

    // The lists without their dialogs yet answer that the function is missing.
    DanhSachMong soil(LoaiDanhSach::NenDat, CheDoDanhSach::DinhNghia, f(), project.model, nho.DLFormDNMongDon);
    TFormDNDanhSachMong p(soil, hopThoaiMuc(LoaiDanhSach::NenDat, "M", nho));
    p.CmdThemClick();
    EXPECT_EQ(m_rec.count("Chức năng này chưa có trong phiên bản hiện tại."), 1);
    // The answer is only a message: the list keeps its two lines and the window can still be used.
    EXPECT_EQ(child<QListWidget>(&p, "LstNenDat")->count(), 2);
}

TEST_F(FoundationDialogs, TieBeamListAssignWithoutSelectionStaysOpen) {
    DanhSachMong ds(LoaiDanhSach::TietDienGiang, CheDoDanhSach::Gan, f(), project.model, nho.DLFormDNMongDon);
    TFormDNDanhSachMong w(ds, hopThoaiMuc(LoaiDanhSach::TietDienGiang, "M", nho));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Gán tiết diện giằng"));
    auto* list = child<QListWidget>(&w, "LstTietDienGiang");
    // Row -1 clears the selection, which is what makes OK refuse to assign.
    list->setCurrentRow(-1);
    click(&w, "Bt_DongY");
    EXPECT_EQ(m_rec.count("Bạn hãy chọn tiết diện giằng cần gán"), 1);
    // A result of 0 means that OK did not accept the window, so it is still there for Cancel
    // below.
    EXPECT_EQ(w.result(), 0);
    click(&w, "Bt_Huybo");
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_TRUE(project.model.DsTietDien2.empty());
}

// ---- round trips -----------------------------------------------------------------------------------

TEST_F(FoundationDialogs, ATieBeamRenamedWhileUsedReachesTheMembersAndItsOffsetIsKept) {
    Model& m = project.model;
    int giang = -1;
    // There is no break, so giang ends on the last tie-beam section. That matches the last line of
    // the list, which is selected further down.
    for (std::size_t i = 0; i < m.DsTietDien.size(); ++i) {
        if (m.DsTietDien[i].GiangMong) giang = static_cast<int>(i);
    }
    ASSERT_GE(giang, 0);
    const std::string old = m.DsTietDien[static_cast<std::size_t>(giang)].TenTietDien;
    // Makes the first member use the section. This is why its delete button is disabled below, and
    // it gives the rename a member to reach.
    m.MangThanh.at(0).TD = old;
    DanhSachMong ds(LoaiDanhSach::TietDienGiang, CheDoDanhSach::DinhNghia, f(), m, nho.DLFormDNMongDon);
    TFormDNDanhSachMong w(ds, hopThoaiMuc(LoaiDanhSach::TietDienGiang, "M", nho));
    auto* list = child<QListWidget>(&w, "LstTietDienGiang");
    list->setCurrentRow(list->count() - 1);
    EXPECT_FALSE(child<QPushButton>(&w, "CmdXoa")->isEnabled());
    onModal("TFormThemTDGiang", [](QDialog* d) {
        set(d, "TxtTenTD", "GMoi");
        set(d, "Txtb1", "0.15");
        click(d, "Bt_DongY");
    });
    // Renames the used section and sets its offset. Both changes stay in the window until OK is
    // pressed at the end.
    w.CmdSuaClick();
    // A section added in this opening is not used and can be deleted.
    onModal("TFormThemTDGiang", [](QDialog* d) {
        set(d, "TxtTenTD", "GTam");
        click(d, "Bt_DongY");
    });
    w.CmdThemClick();
    list->setCurrentRow(list->count() - 1);
    EXPECT_EQ(list->currentItem()->text(), "GTam");
    EXPECT_TRUE(child<QPushButton>(&w, "CmdXoa")->isEnabled());
    click(&w, "CmdXoa");
    click(&w, "Bt_DongY");
    ASSERT_EQ(w.result(), QDialog::Accepted);
    // The member refers to its section by name only, so accepting the window has to rewrite that
    // name as well. Otherwise the member would point to a section that no longer exists.
    EXPECT_EQ(m.MangThanh.at(0).TD, "GMoi");
    ASSERT_TRUE(save());
    // The shell's output ends with a line break, which belongs in the expected text.
    EXPECT_EQ(work("SELECT COUNT(*) FROM Frames WHERE SECTION = 'GMoi'"), "1\n");
    EXPECT_EQ(work("SELECT LechTKTB1 FROM BangTietDienZRM WHERE TenTietDien = 'GMoi'"), "0.15\n");
    const ProjectTables back = readBack();
    bool found = false;
    for (const TTietDien& t : back.model.DsTietDien) {
        if (t.TenTietDien == "GMoi") {
            found = true;
            EXPECT_DOUBLE_EQ(t.LechTKTb1, 0.15);
        }
        // GTam was added and deleted within the same opening, so no trace of it may reach the
        // database.
        EXPECT_NE(t.TenTietDien, "GTam");
    }
    EXPECT_TRUE(found);
}

TEST_F(FoundationDialogs, AnOlderDatabaseGetsTheOffsetColumnOnTheNextSave) {
    {
        // The table as earlier versions made it, with one tie-beam section.
        auto c = db::Connection::open(workDb);
        // The table has to go first, since CREATE TABLE fails on a name that already exists. The
        // one made next has every column this test needs except LechTKTB1.
        c->execute("DROP TABLE BangTietDienZRM");
        c->execute("CREATE TABLE BangTietDienZRM (STT INTEGER PRIMARY KEY AUTOINCREMENT, TenTietDien TEXT(255), "
                   "GiangMong BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0, LoaiTietDien BYTE, "
                   "LoaiVatLieu TEXT(255), KieuThietKe TEXT(255), Chieurong DOUBLE, Chieucao DOUBLE, SoBac BYTE, "
                   "Hbac TEXT(255), BBac TEXT(255))");
        c->execute("INSERT INTO BangTietDienZRM (TenTietDien,GiangMong,LoaiTietDien,LoaiVatLieu,KieuThietKe,"
                   "Chieurong,Chieucao,SoBac,Hbac,BBac) VALUES ('GM1',1,0,'BTB20','DAM1',0.22,0.45,0,'','')");
    }
    ProjectTables before = readBack();
    ASSERT_FALSE(before.model.DsTietDien.empty());
    // A database without the column must still be readable, with each offset taken as 0.
    for (const TTietDien& t : before.model.DsTietDien) EXPECT_EQ(t.LechTKTb1, 0);
    // Changes the project in memory, not the tables just read. The save below then has to write an
    // offset to a table that has no column for it yet.
    for (TTietDien& t : project.model.DsTietDien) {
        if (t.GiangMong) t.LechTKTb1 = 0.12;
    }
    ASSERT_TRUE(save());
    // DISTINCT gives a single line only if every tie-beam row has the same offset. A row left over
    // from the hand-made table, with no offset of 0.12, would show up as a second line.
    EXPECT_EQ(work("SELECT DISTINCT LechTKTB1 FROM BangTietDienZRM WHERE GiangMong"), "0.12\n");
}

TEST_F(FoundationDialogs, TypesEnteredThroughTheDialogsInACentimetreProjectAreSavedAndReadBack) {
    // Set before the windows are opened, and the same "CM" is given to hopThoaiMuc, so the project
    // and its dialogs agree on the unit.
    project.CongTrinh.DVMoiDai = "CM";
    {
        DanhSachMong ds(LoaiDanhSach::MongDon, CheDoDanhSach::DinhNghia, f(), project.model, nho.DLFormDNMongDon);
        TFormDNDanhSachMong w(ds, hopThoaiMuc(LoaiDanhSach::MongDon, "CM", nho));
        onModal("TFormThemDNMongDon", [](QDialog* d) {
            set(d, "TxtTenMong", "MĐ 2");
            check(d, "RadNguoiDungX");
            set(d, "TxtNguoiDungX", "12.5");
            // Typed in millimetres, unlike the offset above it, which is in centimetres. Both end
            // up stored as 12.5: the offset as typed, the spacing as 125 / 10.
            child<QComboBox>(d, "CbKCX")->setCurrentText("125");
            click(d, "Bt_DongY");
        });
        w.CmdThemClick();
        click(&w, "Bt_DongY");
    }
    {
        DanhSachMong ds(LoaiDanhSach::MongBang, CheDoDanhSach::DinhNghia, f(), project.model, nho.DLFormDNMongDon);
        TFormDNDanhSachMong w(ds, hopThoaiMuc(LoaiDanhSach::MongBang, "CM", nho));
        onModal("TFormThemDNMongBang", [](QDialog* d) {
            set(d, "TxtTenMong", "MB3");
            click(d, "Bt_DongY");
        });
        // Only the name is filled in, so the row checked later shows the start values in
        // centimetres: a width of 330 mm as 33.0 and a spacing of 150 mm as 15.0.
        w.CmdThemClick();
        click(&w, "Bt_DongY");
    }
    {
        DanhSachMong ds(LoaiDanhSach::TietDienGiang, CheDoDanhSach::DinhNghia, f(), project.model,
                        nho.DLFormDNMongDon);
        TFormDNDanhSachMong w(ds, hopThoaiMuc(LoaiDanhSach::TietDienGiang, "CM", nho));
        onModal("TFormThemTDGiang", [](QDialog* d) {
            set(d, "TxtTenTD", "GM25");
            check(d, "RadSoBac2");
            click(d, "Bt_DongY");
        });
        w.CmdThemClick();
        click(&w, "Bt_DongY");
    }
    ASSERT_TRUE(save());
    // The sizes left alone are the start values in centimetres: 1.8 m is 180.0, 1.2 m is 120.0 and
    // the level of -1.2 m is -120.0. Option 3 is the user's offset.
    EXPECT_EQ(work("SELECT XMong, YMong, CotDayMong, LechTrucX, DolechX, KCThepX FROM BangMongDon_Coc "
                   "WHERE Ten = 'MĐ 2'"),
              "180.0|120.0|-120.0|3|12.5|12.5\n");
    EXPECT_EQ(work("SELECT BMong, BCanh, LechTKT, DolechTKT, KCThep FROM BangMongBang WHERE Ten = 'MB3'"),
              "33.0|120.0|0|16.5|15.0\n");
    // The two untouched steps of 10 cm are joined in the project's unit, giving 10@10 in both
    // columns.
    EXPECT_EQ(work("SELECT Chieurong, Chieucao, LechTKTB1, SoBac, Hbac, BBac FROM BangTietDienZRM "
                   "WHERE TenTietDien = 'GM25'"),
              "22.0|45.0|11.0|2|10@10|10@10\n");
    const ProjectTables back = readBack();
    EXPECT_EQ(back.foundations.DsMongDon_Coc.size(), f().DsMongDon_Coc.size());
    // Compared index by index, so the order of the catalogue must survive the round trip too. at()
    // throws if fewer footings came back, where [] would read past the end.
    for (std::size_t i = 0; i < f().DsMongDon_Coc.size(); ++i) {
        TMongDon_Coc a = f().DsMongDon_Coc[i];
        TMongDon_Coc b = back.foundations.DsMongDon_Coc.at(i);
        // The list window fills TenCu from Ten when it opens, as the earlier name of the entry. It
        // is cleared on both sides so that only the footing itself is compared.
        a.TenCu = b.TenCu = "";
        EXPECT_EQ(a, b) << a.Ten;
    }
    EXPECT_EQ(back.foundations.DsMongBang, f().DsMongBang);
}

// ---- hostile values -----------------------------------------------------------------------------------

// The tie-beam section's sizes and the strip footing's width with every hostile value: refused naming the
// box (and its range), or stored within it; the strip footing's bar spacing from 10 mm to 10 m.
TEST_F(FoundationDialogs, TieBeamAndStripFootingRefuseWhatNoFoundationHas) {
    using test::BoundedBox;
    // One row serves either dialog. tieBeam decides which one is opened and which member pointer
    // is read; the other pointer is null and must not be used.
    struct Box {
        BoundedBox b;
        bool tieBeam;
        double TTietDien::*section;
        double TMongBang::*strip;
    };
    // The dialogs are opened in metres, so the limits here are metres as well. The offset b1 is
    // the only one of the four that may be negative, from -10 to 10.
    const Box boxes[] = {
        {{"TxtB", "Chiều rộng (B)", "Chiều rộng (B) phải lớn hơn 0", 0.001, 10, false,
          "Chiều rộng (B) phải từ 0.001 đến 10 m", false, true},
         true, &TTietDien::Chieurong, nullptr},
        {{"TxtH", "Chiều cao (H)", "Chiều cao (H) phải lớn hơn 0", 0.001, 10, false,
          "Chiều cao (H) phải từ 0.001 đến 10 m", false, true},
         true, &TTietDien::Chieucao, nullptr},
        {{"Txtb1", "Lệch TKT (b1)", nullptr, -10, 10, false, "Lệch TKT (b1) phải từ -10 đến 10 m", true},
         true, &TTietDien::LechTKTb1, nullptr},
        {{"TxtRongM", "Rộng móng (B)", nullptr, 0.001, 10, false, "Rộng móng (B) phải từ 0.001 đến 10 m", false},
         false, nullptr, &TMongBang::BMong},
    };
    for (const Box& x : boxes) {
        for (const char* typed : test::kHostileValues) {
            SCOPED_TRACE(std::string(x.b.object) + " <- \"" + typed + "\"");
            m_rec.clear();
            // Held as a plain QDialog so that both kinds share the steps below. Each value gets a
            // new dialog, so nothing typed for the one before is left in its boxes.
            std::unique_ptr<QDialog> d;
            if (x.tieBeam) {
                d = std::make_unique<TFormThemTDGiang>(std::nullopt, std::vector<std::string>{}, "M");
                set(d.get(), "TxtTenTD", "G9");
            } else {
                // The remembered values are not restored here, so an accepted width may be the
                // next dialog's start value. That does no harm to the check, as the width is typed
                // over each time.
                d = std::make_unique<TFormThemDNMongBang>(std::nullopt, std::vector<std::string>{}, "M",
                                                          nho.DLFormThemDNMongBang);
                set(d.get(), "TxtTenMong", "MB9");
            }
            set(d.get(), x.b.object, QString::fromUtf8(typed));
            const bool ok = accepted(*d);
            double taken = 0;
            // Gives the message to expect, or nothing if the value is to be accepted; in that case
            // taken holds the number the record must contain.
            if (const auto refusal = test::expectedRefusal(x.b, typed, taken)) {
                EXPECT_FALSE(ok);
                EXPECT_TRUE(test::namesRefusal(m_rec, *refusal, x.b.label));
                continue;
            }
            ASSERT_TRUE(ok) << (m_rec.messages().empty() ? "" : m_rec.messages()[0].text);
            // The cast has to follow the same flag that chose the dialog's type above. The
            // comparison is exact, because a project in metres needs no conversion.
            if (x.tieBeam)
                EXPECT_EQ(static_cast<TFormThemTDGiang&>(*d).banGhi().*x.section, taken);
            else
                EXPECT_EQ(static_cast<TFormThemDNMongBang&>(*d).banGhi().*x.strip, taken);
        }
    }
    // A step of the tie beam within a section's size.
    TFormThemTDGiang g(std::nullopt, {}, "M");
    set(&g, "TxtTenTD", "G9");
    child<QRadioButton>(&g, "RadSoBac1")->click();
    auto* steps = child<QTableWidget>(&g, "Grid");
    steps->item(0, 1)->setText("1e300");
    // Choosing the step count and filling the cell come before this, so the single message counted
    // below can only come from the accept.
    m_rec.clear();
    EXPECT_FALSE(accepted(g));
    ASSERT_EQ(m_rec.messages().size(), 1u);
    // Looks for part of the message only, from the step's number to the range, so the wording in
    // front of it is left open.
    EXPECT_NE(m_rec.messages()[0].text.find("của bậc 1 phải lớn hơn 0 và nhỏ hơn hoặc bằng 10 m"), std::string::npos)
        << m_rec.messages()[0].text;
    // The strip footing's bar spacing.
    for (const auto& [typed, refusal] :
         {std::pair{"", "Bạn chưa nhập khoảng cách bố trí thép cánh móng"},
          std::pair{"1e300", "Khoảng cách thép cánh móng phải từ 10 đến 10000 mm"},
          std::pair{"1,5", "Khoảng cách thép cánh móng phải từ 10 đến 10000 mm"},
          std::pair{"-1", "không được âm"}, std::pair{"NaN", input::GiaTriNhapLoi}}) {
        SCOPED_TRACE(std::string("CbKCThepCanhM <- \"") + typed + "\"");
        TFormThemDNMongBang b(std::nullopt, {}, "M", nho.DLFormThemDNMongBang);
        set(&b, "TxtTenMong", "MB9");
        // The empty text must give the message for a missing spacing, while "1,5" is read as 1.5
        // mm and is refused by the 10 mm limit.
        child<QComboBox>(&b, "CbKCThepCanhM")->setCurrentText(QString::fromUtf8(typed));
        m_rec.clear();
        EXPECT_FALSE(accepted(b));
        EXPECT_TRUE(test::namesRefusal(m_rec, refusal));
    }
}

} // namespace
} // namespace kp::foundation
