// "Tính toán thép dầm" and its result sheet: the material lists of each code, the calculation from the
// controls, the messages and focus of refused inputs, and the sheet's cells.

#include "app/reinforcement/ui/TFormKetquatinhtoanthepdam.h"
#include "app/reinforcement/ui/TFormThuvienthepdam.h"

#include "../../input/DialogTestSupport.h"
#include "CalculatorDialogFixture.h"

#include <QRadioButton>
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
using input::test::typeInto;

using test::cell;
using test::grabIfAsked;

class BeamCalculatorDialog : public test::CalculatorDialogFixture<TFormThuvienthepdam> {
protected:
    // ASSERT_GE returns from this helper alone, so a text missing from the list fails the test
    // while the calling test goes on with the old selection. findText gives -1 for no match, and
    // the check keeps that from clearing the box.
    void choose(const char* name, const QString& text) {
        QComboBox* b = box(name);
        const int i = b->findText(text);
        ASSERT_GE(i, 0) << name << " " << text.toStdString();
        b->setCurrentIndex(i);
    }
};

TEST_F(BeamCalculatorDialog, ListsOfTheCheckedCodeWithTheirPreselections) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tính toán thép dầm"));
    EXPECT_EQ(box("cbBetong")->currentText(), "B20");
    EXPECT_EQ(box("cbThepchiuluc")->currentText(), "AII");
    EXPECT_EQ(box("cbThepdai")->currentText(), "AI");
    EXPECT_EQ(box("cbThepchiuluc")->count(), 13);
    EXPECT_EQ(box("cbdvluc")->currentText(), QStringLiteral("Tấn"));
    EXPECT_EQ(box("cbdvdai")->currentText(), "m");
    EXPECT_EQ(box("cbDuongkinhthepdai")->currentText(), "6");
    EXPECT_EQ(box("cbsonhanh")->currentText(), "2");
    // Switching the code refills the lists, so the concrete is now named 200 instead of B20 and
    // the count of 8 belongs to the new list.
    child<QRadioButton>(dialog.get(), "RadTC5574")->click();
    EXPECT_EQ(box("cbBetong")->currentText(), "200");
    EXPECT_EQ(box("cbThepchiuluc")->currentText(), "AII");
    EXPECT_EQ(box("cbThepdai")->currentText(), "AI");
    EXPECT_EQ(box("cbBetong")->count(), 8);
    // 400 is not the preselection, so the B20 expected after switching back shows that a change of
    // code selects the default again and does not carry a choice over.
    choose("cbBetong", "400");
    child<QRadioButton>(dialog.get(), "RadTC356")->click();
    EXPECT_EQ(box("cbBetong")->currentText(), "B20");
    click(dialog.get(), "Cmdtrogiup");
    EXPECT_EQ(topics, std::vector<std::string>{"Menu_Tien_ich.htm"});
    grabIfAsked(dialog.get(), "TFormThuvienthepdam");
}

