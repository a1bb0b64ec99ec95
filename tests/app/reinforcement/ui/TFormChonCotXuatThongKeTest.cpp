// "Chọn cột cần xuất bảng thống kê": the groups listed, the pop-up, the lap length check and the
// remembered options.

#include "app/reinforcement/ui/TFormChonCotXuatThongKe.h"
#include "platform/ui/Notifier.h"
#include "platform/ui/RecordingNotifier.h"

#include "../../input/DialogTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace kp {
namespace {

using input::test::child;

// Runs TFormChonCotXuatThongKe on a small set of stacks and groups and checks which groups it
// lists, which stacks it hands out and when it refuses OK. The fixture supplies the drawing data,
// the groups and one record of remembered options, which carries the choices of an accepted dialog
// to the next one built from it. Tests change the grid, the pop-up actions or the option controls,
// click "Đồng ý", then read the result, the chosen stacks and the recorded messages.
TNhomCot nhom(const std::string& ten, bool kieuNhom, bool daNhom) {
    TNhomCot n;
    n.Ten = ten;
    n.KieuNhom = kieuNhom;
    n.DaNhom = daNhom;
    return n;
}

class ChonCotXuat : public ::testing::Test {
protected:
    void SetUp() override {
        input::test::ensureApplication();
        // Slot 0 of the storey and stack lists is a blank filler, since the records are counted
        // from 1; real entries start at index 1.
        cot.mttang = {Ktang{}, Ktang{"T1", 1, 3600}};
        cot.mtcot.push_back(KCOT{});
        for (const char* ten : {"C1", "C2"}) {
            KCOT k;
            k.tencot = ten;
            cot.mtcot.push_back(k);
        }
        // Counts the real stacks only: mtcot has three elements here, slot 0 included.
        cot.socot = 2;
        // Three cases: C1 is listed and has a stack, C2 has a stack but is left out of the list
        // because DaNhom is set, and NC is listed although no stack has that name.
        groups = {nhom("C1", false, false), nhom("C2", false, true), nhom("NC", true, false)};
    }
    // Gives each grid row as "name=mark", for example "C1=Y". Both cells of a row must hold an
    // item, because item() returns null for an empty cell.
    QStringList rows(TFormChonCotXuatThongKe& d) {
        QStringList out;
        auto* g = child<QTableWidget>(&d, "Grid");
        for (int r = 0; r < g->rowCount(); ++r) out << g->item(r, 0)->text() + "=" + g->item(r, 1)->text();
        return out;
    }
    KDuLieuCot cot;
    std::vector<TNhomCot> groups;
    // Outlives the dialogs of a test, which is how options accepted in one are found again in the
    // next.
    TDLFormChonCotXuatThongKe nho;
    ui::RecordingNotifier rec;
    ui::ScopedNotifier scope{rec};
};

TEST_F(ChonCotXuat, ListsGroupsTickedAndOkGivesTheTickedColumns) {
    TFormChonCotXuatThongKe d(cot, groups, nho);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Chọn cột cần xuất bảng thống kê"));
    EXPECT_EQ(rows(d), (QStringList{"C1=Y", "NC=Y"}));
    EXPECT_EQ(child<QComboBox>(&d, "CbCDNT")->currentText(), "30");
    EXPECT_TRUE(child<QCheckBox>(&d, "ChkTKTheoTungLoai")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(&d, "RadChenBV")->isChecked());
    input::test::click(&d, "Bt_DongY");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Two elements are the blank slot 0 and C1. NC is ticked as well but matches no stack, so
    // socot is 1.
    ASSERT_EQ(d.CotXuat().mtcot.size(), 2u) << "a ticked group without a stack adds nothing";
    EXPECT_EQ(d.CotXuat().mtcot[1].tencot, "C1");
    EXPECT_EQ(d.CotXuat().socot, 1);
}

// Every group unticked through the pop-up, or only a group without a stack ticked: "Đồng ý" says nothing
// is chosen to schedule, and the dialog stays open with nothing given.
TEST_F(ChonCotXuat, PopupUntickingAllIsRefusedWithItsReason) {
    TFormChonCotXuatThongKe d(cot, groups, nho);
    // The dialog has to be shown first, otherwise isVisible() below would be false whether or not
    // OK had closed it.
    d.show();
    auto* popup = child<QMenu>(&d, "PopupHienThi");
    ASSERT_NE(popup, nullptr);
    QAction* none = popup->findChild<QAction*>("BoChonToanBo");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->text(), QStringLiteral("Bỏ chọn toàn bộ"));
    // The actions are triggered directly, without opening the menu. Clearing, ticking and clearing
    // again tests both directions and leaves every row at "N" for the click on OK.
    none->trigger();
    EXPECT_EQ(rows(d), (QStringList{"C1=N", "NC=N"}));
    popup->findChild<QAction*>("ChonToanBo")->trigger();
    EXPECT_EQ(rows(d), (QStringList{"C1=Y", "NC=Y"}));
    none->trigger();
    input::test::click(&d, "Bt_DongY");
    EXPECT_TRUE(d.isVisible());
    // result() is 0 before the dialog ends and also after a rejection, so it is the visibility
    // check that shows the dialog is still open.
    EXPECT_EQ(d.result(), 0);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text, "Chưa chọn nhóm cột nào để thống kê thép\rHãy chọn \"Y\" ở ít nhất một nhóm cột");
    EXPECT_EQ(oneBasedCount(d.CotXuat().mtcot), 0);

    auto* grid = child<QTableWidget>(&d, "Grid");
    ASSERT_NE(grid, nullptr);
    // Finds NC by name, so row order does not matter, and ticks it by writing the cell text. Now a
    // group is chosen but yields no stack, which must give a different message from choosing none.
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->text() == QStringLiteral("NC")) grid->item(r, 1)->setText(QStringLiteral("Y"));
    rec.clear();
    input::test::click(&d, "Bt_DongY");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.result(), 0);
    ASSERT_EQ(rec.messages().size(), 1u);
    // rfind with position 0 matches only at the start, so this fixes the opening of the message
    // and leaves the rest free.
    EXPECT_EQ(rec.messages()[0].text.rfind("Các nhóm cột đã chọn không có cột nào trong số liệu vẽ", 0), 0u)
        << rec.messages()[0].text;
}

