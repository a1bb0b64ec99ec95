// The print-options dialog: what it shows of the settings, its checks, what OK stores and when it asks for
// a new preparation, the logo buttons, and the extended part.

#include "KpBuildPaths.h"
#include "DialogTestSupport.h"
#include "app/reports/ReportOptions.h"
#include "app/reports/TFrmRP_PrintOption.h"

#include "platform/ui/RecordingNotifier.h"
#include "tests/app/VietnameseWords.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdlib>

namespace kp::reports {
namespace {

using input::test::focused;

// Each test owns a copy of HeThong.mdb, a logo path inside a temporary folder and a KPageSetting
// filled by Create(). The dialog works on that settings object directly, so tests compare it
// before and after OK, and read the database separately through rows().
class PrintOptionDialog : public ::testing::Test {
protected:
    void SetUp() override {
        input::test::ensureApplication();
        ASSERT_TRUE(dir.isValid());
        system = dir.filePath(QStringLiteral("HeThong.mdb")).toStdString();
        const QString heThong = QString::fromUtf8(KP_BINARY_DIR) + QStringLiteral("/Templates/HeThong.mdb");
        ASSERT_TRUE(QFile::copy(heThong, QString::fromStdString(system)));
        // QFile::copy carries the permissions of the source over, so a read-only template would
        // give a copy that OK could not write to.
        QFile::setPermissions(QString::fromStdString(system), QFile::ReadOwner | QFile::WriteOwner);
        logo = dir.filePath(QStringLiteral("data/Logo.png"));
        settings.Create();
        // Only the path is set here. The file, and even its data folder, are missing until a test
        // calls writeLogo, so by default a dialog starts without a user logo.
        settings.DuongDanLogo = logo.toStdString();
    }
    // The stored rows of ThietLapInAn, each as "LeftMargin|PrinterName|CanLeDanhSoTrang".
    std::vector<std::string> rows() {
        sqlite3* db = nullptr;
        sqlite3_open(system.c_str(), &db);
        sqlite3_stmt* st = nullptr;
        // The table is read with plain SQLite and not through the application's code, so a mistake
        // in storing cannot be hidden by the same mistake in reading. If the statement cannot be
        // prepared, st stays null, the loop ends at once and the result is empty.
        sqlite3_prepare_v2(db, "SELECT LeftMargin, PrinterName, CanLeDanhSoTrang FROM ThietLapInAn", -1, &st, nullptr);
        std::vector<std::string> out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string r;
            for (int i = 0; i < 3; ++i) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                // A database NULL is written out as the word NULL, which keeps it distinct from an
                // empty printer name.
                r += (i ? "|" : "") + std::string(t ? t : "NULL");
            }
            out.push_back(r);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
    void writeLogo(const QString& path, Qt::GlobalColor colour) {
        // QImage::save does not create folders, and the data folder of the default logo path does
        // not exist yet.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(colour);
        ASSERT_TRUE(img.save(path, "PNG"));
    }
    // Pictures are saved only when KP_GRAB_DIR is set. The widget is hidden again afterwards, so
    // the checks that follow see the same state with or without the pictures.
    static void grab(QWidget& w, const char* name) {
        if (const char* folder = std::getenv("KP_GRAB_DIR")) {
            w.show();
            QApplication::processEvents();
            w.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromLatin1(name)));
            w.hide();
        }
    }

    QTemporaryDir dir;
    std::string system;
    QString logo;
    KPageSetting settings;
    ui::RecordingNotifier notifier;
    // Declared after notifier, so it is destroyed before the object it refers to.
    ui::ScopedNotifier scope{notifier};
    // The dialog takes the printers as a list, which makes the tests independent of those
    // installed on the machine. The PDF entry stands last, so index 0 is "Máy A" and index 1 is
    // "Máy B".
    const QStringList printers{QStringLiteral("Máy A"), QStringLiteral("Máy B"), InRaTepPdf()};
};

