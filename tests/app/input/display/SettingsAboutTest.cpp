/*
 * Checks that the system settings dialog shows the stored values, refuses bad input and writes
 * confirmed values to the system database, and that the about box shows its scrolling credits. The
 * settings tests load heThong from a database in a temporary user folder; the dialog is then
 * either run through its command, with the result read back by SQL, or built directly with a
 * writer function that stands in for the database. Messages go to a recording notifier, so a test
 * can read them instead of waiting for a message box.
 */
#include "../InputTestSupport.h"

#include "app/input/display/DisplayDialogCommands.h"
#include "app/input/display/TFormAbout.h"
#include "app/input/display/TFormHeThong.h"

#include <QLabel>
#include <QTabWidget>
#include <QTimer>

namespace kp::input::test {
namespace {

class SettingsDialog : public kp::test::DbTest {
protected:
    // The user folder must exist before Read, which puts the working HeThong.mdb there. The last
    // check makes sure the tests that write settings use that database and not the installed one.
    void SetUp() override {
        DbTest::SetUp();
        ensureApplication();
        SystemPaths where;
        where.AppPath = path("app");
        where.installedSystemDatabase = kp::test::heThongFile();
        where.userDataFolder = path("user");
        std::filesystem::create_directories(where.userDataFolder);
        heThong.Read(where);
        ASSERT_TRUE(heThong.Success);
        ASSERT_EQ(heThong.Files.TepHeThong, (std::filesystem::path(where.userDataFolder) / "HeThong.mdb").string());
    }
    // Runs the sqlite3 command-line program, which must be available on the machine. It reads the
    // file independently of the program's own database code. Columns come back separated by "|"
    // and each row ends with a newline, which is why the expected texts do too.
    static std::string sqlite(const std::string& db, const std::string& sql) {
        QProcess p;
        p.start("sqlite3", {QString::fromStdString(db), QString::fromStdString(sql)});
        p.waitForFinished(10000);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return p.readAllStandardOutput().toStdString();
    }
    THeThong heThong;
    ui::RecordingNotifier notes;
    // Declared after notes because it refers to it: members are destroyed in reverse order, so the
    // notifier is uninstalled while notes still exists.
    ui::ScopedNotifier installed{notes};
};

TEST_F(SettingsDialog, OpensOnTheFontsPageShowingTheStoredValues) {
    TFormHeThong d(heThong);
    EXPECT_EQ(d.windowTitle(), "Thiết lập hệ thống");
    auto* pages = d.findChild<QTabWidget*>();
    ASSERT_EQ(pages->count(), 5);
    EXPECT_EQ(pages->tabText(pages->currentIndex()), "Kiểu chữ");
    // The fields are compared with the loaded settings and not with fixed texts, so this test does
    // not depend on particular values in the installed database.
    EXPECT_EQ(child<QLineEdit>(&d, "TxtTenptStyle")->text().toStdString(), heThong.KieuChu.TenPhanTu.FontType);
    EXPECT_EQ(child<QLineEdit>(&d, "TxtHSgiamRbt")->text(), numberText(heThong.ThietKe.TCVN5574.HesoGiamCD));
    EXPECT_EQ(child<QLineEdit>(&d, "TxtNumcurves")->text(), numberText(heThong.ThietKe.TCVN356.SaisoNuy));
    EXPECT_EQ(child<QLineEdit>(&d, "TxtDecimalPre")->text(), numberText(heThong.KichThuoc.DecimalPre));
    EXPECT_EQ(child<QLineEdit>(&d, "Txtteptinsolieu")->text().toStdString(), heThong.Paths.InPuts);
    EXPECT_EQ(child<QLineEdit>(&d, "TxtKysuthietke")->text().toStdString(), heThong.NguoiDung.KysuTK);
}

TEST_F(SettingsDialog, ConfirmStoresTheValuesInTheSystemDatabase) {
    onModal("TFormHeThong", [](QDialog* d) {
        typeInto(child<QLineEdit>(d, "TxtHSgiamRbt"), "0.85");
        typeInto(child<QLineEdit>(d, "TxtShear"), "120");
        typeInto(child<QLineEdit>(d, "TxtTextHeight"), "2.5");
        typeInto(child<QLineEdit>(d, "TxtGhichuStyle"), "DejaVu Sans");
        typeInto(child<QLineEdit>(d, "TxtSize5"), "11");
        typeInto(child<QLineEdit>(d, "TxtKysuthietke"), "Lê Văn C");
        typeInto(child<QLineEdit>(d, "Txtteptinketqua"), "/tmp/ketqua");
        click(d, "BtnDongy");
    });
    // Confirming updates heThong in memory as well as the database; both are checked below.
    ASSERT_TRUE(ThietLapHeThong(heThong, nullptr));
    EXPECT_DOUBLE_EQ(heThong.ThietKe.TCVN5574.HesoGiamCD, 0.85);
    const std::string db = heThong.Files.TepHeThong;
    EXPECT_EQ(sqlite(db, "SELECT HSGiamCD FROM ThietKe WHERE TenTieuChuan = 'TCVN 5574-91'"), "0.85\n");
    // The two design standards are separate rows of the same table. The column holds real numbers,
    // so the typed 120 is printed as 120.0.
    EXPECT_EQ(sqlite(db, "SELECT DomanhGHN FROM ThietKe WHERE TenTieuChuan = 'TCVN 356-2005'"), "120.0\n");
    EXPECT_EQ(sqlite(db, "SELECT TextHeight FROM KichThuoc"), "2.5\n");
    EXPECT_EQ(sqlite(db, "SELECT FontType, FontSize FROM KieuChu WHERE Loai = 'GhiChu'"), "DejaVu Sans|11.0\n");
    EXPECT_EQ(sqlite(db, "SELECT KysuTK FROM NguoiDung"), "Lê Văn C\n");
    EXPECT_EQ(sqlite(db, "SELECT PathOutput FROM PathInfo"), "/tmp/ketqua\n");
}

TEST_F(SettingsDialog, ASecondDecimalPointStaysForTheCheckAndABadNumberIsRefused) {
    TFormHeThong d(heThong);
    auto* e = child<QLineEdit>(&d, "TxtArrowSize");
    typeInto(e, "1,5.2"); // the comma is the point; the second point is not dropped into 1.52
    EXPECT_EQ(e->text(), "1.5.2");
    const THeThong truoc = heThong;
    auto* size = child<QLineEdit>(&d, "TxtSize1"); // not filtered: pasted text is checked on OK
    size->setText("abc");
    int writes = 0;
    // The writer counts its calls and, through the comma operator, returns true. A count that
    // stays 0 therefore shows that the check on OK comes before any write.
    TFormHeThong d2(heThong, [&](const THeThong&) { return ++writes, true; });
    child<QLineEdit>(&d2, "TxtSize1")->setText("abc");
    click(&d2, "BtnDongy");
    EXPECT_EQ(writes, 0);
    // Rejected is also the result a dialog has before it is closed, so this says that OK did not
    // accept it.
    EXPECT_EQ(d2.result(), QDialog::Rejected);
    ASSERT_EQ(notes.messages().size(), 1u);
    EXPECT_EQ(notes.messages().back().text, std::string(GiaTriNhapLoi) + "\rÔ nhập: Size");
}

TEST_F(SettingsDialog, AFailedWriteIsShownAndTheDialogStaysOpen) {
    // The writer reports failure, which stands for a database that cannot be written.
    TFormHeThong d(heThong, [](const THeThong&) { return false; });
    // The dialog must be shown first; otherwise isVisible() would be false whatever the button
    // did.
    d.show();
    typeInto(child<QLineEdit>(&d, "TxtHangmuc"), "Nhà B");
    click(&d, "BtnDongy");
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(notes.contains("Không ghi được thiết lập hệ thống"));
    // The typed "Nhà B" is not taken over: after the failed write the result still holds the old
    // value.
    EXPECT_EQ(d.ketQua().NguoiDung.HangMuc, heThong.NguoiDung.HangMuc);
}

TEST(AboutBox, CreditsCarryTheVersionAndScroll) {
    // This test has no fixture, and a widget cannot be created before the application object
    // exists.
    ensureApplication();
    TFormAbout d("5.20.1215.0");
    EXPECT_EQ(d.windowTitle(), "Thông tin về chương trình");
    const QStringList& lines = d.credits()->lines();
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], "KelvanePro");
    EXPECT_EQ(lines[2], QString(28, '*'));
    EXPECT_EQ(lines[3], "Phiên bản 5.20.1215.0");
    EXPECT_EQ(d.credits()->timer()->interval(), 50);
    EXPECT_EQ(d.credits()->palette().color(QPalette::Window), QColor(56, 112, 168));
    EXPECT_EQ(d.credits()->font().family(), "Tahoma");
    EXPECT_EQ(d.credits()->font().pixelSize(), 12);
    const int start = d.credits()->offset();
    // At 50 ms a step, 180 ms leaves room for about three steps. Only some movement is required,
    // so a slow machine does not fail the test.
    QTest::qWait(180);
    EXPECT_GT(d.credits()->offset(), start);
    EXPECT_EQ(child<QPushButton>(&d, "BtnOK")->text(), "Cảm ơn");
    click(&d, "BtnOK");
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

} // namespace
} // namespace kp::input::test
