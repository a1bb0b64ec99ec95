// The beam dialogs of the main window: the automatic arrangement's parameters and beam list, the bar-mark
// renumbering, the beam alignment, the schedule's group choice and the beam drawing settings; their
// remembered values, list fills, filters and refusals. With KP_GRAB_DIR set each one is grabbed while shown.

#include "app/reinforcement/ui/TFormCanChinhDam.h"
#include "app/reinforcement/ui/TFormChonXuatThongKe.h"
#include "app/reinforcement/ui/TFormDanhLaiSoHieuThep.h"
#include "app/reinforcement/ui/TFormTuDongBoTriThepDam.h"
#include "app/reinforcement/ui/TFormXacLapTSBVDam.h"
#include "platform/ui/Notifier.h"
#include "platform/ui/RecordingNotifier.h"

#include "../../input/DialogTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace kp {
namespace {

using input::test::child;
using input::test::typeChars;
using input::test::typeInto;

// Does nothing unless KP_GRAB_DIR is set, so a normal run shows no extra windows. The events are
// processed after show so that the dialog is laid out and painted before its picture is saved as
// name.png.
void grab(QDialog& d, const char* name) {
    if (const char* dir = std::getenv("KP_GRAB_DIR")) {
        d.show();
        QApplication::processEvents();
        d.grab().save(QString::fromStdString((std::filesystem::path(dir) / (std::string(name) + ".png")).string()));
    }
}

// Common ground of the dialog tests. Messages are caught in rec instead of being shown, so a
// refusal can be checked by its text without a box waiting for an answer.
class BeamDialogs : public ::testing::Test {
protected:
    // Qt needs an application object before the first widget is made, and each test builds its
    // dialogs after this point.
    void SetUp() override { input::test::ensureApplication(); }
    template <class W>
    static W* c(QWidget* d, const char* name) {
        return child<W>(d, name);
    }
    // Reads a box by its object name whether it is a line edit or a combo box. A name that fits
    // neither is reported as a failure and gives an empty text, so the test goes on to its other
    // checks.
    static QString text(QWidget* d, const char* name) {
        if (auto* e = d->findChild<QLineEdit*>(name)) return e->text();
        if (auto* b = d->findChild<QComboBox*>(name)) return b->currentText();
        ADD_FAILURE() << "no edit " << name;
        return {};
    }
    // Writes a list as one string per row, the cell text followed by :Y or :N for its tick, so
    // that content, order and ticks are checked in one comparison.
    static std::vector<std::string> rows(const LuoiChon& l, int col) {
        std::vector<std::string> r;
        for (int i = 0; i < l.soDong(); ++i) r.push_back(l.chu(i, col).toStdString() + (l.daChon(i) ? ":Y" : ":N"));
        return r;
    }
    // Declared before scope, which holds on to it: members are built in order and destroyed in
    // reverse, so the recorder outlives its registration.
    ui::RecordingNotifier rec;
    ui::ScopedNotifier scope{rec};
};

// --- "Thông số bố trí thép dầm"

const char* const kEdits[] = {"TxtCDaiKhongCatThep", "TxtKCLopThepCL",      "TxtKCThepDaiDauNhip",
                              "TxtKCThepDaiGiuaNhip", "TxtCDaiMaxDatTD",    "TxtChieuCaoBoTriTCT",
                              "TxtKCGiaCuong",       "TxtHSTangCTTren",     "TxtHSTangCTDuoi"};

TEST_F(BeamDialogs, ArrangementShowsItsLastOkAndKeepsItOnCancel) {
    // The remembered values live outside the dialog. It fills its boxes from them when it opens,
    // and OK is what writes them back, so the same object is handed to two dialogs in turn.
    TDLFormTuDongBoTriThepDam nho;
    {
        // Of the two flags the first is the row's tick and the second says whether the beam is
        // selected in the model.
        TFormTuDongBoTriThepDam d({{"D1", true, true}}, nho); // a beam selected in the model
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Thông số bố trí thép dầm"));
        grab(d, "TFormTuDongBoTriThepDam");
        EXPECT_TRUE(c<QRadioButton>(&d, "RadTatCa")->isChecked());
        EXPECT_FALSE(c<QCheckBox>(&d, "ChkTuChonDK")->isChecked());
        EXPECT_FALSE(c<QCheckBox>(&d, "ChkThepUonLenTren")->isChecked());
        const std::pair<const char*, const char*> initial[] = {
            {"CbDKMin", "16"},          {"CbDKMax", "28"},          {"TxtCDaiKhongCatThep", "2000"},
            {"CbDKNguoiChon", "16"},    {"TxtKCLopThepCL", "40"},   {"CbDKThepDai", "8"},
            {"TxtKCThepDaiDauNhip", "150"}, {"TxtKCThepDaiGiuaNhip", "200"}, {"TxtCDaiMaxDatTD", "2500"},
            {"CbDKThepCT", "12"},       {"TxtChieuCaoBoTriTCT", "700"}, {"CbDKThepDP", "8"},
            {"TxtSoThanhGiaCuong", "4"}, {"TxtKCGiaCuong", "50"},   {"TxtHSTangCTTren", "1.00"},
            {"TxtHSTangCTDuoi", "1.00"}};
        for (const auto& [name, value] : initial) EXPECT_EQ(text(&d, name), QString::fromUtf8(value)) << name;
        auto* dk = c<QComboBox>(&d, "CbDKThepDai");
        QStringList items;
        for (int i = 0; i < dk->count(); ++i) items << dk->itemText(i);
        EXPECT_EQ(items.join(','), QStringLiteral("6,8,10,12,14,16,18,20,22,25,28,30,32,36,40"));
        // The box for the user's own diameter follows its check mark. The second dialog below
        // opens with it enabled, so the state is also set from the remembered values and not just
        // on a click.
        EXPECT_FALSE(c<QComboBox>(&d, "CbDKNguoiChon")->isEnabled());
        c<QCheckBox>(&d, "ChkTuChonDK")->click();
        EXPECT_TRUE(c<QComboBox>(&d, "CbDKNguoiChon")->isEnabled());
        c<QComboBox>(&d, "CbDKMax")->setCurrentText("32");
        c<QLineEdit>(&d, "TxtHSTangCTDuoi")->setText("1.25");
        c<QLineEdit>(&d, "TxtKCGiaCuong")->setText("60");
        c<QRadioButton>(&d, "RadChiCacDamDuocChon")->setChecked(true);
        input::test::click(&d, "Bt_DongY");
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(nho.CbDKMax, 32);
    EXPECT_TRUE(nho.ChkTuChonDK);
    EXPECT_EQ(nho.TxtHSTangCTDuoi, 1.25);
    EXPECT_FALSE(nho.RadTatCa);
    {
        // The list is empty here, yet the values come back: they do not depend on the beams the
        // dialog is given.
        TFormTuDongBoTriThepDam d({}, nho);
        EXPECT_EQ(text(&d, "CbDKMax"), "32");
        EXPECT_EQ(text(&d, "TxtHSTangCTDuoi"), "1.25");
        EXPECT_EQ(text(&d, "TxtKCGiaCuong"), "60");
        EXPECT_TRUE(c<QComboBox>(&d, "CbDKNguoiChon")->isEnabled());
        EXPECT_TRUE(c<QRadioButton>(&d, "RadChiCacDamDuocChon")->isChecked());
        c<QComboBox>(&d, "CbDKMax")->setCurrentText("20");
        input::test::click(&d, "Bt_Huybo");
    }
    // Still 32 from the first OK and not the 20 chosen before Cancel.
    EXPECT_EQ(nho.CbDKMax, 32);
}

// The arrangement's numbers at their edges: lengths along a span (mm) up to 1,000 m, layer spacing above 0,
// stirrup spacings above the 10 mm the arrangement would otherwise replace, heights and spacings up to a
// section's 10 m, factors above 0 up to 10, and the hanger count up to 20 (kept in one byte of the detailing
// data, so that 260 never becomes 4). Each value is taken or refused naming its box and range, and a refusal
// writes nothing.
TEST_F(BeamDialogs, ArrangementNumbersAreBoundedByNameAndARefusalWritesNothing) {
    struct Case {
        const char* box;
        const char* value;
        const char* refusal; // a part of the message after the box's name; nullptr: taken
    };
    // The limits differ in whether the end itself is allowed: 10 is refused for a stirrup spacing
    // but belongs to the range of TxtKCGiaCuong. A value of -0 counts as zero, so it passes where
    // the range starts at 0 and fails where it must be above 0. 1e300 is a number to the length
    // boxes, which answer with their range, but not to the whole-number hanger count, which
    // answers that the input is faulty.
    const Case cases[] = {
        {"TxtCDaiKhongCatThep", "1e300", " phải từ 0 đến 1000000 mm"},
        {"TxtCDaiKhongCatThep", "-0", nullptr},
        {"TxtCDaiKhongCatThep", "260", nullptr},
        {"TxtCDaiKhongCatThep", "NaN", "Giá trị nhập có lỗi"},
        {"TxtKCLopThepCL", "0", " phải lớn hơn 0 và nhỏ hơn hoặc bằng 10000 mm"},
        {"TxtKCLopThepCL", "-0", " phải lớn hơn 0 và nhỏ hơn hoặc bằng 10000 mm"},
        {"TxtKCLopThepCL", "1e-9", nullptr},
        {"TxtKCLopThepCL", "1e300", " phải lớn hơn 0 và nhỏ hơn hoặc bằng 10000 mm"},
        {"TxtKCThepDaiDauNhip", "1e-9", " phải lớn hơn 10 và nhỏ hơn hoặc bằng 10000 mm"},
        {"TxtKCThepDaiDauNhip", "10", " phải lớn hơn 10 và nhỏ hơn hoặc bằng 10000 mm"},
        {"TxtKCThepDaiDauNhip", "260", nullptr},
        {"TxtKCThepDaiGiuaNhip", "0", " phải lớn hơn 10 và nhỏ hơn hoặc bằng 10000 mm"},
        {"TxtKCThepDaiGiuaNhip", "NaN", "Giá trị nhập có lỗi"},
        {"TxtCDaiMaxDatTD", "1e300", " phải lớn hơn 1 và nhỏ hơn hoặc bằng 1000000 mm"},
        {"TxtChieuCaoBoTriTCT", "1e300", " phải từ 0 đến 10000 mm"},
        {"TxtKCGiaCuong", "1e-9", " phải từ 10 đến 10000 mm"},
        {"TxtHSTangCTTren", "0", " phải lớn hơn 0 và nhỏ hơn hoặc bằng 10"},
        {"TxtHSTangCTDuoi", "1e300", " phải lớn hơn 0 và nhỏ hơn hoặc bằng 10"},
        {"TxtHSTangCTDuoi", "1e-9", nullptr},
        {"TxtSoThanhGiaCuong", "260", " phải từ 0 đến 20"},
        {"TxtSoThanhGiaCuong", "1000000000", " phải từ 0 đến 20"},
        {"TxtSoThanhGiaCuong", "1e300", "Giá trị nhập có lỗi"},
        {"TxtSoThanhGiaCuong", "-0", nullptr},
        {"TxtSoThanhGiaCuong", "20", nullptr},
        {"TxtSoThanhGiaCuong", "NaN", "Giá trị nhập có lỗi"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.box) + " <- " + k.value);
        TDLFormTuDongBoTriThepDam nho;
        // Differs from the default of 4, so a refusal that reset the value would show as well as
        // one that wrote the typed one.
        nho.TxtSoThanhGiaCuong = 7; // what a refusal must leave
        // One beam that is both ticked and selected, so that OK cannot be refused for want of a
        // beam and the typed number alone decides.
        TFormTuDongBoTriThepDam d({{"D1", true, true}}, nho);
        d.show();
        QLineEdit* e = c<QLineEdit>(&d, k.box);
        e->setText(QString::fromUtf8(k.value));
        // Cleared just before OK, so the count of one message below covers this click alone.
        rec.clear();
        input::test::click(&d, "Bt_DongY");
        if (!k.refusal) {
            EXPECT_EQ(d.result(), QDialog::Accepted) << (rec.messages().empty() ? "" : rec.messages()[0].text);
            // The count is the value checked after an accepted OK, since it is stored in a narrow
            // type: 20 has to come back as 20, and -0 as 0.
            if (std::string(k.box) == "TxtSoThanhGiaCuong") {
                EXPECT_EQ(nho.TxtSoThanhGiaCuong, std::stoi(k.value));
            }
            continue;
        }
        EXPECT_NE(d.result(), QDialog::Accepted);
        ASSERT_EQ(rec.messages().size(), 1u);
        const std::string& m = rec.messages()[0].text;
        // The name comes from the same helper the dialog's input code offers, so the test holds no
        // second copy of the captions.
        EXPECT_NE(m.find(input::tenTruong(e)), std::string::npos) << m;
        EXPECT_NE(m.find(k.refusal), std::string::npos) << m;
        EXPECT_EQ(nho.TxtSoThanhGiaCuong, 7);
        // The count and this spacing stand for the rest: one wrong box must keep the values of the
        // correct boxes from being written too.
        EXPECT_EQ(nho.TxtKCThepDaiDauNhip, TDLFormTuDongBoTriThepDam{}.TxtKCThepDaiDauNhip);
    }
}

TEST_F(BeamDialogs, ArrangementEditsTakeTheCommaAsThePointAndRefuseATypedMinusOnOkByName) {
    TDLFormTuDongBoTriThepDam nho;
    const TDLFormTuDongBoTriThepDam before = nho;
    TFormTuDongBoTriThepDam d({}, nho);
    d.show();
    // The boxes that take decimals. The hanger count is a whole number and is not among them.
    for (const char* name : kEdits) {
        QLineEdit* e = c<QLineEdit>(&d, name);
        const QString keep = e->text();
        // Sent as key presses, because it is the keyboard filter that turns the comma into a
        // point; setText would not show that. The minus is let in while typing and refused on OK.
        typeInto(e, "-1,5");
        EXPECT_EQ(e->text(), "-1.5") << name;
        rec.clear();
        input::test::click(&d, "Bt_DongY");
        EXPECT_TRUE(d.isVisible()) << name;
        ASSERT_EQ(rec.messages().size(), 1u) << name;
        EXPECT_EQ(rec.messages()[0].text, input::tenTruong(e) + " không được âm") << name;
        EXPECT_FALSE(input::tenTruong(e).empty()) << name;
        // The old text is put back so that the next round has one wrong box. Otherwise the message
        // could name the box of the round before.
        e->setText(keep);
    }
    EXPECT_EQ(nho.TxtCDaiKhongCatThep, before.TxtCDaiKhongCatThep); // nothing written by a refusal
    EXPECT_EQ(nho.TxtHSTangCTDuoi, before.TxtHSTangCTDuoi);
    d.reject();
}

TEST_F(BeamDialogs, ArrangementListsAllOrTheSelectedBeamsAndKeepsTicksAcrossModes) {
    TDLFormTuDongBoTriThepDam nho;
    // D2 was selected in the model when the list was made; D3 is ticked though not selected.
    TFormTuDongBoTriThepDam d({{"D1", false, false}, {"D2", true, true}, {"D3", false, false}}, nho);
    const LuoiChon& l = d.luoi();
    // Column 0 is the running number, column 1 the beam and column 2 the tick, shown as Y or N.
    EXPECT_EQ(rows(l, 1), (std::vector<std::string>{"D1:N", "D2:Y", "D3:N"}));
    EXPECT_EQ(l.chu(2, 0), "3");
    // This tick has to survive although D3 is hidden in the next mode, which lists just the beams
    // selected in the model. It shows again as Y once all beams are listed.
    l.grid->item(2, 2)->setCheckState(Qt::Checked); // as a click gives it
    EXPECT_EQ(l.chu(2, 2), "Y");
    c<QRadioButton>(&d, "RadChiCacDamDuocChon")->click();
    EXPECT_EQ(rows(l, 1), (std::vector<std::string>{"D2:Y"}));
    c<QRadioButton>(&d, "RadTatCa")->click();
    EXPECT_EQ(rows(l, 1), (std::vector<std::string>{"D1:N", "D2:Y", "D3:Y"}));
    // The menu entries also serve as marks of the list's state: the one for all is checked when
    // all rows are ticked, and neither is when the list is mixed.
    d.findChild<QAction*>("miChonToanBo")->trigger();
    EXPECT_TRUE(d.findChild<QAction*>("miChonToanBo")->isChecked());
    EXPECT_FALSE(d.findChild<QAction*>("miBoToanBo")->isChecked());
    c<QRadioButton>(&d, "RadChiCacDamDuocChon")->click();
    c<QRadioButton>(&d, "RadTatCa")->click();
    EXPECT_EQ(rows(l, 1), (std::vector<std::string>{"D1:Y", "D2:Y", "D3:Y"}));
    l.grid->item(0, 2)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(d.findChild<QAction*>("miChonToanBo")->isChecked()) << "a mixed list clears both marks";
    input::test::click(&d, "Bt_DongY");
    // The result follows the ticks in list order. D1 was unticked last, so D2 and D3 remain,
    // although D3 is not selected in the model.
    EXPECT_EQ(d.DamChon(), (std::vector<std::string>{"D2", "D3"}));
}

// "Chọn toàn bộ" is in the context menu of the list's rows as of its column heads.
TEST_F(BeamDialogs, ArrangementRowsHaveTheChooseAllMenu) {
    TDLFormTuDongBoTriThepDam nho;
    TFormTuDongBoTriThepDam d({{"D1", false, false}, {"D2", false, false}}, nho);
    d.show();
    const LuoiChon& l = d.luoi();
    auto* popup = d.findChild<QMenu*>("PopupChon");
    ASSERT_NE(popup, nullptr);
    // Row and column count from 0, so this is the name cell of D2. The event goes to the viewport
    // because a Qt item view receives its mouse and context events there, with positions relative
    // to it.
    const QPoint at = l.grid->visualItemRect(l.grid->item(1, 1)).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, l.grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(l.grid->viewport(), &click);
    EXPECT_TRUE(popup->isVisible());
    QAction* all = popup->findChild<QAction*>("miChonToanBo");
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->text().toStdString(), "Chọn toàn bộ");
    all->trigger();
    // Triggering the action from code does not close the menu as a click would, so it is closed by
    // hand before the list is read.
    popup->close();
    EXPECT_EQ(rows(l, 1), (std::vector<std::string>{"D1:Y", "D2:Y"}));
}

