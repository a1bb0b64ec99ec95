// Slab panel loads through the analysis's own steps (subdivision, load files, solution, reactions) on
// one-storey models with every node fixed: whatever pieces the beams are drawn in and whatever cuts them,
// each panel's whole load reaches the frame, and rectangles load their beams by the 45-degree rule.
#include "SolverTestFrame.h"

#include "analysis/solver/AnalysisRun.h"
#include "analysis/solver/FixedEndForces.h"
#include "analysis/solver/Intake.h"
#include "analysis/solver/LoadVector.h"
#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/StiffnessAssembly.h"
#include "analysis/solver/Subdivision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace kp::solver;
using kp::solver::test::SolverTestFrame;

namespace {

constexpr double kTotalTolerance = 1e-6; // relative, on the loaded area times the load
// T: the reactions add up element end forces rounded to 5 decimals (a few per support here).
constexpr double kReactionRounding = 1e-4;
constexpr double kBeamTolerance = 0.01; // relative, on a beam's load by the 45-degree rule
constexpr double kOnBeam = 0.002;       // m: an element lies on a beam line when both its ends are this close
constexpr double kLevel = 3.0;          // m: the slab level

// The 45-degree rule of a two-way slab (closed forms): the load per unit surface load that an edge of
// length `edge` carries in a rectangle whose other side is `other`, the area of its triangle (edge at most
// the other side: base edge, height edge / 2) or trapezoid (height other / 2, parallel sides edge and
// edge - other).
double rule45(double edge, double other) {
    if (edge <= other)
        return edge * edge / 4;
    return (edge + (edge - other)) / 2 * (other / 2);
}

struct Node {
    int name;
    double x, y, z;
};

// A beam line at the slab level and its load (T) by the rule.
struct BeamLoad {
    double x1, y1, x2, y2;
    double expected;
};

struct SlabModel {
    std::string name;
    std::vector<Node> nodes;
    std::vector<std::pair<int, int>> members;
    std::vector<std::vector<int>> slabs; // corner nodes of each drawn slab, loaded with 1 T/m2
    double area;                         // m2 loaded
    std::vector<BeamLoad> beams;         // where the panels are rectangles
    std::string note = {};               // a text the run log must hold
    std::size_t leftOut = 0;             // drawn panels whose load the re-cut leaves out in part
};

// A 6 x 4 m bay (nodes 1 to 4 anticlockwise from the origin) and its beams' loads by the rule.
std::vector<Node> bay(std::vector<Node> more = {}) {
    std::vector<Node> nodes = {{1, 0, 0, kLevel}, {2, 6, 0, kLevel}, {3, 6, 4, kLevel}, {4, 0, 4, kLevel}};
    nodes.insert(nodes.end(), more.begin(), more.end());
    return nodes;
}
std::vector<BeamLoad> bayBeams() {
    return {
        {0, 0, 6, 0, rule45(6, 4)}, {6, 0, 6, 4, rule45(4, 6)}, {6, 4, 0, 4, rule45(6, 4)}, {0, 4, 0, 0, rule45(4, 6)}};
}

double shoelace(const std::vector<Node>& c) {
    double a = 0;
    for (std::size_t i = 0; i < c.size(); ++i)
        a += c[i].x * c[(i + 1) % c.size()].y - c[(i + 1) % c.size()].x * c[i].y;
    return std::fabs(a) / 2;
}

// Where a test frame stands: at the origin, or moved to site coordinates and turned in plan.
struct Placing {
    const char* name;
    double x0, y0, degrees;
    // The point (x, y) of the frame's plan placed here, rounded to the millimetre.
    std::pair<double, double> place(double x, double y) const {
        const double a = degrees * std::numbers::pi / 180;
        return {std::round((x0 + x * std::cos(a) - y * std::sin(a)) * 1000) / 1000,
                std::round((y0 + x * std::sin(a) + y * std::cos(a)) * 1000) / 1000};
    }
};

// The area in plan between the frame's nodes `corners` as placed (rounded to the millimetre), taken from the
// first corner so that site coordinates lose nothing.
double areaBetween(const SolverTestFrame& f, const std::vector<int>& corners) {
    std::vector<Node> c;
    const TNut& o = f.model.DsNut[static_cast<std::size_t>(TimNut(f.model, corners[0]))];
    for (int n : corners) {
        const TNut& p = f.model.DsNut[static_cast<std::size_t>(TimNut(f.model, n))];
        c.push_back({n, p.x - o.x, p.y - o.y, p.z});
    }
    return shoelace(c);
}

// The 6 x 4 m bay on a grid turned by `degrees` and moved off the origin, its coordinates rounded to the
// millimetre; the loaded area is that of the rounded corners.
SlabModel turnedBay(double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    const auto mm = [](double v) { return std::round(v * 1000) / 1000; };
    SlabModel m{"turned by " + std::to_string(static_cast<int>(degrees)) + " degrees",
                {},
                {{1, 2}, {2, 3}, {3, 4}, {4, 1}},
                {{1, 2, 3, 4}},
                0,
                {}};
    const double plan[4][2] = {{0, 0}, {6, 0}, {6, 4}, {0, 4}};
    for (int i = 0; i < 4; ++i)
        m.nodes.push_back({i + 1, mm(12.3456 + plan[i][0] * std::cos(a) - plan[i][1] * std::sin(a)),
                           mm(-7.891 + plan[i][0] * std::sin(a) + plan[i][1] * std::cos(a)), kLevel});
    m.area = shoelace(m.nodes);
    for (int i = 0; i < 4; ++i) {
        const Node& p = m.nodes[static_cast<std::size_t>(i)];
        const Node& q = m.nodes[static_cast<std::size_t>((i + 1) % 4)];
        m.beams.push_back({p.x, p.y, q.x, q.y, i % 2 == 0 ? rule45(6, 4) : rule45(4, 6)});
    }
    return m;
}

std::vector<SlabModel> models() {
    // Below the 6 x 4 m bay, two 3 x 4 m bays split by a beam ending at the middle of the bay's long edge.
    const std::vector<Node> belowBay = {{6, 0, -4, kLevel}, {7, 3, -4, kLevel}, {8, 6, -4, kLevel}, {5, 3, 0, kLevel}};
    std::vector<BeamLoad> tBeams = {
        {6, 4, 0, 4, rule45(6, 4)},
        {0, 4, 0, 0, rule45(4, 6)},
        {6, 0, 6, 4, rule45(4, 6)},
        {0, 0, 6, 0, rule45(6, 4) + 2 * rule45(3, 4)}, // shared by the bay and the two small bays
        {3, -4, 3, 0, 2 * rule45(4, 3)},
        {0, -4, 0, 0, rule45(4, 3)},
        {6, -4, 6, 0, rule45(4, 3)},
        {0, -4, 6, -4, 2 * rule45(3, 4)},
    };
    // A 6 x 6 m bay with a 2 x 2 m ring of beams in its middle: each edge's triangle holds a quarter of
    // the opening.
    const std::vector<Node> framed = {{1, 0, 0, kLevel}, {2, 6, 0, kLevel}, {3, 6, 6, kLevel}, {4, 0, 6, kLevel},
                                      {5, 2, 2, kLevel}, {6, 4, 2, kLevel}, {7, 4, 4, kLevel}, {8, 2, 4, kLevel}};
    const std::vector<std::pair<int, int>> framedMembers = {{1, 2}, {2, 3}, {3, 4}, {4, 1},
                                                            {5, 6}, {6, 7}, {7, 8}, {8, 5}};
    const double outer = rule45(6, 6) - 2.0 * 2.0 / 4;
    std::vector<BeamLoad> openingBeams = {{0, 0, 6, 0, outer}, {6, 0, 6, 6, outer}, {6, 6, 0, 6, outer},
                                          {0, 6, 0, 0, outer}, {2, 2, 4, 2, 0},     {4, 2, 4, 4, 0},
                                          {4, 4, 2, 4, 0},     {2, 4, 2, 2, 0}};
    std::vector<BeamLoad> ringSlabBeams = openingBeams;
    for (std::size_t k = 4; k < 8; ++k)
        ringSlabBeams[k].expected = rule45(2, 2);

    std::vector<SlabModel> list = {
        {"column under the middle of a long edge",
         bay({{5, 3, 0, kLevel}, {6, 3, 0, 0}}),
         {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {6, 5}},
         {{1, 2, 3, 4}},
         24,
         bayBeams()},
        {"column on the middle of a long edge",
         bay({{5, 3, 0, kLevel}, {6, 3, 0, 2 * kLevel}}),
         {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}},
         {{1, 2, 3, 4}},
         24,
         bayBeams()},
        {"beam ending at the middle of a long edge",
         bay(belowBay),
         {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 7}, {6, 8}, {6, 1}, {8, 2}},
         {{1, 2, 3, 4}, {6, 8, 2, 1}},
         48,
         tBeams},
        {"long edge drawn as two members",
         bay({{5, 3, 0, kLevel}}),
         {{1, 5}, {5, 2}, {2, 3}, {3, 4}, {4, 1}},
         {{1, 2, 3, 4}},
         24,
         bayBeams()},
        turnedBay(13),
        turnedBay(17),
        turnedBay(30),
        turnedBay(41),
        // The slab drawn over the whole bay: the part inside the ring is no part of it.
        {"6 x 6 m bay with a 2 x 2 m framed opening", framed, framedMembers, {{1, 2, 3, 4}}, 32, openingBeams, {}, 1},
        {"framed opening with a slab of its own",
         framed,
         framedMembers,
         {{1, 2, 3, 4}, {5, 6, 7, 8}},
         36,
         ringSlabBeams},
        {"obtuse triangle",
         {{1, 0, 0, kLevel}, {2, 6, 0, kLevel}, {3, -2, 3, kLevel}},
         {{1, 2}, {2, 3}, {3, 1}},
         {{1, 2, 3}},
         9,
         {}},
        {"L-shaped panel",
         {{1, 0, 0, kLevel},
          {2, 6, 0, kLevel},
          {3, 6, 3, kLevel},
          {4, 3, 3, kLevel},
          {5, 3, 6, kLevel},
          {6, 0, 6, kLevel}},
         {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}},
         {{1, 2, 3, 4, 5, 6}},
         27,
         {}},
        // No point sees every edge from the inside: loaded from the centroid, whole, with a line.
        {"U-shaped panel",
         {{1, 0, 0, kLevel},
          {2, 6, 0, kLevel},
          {3, 6, 6, kLevel},
          {4, 4, 6, kLevel},
          {5, 4, 2, kLevel},
          {6, 2, 2, kLevel},
          {7, 2, 6, kLevel},
          {8, 0, 6, kLevel}},
         {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 1}},
         {{1, 2, 3, 4, 5, 6, 7, 8}},
         28,
         {},
         "ô sàn 1 ở cao độ 3 m (các nút 1, 2, 3, 4, 5, 6, 7, 8) được phân gần đúng theo trọng tâm: không có điểm "
         "nào nhìn thấy mọi cạnh của ô từ bên trong"},
    };
    return list;
}

