/*
 * Draws support symbols for nodes whose DKB text marks restraints and checks what lands on layer
 * "LKCung" of the 3D and 2D documents. A table of cases compares entity counts by kind, then draws
 * again and expects the same counts. Separate tests fix coordinates, which are node metres times
 * 1000, and which nodes are drawn. Each test fills the model and sets Cp before calling
 * VeToanBoLienKetCung, because the plane decides the 2D result.
 */
#include "ViewFixture.h"

#include <map>

namespace kp::test {
namespace {

// Entities on "LKCung" by kind name.
std::map<std::string, int> kinds(const cad::Document& d) {
    std::map<std::string, int> out;
    // A kind enters the map only when an entity of it is found, so comparing with K{} demands an
    // empty layer and an unexpected kind fails the comparison.
    for (const cad::Entity* e : on(d, "LKCung")) ++out[std::string(e->kindName())];
    return out;
}

struct SupportCase {
    const char* name;
    const char* dkb;
    const char* plane;
    std::map<std::string, int> in3D;
    std::map<std::string, int> in2D;
};

class SupportTable : public ViewFixture, public ::testing::WithParamInterface<SupportCase> {};

TEST_P(SupportTable, SymbolKindsInEachView) {
    const SupportCase& c = GetParam();
    doHoa->InitGraPhic();
    model().MangTrucX = {truc(2)};
    model().MangTrucY = {truc(1)};
    // The node sits on both axes, x = 2 and y = 1, so index 0 in Cp puts it in the XZ and the YZ
    // elevation alike.
    model().MangNut = {nut(1, 2, 1, 0)};
    model().MangNut[0].DKB = c.dkb;
    doHoa->Cp = {c.plane, 0, 0, 0};
    doHoa->VeToanBoLienKetCung();
    EXPECT_EQ(kinds(doc3D()), c.in3D);
    EXPECT_EQ(kinds(doc2D()), c.in2D);
    // the redraw replaces what it drew
    doHoa->VeToanBoLienKetCung();
    EXPECT_EQ(kinds(doc3D()), c.in3D);
    EXPECT_EQ(kinds(doc2D()), c.in2D);
}

using K = std::map<std::string, int>;
// The name of each case becomes part of the test name, so it must be unique and hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, SupportTable,
    ::testing::Values(
        SupportCase{"FixedXZ", "111111", "XZ", K{{"VDPOLYLINE", 2}, {"VDLINE", 1}}, K{{"VDLINE", 2}}},
        SupportCase{"FixedPlan", "111111", "XY", K{{"VDPOLYLINE", 2}, {"VDLINE", 1}}, K{}},
        SupportCase{"PinnedYZ", "111000", "YZ", K{{"VDCIRCLE", 1}, {"VDPOLYLINE", 2}, {"VDLINE", 1}},
                    K{{"VDCIRCLE", 1}, {"VDPOLYLINE", 1}}},
        SupportCase{"RollerXZ", "001000", "XZ", K{{"VDCIRCLE", 1}, {"VDELLIPSE", 2}},
                    K{{"VDCIRCLE", 1}, {"VDELLIPSE", 1}}},
        SupportCase{"PartialPlan", "110001", "XY", K{{"VDCIRCLE", 1}, {"VDELLIPSE", 2}}, K{}},
        SupportCase{"ShortTextIsPartial", "11", "XZ", K{{"VDCIRCLE", 1}, {"VDELLIPSE", 2}},
                    K{{"VDCIRCLE", 1}, {"VDELLIPSE", 1}}},
        SupportCase{"Free", "000000", "XZ", K{}, K{}}),
    [](const auto& info) { return std::string(info.param.name); });

class Supports : public ViewFixture {
protected:
    Supports() {
        doHoa->InitGraPhic();
        model().MangTrucX = {truc(2)};
        model().MangTrucY = {truc(1)};
        model().MangNut = {nut(1, 2, 1, 3)};
        model().MangNut[0].DKB = "111000";
    }
    // Look the triangle up again after every draw, since a redraw replaces the entities; at(0)
    // throws if none was drawn.
    const cad::PolylineData& triangle() {
        return *on(doc2D(), "LKCung", "VDPOLYLINE").at(0)->as<cad::PolylineData>();
    }
    static constexpr double H = 400; // 2 x CaoChu x HSmm
};

TEST_F(Supports, PinnedTriangleHangsFromTheCircleBottomInXZAndItsCentreInYZ) {
    doHoa->Cp = {"XZ", 0, 0, 0};
    doHoa->VeToanBoLienKetCung();
    // The circle's centre is at 2975 with radius 25, so its bottom, the apex here, is at 2950; the
    // base lies 400 lower, at 2550.
    EXPECT_EQ(triangle().vertices[0], (cad::Point3{2000, 3000 - 50, 0}));
    EXPECT_EQ(triangle().vertices[1], (cad::Point3{2000 - H / 2, 3000 - 50 - H, 0}));
    const auto& circle = *on(doc2D(), "LKCung", "VDCIRCLE").at(0)->as<cad::CircleData>();
    EXPECT_EQ(circle.center, (cad::Point3{2000, 2975, 0}));
    EXPECT_DOUBLE_EQ(circle.radius, 25);
    doHoa->Cp = {"YZ", 0, 0, 0};
    doHoa->VeToanBoLienKetCung();
    EXPECT_EQ(triangle().vertices[0], (cad::Point3{1000, 3000 - 25, 0}));
}

TEST_F(Supports, HiddenVirtualAndOutOfPlaneNodes) {
    doHoa->Cp = {"XZ", 0, 0, 0};
    model().MangNut.push_back(nut(2, 2, 4, 3)); // not in the elevation y = 1
    model().MangNut.back().DKB = "111111";
    // Nodes 3 and 4 lie in the elevation, so only the show and NutAo flags can keep them out.
    model().MangNut.push_back(nut(3, 5, 1, 3));
    model().MangNut.back().DKB = "111111";
    model().MangNut.back().show = 'K';
    model().MangNut.push_back(nut(4, 6, 1, 3));
    model().MangNut.back().DKB = "111111";
    model().MangNut.back().NutAo = true;
    doHoa->VeToanBoLienKetCung();
    // node 1 pinned (4 in 3D, 2 in 2D) and node 2 fixed (3 in 3D only)
    EXPECT_EQ(count(doc3D(), "LKCung"), 7);
    EXPECT_EQ(count(doc2D(), "LKCung"), 2);
}

TEST_F(Supports, RollerTouchesTheNodeFromBelow) {
    model().MangNut[0].DKB = "001000";
    doHoa->Cp = {"YZ", 0, 0, 0};
    doHoa->VeToanBoLienKetCung();
    const auto& c = *on(doc2D(), "LKCung", "VDCIRCLE").at(0)->as<cad::CircleData>();
    // With radius 75 the centre at 2925 puts the circle's top exactly at the node, 3000.
    EXPECT_EQ(c.center, (cad::Point3{1000, 3000 - 75, 0}));
    EXPECT_DOUBLE_EQ(c.radius, 75);
    const auto& e = *on(doc2D(), "LKCung", "VDELLIPSE").at(0)->as<cad::EllipseData>();
    EXPECT_EQ(e.center, (cad::Point3{1000, 2700, 0}));
}

} // namespace
} // namespace kp::test
