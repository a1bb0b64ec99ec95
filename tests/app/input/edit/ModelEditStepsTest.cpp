// The model-editing steps on small frames made here (lengths in metres, HSmm 1000).

#include "app/input/edit/ChiaCatThanh.h"
#include "app/input/edit/ChiaTaiThanh.h"
#include "app/input/edit/DichChuyenSaoChep.h"
#include "app/input/edit/GanThuocTinh.h"
#include "app/input/edit/ModelEditSupport.h"
#include "app/input/edit/ThemXoaTang.h"
#include "platform/ui/RecordingNotifier.h"
#include "tests/app/input/edit/EditModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace kp::input {
namespace {

using test::demNutTai;
using test::khungMau;
using test::nut;
using test::thanh;
using test::themNut;
using test::themThanh;

// Millimetres in one project unit. The copy bound cases further down pass 1 instead, which is a
// millimetre project, and the range quoted in the refusal changes with it.
constexpr double HSmm = 1000; // metres
// Levels here are sums such as 7.2 + 3 * 3.0, and a binary double holds most decimals only nearly,
// so a computed level is compared within this distance instead of bit for bit.
constexpr double kTolZ = 1e-9; // metres, exact arithmetic of the steps

// Every member names two existing nodes.
void kiemTraDauThanh(const Model& m) {
    // Members refer to their end nodes by name (Ten), not by index, so a step that removes or
    // renumbers nodes can leave a name with nothing behind it while the counts still agree. EXPECT
    // lets the loop go on and report every broken member.
    for (const TGraphLine& t : m.MangThanh) {
        EXPECT_NE(nut(m, t.StartPoint), nullptr) << "member " << t.Ten;
        EXPECT_NE(nut(m, t.StopPoint), nullptr) << "member " << t.Ten;
    }
}

// ---- node grid -----------------------------------------------------------------------------------------

// Coordinates far beyond any model, or no number at all, take the outermost cells and leave the other
// nodes found as before.
TEST(NodeGrid, ExtremeCoordinatesAreFoundByExactComparison) {
    Model m;
    const double inf = std::numeric_limits<double>::infinity();
    // The order matters, since find answers with the index in this list. The infinite node is
    // added but not looked up: it is there to show that it does not disturb the search for the
    // others.
    const double toaDo[][3] = {{0, 0, 0}, {1e300, 0, 0}, {-1e300, 5, 0}, {1e299, 0, 0}, {3, 4, 5}, {inf, 0, 0}};
    for (const auto& p : toaDo) themNut(m, p[0], p[1], p[2]);
    // 0.001 is the search tolerance: the lookup at z = 5.0005 below is 0.0005 away from node 4 and
    // must still find it.
    NodeGrid luoi(m, 0.001, false);
    for (int i = 0; i < static_cast<int>(m.MangNut.size()); ++i) luoi.add(i);
    EXPECT_EQ(luoi.find(0, 0, 0), 0);
    EXPECT_EQ(luoi.find(1e300, 0, 0), 1);
    EXPECT_EQ(luoi.find(-1e300, 5, 0), 2);
    // 1e299 and 1e300 are both far past what a cell number can tell apart, so the coordinates
    // themselves must be compared. Answering with the cell's first node would mix up nodes 1 and
    // 3.
    EXPECT_EQ(luoi.find(1e299, 0, 0), 3);
    EXPECT_EQ(luoi.find(3, 4, 5.0005), 4);
    EXPECT_EQ(luoi.find(2e300, 0, 0), -1);
    // A comparison with NaN is false, so the answer has to be "not found" and not a node that
    // happens to share the cell.
    EXPECT_EQ(luoi.find(std::nan(""), 0, 0), -1);
    EXPECT_EQ(luoi.findLast(1e300, 0, 0), 1);
}

// ---- storey insertion --------------------------------------------------------------------------------

TEST(ThemTang, ThreeStoreysAboveTheStoreyAt72CopyItsLevel) {
    Model m = khungMau({0, 3.6, 7.2, 10.8});
    // khungMau puts four nodes on each level, lowest level first, so indexes 8 to 11 are the third
    // level.
    const int nut72 = m.MangNut[8].Ten; // first node of level 7.2
    std::vector<int> cotTren; // columns standing on 7.2
    // A column starts at its lower end, so a start at 7.2 picks the columns that stand on that
    // level. Their names are kept because the insertion must move their feet, and they are looked
    // up by name afterwards.
    for (const TGraphLine& t : m.MangThanh)
        if (t.Parallel == 3 && std::abs(nut(m, t.StartPoint)->z - 7.2) < 1e-9) cotTren.push_back(t.Ten);
    ASSERT_EQ(cotTren.size(), 4u);
    const int soNut = static_cast<int>(m.MangNut.size()), soThanh = static_cast<int>(m.MangThanh.size());

    // The fields are name, storey height, number of storeys, index of the storey to insert above
    // and index of the storey to copy. Here three storeys of 3.0 go above storey 2, which is also
    // the one copied.
    ASSERT_EQ(ThemTang(m, {"T", 3.0, 3, 2, 2}, HSmm), "");

    EXPECT_EQ(demNutTai(m, 10.8), 0);
    EXPECT_EQ(demNutTai(m, 19.8), 4); // the old top rose by 9.0
    EXPECT_EQ(demNutTai(m, 7.2), 4);
    for (double z : {10.2, 13.2, 16.2}) EXPECT_EQ(demNutTai(m, z), 4) << z;
    EXPECT_EQ(static_cast<int>(m.MangNut.size()), soNut + 12);
    // The highest node name must grow with the nodes, or the next node made would repeat a name.
    // 12 is four nodes for each of three levels.
    EXPECT_EQ(m.TenNutLonNhat, soNut + 12);
    // Compared exactly, because a node at the insertion level must not be touched, not even by
    // adding zero height in a roundabout way.
    EXPECT_EQ(nut(m, nut72)->z, 7.2);
    // The old columns must now stand on the highest inserted level, 7.2 + 9.0 = 16.2. Left at 7.2
    // they would run through the three new storeys up to 19.8.
    for (int ten : cotTren) EXPECT_NEAR(nut(m, thanh(m, ten)->StartPoint)->z, 16.2, kTolZ);
    // 4 beams and 4 columns per inserted storey; every new column spans one storey height.
    EXPECT_EQ(static_cast<int>(m.MangThanh.size()), soThanh + 24);
    EXPECT_EQ(m.DemThanh, soThanh + 24);
    // New members are appended behind the old ones, so the indexes from soThanh on are the copies.
    for (int i = soThanh; i < static_cast<int>(m.MangThanh.size()); ++i) {
        const TGraphLine& t = m.MangThanh[i];
        const double z1 = nut(m, t.StartPoint)->z, z2 = nut(m, t.StopPoint)->z;
        if (t.Parallel == 3)
            EXPECT_NEAR(z2 - z1, 3.0, kTolZ) << "column " << t.Ten;
        else
            EXPECT_NEAR(z2, z1, kTolZ) << "beam " << t.Ten;
    }
    kiemTraDauThanh(m);

    ASSERT_EQ(m.MangTang.size(), 7u);
    // With more than one storey the given name gets a running number, T-1 to T-3. The old top
    // keeps its name "Tầng 3" although its index has gone from 3 to 6.
    const std::vector<std::string> ten{"Base", "Tầng 1", "Tầng 2", "T-1", "T-2", "T-3", "Tầng 3"};
    const std::vector<double> cao{0, 3.6, 7.2, 10.2, 13.2, 16.2, 19.8};
    // A set drops duplicates, so its size of 7 shows that the copied storeys got their own IDs
    // instead of keeping the one of storey 2.
    std::set<int> ids;
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(m.MangTang[k].TenTang, ten[k]);
        EXPECT_NEAR(m.MangTang[k].ToaDo, cao[k], kTolZ);
        ids.insert(m.MangTang[k].ID);
    }
    EXPECT_EQ(ids.size(), 7u);
    EXPECT_EQ(m.MangTang[5].ChieuCao, 3.0);