// The model in the frame: a 0.2 x 0.4 m section for every member, every node fixed, one case loading
// every drawn slab with 1 T/m2 downwards.
void build(SolverTestFrame& f, const SlabModel& m) {
    const int section = f.addRectangle(0.2, 0.4);
    for (const Node& n : m.nodes) {
        f.addNode(n.name, n.x, n.y, n.z);
        f.addSupport(n.name, 111111);
    }
    for (const auto& [i, j] : m.members)
        f.addElement(i, j, section);
    int ten = 0;
    for (const std::vector<int>& corners : m.slabs) {
        kp::TShell p;
        p.Ten = ++ten;
        p.kieusan = KieuSanCoTai;
        p.TD = "SAN10";
        p.TT_S = {{-1.0}};
        for (std::size_t k = 0; k <= corners.size(); ++k) {
            const int name = corners[k % corners.size()];
            const TNut& n = f.model.DsNut[static_cast<std::size_t>(TimNut(f.model, name))];
            p.DinhSan.push_back(name);
            p.DinhOffSet.push_back({std::round(n.x * 1000), std::round(n.y * 1000), 0.0});
        }
        f.model.DsTam.push_back(p);
    }
    f.addCase("san");
}

std::string logText(const SolverTestFrame& f) {
    std::string text;
    for (const auto& l : f.log.lines())
        text += l.text + "\n";
    return text;
}

// Global Z resultant (T) of one member-load record.
double loadZ(const SolverTestFrame& f, const MemberLoadRecord& r) {
    LocalAxes axes;
    EXPECT_TRUE(elementAxes(f.model, r.element, axes));
    std::array<double, 3> R, M;
    loadResultant(r, axes.L, R, M);
    return toGlobal(axes.MaTranCosin, {R[0], R[1], R[2]})[2];
}

bool onBeam(const TNut& n, const BeamLoad& b) {
    const double dx = b.x2 - b.x1, dy = b.y2 - b.y1, len = std::hypot(dx, dy);
    const double t = ((n.x - b.x1) * dx + (n.y - b.y1) * dy) / len;
    return std::fabs(n.z - kLevel) < kOnBeam && t > -kOnBeam && t < len + kOnBeam &&
           std::fabs((n.x - b.x1) * dy - (n.y - b.y1) * dx) / len < kOnBeam;
}

} // namespace