// "Đồng ý" on an empty list says why nothing is scheduled and where the groups are made; the dialog stays.
TEST_F(ChonCotXuat, EmptyListSaysWhereTheGroupsAreMadeAndKeepsTheDialogOpen) {
    // The stacks are still passed in; only the group list is empty, so the message must point to
    // making groups, not to ticking one.
    TFormChonCotXuatThongKe d(cot, {}, nho);
    d.show();
    input::test::click(&d, "Bt_DongY");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.result(), 0);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text, "Chưa có nhóm cột nào để thống kê thép\rHãy lập nhóm cột trước: Cột › Nhóm "
                                      "các cột, rồi chạy lại Thống kê thép");
}

TEST_F(ChonCotXuat, LapLengthIsRememberedAndRefusedWhenNotPositive) {
    // The second value has a fraction, so a length cut to a whole number anywhere on the way would
    // show up.
    for (const QString& typed : {QStringLiteral("35"), QStringLiteral("32.5")}) {
        {
            // The inner block destroys this dialog before the next one is built, so the options
            // can reach that one only through nho.
            TFormChonCotXuatThongKe d(cot, groups, nho);
            child<QComboBox>(&d, "CbCDNT")->setEditText(typed);
            child<QRadioButton>(&d, "RadXuatWexa")->setChecked(true);
            child<QCheckBox>(&d, "ChkTKTheoTungLoai")->setChecked(false);
            input::test::click(&d, "Bt_DongY");
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_DOUBLE_EQ(d.ChieuDaiNoiThep(), typed.toDouble());
            EXPECT_TRUE(d.XuatWexa());
            EXPECT_FALSE(d.TheoTungLoai());
        }
        TFormChonCotXuatThongKe again(cot, groups, nho);
        EXPECT_EQ(child<QComboBox>(&again, "CbCDNT")->currentText(), typed);
        EXPECT_TRUE(child<QRadioButton>(&again, "RadXuatWexa")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(&again, "ChkTKTheoTungLoai")->isChecked());
    }
    RememberedDialogValues all;
    // The reset works on a copy, so nho keeps 32.5 for the refusals further down while the copy
    // goes back to the default 30.
    all.DLFormChonCotXuatThongKe = nho;
    KhoiTaoDuLieuMacDinh(all);
    TFormChonCotXuatThongKe reset(cot, groups, all.DLFormChonCotXuatThongKe);
    EXPECT_EQ(child<QComboBox>(&reset, "CbCDNT")->currentText(), "30");

    // One value is a number but not positive, the other is no number; both must be refused with a
    // single message and the focus on the box.
    for (const QString& bad : {QStringLiteral("0"), QStringLiteral("abc")}) {
        TFormChonCotXuatThongKe d(cot, groups, nho);
        d.show();
        auto* cb = child<QComboBox>(&d, "CbCDNT");
        cb->setEditText(bad);
        rec.clear();
        input::test::click(&d, "Bt_DongY");
        EXPECT_EQ(d.result(), 0) << bad.toStdString();
        EXPECT_EQ(rec.messages().size(), 1u) << bad.toStdString();
        EXPECT_TRUE(input::test::focused(cb)) << bad.toStdString();
        // 32.5 was stored by the last accepted dialog above; a refused entry must not overwrite
        // it.
        EXPECT_DOUBLE_EQ(nho.CbCDNT, 32.5);
    }
}

TEST_F(ChonCotXuat, Grab) {
    const char* dir = std::getenv("KP_GRAB_DIR");
    if (!dir) GTEST_SKIP() << "KP_GRAB_DIR not set";
    TFormChonCotXuatThongKe d(cot, groups, nho);
    d.show();
    QApplication::processEvents();
    EXPECT_TRUE(d.grab().save(QString::fromLocal8Bit(dir) + "/TFormChonCotXuatThongKe.png"));
}

} // namespace
} // namespace kp