    // The slab copied into the third inserted storey has its corners on that level.
    ASSERT_EQ(m.MangTam.size(), 6u);
    // The frame has three slabs, one on each level above the base, and the copies follow in order
    // of height, so the last one belongs to level 16.2.
    const TShell& s = m.MangTam.back();
    EXPECT_NEAR(s.TamShell.z, 16.2, kTolZ);
    // The slab's own level and its corner nodes are stored apart, so both need checking: a copy
    // could carry the new level and still name the corners of the slab it came from.
    for (int d : s.DinhSan) EXPECT_NEAR(nut(m, d)->z, 16.2, kTolZ);
    EXPECT_EQ(s.Ten, 6);
    EXPECT_NEAR(m.MangTam[2].TamShell.z, 19.8, kTolZ); // the old top slab rose
}

TEST(ThemTang, OneStoreyKeepsTheNameAndAboveTheTopNothingIsReattached) {
    Model m = khungMau({0, 3.6, 7.2});
    // Storey 2 is the top here and no column stands on it, so the end nodes of the old members
    // must come out exactly as in this copy.
    const std::vector<TGraphLine> truoc = m.MangThanh;
    ASSERT_EQ(ThemTang(m, {"Tum", 3.0, 1, 2, 2}, HSmm), "");
    ASSERT_EQ(m.MangTang.size(), 4u);
    EXPECT_EQ(m.MangTang[3].TenTang, "Tum");
    EXPECT_NEAR(m.MangTang[3].ToaDo, 10.2, kTolZ);
    for (std::size_t i = 0; i < truoc.size(); ++i) {
        EXPECT_EQ(m.MangThanh[i].StartPoint, truoc[i].StartPoint);
        EXPECT_EQ(m.MangThanh[i].StopPoint, truoc[i].StopPoint);
    }
    EXPECT_EQ(demNutTai(m, 10.2), 4);
    kiemTraDauThanh(m);
}

TEST(ThemTang, ACopiedColumnWithNoNodeBelowGetsOneInsteadOfSpanningBack) {
    // Storey 1 has a column at x = 3 that the position storey 2 has no node for.
    Model m = khungMau({0, 3.6, 7.2});
    // This column runs from 0 to 3.6 and so belongs to storey 1, the one copied, while the new
    // storey stands on 7.2, where x = 3 is empty.
    const int a = themNut(m, 3, 0, 0), b = themNut(m, 3, 0, 3.6);
    themThanh(m, a, b, 3);
    ASSERT_EQ(ThemTang(m, {"T", 3.0, 1, 2, 1}, HSmm), "");
    // The odd column was added last, so its copy is the last member too. Its foot must be a new
    // node at 7.2: tied to the existing nodes at x = 3 it would reach back to 3.6 or 0.
    const TGraphLine& c = m.MangThanh.back();
    EXPECT_EQ(c.Parallel, 3);
    EXPECT_NEAR(nut(m, c.StartPoint)->z, 7.2, kTolZ);
    EXPECT_NEAR(nut(m, c.StartPoint)->x, 3.0, kTolZ);
    EXPECT_NEAR(nut(m, c.StopPoint)->z, 10.2, kTolZ);
    kiemTraDauThanh(m);
}

// One refused input: the name shown for the case, the parameters and the exact message expected.
struct LoiThemTang {
    const char* ten;
    ThamSoThemTang ts;
    const char* thongBao;
};

class ThemTangBiTuChoi : public ::testing::TestWithParam<LoiThemTang> {};

TEST_P(ThemTangBiTuChoi, ChangesNothingAndSaysWhy) {
    Model m = khungMau({0, 3.6, 7.2});
    const Model truoc = m;
    EXPECT_EQ(ThemTang(m, GetParam().ts, HSmm), GetParam().thongBao);
    EXPECT_EQ(m.MangNut.size(), truoc.MangNut.size());
    EXPECT_EQ(m.MangThanh.size(), truoc.MangThanh.size());
    EXPECT_EQ(m.MangTang.size(), truoc.MangTang.size());
    EXPECT_EQ(m.TenNutLonNhat, truoc.TenNutLonNhat);
    // A refusal that came after the upper levels were raised would leave the counts above
    // unchanged, so the heights are compared as well.
    for (std::size_t i = 0; i < m.MangNut.size(); ++i) EXPECT_EQ(m.MangNut[i].z, truoc.MangNut[i].z);
}

