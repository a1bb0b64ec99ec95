#include "platform/cad/model/Document.h"
#include "platform/cad/render/Viewport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

namespace cad {
namespace {

constexpr double kPixelTol = 1e-6; // pixels
constexpr double kModelTol = 1e-6; // drawing units

// A plan 6000 x 3000 with a bubble of radius 300 at its lower left corner.
Document knownDrawing() {
    Document doc;
    doc.addLine({0, 0, 0}, {6000, 0, 0});
    doc.addLine({6000, 0, 0}, {6000, 3000, 0});
    doc.addCircle({0, 0, 0}, 300);
    return doc;
}

TEST(CadViewport, ZoomExtentsFitsTheDrawing) {
    const Document doc = knownDrawing();
    Viewport vp;
    vp.setScreenSize(800, 600);
    vp.zoomExtents(doc.extents()); // box -300..6000 x -300..3000
    EXPECT_NEAR(vp.scale(), 800.0 / 6300.0, 1e-12);
    const Point3 ll = vp.toScreen({-300, -300, 0}), ur = vp.toScreen({6000, 3000, 0});
    EXPECT_NEAR(ll.x, 0, kPixelTol);
    EXPECT_NEAR(ur.x, 800, kPixelTol);
    EXPECT_NEAR((ll.y + ur.y) / 2, 300, kPixelTol); // centred vertically
    EXPECT_NEAR(ll.y - ur.y, 3300 * 800.0 / 6300.0, kPixelTol);

    vp.zoomScale(0.9); // the margin the 2D view keeps after "E"
    EXPECT_NEAR(vp.toScreen({-300, -300, 0}).x, 40, kPixelTol);
    const Point3 back = vp.toModel(400, 300);
    EXPECT_NEAR(back.x, 2850, kModelTol);
    EXPECT_NEAR(back.y, 1350, kModelTol);
}

TEST(CadViewport, ZoomAllWindowPanAndWheel) {
    const Document doc = knownDrawing();
    Viewport vp;
    vp.setScreenSize(1000, 500);
    Extents far;
    far.add({1000, 1000, 0});
    far.add({2000, 1500, 0});
    vp.zoomAll(far); // with the origin: 0..2000 x 0..1500
    EXPECT_NEAR(vp.scale(), 500.0 / 1500.0, 1e-12);
    vp.zoomWindow({0, 0, 0}, {100, 50, 0});
    EXPECT_NEAR(vp.scale(), 10.0, 1e-12);
    const Point3 before = vp.toModel(100, 100);
    vp.zoomAt(1.1, 100, 100);
    const Point3 after = vp.toModel(100, 100);
    EXPECT_NEAR(after.x, before.x, kModelTol);
    EXPECT_NEAR(after.y, before.y, kModelTol);
    const Point3 s0 = vp.toScreen({50, 25, 0});
    vp.pan(30, -20);
    const Point3 s1 = vp.toScreen({50, 25, 0});
    EXPECT_NEAR(s1.x - s0.x, 30, kPixelTol);
    EXPECT_NEAR(s1.y - s0.y, -20, kPixelTol);
}

// Pans by whole pixels move every point shown by exactly those pixels where the painter places it to a 64th of a
// pixel (a picture moved by them has the pixels of one drawn afresh), over many steps one way and back, at a scale
// no binary fraction gives; a zoom, a new direction or a new target after a pan keep the view panned to.
TEST(CadViewport, PansByWholePixelsMoveEveryPointByExactlyThem) {
    Viewport vp;
    vp.setScreenSize(400, 300);
    vp.setScale(1.3);
    vp.setTarget({100, 300, 0});
    std::vector<Point3> points;
    for (int i = 0; i <= 40; ++i)
        for (int j = 0; j <= 40; ++j) points.push_back({i * 50.0 - 250, j * 50.0 + 300, 0});
    std::vector<Point3> first;
    for (const Point3& p : points) first.push_back(vp.toScreen(p));
    const int steps[][2] = {{9, 0}, {1, 0}, {23, 5}, {4, 0}, {9, -7}, {17, 0}, {2, 1}, {9, 0}, {30, -12}, {5, 0}};
    int whole = 0, otherwise = 0; // places at whole 64ths of a pixel met, and of them moved otherwise
    for (int back = 0; back < 2; ++back)
        for (int k = 0; k < 10; ++k) {
            const int dx = back ? -steps[9 - k][0] : steps[k][0], dy = back ? -steps[9 - k][1] : steps[k][1];
            std::vector<Point3> before;
            for (const Point3& p : points) before.push_back(vp.toScreen(p));
            vp.pan(dx, dy);
            for (std::size_t i = 0; i < points.size(); ++i) {
                const Point3 now = vp.toScreen(points[i]);
                for (const auto& [was, is, d] : {std::tuple{before[i].x, now.x, dx}, std::tuple{before[i].y, now.y, dy}}) {
                    EXPECT_NEAR(is - was, d, kPixelTol);
                    if (was * 64 != std::floor(was * 64)) continue;
                    ++whole;
                    otherwise += is != was + d;
                }
            }
        }
    EXPECT_GT(whole, 100);
    EXPECT_EQ(otherwise, 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point3 now = vp.toScreen(points[i]);
        EXPECT_EQ(now.x, first[i].x) << "back where it was";
        EXPECT_EQ(now.y, first[i].y) << "back where it was";
    }
    // After a pan, the view's other changes start from the view panned to.
    vp.pan(40, -30);
    const Point3 middle = vp.toModel(200, 150);
    EXPECT_NEAR(vp.target().x, middle.x, kModelTol);
    EXPECT_NEAR(vp.target().y, middle.y, kModelTol);
    const Point3 under = vp.toModel(120, 80);
    vp.zoomAt(1.1, 120, 80);
    EXPECT_NEAR(vp.toModel(120, 80).x, under.x, kModelTol);
    EXPECT_NEAR(vp.toModel(120, 80).y, under.y, kModelTol);
    vp.pan(-7, 3);
    const Point3 target = vp.target();
    vp.setPreset("VISW");
    EXPECT_NEAR(vp.target().x, target.x, kModelTol);
    EXPECT_NEAR(vp.target().y, target.y, kModelTol);
    vp.pan(5, 5);
    vp.setTarget({1, 2, 0});
    EXPECT_NEAR(vp.toScreen({1, 2, 0}).x, 200, kPixelTol);
    EXPECT_NEAR(vp.toScreen({1, 2, 0}).y, 150, kPixelTol);
}

TEST(CadViewport, PresetsAndOrbit) {
    Viewport vp;
    vp.setScreenSize(800, 600);
    ASSERT_TRUE(vp.setPreset("VISW"));
    // Looking from the south-west: +x runs right and up the screen, +y left and up, +z straight up.
    const Point3 o = vp.toScreen({0, 0, 0}), x = vp.toScreen({1, 0, 0}), y = vp.toScreen({0, 1, 0}),
                 z = vp.toScreen({0, 0, 1});
    EXPECT_GT(x.x, o.x);
    EXPECT_LT(x.y, o.y);
    EXPECT_LT(y.x, o.x);
    EXPECT_LT(y.y, o.y);
    EXPECT_NEAR(z.x, o.x, kPixelTol);
    EXPECT_LT(z.y, o.y);
    ASSERT_TRUE(vp.setPreset("VISE"));
    // From the south-east: +x runs right and down, +y right and up.
    EXPECT_GT(vp.toScreen({1, 0, 0}).x, vp.toScreen({0, 0, 0}).x);
    EXPECT_GT(vp.toScreen({1, 0, 0}).y, vp.toScreen({0, 0, 0}).y);
    EXPECT_GT(vp.toScreen({0, 1, 0}).x, vp.toScreen({0, 0, 0}).x);
    EXPECT_FALSE(vp.setPreset("VXYZ"));

    // A 3D box fits after "E" in an isometric view: every corner on screen.
    Extents box;
    box.add({0, 0, 0});
    box.add({6000, 4000, 9000});
    vp.zoomExtents(box);
    for (int i = 0; i < 8; ++i) {
        const Point3 s = vp.toScreen({(i & 1) ? 6000.0 : 0.0, (i & 2) ? 4000.0 : 0.0, (i & 4) ? 9000.0 : 0.0});
        EXPECT_GE(s.x, -kPixelTol);
        EXPECT_LE(s.x, 800 + kPixelTol);
        EXPECT_GE(s.y, -kPixelTol);
        EXPECT_LE(s.y, 600 + kPixelTol);
    }
    ASSERT_TRUE(vp.setPreset("VTOP"));
    EXPECT_TRUE(vp.isPlanView());
    vp.orbit(0.0, -0.5);
    EXPECT_FALSE(vp.isPlanView());
    EXPECT_NEAR(length(vp.viewDirection()), 1.0, 1e-12);
}

TEST(CadViewport, ZoomToABoxWithoutAMiddleKeepsTheView) {
    Document doc = knownDrawing();
    doc.addLine({0, 0, 0}, {std::numeric_limits<double>::infinity(), 0, 0});
    Viewport vp;
    vp.setScreenSize(800, 600);
    vp.zoomExtents(knownDrawing().extents());
    const Point3 before = vp.toScreen({6000, 3000, 0});
    vp.zoomExtents(doc.extents());
    const Point3 after = vp.toScreen({6000, 3000, 0});
    EXPECT_NEAR(after.x, before.x, kPixelTol);
    EXPECT_NEAR(after.y, before.y, kPixelTol);
    Extents both;
    both.add({-std::numeric_limits<double>::infinity(), 0, 0});
    both.add({std::numeric_limits<double>::infinity(), 1, 0});
    vp.zoomWindow(both.min, both.max);
    EXPECT_TRUE(std::isfinite(vp.toScreen({0, 0, 0}).x));
}

} // namespace
} // namespace cad
