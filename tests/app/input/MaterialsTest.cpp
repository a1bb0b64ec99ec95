// Materials: the list TFormDNVatLieu and the editor TFormThemVatLieu with the grades of TVBetong.

#include "app/input/TFormDNVatLieu.h"
#include "app/input/TFormThemVatLieu.h"

#include "InputTestSupport.h"

namespace kp::input::test {
namespace {

using Materials = InputTest;

QString text(QWidget* d, const char* name) { return child<QLineEdit>(d, name)->text(); }

struct GradeCase {
    const char* code;
    const char* grade;   // opened on
    const char* E;       // its constants
    const char* Rn;
    const char* Rk;
    const char* Anpha;
    const char* picked;  // another grade
    const char* pickedE; // and its constants
    const char* pickedRn;
};

class MaterialGrades : public InputTest, public ::testing::WithParamInterface<GradeCase> {};

TEST_P(MaterialGrades, OpenOnTheCodesDefaultGradeAndPickingAGradeFillsItsConstants) {
    const GradeCase& c = GetParam();
    std::vector<TVatLieu> list;
    TFormThemVatLieu ed(list, -1, heThong, c.code, nho.VatLieuMacDinh);
    EXPECT_EQ(ed.windowTitle(), QString::fromUtf8("Thêm vật liệu (đơn vị tấn-m)"));
    auto* grade = child<QComboBox>(&ed, "CboLoaiVL");
    EXPECT_EQ(grade->currentText(), c.grade);
    EXPECT_EQ(text(&ed, "TxtModulDH"), c.E);
    EXPECT_EQ(text(&ed, "TxtRn"), c.Rn);
    EXPECT_EQ(text(&ed, "TxtRk"), c.Rk);
    EXPECT_EQ(text(&ed, "TxtAnpha"), c.Anpha);
    EXPECT_EQ(text(&ed, "TxtHesoPoatxong"), "0.2");
    grade->setCurrentText(c.picked);
    EXPECT_EQ(text(&ed, "TxtModulDH"), c.pickedE);
    EXPECT_EQ(text(&ed, "TxtRn"), c.pickedRn);
    EXPECT_EQ(text(&ed, "TxtHesoPoatxong"), "0.2");
}

INSTANTIATE_TEST_SUITE_P(Codes, MaterialGrades,
                         ::testing::Values(GradeCase{"TCVN 5574-91", "200", "2400000", "900", "75", "0", "300",
                                                     "2900000", "1300"},
                                           GradeCase{"TCVN 356-2005", "B20", "2700000", "1150", "90", "0.85", "B25",
                                                     "3000000", "1450"}));

TEST_F(Materials, AnAddedMaterialIsRememberedForTheNextOne) {
    std::vector<TVatLieu> list;
    {
        TFormThemVatLieu ed(list, -1, heThong, "TCVN 356-2005", nho.VatLieuMacDinh);
        typeInto(child<QLineEdit>(&ed, "TxtTenVL"), "BT30");
        child<QComboBox>(&ed, "CboLoaiVL")->setCurrentText("B30");
        ed.accept();
        ASSERT_EQ(ed.result(), QDialog::Accepted);
    }
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].TenVatLieuCu, "BT30");
    EXPECT_EQ(list[0].LoaiVatLieu, "B30");
    EXPECT_DOUBLE_EQ(list[0].E, 3250000);
    TFormThemVatLieu next(list, -1, heThong, "TCVN 356-2005", nho.VatLieuMacDinh);
    EXPECT_EQ(child<QComboBox>(&next, "CboLoaiVL")->currentText(), "B30");
    EXPECT_EQ(text(&next, "TxtRn"), "1700");
}

TEST_F(Materials, ANameBesideTheSameNameInOtherLetterCaseIsRefused) {
    onModal("TFormDNVatLieu", [this](QDialog* dlg) {
        onModal("TFormThemVatLieu", [this](QDialog* ed) {
            typeInto(child<QLineEdit>(ed, "TxtTenVL"), "btb20");
            click(ed, "Bt_DongY");
            EXPECT_TRUE(ed->isVisible());
            EXPECT_EQ(m_rec.count("Tên vật liệu này đã tồn tại"), 1);
            ed->reject();
        });
        click(dlg, "CmdThem");
        EXPECT_EQ(child<QListWidget>(dlg, "LstVatLieu")->count(), 1);
        dlg->reject();
    });
    auto ctx = context();
    EXPECT_FALSE(DinhNghiaVatLieu(ctx));
}

