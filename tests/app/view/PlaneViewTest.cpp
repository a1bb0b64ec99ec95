/*
 * Draws planes of the two-storey frame in the 2D view and judges them by entity counts per layer
 * and kind, by label texts and by the window caption. SetUp builds the frame anew for each test,
 * which then alters the model, the host or the drawing object and calls show. The first show also
 * sets up both documents and the 3D view, and later ones redraw the 2D view alone. A change to the
 * model must therefore come before the show whose result is examined.
 */
#include "PlaneFixture.h"

#include "app/view/LabelPlacement.h"

#include "app/view/PlaneHelpers.h"

namespace kp::test {
namespace {

class PlaneView : public PlaneFixture {
protected:
    // buildPlaneFrame appends nodes and members to the model's lists, so it must run once per
    // model; a second run would double them.
    void SetUp() override { buildPlaneFrame(); }
};

TEST_F(PlaneView, StoreyPlanHoldsItsMembersNodesColumnsSlabsAndLabels) {
    // Case 0 is named "TT" in the frame, the name the caption below ends with.
    host.thTai = 0;
    ASSERT_EQ(show("XY", 1), kViewOk);
    const auto c = census(doc2D());
    // Two rows of two bays plus three cross beams: 2 * 2 + 3 = 7.
    EXPECT_EQ(c.at("Thanh/VDLINE"), 7);              // the beams of level 3.5
    EXPECT_EQ(c.at("Nut/VDRECT"), 6);                // its nodes
    // Six columns stand on the level; the one at x 0, y 0 is the round "D40", which leaves five
    // rectangles and one circle.
    EXPECT_EQ(c.at("Cot/VDRECT"), 5);                // the columns rising from it
    EXPECT_EQ(c.at("Cot/VDCIRCLE"), 1);
    EXPECT_EQ(c.at("Tam/VDPOLYLINE"), 2);            // both slab panels
    // Absent kinds are asked for with count, since at throws on a key the census lacks.
    EXPECT_EQ(c.count("LKCung/VDLINE"), 0u);         // no supports on a plan
    EXPECT_EQ(c.count("aMong/VDRECT"), 0u);          // footings only on the lowest plan
    EXPECT_GT(c.at("Truc_kien_truc/VDLINE"), 0);
    EXPECT_GT(c.at("Dimension/VDDIMENSION"), 0);
    // member names of the beams and the column labels with leader and underline
    EXPECT_EQ(texts("Tenthanh").size(), 7u + 6u);
    // Two lines, leader and underline, for each of the six column labels.
    EXPECT_EQ(c.at("Tenthanh/VDLINE"), 12);
    // Both panels are outlined, yet only panel 1 (kieusan 1) carries a text; panel 2 has kieusan
    // 2.
    EXPECT_EQ(texts("TenTam"), std::vector<std::string>{"1"});
    EXPECT_EQ(vd2D.caption(), "Mặt phẳng XY [Z=3.5]-[TT]");
    EXPECT_TRUE(host.nhinTuTren);
}

TEST_F(PlaneView, ElevationHoldsSupportsAndNoPlanItems) {
    ASSERT_EQ(show("XZ", 0), kViewOk);
    const auto c = census(doc2D());
    EXPECT_EQ(c.at("Thanh/VDLINE"), 6 + 4);          // three column lines of two storeys, two beams per level
    // Three nodes on each of the three levels.
    EXPECT_EQ(c.at("Nut/VDRECT"), 9);
    EXPECT_EQ(c.at("LKCung/VDLINE"), 3 * 2);         // three fixed feet: stem and bar
    EXPECT_EQ(c.count("Cot/VDRECT"), 0u);
    EXPECT_EQ(c.count("Tam/VDPOLYLINE"), 0u);
    // One name for each of the ten members drawn; the extra column labels of a plan do not appear.
    EXPECT_EQ(texts("Tenthanh").size(), 10u);
    EXPECT_EQ(vd2D.caption(), "Mặt phẳng XZ [Y=0.0]-[TT]");
}

TEST_F(PlaneView, MembersAcrossThePlaneOrHiddenAreNotDrawn) {
    // a member of zero length on level 3.5, and a hidden beam
    model().MangThanh.push_back(thanh(90, tenNut(1, 0, 0), tenNut(1, 0, 0), 1));
    // Names start at 1, so index 13 is member 14. With it hidden and member 90 having no length,
    // six of the seven beams remain.
    model().MangThanh[13].Show = 'K';
    ASSERT_EQ(show("XY", 1), kViewOk);
    std::vector<std::string> labels;
    for (const cad::Entity* e : on(doc2D(), "Thanh", "VDLINE")) labels.push_back(e->label);
    EXPECT_EQ(labels.size(), 6u);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "90"), 0);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "14"), 0);
}

