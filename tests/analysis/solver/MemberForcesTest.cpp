// Member forces at stations, the member-force and displacement files, PhanLucNut and FrameForces.
#include "SolverTestFrame.h"

#include "analysis/solver/AnalysisRun.h"
#include "analysis/solver/MemberForces.h"
#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/ResultFilesBlock.h"
#include "analysis/solver/Solution.h"
#include "shared/db/DataSet.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>

using namespace kp::solver;
using kp::solver::test::SolverTestFrame;

namespace {

// Rounding to 5 decimals moves a value by at most 0.000005, so 1e-4 leaves room for that and for
// the loss of precision in a single, while a wrong formula or sign still shows.
constexpr double kForceTolerance = 1e-4;   // T, T.m: stored as singles rounded to 5 decimals
constexpr double kStationTolerance = 1e-6; // m

// One row of the spacing table: L and reportStations go into stationLayout, and the last four
// fields are what it must return.
struct LayoutCase {
    const char* name;
    double L;
    int reportStations;
    // In every row below SoMCTinh is k - 2 and D is (SoMCTinh - 1) / (Smc - 1): for 6 m with three
    // reports, 21 - 2 = 19 and 18 / 2 = 9, so reports fall on stations 1, 10 and 19.
    int k, Smc, SoMCTinh, D;
};

// The requested report count is not always kept: 1 m asks for five and gets three, while a request
// of one or none becomes two, the member's ends.
const LayoutCase kLayouts[] = {
    {"SixMetresThreeReports", 6, 3, 21, 3, 19, 9},      {"OneMetreFiveReports", 1, 5, 5, 3, 3, 1},
    {"HalfwayRoundsToEven", 0.75, 3, 5, 3, 3, 1},       {"OneReportStationGivesTheEnds", 6, 1, 21, 2, 19, 18},
    {"NoReportStationGivesTheEnds", 3, 0, 11, 2, 9, 8},
};

class StationLayouts : public ::testing::TestWithParam<LayoutCase> {};

// Blocks come back in file order. Each is appended empty first and then filled in place by
// DocKhoi, so ConDuLieu must be asked before every append or a blank block would trail the list.
// Callers assert the size before indexing.
std::vector<TNoiluc> readBlocks(const std::string& path) {
    std::vector<TNoiluc> out;
    TReadWriteBlockNoiLuc r;
    r.MoDoc(path);
    while (r.ConDuLieu()) {
        out.emplace_back();
        r.DocKhoi(out.back());
    }
    return out;
}

// A 6 m beam along x, free to rotate in its bending plane at both ends, which is what makes the
// textbook values q L / 2 and q L^2 / 8 apply.
void simpleSpan(SolverTestFrame& f) {
    f.addNode(1, 0, 0, 0);
    f.addNode(2, 6, 0, 0);
    f.addElement(1, 2, f.addRectangle(0.2, 0.4));
    f.addSupport(1, 111100); // ux uy uz rx (+ rz)
    // Support codes hold one digit per freedom and lose their leading zeros: 1000 stands for
    // 001000. Writing the zeros out would turn the literal into an octal number.
    f.addSupport(2, 1000);   // uz (+ ux uy rz)
}

} // namespace

TEST_P(StationLayouts, FollowTheSpacingRule) {
    const auto& c = GetParam();
    const StationLayout s = stationLayout(c.L, c.reportStations);
    EXPECT_EQ(s.k, c.k);
    EXPECT_EQ(s.Smc, c.Smc);
    EXPECT_EQ(s.SoMCTinh, c.SoMCTinh);
    EXPECT_EQ(s.D, c.D);
}