// Each case breaks one rule and keeps the others, so the expected message does not depend on the
// order of the checks. An index of -1 stands for no storey chosen. GoogleTest needs the case names
// to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThemTangBiTuChoi,
    ::testing::Values(LoiThemTang{"HeightZero", {"T", 0.0, 1, 1, 1}, ThongBaoChieuCaoTang},
                      LoiThemTang{"HeightNegative", {"T", -3.0, 1, 1, 1}, ThongBaoChieuCaoTang},
                      LoiThemTang{"CountZero", {"T", 3.0, 0, 1, 1}, ThongBaoSoLuongTang},
                      LoiThemTang{"NameEmpty", {"", 3.0, 1, 1, 1}, ThongBaoChuaDatTenTang},
                      LoiThemTang{"NameBlank", {"  ", 3.0, 1, 1, 1}, ThongBaoChuaDatTenTang},
                      LoiThemTang{"NoStorey", {"T", 3.0, 1, -1, 1}, ThongBaoChonTang}),
    [](const auto& info) { return std::string(info.param.ten); });

// ---- storey deletion ---------------------------------------------------------------------------------

TEST(XoaTang, TheLowestStoreyOrNoneIsRefused) {
    Model m = khungMau({0, 3.6, 7.2});
    const std::size_t n = m.MangNut.size();
    // The three calls cover the base, no choice (-1) and the index just past the last of three
    // storeys. The base has its own message, the other two share one.
    EXPECT_EQ(XoaTang(m, 0, HSmm), ThongBaoXoaTangThapNhat);
    EXPECT_EQ(XoaTang(m, -1, HSmm), ThongBaoChonTang);
    EXPECT_EQ(XoaTang(m, 3, HSmm), ThongBaoChonTang);
    EXPECT_EQ(m.MangNut.size(), n);
    EXPECT_EQ(m.MangTang.size(), 3u);
}

TEST(XoaTang, AMiddleStoreyGoesAndTheLevelsAboveCloseTheGap) {
    Model m = khungMau({0, 3.6, 7.2, 10.8});
    // A column rising from 7.2 at x = 3 where 3.6 has no node.
    const int a = themNut(m, 3, 0, 7.2), b = themNut(m, 3, 0, 10.8);
    // Kept apart from the regular columns because its foot at 7.2 goes with the storey and there
    // is no node at 3.6 to take its place.
    const int cotLe = themThanh(m, a, b, 3);
    std::vector<int> cotTren;
    for (const TGraphLine& t : m.MangThanh)
        if (t.Parallel == 3 && std::abs(nut(m, t.StartPoint)->z - 7.2) < 1e-9) cotTren.push_back(t.Ten);
    ASSERT_EQ(cotTren.size(), 5u);
    const std::size_t soThanh = m.MangThanh.size();

    // Deleting level 7.2 removes its beams, its slab and the columns that end there. The columns
    // that stood on it are put on 3.6, and the level at 10.8 comes down by the 3.6 of the deleted
    // storey.
    ASSERT_EQ(XoaTang(m, 2, HSmm), "");

    EXPECT_EQ(demNutTai(m, 10.8), 0);
    EXPECT_EQ(demNutTai(m, 7.2), 5); // the old top, lowered by 3.6 and rounded
    EXPECT_EQ(demNutTai(m, 3.6), 5); // four, and the new one under the odd column
    EXPECT_EQ(m.MangThanh.size(), soThanh - 8); // four beams and four columns of 7.2
    EXPECT_EQ(m.MangTam.size(), 2u);
    for (const TShell& s : m.MangTam) EXPECT_NE(s.TamShell.z, 10.8);
    for (int ten : cotTren) {
        const TGraphLine* t = thanh(m, ten);
        ASSERT_NE(t, nullptr);
        // Exact comparison is possible because the lowered levels are rounded: the result is the
        // double nearest to 7.2, the same as the literal.
        EXPECT_EQ(nut(m, t->StartPoint)->z, 3.6);
        EXPECT_EQ(nut(m, t->StopPoint)->z, 7.2);
    }
    EXPECT_EQ(nut(m, thanh(m, cotLe)->StartPoint)->x, 3.0);
    ASSERT_EQ(m.MangTang.size(), 3u);
    EXPECT_EQ(m.MangTang[2].ToaDo, 7.2);
    // Storeys above the gap keep their names, so the one at index 2 is still called "Tầng 3".
    EXPECT_EQ(m.MangTang[2].TenTang, "Tầng 3");
    kiemTraDauThanh(m);
}

TEST(XoaTang, LoweredLevelsAreRoundedToThreeDecimals) {
    Model m = khungMau({0, 3.3333, 6.6, 9.87654});
    ASSERT_EQ(XoaTang(m, 1, HSmm), "");
    // Removing the storey of height 3.3333 gives 9.87654 - 3.3333 = 6.54324, rounded to 6.543. The
    // nodes must get the same rounded value, or they would no longer lie on their storey's level.
    EXPECT_EQ(m.MangTang[2].ToaDo, 6.543);
    EXPECT_EQ(demNutTai(m, 6.543), 4);
}

// ---- splitting loads ---------------------------------------------------------------------------------

