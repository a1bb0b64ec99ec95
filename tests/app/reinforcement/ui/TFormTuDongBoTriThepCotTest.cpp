// "Thông số bố trí thép cột": the list of stacks with the ticks of the selected columns, the pop-up's
// choices and check marks, and the remembered settings across showings and after their reset. With
// KP_GRAB_DIR set the dialog is saved (TFormTuDongBoTriThepCot.png).

#include "app/reinforcement/ui/TFormTuDongBoTriThepCot.h"

#include "app/input/DialogConventions.h"
#include "platform/ui/RecordingNotifier.h"

#include "tests/app/input/DialogTestSupport.h"

#include <QAction>
#include <QLineEdit>
#include <QCheckBox>
#include <QRadioButton>
#include <QTableWidget>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

namespace kp {
namespace {

using input::test::child;
using input::test::click;

// Holds what the dialog is given: the stacks, the model whose selected members decide the first
// ticks, and the remembered settings. Those settings live as long as one test, so several dialogs
// opened in turn share them while the next test starts from the defaults.
class TFormTuDongBoTriThepCotTest : public ::testing::Test {
protected:
    void SetUp() override {
        input::test::ensureApplication();
        // Stacks are counted from 1. Entry 0 stays unnamed and must not turn up in the list.
        data.mtcot.resize(4);
        for (int c = 1; c <= 3; ++c) data.mtcot[static_cast<size_t>(c)].tencot = "C" + std::to_string(c);
        // A selected member of C1 (named in another letter case) and of C3; C2 is not selected.
        for (const char* nhom : {"c1", "C2", "C3"}) {
            TGraphLine t;
            t.Parallel = 3;
            t.TenNhomCot = nhom;
            // Converted to std::string so that the texts are compared and not the two pointers.
            t.select = std::string(nhom) != "C2";
            model.MangThanh.push_back(t);
        }
    }
    // Puts each row into one text such as "1 C1 Y", so that number, name, tick and order are
    // compared in one step. All three cells of a row must exist.
    static QStringList hang(QTableWidget* g) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->item(r, 0)->text() + " " + g->item(r, 1)->text() + " " + g->item(r, 2)->text();
        return out;
    }

    KDuLieuCot data;
    Model model;
    RememberedDialogValues nho;
};

TEST_F(TFormTuDongBoTriThepCotTest, AProjectWithoutStacksListsNothing) {
    TFormTuDongBoTriThepCot d(KDuLieuCot{}, model, nho.DLFormTuDongBoTriThepCot);
    EXPECT_EQ(child<QTableWidget>(&d, "Grid")->rowCount(), 0);
    // With no stacks at all OK is accepted with an empty choice. That differs from a project that
    // has stacks of which none is selected, which is refused in a later test.
    click(&d, "Bt_DongY");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.CotDuocChon().empty());
}