// A model without beams is not an error: OK closes the dialog with an empty choice. That differs
// from a list in which beams are present but none is ticked, which is refused.
TEST_F(BeamDialogs, ArrangementWithoutBeamsListsNothingAndGivesNothing) {
    TDLFormTuDongBoTriThepDam nho;
    TFormTuDongBoTriThepDam d({}, nho);
    EXPECT_EQ(d.luoi().soDong(), 0);
    input::test::click(&d, "Bt_DongY");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.DamChon().empty());
}

// A list whose every row is "N": OK says no beam is chosen and the dialog stays, its values unwritten.
TEST_F(BeamDialogs, ArrangementWithEveryRowAtNSaysNoBeamIsChosen) {
    TDLFormTuDongBoTriThepDam nho;
    const TDLFormTuDongBoTriThepDam before = nho;
    TFormTuDongBoTriThepDam d({{"D1", false, false}, {"D2", false, false}}, nho);
    d.show();
    // A changed value, so that writing the boxes before checking the ticks would be noticed.
    c<QLineEdit>(&d, "TxtKCGiaCuong")->setText("60");
    rec.clear();
    input::test::click(&d, "Bt_DongY");
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text, "Chưa chọn dầm nào để bố trí thép\rHãy chọn \"Y\" ở ít nhất một dầm");
    EXPECT_EQ(nho.TxtKCGiaCuong, before.TxtKCGiaCuong);
    // The same dialog goes on after the refusal: one tick is enough for OK, and the result holds
    // that beam alone.
    d.luoi().grid->item(1, 2)->setCheckState(Qt::Checked);
    input::test::click(&d, "Bt_DongY");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.DamChon(), (std::vector<std::string>{"D2"}));
}