// The generator turns each row's name into part of the test name, so names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Elements, StationLayouts, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MemberForces, SimpleSpanUnderUniformLoad) {
    SolverTestFrame f;
    simpleSpan(f);
    f.addCase("q");
    // The load has value -1 from relative position 0 to 1, the whole span. Cases count from 0 here
    // but from 1 in the result file names.
    f.memberLoad(0, 1, 14, {0, 0, 1, 0, 0, -1, 0, 0});
    ASSERT_TRUE(f.analyse());
    const auto blocks = readBlocks(resultFileName(f.run.TepCongTrinhChay, "ff", 1));
    ASSERT_EQ(blocks.size(), 1u);
    const TNoiluc& b = blocks[0];
    // Asserted rather than expected, because the fixed indices 10 and 19 below rely on it.
    ASSERT_EQ(b.smc, 19);
    EXPECT_EQ(b.smcbd, 3);
    // Stations are numbered from 1, so 19 of them need 20 slots. With 18 equal steps over 6 m,
    // station 10 lies 9 * 6 / 18 = 3 m along, at midspan.
    ASSERT_EQ(b.vitri.size(), 20u);
    EXPECT_NEAR(b.vitri[10], 3.0, kStationTolerance);
    EXPECT_NEAR(std::fabs(b.nlthanh[6][10]), 1.0 * 36 / 8, kForceTolerance); // q L^2 / 8
    EXPECT_NEAR(std::fabs(b.nlthanh[6][1]), 0, kForceTolerance);
    EXPECT_NEAR(std::fabs(b.nlthanh[2][1]), 3, kForceTolerance); // q L / 2
    EXPECT_NEAR(std::fabs(b.nlthanh[2][19]), 3, kForceTolerance);
    // The checks above drop the sign; this one requires the shear to change sign between the two
    // ends.
    EXPECT_NEAR(b.nlthanh[2][1], -b.nlthanh[2][19], kForceTolerance);
    // Maxima of the case.
    EXPECT_NEAR(f.model.DsGTmaxNoiLuc[0].M3Max, 4.5, kForceTolerance);
    EXPECT_NEAR(f.model.DsGTmaxNoiLuc[0].Q2Max, 3, kForceTolerance);
    EXPECT_EQ(f.model.DsGTmaxNoiLuc.size(), 2u);
    // Report rows at 0, 3 and 6 m.
    db::DataSet rows;
    // Ordering by rowid returns the rows in the order they were written, which the station
    // sequence below depends on.
    rows.open(*f.conn, "SELECT * FROM FrameForces ORDER BY rowid");
    ASSERT_EQ(rows.recordCount(), 3);
    const double stations[3] = {0, 3, 6};
    for (int i = 0; i < 3; ++i, rows.next()) {
        EXPECT_EQ(rows.integer("ID"), 1);
        EXPECT_EQ(rows.text("LOAD"), "q");
        EXPECT_NEAR(rows.number("STATION"), stations[i], kStationTolerance);
    }
}

TEST(MemberForces, AxialTensionIsPositive) {
    SolverTestFrame f;
    f.addNode(1, 0, 0, 0);
    f.addNode(2, 4, 0, 0);
    f.addElement(1, 2, f.addRectangle(0.2, 0.4));
    f.addSupport(1, 111111);
    f.addCase("keo");
    // With node 1 fully fixed and node 2 pulled away from it along x, the axial force is 2 at
    // every station and must come out positive, hence no fabs in the check.
    f.nodeLoad(0, 2, {2, 0, 0, 0, 0, 0});
    ASSERT_TRUE(f.analyse());
    const auto blocks = readBlocks(resultFileName(f.run.TepCongTrinhChay, "ff", 1));
    ASSERT_EQ(blocks.size(), 1u);
    for (int m = 1; m <= blocks[0].smc; ++m)
        EXPECT_NEAR(blocks[0].nlthanh[1][m], 2.0, kForceTolerance);
}

