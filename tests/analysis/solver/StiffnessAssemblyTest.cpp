// Matrix size, assembly failures and the displacement limit of the solution.
#include "SolverTestFrame.h"

#include "analysis/solver/AnalysisRun.h"
#include "analysis/solver/StiffnessAssembly.h"
#include "analysis/solver/Stiffness.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace kp::solver;
using kp::solver::test::SolverTestFrame;
using kp::solver::test::addGridFrame;

TEST(MatrixSize, TwoNodesOneElement) {
    SolverTestFrame f;
    f.addNode(1, 0, 0, 0);
    f.addNode(2, 3, 0, 0);
    f.addElement(1, 2, f.addRectangle(0.2, 0.4));
    XacDinhKichThuocMaTran(f.model);
    EXPECT_EQ(f.model.BeRongBang, 12);
    EXPECT_EQ(f.model.SoPhuongTrinh, 12);
}

TEST(MatrixSize, TenNodesAtMostThreeApartAreLogged) {
    SolverTestFrame f;
    for (int n = 1; n <= 10; ++n)
        f.addNode(n, n, 0, 0);
    const int s = f.addRectangle(0.2, 0.4);
    f.addElement(1, 4, s);
    f.addElement(4, 2, s);
    f.addElement(5, 8, s);
    f.addElement(8, 10, s);
    f.addCase("TT1");
    f.analyse();
    EXPECT_TRUE(f.log.contains(std::string(DongSoHangMaTran) + "24"));
    EXPECT_TRUE(f.log.contains(std::string(DongSoCotMaTran) + "60"));
}

// Only the first faulty member in order is named, though the later ones are looked at side by side.
TEST(Assembly, CoincidentNodesNameTheMember) {
    ui::RecordingNotifier notifier;
    ui::ScopedNotifier scope(notifier);
    SolverTestFrame f;
    f.addNode(1, 0, 0, 0);
    f.addNode(2, 3, 0, 0);
    f.addNode(3, 3, 0, 0);
    const int s = f.addRectangle(0.2, 0.4);
    f.addElement(1, 2, s);
    f.addElement(2, 3, s);
    for (int k = 0; k < 5000; ++k) // more members than one thread looks at, the last one faulty too
        f.addElement(1, 2, k == 4999 ? f.addRectangle(-0.2, 0.4) : s);
    f.addSupport(1, 111111);
    f.addCase("TT1");
    EXPECT_FALSE(f.analyse());
    EXPECT_TRUE(f.log.contains(LoiLapMaTranCung));
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages().back().text,
              "Phần tử : 2 Có lỗi\rchiều dài bằng 0 (hai nút trùng nhau) hoặc không xác định được trục địa phương");
}

// A model that cannot be assembled names the member and what is wrong with it.
TEST(Assembly, ABadMaterialOrSectionNamesTheMemberAndTheFault) {
    const struct {
        double E;
        double b;
        const char* message;
    } cases[] = {
        {-5, 0.2, "Phần tử : 1 Có lỗi\rmô đun đàn hồi của vật liệu BT là -5, phải lớn hơn 0"},
        {2.65e6, -0.3, "Phần tử : 1 Có lỗi\rtiết diện S0 có kích thước không hợp lệ (phải lớn hơn 0)"},
    };
    for (const auto& c : cases) {
        ui::RecordingNotifier notifier;
        ui::ScopedNotifier scope(notifier);
        SolverTestFrame f;
        f.run.materials.front().E = c.E;
        f.addNode(1, 0, 0, 0);
        f.addNode(2, 3, 0, 0);
        f.addElement(1, 2, f.addRectangle(c.b, 0.4));
        f.addSupport(1, 111111);
        f.addCase("TT1");
        EXPECT_FALSE(f.analyse());
        ASSERT_EQ(notifier.messages().size(), 1u);
        EXPECT_EQ(notifier.messages().back().text, c.message);
    }
}