TTaiThanh tai(std::uint8_t kieu, std::array<double, 8> v) {
    // The eight numbers are four pairs of position and value, x1 f1 x2 f2 and so on, with
    // positions as fractions of the member. Unused pairs stay zero.
    return {kieu, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
}

// Resultant and first moment about the start (fractions of the member) of one case's loads.
struct TongTai {
    double luc = 0, momen = 0;
};
// a and b are where the piece begins and ends on the whole member. A piece's positions run from 0
// to 1 on the piece itself, so they are mapped back before being summed with those of its
// neighbours.
TongTai tong(const TTThanh& t, double a = 0, double b = 1) {
    TongTai s;
    const double L = b - a;
    // Loads are counted from 1, so the last one is Tai[SoTTT].
    for (int i = 1; i <= t.SoTTT; ++i) {
        const TTaiThanh& r = t.Tai[i];
        const double xs[4] = {r.x1, r.x2, r.x3, r.x4}, fs[4] = {r.f1, r.f2, r.f3, r.f4};
        if (KieuTaiThanh::phanBo(r.Kieu)) {
            for (int k = 0; k < 3; ++k) {
                // A zero position after the first pair marks an unused pair. Two equal positions
                // are a jump in the load: the strip between them has no width and adds nothing, as
                // at 0.5 in StepInTheMiddle.
                if (xs[k + 1] == 0 || !(xs[k + 1] > xs[k])) continue;
                const double x0 = a + xs[k] * L, x1 = a + xs[k + 1] * L, w = x1 - x0;
                s.luc += (fs[k] + fs[k + 1]) / 2 * w;
                // Exact first moment of a load varying linearly from fs[k] to fs[k + 1]. For -2
                // over the whole member, 1 * (-2 * 1 + -2 * 2) / 6 = -1, which is the force -2
                // acting at 0.5.
                s.momen += w * (fs[k] * (2 * x0 + x1) + fs[k + 1] * (x0 + 2 * x1)) / 6;
            }
        } else {
            // Unused pairs have value zero and so add nothing here. A point moment is summed like
            // a force, which is enough to show that it was neither lost nor counted twice.
            for (int k = 0; k < 4; ++k) {
                s.luc += fs[k];
                s.momen += fs[k] * (a + xs[k] * L);
            }
        }
    }
    return s;
}

struct CaseChiaTai {
    const char* ten;
    TTaiThanh tai;
    std::vector<double> cat; // cut positions, from 0 to 1
};

class ChiaTaiGiuTong : public ::testing::TestWithParam<CaseChiaTai> {};

TEST_P(ChiaTaiGiuTong, PiecesCarryTheMembersLoadInTotal) {
    TTThanh t;
    t.SoTTT = 1;
    t.Tai[1] = GetParam().tai;
    const TongTai truoc = tong(t);
    TongTai sau;
    const auto& c = GetParam().cat;
    for (std::size_t i = 1; i < c.size(); ++i) {
        // The pieces cover the member without gap or overlap, since each begins at the cut where
        // the one before ended.
        const TTThanh p = ChiaTaiThanh(t, c[i - 1], c[i]);
        const TongTai s = tong(p, c[i - 1], c[i]);
        sau.luc += s.luc;
        sau.momen += s.momen;
    }
    EXPECT_NEAR(sau.luc, truoc.luc, 1e-9);
    // The force alone would also agree if a piece had its load mirrored or shifted along its
    // length. The moment about the member's start catches that.
    EXPECT_NEAR(sau.momen, truoc.momen, 1e-9);
}

// The cuts are placed where splitting is hardest. In TrapezoidUneven the cut at 0.25 lies on the
// slope from 1 at 0.1 to 4 at 0.3, so both pieces need the value 1 + 3 * 0.75 = 3.25 there. In
// FourPointLoads three loads sit exactly on cuts, and the one at 0 must stay with the first piece.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChiaTaiGiuTong,
    ::testing::Values(
        CaseChiaTai{"UniformThirds", tai(20, {0, -2, 1, -2, 0, 0, 0, 0}), {0, 1.0 / 3, 2.0 / 3, 1}},
        CaseChiaTai{"TrapezoidUneven", tai(17, {0.1, 1, 0.3, 4, 0.8, 4, 1, 0}), {0, 0.25, 0.7, 1}},
        CaseChiaTai{"PartialInsideOnePiece", tai(15, {0.3, 2, 0.4, 5, 0, 0, 0, 0}), {0, 0.5, 1}},
        CaseChiaTai{"StepInTheMiddle", tai(19, {0, 1, 0.5, 1, 0.5, 3, 1, 3}), {0, 0.4, 0.6, 1}},
        CaseChiaTai{"FourPointLoads", tai(9, {0, -1, 0.25, -2, 0.5, -3, 1, -4}), {0, 0.25, 0.5, 0.75, 1}},
        CaseChiaTai{"PointMoment", tai(6, {0.6, 2.5, 0, 0, 0, 0, 0, 0}), {0, 0.3, 1}}),
    [](const auto& info) { return std::string(info.param.ten); });

TEST(ChiaTaiThanh, APointAtACutGoesToThePieceEndingThere) {
    TTThanh t;
    t.SoTTT = 1;
    t.Tai[1] = tai(9, {0.5, -3, 0, 0, 0, 0, 0, 0});
    // The shared cut at 0.5 belongs to one piece alone, where it becomes position 1.0. If both
    // pieces took it the load would double, and if neither did it would vanish.
    const TTThanh p1 = ChiaTaiThanh(t, 0, 0.5), p2 = ChiaTaiThanh(t, 0.5, 1);
    ASSERT_EQ(p1.SoTTT, 1);
    EXPECT_EQ(p1.Tai[1].x1, 1.0);
    EXPECT_EQ(p1.Tai[1].f1, -3);
    EXPECT_EQ(p2.SoTTT, 0);
}

TEST(ChiaTaiThanh, SelfWeightStaysWholeOnEveryPiece) {
    TTThanh t;
    t.SoTTT = 1;
    // The third number is -1, so the fields of kind 0 cannot be read as positions along the
    // member. Cutting or rescaling them would change the weight, and the load is therefore
    // expected back unchanged.
    t.Tai[1] = tai(0, {0, 0, -1, 0, 0, 0, 0, 0});
    EXPECT_EQ(ChiaTaiThanh(t, 0.2, 0.6).Tai[1], t.Tai[1]);
}

// ---- splitting members -------------------------------------------------------------------------------

struct Dam6m {
    Model m;
    int A, B, nut2, dam;
    Dam6m() {
        // Set before the nodes and the member are made, because the tests read and write the loads
        // of case 0 through TT[0].
        m.DsTruongHopTai.resize(1);
        A = themNut(m, 0, 0, 0);
        B = themNut(m, 6, 0, 0);
        // This node lies on the beam's line but the beam does not refer to it. It is what a cut at
        // x = 2 must find and reuse.
        nut2 = themNut(m, 2, 0, 0);
        dam = themThanh(m, A, B, 1);
        m.MangThanh[0].select = true;
    }
};