TEST_F(BeamCalculatorDialog, CalculatesAndShowsTheSheet) {
    choose("cbThepchiuluc", "RB300");
    choose("cbThepdai", "CI");
    typeInto(child<QLineEdit>(dialog.get(), "TxtTencaukien"), QStringLiteral("Dầm d1"));
    // The expected result comes from the dialog's own inputs and the same calculation function, so
    // the sheet checks below cover the path from the controls to the cells. The fixed area near
    // the end of the test is what ties the formula itself to a number.
    DuLieuThepDam du = dialog->duLieu();
    KetQuaThepDam expected;
    LoiTinhToan loi;
    ASSERT_TRUE(TinhThepDam(heThong, du, expected, loi)) << loi.thongBao;

    // The expectations in the handler run only if the sheet opens. Without this flag a sheet that
    // never appeared would leave the test passing.
    bool shown = false;
    // The handler is set before the click on the calculate button, because the sheet is modal and
    // has to be read and closed while that click is still being handled.
    onModal("TFormKetquatinhtoanthepdam", [&](QDialog* sheet) {
        shown = true;
        EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Kết quả tính toán thép dầm"));
        auto* sl = child<QTableWidget>(sheet, "GridSL");
        auto* kq = child<QTableWidget>(sheet, "GridKQ");
        EXPECT_EQ(sl->rowCount(), 13);
        EXPECT_EQ(cell(sl, 0, 0), QStringLiteral("BÁO CÁO TÍNH TOÁN THÉP DẦM"));
        // The name was typed as "Dầm d1"; the sheet prints it in capitals.
        EXPECT_EQ(cell(sl, 1, 0), QStringLiteral("TÊN CẤU KIỆN: DẦM D1"));
        EXPECT_EQ(cell(sl, 2, 0), QStringLiteral("Tiêu chuẩn: TCVN 5574-2012"));
        EXPECT_EQ(cell(sl, 2, 3), QStringLiteral("Đơn vị: Tấn-m"));
        EXPECT_EQ(cell(sl, 4, 1), "34.60");
        EXPECT_EQ(cell(sl, 5, 1), "10.00");
        EXPECT_EQ(cell(sl, 4, 3), "0.22");
        EXPECT_EQ(cell(sl, 5, 3), "0.70");
        EXPECT_EQ(cell(sl, 7, 1), "B20");
        EXPECT_EQ(cell(sl, 8, 1), "RB300");
        EXPECT_EQ(cell(sl, 9, 1), "CI");
        EXPECT_EQ(cell(sl, 7, 3), "1.00");
        EXPECT_EQ(cell(sl, 8, 3), "0.05");
        EXPECT_EQ(cell(sl, 9, 3), "6");
        EXPECT_EQ(cell(sl, 10, 3), "2");
        EXPECT_EQ(cell(sl, 11, 1), "0.04");
        EXPECT_EQ(cell(sl, 12, 1), "0.04");
        EXPECT_EQ(cell(kq, 0, 0), QStringLiteral("KẾT QUẢ TÍNH TOÁN"));
        EXPECT_EQ(cell(kq, 1, 0), QStringLiteral("Fa trên\n(cm2)"));
        EXPECT_EQ(cell(kq, 1, 5), QStringLiteral("Ghi chú"));
        EXPECT_EQ(cell(kq, 2, 0), "0.726");
        // The printed text is read back as a number and compared without tolerance, so the cell
        // has to carry enough digits to give the calculated value exactly.
        EXPECT_EQ(cell(kq, 2, 2).toDouble(), expected.Fad);
        EXPECT_EQ(cell(kq, 2, 3).toDouble(), expected.Muyd);
        EXPECT_EQ(cell(kq, 2, 4).toDouble(), expected.u);
        EXPECT_EQ(cell(kq, 2, 5), QStringLiteral("CỐT ĐƠN"));
        // Blue marks the stirrup area cell; the neighbour in column 1 is checked as well, so
        // colouring the whole row would fail.
        EXPECT_EQ(kq->item(2, 2)->foreground().color(), QColor(Qt::blue));
        EXPECT_NE(kq->item(2, 1)->foreground().color(), QColor(Qt::blue));
        auto* in = sheet->findChild<QPushButton*>("BitBtn1");
        ASSERT_NE(in, nullptr);
        EXPECT_FALSE(in->isVisible());
        grabIfAsked(sheet, "TFormKetquatinhtoanthepdam");
        // The sheet's closing button has the same object name as the dialog's calculate button, so
        // it is looked up in the sheet. Closing it lets the outer click return.
        click(sheet, "BtnTinh");
    });
    click(dialog.get(), "BtnTinh");
    EXPECT_TRUE(shown);
    EXPECT_DOUBLE_EQ(dialog->ketQua().Fad, expected.Fad);
    // An independent figure: the comparison above would still hold if the calculation changed on
    // both sides, this one would not.
    EXPECT_NEAR(dialog->ketQua().Fad, 23.26, 0.01);
    EXPECT_TRUE(notifier.messages().empty());
}

TEST_F(BeamCalculatorDialog, RefusedInputsTellAndFocusWithoutASheet) {
    struct Case {
        const char* field;
        const char* text;
        const char* message;
    };
    // Each case spoils one box and leaves the others valid, so exactly one message can be expected
    // and the focus must land on the spoiled box.
    for (const Case& k : {Case{"TxtLuccat", "0", "Lực cắt phải khác 0"},
                          Case{"TxtChieurong", "0", "Chiều rộng phải lớn hơn 0"},
                          Case{"TxtChieucao", "", "Bạn hãy nhập chiều cao của tiết diện"},
                          Case{"TxtTencaukien", "", "Bạn hãy nhập tên cấu kiện"}}) {
        auto* e = child<QLineEdit>(dialog.get(), k.field);
        const QString before = e->text();
        e->setText(QString::fromUtf8(k.text));
        // Cleared after the text is set, so that the one message counted below comes from the
        // click.
        notifier.clear();
        // The counter is shared with the watch for dialogs, which runs on for 100 ms after this
        // line and must not write into a dead local.
        auto opened = std::make_shared<int>(0);
        rejectModalsFor(100, opened);
        click(dialog.get(), "BtnTinh");
        QTest::qWait(150); // the watch ends before the next step
        EXPECT_EQ(*opened, 0) << k.field;
        ASSERT_EQ(notifier.messages().size(), 1u) << k.field;
        EXPECT_EQ(notifier.messages()[0].text, k.message);
        EXPECT_EQ(notifier.messages()[0].caption, "Thông báo");
        EXPECT_TRUE(focused(e)) << k.field;
        // The valid text goes back in, otherwise the next case would meet two bad boxes and might
        // report this one again.
        e->setText(before);
    }
    // The key filters: the comma is the decimal point everywhere, and the minus goes in every box (a size
    // refuses it by name when the steel is computed; "-0,25" is never 0.25).
    typeInto(child<QLineEdit>(dialog.get(), "TxtMomen"), "-1,5");
    // The keys are typed here because setText sends no key events and would pass the filter by.
    EXPECT_EQ(child<QLineEdit>(dialog.get(), "TxtMomen")->text(), "-1.5");
    typeInto(child<QLineEdit>(dialog.get(), "TxtChieurong"), "-0,25");
    EXPECT_EQ(child<QLineEdit>(dialog.get(), "TxtChieurong")->text(), "-0.25");
}

} // namespace
} // namespace kp