TEST(MemberForces, CutMemberReportsAlongItsParent) {
    SolverTestFrame f;
    f.addNode(1, 0, 0, 0);
    f.addNode(2, 3, 0, 0);
    f.addNode(3, 6, 0, 0);
    const int s = f.addRectangle(0.2, 0.4);
    f.addElement(1, 2, s);
    f.addElement(2, 3, s);
    // Element 2 becomes a piece of member 1. The Xtd values are fractions of the parent's length:
    // element 1 ends at 0.5 and element 2 runs from 0.5 to 1, so the 6 m parent is cut at 3 m.
    f.model.DsPhanTu[2].TenPTMe = 1;
    f.model.DsPhanTu[1].Xtd_Cuoi = 0.5;
    f.model.DsPhanTu[2].Xtd_dau = 0.5;
    f.model.DsPhanTu[2].Xtd_Cuoi = 1;
    f.addSupport(1, 111111);
    f.addSupport(3, 111111);
    f.addCase("TT1");
    f.addCase("TT2");
    f.memberLoad(0, 1, 9, {0.5, -1, 0, 0, 0, 0, 0, 0}); // at the cut: belongs to the second element
    // Loads are given on the parent, so this one covers both pieces, 6 m in all, and not just the
    // first 3 m element.
    f.memberLoad(1, 1, 14, {0, 0, 1, 0, 0, -1, 0, 0});
    ASSERT_TRUE(f.analyse());
    db::DataSet rows;
    rows.open(*f.conn, "SELECT * FROM FrameForces WHERE LOAD = ? ORDER BY rowid", {"TT1"});
    // Each 3 m piece reports its start, middle and end, measured from the parent's start: the
    // second piece's 0, 1.5 and 3 become 3, 4.5 and 6. The cut therefore appears twice, and both
    // pieces carry the parent's ID.
    const double expected[6] = {0, 1.5, 3, 3, 4.5, 6};
    ASSERT_EQ(rows.recordCount(), 6);
    for (int i = 0; i < 6; ++i, rows.next()) {
        EXPECT_NEAR(rows.number("STATION"), expected[i], kStationTolerance);
        EXPECT_EQ(rows.integer("ID"), 1);
    }
    // Mid-span moment of a fixed beam under a central point load: P L / 8.
    rows.open(*f.conn, "SELECT M3 FROM FrameForces WHERE LOAD = ? AND STATION = 3", {"TT1"});
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_NEAR(std::fabs(rows.number("M3")), 6.0 / 8, kForceTolerance);
    // Two cases give two member-force and two displacement files, and reactions for both.
    for (int c = 1; c <= 2; ++c) {
        EXPECT_TRUE(std::filesystem::exists(resultFileName(f.run.TepCongTrinhChay, "ff", c)));
        std::vector<DisplacementRecord> d;
        ASSERT_TRUE(readDisplacementFile(resultFileName(f.run.TepCongTrinhChay, "dl", c), d));
        ASSERT_EQ(d.size(), 3u);
        EXPECT_EQ(d[1].joint, 2);
    }
    rows.open(*f.conn, "SELECT * FROM PhanLucNut ORDER BY rowid");
    // Two cases times two supported nodes; node 2 has no support and no row. Rows run case by
    // case, so the first is TT1 at node 1 and the last TT2 at node 3.
    ASSERT_EQ(rows.recordCount(), 4);
    EXPECT_EQ(rows.text("THtai"), "TT1");
    EXPECT_EQ(rows.integer("TenNut"), 1);
    // Fz has the sign of the load, not of the upward reaction: a central load of -1 splits into
    // -0.5 per end, and -1 over 6 m into -3 per end.
    EXPECT_NEAR(rows.number("Fz"), -0.5, kForceTolerance);
    rows.last();
    EXPECT_EQ(rows.text("THtai"), "TT2");
    EXPECT_EQ(rows.integer("TenNut"), 3);
    EXPECT_NEAR(rows.number("Fz"), -3, kForceTolerance);
}

TEST(DisplacementFiles, TranslationsInTenthsOfMillimetres) {
    SolverTestFrame f;
    f.addNode(1, 0, 0, 0);
    f.addNode(2, 3, 0, 0);
    f.addElement(1, 2, f.addRectangle(0.2, 0.4));
    f.addSupport(1, 111111);
    f.addCase("TT1");
    f.nodeLoad(0, 2, {0, 0, -1, 0, 0, 0});
    ASSERT_TRUE(f.analyse());
    std::vector<DisplacementRecord> d;
    ASSERT_TRUE(readDisplacementFile(resultFileName(f.run.TepCongTrinhChay, "dl", 1), d));
    ASSERT_EQ(d.size(), 2u);
    const double uz = f.displacement(2, 2);
    // Metres times 10000 give tenths of a millimetre, then rounded to 5 decimals. Exact equality
    // holds only if the file code does the same arithmetic, so a change to it shows here.
    EXPECT_EQ(d[1].translation[2], std::nearbyint(uz * 10000 * 1e5) / 1e5);
    // Rotations are rounded but not scaled. Index 4 among the six freedoms is the second rotation,
    // hence rotation[1].
    EXPECT_EQ(d[1].rotation[1], std::nearbyint(f.displacement(2, 4) * 1e5) / 1e5);
    EXPECT_EQ(d[0].translation[2], 0.0);
}

