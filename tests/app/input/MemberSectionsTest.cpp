// Member sections: the list TFormDNTietDien in define and assign modes, the editor TFormThemTietDien and
// the assignment to the selected members.

#include "app/input/TFormDNTietDien.h"
#include "app/input/TFormThemTietDien.h"

#include "InputTestSupport.h"

#include <QLabel>

namespace kp::input::test {
namespace {

using MemberSections = InputTest;
using CheDo = TFormDNTietDien::CheDo;
using Loai = TFormDNTietDien::LoaiTietDien;

// The unit given to the editor decides the starting size and how it is written: 220 with no
// decimals.
TEST_F(MemberSections, InAMillimetreProjectANewSectionStarts220By220InWholeNumbers) {
    std::vector<TTietDien> list;
    TFormThemTietDien ed(project.model, list, -1, donViDai("Mm"));
    EXPECT_EQ(ed.windowTitle(), QString::fromUtf8("Thêm tiết diện"));
    auto* b = child<QLineEdit>(&ed, "TxtT2");
    EXPECT_EQ(b->text(), "220");
    EXPECT_EQ(child<QLineEdit>(&ed, "TxtT3")->text(), "220");
    // Sent as single keystrokes, so the comma passes through the key handling of the field as it
    // would for a user. The point must take its place, not vanish.
    typeInto(b, "22,5");
    EXPECT_EQ(b->text(), "22.5"); // a typed decimal is kept, never read as 225
}

// The design type decides how many shapes are offered: one for DAM1, two for COT1. The `picture`
// property holds the name of the drawing, so the test can tell the images apart without comparing
// pixels.
TEST_F(MemberSections, TheShapesFollowTheDesignType) {
    std::vector<TTietDien> list;
    TFormThemTietDien ed(project.model, list, -1, DonViDai::Met);
    auto* kieu = child<QComboBox>(&ed, "CbKieuTK");
    auto* shape = child<QComboBox>(&ed, "CbLoaiTD");
    auto* image = child<QLabel>(&ed, "Image1");
    kieu->setCurrentText("DAM1");
    EXPECT_EQ(shape->count(), 1);
    EXPECT_EQ(image->property("picture").toString(), "TDDamCN_KLT");
    kieu->setCurrentText("COT1");
    EXPECT_EQ(shape->count(), 2);
    EXPECT_EQ(image->property("picture").toString(), "TDCotCN");
    // Index 1 is the round shape. It needs one size only, so the T3 field becomes the diameter and
    // the T2 field is disabled.
    shape->setCurrentIndex(1);
    EXPECT_EQ(image->property("picture").toString(), "TDT");
    EXPECT_EQ(child<QLabel>(&ed, "LblT3")->text(), QString::fromUtf8("Đường kính (D)"));
    EXPECT_FALSE(child<QLineEdit>(&ed, "TxtT2")->isEnabled());
}

// The edit is begun first because the dialog works on DsTietDien2, the list whose size is checked
// at the end.
TEST_F(MemberSections, NoneIsTheLastEntryAndCanBeNeitherEditedNorDeleted) {
    project.model.beginEdit(EditedList::TietDien);
    TFormDNTietDien f(project.model, CheDo::DinhNghia, Loai::TatCa, DonViDai::Met);
    auto* lst = child<QListWidget>(&f, "LstTietDien");
    ASSERT_EQ(lst->count(), 3); // C30x30, D22x50 and None; the tie-beam section is not listed
    EXPECT_EQ(lst->item(2)->text(), "None");
    lst->setCurrentRow(2);
    EXPECT_FALSE(child<QPushButton>(&f, "CmdXoa")->isEnabled());
    auto opened = std::make_shared<int>(0);
    // Armed before the clicks: if one of them opened a modal dialog, it would block the test until
    // something closed it.
    rejectModalsFor(200, opened);
    click(&f, "CmdSua");
    click(&f, "CmdXoa");
    // Waits 400 ms, longer than the 200 ms of the watch, so a dialog that opened late would still
    // be counted before the check.
    QTest::qWait(400);
    EXPECT_EQ(*opened, 0);
    // These three are C30x30, D22x50 and the tie-beam section that the list does not show. None is
    // an entry of the list box only, so the equal count of three rows above is a coincidence.
    EXPECT_EQ(project.model.DsTietDien2.size(), 3u);
}

// Row -1 takes away the choice the dialog made on opening, the only way here to confirm with
// nothing chosen. The refusal must leave the dialog open so that the user can still choose.
TEST_F(MemberSections, AssignModeWithNothingChosenAsksForASectionAndStaysOpen) {
    project.model.beginEdit(EditedList::TietDien);
    TFormDNTietDien f(project.model, CheDo::Gan, Loai::TatCa, DonViDai::Met);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Gán tiết diện thanh"));
    f.show();
    child<QListWidget>(&f, "LstTietDien")->setCurrentRow(-1);
    click(&f, "Bt_DongY");
    EXPECT_EQ(m_rec.count("Bạn hãy chọn tiết diện cần gán"), 1);
    EXPECT_TRUE(f.isVisible());
}

// Runs the whole command: select members, answer the dialog, then check the model and the saved
// table.
TEST_F(MemberSections, AssigningGivesTheSelectedMembersTheSectionAndClearsTheirSelection) {
    auto& members = project.model.MangThanh;
    for (std::size_t i : {4u, 7u}) members[i].select = true;
    onModal("TFormDNTietDien", [](QDialog* f) {
        auto* lst = child<QListWidget>(f, "LstTietDien");
        // The entry is found by its text, so the test does not depend on its row. If it were
        // missing, value(0) would give null and nothing would be chosen.
        lst->setCurrentItem(lst->findItems("C30x30", Qt::MatchExactly).value(0));
        click(f, "Bt_DongY");
    });
    auto ctx = context();
    ASSERT_TRUE(GanTietDien(ctx));
    for (std::size_t i : {4u, 7u}) {
        EXPECT_EQ(members[i].TD, "C30x30");
        EXPECT_FALSE(members[i].select);
    }
    // Saving comes first because the query reads the database file, not the model in memory.
    ASSERT_TRUE(save());
    // Six members and two make the eight of the project. ORDER BY fixes the order of the lines,
    // which the comparison of the whole text needs.
    EXPECT_EQ(work("SELECT SECTION, COUNT(*) FROM Frames GROUP BY SECTION ORDER BY SECTION"),
              "C30x30|6\nD22x50|2\n");
}

// Row 2 is the None entry. No section has that name, so the member gets an empty section name and
// not the text "None"; its selection is cleared as with a real section.
TEST_F(MemberSections, AssigningNoneWithoutASectionOfThatNameLeavesTheMembersWithoutSection) {
    project.model.MangThanh[5].select = true;
    onModal("TFormDNTietDien", [](QDialog* f) {
        child<QListWidget>(f, "LstTietDien")->setCurrentRow(2);
        click(f, "Bt_DongY");
    });
    auto ctx = context();
    ASSERT_TRUE(GanTietDien(ctx));
    EXPECT_EQ(project.model.MangThanh[5].TD, "");
    EXPECT_FALSE(project.model.MangThanh[5].select);
}

// Two dialogs on the same model differ only in the kind they are opened for. None closes both
// lists, and the tie-beam section is in neither.
TEST_F(MemberSections, BeamAndColumnListsHoldTheSectionsOfTheirDesignTypes) {
    project.model.beginEdit(EditedList::TietDien);
    TFormDNTietDien dam(project.model, CheDo::Gan, Loai::Dam, DonViDai::Met);
    TFormDNTietDien cot(project.model, CheDo::Gan, Loai::Cot, DonViDai::Met);
    auto names = [](QDialog& d) {
        QStringList l;
        auto* lst = d.findChild<QListWidget*>("LstTietDien");
        for (int i = 0; i < lst->count(); ++i) l << lst->item(i)->text();
        return l;
    };
    EXPECT_EQ(names(dam), QStringList({"D22x50", "None"}));
    EXPECT_EQ(names(cot), QStringList({"C30x30", "None"}));
}

// "Gán tiết diện" opens on the section the selected members share, else on the first section of their kind.
TEST_F(MemberSections, AssignModeOpensOnASectionOfTheSelectedKind) {
    Model& m = project.model;
    m.beginEdit(EditedList::TietDien);
    // Builds a new dialog for each question, because the row is chosen while the dialog is set up.
    // An empty string stands for no current row.
    const auto opensOn = [&m] {
        TFormDNTietDien f(m, CheDo::Gan, Loai::TatCa, DonViDai::Met);
        auto* lst = f.findChild<QListWidget*>("LstTietDien");
        return lst->currentItem() ? lst->currentItem()->text().toStdString() : std::string();
    };
    // Selects one kind and deselects the other in the same pass, so nothing is left over from the
    // case before. Parallel equal to 3 marks a column here.
    const auto chon = [&m](bool cot) {
        for (TGraphLine& t : m.MangThanh) t.select = (t.Parallel == 3) == cot;
    };
    std::size_t soCot = 0;
    for (const TGraphLine& t : m.MangThanh) soCot += t.Parallel == 3;
    // Both kinds need at least two members: the cases below give the first selected member one
    // section and the others another, which means nothing with a single member.
    ASSERT_GT(soCot, 1u);
    ASSERT_LT(soCot, m.MangThanh.size() - 1);
    for (TGraphLine& t : m.MangThanh) t.select = false;
    {
        TFormDNTietDien f(m, CheDo::Gan, Loai::TatCa, DonViDai::Met);
        auto* lst = f.findChild<QListWidget*>("LstTietDien");
        EXPECT_EQ(lst->currentRow(), 0); // nothing selected
        ASSERT_EQ(lst->item(0)->text(), "C30x30"); // a column section first: beams must not open on it
    }
    // If the selected members share a section, that section wins, even one of the other kind:
    // beams that all have C30x30 open on C30x30. If they differ, the first section of their own
    // kind is taken: beams with C30x30 and D22x50 open on D22x50, although C30x30 is higher in the
    // list.
    struct Case {
        const char* name;
        bool cot;
        const char* td1; // the section of the first selected member, the others keeping theirs
        const char* tdKhac;
        const char* moTren;
    } cases[] = {{"columns of two sections", true, "", "C30x30", "C30x30"},
                 {"columns of a beam section", true, "D22x50", "D22x50", "D22x50"},
                 {"beams of two sections", false, "C30x30", "D22x50", "D22x50"},
                 {"beams of one column section", false, "C30x30", "C30x30", "C30x30"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chon(c.cot);
        // True until the first selected member has received td1; the rest get tdKhac. Unselected
        // members keep what they had and play no part.
        bool dau = true;
        for (TGraphLine& t : m.MangThanh) {
            if (!t.select) continue;
            t.TD = dau ? c.td1 : c.tdKhac;
            dau = false;
        }
        EXPECT_EQ(opensOn(), c.moTren);
    }
}

// A section needs a design type, so the add button must answer with a message instead of the
// editor. The watch is set before the click for the case that an editor opens after all.
TEST_F(MemberSections, AProjectWithoutDesignTypesRefusesTheEditor) {
    project.model.DsKieuThietKe.clear();
    project.model.beginEdit(EditedList::TietDien);
    TFormDNTietDien f(project.model, CheDo::DinhNghia, Loai::TatCa, DonViDai::Met);
    auto opened = std::make_shared<int>(0);
    rejectModalsFor(200, opened);
    click(&f, "CmdThem");
    QTest::qWait(400);
    EXPECT_EQ(*opened, 0);
    EXPECT_TRUE(m_rec.contains("chưa có kiểu thiết kế"));
    EXPECT_EQ(project.model.DsTietDien2.size(), 3u);
}

TEST_F(MemberSections, EditorChecksRefuseWithTheirMessages) {
    // A copy of the project's sections: the editor gets existing names to compare with, and the
    // section added at the end does not reach the project.
    std::vector<TTietDien> list = project.model.DsTietDien;
    TFormThemTietDien ed(project.model, list, -1, DonViDai::Met);
    ed.show();
    auto* name = child<QLineEdit>(&ed, "TxtTenTD");
    auto* b = child<QLineEdit>(&ed, "TxtT2");
    // A name of spaces counts as empty, and "gm22X45" clashes with an existing name in other
    // letter case. 1e300 is a number but out of range, while 1e309 is too large for a double and
    // gets the message for unreadable input.
    const struct {
        const char* name;
        const char* b;
        const char* message;
    } cases[] = {{" ", "0.3", "Hãy nhập tên tiết diện"},
                 {"X", "", "Hãy nhập chiều rộng của tiết diện"},
                 {"gm22X45", "0.3", "Tên tiết diện này đã tồn tại\rHãy đặt tên khác"},
                 {"X", ".", "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!\rÔ nhập: Chiều rộng (b)"},
                 // Sizes are positive.
                 {"X", "0", "Chiều rộng (b) phải lớn hơn 0"},
                 {"X", "-0.3", "Chiều rộng (b) phải lớn hơn 0"},
                 // ... from a millimetre to 10 m.
                 {"X", "1e300", "Chiều rộng (b) phải từ 0.001 đến 10 m"},
                 {"X", "3600", "Chiều rộng (b) phải từ 0.001 đến 10 m"},
                 {"X", "1e-9", "Chiều rộng (b) phải từ 0.001 đến 10 m"},
                 {"X", "1e309", "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!\rÔ nhập: Chiều rộng (b)"}};
    // One editor serves the whole table, so each case sets both fields again and clears the
    // messages. The window must stay open after each refusal.
    for (const auto& c : cases) {
        name->setText(c.name);
        b->setText(c.b);
        m_rec.clear();
        ed.accept();
        ASSERT_EQ(m_rec.messages().size(), 1u) << c.message;
        EXPECT_EQ(m_rec.messages().back().text, c.message);
        EXPECT_TRUE(ed.isVisible());
    }
    EXPECT_EQ(list.size(), 3u);
    // After the refusals the same editor must still accept valid input. The material and design
    // type checked below were never set by the test; they are what the editor offers by itself.
    name->setText("D30x60");
    b->setText("0.3");
    ed.accept();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[3].TenTietDienCu, "D30x60");
    EXPECT_EQ(list[3].LoaiVatLieu, "BTB20");
    EXPECT_EQ(list[3].Kieuthietke, "DAM1");
    EXPECT_DOUBLE_EQ(list[3].Chieurong, 0.3);
}

// A C30x30 section turned to "Tròn" with the diameter 0.4 (the greyed width still showing 0.3) has one
// diameter, 0.4, in both fields; an old section whose width says otherwise is drawn at the diameter the
// dialog stored.
TEST_F(MemberSections, ARoundSectionMadeFromARectangleHasOneDiameter) {
    // Works in two steps on one list: the first editor adds a rectangular column section, the
    // second opens entry 0 and changes its shape.
    std::vector<TTietDien> list;
    TFormThemTietDien add(project.model, list, -1, DonViDai::Met);
    child<QLineEdit>(&add, "TxtTenTD")->setText("C30x30");
    child<QComboBox>(&add, "CbKieuTK")->setCurrentText("COT1");
    child<QLineEdit>(&add, "TxtT2")->setText("0.3");
    child<QLineEdit>(&add, "TxtT3")->setText("0.3");
    add.accept();
    ASSERT_EQ(list.size(), 1u);
    TFormThemTietDien ed(project.model, list, 0, DonViDai::Met);
    child<QComboBox>(&ed, "CbLoaiTD")->setCurrentIndex(1);
    EXPECT_EQ(child<QLineEdit>(&ed, "TxtT2")->text(), "0.3");
    EXPECT_FALSE(child<QLineEdit>(&ed, "TxtT2")->isEnabled());
    // Only the diameter is changed. The disabled width field still shows 0.3, and storing that
    // text would leave the section with two different sizes.
    child<QLineEdit>(&ed, "TxtT3")->setText("0.4");
    ed.accept();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].LoaiTietDien, 1);
    EXPECT_DOUBLE_EQ(list[0].Chieucao, 0.4);
    // The width follows the diameter of 0.4, not the 0.3 still shown in its field.
    EXPECT_DOUBLE_EQ(list[0].Chieurong, 0.4);
    EXPECT_DOUBLE_EQ(DuongKinhTietDien(list[0]), 0.4);
    EXPECT_DOUBLE_EQ(BeRongTietDien(list[0]), 0.4);

    // A file of the version before: the width field left at 0.3.
    TTietDien cu = list[0];
    // Set by hand on a copy, to get a round section with height 0.4 and width 0.3. The width
    // function must answer 0.4, so for a round section it cannot rely on Chieurong.
    cu.Chieurong = 0.3;
    EXPECT_DOUBLE_EQ(BeRongTietDien(cu), 0.4);
}

} // namespace
} // namespace kp::input::test
