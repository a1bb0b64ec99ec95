/*
 * Checks the angle helper and the helpers that each add one figure to a cad::Document and hand
 * back the new entity. The drawing tests start from an empty document, call a helper, and read the
 * result through as<...>(). A line takes its layer and color from the document's current settings,
 * while AddTextVaoLayer is given its layer by name. The polyline helpers refuse lists of unequal
 * length with a null pointer and leave the document's count as it was.
 */
#include "drawing/services/LenhVe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kp {
namespace {

TEST(TinhGocXoay, VerticalLinesGiveTheFixedValue) {
    EXPECT_EQ(TinhGocXoay(2, 0, 2, 5), 1.57);
    // A dx of 0.001 still counts as vertical. At 0.002 the computed angle, about 1.5704, is
    // returned, so it differs from the literal 1.57.
    EXPECT_EQ(TinhGocXoay(0, 0, 0.001, 5), 1.57);
    EXPECT_NE(TinhGocXoay(0, 0, 0.002, 5), 1.57);
    // Swapping the end points keeps the slope, since -1/-1 equals 1/1, so the angle has no
    // direction.
    EXPECT_DOUBLE_EQ(TinhGocXoay(0, 0, -1, -1), TinhGocXoay(0, 0, 1, 1));
    EXPECT_NEAR(TinhGocXoay(0, 0, 1, 1), std::atan(1.0), 1e-15);
    EXPECT_NEAR(TinhGocXoay(0, 0, 1, -1), -std::atan(1.0), 1e-15);
}

TEST(LenhVe, FiguresGoOnTheActiveLayer) {
    cad::Document d;
    d.setActiveLayer("Thanh");
    d.currentColor = 3;
    cad::Entity& l = cLenhVe::AddLine3D(d, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(l.layer, "Thanh");
    EXPECT_EQ(l.color, 3);
    EXPECT_EQ(l.as<cad::LineData>()->end, (cad::Point3{4, 5, 6}));
    EXPECT_EQ(cLenhVe::AddRect3D(d, 1, 2, 3, 10, -5).as<cad::RectData>()->height, -5);
    EXPECT_EQ(cLenhVe::AddEllipse3D(d, 1, 2, 3, 300, 150).as<cad::EllipseData>()->center, (cad::Point3{1, 2, 3}));
    EXPECT_EQ(cLenhVe::AddPoint2D(d, 7, 8).as<cad::PointData>()->position, (cad::Point3{7, 8, 0}));
    EXPECT_EQ(d.count(), 4);
}

TEST(LenhVe, Text3DLiesOnTheGround) {
    cad::Document d;
    const auto* t = cLenhVe::AddText3D(d, "A", 1, 2, 3).as<cad::TextData>();
    // The third number is the text height, not z.
    EXPECT_EQ(t->position, (cad::Point3{1, 2, 0}));
    EXPECT_EQ(t->height, 3);
}

TEST(LenhVe, TextOnANamedLayerEndsAtItsPoint) {
    cad::Document d;
    cad::Entity& e = cLenhVe::AddTextVaoLayer(d, "Cột C1", "TenCot", 1, 2, 3, 250);
    EXPECT_EQ(e.layer, "TenCot");
    // The call made the layer, and the lookup ignores letter case.
    ASSERT_NE(d.findLayer("TENCOT"), nullptr);
    const auto* t = e.as<cad::TextData>();
    EXPECT_EQ(t->position, (cad::Point3{1, 2, 3}));
    EXPECT_EQ(t->hAlign, cad::TextHAlign::Right);
    EXPECT_EQ(t->vAlign, cad::TextVAlign::Top);
}

TEST(LenhVe, PolylinesNeedListsOfOneLength) {
    cad::Document d;
    EXPECT_EQ(cLenhVe::AddPolyline2D(d, {0, 1}, {0}), nullptr);
    EXPECT_EQ(cLenhVe::AddPolyline3D(d, {0, 1}, {0, 1}, {0}), nullptr);
    EXPECT_EQ(d.count(), 0);
    // Two empty lists have equal length, so this is a valid polyline without vertices.
    cad::Entity* empty = cLenhVe::AddPolyline2D(d, {}, {});
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->as<cad::PolylineData>()->vertices.empty());
    cad::Entity* p = cLenhVe::AddPolyline3D(d, {0, 1}, {2, 3}, {4, 5});
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->as<cad::PolylineData>()->is3D);
    EXPECT_EQ(p->as<cad::PolylineData>()->vertices[1], (cad::Point3{1, 3, 5}));
}

TEST(LenhVe, PointsReadBack) {
    const cLenhVe::Diem3D p = cLenhVe::TaoDiem3D(1, 2, 3);
    double x = 9, y = 9, z = 9;
    // A null point leaves the outputs untouched, which the starting 9 shows.
    cLenhVe::LayToaDoDiem3D(nullptr, x, y, z);
    EXPECT_EQ(x, 9);
    cLenhVe::LayToaDoDiem3D(&p, x, y, z);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(z, 3);
}

} // namespace
} // namespace kp