// "Chỉ các dầm được chọn" with no beam selected in the model lists nothing: OK says so and the dialog stays.
TEST_F(BeamDialogs, OnlySelectedBeamsWithNoneSelectedSaysSo) {
    TDLFormTuDongBoTriThepDam nho;
    nho.RadTatCa = false;
    // Both beams are ticked but neither is selected in the model, so the list is empty in this
    // mode whatever the ticks say.
    TFormTuDongBoTriThepDam d({{"D1", true, false}, {"D2", true, false}}, nho);
    d.show();
    EXPECT_EQ(d.luoi().soDong(), 0);
    rec.clear();
    input::test::click(&d, "Bt_DongY");
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text, "Chưa chọn dầm nào trên mô hình\rHãy chọn các dầm cần bố trí thép trên mô "
                                      "hình hoặc chọn \"Tất cả\"");
    // Showing all beams brings the two rows back with their ticks, and the OK that was refused now
    // gives both.
    c<QRadioButton>(&d, "RadTatCa")->click();
    input::test::click(&d, "Bt_DongY");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.DamChon(), (std::vector<std::string>{"D1", "D2"}));
}

// --- "Đánh lại số hiệu thép"

TEST_F(BeamDialogs, RenumberingNamesBeamsOrColumnsAndReadsTheFirstMark) {
    // One dialog serves beams and columns. The flag changes the caption of the check box, while
    // the title, the initial values and the checks on OK are the same for both.
    for (bool dam : {true, false}) {
        TFormDanhLaiSoHieuThep d(dam);
        if (dam) grab(d, "TFormDanhLaiSoHieuThep");
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Đánh lại số hiệu thép"));
        EXPECT_EQ(c<QCheckBox>(&d, "ChkDanhChoTungDam")->text(),
                  dam ? QStringLiteral("Đánh số hiệu thép cho từng dầm") : QStringLiteral("Đánh số hiệu thép cho từng cột"));
        EXPECT_FALSE(c<QCheckBox>(&d, "ChkDanhChoTungDam")->isChecked());
        EXPECT_EQ(text(&d, "TxtShbd"), "1");
        EXPECT_EQ(text(&d, "TxtMcbd"), "1");
        // Zero is refused and the dialog stays usable, so the later click with 5 is accepted in
        // the same dialog.
        c<QLineEdit>(&d, "TxtShbd")->setText("0");
        input::test::click(&d, "Bt_DongY");
        EXPECT_NE(d.result(), QDialog::Accepted) << "a first mark below 1 is refused";
        c<QLineEdit>(&d, "TxtShbd")->setText("5");
        c<QCheckBox>(&d, "ChkDanhChoTungDam")->setChecked(true);
        input::test::click(&d, "Bt_DongY");
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.SoHieuBatDau(), 5);
        EXPECT_TRUE(d.DanhChoTung());
    }
}