// A displacement file that cannot be written is named: the first case's that fails; the cases before it
// are written in full.
TEST(DisplacementFiles, AFileThatCannotBeWrittenIsTheFirstCaseThatFails) {
    SolverTestFrame f;
    f.addNode(1, 0, 0, 0);
    f.addNode(2, 3, 0, 0);
    f.addElement(1, 2, f.addRectangle(0.2, 0.4));
    f.addSupport(1, 111111);
    for (const char* name : {"TT1", "TT2", "TT3", "TT4"})
        f.addCase(name);
    // Each case gets a different load, so a file holding another case's displacements would not
    // match.
    for (int c = 0; c < 4; ++c)
        f.nodeLoad(c, 2, {0, 0, -1.0 - c, 0, 0, 0});
    ASSERT_TRUE(f.analyse());
    const auto file = [&](int c) { return resultFileName(f.run.TepCongTrinhChay, "dl", c); };
    // The blocked cases are partly listed in descending order, while the expected name is the
    // lowest number among them.
    struct Blocked {
        const char* name;
        std::vector<int> cases; // whose file is a folder, which no file can replace
        int named;
    };
    for (const Blocked& b : {Blocked{"the second", {2}, 2}, Blocked{"the fourth", {4}, 4},
                             Blocked{"the second and the third", {3, 2}, 2}, Blocked{"all", {4, 3, 2, 1}, 1}}) {
        SCOPED_TRACE(b.name);
        for (int c = 1; c <= 4; ++c) {
            // Clears what the previous round left, file or folder, so any file found afterwards
            // was written by the call under test.
            std::filesystem::remove_all(file(c));
            if (std::find(b.cases.begin(), b.cases.end(), c) != b.cases.end())
                std::filesystem::create_directory(file(c));
        }
        try {
            // Only the writing is repeated; the displacements come from the state that analyse
            // left behind.
            LuuTruChuyenViNut(f.model, f.run, f.state);
            ADD_FAILURE() << "no error";
        } catch (const ResultFileError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Không ghi được kết quả phân tích " + file(b.named) + ": đó là một thư mục, không phải tệp");
        }
        // Cases from the named one onwards are not checked. When the first case is blocked the
        // loop does not run.
        for (int c = 1; c < b.named; ++c) {
            std::vector<DisplacementRecord> d;
            ASSERT_TRUE(readDisplacementFile(file(c), d)) << c;
            ASSERT_EQ(d.size(), 2u);
            EXPECT_EQ(d[1].translation[2], std::nearbyint(f.displacement(2, 2, c) * 10000 * 1e5) / 1e5);
        }
    }
    // Folders from the last round are still in place, so the result names are cleared again.
    for (int c = 1; c <= 4; ++c)
        std::filesystem::remove_all(file(c));
}

// The run's files are made anew under the run's names: a link planted at one (to a file of the user's) is
// replaced, never written through, and a named pipe at one is replaced, never waited on.
TEST(DisplacementFiles, LinksAndPipesAtTheRunsNamesAreReplacedNotFollowed) {
    SolverTestFrame f;
    f.addNode(1, 0, 0, 0);
    f.addNode(2, 3, 0, 0);
    f.addElement(1, 2, f.addRectangle(0.2, 0.4));
    f.addSupport(1, 111111);
    for (const char* name : {"TT1", "TT2"})
        f.addCase(name);
    for (int c = 0; c < 2; ++c)
        f.nodeLoad(c, 2, {0, 0, -1.0 - c, 0, 0, 0});
    ASSERT_TRUE(f.analyse());
    const auto file = [&](int c) { return resultFileName(f.run.TepCongTrinhChay, "dl", c); };
    // The link's target sits beside the result files, under a name with spaces and accents.
    const std::string victim = std::filesystem::path(file(1)).parent_path() / "tệp của người dùng.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // link is made.
    std::ofstream(victim) << "không được ghi đè";
    // symlink and mkfifo fail if the name exists, so the files written by analyse must go first.
    for (int c = 1; c <= 2; ++c)
        std::filesystem::remove_all(file(c));
    ASSERT_EQ(::symlink(victim.c_str(), file(1).c_str()), 0);
    // Opening a pipe for writing waits for a reader. None exists here, so code that opened it that
    // way would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(file(2).c_str(), 0600), 0);
    LuuTruChuyenViNut(f.model, f.run, f.state);
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "không được ghi đè");
    for (int c = 1; c <= 2; ++c) {
        // symlink_status looks at the name itself. Plain status would follow a surviving link to
        // the text file and report a regular file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file(c)))) << c;
        std::vector<DisplacementRecord> d;
        EXPECT_TRUE(readDisplacementFile(file(c), d)) << c;
        EXPECT_EQ(d.size(), 2u) << c;
        std::filesystem::remove_all(file(c));
    }
    std::filesystem::remove(victim);
}

