// Merging of member loads per kind and the member geometry of the drawings.

#include "app/view/results/MemberLoadMerge.h"

#include "app/input/edit/ChiaTaiThanh.h"

#include "platform/cad/model/Document.h"

#include <gtest/gtest.h>

namespace kp::test {
namespace {

// Checks how GopTaiThanh adds up member loads of the same kind, and the geometry helpers that
// place points and lines on a member. Load records go through tai into a TTThanh, GopTaiThanh
// turns them into diagrams, and expectStations compares the stations one by one. The split test
// sends the loads through ChiaTaiThanh first, so both functions must agree on positions relative
// to the piece. The axis tests build a one-member Model with mo and read back the points
// Laydiem123 fills in.
TTThanh tai(std::initializer_list<TTaiThanh> list) {
    TTThanh t;
    // The count is raised before it serves as the index, so the records fill Tai from 1 and SoTTT
    // ends as the number of loads.
    for (const TTaiThanh& r : list) t.Tai[++t.SoTTT] = r;
    return t;
}

void expectStations(const TTaiThanhVe& e, std::vector<TVTtai> want) {
    // A wrong count leaves this helper before the loop can index past the shorter list; the
    // calling test itself goes on.
    ASSERT_EQ(e.ArrGTTai.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(e.ArrGTTai[i].ToaDo, want[i].ToaDo, 1e-12) << i;
        EXPECT_NEAR(e.ArrGTTai[i].GiaTriTrai, want[i].GiaTriTrai, 1e-12) << i;
        EXPECT_NEAR(e.ArrGTTai[i].GiaTriPhai, want[i].GiaTriPhai, 1e-12) << i;
    }
}

// A load is its kind followed by pairs of relative position and value. A station is a position
// with the diagram's value just left and just right of it, so a jump needs only one station.
struct MergeCase {
    const char* name;
    TTThanh loads;
    int code;
    std::vector<TVTtai> stations;
};

class Merge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(Merge, GivesTheSuperposedDiagram) {
    KArrTaiThanhVe out;
    GopTaiThanh(GetParam().loads, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].KieuTai, GetParam().code);
    expectStations(out[0], GetParam().stations);
}

// FullLengthAdded puts 4 over 0.2 to 0.8 on top of 2 over the whole member: the value steps from 0
// to 2 at the start, from 2 to 6 at 0.2, back to 2 at 0.8 and to 0 at the end.
// LaterLoadsAtZeroIgnored expects 3, not 8, for two point loads at position 0, and
// TinyPointKeepsItsKind expects a record without stations.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Merge,
    ::testing::Values(
        MergeCase{"FirstDistributed", tai({{16, 0.2, 4, 0.8, 4}}), 132, {{0.2, 0, 4}, {0.8, 4, 0}}},
        MergeCase{"FullLengthAdded", tai({{16, 0.2, 4, 0.8, 4}, {16, 0, 2, 1, 2}}), 132,
                  {{0, 0, 2}, {0.2, 2, 6}, {0.8, 6, 2}, {1, 2, 0}}},
        MergeCase{"StartOnAStation", tai({{16, 0.2, 4, 0.8, 4}, {16, 0.2, 1, 0.5, 1}}), 132,
                  {{0.2, 0, 5}, {0.5, 5, 4}, {0.8, 4, 0}}},
        MergeCase{"PointLoadsSummed", tai({{2, 0.5, 1.5}, {2, 0.5, 2}}), 2, {{0.5, 3.5, 0}}},
        MergeCase{"LaterLoadsAtZeroIgnored", tai({{3, 0, 3, 0, 5}}), 3, {{0, 3, 0}}},
        MergeCase{"TinyPointKeepsItsKind", tai({{7, 0.3, 0.00001}}), 7, {}},
        MergeCase{"FourBreakPointsSpanTheMember", tai({{20, 0, -1.2, 0.25, -1.2, 0.75, -1.2, 1, -1.2}}), 143,
                  {{0, 0, -1.2}, {0.25, -1.2, -1.2}, {0.75, -1.2, -1.2}, {1, -1.2, 0}}},
        MergeCase{"TrapezoidThroughThreePoints", tai({{17, 0, 0, 0.5, 4, 1, 2, 0, 0}}), 133,
                  {{0, 0, 0}, {0.5, 4, 4}, {1, 2, 0}}},
        MergeCase{"ZeroStretchAddsNothing", tai({{15, 0, 3, 0.25, 0, 0.75, 0, 1, 3}}), 131,
                  {{0, 0, 3}, {0.25, 0, 0}, {0.75, 0, 0}, {1, 3, 0}}},
        MergeCase{"LaterPointsOverTwoLoads", tai({{16, 0, 1, 0.5, 1, 1, 1}, {16, 0.25, 2, 0.75, 2}}), 132,
                  {{0, 0, 1}, {0.25, 1, 3}, {0.5, 3, 3}, {0.75, 3, 1}, {1, 1, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MergeKinds, PiecesOfASplitMemberEachCarryTheirWholeStretch) {
    // A member with the sample's four-point load split at 0.5: each piece's record has three break points
    // and its diagram covers the piece from end to end.
    const TTThanh whole = tai({{20, 0, -1.2, 1.0 / 3, -1.2, 2.0 / 3, -1.2, 1, -1.2}});
    // Positions are rescaled to the piece: the break at 1/3 lies at 2/3 of the first half, and the
    // one at 2/3 lies at 1/3 of the second half.
    for (auto [a, b] : {std::pair{0.0, 0.5}, std::pair{0.5, 1.0}}) {
        KArrTaiThanhVe out;
        GopTaiThanh(input::ChiaTaiThanh(whole, a, b), out);
        ASSERT_EQ(out.size(), 1u);
        const std::vector<TVTtai>& s = out[0].ArrGTTai;
        ASSERT_GE(s.size(), 2u);
        EXPECT_NEAR(s.front().ToaDo, 0, 1e-12);
        EXPECT_NEAR(s.back().ToaDo, 1, 1e-12);
        EXPECT_NEAR(s.front().GiaTriPhai, -1.2, 1e-12);
        EXPECT_NEAR(s.back().GiaTriTrai, -1.2, 1e-12);
        // Only stations between the ends are checked on both sides; at the ends just the side
        // facing the member must carry the load.
        for (size_t i = 1; i + 1 < s.size(); ++i) {
            EXPECT_NEAR(s[i].GiaTriTrai, -1.2, 1e-12);
            EXPECT_NEAR(s[i].GiaTriPhai, -1.2, 1e-12);
        }
    }
}

TEST(MergeKinds, UnknownKindsAreDroppedAndKindsKeepTheirFirstOrder) {
    KArrTaiThanhVe out;
    // Kinds 13 and 21 must leave no record. The two loads of kind 20 add up to -3 and stay ahead
    // of kind 9, because the first of them came earlier.
    GopTaiThanh(tai({{13, 0, 1, 1, 1}, {20, 0, -2, 1, -2}, {9, 0.5, -3}, {21, 0, 1, 1, 1}, {20, 0, -1, 1, -1}}), out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].KieuTai, 143);
    EXPECT_EQ(out[1].KieuTai, 9);
    expectStations(out[0], {{0, 0, -3}, {1, -3, 0}});
}

Model mo(double x2, double y2, double z2, double beta = 0) {
    Model m;
    T3DPoint a, b;
    a.Ten = 1;
    b.Ten = 2;
    b.x = x2;
    b.y = y2;
    b.z = z2;
    m.MangNut = {a, b};
    TGraphLine t;
    t.Ten = 1;
    t.StartPoint = 1;
    t.StopPoint = 2;
    t.beta = beta;
    m.MangThanh = {t};
    return m;
}

TEST(LocalAxes, BeamAlongXAndUpwardColumn) {
    KDiem d1, d2, d3, d4;
    Laydiem123(mo(6, 0, 0), 1000, 0, 0, 0.5, 0, 100, 100, d1, d2, d3, d4);
    EXPECT_NEAR(d4.x, 3000, 1e-9);
    EXPECT_NEAR(d2.z, 100, 1e-9); // axis 2 = +Z
    EXPECT_NEAR(d3.y, -100, 1e-9); // axis 3 = -Y
    Laydiem123(mo(0, 0, 3), 1000, 0, 0, 1.5, 0, 100, 100, d1, d2, d3, d4);
    EXPECT_NEAR(d4.z, 3000, 1e-9); // clamped to the end node
    EXPECT_NEAR(d2.x, 100, 1e-9);  // axis 2 = +X
    EXPECT_NEAR(d3.y, 100, 1e-9);  // axis 3 = +Y
    // A distance (Kieu 1) of half the length is the middle; gt1 moves along the member.
    Laydiem123(mo(6, 0, 0), 1000, 0, 1, 3000, 500, 0, 0, d1, d2, d3, d4);
    EXPECT_NEAR(d4.x, 3000, 1e-9);
    EXPECT_NEAR(d1.x, 3500, 1e-9);
    // Turned by 90 degrees (and by whole turns more), axis 2 of the beam becomes -Y.
    Laydiem123(mo(6, 0, 0, 450), 1000, 0, 0, 0.5, 0, 100, 0, d1, d2, d3, d4);
    EXPECT_NEAR(d2.y, -100, 1e-9);
    EXPECT_NEAR(d2.z, 0, 1e-9);
}

TEST(LocalAxes, MemberWithoutLengthLeavesThePointsAlone) {
    // With both nodes in one place there is no direction to take axes from; the preset 7 would
    // reveal a write to d1.
    KDiem d1{7, 7, 7}, d2, d3, d4;
    Laydiem123(mo(0, 0, 0), 1000, 0, 0, 0.5, 0, 1, 1, d1, d2, d3, d4);
    EXPECT_EQ(d1.x, 7);
}

TEST(Helpers, CrossProductInterpolationAndOutline) {
    double x, y, z;
    Nhanvecto(1, 0, 0, 0, 1, 0, x, y, z);
    EXPECT_EQ(z, 1);
    // The middle of 0 to 2 gives the middle of 1 to 3.
    EXPECT_DOUBLE_EQ(NoiSuyGT(0, 2, 1, 3, 1), 2);
    cad::Document d;
    cad::Entity& e = VeDuongNoiTaiThanh(d, {1, 2, 3}, {4, 5, 6}, "XZ", "XY", 1, "1THT");
    EXPECT_EQ(e.layer, "1THT");
    EXPECT_EQ(e.as<cad::LineData>()->start.y, 3); // "XZ" ignores the view's plane
}

} // namespace
} // namespace kp::test
