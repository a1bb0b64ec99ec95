/*
 * Checks which labels each display mode writes on a 2D plane, on which layers and at which
 * positions. LabelModes works on the ready plane frame and hands doHoa a recorder in place of the
 * load drawing, so that calls can be counted as well as texts. The mode is set first, and the
 * labels come from show or directly from ThayDoiHienThi2D. GroupLabels builds its own row of beams
 * to check where the name of a parent beam or group goes. Model coordinates are in metres and
 * drawing positions in millimetres.
 */
#include "PlaneFixture.h"
#include "RecordingLoadGraphics.h"

namespace kp::test {
namespace {

class LabelModes : public PlaneFixture {
protected:
    void SetUp() override {
        buildPlaneFrame();
        doHoa->setLoadGraphics(&load);
    }
    // A member because doHoa is given its address and calls it while the test body runs.
    RecordingLoadGraphics load;
};

// One row of the table: a mode, a plane with its index, and the number of texts expected per
// layer. An empty sample means that no particular text is looked for.
struct ModeCase {
    eKieuHienThi mode;
    const char* plane;
    int pos;
    int memberTexts; // on "Tenthanh"
    int nodeTexts;
    const char* sample; // one text expected on "Tenthanh" or "TenNut"
};

class LabelModeTable : public LabelModes, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(LabelModeTable, TextsPerLayer) {
    const ModeCase& c = GetParam();
    // The mode must be set before show, which writes the labels of the current mode while drawing
    // the plane.
    doHoa->setHienThi(c.mode);
    show(c.plane, c.pos);
    EXPECT_EQ(static_cast<int>(texts("Tenthanh").size()), c.memberTexts);
    EXPECT_EQ(static_cast<int>(texts("TenNut").size()), c.nodeTexts);
    if (*c.sample) {
        EXPECT_TRUE(text("Tenthanh", c.sample) || text("TenNut", c.sample)) << c.sample;
    }
    // the slab label is refreshed in every mode on the plan
    EXPECT_EQ(texts("TenTam").size(), std::string(c.plane) == "XY" ? 1u : 0u);
    // node mode writes no load values: nothing erases or draws them. The load-value mode writes them over what
    // stood, twice on a plane drawn anew: by the labels, and once more after the plane's own loads (which
    // write theirs), so that each value stands once.
    const bool giaTri = c.mode == eKieuHienThi::eGiaTriTaiTrong;
    EXPECT_EQ(load.count("XoaToanBoTaiTrongNew"), c.mode == eKieuHienThi::eTenNut ? 0 : giaTri ? 2 : 1);
    // The recorder keeps a call with its arguments as one string, so this counts only calls with
    // exactly these arguments.
    EXPECT_EQ(load.count("DrawJointLoad 0 -1(0,1,0,1)"), giaTri ? 2 : 0);
}

// On the plan the member total is the sum of 7 beams and 6 columns, since columns seen from above
// are labelled too. On the XZ plane all 10 members lie in the view.
INSTANTIATE_TEST_SUITE_P(
    Modes, LabelModeTable,
    ::testing::Values(ModeCase{eKieuHienThi::eNone, "XY", 1, 0, 0, ""},
                      ModeCase{eKieuHienThi::eTenThanh, "XY", 1, 7 + 6, 0, "B13"},
                      ModeCase{eKieuHienThi::eTietDien, "XY", 1, 7 + 6, 0, "D22x40"},
                      ModeCase{eKieuHienThi::eKieuCK, "XY", 1, 7 + 6, 0, "CotTron"},
                      ModeCase{eKieuHienThi::eTenNut, "XY", 1, 0, 6, "7"},
                      ModeCase{eKieuHienThi::eTenck, "XY", 1, 0, 0, ""},
                      ModeCase{eKieuHienThi::eGiaTriTaiTrong, "XY", 1, 0, 0, ""},
                      ModeCase{eKieuHienThi::eTenThanh, "XZ", 0, 10, 0, "C1"},
                      ModeCase{eKieuHienThi::eTenNut, "YZ", 2, 0, 6, "18"}));

TEST_F(LabelModes, PositionsAndTurnOfMemberAndNodeLabels) {
    show("XZ", 0);
    const cad::Entity* col = text("Tenthanh", "C2"); // column at x 6 between 0 and 3.5
    ASSERT_NE(col, nullptr);
    const auto* t = col->as<cad::TextData>();
    EXPECT_EQ(std::tie(t->position.x, t->position.y), std::tuple(6000.0, 1750.0));
    // The turn is the literal 1.57 and not half of pi; the comparison is tight enough to tell them
    // apart.
    EXPECT_DOUBLE_EQ(t->rotation, 1.57);
    EXPECT_EQ(t->height, 200);
    EXPECT_EQ(t->hAlign, cad::TextHAlign::Center);
    doHoa->setHienThi(eKieuHienThi::eTenNut);
    doHoa->ThayDoiHienThi2D(doHoa->Cp, false);
    const auto* n = text("TenNut", "2")->as<cad::TextData>();
    // Node 2 is at (6000, 0) in the drawing, and its label stands 200 to the right and 200 above.
    EXPECT_EQ(std::tie(n->position.x, n->position.y), std::tuple(6200.0, 200.0));
}

// The leader runs from the column centre (6000, 0) by CR and CH to (6300, 500). The underline
// starts there, and the text sits 20 above it, at y 520.
TEST_F(LabelModes, PlanColumnLabelHasLeaderAndUnderlineToTheTextsRightEdge) {
    show("XY", 1);
    const cad::Entity* e = text("Tenthanh", "C8"); // column at (6, 0): CR 300, CH 500
    ASSERT_NE(e, nullptr);
    const auto* t = e->as<cad::TextData>();
    EXPECT_EQ(std::tie(t->position.x, t->position.y), std::tuple(6300.0, 520.0));
    // Measured from the drawn text, because its width depends on the font; the underline must end
    // at exactly this value.
    const double right = doc2D().extentsOf(*e).max.x;
    // Other labels put lines on the same layer, so the flags gather whether one line matches each
    // expected shape.
    bool leader = false, underline = false;
    for (const cad::Entity* l : on(doc2D(), "Tenthanh", "VDLINE")) {
        const auto* d = l->as<cad::LineData>();
        leader |= d->start.x == 6000 && d->start.y == 0 && d->end.x == 6300 && d->end.y == 500;
        underline |= d->start.x == 6300 && d->start.y == 500 && d->end.x == right && d->end.y == 500;
    }
    EXPECT_TRUE(leader);
    EXPECT_TRUE(underline);
}

// A parent beam in four spans along X at y 0, level 3.5 (x 0, 4, 8, 12, 16).
class GroupLabels : public ViewFixture {
protected:
    // Adds nodes and members to whatever the model holds, so a second call in one test needs both
    // lists and the drawing cleared first.
    void build(int spans, bool split) {
        Model& m = model();
        m.MangTrucX = {truc(0)};
        m.MangTrucY = {truc(0)};
        m.MangTang = {tang(0), tang(3.5)};
        for (int i = 0; i <= spans; ++i) m.MangNut.push_back(nut(i + 1, 4.0 * i, 0, 3.5));
        m.MangNut.push_back(nut(100, 0, 3, 3.5));
        for (int i = 0; i < spans; ++i) {
            TGraphLine t = thanh(i + 1, i + 1, i + 2, 1);
            t.TenDamMe = "D1";
            t.xm = 4.0 * i + 2;
            t.zm = 3.5;
            m.MangThanh.push_back(t);
        }
        if (split) { // another beam between the spans
            TGraphLine t = thanh(50, 1, 100, 2);
            t.TenDamMe = "D2";
            t.ym = 1.5;
            t.zm = 3.5;
            // Placed at index 1, the D2 beam cuts D1 into two runs in list order: span 1 alone,
            // then spans 2 to 4.
            m.MangThanh.insert(m.MangThanh.begin() + 1, t);
        }
        doHoa->InitGraPhic();
        doHoa->setHienThi(eKieuHienThi::eTenNhom);
        doHoa->Cp = {"XY", 0, 0, 1};
        doHoa->ThayDoiHienThi2D(doHoa->Cp, false);
    }
    // An empty layer name matches every layer here; the result holds the x of each equal text in
    // drawing order.
    std::vector<double> xs(const std::string& s) {
        std::vector<double> out;
        for (const cad::Entity* e : on(doc2D(), "", "VDTEXT"))
            if (e->as<cad::TextData>()->text == s) out.push_back(e->as<cad::TextData>()->position.x);
        return out;
    }
};

// The label goes to the span at index count / 2: of the midpoints 2, 6, 10, 14 that is 10 m, and
// of 2 and 6 it is 6 m.
TEST_F(GroupLabels, MiddleSpanOfTheSortedRun) {
    build(4, false);
    EXPECT_EQ(xs("D1"), std::vector<double>{10000});
    doc2D().eraseAll();
    model().MangThanh.clear();
    model().MangNut.clear();
    build(2, false);
    EXPECT_EQ(xs("D1"), std::vector<double>{6000});
}

// Each run writes a label, but the place comes from all four spans of the parent. Taken from its
// own run, the first label would stand at 2000.
TEST_F(GroupLabels, ParentInTwoRunsIsLabelledTwiceAtOnePlace) {
    build(4, true);
    EXPECT_EQ(xs("D1"), (std::vector<double>{10000, 10000}));
    EXPECT_EQ(xs("D2").size(), 1u);
}

TEST_F(GroupLabels, LayersOfRealGroups) {
    TNhomDam g;
    g.Ten = "G1";
    g.KieuNhom = true;
    g.DanhSachDam = {"D1", "D2"};
    // Written in lower case on purpose: the representative must match beam D1 regardless of case.
    // The group has to be stored before build, which already writes the labels.
    g.DaiDien = "d1";
    project.groups.DsNhomDam = {g};
    build(4, true);
    for (const cad::Entity* e : on(doc2D(), "", "VDTEXT")) {
        const std::string& s = e->as<cad::TextData>()->text;
        EXPECT_EQ(e->layer, s == "D1" ? "TenNhomDamDD" : "TenNhomDam") << s;
    }
}

} // namespace
} // namespace kp::test