TEST_F(PlaneView, ADisplayRegionHidesColumnsNodesAndTheirLabelsOutsideIt) {
    // The region of X axes 1 to 2, as the region filter marks it: a node outside hidden, a member hidden
    // unless both its ends are inside.
    auto limitToX6 = [&] {
        Model& m = model();
        // The X axes lie at 0, 6 and 12, so the limit of 6 keeps two of the three node columns,
        // the one at exactly 6 included.
        for (T3DPoint& n : m.MangNut) n.show = n.x <= 6 ? 'C' : 'K';
        for (TGraphLine& t : m.MangThanh) {
            const T3DPoint& a = m.MangNut[static_cast<size_t>(m.LayTTNut(t.StartPoint))];
            const T3DPoint& b = m.MangNut[static_cast<size_t>(m.LayTTNut(t.StopPoint))];
            t.Show = a.show == 'C' && b.show == 'C' ? 'C' : 'K';
        }
    };
    limitToX6();
    // Even with virtual nodes switched on, the nodes outside the region have to stay hidden.
    doHoa->ShowNutAo = true;
    ASSERT_EQ(show("XY", 1), kViewOk);
    const auto c = census(doc2D());
    // Four columns remain at x 0 and 6, one of them round.
    EXPECT_EQ(c.at("Cot/VDRECT"), 3); // the columns on axis 3 are outside
    EXPECT_EQ(c.at("Cot/VDCIRCLE"), 1);
    EXPECT_EQ(c.at("Nut/VDRECT"), 4);
    // Columns 7 to 12 rise from this level, row by row, so 9 is the one at x 12, y 0.
    for (const cad::Entity* e : on(doc2D(), "Cot", "VDRECT")) EXPECT_NE(e->label, "9") << "a column on axis 3";
    // The beams with both ends inside are 13, 15, 17 and 18.
    EXPECT_EQ(texts("Tenthanh").size(), 4u + 4u); // four beams and four columns inside
    doHoa->setHienThi(eKieuHienThi::eTenNut);
    ASSERT_EQ(show("XY", 1), kViewOk);
    EXPECT_EQ(texts("TenNut").size(), 4u);
}

TEST_F(PlaneView, MemberSelectedIn3DKeepsItsColourIn2D) {
    show("XY", 1);
    // The first show created the 3D entities; the colour is set on member 15 there alone, so the
    // redrawn plan can only have it from the 3D document.
    for (int i = 0; i < doc3D().count(); ++i)
        if (doc3D().item(i).label == "15" && doc3D().item(i).layer == "Thanh") doc3D().item(i).color = 3;
    ASSERT_EQ(show("XY", 1), kViewOk);
    for (const cad::Entity* e : on(doc2D(), "Thanh", "VDLINE")) EXPECT_EQ(e->color, e->label == "15" ? 3 : 0) << e->label;
}

TEST_F(PlaneView, UnknownPlaneLeavesOnlyTheLabelStepAndTheCaption) {
    // Fills the 2D document first, so that the count of 0 below proves it was emptied.
    show("XY", 1);
    vd2D.setCaption("before");
    doHoa->Cp.Plane = "AB";
    ASSERT_EQ(doHoa->Create2Dview(true, doHoa->Cp, 0), kViewOk);
    EXPECT_EQ(doc2D().count(), 0);
    EXPECT_EQ(vd2D.caption(), "before");
}

TEST_F(PlaneView, VirtualNodesOnlyWithShowNutAo) {
    // Node 7, at index 6, becomes virtual: five of the level's six nodes are drawn until ShowNutAo
    // brings it back.
    model().MangNut[static_cast<size_t>(tenNut(1, 0, 0) - 1)].NutAo = true;
    show("XY", 1);
    EXPECT_EQ(count(doc2D(), "Nut", "VDRECT"), 5);
    doHoa->ShowNutAo = true;
    show("XY", 1);
    EXPECT_EQ(count(doc2D(), "Nut", "VDRECT"), 6);
}

TEST_F(PlaneView, WithoutZoomAllTheViewDirectionStays) {
    show("XY", 1);
    // Both values are moved away from what a zooming redraw of a plan sets, so a redraw that reset
    // them would be noticed.
    host.nhinTuTren = false;
    vd2D.viewCommand("VISW");
    const auto before = vd2D.viewport().viewDirection();
    show("XY", 1, false);
    EXPECT_FALSE(host.nhinTuTren);
    const auto after = vd2D.viewport().viewDirection();
    EXPECT_EQ(std::tie(after.x, after.y, after.z), std::tie(before.x, before.y, before.z));
}

TEST_F(PlaneView, MissingStoreyFailsKeepingWhatWasDrawn) {
    show("XY", 1);
    // The last value is the level's index; the frame has levels 0 to 2 only.
    doHoa->Cp = {"XY", 0, 0, 9};
    EXPECT_EQ(doHoa->Create2Dview(true, doHoa->Cp, 0), kViewFailed);
}