TEST(MemberForces, NoLoadCasesFailsTheReport) {
    SolverTestFrame f;
    // The frame is neither filled nor analysed: with no cases the report must return false.
    EXPECT_FALSE(XuatBaoCaoNoiLucThanh(f.model, f.run));
}

// The rounding of every stored force and displacement gives the bits nearbyint gives: ties to even,
// the sign of a negative value that rounds to zero, values past 2^52 after scaling, infinities and NaN,
// and values spread over every magnitude a frame's results take.
TEST(MemberForces, RoundingToFiveDecimalsEqualsNearbyintBitForBit) {
    const auto reference = [](double v) { return std::nearbyint(v * 1e5) / 1e5; };
    // Comparing bits tells -0.0 from 0.0, which == treats as equal.
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    // The two values near 45035996273.70496 scale to about 2^52, from where a double has no
    // fractional part left to round.
    std::vector<double> values = {0.0, -0.0, 0.5e-5, -0.5e-5, 1.5e-5, -1.5e-5, 2.5e-5, -2.5e-5, 0.4e-5, -0.4e-5,
                                  0.123455, -0.123455, 12345.678905, 45035996273.70496, -45035996273.70497,
                                  4503599627370496.0, 1e300, -1e300, std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min(),
                                  -std::numeric_limits<double>::denorm_min()};
    // Exact halves after scaling: n + 0.5 for n even and odd, either sign.
    for (double n : {0.0, 1.0, 2.0, 3.0, 1e9, 1e9 + 1, 4503599627370494.0})
        for (double sign : {1.0, -1.0})
            values.push_back(sign * (n + 0.5) / 1e5);
    // A fixed seed gives the same 58000 values (29 powers of ten, 2000 each) on each run with a
    // given library, so a failure can be repeated.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    for (int e = -12; e <= 16; ++e)
        for (int i = 0; i < 2000; ++i)
            values.push_back(mantissa(random) * std::pow(10.0, e));
    for (double v : values)
        EXPECT_EQ(bits(roundTo5(v)), bits(reference(v))) << v;
    // NaN is kept out of the loop above because its bits need not match; only being NaN counts.
    EXPECT_TRUE(std::isnan(roundTo5(std::numeric_limits<double>::quiet_NaN())));

    // Whole arrays, two values at a time and the last one alone, give each value's bits negated (a NaN a
    // NaN); in place too.
    values.push_back(std::numeric_limits<double>::quiet_NaN());
    values.push_back(-std::numeric_limits<double>::quiet_NaN());
    // Counts 1 and 5 leave a last value without a partner, 0 must write nothing, and the full size
    // takes in the two NaNs at the end.
    for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{5}, values.size()}) {
        // The max keeps the step above zero for count 0. The step is 98 for one value and 195 for
        // two, so the windows sample the list rather than cover it.
        for (std::size_t from = 0; from + count <= values.size(); from += std::max<std::size_t>(count, 1) * 97 + 1) {
            // The output has one extra slot of 7.0 at each end; a write outside the requested
            // range would change one of them.
            std::vector<double> out(count + 2, 7.0), same(values.begin() + from, values.begin() + from + count);
            negatedRoundedTo5(values.data() + from, out.data() + 1, count);
            // Source and destination are the same array here, so a value must be read before its
            // slot is overwritten.
            negatedRoundedTo5(same.data(), same.data(), count);
            EXPECT_EQ(out.front(), 7.0);
            EXPECT_EQ(out.back(), 7.0);
            for (std::size_t i = 0; i < count; ++i) {
                const double v = values[from + i];
                if (std::isnan(v)) {
                    EXPECT_TRUE(std::isnan(out[i + 1]) && std::isnan(same[i]));
                    continue;
                }
                // Negation follows rounding and reaches zeros too: an input of 0.0 must give -0.0.
                // The assert stops at the first mismatch instead of reporting thousands.
                ASSERT_EQ(bits(out[i + 1]), bits(-roundTo5(v))) << v;
                ASSERT_EQ(bits(same[i]), bits(-roundTo5(v))) << v;
            }
        }
    }
}
