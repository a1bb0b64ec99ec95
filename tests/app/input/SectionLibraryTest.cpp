// The section library of the system database: TFormThuVienTietDien and its editor TFormThemTVTD.

#include "app/input/TFormThemTVTD.h"
#include "app/input/TFormThuVienTietDien.h"

#include "InputTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

#include <unistd.h>

namespace kp::input::test {
namespace {

// The tests read the table back with SQL instead of asking the dialog, so they check what reached
// the database. Entries are picked by exact name, because their row numbers shift when one is
// added or removed.
class SectionLibrary : public InputTest {
protected:
    // The query is everything between SELECT and ORDER BY, so a caller can pass several columns
    // and a WHERE clause. Sorting by STT gives the rows in list order, which the test of the
    // insert position relies on.
    std::string library(const std::string& query = "TenTietDien FROM BangTietDienZRM") {
        return sqlite(heThong, "SELECT " + query + " ORDER BY STT");
    }
    // An unknown name gives an empty match list, and value(0) then yields a null item instead of
    // reading past its end.
    static void select(QDialog* d, const QString& name) {
        auto* lst = child<QListWidget>(d, "LstTietDien");
        lst->setCurrentItem(lst->findItems(name, Qt::MatchExactly).value(0));
    }
};

TEST_F(SectionLibrary, ATieBeamWithTwoStepsIsWrittenAfterTheSelectedEntry) {
    // The handler is set before ThuVienTietDien runs, since that call returns only once the dialog
    // is closed. The editor's handler is nested for the same reason: it must be in place before
    // CmdThem is clicked.
    onModal("TFormThuVienTietDien", [](QDialog* d) {
        select(d, "D22x40");
        onModal("TFormThemTVTD", [](QDialog* ed) {
            EXPECT_EQ(ed->windowTitle(), QString::fromUtf8("Thêm thư viện tiết diện"));
            typeInto(child<QLineEdit>(ed, "TxtTenTD"), "GM2");
            child<QCheckBox>(ed, "ChkGiangMong")->click();
            EXPECT_FALSE(child<QComboBox>(ed, "CbKieuTK")->isEnabled());
            child<QRadioButton>(ed, "RadSoBac2")->click();
            auto* grid = child<QTableWidget>(ed, "Grid");
            EXPECT_EQ(grid->rowCount(), 2);
            EXPECT_EQ(grid->item(1, 0)->text(), "2");
            EXPECT_EQ(grid->item(1, 1)->text(), "0.1");
            EXPECT_EQ(child<QLabel>(ed, "Image2")->property("picture").toString(), "Giang2Bac");
            click(ed, "Bt_DongY");
        });
        click(d, "CmdThem");
        // Adding leaves the selection on the entry it was added after; it does not move to GM2.
        EXPECT_EQ(child<QListWidget>(d, "LstTietDien")->currentItem()->text(), "D22x40");
        click(d, "Bt_DongY");
    });
    auto ctx = context();
    ASSERT_TRUE(ThuVienTietDien(ctx));
    EXPECT_EQ(library("TenTietDien, GiangMong, KieuThietKe, SoBac, Hbac, BBac, LechTKTB1, LechTKTH1"
                      " FROM BangTietDienZRM WHERE TenTietDien IN ('D22x40', 'GM2')"),
              "D22x40|0|DAM1||||0.11|0.2\nGM2|-1|DAM1|2|0.1@0.1|0.1@0.1|0.11|\n");
    const std::string names = library();
    // GM2 has to stand between its neighbours in STT order: a row merely appended at the end would
    // fail here.
    EXPECT_NE(names.find("D22x40\nGM2\nD22x50\n"), std::string::npos) << names;
}

TEST_F(SectionLibrary, ANameWithADoubleQuoteIsWrittenAndReadBack) {
    onModal("TFormThuVienTietDien", [](QDialog* d) {
        select(d, "C22x22");
        onModal("TFormThemTVTD", [](QDialog* ed) {
            EXPECT_EQ(ed->windowTitle(), QString::fromUtf8("Sửa thư viện tiết diện"));
            typeInto(child<QLineEdit>(ed, "TxtTenTD"), "C\"22\"");
            child<QLineEdit>(ed, "TxtT3")->setText("0.3");
            click(ed, "Bt_DongY");
        });
        click(d, "CmdSua");
        click(d, "Bt_DongY");
    });
    auto ctx = context();
    ASSERT_TRUE(ThuVienTietDien(ctx));
    // A second dialog fills its list from the database in its constructor, so the checks below see
    // the stored row and not what the first dialog held in memory.
    TFormThuVienTietDien again(heThong);
    const auto& list = again.thuVien();
    auto it = std::find_if(list.begin(), list.end(), [](const TTietDien& t) { return t.TenTietDien == "C\"22\""; });
    ASSERT_NE(it, list.end());
    EXPECT_EQ(it->Kieuthietke, "COT1");
    // The typed height 0.3 gives 0.3 / 2 = 0.15, although no offset was entered.
    EXPECT_DOUBLE_EQ(it->LechTKTh1, 0.15); // an ordinary section's offsets are b / 2 and h / 2
}

TEST_F(SectionLibrary, AFailedWriteIsReportedAndLeavesTheTableAndTheDialog) {
    const std::string before = library();
    TFormThuVienTietDien d(heThong);
    d.show();
    select(&d, "C40x40");
    click(&d, "CmdXoa");
    // The file becomes read-only only after the dialog has loaded and the entry is deleted, so
    // that the write on OK is the one step that fails.
    std::filesystem::permissions(heThong, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                              std::filesystem::perms::others_read);
    // Root ignores file modes; a write lock held elsewhere refuses the write the same way.
    std::unique_ptr<db::Connection> holder;
    if (geteuid() == 0) {
        holder = db::Connection::open(heThong, db::OpenMode::ReadWrite);
        holder->execute("BEGIN EXCLUSIVE");
    }
    click(&d, "Bt_DongY");
    EXPECT_TRUE(m_rec.contains("Không ghi được thư viện tiết diện"));
    EXPECT_TRUE(d.isVisible());
    // The deletion survives in the dialog's own list after the failed write, so pressing OK again
    // would try to save the same edit.
    EXPECT_EQ(d.thuVien().size(), 9u);
    // The exclusive lock has to go before the table is read again, or that read could be refused
    // as well.
    if (holder) holder->rollback();
    holder.reset();
    EXPECT_EQ(library(), before);
}

TEST_F(SectionLibrary, LibrariesWithoutSectionsOrWithoutABeamOrAColumnSectionAreRefused) {
    const struct {
        const char* keep; // the kind of the entries kept ("" none)
        const char* message;
    } cases[] = {{"", "Không có tiết diện nào trong thư viện\rVui lòng nhập lại"},
                 {"COT1", "Tiết diện trong thư viện phải có ít nhất\r1 tiết diện có kiểu thiết kế là dầm\rVui lòng nhập lại"},
                 {"DAM1", "Tiết diện trong thư viện phải có ít nhất\r1 tiết diện có kiểu thiết kế là cột\rVui lòng nhập lại"}};
    // No case may write anything, so one snapshot serves all three.
    const std::string before = library();
    for (const auto& c : cases) {
        TFormThuVienTietDien d(heThong);
        d.show();
        // Rows are deleted from the last to the first: removing row i shifts only rows already
        // visited, so the list index and the widget row stay equal. Testing i before the decrement
        // ends the loop at 0 without wrapping the unsigned index.
        for (std::size_t i = d.thuVien().size(); i-- > 0;) {
            if (d.thuVien()[i].Kieuthietke != c.keep) {
                child<QListWidget>(&d, "LstTietDien")->setCurrentRow(static_cast<int>(i));
                click(&d, "CmdXoa");
            }
        }
        click(&d, "Bt_DongY");
        // The recorder is not cleared between cases, but the three messages differ, so each is
        // still counted once.
        EXPECT_EQ(m_rec.count(c.message), 1) << c.keep;
        EXPECT_TRUE(d.isVisible());
    }
    EXPECT_EQ(library(), before);
}

TEST_F(SectionLibrary, AnEmptyValueInAReadColumnIsReportedAndTheRowsBeforeItAreListed) {
    // D22x50 is the third row by STT. Reading stops there and does not skip it, so two entries are
    // listed and the intact rows after it are left out too.
    sqlite(heThong, "UPDATE BangTietDienZRM SET Chieucao = NULL WHERE TenTietDien = 'D22x50'");
    TFormThuVienTietDien d(heThong);
    EXPECT_EQ(m_rec.count("Có lỗi khi lấy thông số tiết diện"), 1);
    EXPECT_EQ(d.thuVien().size(), 2u);
    EXPECT_EQ(child<QListWidget>(&d, "LstTietDien")->count(), 2);
}

TEST_F(SectionLibrary, AMissingSystemDatabaseGivesAnEmptyListThatCannotBeSaved) {
    TFormThuVienTietDien d(path("none.mdb"));
    EXPECT_TRUE(m_rec.contains("File không tồn tại"));
    EXPECT_TRUE(d.thuVien().empty());
    d.show();
    // The counter is shared with the handler, which may still run after this statement. The wait
    // of 400 outlasts the 200 given to rejectModalsFor, so a dialog opening late would still be
    // counted.
    auto opened = std::make_shared<int>(0);
    rejectModalsFor(200, opened);
    click(&d, "CmdThem"); // nothing is selected: nothing to add after
    QTest::qWait(400);
    EXPECT_EQ(*opened, 0);
    click(&d, "Bt_DongY");
    EXPECT_EQ(m_rec.count("Không có tiết diện nào trong thư viện\rVui lòng nhập lại"), 1);
    EXPECT_TRUE(d.isVisible());
}

TEST_F(SectionLibrary, TheEditorShowsTheShapesOfTheKind) {
    std::vector<TTietDien> list;
    TFormThemTVTD ed(list, 0, true, heThong);
    EXPECT_EQ(child<QComboBox>(&ed, "CbLoaiVL")->currentText(), "BTB15");
    auto* kind = child<QComboBox>(&ed, "CbKieuTK");
    auto* shape = child<QComboBox>(&ed, "CbLoaiTD");
    EXPECT_EQ(shape->count(), 1);
    EXPECT_FALSE(child<QLineEdit>(&ed, "Txtb1")->isEnabled());
    kind->setCurrentIndex(1);
    // An assertion and not an expectation, because the next line selects the second shape. The
    // first kind offers one shape; the second adds the round one, which relabels T3 as the
    // diameter.
    ASSERT_EQ(shape->count(), 2);
    shape->setCurrentIndex(1);
    EXPECT_EQ(child<QLabel>(&ed, "LblT3")->text(), QString::fromUtf8("Đường kính (D)"));
    EXPECT_EQ(child<QLabel>(&ed, "Image1")->property("picture").toString(), "TDT");
}

} // namespace
} // namespace kp::input::test