TEST(ChiaDeuThanh, SixMetresIntoThreeReusesTheNodeAtTwoAndSharesTheLoads) {
    Dam6m f;
    TTThanh& t = f.m.MangThanh[0].TT[0];
    t.SoTTT = 2;
    // The middle, x = 3, lies in the second piece from 2 to 4, at (3 - 2) / 2 = 0.5 of that piece.
    t.Tai[1] = tai(9, {0.5, -6, 0, 0, 0, 0, 0, 0});  // point load at the middle
    t.Tai[2] = tai(20, {0, -2, 1, -2, 0, 0, 0, 0}); // full-length uniform load
    f.m.MangNut[2].NutAo = true;

    const KetQuaChia kq = ChiaDeuThanh(f.m, 3, HSmm);
    ASSERT_EQ(kq.Loi, "");
    EXPECT_EQ(kq.SoDoanMoi, 3);
    ASSERT_EQ(f.m.MangNut.size(), 4u); // one new node, at 4.0
    EXPECT_EQ(f.m.MangNut[3].x, 4.0);
    // A node made by a cut is free in all six directions. A restraint here would support the beam
    // where it had no support before.
    EXPECT_EQ(f.m.MangNut[3].DKB, "000000");
    EXPECT_EQ(f.m.MangNut[3].show, 'C');
    EXPECT_EQ(f.m.MangNut[3].CV.size(), 1u);
    // Differs from ChiaThanhTaiGiao, which turns a virtual node at a crossing into a real one.
    EXPECT_TRUE(f.m.MangNut[2].NutAo); // the reused node is not changed
    ASSERT_EQ(f.m.MangThanh.size(), 3u);
    // The cut member's name is retired and the pieces take the next free names, 2, 3 and 4, in
    // order from A to B.
    EXPECT_EQ(thanh(f.m, f.dam), nullptr);
    const int nut4 = f.m.MangNut[3].Ten;
    const std::vector<std::pair<int, int>> dau{{f.A, f.nut2}, {f.nut2, nut4}, {nut4, f.B}};
    for (int i = 0; i < 3; ++i) {
        const TGraphLine* p = thanh(f.m, 2 + i);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->StartPoint, dau[i].first);
        EXPECT_EQ(p->StopPoint, dau[i].second);
        EXPECT_EQ(p->TD, "D22x30");
        EXPECT_FALSE(p->select);
        EXPECT_EQ(p->Parallel, 1);
        const TTThanh& pt = p->TT[0];
        // The uniform load on every piece; the point load on the middle piece only, at its middle.
        const int soTai = i == 1 ? 2 : 1;
        // soTai serves as the count and as the index of the uniform load, since the order of the
        // loads is kept: it comes second on the middle piece, after the point load, and first on
        // the others.
        ASSERT_EQ(pt.SoTTT, soTai) << i;
        const TTaiThanh& u = pt.Tai[soTai];
        EXPECT_EQ(u.Kieu, 20);
        EXPECT_NEAR(u.x1, 0, 1e-12);
        EXPECT_NEAR(u.x2, 1, 1e-12);
        // A distributed load is a value per length, so it keeps its -2 on a shorter piece and is
        // not shared out in thirds.
        EXPECT_EQ(u.f1, -2);
        EXPECT_EQ(u.f2, -2);
        if (i == 1) {
            EXPECT_EQ(pt.Tai[1].Kieu, 9);
            EXPECT_NEAR(pt.Tai[1].x1, 0.5, 1e-12);
            EXPECT_EQ(pt.Tai[1].f1, -6);
        }
    }
}

TEST(ChiaDeuThanh, FewerThanTwoPiecesIsRefused) {
    Dam6m f;
    const KetQuaChia kq = ChiaDeuThanh(f.m, 1, HSmm);
    EXPECT_EQ(kq.Loi, ThongBaoSoDoanChia);
    EXPECT_EQ(f.m.MangThanh.size(), 1u);
    EXPECT_EQ(f.m.MangNut.size(), 3u);
}

TEST(ChiaThanhTaiGiao, TwoCrossingMembersBecomeFourPiecesSharingOneNode) {
    Model m;
    m.DsTruongHopTai.resize(1);
    const int a = themNut(m, 0, 0, 0), b = themNut(m, 6, 0, 0), c = themNut(m, 3, -3, 0), d = themNut(m, 3, 3, 0);
    themThanh(m, a, b, 1);
    themThanh(m, c, d, 2);
    m.MangThanh[0].TT[0].SoTTT = 1;
    m.MangThanh[0].TT[0].Tai[1] = tai(20, {0, -1, 1, -1, 0, 0, 0, 0});
    for (TGraphLine& t : m.MangThanh) t.select = true;
    const KetQuaChia kq = ChiaThanhTaiGiao(m, HSmm);
    EXPECT_EQ(kq.SoDoanMoi, 4);
    ASSERT_EQ(m.MangNut.size(), 5u);
    // The crossing node is appended behind the four end nodes, so its index is 4.
    const int giua = m.MangNut[4].Ten;
    EXPECT_NEAR(m.MangNut[4].x, 3, 1e-12);
    EXPECT_NEAR(m.MangNut[4].y, 0, 1e-12);
    ASSERT_EQ(m.MangThanh.size(), 4u);
    for (const TGraphLine& t : m.MangThanh) {
        EXPECT_TRUE(t.StartPoint == giua || t.StopPoint == giua);
        EXPECT_FALSE(t.select);
    }
    // Pieces 3 and 4 come from the first member, the loaded one. Each carries half of its length,
    // -0.5, and together they give the original -1.0.
    const TongTai s1 = tong(thanh(m, 3)->TT[0], 0, 0.5), s2 = tong(thanh(m, 4)->TT[0], 0.5, 1);
    EXPECT_NEAR(s1.luc + s2.luc, -1.0, 1e-12);
}

TEST(ChiaThanhTaiGiao, ThreeMembersThroughOnePointMakeThePointOnce) {
    Model m;
    m.DsTruongHopTai.resize(1);
    // C++ leaves open which of the two themNut calls runs first, so either end may get the lower
    // name. The checks below rely only on the seventh node, made by the split.
    themThanh(m, themNut(m, 0, 0, 0), themNut(m, 6, 0, 0), 1);
    themThanh(m, themNut(m, 3, -3, 0), themNut(m, 3, 3, 0), 2);
    themThanh(m, themNut(m, 0, -3, 0), themNut(m, 6, 3, 0), 0);
    for (TGraphLine& t : m.MangThanh) t.select = true;
    const KetQuaChia kq = ChiaThanhTaiGiao(m, HSmm);
    EXPECT_EQ(kq.SoDoanMoi, 6);
    // Three members give three crossing pairs, all at (3, 0, 0). The second and third pair must
    // find the node made by the first, so six nodes become seven and not nine.
    EXPECT_EQ(m.MangNut.size(), 7u);
    for (const TGraphLine& t : m.MangThanh) EXPECT_TRUE(t.StartPoint == 7 || t.StopPoint == 7);
}

TEST(ChiaThanhTaiGiao, AMemberMeetingOthersOnlyAtItsEndsStaysWhole) {
    Model m;
    m.DsTruongHopTai.resize(1);
    const int a = themNut(m, 0, 0, 0), b = themNut(m, 6, 0, 0), c = themNut(m, 6, 4, 0);
    themThanh(m, a, b, 1);
    themThanh(m, b, c, 2);
    for (TGraphLine& t : m.MangThanh) t.select = true;
    const KetQuaChia kq = ChiaThanhTaiGiao(m, HSmm);
    EXPECT_EQ(kq.SoDoanMoi, 0);
    EXPECT_EQ(m.MangThanh.size(), 2u);
    EXPECT_EQ(m.MangNut.size(), 3u);
    // The selection is cleared even though nothing was cut, unlike in a refused step, which leaves
    // it as it was.
    for (const TGraphLine& t : m.MangThanh) EXPECT_FALSE(t.select);
}

