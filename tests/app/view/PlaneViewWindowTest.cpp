#include "PlaneFixture.h"

#include "app/view/ModelViews.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <cstdlib>

namespace kp::test {
namespace {

class PlaneViewWindow : public PlaneFixture {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "plane_view_window_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
};

// The reader's view step builds the 3D view, the slabs and the 2D view of the plane, which the 2D window
// then paints. KP_GRAB_DIR, when set, receives the picture of the plan.
TEST_F(PlaneViewWindow, ReaderStepBuildsAndPaintsThePlan) {
    buildPlaneFrame();
    ModelViews views(project, host);
    views.initGraphics();
    views.DoHoa()->HS.HSmm = 1000;
    views.DoHoa()->Cp = {"XY", 0, 0, 1};
    views.form2D().resize(900, 600);
    views.form2D().show();
    QApplication::processEvents();
    views.buildViews();
    EXPECT_EQ(views.form2D().windowTitle().toStdString(), "Mặt phẳng XY [Z=3.5]-[TT]");
    EXPECT_GT(views.Vdraw2D().document().count(), 50);
    EXPECT_GT(views.Vdraw3D().document().count(), 26);
    QApplication::processEvents();
    const QImage img = views.form2D().grab().toImage();
    if (const char* dir = std::getenv("KP_GRAB_DIR")) img.save(QString::fromUtf8(dir) + "/plan2d.png");
    // something besides the background is painted
    const QRgb bg = img.pixel(2, img.height() - 2);
    int other = 0;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) other += img.pixel(x, y) != bg;
    EXPECT_GT(other, 200);

    // the elevation along the first Y axis, with its supports and member names
    TDoHoa& d = *views.DoHoa();
    d.Cp = {"XZ", 0, 0, 0};
    ASSERT_EQ(d.Create2Dview(true, d.Cp, project.CongTrinh.CaoChu), kViewOk);
    QApplication::processEvents();
    EXPECT_EQ(views.form2D().windowTitle().toStdString(), "Mặt phẳng XZ [Y=0.0]-[TT]");
    if (const char* dir = std::getenv("KP_GRAB_DIR"))
        views.form2D().grab().toImage().save(QString::fromUtf8(dir) + "/elevation2d.png");
}

} // namespace
} // namespace kp::test
