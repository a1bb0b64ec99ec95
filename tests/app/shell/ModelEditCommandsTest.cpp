// Main-window commands that edit the model, run through their menu items on an opened project.

#include "DialogTestSupport.h"
#include "ShellFixture.h"

#include "app/view/ModelViews.h"
#include "platform/cad/model/NameCompare.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace kp::test {
namespace {

using input::test::onModal;

int demTheoLop(cad::Document& d, const char* layer) {
    int n = 0;
    for (int i = 0; i < d.count(); ++i)
        if (cad::sameName(d.item(i).layer, layer)) ++n;
    return n;
}

class ModelEditCommands : public OpenProjectTest {
protected:
    QWidget* thongSoThanh() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "TFormChonThongSoKhiThemThanh") return w;
        return nullptr;
    }
};

TEST_F(ModelEditCommands, ARollerSupportFromTheMenuReachesTheSelectedNodes) {
    model().MangNut[4].select = true;
    model().MangNut[5].select = true;
    onModal("TFormDKBien_LKCung", [](QDialog* d) {
        d->findChild<QToolButton*>("BtnGoiDiDong")->click();
        d->findChild<QPushButton*>("Bt_DongY")->click();
    });
    window().item("miDKBien_LKCung")->trigger();
    EXPECT_EQ(model().MangNut[4].DKB, "001000");
    EXPECT_EQ(model().MangNut[5].DKB, "001000");
    EXPECT_EQ(model().MangNut[6].DKB, "000000");
    EXPECT_FALSE(model().MangNut[4].select);
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

TEST_F(ModelEditCommands, AStoreyInsertedFromTheToolbarIsDrawnInTheViews) {
    const std::size_t soTang = model().MangTang.size(), soThanh = model().MangThanh.size();
    onModal("TFormThemTang", [](QDialog* d) {
        d->findChild<QComboBox*>("CbViTri")->setCurrentIndex(0); // above the top storey
        d->findChild<QComboBox*>("CbLayTheo")->setCurrentIndex(0);
        d->findChild<QPushButton*>("Bt_DongY")->click();
    });
    window().item("miThemTang1")->trigger();
    ASSERT_EQ(model().MangTang.size(), soTang + 1);
    EXPECT_GT(model().MangThanh.size(), soThanh);
    EXPECT_TRUE(window().CongTrinhThayDoi());
    EXPECT_EQ(demTheoLop(window().views().Vdraw3D().document(), "Thanh"), static_cast<int>(model().MangThanh.size()));
    for (const TGraphLine& t : model().MangThanh) EXPECT_NE(t.Parallel, 0) << t.Ten; // classes brought up to date
}

TEST_F(ModelEditCommands, TheNewMemberWindowFollowsTheAddMemberMode) {
    window().item("miThemThanh")->trigger();
    QWidget* w = thongSoThanh();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(window().thongSoThanhMoi().TietDienThanhMoi, model().DsTietDien[0].TenTietDien);
    // Closed by its close box, the next use shows it again and the mode stays on.
    w->close();
    EXPECT_FALSE(w->isVisible());
    window().item("miThemThanh")->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(window().item("miThemThanh")->isChecked());
    EXPECT_EQ(window().views().DoHoa()->Mouse_Act, eMouseAction::eMaddFra);
    // Used while the window shows, the command ends the mode and the window closes.
    window().item("miThemThanh1")->trigger();
    EXPECT_EQ(window().views().DoHoa()->Mouse_Act, eMouseAction::eMNone);
    EXPECT_FALSE(w->isVisible());
    // Ending the mode otherwise (Escape) closes it too.
    window().item("miThemThanh")->trigger();
    EXPECT_TRUE(w->isVisible());
    window().CancelCmdNew();
    EXPECT_FALSE(w->isVisible());
}

} // namespace
} // namespace kp::test
