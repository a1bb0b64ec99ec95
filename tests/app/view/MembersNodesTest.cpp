/*
 * Checks how members and nodes of the model become entities in the two documents. The tests fill
 * the model's arrays by hand, choose a plane through Cp where the 2D view needs one, call a draw
 * method and read the result back by layer and kind. Draw calls take an index into the array,
 * while labels and extra data carry the element's own number.
 */
#include "ViewFixture.h"

#include "platform/ui/RecordingNotifier.h"

namespace kp::test {
namespace {

// The constructor runs InitGraPhic, so the layers exist before a test body draws on them. A new
// fixture is built for each test, so no drawing is carried over.
class MembersNodes : public ViewFixture {
protected:
    MembersNodes() { doHoa->InitGraPhic(); }
    const cad::LineData& line(const cad::Document& d, int i = 0) {
        // at() throws when fewer lines were drawn than asked for, which fails the test instead of
        // reading past the end.
        return *on(d, "Thanh", "VDLINE").at(static_cast<size_t>(i))->as<cad::LineData>();
    }
};

// Metres become millimetres, so 3.6004 gives 3600.4. The 3D line ends at the whole 3600 and the
// plane line keeps the fraction. In the XZ plane the model's z becomes the drawing's y, here 3200.
TEST_F(MembersNodes, ThreeDLinesAreRoundedAndPlaneLinesAreNot) {
    model().MangTrucY = {truc(0)};
    model().MangNut = {nut(1, 0, 0, 0), nut(2, 3.6004, 0, 3.2)};
    model().MangThanh = {thanh(7, 1, 2, 0)};
    doHoa->DrawOneFrame(vd3D, 0, false);
    EXPECT_EQ(line(doc3D()).start, (cad::Point3{0, 0, 0}));
    EXPECT_EQ(line(doc3D()).end, (cad::Point3{3600, 0, 3200}));
    const cad::Entity& e = *on(doc3D(), "Thanh").front();
    EXPECT_EQ(e.label, "7");
    EXPECT_EQ(e.color, 0);
    doHoa->Cp = {"XZ", 0, 0, 0};
    doHoa->DrawOneFrame(vd2D, 0, true);
    EXPECT_NEAR(line(doc2D()).end.x, 3600.4, 1e-9);
    EXPECT_NEAR(line(doc2D()).end.y, 3200, 1e-9);
}

// A scale of 1 lets the halves reach the rounding as they are: 2.5 goes to 2 and 3.5 to 4.
// Rounding halves upwards would give 3 for the first.
TEST_F(MembersNodes, HalvesGoToTheEvenNeighbour) {
    project.HS.HSmm = 1;
    model().MangNut = {nut(1, 2.5, 0, 0), nut(2, 3.5, 0, 0)};
    model().MangThanh = {thanh(1, 1, 2)};
    doHoa->DrawOneFrame(vd3D, 0, false);
    EXPECT_EQ(line(doc3D()).start.x, 2);
    EXPECT_EQ(line(doc3D()).end.x, 4);
}

// One member lacks its end node and the other its start node, so both lookups are covered.
TEST_F(MembersNodes, MemberWithAMissingEndNodeIsSkipped) {
    model().MangNut = {nut(1, 0, 0, 0)};
    model().MangThanh = {thanh(1, 1, 9), thanh(2, 9, 1)};
    doHoa->DrawAllFrame(vd3D);
    doHoa->DrawOneFrame(vd2D, 1, true);
    EXPECT_EQ(doc3D().count(), 0);
    EXPECT_EQ(doc2D().count(), 0);
}

// DrawOneFrame reports a bad index through the notifier and returns normally. The recorder is
// declared before its guard so that it outlives it.
TEST_F(MembersNodes, FailureShowsTheIndexAsTheWholeText) {
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    doHoa->DrawOneFrame(vd3D, 4, false); // no such member
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text, "4");
}

// Drawing all members into the 3D view empties the 2D document as well. The member with Show 'K'
// is left out, which leaves one entity.
TEST_F(MembersNodes, DrawAllFrameLeavesNothingEarlierInEitherDocument) {
    doc2D().addLine({0, 0, 0}, {1, 1, 0});
    doc3D().addCircle({0, 0, 0}, 5);
    model().MangNut = {nut(1, 0, 0, 0), nut(2, 1, 0, 0), nut(3, 2, 0, 0)};
    model().MangThanh = {thanh(1, 1, 2), thanh(2, 2, 3)};
    model().MangThanh[1].Show = 'K';
    doHoa->DrawAllFrame(vd3D);
    EXPECT_EQ(doc2D().count(), 0);
    ASSERT_EQ(doc3D().count(), 1);
    EXPECT_EQ(doc3D().item(0).label, "1");
}

// The last number of Cp picks the storey at 3.0. A node 0.9 mm above it is drawn and one 1.1 mm
// above it is not.
TEST_F(MembersNodes, PlanNodeWithinOneMillimetreOfTheStorey) {
    model().MangTang = {tang(0), tang(3.0)};
    model().MangNut = {nut(1, 1, 1, 3.0009), nut(2, 2, 1, 3.0011)};
    doHoa->Cp = {"XY", 0, 0, 1};
    doHoa->DrawAllJoint(1);
    const auto sq = on(doc2D(), "Nut", "VDRECT");
    ASSERT_EQ(sq.size(), 1u);
    EXPECT_EQ(sq[0]->xdata.find("TenNut")->asInt(), 1);
    EXPECT_EQ(sq[0]->xdata.find("TenNut")->code, cad::XDataCode::Int32);
    const auto& r = *sq[0]->as<cad::RectData>();
    const double s = 0.2 * 1000 / 2; // CaoChu x HSmm / 2
    EXPECT_NEAR(r.width, s, 1e-9);
    // The corner lies half a side before the node, which centres the square: 1000 - 50 = 950 for a
    // side of 100.
    EXPECT_NEAR(r.corner.x, 1000 - s / 2, 1e-9);
    EXPECT_EQ(sq[0]->fill.style, cad::FillStyle::Solid);
    EXPECT_EQ(sq[0]->fill.color, 3);
    EXPECT_EQ(sq[0]->color, 0);
}

// Drawing a node again adds a second square but replaces its selection marker, so two squares
// stand beside one marker.
TEST_F(MembersNodes, SelectedNodeKeepsOneMarkerWhenDrawnAgain) {
    model().MangTrucY = {truc(0)};
    model().MangNut = {nut(4, 2, 0, 1)};
    model().MangNut[0].select = true;
    doHoa->Cp = {"XZ", 0, 0, 0};
    doHoa->DrawOneJoint(1, 0);
    doHoa->DrawOneJoint(1, 0);
    const auto sq = on(doc2D(), "Nut", "VDRECT");
    ASSERT_EQ(sq.size(), 2u);
    EXPECT_EQ(sq[1]->color, 3);
    const auto marks = on(doc2D(), "Temp", "VDPOINT");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->label, "4");
    EXPECT_EQ(marks[0]->as<cad::PointData>()->position, (cad::Point3{2000, 1000, 0}));
    // the 3D view shows no selection
    doHoa->DrawOneJoint(0, 0);
    const auto sq3 = on(doc3D(), "Nut", "VDRECT");
    ASSERT_EQ(sq3.size(), 1u);
    EXPECT_EQ(sq3[0]->color, 0);
    // In 3D the corner lies 5 before the node in x and y, at the node's own height.
    EXPECT_EQ(sq3[0]->as<cad::RectData>()->corner, (cad::Point3{1995, -5, 1000}));
    EXPECT_EQ(count(doc3D(), "Temp"), 0);
}