TEST(SlabPanelLoads, EveryPanelReachesTheFrameWhole) {
    for (const SlabModel& m : models()) {
        SCOPED_TRACE(m.name);
        SolverTestFrame f;
        build(f, m);
        ASSERT_TRUE(TuDongChiaPhanTu(f.model));
        EXPECT_EQ(f.model.panelsLeftOut.size(), m.leftOut);
        ASSERT_TRUE(f.analyse()) << logText(f);
        if (!m.note.empty()) {
            EXPECT_NE(logText(f).find(m.note), std::string::npos) << logText(f);
        }

        // The reactions hold the whole load (downwards: negative).
        double reactions = 0;
        for (const Node& n : m.nodes)
            reactions += f.reaction(n.name, 3);
        EXPECT_NEAR(reactions, -m.area, kReactionRounding);

        // The loads laid on the members, whole and beam by beam.
        std::vector<MemberLoadRecord> records;
        ASSERT_TRUE(readMemberLoadFile(memberLoadFileName(f.run.TepCSDLChay, 1), records));
        double laid = 0;
        std::vector<double> onBeams(m.beams.size(), 0.0);
        for (const MemberLoadRecord& r : records) {
            const double z = -loadZ(f, r);
            laid += z;
            const TPtThanh& e = f.model.DsPhanTu[static_cast<std::size_t>(r.element)];
            for (std::size_t b = 0; b < m.beams.size(); ++b)
                if (onBeam(f.model.DsNut[static_cast<std::size_t>(e.Nutd)], m.beams[b]) &&
                    onBeam(f.model.DsNut[static_cast<std::size_t>(e.Nutc)], m.beams[b]))
                    onBeams[b] += z;
        }
        EXPECT_NEAR(laid, m.area, kTotalTolerance * m.area);
        for (std::size_t b = 0; b < m.beams.size(); ++b) {
            const BeamLoad& beam = m.beams[b];
            SCOPED_TRACE(testing::Message()
                         << "beam (" << beam.x1 << ", " << beam.y1 << ") - (" << beam.x2 << ", " << beam.y2 << ")");
            EXPECT_NEAR(onBeams[b], beam.expected, kBeamTolerance * std::max(beam.expected, 1.0));
        }
    }
}

// A loaded slab on three beams of a bay (the fourth is missing): no member carries one of its edges, and
// the run stops at the load step with a line naming the panel, its level, its corners and the edge.
TEST(SlabPanelLoads, PanelThatCannotBeLoadedStopsTheRunWithItsName) {
    SolverTestFrame f;
    SlabModel m{"three beams", bay(), {{1, 2}, {2, 3}, {3, 4}}, {{1, 2, 3, 4}}, 24, {}};
    build(f, m);
    ASSERT_TRUE(TuDongChiaPhanTu(f.model));
    EXPECT_FALSE(f.analyse());
    EXPECT_TRUE(f.log.contains("   Không phân được tải trọng của ô sàn 1 ở cao độ 3 m (các nút 1, 2, 3, 4): không có "
                               "thanh nào đỡ cạnh từ nút 4 đến nút 1"))
        << logText(f);
    EXPECT_TRUE(f.log.contains(LoiKhoiTaoVectoTai));
    EXPECT_FALSE(f.log.contains(DongGiaiHePhuongTrinh));
}

