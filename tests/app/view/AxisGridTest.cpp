#include "ViewFixture.h"

#include "app/view/LabelPlacement.h"

#include <cmath>

namespace kp::test {
namespace {

class AxisGrid : public ViewFixture {
protected:
    AxisGrid() { doHoa->InitGraPhic(); }
    // H = 2 x CaoChu x HSmm = 400, R = 360.
    static constexpr double H = 400, R = 360;
    const cad::Entity* text(const cad::Document& d, const std::string& value) {
        for (const cad::Entity* e : on(d, "", "VDTEXT"))
            if (e->as<cad::TextData>()->text == value) return e;
        return nullptr;
    }
    const cad::Entity* circleLabelled(const cad::Document& d, const std::string& label) {
        for (const cad::Entity* e : on(d, "Truc_kien_truc", "VDCIRCLE"))
            if (e->label == label) return e;
        return nullptr;
    }
};

TEST_F(AxisGrid, DimensionsJoinNeighbouringMainShownAxes) {
    model().MangTrucX = {truc(0, true, "1"), truc(3, true, "2"), truc(5, true, "3", false), truc(7, true, "4")};
    model().MangTrucY = {truc(0, true, "A")};
    doHoa->LimitKhongGian();
    doHoa->Cp = {"XY", 0, 0, 0};
    doHoa->VeTrucKienTruc(vd2D, doHoa->Limit, false);
    const auto dims = on(doc2D(), "Dimension", "VDDIMENSION");
    ASSERT_EQ(dims.size(), 2u);
    EXPECT_EQ(dims[0]->as<cad::DimensionData>()->p1.x, 0);
    EXPECT_EQ(dims[0]->as<cad::DimensionData>()->p2.x, 3000);
    EXPECT_EQ(dims[1]->as<cad::DimensionData>()->p2.x, 7000);
    EXPECT_EQ(dims[1]->as<cad::DimensionData>()->location.y, -1000);
    // the hidden axis gets no bubble; names are on "TextKT"
    EXPECT_EQ(count(doc2D(), "TextKT", "VDTEXT"), 4);
    EXPECT_EQ(circleLabelled(doc2D(), "X2"), nullptr);
}

TEST_F(AxisGrid, PlanBubblePositions) {
    model().MangTrucX = {truc(0, true, "1"), truc(6, true, "2")};
    model().MangTrucX[0].TraiDuoi = true;
    model().MangTrucX[0].Mau = 5;
    model().MangTrucY = {truc(0, true, "A"), truc(4, true, "")};
    doHoa->LimitKhongGian();
    doHoa->Cp = {"XY", 0, 0, 0};
    doHoa->VeTrucKienTruc(vd2D, doHoa->Limit, false);
    const cad::Entity* c = circleLabelled(doc2D(), "X0");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->color, 5);
    EXPECT_EQ(c->as<cad::CircleData>()->center, (cad::Point3{0, -1600 - R, 0}));
    EXPECT_DOUBLE_EQ(c->as<cad::CircleData>()->radius, R);
    const cad::Entity* name = text(doc2D(), "1");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->label, "X0");
    EXPECT_NEAR(name->as<cad::TextData>()->position.x, 0.1 * R, 1e-9);
    EXPECT_NEAR(name->as<cad::TextData>()->position.y, -1600 - 1.5 * R, 1e-9);
    EXPECT_DOUBLE_EQ(name->as<cad::TextData>()->height, H);
    EXPECT_EQ(name->as<cad::TextData>()->hAlign, cad::TextHAlign::Center);
    // top bubble of X1, right bubble of Y0
    EXPECT_EQ(circleLabelled(doc2D(), "X1")->as<cad::CircleData>()->center, (cad::Point3{6000, 4000 + 1600 + R, 0}));
    EXPECT_EQ(circleLabelled(doc2D(), "Y0")->as<cad::CircleData>()->center, (cad::Point3{6000 + 1600 + R, 0, 0}));
    const cad::Entity* a = text(doc2D(), "A");
    EXPECT_NEAR(a->as<cad::TextData>()->position.x, 6000 + 1600 + 0.9 * R, 1e-9);
    EXPECT_NEAR(a->as<cad::TextData>()->position.y, -H / 2, 1e-9);
    // an axis without a name keeps its leader and circle, and gets no text
    EXPECT_NE(circleLabelled(doc2D(), "Y1"), nullptr);
    EXPECT_EQ(count(doc2D(), "TextKT"), 3);
    // without the line flag no axis line is drawn: leaders and circles only
    EXPECT_EQ(count(doc2D(), "Truc_kien_truc", "VDLINE"), 4);
}

