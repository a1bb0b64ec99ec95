// "Tính toán thép cột" and its result sheet: the lists of each tab, a code change on one tab, the section
// kinds, refused inputs, and the three layouts of the sheet.

#include "app/reinforcement/ui/TFormKetquatinhtoanthepcot.h"
#include "app/reinforcement/ui/TFormThuvienthepcot.h"

#include "../../input/DialogTestSupport.h"
#include "CalculatorDialogFixture.h"
#include "shared/util/ChuoiSo.h"

#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <cstdlib>
#include <filesystem>

namespace kp {
namespace {

using input::test::child;
using input::test::click;
using input::test::focused;
using input::test::onModal;
using input::test::rejectModalsFor;

using test::cell;
using test::grabIfAsked;

// Drives the column calculator through its own widgets and reads the outcome from the result
// sheet, the dialog's stored result and the recorded notices. Widget names that differ per tab
// come from tenOCot, so one piece of test code can serve all three tabs. A calculation goes
// through calculate(), which opens the sheet, lets the caller inspect it and then closes it. Cell
// and visibility checks on the sheet therefore belong in the callback, while the dialog's ketQua()
// can still be read afterwards.
class ColumnCalculatorDialog : public test::CalculatorDialogFixture<TFormThuvienthepcot> {
protected:
    QLineEdit* edit(const char* name) { return child<QLineEdit>(dialog.get(), name); }
    // Runs the tab's calculation and hands its sheet to `check`.
    void calculate(TabCot t, const std::function<void(QDialog*)>& check) {
        bool shown = false;
        // The handler has to be registered before the click, because the sheet is modal and is
        // dealt with while the click is still in progress. It captures locals by reference, which
        // works because calculate() does not return until the click has.
        onModal("TFormKetquatinhtoanthepcot", [&](QDialog* sheet) {
            shown = true;
            check(sheet);
            click(sheet, "BtnTinh");
        });
        click(dialog.get(), tenOCot(t).btnTinh);
        // Without this check, a calculation that opens no sheet would skip every expectation in
        // the callback and still pass.
        EXPECT_TRUE(shown);
    }
};

TEST_F(ColumnCalculatorDialog, TabsShowTheirListsAndACodeChangeRefillsOnlyItsTab) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tính toán thép cột"));
    auto* page = child<QTabWidget>(dialog.get(), "PageTinhthepcot");
    EXPECT_EQ(page->tabText(0), QStringLiteral("Cấu kiện chịu kéo"));
    EXPECT_EQ(page->tabText(2), QStringLiteral("Cột nén lệch tâm xiên"));
    // The three tabs must start alike: with the default section, width b can be edited while
    // diameter D is locked, and the coefficient is display only.
    for (TabCot t : {TabCot::Keo, TabCot::Nen, TabCot::LechTamXien}) {
        const TenOCot& o = tenOCot(t);
        EXPECT_EQ(box(o.betong)->currentText(), "B22.5") << o.betong;
        EXPECT_EQ(box(o.thep)->currentText(), "AII");
        EXPECT_EQ(box(o.dai)->currentText(), "AI");
        EXPECT_EQ(edit(o.heSo)->text(), "0.7");
        EXPECT_FALSE(edit(o.heSo)->isEnabled());
        EXPECT_TRUE(edit(o.b)->isEnabled());
        EXPECT_FALSE(edit(o.D)->isEnabled());
    }
    EXPECT_FALSE(edit("TxtMdh")->isEnabled());
    EXPECT_FALSE(box("cbLoaiTietdien")->isEnabled());
    EXPECT_EQ(edit("TxtMomenP3LTX")->text(), "15.60");
    // The coefficient follows the chosen end condition: index 0 gives 2 and index 3 gives 0.5.
    box("cbLienket")->setCurrentIndex(0);
    EXPECT_EQ(edit("TxtHeso")->text(), "2");
    box("cbLienket")->setCurrentIndex(3);
    EXPECT_EQ(edit("TxtHeso")->text(), "0.5");

