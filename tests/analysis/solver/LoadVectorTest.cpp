// Load files: self weight, member loads on cut members, node loads and slab loads.
#include "SolverTestFrame.h"

#include "analysis/solver/AnalysisRun.h"
#include "analysis/solver/FixedEndForces.h"
#include "analysis/solver/LoadVector.h"
#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/StiffnessAssembly.h"
#include "tests/platform/threads/ThreadScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace kp::solver;
using kp::solver::test::SolverTestFrame;

namespace {

constexpr double kValueTolerance = 1e-12;    // T/m, m
constexpr double kResultantTolerance = 1e-9; // T

std::vector<MemberLoadRecord> memberRecords(const SolverTestFrame& f, int c = 1) {
    std::vector<MemberLoadRecord> out;
    readMemberLoadFile(memberLoadFileName(f.run.TepCSDLChay, c), out);
    return out;
}

// Total global Z force of the member-load records.
double totalZ(const SolverTestFrame& f, const std::vector<MemberLoadRecord>& records) {
    double z = 0;
    for (const auto& r : records) {
        LocalAxes axes;
        EXPECT_TRUE(elementAxes(f.model, r.element, axes));
        std::array<double, 3> R, M;
        loadResultant(r, axes.L, R, M);
        z += toGlobal(axes.MaTranCosin, {R[0], R[1], R[2]})[2];
    }
    return z;
}

void cutBeam(SolverTestFrame& f) {
    f.addNode(1, 0, 0, 0);
    f.addNode(2, 3, 0, 0);
    f.addNode(3, 6, 0, 0);
    const int s = f.addRectangle(0.2, 0.4);
    f.addElement(1, 2, s);
    f.addElement(2, 3, s);
    f.model.DsPhanTu[2].TenPTMe = 1;
    f.model.DsPhanTu[1].Xtd_Cuoi = 0.5;
    f.model.DsPhanTu[2].Xtd_dau = 0.5;
    f.model.DsPhanTu[2].Xtd_Cuoi = 1;
}

// A panel on beams between the given corners (x, y), named 1.. in order, loaded with q in case 0.
void panel(SolverTestFrame& f, const std::vector<std::pair<double, double>>& corners, double q) {
    const int s = f.addRectangle(0.2, 0.4);
    for (std::size_t i = 0; i < corners.size(); ++i)
        f.addNode(static_cast<int>(i) + 1, corners[i].first, corners[i].second, 0);
    for (std::size_t i = 0; i < corners.size(); ++i)
        f.addElement(static_cast<int>(i) + 1, static_cast<int>((i + 1) % corners.size()) + 1, s);
    kp::TShell p;
    p.Ten = 1;
    for (std::size_t i = 0; i <= corners.size(); ++i)
        p.DinhSan.push_back(static_cast<int>(i % corners.size()) + 1);
    p.kieusan = KieuSanCoTai;
    p.TD = "SAN10";
    p.TT_S.push_back({q});
    f.model.DsTam.push_back(p);
}

// Intensity (along local axis 2) at the start and end of the kind-4 records of one element, in order.
std::vector<std::array<double, 4>> segments(const std::vector<MemberLoadRecord>& records, int element) {
    std::vector<std::array<double, 4>> out;
    for (const auto& r : records)
        if (r.element == element && r.kind == 4)
            out.push_back({r.value[0], r.value[1], r.value[4], r.value[5]});
    return out;
}

} // namespace

