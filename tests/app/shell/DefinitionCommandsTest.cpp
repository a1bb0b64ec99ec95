// Define and assign commands of the main window on an opened project: the dialogs driven through their
// controls, renames reaching every record, load cases reaching every per-case list and the load-case
// chooser, assignments to the selection, the design-code item of "Thiết kế".

#include "DialogTestSupport.h"
#include "ShellFixture.h"

#include "app/view/ModelViews.h"
#include "platform/cad/view/CadView.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

namespace kp::test {
namespace {

using input::test::child;
using input::test::click;
using input::test::onModal;

// Selects `entry` in the dialog's list.
void choose(QDialog* d, const QString& entry) {
    // A list dialog is tried first and a grid dialog second; one with neither is left as it is.
    // The text must match exactly. A failed ASSERT here returns from this helper only, so the
    // caller still goes on to its next click.
    if (auto* lst = d->findChild<QListWidget*>()) {
        const auto found = lst->findItems(entry, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << entry.toStdString();
        lst->setCurrentItem(found[0]);
    } else if (auto* grid = d->findChild<QTableWidget*>("Grid")) {
        // The match may be in whichever column holds the text; the row found then gets column 1 as
        // its current cell.
        const auto found = grid->findItems(entry, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << entry.toStdString();
        grid->setCurrentCell(found[0]->row(), 1);
    }
}

// Renames `from` to `to` in the open list `d` through its edit button and the editor it opens.
void rename(QDialog* d, const char* editButton, const char* editor, const char* nameBox, const char* okButton,
            const QString& from, const QString& to) {
    choose(d, from);
    // The handler is registered before the click below, because the editor is modal and is driven
    // while that click is still running. The captures are copies, so the handler does not depend
    // on the locals of this call.
    onModal(editor, [nameBox, okButton, to](QDialog* ed) {
        child<QLineEdit>(ed, nameBox)->setText(to);
        click(ed, okButton);
        // OK must have closed the editor; one still visible here would mean that the new name was
        // not taken.
        EXPECT_FALSE(ed->isVisible());
    });
    click(d, editButton);
}

void renameSection(QDialog* d, const QString& from, const QString& to) {
    rename(d, "CmdSua", "TFormThemTietDien", "TxtTenTD", "Bt_DongY", from, to);
}

// The tests address members, panels and nodes by fixed positions and names of the opened project,
// so a change to that project's data can break the numbers expected here.
class DefinitionCommands : public OpenProjectTest {
protected:
    // Returns copies in member order, so a list taken before a command can be compared with one
    // taken after it.
    std::vector<std::string> sectionsOfMembers() {
        std::vector<std::string> r;
        for (const TGraphLine& t : model().MangThanh) r.push_back(t.TD);
        return r;
    }
    // Selects members and panels as a click in the views does: the flags, then the counts that switch the
    // assignment items.
    void select(std::initializer_list<std::size_t> members, std::initializer_list<std::size_t> panels = {}) {
        // Old flags are cleared first, so a call replaces the selection instead of adding to it;
        // two empty lists deselect everything. Positions count from 0 and are not range-checked.
        for (TGraphLine& t : model().MangThanh) t.select = false;
        for (TShell& s : model().MangTam) s.select = false;
        for (std::size_t i : members) model().MangThanh[i].select = true;
        for (std::size_t i : panels) model().MangTam[i].select = true;
        window().views().DoHoa()->CountSelectedFrames();
    }
    QStringList chooserEntries() {
        QStringList r;
        for (int i = 0; i < window().CbTHTai()->count(); ++i) r << window().CbTHTai()->itemText(i);
        return r;
    }
};

// Both renames happen in one opening of the dialog. D22x50 becomes D25x60 and its 3 members
// follow. C30x30 becomes c30X30, where only the letter case differs: its 4 members keep the old
// spelling and still find their section, because the lookup by name ignores case.
TEST_F(DefinitionCommands, RenamingSectionsReachesTheirMembersAndALetterCaseChangeOnlyTheList) {
    onModal("TFormDNTietDien", [](QDialog* d) {
        renameSection(d, "D22x50", "D25x60");
        renameSection(d, "C30x30", "c30X30");
        click(d, "Bt_DongY");
    });
    trigger("miDNTietDien");
    EXPECT_TRUE(window().CongTrinhThayDoi());
    for (const TGraphLine& t : model().MangThanh) EXPECT_NE(t.TD, "D22x50") << t.Ten;
    const auto sections = sectionsOfMembers();
    EXPECT_EQ(std::count(sections.begin(), sections.end(), "D25x60"), 3);
    EXPECT_EQ(std::count(sections.begin(), sections.end(), "C30x30"), 4);
    // A negative result means that the name is not in the list, so this check also guards the use
    // of the result as an index below.
    EXPECT_GE(model().LayIDTietDien("c30X30"), 0);
    // Looked up in a third spelling, c30x30, the entry found must carry the name as it was typed
    // in the editor, c30X30.
    EXPECT_EQ(model().DsTietDien[static_cast<std::size_t>(model().LayIDTietDien("c30x30"))].TenTietDien, "c30X30");
}

TEST_F(DefinitionCommands, MaterialAndDesignTypeRenamesReachTheSections) {
    onModal("TFormDNVatLieu", [](QDialog* d) {
        rename(d, "CmdSua", "TFormThemVatLieu", "TxtTenVL", "Bt_DongY", "BTB20", "B25");
        click(d, "Bt_DongY");
    });
    trigger("miDinhNgiaVatLieu");
    onModal("TFormDNTKe", [](QDialog* d) {
        // Control names differ between dialogs even in letter case: the edit button is cmdSua here
        // and CmdSua in the section and material dialogs. The lookup is case-sensitive, so they
        // must be copied exactly.
        rename(d, "cmdSua", "TFormBeamDesign", "TxtTenTK", "Cmddongy", "DAM1", "DAMX");
        click(d, "cmdDongY");
    });
    trigger("miDinhNghiaTKThanh");
    EXPECT_TRUE(window().CongTrinhThayDoi());
    for (const TTietDien& t : model().DsTietDien) {
        SCOPED_TRACE(t.TenTietDien);
        EXPECT_EQ(t.LoaiVatLieu, "B25");
        // Sections may have other design types, so the loop can only check that the old name is
        // gone. The check on D22x50 after it proves that the new name took its place.
        EXPECT_NE(t.Kieuthietke, "DAM1");
    }
    EXPECT_EQ(model().DsTietDien[static_cast<std::size_t>(model().LayIDTietDien("D22x50"))].Kieuthietke, "DAMX");
}

TEST_F(DefinitionCommands, CancelLeavesEveryListUnchangedAndTheProjectUnmodified) {
    // A full copy, not a reference: the commands work on the live project, and a reference would
    // compare it with itself.
    const ProjectTables before = window().project();
    // Two define items and two assign items open the same dialog, so the same rename and cancel is
    // repeated for each.
    for (const char* item : {"miDNTietDien", "miDNTDThanh_Dam", "miGanTietDien", "miGanTDCot"}) {
        SCOPED_TRACE(item);
        onModal("TFormDNTietDien", [](QDialog* d) {
            // Takes whatever section stands first. The rename goes through in the dialog's own
            // list before the dialog is rejected, so there is a real change to throw away.
            renameSection(d, d->findChild<QListWidget*>()->item(0)->text(), "X1");
            d->reject();
        });
        // The assign items need a selection to work on. Cancelling must also keep it, which the
        // last check of this test confirms.
        select({0});
        window().item(item)->setEnabled(true);
        trigger(item);
    }
    onModal("TFormDNVatLieu", [](QDialog* d) {
        rename(d, "CmdSua", "TFormThemVatLieu", "TxtTenVL", "Bt_DongY", "BTB20", "B25");
        d->reject();
    });
    trigger("miDNVatLieu");
    EXPECT_FALSE(window().CongTrinhThayDoi());
    EXPECT_EQ(sectionsOfMembers(), [&] {
        std::vector<std::string> r;
        for (const TGraphLine& t : before.model.MangThanh) r.push_back(t.TD);
        return r;
    }());
    // Stops the test on a different size, because the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(model().DsTietDien.size(), before.model.DsTietDien.size());
    for (std::size_t i = 0; i < model().DsTietDien.size(); ++i) {
        EXPECT_EQ(model().DsTietDien[i].TenTietDien, before.model.DsTietDien[i].TenTietDien);
        EXPECT_EQ(model().DsTietDien[i].LoaiVatLieu, before.model.DsTietDien[i].LoaiVatLieu);
    }
    EXPECT_TRUE(model().MangThanh[0].select);
}

// Each list and grid dialog confirmed with nothing changed, or with a change taken back before "Đồng ý",
// leaves the project as it was saved: not modified. A change kept marks it modified.
TEST_F(DefinitionCommands, ADialogConfirmedWithNothingChangedLeavesTheProjectUnmodified) {
    struct HopThoai {
        const char* item;
        const char* dialog;
        const char* ok;
    };
    // The OK buttons are spelled in several ways (Bt_DongY, cmdDongY, Cmddongy, BtnOK, BtnOk), so
    // each row carries its own name.
    const HopThoai hopThoai[] = {
        {"miDNVatLieu", "TFormDNVatLieu", "Bt_DongY"},   {"miDNTietDien", "TFormDNTietDien", "Bt_DongY"},
        {"miDinhNghiaTKThanh", "TFormDNTKe", "cmdDongY"}, {"miDinhNghiaTietDienSan", "TFormDNTDTam", "Bt_DongY"},
        {"miTruonghoptai", "TFormDNTHTai", "Cmddongy"},  {"miSuaLuoiNhip", "TfrmSuaLuoiNhip", "BtnOK"},
        {"miSuaLuoiTang", "TfrmSualuoitang", "BtnOk"},
    };
    for (const HopThoai& h : hopThoai) {
        SCOPED_TRACE(h.item);
        window().setCongTrinhThayDoi(false);
        // Guards against an empty pass: if the dialog never opened, the project would stay
        // unmodified and the last check would succeed without testing anything.
        bool shown = false;
        onModal(h.dialog, [&h, &shown](QDialog* d) {
            shown = true;
            click(d, h.ok);
        });
        window().item(h.item)->setEnabled(true);
        trigger(h.item);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(window().CongTrinhThayDoi());
    }

    // A section renamed and named back in one opening: as it was.
    onModal("TFormDNTietDien", [](QDialog* d) {
        // Two edits are made but the end state equals the start, D22x50 to D25x60 to D22x50. The
        // modified mark must follow the content, not the fact that something was edited.
        renameSection(d, "D22x50", "D25x60");
        renameSection(d, "D25x60", "D22x50");
        click(d, "Bt_DongY");
    });
    trigger("miDNTietDien");
    EXPECT_FALSE(window().CongTrinhThayDoi());
    // Renamed for good: modified.
    onModal("TFormDNTietDien", [](QDialog* d) {
        renameSection(d, "D22x50", "D25x60");
        click(d, "Bt_DongY");
    });
    trigger("miDNTietDien");
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

TEST_F(DefinitionCommands, AssigningASectionGivesItToTheSelectionAndDeselects) {
    struct Case {
        const char* item;
        const char* section;
    };
    // The sections alternate, so from the second case on members 1 and 5 hold the other section
    // when the command starts, and a command that did nothing would fail.
    for (const Case& c : {Case{"miGanTietDien", "D22x50"}, Case{"miGanTietDienChoThanh", "C30x30"},
                          Case{"miGanTDDam", "D22x50"}, Case{"miGanTDCot", "C30x30"}}) {
        SCOPED_TRACE(c.item);
        // The case before has set the mark; without this reset its value would satisfy the check
        // at the end of this one.
        window().setCongTrinhThayDoi(false);
        select({1, 5});
        // The beam and column items are never shown; the command states switch them with the menus.
        window().item(c.item)->setEnabled(true);
        // Member 2 is not selected, so its section, copied before the command, shows that the
        // assignment stays within the selection.
        const std::string untouched = model().MangThanh[2].TD;
        onModal("TFormDNTietDien", [&c](QDialog* d) {
            choose(d, c.section);
            click(d, "Bt_DongY");
        });
        trigger(c.item);
        EXPECT_EQ(model().MangThanh[1].TD, c.section);
        EXPECT_EQ(model().MangThanh[5].TD, c.section);
        EXPECT_EQ(model().MangThanh[2].TD, untouched);
        EXPECT_FALSE(model().MangThanh[1].select);
        EXPECT_FALSE(model().MangThanh[5].select);
        EXPECT_TRUE(window().CongTrinhThayDoi());
    }
}

// The assign list refuses OK without a chosen section and stays open; closing it then changes nothing.
TEST_F(DefinitionCommands, AnAssignmentWithNothingChosenChangesNothing) {
    select({1});
    const auto before = sectionsOfMembers();
    onModal("TFormDNTietDien", [this](QDialog* d) {
        // Row -1 clears the current entry, whatever the dialog had chosen when it opened.
        d->findChild<QListWidget*>()->setCurrentRow(-1);
        // Emptied just before OK, so the message found below can only come from this click.
        notifier.clear();
        click(d, "Bt_DongY");
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(notifier.contains("Bạn hãy chọn tiết diện cần gán"));
        d->reject();
    });
    trigger("miGanTietDien");
    EXPECT_EQ(sectionsOfMembers(), before);
    EXPECT_TRUE(model().MangThanh[1].select);
    EXPECT_FALSE(window().CongTrinhThayDoi());

    // The slab parameters confirmed without a slab section leave the panels as they are.
    select({}, {0});
    const std::string slab = model().MangTam[0].TD;
    onModal("TfrmGanThongSoTam", [](QDialog* d) {
        // Index -1 leaves the combo box without a choice. Unlike the section list above, this
        // dialog is not rejected afterwards: its OK is pressed and the panel must still keep its
        // section.
        child<QComboBox>(d, "CbTietDien")->setCurrentIndex(-1);
        click(d, "BtnOK");
    });
    trigger("miGanThongSoTam");
    EXPECT_EQ(model().MangTam[0].TD, slab);
    EXPECT_FALSE(window().CongTrinhThayDoi());
}

// "Gán thông số tấm" gives kind and section to the selected panels, erases their old outlines and draws
// them again: the number of slab outlines in the 3D view stays one per panel drawn.
TEST_F(DefinitionCommands, SlabParametersReachTheSelectedPanelsAndTheOutlinesAreDrawnOnce) {
    cad::Document& d3 = window().views().Vdraw3D().document();
    // Counts the polylines on layer "Tam" afresh at each call; entities of other kinds on that
    // layer are left out.
    auto outlines = [&d3] {
        int n = 0;
        for (int i = 0; i < d3.count(); ++i) {
            const cad::Entity& e = d3.item(i);
            if (e.layer == "Tam" && e.kind() == cad::EntityKind::Polyline) ++n;
        }
        return n;
    };
    const int before = outlines();
    // With no outline at the start, the final comparison would be 0 against 0 and prove nothing.
    ASSERT_GT(before, 0);
    select({}, {0});
    onModal("TfrmGanThongSoTam", [](QDialog* d) {
        // The second entry, index 1, is stored as kieusan 2, as checked below: the model's value
        // is not the combo box index.
        child<QComboBox>(d, "CbKieuSan")->setCurrentIndex(1);
        child<QComboBox>(d, "CbTietDien")->setCurrentIndex(0);
        click(d, "BtnOK");
    });
    trigger("miGanThongSoTam1");
    EXPECT_EQ(model().MangTam[0].kieusan, 2);
    EXPECT_EQ(model().MangTam[0].TD, "SAN10");
    EXPECT_FALSE(model().MangTam[0].select);
    EXPECT_TRUE(window().CongTrinhThayDoi());
    // One panel was redrawn. An old outline left behind would make the count higher than before,
    // and one erased but not drawn again would make it lower.
    EXPECT_EQ(outlines(), before);
}

// The dialog keeps at least one case: shortened to it, every per-case list keeps only the loads of that
// case and the chooser only its name.
TEST_F(DefinitionCommands, LoadCasesShortenedToOneShortenEveryListAndTheChooser) {
    ASSERT_EQ(model().DsTruongHopTai.size(), 2u);
    // Copied, because the node's list is shortened by the command and a reference into it could
    // become invalid.
    const TTaiNut nodeLoad = model().MangNut[5].TT[0];
    onModal("TFormDNTHTai", [this](QDialog* d) {
        auto* grid = child<QTableWidget>(d, "Grid");
        grid->setCurrentCell(1, 1);
        grid->selectRow(1);
        // Setting the current cell from code does not emit cellClicked, so the signal is sent by
        // hand to make the dialog react as it would to a mouse click on row 1.
        emit grid->cellClicked(1, 1);
        // The answer has to be waiting before the button is pressed, since the question is asked
        // while the click is being handled.
        notifier.scriptAnswer(ui::Answer::Yes);
        click(d, "CmdXoa");
        EXPECT_EQ(grid->rowCount(), 1);
        // With one row left the delete button is off, which is how the dialog keeps its last case.
        EXPECT_FALSE(child<QPushButton>(d, "CmdXoa")->isEnabled());
        click(d, "Cmddongy");
    });
    trigger("miTruonghoptai");
    ASSERT_EQ(model().DsTruongHopTai.size(), 1u);
    for (const T3DPoint& n : model().MangNut) {
        EXPECT_EQ(n.TT.size(), 1u);
        EXPECT_EQ(n.CV.size(), 1u);
    }
    // Row 1 was deleted, so entry 0 must be the load that was there before; sizes alone would not
    // show that the wrong entry had been removed.
    EXPECT_EQ(model().MangNut[5].TT[0], nodeLoad);
    for (const TGraphLine& t : model().MangThanh) EXPECT_EQ(t.TT.size(), 1u);
    for (const TShell& s : model().MangTam) EXPECT_EQ(s.TT_S.size(), 1u);
    EXPECT_EQ(chooserEntries(), QStringList{"TT"});
    EXPECT_EQ(window().CbTHTai()->currentText(), "TT");
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

TEST_F(DefinitionCommands, ALoadCaseAddedGivesEveryElementOneMoreEntryAndTheChooserItsName) {
    // Starts from the second case, so the later check of the current case does not rest on the
    // first entry being chosen.
    window().CbTHTai()->setCurrentIndex(1);
    kp::ModelViewCommands(window()).CbTHTaiChange(1);
    const std::size_t n = model().DsTruongHopTai.size();
    onModal("TFormDNTHTai", [](QDialog* d) {
        child<QLineEdit>(d, "TxtTenTai")->setText("GIO X");
        click(d, "CmdThem");
        click(d, "Cmddongy");
    });
    trigger("miDinhNghiaTruongHopTai");
    ASSERT_EQ(model().DsTruongHopTai.size(), n + 1);
    for (const T3DPoint& p : model().MangNut) EXPECT_EQ(p.TT.size(), n + 1);
    for (const TGraphLine& t : model().MangThanh) {
        ASSERT_EQ(t.TT.size(), n + 1);
        // The new entry is appended at the end and starts without loads, so its count is 0. The
        // ASSERT on the size before it ensures that there is a last entry to read.
        EXPECT_EQ(t.TT.back().SoTTT, 0);
    }
    for (const TShell& s : model().MangTam) EXPECT_EQ(s.TT_S.size(), n + 1);
    EXPECT_EQ(chooserEntries().back(), "GIO X");
    // The chooser is compared with the project's current case index rather than with a fixed name,
    // so the two must still agree after the list has grown.
    EXPECT_EQ(window().CbTHTai()->currentText().toStdString(),
              model().DsTruongHopTai[window().project().Beside.THTaiHienHanh].Tentai);
    EXPECT_EQ(itemState("miToHopTaiTrong"), 1);
}

TEST_F(DefinitionCommands, TheDesignCodeItemFollowsTheBeamCode) {
    QMenu* thietKe = window().item("mitkck")->menu();
    ASSERT_NE(thietKe, nullptr);
    for (const char* code : {"TCVN 5574-91", "TCVN 356-2005", "TCVN 5574-2012", ""}) {
        SCOPED_TRACE(code);
        window().project().CongTrinh.TCTK.Dam = code;
        // Emitted by hand, so the menu refreshes its items for the code just set without being
        // opened on screen.
        emit thietKe->aboutToShow();
        // Compared as std::string because code is a plain character pointer, for which == would
        // compare addresses instead of text.
        const bool expected = std::string(code) == "TCVN 5574-91" || std::string(code) == "TCVN 356-2005";
        EXPECT_EQ(itemState("mnTcThietKe"), expected ? 1 : 0);
    }
}

} // namespace
} // namespace kp::test
