// Node and member loads of a load case drawn into the views, their eraser and the redraw with captions.

#include "../ViewFixture.h"

#include "app/view/results/ResultGraphics.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kp::test {
namespace {

double length(const cad::Entity& e) {
    const auto* l = e.as<cad::LineData>();
    return std::hypot(l->end.x - l->start.x, l->end.y - l->start.y, l->end.z - l->start.z);
}

class LoadDrawing : public ViewFixture {
protected:
    LoadDrawing() {
        buildFrame();
        model().DsTruongHopTai.resize(2);
        model().DsTruongHopTai[0].Tentai = "TT";
        model().DsTruongHopTai[1].Tentai = "HT";
        model().capNhatSoTruongHopTai();
        doHoa->setLoadGraphics(&graphics);
        doHoa->Cp = {"XZ", 0, 0, 0}; // the frame y = 0
        doHoa->HienThiSoDo2D = doHoa->HienThiSoDo3D = eTheHienSoDo::eTaiTrong;
    }
    // Beam 9 runs from node 5 (0, 0, 3.5) to node 6 (6, 0, 3.5) in the plane y = 0.
    TTThanh& beam9() { return model().MangThanh[8].TT[0]; }
    void drawMembers() { doHoa->DrawAllFrameLoad(0, true, &vd3D, &vd2D, 1, true, true, true); }
    std::vector<const cad::Entity*> lines(cad::Document& d) { return on(d, "1THT", "VDLINE"); }
    ResultGraphics graphics;
};

TEST_F(LoadDrawing, UniformLoadIsTwoArrowsAndOneOutline) {
    beam9().SoTTT = 1;
    beam9().Tai[1] = TTaiThanh{20, 0, -2, 1, -2, 0, 0, 0, 0};
    drawMembers();
    for (cad::Document* d : {&doc3D(), &doc2D()}) {
        // Two arrows of three lines each and one outline.
        ASSERT_EQ(lines(*d).size(), 7u);
        for (const cad::Entity* e : lines(*d)) {
            EXPECT_EQ(e->xdata.find("TaiThanh")->asInt(), 9);
            EXPECT_EQ(e->xdata.find("KieuTai")->asInt(), 143);
        }
        // The reference of the case is the load itself: both arrows 1350 long.
        EXPECT_NEAR(length(*lines(*d)[0]), 1350, 1e-9);
    }
    // The outline joins the two tails 1350 above the beam.
    const auto* outline = lines(doc3D())[6]->as<cad::LineData>();
    EXPECT_NEAR(outline->start.z, 3500 + 1350, 1e-9);
    EXPECT_NEAR(outline->end.z, 3500 + 1350, 1e-9);
    EXPECT_NEAR(outline->end.x - outline->start.x, 6000, 1e-9);
}

TEST_F(LoadDrawing, LoadWithFourBreakPointsCoversTheWholeSpan) {
    // The sample building's beam load: the same value at 0, 1/3, 2/3 and 1 of the span.
    beam9().SoTTT = 1;
    beam9().Tai[1] = TTaiThanh{20, 0, -1.2, 1.0 / 3, -1.2, 2.0 / 3, -1.2, 1, -1.2};
    drawMembers();
    for (cad::Document* d : {&doc3D(), &doc2D()}) {
        cad::SelectionSet& s = d->selectionSet("TAI");
        s.clear();
        for (const cad::Entity* e : lines(*d)) s.add(e->handle);
        const cad::Extents x = d->extents(s);
        // Along the beam the symbols reach from node 5 (x = 0) to node 6 (x = 6000), the head wings aside.
        EXPECT_NEAR(x.min.x, 0, 0.25 * 1000 / 4 + 1e-9);
        EXPECT_NEAR(x.max.x, 6000, 0.25 * 1000 / 4 + 1e-9);
        // Four arrows, 1350 long, and the outline at their tails.
        int arrows = 0;
        for (const cad::Entity* e : lines(*d)) arrows += std::fabs(length(*e) - 1350) < 1e-9;
        EXPECT_EQ(arrows, 4);
    }
}

TEST_F(LoadDrawing, PointAndNodeLoadsAreScaledByTheCaseReference) {
    beam9().SoTTT = 1;
    beam9().Tai[1] = TTaiThanh{9, 0.25, -4, 0.75, -2, 0, 0, 0, 0};
    model().MangNut[4].TT[0] = TTaiNut{4, 0, 0, 0, 0, 0};
    model().DsTruongHopTai[0].MaxTTTT = 1; // smaller than the loads: the loads decide
    drawMembers();
    const auto l = lines(doc3D());
    ASSERT_EQ(l.size(), 6u);
    EXPECT_NEAR(length(*l[0]), 1350, 1e-9);
    EXPECT_NEAR(length(*l[3]), 675, 1e-9);
    doHoa->DrawJointLoad(0, -1, &vd3D, &vd2D, 1, true, true, true, false);
    const auto all = lines(doc3D());
    ASSERT_EQ(all.size(), 9u);
    EXPECT_NEAR(length(*all[6]), 1650, 1e-9);
    EXPECT_EQ(all[6]->xdata.find("TaiNut")->asInt(), 5);
    // Drawing writes nothing into the case.
    EXPECT_EQ(model().DsTruongHopTai[0].MaxTTTT, 1);
    EXPECT_EQ(model().DsTruongHopTai[0].MaxTTPB, 0);
}

// The loads of several nodes drawn in one call (as the plane view draws its nodes) are those the calls
// node by node draw, in both views, values included.
TEST_F(LoadDrawing, NodesDrawnTogetherMatchNodesDrawnOneByOne) {
    model().MangNut[4].TT[0] = TTaiNut{4, 0, -2, 0, 1.5, 0};
    model().MangNut[5].TT[0] = TTaiNut{0, 0, -6, 0, 0, 0};
    model().MangNut[1].TT[0] = TTaiNut{0, 0.5, 0, 0, 0, -1};
    beam9().SoTTT = 1;
    beam9().Tai[1] = TTaiThanh{9, 0.5, -8, 0, 0, 0, 0, 0, 0}; // the largest: it sets the scale
    const std::vector<int> nodes{4, 1, 5, 3};                 // node index 3 has no load
    auto figures = [&] {
        std::vector<std::string> out;
        for (cad::Document* d : {&doc3D(), &doc2D()})
            for (const char* layer : {"1THT", "1TEXT"})
                for (const cad::Entity* e : on(*d, layer)) {
                    std::string f = std::string(d == &doc3D() ? "3D " : "2D ") + layer + " " + std::string(e->kindName());
                    if (const auto* l = e->as<cad::LineData>())
                        f += " " + std::to_string(l->start.x) + " " + std::to_string(l->start.y) + " " +
                             std::to_string(l->start.z) + " " + std::to_string(length(*e));
                    if (const auto* t = e->as<cad::TextData>())
                        f += " " + t->text;
                    out.push_back(f);
                }
        std::sort(out.begin(), out.end());
        return out;
    };
    doHoa->DrawJointLoads(0, nodes, &vd3D, &vd2D, 1, true, true, true, true);
    const std::vector<std::string> together = figures();
    EXPECT_FALSE(together.empty());
    doc3D().eraseAll();
    doc2D().eraseAll();
    for (int n : nodes)
        doHoa->DrawJointLoad(0, n, &vd3D, &vd2D, 1, true, true, true, true);
    EXPECT_EQ(together, figures());
}

TEST_F(LoadDrawing, DrawingOrderDoesNotChangeTheFigures) {
    model().MangThanh[8].TT[0].SoTTT = 1;
    model().MangThanh[8].TT[0].Tai[1] = TTaiThanh{20, 0, -1, 1, -1, 0, 0, 0, 0};
    model().MangThanh[9].TT[0].SoTTT = 1;
    model().MangThanh[9].TT[0].Tai[1] = TTaiThanh{20, 0, -3, 1, -3, 0, 0, 0, 0};
    drawMembers();
    std::vector<double> forward;
    for (const cad::Entity* e : lines(doc3D())) forward.push_back(length(*e));
    doc3D().eraseAll();
    std::swap(model().MangThanh[8], model().MangThanh[9]);
    drawMembers();
    std::vector<double> reverse;
    for (const cad::Entity* e : lines(doc3D())) reverse.push_back(length(*e));
    std::sort(forward.begin(), forward.end());
    std::sort(reverse.begin(), reverse.end());
    EXPECT_EQ(forward, reverse);
    EXPECT_EQ(model().DsTruongHopTai[0].MaxTTPB, 0);
}

TEST_F(LoadDrawing, PlaneStateAndVisibilityDecideWhereLoadsAreDrawn) {
    // Beam 11 runs along Y (node 5 to 7): outside the plane y = 0, drawn in 3D only.
    model().MangThanh[10].TT[0].SoTTT = 1;
    model().MangThanh[10].TT[0].Tai[1] = TTaiThanh{20, 0, -1, 1, -1, 0, 0, 0, 0};
    drawMembers();
    EXPECT_FALSE(lines(doc3D()).empty());
    EXPECT_TRUE(lines(doc2D()).empty());
    doc3D().eraseAll();
    model().MangThanh[10].Show = 'K';
    drawMembers();
    EXPECT_TRUE(lines(doc3D()).empty());
    model().MangThanh[10].Show = 'C';
    doHoa->HienThiSoDo2D = doHoa->HienThiSoDo3D = eTheHienSoDo::eSoDo;
    drawMembers();
    EXPECT_TRUE(lines(doc3D()).empty());
}

TEST_F(LoadDrawing, EraserLeavesForceDrawingsAndTextsOnlyWithValues) {
    beam9().SoTTT = 1;
    beam9().Tai[1] = TTaiThanh{20, 0, -2, 1, -2, 0, 0, 0, 0};
    doHoa->setHienThi(eKieuHienThi::eGiaTriTaiTrong);
    drawMembers();
    EXPECT_EQ(count(doc2D(), "1TEXT", "VDTEXT"), 2);
    cad::Entity& f = doc2D().addLine({0, 0, 0}, {1, 1, 0});
    doc2D().setLayer(f, "1NOILUC");
    cad::Entity& t = doc2D().addText("1.00", {0, 0, 0}, 1);
    doc2D().setLayer(t, "1TEXTNOILUC");
    doHoa->XoaToanBoTaiTrongNew(&vd3D, &vd2D, true, true, true, false);
    EXPECT_EQ(count(doc2D(), "1THT"), 0);
    EXPECT_EQ(count(doc2D(), "1TEXT", "VDTEXT"), 2);
    doHoa->XoaToanBoTaiTrongNew(&vd3D, &vd2D, true, true, true, true);
    EXPECT_EQ(count(doc2D(), "1TEXT"), 0);
    EXPECT_EQ(count(doc2D(), "1NOILUC"), 1);
    EXPECT_EQ(count(doc2D(), "1TEXTNOILUC"), 1);
}

TEST_F(LoadDrawing, PointForceAlongZOnAnInclinedMemberByPlane) {
    // An inclined member from node 1 (0, 0, 0) to node 6 (6, 0, 3.5) with a point force along Z.
    TGraphLine in = thanh(99, 1, 6, 0);
    in.TT.assign(2, {});
    in.TT[0].SoTTT = 1;
    in.TT[0].Tai[1] = TTaiThanh{9, 0.5, -2, 0, 0, 0, 0, 0, 0};
    model().MangThanh = {in};
    doHoa->setHienThi(eKieuHienThi::eGiaTriTaiTrong);
    drawMembers();
    EXPECT_EQ(lines(doc3D()).size(), 3u);          // heads along Z
    EXPECT_EQ(lines(doc2D()).size(), 1u);          // "XZ": a bare shaft
    EXPECT_EQ(count(doc2D(), "1TEXT", "VDTEXT"), 0); // without text
    doc2D().eraseAll();
    model().MangNut[0].x = model().MangNut[5].x = 0; // now in the plane x = 0, viewed as "YZ"
    doHoa->Cp = {"YZ", 0, 0, 0};
    drawMembers();
    EXPECT_EQ(lines(doc2D()).size(), 3u);
    EXPECT_EQ(count(doc2D(), "1TEXT", "VDTEXT"), 1);
}

TEST_F(LoadDrawing, RedrawSetsTheCaptions) {
    model().MangTang[1].ToaDo = 7.2;
    doHoa->Cp = {"XY", 0, 0, 1};
    manHinh = 2;
    doHoa->VeLaiToanBoTaiTrong(0);
    EXPECT_EQ(vd2D.caption(), "Mặt phẳng XY [Z=7.2]-[TT]");
    EXPECT_EQ(doHoa->HienThiTam, eKieuHienThiTam::eTaiTam);
    doHoa->Cp = {"XZ", 0, 1, 0};
    model().MangTrucY[1].ToaDo = 4;
    doHoa->VeLaiToanBoTaiTrong(0);
    EXPECT_EQ(vd2D.caption(), "Mặt phẳng XZ [Y=4.0]-[TT]");
    manHinh = 1;
    doHoa->VeLaiToanBoTaiTrong(1);
    EXPECT_EQ(vd3D.caption(), "Hiển thị không gian 3D-[HT]");
}

} // namespace
} // namespace kp::test

namespace kp::test {
namespace {

TEST_F(LoadDrawing, RedrawWithoutValueModeNeitherErasesNorWritesLoadTexts) {
    beam9().SoTTT = 1;
    beam9().Tai[1] = TTaiThanh{20, 0, -2, 1, -2, 0, 0, 0, 0};
    model().MangNut[4].TT[0] = TTaiNut{0, 0, -3, 0, 0, 0};
    cad::Entity& old = doc2D().addText("9", {0, 0, 0}, 1);
    doc2D().setLayer(old, "1TEXT");
    doHoa->setHienThi(eKieuHienThi::eTenThanh);
    doHoa->VeLaiToanBoTaiTrong(0);
    EXPECT_EQ(count(doc2D(), "1TEXT", "VDTEXT"), 1); // the old text stays, no new one
    EXPECT_FALSE(lines(doc2D()).empty());
    // A hidden node gets no symbols.
    doc3D().eraseAll();
    model().MangNut[4].show = 'K';
    doHoa->DrawJointLoad(0, -1, &vd3D, &vd2D, 1, true, false, true, false);
    EXPECT_TRUE(lines(doc3D()).empty());
}

} // namespace
} // namespace kp::test