    child<QRadioButton>(dialog.get(), "Rad5574nen")->click();
    EXPECT_EQ(box("cbbetongnen")->currentText(), "250");
    // The neighbouring tabs must keep their B22.5 entry; only the list of the tab whose radio
    // button was clicked switches to names such as 250.
    EXPECT_EQ(box("cbBetong")->currentText(), "B22.5");
    EXPECT_EQ(box("cbBetongLTX")->currentText(), "B22.5");
    // Its calculation uses its own code.
    const DuLieuThepCot du = dialog->duLieu(TabCot::Nen);
    EXPECT_EQ(du.tieuChuan, TieuChuanTinh::TCVN1991);
    KetQuaThepCot expected;
    LoiTinhToan loi;
    // The reference result is computed directly from the same inputs the dialog reports, so the
    // later comparison tests the dialog's wiring and not the formulas. ASSERT stops here on
    // failure, since expected would then mean nothing.
    ASSERT_TRUE(TinhThepCot(heThong, du, expected, loi)) << loi.thongBao;
    calculate(TabCot::Nen, [&](QDialog* sheet) {
        auto* sl = child<QTableWidget>(sheet, "GridSL");
        EXPECT_EQ(cell(sl, 2, 0), QStringLiteral("Tiêu chuẩn: TCVN 5574-1991"));
        EXPECT_EQ(cell(sl, 7, 3), QStringLiteral("Đối xứng"));
        EXPECT_EQ(cell(sl, 4, 1), "16.80");
        EXPECT_TRUE(child<QTableWidget>(sheet, "GridKQ")->isVisible());
        EXPECT_FALSE(child<QTableWidget>(sheet, "GridKQT")->isVisible());
    });
    EXPECT_DOUBLE_EQ(dialog->ketQua().Fat, expected.Fat);
    // This value is written out, not taken from expected, so it also pins the number itself.
    EXPECT_DOUBLE_EQ(dialog->ketQua().k, 0.58);

