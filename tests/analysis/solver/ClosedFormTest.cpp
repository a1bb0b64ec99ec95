// Closed-form frames analysed end to end from steps 2 to 10 on a model built in code.
#include "SolverTestFrame.h"

#include "analysis/solver/AnalysisRun.h"
#include "analysis/solver/FixedEndForces.h"
#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/SparseStiffness.h"
#include "analysis/solver/StiffnessAssembly.h"
#include "tests/platform/threads/ThreadScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

using namespace kp::solver;
using kp::solver::test::addGridFrame;
using kp::solver::test::gridNode;
using kp::solver::test::SolverTestFrame;

namespace {

// The two displacement tolerances are added together: an expected -0.01 may be off by 1e-8 +
// 1e-12, and an expected 0 still has 1e-12 of room.
constexpr double kDisplacementRelTolerance = 1e-6;  // of the expected displacement
constexpr double kDisplacementAbsTolerance = 1e-12; // m, rad
constexpr double kReactionTolerance = 2e-4;         // T, T.m: reactions sum end forces rounded to 5 decimals
// Looser than the reaction tolerance because the balance sums several rounded reactions and
// multiplies forces by their lever arms to the origin.
constexpr double kEquilibriumTolerance = 5e-4;      // T, T.m

constexpr double E = 2.65e6;
// G = E / (2 (1 + 0.2)), that is a Poisson ratio of 0.2.
constexpr double G = E / 2.4;
// I2 is 0.4³ · 0.2 / 12 = 1.0667e-3 and I3 a quarter of it, 2.667e-4, so a section turned the
// wrong way shows as a factor of 4 in the deflection.
const double I2_20x40 = std::pow(0.4, 3) * 0.2 / 12; // deflection along local axis 2
const double I3_20x40 = std::pow(0.2, 3) * 0.4 / 12;

// AbsReaction compares magnitudes, for end moments whose sign is not part of the check.
enum class Quantity { Displacement, Reaction, AbsReaction };

struct Check {
    Quantity quantity;
    int joint;
    int component; // freedom 0..5 for displacements, 1..6 for reactions
    // Counts from 1, whereas the build functions pass nodeLoad, memberLoad and prescribed a case
    // index from 0: a load put in with index 0 is checked here as case 1.
    int loadCase;
    double expected;
};

// One frame and its expected values. `build` only fills the model and the loads; the test that
// receives the case runs the analysis, so the same frame can serve several solvers.
struct ClosedFormCase {
    const char* name;
    std::function<void(SolverTestFrame&)> build;
    std::vector<Check> checks;
};

// A 3 m member along X, fixed at node 1 and free at node 2. The 27 and 9 in the expected values
// are this length cubed and squared.
void cantilever(SolverTestFrame& f, double beta = 0) {
    f.addNode(1, 0, 0, 0);
    f.addNode(2, 3, 0, 0);
    f.addElement(1, 2, f.addRectangle(0.2, 0.4), beta);
    // The code reads as six digits for ux uy uz rx ry rz: 1110 is 001110, which holds uz, rx and
    // ry. The analysis adds ux, uy and rz (110001) at every support, so the end is fully fixed.
    f.addSupport(1, 1110);
}

void fixedFixed(SolverTestFrame& f, double L) {
    f.addNode(1, 0, 0, 0);
    f.addNode(2, L, 0, 0);
    f.addElement(1, 2, f.addRectangle(0.2, 0.4));
    f.addSupport(1, 1110);
    f.addSupport(2, 1110);
}

// Fixed-base portal in the XZ plane without axial deformation: k = (Ib / L) / (Ic / h).
constexpr double kPortalH = 4, kPortalL = 6, kPortalIc = 0.002, kPortalIb = 0.004, kPortalP = 10;
// With the values above, (0.004 / 6) / (0.002 / 4) = 4/3.
const double kPortalK = (kPortalIb / kPortalL) / (kPortalIc / kPortalH);

// L-shaped cantilever in plan: A (0,0,0) - B (a,0,0) - C (a,b,0), fixed at A, load -P along Z at C.
constexpr double kGridA = 4, kGridB = 3;

// The table behind both the closed-form suite and the comparison of the two solvers. Each name
// becomes part of a test name, so it must be unique and made of letters, digits or underscores;
// "PortalLateralLoad" is also looked up by its text to choose a tolerance.
std::vector<ClosedFormCase> cases() {
    // About 2826.7 and 706.7 T.m² for the 0.2 x 0.4 section.
    const double EI2 = E * I2_20x40, EI3 = E * I3_20x40;
    SectionProperties grid;
    // I2 and J come from the section routine instead of being worked out here, so the torsion case
    // tests the frame solution and not these two values.
    DacTrungTietDien(1, {0, 0.3, 0.5}, grid);
    // Deflection at C under a unit load: bending of AB (a³ / 3EI), bending of BC (b³ / 3EI), and
    // the twist of AB, a·b / GJ, carried over the arm b.
    const double gridUz = -(std::pow(kGridA, 3) / (3 * E * grid.I2) + std::pow(kGridB, 3) / (3 * E * grid.I2) +
                            kGridA * kGridB * kGridB / (G * grid.J));
    const double k = kPortalK;
    return {
        {"CantileverTipLoad",
         [](SolverTestFrame& f) {
             cantilever(f);
             f.addCase("TT1");
             f.addCase("TT2");
             // Reactions are actions on the support, so they carry the sign of the load: 1 T
             // downwards at x = 3 gives -1 in component 3 and, from (3,0,0) x (0,0,-1), +3 in
             // component 5.
             f.nodeLoad(0, 2, {0, 0, -1, 0, 0, 0});
             f.nodeLoad(1, 2, {0, -1, 0, 0, 0, 0});
         },
         {{Quantity::Displacement, 2, 2, 1, -27 / (3 * EI2)},
          {Quantity::Displacement, 2, 4, 1, 9 / (2 * EI2)},
          {Quantity::Displacement, 1, 2, 1, 0},
          {Quantity::Displacement, 2, 1, 2, -27 / (3 * EI3)},
          {Quantity::Reaction, 1, 3, 1, -1},
          {Quantity::Reaction, 1, 5, 1, 3},
          {Quantity::Reaction, 1, 2, 2, -1}}},
        {"FixedFixedUniform",
         [](SolverTestFrame& f) {
             // With q = 1 and L = 6 each end takes qL/2 = 3 T and qL²/12 = 3 T.m, the end moments
             // having opposite signs.
             fixedFixed(f, 6);
             f.addCase("q");
             f.memberLoad(0, 1, 14, {0, 0, 1, 0, 0, -1, 0, 0}); // global uniform -1 T/m along Z
         },
         {{Quantity::Reaction, 1, 3, 1, -3},
          {Quantity::Reaction, 2, 3, 1, -3},
          {Quantity::Reaction, 1, 5, 1, 3},
          {Quantity::Reaction, 2, 5, 1, -3}}},
        {"FixedFixedPartialLoads",
         [](SolverTestFrame& f) {
             fixedFixed(f, 6);
             f.addCase("P");
             f.addCase("half");
             // With a = 2 and b = 4 the ends take P b²(3a + b) / L³ = 1.481 and P a²(a + 3b) / L³
             // = 0.519, together the 2 T applied; the moments are P a b² / L² and P a² b / L².
             f.memberLoad(0, 1, 9, {1.0 / 3.0, -2, 0, 0, 0, 0, 0, 0}); // point -2 T along Z at 2 m
             // The third value is the end of the loaded stretch as a fraction of the length. The
             // end moments are 11qL²/192 = 2.0625 and 5qL²/192 = 0.9375.
             f.memberLoad(1, 1, 14, {0, 0, 0.5, 0, 0, -1, 0, 0});      // -1 T/m over the first half
         },
         {{Quantity::Reaction, 1, 3, 1, -2.0 * 16 * 10 / 216},
          {Quantity::Reaction, 2, 3, 1, -2.0 * 4 * 14 / 216},
          {Quantity::Reaction, 1, 5, 1, 2.0 * 2 * 16 / 36},
          {Quantity::Reaction, 2, 5, 1, -2.0 * 4 * 4 / 36},
          {Quantity::Reaction, 1, 5, 2, 11.0 * 36 / 192},
          {Quantity::Reaction, 2, 5, 2, -5.0 * 36 / 192}}},
        {"PortalLateralLoad",
         [](SolverTestFrame& f) {
             // A large area leaves out axial deformation, as the closed form does.
             const int column = f.addGeneral(1e5, kPortalIc, 0.001, 0.001);
             const int beam = f.addGeneral(1e5, kPortalIb, 0.001, 0.001);
             f.addNode(1, 0, 0, 0);
             f.addNode(2, kPortalL, 0, 0);
             f.addNode(3, 0, 0, kPortalH);
             f.addNode(4, kPortalL, 0, kPortalH);
             f.addElement(1, 3, column);
             f.addElement(2, 4, column);
             f.addElement(3, 4, beam);
             f.addSupport(1, 1110);
             f.addSupport(2, 1110);
             f.addCase("gio");
             // The sway formula keeps its limits: a very weak beam (k = 0) gives two cantilevers,
             // Ph³ / 6EI, and a rigid one Ph³ / 24EI. For k = 4/3 the sway is about 6.7 mm and
             // each base moment 20 · 5/9 = 11.1 T.m.
             f.nodeLoad(0, 3, {kPortalP, 0, 0, 0, 0, 0});
         },
         {{Quantity::Displacement, 3, 0, 1,
           kPortalP * std::pow(kPortalH, 3) * (2 + 3 * k) / (12 * E * kPortalIc * (1 + 6 * k))},
          {Quantity::Reaction, 1, 1, 1, kPortalP / 2},
          {Quantity::Reaction, 2, 1, 1, kPortalP / 2},
          {Quantity::AbsReaction, 1, 5, 1, kPortalP * kPortalH / 2 * (1 + 3 * k) / (1 + 6 * k)},
          {Quantity::AbsReaction, 2, 5, 1, kPortalP * kPortalH / 2 * (1 + 3 * k) / (1 + 6 * k)}}},
        {"SpringSupports",
         [](SolverTestFrame& f) {
             cantilever(f);
             f.addNode(3, 10, 10, 0); // a node held by its spring alone
             // The spring works in parallel with the tip stiffness 3EI/L³ = 314.1 T/m, so 1 T
             // moves the tip by 1 / 1314.1 = 0.761 mm.
             f.addSpring(2, {0, 0, 1000, 0, 0, 0});
             // Only uz of node 3 has stiffness. Its other freedoms carry no load, so the analysis
             // can hold them at zero and still succeed.
             f.addSpring(3, {0, 0, 500, 0, 0, 0});
             f.addCase("TT1");
             f.nodeLoad(0, 2, {0, 0, -1, 0, 0, 0});
             f.nodeLoad(0, 3, {0, 0, -1, 0, 0, 0});
         },
         {{Quantity::Displacement, 2, 2, 1, -1 / (1000 + 3 * EI2 / 27)},
          {Quantity::Displacement, 3, 2, 1, -1.0 / 500}}},
        {"SupportSettlementWithLoad",
         [](SolverTestFrame& f) {
             fixedFixed(f, 6);
             f.addCase("lun");
             f.addCase("q");
             f.addCase("lun+q");
             f.prescribed(0, 2, {0, 0, -0.01, 0, 0, 0});
             f.memberLoad(1, 1, 14, {0, 0, 1, 0, 0, -1, 0, 0});
             // Prescribed values belong to one case, so the combined case states the settlement
             // again. Its reactions are the sums of the first two: 1.570 - 3 at node 2 and -1.570
             // - 3 at node 1.
             f.prescribed(2, 2, {0, 0, -0.01, 0, 0, 0});
             f.memberLoad(2, 1, 14, {0, 0, 1, 0, 0, -1, 0, 0});
         },
         {{Quantity::Displacement, 2, 2, 1, -0.01},
          {Quantity::Displacement, 2, 0, 1, 0},
          {Quantity::Reaction, 2, 3, 1, 12 * EI2 * 0.01 / 216},
          {Quantity::Reaction, 1, 3, 1, -12 * EI2 * 0.01 / 216},
          {Quantity::AbsReaction, 1, 5, 1, 6 * EI2 * 0.01 / 36},
          {Quantity::Displacement, 2, 2, 3, -0.01},
          {Quantity::Reaction, 2, 3, 3, 12 * EI2 * 0.01 / 216 - 3},
          {Quantity::Reaction, 1, 3, 3, -12 * EI2 * 0.01 / 216 - 3}}},
        {"PrescribedFreeFreedom",
         [](SolverTestFrame& f) {
             // The tip is imposed in the first case and free in the second, so the first must not
             // leave its restraint behind: the second has to give the plain cantilever deflection
             // again.
             cantilever(f);
             f.addCase("cb");
             f.addCase("P");
             f.prescribed(0, 2, {0, 0, 0.005, 0, 0, 0}); // zeros on free freedoms prescribe nothing
             f.nodeLoad(0, 2, {0, -1, 0, 0, 0, 0});      // stays in the case
             f.nodeLoad(1, 2, {0, 0, -1, 0, 0, 0});
         },
         {{Quantity::Displacement, 2, 2, 1, 0.005},
          {Quantity::Reaction, 1, 3, 1, 3 * EI2 * 0.005 / 27},
          {Quantity::Displacement, 2, 1, 1, -27 / (3 * EI3)},
          {Quantity::Displacement, 2, 2, 2, -27 / (3 * EI2)}}},
        {"MemberRotated90AboutItsAxis",
         [](SolverTestFrame& f) {
             // Turning the section by 90 degrees makes the vertical load bend it about its weak
             // axis, four times the deflection of the unrotated member. The zero uy check catches
             // any coupling between the two axes.
             cantilever(f, 90);
             f.addCase("TT1");
             f.nodeLoad(0, 2, {0, 0, -1, 0, 0, 0});
         },
         {{Quantity::Displacement, 2, 2, 1, -27 / (3 * EI3)}, {Quantity::Displacement, 2, 1, 1, 0}}},
        {"SpaceFrameWithTorsion",
         [](SolverTestFrame& f) {
             const int s = f.addRectangle(0.3, 0.5);
             f.addNode(1, 0, 0, 0);
             f.addNode(2, kGridA, 0, 0);
             f.addNode(3, kGridA, kGridB, 0);
             f.addElement(1, 2, s);
             f.addElement(2, 3, s);
             f.addSupport(1, 1110);
             f.addCase("TT1");
             // The moments at A are (4,3,0) x (0,0,-1) = (-3, 4, 0): -b in torsion and +a in
             // bending.
             f.nodeLoad(0, 3, {0, 0, -1, 0, 0, 0});
         },
         {{Quantity::Displacement, 3, 2, 1, gridUz},
          {Quantity::Reaction, 1, 3, 1, -1},
          {Quantity::Reaction, 1, 4, 1, -kGridB},
          {Quantity::Reaction, 1, 5, 1, kGridA}}},
        {"SelfWeightOfColumn",
         [](SolverTestFrame& f) {
             f.addNode(1, 0, 0, 0);
             f.addNode(2, 0, 0, 3);
             f.addElement(1, 2, f.addRectangle(0.2, 0.4));
             f.addSupport(1, 1110);
             // No load is entered: the second argument is the self-weight factor, and the reaction
             // is 0.2 · 0.4 · 3 m³ at 2.5 T/m³, 0.6 T.
             f.addCase("TLBT", 1.0);
         },
         {{Quantity::Reaction, 1, 3, 1, -0.2 * 0.4 * 2.5 * 3}}},
    };
}

// Applied loads (global forces and moments about the origin) from the load files and the load matrix.
void appliedLoads(const SolverTestFrame& f, int c, std::array<double, 6>& out) {
    out.fill(0);
    std::vector<MemberLoadRecord> records;
    // The member loads are read back from the file of case c, counted from 1, so the frame must
    // have been analysed first.
    readMemberLoadFile(memberLoadFileName(f.run.TepCSDLChay, c), records);
    for (const auto& r : records) {
        LocalAxes axes;
        // ASSERT_TRUE needs a function returning void, which is why the result goes out through a
        // parameter.
        ASSERT_TRUE(elementAxes(f.model, r.element, axes));
        std::array<double, 3> R, M;
        loadResultant(r, axes.L, R, M);
        // The resultant is in the member's local axes and acts at its start node. It is turned to
        // global axes, then the moment of the force about the origin is added through the start
        // node's position.
        const Vec3 Rg = toGlobal(axes.MaTranCosin, {R[0], R[1], R[2]});
        const Vec3 Mg = toGlobal(axes.MaTranCosin, {M[0], M[1], M[2]});
        const TNut& s = f.model.DsNut[f.model.DsPhanTu[r.element].Nutd];
        const Vec3 arm = TichCoHuong({s.x, s.y, s.z}, Rg);
        for (int k = 0; k < 3; ++k) {
            out[k] += Rg[k];
            out[3 + k] += Mg[k] + arm[k];
        }
    }
    for (int n = 1; n <= f.model.nodeCount(); ++n) {
        const TNut& node = f.model.DsNut[n];
        Vec3 F{}, M{};
        for (int k = 0; k < 3; ++k) {
            // The matrix has a row per freedom and a column per case: uz of node 2 is row 8, so
            // with two cases its value for case 2 is at 8 · 2 + 1 = 17.
            F[k] = f.state.nodeLoads[(6 * (n - 1) + k) * f.state.cases + (c - 1)];
            M[k] = f.state.nodeLoads[(6 * (n - 1) + 3 + k) * f.state.cases + (c - 1)];
        }
        const Vec3 arm = TichCoHuong({node.x, node.y, node.z}, F);
        for (int k = 0; k < 3; ++k) {
            out[k] += F[k];
            out[3 + k] += M[k] + arm[k];
        }
    }
}

// Reactions (actions on the supports) plus the spring forces, as forces and moments about the origin.
void supportActions(const SolverTestFrame& f, int c, std::array<double, 6>& out) {
    out.fill(0);
    for (int n = 1; n <= f.model.nodeCount(); ++n) {
        const TNut& node = f.model.DsNut[n];
        Vec3 F{}, M{};
        if (!node.plnut.empty())
            for (int k = 0; k < 3; ++k) {
                // Here both the case and the component count from 1, forces in 1..3 and moments in
                // 4..6, unlike the state arrays below.
                F[k] += node.plnut[c].F[k + 1];
                M[k] += node.plnut[c].F[k + 4];
            }
        for (int k = 0; k < 3; ++k) {
            const std::size_t e = 6 * (n - 1) + k;
            // Stiffness times displacement is the force on the spring, with the same sign
            // convention as the reactions. In SpringSupports the tip spring takes -0.761 T and the
            // fixed end the remaining -0.239 T.
            F[k] += f.state.springs[e] * f.state.MaTranTai[e * f.state.cases + (c - 1)];
            M[k] += f.state.springs[e + 3] * f.state.MaTranTai[(e + 3) * f.state.cases + (c - 1)];
        }
        const Vec3 arm = TichCoHuong({node.x, node.y, node.z}, F);
        for (int k = 0; k < 3; ++k) {
            out[k] += F[k];
            out[3 + k] += M[k] + arm[k];
        }
    }
}

class ClosedFormFrames : public ::testing::TestWithParam<ClosedFormCase> {};

} // namespace

