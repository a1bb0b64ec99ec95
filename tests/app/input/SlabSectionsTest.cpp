// Slab sections: the list TFormDNTDTam, the editor TFormThemTietDienSan and the slab assignment.

#include "app/input/TFormDNTDTam.h"
#include "app/input/TFormThemTietDienSan.h"
#include "app/input/TfrmGanThongSoTam.h"

#include "InputTestSupport.h"

namespace kp::input::test {
namespace {

using SlabSections = InputTest;

TEST_F(SlabSections, AThicknessOfZeroOrLessIsRefusedAndANegativeOffsetAccepted) {
    std::vector<TTietDienSan> list;
    TFormThemTietDienSan ed(list, -1, DonViDai::Met);
    // The dialog must be shown, since a refusal is recognised by it staying visible with the focus
    // back in the thickness box.
    ed.show();
    EXPECT_EQ(child<QLineEdit>(&ed, "TxtT2")->text(), "0.10");
    EXPECT_EQ(child<QLineEdit>(&ed, "Txtd")->text(), "0");
    typeInto(child<QLineEdit>(&ed, "TxtTenTD"), "S12");
    for (const char* h : {"0", "-0.1"}) {
        typeInto(child<QLineEdit>(&ed, "TxtT2"), h);
        ed.accept();
        EXPECT_TRUE(ed.isVisible()) << h;
        EXPECT_TRUE(focused(child<QLineEdit>(&ed, "TxtT2"))) << h;
    }
    // One message for each refused value, 0 and -0.1. The list is still empty, so a refusal adds
    // no partial entry.
    EXPECT_EQ(m_rec.count("Chiều dày sàn không được nhỏ hơn hoặc bằng 0"), 2);
    EXPECT_TRUE(list.empty());
    typeInto(child<QLineEdit>(&ed, "TxtT2"), "0.12");
    typeInto(child<QLineEdit>(&ed, "Txtd"), "-0.05");
    ed.accept();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].TenTietDien, "S12");
    // A new section starts with its old name equal to its name.
    EXPECT_EQ(list[0].TenTietDienCu, "S12");
    EXPECT_EQ(list[0].KieuTK, "SAN");
    EXPECT_DOUBLE_EQ(list[0].ChieuDay, 0.12);
    EXPECT_DOUBLE_EQ(list[0].DoLechSan, -0.05);
}

TEST_F(SlabSections, InAMillimetreProjectANewSlabSectionStartsAt100) {
    std::vector<TTietDienSan> list;
    TFormThemTietDienSan ed(list, -1, donViDai("MM"));
    // The same default as 0.10 in a metre project, expressed in the project's unit.
    EXPECT_EQ(child<QLineEdit>(&ed, "TxtT2")->text(), "100");
    typeInto(child<QLineEdit>(&ed, "TxtT2"), "120.5");
    EXPECT_EQ(child<QLineEdit>(&ed, "TxtT2")->text(), "120.5"); // a typed decimal is kept, never read as 1205
}

TEST_F(SlabSections, NamesAreUniqueIgnoringLetterCase) {
    // The editor works on a copy that already holds SAN10, so "san10" differs from it in letter
    // case alone.
    std::vector<TTietDienSan> list = project.model.DsTietDienSan;
    TFormThemTietDienSan ed(list, -1, DonViDai::Met);
    ed.show();
    typeInto(child<QLineEdit>(&ed, "TxtTenTD"), "san10");
    ed.accept();
    EXPECT_EQ(m_rec.count("Tiết diện này đã tồn tại\rVui lòng nhập lại"), 1);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(SlabSections, TheAssignmentGivesTheSelectedPanelsKindAndSection) {
    // The second section is a copy of the first with its name and thickness changed, which puts
    // SAN15 at index 1, the position the remembered values are checked against.
    TTietDienSan s15 = project.model.DsTietDienSan[0];
    s15.TenTietDien = "SAN15";
    s15.ChieuDay = 0.15;
    project.model.DsTietDienSan.push_back(s15);
    project.model.MangTam[0].select = true;
    onModal("TfrmGanThongSoTam", [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Gán thông số tấm"));
        child<QComboBox>(d, "CbKieuSan")->setCurrentIndex(1);
        child<QComboBox>(d, "CbTietDien")->setCurrentText("SAN15");
        click(d, "BtnOK");
    });
    auto ctx = context();
    ASSERT_TRUE(GanThongSoTam(ctx));
    // A successful assignment also clears the panel's selection.
    EXPECT_FALSE(project.model.MangTam[0].select);
    EXPECT_EQ(nho.DLfrmGanThongSoTam.ViTriTietDien, 1);
    EXPECT_EQ(nho.DLfrmGanThongSoTam.ViTriKieuSan, 1);
    ASSERT_TRUE(save());
    // The stored kind counts from 1 while the combo box counts from 0, so index 1 is written as 2.
    // The section is stored by name, not by index. The query reads the database, hence the save
    // before it.
    EXPECT_EQ(work("SELECT KieuSan, TietDien FROM ShellPro"), "2|SAN15\n");
}

TEST_F(SlabSections, TheAssignmentChangesOnlySelectedPanels) {
    TShell other = project.model.MangTam[0];
    other.Ten = 2;
    project.model.MangTam.push_back(other);
    project.model.MangTam[1].select = true;
    // This calls the assignment without its dialog and returns the number of panels changed. Only
    // the second of two is selected, so the result is 1 and the first keeps kind 1.
    EXPECT_EQ(GanThongSoTamChon(project.model, 2, "SAN10"), 1);
    EXPECT_EQ(project.model.MangTam[0].kieusan, 1);
    EXPECT_EQ(project.model.MangTam[1].kieusan, 2);
}

TEST_F(SlabSections, AProjectWithoutSlabSectionsRefusesTheAssignment) {
    project.model.DsTietDienSan.clear();
    project.model.MangTam[0].select = true;
    auto opened = std::make_shared<int>(0);
    // The refusal must come before any window opens. Waiting 400, longer than the 200 given here,
    // leaves time for a late dialog to be counted.
    rejectModalsFor(200, opened);
    auto ctx = context();
    EXPECT_FALSE(GanThongSoTam(ctx));
    QTest::qWait(400);
    EXPECT_EQ(*opened, 0);
    // The message is matched by a fragment, and the panel keeps SAN10 although that section is no
    // longer in the list.
    EXPECT_TRUE(m_rec.contains("chưa có tiết diện sàn"));
    EXPECT_EQ(project.model.MangTam[0].TD, "SAN10");
}

TEST_F(SlabSections, TheAssignModeOfTheListGivesTheChosenIndex) {
    project.model.beginEdit(EditedList::TietDienSan);
    TFormDNTDTam f(project.model, DonViDai::Met, true);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Gán tiết diện cho sàn"));
    f.accept();
    // Accepting without picking a row gives 0, so the first section is chosen from the start.
    EXPECT_EQ(f.ChiSoTietDienChon(), 0);
    TFormDNTDTam define(project.model, DonViDai::Met, false);
    EXPECT_EQ(define.windowTitle(), QString::fromUtf8("Định nghĩa tiết diện sàn"));
    define.accept();
    // In define mode nothing is being assigned, so the index stays -1 even after the dialog is
    // accepted.
    EXPECT_EQ(define.ChiSoTietDienChon(), -1);
}

} // namespace
} // namespace kp::input::test