// The print settings speak Vietnamese; "logo" and "website" are the words Vietnamese uses. The printers'
// names are the system's.
TEST_F(PrintOptionDialog, HasNoForeignWord) {
    TFrmRP_PrintOption f(settings, system, printers);
    for (const auto& [where, text] : kp::test::textsShownBy(f)) {
        if (where != "cbMayIn") {
            EXPECT_EQ(kp::test::foreignWords(text, {QStringLiteral("logo"), QStringLiteral("website")}),
                      std::vector<std::string>{})
                << where << ": " << text.toStdString();
        }
    }
}

TEST_F(PrintOptionDialog, ShowsTheSettingsInMillimetresAndTheFirstPrinterForAnUnknownOne) {
    struct Case {
        std::string printer;
        CanLe align;
        const char* printerShown;
        const char* alignShown;
    };
    // An empty or removed printer falls back to the first of the list, while the PDF entry is
    // matched by name like a real printer. The alignment 7 is outside the enumeration and has to
    // tick the right-hand button, since otherwise no button would show the choice.
    const Case cases[] = {
        {"Máy B", CanLe::Trai, "Máy B", "radCanTrai"},
        {"", CanLe::Giua, "Máy A", "radCanGiua"},
        {"Máy đã gỡ", CanLe::Phai, "Máy A", "radCanPhai"},
        {"In ra tệp PDF", static_cast<CanLe>(7), "In ra tệp PDF", "radCanPhai"},
    };
    for (const Case& c : cases) {
        settings.PrinterName = c.printer;
        settings.CanLeDanhSoTrang = c.align;
        TFrmRP_PrintOption f(settings, system, printers);
        EXPECT_EQ(f.cbMayIn->currentText().toStdString(), c.printerShown);
        EXPECT_TRUE(f.findChild<QRadioButton*>(QString::fromLatin1(c.alignShown))->isChecked()) << c.alignShown;
        // The settings hold centimetres and the boxes show millimetres: a left margin of 2.5 is
        // shown as 25 and a top margin of 0.7 as 7, without trailing decimals.
        EXPECT_EQ(f.txtCanTrai->text(), QStringLiteral("25"));
        EXPECT_EQ(f.txtCanTren->text(), QStringLiteral("7"));
        EXPECT_EQ(f.txtSoTrang->text(), QStringLiteral("1"));
        EXPECT_TRUE(f.RadDongGayDoc->isChecked());
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Thiết lập thông số in"));
    }
    // The out-of-range alignment is stored as right.
    TFrmRP_PrintOption f(settings, system, printers);
    // The settings still carry the alignment 7 from the last case of the loop, and OK has to
    // replace it with a real value.
    f.BtnDongYClick();
    EXPECT_EQ(settings.CanLeDanhSoTrang, CanLe::Phai);
}

TEST_F(PrintOptionDialog, EveryEmptyBoxIsNamedInOrderAndTheFocusEndsOnTheLast) {
    TFrmRP_PrintOption f(settings, system, printers);
    f.show();
    for (QLineEdit* e : {f.txtCanTrai, f.txtCanTren, f.txtCanDuoi, f.txtSoTrang, f.txtCanPhai})
        e->clear();
    // Index -1 leaves the combo box without a choice, the counterpart of an empty text box.
    f.cbMayIn->setCurrentIndex(-1);
    const KPageSetting before = settings;
    f.BtnDongYClick();
    // The checks do not stop at the first empty box: all six messages come from a single OK, in
    // the order left, right, top, bottom, page number, printer.
    ASSERT_EQ(notifier.messages().size(), 6u);
    const char* expected[] = {
        "Bạn chưa nhập khoảng căn lề trái\r\nVui lòng kiểm tra lại",
        "Bạn chưa nhập khoảng căn lề phải\r\nVui lòng kiểm tra lại",
        "Bạn chưa nhập khoảng căn lề trên\r\nVui lòng kiểm tra lại",
        "Bạn chưa nhập khoảng căn lề dưới\r\nVui lòng kiểm tra lại",
        "Bạn chưa nhập đánh số trang\r\nVui lòng kiểm tra lại",
        "Chưa có máy in nào được chọn\r\nVui lòng kiểm tra lại",
    };
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(notifier.messages()[i].text, expected[i]);
        EXPECT_EQ(notifier.messages()[i].caption, "Thông báo");
    }
    // Each message moves the focus to its box, so the printer, being checked last, keeps it.
    EXPECT_TRUE(focused(f.cbMayIn));
    EXPECT_TRUE(f.isVisible());
    // One empty box is enough to hold back the whole set, so no part of the settings may have
    // changed.
    EXPECT_TRUE(settings.Equals(before));
    EXPECT_EQ(rows(), (std::vector<std::string>{"1.5|NULL|2"})); // the installed row, untouched

    // Two of them filled again: the others are named, the focus on the last of them.
    notifier.clear();
    f.txtCanTrai->setText(QStringLiteral("20"));
    f.txtCanPhai->setText(QStringLiteral("5"));
    f.txtSoTrang->setText(QStringLiteral("2"));
    f.cbMayIn->setCurrentIndex(0);
    f.BtnDongYClick();
    ASSERT_EQ(notifier.messages().size(), 2u);
    // Only the top and bottom margins are still empty. Their messages are expected[2] and
    // expected[3], so the second one received is the bottom margin's.
    EXPECT_EQ(notifier.messages()[1].text, expected[3]);
    EXPECT_TRUE(focused(f.txtCanDuoi));
    f.hide();
}

