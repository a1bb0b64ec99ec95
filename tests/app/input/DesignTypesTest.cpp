// Design types: the list TFormDNTKe and its beam and column editors, through the define command.

#include "app/input/TFormBeamDesign.h"
#include "app/input/TFormColdesign.h"
#include "app/input/TFormDNTKe.h"

#include "InputTestSupport.h"

#include <QTableWidget>

namespace kp::input::test {
namespace {

using DesignTypes = InputTest;

// Entries are gathered by index, so comparing the result with an expected list checks order and
// duplicates as well as content. A box without entries gives an empty list.
QStringList items(QComboBox* b) {
    QStringList l;
    for (int i = 0; i < b->count(); ++i) l << b->itemText(i);
    return l;
}

TEST_F(DesignTypes, ABeamTypeIsListedAndStoredUpperCasedWithTheBeamDefaults) {
    // The handlers have to be in place before the command runs, because it only returns once its
    // modal list is closed. The editor's handler is set inside the list's handler, just before the
    // click that opens the editor.
    onModal("TFormDNTKe", [](QDialog* list) {
        onModal("TFormBeamDesign", [](QDialog* ed) {
            EXPECT_EQ(ed->windowTitle(), QString::fromUtf8("Định nghĩa thiết kế dầm"));
            typeInto(child<QLineEdit>(ed, "TxtTenTK"), "dam2");
            click(ed, "Cmddongy");
        });
        // When this click returns, the editor has been filled in and closed by its handler, so the
        // grid can be checked at once.
        click(list, "cmdDnTKDam");
        auto* grid = child<QTableWidget>(list, "Grid");
        // The project starts with two types, so the new one is row 2, counted from 0, and the
        // selection moves to it.
        EXPECT_EQ(grid->rowCount(), 3);
        EXPECT_EQ(grid->item(2, 1)->text(), "DAM2");
        EXPECT_EQ(grid->item(2, 2)->text(), "DAM");
        EXPECT_EQ(grid->currentRow(), 2);
        click(list, "cmdDongY");
    });
    auto ctx = context();
    ASSERT_TRUE(DinhNghiaKieuThietKe(ctx));
    ASSERT_TRUE(save());
    // Reading the row back from the saved table covers the whole path from editor to file. Only
    // the name was typed ("dam2", stored as DAM2); the other columns hold what the editor offers
    // for a new beam type.
    EXPECT_EQ(work("SELECT Tentk, Kieutk, HSDKLV, Muymin, KCTT, BV, Tdoc, Tdai, Phimin, Phimax, Sntd, dktd "
                   "FROM BangSLTK WHERE Tentk = 'DAM2'"),
              "DAM2|DAM|1.0|0.05|4.0|2.5|RB400|RB300|12.0|12.0|2|6.0\n");
}

TEST_F(DesignTypes, ANameThatDiffersOnlyInLetterCaseIsRefused) {
    onModal("TFormDNTKe", [this](QDialog* list) {
        onModal("TFormBeamDesign", [this](QDialog* ed) {
            // Names are upper-cased when stored, so "Dam1" would end up equal to a name already
            // listed. The comparison therefore has to ignore case, or two types would share one
            // name.
            typeInto(child<QLineEdit>(ed, "TxtTenTK"), "Dam1");
            click(ed, "Cmddongy");
            EXPECT_TRUE(ed->isVisible());
            EXPECT_EQ(m_rec.count("Tên kiểu thiết kế này đã tồn tại, hãy nhập tên thiết kế khác"), 1);
            EXPECT_TRUE(focused(child<QLineEdit>(ed, "TxtTenTK")));
            // The refusal left the editor open, so the handler ends it itself; otherwise the modal
            // call behind cmdDnTKDam would go on waiting.
            ed->reject();
        });
        click(list, "cmdDnTKDam");
        EXPECT_EQ(child<QTableWidget>(list, "Grid")->rowCount(), 2);
        list->reject();
    });
    auto ctx = context();
    // Cancelling the list makes the command return false, and the project keeps its two types.
    EXPECT_FALSE(DinhNghiaKieuThietKe(ctx));
    EXPECT_EQ(project.model.DsKieuThietKe.size(), 2u);
}

TEST_F(DesignTypes, TheSteelGroupsOfTheCodeComeInStoredOrderWithTheSecondAndTheFirstChosen) {
    // Index -1 opens the editor for a new type, so an empty list will do. The dialog is never
    // shown, as only the contents of its boxes are read.
    std::vector<TKieuThietKe> list;
    TFormBeamDesign ed(list, -1, heThong, "TCVN 356-2005");
    const QStringList expected = {"RB300", "RB400", "RB400W", "RB500", "RB500W", "CI", "CII",
                                  "CIII",  "CIV",   "AI",     "AII",   "AIII",   "AIV"};
    // Both boxes offer the same 13 groups and differ only in the starting choice: the second
    // entry, RB400, in Cbothepdoc and the first, RB300, in Cbothepdai. Reordering the groups would
    // thus change the defaults too.
    EXPECT_EQ(items(child<QComboBox>(&ed, "Cbothepdoc")), expected);
    EXPECT_EQ(items(child<QComboBox>(&ed, "Cbothepdai")), expected);
    EXPECT_EQ(child<QComboBox>(&ed, "Cbothepdoc")->currentText(), "RB400");
    EXPECT_EQ(child<QComboBox>(&ed, "Cbothepdai")->currentText(), "RB300");
}

TEST_F(DesignTypes, ColumnEndRestraintSetsItsFactor) {
    std::vector<TKieuThietKe> list;
    TFormColdesign ed(list, -1, heThong, "TCVN 5574-91");
    auto* lk = child<QComboBox>(&ed, "CboKieuLK");
    auto* heSo = child<QLineEdit>(&ed, "Txtgiatri");
    // A new column starts at N-K with "0.7" in a box that is still enabled. Only a later choice
    // rewrites the factor with two decimals and locks the box.
    EXPECT_EQ(lk->currentText(), "N-K");
    EXPECT_EQ(heSo->text(), "0.7");
    EXPECT_TRUE(heSo->isEnabled());
    // N-K comes last because it is also the starting choice. In this order each step really
    // changes the selection (N-K, K-K, N-N, N-K); selecting the current entry again would not.
    const std::pair<const char*, const char*> cases[] = {{"K-K", "1.00"}, {"N-N", "0.50"}, {"N-K", "0.70"}};
    for (const auto& [k, v] : cases) {
        lk->setCurrentText(k);
        EXPECT_EQ(heSo->text(), v) << k;
        EXPECT_FALSE(heSo->isEnabled()) << k;
    }
    // setText also works on a disabled box. The number is put in before the switch to show that
    // "Khác" unlocks the box and leaves its content alone: 0.85 stays 0.85.
    heSo->setText("0.85");
    lk->setCurrentText(QString::fromUtf8("Khác"));
    EXPECT_TRUE(heSo->isEnabled());
    EXPECT_EQ(heSo->text(), "0.85");
}

TEST_F(DesignTypes, AColumnTypeWithKKShowsOneInADisabledBoxWhenEdited) {
    std::vector<TKieuThietKe> list = project.model.DsKieuThietKe;
    // The stored factor 0.7 contradicts K-K on purpose. The box must show 1.00, which proves that
    // the editor takes the factor from the restraint and not from the stored number.
    list[1].KieuLK = "K-K";
    list[1].Heso = 0.7;
    // The ratio is shown with two decimals, so 0.1 has to come up as "0.10".
    list[1].Muymin = 0.1;
    TFormColdesign ed(list, 1, heThong, "TCVN 356-2005");
    EXPECT_EQ(ed.windowTitle(), QString::fromUtf8("Sửa thiết kế cột"));
    EXPECT_EQ(child<QLineEdit>(&ed, "Txtgiatri")->text(), "1.00");
    EXPECT_FALSE(child<QLineEdit>(&ed, "Txtgiatri")->isEnabled());
    EXPECT_EQ(child<QComboBox>(&ed, "CboMuymin")->currentText(), "0.10");
}

TEST_F(DesignTypes, EditingATypeWhoseSteelGroupTheCodeDoesNotListKeepsTheGroup) {
    std::vector<TKieuThietKe> list = project.model.DsKieuThietKe;
    // An editor that fell back to some listed entry for an unknown group would silently rewrite
    // the type when the user merely opens it and presses OK. Both groups must come through an
    // untouched accept.
    list[0].NThepdoc = "CII";
    list[0].NThepdai = "C-X";
    TFormBeamDesign ed(list, 0, heThong, "TCVN 5574-91");
    ed.accept();
    EXPECT_EQ(ed.result(), QDialog::Accepted);
    EXPECT_EQ(list[0].NThepdoc, "CII");
    EXPECT_EQ(list[0].NThepdai, "C-X");
    // The list is a copy of the project's, so the original is still there to compare with: an edit
    // that renames nothing leaves TenTKCu as it was.
    EXPECT_EQ(list[0].TenTKCu, project.model.DsKieuThietKe[0].TenTKCu);
}

// One refusal to check: cot picks the column editor (true) or the beam editor (false), field is
// the object name of the box, text is what it holds on OK, and message is the whole expected text,
// with its \r line break.
struct CheckCase {
    bool cot;
    const char* field;
    const char* text;
    const char* message;
};

class DesignTypeChecks : public InputTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(DesignTypeChecks, RefuseWithTheirMessageAndFocusTheField) {
    const CheckCase& c = GetParam();
    std::vector<TKieuThietKe> list;
    // Both editors are driven through their common base, so the steps after this choice are the
    // same for beams and columns.
    std::unique_ptr<DesignTypeEditor> ed;
    if (c.cot) {
        ed = std::make_unique<TFormColdesign>(list, -1, heThong, "TCVN 356-2005");
    } else {
        ed = std::make_unique<TFormBeamDesign>(list, -1, heThong, "TCVN 356-2005");
    }
    // The editor must be on screen, because a hidden widget cannot hold the focus checked at the
    // end.
    ed->show();
    // A valid name goes in first, so that the refusal comes from the box under test and not from a
    // blank name. The TxtTenTK cases overwrite it below.
    child<QLineEdit>(ed.get(), "TxtTenTK")->setText("T1");
    QWidget* field = ed->findChild<QWidget*>(c.field);
    ASSERT_NE(field, nullptr);
    // The box is either a line edit or an editable combo box, so just one of the two casts
    // succeeds. The text is set directly, without keystrokes, so it reaches the checks on OK as it
    // stands.
    if (auto* e = qobject_cast<QLineEdit*>(field)) e->setText(c.text);
    if (auto* b = qobject_cast<QComboBox*>(field)) b->setEditText(c.text);
    ed->accept();
    ASSERT_FALSE(m_rec.messages().empty()) << c.field;
    EXPECT_EQ(m_rec.messages().back().text, c.message) << c.field;
    EXPECT_EQ(m_rec.count(c.message), 1) << c.field;
    // A refused type must not be added, not even in part.
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(ed->isVisible());
    EXPECT_TRUE(focused(field));
}

// The texts are compared character by character, spacing included. Beam and column word the same
// box differently: TxtKCtamCT speaks of "mép dầm" in one and "mép cột" in the other. Most rows
// leave a box blank; "12.5" in the column's Cbophimin is refused as a faulty value, though it lies
// between 6 and 100.
INSTANTIATE_TEST_SUITE_P(
    Messages, DesignTypeChecks,
    ::testing::Values(
        CheckCase{false, "TxtTenTK", "A\"B", "Tên kiểu thiết kế không được tồn tại kí tự \"\rVui lòng đặt lại tên kiểu thiết kế"},
        CheckCase{true, "TxtTenTK", "  ", "Hãy nhập tên kiểu thiết kế"},
        CheckCase{false, "CboMuymin", " ", "Hãy nhập giá trị hàm lượng thép"},
        CheckCase{true, "Cbosonhanhtd", "", "Hãy nhập số nhánh thép đai"},
        CheckCase{false, "TxtKCtamCT", "", "Hãy nhập khoản cách từ tâm cốt thép đến mép dầm"},
        CheckCase{true, "TxtKCtamCT", "", "Hãy nhập khoảng cách từ tâm cốt  thép đến mép cột"},
        CheckCase{true, "TxtBV", "", "Hãy nhập chiều dày lớp bảo vệ"},
        CheckCase{true, "Txtgiatri", "", "Hãy nhập hệ số"},
        CheckCase{false, "TxtHSDKLV", "", "Hãy nhập hệ số điều kiện làm việc của bê tông"},
        CheckCase{false, "TxtBV", ".", "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!\rÔ nhập: Chiều dày lớp BV(cm)"},
        CheckCase{true, "Cbophimin", "12.5",
                  "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!\rÔ nhập: Đường kính tối thiểu"}));

// Every number box of both editors over the values a slip gives: each is refused naming the box and its
// range (or the value's fault), the list unchanged and the box focused, or stored within its range as typed
// ("1,5" is 1.5). γb from 0.5 to 1.2, the minimum ratio from 0 to 5 %, the distance to the bar centres above
// 0 and the cover from 0, both up to 1,000 cm, the diameters from 6 to 100 mm, the legs from 1 to 20, ψ above
// 0 up to 10.
TEST_F(DesignTypes, EveryNumberIsRefusedOutsideWhatAMemberHasNamingItsRange) {
    // Start of the message for text that cannot be read as a number; the label of the box is
    // appended to it.
    const std::string loi = "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!\rÔ nhập: ";
    // One number box with its limits. Each entry of taken pairs the typed text with the number
    // expected in the list; outside holds readable numbers beyond the range. An empty blank means
    // that a blank box gets the unreadable-number message instead of one of its own.
    struct Box {
        bool cot;
        const char* name;
        const char* label;
        std::string range;          // the refusal of a number outside
        double TKieuThietKe::*real; // the stored number (nullptr: the legs)
        std::vector<std::pair<const char*, double>> taken;
        std::vector<const char*> outside;
        std::string blank; // the refusal of a blank box
    };
    // The limits are tested on both sides: γb takes 0.5 and 1.2 but refuses 1.21. Where 0 is
    // excluded, as in TxtKCtamCT, 1e-30 is still taken, so the check is strictly "greater than 0"
    // without rounding.
    const Box boxes[] = {
        {false, "TxtHSDKLV", "Hệ số ĐK làm việc của BT", "Hệ số ĐK làm việc của BT phải từ 0.5 đến 1.2",
         &TKieuThietKe::HSDKLV, {{"1,5", 0}, {"0,85", 0.85}, {"0.5", 0.5}, {"1.2", 1.2}},
         {"0", "1e-30", "0.001", "1e300", "1.21", "999999999999999999999999999999"},
         "Hãy nhập hệ số điều kiện làm việc của bê tông"},
        {true, "CboMuymin", "H. lượng thép tối thiểu(%)", "H. lượng thép tối thiểu(%) phải từ 0 đến 5 %",
         &TKieuThietKe::Muymin, {{"0", 0}, {"1,5", 1.5}, {"1e-30", 1e-30}, {"5", 5}},
         {"100000", "1e300", "5.01"}, "Hãy nhập giá trị hàm lượng thép"},
        {false, "TxtKCtamCT", "KC đến tâm CT (cm)", "KC đến tâm CT (cm) phải lớn hơn 0 và nhỏ hơn hoặc bằng 1000 cm",
         &TKieuThietKe::Kcdentam, {{"1,5", 1.5}, {"1e-30", 1e-30}, {"1000", 1000}}, {"0", "1e300", "1000.5"},
         "Hãy nhập khoản cách từ tâm cốt thép đến mép dầm"},
        {true, "TxtBV", "Chiều dày lớp BV (cm)", "Chiều dày lớp BV (cm) phải từ 0 đến 1000 cm", &TKieuThietKe::CdayBV,
         {{"0", 0}, {"1,5", 1.5}, {"1e-30", 1e-30}}, {"1e300", "1001"}, "Hãy nhập chiều dày lớp bảo vệ"},
        {false, "Cbophimin", "Đường kính tối thiểu", "Đường kính tối thiểu phải từ 6 đến 100 mm", &TKieuThietKe::DKmin,
         {{"12,5", 12.5}, {"6", 6}, {"100", 100}}, {"0", "1e-30", "999999999", "1e300", "5.9"}, ""},
        {true, "Cbophimax", "Đường kính tối đa", "Đường kính tối đa phải từ 6 đến 100 mm", &TKieuThietKe::DKmax,
         {{"40", 40}, {"100", 100}}, {"0", "999999999", "101"}, ""},
        {true, "CboDKTD", "Đường kính thép đai", "Đường kính thép đai phải từ 6 đến 100 mm", &TKieuThietKe::DKthepdai,
         {{"8", 8}}, {"0", "999999999", "4"}, ""},
        {true, "Cbosonhanhtd", "Số nhánh thép đai", "Số nhánh thép đai phải từ 1 đến 20", nullptr, {{"4", 4}, {"20", 20}},
         {"0", "999999999", "21"}, "Hãy nhập số nhánh thép đai"},
        {true, "Txtgiatri", "Hệ số", "Hệ số phải lớn hơn 0 và nhỏ hơn hoặc bằng 10", &TKieuThietKe::Heso,
         {{"2,2", 2.2}, {"10", 10}, {"1e-30", 1e-30}}, {"0", "1e300", "10.5"}, "Hãy nhập hệ số"},
    };
    // Builds a fresh editor for each value, so nothing typed earlier carries over. It returns
    // whether the editor stayed open with the box focused, and the last message, or an empty
    // string if there was none.
    const auto run = [this](const Box& b, const char* typed, std::vector<TKieuThietKe>& list) {
        m_rec.clear();
        std::unique_ptr<DesignTypeEditor> ed;
        if (b.cot)
            ed = std::make_unique<TFormColdesign>(list, -1, heThong, "TCVN 356-2005");
        else
            ed = std::make_unique<TFormBeamDesign>(list, -1, heThong, "TCVN 356-2005");
        ed->show();
        child<QLineEdit>(ed.get(), "TxtTenTK")->setText("T1");
        // Txtgiatri can be edited only under "Khác"; the other restraints set the factor
        // themselves. The choice comes before the typing so that it cannot disturb the typed
        // value.
        if (b.cot) child<QComboBox>(ed.get(), "CboKieuLK")->setCurrentText(QString::fromUtf8("Khác"));
        QWidget* field = ed->findChild<QWidget*>(b.name);
        if (auto* e = qobject_cast<QLineEdit*>(field)) e->setText(QString::fromUtf8(typed));
        if (auto* c = qobject_cast<QComboBox*>(field)) c->setEditText(QString::fromUtf8(typed));
        ed->accept();
        // Visibility and focus are read here because the editor is destroyed when the lambda
        // returns.
        return std::pair{ed->isVisible() && focused(field), m_rec.messages().empty() ? std::string()
                                                                                     : m_rec.messages().back().text};
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.name);
        // Refused: outside the range, no number, a minus, blank.
        std::vector<std::pair<const char*, std::string>> refused;
        for (const char* v : b.outside) refused.push_back({v, b.range});
        // 1e309 exceeds the largest double (about 1.8e308) and counts as unreadable, while 1e300
        // is a valid number and gets the range message.
        for (const char* v : {"1.5.5", "NaN", "inf", "abc", "1e309"}) refused.push_back({v, loi + b.label});
        // -1 is outside every range here, yet it is answered with the message about negative
        // values, so that check has to come before the range check.
        refused.push_back({"-1", std::string(b.label) + " không được âm"});
        refused.push_back({"  ", b.blank.empty() ? loi + b.label : b.blank});
        for (const auto& [typed, message] : refused) {
            SCOPED_TRACE(typed);
            std::vector<TKieuThietKe> list;
            const auto [open, said] = run(b, typed, list);
            EXPECT_TRUE(list.empty());
            EXPECT_TRUE(open);
            EXPECT_EQ(said, message);
            EXPECT_EQ(m_rec.messages().size(), 1u);
        }
        // Taken: stored as typed.
        for (const auto& [typed, value] : b.taken) {
            SCOPED_TRACE(typed);
            std::vector<TKieuThietKe> list;
            const auto [open, said] = run(b, typed, list);
            // Only the range text of γb contains "1.2", so this picks out that box. "1,5" is read
            // as 1.5, which is above 1.2, and the 0 paired with it in the table is never compared.
            if (b.range.find("1.2") != std::string::npos && std::string(typed) == "1,5") {
                // 1.5 is read, and is above the range of γb.
                EXPECT_EQ(said, b.range);
                continue;
            }
            // Stops here if nothing was stored, since list[0] is read next.
            ASSERT_EQ(list.size(), 1u) << said;
            EXPECT_TRUE(m_rec.messages().empty());
            if (b.real)
                EXPECT_DOUBLE_EQ(list[0].*b.real, value);
            else
                EXPECT_EQ(list[0].Sonhanh, static_cast<int>(value));
        }
    }
}

TEST_F(DesignTypes, AnEmptyListClosesWithOk) {
    // OK has to work without any type or selected row.
    Model empty;
    TFormDNTKe f(empty, heThong, "TCVN 356-2005");
    f.show();
    click(&f, "cmdDongY");
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

} // namespace
} // namespace kp::input::test
