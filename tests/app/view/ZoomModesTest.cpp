/*
 * Runs the zoom, pan, orbit and line-input commands of doHoa and checks their effect on the two
 * views vd2D and vd3D. A test picks the active view through manHinh (2 for the 2D view, 1 for the
 * 3D view) and, for the mouse modes, sets Mouse_Act before calling VD_MouseAct. The result is read
 * from the viewport scale or from the name of the running command.
 */
#include "ViewFixture.h"

#include <algorithm>

namespace kp::test {
namespace {

class ZoomModes : public ViewFixture {};

// The share of the surface that the document's extents take in the wider direction.
double fillShare(DocumentView& v) {
    const cad::Extents e = v.document().extents();
    cad::Extents s;
    // In a turned 3D view any corner of the box can be the outermost one on screen, so all eight
    // are projected.
    for (double x : {e.min.x, e.max.x})
        for (double y : {e.min.y, e.max.y})
            for (double z : {e.min.z, e.max.z}) s.add(v.viewport().toScreen({x, y, z}));
    return std::max(s.width() / v.viewport().screenWidth(), s.height() / v.viewport().screenHeight());
}

TEST_F(ZoomModes, ExtentOfTheActive2DViewKeepsAMargin) {
    doc2D().addLine({0, 0, 0}, {6000, 3000, 0});
    manHinh = 2;
    doHoa->ZoomExtent();
    EXPECT_NEAR(fillShare(vd2D), 0.9, 1e-9);
    doc3D().addLine({0, 0, 0}, {6000, 3000, 4000});
    manHinh = 1;
    doHoa->ZoomExtent();
    EXPECT_NEAR(fillShare(vd3D), 1.0, 1e-9);
}

TEST_F(ZoomModes, ExtentWithNeitherViewActiveChangesNothing) {
    doc2D().addLine({0, 0, 0}, {6000, 3000, 0});
    const double scale = vd2D.viewport().scale();
    const cad::Point3 target = vd2D.viewport().target();
    doHoa->ZoomExtent();
    EXPECT_EQ(vd2D.viewport().scale(), scale);
    EXPECT_EQ(vd2D.viewport().target(), target);
}

TEST_F(ZoomModes, ScaleZooms) {
    const double s = vd3D.viewport().scale();
    doHoa->ZoomIn3D();
    EXPECT_NEAR(vd3D.viewport().scale(), 1.1 * s, 1e-12);
    EXPECT_EQ(doHoa->ActiveCommand, "Phóng to đối tượng");
    doHoa->ZoomOut();
    // The expected 2D scale is derived from s, which was read from the 3D view, so this holds only
    // while both views start at the same scale.
    EXPECT_NEAR(vd2D.viewport().scale(), 0.85 * s, 1e-12);
    EXPECT_EQ(doHoa->ActiveCommand, "Thu nhỏ đối tượng");
    doHoa->Orbit();
    EXPECT_EQ(vd3D.runningCommand(), "VROT");
    doHoa->ZoomWindows3D();
    EXPECT_EQ(vd3D.runningCommand(), "W");
}

TEST_F(ZoomModes, MouseModeWaitsForTheDocuments) {
    manHinh = 2;
    doHoa->Mouse_Act = eMouseAction::eMZoomPan;
    doHoa->VD_MouseAct();
    EXPECT_FALSE(vd2D.isCommandRunning());
    doHoa->InitGraPhic(); // makes the 3D view the active one
    manHinh = 0;
    doHoa->VD_MouseAct();
    EXPECT_FALSE(vd2D.isCommandRunning() || vd3D.isCommandRunning());
    manHinh = 2;
    doHoa->VD_MouseAct();
    EXPECT_EQ(vd2D.runningCommand(), "PAN");
}

TEST_F(ZoomModes, AddingMembersCancelsTheRunningCommandAndStartsLineInput) {
    doHoa->InitGraPhic();
    manHinh = 2;
    // Both views get a running command first, so the test also shows that the inactive 3D view is
    // cancelled.
    vd2D.startPan();
    vd3D.zoom("W");
    doHoa->DiemDau = doHoa->DiemCuoi = true;
    doHoa->Mouse_Act = eMouseAction::eMaddFra;
    doHoa->VD_MouseAct();
    EXPECT_EQ(vd2D.runningCommand(), "LINE");
    EXPECT_FALSE(vd3D.isCommandRunning());
    EXPECT_FALSE(doHoa->DiemDau || doHoa->DiemCuoi);
    manHinh = 1;
    doHoa->Mouse_Act = eMouseAction::eMZoomWin;
    doHoa->VD_MouseAct();
    EXPECT_EQ(vd3D.runningCommand(), "W");
}

} // namespace
} // namespace kp::test
