// Renames and the in-use rule through the define commands: every reference follows a renamed definition
// after the save, exchanged names stay on their own definitions, Cancel changes nothing, and a definition
// in use cannot be deleted.

#include "app/input/TFormDNTDTam.h"
#include "app/input/TFormDNTKe.h"
#include "app/input/TFormDNTietDien.h"
#include "app/input/TFormDNVatLieu.h"

#include "InputTestSupport.h"

#include <QTableWidget>

namespace kp::input::test {
namespace {

using Renames = InputTest;

// Selects `entry` of the list `list` (a QListWidget) or row `entry` of the grid.
void choose(QDialog* d, const QString& entry) {
    // Looks for a list widget first and for the table named "Grid" otherwise, so the same helper
    // serves dialogs of both kinds. The list is searched without a name and the first one found is
    // used. A dialog with neither is left untouched.
    if (auto* lst = d->findChild<QListWidget*>()) {
        // value(0) gives a null pointer when nothing matches, where indexing an empty list would
        // be out of range.
        lst->setCurrentItem(lst->findItems(entry, Qt::MatchExactly).value(0));
    } else if (auto* grid = d->findChild<QTableWidget*>("Grid")) {
        const auto found = grid->findItems(entry, Qt::MatchExactly);
        // ASSERT leaves just this helper, not the test that called it. It keeps found[0] below
        // from being read on an empty list.
        ASSERT_FALSE(found.isEmpty()) << entry.toStdString();
        // The match may be in any column; its row is what counts, and the current cell is put in
        // column 1 of that row.
        grid->setCurrentCell(found[0]->row(), 1);
    }
}

// Searches the same widgets in the same order as choose(), so an entry reported here is one that
// choose() can select. Without a list or grid the answer is false.
bool listed(QDialog* d, const QString& entry) {
    if (auto* lst = d->findChild<QListWidget*>()) return !lst->findItems(entry, Qt::MatchExactly).isEmpty();
    auto* grid = d->findChild<QTableWidget*>("Grid");
    return grid && !grid->findItems(entry, Qt::MatchExactly).isEmpty();
}

// Renames entry `from` of the open list `d` to `to` through its edit button and editor.
void rename(QDialog* d, const char* editButton, const char* editor, const char* nameBox, const char* okButton,
            const QString& from, const QString& to) {
    choose(d, from);
    // The handler is registered before the click that opens the editor, because the modal editor
    // runs inside that click. It captures the names and the new text by value.
    onModal(editor, [nameBox, okButton, to](QDialog* ed) {
        typeInto(child<QLineEdit>(ed, nameBox), to);
        click(ed, okButton);
        // An editor still open after its OK button would mean that the new name was refused.
        EXPECT_FALSE(ed->isVisible());
    });
    click(d, editButton);
}

void renameSection(QDialog* d, const QString& from, const QString& to) {
    rename(d, "CmdSua", "TFormThemTietDien", "TxtTenTD", "Bt_DongY", from, to);
}

TEST_F(Renames, RenamedDefinitionsInUseRenameEveryReference) {
    auto ctx = context();
    onModal("TFormDNTKe", [](QDialog* d) {
        // The name is typed in lower case and expected in capitals after the save, both in its own
        // table and in the sections that refer to it.
        rename(d, "cmdSua", "TFormBeamDesign", "TxtTenTK", "Cmddongy", "DAM1", "damx");
        click(d, "cmdDongY");
    });
    ASSERT_TRUE(DinhNghiaKieuThietKe(ctx));
    onModal("TFormDNVatLieu", [](QDialog* d) {
        rename(d, "CmdSua", "TFormThemVatLieu", "TxtTenVL", "Bt_DongY", "BTB20", "B20-X");
        click(d, "Bt_DongY");
    });
    ASSERT_TRUE(DinhNghiaVatLieu(ctx));
    onModal("TFormDNTietDien", [](QDialog* d) {
        renameSection(d, "D22x50", "D22x55");
        click(d, "Bt_DongY");
    });
    ASSERT_TRUE(DinhNghiaTietDien(ctx));
    onModal("TFormDNTDTam", [](QDialog* d) {
        rename(d, "CmdSua", "TFormThemTietDienSan", "TxtTenTD", "Bt_DongY", "SAN10", "S10");
        click(d, "Bt_DongY");
    });
    ASSERT_TRUE(DinhNghiaTietDienSan(ctx));
    // One save follows all four commands, so the tables show the renames combined: a section row
    // carries its own new name together with the new names of its material and design.
    ASSERT_TRUE(save());
    EXPECT_EQ(work("SELECT Tentk FROM BangSLTK ORDER BY Tentk"), "COT1\nDAMX\n");
    EXPECT_EQ(work("SELECT Tenvatlieu FROM VatLieuZRM"), "B20-X\n");
    // GM22x45 keeps its name, yet its material and design columns must follow the renames as well.
    EXPECT_EQ(work("SELECT TenTietDien, LoaiVatLieu, KieuThietKe FROM BangTietDienZRM ORDER BY TenTietDien"),
              "C30x30|B20-X|COT1\nD22x55|B20-X|DAMX\nGM22x45|B20-X|DAMX\n");
    EXPECT_EQ(work("SELECT SECTION, COUNT(*) FROM Frames GROUP BY SECTION ORDER BY SECTION"),
              "C30x30|4\nCG|1\nD22x55|3\n"); // a member without section is stored as "CG"
    EXPECT_EQ(work("SELECT TietDien FROM ShellPro"), "S10\n");
}

TEST_F(Renames, NamesExchangedThroughAThirdStayOnTheirOwnDefinitions) {
    // The temporary name keeps the names distinct at each step: C30x30 becomes TMP, D22x50 becomes
    // C30x30, then TMP becomes D22x50. All three happen in one opening of the list, so a reference
    // must be followed through the whole chain and not matched against the final names.
    onModal("TFormDNTietDien", [](QDialog* d) {
        renameSection(d, "C30x30", "TMP");
        renameSection(d, "D22x50", "C30x30");
        renameSection(d, "TMP", "D22x50");
        click(d, "Bt_DongY");
    });
    auto ctx = context();
    ASSERT_TRUE(DinhNghiaTietDien(ctx));
    ASSERT_TRUE(save());
    // The columns keep the 0.3 x 0.3 section, now named D22x50; the beams the 0.22 x 0.5 one, now C30x30.
    EXPECT_EQ(work("SELECT f.PARALLEL = 3, f.SECTION, s.Chieurong FROM Frames f JOIN BangTietDienZRM s "
                   "ON s.TenTietDien = f.SECTION GROUP BY f.PARALLEL = 3 ORDER BY 1"),
              "0|C30x30|0.22\n1|D22x50|0.3\n");
}

TEST_F(Renames, CancelLeavesEveryTableAsItWas) {
    // Every column but the row numbers, which each save gives anew.
    const std::string sql =
        "SELECT Tentk, Kieutk, Tdoc, Tdai, KieuLK, Giatri FROM BangSLTK; SELECT Tenvatlieu, Loaivatlieu, E FROM "
        "VatLieuZRM; SELECT TenTietDien, LoaiVatLieu, KieuThietKe, Chieurong, Chieucao FROM BangTietDienZRM; "
        "SELECT TenTietDien, ChieuDay FROM BangTietDienSanZRM; SELECT * FROM Frames; SELECT * FROM ShellPro";
    // Taken before any dialog opens, and compared at the end with the result of the same
    // statements.
    const std::string before = work(sql);
    auto ctx = context();
    // The three dialogs are left in three different ways: by the cancel button, by reject() and by
    // the Escape key. Each command must then return false.
    onModal("TFormDNTKe", [](QDialog* d) {
        rename(d, "cmdSua", "TFormBeamDesign", "TxtTenTK", "Cmddongy", "DAM1", "DAMX");
        click(d, "CmdHuyBo");
    });
    EXPECT_FALSE(DinhNghiaKieuThietKe(ctx));
    onModal("TFormDNTietDien", [](QDialog* d) {
        renameSection(d, "D22x50", "D1");
        click(d, "CmdXoa");
        d->reject();
    });
    EXPECT_FALSE(DinhNghiaTietDien(ctx));
    onModal("TFormDNVatLieu", [](QDialog* d) {
        rename(d, "CmdSua", "TFormThemVatLieu", "TxtTenVL", "Bt_DongY", "BTB20", "BX");
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(DinhNghiaVatLieu(ctx));
    EXPECT_TRUE(project.model.DsKieuThietKe2.empty());
    // The tables are written by the save, so without it the comparison would hold even if a
    // cancelled rename had stayed in the model.
    ASSERT_TRUE(save());
    EXPECT_EQ(work(sql), before);
}

// The delete button of each list for its first entry, which the sample project uses.
struct InUseCase {
    // The dialog's name also selects the command, since run() compares against this text.
    const char* list;
    const char* editButton;
    const char* editor;
    const char* nameBox;
    const char* okButton;
    const char* deleteButton;
    // The entry to try, which must be in use in the sample project; the test renames it and
    // expects the protection to go with it.
    const char* used;
};

// Runs the define command of the list named `list`.
bool run(DefinitionContext& ctx, const std::string& list) {
    // The names of three lists are compared, and anything else runs the slab section command. A
    // new list needs its own line before the last one.
    if (list == "TFormDNTKe") return DinhNghiaKieuThietKe(ctx);
    if (list == "TFormDNVatLieu") return DinhNghiaVatLieu(ctx);
    if (list == "TFormDNTietDien") return DinhNghiaTietDien(ctx);
    return DinhNghiaTietDienSan(ctx);
}

class InUse : public InputTest, public ::testing::WithParamInterface<InUseCase> {};

// Checks the delete button before and after a rename, since a use looked up by the old name alone
// would be lost once the entry is called RENAMED.
TEST_P(InUse, ADefinitionInUseCannotBeDeletedAlsoAfterARename) {
    const InUseCase c = GetParam();
    onModal(c.list, [c](QDialog* d) {
        choose(d, c.used);
        auto* del = child<QPushButton>(d, c.deleteButton);
        EXPECT_FALSE(del->isEnabled());
        rename(d, c.editButton, c.editor, c.nameBox, c.okButton, c.used, "RENAMED");
        choose(d, "RENAMED");
        EXPECT_FALSE(del->isEnabled());
        // A disabled button ignores the click, so the entry must still be listed afterwards.
        click(d, c.deleteButton);
        EXPECT_TRUE(listed(d, "RENAMED"));
        // Accepts directly because the OK buttons of the lists have different names and the case
        // does not carry them.
        d->accept();
    });
    auto ctx = context();
    ASSERT_TRUE(run(ctx, c.list));
    // Asks all four kinds so that one test body fits each case. A lookup that finds nothing gives
    // a negative number.
    const bool kept = ctx.model.LayIDThietKe("RENAMED") >= 0 || ctx.model.LayIDVatLieu("RENAMED") >= 0 ||
                      ctx.model.LayIDTietDien("RENAMED") >= 0 || ctx.model.LayIDTietDienSan("RENAMED") >= 0;
    EXPECT_TRUE(kept);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, InUse,
    ::testing::Values(InUseCase{"TFormDNTKe", "cmdSua", "TFormBeamDesign", "TxtTenTK", "Cmddongy", "cmdXoa", "DAM1"},
                      InUseCase{"TFormDNVatLieu", "CmdSua", "TFormThemVatLieu", "TxtTenVL", "Bt_DongY", "CmdXoa",
                                "BTB20"},
                      InUseCase{"TFormDNTietDien", "CmdSua", "TFormThemTietDien", "TxtTenTD", "Bt_DongY", "CmdXoa",
                                "D22x50"},
                      InUseCase{"TFormDNTDTam", "CmdSua", "TFormThemTietDienSan", "TxtTenTD", "Bt_DongY", "CmdXoa",
                                "SAN10"}));

// Like InUseCase but without a used entry, because the test adds its own entry "MOI" and deletes
// it again.
struct AddedCase {
    const char* list;
    const char* addButton;
    const char* editor;
    const char* nameBox;
    const char* okButton;
    const char* deleteButton;
};

class AddedEntry : public InputTest, public ::testing::WithParamInterface<AddedCase> {};

TEST_P(AddedEntry, AnEntryAddedInTheOpeningCanBeDeletedAgain) {
    const AddedCase c = GetParam();
    onModal(c.list, [c](QDialog* d) {
        // Registered from within the list's handler, as the editor opens from the add button while
        // the list is still running.
        onModal(c.editor, [c](QDialog* ed) {
            typeInto(child<QLineEdit>(ed, c.nameBox), "MOI");
            click(ed, c.okButton);
        });
        click(d, c.addButton);
        ASSERT_TRUE(listed(d, "MOI"));
        choose(d, "MOI");
        EXPECT_TRUE(child<QPushButton>(d, c.deleteButton)->isEnabled());
        click(d, c.deleteButton);
        EXPECT_FALSE(listed(d, "MOI"));
        d->accept();
    });
    auto ctx = context();
    ASSERT_TRUE(run(ctx, c.list));
    // The sample project has 2 designs, 1 material, 3 sections and 1 slab section, 7 together. An
    // entry that survived its deletion would make it 8, whichever list the case opened.
    EXPECT_EQ(ctx.model.DsKieuThietKe.size() + ctx.model.DsVatLieu.size() + ctx.model.DsTietDien.size() +
                  ctx.model.DsTietDienSan.size(),
              7u);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, AddedEntry,
    ::testing::Values(AddedCase{"TFormDNTKe", "cmdDnTKCot", "TFormColdesign", "TxtTenTK", "Cmddongy", "cmdXoa"},
                      AddedCase{"TFormDNVatLieu", "CmdThem", "TFormThemVatLieu", "TxtTenVL", "Bt_DongY", "CmdXoa"},
                      AddedCase{"TFormDNTietDien", "CmdThem", "TFormThemTietDien", "TxtTenTD", "Bt_DongY", "CmdXoa"},
                      AddedCase{"TFormDNTDTam", "CmdThem", "TFormThemTietDienSan", "TxtTenTD", "Bt_DongY",
                                "CmdXoa"}));

TEST_F(Renames, AnEntryAddedInTheOpeningCanBeDeleted) {
    onModal("TFormDNTietDien", [this](QDialog* d) {
        onModal("TFormThemTietDien", [](QDialog* ed) {
            typeInto(child<QLineEdit>(ed, "TxtTenTD"), "D25x60");
            click(ed, "Bt_DongY");
        });
        click(d, "CmdThem");
        auto* lst = child<QListWidget>(d, "LstTietDien");
        EXPECT_EQ(lst->currentItem()->text(), "None"); // after adding, "None" is the entry selected
        choose(d, "D25x60");
        EXPECT_TRUE(child<QPushButton>(d, "CmdXoa")->isEnabled());
        click(d, "CmdXoa");
        EXPECT_TRUE(lst->findItems("D25x60", Qt::MatchExactly).isEmpty());
        // While the dialog is open the edited sections are in DsTietDien2; after adding one and
        // deleting it the count is back at 3.
        EXPECT_EQ(project.model.DsTietDien2.size(), 3u);
        click(d, "Bt_DongY");
    });
    auto ctx = context();
    ASSERT_TRUE(DinhNghiaTietDien(ctx));
    EXPECT_EQ(project.model.LayIDTietDien("D25x60"), -1);
}

TEST_F(Renames, TheOnlySlabSectionCannotBeDeletedAndAnAddedUnusedOneCan) {
    // With the slabs removed no section is in use, so the disabled button below can be put down to
    // SAN10 being the only one left.
    project.model.MangTam.clear();
    onModal("TFormDNTDTam", [this](QDialog* d) {
        EXPECT_FALSE(child<QPushButton>(d, "CmdXoa")->isEnabled());
        onModal("TFormThemTietDienSan", [](QDialog* ed) {
            typeInto(child<QLineEdit>(ed, "TxtTenTD"), "S20");
            click(ed, "Bt_DongY");
        });
        click(d, "CmdThem");
        EXPECT_EQ(child<QListWidget>(d, "LstTietDien")->currentItem()->text(), "S20");
        EXPECT_TRUE(child<QPushButton>(d, "CmdXoa")->isEnabled());
        click(d, "Bt_DongY");
    });
    auto ctx = context();
    ASSERT_TRUE(DinhNghiaTietDienSan(ctx));
    ASSERT_TRUE(save());
    // Only the name was typed for S20, so its thickness of 0.1 is the value the editor already
    // offered.
    EXPECT_EQ(work("SELECT TenTietDien, ChieuDay, Dolechsan FROM BangTietDienSanZRM ORDER BY STT"),
              "SAN10|0.1|0.0\nS20|0.1|0.0\n");
}

} // namespace
} // namespace kp::input::test