TEST_F(PrintOptionDialog, AMarginTyped25IsStoredAs2Point5AndAsksForANewPreparation) {
    // The logo file has to exist, because a missing one asks for a new preparation by itself and
    // would spoil the second half of this test.
    writeLogo(logo, Qt::red);
    TFrmRP_PrintOption f(settings, system, printers);
    f.show();
    input::test::typeInto(f.txtCanTrai, QStringLiteral("30"));
    input::test::typeInto(f.txtCanTren, QStringLiteral("12.5"));
    f.radCanTrai->setChecked(true);
    f.cbMayIn->setCurrentIndex(1);
    f.BtnDongYClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(notifier.messages().empty());
    // Typed millimetres are divided by ten: 30 becomes 3.0 cm and 12.5 becomes 1.25 cm.
    EXPECT_DOUBLE_EQ(settings.LeftMargin, 3.0);
    EXPECT_DOUBLE_EQ(settings.TopMargin, 1.25);
    EXPECT_EQ(settings.CanLeDanhSoTrang, CanLe::Trai);
    EXPECT_TRUE(settings.IsForcePrepare);
    // The list still holds a single row, so OK replaced the installed one. Index 1 of the combo
    // box is "Máy B", and left alignment is stored as 0.
    EXPECT_EQ(rows(), (std::vector<std::string>{"3.0|Máy B|0"}));

    // A second OK without change while the logo file exists: nothing stored, no new preparation.
    settings.IsForcePrepare = false;
    // Without the database file a store would not find its table. An OK that still ends without a
    // message thus points to no store having been tried.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(system)));
    TFrmRP_PrintOption again(settings, system, printers);
    again.BtnDongYClick();
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_FALSE(settings.IsForcePrepare);
    EXPECT_TRUE(notifier.messages().empty());
}