TEST_F(TFormTuDongBoTriThepCotTest, ListsTicksAndThePopupsChoices) {
    TFormTuDongBoTriThepCot d(data, model, nho.DLFormTuDongBoTriThepCot);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Thông số bố trí thép cột"));
    auto* g = child<QTableWidget>(&d, "Grid");
    EXPECT_EQ(g->horizontalHeaderItem(0)->text(), QStringLiteral("STT"));
    EXPECT_EQ(g->horizontalHeaderItem(1)->text(), QStringLiteral("Tên cột"));
    EXPECT_EQ(g->horizontalHeaderItem(2)->text(), QStringLiteral("Chọn"));
    // C1 is ticked although its member says "c1", so the names are matched without regard to
    // letter case.
    EXPECT_EQ(hang(g), (QStringList{"1 C1 Y", "2 C2 N", "3 C3 Y"}));
    if (const char* dir = std::getenv("KP_GRAB_DIR")) {
        d.show();
        QApplication::processEvents();
        d.grab().save(QString::fromLocal8Bit(dir) + "/TFormTuDongBoTriThepCot.png");
    }
    auto* chon = child<QAction>(&d, "ChonToanBo");
    auto* boChon = child<QAction>(&d, "BoChonToanBo");
    // The check marks describe the state of the whole list. With Y, N, Y neither "all" nor "none"
    // holds, so both are off.
    EXPECT_FALSE(chon->isChecked());
    EXPECT_FALSE(boChon->isChecked());

    chon->trigger();
    EXPECT_EQ(hang(g), (QStringList{"1 C1 Y", "2 C2 Y", "3 C3 Y"}));
    EXPECT_TRUE(chon->isChecked());
    EXPECT_FALSE(boChon->isChecked());
    // A rebuilt list shows the entries' own values again.
    child<QRadioButton>(&d, "RadChiCacCotDuocChon")->click();
    // The list now holds just the columns selected in the model, and the rows are numbered afresh:
    // C3 moves from 3 to 2.
    EXPECT_EQ(hang(g), (QStringList{"1 C1 Y", "2 C3 Y"}));
    child<QRadioButton>(&d, "RadTatCa")->click();
    // C2 is back to N, so the pop-up's choice had changed the rows shown but not the entries
    // behind them.
    EXPECT_EQ(hang(g), (QStringList{"1 C1 Y", "2 C2 N", "3 C3 Y"}));

    // "Chọn" is a tick box, not a text to type: the tick goes into the entry, the cell's text and the check
    // marks follow it.
    for (int r = 0; r < g->rowCount(); ++r) {
        const Qt::ItemFlags f = g->item(r, 2)->flags();
        EXPECT_TRUE(f.testFlag(Qt::ItemIsUserCheckable));
        EXPECT_FALSE(f.testFlag(Qt::ItemIsEditable));
    }
    EXPECT_EQ(g->item(1, 2)->checkState(), Qt::Unchecked);
    g->item(0, 2)->setCheckState(Qt::Unchecked);
    // The entries count from 0 and the grid's first column from 1, so C1 is entry 0. A tick set by
    // hand is written to the entry at once, unlike the pop-up's choice above.
    EXPECT_EQ(d.DSCot()[0].ChonL, "N");
    EXPECT_EQ(g->item(0, 2)->text(), QStringLiteral("N"));
    g->item(2, 2)->setCheckState(Qt::Unchecked);
    // C2 was unticked from the start, so with C1 and C3 unticked no row is left and the "none"
    // mark comes on by itself.
    EXPECT_TRUE(boChon->isChecked());
    boChon->trigger();
    child<QRadioButton>(&d, "RadChiCacCotDuocChon")->click();
    // Both are N after the rebuild because their ticks were removed by hand and so reached the
    // entries.
    EXPECT_EQ(hang(g), (QStringList{"1 C1 N", "2 C3 N"}));
    // Row 1 of the shortened list is C3. In the full list the same row would be C2.
    g->item(1, 2)->setCheckState(Qt::Checked);
    click(&d, "Bt_DongY");
    EXPECT_EQ(d.CotDuocChon(), (std::vector<std::string>{"C3"}));
}

// "Chỉ các cột được chọn" with no column selected in the model lists nothing: OK says so and stays open.
TEST_F(TFormTuDongBoTriThepCotTest, OnlySelectedColumnsWithNoneSelectedSaysSo) {
    for (TGraphLine& t : model.MangThanh) t.select = false;
    // The remembered choice makes the dialog open on "only the selected columns", without a click
    // on the radio button.
    nho.DLFormTuDongBoTriThepCot.RadTatCa = false;
    ui::RecordingNotifier rec;
    // Declared after the recorder and therefore destroyed before it, so the active notifier never
    // points at a dead object.
    ui::ScopedNotifier scoped(rec);
    TFormTuDongBoTriThepCot d(data, model, nho.DLFormTuDongBoTriThepCot);
    // Shown first, because isVisible() could not tell a dialog that stayed open from one never
    // opened.
    d.show();
    EXPECT_EQ(child<QTableWidget>(&d, "Grid")->rowCount(), 0);
    click(&d, "Bt_DongY");
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text, "Chưa chọn cột nào trên mô hình\rHãy chọn các cột cần bố trí thép trên mô "
                                      "hình hoặc chọn \"Tất cả\"");
}

