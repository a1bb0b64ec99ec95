/*
 * Exercises the column section editor as plain data, with no window. A test opens a TietDienCot on
 * a KmcThepCot, feeds it picks, cell edits or deletions, then reads the text rows the user would
 * see and the section that ketQua writes back. The rows hold text and coordinates, while the
 * written section holds numbers and one-based grid lines, so many checks compare the two forms.
 * The mark flag LatSoHieu lies outside the editor in shared state and has to be reset before bars
 * are picked.
 */
#include "app/reinforcement/TietDienCot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kp::reinforcement {
namespace {

// A 500 × 500 section, cover 20, 3 × 3 grid: display diameter 20, bar grid lines at 35, 250 and 465, stirrup
// grid lines at 20, 250 and 480.
class TietDienCotTest : public ::testing::Test {
protected:
    // The flag is shared between editors, so a value left by an earlier test would change the
    // marks that later picks get.
    void SetUp() override { trangThaiChung().LatSoHieu = false; }

    // The section is left at its defaults, so mo supplies the 500 × 500 size and the 3 × 3 grid
    // that the coordinates in the tests rely on. Passing 2 opens it with a mid-storey splice.
    TietDienCot moTrong(int kieuNoiThep = 1) {
        TietDienCot t;
        t.mo(KmcThepCot{}, kieuNoiThep, 2);
        return t;
    }

    // A round section of diameter 400, cover 20, eight bars.
    static TietDienCot moTron() {
        // With bmc set and hmc left at its default the section is taken as round, and bmc is its
        // diameter. Setting both would make it rectangular.
        KmcThepCot s;
        s.bmc = 400;
        s.a = 20;
        s.Thep = oneBasedList<KThep>();
        // The list is one-based with entry 0 unused, so eight bars need nine entries.
        s.Thep.resize(9);
        s.sthep = 8;
        TietDienCot t;
        t.mo(s, 1, 2);
        return t;
    }

