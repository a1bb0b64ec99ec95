// The two model views in a plain window, fed by the project reader through the view hooks.

#include "KpBuildPaths.h"
#include "ViewFixture.h"

#include "app/project/io/ProjectReader.h"
#include "app/project/io/ProjectWriter.h"
#include "app/view/ModelViews.h"
#include "platform/cad/view/CadView.h"

#include "../project/ProjectDbFixture.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>

#include <cstdlib>
#include <filesystem>

namespace kp::test {
namespace {

// Both tests write the sample frame to a project file and read it back with DocCongTrinh, so the
// views are filled by the reader calling ModelViewHooks, not by direct calls on the view object.
class TestWindow : public DbTest {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_window";
        static char* argv[] = {name, nullptr};
        // Qt allows one QApplication per process, so an instance that exists already is kept. It
        // refers to argc and argv for as long as it lives, which is why they are static.
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    // The sample frame written into a copy of the project template.
    std::string savedFrame() {
        const std::filesystem::path tpl = std::filesystem::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb";
        const std::string p = path("khung_cache_mem");
        // copy_file does not overwrite by default: it throws if the target exists, so each call
        // needs a path that is still free.
        std::filesystem::copy_file(tpl, p);
        ProjectTables s;
        s.CongTrinh.DVGocDai = s.CongTrinh.DVMoiDai = "m";
        s.CongTrinh.DVGocLuc = s.CongTrinh.DVMoiLuc = "Ton";
        khungMau(s);
        EXPECT_TRUE(GhiCongTrinh(s, p, WriterSettings{}));
        return p;
    }
    ReaderSettings settings(ProjectReaderHooks* hooks) {
        ReaderSettings r;
        r.TepHeThong = (std::filesystem::path(KP_BINARY_DIR) / "Templates" / "HeThong.mdb").string();
        r.TextHeight = 250;
        r.hooks = hooks;
        return r;
    }
};

// Pixels that differ from the background.
int inked(const QImage& img, QColor background) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) != background) ++n;
    return n;
}

TEST_F(TestWindow, ProjectReadThroughTheHooksIsShownIn3D) {
    ProjectTables project;
    RecordingViewHost host;
    ModelViews views(project, host);
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(&views.form3D());
    layout->addWidget(&views.form2D());
    window.resize(1400, 500);
    window.show();
    // Runs the show and layout events, so that the views have their real size before the reader
    // draws into them.
    QApplication::processEvents();

    ModelViewHooks hooks(views);
    ASSERT_TRUE(DocCongTrinh(project, savedFrame(), false, settings(&hooks)));
    ASSERT_NE(views.DoHoa(), nullptr);
    const cad::Document& d3 = views.form3D().view().document();
    EXPECT_EQ(count(d3, "Thanh", "VDLINE"), 16);
    EXPECT_EQ(count(d3, "Nut", "VDRECT"), 12);
    // One name for each of the four axes: 1, 2, A and B.
    EXPECT_EQ(count(d3, "TextKT", "VDTEXT"), 4);
    EXPECT_EQ(count(d3, "Dimension", "VDDIMENSION"), 2);
    EXPECT_EQ(count(d3, "LKCung"), 12);
    EXPECT_EQ(count(d3, "Boundary"), 1);
    EXPECT_EQ(host.statusText(1), "Số thanh: 16, Số nút: 12, Số tấm: 0");
    EXPECT_TRUE(host.checkedItems.at("miTrangThaiChuotBt"));
    // The brackets take the name of the load case. The sample frame defines none, so they stay
    // empty.
    EXPECT_EQ(views.form3D().windowTitle().toStdString(), "Hiển thị không gian 3D-[]");

    // the model's extents in drawing units lie inside the document's
    const cad::Extents e = d3.extents();
    // The project is in metres and the drawing in millimetres, so the last axes at 6 m and 5 m and
    // the top level at 7 m become 6000, 5000 and 7000. Axis symbols may reach further, hence
    // bounds and not equalities.
    EXPECT_LE(e.min.x, 0);
    EXPECT_GE(e.max.x, 6000);
    EXPECT_LE(e.min.y, 0);
    EXPECT_GE(e.max.y, 5000);
    EXPECT_LE(e.min.z, 0);
    EXPECT_GE(e.max.z, 7000);

    QApplication::processEvents();
    const QImage img = views.form3D().grab().toImage();
    EXPECT_GT(inked(img, views.form3D().view().renderOptions().background), 500);
    // Pictures are saved only when the variable is set, and no check depends on them.
    if (const char* dir = std::getenv("KP_GRAB_DIR")) {
        img.save(QString::fromLocal8Bit(dir) + "/view3d.png");
        window.grab().save(QString::fromLocal8Bit(dir) + "/test_window.png");
    }

    const double before = views.Vdraw3D().viewport().scale();
    views.DoHoa()->ZoomIn3D();
    // One step multiplies the scale by 1.1. The tolerance is relative because the scale depends on
    // the window size and the drawing.
    EXPECT_NEAR(views.Vdraw3D().viewport().scale(), 1.1 * before, 1e-9 * before);
}

TEST_F(TestWindow, ClosingTheProjectRestoresTheCaptions) {
    ProjectTables project;
    RecordingViewHost host;
    ModelViews views(project, host);
    ModelViewHooks hooks(views);
    ASSERT_TRUE(DocCongTrinh(project, savedFrame(), false, settings(&hooks)));
    // Before this the 3D caption carries a bracketed suffix, as the test above shows; closing has
    // to remove it.
    views.close();
    EXPECT_EQ(views.form3D().windowTitle().toStdString(), "Hiển thị không gian 3D");
    EXPECT_EQ(views.form2D().windowTitle().toStdString(), "Hiển thị không gian 2D");
}

} // namespace
} // namespace kp::test