// The axes the load steps keep per element are those elementAxes gives, asked in any order and again;
// an element without axes (an end node outside the model, an index outside the elements) has none.
TEST(LoadFiles, KeptElementAxesAreThoseComputedEachTime) {
    AnalysisModel m;
    const double points[4][3] = {{0, 0, 0}, {0, 0, 3.3}, {5, 0, 3.3}, {5, 4, 3.3}};
    for (int n = 0; n < 4; ++n) {
        TNut node;
        node.Ten = n + 1;
        node.x = points[n][0];
        node.y = points[n][1];
        node.z = points[n][2];
        m.DsNut.push_back(node);
    }
    const int ends[4][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 9}};
    for (int e = 0; e < 4; ++e) {
        TPtThanh element;
        element.Ten = element.tencu = element.TenPTMe = e + 1;
        element.Nutd = ends[e][0];
        element.Nutc = ends[e][1];
        element.Beta = {0.0, 15.0 * e, 0.0, 0.0};
        m.DsPhanTu.push_back(element);
    }
    m.SoPhanTu = 4;
    ElementAxesCache cache(m);
    for (int p : {3, 1, 0, 4, 5, 2, 3, 1, -1}) {
        SCOPED_TRACE(p);
        LocalAxes expected, kept;
        const bool has = elementAxes(m, p, expected);
        ASSERT_EQ(cache.get(p, kept), has);
        EXPECT_EQ(has, p >= 1 && p <= 3);
        if (!has)
            continue;
        EXPECT_EQ(kept.MaTranCosin, expected.MaTranCosin);
        EXPECT_EQ(kept.L, expected.L);
        EXPECT_EQ(std::tie(kept.dx, kept.dy, kept.dz), std::tie(expected.dx, expected.dy, expected.dz));
    }
}

TEST(LoadFiles, SelfWeightIsAUniformLoadAlongGlobalZ) {
    SolverTestFrame f;
    f.addNode(1, 0, 0, 0);
    f.addNode(2, 5, 0, 0);
    f.addElement(1, 2, f.addRectangle(0.2, 0.4));
    f.addCase("TLBT", 1.0);
    ASSERT_TRUE(KhoiTaoVectoTai(f.model, f.run));
    const auto records = memberRecords(f);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, 3);
    EXPECT_EQ(records[0].value[0], 0);
    EXPECT_EQ(records[0].value[1], 5);
    // Local axis 2 of a beam along X is global Z.
    EXPECT_NEAR(records[0].value[3], -0.08 * 2.5, kValueTolerance);
    EXPECT_NEAR(records[0].value[2], 0, kValueTolerance);
    EXPECT_NEAR(records[0].value[4], 0, kValueTolerance);
}

TEST(LoadFiles, PointLoadAtTheCutGoesToTheLaterElement) {
    SolverTestFrame f;
    cutBeam(f);
    f.addCase("P");
    f.memberLoad(0, 1, 9, {0.5, -2, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(KhoiTaoVectoTai(f.model, f.run));
    const auto records = memberRecords(f);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].element, 2);
    EXPECT_EQ(records[0].kind, 1);
    EXPECT_EQ(records[0].value[0], 0);
    EXPECT_NEAR(records[0].value[2], -2, kValueTolerance);
}

TEST(LoadFiles, PartialUniformLoadFollowsItsRangeOverElements) {
    SolverTestFrame f;
    cutBeam(f);
    f.addCase("q");
    f.memberLoad(0, 1, 14, {0.25, 0, 0.5, 0, 0, -1, 0, 0}); // -1 T/m from 1.5 m to 3 m
    ASSERT_TRUE(KhoiTaoVectoTai(f.model, f.run));
    const auto records = memberRecords(f);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].element, 1);
    EXPECT_NEAR(records[0].value[0], 1.5, kValueTolerance);
    EXPECT_NEAR(records[0].value[1], 3.0, kValueTolerance);
    EXPECT_NEAR(totalZ(f, records), -1.5, kResultantTolerance);
}

TEST(LoadFiles, LinearLoadOnCutMemberKeepsItsResultant) {
    SolverTestFrame f;
    cutBeam(f);
    f.addCase("tam giac");
    f.memberLoad(0, 1, 20, {0, 0, 0.25, -1, 0.9, -2, 1, 0}); // global Z through four points
    ASSERT_TRUE(KhoiTaoVectoTai(f.model, f.run));
    const double L = 6;
    const double exact = -(0.5 * 0.25 * L * 1 + 0.65 * L * 1.5 + 0.5 * 0.1 * L * 2);
    EXPECT_NEAR(totalZ(f, memberRecords(f)), exact, kResultantTolerance);
}

