// The wall and slab library windows driven through their controls on a copy of the built system database;
// the tables are read back with the sqlite3 shell.

#include "app/input/loads/LibraryCommands.h"
#include "app/input/loads/TFormThuVienTaiLop.h"
#include "app/input/loads/TFormTraHoatTaiSan.h"

#include "../InputTestSupport.h"

#include <QRadioButton>
#include <QTableWidget>

#include <fstream>
#include <string>

namespace kp::input::test {
namespace {

// The windows get the project's libraries and a copy of the system database. Results are checked
// in three places: the controls, the model and the table.
class LibraryDialogs : public InputTest {
protected:
    std::string sys(const std::string& sql) { return sqlite(heThong, sql); }
    // Saves a picture of the window among the test's files, and a second one in the folder named
    // by KP_GRAB_DIR when that variable is set. The size is adjusted first so the picture shows
    // the full layout.
    void grab(QWidget* w, const char* name) {
        w->adjustSize();
        w->grab().save(QString::fromStdString(path(name)));
        if (const char* out = std::getenv("KP_GRAB_DIR")) w->grab().save(QString(out) + "/" + name);
    }
    // Entries A, B, C of the wall library, one layer each.
    void threeWalls() {
        // The insertion names no columns, so the values follow the table's own column order. The
        // loads agree with the sizes: 0.1 x 1 = 0.1, and 0.1 x 1.1 = 0.11.
        sys("DELETE FROM TVTuong; INSERT INTO TVTuong VALUES ('A','a',0.1,1,1.1,0.85,0.1,0.11),"
            "('B','b',0.2,1,1.1,0.85,0.2,0.22),('C','c',0.3,1,1.1,0.85,0.3,0.33)");
    }
    static QStringList items(QListWidget* l) {
        QStringList s;
        for (int i = 0; i < l->count(); ++i) s << l->item(i)->text();
        return s;
    }
    Model& m() { return project.model; }
};

TEST_F(LibraryDialogs, EntriesAreRunsAndRemovalsAreExact) {
    sys("DELETE FROM TVTuong; INSERT INTO TVTuong (Ten, Lop) VALUES ('A','1'),('A','2'),('B','3'),('A','4')");
    {
        // The window takes two lists, the library itself and a working copy. Changes stay in the
        // working copy until OK writes the table and replaces the library.
        TFormThuVienTuong f(m().DsThuVienTaiTuong, m().DsThuVienTaiTuong2, heThong);
        EXPECT_EQ(items(child<QListWidget>(&f, "LstTaiTuong")), (QStringList{"A", "B", "A"}));
        grab(&f, "TFormThuVienTuong.png");
    }
    threeWalls();
    // A new window is needed here because the table was refilled after the first one had read it.
    TFormThuVienTuong f(m().DsThuVienTaiTuong, m().DsThuVienTaiTuong2, heThong);
    auto* lst = child<QListWidget>(&f, "LstTaiTuong");
    lst->setCurrentRow(1);
    click(&f, "CmdXoa");
    // After B is removed, C has moved to row 1, so the same row number now removes C and leaves
    // only A.
    lst->setCurrentRow(1);
    click(&f, "CmdXoa");
    EXPECT_EQ(items(lst), QStringList{"A"});
    click(&f, "Bt_DongY");
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(sys("SELECT Ten, Lop FROM TVTuong ORDER BY rowid"), "A|a\n");
    ASSERT_EQ(m().DsThuVienTaiTuong.size(), 1u);
    // The working copy is emptied once the window closes, so it can't carry over into the next
    // opening.
    EXPECT_TRUE(m().DsThuVienTaiTuong2.empty());
}

TEST_F(LibraryDialogs, EditingMovesTheEntryLastAndNamesAreChecked) {
    threeWalls();
    TFormThuVienTuong f(m().DsThuVienTaiTuong, m().DsThuVienTaiTuong2, heThong);
    auto* lst = child<QListWidget>(&f, "LstTaiTuong");
    lst->setCurrentRow(0);
    // The handler must be set before the click on "CmdSua", since that click does not return until
    // the editor has closed.
    onModal("TFormThemSuaThuVienTuong", [this](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Sửa tải tường"));
        // B belongs to another entry, so the name is refused, the editor stays open and the focus
        // goes back to the name field for another try.
        typeInto(child<QLineEdit>(d, "TxtTenSan"), "B");
        click(d, "Bt_DongY");
        EXPECT_EQ(m_rec.count("Tên tường đã tồn tại, vui lòng nhập tên khác"), 1);
        EXPECT_TRUE(focused(child<QLineEdit>(d, "TxtTenSan")));
        // A name made of spaces only counts as missing.
        typeInto(child<QLineEdit>(d, "TxtTenSan"), "   ");
        click(d, "Bt_DongY");
        EXPECT_EQ(m_rec.count("Bạn hãy nhập tên tường"), 1);
        // Names are compared with case, so "b" is accepted next to "B".
        typeInto(child<QLineEdit>(d, "TxtTenSan"), "b");
        click(d, "Bt_DongY");
    });
    click(&f, "CmdSua");
    EXPECT_EQ(items(lst), (QStringList{"B", "C", "b"}));
    click(&f, "Bt_DongY");
    // The renamed entry is written last with its old layer a and keeps its opening factor 0.85.
    EXPECT_EQ(sys("SELECT Ten, Lop, HSCua FROM TVTuong ORDER BY rowid"), "B|b|0.85\nC|c|0.85\nb|a|0.85\n");
}

TEST_F(LibraryDialogs, CancelAndEmptyingAll) {
    threeWalls();
    const std::string before = sys("SELECT * FROM TVTuong ORDER BY rowid");
    {
        TFormThuVienTuong f(m().DsThuVienTaiTuong, m().DsThuVienTaiTuong2, heThong);
        auto* lst = child<QListWidget>(&f, "LstTaiTuong");
        lst->setCurrentRow(0);
        click(&f, "CmdXoa");
        // Cancel drops the removal: the table and the library still hold three walls, and the
        // working copy is emptied as it is after OK.
        click(&f, "Bt_Huybo");
        EXPECT_EQ(sys("SELECT * FROM TVTuong ORDER BY rowid"), before);
        EXPECT_EQ(m().DsThuVienTaiTuong.size(), 3u);
        EXPECT_TRUE(m().DsThuVienTaiTuong2.empty());
    }
    TFormThuVienTuong f(m().DsThuVienTaiTuong, m().DsThuVienTaiTuong2, heThong);
    auto* lst = child<QListWidget>(&f, "LstTaiTuong");
    while (lst->count() > 0) {
        // The row is selected anew on each pass, so the loop does not depend on where a removal
        // leaves the selection.
        lst->setCurrentRow(0);
        click(&f, "CmdXoa");
    }
    // Adding after removing everything starts from an empty library: nothing removed comes back.
    onModal("TFormThemSuaThuVienTuong", [](QDialog* d) {
        typeInto(child<QLineEdit>(d, "TxtTenSan"), "N");
        // Only the entry name is typed. The layer comes from the values the editor puts in its
        // fields when it opens.
        click(d, "BtnThem");
        click(d, "Bt_DongY");
    });
    click(&f, "CmdThem");
    EXPECT_EQ(items(lst), QStringList{"N"});
    lst->setCurrentRow(0);
    click(&f, "CmdXoa");
    click(&f, "Bt_DongY");
    // Emptying the library is saved like any other change, in the table and in the model alike.
    EXPECT_EQ(sys("SELECT COUNT(*) FROM TVTuong"), "0\n");
    EXPECT_TRUE(m().DsThuVienTaiTuong.empty());
}

TEST_F(LibraryDialogs, AFailedCommitKeepsTableLibraryAndDialog) {
    // Deletions pass and insertions fail, so the commit breaks after the window has already taken
    // the entry out of its list.
    sys("CREATE TRIGGER stop BEFORE INSERT ON TVSan BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const std::string before = sys("SELECT * FROM TVSan ORDER BY rowid");
    TFormThuVienTaiSan f(m().DsThuVienTaiSan, m().DsThuVienTaiSan2, heThong);
    const auto library = m().DsThuVienTaiSan.size();
    // The window has to be shown first, or the later check that it is still visible would prove
    // nothing.
    f.show();
    auto* lst = child<QListWidget>(&f, "LstTaiSan");
    lst->setCurrentRow(0);
    click(&f, "CmdXoa");
    click(&f, "Bt_DongY");
    EXPECT_TRUE(m_rec.contains("refused"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(sys("SELECT * FROM TVSan ORDER BY rowid"), before);
    EXPECT_EQ(m().DsThuVienTaiSan.size(), library);
    // The list keeps the removal although the commit failed, so the user's changes are still there
    // to save again or to cancel.
    EXPECT_EQ(lst->count(), 2);
}

TEST_F(LibraryDialogs, EditorLayersUnitsAndNewEntry) {
    threeWalls();
    std::vector<TThuVienTaiTuong> lib, working;
    ASSERT_TRUE(docThuVienTuong(heThong, working));
    // Index -1 opens the editor for a new entry, while an index from 0 up edits an existing one,
    // as the window title shows.
    TFormThemSuaThuVienTuong d(working, lib, tenCacMuc(working), -1, false);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Thêm tải tường"));
    EXPECT_EQ(child<QLineEdit>(&d, "TxtTLRieng")->text(), "1.8");
    EXPECT_EQ(child<QLineEdit>(&d, "TxtChieuDay")->text(), "0.03");
    EXPECT_EQ(child<QLineEdit>(&d, "TxtHSVT")->text(), "1.3");
    // Inserting needs a row to insert before, so the button is off while the grid is empty.
    EXPECT_FALSE(child<QPushButton>(&d, "BtnChen")->isEnabled());
    auto* grid = child<QTableWidget>(&d, "GridDS");
    auto layer = [&](const char* ten, const char* tl, const char* cd, const char* hs) {
        typeInto(child<QLineEdit>(&d, "TxtTenLop"), ten);
        typeInto(child<QLineEdit>(&d, "TxtTLRieng"), tl);
        typeInto(child<QLineEdit>(&d, "TxtChieuDay"), cd);
        typeInto(child<QLineEdit>(&d, "TxtHSVT"), hs);
    };
    layer("L1", "2", "0.02", "1.2");
    click(&d, "BtnThem");
    // 2 x 0.02 = 0.04, and 0.04 x 1.2 = 0.048. Three such layers make the total of 0.144 checked
    // below.
    EXPECT_EQ(grid->item(0, 4)->text(), "0.04");
    EXPECT_EQ(grid->item(0, 5)->text(), "0.048");
    layer("L2", "2", "0.02", "1.2");
    click(&d, "BtnThem");
    layer("L3", "2", "0.02", "1.2");
    click(&d, "BtnThem");
    EXPECT_EQ(child<QLineEdit>(&d, "TxtTongTT")->text(), "0.144");
    // Zero thickness and zero unit weight are each refused with their own message, and the grid
    // stays at three rows.
    layer("L4", "2", "0", "1.2");
    click(&d, "BtnThem");
    EXPECT_EQ(m_rec.count("Chiều dày lớp vật liệu không nhỏ hơn hoặc bằng 0"), 1);
    layer("L4", "0", "0.02", "1.2");
    click(&d, "BtnThem");
    EXPECT_EQ(m_rec.count("Trọng lượng riêng của lớp vật liệu không nhỏ hơn hoặc bằng 0"), 1);
    EXPECT_EQ(grid->rowCount(), 3);
    // The new layer goes in above the selected row, so "New" takes row 2 and L3 moves down to row
    // 3.
    grid->selectRow(2);
    layer("New", "2", "0.02", "1.2");
    click(&d, "BtnChen");
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->item(2, 0)->text(), "New");
    EXPECT_EQ(grid->item(3, 0)->text(), "L3");
    // "Tấn" to "KN": unit weights and loads x 9.8, thicknesses kept.
    child<QRadioButton>(&d, "GroupDVLuc2")->click();
    // 2 x 9.8 = 19.6 for the unit weight, and 0.04 x 9.8 = 0.392 for the load.
    EXPECT_DOUBLE_EQ(grid->item(0, 1)->text().toDouble(), 19.6);
    EXPECT_DOUBLE_EQ(grid->item(0, 2)->text().toDouble(), 0.02);
    EXPECT_NEAR(grid->item(0, 4)->text().toDouble(), 0.392, 1e-12);
    // "Mét" to "Cm": thicknesses x 100, unit weights x 1e-6.
    child<QRadioButton>(&d, "GroupDVDai1")->click();
    EXPECT_DOUBLE_EQ(grid->item(0, 2)->text().toDouble(), 2);
    EXPECT_NEAR(grid->item(0, 1)->text().toDouble(), 19.6e-6, 1e-18);
    grab(&d, "TFormThemSuaThuVienTuong.png");
    typeInto(child<QLineEdit>(&d, "TxtTenSan"), "D");
    // OK is pressed while the grid shows KN and centimetres, so the values must be turned back
    // into tons and metres before they are stored.
    click(&d, "Bt_DongY");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Three walls were there already and the new entry adds one row per layer, four in all, so its
    // first layer is row 3.
    ASSERT_EQ(working.size(), 7u);
    // The new rows take the number after the last existing one, C at index 2.
    EXPECT_EQ(working.back().ID, working[2].ID + 1);
    EXPECT_DOUBLE_EQ(working.back().HSCua, 0.85);
    EXPECT_NEAR(working[3].ChieuDay, 0.02, 1e-15);
    EXPECT_NEAR(working[3].TLRieng, 2, 1e-12);
    EXPECT_NEAR(working[3].TTTT, 0.048, 1e-12);
}

TEST_F(LibraryDialogs, StoredInTonsAndMetresAndPresetsInDisplayUnits) {
    std::vector<TThuVienTaiTuong> lib, working;
    TFormThemSuaThuVienTuong d(working, lib, {}, -1, false);
    // The unit is chosen before the fields are filled, so the typed 1.6e-6 and 22 are read as tons
    // per cubic centimetre and centimetres.
    child<QRadioButton>(&d, "GroupDVDai1")->click();
    typeInto(child<QLineEdit>(&d, "TxtTenLop"), "G");
    child<QLineEdit>(&d, "TxtTLRieng")->setText("1.6e-6"); // pasted: the key filter refuses "-"
    typeInto(child<QLineEdit>(&d, "TxtChieuDay"), "22");
    click(&d, "BtnThem");
    typeInto(child<QLineEdit>(&d, "TxtTenSan"), "T");
    click(&d, "Bt_DongY");
    ASSERT_EQ(working.size(), 1u);
    EXPECT_NEAR(working[0].ChieuDay, 0.22, 1e-15);
    EXPECT_NEAR(working[0].TLRieng, 1.6, 1e-12);

    TFormThemSuaThuVienTuong e(working, lib, {}, -1, false);
    child<QRadioButton>(&e, "GroupDVLuc2")->click();
    child<QRadioButton>(&e, "GroupDVDai2")->click();
    onModal("TFormChonTuMauCoSan", [this](QDialog* p) {
        grab(p, "TFormChonTuMauCoSan.png");
        // Row 1 is the 220 brick preset. With KN and millimetres chosen, the fields show 0.22 x
        // 1000 = 220 and 1.6 x 9.8 / 1000^3 = 1.568e-08.
        child<QListWidget>(p, "LstMau")->setCurrentRow(1);
        click(p, "Bt_DongY");
    });
    click(&e, "BtnChonTuMau");
    EXPECT_EQ(child<QLineEdit>(&e, "TxtTenLop")->text(), QStringLiteral("Gạch xây 220"));
    EXPECT_EQ(child<QLineEdit>(&e, "TxtChieuDay")->text(), "220");
    EXPECT_EQ(child<QLineEdit>(&e, "TxtTLRieng")->text(), "1.568e-08");
}

// A unit change converts the entry fields as well as the grid, so one field that can't be read
// stops all of it. The choice falls back to the first force unit and the unit weight stays 2.5,
// which keeps numbers and units in step.
TEST_F(LibraryDialogs, AFieldWithoutANumberRefusesTheUnitChange) {
    std::vector<TThuVienTaiSan> lib, working;
    TFormThemSuaThuVienSan d(working, lib, {}, -1, false);
    EXPECT_EQ(child<QLineEdit>(&d, "TxtTLRieng")->text(), "2.5");
    child<QLineEdit>(&d, "TxtChieuDay")->setText("");
    child<QRadioButton>(&d, "GroupDVLuc2")->click();
    EXPECT_EQ(m_rec.count(GiaTriNhapLoi), 1);
    EXPECT_TRUE(child<QRadioButton>(&d, "GroupDVLuc0")->isChecked());
    EXPECT_EQ(child<QLineEdit>(&d, "TxtTLRieng")->text(), "2.5");
}

TEST_F(LibraryDialogs, DetailModeRefillsFromAOneRowLibraryAndWritesNoOpeningFactor) {
    std::vector<TThuVienTaiTuong> lib, working;
    ASSERT_TRUE(docThuVienTuong(heThong, lib));
    lib.resize(1); // one row: "Tường gạch 220", "Gạch xây 220"
    // With the last argument true, the layers are filled from `lib` and not from `working`, which
    // is empty here. OK then puts only this entry into `working`, with opening factor 0 in place
    // of the library's own.
    TFormThemSuaThuVienTuong d(working, lib, {lib[0].Ten}, 0, true);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Sửa tải tường"));
    ASSERT_EQ(child<QTableWidget>(&d, "GridDS")->rowCount(), 1);
    EXPECT_EQ(child<QLineEdit>(&d, "TxtChieuDay")->text(), "0.22");
    click(&d, "Bt_DongY");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(working.size(), 1u);
    EXPECT_DOUBLE_EQ(working[0].HSCua, 0);
    EXPECT_NEAR(working[0].TTTT, 0.3872, 1e-12);
}

// Reads the four cells of the first grid row, which hold the values of the chosen live load. The
// second row holds the standard and the unit.
QStringList gridRow(QWidget* f) {
    auto* g = child<QTableWidget>(f, "Grid");
    QStringList r;
    for (int c = 0; c < 4; ++c) r << g->item(0, c)->text();
    return r;
}

TEST_F(LibraryDialogs, LiveLoadsWithoutTheSystemDatabase) {
    // The window reads its table while it is being built, so the message is already recorded
    // before any control is touched.
    TFormTraHoatTaiSan f(path("none.mdb"));
    // One message: the file, why it could not be opened, and the built-in list taken instead.
    ASSERT_EQ(m_rec.messages().size(), 1u);
    EXPECT_EQ(m_rec.messages()[0].text, "Có lỗi khi mở tệp hệ thống: " + path("none.mdb") +
                                            "\rTệp không tồn tại\rChương trình sẽ lấy dữ liệu hoạt tải sàn mặc định");
    auto* cb = child<QComboBox>(&f, "CbVP");
    ASSERT_EQ(cb->count(), 13);
    cb->setCurrentIndex(cb->findText(QStringLiteral("Phòng ở căn hộ")));
    // The last value is the third times the second: 150 x 1.3 = 195.
    EXPECT_EQ(gridRow(&f), (QStringList{"30", "150", "1.3", "195"}));
    // With the built-in list there is no table to write changes to, so adding, editing and
    // deleting are all switched off.
    for (const char* b : {"CmdThem", "CmdSua", "CmdXoa"}) EXPECT_FALSE(child<QPushButton>(&f, b)->isEnabled()) << b;
    auto* g = child<QTableWidget>(&f, "Grid");
    EXPECT_EQ(g->columnSpan(1, 0), 2);
    EXPECT_EQ(g->item(1, 0)->text(), "TCVN 2737:1995");
    EXPECT_EQ(g->item(1, 2)->text(), QStringLiteral("Đơn vị: KG/m2"));
    grab(&f, "TFormTraHoatTaiSan.png");
}

// A file that exists but is no database must end in the same state as a missing one, with only the
// cause in the message being different.
TEST_F(LibraryDialogs, LiveLoadsFromAFileThatIsNotADatabaseAreTheBuiltInOnesAfterOneMessage) {
    {
        std::ofstream junk(path("junk.mdb"), std::ios::binary);
        junk << std::string(4096, 'x');
    }
    TFormTraHoatTaiSan f(path("junk.mdb"));
    ASSERT_EQ(m_rec.messages().size(), 1u);
    EXPECT_EQ(m_rec.messages()[0].text, "Có lỗi khi mở tệp hệ thống: " + path("junk.mdb") +
                                            "\rfile is not a database\rChương trình sẽ lấy dữ liệu hoạt tải sàn mặc định");
    EXPECT_EQ(child<QComboBox>(&f, "CbVP")->count(), 13);
    for (const char* b : {"CmdThem", "CmdSua", "CmdXoa"}) EXPECT_FALSE(child<QPushButton>(&f, b)->isEnabled()) << b;
}

TEST_F(LibraryDialogs, LiveLoadDeletionRenumbersAndEmptiedTableIsWritten) {
    sys("DELETE FROM BangTraHoatTaiSan; INSERT INTO BangTraHoatTaiSan VALUES (1,'P1',1,2,1.2,3),"
        "(2,'P2',1,2,1.2,3),(3,'P3',1,2,1.2,3)");
    {
        TFormTraHoatTaiSan f(heThong);
        auto* cb = child<QComboBox>(&f, "CbVP");
        // Deleting asks for confirmation, so the answer has to be queued before the click.
        m_rec.scriptAnswer(ui::Answer::Yes);
        click(&f, "CmdXoa");
        EXPECT_EQ(cb->count(), 2);
        // P1 was removed and the selection lands on the last entry. The rows left are renumbered,
        // so P2 and P3 are stored as 1 and 2.
        EXPECT_EQ(cb->currentIndex(), 1);
        click(&f, "BtnOK");
        EXPECT_EQ(sys("SELECT STT, Ten FROM BangTraHoatTaiSan ORDER BY STT"), "1|P2\n2|P3\n");
    }
    // One row is left so that the next deletion empties the list. Closing must then write an empty
    // table and not keep the old row.
    sys("DELETE FROM BangTraHoatTaiSan WHERE STT = 2");
    TFormTraHoatTaiSan f(heThong);
    auto* cb = child<QComboBox>(&f, "CbVP");
    m_rec.scriptAnswer(ui::Answer::Yes);
    click(&f, "CmdXoa");
    EXPECT_EQ(cb->count(), 0);
    f.reject(); // the close box does what "Đóng" does
    EXPECT_EQ(sys("SELECT COUNT(*) FROM BangTraHoatTaiSan"), "0\n");
}

TEST_F(LibraryDialogs, LiveLoadNamesAreCheckedAndWrittenAsTyped) {
    TFormTraHoatTaiSan f(heThong);
    auto* cb = child<QComboBox>(&f, "CbVP");
    onModal("TFormThemSuaHoatTaiSan", [this](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Thêm hoạt tải sàn"));
        EXPECT_EQ(child<QLineEdit>(d, "TxtTaiTinhToan")->text(), "240");
        grab(d, "TFormThemSuaHoatTaiSan.png");
        // The leading spaces are dropped before the comparison, so this name counts as a duplicate
        // and the editor stays open.
        child<QLineEdit>(d, "TxtTenPhong")->setText(QStringLiteral("  Phòng ở căn hộ"));
        click(d, "Cmddongy");
        EXPECT_EQ(m_rec.count("Tên phòng chức năng đã tồn tại\rVui lòng nhập lại"), 1);
        EXPECT_TRUE(d->isVisible());
        // A different case in the first letter is enough to make the name new, the same rule as
        // for walls.
        child<QLineEdit>(d, "TxtTenPhong")->setText(QStringLiteral("phòng ở căn hộ"));
        click(d, "Cmddongy");
    });
    click(&f, "CmdThem");
    EXPECT_EQ(cb->count(), 14);
    // The added entry becomes the current one, so the edit that follows works on it without
    // another selection.
    EXPECT_EQ(cb->currentText(), QStringLiteral("phòng ở căn hộ"));
    onModal("TFormThemSuaHoatTaiSan", [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Sửa hoạt tải sàn"));
        child<QLineEdit>(d, "TxtTenPhong")->setText(QStringLiteral("Kho \"A\""));
        typeInto(child<QLineEdit>(d, "TxtTaiTC"), "275.5");
        click(d, "Cmddongy");
    });
    click(&f, "CmdSua");
    EXPECT_EQ(gridRow(&f)[1], "275.5");
    click(&f, "BtnOK");
    // The edit changes entry 14 in place and doesn't move it, unlike the wall library, where an
    // edited entry goes to the end. The quotation marks are stored as typed.
    EXPECT_EQ(sys("SELECT STT, Ten, TaiTC FROM BangTraHoatTaiSan WHERE STT = 14"), "14|Kho \"A\"|275.5\n");
}

} // namespace
} // namespace kp::input::test