// An axis 300 mm beside another (a node moved off axis 2): its bubble hangs one row further out on a leader
// 2.5 R longer, so the two names do not run together; axes further apart than a bubble keep the usual row, and
// every pair of bubbles of the plan stays apart.
TEST_F(AxisGrid, BubblesOfCloseAxesAreStaggered) {
    model().MangTrucX = {truc(0, true, "1"), truc(6, true, "2"), truc(6.3, true, "3"), truc(12, true, "4")};
    for (KTrucKT& a : model().MangTrucX) a.TraiDuoi = true;
    model().MangTrucY = {truc(0, true, "A"), truc(0.2, true, "B"), truc(5, true, "C")};
    doHoa->LimitKhongGian();
    doHoa->Cp = {"XY", 0, 0, 0};
    doHoa->VeTrucKienTruc(vd2D, doHoa->Limit, false);
    const double ymin = doHoa->Limit.Ymin;
    EXPECT_EQ(circleLabelled(doc2D(), "X1")->as<cad::CircleData>()->center, (cad::Point3{6000, ymin - 1600 - R, 0}));
    EXPECT_EQ(circleLabelled(doc2D(), "X2")->as<cad::CircleData>()->center,
              (cad::Point3{6300, ymin - 1600 - 2.5 * R - R, 0}));
    EXPECT_EQ(circleLabelled(doc2D(), "X3")->as<cad::CircleData>()->center, (cad::Point3{12000, ymin - 1600 - R, 0}));
    const cad::Entity* three = text(doc2D(), "3");
    ASSERT_NE(three, nullptr);
    EXPECT_NEAR(three->as<cad::TextData>()->position.y, ymin - 1600 - 2.5 * R - 1.5 * R, 1e-9);
    const auto circles = on(doc2D(), "Truc_kien_truc", "VDCIRCLE");
    ASSERT_EQ(circles.size(), 7u);
    for (std::size_t i = 0; i < circles.size(); ++i)
        for (std::size_t j = i + 1; j < circles.size(); ++j) {
            const cad::CircleData& a = *circles[i]->as<cad::CircleData>();
            const cad::CircleData& b = *circles[j]->as<cad::CircleData>();
            EXPECT_GE(std::hypot(a.center.x - b.center.x, a.center.y - b.center.y), 2 * R)
                << circles[i]->label << " " << circles[j]->label;
        }
}

