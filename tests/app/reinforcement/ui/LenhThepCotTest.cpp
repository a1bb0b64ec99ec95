// The column commands as the main window calls them, on a small project built here: two storeys, three column
// stacks (C1 and C2 rectangular, C3 round) with required areas and no bars, C1's two members selected. Each
// command is run with its dialog answered through the modal hook; OK changes the project as described,
// Cancel leaves it equal to what it was.

#include "app/reinforcement/ui/LenhThepCot.h"

#include "app/reinforcement/ui/TFormCanChinhCot.h"
#include "drawing/Norvikcad.h"
#include "drawing/arrangement/BarArea.h"
#include "platform/ui/RecordingNotifier.h"
#include "tests/app/input/DialogTestSupport.h"
#include "tests/app/reinforcement/ColumnRecords.h"

#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <string>

namespace kp {
namespace {

using input::test::child;
using input::test::click;
using input::test::onModal;

KmcThepCot matCat(double b, double h, double dt) {
    KmcThepCot m;
    m.bmc = b;
    m.hmc = h;
    m.a = 25;
    m.DTThepMax = {dt, dt, dt / 2, dt / 2};
    return m;
}

class LenhThepCotTest : public ::testing::Test {
protected:
    void SetUp() override {
        input::test::ensureApplication();
        norvikcad::StartDtDrawDll(state);
        KDuLieuCot& dl = project.DuLieuCot;
        test::datCotHaiTang(dl, 3, Ktang{"Tầng 1", 1, 3600}, Ktang{"Tầng 2", 1, 3300}, matCat(300, 500, 1200),
                            matCat(300, 400, 800));
        dl.mtcot[3].MCthep[1] = matCat(400, 0, 1000);
        dl.mtcot[3].MCthep[2] = matCat(400, 0, 1000);
        for (const char* ten : {"C1", "C2", "C3"}) {
            TNhomCot n;
            n.Ten = ten;
            project.groups.DsNhomCot.push_back(n);
        }
        for (int i = 1; i <= 6; ++i) {
            TGraphLine t;
            t.Ten = i;
            t.Parallel = 3;
            t.TenNhomCot = "C" + std::to_string((i - 1) % 3 + 1);
            t.TD = "C30X50";
            t.select = t.TenNhomCot == "C1";
            project.model.MangThanh.push_back(t);
        }
        TTietDien td;
        td.TenTietDien = "C30x50";
        project.model.DsTietDien = {td};
        project.CongTrinh.DVMoiDai = "MM";
        project.HS.HSmm = 1;
    }

    static int soThanh(const KDuLieuCot& dl, int cot) {
        int n = 0;
        for (const KmcThepCot& m : dl.mtcot[static_cast<size_t>(cot)].MCthep) n += oneBasedCount(m.Thep);
        return n;
    }
    cad::DrawingTarget banVe() { return cad::DrawingTarget(sheet); }
    bool coTenCot(const std::string& ten) {
        for (int i = 0; i < sheet.count(); ++i)
            if (const auto* t = sheet.item(i).as<cad::TextData>(); t && t->text.find(ten) != std::string::npos)
                return true;
        return false;
    }

