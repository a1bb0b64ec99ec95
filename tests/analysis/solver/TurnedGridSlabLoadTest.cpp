// Plans of beams drawn full length through their junctions, turned by every whole degree from 0 to 90
// and placed off the origin, their coordinates exact or rounded to the millimetre, through the analysis's
// own subdivision and load step: the elements are those of the plan along the axes, every panel is
// found, the load laid is the panels' area times the load, and every beam carries its share by the
// 45-degree rule.
#include "SolverTestFrame.h"

#include "analysis/solver/FixedEndForces.h"
#include "analysis/solver/LoadVector.h"
#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/StiffnessAssembly.h"
#include "analysis/solver/Subdivision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace kp::solver;
using kp::solver::test::SolverTestFrame;

// Named apart: the tests of this folder compile in batches, and another file has helpers of these names.
namespace turned_grid {

constexpr double kLevel = 3.0;          // m
constexpr double kBeamTolerance = 0.01; // relative, on a beam's load by the 45-degree rule
constexpr double kTotalTolerance = 1e-6;
constexpr double kOnBeam = 0.002; // m: a node lies on a beam line when this close to it

// The load per unit surface load that an edge `edge` long takes from a rectangular panel whose other
// side is `other` by the 45-degree rule: a triangle of height edge / 2 when it is the short side, else a
// trapezoid of height other / 2 with parallel sides edge and edge - other.
double rule45(double edge, double other) {
    if (edge <= other)
        return edge * edge / 4;
    return (edge + edge - other) / 2 * (other / 2);
}

struct Node {
    int name;
    double x, y, z;
};
struct Beam {
    double x1, y1, x2, y2;
    double expected; // T under 1 T/m2
};
struct Plan {
    std::string name;
    std::vector<Node> nodes;
    std::vector<std::pair<int, int>> members;
    std::vector<int> outline; // corner nodes of the one slab drawn over the plan, loaded with 1 T/m2
    std::size_t panels;
    double area;
    std::vector<Beam> beams;
};

// Four 5 x 4 m panels: nodes 1 to 9 on the grid x = 0, 5, 10 and y = 0, 4, 8; the six beams drawn full
// length through the middle nodes.
Plan fourPanels() {
    Plan p{"four 5 x 4 m panels, every beam full length",
           {},
           {{1, 3}, {4, 6}, {7, 9}, {1, 7}, {2, 8}, {3, 9}},
           {1, 3, 9, 7},
           4,
           80,
           {}};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            p.nodes.push_back({1 + i + 3 * j, 5.0 * i, 4.0 * j, kLevel});
    const double longSide = rule45(5, 4), shortSide = rule45(4, 5);
    p.beams = {{0, 0, 10, 0, 2 * longSide}, {0, 4, 10, 4, 4 * longSide}, {0, 8, 10, 8, 2 * longSide},
               {0, 0, 0, 8, 2 * shortSide}, {5, 0, 5, 8, 4 * shortSide}, {10, 0, 10, 8, 2 * shortSide}};
    return p;
}

// Two 5 x 4 m panels: the long beams drawn full length, the middle beam ending on them (T-junctions at
// nodes 5 and 6).
Plan twoPanels() {
    const double longSide = rule45(5, 4), shortSide = rule45(4, 5);
    return {"two panels split by a beam ending on the two long beams",
            {{1, 0, 0, kLevel},
             {2, 10, 0, kLevel},
             {3, 10, 4, kLevel},
             {4, 0, 4, kLevel},
             {5, 5, 0, kLevel},
             {6, 5, 4, kLevel}},
            {{1, 2}, {4, 3}, {1, 4}, {2, 3}, {5, 6}},
            {1, 2, 3, 4},
            2,
            40,
            {{0, 0, 10, 0, 2 * longSide},
             {0, 4, 10, 4, 2 * longSide},
             {0, 0, 0, 4, shortSide},
             {10, 0, 10, 4, shortSide},
             {5, 0, 5, 4, 2 * shortSide}}};
}

// Two 5 x 4 m panels below a 10 x 4 m one: every beam full length but the one between the lower panels,
// which ends on the bottom and middle beams; a column stands under the top beam at x = 2.5.
Plan threePanels() {
    const double lowerLong = rule45(5, 4), lowerShort = rule45(4, 5);
    const double upperLong = rule45(10, 4), upperShort = rule45(4, 10);
    return {"three panels with a T-junction and a column under an edge",
            {{1, 0, 0, kLevel},
             {2, 5, 0, kLevel},
             {3, 10, 0, kLevel},
             {4, 0, 4, kLevel},
             {5, 5, 4, kLevel},
             {6, 10, 4, kLevel},
             {7, 0, 8, kLevel},
             {8, 10, 8, kLevel},
             {9, 2.5, 8, kLevel},
             {10, 2.5, 8, 0}},
            {{1, 3}, {4, 6}, {7, 8}, {1, 7}, {3, 8}, {2, 5}, {10, 9}},
            {1, 3, 8, 7},
            3,
            80,
            {{0, 0, 10, 0, 2 * lowerLong},
             {0, 4, 10, 4, 2 * lowerLong + upperLong},
             {0, 8, 10, 8, upperLong},
             {0, 0, 0, 8, lowerShort + upperShort},
             {10, 0, 10, 8, lowerShort + upperShort},
             {5, 0, 5, 4, 2 * lowerShort}}};
}

// The plan turned by `degrees` about the origin and moved off it, rounded to the millimetre or not.
Plan turned(Plan p, int degrees, bool rounded) {
    const double a = degrees * std::numbers::pi / 180;
    auto place = [&](double& x, double& y) {
        const double X = 12.3456 + x * std::cos(a) - y * std::sin(a);
        const double Y = -7.891 + x * std::sin(a) + y * std::cos(a);
        x = rounded ? std::round(X * 1000) / 1000 : X;
        y = rounded ? std::round(Y * 1000) / 1000 : Y;
    };
    for (Node& n : p.nodes)
        place(n.x, n.y);
    for (Beam& b : p.beams) {
        place(b.x1, b.y1);
        place(b.x2, b.y2);
    }
    return p;
}

void build(SolverTestFrame& f, const Plan& p, int section) {
    f.model = AnalysisModel{};
    for (const Node& n : p.nodes)
        f.addNode(n.name, n.x, n.y, n.z);
    for (const auto& [i, j] : p.members)
        f.addElement(i, j, section);
    kp::TShell s;
    s.Ten = 1;
    s.kieusan = KieuSanCoTai;
    s.TD = "SAN10";
    s.TT_S = {{-1.0}};
    for (std::size_t k = 0; k <= p.outline.size(); ++k) {
        const int name = p.outline[k % p.outline.size()];
        const TNut& n = f.model.DsNut[static_cast<std::size_t>(TimNut(f.model, name))];
        s.DinhSan.push_back(name);
        s.DinhOffSet.push_back({n.x * 1000, n.y * 1000, 0.0});
    }
    f.model.DsTam.push_back(s);
}

// The elements by their parent member and end node names (either way round).
std::multiset<std::tuple<int, int, int>> elements(const AnalysisModel& m) {
    std::multiset<std::tuple<int, int, int>> out;
    for (int e = 1; e <= m.SoPhanTu; ++e) {
        const TPtThanh& t = m.DsPhanTu[static_cast<std::size_t>(e)];
        const int a = m.DsNut[static_cast<std::size_t>(t.Nutd)].Ten, b = m.DsNut[static_cast<std::size_t>(t.Nutc)].Ten;
        out.insert({t.tencu, std::min(a, b), std::max(a, b)});
    }
    return out;
}

double panelArea(const kp::TShell& p) {
    double a = 0;
    for (std::size_t k = 0; k + 1 < p.DinhOffSet.size(); ++k)
        a += p.DinhOffSet[k].x * p.DinhOffSet[k + 1].y - p.DinhOffSet[k + 1].x * p.DinhOffSet[k].y;
    return std::fabs(a) / 2 / 1e6;
}

bool onBeam(const TNut& n, const Beam& b) {
    const double dx = b.x2 - b.x1, dy = b.y2 - b.y1, len = std::hypot(dx, dy);
    const double t = ((n.x - b.x1) * dx + (n.y - b.y1) * dy) / len;
    return std::fabs(n.z - kLevel) < kOnBeam && t > -kOnBeam && t < len + kOnBeam &&
           std::fabs((n.x - b.x1) * dy - (n.y - b.y1) * dx) / len < kOnBeam;
}

// Global Z resultant (T) of one member-load record.
double loadZ(const AnalysisModel& m, const MemberLoadRecord& r) {
    LocalAxes axes;
    EXPECT_TRUE(elementAxes(m, r.element, axes));
    std::array<double, 3> R, M;
    loadResultant(r, axes.L, R, M);
    return toGlobal(axes.MaTranCosin, {R[0], R[1], R[2]})[2];
}

struct Variant {
    Plan plan;
    bool rounded;
};

TEST(TurnedGridSlabLoads, EveryAngleGivesTheElementsPanelsAndLoadsOfThePlanAlongTheAxes) {
    const std::vector<Variant> variants = {
        {fourPanels(), false}, {fourPanels(), true}, {twoPanels(), false}, {twoPanels(), true}, {threePanels(), true}};
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.plan.name + (v.rounded ? ", rounded to 1 mm" : ", exact"));
        SolverTestFrame f;
        const int section = f.addRectangle(0.2, 0.4);
        f.addCase("san");
        build(f, v.plan, section);
        ASSERT_TRUE(TuDongChiaPhanTu(f.model));
        const auto alongAxes = elements(f.model);
        const int nodesAlongAxes = f.model.nodeCount();
        for (int degrees = 0; degrees <= 90; ++degrees) {
            SCOPED_TRACE(testing::Message() << "turned by " << degrees << " degrees");
            const Plan p = turned(v.plan, degrees, v.rounded);
            build(f, p, section);
            ASSERT_NO_THROW(ASSERT_TRUE(TuDongChiaPhanTu(f.model)));
            EXPECT_EQ(f.model.nodeCount(), nodesAlongAxes);
            EXPECT_EQ(elements(f.model), alongAxes);

            double panelsArea = 0;
            EXPECT_EQ(f.model.DsTam.size(), p.panels);
            for (const kp::TShell& s : f.model.DsTam) {
                EXPECT_EQ(s.kieusan, KieuSanCoTai);
                panelsArea += panelArea(s);
                // No corner twice (the closing repeat aside).
                const std::set<int> corners(s.DinhSan.begin(), s.DinhSan.end() - 1);
                EXPECT_EQ(corners.size() + 1, s.DinhSan.size());
            }
            EXPECT_NEAR(panelsArea, p.area, 1e-3 * p.area);

            ASSERT_TRUE(KhoiTaoVectoTai(f.model, f.run)) << degrees;
            std::vector<MemberLoadRecord> records;
            ASSERT_TRUE(readMemberLoadFile(memberLoadFileName(f.run.TepCSDLChay, 1), records));
            double laid = 0;
            std::vector<double> onBeams(p.beams.size(), 0.0);
            for (const MemberLoadRecord& r : records) {
                const double z = -loadZ(f.model, r);
                laid += z;
                const TPtThanh& e = f.model.DsPhanTu[static_cast<std::size_t>(r.element)];
                for (std::size_t b = 0; b < p.beams.size(); ++b)
                    if (onBeam(f.model.DsNut[static_cast<std::size_t>(e.Nutd)], p.beams[b]) &&
                        onBeam(f.model.DsNut[static_cast<std::size_t>(e.Nutc)], p.beams[b]))
                        onBeams[b] += z;
            }
            EXPECT_NEAR(laid, panelsArea, kTotalTolerance * panelsArea);
            for (std::size_t b = 0; b < p.beams.size(); ++b)
                EXPECT_NEAR(onBeams[b], p.beams[b].expected, kBeamTolerance * p.beams[b].expected)
                    << "beam " << b << " (" << v.plan.beams[b].x1 << ", " << v.plan.beams[b].y1 << ") - ("
                    << v.plan.beams[b].x2 << ", " << v.plan.beams[b].y2 << ")";
            if (HasFailure())
                return;
        }
    }
}

