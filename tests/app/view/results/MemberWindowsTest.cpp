// The member force windows on the analysed frame and the member information window.

#include "KpBuildPaths.h"
#include "ResultFixture.h"

#include "app/view/results/MemberForceWindows.h"
#include "app/view/results/TFormThongTinThanh.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <charconv>
#include <clocale>

namespace kp::test {
namespace {

// Both fixtures call this, so the application is created on the first call and reused afterwards.
// QApplication keeps references to argc and argv for its whole life, which is why they are static.
// The object is deliberately not owned by a test, because widgets in later tests still need it.
void ensureApp() {
    static int argc = 1;
    static char name[] = "member_windows";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

// Builds the expected label text. std::to_chars ignores the locale, so the separator is a point,
// and the comparison with 0 turns a negative zero into 0.0, giving "0.00" rather than "-0.00".
QString twoDecimals(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v == 0 ? 0.0 : v, std::chars_format::fixed, 2);
    return QString::fromLatin1(buf, static_cast<int>(r.ptr - buf));
}

class MemberForceWindows : public ResultFixture {
protected:
    // Runs before the first fixture object is built, since Qt widgets can't be constructed without
    // an application.
    static void SetUpTestSuite() { ensureApp(); }
    // Index of the beam from node 3 to node 4, split in two elements by the analysis.
    int beam() const {
        // The match depends on direction: a member stored from 4 to 3 isn't found. The result is a
        // 0-based index into MangThanh, or -1 when there is no match.
        for (size_t i = 0; i < pt.model.MangThanh.size(); ++i)
            if (pt.model.MangThanh[i].StartPoint == 3 && pt.model.MangThanh[i].StopPoint == 4) return static_cast<int>(i);
        return -1;
    }
    // Looks a widget up by class and object name, so renaming a widget in a window breaks these
    // tests. A missing widget is recorded as a failure under its name, and the null pointer is
    // still returned.
    template <class W> W* child(QWidget& w, const char* n) {
        W* c = w.findChild<W*>(n);
        EXPECT_NE(c, nullptr) << n;
        return c;
    }
};

// Rebuilds the member's point list from the result blocks, then moves the window's cursor over the
// points and compares the labels with that list.
TEST_F(MemberForceWindows, Q2M3PointsRunOnAndReadOutsEqualTheFile) {
    const int id = beam();
    ASSERT_GE(id, 0);
    std::vector<double> q2, m3, pos;
    double end = 0;
    for (const solver::TNoiluc& b : caseBlocks(1)) {
        if (b.tenMe != id + 1) continue;
        // Positions in a block count from the start of its own element. If the first element ends
        // at 3, position 0 of the second becomes 3, so the joint appears twice in pos.
        const double base = pos.empty() ? 0 : end;
        // The block arrays are read from index 1 to smc, while pos, q2 and m3 are 0-based.
        for (int i = 1; i <= b.smc; ++i) {
            pos.push_back(base + b.vitri[static_cast<size_t>(i)]);
            q2.push_back(b.nlthanh[2][static_cast<size_t>(i)]);
            m3.push_back(b.nlthanh[6][static_cast<size_t>(i)]);
        }
        // Taken after the loop so that base stays the same for all points of one block.
        end = pos.back();
    }
    TFrmNoiLucQ2M3 f(pt, 1000, id, 0, 5);
    EXPECT_EQ(f.windowTitle().toStdString(), "Chi tiết nội lực Q2 và M3 của thanh " + pt.model.MangThanh[static_cast<size_t>(id)].TenTD);
    f.resize(700, 500);
    f.show();
    // Delivers the pending show, resize and paint events before point positions are asked from the
    // paint box.
    QApplication::processEvents();
    ASSERT_EQ(f.sodiem(), static_cast<int>(pos.size()));
    EXPECT_NEAR(pos.back(), 6.0, 1e-3); // the second element runs on from the first
    auto* box = child<HopBieuDo>(f, "PaintBoxQ");
    child<QRadioButton>(f, "GroupCheDoHienThi_0")->setChecked(true);
    for (int i = 1; i <= f.sodiem(); ++i) {
        // Diemve(i) gives the place of point i in the box, and passing it on acts as a cursor move
        // there. The window may settle on another point at nearly the same position, so the labels
        // are checked against the point it reports, not against i.
        f.MakeARubber(box->Diemve(i));
        const int at = box->diemConTro();
        // A repeated position at the element joint reads the first point there.
        EXPECT_EQ(child<QLabel>(f, "LabV2")->text(), twoDecimals(q2[static_cast<size_t>(at - 1)])) << i;
        EXPECT_EQ(child<QLabel>(f, "LabM3")->text(), twoDecimals(m3[static_cast<size_t>(at - 1)])) << i;
        // The chosen point may differ from i, but its position must agree within 0.06.
        EXPECT_NEAR(pos[static_cast<size_t>(at - 1)], pos[static_cast<size_t>(i - 1)], 0.06);
    }
    // "Vị trí lớn nhất": the first point of largest |M3|.
    size_t best = 0;
    // The strict comparison keeps the first of equal magnitudes: for -5, 5 the index stays 0,
    // which is point 1 in the window's 1-based count.
    for (size_t i = 1; i < m3.size(); ++i)
        if (std::fabs(m3[i]) > std::fabs(m3[best])) best = i;
    // Selecting this mode moves the cursor by itself; no MakeARubber call is needed.
    child<QRadioButton>(f, "GroupCheDoHienThi_1")->setChecked(true);
    EXPECT_EQ(box->diemConTro(), static_cast<int>(best) + 1);
    EXPECT_FALSE(child<QLabel>(f, "LBMaxQ")->isVisible());
    EXPECT_FALSE(child<QLabel>(f, "lbGTminQ")->isVisible());
    // The envelope shows the Max / Min captions and the minimum labels.
    child<QComboBox>(f, "CbTruonghoptai")->setCurrentIndex(3);
    // repaint() paints at once instead of queueing, so whatever painting changes is in place
    // before the labels are checked.
    f.repaint();
    EXPECT_TRUE(child<QLabel>(f, "LBMaxQ")->isVisible());
    EXPECT_TRUE(child<QLabel>(f, "LBGtMinM")->isVisible());
    // A picture is saved if the variable is set; the result of the save doesn't affect the test.
    if (const char* dir = std::getenv("KP_GRAB_DIR"))
        f.grab().save(QString::fromLocal8Bit(dir) + "/TFrmNoiLucQ2M3.png");
    // Going back from the envelope to a single case must hide the captions again.
    child<QComboBox>(f, "CbTruonghoptai")->setCurrentIndex(1);
    f.repaint();
    EXPECT_FALSE(child<QLabel>(f, "LBMaxQ")->isVisible());
    EXPECT_TRUE(notifier.messages().empty());
}

TEST_F(MemberForceWindows, OtherComponentWindowAndMissingFile) {
    const int id = beam();
    TFrmNoiLucKhac f(pt, 1000, id, 3, 0);
    EXPECT_EQ(f.windowTitle().toStdString(), "Chi tiết Lực dọc N của thanh " + pt.model.MangThanh[static_cast<size_t>(id)].TenTD);
    f.resize(500, 300);
    f.show();
    QApplication::processEvents();
    EXPECT_GT(f.sodiem(), 0);
    EXPECT_TRUE(child<QLabel>(f, "lbGtMin")->isVisible());
    f.MakeARubber(child<HopBieuDo>(f, "PaintBoxQ")->Diemve(1));
    EXPECT_EQ(child<QLabel>(f, "lbVitri")->text(), "0.000");
    if (const char* dir = std::getenv("KP_GRAB_DIR"))
        f.grab().save(QString::fromLocal8Bit(dir) + "/TFrmNoiLucKhac.png");

    // The path is changed after f has been built from the existing results, so the missing file
    // concerns g alone.
    pt.CongTrinh.TepVesk = analysedFrame().dir + "/KhongCo.tzk";
    TFrmNoiLucKhac g(pt, 1000, id, 0, 0);
    // The message comes from the constructor, as g is never shown. The exact count also proves
    // that f reported nothing, and the assert guards the indexing below.
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].text,
              "Tệp tin nội lực không tồn tại! Vui lòng tính toán trước khi xem thông tin chi tiết nội lực thanh!");
    EXPECT_EQ(notifier.messages()[0].kind, ui::MessageKind::Error);
    // The window is still constructed after the error, with no points.
    EXPECT_EQ(g.sodiem(), 0);
}