    ProjectTables project;
    drawing::LibraryState state;
    TDLFormTuDongBoTriThepCot nho;
    cad::Document sheet;
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard{rec};
};

TEST_F(LenhThepCotTest, AutomaticArrangementOfTheChosenStacksRenumbersAndRedrawsTheSheet) {
    const ProjectTables truoc = project;
    // Cancel: nothing changes.
    onModal("TFormTuDongBoTriThepCot", [](QDialog* d) { click(d, "Bt_Huybo"); });
    EXPECT_FALSE(moTuDongBoTriThepCot(project, nho, state, "", banVe()));
    EXPECT_EQ(project.DuLieuCot, truoc.DuLieuCot);
    EXPECT_FALSE(project.CongTrinhThayDoi);
    EXPECT_EQ(sheet.count(), 0);

    // Only the selected stack C1 holds "Y": it alone is arranged, with the dialog's parameters.
    onModal("TFormTuDongBoTriThepCot", [](QDialog* d) { click(d, "Bt_DongY"); });
    ASSERT_TRUE(moTuDongBoTriThepCot(project, nho, state, "", banVe()));
    EXPECT_TRUE(project.CongTrinhThayDoi);
    EXPECT_GT(soThanh(project.DuLieuCot, 1), 0);
    EXPECT_EQ(soThanh(project.DuLieuCot, 2), 0);
    EXPECT_EQ(project.DuLieuCot.mtcot[1].ThongSoThietKe.DKThepMax, 28);
    EXPECT_EQ(project.DuLieuCot.mtcot[1].ThongSoThietKe.UDai, 150);
    // Marks from 1 in one sequence.
    EXPECT_EQ(project.DuLieuCot.mtcot[1].MCthep[1].Thep[1].shi, 1);
    EXPECT_TRUE(coTenCot("C1"));
    EXPECT_TRUE(coTenCot("C3"));
}

TEST_F(LenhThepCotTest, ArrangingSeveralStacksNumbersTheirMarksInOneSequence) {
    ASSERT_EQ(tuDongBoTriCacCot(state, project.DuLieuCot, {"c2", "C1", "X9"}, nho), 2);
    int lonNhatC1 = 0, nhoNhatC2 = 1 << 20, lonNhatC2 = 0;
    for (const KmcThepCot& m : project.DuLieuCot.mtcot[1].MCthep)
        for (size_t i = 1; i < m.Thep.size(); ++i) lonNhatC1 = std::max(lonNhatC1, m.Thep[i].shi);
    for (const KmcThepCot& m : project.DuLieuCot.mtcot[2].MCthep)
        for (size_t i = 1; i < m.Thep.size(); ++i) {
            nhoNhatC2 = std::min(nhoNhatC2, m.Thep[i].shi);
            lonNhatC2 = std::max(lonNhatC2, m.Thep[i].shi);
        }
    EXPECT_GT(lonNhatC1, 0);
    EXPECT_GT(nhoNhatC2, lonNhatC1); // C1 first, C2 continues its sequence
    EXPECT_EQ(soThanh(project.DuLieuCot, 3), 0);
}

// Forty stacks of 300 x 300 asked for far more steel than bars of 28 give: the command names every one of them,
// with its storey, in one message at its end, under "Cần tăng đường kính thép lớn nhất!"; a cancel before the end
// shows none.
TEST_F(LenhThepCotTest, ArrangingManyStacksThatNeedALargerDiameterGivesOneMessageNamingThem) {
    constexpr int kCot = 40;
    KDuLieuCot& dl = project.DuLieuCot;
    test::datCotHaiTang(dl, kCot, Ktang{"Tầng 1", 1, 3600}, Ktang{"Tầng 2", 1, 3300}, matCat(300, 300, 9000),
                        matCat(300, 300, 9000));
    std::vector<std::string> ten;
    for (int c = 1; c <= kCot; ++c) ten.push_back("C" + std::to_string(c));
    const KDuLieuCot truoc = dl;
    ASSERT_EQ(tuDongBoTriCacCot(state, dl, ten, nho), kCot);
    ASSERT_EQ(rec.messages().size(), 1u);
    const std::string& tb = rec.messages().front().text;
    EXPECT_EQ(tb.rfind("Cần tăng đường kính thép lớn nhất!", 0), 0u) << tb;
    const std::string phanDau = tb.substr(0, tb.find("\n\n")) + "\n";
    for (int c = 1; c <= kCot; ++c)
        for (const char* tang : {"Tầng 1", "Tầng 2"})
            EXPECT_NE(phanDau.find("\nC" + std::to_string(c) + " - " + tang + "\n"), std::string::npos)
                << "C" << c << " - " << tang << "\n" << tb;

    // Cancelled after ten stacks: no message.
    dl = truoc;
    struct DungSauMuoi final : ui::Progress {
        long long buoc = 0;
        void begin(const std::string&, long long) override {}
        void step(long long b) override { buoc = b; }
        void text(const std::string&) override {}
        void end() override {}
        bool cancelled() const override { return buoc > 10; }
    } dung;
    EXPECT_EQ(tuDongBoTriCacCot(state, dl, ten, nho, &dung), 10);
    EXPECT_EQ(rec.messages().size(), 1u);
}

// The least clear gap between the bars of each face of a rectangular section arranged round its perimeter, less
// the larger of the bar and 50 mm (the code's least gap for bars cast standing), measured inside the stirrups:
// the side less the cover and the stirrup on both sides, the bars of a face spread evenly over it.
double khoangHoConThieu(const KmcThepCot& m) {
    int dai = 0;
    for (size_t i = 1; i < m.Thepdai.size(); ++i)
        dai = std::max(dai, m.Thepdai[i].dk);
    double kem = 1e9;
    for (const bool hang : {true, false})
        for (const int so : {1, static_cast<int>(hang ? m.slth : m.sltb)}) {
            int n = 0, d = 0;
            double tong = 0;
            for (size_t i = 1; i < m.Thep.size(); ++i)
                if ((hang ? m.Thep[i].idh : m.Thep[i].idc) == so) {
                    ++n;
                    tong += m.Thep[i].dk;
                    d = std::max(d, m.Thep[i].dk);
                }
            const double canh = hang ? m.bmc : m.hmc;
            if (n >= 2)
                kem = std::min(kem, (canh - 2.0 * m.a - 2.0 * dai - tong) / (n - 1) - std::max(50, d));
        }
    return kem;
}

// "Tự động bố trí thép cột" with the dialog's values on the sections that stood too close: a 220 x 220 column
// with 40 mm bars and a 250 x 250 column with the dialog's defaults. Every face keeps its clear gap, or the
// message names the section with its gap.
TEST_F(LenhThepCotTest, TheCommandKeepsTheClearGapOfColumnBars) {
    struct Case {
        double canh, yeuCau;
        int dMax, dMin;
    };
    for (const Case c :
         {Case{220, 1500, 40, 40}, Case{220, 400, 40, 40}, Case{250, 800, 28, 16}, Case{250, 1400, 28, 16}}) {
        SCOPED_TRACE(std::to_string(c.canh) + " " + std::to_string(c.yeuCau));
        KDuLieuCot& dl = project.DuLieuCot;
        dl.mtcot[1].MCthep[1] = matCat(c.canh, c.canh, c.yeuCau);
        dl.mtcot[1].MCthep[2] = matCat(c.canh, c.canh, c.yeuCau);
        TDLFormTuDongBoTriThepCot hop;
        hop.CbDKMax = c.dMax;
        hop.CbDKMin = c.dMin;
        rec.clear();
        ASSERT_EQ(tuDongBoTriCacCot(state, dl, {"C1"}, hop), 1);
        const std::string tb = rec.messages().empty() ? "" : rec.messages().back().text;
        for (int k = 1; k <= 2; ++k) {
            const KmcThepCot& m = dl.mtcot[1].MCthep[static_cast<size_t>(k)];
            ASSERT_GT(oneBasedCount(m.Thep), 0);
            const std::string ten = "C1 - Tầng " + std::to_string(k) + ", cạnh";
            const std::size_t o = tb.find(ten);
            const bool daNeu = o != std::string::npos &&
                               tb.substr(o, tb.find('\n', o) - o).find("khoảng hở giữa các thanh") != std::string::npos;
            EXPECT_EQ(daNeu, khoangHoConThieu(m) < -0.05) << khoangHoConThieu(m) << "\n" << tb;
        }
    }
}

// 16 mm as both limits on an overloaded 300 x 500 column (40,000 mm2 a face, twenty times past what a face of
// 16 mm bars holds) that an earlier run of the command gave bars of 28: no bar of another diameter stays, and
// the message quotes the bars this run placed.
TEST_F(LenhThepCotTest, AnOverloadedColumnArrangedWithSixteensKeepsNoEarlierBar) {
    KDuLieuCot& dl = project.DuLieuCot;
    dl.mtcot[1].MCthep[1] = matCat(300, 500, 2200);
    ASSERT_EQ(tuDongBoTriCacCot(state, dl, {"C1"}, nho), 1);
    bool co28 = false;
    for (size_t i = 1; i < dl.mtcot[1].MCthep[1].Thep.size(); ++i)
        co28 = co28 || dl.mtcot[1].MCthep[1].Thep[i].dk == 28;
    ASSERT_TRUE(co28);
    dl.mtcot[1].MCthep[1].DTThepMax = {40000, 40000, 40000, 40000};
    TDLFormTuDongBoTriThepCot hop;
    hop.CbDKMax = 16;
    hop.CbDKMin = 16;
    rec.clear();
    ASSERT_EQ(tuDongBoTriCacCot(state, dl, {"C1"}, hop), 1);
    const KmcThepCot& m = dl.mtcot[1].MCthep[1];
    ASSERT_GT(oneBasedCount(m.Thep), 0);
    double duoi = 0;
    for (size_t i = 1; i < m.Thep.size(); ++i) {
        EXPECT_EQ(m.Thep[i].dk, 16) << i;
        if (m.Thep[i].idh == 1)
            duoi += drawing::barArea(m.Thep[i].dk);
    }
    ASSERT_FALSE(rec.messages().empty());
    const std::string& tb = rec.messages().back().text;
    EXPECT_EQ(tb.rfind("Cần tăng đường kính thép lớn nhất!\nC1 - Tầng 1\n", 0), 0u) << tb;
    const long long boTri = std::llround(duoi);
    EXPECT_NE(tb.find("C1 - Tầng 1, cạnh dưới (phương 3): thiếu " + std::to_string(40000 - boTri) +
                      " mm2 (yêu cầu 40000, bố trí " + std::to_string(boTri) + ")"),
              std::string::npos)
        << tb;
}

TEST_F(LenhThepCotTest, AlignmentWritesTheSelectedColumnsOnOkOnly) {
    onModal("TFormCanChinhCot", [](QDialog* d) {
        child<QRadioButton>(d, "RadCanMepTrai")->setChecked(true);
        click(d, "Bt_Huybo");
    });
    EXPECT_FALSE(moCanChinhCot(project));
    for (const TGraphLine& t : project.model.MangThanh) EXPECT_EQ(t.LechTKTB, 0) << t.Ten;
    EXPECT_FALSE(project.CongTrinhThayDoi);
    onModal("TFormCanChinhCot", [](QDialog* d) {
        child<QRadioButton>(d, "RadCanMepTrai")->setChecked(true);
        click(d, "Bt_DongY");
    });
    ASSERT_TRUE(moCanChinhCot(project));
    EXPECT_TRUE(project.CongTrinhThayDoi);
    for (const TGraphLine& t : project.model.MangThanh) {
        EXPECT_EQ(t.LechTKTB, t.select ? MaCanMepTruoc : 0) << t.Ten;
        EXPECT_EQ(t.CanMatDam, t.select ? MaDungTam : 0) << t.Ten;
    }
}

TEST_F(LenhThepCotTest, SteelEntryReplacesTheColumnDataOnOkAndKeepsItOnCancel) {
    const KDuLieuCot truoc = project.DuLieuCot;
    // An arrangement inside the dialog, then Cancel: the project's column data stay as they were.
    rec.scriptAnswer(ui::Answer::Yes);
    onModal("TFormNhapThepCot", [](QDialog* d) {
        click(d, "BitBtn1");
        click(d, "BtnHuy");
    });
    EXPECT_FALSE(moNhapThepCot(project, state, banVe()));
    EXPECT_EQ(project.DuLieuCot, truoc);
    EXPECT_FALSE(project.CongTrinhThayDoi);
    EXPECT_EQ(sheet.count(), 0);
    // The same and OK: the arranged stack is the project's, and the sheet is drawn.
    rec.scriptAnswer(ui::Answer::Yes);
    onModal("TFormNhapThepCot", [](QDialog* d) {
        click(d, "BitBtn1");
        click(d, "BtnOK");
    });
    ASSERT_TRUE(moNhapThepCot(project, state, banVe()));
    EXPECT_TRUE(project.CongTrinhThayDoi);
    EXPECT_GT(soThanh(project.DuLieuCot, 1), 0);
    EXPECT_EQ(soThanh(project.DuLieuCot, 2), 0);
    EXPECT_TRUE(coTenCot("C2"));
    // The group of the selected columns is the one shown.
    EXPECT_TRUE(project.groups.DsNhomCot[0].HienThi);
    EXPECT_FALSE(project.groups.DsNhomCot[1].HienThi);
}

} // namespace
} // namespace kp