TEST_F(Materials, EditingAMaterialWhoseGradeTheCodeDoesNotListKeepsTheGrade) {
    std::vector<TVatLieu> list = project.model.DsVatLieu;
    list[0].LoaiVatLieu = "M250";
    TFormThemVatLieu ed(list, 0, heThong, "TCVN 356-2005", nho.VatLieuMacDinh);
    EXPECT_EQ(ed.windowTitle(), QString::fromUtf8("Sửa vật liệu (đơn vị tấn-m)"));
    EXPECT_EQ(child<QComboBox>(&ed, "CboLoaiVL")->currentText(), "M250");
    const TVatLieu before = list[0];
    ed.accept();
    EXPECT_EQ(list[0].LoaiVatLieu, "M250");
    EXPECT_DOUBLE_EQ(list[0].E, before.E);
    EXPECT_EQ(list[0].TenVatLieuCu, before.TenVatLieuCu);
}

// Quantities that must be positive (or at least not negative) are refused where they are typed, naming the
// field; the material is not added.
TEST_F(Materials, QuantitiesOutOfTheirRangeAreRefusedNamingTheField) {
    const struct {
        const char* field;
        const char* value;
        const char* message;
    } cases[] = {
        {"TxtModulDH", "-5", "Modul đàn hồi phải lớn hơn 0"},
        {"TxtModulDH", "0", "Modul đàn hồi phải lớn hơn 0"},
        {"TxtRn", "-130", "Cường độ chịu nén Rn phải lớn hơn 0"},
        {"TxtRk", "0", "Cường độ chịu kéo Rk phải lớn hơn 0"},
        {"TxtAnpha", "-0.85", "Anpha phải lớn hơn 0"},
        {"TxtKLRieng", "-0.1", "Khối lượng riêng không được âm"},
        {"TxtTLRieng", "-2.5", "Trọng lượng riêng không được âm"},
        {"TxtHesoPoatxong", "0.5", "Hệ số poát-xông phải từ 0 đến dưới 0.5"},
        {"TxtHesoPoatxong", "-0.2", "Hệ số poát-xông phải từ 0 đến dưới 0.5"},
    };
    for (const auto& c : cases) {
        std::vector<TVatLieu> list;
        TFormThemVatLieu ed(list, -1, heThong, "TCVN 356-2005", nho.VatLieuMacDinh);
        ed.show();
        typeInto(child<QLineEdit>(&ed, "TxtTenVL"), "X");
        child<QLineEdit>(&ed, c.field)->setText(c.value);
        m_rec.clear();
        ed.accept();
        ASSERT_EQ(m_rec.messages().size(), 1u) << c.field;
        EXPECT_EQ(m_rec.messages().back().text, c.message) << c.field;
        EXPECT_TRUE(focused(child<QLineEdit>(&ed, c.field))) << c.field;
        EXPECT_TRUE(list.empty()) << c.field;
    }
}

TEST_F(Materials, ANumberThatIsNotOneIsRefusedAndNothingIsWritten) {
    std::vector<TVatLieu> list;
    TFormThemVatLieu ed(list, -1, heThong, "TCVN 356-2005", nho.VatLieuMacDinh);
    ed.show();
    typeInto(child<QLineEdit>(&ed, "TxtTenVL"), "X");
    child<QLineEdit>(&ed, "TxtRk")->setText("9O");
    ed.accept();
    ASSERT_EQ(m_rec.messages().size(), 1u);
    EXPECT_EQ(m_rec.messages().back().text, "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!\rÔ nhập: Cường độ chịu kéo Rk");
    EXPECT_TRUE(focused(child<QLineEdit>(&ed, "TxtRk")));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(nho.VatLieuMacDinh.ViTriMac, -1);
}

TEST_F(Materials, TheListRemembersItsPosition) {
    project.model.DsVatLieu.push_back(project.model.DsVatLieu[0]);
    project.model.DsVatLieu[1].TenVatLieu = "BTB25";
    onModal("TFormDNVatLieu", [](QDialog* dlg) {
        child<QListWidget>(dlg, "LstVatLieu")->setCurrentRow(1);
        QTest::keyClick(dlg, Qt::Key_Return);
    });
    auto ctx = context();
    EXPECT_TRUE(DinhNghiaVatLieu(ctx));
    EXPECT_EQ(nho.VatLieuMacDinh.ViTri, 1);
    project.model.beginEdit(EditedList::VatLieu);
    TFormDNVatLieu again(project.model, heThong, "TCVN 356-2005", nho.VatLieuMacDinh);
    EXPECT_EQ(child<QListWidget>(&again, "LstVatLieu")->currentRow(), 1);
}

} // namespace
} // namespace kp::input::test
