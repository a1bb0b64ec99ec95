// Selected nodes in the 2D and the 3D view windows: a ring of one colour over the drawing, at every zoom.

#include "PlaneFixture.h"

#include "app/view/ModelViews.h"
#include "app/view/SelectedNodeMarks.h"
#include "platform/cad/view/CadView.h"

#include <QApplication>
#include <QImage>

#include <cstdlib>

namespace kp::test {
namespace {

class SelectedNodeMarks : public PlaneFixture {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "selected_node_marks_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    void SetUp() override {
        PlaneFixture::SetUp();
        buildPlaneFrame();
        views = std::make_unique<ModelViews>(project, host);
        views->form2D().show();
        views->form3D().show();
        views->initGraphics();
        d = views->DoHoa();
        d->HS.HSmm = 1000;
        d->Cp = CurrentPlane{"XY", 0, 0, 0}; // the plan at the foot, where the column symbols are green already
        views->buildViews();
        QApplication::processEvents();
    }
    // Pixels of the ring's colour in `img` inside `box` (the whole image when empty).
    static int ringPixels(const QImage& img, QRect box = {}) {
        if (box.isEmpty()) box = img.rect();
        box = box.intersected(img.rect());
        const QColor m = mauDauNutChon();
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (std::abs(c.red() - m.red()) < 40 && std::abs(c.green() - m.green()) < 40 &&
                    std::abs(c.blue() - m.blue()) < 40)
                    ++n;
            }
        return n;
    }

    std::unique_ptr<ModelViews> views;
    TDoHoa* d = nullptr;
};

// Node 2 at (6, 0, 0) selected by name: in both views, looked at from a detail of 0.2 m to the whole 200 m
// round it, the ring lies round the node (at least the pixels of a ring of the smallest radius, 8 px, and
// half its pen) and nowhere else; nothing of its colour shows before the selection nor after it is cleared.
TEST_F(SelectedNodeMarks, ASelectedNodeIsRingedInBothViewsAtEveryZoom) {
    const cad::Point3 node{6000, 0, 0};
    struct View {
        const char* name;
        CadWindow* window;
        cad::Point3 at; // the node in the view's document
    };
    const View shown[] = {{"2D", &views->form2D(), {6000, 0, 0}}, {"3D", &views->form3D(), node}};
    auto look = [&](const View& v, double half, const char* state) {
        cad::CadView& view = v.window->view();
        view.zoomWindow(v.at - cad::Point3{half, half, half}, v.at + cad::Point3{half, half, half});
        const QImage img = view.grab().toImage();
        if (const char* dir = std::getenv("KP_GRAB_DIR")) // to look at the views
            img.save(QString("%1/selected_node_%2_%3_%4.png").arg(dir).arg(v.name).arg(half).arg(state));
        const cad::Point3 s = view.viewport().toScreen(v.at);
        const QRect around(int(s.x) - 45, int(s.y) - 45, 91, 91);
        return std::pair{ringPixels(img, around), ringPixels(img) - ringPixels(img, around)};
    };
    const double halves[] = {100, 1000, 10000, 100000};
    for (const View& v : shown)
        for (double half : halves) {
            SCOPED_TRACE(std::string(v.name) + " " + std::to_string(half));
            EXPECT_EQ(look(v, half, "before"), (std::pair{0, 0}));
        }
    d->Chontheotennut("2");
    ASSERT_TRUE(model().MangNut[1].select);
    for (const View& v : shown)
        for (double half : halves) {
            SCOPED_TRACE(std::string(v.name) + " " + std::to_string(half));
            const auto [near, far] = look(v, half, "selected");
            EXPECT_GE(near, 75);
            EXPECT_EQ(far, 0);
        }
    d->Huychon(true);
    for (const View& v : shown) {
        SCOPED_TRACE(v.name);
        EXPECT_EQ(look(v, 1000, "cleared"), (std::pair{0, 0}));
    }
}

} // namespace
} // namespace kp::test