TEST(LoadFiles, LocalLoadsActAlongTheirAxis) {
    SolverTestFrame f;
    f.addNode(1, 0, 0, 0);
    f.addNode(2, 6, 0, 0);
    f.addElement(1, 2, f.addRectangle(0.2, 0.4));
    f.addSupport(1, 111111);
    f.addSupport(2, 111111);
    f.addCase("local");
    f.addCase("local linear and moments");
    f.memberLoad(0, 1, 2, {0.5, 1, 0, 0, 0, 0, 0, 0});      // +1 T along local axis 2 (= +Z)
    f.memberLoad(0, 1, 13, {0, 0.5, 1, 0.5, 0, 0.5, 0, 0}); // +0.5 T/m along local axes 1, 2, 3
    f.memberLoad(1, 1, 16, {0, 0, 1, 2, 0, 0, 0, 0});       // local axis 2 from 0 to +2 T/m
    f.memberLoad(1, 1, 4, {0.25, 2, 0, 0, 0, 0, 0, 0});     // +2 T.m about local axis 1 (= +X)
    ASSERT_TRUE(f.analyse());
    // Upward loads lift the supports: their actions on the supports point up.
    EXPECT_NEAR(f.reaction(1, 3) + f.reaction(2, 3), 1 + 0.5 * 6, 1e-4);
    // Along local axis 1 (+X) and local axis 3 (-Y).
    EXPECT_NEAR(f.reaction(1, 1) + f.reaction(2, 1), 3, 1e-4);
    EXPECT_NEAR(f.reaction(1, 2) + f.reaction(2, 2), -3, 1e-4);
    EXPECT_NEAR(f.reaction(1, 3, 2) + f.reaction(2, 3, 2), 6, 1e-4);
    EXPECT_NEAR(f.reaction(1, 4, 2) + f.reaction(2, 4, 2), 2, 1e-4);
}

TEST(LoadFiles, NodeLoadsAndPrescribedDisplacements) {
    SolverTestFrame f;
    f.addNode(1, 0, 0, 0);
    f.addCase("TT1");
    f.nodeLoad(0, 1, {1, 2, 3, 4, 5, 6});
    f.prescribed(0, 1, {0.01, 0, 0, 0, 0, 0.002});
    ASSERT_TRUE(KhoiTaoVectoTai(f.model, f.run));
    std::vector<NodeLoadRecord> records;
    ASSERT_TRUE(readNodeLoadFile(nodeLoadFileName(f.run.TepCSDLChay, 1), records));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, 1);
    EXPECT_EQ(records[0].value[5], 6);
    EXPECT_EQ(records[1].kind, 2);
    EXPECT_EQ(records[1].value[0], 0.01);
}