// --- "Căn chỉnh dầm"

Model alignmentModel(std::initializer_list<double> lech) {
    // Makes one selected beam for each offset given, followed by a selected column. With no
    // offsets the column is the only selected member, and the dialog has no beam to open on.
    Model m;
    for (double v : lech) {
        TGraphLine t;
        t.Parallel = 1;
        t.select = true;
        t.LechTKTB = v;
        t.CanMatDam = 0.05;
        m.MangThanh.push_back(t);
    }
    TGraphLine cot; // a selected column never counts
    cot.Parallel = 3;
    cot.select = true;
    // This is the code for left alignment. If the column were counted, the dialog would open on
    // the left edge, or see two members where one beam is meant.
    cot.LechTKTB = -1;
    m.MangThanh.push_back(cot);
    return m;
}

TEST_F(BeamDialogs, AlignmentOpensOnTheOneSelectedBeam) {
    struct Ca {
        double lech;
        const char* radio;
        const char* shown;
    };
    // The stored offset does two jobs: −1, −2 and −3 are codes for left edge, centre and right
    // edge, and other values are a real distance. For a code the box shows 0.000 and is disabled,
    // so the code itself is not seen as a length.
    const Ca ca[] = {{-3, "RadCanMepPhai", "0.000"},
                     {-1, "RadCanMepTrai", "0.000"},
                     {-2, "RadDungTam", "0.000"},
                     {125, "RadNguoiDung", "125.000"}};
    for (const Ca& t : ca) {
        const Model m = alignmentModel({t.lech});
        TFormCanChinhDam d(m, "m");
        if (t.lech == 125) grab(d, "TFormCanChinhDam");
        EXPECT_TRUE(c<QRadioButton>(&d, t.radio)->isChecked()) << t.lech;
        EXPECT_EQ(c<QLineEdit>(&d, "TxtLechKT")->isEnabled(), t.lech == 125) << t.lech;
        EXPECT_EQ(text(&d, "TxtLechKT"), t.shown) << t.lech;
        EXPECT_EQ(text(&d, "TxtCanMatDam"), "0.050") << t.lech;
    }
    // Two selected beams keep the defaults.
    const Model two = alignmentModel({-3, 125});
    TFormCanChinhDam d(two, "m");
    EXPECT_TRUE(c<QRadioButton>(&d, "RadDungTam")->isChecked());
    EXPECT_FALSE(c<QLineEdit>(&d, "TxtLechKT")->isEnabled());
    c<QRadioButton>(&d, "RadNguoiDung")->click();
    EXPECT_TRUE(c<QLineEdit>(&d, "TxtLechKT")->isEnabled());
}