    // The round section.
    box("cboloaitietdiennen")->setCurrentIndex(1);
    EXPECT_FALSE(edit("TxtBnen")->isEnabled());
    EXPECT_FALSE(edit("txtaphaynen")->isEnabled());
    EXPECT_TRUE(edit("Txtduongkinhnen")->isEnabled());
    // isHidden() reads the label's own flag, whereas isVisible() would also depend on which tab is
    // current.
    EXPECT_FALSE(child<QLabel>(dialog.get(), "Image4")->isHidden());
    EXPECT_TRUE(child<QLabel>(dialog.get(), "Image3")->isHidden());
    click(dialog.get(), "BtnTrogiup");
    click(dialog.get(), "Cmdtrogiup");
    // Two buttons were clicked but the list must hold exactly one topic, so the test fails if both
    // of them ask for help.
    EXPECT_EQ(topics, std::vector<std::string>{"Menu_Tien_ich.htm"});
    for (int i = 0; i < 3; ++i) {
        page->setCurrentIndex(i);
        grabIfAsked(dialog.get(), "TFormThuvienthepcot-" + std::to_string(i));
    }
}

TEST_F(ColumnCalculatorDialog, SheetLayoutsOfTheThreeCases) {
    edit("TxtTencaukien")->setText(QStringLiteral("Cột c1"));
    box("cbCachdatthep")->setCurrentIndex(1);
    calculate(TabCot::Keo, [&](QDialog* sheet) {
        EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Kết quả tính toán thép cột"));
        auto* sl = child<QTableWidget>(sheet, "GridSL");
        auto* kq = child<QTableWidget>(sheet, "GridKQ");
        EXPECT_EQ(sl->rowCount(), 18);
        EXPECT_EQ(cell(sl, 0, 0), QStringLiteral("BÁO CÁO TÍNH TOÁN THÉP CỘT"));
        // The name typed as "Cột c1" is printed in capitals, accented letters included.
        EXPECT_EQ(cell(sl, 1, 0), QStringLiteral("TÊN CẤU KIỆN: CỘT C1"));
        EXPECT_EQ(cell(sl, 2, 3), QStringLiteral("Đơn vị: Tấn-m"));
        EXPECT_EQ(cell(sl, 7, 3), QStringLiteral("Không đối xứng"));
        EXPECT_EQ(cell(sl, 10, 1), QStringLiteral("Chữ nhật"));
        EXPECT_EQ(cell(sl, 4, 1), "1.68");
        EXPECT_EQ(cell(kq, 1, 0), QStringLiteral("Fa trái\n(cm2)"));
        const KetQuaThepCot& r = dialog->ketQua();
        // The expected text is built as the cell should be: rounded to 3 places, then formatted.
        EXPECT_EQ(cell(kq, 2, 0).toStdString(), formatNumber(lamTron(r.Fat, 3)));
        EXPECT_EQ(cell(kq, 2, 4).toStdString(), formatNumber(lamTron(r.u, 3)));
        EXPECT_EQ(cell(kq, 2, 5).toStdString(), r.PPTinh);
        EXPECT_EQ(kq->item(2, 4)->foreground().color(), QColor(Qt::blue));
        auto* in = sheet->findChild<QPushButton*>("BitBtn1");
        // A failed ASSERT leaves only this callback; calculate() still clicks the sheet's button
        // afterwards, so the modal does not stay open.
        ASSERT_NE(in, nullptr);
        EXPECT_FALSE(in->isVisible());
        grabIfAsked(sheet, "TFormKetquatinhtoanthepcot-R");
    });

    box("cboloaitietdiennen")->setCurrentIndex(1);
    edit("TxtMomennen")->setText("16.8"); // shown as typed
    edit("Txtduongkinhnen")->setText("0.40");
    edit("txtanen")->setText("0.05");
    calculate(TabCot::Nen, [&](QDialog* sheet) {
        auto* sl = child<QTableWidget>(sheet, "GridSL");
        auto* kqt = child<QTableWidget>(sheet, "GridKQT");
        EXPECT_FALSE(child<QTableWidget>(sheet, "GridKQ")->isVisible());
        EXPECT_EQ(cell(sl, 10, 1), QStringLiteral("Tròn"));
        EXPECT_EQ(cell(sl, 4, 1), "16.8");
        // The single distance typed for a round section, 0.05, appears in both row 4 and row 5.
        EXPECT_EQ(cell(sl, 4, 3), "0.05");
        EXPECT_EQ(cell(sl, 5, 3), "0.05");
        EXPECT_EQ(cell(sl, 7, 3), QStringLiteral("Theo chu vi"));
        EXPECT_EQ(cell(sl, 12, 1), "0.40");
        EXPECT_EQ(cell(kqt, 1, 0), QStringLiteral("Fa cột\n(cm2)"));
        // fac is compared without lamTron, unlike Fat and fatong, which are rounded to 3 places
        // first.
        EXPECT_EQ(cell(kqt, 2, 0).toStdString(), formatNumber(dialog->ketQua().fac));
        grabIfAsked(sheet, "TFormKetquatinhtoanthepcot-C");
    });

    child<QRadioButton>(dialog.get(), "Rad5574LTX")->click();
    edit("TxtTencaukienLTX")->setText(QStringLiteral("cột xiên"));
    calculate(TabCot::LechTamXien, [&](QDialog* sheet) {
        auto* sl = child<QTableWidget>(sheet, "GridSL");
        auto* kqt = child<QTableWidget>(sheet, "GridKQT");
        EXPECT_EQ(cell(sl, 1, 0), QStringLiteral("TÊN CẤU KIỆN: CỘT XIÊN"));
        EXPECT_EQ(cell(sl, 2, 0), QStringLiteral("Tiêu chuẩn: TCVN 5574-1991"));
        EXPECT_EQ(cell(sl, 4, 0), QStringLiteral("  Momen M2-2:"));
        // This moment was never typed here; 15.60 is the tab's starting value in TxtMomenP3LTX.
        EXPECT_EQ(cell(sl, 5, 1), "15.60");
        EXPECT_EQ(cell(sl, 9, 1), QStringLiteral("Chữ nhật"));
        EXPECT_EQ(cell(kqt, 2, 0).toStdString(), formatNumber(lamTron(dialog->ketQua().fatong, 3)));
        grabIfAsked(sheet, "TFormKetquatinhtoanthepcot-B");
    });
    // None of the three calculations may have raised a notice along the way.
    EXPECT_TRUE(notifier.messages().empty());
}

// Each case spoils one field, a zero in the first and an empty text in the others, and expects one
// notice, the focus on that field and no modal.
TEST_F(ColumnCalculatorDialog, RefusedInputsTellAndFocusWithoutASheet) {
    struct Case {
        TabCot tab;
        const char* field;
        const char* text;
        const char* message;
    };
    for (const Case& k : {Case{TabCot::Keo, "TxtLuccat", "0", "Lực cắt phải khác 0"},
                          Case{TabCot::Nen, "TxtBnen", "", "Bạn hãy nhập chiều rộng của tiết diện"},
                          Case{TabCot::LechTamXien, "TxtMomenP2LTX", "", "Bạn hãy nhập momen tính toán theo phương 2"}}) {
        QLineEdit* e = edit(k.field);
        const QString before = e->text();
        e->setText(QString::fromUtf8(k.text));
        // Clearing after setText means the count below covers only what the click raises.
        notifier.clear();
        // The counter is shared with the modal watch, so it stays alive for as long as the watch
        // holds it.
        auto opened = std::make_shared<int>(0);
        // The watch starts before the click so that an unexpected sheet is rejected and counted
        // instead of blocking the test.
        rejectModalsFor(100, opened);
        click(dialog.get(), tenOCot(k.tab).btnTinh);
        QTest::qWait(150); // the watch ends before the next step
        EXPECT_EQ(*opened, 0) << k.field;
        // ASSERT guards the access to element 0 on the next line.
        ASSERT_EQ(notifier.messages().size(), 1u) << k.field;
        EXPECT_EQ(notifier.messages()[0].text, k.message);
        EXPECT_TRUE(focused(e)) << k.field;
        // Restoring the text keeps one case's bad value out of the next, as all cases share one
        // dialog.
        e->setText(before);
    }
}

} // namespace
} // namespace kp