// Every number box of the dialog over the values a slip gives: a margin from 0 to 40 mm (the decimal comma
// read as the point), the first page number a whole number from 1. A refused value keeps the dialog open
// with one message naming the box and its range (or the value's fault), focuses the box, and leaves the
// settings in force and the stored row as they were; a taken one is stored as typed.
TEST_F(PrintOptionDialog, EveryNumberBoxRefusesWhatNoPageHasNamingItsRange) {
    // The general fault message, completed with the name of the box. It serves text that is no
    // usable number, while a number outside its limits gets the range message instead.
    const std::string loi = "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!\rÔ nhập: ";
    const auto khoang = [](const char* canh) {
        return std::string("Khoảng căn lề ") + canh + " phải từ 0 đến 40 mm";
    };
    struct Case {
        const char* box;
        const char* typed;
        std::string message; // empty: taken
        double storedMm;     // the margin stored (mm), or the first page number
    };
    std::vector<Case> cases;
    for (const auto& [box, canh] : {std::pair{"txtCanTrai", "trái"}, std::pair{"txtCanPhai", "phải"},
                                    std::pair{"txtCanTren", "trên"}, std::pair{"txtCanDuoi", "dưới"}}) {
        const std::string ten = std::string("Khoảng căn lề ") + canh;
        // The four margins share one set of values. 1e300 is a finite double and is refused by its
        // range, but 1e309 overflows a double and counts as unreadable, like NaN and inf. 40.01
        // lies just above the limit, and a negative margin has a message of its own. The tiny
        // 1e-30 is above zero, so it is taken.
        for (const Case& c : std::initializer_list<Case>{
                 {box, "0", "", 0},
                 {box, "-1", ten + " không được âm", 0},
                 {box, "1e300", khoang(canh), 0},
                 {box, "300", khoang(canh), 0},
                 {box, "40.01", khoang(canh), 0},
                 {box, "999999999999999999999999999999", khoang(canh), 0},
                 {box, "1e-30", "", 1e-30},
                 {box, "1,5", "", 1.5},
                 {box, "15", "", 15},
                 {box, "1.5.5", loi + ten, 0},
                 {box, "NaN", loi + ten, 0},
                 {box, "inf", loi + ten, 0},
                 {box, "abc", loi + ten, 0},
                 {box, "1e309", loi + ten, 0},
             })
            cases.push_back(c);
    }
    const std::string trang = "Bắt đầu từ trang phải từ 1 đến 99999";
    // The page number follows stricter rules than the margins: "1,5" and "1e300" are refused as
    // unreadable because only whole numbers count, and -1 gets the range message, not one about
    // negative values. 100000 is the first value above the range.
    for (const Case& c : std::initializer_list<Case>{
             {"txtSoTrang", "0", trang, 0},
             {"txtSoTrang", "-1", trang, 0},
             {"txtSoTrang", "100000", trang, 0},
             {"txtSoTrang", "1e300", loi + "Bắt đầu từ trang", 0},
             {"txtSoTrang", "1,5", loi + "Bắt đầu từ trang", 0},
             {"txtSoTrang", "abc", loi + "Bắt đầu từ trang", 0},
             {"txtSoTrang", "3", "", 3},
         })
        cases.push_back(c);
    // The margins' blank messages are the dialog's first check (EveryEmptyBoxIsNamedInOrder...).
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " <- " + c.typed);
        // Read again for each case, since a taken value of an earlier case has already rewritten
        // the row in the shared database.
        const std::vector<std::string> stored = rows();
        notifier.clear();
        // The settings start from the defaults each time. Without this a value taken in one case,
        // such as a margin of 15 mm, would count in the next one's check of the two side margins.
        settings.Create();
        settings.DuongDanLogo = logo.toStdString();
        const KPageSetting before = settings;
        TFrmRP_PrintOption f(settings, system, printers);
        f.show();
        auto* box = f.findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        box->setText(QString::fromUtf8(c.typed));
        f.BtnDongYClick();
        if (!c.message.empty()) {
            // Exactly one message: a value that fails its own check must not also raise the
            // message about the sum of the side margins.
            ASSERT_EQ(notifier.messages().size(), 1u);
            EXPECT_EQ(notifier.messages()[0].text, c.message);
            EXPECT_TRUE(f.isVisible());
            EXPECT_TRUE(focused(box));
            // Both copies are compared, the settings in memory and the stored row, because OK
            // writes to each of them.
            EXPECT_TRUE(settings.Equals(before));
            EXPECT_EQ(rows(), stored);
        } else {
            EXPECT_TRUE(notifier.messages().empty()) << notifier.messages()[0].text;
            EXPECT_EQ(f.result(), QDialog::Accepted);
            // Margins are turned from centimetres back into the millimetres that were typed. The
            // page number has no unit and is compared as it is; it is the last branch, reached by
            // txtSoTrang.
            const double taken = std::string(c.box) == "txtCanTrai"   ? settings.LeftMargin * 10
                                 : std::string(c.box) == "txtCanPhai" ? settings.RightMargin * 10
                                 : std::string(c.box) == "txtCanTren" ? settings.TopMargin * 10
                                 : std::string(c.box) == "txtCanDuoi" ? settings.BottomMargin * 10
                                                                      : settings.StartPageNumber;
            EXPECT_DOUBLE_EQ(taken, c.storedMm);
        }
        f.hide();
    }
}