// Four 5 x 4 m bays drawn as four panels, each outline 1.5 mm inside its beam lines as the views draw it,
// after the beam between the lower and upper bays went (the model kept its panels): each bay pair is one
// polygon whose centre lies on the line where the beam was, in the gap between the two drawn outlines.
// Case 1 loads every panel with 1 T/m², case 2 the lower with 1 and the upper with 2 T/m². At the origin
// and turned 41 degrees at 587/1,168 km: case 1 lays the whole 80 T and the log names nothing; in case 2
// each polygon takes one bay's slab, and the log names the other panel of each pair with its storey, the
// axes around it and the load left out, so that the reactions are the drawn load less what it names.
TEST(SlabPanelLoads, PanelsJoinedWhereABeamWentKeepTheirLoadOrTheLogNamesWhatIsLeftOut) {
    for (const Placing& at : {Placing{"at the origin", 0, 0, 0}, Placing{"turned 41 degrees at site coordinates",
                                                                          587000.0, 1168000.0, 41}}) {
        SCOPED_TRACE(at.name);
        auto place = [&](double x, double y) { return at.place(x, y); };
        SolverTestFrame f;
        const int section = f.addRectangle(0.2, 0.4);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const auto [x, y] = place(5.0 * i, 4.0 * j);
                f.addNode(1 + i + 3 * j, x, y, kLevel);
                f.addSupport(1 + i + 3 * j, 111111);
            }
        // The beams along the edges and across the middle in Y; none along y = 4.
        for (const auto& [i, j] : std::vector<std::pair<int, int>>{{1, 3}, {7, 9}, {1, 7}, {2, 8}, {3, 9}})
            f.addElement(i, j, section);
        // The bays anticlockwise from the lower left; each drawn 1.5 mm inside its corners.
        const int bays[4][4] = {{1, 2, 5, 4}, {2, 3, 6, 5}, {4, 5, 8, 7}, {5, 6, 9, 8}};
        for (int b = 0; b < 4; ++b) {
            kp::TShell p;
            p.Ten = b + 1;
            p.kieusan = KieuSanCoTai;
            p.TD = "SAN10";
            p.TT_S = {{-1.0}, {b < 2 ? -1.0 : -2.0}};
            const int i0 = (b % 2) * 5, j0 = (b / 2) * 4;
            const double in[4][2] = {{0.0015, 0.0015}, {4.9985, 0.0015}, {4.9985, 3.9985}, {0.0015, 3.9985}};
            for (int k = 0; k <= 4; ++k) {
                p.DinhSan.push_back(bays[b][k % 4]);
                const auto [x, y] = place(i0 + in[k % 4][0], j0 + in[k % 4][1]);
                p.DinhOffSet.push_back({x * 1000, y * 1000, 0.0});
            }
            f.model.DsTam.push_back(p);
        }
        f.addCase("TINHTAI");
        f.addCase("HOATTAI");
        ASSERT_TRUE(TuDongChiaPhanTu(f.model));

        // Case 1: nothing left out. Case 2: one panel of each pair, 1 T/m² over about 20 m².
        ASSERT_EQ(f.model.panelsLeftOut.size(), 2u);
        double leftOut = 0;
        for (const PanelLeftOut& p : f.model.panelsLeftOut) {
            ASSERT_EQ(p.leftOut.size(), 2u);
            EXPECT_EQ(p.leftOut[0], 0.0);
            EXPECT_NEAR(std::fabs(p.leftOut[1]), 20.0, 0.01);
            EXPECT_NEAR(p.area, 20.0, 0.01);
            EXPECT_NE(p.takenBy, 0);
            leftOut += p.leftOut[1];
        }
        // The log line names the storey, the axes around the panel and the load of the case it leaves out.
        kp::KTang tang;
        tang.TenTang = "Tầng 1";
        tang.ToaDo = kLevel;
        f.model.tang = {tang};
        if (at.degrees == 0) {
            auto truc = [](const char* ten, double toaDo) {
                kp::KTrucKT t;
                t.TenKT = ten;
                t.ToaDo = toaDo;
                t.TrucChinh = true;
                return t;
            };
            f.model.trucX = {truc("1", 0), truc("2", 5), truc("3", 10)};
            f.model.trucY = {truc("A", 0), truc("B", 4), truc("C", 8)};
        }
        for (const PanelLeftOut& p : f.model.panelsLeftOut) {
            const std::string dong = DongTaiBoSot(f.model, f.run, p);
            const std::string ten = "ô sàn " + std::to_string(p.Ten) + " ở Tầng 1";
            EXPECT_NE(dong.find("   Tải trọng của " + ten), std::string::npos) << dong;
            if (at.degrees == 0) {
                const std::string truc = p.Ten % 2 == 1 ? " (trục 1-2/" : " (trục 2-3/";
                EXPECT_NE(dong.find(ten + truc + (p.Ten <= 2 ? "A-B)" : "B-C)")), std::string::npos) << dong;
            }
            EXPECT_NE(dong.find("nằm trong ô sàn nhận tải trọng của ô sàn " + std::to_string(p.takenBy)),
                      std::string::npos)
                << dong;
            EXPECT_NE(dong.find("tải trọng bỏ ra: HOATTAI " + std::string(p.leftOut[1] < 0 ? "-" : "")),
                      std::string::npos)
                << dong;
            EXPECT_EQ(dong.find("TINHTAI"), std::string::npos) << dong;
        }

        ASSERT_TRUE(f.analyse()) << logText(f);
        // The area of the bays between the nodes as placed.
        auto area = [&](const std::vector<int>& corners) { return areaBetween(f, corners); };
        const double lower = area({1, 2, 3, 6, 5, 4}), upper = area({4, 5, 6, 9, 8, 7});
        for (int c = 1; c <= 2; ++c) {
            double reactions = 0;
            for (int n = 1; n <= 9; ++n)
                reactions += f.reaction(n, 3, c);
            const double drawn = c == 1 ? lower + upper : lower + 2 * upper;
            // Downwards loads give negative reactions; the load left out is negative where it pulled down.
            // What the log names is measured on the drawn outlines, which at site coordinates lie up to
            // half a millimetre off the rounded nodes.
            EXPECT_NEAR(reactions, -(drawn + (c == 2 ? leftOut : 0.0)), c == 1 ? 1e-3 : 1e-2)
                << "case " << c;
        }
    }
}

// A 10 x 4 m frame of two bays whose floor holds a panel over both bays and, lying on it, a panel over the
// right bay alone (as a floor left between levels and folded onto another leaves them): the run keeps
// going, and in every load case (both panels loaded alike, each more than the other, one of them without
// load) the reactions and the load the log names add up to the load the panels drew, whichever panel is
// listed first. At the origin and turned 41 degrees at 587/1,168 km; outlines drawn 1.5 mm inside the
// beam lines as the views draw them.
TEST(SlabPanelLoads, PanelsLyingOnOneAnotherAreNamedWithTheLoadTheRunLeavesOut) {
    // The surface loads (T/m², downwards) of the two-bay panel and of the right-bay panel, per case.
    const std::vector<std::pair<double, double>> cases = {{1, 1}, {1, 2}, {2, 1}, {1, 0}, {0, 1.5}};
    for (const Placing& at : {Placing{"at the origin", 0, 0, 0}, Placing{"turned 41 degrees at site coordinates",
                                                                          587000.0, 1168000.0, 41}})
        for (const bool wholeFirst : {true, false}) {
            SCOPED_TRACE(std::string(at.name) + (wholeFirst ? ", two-bay panel first" : ", right-bay panel first"));
            auto place = [&](double x, double y) { return at.place(x, y); };
            SolverTestFrame f;
            const int section = f.addRectangle(0.2, 0.4);
            // Nodes 1-3 along y = 0 at x = 0, 5, 10; nodes 4-6 along y = 4.
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 3; ++i) {
                    const auto [x, y] = place(5.0 * i, 4.0 * j);
                    f.addNode(1 + i + 3 * j, x, y, kLevel);
                    f.addSupport(1 + i + 3 * j, 111111);
                }
            for (const auto& [i, j] : std::vector<std::pair<int, int>>{{1, 3}, {4, 6}, {1, 4}, {2, 5}, {3, 6}})
                f.addElement(i, j, section);
            auto panel = [&](int ten, std::vector<int> corners, double x0, double x1, bool whole) {
                kp::TShell p;
                p.Ten = ten;
                p.kieusan = KieuSanCoTai;
                p.TD = "SAN10";
                for (const auto& [w, r] : cases)
                    p.TT_S.push_back({-(whole ? w : r)});
                const double in[4][2] = {{x0 + 0.0015, 0.0015}, {x1 - 0.0015, 0.0015}, {x1 - 0.0015, 3.9985},
                                         {x0 + 0.0015, 3.9985}};
                for (int k = 0; k <= 4; ++k) {
                    p.DinhSan.push_back(corners[static_cast<std::size_t>(k % 4)]);
                    const auto [x, y] = place(in[k % 4][0], in[k % 4][1]);
                    p.DinhOffSet.push_back({x * 1000, y * 1000, 0.0});
                }
                return p;
            };
            const kp::TShell whole = panel(1, {1, 3, 6, 4}, 0, 10, true), right = panel(2, {2, 3, 6, 5}, 5, 10, false);
            f.model.DsTam = wholeFirst ? std::vector<kp::TShell>{whole, right} : std::vector<kp::TShell>{right, whole};
            for (std::size_t c = 0; c < cases.size(); ++c)
                f.addCase("TH" + std::to_string(c + 1));
            ASSERT_TRUE(TuDongChiaPhanTu(f.model));
            ASSERT_TRUE(f.analyse()) << logText(f);

            // The bays' areas between the nodes as placed, taken from the first corner.
            auto area = [&](const std::vector<int>& corners) { return areaBetween(f, corners); };
            const double wholeArea = area({1, 2, 3, 6, 5, 4}), rightArea = area({2, 3, 6, 5});
            // One panel is named (the one whose slab the right bay did not take) wherever a load differs
            // or the two carry the same load.
            ASSERT_EQ(f.model.panelsLeftOut.size(), 1u) << logText(f);
            const PanelLeftOut& named = f.model.panelsLeftOut[0];
            EXPECT_NEAR(named.area, 20.0, 0.01);
            // The log line names the load of each case the panel's part carried; none where it carried none.
            const std::string dong = DongTaiBoSot(f.model, f.run, named);
            for (std::size_t c = 0; c < cases.size(); ++c) {
                SCOPED_TRACE("case " + std::to_string(c + 1));
                double reactions = 0;
                for (int n = 1; n <= 6; ++n)
                    reactions += f.reaction(n, 3, static_cast<int>(c) + 1);
                const double applied = -(cases[c].first * wholeArea + cases[c].second * rightArea);
                const double leftOut = c < named.leftOut.size() ? named.leftOut[c] : 0.0;
                // What the log names is measured on the drawn outlines, which at site coordinates lie up to
                // half a millimetre off the rounded nodes.
                EXPECT_NEAR(reactions + leftOut, applied, 1e-2);
                // The right bay carries one of the two loads: the other one's over 20 m² is named.
                const double other = named.Ten == 2 ? cases[c].second : cases[c].first;
                EXPECT_NEAR(leftOut, -other * 20.0, 1e-2);
                EXPECT_EQ(dong.find("TH" + std::to_string(c + 1) + " -") != std::string::npos, other != 0) << dong;
            }
        }
}