TEST_F(BeamDialogs, AlignmentEditsFollowTheLengthUnit) {
    struct Ca {
        const char* unit;
        const char* typed;
        const char* kept;
    };
    // A point in whole millimetres stays for OK to read (never 123); a typed comma is the point.
    const Ca ca[] = {{"CM", "12.34", "12.3"}, {"MM", "12.3", "12.3"}, {"m", "1.23456", "1.234"}, {"cm", ",5", ".5"}};
    const Model m = alignmentModel({});
    for (const Ca& t : ca) {
        TFormCanChinhDam d(m, t.unit);
        // The offset box is disabled until the user's own distance is chosen, and it has to be
        // enabled to take typed keys.
        c<QRadioButton>(&d, "RadNguoiDung")->click();
        for (const char* name : {"TxtLechKT", "TxtCanMatDam"}) {
            typeInto(c<QLineEdit>(&d, name), QString::fromUtf8(t.typed));
            EXPECT_EQ(text(&d, name), QString::fromUtf8(t.kept)) << t.unit << " " << name;
        }
    }
}

TEST_F(BeamDialogs, AlignmentRefusesAnOffsetThatReadsAsACode) {
    const Model m = alignmentModel({});
    // As offsets these would be stored as the same numbers that mean left, centre and right, and
    // the beam would come back with another alignment when the dialog is next opened.
    for (const char* code : {"-1", "-2", "-3"}) {
        TFormCanChinhDam d(m, "MM");
        c<QRadioButton>(&d, "RadNguoiDung")->click();
        c<QLineEdit>(&d, "TxtLechKT")->setText(code);
        input::test::click(&d, "Bt_DongY");
        EXPECT_NE(d.result(), QDialog::Accepted) << code;
        EXPECT_TRUE(rec.contains("-1, -2 hoặc -3")) << code;
    }
    TFormCanChinhDam d(m, "MM");
    c<QRadioButton>(&d, "RadNguoiDung")->click();
    // Next to the codes but not one of them: negative distances are allowed, both for the offset
    // and for TxtCanMatDam.
    c<QLineEdit>(&d, "TxtLechKT")->setText("-4");
    c<QLineEdit>(&d, "TxtCanMatDam")->setText("-30");
    input::test::click(&d, "Bt_DongY");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.CanChinh(), (CanChinhDam{KieuCanChinh::NguoiDung, -4, -30}));
}