// The assembled stiffness, band or sparse, holds the sum of every element's global stiffness added
// entry by entry in element order, to the last bit: elements turned about their axes, leaning columns,
// members whose first node has the higher number, a general section and a node block far from the
// diagonal; in a small frame and in one large enough for the assembly to share its nodes out among
// threads, with members reaching across from one share to another.
TEST(Assembly, HoldsEveryElementsGlobalStiffnessExactly) {
    using kp::solver::test::gridNode;
    for (const int storeys : {2, 60})
        for (const SolverChoice choice : {SolverChoice::Band, SolverChoice::Sparse}) {
            if (choice == SolverChoice::Sparse && !sparseSolverAvailable())
                continue;
            SCOPED_TRACE(storeys * 10 + static_cast<int>(choice));
            SolverTestFrame f;
            f.run.solver = choice;
            const int bays = 2;
            addGridFrame(f, {.storeys = storeys, .baysX = bays, .baysY = storeys == 2 ? 1 : 2, .driftY = 0.4,
                             .betaStep = 30});
            const int general = f.addGeneral(0.12, 2e-3, 3e-3, 1e-3);
            f.addElement(gridNode(2, 2, 1), gridNode(0, 0, 0), general, 15);
            f.addElement(gridNode(1, 1, 1), gridNode(1, 0, 0), general);
            for (int level = 1; level < storeys; ++level) // braces from the upper node down
                f.addElement(gridNode(level + 1, 1, 1), gridNode(level, 0, 1), general, 5.0 * level);
            XacDinhKichThuocMaTran(f.model);
            ASSERT_TRUE(LapMaTranCung(f.model, f.run, f.state));
            ASSERT_EQ(f.state.sparse.has_value(), choice == SolverChoice::Sparse);
            const BandMatrix band = f.state.sparse ? f.state.sparse->toBand(f.state.halfBand) : f.state.MaTranCung;

            const std::size_t n = f.state.equations, B = f.state.halfBand;
            std::map<std::pair<std::size_t, std::size_t>, double> expected;
            for (int p = 1; p <= f.model.elementCount(); ++p) {
                ElementData d;
                ASSERT_TRUE(elementData(f.model, f.run, p, d));
                const Mat12 g = globalStiffness(localStiffness(d.E, d.G, d.section, d.axes.L), d.axes.MaTranCosin);
                const int nodes[2] = {f.model.DsPhanTu[p].Nutd, f.model.DsPhanTu[p].Nutc};
                for (int a = 0; a < 12; ++a)
                    for (int b = 0; b < 12; ++b) {
                        const std::size_t r = 6 * static_cast<std::size_t>(nodes[a / 6] - 1) + a % 6;
                        const std::size_t c = 6 * static_cast<std::size_t>(nodes[b / 6] - 1) + b % 6;
                        if (c >= r)
                            expected[{r, c}] += g[a][b];
                    }
            }
            int differences = 0;
            for (std::size_t r = 0; r < n; ++r)
                for (std::size_t c = r; c < std::min(n, r + B); ++c) {
                    const auto it = expected.find({r, c});
                    const double want = it == expected.end() ? 0.0 : it->second;
                    if (band.at(r, c) != want && ++differences <= 5)
                        ADD_FAILURE() << "K(" << r << ", " << c << ") = " << band.at(r, c) << ", expected " << want;
                }
            EXPECT_EQ(differences, 0);
            EXPECT_GT(n / 6, storeys == 2 ? 0u : 512u); // the large frame's nodes are shared out
        }
}

TEST(Solution, DisplacementLimitIsTenThousand) {
    for (const auto& [load, passes] : {std::pair{0.999999, true}, std::pair{1.0, false}}) {
        SolverTestFrame f;
        f.addNode(1, 0, 0, 0);
        f.addSpring(1, {0, 0, 1e-4, 0, 0, 0});
        f.addCase("TT1");
        f.nodeLoad(0, 1, {0, 0, -load, 0, 0, 0});
        EXPECT_EQ(f.analyse(), passes) << load;
        // A displacement past the limit is named as such; it is not a mechanism.
        EXPECT_EQ(f.log.contains(LoiChuyenViVuotGioiHan), !passes);
        EXPECT_FALSE(f.log.contains(LoiKetCauBienHinh));
    }
}