// A roof rising from the eave beam of a 5 x 4 m bay framed at the eave level (3 m) to a beam 10 m away at
// 5 m, over the bay and as much again beyond it, its first corner on the eave. Its sloping edges are no
// members of the eave level, so no polygon of that level covers it: it stays as drawn and carries its own
// load on its own members. The bay under it carries the slab drawn on it, or none, never the roof's again.
// In every load case (each slab loaded more than the other, one of them without load) the reactions are
// the load the panels drew and the log names nothing, whichever panel is listed first. At the origin and
// turned 41 degrees at 587/1,168 km; outlines drawn 1.5 mm inside the corners as the views draw them.
TEST(SlabPanelLoads, APanelKeptAsDrawnGivesItsSlabToNoBayUnderIt) {
    struct Slabs {
        const char* name;
        bool baySlab; // a slab drawn on the bay at the eave level
        bool roofFirst;
    };
    // The surface loads (T/m², downwards) of the roof and of the bay's slab, per case.
    const std::vector<std::pair<double, double>> cases = {{1, 1}, {1, 2}, {2, 0.5}, {0, 1.5}, {1.5, 0}};
    for (const Placing& at :
         {Placing{"at the origin", 0, 0, 0}, Placing{"turned 41 degrees at site coordinates", 587000.0, 1168000.0, 41}})
        for (const Slabs& slabs :
             {Slabs{"roof alone", false, true}, Slabs{"roof listed before the bay's slab", true, true},
              Slabs{"bay's slab listed before the roof", true, false}}) {
            SCOPED_TRACE(std::string(at.name) + ", " + slabs.name);
            auto place = [&](double x, double y) { return at.place(x, y); };
            SolverTestFrame f;
            const int section = f.addRectangle(0.2, 0.4);
            // The bay's corners 1-4 at the eave level, the roof's high corners 5 and 6.
            const std::vector<Node> plan = {{1, 0, 0, kLevel}, {2, 5, 0, kLevel},      {3, 5, 4, kLevel},
                                            {4, 0, 4, kLevel}, {5, 10, 0, kLevel + 2}, {6, 10, 4, kLevel + 2}};
            for (const Node& n : plan) {
                const auto [x, y] = place(n.x, n.y);
                f.addNode(n.name, x, y, n.z);
                f.addSupport(n.name, 111111);
            }
            for (const auto& [i, j] :
                 std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 5}, {4, 6}, {5, 6}})
                f.addElement(i, j, section);
            auto panel = [&](int ten, std::vector<int> corners, double x1, bool roof) {
                kp::TShell p;
                p.Ten = ten;
                p.kieusan = KieuSanCoTai;
                p.TD = "SAN10";
                for (const auto& [r, b] : cases)
                    p.TT_S.push_back({-(roof ? r : b)});
                const double in[4][2] = {
                    {0.0015, 0.0015}, {x1 - 0.0015, 0.0015}, {x1 - 0.0015, 3.9985}, {0.0015, 3.9985}};
                for (int k = 0; k <= 4; ++k) {
                    p.DinhSan.push_back(corners[static_cast<std::size_t>(k % 4)]);
                    const auto [x, y] = place(in[k % 4][0], in[k % 4][1]);
                    p.DinhOffSet.push_back({x * 1000, y * 1000, 0.0});
                }
                return p;
            };
            const kp::TShell roof = panel(1, {1, 5, 6, 4}, 10, true), bay = panel(2, {1, 2, 3, 4}, 5, false);
            if (!slabs.baySlab)
                f.model.DsTam = {roof};
            else
                f.model.DsTam =
                    slabs.roofFirst ? std::vector<kp::TShell>{roof, bay} : std::vector<kp::TShell>{bay, roof};
            for (std::size_t c = 0; c < cases.size(); ++c)
                f.addCase("TH" + std::to_string(c + 1));
            ASSERT_TRUE(TuDongChiaPhanTu(f.model));
            EXPECT_TRUE(f.model.panelsLeftOut.empty());
            ASSERT_TRUE(f.analyse()) << logText(f);

            // The areas in plan between the nodes as placed, taken from the first corner.
            auto area = [&](const std::vector<int>& corners) { return areaBetween(f, corners); };
            const double roofArea = area({1, 5, 6, 4}), bayArea = area({1, 2, 3, 4});
            for (std::size_t c = 0; c < cases.size(); ++c) {
                SCOPED_TRACE("case " + std::to_string(c + 1));
                double reactions = 0;
                for (const Node& n : plan)
                    reactions += f.reaction(n.name, 3, static_cast<int>(c) + 1);
                const double applied = -(cases[c].first * roofArea + (slabs.baySlab ? cases[c].second * bayArea : 0.0));
                EXPECT_NEAR(reactions, applied, 1e-2);
            }
        }
}