// Two beams crossing in plan 1.8 mm apart in height, both on the level within the tolerance: they do not
// meet, so the level's panels cannot be cut; the message names the two members, the level and the place.
TEST(TurnedGridSlabLoads, MembersCrossingInPlanWithoutANodeStopTheSubdivisionWithTheirNames) {
    SolverTestFrame f;
    const int section = f.addRectangle(0.2, 0.4);
    f.addCase("san");
    Plan p{"crossing apart in height",
           {{1, 0, 0, kLevel},
            {2, 6, 0, kLevel},
            {3, 6, 4, kLevel},
            {4, 0, 4, kLevel},
            {5, 0, 2, kLevel + 0.0009},
            {6, 6, 2, kLevel + 0.0009},
            {7, 3, 0, kLevel - 0.0009},
            {8, 3, 4, kLevel - 0.0009}},
           {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {7, 8}},
           {1, 2, 3, 4},
           0,
           24,
           {}};
    build(f, p, section);
    try {
        TuDongChiaPhanTu(f.model);
        ADD_FAILURE() << "no message";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Không chia được các thanh ở cao độ 3 m: thanh 5 và thanh 6 cắt nhau tại (3; 2) trên "
                               "mặt bằng mà không có nút chung");
    }
}

} // namespace turned_grid