TEST_F(TFormTuDongBoTriThepCotTest, ReopeningShowsTheValuesLastConfirmedAndTheDefaultsAfterTheReset) {
    // One box with its text under the default settings and the text it is given and must show
    // again on reopening.
    struct Mong {
        const char* ten;
        const char* macDinh;
        const char* moi;
    };
    // The texts are compared as displayed, so both columns have to be written the way the box
    // formats them: 1.00, not 1.
    const Mong o[] = {{"TxtHSTangCT", "1.00", "1.25"},   {"TxtTileDTP2", "0.50", "0.75"},
                      {"TxtHamLuongMin", "0.10", "0.20"}, {"TxtKCCaclopthep", "30", "35"},
                      {"TxtKCThepDai", "150", "120"},     {"TxtChieuCaoBoTriTCT", "700", "800"}};
    const Mong c[] = {{"CbDKMax", "28", "32"},        {"CbDKMin", "16", "14"}, {"CbDKNguoiChon", "16", "20"},
                      {"CbDKThepDai", "8", "10"},     {"CbDKThepCT", "12", "14"}};
    // Opens a new dialog on the remembered settings and closes it without OK, so looking does not
    // alter what is remembered. The flag chooses between the default and the changed set.
    const auto xem = [&](bool moi) {
        TFormTuDongBoTriThepCot d(data, model, nho.DLFormTuDongBoTriThepCot);
        for (const Mong& m : o) EXPECT_EQ(child<QLineEdit>(&d, m.ten)->text(), moi ? m.moi : m.macDinh) << m.ten;
        for (const Mong& m : c)
            EXPECT_EQ(child<QComboBox>(&d, m.ten)->currentText(), moi ? m.moi : m.macDinh) << m.ten;
        EXPECT_EQ(child<QCheckBox>(&d, "ChkTuChonDK")->isChecked(), moi);
        // The box for the chosen diameter can be used only while the tick beside it is set, so it
        // follows the same flag.
        EXPECT_EQ(child<QComboBox>(&d, "CbDKNguoiChon")->isEnabled(), moi);
        // These two are on by default and switched off by the change below, hence the negated
        // flag.
        EXPECT_EQ(child<QCheckBox>(&d, "ChkDientichgiamdan")->isChecked(), !moi);
        EXPECT_EQ(child<QRadioButton>(&d, "RadTatCa")->isChecked(), !moi);
    };
    xem(false);
    {
        TFormTuDongBoTriThepCot d(data, model, nho.DLFormTuDongBoTriThepCot);
        for (const Mong& m : o) input::test::typeInto(child<QLineEdit>(&d, m.ten), m.moi);
        // In a list that cannot be edited, setCurrentText does nothing when the text is missing.
        // Such a slip would show when the dialog is reopened below.
        for (const Mong& m : c) child<QComboBox>(&d, m.ten)->setCurrentText(m.moi);
        child<QCheckBox>(&d, "ChkTuChonDK")->setChecked(true);
        child<QCheckBox>(&d, "ChkDientichgiamdan")->setChecked(false);
        child<QRadioButton>(&d, "RadChiCacCotDuocChon")->click();
        // A typed "-" goes into a number box and OK refuses it by the box's name; "," is the decimal point.
        auto* hs = child<QLineEdit>(&d, "TxtHSTangCT");
        input::test::typeInto(hs, "-1,25");
        EXPECT_EQ(hs->text(), QStringLiteral("-1.25"));
        // The recorder is in place for the refused click alone; the inner scope ends before the
        // dialog is confirmed for good.
        ui::RecordingNotifier rec;
        {
            ui::ScopedNotifier scope{rec};
            click(&d, "Bt_DongY");
        }
        EXPECT_NE(d.result(), QDialog::Accepted);
        ASSERT_EQ(rec.messages().size(), 1u);
        EXPECT_EQ(rec.messages()[0].text, input::tenTruong(hs) + " không được âm");
        // The refused click must not have stored anything, so the factor still equals that of a
        // freshly made set.
        EXPECT_EQ(nho.DLFormTuDongBoTriThepCot.TxtHSTangCT, TDLFormTuDongBoTriThepCot{}.TxtHSTangCT);
        input::test::typeInto(hs, "1,25");
        click(&d, "Bt_DongY");
        // Everything after this block relies on the values having been stored, so the test stops
        // here if OK was refused.
        ASSERT_EQ(d.result(), QDialog::Accepted);
    }
    // The text "1.25" is remembered as a number, and so is the diameter picked from the list.
    EXPECT_EQ(nho.DLFormTuDongBoTriThepCot.TxtHSTangCT, 1.25);
    EXPECT_EQ(nho.DLFormTuDongBoTriThepCot.CbDKMax, 32);
    xem(true);
    // Cancel keeps the remembered values.
    {
        TFormTuDongBoTriThepCot d(data, model, nho.DLFormTuDongBoTriThepCot);
        input::test::typeInto(child<QLineEdit>(&d, "TxtHSTangCT"), "3");
        click(&d, "Bt_Huybo");
    }
    // The 3 typed before Cancel is gone and the factor is 1.25 again, because the boxes are
    // written to the remembered set on OK and not while typing.
    xem(true);
    // The reset works on the whole set of remembered values, and the next dialog opened must show
    // the defaults in each box again.
    KhoiTaoDuLieuMacDinh(nho);
    xem(false);
}