// --- "Chọn dầm cần xuất bảng thống kê"

TNhomDam nhom(const std::string& ten, const std::string& caoDo, bool kieuNhom, const std::string& daiDien = {}) {
    TNhomDam g;
    g.Ten = ten;
    g.CaoDo = caoDo;
    g.KieuNhom = kieuNhom;
    g.DaiDien = daiDien;
    return g;
}

// A single beam has the same name in both fields. For a group they differ, and the second is then
// the beam that represents it.
Kdamlt dam(const std::string& ten) {
    Kdamlt d;
    d.Ten = ten;
    d.TenDam_Don = ten;
    return d;
}

// Adds the data for the schedule dialog: the groups, the storeys and the designed beams by storey.
// All three are handed to the dialog and must agree in names and storey numbers.
class ScheduleChoice : public BeamDialogs {
protected:
    ScheduleChoice() {
        // Levels in metres: single beams 0.5 mm and 2 mm off storey 1 (3.9), one at 7.5 and the group N1 of
        // D8 (at 7.5, taken into the group) and D9, represented by D8.
        groups.DsNhomDam = {nhom("D1", "3.9005", false), nhom("D2", "3.902", false), nhom("D7", "7.5", false),
                            nhom("D8", "7.5", false), nhom("N1", "", true, "D8")};
        // D8 belongs to N1, so it is marked as grouped and is not listed on its own. N1 has no
        // level of its own and is found through D8 at 7.5.
        groups.DsNhomDam[3].DaNhom = true;
        groups.DsNhomDam[4].DanhSachDam = {"D8", "D9"};
        tang = {KTang{}, KTang{}, KTang{}};
        tang[0].TenTang = "Tầng trệt";
        tang[1].TenTang = "Tầng 1";
        tang[1].ToaDo = 3.9;
        tang[2].TenTang = "Tầng 2";
        tang[2].ToaDo = 7.5;
        // The outer index is the storey number, the same as in tang. Storey 0 has no beams, which
        // gives the empty list that a later test needs.
        du = {{}, {dam("D1"), dam("D2")}, {dam("D7"), dam("N1")}};
        // The entry is named after the group, but the beam it was designed for is the
        // representative D8.
        du[2][1].TenDam_Don = "D8";
    }
    GroupLists groups;
    std::vector<KTang> tang;
    KArrArrDamLT du;
    TDLFormChonXuatThongKe nho;
};

