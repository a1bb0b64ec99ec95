#include "ColumnFixtures.h"

#include "drawing/Norvikcad.h"
#include "drawing/columns/DanhSoThepCot.h"
#include "drawing/columns/LuoiThep.h"
#include "drawing/schedule/TaoBangThongKe.h"

#include <gtest/gtest.h>

#include <map>

namespace kp::drawing::test {
namespace {

// A column stack of one 400 × 400 section per storey group (heights `h`), each holding the bars of
// `bars(group)` and one closed stirrup on the stirrup line.
KCOT cot(const std::string& name, int groups, int dk = 20) {
    KCOT c;
    c.tencot = name;
    c.sl = 1;
    c.MCthep.resize(1);
    for (int g = 1; g <= groups; ++g) {
        KmcThepCot m = matCat(400, 400, 4, 2, 2);
        for (int r = 1; r <= 2; ++r)
            for (int col = 1; col <= 4; ++col) themThep(m, r, col, dk, 0);
        themDai(m, 0, {{2, 1}, {1, 1}, {1, 4}, {2, 4}}, 8, 200, 0);
        DatThepVaoLuoi(m, 20, 1);
        c.MCthep.push_back(m);
    }
    return c;
}

KDuLieuCot duLieuCot(std::vector<double> heights, int splice) {
    KDuLieuCot data;
    data.KieuNoiThep = splice;
    data.TiLeMC = 1;
    data.mttang.resize(1);
    for (double h : heights) {
        Ktang t;
        t.sltang = 1;
        t.htang = h;
        data.mttang.push_back(t);
    }
    data.sotang = static_cast<int>(heights.size());
    data.mtcot.resize(1);
    return data;
}

std::vector<int> marks(const KmcThepCot& m) {
    std::vector<int> out;
    for (size_t i = 1; i < m.Thep.size(); ++i) out.push_back(m.Thep[i].shi);
    for (size_t i = 1; i < m.Thepdai.size(); ++i) out.push_back(m.Thepdai[i].shi);
    return out;
}

// Mark -> (kind, cut length) of the schedule built from the marked data.
std::map<std::string, std::pair<int, double>> rows(const KDuLieuCot& data) {
    std::map<std::string, std::pair<int, double>> out;
    for (const KCauKien& ck : TaoBangThongKeCot(data, 30).ArrCauKien)
        for (const KThanhThep& t : ck.ArrThanhThep) out[t.SH] = {t.KTT, t.L2};
    return out;
}

TEST(ColumnMarks, OneSequenceOrOnePerColumn) {
    KDuLieuCot data = duLieuCot({3600}, 1);
    // Two distinct bars (20 and 16 mm) and one stirrup per column.
    for (const char* name : {"C1", "C2"}) {
        KCOT c = cot(name, 1);
        KmcThepCot& m = c.MCthep[1];
        m.Thep.resize(3);
        m.Thep[2].dk = 16;
        c.MCthep[1].sthep = 2;
        data.mtcot.push_back(c);
    }
    TuDongDanhSoThepCot(data, 1, 0);
    EXPECT_EQ(marks(data.mtcot[1].MCthep[1]), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(marks(data.mtcot[2].MCthep[1]), (std::vector<int>{4, 5, 6}));
    TuDongDanhSoThepCot(data, 1, 1);
    EXPECT_EQ(marks(data.mtcot[1].MCthep[1]), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(marks(data.mtcot[2].MCthep[1]), (std::vector<int>{1, 2, 3}));

    // Through the library's export, from another first mark.
    LibraryState state;
    norvikcad::TuDongDanhSoThepCot(state, data, 10, 0);
    EXPECT_EQ(marks(data.mtcot[2].MCthep[1]), (std::vector<int>{13, 14, 15}));
}

TEST(ColumnMarks, NumberingStoresTheDrawnPositionsAndTheScheduleTheStirrupsSides) {
    // 300 x 300 around the perimeter, cover 25, a closed 6 mm stirrup on the outer grid and a tie across the
    // middle row, drawn at scale 2: the stirrup lines lie on the cover, so the sides scheduled are the
    // stirrup's outer dimensions, 250 x 250, and the tie's length 250.
    KDuLieuCot data = duLieuCot({3600}, 1);
    data.TiLeMC = 2;
    data.DkThep = 40;
    KCOT c;
    c.tencot = "C1";
    c.sl = 1;
    c.MCthep.resize(1);
    KmcThepCot m = matCat(300, 300, 3, 3, 2, 25);
    for (int r = 1; r <= 3; ++r)
        for (int col = 1; col <= 3; ++col)
            if (r != 2 || col != 2) themThep(m, r, col, 16, 0);
    themDai(m, 0, {{1, 1}, {1, 3}, {3, 3}, {3, 1}}, 6, 150, 0);
    themDai(m, 1, {{2, 1}, {2, 3}}, 6, 150, 0);
    c.MCthep.push_back(m);
    data.mtcot.push_back(c);
    TuDongDanhSoThepCot(data, 1, 0);
    const KmcThepCot& s = data.mtcot[1].MCthep[1];
    const KThepDai& dai = s.Thepdai[1];
    EXPECT_DOUBLE_EQ(dai.xVe[1] - dai.xVe[0], 500);
    EXPECT_DOUBLE_EQ(dai.yVe[3] - dai.yVe[0], 500);
    EXPECT_NE(s.Thep[1].xVe, 0);
    int rows = 0;
    for (const KCauKien& ck : TaoBangThongKeCot(data, 30).ArrCauKien)
        for (const KThanhThep& t : ck.ArrThanhThep) {
            if (t.SH == std::to_string(dai.shi)) {
                ++rows;
                EXPECT_EQ(t.KTT, ThepDaiKin);
                EXPECT_DOUBLE_EQ(t.L1, 250);
                EXPECT_DOUBLE_EQ(t.L2, 250);
                EXPECT_EQ(t.M, 50);
            } else if (t.SH == std::to_string(s.Thepdai[2].shi)) {
                ++rows;
                EXPECT_EQ(t.KTT, ThepDaiDon);
                EXPECT_DOUBLE_EQ(t.L1, 250);
            }
        }
    EXPECT_EQ(rows, 2);
}

TEST(ColumnMarks, SpliceAtTheFootLapsContinuingBarsAndEndsTheTopOnes) {
    KDuLieuCot data = duLieuCot({3600, 3300}, 1);
    data.mtcot.push_back(cot("C1", 2));
    TuDongDanhSoThepCot(data, 1, 0);
    const KCOT& c = data.mtcot[1];
    EXPECT_EQ(marks(c.MCthep[1]), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 2}));
    EXPECT_EQ(marks(c.MCthep[2]), (std::vector<int>{3, 3, 3, 3, 3, 3, 3, 3, 2}));
    const auto r = rows(data);
    EXPECT_EQ(r.at("1"), (std::pair<int, double>{1, 4200}));
    EXPECT_EQ(r.at("3"), (std::pair<int, double>{5, 3300}));
}

TEST(ColumnMarks, StaggeredSpliceAlternatesAlongTheFacesOfTheTopGroup) {
    KDuLieuCot data = duLieuCot({3600, 3300}, 2);
    data.mtcot.push_back(cot("C1", 2));
    TuDongDanhSoThepCot(data, 1, 0);
    const KCOT& c = data.mtcot[1];
    EXPECT_EQ(marks(c.MCthep[1]), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 2}));
    // Four bars along each face: alternate, not, not, alternate.
    EXPECT_EQ(marks(c.MCthep[2]), (std::vector<int>{3, 4, 4, 3, 3, 4, 4, 3, 2}));
    const auto r = rows(data);
    EXPECT_EQ(r.at("1"), (std::pair<int, double>{1, 4250}));
    EXPECT_EQ(r.at("3"), (std::pair<int, double>{5, 6000}));
    EXPECT_EQ(r.at("4"), (std::pair<int, double>{5, 5000}));
}