// The two margins at the sides of the page leave the table 170 mm of the A4 width, whichever side the
// binding puts them on: a vertical binding keeps the left margin at the left, a horizontal one puts the top
// margin there. A pair that takes more is refused naming both boxes; the same values with the other binding
// are taken.
TEST_F(PrintOptionDialog, TheMarginsAtTheSidesLeaveTheTableItsWidth) {
    const std::string rong = " cộng lại phải nhỏ hơn hoặc bằng 40 mm: bảng của báo cáo cần 170 mm trong chiều "
                             "rộng 210 mm của trang A4";
    struct Case {
        bool doc;
        const char *trai, *tren, *phai;
        std::string message; // empty: taken
        const char* focus;
    };
    // The limit is 210 - 170 = 40 mm. With the vertical binding 30 + 15 = 45 is refused; with the
    // horizontal one the left box no longer counts and 7 + 15 = 22 is taken. A sum of exactly 40
    // is still allowed, and 20.5 + 20 = 40.5 is not. The message shows the typed decimal comma as
    // a point.
    const Case cases[] = {
        {true, "30", "7", "15", "Khoảng căn lề trái (30 mm) và khoảng căn lề phải (15 mm)" + rong, "txtCanTrai"},
        {false, "30", "7", "15", "", nullptr},
        {false, "7", "30", "15", "Khoảng căn lề trên (30 mm) và khoảng căn lề phải (15 mm)" + rong, "txtCanTren"},
        {true, "7", "30", "15", "", nullptr},
        {true, "40", "40", "0", "", nullptr},
        {true, "0", "40", "40", "", nullptr},
        {true, "20,5", "0", "20", "Khoảng căn lề trái (20.5 mm) và khoảng căn lề phải (20 mm)" + rong, "txtCanTrai"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.doc ? "doc " : "ngang ") + c.trai + " " + c.tren + " " + c.phai);
        notifier.clear();
        settings.Create();
        const KPageSetting before = settings;
        TFrmRP_PrintOption f(settings, system, printers);
        f.show();
        (c.doc ? f.RadDongGayDoc : f.radDongGayNgang)->setChecked(true);
        // All three boxes that can matter are filled for either binding. The bottom margin keeps
        // its default, as it does not lie at a side of the page in these cases.
        f.txtCanTrai->setText(QString::fromUtf8(c.trai));
        f.txtCanTren->setText(QString::fromUtf8(c.tren));
        f.txtCanPhai->setText(QString::fromUtf8(c.phai));
        f.BtnDongYClick();
        if (c.message.empty()) {
            EXPECT_TRUE(notifier.messages().empty()) << notifier.messages()[0].text;
            EXPECT_EQ(f.result(), QDialog::Accepted);
        } else {
            ASSERT_EQ(notifier.messages().size(), 1u);
            EXPECT_EQ(notifier.messages()[0].text, c.message);
            // The focus goes to the box on the binding side, left or top according to the binding,
            // and not to the right margin that the message also names.
            EXPECT_TRUE(focused(f.findChild<QLineEdit*>(QString::fromLatin1(c.focus))));
            EXPECT_TRUE(settings.Equals(before));
        }
        f.hide();
    }
}