// --- member information

class MemberInformation : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureApp(); }
    // Builds three nodes and three members: a beam of length 6 along X, a column of 3.6 along Z
    // and an inclined member between their far ends.
    MemberInformation() {
        pt.CongTrinh.DVMoiLuc = "T";
        pt.CongTrinh.DVMoiDai = "m";
        Model& m = pt.model;
        KTang a, b;
        a.TenTang = "Base";
        b.TenTang = "Tầng 1";
        // Equal to the z of node 3, which places the column's end node on this storey.
        b.ToaDo = 3.6;
        m.MangTang = {a, b};
        T3DPoint n1, n2, n3;
        n1.Ten = 1;
        n2.Ten = 2;
        n2.x = 6;
        n3.Ten = 3;
        n3.z = 3.6;
        m.MangNut = {n1, n2, n3};
        TGraphLine beam;
        beam.Ten = 1;
        beam.TenTD = "D1";
        beam.StartPoint = 1;
        beam.StopPoint = 2;
        beam.Parallel = 1;
        beam.TD = "d22x50";
        beam.SoMC = 3;
        beam.beta = 12.5;
        // One entry per load case, in step with DsTruongHopTai below.
        beam.TT.resize(3);
        beam.TT[0].SoTTT = 4;
        // Loads are stored from index 1 as a kind followed by position and value pairs. Positions
        // are fractions of the length: 0.25 of 6 is listed as 1.5m.
        beam.TT[0].Tai[1] = TTaiThanh{2, 0.25, -1.25, 0, 0, 0, 0, 0, 0};
        // The first two pairs are zero and give no row, yet the third keeps its number: "Lực điểm
        // 3-P1" at 0.5 of 6, which is 3m.
        beam.TT[0].Tai[2] = TTaiThanh{1, 0, 0, 0, 0, 0.5, 2, 0, 0};
        // Kinds 13 and 21 have values well above zero, but the expected rows contain nothing for
        // them.
        beam.TT[0].Tai[3] = TTaiThanh{13, 0, 1, 1, 1, 0, 0, 0, 0};
        beam.TT[0].Tai[4] = TTaiThanh{21, 0, 1, 1, 1, 0, 0, 0, 0};
        beam.TT[1].SoTTT = 1;
        // Too small to be listed, so case "HT" shows its title row alone. The third case has no
        // loads set and gets no title.
        beam.TT[1].Tai[1] = TTaiThanh{20, 0, 0.0005, 1, 0, 0, 0, 0, 0};
        // Copied once the loads are filled in, so the column and the inclined member carry the
        // same loads as the beam.
        TGraphLine column = beam;
        column.Ten = 2;
        column.StopPoint = 3;
        column.Parallel = 3;
        TGraphLine inclined = beam;
        inclined.StartPoint = 2;
        inclined.StopPoint = 3;
        inclined.Parallel = 0;
        m.MangThanh = {beam, column, inclined};
        TTietDien td;
        td.TenTietDien = "D22x50";
        td.Kieuthietke = "DAM1";
        m.DsTietDien = {td};
        m.DsTruongHopTai.resize(3);
        m.DsTruongHopTai[0].Tentai = "TT";
        m.DsTruongHopTai[1].Tentai = "HT";
        m.DsTruongHopTai[2].Tentai = "GX";
    }
    // Starts at row 1 to leave out the grid's heading row. Both cells of a row must hold an item,
    // because their text is read directly.
    std::vector<std::pair<std::string, std::string>> rows(QWidget& w, const char* grid) {
        auto* g = w.findChild<QTableWidget*>(grid);
        std::vector<std::pair<std::string, std::string>> out;
        for (int r = 1; r < g->rowCount(); ++r)
            out.push_back({g->item(r, 0)->text().toStdString(), g->item(r, 1)->text().toStdString()});
        return out;
    }
    ProjectTables pt;
};

