// Plans of beams drawn full length through their junctions, turned to the axes from 0 to 90 degrees and
// placed at the origin or at site coordinates, their coordinates exact or rounded to half a millimetre
// or to the millimetre, through the analysis's own subdivision and load step: the elements are those of
// the plan along the axes, every panel is found and loaded once, the load laid is the panels' area times
// the load, and every beam carries its share by the 45-degree rule.
//
// The sweep takes every 1.5 degrees; with KP_FULL_SWEEP set in the environment, every half degree.
#include "SolverTestFrame.h"

#include "analysis/solver/FixedEndForces.h"
#include "analysis/solver/LoadVector.h"
#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/StiffnessAssembly.h"
#include "analysis/solver/Subdivision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
    std::vector<std::vector<int>> outlines; // corner nodes of the slabs drawn, each loaded with 1 T/m2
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
           {{1, 3, 9, 7}},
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
            {{1, 2, 3, 4}},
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
            {{1, 3, 8, 7}},
            3,
            80,
            {{0, 0, 10, 0, 2 * lowerLong},
             {0, 4, 10, 4, 2 * lowerLong + upperLong},
             {0, 8, 10, 8, upperLong},
             {0, 0, 0, 8, lowerShort + upperShort},
             {10, 0, 10, 8, lowerShort + upperShort},
             {5, 0, 5, 4, 2 * lowerShort}}};
}

// Five slabs on unequal bays, each drawn on the four corners of its bay while nodes lie on its edges:
// beams of the next row of bays ending on them (T-junctions at x = 3, 5 and 7 on the middle beam) and a
// column standing under the top beam at x = 9. The lower bays are 5 and 6 m wide, the upper 3, 4 and
// 4 m, every bay 4 m deep.
Plan fiveSlabsByBay() {
    Plan p{"five slabs drawn bay by bay, nodes of the next bays on their edges",
           {{1, 0, 0, kLevel},
            {2, 5, 0, kLevel},
            {3, 11, 0, kLevel},
            {4, 0, 4, kLevel},
            {5, 3, 4, kLevel},
            {6, 5, 4, kLevel},
            {7, 7, 4, kLevel},
            {8, 11, 4, kLevel},
            {9, 0, 8, kLevel},
            {10, 3, 8, kLevel},
            {11, 7, 8, kLevel},
            {12, 11, 8, kLevel},
            {13, 9, 8, kLevel},
            {14, 9, 8, 0}},
           {{1, 3}, {4, 8}, {9, 12}, {1, 9}, {3, 12}, {2, 6}, {5, 10}, {7, 11}, {14, 13}},
           {{1, 2, 6, 4}, {2, 3, 8, 6}, {4, 5, 10, 9}, {5, 7, 11, 10}, {7, 8, 12, 11}},
           5,
           88,
           {}};
    const double lowLeft = rule45(5, 4), lowRight = rule45(6, 4), upLeft = rule45(3, 4), upOther = rule45(4, 4);
    const double lowLeftSide = rule45(4, 5), lowRightSide = rule45(4, 6), upLeftSide = rule45(4, 3);
    p.beams = {{0, 0, 11, 0, lowLeft + lowRight},
               {0, 4, 11, 4, lowLeft + lowRight + upLeft + 2 * upOther},
               {0, 8, 11, 8, upLeft + 2 * upOther},
               {0, 0, 0, 8, lowLeftSide + upLeftSide},
               {11, 0, 11, 8, lowRightSide + upOther},
               {5, 0, 5, 4, lowLeftSide + lowRightSide},
               {3, 4, 3, 8, upLeftSide + upOther},
               {7, 4, 7, 8, 2 * upOther}};
    return p;
}

// Two small bays of 1.5 x 1.2 m (a stair and a toilet): corners rounded to the millimetre turn their short
// edges by up to 1.2e-3, more than a fixed cosine of 1e-3 allows at some angles (36 and 45 degrees at the
// origin, 63 and 75 at site coordinates), while the program's 2 mm over their size holds them.
Plan twoSmallBays() {
    const double longSide = rule45(1.5, 1.2), shortSide = rule45(1.2, 1.5);
    Plan p{"two small 1.5 x 1.2 m bays",
           {},
           {{1, 3}, {4, 6}, {1, 4}, {2, 5}, {3, 6}},
           {{1, 3, 6, 4}},
           2,
           3.6,
           {{0, 0, 3, 0, 2 * longSide},
            {0, 1.2, 3, 1.2, 2 * longSide},
            {0, 0, 0, 1.2, shortSide},
            {1.5, 0, 1.5, 1.2, 2 * shortSide},
            {3, 0, 3, 1.2, shortSide}}};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i)
            p.nodes.push_back({1 + i + 3 * j, 1.5 * i, 1.2 * j, kLevel});
    return p;
}

