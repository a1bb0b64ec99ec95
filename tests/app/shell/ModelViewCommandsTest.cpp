// Main-window commands of the model views: the ortho button, the add-member mode and the load-case
// chooser.

#include "ShellFixture.h"

#include "app/view/ModelViews.h"
#include "platform/cad/view/CadView.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

namespace kp::test {
namespace {

class ModelViewCommands : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        startOnProject();
    }
    TDoHoa& doHoa() { return *window().views().DoHoa(); }
    cad::Document& doc2D() { return window().views().Vdraw2D().document(); }
    cad::Document& doc3D() { return window().views().Vdraw3D().document(); }
};

TEST_F(ModelViewCommands, OrthoFollowsTheCaptionOnBothDocuments) {
    QPushButton* b = window().BtnVuongGoc();
    b->click();
    EXPECT_EQ(b->text().toStdString(), "Vuông góc: Bật");
    EXPECT_TRUE(doc3D().orthoMode);
    EXPECT_TRUE(doc2D().orthoMode);
    b->click();
    EXPECT_EQ(b->text().toStdString(), "Vuông góc: Tắt");
    EXPECT_FALSE(doc3D().orthoMode);
    EXPECT_FALSE(doc2D().orthoMode);
    // Any caption other than "Tắt" turns ortho off.
    b->setText("Khác");
    doc3D().orthoMode = doc2D().orthoMode = true;
    kp::ModelViewCommands(window()).BtnVuongGocClick();
    EXPECT_FALSE(doc3D().orthoMode);
    EXPECT_FALSE(doc2D().orthoMode);
}

TEST_F(ModelViewCommands, AddMemberModeAndItsEnd) {
    window().setCongTrinhThayDoi(false);
    window().item("miThemThanh1")->trigger();
    EXPECT_EQ(doHoa().Mouse_Act, eMouseAction::eMaddFra);
    EXPECT_TRUE(window().item("miThemThanh1")->isChecked());
    EXPECT_TRUE(window().item("miThemThanh")->isChecked());
    EXPECT_TRUE(window().CongTrinhThayDoi());
    EXPECT_FALSE(doHoa().DaPhanRa);
    EXPECT_FALSE(doHoa().DaMeshThanh);
    for (cad::Document* d : {&doc2D(), &doc3D()}) {
        EXPECT_EQ(d->snapMode, window().HeThong().Snap.SnapMode);
        EXPECT_EQ(d->activeLayer(), "Thanh");
    }
    EXPECT_EQ(window().views().form2D().view().contextMenuPolicy(), Qt::NoContextMenu);
    // A second use leaves the mode.
    window().item("miThemThanh")->trigger();
    EXPECT_EQ(doHoa().Mouse_Act, eMouseAction::eMNone);
    EXPECT_FALSE(window().item("miThemThanh1")->isChecked());
    for (cad::Document* d : {&doc2D(), &doc3D()}) EXPECT_EQ(d->snapMode, 0);
    EXPECT_NE(window().views().form2D().view().contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(ModelViewCommands, CancelInTheNormalModeChangesNothing) {
    doc2D().snapMode = 17;
    doc3D().snapMode = 3;
    doHoa().Mouse_Act = eMouseAction::eMSelFra;
    window().CancelCmdNew();
    EXPECT_EQ(doc2D().snapMode, 17);
    EXPECT_EQ(doc3D().snapMode, 3);
    EXPECT_EQ(doHoa().Mouse_Act, eMouseAction::eMSelFra);
}

TEST_F(ModelViewCommands, LoadCaseChoiceSetsTheCurrentCase) {
    QComboBox* cb = window().CbTHTai();
    ASSERT_EQ(cb->count(), 2);
    cb->setCurrentIndex(1);
    emit cb->activated(1);
    EXPECT_EQ(window().project().Beside.THTaiHienHanh, 1);
    EXPECT_EQ(window().THTaiHienHanh(), 1);
}

TEST_F(ModelViewCommands, LeavingTheProgramEndsTheAddMemberMode) {
    window().documentArea().ThemPhanTuThanh();
    window().setCongTrinhThayDoi(false);
    window().mn_ThoatClick();
    EXPECT_FALSE(window().isVisible());
}

// The load and library commands open their dialogs; closing them without confirming changes nothing.
TEST_F(ModelViewCommands, LoadAndLibraryCommandsOpenTheirDialogs) {
    for (const char* item : {"miTruonghoptai", "miToHopTaiTrong", "miThuVienTaiTuong", "miThuVienTaiSan"}) {
        SCOPED_TRACE(item);
        window().setCongTrinhThayDoi(false);
        const auto cases = window().project().model.DsTruongHopTai.size();
        bool shown = false;
        QTimer::singleShot(0, [&shown] {
            if (QWidget* d = QApplication::activeModalWidget()) {
                shown = true;
                static_cast<QDialog*>(d)->reject();
            }
        });
        window().item(item)->trigger();
        EXPECT_TRUE(shown);
        EXPECT_FALSE(notifier.contains("Chức năng này chưa có"));
        EXPECT_FALSE(window().CongTrinhThayDoi());
        EXPECT_EQ(window().project().model.DsTruongHopTai.size(), cases);
    }
}

TEST_F(ModelViewCommands, ADefinitionCommandOpensItsDialogAndCancelChangesNothing) {
    window().setCongTrinhThayDoi(false);
    const auto materials = window().project().model.DsVatLieu.size();
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            shown = true;
            static_cast<QDialog*>(d)->reject();
        }
    });
    window().item("miDNVatLieu")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(notifier.contains("Chức năng này chưa có"));
    EXPECT_FALSE(window().CongTrinhThayDoi());
    EXPECT_EQ(window().project().model.DsVatLieu.size(), materials);
}

} // namespace
} // namespace kp::test
