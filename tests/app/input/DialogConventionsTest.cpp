// The conventions every input dialog shares: keystroke filters, number boxes by length unit, the button
// row and its help topic.

#include "app/input/DialogConventions.h"
#include "app/input/TFormDNTKe.h"

#include "InputTestSupport.h"

#include <QGridLayout>
#include <QLabel>
#include <QTableWidget>
#include <QToolTip>

#include <memory>

namespace kp::input::test {
namespace {

class DialogConventions : public ::testing::Test {
protected:
    // Qt needs an application object before the first widget is built. No project is used here, so
    // the plain test fixture is enough.
    void SetUp() override { ensureApplication(); }
};

TEST_F(DialogConventions, ANameBoxRefusesTheCharactersOfTheNameFilterAndSaysWhich) {
    QLineEdit e;
    attachKeyFilter(&e, filterLocKyTuTen());
    // The comma is dropped and the keys after it still go in; the tip quotes the refused
    // character.
    QTest::keyClicks(&e, "a,b");
    EXPECT_EQ(e.text(), "ab");
    EXPECT_TRUE(QToolTip::text().contains("\",\"")) << QToolTip::text().toStdString();
    e.clear();
    // Quotes, brackets and the semicolon are dropped, while spaces and accented letters stay.
    typeChars(&e, QString::fromUtf8("Dầm \"1\" (A);x"));
    EXPECT_EQ(e.text(), QString::fromUtf8("Dầm 1 Ax"));
}

// A digit or sign refused for where it would stand is told with the reason, not as a character the box
// never takes.
TEST_F(DialogConventions, ANumberBoxSaysWhyAKeyItTakesElsewhereIsRefusedHere) {
    // Each row breaks a different rule: a fourth decimal where three are allowed, a minus after
    // digits, and a second minus. The refused key leaves the text as it was, so "1.2345" stops at
    // 1.234 and is not rounded.
    const struct {
        bool signedValue;
        const char* typed;
        const char* shown;
        const char* tip;
    } cases[] = {
        {false, "1.2345", "1.234", "Ô này nhận nhiều nhất 3 chữ số sau dấu thập phân"},
        {true, "12-", "12", "Dấu \"-\" chỉ đứng ở đầu số"},
        {true, "-1-", "-1", "Ô này đã có dấu \"-\""},
    };
    for (const auto& c : cases) {
        QLineEdit e;
        setupNumberBox(&e, 3, c.signedValue);
        QTest::keyClicks(&e, c.typed);
        EXPECT_EQ(e.text().toStdString(), c.shown) << c.typed;
        EXPECT_EQ(QToolTip::text().toStdString(), c.tip) << c.typed;
    }
    QLineEdit e;
    setupNumberBox(&e, 3, false);
    // A letter has no place anywhere in a number, so here the tip is the general one naming the
    // character.
    QTest::keyClicks(&e, "1a");
    EXPECT_EQ(QToolTip::text().toStdString(), "Không dùng được ký tự \"a\" ở ô này");
}

TEST_F(DialogConventions, TheCellEditorsOfAKeyFilterDelegateTakeItsFilter) {
    QTableWidget grid(1, 2);
    for (int c = 0; c < 2; ++c) grid.setItem(0, c, new QTableWidgetItem(QString()));
    // Only column 1 gets the delegate. Column 0 is the control, showing that the filter does not
    // spread to the rest of the grid.
    grid.setItemDelegateForColumn(1, keyFilterDelegate(&grid, filterKhongNhapDauPhayVaTru()));
    const struct {
        int column;
        const char* kept;
    } cases[] = {{1, "-1.5"}, {0, "-1,5"}}; // the other column keeps the plain editor
    for (const auto& c : cases) {
        const QModelIndex index = grid.model()->index(0, c.column);
        // The editor is created straight from the delegate, without opening the cell. The
        // unique_ptr deletes it at the end of each pass, which also detaches it from the viewport,
        // so the grid does not delete it again.
        std::unique_ptr<QWidget> editor(
            grid.itemDelegateForIndex(index)->createEditor(grid.viewport(), QStyleOptionViewItem(), index));
        auto* e = qobject_cast<QLineEdit*>(editor.get());
        ASSERT_NE(e, nullptr) << c.column;
        QTest::keyClicks(e, "-1,5");
        EXPECT_EQ(e->text().toStdString(), c.kept) << c.column;
    }
}

TEST_F(DialogConventions, ANumberBoxTakesTheCommaAsThePointAndNeverTurnsANumberIntoAnother) {
    // The comma shows as the point; a second point and a point in a box of whole numbers go in (OK reads
    // or refuses the text as typed, never "1,250.5" as 1.2505 nor "220.5" mm as 2205); the decimals of the
    // unit stay the box's, and the minus goes in front of every box, one without sign included (its dialog
    // refuses the negative value on OK by the box's name; "-0.3" is never read as 0.3).
    const struct {
        // The unit sets the decimals: in cm "22,45" loses its second decimal and stays 22.4.
        // Characters a box does not take vanish and the rest closes up, so "1.5e3" becomes 1.53
        // and "-1-2.55" becomes -12.55.
        DonViDai unit;
        bool signedValue;
        const char* typed;
        const char* shown;
    } cases[] = {
        {DonViDai::Cm, false, "22,45", "22.4"},   {DonViDai::Mm, false, "220.5", "220.5"},
        {DonViDai::Met, false, "-0.3", "-0.3"},   {DonViDai::Met, false, "1,250.5", "1.250.5"},
        {DonViDai::Met, true, "-1-2.55", "-12.55"}, {DonViDai::Mm, false, "2a2;", "22"},
        {DonViDai::Met, false, "1.5e3", "1.53"},
    };
    for (const auto& c : cases) {
        QLineEdit e;
        setupLengthBox(&e, c.unit, c.signedValue);
        QTest::keyClicks(&e, c.typed);
        EXPECT_EQ(e.text().toStdString(), c.shown) << c.typed;
    }
    for (bool signedValue : {true, false}) {
        QLineEdit e;
        setupNumberBox(&e, 3, signedValue);
        // U+2212 is the typographic minus sign, as found in pasted text. It has to become the
        // plain hyphen, and the comma the point, with or without the signed setting.
        typeChars(&e, QString::fromUtf8("\u22120,3"));
        EXPECT_EQ(e.text(), "-0.3") << signedValue;
    }
}

TEST_F(DialogConventions, ABoxWithoutSignRefusesANegativeValueOnOkByItsName) {
    QWidget w;
    auto* g = new QGridLayout(&w);
    // The label to the left of the box in the grid supplies the name used in the messages; the box
    // itself is given none.
    g->addWidget(new QLabel(QStringLiteral("Chiều dày"), &w), 0, 0);
    auto* e = new QLineEdit(&w);
    g->addWidget(e, 0, 1);
    setupNumberBox(e, 3, false);
    ui::RecordingNotifier rec;
    // Declared after the recorder, so it is destroyed first and never outlives the object it
    // refers to.
    ui::ScopedNotifier installed(rec);
    const struct {
        const char* typed;
        bool read;
        const char* message;
    } cases[] = {{"-0.3", false, "Chiều dày không được âm"},
                 {"\xe2\x88\x92" "0.3", false, "Chiều dày không được âm"},
                 {"1,250.5", false, "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!\rÔ nhập: Chiều dày"},
                 {"0,3", true, ""}};
    for (const auto& c : cases) {
        rec.clear();
        e->clear();
        typeChars(e, QString::fromUtf8(c.typed));
        // 7 is a marker that no case yields: after a refused read it must still be there, because
        // readBox may write to its argument only on success.
        double v = 7;
        EXPECT_EQ(readBox(e, v), c.read) << c.typed;
        if (c.read) {
            EXPECT_DOUBLE_EQ(v, 0.3);
            EXPECT_TRUE(rec.messages().empty());
        } else {
            EXPECT_DOUBLE_EQ(v, 7) << c.typed;
            ASSERT_EQ(rec.messages().size(), 1u) << c.typed;
            EXPECT_EQ(rec.messages()[0].text, c.message);
        }
    }
}

TEST_F(DialogConventions, LengthTextsFollowTheUnit) {
    // Metres get three decimals, centimetres one and millimetres none, so 220.4 mm shows as 220.
    // numberText adds no trailing zeros and never uses an exponent: 1e-5 is written out as
    // 0.00001.
    EXPECT_EQ(lengthText(0.22, DonViDai::Met), "0.220");
    EXPECT_EQ(lengthText(22, DonViDai::Cm), "22.0");
    EXPECT_EQ(lengthText(220.4, DonViDai::Mm), "220");
    EXPECT_EQ(numberText(3000000), "3000000");
    EXPECT_EQ(numberText(1e-5), "0.00001");
    EXPECT_EQ(numberText(0.1), "0.1");
}

TEST_F(DialogConventions, NumbersAreReadWithThePointOrADecimalCommaWhateverTheLocale) {
    // Vietnamese writes the comma as decimal sign and the point between thousands, so reading by
    // the locale would misjudge "0.25". The default locale holds for the whole process and is
    // therefore set back at the end.
    QLocale::setDefault(QLocale(QLocale::Vietnamese));
    const struct {
        const char* text;
        bool number;
        // Compared only when number is true; otherwise v must keep its starting 7. One separator
        // is taken as the decimal sign, while two of them, as in "1.250,5" or "1,250,0", make the
        // text unreadable rather than a guess at thousands.
        double value;
    } cases[] = {
        {" 0.25 ", true, 0.25}, {"0,25", true, 0.25},    {"2,5", true, 2.5},   {"\xe2\x88\x92" "0.3", true, -0.3},
        {"1,250.5", false, 0},  {"1.250,5", false, 0},   {"1,250,0", false, 0}, {".", false, 0},
        {"abc", false, 0},      {"nan", false, 0},       {"", false, 0},
    };
    for (const auto& c : cases) {
        double v = 7;
        EXPECT_EQ(readNumber(QString::fromUtf8(c.text), v), c.number) << c.text;
        EXPECT_DOUBLE_EQ(v, c.number ? c.value : 7) << c.text;
    }
    int n = 0;
    // A fraction is refused, not cut down to 2.
    EXPECT_FALSE(readWholeNumber("2.5", n));
    EXPECT_FALSE(readWholeNumber("2,5", n));
    EXPECT_TRUE(readWholeNumber("3", n));
    EXPECT_EQ(n, 3);
    QLocale::setDefault(QLocale::c());
}

TEST_F(DialogConventions, TheOkButtonIsTheDefaultAndHelpOpensItsTopic) {
    std::string opened;
    Model model;
    // The callback receives the help topic, so the test can see which one was asked for without
    // opening a help window.
    TFormDNTKe f(model, "", "TCVN 356-2005", [&](const std::string& t) { opened = t; });
    auto* ok = child<QPushButton>(&f, "cmdDongY");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    // The ampersand marks the shortcut letter and is part of text(), so changing the shortcut
    // breaks this comparison.
    EXPECT_EQ(ok->text(), QString::fromUtf8("Đồ&ng ý"));
    EXPECT_EQ(child<QPushButton>(&f, "CmdHuyBo")->text(), QString::fromUtf8("&Hủy bỏ"));
    click(&f, "Cmdtrogiup");
    EXPECT_EQ(opened, "MenuThietke.htm");
}

TEST_F(DialogConventions, EscapeCancelsADialog) {
    Model model;
    TFormDNTKe f(model, "", "TCVN 356-2005");
    f.show();
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // A dialog's result is Rejected from the start, so it is the closed window that shows that
    // Escape took effect.
    EXPECT_FALSE(f.isVisible());
}

TEST_F(DialogConventions, ADefinitionListTabsFromTheListThroughTheSideButtonsToTheButtonRow) {
    QDialog d;
    int added = 0;
    const GroupedList g = makeGroupedList(&d, QStringLiteral("Danh sách"), "Lst");
    // The order of this list is also the tab order checked below. CmdXoa has no action, since it
    // only has to take its place in that order.
    const ListDialogParts parts = layoutListDialog(
        &d, g.group, {{QStringLiteral("&Thêm"), "CmdThem", [&] { ++added; }}, {QStringLiteral("&Xóa"), "CmdXoa", {}}},
        "Ok", "Huy", "TroGiup");
    d.show();
    ASSERT_EQ(parts.side.size(), 2u);
    // An auto-default side button would take over Return when focused, in place of OK.
    EXPECT_FALSE(parts.side[0]->autoDefault());
    click(&d, "CmdThem");
    EXPECT_EQ(added, 1);
    QWidget* at = g.list;
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i) {
        // The focus chain also holds widgets that take no focus. They are skipped, so only the
        // stops that matter for tabbing are recorded.
        at = at->nextInFocusChain();
        while (at->focusPolicy() == Qt::NoFocus) at = at->nextInFocusChain();
        order.push_back(at->objectName().toStdString());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"CmdThem", "CmdXoa", "Ok", "Huy", "TroGiup"}));
    // Return pressed in the list must reach the default button and accept the dialog.
    QTest::keyClick(g.list, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(DialogConventions, TheFirstBlankRequiredFieldIsWarnedAndFocused) {
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard{rec};
    QDialog d;
    auto* ten = new QLineEdit(QStringLiteral("A"), &d);
    auto* box = new QComboBox(&d);
    box->setEditable(true);
    box->setEditText(QStringLiteral("  "));
    auto* skipped = new QLineEdit(&d);
    d.show();
    // The check runs in order and stops at the first blank field. "ten" is filled, the null entry
    // is passed over, and the two spaces in the combo box count as blank, so it is reported and
    // the empty field after it brings no second message.
    EXPECT_FALSE(requireFilled({{ten, "ten"}, {nullptr, "skipped"}, {box, "box"}, {skipped, "last"}}));
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_TRUE(rec.contains("box"));
    EXPECT_TRUE(focused(box));
    rec.clear();
    box->setEditText(QStringLiteral("1"));
    EXPECT_TRUE(requireFilled({{ten, "ten"}, {box, "box"}}));
    EXPECT_TRUE(rec.messages().empty());
}

} // namespace
} // namespace kp::input::test