// DrawAllJoint skips the hidden and the virtual node, and DrawOneJoint skips the hidden one even
// when asked for it by index. Setting ShowNutAo lets the virtual node through, raising the count
// from 1 to 2.
TEST_F(MembersNodes, HiddenAndVirtualNodesAreNotDrawn) {
    model().MangNut = {nut(1, 0, 0, 0), nut(2, 1, 0, 0), nut(3, 2, 0, 0)};
    model().MangNut[0].show = 'K';
    model().MangNut[1].NutAo = true;
    doHoa->DrawAllJoint(0);
    doHoa->DrawOneJoint(0, 0);
    ASSERT_EQ(count(doc3D(), "Nut"), 1);
    doHoa->ShowNutAo = true;
    doHoa->DrawOneJoint(0, 1);
    EXPECT_EQ(count(doc3D(), "Nut"), 2);
}

// The lookups turn a number into an array index: two nodes numbered 5 give index 0, and a number
// not found gives -1, which must not be used as an index.
TEST_F(MembersNodes, NameLookupsTakeTheFirstMatch) {
    model().MangNut = {nut(5, 0, 0, 0), nut(5, 1, 0, 0)};
    EXPECT_EQ(doHoa->LayTTNut(5), 0);
    EXPECT_EQ(doHoa->LayTTNut(6), -1);
    model().MangThanh = {thanh(3, 5, 5), thanh(8, 5, 5)};
    EXPECT_EQ(doHoa->LayTTThanh(8), 1);
    model().MangTam.resize(2);
    model().MangTam[1].Ten = 4;
    EXPECT_EQ(doHoa->LayTTTam(4), 1);
    EXPECT_EQ(doHoa->LayTTMong(1), -1);
}

// Nodes below the level count as well as those on it, with 1 mm to spare: 3.0005 is taken and
// 3.002 is not. Heights are dropped, so points lie at z 0.
TEST_F(MembersNodes, PointsAtOrBelowALevel) {
    model().MangNut = {nut(1, 1, 2, 0), nut(2, 1, 2, 3.0005), nut(3, 1, 2, 3.002)};
    doHoa->VeGoi(3.0);
    const auto pts = on(doc2D(), "Goi", "VDPOINT");
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(pts[0]->as<cad::PointData>()->position, (cad::Point3{1000, 2000, 0}));
    EXPECT_DOUBLE_EQ(doc2D().pointDisplaySize, 200);
}

} // namespace
} // namespace kp::test