TEST_F(MemberInformation, LoadsGeometryAndKind) {
    TFormThongTinThanh f(pt, 0);
    EXPECT_EQ(f.windowTitle(), "Thông tin phần tử thanh");
    EXPECT_EQ(f.findChild<QLineEdit*>("TxtTenThanh")->text(), "D1");
    EXPECT_EQ(f.findChild<QLineEdit*>("TxtLoaiThanh")->text(), "Dầm");
    EXPECT_EQ(f.findChild<QLineEdit*>("TxtKieuTK")->text(), "DAM1"); // section found whatever its letter case
    EXPECT_EQ(f.findChild<QLineEdit*>("TxtTang")->text(), "Base");
    const auto tt = rows(f, "GridTT");
    const std::vector<std::pair<std::string, std::string>> want = {
        {"Tên tải", "TT"}, {"Lực điểm 1-P2", "-1.25T, vị trí 1.5m"}, {"Lực điểm 3-P1", "2T, vị trí 3m"}, {"Tên tải", "HT"}};
    EXPECT_EQ(tt, want);
    const auto hh = rows(f, "GridHH");
    ASSERT_EQ(hh.size(), 11u);
    EXPECT_EQ(hh[0], (std::pair<std::string, std::string>{"Chiều dài", "6"}));
    EXPECT_EQ(hh[6], (std::pair<std::string, std::string>{"Nút cuối", "2"}));
    const auto sl = rows(f, "GridSLTK");
    EXPECT_EQ(sl[2].second, "12.5");
    if (const char* dir = std::getenv("KP_GRAB_DIR"))
        f.grab().save(QString::fromLocal8Bit(dir) + "/TFormThongTinThanh.png");

    TFormThongTinThanh c(pt, 1);
    EXPECT_EQ(c.findChild<QLineEdit*>("TxtLoaiThanh")->text(), "Cột");
    EXPECT_EQ(c.findChild<QLineEdit*>("TxtTang")->text(), "Tầng 1"); // the storey of the end node
    // Parallel is 0 here, and a member that follows no axis is still named as a beam.
    TFormThongTinThanh i(pt, 2);
    EXPECT_EQ(i.findChild<QLineEdit*>("TxtLoaiThanh")->text(), "Dầm");
}