// A one-bay frame of 5 x 4 m framed at the eave (3 m): four columns, four eave beams, and over the bay a
// roof rising from the eave beam along y = 0 to a ridge beam 4 m away at 4.5 m, on posts over the back
// corners, its plan exactly the bay. With rafters along its sloping edges the roof carries its load on its
// own edges (eave beam, rafters, ridge beam) by the 45-degree rule of its plan; the eave beams under the
// ridge and under the rafters carry none of it, and a slab drawn on the bay carries its own load on the
// eave beams, the two never taken for one another. Without rafters no member carries a sloping edge and
// the run stops at the load step naming the roof and the edge. All the same whichever corner of the roof
// is listed first (on the eave or raised). In every load case (the roof alone, the slab alone, both) the
// reactions at the column feet are the load the panels drew. At the origin and turned 41 degrees at
// 587/1,168 km; outlines drawn 1.5 mm inside the corners as the views draw them.
TEST(SlabPanelLoads, ASlopingPanelOverABayIsLoadedAsDrawnWhicheverCornerComesFirst) {
    struct Roof {
        const char* name;
        std::vector<int> corners; // anticlockwise in plan
        bool baySlab;             // a slab drawn on the bay at the eave level
        bool rafters;
    };
    const std::vector<int> eaveFirst = {1, 2, 5, 6}, raisedFirst = {5, 6, 1, 2};
    const std::vector<Roof> roofs = {
        {"first corner on the eave", eaveFirst, false, true},
        {"first corner raised", raisedFirst, false, true},
        {"first corner on the eave, a slab on the bay", eaveFirst, true, true},
        {"first corner raised, a slab on the bay", raisedFirst, true, true},
        {"first corner on the eave, no rafters", eaveFirst, true, false},
        {"first corner raised, no rafters", raisedFirst, true, false},
    };
    // The surface loads (T/m², downwards) of the roof and of the bay's slab, per case.
    const std::vector<std::pair<double, double>> cases = {{1, 0}, {0, 1.5}, {2, 0.5}};
    constexpr double ridge = kLevel + 1.5;
    // The nodes: the eave corners 1-4, the ridge 5 and 6 over 3 and 4, the column feet 11-14.
    const std::vector<Node> nodes = {{1, 0, 0, kLevel}, {2, 5, 0, kLevel}, {3, 5, 4, kLevel}, {4, 0, 4, kLevel},
                                     {5, 5, 4, ridge},  {6, 0, 4, ridge},  {11, 0, 0, 0},     {12, 5, 0, 0},
                                     {13, 5, 4, 0},     {14, 0, 4, 0}};
    // The members and their loads (T per T/m² of the roof and of the slab) by the 45-degree rule in plan.
    struct Member {
        int i, j;
        double roof, slab;
    };
    const std::vector<Member> members = {{1, 2, rule45(5, 4), rule45(5, 4)},
                                         {2, 3, 0, rule45(4, 5)},
                                         {3, 4, 0, rule45(5, 4)},
                                         {4, 1, 0, rule45(4, 5)},
                                         {2, 5, rule45(4, 5), 0},
                                         {6, 1, rule45(4, 5), 0},
                                         {5, 6, rule45(5, 4), 0},
                                         {3, 5, 0, 0},
                                         {4, 6, 0, 0},
                                         {11, 1, 0, 0},
                                         {12, 2, 0, 0},
                                         {13, 3, 0, 0},
                                         {14, 4, 0, 0}};
    for (const Placing& at :
         {Placing{"at the origin", 0, 0, 0}, Placing{"turned 41 degrees at site coordinates", 587000.0, 1168000.0, 41}})
        for (const Roof& roof : roofs) {
            SCOPED_TRACE(std::string(at.name) + ", " + roof.name);
            auto place = [&](double x, double y) { return at.place(x, y); };
            SolverTestFrame f;
            const int section = f.addRectangle(0.2, 0.4);
            for (const Node& n : nodes) {
                const auto [x, y] = place(n.x, n.y);
                f.addNode(n.name, x, y, n.z);
                if (n.z == 0)
                    f.addSupport(n.name, 111111);
            }
            for (const Member& e : members)
                if (roof.rafters || (e.i != 2 && e.i != 6))
                    f.addElement(e.i, e.j, section);
            auto panel = [&](int ten, const std::vector<int>& corners, bool isRoof) {
                kp::TShell p;
                p.Ten = ten;
                p.kieusan = KieuSanCoTai;
                p.TD = "SAN10";
                for (const auto& [r, s] : cases)
                    p.TT_S.push_back({-(isRoof ? r : s)});
                for (std::size_t k = 0; k <= corners.size(); ++k) {
                    const int name = corners[k % corners.size()];
                    const Node& n =
                        *std::find_if(nodes.begin(), nodes.end(), [&](const Node& q) { return q.name == name; });
                    // 1.5 mm inside the corner, towards the middle of the bay.
                    const auto [x, y] = place(n.x + (n.x < 2.5 ? 0.0015 : -0.0015), n.y + (n.y < 2 ? 0.0015 : -0.0015));
                    p.DinhSan.push_back(name);
                    p.DinhOffSet.push_back({x * 1000, y * 1000, 0.0});
                }
                return p;
            };
            f.model.DsTam = {panel(1, roof.corners, true)};
            if (roof.baySlab)
                f.model.DsTam.push_back(panel(2, {1, 2, 3, 4}, false));
            for (std::size_t c = 0; c < cases.size(); ++c)
                f.addCase("TH" + std::to_string(c + 1));
            ASSERT_TRUE(TuDongChiaPhanTu(f.model));
            EXPECT_TRUE(f.model.panelsLeftOut.empty());
            EXPECT_TRUE(f.model.panelsSpread.empty());
            if (!roof.rafters) {
                EXPECT_FALSE(f.analyse());
                const std::string name = "   Không phân được tải trọng của ô sàn 1 ở cao độ " +
                                         std::string(roof.corners[0] == 1 ? "3" : "4.5") + " m (các nút " +
                                         (roof.corners[0] == 1 ? "1, 2, 5, 6" : "5, 6, 1, 2") +
                                         "): không có thanh nào đỡ cạnh từ nút ";
                EXPECT_TRUE(f.log.contains(name + (roof.corners[0] == 1 ? "2 đến nút 5" : "6 đến nút 1")))
                    << logText(f);
                EXPECT_FALSE(f.log.contains(DongGiaiHePhuongTrinh));
                continue;
            }
            ASSERT_TRUE(f.analyse()) << logText(f);

            // The plan area of the bay between the nodes as placed, taken from its first corner.
            std::vector<Node> corners;
            const TNut& o = f.model.DsNut[static_cast<std::size_t>(TimNut(f.model, 1))];
            for (int n : {1, 2, 3, 4}) {
                const TNut& p = f.model.DsNut[static_cast<std::size_t>(TimNut(f.model, n))];
                corners.push_back({n, p.x - o.x, p.y - o.y, p.z});
            }
            const double area = shoelace(corners);
            for (std::size_t c = 0; c < cases.size(); ++c) {
                SCOPED_TRACE("case " + std::to_string(c + 1));
                const auto [r, s] = cases[c];
                double reactions = 0;
                for (int n : {11, 12, 13, 14})
                    reactions += f.reaction(n, 3, static_cast<int>(c) + 1);
                EXPECT_NEAR(reactions, -(r + (roof.baySlab ? s : 0.0)) * area, 1e-2);

                // The loads laid on the members, member by member.
                std::vector<MemberLoadRecord> records;
                ASSERT_TRUE(
                    readMemberLoadFile(memberLoadFileName(f.run.TepCSDLChay, static_cast<int>(c) + 1), records));
                std::vector<double> laid(members.size(), 0.0);
                for (const MemberLoadRecord& rec : records) {
                    const TPtThanh& e = f.model.DsPhanTu[static_cast<std::size_t>(rec.element)];
                    const int i = f.model.DsNut[static_cast<std::size_t>(e.Nutd)].Ten;
                    const int j = f.model.DsNut[static_cast<std::size_t>(e.Nutc)].Ten;
                    for (std::size_t k = 0; k < members.size(); ++k)
                        if ((members[k].i == i && members[k].j == j) || (members[k].i == j && members[k].j == i))
                            laid[k] -= loadZ(f, rec);
                }
                for (std::size_t k = 0; k < members.size(); ++k) {
                    const Member& e = members[k];
                    SCOPED_TRACE("member " + std::to_string(e.i) + "-" + std::to_string(e.j));
                    const double expected = r * e.roof + (roof.baySlab ? s * e.slab : 0.0);
                    EXPECT_NEAR(laid[k], expected, kBeamTolerance * std::max(expected, 1.0));
                }
            }
        }
}