TEST_F(ScheduleChoice, ListsTheStoreyWithinOneMillimetreAndEveryRowTicked) {
    TFormChonXuatThongKe d(du, groups, tang, 1, 0.001, nho);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Chọn dầm cần xuất bảng thống kê"));
    grab(d, "TFormChonXuatThongKe");
    // Opening the dialog fills the second list from the first. Cancel empties it again, as a later
    // test checks.
    EXPECT_EQ(groups.DsNhomDam2, groups.DsNhomDam) << "the working copy";
    EXPECT_TRUE(c<QRadioButton>(&d, "RadTang")->isChecked());
    EXPECT_TRUE(c<QRadioButton>(&d, "RadChenBV")->isChecked());
    EXPECT_TRUE(c<QCheckBox>(&d, "ChkTKTheoTungLoai")->isChecked());
    EXPECT_EQ(text(&d, "CbCDNT"), "30");
    EXPECT_EQ(text(&d, "CboDSTang"), QStringLiteral("Tầng 1"));
    const LuoiChon& l = d.luoi();
    // D1 at 3.9005 is 0.5 mm from the storey's 3.9 and is listed, while D2 at 3.902 is 2 mm away
    // and is not.
    EXPECT_EQ(rows(l, 0), (std::vector<std::string>{"D1:Y"}));
    // Unticked on purpose: changing the storey or the list mode fills the list anew with all rows
    // ticked, so D1 is back at Y below. Here ticks are not kept across modes, unlike in the
    // arrangement dialog.
    l.grid->item(0, 1)->setCheckState(Qt::Unchecked);
    c<QComboBox>(&d, "CboDSTang")->setCurrentIndex(2);
    EXPECT_EQ(rows(l, 0), (std::vector<std::string>{"D7:Y", "N1:Y"}));
    l.grid->item(0, 1)->setCheckState(Qt::Unchecked);
    c<QRadioButton>(&d, "RadNhom")->click();
    EXPECT_FALSE(c<QComboBox>(&d, "CboDSTang")->isEnabled());
    // By group the level does not matter, so D2 appears too, though it fits no storey. D8 is still
    // left out, as it is part of N1.
    EXPECT_EQ(rows(l, 0), (std::vector<std::string>{"D1:Y", "D2:Y", "D7:Y", "N1:Y"}));
    // The output kind leaves the list mode, the storey box and the list as they are.
    l.grid->item(1, 1)->setCheckState(Qt::Unchecked);
    c<QRadioButton>(&d, "RadXuatWexa")->click();
    c<QRadioButton>(&d, "RadChenBV")->click();
    EXPECT_TRUE(c<QRadioButton>(&d, "RadNhom")->isChecked());
    EXPECT_FALSE(c<QComboBox>(&d, "CboDSTang")->isEnabled());
    EXPECT_EQ(rows(l, 0), (std::vector<std::string>{"D1:Y", "D2:N", "D7:Y", "N1:Y"}));
    c<QRadioButton>(&d, "RadTang")->click();
    c<QRadioButton>(&d, "RadXuatWexa")->click();
    EXPECT_TRUE(c<QComboBox>(&d, "CboDSTang")->isEnabled());
    EXPECT_TRUE(c<QRadioButton>(&d, "RadTang")->isChecked());
}

TEST_F(ScheduleChoice, OkBuildsTheExportAndRemembersTheOptions) {
    {
        TFormChonXuatThongKe d(du, groups, tang, 2, 0.001, nho);
        c<QRadioButton>(&d, "RadNhom")->click();
        // D2 is the second row when all groups are listed; without its tick it has to be missing
        // from storey 1 of the export.
        d.luoi().grid->item(1, 1)->setCheckState(Qt::Unchecked); // D2
        c<QRadioButton>(&d, "RadXuatWexa")->click();
        c<QCheckBox>(&d, "ChkTKTheoTungLoai")->setChecked(false);
        c<QComboBox>(&d, "CbCDNT")->setEditText("40");
        input::test::click(&d, "Bt_DongY");
        ASSERT_EQ(d.result(), QDialog::Accepted);
        const KArrArrDamLT& x = d.DamXuat();
        // The export keeps one entry per storey, empty ones included, so the index still names the
        // storey after rows were left out.
        ASSERT_EQ(x.size(), 3u);
        EXPECT_TRUE(x[0].empty());
        ASSERT_EQ(x[1].size(), 1u);
        EXPECT_EQ(x[1][0].Ten, "D1");
        ASSERT_EQ(x[2].size(), 2u);
        EXPECT_EQ(x[2][0].Ten, "D7");
        EXPECT_EQ(x[2][1].Ten, "N1");
        EXPECT_EQ(x[2][1].TenDam_Don, "D8") << "the group's representative";
        EXPECT_EQ(x[2][1].sld, 2) << "counted for the group's two beams";
        EXPECT_EQ(d.ChieuDaiNoiThep(), 40);
        EXPECT_TRUE(d.XuatWexa());
        EXPECT_FALSE(d.TheoTungLoai());
    }
    EXPECT_TRUE(nho.RadNhom);
    // Opened on a single storey, yet the remembered options win: the list is by group again and
    // the lap length is 40.
    TFormChonXuatThongKe d(du, groups, tang, 1, 0.001, nho);
    EXPECT_TRUE(c<QRadioButton>(&d, "RadNhom")->isChecked());
    EXPECT_TRUE(c<QRadioButton>(&d, "RadXuatWexa")->isChecked());
    EXPECT_EQ(text(&d, "CbCDNT"), "40");
    input::test::click(&d, "Bt_Huybo");
    EXPECT_TRUE(groups.DsNhomDam2.empty()) << "Cancel gives the working copy back";
}