// Where the plan is placed and how its coordinates are rounded.
struct Placing {
    std::string name;
    double x, y; // m, the plan's origin
    double step; // m, every coordinate rounded to a multiple of it; 0: exact
};

// The plan turned by `degrees` about its origin and placed there.
Plan turned(Plan p, double degrees, const Placing& at) {
    const double a = degrees * std::numbers::pi / 180;
    auto place = [&](double& x, double& y) {
        const double X = at.x + x * std::cos(a) - y * std::sin(a);
        const double Y = at.y + x * std::sin(a) + y * std::cos(a);
        x = at.step > 0 ? std::round(X / at.step) * at.step : X;
        y = at.step > 0 ? std::round(Y / at.step) * at.step : Y;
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
    for (const std::vector<int>& outline : p.outlines) {
        kp::TShell s;
        s.Ten = static_cast<int>(f.model.DsTam.size()) + 1;
        s.kieusan = KieuSanCoTai;
        s.TD = "SAN10";
        s.TT_S = {{-1.0}};
        for (std::size_t k = 0; k <= outline.size(); ++k) {
            const int name = outline[k % outline.size()];
            const TNut& n = f.model.DsNut[static_cast<std::size_t>(TimNut(f.model, name))];
            s.DinhSan.push_back(name);
            // In whole thousandths of a metre, as the project stores the outline: up to half a
            // millimetre off the node in each coordinate.
            s.DinhOffSet.push_back({std::round(n.x * 1000), std::round(n.y * 1000), 0.0});
        }
        f.model.DsTam.push_back(s);
    }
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

// Every 1.5 degrees from 0 to 90, or every half degree with KP_FULL_SWEEP set; and always 34 degrees.
std::vector<double> sweptAngles() {
    const double step = std::getenv("KP_FULL_SWEEP") != nullptr ? 0.5 : 1.5;
    std::vector<double> out;
    for (double d = 0; d <= 90 + 1e-9; d += step)
        out.push_back(d);
    if (std::find(out.begin(), out.end(), 34.0) == out.end())
        out.push_back(34.0);
    return out;
}

TEST(TurnedGridSlabLoads, EveryAngleGivesTheElementsPanelsAndLoadsOfThePlanAlongTheAxes) {
    const std::vector<Plan> plans = {fourPanels(), twoPanels(), threePanels(), fiveSlabsByBay(), twoSmallBays()};
    const std::vector<Placing> placings = {
        {"at the origin, exact", 0, 0, 0},
        {"at the origin, rounded to 0.5 mm", 0, 0, 0.0005},
        {"at the origin, rounded to 1 mm", 0, 0, 0.001},
        {"at (512.3456, -287.91), exact", 512.3456, -287.91, 0},
        {"at (512.3456, -287.91), rounded to 0.5 mm", 512.3456, -287.91, 0.0005},
        {"at (512.3456, -287.91), rounded to 1 mm", 512.3456, -287.91, 0.001},
    };
    const std::vector<double> angles = sweptAngles();
    for (const Plan& plan : plans) {
        SCOPED_TRACE(plan.name);
        SolverTestFrame f;
        const int section = f.addRectangle(0.2, 0.4);
        f.addCase("san");
        build(f, plan, section);
        ASSERT_TRUE(TuDongChiaPhanTu(f.model));
        const auto alongAxes = elements(f.model);
        const int nodesAlongAxes = f.model.nodeCount();
        for (const Placing& at : placings)
            for (const double degrees : angles) {
                SCOPED_TRACE(testing::Message() << at.name << ", turned by " << degrees << " degrees");
                const Plan p = turned(plan, degrees, at);
                build(f, p, section);
                ASSERT_NO_THROW(ASSERT_TRUE(TuDongChiaPhanTu(f.model)));
                EXPECT_TRUE(f.model.panelsLeftOut.empty()); // every drawn panel's load is applied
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
                EXPECT_NEAR(laid, p.area, 1e-3 * p.area);
                for (std::size_t b = 0; b < p.beams.size(); ++b)
                    EXPECT_NEAR(onBeams[b], p.beams[b].expected, kBeamTolerance * p.beams[b].expected)
                        << "beam " << b << " (" << plan.beams[b].x1 << ", " << plan.beams[b].y1 << ") - ("
                        << plan.beams[b].x2 << ", " << plan.beams[b].y2 << ")";
                if (HasFailure())
                    return;
            }
    }
}

// Two beams crossing in plan 1.5 times the tolerance apart in height, both on the level within the
// tolerance: they do not meet, so the level's panels cannot be cut; the message names the two members,
// the level and the place.
TEST(TurnedGridSlabLoads, MembersCrossingInPlanWithoutANodeStopTheSubdivisionWithTheirNames) {
    constexpr double kApart = 0.75 * subdivisionTolerance; // each beam off the level, either way
    SolverTestFrame f;
    const int section = f.addRectangle(0.2, 0.4);
    f.addCase("san");
    Plan p{"crossing apart in height",
           {{1, 0, 0, kLevel},
            {2, 6, 0, kLevel},
            {3, 6, 4, kLevel},
            {4, 0, 4, kLevel},
            {5, 0, 2, kLevel + kApart},
            {6, 6, 2, kLevel + kApart},
            {7, 3, 0, kLevel - kApart},
            {8, 3, 4, kLevel - kApart}},
           {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {7, 8}},
           {{1, 2, 3, 4}},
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

// Four 5 x 4 m panels on nine columns 3 m high, fixed at their feet, each panel drawn on its own corners and
// loaded with 1 T/m2; the middle column's head (node 5) leans `dx`, `dy` off its foot. The reactions of
// every support, case 1.
std::vector<double> leaningColumnReactions(double dx, double dy) {
    SolverTestFrame f;
    const int section = f.addRectangle(0.3, 0.3);
    f.addCase("san");
    Plan p{"four panels on nine columns", {}, {}, {{1, 2, 5, 4}, {2, 3, 6, 5}, {4, 5, 8, 7}, {5, 6, 9, 8}}, 4, 80, {}};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const int n = 1 + i + 3 * j;
            const bool middle = n == 5;
            p.nodes.push_back({n, 5.0 * i + (middle ? dx : 0), 4.0 * j + (middle ? dy : 0), kLevel});
            p.nodes.push_back({100 + n, 5.0 * i, 4.0 * j, 0});
            p.members.push_back({100 + n, n});
            if (i < 2)
                p.members.push_back({n, n + 1});
            if (j < 2)
                p.members.push_back({n, n + 3});
        }
    build(f, p, section);
    for (int n = 1; n <= 9; ++n)
        f.addSupport(100 + n, 111111);
    EXPECT_TRUE(TuDongChiaPhanTu(f.model));
    EXPECT_TRUE(f.analyse());
    std::vector<double> out;
    for (int n = 1; n <= 9; ++n)
        out.push_back(f.reaction(100 + n, 3));
    return out;
}

// A column leaning 1 to 10 mm (within the tolerance that keeps it a column) moves the corners of the four
// panels at its head; they keep the 45-degree rule they have with it plumb, so every support carries what
// it carries in the plumb building, within 1 %.
TEST(TurnedGridSlabLoads, AColumnLeaningWithinTheToleranceKeepsTheSlabsItsPlumbTwinHas) {
    const std::vector<double> plumb = leaningColumnReactions(0, 0);
    double total = 0;
    for (double r : plumb)
        total += r;
    ASSERT_NEAR(std::fabs(total), 80, 1e-6 * 80);
    const std::vector<std::pair<double, double>> directions = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {0.6, 0.8}};
    for (const auto& [ux, uy] : directions)
        for (int mm = 1; mm <= 10; ++mm) {
            SCOPED_TRACE(testing::Message() << "lean " << mm << " mm along (" << ux << ", " << uy << ")");
            const std::vector<double> leaning = leaningColumnReactions(ux * mm / 1000.0, uy * mm / 1000.0);
            ASSERT_EQ(leaning.size(), plumb.size());
            for (std::size_t k = 0; k < plumb.size(); ++k)
                EXPECT_NEAR(leaning[k], plumb[k], 0.01 * std::fabs(plumb[k])) << "support " << 101 + k;
            if (HasFailure())
                return;
        }
}

} // namespace turned_grid
