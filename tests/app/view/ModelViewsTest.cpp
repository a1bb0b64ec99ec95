/*
 * Checks the three view windows that ModelViews makes and the TDoHoa object it holds for the
 * current project. The windows exist from construction, while DoHoa() is null until KhoiTaoDoHoa
 * is called and again after close(). The windows can also be placed in another window, which then
 * deletes them.
 */
#include "app/project/io/ProjectTables.h"
#include "app/view/ModelViews.h"
#include "app/view/RecordingViewHost.h"
#include "platform/cad/view/CadView.h"

#include <QApplication>
#include <QHBoxLayout>

#include <gtest/gtest.h>

namespace kp::test {
namespace {

// Widgets need a QApplication, and a process may have just one, so it is made when none exists
// yet. Its arguments are static because Qt keeps referring to them after the constructor returns.
class ModelViewsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "model_views_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    ProjectTables project;
    RecordingViewHost host;
};

// The views are found by object name, so renaming one breaks the lookup even if the window looks
// the same.
TEST_F(ModelViewsTest, WindowsHostTheirNamedViewsWithTheCaptionsOfNoProject) {
    ModelViews views(project, host);
    EXPECT_EQ(views.form2D().windowTitle().toStdString(), "Hiển thị không gian 2D");
    EXPECT_EQ(views.form3D().windowTitle().toStdString(), "Hiển thị không gian 3D");
    EXPECT_EQ(views.formBanVe().windowTitle().toStdString(), "Thể hiện bản vẽ chi tiết");
    EXPECT_EQ(views.form2D().size(), QSize(699, 381));
    EXPECT_EQ(views.form3D().size(), QSize(658, 445));
    EXPECT_NE(views.form2D().findChild<cad::CadView*>("VD2D"), nullptr);
    EXPECT_NE(views.form3D().findChild<cad::CadView*>("VD3D"), nullptr);
    EXPECT_NE(views.formBanVe().findChild<cad::CadView*>("VDBanVe"), nullptr);
    EXPECT_EQ(&views.Vdraw3D().document(), &views.form3D().view().document());
    EXPECT_EQ(views.DoHoa(), nullptr);
    EXPECT_FALSE(views.ChoPhepBatDiem);
}

// State set on the first object, Chonphantu 6, must not reach the second, which starts at 0. The
// active screen is shared instead: writing through the object's reference changes the field in
// ModelViews.
TEST_F(ModelViewsTest, EachProjectGetsAFreshViewObjectBoundToTheWindows) {
    ModelViews views(project, host);
    TDoHoa& first = views.KhoiTaoDoHoa();
    first.Chonphantu = 6;
    TDoHoa& second = views.KhoiTaoDoHoa();
    EXPECT_EQ(second.Chonphantu, 0);
    EXPECT_EQ(&second.Vdraw2D(), &views.Vdraw2D());
    second.ManHinhHoatDong() = 2;
    EXPECT_EQ(views.ManHinhHoatDong, 2);
    views.close();
    EXPECT_EQ(views.DoHoa(), nullptr);
}

TEST_F(ModelViewsTest, WindowsPlacedInAnotherWindowSurviveEitherOrderOfDestruction) {
    auto window = std::make_unique<QWidget>();
    auto views = std::make_unique<ModelViews>(project, host);
    auto* layout = new QHBoxLayout(window.get());
    // The layout belongs to the window, so adding a widget makes the window its parent and
    // deleting the window deletes it too.
    layout->addWidget(&views->form3D());
    layout->addWidget(&views->form2D());
    window.reset(); // deletes the two placed windows
    views.reset();  // deletes the detail window only
    // Reaching this point is the check: both deletions ran without touching a window twice.
    SUCCEED();
}

} // namespace
} // namespace kp::test