// The question answered from the nodes alone (before the members are read, to load the sparse solver ahead)
// gives the stiffness step's answer for regular frames, on either side of the band's threshold, and "no"
// when the run asks for the band.
TEST(MatrixSize, NodesAloneAnswerAsTheStiffnessStepForRegularFrames) {
    struct Case {
        kp::solver::test::GridFrame grid;
        SolverChoice choice;
        bool weighs, may;
    };
    const Case cases[] = {
        {{.storeys = 3, .baysX = 2, .baysY = 2}, SolverChoice::Automatic, false, false},
        {{.storeys = 3, .baysX = 2, .baysY = 2}, SolverChoice::Sparse, true, true},
        {{.storeys = 20, .baysX = 6, .baysY = 6}, SolverChoice::Automatic, false, false},
        {{.storeys = 49, .baysX = 10, .baysY = 10}, SolverChoice::Automatic, false, false},
        {{.storeys = 53, .baysX = 10, .baysY = 10}, SolverChoice::Automatic, true, true},
        {{.storeys = 40, .baysX = 12, .baysY = 12}, SolverChoice::Automatic, true, true},
        {{.storeys = 40, .baysX = 12, .baysY = 12}, SolverChoice::Band, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.grid.storeys) + " storeys, " + std::to_string(c.grid.baysX) + " bays, choice " +
                     std::to_string(static_cast<int>(c.choice)));
        SolverTestFrame f;
        f.run.solver = c.choice;
        addGridFrame(f, c.grid);
        const bool may = mayWeighSparseSolver(f.model, f.run);
        XacDinhKichThuocMaTran(f.model);
        const bool weighs = weighsSparseSolver(f.model, f.run);
        EXPECT_EQ(weighs, c.weighs);
        EXPECT_EQ(may, c.may);
    }
}

// The sparse ordering made ahead by the load step serves the stiffness step only for the elements it was
// made for: with the same elements it is taken as it stands; with an element added after it was made, the
// stiffness step orders the new pattern itself. Either way the matrix and its ordering are those of a
// model ordered by the stiffness step alone.
TEST(Assembly, OrderingMadeAheadServesOnlyItsElements) {
    if (!sparseSolverAvailable())
        GTEST_SKIP() << "no sparse solver";
    using kp::solver::test::gridNode;
    for (const bool addedLater : {false, true}) {
        SCOPED_TRACE(addedLater);
        const auto build = [&](SolverTestFrame& f, bool ahead) {
            f.run.solver = SolverChoice::Sparse;
            addGridFrame(f, {.storeys = 3, .baysX = 2, .baysY = 2});
            XacDinhKichThuocMaTran(f.model);
            if (ahead)
                analyseSparseAhead(f.model, f.run);
            if (addedLater) // a brace between nodes no element joined yet
                f.addElement(gridNode(0, 0, 0), gridNode(1, 1, 1), 0);
            XacDinhKichThuocMaTran(f.model);
            EXPECT_EQ(f.model.sparseAnalysis != nullptr, ahead);
            ASSERT_TRUE(LapMaTranCung(f.model, f.run, f.state));
            EXPECT_EQ(f.model.sparseAnalysis, nullptr);
            ASSERT_TRUE(f.state.sparse.has_value());
        };
        SolverTestFrame made, alone;
        build(made, true);
        build(alone, false);
        ASSERT_TRUE(made.state.sparse && alone.state.sparse);
        const SparseStiffness& a = *made.state.sparse;
        const SparseStiffness& b = *alone.state.sparse;
        EXPECT_EQ(a.rowIndexes(), b.rowIndexes());
        const BandMatrix ka = a.toBand(made.state.halfBand), kb = b.toBand(alone.state.halfBand);
        int differences = 0;
        for (std::size_t j = 0; j < a.size(); ++j)
            for (std::size_t i = j >= made.state.halfBand ? j - made.state.halfBand + 1 : 0; i <= j; ++i)
                differences += ka.at(i, j) != kb.at(i, j);
        EXPECT_EQ(differences, 0);
        const auto sa = a.symbolicStructure(), sb = b.symbolicStructure();
        EXPECT_FALSE(sa.perm.empty());
        EXPECT_EQ(sa.perm, sb.perm);
        EXPECT_EQ(sa.super, sb.super);
        EXPECT_EQ(sa.rows, sb.rows);
    }
}
