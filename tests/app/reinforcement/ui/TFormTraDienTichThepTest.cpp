// "Bảng tra diện tích thép" and its add/edit dialog on a copy of the built system database, read back with
// the sqlite3 shell.

#include "app/reinforcement/ui/TFormThemSuaBangTraThep.h"
#include "app/reinforcement/ui/TFormTraDienTichThep.h"

#include "../../input/DialogTestSupport.h"
#include "../SystemDatabaseCopy.h"

#include <QRadioButton>
#include <QTableWidget>

#include <cstdlib>
#include <filesystem>

namespace kp {
namespace {

using input::test::child;
using input::test::click;
using input::test::onModal;
using input::test::rejectModalsFor;

// The dialog works on the database copy named by heThong, and sqlite() reads and changes the same
// copy from outside. A test can therefore prepare rows before opening and check what was really
// stored, not just what the grid shows.
class RebarTable : public test::SystemDatabaseCopy {
protected:
    void SetUp() override {
        SystemDatabaseCopy::SetUp();
        input::test::ensureApplication();
    }
    // The dialog is destroyed first, while the database copy it was opened on is still set up.
    void TearDown() override {
        dialog.reset();
        SystemDatabaseCopy::TearDown();
    }
    // Called by each test and not by SetUp, so that a test can first change the rows or the path.
    // The grid belongs to the dialog and the pointer is good only as long as the dialog lives.
    void open() {
        dialog = std::make_unique<TFormTraDienTichThep>(heThong);
        dialog->show();
        grid = child<QTableWidget>(dialog.get(), "Grid");
    }
    // The grid row of diameter `d`, or -1.
    int row(int d) const {
        // Rows 0 and 1 are headings, so the search starts at 2. With two rows of the same diameter
        // the first one is returned.
        for (int r = 2; r < grid->rowCount(); ++r)
            if (grid->item(r, 0) && grid->item(r, 0)->text() == QString::number(d)) return r;
        return -1;
    }
    void filter(const QString& item) {
        auto* cb = child<QComboBox>(dialog.get(), "CbVP");
        // A text the list lacks gives index -1, which clears the selection in Qt instead of
        // failing here.
        cb->setCurrentIndex(cb->findText(item));
    }
    // Fills the add/edit dialog and presses "Đồ&ng ý"; the dialog stays open when a test fails.
    static void fill(QDialog* d, const QString& duongKinh, const QString& khoiLuong, const QString& motThanh) {
        child<QLineEdit>(d, "TxtDuongKinh")->setText(duongKinh);
        child<QLineEdit>(d, "TxtKhoiLuong")->setText(khoiLuong);
        child<QLineEdit>(d, "TxtDTDacTrung")->setText(motThanh);
        click(d, "Cmddongy");
    }