// Two independent checks on one run: the listed values against the closed form, then the balance
// of every case, which also covers reactions that no check lists.
TEST_P(ClosedFormFrames, MatchesClosedFormAndBalances) {
    const ClosedFormCase& cf = GetParam();
    SolverTestFrame f;
    cf.build(f);
    // The lambda runs only when the analysis fails, and puts the whole run log into the failure
    // message.
    ASSERT_TRUE(f.analyse()) << [&] {
        std::string s;
        for (const auto& l : f.log.lines())
            s += l.text + "\n";
        return s;
    }();
    for (const Check& c : cf.checks) {
        SCOPED_TRACE(testing::Message() << "joint " << c.joint << " component " << c.component << " case "
                                        << c.loadCase);
        switch (c.quantity) {
        case Quantity::Displacement:
            EXPECT_NEAR(f.displacement(c.joint, c.component, c.loadCase), c.expected,
                        kDisplacementRelTolerance * std::fabs(c.expected) + kDisplacementAbsTolerance);
            break;
        case Quantity::Reaction:
            EXPECT_NEAR(f.reaction(c.joint, c.component, c.loadCase), c.expected, kReactionTolerance);
            break;
        case Quantity::AbsReaction:
            // Only the size is compared, so a reversed end moment passes here and is left to the
            // balance below.
            EXPECT_NEAR(std::fabs(f.reaction(c.joint, c.component, c.loadCase)), c.expected, kReactionTolerance);
            break;
        }
    }
    for (int c = 1; c <= static_cast<int>(f.state.cases); ++c) {
        // A displacement prescribed on a free freedom needs a force that no support reports.
        bool imposedOnFreeFreedom = false;
        // A value prescribed at a restrained freedom is a settlement and its force shows up as a
        // reaction, so such a case is still balanced.
        for (const PrescribedValue& pv : f.state.prescribed[c - 1])
            imposedOnFreeFreedom = imposedOnFreeFreedom || !f.state.restrained[pv.equation];
        // In PrescribedFreeFreedom, lifting the tip by 5 mm puts about 1.57 T into the support
        // with no matching applied load. Only that case is skipped; the frame's second case is
        // still checked.
        if (imposedOnFreeFreedom)
            continue;
        std::array<double, 6> applied, supports;
        appliedLoads(f, c, applied);
        supportActions(f, c, supports);
        // Applied loads and actions on the supports have the same sign, so they must be equal and
        // do not cancel to zero.
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(supports[k], applied[k], kEquilibriumTolerance) << "case " << c << " component " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, ClosedFormFrames, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Mechanisms, UnrestrainedStructureFails) {
    SolverTestFrame f;
    f.addNode(1, 0, 0, 0);
    f.addNode(2, 3, 0, 0);
    f.addElement(1, 2, f.addRectangle(0.2, 0.4));
    f.addCase("TT1");
    f.nodeLoad(0, 2, {0, 0, -1, 0, 0, 0});
    // The log lines place the failure: the equation solving was reached and the storing of
    // displacements was not.
    EXPECT_FALSE(f.analyse());
    EXPECT_TRUE(f.log.contains(LoiKetCauBienHinh));
    EXPECT_TRUE(f.log.contains(DongGiaiHePhuongTrinh));
    EXPECT_FALSE(f.log.contains(DongLuuTruChuyenVi));
}

TEST(Mechanisms, ColumnOnRollerFails) {
    SolverTestFrame f;
    f.addNode(1, 0, 0, 0);
    f.addNode(2, 0, 0, 3);
    f.addElement(1, 2, f.addRectangle(0.2, 0.4));
    // uz, rx and ry stay free, so the vertical load meets no stiffness and the column slides along
    // its axis.
    f.addSupport(1, 0); // only ux, uy, rz held
    f.addCase("TT1");
    f.nodeLoad(0, 2, {0, 0, -1, 0, 0, 0});
    EXPECT_FALSE(f.analyse());
    EXPECT_TRUE(f.log.contains(LoiKetCauBienHinh));
}

TEST(Supports, NoteOnAddedRestraintsIsWrittenOnce) {
    SolverTestFrame f;
    f.addNode(1, 0, 0, 0);
    f.addNode(2, 6, 0, 0);
    f.addNode(3, 12, 0, 0);
    const int s = f.addRectangle(0.2, 0.4);
    f.addElement(1, 2, s);
    f.addElement(2, 3, s);
    f.addSupport(1, 1110);
    f.addSupport(2, 1000); // uz only: ux, uy and rz are added
    f.addSupport(3, 1000);
    f.addCase("TT1");
    f.nodeLoad(0, 2, {0, 0, -1, 0, 0, 0});
    ASSERT_TRUE(f.analyse());
    // All three supports lack ux, uy and rz, yet one note is expected for the whole run. A line
    // with both markers counts once.
    int notes = 0;
    for (const auto& l : f.log.lines())
        if (l.text.find("110001") != std::string::npos || l.text.find("Lưu ý") != std::string::npos)
            ++notes;
    EXPECT_EQ(notes, 1);
}

TEST(Supports, FullyFixedSupportsNeedNoNote) {
    SolverTestFrame f;
    f.addNode(1, 0, 0, 0);
    f.addNode(2, 3, 0, 0);
    f.addElement(1, 2, f.addRectangle(0.2, 0.4));
    // With all six digits set there is nothing to add, hence no note.
    f.addSupport(1, 111111); // all six boxes checked
    f.addCase("TT1");
    f.nodeLoad(0, 2, {0, 0, -1, 0, 0, 0});
    ASSERT_TRUE(f.analyse());
    for (const auto& l : f.log.lines())
        EXPECT_EQ(l.text.find("Lưu ý"), std::string::npos);
}

TEST(Reactions, IncludeLoadsAtRestrainedFreedoms) {
    SolverTestFrame f;
    cantilever(f);
    f.addCase("TT1");
    // This load moves nothing, so a reaction made of member end forces alone would be -1. The
    // support must report -1 - 5 = -6.
    f.nodeLoad(0, 1, {0, 0, -5, 0, 0, 0}); // straight into the support
    f.nodeLoad(0, 2, {0, 0, -1, 0, 0, 0});
    ASSERT_TRUE(f.analyse());
    EXPECT_NEAR(f.reaction(1, 3), -6, kReactionTolerance);
}

namespace {

// The failure lines and the solver's own lines of a run log, without the lines that name the solver.
std::vector<std::string> outcomeLines(const SolverTestFrame& f) {
    std::vector<std::string> out;
    // rfind(prefix, 0) == 0 is true only when the line starts with the prefix. The remaining lines
    // are kept in order and later compared word for word.
    for (const auto& l : f.log.lines())
        if (l.text.rfind("   Bộ giải:", 0) != 0 && l.text.rfind("   Ma trận thưa", 0) != 0)
            out.push_back(l.text);
    return out;
}

// Runs `build` once on the band and once on the sparse solver: both succeed or fail alike with the same
// log, and give the same displacements to 1e-10 of the largest and the same reactions.
void expectSolversAgree(const std::function<void(SolverTestFrame&)>& build, double tolerance = 1e-10) {
    // Two separate models are built because the analysis writes its results into the frame. The
    // band run is the reference for success, log, displacements and reactions.
    SolverTestFrame band, sparse;
    band.run.solver = SolverChoice::Band;
    sparse.run.solver = SolverChoice::Sparse;
    build(band);
    build(sparse);
    const bool ok = band.analyse();
    EXPECT_EQ(sparse.analyse(), ok);
    EXPECT_EQ(outcomeLines(sparse), outcomeLines(band));
    // Guards against comparing the band with itself: where the sparse solver is available, the log
    // must name it as the one that ran.
    bool sparseNamed = false;
    for (const auto& l : sparse.log.lines())
        sparseNamed = sparseNamed || l.text.rfind("   Bộ giải: ma trận thưa (CHOLMOD, sắp xếp METIS)", 0) == 0;
    EXPECT_TRUE(sparseNamed || !sparseSolverAvailable());
    // A shared failure is agreement enough; there are no results to compare after it.
    if (!ok)
        return;
    ASSERT_EQ(sparse.state.MaTranTai.size(), band.state.MaTranTai.size());
    // One scale for all cases and freedoms, so entries near zero are not held to a relative error
    // of their own. With a largest value of 0.0127 the default tolerance allows 1.27e-12.
    double largest = 0;
    for (double v : band.state.MaTranTai)
        largest = std::max(largest, std::fabs(v));
    for (std::size_t i = 0; i < band.state.MaTranTai.size(); ++i)
        EXPECT_NEAR(sparse.state.MaTranTai[i], band.state.MaTranTai[i], tolerance * largest) << "entry " << i;
    EXPECT_EQ(sparse.state.singularFreedoms, band.state.singularFreedoms);
    for (int n = 1; n <= band.model.nodeCount(); ++n)
        for (std::size_t c = 1; c < band.model.DsNut[n].plnut.size(); ++c)
            for (int k = 1; k <= 6; ++k)
                EXPECT_NEAR(sparse.model.DsNut[n].plnut[c].F[k], band.model.DsNut[n].plnut[c].F[k], 1e-6);
}

// The parameterized tests are registered as Frames/SparseAgainstBand, so the plain tests further
// down can use the same suite name without mixing fixtures.
class SparseAgainstBand : public ::testing::TestWithParam<ClosedFormCase> {};

TEST_P(SparseAgainstBand, SameDisplacementsAndReactions) {
    // The portal's columns and beam have a huge area (no axial deformation): a condition number near
    // 1e8, so two elimination orders round apart by about 1e-8 of the displacements.
    const bool illConditioned = std::string(GetParam().name) == "PortalLateralLoad";
    // For the portal's sway of about 6.7 mm, 1e-8 still means agreement to about 7e-11 m.
    expectSolversAgree(GetParam().build, illConditioned ? 1e-8 : 1e-10);
}

INSTANTIATE_TEST_SUITE_P(Frames, SparseAgainstBand, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A three-storey frame of 3 x 2 bays with springs under one column, a node that no element reaches
// (unloaded: held at zero), a displacement prescribed at a support and another on a free freedom.
void generatedFrame(SolverTestFrame& f, bool loadTheLooseNode) {
    addGridFrame(
        f, {.storeys = 3, .baysX = 3, .baysY = 2, .driftY = 0.3, .betaStep = 15.0, .looseNode = 999, .looseXY = 40});
    f.addCase("TT", 1.1);
    f.addCase("GX");
    f.addCase("LUN");
    for (int level = 1; level <= 3; ++level)
        f.nodeLoad(1, gridNode(level, 0, 0), {2.0, 0.5, 0, 0, 0, 0.3});
    // Nothing stiffens the loose node, so this load has nothing to carry it: a frame that could be
    // solved becomes one that must fail.
    if (loadTheLooseNode)
        f.nodeLoad(1, 999, {0, 0, -1, 0, 0, 0});
    f.prescribed(2, gridNode(0, 1, 1), {0, 0, -0.01, 0, 0, 0});
    // A free freedom at the top storey, in the same case as the support settlement. The other two
    // cases leave it free.
    f.prescribed(2, gridNode(3, 2, 2), {0.002, 0, 0, 0, 0, 0});
}

TEST(SparseAgainstBand, GeneratedFrame) {
    expectSolversAgree([](SolverTestFrame& f) { generatedFrame(f, false); });
}

// The sparse factorization on one thread and on several: the same displacements as the band for the
// frame's three cases, and the same failures.
TEST(SparseAgainstBand, OneAndSeveralThreads) {
    for (const char* threads : {"1", "3"}) {
        SCOPED_TRACE(std::string("KP_THREADS ") + threads);
        // The scope has to stay alive around both comparisons, since the thread setting is read
        // while the frames are analysed. The 0 keeps every allowed processor.
        kp::test::ThreadScope scope(0, threads);
        ASSERT_TRUE(scope.ok());
        expectSolversAgree([](SolverTestFrame& f) { generatedFrame(f, false); });
        expectSolversAgree([](SolverTestFrame& f) { generatedFrame(f, true); });
    }
}

// The sparse path gives the same displacements, bit for bit, on one thread as on several, as the band
// does: a project's results do not depend on the machine's processor count or KP_THREADS.
TEST(SparseAgainstBand, EveryThreadCountGivesTheSameBits) {
    // Filled by the one-thread pass; the later passes are compared with it.
    std::vector<double> first;
    for (const char* threads : {"1", "2", "3"}) {
        SCOPED_TRACE(std::string("KP_THREADS ") + threads);
        kp::test::ThreadScope scope(0, threads);
        ASSERT_TRUE(scope.ok());
        SolverTestFrame f;
        f.run.solver = SolverChoice::Sparse;
        generatedFrame(f, false);
        ASSERT_TRUE(f.analyse());
        // An empty result would leave `first` empty, and every pass would then store its result
        // instead of comparing it.
        ASSERT_FALSE(f.state.MaTranTai.empty());
        // memcmp also tells apart values that compare equal, such as 0.0 and -0.0. The sizes are
        // compared first so that it never reads past the shorter vector.
        if (first.empty())
            first = f.state.MaTranTai;
        else
            EXPECT_TRUE(first.size() == f.state.MaTranTai.size() &&
                        std::memcmp(first.data(), f.state.MaTranTai.data(), first.size() * sizeof(double)) == 0);
    }
}

TEST(SparseAgainstBand, LoadOnAFreedomThatNothingHoldsFailsAlike) {
    expectSolversAgree([](SolverTestFrame& f) { generatedFrame(f, true); });
}

// A column free to slide on its support, then a member with no support at all. Beyond failing
// alike, both solvers must write the same log lines.
TEST(SparseAgainstBand, MechanismsFailAlike) {
    expectSolversAgree([](SolverTestFrame& f) {
        f.addNode(1, 0, 0, 0);
        f.addNode(2, 0, 0, 3);
        f.addElement(1, 2, f.addRectangle(0.2, 0.4));
        f.addSupport(1, 0); // only ux, uy, rz held
        f.addCase("TT1");
        f.nodeLoad(0, 2, {0, 0, -1, 0, 0, 0});
    });
    expectSolversAgree([](SolverTestFrame& f) {
        f.addNode(1, 0, 0, 0);
        f.addNode(2, 3, 0, 0);
        f.addElement(1, 2, f.addRectangle(0.2, 0.4));
        f.addCase("TT1");
        f.nodeLoad(0, 2, {0, 0, -1, 0, 0, 0});
    });
}

} // namespace