TEST(ChiaThanhTaiGiao, AVirtualNodeAtACrossingBecomesReal) {
    Model m;
    m.DsTruongHopTai.resize(1);
    themThanh(m, themNut(m, 0, 0, 0), themNut(m, 6, 0, 0), 1);
    themThanh(m, themNut(m, 3, -3, 0), themNut(m, 3, 3, 0), 2);
    const int ao = themNut(m, 3, 0, 0);
    m.MangNut.back().NutAo = true;
    for (TGraphLine& t : m.MangThanh) t.select = true;
    ChiaThanhTaiGiao(m, HSmm);
    EXPECT_FALSE(nut(m, ao)->NutAo);
    // Four ends and the virtual node: the crossing took over the node already there and did not
    // put a second one on top of it.
    EXPECT_EQ(m.MangNut.size(), 5u);
}

// ---- moving and copying ------------------------------------------------------------------------------

TEST(DichChuyenNut, AZeroVectorKeepsTheSelectionAndAMoveClearsIt) {
    Model m;
    themNut(m, 0, 0, 0);
    themNut(m, 1, 0, 0);
    m.MangNut[0].select = true;
    // A zero vector counts as no move and returns false, so the user's selection is kept for
    // another try.
    EXPECT_FALSE(DichChuyenNut(m, 0, 0, 0));
    EXPECT_TRUE(m.MangNut[0].select);
    EXPECT_TRUE(DichChuyenNut(m, 0.5, 0, -1));
    EXPECT_FALSE(m.MangNut[0].select);
    EXPECT_EQ(m.MangNut[0].x, 0.5);
    EXPECT_EQ(m.MangNut[0].z, -1);
    EXPECT_EQ(m.MangNut[1].x, 1);
    EXPECT_FALSE(DichChuyenNut(m, 1, 0, 0)); // nothing selected any more
}

TEST(SaoChepThanh, AlongItselfReusesTheEndNodeAndTheFirstCopysEnd) {
    Model m;
    m.DsTruongHopTai.resize(1);
    const int a = themNut(m, 0, 0, 0), b = themNut(m, 3, 0, 0);
    themThanh(m, a, b, 1);
    m.MangThanh[0].select = true;
    // The shift equals the member's length, so the copies run from 3 to 6 and from 6 to 9, each
    // starting where the one before ends. Two new nodes are enough.
    const KetQuaSaoChep kq = SaoChepThanh(m, 2, 3, 0, 0, HSmm);
    ASSERT_EQ(kq.Loi, "");
    ASSERT_EQ(kq.ThanhMoi.size(), 2u);
    // ThanhMoi holds indexes into MangThanh, not member names. The references are taken after the
    // call because appending members can move the vector's storage.
    const TGraphLine &c1 = m.MangThanh[kq.ThanhMoi[0]], &c2 = m.MangThanh[kq.ThanhMoi[1]];
    EXPECT_EQ(c1.StartPoint, b);
    EXPECT_EQ(c2.StartPoint, c1.StopPoint);
    EXPECT_EQ(nut(m, c2.StopPoint)->x, 9);
    EXPECT_EQ(m.MangNut.size(), 4u);
    EXPECT_FALSE(m.MangThanh[0].select);
    EXPECT_EQ(c1.Parallel, 1);
}

TEST(SaoChepThanh, OntoAnIdenticalMemberCreatesNothing) {
    Model m;
    m.DsTruongHopTai.resize(1);
    themThanh(m, themNut(m, 0, 0, 0), themNut(m, 3, 0, 0), 1);
    themThanh(m, themNut(m, 3, 1, 0), themNut(m, 0, 1, 0), 1); // the same place, the other way round
    m.MangThanh[0].select = true;
    const KetQuaSaoChep kq = SaoChepThanh(m, 1, 0, 1, 0, HSmm);
    EXPECT_TRUE(kq.ThanhMoi.empty());
    EXPECT_EQ(m.MangThanh.size(), 2u);
    // The name counter stays at 2 as well: a copy that is skipped must not use up a name.
    EXPECT_EQ(m.DemThanh, 2);
}