// Two 5 x 4 m bays under one slab drawn over both, with the beam along half of one long edge missing: the
// members close the right bay only, so the slab is kept as drawn and the right bay takes no slab of it
// (the slab carries its own load there). Loading the slab meets the edge that no member carries: the run
// stops at the load step naming the slab, its corners and the edge, and reaches no reactions.
TEST(SlabPanelLoads, APanelKeptWholeForAMissingBeamStopsTheRunWithItsName) {
    SolverTestFrame f;
    SlabModel m{"one slab over two bays, a beam missing",
                {{1, 0, 0, kLevel},
                 {2, 5, 0, kLevel},
                 {3, 10, 0, kLevel},
                 {4, 0, 4, kLevel},
                 {5, 5, 4, kLevel},
                 {6, 10, 4, kLevel}},
                {{1, 2}, {2, 3}, {3, 6}, {6, 5}, {2, 5}, {4, 1}},
                {{1, 3, 6, 4}},
                40,
                {}};
    build(f, m);
    ASSERT_TRUE(TuDongChiaPhanTu(f.model));
    EXPECT_TRUE(f.model.panelsLeftOut.empty());
    int keptWhole = 0;
    for (const kp::TShell& p : f.model.DsTam) {
        if (p.DinhSan == std::vector<int>{1, 3, 6, 4, 1}) {
            ++keptWhole;
            EXPECT_EQ(p.kieusan, KieuSanCoTai);
        } else {
            EXPECT_EQ(p.kieusan, KieuSanKhongGan) << "a re-cut panel carries the slab kept whole";
        }
    }
    EXPECT_EQ(keptWhole, 1);
    EXPECT_FALSE(f.analyse());
    EXPECT_TRUE(f.log.contains("   Không phân được tải trọng của ô sàn 1 ở cao độ 3 m (các nút 1, 3, 6, 4): không có "
                               "thanh nào đỡ cạnh từ nút 6 đến nút 4"))
        << logText(f);
    EXPECT_FALSE(f.log.contains(DongGiaiHePhuongTrinh));
}