TEST_F(MemberInformation, DistributedLoadsListEveryBreakPointPerLengthAndMomentsInForceTimesLength) {
    pt.CongTrinh.DVMoiLuc = "Ton";
    // The third case, "GX", is filled in here; the loads of the first two stay as the fixture set
    // them.
    TTThanh& tt = pt.model.MangThanh[0].TT[2];
    tt.SoTTT = 5;
    // The sample's beam load: four break points along the whole span.
    tt.Tai[1] = TTaiThanh{20, 0, -1.2, 1.0 / 3, -1.2, 2.0 / 3, -1.2, 1, -1.2};
    // A triangle over the first half: its zero end is listed, the unused points after it are not.
    tt.Tai[2] = TTaiThanh{16, 0, 2, 0.5, 0, 0, 0, 0, 0};
    // Three points: the middle one is point 2.
    tt.Tai[3] = TTaiThanh{18, 0.25, 1, 0.5, 3, 1, 1, 0, 0};
    // A moment at a point is force times length, hence "Ton.m" where the distributed loads have
    // "Ton/m"; 0.5 of 6 gives 3m.
    tt.Tai[4] = TTaiThanh{6, 0.5, 2.5, 0, 0, 0, 0, 0, 0};
    tt.Tai[5] = TTaiThanh{19, 0, 0.0005, 0.5, 0, 1, 0.0002, 0, 0}; // nothing above 0.001: no rows
    TFormThongTinThanh f(pt, 0);
    const auto tt2 = rows(f, "GridTT");
    const std::vector<std::pair<std::string, std::string>> want = {
        {"Tên tải", "GX"},
        {"Điểm bắt đầu-PZ", "-1.2Ton/m, vị trí 0m"},
        {"Điểm 2-PZ", "-1.2Ton/m, vị trí 2m"},
        {"Điểm 3-PZ", "-1.2Ton/m, vị trí 4m"},
        {"Điểm kết thúc-PZ", "-1.2Ton/m, vị trí 6m"},
        {"Điểm bắt đầu-P2", "2Ton/m, vị trí 0m"},
        {"Điểm kết thúc-P2", "0Ton/m, vị trí 3m"},
        {"Điểm bắt đầu-PX", "1Ton/m, vị trí 1.5m"},
        {"Điểm 2-PX", "3Ton/m, vị trí 3m"},
        {"Điểm kết thúc-PX", "1Ton/m, vị trí 6m"},
        {"Momen điểm 1-P3", "2.5Ton.m, vị trí 3m"}};
    // Without this the iterator arithmetic below would step before the beginning of a shorter
    // list.
    ASSERT_GE(tt2.size(), want.size());
    // Compares the tail only, as the rows of the earlier cases come first.
    EXPECT_EQ(std::vector(tt2.end() - static_cast<std::ptrdiff_t>(want.size()), tt2.end()), want);
    // The rows have already been read; the tab is changed for the picture.
    f.findChild<QTabWidget*>("PageThongSo")->setCurrentIndex(2);
    if (const char* dir = std::getenv("KP_GRAB_DIR"))
        f.grab().save(QString::fromLocal8Bit(dir) + "/TFormThongTinThanh-TaiTrong.png");
}

TEST_F(MemberInformation, NumbersUseAPointUnderADecimalCommaLocale) {
    // Lengthens the beam to 6.25, so the load at 0.25 falls on 1.5625 and both expected texts need
    // decimals.
    pt.model.MangNut[1].x = 6.25;
    // A null argument only queries the locale. The returned text may be overwritten by the next
    // setlocale call, so it is copied first.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    // Without such a locale installed the check still holds under the current one.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    TFormThongTinThanh f(pt, 0);
    // The locale belongs to the whole process, so it is restored as soon as the constructor has
    // written the texts.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(rows(f, "GridHH")[0].second, "6.25");
    EXPECT_EQ(rows(f, "GridTT")[1].second, "-1.25T, vị trí 1.562m"); // 1.5625 rounded half to even
}

} // namespace
} // namespace kp::test