TEST(LoadFiles, MissingMemberStopsTheStep) {
    SolverTestFrame f;
    f.addNode(1, 0, 0, 0);
    f.addNode(2, 5, 0, 0);
    f.addElement(1, 2, f.addRectangle(0.2, 0.4));
    f.addSupport(1, 111111);
    f.addCase("TT1");
    f.addCase("TT2");
    f.memberLoad(0, 1, 9, {0.5, -1, 0, 0, 0, 0, 0, 0});
    f.memberLoad(1, 7, 9, {0.5, -1, 0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(f.analyse());
    EXPECT_TRUE(f.log.contains(LoiKhoiTaoVectoTai));
    EXPECT_TRUE(std::filesystem::exists(memberLoadFileName(f.run.TepCSDLChay, 1)));
}

TEST(SlabLoads, SquarePanelGivesTrianglesOnEveryEdge) {
    SolverTestFrame f;
    panel(f, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, -1);
    f.addCase("san");
    ASSERT_TRUE(KhoiTaoVectoTai(f.model, f.run));
    const auto records = memberRecords(f);
    for (int e = 1; e <= 4; ++e) {
        const auto s = segments(records, e);
        ASSERT_EQ(s.size(), 2u) << "edge " << e;
        EXPECT_NEAR(s[0][1], 2, kValueTolerance);
        EXPECT_NEAR(s[0][2], 0, kValueTolerance);
        EXPECT_NEAR(s[0][3], -2, kValueTolerance);
        EXPECT_NEAR(s[1][2], -2, kValueTolerance);
        EXPECT_NEAR(s[1][3], 0, kValueTolerance);
    }
    EXPECT_NEAR(totalZ(f, records), -16, kResultantTolerance);
}

TEST(SlabLoads, OblongPanelGivesTrapezoidsOnTheLongEdges) {
    SolverTestFrame f;
    panel(f, {{0, 0}, {6, 0}, {6, 4}, {0, 4}}, -1);
    f.addCase("san");
    ASSERT_TRUE(KhoiTaoVectoTai(f.model, f.run));
    const auto records = memberRecords(f);
    for (int e : {1, 3}) { // 6 m long
        const auto s = segments(records, e);
        ASSERT_EQ(s.size(), 3u);
        EXPECT_NEAR(s[0][1], 2, kValueTolerance); // plateau from 2 m ...
        EXPECT_NEAR(s[1][1], 4, kValueTolerance); // ... to 4 m
        EXPECT_NEAR(s[1][2], -2, kValueTolerance);
        EXPECT_NEAR(s[1][3], -2, kValueTolerance);
    }
    for (int e : {2, 4}) {
        const auto s = segments(records, e);
        ASSERT_EQ(s.size(), 2u);
        EXPECT_NEAR(s[0][3], -2, kValueTolerance);
    }
    EXPECT_NEAR(totalZ(f, records), -24, kResultantTolerance);
}

TEST(SlabLoads, TriangularPanelCarriesItsWholeLoad) {
    SolverTestFrame f;
    panel(f, {{0, 0}, {6, 0}, {2.3, 4.7}}, -1);
    f.addCase("san");
    ASSERT_TRUE(KhoiTaoVectoTai(f.model, f.run));
    EXPECT_NEAR(totalZ(f, memberRecords(f)), -0.5 * 6 * 4.7, kResultantTolerance);
}

TEST(SlabLoads, SelfWeightOfTheSlabUsesItsThickness) {
    SolverTestFrame f;
    panel(f, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 0);
    f.model.DsTDSan.push_back({"", "SAN10", "BTB20", "SAN", 0.1, 0});
    f.addCase("TLBT", 1.0);
    ASSERT_TRUE(KhoiTaoVectoTai(f.model, f.run));
    const auto records = memberRecords(f);
    double slab = 0;
    std::vector<MemberLoadRecord> edges;
    for (const auto& r : records)
        if (r.kind == 4)
            edges.push_back(r);
    slab = totalZ(f, edges);
    EXPECT_NEAR(slab, -2.5 * 0.1 * 16, kResultantTolerance);
}

TEST(SlabLoads, MissingSlabSectionWithSelfWeightStops) {
    SolverTestFrame f;
    panel(f, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, -1);
    f.addCase("TLBT", 1.0);
    EXPECT_FALSE(KhoiTaoVectoTai(f.model, f.run));
}

TEST(LoadFiles, GlobalLoadsOnAnInclinedMemberReachTheSupports) {
    SolverTestFrame f;
    const Vec3 d{3, 2, 4};
    const double L = std::sqrt(29.0);
    f.addNode(1, 0, 0, 0);
    f.addNode(2, d[0], d[1], d[2]);
    f.addElement(1, 2, f.addRectangle(0.3, 0.5), 25);
    f.addSupport(1, 111111);
    f.addSupport(2, 111111);
    f.addCase("global");
    f.memberLoad(0, 1, 7, {0.3, 1, 0, 0, 0, 0, 0, 0});        // Fx 1 at 0.3
    f.memberLoad(0, 1, 8, {0.5, -2, 0, 0, 0, 0, 0, 0});       // Fy -2 at 0.5
    f.memberLoad(0, 1, 9, {0.7, -3, 0, 0, 0, 0, 0, 0});       // Fz -3 at 0.7
    f.memberLoad(0, 1, 14, {0.2, 1, 0.8, 0, 0, -1, 0, 0});    // (1, 0, -1) T/m from 0.2 to 0.8
    f.memberLoad(0, 1, 20, {0, 0, 1, -2, 0, 0, 0, 0});        // Z from 0 to -2 T/m
    f.memberLoad(0, 1, 10, {0.4, 1.5, 0, 0, 0, 0, 0, 0});     // Mx 1.5 at 0.4
    f.memberLoad(0, 1, 18, {0.1, 0.5, 0.6, 0.5, 0, 0, 0, 0}); // X 0.5 T/m from 0.1 to 0.6
    ASSERT_TRUE(f.analyse());
    // Forces at their points of application (fractions of the member), and the moment.
    struct PointForce {
        double at;
        Vec3 F;
    };
    const std::vector<PointForce> loads{
        {0.3, {1, 0, 0}},
        {0.5, {0, -2, 0}},
        {0.7, {0, 0, -3}},
        {0.5, {0.6 * L, 0, -0.6 * L}}, // uniform: resultant at the middle of 0.2..0.8
        {2.0 / 3.0, {0, 0, -L}},       // triangle: resultant at two thirds
        {0.35, {0.5 * 0.5 * L, 0, 0}}, // uniform X over 0.1..0.6
    };
    std::array<double, 6> expected{};
    for (const auto& p : loads) {
        const Vec3 r{p.at * d[0], p.at * d[1], p.at * d[2]};
        const Vec3 m = TichCoHuong(r, p.F);
        for (int k = 0; k < 3; ++k) {
            expected[k] += p.F[k];
            expected[3 + k] += m[k];
        }
    }
    expected[3] += 1.5;
    std::array<double, 6> actions{};
    for (int joint : {1, 2}) {
        const TNut& n = f.model.DsNut[TimNut(f.model, joint)];
        const Vec3 F{f.reaction(joint, 1), f.reaction(joint, 2), f.reaction(joint, 3)};
        const Vec3 m = TichCoHuong({n.x, n.y, n.z}, F);
        for (int k = 0; k < 3; ++k) {
            actions[k] += F[k];
            actions[3 + k] += f.reaction(joint, 4 + k) + m[k];
        }
    }
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(actions[k], expected[k], 5e-4) << "component " << k;
}

namespace {

// KP_THREADS set for the life of the object, the former setting restored after.
class ThreadSetting {
public:
    explicit ThreadSetting(const char* value) {
        if (const char* was = std::getenv("KP_THREADS"))
            m_was = was;
        ::setenv("KP_THREADS", value, 1);
    }
    ~ThreadSetting() {
        if (m_was)
            ::setenv("KP_THREADS", m_was->c_str(), 1);
        else
            ::unsetenv("KP_THREADS");
    }
    ThreadSetting(const ThreadSetting&) = delete;
    ThreadSetting& operator=(const ThreadSetting&) = delete;

private:
    std::optional<std::string> m_was;
};

std::string loadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string("(no file)");
}

// What the load step left: its outcome (or the text of the error it raised), its log lines and the bytes
// of every load file.
struct LoadStepOutcome {
    std::string outcome;
    std::vector<std::string> lines;
    std::vector<std::string> files;
    bool operator==(const LoadStepOutcome&) const = default;
};

} // namespace

// With the sparse ordering made ahead, the load step writes its files on another thread: the files, the
// log lines in their order and the outcome are those of the step on the run's thread alone, whether it
// succeeds (with a slab panel on the beams of a bay), stops at a member that is not in the model, at a
// slab panel it cannot load (with the panel's line) or meets a value that is not a number; and the
// ordering it made ahead is kept for the stiffness step.
TEST(LoadFiles, FilesWrittenBesideTheOrderingAreTheSame) {
    if (!sparseSolverAvailable())
        GTEST_SKIP() << "no sparse solver";
    const ThreadSetting threads("2");
    enum class Fault { None, MissingMember, NotANumber, UnloadablePanel };
    for (const Fault fault : {Fault::None, Fault::MissingMember, Fault::NotANumber, Fault::UnloadablePanel}) {
        std::vector<LoadStepOutcome> outcomes;
        for (const SolverChoice choice : {SolverChoice::Band, SolverChoice::Sparse}) {
            SCOPED_TRACE(static_cast<int>(fault) * 10 + static_cast<int>(choice));
            SolverTestFrame f;
            f.run.solver = choice;
            kp::solver::test::addGridFrame(f, {.storeys = 2, .baysX = 2, .baysY = 1});
            f.addCase("TT", 1.0);
            f.addCase("HT");
            f.memberLoad(0, 3, 13, {0, -1.5, 1, 0, 0, 0, 0, 0});
            f.memberLoad(1, 5, 1, {0.4, -2, 0, 0, 0, 0, 0, 0});
            f.nodeLoad(1, kp::solver::test::gridNode(2, 1, 1), {1, 0, -3, 0, 0, 0});
            // A slab panel on the beams of the first bay of level 1; or one whose corners are not nodes.
            kp::TShell panel;
            panel.Ten = 7;
            panel.kieusan = KieuSanCoTai;
            panel.TD = "SAN10";
            panel.DinhSan = fault == Fault::UnloadablePanel ? std::vector<int>{2, 3, 4, 1, 2}
                                                            : std::vector<int>{101, 111, 112, 102, 101};
            panel.TT_S = {{-0.5}, {-0.2}};
            f.model.DsTam.push_back(panel);
            f.model.DsTDSan.push_back({"", "SAN10", "BTB20", "SAN", 0.1, 0});
            if (fault == Fault::MissingMember)
                f.memberLoad(1, 999, 1, {0.5, -1, 0, 0, 0, 0, 0, 0});
            if (fault == Fault::NotANumber)
                f.conn->execute("INSERT INTO JointsLoad (JOINT, TTNut, THTai, Fx) VALUES ('211', -1, 1, 'abc')");
            XacDinhKichThuocMaTran(f.model);
            LoadStepOutcome o;
            try {
                o.outcome = KhoiTaoVectoTai(f.model, f.run) ? "written" : "stopped";
            } catch (const std::exception& e) {
                o.outcome = e.what();
            }
            for (const auto& line : f.log.lines())
                o.lines.push_back(line.text);
            for (int c = 1; c <= 2; ++c) {
                o.files.push_back(loadFileBytes(memberLoadFileName(f.run.TepCSDLChay, c)));
                o.files.push_back(loadFileBytes(nodeLoadFileName(f.run.TepCSDLChay, c)));
            }
            EXPECT_EQ(f.model.sparseAnalysis != nullptr, choice == SolverChoice::Sparse);
            outcomes.push_back(o);
        }
        EXPECT_EQ(outcomes[0], outcomes[1]);
        const std::string expected[] = {"written", "stopped", "không phải số hữu hạn", "stopped"};
        EXPECT_NE(outcomes[0].outcome.find(expected[static_cast<int>(fault)]), std::string::npos)
            << outcomes[0].outcome;
        EXPECT_EQ(std::find(outcomes[0].lines.begin(), outcomes[0].lines.end(),
                            "   Không phân được tải trọng của ô sàn 7 ở cao độ 0 m (các nút 2, 3, 4, 1): nút 3 ở góc ô "
                            "không có trong sơ đồ") != outcomes[0].lines.end(),
                  fault == Fault::UnloadablePanel);
    }
}

namespace {

// A grid frame with two cases whose member-load files hold 9,000 point loads each (the elements taken in
// turn, positions and values varying), more than the load matrix step works out in one piece; records of
// `outside` (case, record index) put their load past the element's end.
void manyMemberLoads(SolverTestFrame& f, const std::vector<std::pair<int, std::size_t>>& outside) {
    addGridFrame(f, {.storeys = 2, .baysX = 2, .baysY = 2, .betaStep = 15.0});
    f.addCase("P1");
    f.addCase("P2");
    XacDinhKichThuocMaTran(f.model);
    ASSERT_TRUE(KhoiTaoVectoTai(f.model, f.run));
    constexpr std::size_t kRecords = 9000;
    const int elements = f.model.elementCount();
    for (int c = 1; c <= 2; ++c) {
        std::ofstream out(memberLoadFileName(f.run.TepCSDLChay, c), std::ios::binary | std::ios::trunc);
        for (std::size_t k = 0; k < kRecords; ++k) {
            const int p = 1 + static_cast<int>(k % static_cast<std::size_t>(elements));
            LocalAxes axes;
            ASSERT_TRUE(elementAxes(f.model, p, axes));
            const double L = axes.L;
            const bool past = std::find(outside.begin(), outside.end(), std::make_pair(c, k)) != outside.end();
            MemberLoadRecord r;
            r.kind = 1;
            r.element = f.model.DsPhanTu[p].Ten;
            r.value = {past ? L + 1.0 : L * static_cast<double>(k % 97 + 1) / 99.0, 0.3 / (1.0 + static_cast<double>(k)),
                       -1.0 - 0.001 * static_cast<double>(k % 13), 0, 0, 0, 0, 0};
            writeMemberLoadRecord(out, r);
        }
    }
}

} // namespace

// The load matrix of many member-load records, worked out on the step's threads: the same bits on one
// thread as on three, and those of adding each record's equivalent node loads (minus its fixed-end forces,
// in global axes) one record after another, in the files' order.
TEST(LoadMatrix, ManyRecordsGiveTheSameBitsOnEveryThreadCount) {
    SolverTestFrame f;
    ASSERT_NO_FATAL_FAILURE(manyMemberLoads(f, {}));
    std::vector<double> first(static_cast<std::size_t>(f.model.SoPhuongTrinh) * 2, 0.0);
    for (std::size_t c = 0; c < 2; ++c)
        for (const MemberLoadRecord& rec : memberRecords(f, static_cast<int>(c) + 1)) {
            LocalAxes axes;
            EndForces r;
            ASSERT_TRUE(elementAxes(f.model, rec.element, axes) && fixedEndForces(rec, axes.L, r));
            const int nodes[2] = {f.model.DsPhanTu[rec.element].Nutd, f.model.DsPhanTu[rec.element].Nutc};
            for (int end = 0; end < 2; ++end)
                for (int part = 0; part < 2; ++part) {
                    const int o = 6 * end + 3 * part;
                    const auto g = toGlobal(axes.MaTranCosin, {-r[o], -r[o + 1], -r[o + 2]});
                    for (std::size_t k = 0; k < 3; ++k)
                        first[(6 * static_cast<std::size_t>(nodes[end] - 1) + 3 * part + k) * 2 + c] += g[k];
                }
        }
    for (const char* threads : {"1", "3"}) {
        SCOPED_TRACE(std::string("KP_THREADS ") + threads);
        kp::test::ThreadScope scope(0, threads);
        ASSERT_TRUE(scope.ok());
        AnalysisRunState state;
        ASSERT_TRUE(LuuTruVectoTai(f.model, f.run, state));
        ASSERT_EQ(state.MaTranTai.size(), first.size());
        EXPECT_EQ(std::memcmp(first.data(), state.MaTranTai.data(), first.size() * sizeof(double)), 0);
    }
    EXPECT_NE(std::count(first.begin(), first.end(), 0.0), static_cast<std::ptrdiff_t>(first.size()));
}

// Records whose load lies past their element's end stop the step with the first of them in the order of
// the cases and then of the records, whichever piece of the work each falls in.
TEST(LoadMatrix, TheFirstRecordOutsideItsElementIsNamed) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::size_t>> outside; // (case, record)
        std::pair<int, std::size_t> named;
    };
    const Case cases[] = {
        {"two in the second case, in later pieces", {{2, 8500}, {2, 5000}}, {2, 5000}},
        {"the first case's last record before the second case's first", {{2, 0}, {1, 8999}}, {1, 8999}},
        {"the first record", {{1, 0}, {1, 1}}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* threads : {"1", "3"}) {
            SCOPED_TRACE(std::string("KP_THREADS ") + threads);
            kp::test::ThreadScope scope(0, threads);
            ASSERT_TRUE(scope.ok());
            SolverTestFrame f;
            ASSERT_NO_FATAL_FAILURE(manyMemberLoads(f, c.outside));
            const std::size_t before = f.log.lines().size();
            AnalysisRunState state;
            EXPECT_FALSE(LuuTruVectoTai(f.model, f.run, state));
            ASSERT_EQ(f.log.lines().size(), before + 1);
            const int p = 1 + static_cast<int>(c.named.second % static_cast<std::size_t>(f.model.elementCount()));
            EXPECT_EQ(f.log.lines().back().text, "   Tải trọng nằm ngoài phần tử " +
                                                      std::to_string(f.model.DsPhanTu[p].Ten) + " (trường hợp tải " +
                                                      std::to_string(c.named.first) + ")");
        }
    }
}