// The same close axes (300 mm and 200 mm apart, bubbles on one edge) in every view that draws bubbles: the
// plan, both elevations and the 3D view. No two bubbles of a view come closer than a bubble's diameter, and
// each name stays inside its own bubble.
TEST_F(AxisGrid, BubblesOfCloseAxesStandApartInEveryView) {
    struct View {
        const char* plane; // "" for the 3D view
        std::size_t bubbles;
    };
    const View views[] = {{"XY", 7}, {"XZ", 4}, {"YZ", 3}, {"", 7}};
    Model& m = model();
    m.MangTrucX = {truc(0, true, "1"), truc(6, true, "2"), truc(6.3, true, "3"), truc(12, true, "4")};
    m.MangTrucY = {truc(0, true, "A"), truc(0.2, true, "B"), truc(5, true, "C")};
    m.MangTang = {tang(0), tang(3.5)};
    doHoa->LimitKhongGian();
    for (const View& v : views) {
        SCOPED_TRACE(*v.plane ? v.plane : "3D");
        const bool in3D = !*v.plane;
        doHoa->Cp = {in3D ? "XY" : v.plane, 0, 0, 0};
        DocumentView& vd = in3D ? vd3D : vd2D;
        vd.document().eraseAll();
        doHoa->VeTrucKienTruc(vd, doHoa->Limit, in3D);
        const auto circles = on(vd.document(), "Truc_kien_truc", "VDCIRCLE");
        ASSERT_EQ(circles.size(), v.bubbles);
        for (std::size_t i = 0; i < circles.size(); ++i)
            for (std::size_t j = i + 1; j < circles.size(); ++j) {
                const cad::Point3 a = circles[i]->as<cad::CircleData>()->center;
                const cad::Point3 b = circles[j]->as<cad::CircleData>()->center;
                EXPECT_GE(std::hypot(a.x - b.x, a.y - b.y, a.z - b.z), 2 * R)
                    << circles[i]->label << " " << circles[j]->label;
            }
        for (const cad::Entity* t : on(vd.document(), "TextKT", "VDTEXT")) {
            if (t->label.rfind('Z', 0) == 0) continue; // the level marks of the XZ elevation
            const cad::Point3 p = t->as<cad::TextData>()->position;
            const cad::Entity* c = circleLabelled(vd.document(), t->label);
            ASSERT_NE(c, nullptr) << t->label;
            const cad::Point3 o = c->as<cad::CircleData>()->center;
            EXPECT_LT(std::hypot(p.x - o.x, p.y - o.y, p.z - o.z), R) << t->label;
        }
    }
}

TEST_F(AxisGrid, PlanAxisLinesNeedAnExtentBeyondOneMillimetre) {
    model().MangTrucX = {truc(0), truc(6)};
    model().MangTrucY = {truc(0)};
    doHoa->Viewtruckientruc = true;
    doHoa->ViewKyHieukientruc = false;
    doHoa->LimitKhongGian();
    doHoa->Cp = {"XY", 0, 0, 0};
    doHoa->VeTrucKienTruc(vd2D, doHoa->Limit, false);
    // Ymax - Ymin is 0: no X-axis line; the Y axis spans 0..6000
    const auto lines = on(doc2D(), "Truc_kien_truc", "VDLINE");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->label, "Y0");
    EXPECT_DOUBLE_EQ(lines[0]->lineTypeScale, 450);
}

TEST_F(AxisGrid, ElevationLevelMarks) {
    model().MangTrucX = {truc(0, true, "1"), truc(6, true, "2")};
    model().MangTrucX[1].TraiDuoi = false;
    model().MangTrucY = {truc(0)};
    model().MangTang = {tang(-1.5), tang(0), tang(3.5), tang(5, false)};
    doHoa->Viewtruckientruc = true;
    doHoa->LimitKhongGian();
    doHoa->Cp = {"XZ", 0, 0, 0};
    doHoa->VeTrucKienTruc(vd2D, doHoa->Limit, false);
    const cad::Entity* low = text(doc2D(), "-1.50");
    const cad::Entity* zero = text(doc2D(), "%%p0.00");
    const cad::Entity* high = text(doc2D(), "+3.50");
    ASSERT_TRUE(low && zero && high);
    EXPECT_EQ(low->label, "Z3");
    EXPECT_EQ(high->label, "Z1");
    EXPECT_EQ(high->layer, "TextKT");
    EXPECT_EQ(high->color, 4);
    const double xL = 6000 + 1.5 * H;
    EXPECT_NEAR(high->as<cad::TextData>()->position.x, xL + H / 8, 1e-9);
    EXPECT_NEAR(high->as<cad::TextData>()->position.y, 3500 + 0.9 * H, 1e-9);
    EXPECT_DOUBLE_EQ(high->as<cad::TextData>()->height, H / 2);
    // three main levels: three fills and 6 lines each; the secondary storey only has its storey line
    EXPECT_EQ(count(doc2D(), "Hatch", "VDPOLYLINE"), 3);
    int storeyLines = 0;
    for (const cad::Entity* e : on(doc2D(), "Truc_kien_truc", "VDLINE"))
        if (e->label == "Z0") ++storeyLines;
    EXPECT_EQ(storeyLines, 1);
    // Each main level's text, six lines and fill carry the level-mark tag that value texts keep clear of; the
    // grid's own lines do not.
    int tagged = 0;
    for (int i = 0; i < doc2D().count(); ++i) {
        const cad::Entity& e = doc2D().item(i);
        if (!e.xdata.find(kKyHieuCaoDo)) continue;
        ++tagged;
        if (const auto* l = e.as<cad::LineData>()) {
            EXPECT_LT(std::hypot(l->end.x - l->start.x, l->end.y - l->start.y), 3 * H);
        }
    }
    EXPECT_EQ(tagged, 3 * (1 + 6 + 1));
    // every bubble lies below, whatever TraiDuoi says
    const cad::Entity* c = circleLabelled(doc2D(), "X1");
    EXPECT_EQ(c->as<cad::CircleData>()->center, (cad::Point3{6000, -1500 - 1600 - R, 0}));
}