    // Gives the row and column text of the bars in table order, so a comparison also checks the
    // order in which mirror bars are added.
    static std::vector<std::pair<std::string, std::string>> viTri(const TietDienCot& t) {
        std::vector<std::pair<std::string, std::string>> out;
        for (const HangThepDoc& h : t.thepDoc) out.emplace_back(h[kHang], h[kCot]);
        return out;
    }
};

TEST_F(TietDienCotTest, EmptySectionOpensWithDefaultsPlaceholderAndDefaultStirrup) {
    KmcThepCot s;
    s.TKTX = "A";
    TietDienCot t;
    t.mo(s, 1, 2);
    const KmcThepCot& m = t.matCat();
    EXPECT_EQ(m.bmc, 500);
    EXPECT_EQ(m.hmc, 500);
    EXPECT_EQ(m.eb, 110);
    EXPECT_EQ(m.eh, 110);
    EXPECT_EQ(t.thongSo.a, 20);
    EXPECT_EQ(t.thongSo.al, 50);
    EXPECT_EQ(t.thongSo.slth, 3);
    EXPECT_EQ(t.thongSo.sltb, 3);
    EXPECT_EQ(t.thongSo.kieuBoTri, 1);
    EXPECT_FALSE(t.thepDocBat);
    ASSERT_EQ(t.thepDoc.size(), 1u);
    // The row of zeros stands in for an empty bar list. It still counts as a row, so thepDocBat
    // and not the table size tells whether there are bars.
    EXPECT_EQ(t.thepDoc[0], (HangThepDoc{"0", "0", "0", "0", "0", "0", "0"}));
    ASSERT_EQ(t.thepDai.size(), 1u);
    // After the kind come four x, y pairs, the corners (20, 20), (480, 20), (480, 480) and (20,
    // 480): the cover of 20 taken off each side of 500.
    EXPECT_EQ(t.thepDai[0],
              (HangThepDai{"1", "1", "8", "100", "Tứ giác", "20", "20", "480", "20", "480", "480", "20", "480"}));
    // A mid-storey splice forces "Chu vi".
    EXPECT_EQ(moTrong(2).thongSo.kieuBoTri, 2);
}

TEST_F(TietDienCotTest, RoundSectionShowsItsBarCountOnACircleFromTheLeftOverTheTop) {
    const TietDienCot t = moTron();
    ASSERT_TRUE(t.laTron());
    EXPECT_EQ(t.thongSo.soThanhTron, 8);
    const std::vector<DiemBat> p = t.diemBat();
    ASSERT_EQ(p.size(), 8u);
    // The circle's radius is 200 − 20 − 12 = 168. The points are measured from the centre of the
    // section, unlike the rectangular grid, which starts at a corner.
    const double r = 200 - 20 - 0.75 * 16;
    for (const DiemBat& d : p) {
        EXPECT_NEAR(std::hypot(d.x, d.y), r, 1e-9);
        EXPECT_EQ(d.idc, 0);
    }
    // Eight positions lie 45° apart: the first at (−168, 0), the second up and to the right of it,
    // the third at the top (0, 168). The position number takes the place of the row, hence 3 for
    // the top.
    EXPECT_NEAR(p[0].x, -r, 1e-9);
    EXPECT_NEAR(p[0].y, 0, 1e-9);
    EXPECT_LT(p[1].x, 0);
    EXPECT_GT(p[1].y, 0);
    EXPECT_NEAR(p[2].y, r, 1e-9);
    EXPECT_EQ(t.XYtoIDHang(p[2].x, p[2].y), 3);
}

TEST_F(TietDienCotTest, PickableGridPointsByArrangementAndMode) {
    TietDienCot t = moTrong();
    EXPECT_EQ(t.diemBat().size(), 9u);
    t.thongSo.kieuBoTri = 2;
    // The arrangement was changed directly in thongSo, so the editor is told to take it over
    // before the points are read.
    t.capNhatThongSo();
    EXPECT_EQ(t.diemBat().size(), 8u);
    t.thongSo.kieuBoTri = 1;
    // Stirrup mode moves the grid from the bar lines to the stirrup lines, so column 1 goes from
    // 35 to 20, and it swaps the diameter to 8. Going back restores 35 and sets 16.
    t.chonCheDo(true);
    EXPECT_EQ(t.diemBat().size(), 8u);
    EXPECT_EQ(t.thongSo.duongKinh, "8");
    EXPECT_EQ(t.IDCottoX(1), 20);
    t.chonCheDo(false);
    EXPECT_EQ(t.thongSo.duongKinh, "16");
    EXPECT_EQ(t.IDCottoX(1), 35);
    EXPECT_EQ(t.YtoIDHang(250), 2);
    // A coordinate a few thousandths off still finds its line, while 123 lies on none and gives 0,
    // which is no valid one-based row.
    EXPECT_EQ(t.YtoIDHang(250.004), 2);
    EXPECT_EQ(t.YtoIDHang(123), 0);
    EXPECT_EQ(t.XtoIDCot(465), 3);
}

TEST_F(TietDienCotTest, SnapsToTheNearestPickablePointWithItsRowAndColumn) {
    struct Case {
        const char* what;
        double x, y;
        DiemBat expected;
    };
    // The expected values are x, y, row, column. Snapping has no distance limit: (−1000, 2000)
    // still gives the corner (35, 465), which is row 3, column 1.
    const Case cases[] = {
        {"near a corner", 40, 30, {35, 35, 1, 1}},
        {"near the middle", 300, 260, {250, 250, 2, 2}},
        {"far outside", -1000, 2000, {35, 465, 3, 1}},
        // Among equally near points the later one in drawing order, as the beam editor snaps.
        {"halfway between two", 142.5, 35, {250, 35, 1, 2}},
    };
    const TietDienCot t = moTrong();
    for (const Case& c : cases) {
        // Starting from −1 makes a field that batDiem leaves unfilled show up as a failure.
        DiemBat p{-1, -1, -1, -1};
        ASSERT_TRUE(t.batDiem(c.x, c.y, p)) << c.what;
        EXPECT_EQ(p.x, c.expected.x) << c.what;
        EXPECT_EQ(p.y, c.expected.y) << c.what;
        EXPECT_EQ(p.idh, c.expected.idh) << c.what;
        EXPECT_EQ(p.idc, c.expected.idc) << c.what;
    }

    // A round section: the position number on the circle and column 0.
    const TietDienCot r = moTron();
    const DiemBat top = r.diemBat()[2];
    DiemBat p{-1, -1, -1, -1};
    ASSERT_TRUE(r.batDiem(top.x + 3, top.y + 40, p));
    EXPECT_EQ(p.x, top.x);
    EXPECT_EQ(p.y, top.y);
    EXPECT_EQ(p.idh, 3);
    EXPECT_EQ(p.idc, 0);
}

TEST_F(TietDienCotTest, StirrupOutlines) {
    TietDienCot t = moTrong();
    // These rows go straight into the table, past the checks of nhapThepDai, so that the drawing
    // rules can be tried on chosen corners.
    t.thepDai.push_back({"2", "2", "8", "100", "Tứ giác", "150", "20", "350", "20", "350", "480", "150", "480"});
    t.thepDai.push_back({"3", "3", "8", "100", "Tứ giác", "250", "20", "480", "250", "250", "480", "20", "250"});
    // 100.4 and 99.6 both round to 100, so the leg is vertical. In the next row 100.6 and 99.4
    // round to 101 and 99, so it is horizontal.
    t.thepDai.push_back({"4", "4", "8", "100", "Đơn", "100.4", "20", "99.6", "480", "0", "0", "0", "0"});
    t.thepDai.push_back({"5", "5", "8", "100", "Đơn", "100.6", "20", "99.4", "480", "0", "0", "0", "0"});
    const std::vector<DuongDai> d = t.duongDai();
    ASSERT_EQ(d.size(), 5u);
    // The first runs through its corners, closed at the midpoint of its left side.
    EXPECT_EQ(d[0][1].x, 20);
    EXPECT_EQ(d[0][1].y, 20);
    EXPECT_EQ(d[0][3].x, 480);
    EXPECT_EQ(d[0][0].y, 250);
    // Full height: 0.75 d = 15 outside in x only.
    EXPECT_EQ(d[1][1].x, 135);
    EXPECT_EQ(d[1][2].x, 365);
    EXPECT_EQ(d[1][1].y, 20);
    EXPECT_EQ(d[1][3].y, 480);
    // Rotated: 0.15 · 20 · 2 = 6 outwards at the extreme corners.
    EXPECT_EQ(d[2][1].y, 14);
    EXPECT_EQ(d[2][2].x, 486);
    EXPECT_EQ(d[2][3].y, 486);
    EXPECT_EQ(d[2][4].x, 14);
    // Single legs: vertical when both x round alike, else horizontal at Y2.
    EXPECT_DOUBLE_EQ(d[3][2].x, 100.4 - 15);
    EXPECT_EQ(d[3][2].y, 20);
    EXPECT_EQ(d[3][3].y, 480);
    EXPECT_EQ(d[4][1].x, 99.4);
    EXPECT_EQ(d[4][1].y, 480 - 15);
    EXPECT_EQ(d[4][3].x, 100.6);
}

TEST_F(TietDienCotTest, BarPicksAddMirrorBarsAndRefuseDuplicates) {
    TietDienCot t = moTrong();
    EXPECT_EQ(t.nhapThepDoc(30, 40), TietDienCot::KetQuaNhap::DaThem);
    using V = std::vector<std::pair<std::string, std::string>>;
    // The click at (30, 40) snaps to (35, 35), row 1, column 1. Its mirrors follow in a fixed
    // order: the opposite corner, then the other row, then the other column. The placeholder row
    // is gone.
    EXPECT_EQ(viTri(t), (V{{"1", "1"}, {"3", "3"}, {"3", "1"}, {"1", "3"}}));
    // The diameter is 18 in a newly opened editor; chonCheDo would have set it to 16.
    EXPECT_EQ(t.thepDoc[1], (HangThepDoc{"2", "1", "18", "3", "3", "465.00", "465.00"}));
    EXPECT_EQ(t.thepDoc[2][kToaDoX], "35.00");
    EXPECT_EQ(t.thepDoc[2][kToaDoY], "465.00");
    EXPECT_TRUE(t.thepDocBat);
    // This pick snaps to (250, 35) on the middle column, where one mirror falls on the pick
    // itself, so two bars are added and not four.
    EXPECT_EQ(t.nhapThepDoc(240, 30), TietDienCot::KetQuaNhap::DaThem);
    EXPECT_EQ(t.thepDoc.size(), 6u);
    EXPECT_EQ(viTri(t).back(), (std::pair<std::string, std::string>{"3", "2"}));
    // The click snaps to (465, 465), already taken by a mirror bar of the first pick. Mirror bars
    // count as duplicates just as picked ones do.
    EXPECT_EQ(t.nhapThepDoc(460, 470), TietDienCot::KetQuaNhap::DaTonTai);
    EXPECT_EQ(t.thepDoc.size(), 6u);
}

TEST_F(TietDienCotTest, MarkAdvanceByArrangement) {
    struct Case {
        int kieuBoTri;
        std::vector<std::string> marks;
    };
    for (const Case& c : {Case{1, {"1", "1", "2"}}, Case{2, {"1", "2", "3"}}}) {
        // The editor is new for each arrangement but the flag is not, so SetUp alone would leave
        // the second case with what the first one's picks made of it.
        trangThaiChung().LatSoHieu = false;
        TietDienCot t = moTrong();
        t.thongSo.kieuBoTri = c.kieuBoTri;
        t.thongSo.tuSinhThep = true;
        std::vector<std::string> got;
        for (const auto& [x, y] : {std::pair{35.0, 35.0}, {250.0, 35.0}, {35.0, 250.0}}) {
            t.nhapThepDoc(x, y);
            got.push_back(t.thepDoc[t.hangChonDoc][kSoHieu]);
        }
        // The last row is the last mirror bar, which takes its pick's mark.
        EXPECT_EQ(got, c.marks) << c.kieuBoTri;
    }
}

TEST_F(TietDienCotTest, StirrupInputRowsAndWriteBack) {
    TietDienCot t = moTrong();
    t.chonCheDo(true);
    t.thongSo.kieuDai = 1;
    // A single leg needs two points; with one, nothing is added and the table keeps its default
    // stirrup.
    EXPECT_EQ(t.nhapThepDai({{250, 20}}), TietDienCot::KetQuaNhap::KhongThem);
    EXPECT_EQ(t.nhapThepDai({{250, 20}, {250, 480}}), TietDienCot::KetQuaNhap::DaThem);
    ASSERT_EQ(t.thepDai.size(), 2u);
    EXPECT_EQ(t.thepDai[1], (HangThepDai{"2", "1", "8", "100", "Đơn", "250", "20", "250", "480", "0", "0", "0", "0"}));
    EXPECT_EQ(t.nhapThepDai({{250, 20}, {250, 480}}), TietDienCot::KetQuaNhap::DaTonTai);
    t.thongSo.kieuDai = 0;
    // The same four corners as the default stirrup, which counts as an existing one although no
    // one entered it.
    EXPECT_EQ(t.nhapThepDai({{20, 20}, {480, 20}, {480, 480}, {20, 480}}), TietDienCot::KetQuaNhap::DaTonTai);
    const KmcThepCot m = t.ketQua();
    ASSERT_EQ(m.sltd, 2);
    EXPECT_EQ(m.Thepdai[2].kieu, 1);
    // ketQua turns coordinates into grid lines: x 250 is column 2, y 20 is row 1 and y 480 is row
    // 3. Stirrups are counted from 1, but their corners from 0.
    EXPECT_EQ(m.Thepdai[2].idc[0], 2);
    EXPECT_EQ(m.Thepdai[2].idh[0], 1);
    EXPECT_EQ(m.Thepdai[2].idh[1], 3);
    EXPECT_EQ(m.Thepdai[1].idc[2], 3);
    EXPECT_EQ(t.timThepDai(t.thepDai[1]), 1);
}

TEST_F(TietDienCotTest, DeletingAndMarkPropagation) {
    TietDienCot t = moTrong();
    t.thongSo.tuSinhThep = false;
    t.nhapThepDoc(35, 35);
    t.hangChonDoc = 0;
    t.xoa();
    EXPECT_FALSE(t.thepDocBat);
    EXPECT_FALSE(t.xoaBat);
    EXPECT_EQ(t.thepDoc[0], (HangThepDoc{"0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(t.ketQua().sthep, 0);
    // With no bars left the list still has its unused entry 0.
    EXPECT_EQ(t.ketQua().Thep.size(), 1u);

    t.chonCheDo(true);
    t.hangChonDai = 0;
    t.xoa();
    EXPECT_EQ(t.thepDai.size(), 1u);

    t.chonCheDo(false);
    t.thongSo.tuSinhThep = true;
    t.thongSo.soHieu = "5";
    t.nhapThepDoc(35, 35); // four bars of mark 5
    t.thongSo.soHieu = "7";
    t.thongSo.tuSinhThep = false;
    t.nhapThepDoc(250, 250);
    // Marks and diameters belong to a group of equal marks: editing one cell changes the four bars
    // of mark 5, and then the diameter of the four that are now mark 9. The bar of mark 7 keeps
    // its values.
    t.suaO(0, kSoHieu, "9");
    t.suaO(2, kDuongKinh, "25");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t.thepDoc[i][kSoHieu], "9");
        EXPECT_EQ(t.thepDoc[i][kDuongKinh], "25");
    }
    EXPECT_EQ(t.thepDoc[4][kSoHieu], "7");
    EXPECT_EQ(t.thepDoc[4][kDuongKinh], "16");
    // One bar goes without its mirrors, and the rows after it are numbered anew, so the last of
    // the four reads 4.
    t.hangChonDoc = 1;
    t.xoa();
    EXPECT_EQ(t.thepDoc.size(), 4u);
    EXPECT_EQ(t.thepDoc[3][kSTT], "4");
}

TEST_F(TietDienCotTest, GridChangesAndRoundRegeneration) {
    TietDienCot t = moTrong();
    EXPECT_FALSE(t.canHoiXoaThep());
    t.nhapThepDoc(35, 35);
    EXPECT_TRUE(t.canHoiXoaThep());
    t.xoaHetThep();
    EXPECT_FALSE(t.thepDocBat);
    EXPECT_EQ(t.thepDai.size(), 1u);
    EXPECT_FALSE(t.canHoiXoaThep());
    EXPECT_FALSE(t.choPhepKieuBoTri(1) && moTrong(2).choPhepKieuBoTri(1));
    EXPECT_TRUE(moTrong(1).choPhepKieuBoTri(1));

    KmcThepCot s;
    s.bmc = 400;
    TietDienCot r;
    r.mo(s, 1, 2);
    r.thongSo.soHieu = "3";
    // Changing the count builds the whole ring again: positions 1 to 10 in column 0, with marks
    // alternating between the given one and the next, 3, 4, 3, 4.
    r.doiSoThanhTron(10);
    ASSERT_EQ(r.thepDoc.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(r.thepDoc[i][kSoHieu], i % 2 == 0 ? "3" : "4");
        EXPECT_EQ(r.thepDoc[i][kHang], std::to_string(i + 1));
        EXPECT_EQ(r.thepDoc[i][kCot], "0");
    }
    ASSERT_EQ(r.thepDai.size(), 1u);
    EXPECT_EQ(r.thepDai[0][kDaiKieu], "Tròn");
    const KmcThepCot m = r.ketQua();
    EXPECT_EQ(m.slth, 0);
    EXPECT_EQ(m.sltb, 0);
    EXPECT_EQ(m.al, 0);
    EXPECT_EQ(m.kbt, 2);
    EXPECT_EQ(m.sthep, 10);
    EXPECT_EQ(m.Thep[3].idh, 3);
    ASSERT_EQ(m.sltd, 1);
    EXPECT_EQ(m.Thepdai[1].kieu, 2);
}

TEST_F(TietDienCotTest, WriteBackParametersRoundTripAndOtherStoreys) {
    KmcThepCot s;
    s.hmc = 500;
    s.bmc = 400;
    s.a = 25;
    TietDienCot t;
    t.mo(s, 1, 2);
    t.thongSo.kieuBoTri = 2;
    t.thongSo.slth = 4;
    // Matches four rows over the height of 500: (500 − 2 · (25 + 15)) / 3 = 140.
    EXPECT_EQ(t.ketQua().al, 140);
    t.thongSo.slth = 200;
    t.thongSo.a = 0;
    t.thongSo.kieuBoTri = 2;
    EXPECT_LE(t.ketQua().al, 255);

    // Picks, written back and opened again, give the same section.
    TietDienCot u = moTrong();
    u.nhapThepDoc(35, 35);
    u.nhapThepDoc(250, 35);
    u.chonCheDo(true);
    u.thongSo.kieuDai = 1;
    u.nhapThepDai({{250, 20}, {250, 480}});
    const KmcThepCot first = u.ketQua();
    EXPECT_EQ(first.sthep, 6);
    TietDienCot v;
    v.mo(first, 1, 2);
    EXPECT_EQ(v.thepDoc.size(), 6u);
    // The whole section is compared, so any field lost between writing and opening fails here.
    EXPECT_EQ(v.ketQua(), first);

    KCOT cot;
    cot.MCthep.resize(4);
    cot.MCthep[2].bmc = 300;
    cot.MCthep[2].hmc = 300;
    // A value unlike the written section's, to show that eh is left alone in another storey while
    // eb and kbt are passed on. The bars stay with the storey that was edited.
    cot.MCthep[2].eh = 7;
    const KCOT truoc = cot;
    TietDienCot::ghiLai(cot, 1, first);
    EXPECT_EQ(cot.MCthep[1], first);
    EXPECT_EQ(cot.MCthep[0], truoc.MCthep[0]);
    EXPECT_EQ(cot.MCthep[3], truoc.MCthep[3]);
    EXPECT_EQ(cot.MCthep[2].eb, first.eb);
    EXPECT_EQ(cot.MCthep[2].eh, 7);
    EXPECT_EQ(cot.MCthep[2].kbt, first.kbt);
    EXPECT_EQ(cot.MCthep[2].sthep, 0);
}

} // namespace
} // namespace kp::reinforcement