// Margins an older version stored off the paper (or as no number) are read as their defaults, so that no
// report inherits them; margins a page can have are read as stored, and so is the start page within its
// range.
TEST_F(PrintOptionDialog, AStoredMarginOffThePaperIsReadAsItsDefault) {
    // The expected values stand in the order of the columns in the UPDATE below: left, top, right,
    // bottom, start page.
    struct Case {
        const char* stored;     // SQL for the four margins (cm) and the start page
        double left, top, right, bottom;
        int start;
    };
    // One bad margin resets all four: in the third case only the left one is unreadable, yet the
    // stored 1 cm of the others also becomes 0.5. In the fourth each margin is possible alone, but
    // 3 + 2 = 5 cm at the sides exceeds the 4 cm allowed. The last two sit on the limit, with 4 +
    // 0 and 2 + 2, and are kept. The fallback for the top is 0.5, not the 0.7 that Create() gives.
    const Case cases[] = {
        {"30, 1e300, -1, 99999999.9, 0", 2.5, 0.5, 0.5, 0.5, 1},
        {"'abc', 'NaN', 1e999, -1e999, -5", 2.5, 0.5, 0.5, 0.5, 1},
        {"'abc', 1, 1, 1, 100000", 2.5, 0.5, 0.5, 0.5, 1},
        {"3, 1, 2, 1, 1", 2.5, 0.5, 0.5, 0.5, 1}, // 50 mm at the sides of the page
        {"4, 0, 0, 4, 7", 4, 0, 0, 4, 7},
        {"2, 4, 2, 0.2, 99999", 2, 4, 2, 0.2, 99999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(system.c_str(), &db), SQLITE_OK);
        // The values are pasted in as SQL text, so each keeps its own type: 'abc' arrives as text,
        // and 1e999 is read by SQLite as infinity. There is no WHERE clause, so whatever rows the
        // table has are changed.
        const std::string sql = std::string("UPDATE ThietLapInAn SET (LeftMargin, TopMargin, RightMargin, BottomMargin, "
                                            "StartPageNumber) = (") + c.stored + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        KPageSetting s;
        // Create() comes first, as for the settings of the other tests, and the stored values are
        // then read over its defaults.
        s.Create();
        s.DocThongSoThietLap(system, "P");
        EXPECT_DOUBLE_EQ(s.LeftMargin, c.left);
        EXPECT_DOUBLE_EQ(s.TopMargin, c.top);
        EXPECT_DOUBLE_EQ(s.RightMargin, c.right);
        EXPECT_DOUBLE_EQ(s.BottomMargin, c.bottom);
        EXPECT_EQ(s.StartPageNumber, c.start);
    }
}

