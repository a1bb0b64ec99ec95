/*
 * Builds the sample frame in code, runs the view object's 3D commands on it and reads back the
 * entities, captions and current plane. Every test starts with the grid limits computed and the
 * graphics initialised, but with nothing drawn by the test itself. Drawing coordinates are model
 * coordinates times HSmm, which is 1000 here. The plane rectangle tests set Cp, show or move the
 * rectangle, then find it through the handle CyanRect. The limits are stored values, so tests that
 * need them to follow changed axes or storeys call LimitKhongGian again before drawing.
 */
#include "ViewFixture.h"

#include <algorithm>

namespace kp::test {
namespace {

class View3D : public ViewFixture {
protected:
    View3D() {
        buildFrame();
        project.CongTrinh.DVGocLuc = "Ton";
        project.CongTrinh.DVGocDai = "m";
        // The limits are taken from the axes and storeys, so the frame has to be in the model
        // before this call.
        doHoa->LimitKhongGian();
        doHoa->InitGraPhic();
    }
    const cad::PolylineData& rect() {
        // Looked up by handle on each call, because a redraw replaces the entity. The returned
        // reference therefore holds only until the next command that draws the rectangle.
        const cad::Entity* e = doc3D().find(doHoa->CyanRect);
        EXPECT_NE(e, nullptr);
        EXPECT_EQ(e->layer, "Boundary");
        return *e->as<cad::PolylineData>();
    }
};

TEST_F(View3D, TwoStoreyFrameCounts) {
    ASSERT_EQ(doHoa->Create3DView(), kViewOk);
    EXPECT_EQ(count(doc3D(), "Thanh", "VDLINE"), 16);
    EXPECT_EQ(count(doc3D(), "Nut", "VDRECT"), 12);
    EXPECT_EQ(count(doc3D(), "Truc_kien_truc"), 8); // four leaders and four circles
    EXPECT_EQ(count(doc3D(), "TextKT", "VDTEXT"), 4);
    EXPECT_EQ(count(doc3D(), "Dimension", "VDDIMENSION"), 2);
    EXPECT_EQ(count(doc3D(), "LKCung"), 12); // four fixed feet: two polylines and a line each
    EXPECT_EQ(count(doc3D(), "Boundary"), 1);
    // the elevation "XZ" at Y axis 0 holds two of the feet
    EXPECT_EQ(count(doc2D(), "LKCung", "VDLINE"), 4);
    // These four support lines are all there is: building the 3D view draws no members or axes in
    // the 2D document.
    EXPECT_EQ(doc2D().count(), 4);
    EXPECT_TRUE(vd3D.axisIcon);
    // All three flags are set for this frame of 16 members; OneMemberLeavesTheProjectFlags covers
    // the case where they stay clear.
    EXPECT_TRUE(project.CongTrinh.Flag.SLCK && project.CongTrinh.Flag.SLLTK && project.CongTrinh.Flag.FlgDaganTK);
    EXPECT_DOUBLE_EQ(project.HS.Force, 1.0);
    EXPECT_DOUBLE_EQ(project.HS.Length, 1.0);
}

// A project whose text height is still 0 (one just opened, whose 2D view has not been drawn yet) gets the
// default height first: the 3D view's axis bubbles and names are drawn at their size, not as points.
TEST_F(View3D, AProjectWithoutATextHeightGetsBubblesOfTheDefaultSize) {
    project.CongTrinh.CaoChu = 0;
    ASSERT_EQ(doHoa->Create3DView(), kViewOk);
    EXPECT_DOUBLE_EQ(project.CongTrinh.CaoChu, 0.1875);
    const auto circles = on(doc3D(), "Truc_kien_truc", "VDCIRCLE");
    ASSERT_EQ(circles.size(), 4u);
    // The default 0.1875 m is 187.5 drawing units. Names in the 3D view are twice that, 375, and
    // the bubble radius is 0.9 of the name height, 337.5.
    for (const cad::Entity* c : circles) EXPECT_DOUBLE_EQ(c->as<cad::CircleData>()->radius, 0.9 * 2 * 187.5);
    for (const cad::Entity* t : on(doc3D(), "TextKT", "VDTEXT"))
        EXPECT_DOUBLE_EQ(t->as<cad::TextData>()->height, 2 * 187.5);
}

// The view made again shows the frame itself, wherever it stands: a frame at site coordinates (587 km east,
// 1,168 km north) fills the view as the same frame at the origin does, not as a point beside the origin.
TEST_F(View3D, AFrameAtSiteCoordinatesFillsTheViewAsAtTheOrigin) {
    // Rebuilds the view and returns the part of the screen the members take, as the larger of the
    // width and height ratios. Measured in screen coordinates, the result can be compared between
    // models that stand in different places.
    const auto share = [this] {
        EXPECT_EQ(doHoa->Create3DView(), kViewOk);
        cad::Extents s;
        for (const cad::Entity* e : on(doc3D(), "Thanh", "VDLINE")) {
            const auto* l = e->as<cad::LineData>();
            s.add(vd3D.viewport().toScreen(l->start));
            s.add(vd3D.viewport().toScreen(l->end));
        }
        return std::max(s.width() / vd3D.viewport().screenWidth(), s.height() / vd3D.viewport().screenHeight());
    };
    const double atOrigin = share();
    // Without this check two views that both show the frame as a dot would also agree.
    EXPECT_GT(atOrigin, 0.5);
    // Nodes and axes move by the same offsets, so the frame stays on its grid. The limits come
    // from the axes and are computed again before the second measurement.
    for (T3DPoint& n : model().MangNut) {
        n.x += 587000;
        n.y += 1168000;
    }
    for (KTrucKT& x : model().MangTrucX) x.ToaDo += 587000;
    for (KTrucKT& y : model().MangTrucY) y.ToaDo += 1168000;
    doHoa->LimitKhongGian();
    EXPECT_NEAR(share(), atOrigin, 1e-3);
}

TEST_F(View3D, RebuildingLeavesNoEarlierEntity) {
    doHoa->Create3DView();
    const int n = doc3D().count();
    doHoa->Create3DView();
    EXPECT_EQ(doc3D().count(), n);
}

TEST_F(View3D, CaptionFollowsWhatTheViewShows) {
    model().DsTruongHopTai.resize(2);
    // Only the second load case has a name, so the caption also shows that host.thTai counts from
    // zero.
    model().DsTruongHopTai[1].Tentai = "HT";
    host.thTai = 1;
    doHoa->Create3DView();
    EXPECT_EQ(vd3D.caption(), "Hiển thị không gian 3D-[HT]");
    // The display mode chooses the suffix: the load case in the starting mode, nothing for the
    // plain scheme, and the two diagram names for internal forces.
    doHoa->HienThiSoDo3D = eTheHienSoDo::eSoDo;
    doHoa->Create3DView();
    EXPECT_EQ(vd3D.caption(), "Hiển thị không gian 3D");
    doHoa->HienThiSoDo3D = eTheHienSoDo::eNoiLuc;
    host.tenTHBieuDo = "TH1";
    host.tenNoiLucBieuDo = "Momen 3-3";
    doHoa->Create3DView();
    EXPECT_EQ(vd3D.caption(), "Hiển thị không gian 3D-[TH1]-[Momen 3-3]");
    doHoa->HienThiSoDo3D = eTheHienSoDo::eChuyenVi;
    doHoa->Create3DView();
    EXPECT_EQ(vd3D.caption(), "Hiển thị không gian 3D-[TH1]-[Momen 3-3]");
}

TEST_F(View3D, OneMemberLeavesTheProjectFlags) {
    model().MangThanh.resize(1);
    doHoa->Create3DView();
    EXPECT_FALSE(project.CongTrinh.Flag.SLCK || project.CongTrinh.Flag.SLLTK || project.CongTrinh.Flag.FlgDaganTK);
}

TEST_F(View3D, UnitWithoutMillimetreFactorDrawsNothing) {
    // A factor of 0 would collapse every coordinate to the origin. The call reports failure and
    // leaves the document empty.
    project.HS.HSmm = 0;
    EXPECT_EQ(doHoa->Create3DView(), kViewFailed);
    EXPECT_EQ(doc3D().count(), 0);
}

TEST_F(View3D, RectangleOfEachPlane) {
    // The numbers are indices of the X axis, Y axis and storey. The plane name decides which one
    // fixes the rectangle: the storey for XY, the X axis for YZ.
    doHoa->Cp = {"XY", 0, 0, 1};
    doHoa->ShowGreenRectangle(doHoa->Cp);
    EXPECT_EQ(rect().vertices.size(), 5u);
    // zero extents count as -1
    EXPECT_EQ(rect().vertices[0], (cad::Point3{-501, -501, 3500}));
    // The rectangle reaches 500 beyond the limits: -1 - 500 = -501 on the low side, 6000 + 500 =
    // 6500 and 5000 + 500 = 5500 on the high side. Storey 1 at 3.5 m gives z = 3500.
    EXPECT_EQ(rect().vertices[2], (cad::Point3{6500, 5500, 3500}));
    doHoa->Cp = {"YZ", 1, 0, 0};
    doHoa->ShowGreenRectangle(doHoa->Cp);
    // X axis 1 fixes x at 6000, and z runs up to 7000 + 500.
    EXPECT_EQ(rect().vertices[1], (cad::Point3{6000, -501, 7500}));
    EXPECT_EQ(count(doc3D(), "Boundary"), 1);
}

TEST_F(View3D, RectangleWithoutAMainXAxis) {
    for (KTrucKT& a : model().MangTrucX) a.TrucChinh = false;
    doHoa->LimitKhongGian();
    doHoa->Cp = {"XY", 0, 0, 0};
    doHoa->ShowGreenRectangle(doHoa->Cp);
    EXPECT_EQ(rect().vertices[0].x, -501);
    // With no main axis both X limits are 0 and count as -1, so the rectangle runs from -1 - 500
    // to -1 + 500.
    EXPECT_EQ(rect().vertices[1].x, 499);
}

TEST_F(View3D, MovingOverAxesStopsAtTheLastMainOneUnlessEveryAxisCounts) {
    // Axes 0 and 1 are main, 2 and 3 are not, so a move up from 1 stays there until the flag lets
    // secondary axes count.
    model().MangTrucY = {truc(0), truc(5), truc(6, false), truc(7, false)};
    doHoa->Cp = {"XZ", 0, 1, 0};
    doHoa->MoveUpGreenRectangle();
    EXPECT_EQ(doHoa->Cp.CposY, 1);
    doHoa->DichChuyenCaTrucChinhPhu = true;
    doHoa->MoveUpGreenRectangle();
    EXPECT_EQ(doHoa->Cp.CposY, 2);
    // The position is now on secondary axis 2. With the flag off, moving down still leaves it and
    // lands on main axis 1.
    doHoa->DichChuyenCaTrucChinhPhu = false;
    doHoa->MoveDownGreenRectangle();
    EXPECT_EQ(doHoa->Cp.CposY, 1);
    doHoa->MoveDownGreenRectangle();
    EXPECT_EQ(doHoa->Cp.CposY, 0);
}

TEST_F(View3D, MovingDownAtTheLowestStoreyStaysAndRedrawsTheRectangle) {
    doHoa->Cp = {"XY", 0, 0, 0};
    doHoa->ShowGreenRectangle(doHoa->Cp);
    const cad::Handle before = doHoa->CyanRect;
    doHoa->MoveDownGreenRectangle();
    EXPECT_EQ(doHoa->Cp.CposZ, 0);
    // A new handle shows that the rectangle was erased and drawn again although the index could
    // not go below 0.
    EXPECT_NE(doHoa->CyanRect, before);
    EXPECT_EQ(count(doc3D(), "Boundary"), 1);
    // Three moves over three levels: 0 to 1, 1 to 2, then held at 2.
    doHoa->MoveUpGreenRectangle();
    doHoa->MoveUpGreenRectangle();
    doHoa->MoveUpGreenRectangle();
    EXPECT_EQ(doHoa->Cp.CposZ, 2);
}

TEST_F(View3D, PlaneCommands) {
    // The plane commands change the plane and keep the indices: storey 2 gives z = 7000 for XY,
    // and X axis 1 gives x = 6000 for YZ.
    doHoa->Cp = {"XZ", 1, 1, 2};
    doHoa->ShowXYLpane();
    EXPECT_EQ(doHoa->ActiveCommand, "Chọn mặt phẳng XY");
    EXPECT_EQ(doHoa->Cp.Plane, "XY");
    EXPECT_EQ(doHoa->Cp.CposZ, 2);
    EXPECT_EQ(rect().vertices[0].z, 7000);
    doHoa->ShowYZLpane();
    EXPECT_EQ(doHoa->ActiveCommand, "Chọn mặt phẳng YZ");
    EXPECT_EQ(rect().vertices[0].x, 6000);
}

TEST_F(View3D, ModelOfMoreThan255StoreysIsShown) {
    model().MangTang.clear();
    for (int i = 0; i < 300; ++i) model().MangTang.push_back(tang(3.0 * i));
    doHoa->LimitKhongGian();
    doHoa->Cp = {"XY", 0, 0, 299};
    doHoa->ShowGreenRectangle(doHoa->Cp);
    // The last index is 299, and 299 x 3 m is 897 m. An index held in one byte would wrap to 299 -
    // 256 = 43.
    EXPECT_EQ(rect().vertices[0].z, 897000);
}

} // namespace
} // namespace kp::test