    std::unique_ptr<TFormTraDienTichThep> dialog;
    QTableWidget* grid = nullptr;
};

TEST_F(RebarTable, ShowsTheSeededRowsAndMissingAreasEmpty) {
    // -1 stands for an area that is not given; the cell is expected empty further down and must
    // not show "-1".
    sqlite("UPDATE BangTraThep SET DT9 = -1 WHERE DuongKinh = 40;");
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Bảng tra diện tích thép"));
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Đường kính\nɸ mm"));
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Diện tích mặt cắt ngang - (cm2) - ứng với số thanh"));
    EXPECT_EQ(grid->item(0, 10)->text(), QStringLiteral("Trọng lượng\n1 mét dài\n(Kg/m)"));
    EXPECT_EQ(grid->item(1, 9)->text(), "9");
    // Two heading rows and the 17 seeded diameters.
    ASSERT_EQ(grid->rowCount(), 2 + 17);
    const int r = row(16);
    // Stops the test before item() is called with row -1, which would give a null pointer.
    ASSERT_GE(r, 2);
    // A 16 mm bar has 3.1416 x 1.6 x 1.6 / 4 = 2.011 cm2, and at 7850 kg/m3 that makes 1.578 kg
    // per metre.
    EXPECT_EQ(grid->item(r, 1)->text(), "2.011");
    EXPECT_EQ(grid->item(r, 10)->text(), "1.578");
    EXPECT_EQ(grid->item(row(40), 9)->text(), "");
    if (const char* d = std::getenv("KP_GRAB_DIR")) {
        dialog->resize(900, 600);
        QApplication::processEvents();
        dialog->grab().save(QString::fromStdString((std::filesystem::path(d) / "TFormTraDienTichThep.png").string()));
    }
    // A filter without rows empties the grid.
    sqlite("DELETE FROM BangTraThep WHERE DuongKinh = 7;");
    // The row was deleted behind the open dialog, so a grid with nothing but its headings shows
    // that choosing a filter reads the database again.
    filter("7");
    EXPECT_EQ(grid->rowCount(), 2);
    filter("16");
    EXPECT_EQ(grid->rowCount(), 3);
}

TEST_F(RebarTable, AddsInAutomaticModeAndRefusesADiameterTheTableHas) {
    open();
    filter("16");
    // 20 is in the table though the filter hides it.
    onModal("TFormThemSuaBangTraThep", [this](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Thêm thép vào bảng tra"));
        // Automatic mode: the areas for 1 to 9 bars follow from the area of one bar, so their
        // boxes are locked.
        EXPECT_FALSE(child<QLineEdit>(d, "Txt1")->isEnabled());
        fill(d, "20", "2.47", "3.142");
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(notifier.messages().back().text, "Đường kính thép đã tồn tại");
        // The diameter is refused as a number and no part of it reaches the database as a
        // statement; the table is still there for the queries below.
        fill(d, "16);DROP TABLE BangTraThep;--", "1", "1");
        EXPECT_TRUE(d->isVisible());
        fill(d, "0", "1", "1");
        EXPECT_EQ(notifier.messages().back().text, "Đường kính thép không nhỏ hơn hoặc bằng 0");
        fill(d, "11", "0", "1");
        EXPECT_EQ(notifier.messages().back().text, "Khối lượng thép không nhỏ hơn hoặc bằng 0");
        // The one accepted entry comes last because it closes the dialog, after which nothing more
        // can be filled in.
        fill(d, "11", "0.746", "0.283");
    });
    click(dialog.get(), "CmdThem");
    // Four refused entries with one message each; the accepted one adds none.
    EXPECT_EQ(notifier.messages().size(), 4u);
    // Each area is the single one times the number of bars: 0.283 x 2 = 0.566 up to 0.283 x 9 =
    // 2.547.
    EXPECT_EQ(sqlite("SELECT DT1, DT2, DT3, DT4, DT5, DT6, DT7, DT8, DT9, TrongLuong FROM BangTraThep WHERE "
                     "DuongKinh = 11;"),
              "0.283|0.566|0.849|1.132|1.415|1.698|1.981|2.264|2.547|0.746\n");
    EXPECT_EQ(sqlite("SELECT COUNT(*) FROM BangTraThep;"), "18\n");
    EXPECT_EQ(grid->rowCount(), 3); // the list is filled again with the filter on 16
}

TEST_F(RebarTable, EditsARowManuallyAndDeletesAfterYes) {
    open();
    // Editing 18 to the diameter of 20 is refused; keeping 18 is accepted with the areas typed.
    grid->setCurrentCell(row(18), 0);
    onModal("TFormThemSuaBangTraThep", [this](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Sửa thép trong bảng tra"));
        EXPECT_EQ(child<QLineEdit>(d, "TxtDuongKinh")->text(), "18");
        // The boxes are filled from the stored row: two bars of 18 mm give 2 x 2.545 = 5.089 cm2.
        EXPECT_EQ(child<QLineEdit>(d, "Txt2")->text(), "5.089");
        // Manual mode turns the locks round: the nine areas can be typed and the area of one bar
        // cannot.
        child<QRadioButton>(d, "RadNhapBangTay")->click();
        EXPECT_TRUE(child<QLineEdit>(d, "Txt1")->isEnabled());
        EXPECT_FALSE(child<QLineEdit>(d, "TxtDTDacTrung")->isEnabled());
        child<QLineEdit>(d, "TxtDuongKinh")->setText("20");
        click(d, "Cmddongy");
        EXPECT_EQ(notifier.messages().back().text, "Đường kính thép đã tồn tại");
        child<QLineEdit>(d, "TxtDuongKinh")->setText("18");
        // An empty area is allowed and means "not given", while "2x" in the next box is a faulty
        // number. Only the second may cause the refusal.
        child<QLineEdit>(d, "Txt9")->setText("");
        child<QLineEdit>(d, "Txt8")->setText("2x");
        click(d, "Cmddongy");
        EXPECT_TRUE(d->isVisible());
        EXPECT_NE(notifier.messages().back().text.find("Giá trị nhập có lỗi"), std::string::npos);
        child<QLineEdit>(d, "Txt8")->setText("20.5");
        click(d, "Cmddongy");
    });
    click(dialog.get(), "CmdSua");
    // DT2 keeps the value loaded, DT8 takes the typed one, and the emptied DT9 is stored as -1,
    // which the grid shows as an empty cell again.
    EXPECT_EQ(sqlite("SELECT DuongKinh, DT2, DT8, DT9 FROM BangTraThep WHERE DuongKinh = 18;"), "18|5.089|20.5|-1.0\n");
    EXPECT_EQ(grid->item(row(18), 9)->text(), "");

    // Heading rows: neither Edit nor Delete does anything.
    grid->setCurrentCell(1, 3);
    auto opened = std::make_shared<int>(0);
    rejectModalsFor(100, opened);
    notifier.clear();
    click(dialog.get(), "CmdSua");
    click(dialog.get(), "CmdXoa");
    QTest::qWait(150); // the watch ends before the next step
    EXPECT_EQ(*opened, 0);
    EXPECT_TRUE(notifier.messages().empty());

    // Delete: No keeps the row, Yes removes every row within 0.00001 of the diameter.
    sqlite("INSERT INTO BangTraThep (DuongKinh, DT1, TrongLuong) VALUES (16, 2, 1.5);");
    // The second row of 16 was inserted behind the dialog, so the grid still shows one while the
    // table has two.
    grid->setCurrentCell(row(16), 0);
    // The answer is scripted before the click, because the question is asked and answered inside
    // it.
    notifier.scriptAnswer(ui::Answer::No);
    click(dialog.get(), "CmdXoa");
    EXPECT_EQ(notifier.messages().back().text, "Bạn thật sự muốn xóa thép này?");
    EXPECT_EQ(sqlite("SELECT COUNT(*) FROM BangTraThep WHERE DuongKinh = 16;"), "2\n");
    const int rows = grid->rowCount();
    notifier.scriptAnswer(ui::Answer::Yes);
    click(dialog.get(), "CmdXoa");
    EXPECT_EQ(sqlite("SELECT COUNT(*) FROM BangTraThep WHERE DuongKinh = 16;"), "0\n");
    // Two rows leave the table but the grid loses one, since the inserted duplicate had never been
    // listed.
    EXPECT_EQ(grid->rowCount(), rows - 1);
    EXPECT_EQ(row(16), -1);
}

TEST_F(RebarTable, MissingSystemDatabaseIsTold) {
    // The path is spoiled before opening, so the dialog finds no file. It still opens, tells it
    // once and shows the headings alone.
    heThong += ".khong";
    open();
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].text, "Không tồn tại tệp hệ thống\rVui lòng kiểm tra lại");
    EXPECT_EQ(grid->rowCount(), 2);
}

} // namespace
} // namespace kp