TEST_F(AxisGrid, StoreyLabelsCountFromTheHighest) {
    model().MangTrucY = {truc(0, true, "A"), truc(5, true, "B")};
    model().MangTrucX = {truc(0)};
    model().MangTang = {tang(0), tang(3), tang(6)};
    doHoa->LimitKhongGian();
    doHoa->Cp = {"YZ", 0, 0, 0};
    doHoa->VeTrucKienTruc(vd2D, doHoa->Limit, false);
    const cad::Entity* lowest = text(doc2D(), "%%p0.00");
    const cad::Entity* highest = text(doc2D(), "+6.00");
    ASSERT_TRUE(lowest && highest);
    EXPECT_EQ(lowest->label, "Z2");
    EXPECT_EQ(highest->label, "Z0");
    // "YZ" puts level texts on "Dimension"
    EXPECT_EQ(highest->layer, "Dimension");
}

TEST_F(AxisGrid, SpaceBubblesOfAHiddenFirstAxis) {
    model().MangTrucX = {truc(0, true, "1", false), truc(6, true, "2")};
    model().MangTrucY = {truc(0, true, "A"), truc(5, true, "B")};
    model().MangTrucY[0].TraiDuoi = true;
    model().MangTang = {tang(0), tang(3)};
    doHoa->LimitKhongGian();
    Limittype g = doHoa->Limit;
    g.Xmin = -1000; // the drawing limits reach beyond the first axis
    doHoa->VeTrucKienTruc(vd3D, g, true);
    const cad::Entity* c = circleLabelled(doc3D(), "Y0");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->as<cad::CircleData>()->center, (cad::Point3{0 - 2200 - R, 0, 0}));
    const cad::Entity* leader = nullptr;
    for (const cad::Entity* e : on(doc3D(), "Truc_kien_truc", "VDLINE"))
        if (e->label == "Y0") leader = e;
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->as<cad::LineData>()->start, (cad::Point3{-1000 - 600, 0, 0}));
    EXPECT_EQ(leader->as<cad::LineData>()->end, (cad::Point3{-2200, 0, 0}));
}

TEST_F(AxisGrid, SpaceGridLinesAtEveryStorey) {
    buildFrame();
    doHoa->Viewtruckientruc = true;
    doHoa->ViewKyHieukientruc = false;
    doHoa->LimitKhongGian();
    doHoa->VeTrucKienTruc(vd3D, doHoa->Limit, true);
    // per X axis: 3 levels x 1 span + 2 Y axes x 2 storey spans; the same per Y axis: 2 x (3 + 4) twice
    EXPECT_EQ(count(doc3D(), "Truc_kien_truc", "VDLINE"), 28);
    bool whole = true;
    for (const cad::Entity* e : on(doc3D(), "Truc_kien_truc", "VDLINE"))
        whole = whole && e->as<cad::LineData>()->end.z == std::nearbyint(e->as<cad::LineData>()->end.z);
    EXPECT_TRUE(whole);
}

} // namespace
} // namespace kp::test