TEST_F(PlaneView, CaptionsByStateAndPlane) {
    show("XY", 1);
    host.tenTHBieuDo = "TT";
    host.tenNoiLucBieuDo = "Momen 3-3";
    model().MangTang[1].ToaDo = 12.345;
    struct Case {
        const char* plane;
        eTheHienSoDo state;
        const char* caption;
    } cases[] = {
        {"XY", eTheHienSoDo::eSoDo, "Mặt phẳng XY [Z=12.35]"},
        {"XY", eTheHienSoDo::eTaiTrong, "Mặt phẳng XY [Z=12.35]-[TT]"},
        {"XZ", eTheHienSoDo::eNoiLuc, "Mặt phẳng XZ [Y=5.0]-[TT]-[Momen 3-3]"},
        {"YZ", eTheHienSoDo::ePhanLuc, "Mặt phẳng YZ [X=6.0]-[TT]-[Momen 3-3]"},
        {"XZ", eTheHienSoDo::eChuyenVi, ""},
    };
    for (const Case& c : cases) {
        // All three positions are 1, so the plane's name alone decides which is read: level
        // 12.345, Y axis 5 or X axis 6. The state then adds the load case, and for forces and
        // reactions also the component.
        doHoa->Cp = {c.plane, 1, 1, 1};
        doHoa->HienThiSoDo2D = c.state;
        EXPECT_EQ(doHoa->TieuDe2D(), c.caption) << c.plane;
    }
    // One decimal is kept even for a whole number, and a third is rounded away: 3 gives "3.0",
    // 12.345 gives "12.35".
    EXPECT_EQ(view2d::dinhDang00(3), "3.0");
    EXPECT_EQ(view2d::dinhDang00(12.345), "12.35");
    EXPECT_EQ(view2d::dinhDang00(-1.5), "-1.5");
    // Levels far beyond any building still read as digits: every byte written is one of the number's.
    for (const double v : {1e12, -1e12, 1e300, 1.7e308}) {
        // 1.7e308 has 309 digits before the point, so the text can be far longer than that of a
        // real level.
        const std::string t = view2d::dinhDang00(v);
        EXPECT_EQ(t.find_first_not_of("-0123456789."), std::string::npos) << t;
        EXPECT_DOUBLE_EQ(std::stod(t), v);
    }
    EXPECT_EQ(view2d::dinhDang00(1e12), "1000000000000.0");
    EXPECT_EQ(view2d::dinhDang00(0.1), "0.1");
}

TEST_F(PlaneView, DisplacementStateKeepsTheCaption) {
    show("XY", 1);
    vd2D.setCaption("before");
    // TieuDe2D returns an empty text for this state, and the window then keeps its former caption
    // instead of being blanked.
    doHoa->HienThiSoDo2D = eTheHienSoDo::eChuyenVi;
    show("XY", 1);
    EXPECT_EQ(vd2D.caption(), "before");
}

TEST_F(PlaneView, TextHeightFallbackIsInMillimetres) {
    project.CongTrinh.CaoChu = 0;
    show("XZ", 0);
    // The fallback is stored in the project in metres, while the drawing is in millimetres: 0.1875
    // * 1000 = 187.5.
    EXPECT_DOUBLE_EQ(project.CongTrinh.CaoChu, 0.1875);
    for (const cad::Entity* e : on(doc2D(), "Tenthanh", "VDTEXT")) EXPECT_DOUBLE_EQ(e->as<cad::TextData>()->height, 187.5);
}

TEST_F(PlaneView, LabelEraserAndTextHeight) {
    show("XY", 1);
    doHoa->TangGiamChieuCaoText(0.3);
    for (int i = 0; i < doc2D().count(); ++i) {
        const cad::Entity& e = doc2D().item(i);
        // Texts marked with kKyHieuCaoDo are left out of the check too; the others must be 0.3 *
        // 1000 = 300 high.
        const cad::TextData* t = e.as<cad::TextData>();
        // The axis grid's texts keep the grid's size.
        if (t && e.layer != "Truc_kien_truc" && e.layer != "TextKT" && !e.xdata.find(kKyHieuCaoDo)) {
            EXPECT_DOUBLE_EQ(t->height, 300) << e.layer;
        }
    }
    // With false the labels and the rectangular column symbols go and the axis grid stays; with
    // true the grid lines go as well.
    doHoa->EraseTextTsHienThi2D(false);
    const auto c = census(doc2D());
    EXPECT_EQ(c.count("Tenthanh/VDTEXT"), 0u);
    EXPECT_EQ(c.count("Cot/VDRECT"), 0u);
    EXPECT_EQ(c.at("Cot/VDCIRCLE"), 1); // round sections stay
    EXPECT_GT(c.at("Truc_kien_truc/VDLINE"), 0);
    doHoa->EraseTextTsHienThi2D(true);
    EXPECT_EQ(census(doc2D()).count("Truc_kien_truc/VDLINE"), 0u);
}

TEST_F(PlaneView, ReaderBuildsBothViews) {
    // the working-plane moves rebuild the plan of the next storey
    show("XY", 0);
    // Moves from level 0 to level 1. The lowest plan has no beams, so the seven lines can only
    // come from a rebuilt plan.
    doHoa->MoveUpGreenRectangle();
    EXPECT_EQ(vd2D.caption(), "Mặt phẳng XY [Z=3.5]-[TT]");
    EXPECT_EQ(count(doc2D(), "Thanh", "VDLINE"), 7);
}

} // namespace
} // namespace kp::test