// Copies are checked where they land: the last copy's ends within 10,000 km of the origin (in a
// millimetre project no farther than the project file reads back, 1,000 km), a million copies past any
// model; a refused copy names the member, the coordinate and the range, and changes nothing, the selection
// included.
TEST(SaoChepThanh, CopiesPastTheCoordinateBoundAreRefusedWithNothingChanged) {
    struct Case {
        double x0; // the member runs from x0 to x0 + 3 along X, in the project unit
        int soLan;
        double vx;
        double hsMm;
        const char* outside; // the coordinate named, empty when the copy is done
    };
    const std::string km10000 = "(từ -10000000 đến 10000000 m)";
    // The cases stand in pairs on both sides of the bound. From 9,999,000 the far end after 332
    // copies is 9,999,003 + 996 = 9,999,999, still inside, and after 333 it is 10,000,002. The
    // last case stays inside the range, at about 3,000,000, and is refused for its number of nodes
    // instead.
    for (const Case& c : {Case{9'999'000, 332, 3, HSmm, ""}, Case{9'999'000, 333, 3, HSmm, "X = 10000002 m"},
                          Case{-9'999'003, 332, -3, HSmm, ""}, Case{-9'999'003, 333, -3, HSmm, "X = -10000002 m"},
                          Case{0, 1, 1e300, HSmm, "X = "}, Case{35'000, 1, 0, HSmm, ""},
                          Case{999'999'000, 332, 3, 1, ""}, Case{999'999'000, 333, 3, 1, "X = 1000000002 mm"},
                          Case{0, 1'000'000, 3, HSmm, "quá nhiều nút"}}) {
        SCOPED_TRACE(std::to_string(c.x0) + ": " + std::to_string(c.soLan) + " x " + std::to_string(c.vx));
        Model m;
        m.DsTruongHopTai.resize(1);
        themThanh(m, themNut(m, c.x0, 12'000, 0), themNut(m, c.x0 + 3, 12'000, 0), 1);
        m.MangThanh[0].select = true;
        // The case with vx = 0 is copied upwards by 3.6, so that it is a real copy and not a zero
        // shift.
        const KetQuaSaoChep kq = SaoChepThanh(m, c.soLan, c.vx, 0, c.vx == 0 ? 3.6 : 0, c.hsMm);
        // Turned into std::string because comparing two char pointers would compare addresses, not
        // text.
        if (std::string(c.outside).empty()) {
            EXPECT_EQ(kq.Loi, "");
            EXPECT_EQ(kq.ThanhMoi.size(), static_cast<std::size_t>(c.soLan));
            continue;
        }
        if (std::string(c.outside) != "quá nhiều nút") {
            // Found at position 0 means that the message begins with this text. What follows is
            // left open, so the 1e300 case can stop at "X = " without spelling out the number.
            EXPECT_EQ(kq.Loi.find("Số lần sao chép " + std::to_string(c.soLan) +
                                  " đưa phần tử ra ngoài phạm vi tọa độ cho phép " +
                                  (c.hsMm == 1 ? std::string("(từ -1000000000 đến 1000000000 mm)") : km10000) +
                                  ": bản sao thứ " + std::to_string(c.soLan) + " của thanh 1 có đầu thanh ở " +
                                  c.outside),
                      0u)
                << kq.Loi;
        } else {
            EXPECT_NE(kq.Loi.find(c.outside), std::string::npos) << kq.Loi;
        }
        EXPECT_EQ(m.MangThanh.size(), 1u);
        EXPECT_EQ(m.MangNut.size(), 2u);
        EXPECT_TRUE(m.MangThanh[0].select);
    }
}

// "Sao chép" of a storey one storey up on a frame standing at 35/12 km, with loads on its members and
// nodes: the same members, nodes and loads as the copy of the frame standing at the origin, shifted by
// the site's offset.
TEST(SaoChepThanh, AStoreyCopiedUpAtSiteCoordinatesIsTheCopyAtTheOrigin) {
    // Builds the same frame at a chosen offset in plan. Node order, names, loads and selection do
    // not depend on the offset, so the two copies can be compared index by index.
    auto khung = [](double x0, double y0) {
        Model m = khungMau({0, 3.6, 7.2});
        for (T3DPoint& p : m.MangNut) {
            p.x += x0;
            p.y += y0;
            if (p.z > 7) p.TT[0].fz = -2.5; // a point load on each top node
        }
        for (TGraphLine& t : m.MangThanh) {
            t.TT[0].SoTTT = 1;
            // A load of kind 1 with the points 0, 0.5 and 1. Its middle value differs from its
            // ends, so a copy that dropped the middle point would be noticed.
            t.TT[0].Tai[1] = {1, 0, -1.2, 0.5, -0.8, 1, -1.2, 0, 0};
            // The second storey: its columns and beams.
            const T3DPoint *a = nut(m, t.StartPoint), *b = nut(m, t.StopPoint);
            // The higher end decides, so a column from 3.6 to 7.2 is taken along with the beams at
            // 7.2, while the first storey stays unselected.
            t.select = std::max(a->z, b->z) > 7;
        }
        return m;
    };
    Model goc = khung(0, 0), congTruong = khung(35'000, 12'000);
    const KetQuaSaoChep kqGoc = SaoChepThanh(goc, 1, 0, 0, 3.6, HSmm);
    const KetQuaSaoChep kq = SaoChepThanh(congTruong, 1, 0, 0, 3.6, HSmm);
    ASSERT_EQ(kqGoc.Loi, "");
    ASSERT_EQ(kq.Loi, "");
    ASSERT_EQ(kq.ThanhMoi.size(), 8u); // four columns and four beams
    ASSERT_EQ(kq.ThanhMoi, kqGoc.ThanhMoi);
    ASSERT_EQ(congTruong.MangNut.size(), goc.MangNut.size());
    for (std::size_t i = 0; i < goc.MangNut.size(); ++i) {
        const T3DPoint &a = goc.MangNut[i], &b = congTruong.MangNut[i];
        EXPECT_EQ(b.Ten, a.Ten);
        // Taking the offset off again leaves a rounding error of about 1e-11 at 35,000, hence a
        // tolerance. The heights carry no offset and are compared exactly.
        EXPECT_NEAR(b.x - 35'000, a.x, 1e-9);
        EXPECT_NEAR(b.y - 12'000, a.y, 1e-9);
        EXPECT_EQ(b.z, a.z);
        EXPECT_EQ(b.TT, a.TT);
    }
    ASSERT_EQ(congTruong.MangThanh.size(), goc.MangThanh.size());
    for (std::size_t i = 0; i < goc.MangThanh.size(); ++i) {
        const TGraphLine &a = goc.MangThanh[i], &b = congTruong.MangThanh[i];
        EXPECT_EQ(b.Ten, a.Ten);
        EXPECT_EQ(b.StartPoint, a.StartPoint);
        EXPECT_EQ(b.StopPoint, a.StopPoint);
        EXPECT_EQ(b.TD, a.TD);
        EXPECT_EQ(b.TT, a.TT);
        EXPECT_EQ(b.Parallel, a.Parallel);
    }
    // The copies stand on the new level 10.8 m, their loads those of the members copied.
    for (int i : kq.ThanhMoi) {
        const TGraphLine& t = congTruong.MangThanh[static_cast<std::size_t>(i)];
        // The higher end is again the one to look at: 7.2 + 3.6 = 10.8 holds for the copied beams
        // and for the tops of the copied columns.
        EXPECT_NEAR(std::max(nut(congTruong, t.StartPoint)->z, nut(congTruong, t.StopPoint)->z), 10.8, 1e-9);
        EXPECT_EQ(t.TT[0].SoTTT, 1);
        EXPECT_EQ(t.TT[0].Tai[1].f2, -0.8);
    }
}

// A move is checked where the nodes land: within the range it is done at site coordinates as at the
// origin; past it the move is refused naming the node, the coordinate and the range, nothing changed.
TEST(DichChuyenNutGiuTam, AMoveIsCheckedWhereTheNodesLand) {
    ui::RecordingNotifier rec;
    // While this object lives, messages go to rec instead of to the screen, so the test can read
    // them.
    ui::ScopedNotifier scoped(rec);
    Model m;
    m.DsTruongHopTai.resize(1);
    const int a = themNut(m, 2'400'000, 3'100'000, 0), b = themNut(m, 2'400'003, 3'100'000, 0);
    themThanh(m, a, b, 1);
    m.MangNut[1].select = true;
    EXPECT_TRUE(DichChuyenNutGiuTam(m, 1.5, 0, 0, HSmm));
    EXPECT_EQ(m.MangNut[1].x, 2'400'004.5);
    EXPECT_TRUE(rec.messages().empty());
    m.MangNut[0].select = true;
    const Model truoc = m;
    // The check by itself returns the message and moves nothing. 3,100,000 + 6,900,001 is one
    // metre past the bound.
    EXPECT_EQ(KiemTraGioiHanDichChuyen(m, 0, 6'900'001, 0, HSmm),
              "Dịch chuyển đưa nút 1 ra ngoài phạm vi tọa độ cho phép (từ -10000000 đến 10000000 m): nút đến Y = "
              "10000001 m");
    EXPECT_FALSE(DichChuyenNutGiuTam(m, 0, 6'900'001, 0, HSmm));
    // The expected text is worked out on the copy taken before the move, so it cannot be affected
    // by what the refused move did. It must have been shown exactly once.
    EXPECT_EQ(rec.count(KiemTraGioiHanDichChuyen(truoc, 0, 6'900'001, 0, HSmm)), 1);
    EXPECT_EQ(m.MangNut[0].y, truoc.MangNut[0].y);
    EXPECT_TRUE(m.MangNut[0].select);
}

// A split whose new nodes would pass the node guard is refused with nothing changed.
TEST(ChiaDeuThanh, APastTheNodeGuardIsRefusedWithNothingChanged) {
    Model m;
    m.DsTruongHopTai.resize(1);
    themThanh(m, themNut(m, 0, 0, 0), themNut(m, 3, 0, 0), 1);
    m.MangThanh[0].select = true;
    // Two billion still fits an int, so the request arrives as a valid number and has to be
    // refused before memory is taken for the nodes.
    const KetQuaChia kq = ChiaDeuThanh(m, 2'000'000'000, HSmm);
    EXPECT_NE(kq.Loi.find("quá nhiều nút"), std::string::npos) << kq.Loi;
    EXPECT_EQ(m.MangThanh.size(), 1u);
    EXPECT_EQ(m.MangNut.size(), 2u);
    // No new selection is made in between, so this call also shows that the refusal left the
    // member selected and the model usable.
    EXPECT_EQ(ChiaDeuThanh(m, 4, HSmm).Loi, "");
    EXPECT_EQ(m.MangThanh.size(), 4u);
}

TEST(SaoChepThanh, NothingSelectedIsRefused) {
    Model m;
    themThanh(m, themNut(m, 0, 0, 0), themNut(m, 3, 0, 0), 1);
    EXPECT_EQ(SaoChepThanh(m, 1, 1, 0, 0, HSmm).Loi, ThongBaoChuaChonThanh);
    EXPECT_EQ(m.MangThanh.size(), 1u);
}

// ---- supports, springs, stations, angles, snaps ------------------------------------------------------

TEST(GanThuocTinh, ARestraintReachesTheSelectedNodesOnly) {
    Model m;
    for (int i = 0; i < 3; ++i) themNut(m, i, 0, 0);
    m.MangNut[0].select = m.MangNut[2].select = true;
    // The return value is the number of nodes changed, here the first and the third.
    EXPECT_EQ(GanLienKetCung(m, MaGoiDiDong), 2);
    EXPECT_EQ(m.MangNut[0].DKB, "001000");
    EXPECT_EQ(m.MangNut[1].DKB, "000000");
    EXPECT_EQ(m.MangNut[2].DKB, "001000");
    EXPECT_FALSE(m.MangNut[0].select);
}

TEST(GanThuocTinh, CodesAndFlagsMatch) {
    EXPECT_EQ(MaLienKet({true, true, true, true, true, true}), MaNgam);
    EXPECT_EQ(MaLienKet({true, true, true, false, false, false}), MaGoiCoDinh);
    // Code to flags and back must give the same code, otherwise opening and confirming a support
    // without changes would alter it.
    EXPECT_EQ(MaLienKet(CoLienKet(MaGoiDiDong)), MaGoiDiDong);
    EXPECT_EQ(MaLienKet(CoLienKet(MaKhop)), MaKhop);
}

TEST(GanThuocTinh, SpringsStationsAndAnglesReachTheSelection) {
    Model m;
    themNut(m, 0, 0, 0);
    themNut(m, 1, 0, 0);
    themThanh(m, 1, 2, 1);
    themThanh(m, 2, 1, 1);
    m.MangNut[1].select = true;
    m.MangNut[1].DKB = "111000";
    EXPECT_EQ(GanLienKetDanHoi(m, {1, 2, 3, 4, 5, 6}), 1);
    EXPECT_EQ(m.MangNut[1].DKDH, (TTaiNut{1, 2, 3, 4, 5, 6}));
    // Springs and rigid restraints are stored apart, and setting the springs must not overwrite
    // the restraints the node already has.
    EXPECT_EQ(m.MangNut[1].DKB, "111000");
    EXPECT_EQ(m.MangNut[0].DKDH, TTaiNut{});
    m.MangThanh[1].select = true;
    // Zero stations is accepted as a value of its own and is not taken as "leave as it is". The
    // unselected member keeps its 3.
    EXPECT_EQ(GanSoMatCat(m, 0), 1);
    EXPECT_EQ(m.MangThanh[1].SoMC, 0);
    EXPECT_EQ(m.MangThanh[0].SoMC, 3);
    m.MangThanh[0].select = true;
    // The answer is 1 and not 2 because the previous step cleared the selection of the other
    // member.
    EXPECT_EQ(GanGocBeta(m, -22.5), 1);
    EXPECT_EQ(m.MangThanh[0].beta, -22.5);
    EXPECT_EQ(m.MangThanh[1].beta, 0);
}

TEST(DatBatDiem, SnapModeIsTheSumOfTheCodes) {
    TSnap s;
    DatBatDiem(s, true, false, false, true);
    // The first and fourth switch together give 1025. Switching on the middle two as well adds 18,
    // which gives the 1043 below.
    EXPECT_EQ(s.SnapMode, 1025);
    EXPECT_TRUE(s.BatTheoNut);
    EXPECT_TRUE(s.BatTheoGiaoDiem);
    DatBatDiem(s, false, false, false, false);
    // The mode is worked out anew on each call. Adding to the old value would have left 1025 here.
    EXPECT_EQ(s.SnapMode, 0);
    DatBatDiem(s, true, true, true, true);
    EXPECT_EQ(s.SnapMode, 1043);
}

} // namespace
} // namespace kp::input