// The six numbers at their edges: the factor above 0 up to 10, the share of the second direction from 0 to 1,
// the minimum ratio from 0 to 100 %, the spacings from the smallest spacing of bars (10 mm) and the height of
// the detailing bars up to a section's 10 m. Each value is refused naming its box and range, writing nothing,
// or taken as the number typed ("1,5" is 1.5, -0 is 0).
TEST_F(TFormTuDongBoTriThepCotTest, EveryNumberIsBoundedByNameAndARefusalWritesNothing) {
    struct Case {
        const char* box;
        const char* value;
        const char* refusal; // a part of the message after the box's name; nullptr: taken
        // The number expected in the settings after OK; not looked at when the value is refused.
        double taken;
    };
    constexpr const char* loi = "Giá trị nhập có lỗi";
    constexpr const char* am = " không được âm";
    // The same text can end differently by box. "-0" counts as zero, so the factor, which must be
    // above 0, refuses it while the share takes it as 0. "1e-9" is fine where the lower limit is 0
    // and refused for the spacings, which start at 10. A truly negative number gets the message
    // about the sign, not the one about the range, and "NaN" is treated as faulty text.
    const Case cases[] = {
        {"TxtHSTangCT", "1e300", " phải lớn hơn 0 và nhỏ hơn hoặc bằng 10", 0},
        {"TxtHSTangCT", "-1e300", am, 0},
        {"TxtHSTangCT", "0", " phải lớn hơn 0 và nhỏ hơn hoặc bằng 10", 0},
        {"TxtHSTangCT", "-0", " phải lớn hơn 0 và nhỏ hơn hoặc bằng 10", 0},
        {"TxtHSTangCT", "1e-9", nullptr, 1e-9},
        {"TxtHSTangCT", "NaN", loi, 0},
        {"TxtHSTangCT", "1,5", nullptr, 1.5},
        {"TxtTileDTP2", "1e300", " phải từ 0 đến 1", 0},
        {"TxtTileDTP2", "-1e300", am, 0},
        {"TxtTileDTP2", "0", nullptr, 0},
        {"TxtTileDTP2", "-0", nullptr, 0},
        {"TxtTileDTP2", "1e-9", nullptr, 1e-9},
        {"TxtTileDTP2", "NaN", loi, 0},
        {"TxtTileDTP2", "1,5", " phải từ 0 đến 1", 0},
        {"TxtHamLuongMin", "1e300", " phải từ 0 đến 100 %", 0},
        {"TxtHamLuongMin", "-1e300", am, 0},
        {"TxtHamLuongMin", "0", nullptr, 0},
        {"TxtHamLuongMin", "-0", nullptr, 0},
        {"TxtHamLuongMin", "1e-9", nullptr, 1e-9},
        {"TxtHamLuongMin", "NaN", loi, 0},
        {"TxtHamLuongMin", "1,5", nullptr, 1.5},
        {"TxtKCCaclopthep", "1e300", " phải từ 10 đến 10000 mm", 0},
        {"TxtKCCaclopthep", "-1e300", am, 0},
        {"TxtKCCaclopthep", "0", " phải từ 10 đến 10000 mm", 0},
        {"TxtKCCaclopthep", "-0", " phải từ 10 đến 10000 mm", 0},
        {"TxtKCCaclopthep", "1e-9", " phải từ 10 đến 10000 mm", 0},
        {"TxtKCCaclopthep", "NaN", loi, 0},
        {"TxtKCCaclopthep", "1,5", " phải từ 10 đến 10000 mm", 0},
        {"TxtKCThepDai", "1e300", " phải từ 10 đến 10000 mm", 0},
        {"TxtKCThepDai", "-1e300", am, 0},
        {"TxtKCThepDai", "0", " phải từ 10 đến 10000 mm", 0},
        {"TxtKCThepDai", "-0", " phải từ 10 đến 10000 mm", 0},
        {"TxtKCThepDai", "1e-9", " phải từ 10 đến 10000 mm", 0},
        {"TxtKCThepDai", "NaN", loi, 0},
        {"TxtKCThepDai", "1,5", " phải từ 10 đến 10000 mm", 0},
        {"TxtKCThepDai", "150,5", nullptr, 150.5},
        {"TxtChieuCaoBoTriTCT", "1e300", " phải từ 0 đến 10000 mm", 0},
        {"TxtChieuCaoBoTriTCT", "-1e300", am, 0},
        {"TxtChieuCaoBoTriTCT", "0", nullptr, 0},
        {"TxtChieuCaoBoTriTCT", "-0", nullptr, 0},
        {"TxtChieuCaoBoTriTCT", "1e-9", nullptr, 1e-9},
        {"TxtChieuCaoBoTriTCT", "NaN", loi, 0},
        {"TxtChieuCaoBoTriTCT", "1,5", nullptr, 1.5},
    };
    ui::RecordingNotifier rec;
    ui::ScopedNotifier scoped(rec);
    for (const Case& k : cases) {
        // Names the box and the value in each failure, as all cases share the same lines below.
        SCOPED_TRACE(std::string(k.box) + " <- " + k.value);
        // This local set hides the fixture's one. Each case starts from the defaults, so a value
        // accepted earlier cannot reach the next dialog.
        TDLFormTuDongBoTriThepCot nho;
        const TDLFormTuDongBoTriThepCot before = nho;
        TFormTuDongBoTriThepCot d(data, model, nho);
        d.show();
        QLineEdit* e = child<QLineEdit>(&d, k.box);
        // Put in with setText, which sends no key presses, so texts such as "NaN" or "1e300" get
        // to the check on OK whatever the key filter would let through.
        e->setText(QString::fromUtf8(k.value));
        rec.clear();
        click(&d, "Bt_DongY");
        // Read after the click, and in the same order as the names below; a new box has to be
        // added at the same place in both arrays.
        const double stored[] = {nho.TxtHSTangCT,     nho.TxtTileDTP2,  nho.TxtHamLuongMin,
                                 nho.TxtKCCaclopthep, nho.TxtKCThepDai, nho.TxtChieuCaoBoTriTCT};
        const char* const names[] = {"TxtHSTangCT",     "TxtTileDTP2",  "TxtHamLuongMin",
                                     "TxtKCCaclopthep", "TxtKCThepDai", "TxtChieuCaoBoTriTCT"};
        if (!k.refusal) {
            // The message is added to the failure only if there is one, as messages()[0] of an
            // empty list would be invalid.
            EXPECT_EQ(d.result(), QDialog::Accepted) << (rec.messages().empty() ? "" : rec.messages()[0].text);
            for (std::size_t i = 0; i < std::size(names); ++i) {
                // Picks the stored number that belongs to the box of this case; the other five
                // still hold their defaults.
                if (std::string(names[i]) != k.box) continue;
                // Compared exactly, so 1e-9 must be stored as typed and not rounded to the two
                // decimals a box may show.
                EXPECT_EQ(stored[i], k.taken);
                // -0.0 equals 0.0 in a comparison, so the line above cannot tell them apart. The
                // sign bit shows whether "-0" was stored as plain zero.
                EXPECT_FALSE(std::signbit(stored[i]));
            }
            continue;
        }
        EXPECT_NE(d.result(), QDialog::Accepted);
        // One message and no more; the test stops otherwise, because the text is read from the
        // first entry next.
        ASSERT_EQ(rec.messages().size(), 1u);
        const std::string& m = rec.messages()[0].text;
        // Six boxes share a few wordings, so the message has to carry the box's name for the user
        // to find the faulty one.
        EXPECT_NE(m.find(input::tenTruong(e)), std::string::npos) << m;
        EXPECT_NE(m.find(k.refusal), std::string::npos) << m;
        EXPECT_EQ(nho.TxtHSTangCT, before.TxtHSTangCT);
        EXPECT_EQ(nho.TxtKCThepDai, before.TxtKCThepDai);
        EXPECT_EQ(nho.TxtTileDTP2, before.TxtTileDTP2);
    }
}

} // namespace
} // namespace kp