TEST_F(ScheduleChoice, RefusesAnEmptyListAndABadLapLength) {
    {
        // Level 0 has no groups, so the fault lies in the model and not in the ticks. The message
        // therefore points to the menu where beams are grouped, and differs from the one for a
        // list with nothing ticked.
        TFormChonXuatThongKe d(du, groups, tang, 0, 0.001, nho); // nothing at level 0
        EXPECT_EQ(d.luoi().soDong(), 0);
        d.show();
        rec.clear();
        input::test::click(&d, "Bt_DongY");
        EXPECT_TRUE(d.isVisible()) << "OK on an empty list schedules nothing";
        EXPECT_TRUE(rec.contains("Không có nhóm dầm nào trong danh sách để thống kê thép")) << "and says why";
        EXPECT_TRUE(rec.contains("Dầm › Nhóm các dầm"));
        d.reject();
    }
    {
        // Every row unticked ("Bỏ chọn toàn bộ"): nothing to schedule, said so, nothing given.
        TFormChonXuatThongKe d(du, groups, tang, 2, 0.001, nho);
        d.show();
        rec.clear();
        // Run through the menu action, as a user would clear the whole list, so the action and the
        // check on OK are tried together.
        d.findChild<QAction*>("miBoToanBo")->trigger();
        input::test::click(&d, "Bt_DongY");
        EXPECT_TRUE(d.isVisible()) << "OK with nothing ticked schedules nothing";
        EXPECT_TRUE(rec.contains("Chưa chọn nhóm dầm nào để thống kê thép"));
        EXPECT_TRUE(d.DamXuat().empty());
        d.reject();
    }
    // An empty box and a zero are refused alike, since the lap length has to be a positive whole
    // number.
    for (const char* lap : {"", "0"}) {
        TFormChonXuatThongKe d(du, groups, tang, 1, 0.001, nho);
        d.show();
        c<QComboBox>(&d, "CbCDNT")->setEditText(QString::fromUtf8(lap));
        input::test::click(&d, "Bt_DongY");
        EXPECT_TRUE(d.isVisible()) << "lap '" << lap << "'";
        EXPECT_TRUE(rec.contains("Chiều dài nối thép")) << lap;
        d.reject();
    }
    TFormChonXuatThongKe d(du, groups, tang, 1, 0.001, nho);
    // Keys pass a filter one by one: the letter is swallowed, the digits stay and the comma
    // arrives as a point.
    typeInto(c<QComboBox>(&d, "CbCDNT"), "3a5,");
    EXPECT_EQ(text(&d, "CbCDNT"), "35.") << "no letter; the comma is the point";
    // A typed minus goes in and OK refuses the length by its box.
    d.show();
    typeInto(c<QComboBox>(&d, "CbCDNT"), "-35");
    EXPECT_EQ(text(&d, "CbCDNT"), "-35");
    rec.clear();
    input::test::click(&d, "Bt_DongY");
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(rec.contains("Chiều dài nối thép phải là một số nguyên dương."));
    d.reject();
}

// --- "Xác lập thông số bản vẽ dầm"

TEST_F(BeamDialogs, DrawingSettingsKeepTheLastOkAndTickGroupsOfSelectedMembers) {
    TThongSoBanVeDam nho;
    std::vector<TNhomDam> g = {nhom("D1", "3.9", false), nhom("D2", "3.9", false), nhom("D3", "3.9", false),
                               nhom("N1", "", true, "D2")};
    // D2 is taken into N1, so it gets no row of its own and shows through the group's row.
    g[1].DaNhom = true;
    std::vector<TGraphLine> members(2);
    // Written in small letters while the group names D2: the names are matched without regard to
    // case. A selected representative ticks the row of its group.
    members[0].TenDamMe = "d2"; // the representative of N1
    members[0].select = true;
    members[1].TenDamMe = "D3";
    {
        TFormXacLapTSBVDam d(g, members, nho);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Xác lập thông số bản vẽ dầm"));
        grab(d, "TFormXacLapTSBVDam");
        for (const char* name : {"TxtCaoChu", "TxtKCGhiChuDam", "TxtKCLopThepDam"})
            EXPECT_EQ(text(&d, name), "100.00") << name;
        EXPECT_FALSE(c<QLineEdit>(&d, "TxtCaoChu")->isEnabled());
        EXPECT_EQ(rows(d.luoi(), 0), (std::vector<std::string>{"D1:N", "D3:N", "N1:Y"}));
        // Kept as the number 250.5 and shown again with two decimals, as 250.50, when the dialog
        // is next opened.
        c<QLineEdit>(&d, "TxtKCGhiChuDam")->setText("250.5");
        input::test::click(&d, "Bt_DongY");
    }
    EXPECT_EQ(nho.TxtKCGhiChuDam, 250.5);
    // The ticks come from the selection at the time the dialog opens and not from the last OK, so
    // D3 is ticked in the second dialog.
    members[1].select = true;
    {
        TFormXacLapTSBVDam d(g, members, nho);
        EXPECT_EQ(text(&d, "TxtKCGhiChuDam"), "250.50");
        EXPECT_EQ(rows(d.luoi(), 0), (std::vector<std::string>{"D1:N", "D3:Y", "N1:Y"}));
        c<QLineEdit>(&d, "TxtKCLopThepDam")->setText("80");
        input::test::click(&d, "Bt_Huybo");
    }
    // The 80 typed before Cancel is dropped, and the value is still the initial 100.
    EXPECT_EQ(nho.TxtKCLopThepDam, 100.0);
}

} // namespace
} // namespace kp
