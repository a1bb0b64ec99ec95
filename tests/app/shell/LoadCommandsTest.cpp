// The element load and wind commands of the main window on an opened project: the dialog opens from its
// menu item, writes into the selection and the main window shows the case written.

#include "DialogTestSupport.h"
#include "ShellFixture.h"

#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace kp::test {
namespace {

using input::test::click;
using input::test::onModal;

// Each test hands onModal a handler before it triggers the menu item, because the handler has to
// be in place when the dialog opens; the checks then read the model and the window after the
// dialog has closed.
class LoadCommands : public OpenProjectTest {
protected:
    void trigger(const char* item) { OpenProjectTest::trigger(item, true); }
};

TEST_F(LoadCommands, DistributedLoadFromTheMenuShowsTheCaseWritten) {
    // Clears whatever selection the opened project has, so that member 0 is the only one the
    // dialog can write to.
    for (TGraphLine& t : model().MangThanh) t.select = false;
    model().MangThanh[0].select = true;
    onModal("TFormTaiPhanBoThanh", [](QDialog* d) {
        d->findChild<QComboBox*>("CbTruonghoptai")->setCurrentIndex(1);
        d->findChild<QLineEdit*>("TxtGiaTriTaiPhanBo")->setText("2");
        click(d, "Bt_DongY");
    });
    trigger("miTaiPhanBo");
    // Index 1 is the case picked in the dialog's combo box; the window must switch to that same
    // case below.
    const TTThanh& l = model().MangThanh[0].TT[1];
    ASSERT_EQ(l.SoTTT, 1);
    // Loads are counted from 1, so the first sits in Tai[1]. The typed 2 is stored negated, as -2
    // at both positions 0 and 1.
    EXPECT_EQ(l.Tai[1], (TTaiThanh{20, 0, -2, 1, -2, 0, 0, 0, 0}));
    EXPECT_FALSE(model().MangThanh[0].select);
    EXPECT_TRUE(window().CongTrinhThayDoi());
    EXPECT_EQ(window().project().Beside.THTaiHienHanh, 1);
    EXPECT_EQ(window().CbTHTai()->currentIndex(), 1);
    EXPECT_EQ(window().statusText(5), QStringLiteral("Trường hợp tải"));
}

TEST_F(LoadCommands, SlabLoadAndWindZoneFromTheMenus) {
    model().MangTam[0].select = true;
    onModal("TFormGanTaiTrongTam", [](QDialog* d) {
        d->findChild<QLineEdit*>("TxtGiaTriTai")->setText("0.5");
        click(d, "Bt_DongY");
    });
    trigger("miTaiTrongTam1");
    // The typed 0.5 is stored negated too; the value is exact in binary, so plain equality holds.
    EXPECT_EQ(model().MangTam[0].TT_S[0].fz, -0.5);
    EXPECT_FALSE(model().MangTam[0].select);
    EXPECT_TRUE(window().CongTrinhThayDoi());

    // The slab load left the changed flag set; without this reset the check after the rejected
    // dialog would fail.
    window().setCongTrinhThayDoi(false);
    onModal("TFormDNVunggio", [](QDialog* d) { d->reject(); });
    trigger("miDinhNghiaVungGio");
    EXPECT_FALSE(window().CongTrinhThayDoi());
    // The same dialog is now accepted, opened from the other menu item.
    onModal("TFormDNVunggio", [](QDialog* d) { click(d, "Cmddongy"); });
    trigger("miDNVungGio");
    EXPECT_TRUE(window().CongTrinhThayDoi());

    window().setCongTrinhThayDoi(false);
    onModal("TFormTaiTrongGio", [](QDialog* d) { click(d, "Bt_Huybo"); });
    trigger("miTuDongDonTaiGio1");
    EXPECT_FALSE(window().CongTrinhThayDoi());
}

} // namespace
} // namespace kp::test