// A row of 5 x 4 m bays with slabs drawn on some of them, after the beams between the bays went (the model
// kept its panels): the members close one polygon over the row, only part of it under drawn slabs. Two
// bays with a slab on the first; three bays with slabs of other loads on the first two. In every load case
// (the slabs loaded alike, each more than the other, one of them without load, and with their self
// weight) the slab load the frame carries is at most the one drawn: the reactions and the load the log
// names as left out add up to it, and the log names the polygon that carries the slabs over part of it.
// At the origin and turned 41 degrees at 587/1,168 km; outlines drawn 1.5 mm inside the corners as the
// views draw them.
TEST(SlabPanelLoads, ABayJoiningASlabToABayWithoutOneCarriesNoMoreThanTheDrawnLoad) {
    struct Row {
        const char* name;
        int bays;
        int slabs; // drawn on the first bays
    };
    // The surface loads (T/m², downwards) of the first and second slab and the self-weight factor of each
    // case.
    struct Case {
        double first, second, selfWeight;
    };
    const std::vector<Case> cases = {{1, 1, 0}, {1, 2, 0}, {2, 0.5, 0}, {0, 1.5, 0}, {1.5, 0, 0}, {0.5, 1, 1.1}};
    constexpr double thickness = 0.1; // m, of the slabs' section
    for (const Placing& at :
         {Placing{"at the origin", 0, 0, 0}, Placing{"turned 41 degrees at site coordinates", 587000.0, 1168000.0, 41}})
        for (const Row& row : {Row{"two bays, a slab on the first", 2, 1}, Row{"three bays, slabs on two", 3, 2}}) {
            SCOPED_TRACE(std::string(at.name) + ", " + row.name);
            auto place = [&](double x, double y) { return at.place(x, y); };
            // The frame with the slabs or without them (for the frame's own weight): node 1 + i at x = 5 i
            // along y = 0 and node 11 + i along y = 4, beams along both lines and at both ends only.
            const int n = row.bays;
            auto frame = [&](SolverTestFrame& f, bool slabs) {
                const int section = f.addRectangle(0.2, 0.4);
                for (int j = 0; j < 2; ++j)
                    for (int i = 0; i <= n; ++i) {
                        const auto [x, y] = place(5.0 * i, 4.0 * j);
                        f.addNode(1 + i + 10 * j, x, y, kLevel);
                        f.addSupport(1 + i + 10 * j, 111111);
                    }
                for (const auto& [i, j] :
                     std::vector<std::pair<int, int>>{{1, 1 + n}, {11, 11 + n}, {1, 11}, {1 + n, 11 + n}})
                    f.addElement(i, j, section);
                kp::TTietDienSan s;
                s.TenTietDien = "SAN10";
                s.ChieuDay = thickness;
                f.model.DsTDSan = {s};
                for (int b = 0; slabs && b < row.slabs; ++b) {
                    kp::TShell p;
                    p.Ten = b + 1;
                    p.kieusan = KieuSanCoTai;
                    p.TD = "SAN10";
                    for (const Case& c : cases)
                        p.TT_S.push_back({-(b == 0 ? c.first : c.second)});
                    const int corners[4] = {1 + b, 2 + b, 12 + b, 11 + b};
                    const double in[4][2] = {{0.0015, 0.0015}, {4.9985, 0.0015}, {4.9985, 3.9985}, {0.0015, 3.9985}};
                    for (int k = 0; k <= 4; ++k) {
                        p.DinhSan.push_back(corners[k % 4]);
                        const auto [x, y] = place(5.0 * b + in[k % 4][0], in[k % 4][1]);
                        p.DinhOffSet.push_back({x * 1000, y * 1000, 0.0});
                    }
                    f.model.DsTam.push_back(p);
                }
                for (std::size_t c = 0; c < cases.size(); ++c)
                    f.addCase("TH" + std::to_string(c + 1), cases[c].selfWeight);
                ASSERT_TRUE(TuDongChiaPhanTu(f.model));
                ASSERT_TRUE(f.analyse()) << logText(f);
            };
            SolverTestFrame f, bare;
            frame(f, true);
            frame(bare, false);

            // Each bay's area between the nodes as placed.
            auto bayArea = [&](int b) { return areaBetween(f, {1 + b, 2 + b, 12 + b, 11 + b}); };
            double rowArea = 0, slabArea = 0;
            for (int b = 0; b < n; ++b)
                (b < row.slabs ? slabArea : rowArea) += bayArea(b);
            rowArea += slabArea;

            // The polygon over the row carries the slabs over the part they cover, and the log says so: the
            // drawn panel whose slab it takes, its corners and area, and the part the slabs cover.
            ASSERT_EQ(f.model.panelsSpread.size(), 1u);
            const PanelSpread& spread = f.model.panelsSpread[0];
            EXPECT_NEAR(spread.area, rowArea, 1e-3);
            EXPECT_NEAR(spread.covered, slabArea, 1e-2);
            std::vector<int> corners = spread.corners;
            std::sort(corners.begin(), corners.end());
            std::vector<int> nodes;
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i <= n; ++i)
                    nodes.push_back(1 + i + 10 * j);
            EXPECT_EQ(corners, nodes);
            const std::string dong = DongTaiPhanBoRong(f.model, spread);
            const std::string share = n == 2 ? "50" : "66.7";
            EXPECT_NE(
                dong.find("(" + share + "% diện tích) có ô sàn đã vẽ: ô đó nhận " + share + "% tải trọng trên mỗi m²"),
                std::string::npos)
                << dong;
            if (at.degrees == 0 && n == 2) {
                EXPECT_EQ(dong, "   Tải trọng của ô sàn 1 ở cao độ 3 m được phân bố trên cả ô 40 m² giới hạn bởi "
                                "các thanh qua các nút 1, 2, 3, 13, 12, 11, trong đó chỉ 20 m² (50% diện tích) có ô "
                                "sàn đã vẽ: ô đó nhận 50% tải trọng trên mỗi m², để tổng tải trọng không vượt quá tải "
                                "trọng đã vẽ");
            }
            // With one slab nothing is left out; with two, the one whose slab the polygon did not take.
            EXPECT_EQ(f.model.panelsLeftOut.size(), static_cast<std::size_t>(row.slabs - 1)) << logText(f);

            for (std::size_t k = 0; k < cases.size(); ++k) {
                SCOPED_TRACE("case " + std::to_string(k + 1));
                double reactions = 0;
                for (int j = 0; j < 2; ++j)
                    for (int i = 0; i <= n; ++i)
                        reactions += f.reaction(1 + i + 10 * j, 3, static_cast<int>(k) + 1) -
                                     bare.reaction(1 + i + 10 * j, 3, static_cast<int>(k) + 1);
                double leftOut = 0;
                for (const PanelLeftOut& p : f.model.panelsLeftOut)
                    leftOut += k < p.leftOut.size() ? p.leftOut[k] : 0.0;
                const double weight = 2.5 * cases[k].selfWeight * thickness;
                double drawn = -(cases[k].first + weight) * bayArea(0);
                if (row.slabs > 1)
                    drawn -= (cases[k].second + weight) * bayArea(1);
                // What the log names is measured on the drawn outlines, which at site coordinates lie up to
                // half a millimetre off the rounded nodes.
                EXPECT_NEAR(reactions + leftOut, drawn, 1e-2) << logText(f);
            }
            if (row.slabs > 1)
                continue;

            // Case 1 (1 T/m²): the slab loads the members around the bay where it was drawn, the end beam by
            // the 45-degree rule of that bay and the long lines each with half the rest; the end beam of the
            // bay without a slab carries none of it.
            std::vector<MemberLoadRecord> records;
            ASSERT_TRUE(readMemberLoadFile(memberLoadFileName(f.run.TepCSDLChay, 1), records));
            std::vector<BeamLoad> beams = {{0, 0, 0, 4, rule45(4, 5)},
                                           {10, 0, 10, 4, 0},
                                           {0, 0, 10, 0, (slabArea - rule45(4, 5)) / 2},
                                           {0, 4, 10, 4, (slabArea - rule45(4, 5)) / 2}};
            for (BeamLoad& b : beams) {
                std::tie(b.x1, b.y1) = place(b.x1, b.y1);
                std::tie(b.x2, b.y2) = place(b.x2, b.y2);
            }
            std::vector<double> onBeams(beams.size(), 0.0);
            for (const MemberLoadRecord& r : records) {
                const TPtThanh& e = f.model.DsPhanTu[static_cast<std::size_t>(r.element)];
                for (std::size_t b = 0; b < beams.size(); ++b)
                    if (onBeam(f.model.DsNut[static_cast<std::size_t>(e.Nutd)], beams[b]) &&
                        onBeam(f.model.DsNut[static_cast<std::size_t>(e.Nutc)], beams[b]))
                        onBeams[b] -= loadZ(f, r);
            }
            for (std::size_t b = 0; b < beams.size(); ++b) {
                SCOPED_TRACE("beam " + std::to_string(b + 1));
                EXPECT_NEAR(onBeams[b], beams[b].expected, kBeamTolerance * std::max(beams[b].expected, 1.0));
            }
        }
}