// Nothing is changed in the dialog, so the missing logo file alone makes OK ask for a new
// preparation. The second OK in AMarginTyped25IsStoredAs2Point5AndAsksForANewPreparation is the
// opposite case, with the file present.
TEST_F(PrintOptionDialog, WithoutALogoFileOkStoresAndPreparesAgain) {
    TFrmRP_PrintOption f(settings, system, printers);
    EXPECT_TRUE(f.TepLogoDaChon().isEmpty());
    f.BtnDongYClick();
    EXPECT_TRUE(settings.IsForcePrepare);
    // Storing replaces the row and does not add another to it.
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(PrintOptionDialog, AStoreThatFailsIsToldAndTheUsersChoiceStaysInForce) {
    settings.PrinterName = "Máy A";
    ASSERT_TRUE(QFile::remove(QString::fromStdString(system)));
    // SQLite cannot open a folder as a database, so the store fails for every user, even one whom
    // file permissions would not stop.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(system))); // a folder where the database should be
    TFrmRP_PrintOption f(settings, system, printers);
    f.txtCanTrai->setText(QStringLiteral("33"));
    f.BtnDongYClick();
    ASSERT_EQ(notifier.messages().size(), 1u);
    // rfind with position 0 tests only the beginning of the text. What follows is the reason of
    // the failure, which the test leaves open.
    EXPECT_EQ(notifier.messages()[0].text.rfind("Không lưu được thiết lập in: ", 0), 0u) << notifier.messages()[0].text;
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The settings in memory take the typed 33 mm as 3.3 cm although the database did not, and the
    // dialog closes as accepted, so the user can still print with the new values.
    EXPECT_DOUBLE_EQ(settings.LeftMargin, 3.3);
    EXPECT_DOUBLE_EQ(settings.TopMargin, 0.7);
    EXPECT_TRUE(settings.IsForcePrepare);
}

TEST_F(PrintOptionDialog, TheDefaultLogoRemovesTheFileOnlyWhenConfirmed) {
    writeLogo(logo, Qt::red);
    {
        // This first dialog is cancelled. Choosing the default logo may change only the picture
        // and the pending choice, and the file has to survive until OK.
        TFrmRP_PrintOption f(settings, system, printers);
        EXPECT_EQ(f.TepLogoDaChon(), logo);
        f.btnMacDinhClick();
        EXPECT_TRUE(f.TepLogoDaChon().isEmpty());
        // The size tells the two pictures apart: the logo written by writeLogo is 40 by 30.
        EXPECT_EQ(f.ImgLogo->pixmap().size(), QSize(90, 61)); // the built-in logo
        f.BtnHuy->click();
        EXPECT_EQ(f.result(), QDialog::Rejected);
    }
    EXPECT_TRUE(QFileInfo::exists(logo));
    {
        TFrmRP_PrintOption f(settings, system, printers);
        // The same choice again, this time confirmed, which is when the file is deleted.
        f.btnMacDinhClick();
        f.BtnDongYClick();
    }
    EXPECT_FALSE(QFileInfo::exists(logo));
    EXPECT_TRUE(settings.IsForcePrepare);
}

TEST_F(PrintOptionDialog, AChosenLogoIsCopiedOverTheUsersLogo) {
    // The chosen picture lies outside the data folder, which does not exist at this point. OK
    // therefore has to create that folder before it can copy.
    const QString chosen = dir.filePath(QStringLiteral("mine.png"));
    writeLogo(chosen, Qt::blue);
    TFrmRP_PrintOption f(settings, system, printers);
    // The dialog asks this function for the path, so the test supplies one without opening a file
    // window.
    f.ChonTepLogo = [chosen] { return chosen; };
    f.btnDoiLogoClick();
    EXPECT_EQ(f.TepLogoDaChon(), chosen);
    EXPECT_EQ(f.ImgLogo->pixmap().size(), QSize(40, 30));
    f.BtnDongYClick();
    ASSERT_TRUE(QFileInfo::exists(logo));
    // The colour of one pixel shows that the picture itself was copied, not merely that a file of
    // that name appeared.
    EXPECT_EQ(QImage(logo).pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_TRUE(settings.IsForcePrepare);
}

TEST_F(PrintOptionDialog, TheExtendedPartOpensAndClosesAtOnce) {
    settings.TenWeb = "www.vidu.vn";
    TFrmRP_PrintOption f(settings, system, printers);
    EXPECT_EQ(f.width(), 620);
    // isHidden() reads the widget's own flag and works while the dialog has not been shown.
    // isVisible() would be false for every child until then.
    EXPECT_TRUE(f.grThongTinCongTy->isHidden());
    EXPECT_FALSE(f.btnThietLapMoRong->isHidden());
    grab(f, "print_options_narrow.png");
    f.btnThietLapMoRong->click();
    EXPECT_EQ(f.width(), 850);
    // The flag changes with the click itself, before any OK. That is why Cancel further down does
    // not undo it.
    EXPECT_TRUE(settings.HienThiPhanMoRongThietLap);
    EXPECT_FALSE(f.btnThuHep->isHidden());
    EXPECT_EQ(f.txtTenWeb->text(), QStringLiteral("www.vidu.vn"));
    // The button that changes the logo depends on the box that shows it, and is disabled while no
    // logo is to be printed.
    f.chkHienThiLogo->setChecked(false);
    EXPECT_FALSE(f.btnDoiLogo->isEnabled());
    f.chkHienThiLogo->setChecked(true);
    grab(f, "print_options_extended.png");
    // Cancel keeps the width the user left.
    f.BtnHuy->click();
    EXPECT_TRUE(settings.HienThiPhanMoRongThietLap);
    // The way back is also written at once, here even after the dialog was cancelled.
    f.btnThuHep->click();
    EXPECT_EQ(f.width(), 620);
    EXPECT_FALSE(settings.HienThiPhanMoRongThietLap);
}

TEST_F(PrintOptionDialog, TheFocusedMarginShowsItsPicture) {
    TFrmRP_PrintOption f(settings, system, printers);
    f.show();
    // Lets the pending show and focus events run, after which the picture of the left margin, the
    // first box, is the one on view.
    QApplication::processEvents();
    EXPECT_FALSE(f.imTrai->isHidden());
    EXPECT_TRUE(f.imTren->isHidden());
    // Offscreen windows are never active, so the focus event is sent as the window system would.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(f.txtCanDuoi, &in);
    // The pictures replace one another: showing the bottom margin's has to hide the left margin's.
    EXPECT_FALSE(f.imDuoi->isHidden());
    EXPECT_TRUE(f.imTrai->isHidden());
    f.hide();
}

} // namespace
} // namespace kp::reports