TEST(ColumnMarks, TheLowestGroupHasNoGroupBelowAndAStoppingColumnEndsItsBars) {
    // One group under the staggered splice: the group below counts 0 whatever entry 0 holds.
    KDuLieuCot data = duLieuCot({3000, 3000}, 2);
    data.mttang[0].htang = 99999;
    KCOT c = cot("C1", 2);
    c.MCthep[2].bmc = 0; // the column stops
    data.mtcot.push_back(c);
    TuDongDanhSoThepCot(data, 1, 0);
    data.mttang[0].htang = 0; // the schedule reads entry 0; compare at the value the marks used
    const auto r = rows(data);
    const int alt = data.mtcot[1].MCthep[1].Thep[1].shi;
    const int other = data.mtcot[1].MCthep[1].Thep[2].shi;
    EXPECT_NE(alt, other);
    EXPECT_EQ(r.at(std::to_string(alt)), (std::pair<int, double>{5, 3000 + 45 * 20}));
    EXPECT_EQ(r.at(std::to_string(other)), (std::pair<int, double>{5, 3000 - 5 * 20}));
}

struct NearCase {
    const char* name;
    double middle; // height of the middle of three groups, the lower one 3600
    bool shared;
};

class ColumnMarksNear : public ::testing::TestWithParam<NearCase> {};

TEST_P(ColumnMarksNear, LengthsCloserThanOneShareAMark) {
    KDuLieuCot data = duLieuCot({3600, GetParam().middle, 3000}, 1);
    data.mtcot.push_back(cot("C1", 3));
    TuDongDanhSoThepCot(data, 1, 0);
    const bool shared = data.mtcot[1].MCthep[1].Thep[1].shi == data.mtcot[1].MCthep[2].Thep[1].shi;
    EXPECT_EQ(shared, GetParam().shared);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ColumnMarksNear,
                         ::testing::Values(NearCase{"Equal", 3600, true}, NearCase{"HalfApart", 3600.5, true},
                                           NearCase{"OneApart", 3601, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColumnMarks, EmptyColumnsUseNoMarkAndClosedStirrupsCompareBothSides) {
    KDuLieuCot data = duLieuCot({3600}, 1);
    KCOT empty;
    empty.MCthep.resize(2);
    empty.MCthep[1] = matCat(400, 400, 2, 2, 2);
    data.mtcot.push_back(empty);
    KCOT c;
    c.MCthep.resize(2);
    KmcThepCot m = matCat(600, 400, 4, 2, 2);
    // Equal sides from corner 1 to 4 (600); from corner 1 to 2 400, then 300 twice.
    const auto stirrup = [&](double low) {
        KThepDai td;
        td.dk = 8;
        td.xVe = {0, 0, 600, 600};
        td.yVe = {400, low, low, 400};
        m.Thepdai.push_back(td);
    };
    stirrup(0);
    stirrup(100);
    stirrup(100);
    c.MCthep[1] = m;
    data.mtcot.push_back(c);
    TuDongDanhSoThepCot(data, 7, 0);
    EXPECT_EQ(marks(data.mtcot[2].MCthep[1]), (std::vector<int>{7, 8, 8}));
}

} // namespace
} // namespace kp::drawing::test
