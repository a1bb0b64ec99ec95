// The drawing modes of the structural plan export on a frame built in code: the progress of each plan, the
// steps left out when the plan display option hides columns and names, the figures of each plan, and a plan
// drawn twice; the labels of a harsh plan clear of its lines and texts.

#include "drawing/Norvikcad.h"
#include "platform/cad/model/DrawingTarget.h"
#include "platform/ui/RecordingNotifier.h"
#include "platform/ui/Termination.h"
#include "tests/drawing/TextOverlaps.h"
#include "tests/drawing/services/FrameModel.h"

#ifdef KP_WITH_RENDER
#include "platform/cad/render/Export.h"
#include <QGuiApplication>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kp::drawing {
namespace {

using ui::ProgressEvent;

struct PlanModesTest : ::testing::Test {
    LibraryState state;
    cad::Document doc;
    cad::DrawingTarget target{doc};
    ui::RecordingNotifier messages;
    ui::ScopedNotifier guard{messages};
    ui::RecordingProgress progress;
    KArrDamLT Dam;
    KDuLieuCot Cot;
    testing::FrameModel frame = testing::makeFrame(2, 1, 2, 6.0, 5.0, 3.3);

    // The plan of the storey at 3.3 m taken in for `mode` (2: strip footings).
    void takeIn(std::uint8_t mode) {
        ASSERT_TRUE(norvikcad::DocDuLieuTuZRM(state, frame.members, frame.nodes, frame.shells, frame.slabSections,
                                              frame.xAxes, frame.yAxes, frame.storeys, frame.sections, 1, mode, 1000,
                                              250, frame.groups));
    }
    bool run(std::uint8_t mode) {
        progress = ui::RecordingProgress{};
        return norvikcad::VeMBKC(state, target, 1, mode, 0, "/no/such/database", Dam, Cot, &progress);
    }
    int tagged(const std::string& tag) const {
        int n = 0;
        for (int i = 0; i < doc.count(); ++i) n += doc.item(i).xdata.find(tag) != nullptr;
        return n;
    }
    int count(cad::EntityKind kind, const std::string& layer) const {
        int n = 0;
        for (int i = 0; i < doc.count(); ++i) n += doc.item(i).kind() == kind && doc.item(i).layer == layer;
        return n;
    }
    const cad::TextData* title() const {
        for (int i = 0; i < doc.count(); ++i)
            if (const auto* t = doc.item(i).as<cad::TextData>(); t && t->text.rfind("%%u", 0) == 0) return t;
        return nullptr;
    }
    // Figures by layer and kind.
    std::map<std::string, int> figures() const {
        std::map<std::string, int> m;
        for (int i = 0; i < doc.count(); ++i)
            ++m[doc.item(i).layer + "." + std::string(doc.item(i).kindName())];
        return m;
    }
};

// A harsh plan: unequal bays both ways, a short one of `shortBay` metres along x and one of 1.5 m along y, a
// beam across a bay at a slant, a round column and wide ones, long beam names. With `notch` the plan is an L:
// the corner bay between axes 4-5 and C-D is left out (no slanted beam, no column at 5-D), the grid still
// spanning the whole box.
testing::FrameModel harshFrame(double shortBay, bool notch = false) {
    testing::FrameModel f;
    f.section("D22x50", 0.22, 0.5);
    f.section("D30x70", 0.3, 0.7);
    f.section("C30x30", 0.3, 0.3);
    f.section("C60x40", 0.4, 0.6);
    f.section("T50", 0.5, 0.5, true);
    const std::vector<double> X = {0, 7.5, 7.5 + shortBay, 10.5 + shortBay, 17.7 + shortBay};
    const std::vector<double> Y = {0, 1.5, 7.5, 12};
    for (std::size_t i = 0; i < X.size(); ++i) f.axis(f.xAxes, std::to_string(i + 1), X[i]);
    for (std::size_t j = 0; j < Y.size(); ++j) f.axis(f.yAxes, std::string(1, static_cast<char>('A' + j)), Y[j]);
    f.storey("Tầng 1", 0);
    f.storey("Tầng 2", 3.6);
    std::vector<std::vector<int>> top(X.size(), std::vector<int>(Y.size()));
    for (std::size_t j = 0; j < Y.size(); ++j)
        for (std::size_t i = 0; i < X.size(); ++i) {
            if (notch && i == 4 && j == 3) continue;
            const int a = f.node(X[i], Y[j], 0);
            top[i][j] = f.node(X[i], Y[j], 3.6);
            const std::string sec = (i == 2 && j == 2) ? "T50" : (i == 1 || j == 1) ? "C60x40" : "C30x30";
            const std::string name = "C" + std::to_string(i + 1) + "-" + std::string(1, static_cast<char>('A' + j));
            f.member(a, top[i][j], 3, sec, name);
        }
    for (std::size_t j = 0; j < Y.size(); ++j) {
        const std::string name = "DẦM TRỤC " + std::string(1, static_cast<char>('A' + j));
        for (std::size_t i = 0; i + 1 < X.size(); ++i)
            if (!(notch && i == 3 && j == 3))
                f.member(top[i][j], top[i + 1][j], 1, j == 2 ? "D30x70" : "D22x50", name);
    }
    for (std::size_t i = 0; i < X.size(); ++i) {
        const std::string name = "DẦM TRỤC " + std::to_string(i + 1);
        for (std::size_t j = 0; j + 1 < Y.size(); ++j)
            if (!(notch && i == 4 && j == 2)) f.member(top[i][j], top[i][j + 1], 2, "D22x50", name);
    }
    if (!notch) f.member(top[3][2], top[4][3], 0, "D22x50", "DẦM XIÊN");
    return f;
}

void expectProgress(const std::vector<ProgressEvent>& events, const std::string& caption, int maximum,
                    const std::vector<int>& positions) {
    ASSERT_EQ(events.size(), positions.size() + 2);
    EXPECT_EQ(events.front().kind, ProgressEvent::Kind::Begin);
    EXPECT_EQ(events.front().text, caption);
    EXPECT_EQ(events.front().value, maximum);
    for (std::size_t k = 0; k < positions.size(); ++k) {
        EXPECT_EQ(events[k + 1].kind, ProgressEvent::Kind::Step);
        EXPECT_EQ(events[k + 1].value, positions[k]);
    }
    EXPECT_EQ(events.back().kind, ProgressEvent::Kind::End);
}

TEST_F(PlanModesTest, ProgressOfEachPlanShownAndHidden) {
    const struct {
        std::uint8_t mode;
        int show;
        const char* caption;
        int maximum;
        std::vector<int> positions;
    } cases[] = {
        {1, 0, "Đang tiến hành vẽ mặt bằng kết cấu...", 11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {1, 1, "Đang tiến hành vẽ mặt bằng kết cấu...", 11, {1, 2, 3, 4, 5, 6, 7, 10, 11}},
        {2, 0, "Đang tiến hành vẽ mặt bằng móng băng...", 6, {1, 2, 3, 4, 5, 6}},
        {2, 1, "Đang tiến hành vẽ mặt bằng móng băng...", 6, {1, 2, 3, 4, 5, 6}},
        {3, 0, "Đang tiến hành vẽ mặt bằng móng...", 8, {1, 2, 3, 4, 5, 6, 7, 8}},
        {3, 1, "Đang tiến hành vẽ mặt bằng móng...", 8, {1, 2, 3, 4, 6, 7, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.show));
        state = LibraryState{};
        takeIn(c.mode == 2 ? 2 : 1);
        state.CacMatBangKetCau.HienThiMBKC = c.show;
        ASSERT_TRUE(run(c.mode));
        expectProgress(progress.events(), c.caption, c.maximum, c.positions);
        // Columns and beam and column names only when the option shows them.
        const int columns = tagged("Nut truc");
        EXPECT_EQ(columns > 0, c.show == 0);
        EXPECT_EQ(tagged("Ghi ten cot") > 0, c.show == 0 && c.mode == 1);
        EXPECT_EQ(tagged("Ten dam") > 0, c.show == 0 && c.mode == 1);
        if (c.show == 0) {
            EXPECT_EQ(columns, 6);
        }
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(PlanModesTest, FloorPlanDrawnTwiceShowsItsFiguresOnce) {
    takeIn(1);
    ASSERT_TRUE(run(1));
    const auto first = figures();
    ASSERT_NE(title(), nullptr);
    EXPECT_EQ(title()->text, "%%uMẶT BẰNG KẾT CẤU CAO ĐỘ +3.300");
    EXPECT_EQ(count(cad::EntityKind::Line, "Bao"), 2 * 7);
    EXPECT_GT(tagged("TK cau kien"), 0);
    EXPECT_EQ(state.CacMatBangKetCau.MBKC[0].CacNhipDam.CacNhipDamSan.size(), 7u);
    EXPECT_EQ(state.CacMatBangKetCau.MBKC[0].CacOSan.CacOSan.size(), 2u);
    ASSERT_TRUE(run(1));
    EXPECT_EQ(figures(), first);
}

TEST_F(PlanModesTest, FootingPlanHasBeamLabelsAndColumnsWithoutNamesAndNoTableOrHatch) {
    takeIn(1);
    ASSERT_TRUE(run(3));
    ASSERT_NE(title(), nullptr);
    EXPECT_EQ(title()->text, "%%uMẶT BẰNG MÓNG");
    EXPECT_EQ(tagged("Nut truc"), 6);
    EXPECT_EQ(tagged("Ghi ten cot"), 0);
    EXPECT_EQ(tagged("TK cau kien"), 0);
    EXPECT_EQ(count(cad::EntityKind::Hatch, "Bao"), 0);
    EXPECT_TRUE(state.CacMatBangKetCau.MBKC[0].CacOSan.CacOSan.empty());
    // Every beam recognised (two along x over two bays each, three along y) labelled once.
    int labels = 0;
    for (int i = 0; i < doc.count(); ++i)
        if (const auto* t = doc.item(i).as<cad::TextData>(); t && t->text.rfind("D", 0) == 0) ++labels;
    EXPECT_EQ(state.DamLTVe.size(), 5u);
    EXPECT_EQ(labels, 5);
    // The frame box is the extent of the beam outlines.
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (int i = 0; i < doc.count(); ++i) {
        const auto* l = doc.item(i).as<cad::LineData>();
        if (!l || doc.item(i).layer != "Bao") continue;
        for (const cad::Point3& p : {l->start, l->end}) {
            xmin = std::min(xmin, p.x);
            xmax = std::max(xmax, p.x);
            ymin = std::min(ymin, p.y);
            ymax = std::max(ymax, p.y);
        }
    }
    const KhungBao& k = state.KhungBaoMatBang;
    EXPECT_DOUBLE_EQ(k.Xmin, xmin);
    EXPECT_DOUBLE_EQ(k.Xmax, xmax);
    EXPECT_DOUBLE_EQ(k.Ymin, ymin);
    EXPECT_DOUBLE_EQ(k.Ymax, ymax);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(PlanModesTest, StripFootingPlanOutlinesEveryStripWithOneDimension) {
    takeIn(2);
    const KCacNhipDamSan beams = state.CacMatBangKetCau.MBKC[0].CacNhipDam;
    ASSERT_TRUE(run(2));
    const auto& strips = state.CacMatBangKetCau.MBKC[0].CacNhipDamMbang.CacNhipDamMBMBang;
    ASSERT_EQ(strips.size(), 7u);
    int widths = 0;
    for (int i = 0; i < doc.count(); ++i)
        if (const auto* d = doc.item(i).as<cad::DimensionData>(); d && d->style == "DIM") ++widths;
    EXPECT_EQ(widths, 7);
    // Four lines per strip (two faces, two edges), the joins at corners and junctions, the closing lines of
    // no free end (every strip end meets another strip), and the column sections.
    EXPECT_GE(count(cad::EntityKind::Line, "Bao"), 4 * 7);
    EXPECT_EQ(tagged("Nut truc"), 6);
    EXPECT_EQ(tagged("Ghi ten cot"), 0);
    EXPECT_EQ(state.CacMatBangKetCau.MBKC[0].CacNhipDam, beams);
    ASSERT_NE(title(), nullptr);
    EXPECT_EQ(title()->text, "%%uMẶT BẰNG KẾT CẤU CAO ĐỘ +3.300");
}

// A progress that counts the questions whether to stop; at the `signalAt`-th the program is asked to end, as a
// termination signal asks it (the question itself then answers as before the signal).
struct SignalAtQuestion final : ui::Progress {
    long long signalAt = 0;
    mutable long long asked = 0;
    int ended = 0;
    void begin(const std::string&, long long) override {}
    void step(long long) override {}
    void text(const std::string&) override {}
    void end() override { ++ended; }
    bool cancelled() const override {
        if (++asked == signalAt) ui::requestTermination();
        return false;
    }
};

// The footing plan of a 12 x 12 bay frame with a footing at every column (169): it asks whether to stop after
// each footing drawn and each label placed, so that a termination signal that comes among its footings ends it
// at its next question, its progress ended, the drawing reporting that it did not finish (the caller puts back
// what it replaced). The signal is given in a process of its own (the request stays for the process).
TEST_F(PlanModesTest, AFootingPlanEndsAtTheQuestionAfterATerminationSignalAmongItsFootings) {
    frame = testing::makeFrame(12, 12, 2, 6.0, 5.0, 3.3);
    takeIn(1);
    TMongDon_Coc type;
    type.KieuMongDon = true;
    type.Ten = "M1";
    type.XMong = 2000;
    type.YMong = 1600;
    type.CaoMong = 500;
    type.H1 = 300;
    state.MongDon_CocVe = {type};
    for (const KNutGiaoTruc& n : state.CacMatBangKetCau.MBKC[0].CacNutGiaoTruc.CacNutGiaoTruc) {
        TMangMongDon_Coc p;
        p.ToaDoX = n.X;
        p.ToaDoY = n.Y;
        p.KieuMong = "M1";
        p.TenNhom = "@CHUADATTEN";
        p.TenMong = "M-" + n.TenCot;
        state.MangMongDon_CocVe.push_back(p);
    }
    const auto footings = static_cast<long long>(state.MangMongDon_CocVe.size());
    ASSERT_EQ(footings, 169);
    SignalAtQuestion whole;
    ASSERT_TRUE(norvikcad::VeMBKC(state, target, 1, 3, 0, "/no/such/database", Dam, Cot, &whole));
    EXPECT_GE(whole.asked, 8 + 2 * footings) << "two questions a footing at least";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const long long at : {whole.asked / 3, 2 * whole.asked / 3}) {
        SCOPED_TRACE(at);
        EXPECT_EXIT(
            {
                SignalAtQuestion signalled;
                signalled.signalAt = at;
                const bool drawn = norvikcad::VeMBKC(state, target, 1, 3, 0, "/no/such/database", Dam, Cot, &signalled);
                std::exit(!drawn && signalled.asked == at && signalled.ended == 1 ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// A progress that fails at one position; every begin and end recorded.
struct FailingProgress final : ui::Progress {
    long long failAt = 0;
    int begun = 0;
    int ended = 0;
    void begin(const std::string&, long long) override { ++begun; }
    void step(long long position) override {
        if (position == failAt) throw std::runtime_error("bước hỏng");
    }
    void text(const std::string&) override {}
    void end() override { ++ended; }
};

// A failing step ends the progress once and is told.
TEST_F(PlanModesTest, AFailingStepEndsTheProgress) {
    takeIn(1);
    for (std::uint8_t mode : {1, 2, 3}) {
        SCOPED_TRACE(static_cast<int>(mode));
        messages.clear();
        FailingProgress failing;
        failing.failAt = 3;
        EXPECT_FALSE(norvikcad::VeMBKC(state, target, 1, mode, 0, "/no/such/database", Dam, Cot, &failing));
        EXPECT_EQ(failing.begun, 1);
        EXPECT_EQ(failing.ended, 1);
        EXPECT_EQ(messages.count("Có lỗi khi xử lý số liệu bản vẽ: bước hỏng"), 1);
    }
}

// The floor, strip-footing and footing plans of the harsh plan, and of its L-shaped kind, at three text
// heights around the program's 375: no column name's leader crosses a dimension, an axis or an outline (it
// may start on its column's corner), no text is crossed by a line or stands on an outline (a slanted beam's
// name measured along its slant), no two texts cover each other or come within a fifth of a height. The
// strip plan's narrow bay is 1.8 m: the width's text with its clearances needs more than the 0.6 m a 1.2 m
// bay leaves between two strips.
TEST_F(PlanModesTest, LabelsOfAHarshPlanStandClear) {
    struct Case {
        std::uint8_t mode;
        double shortBay;
        bool notch;
        std::uint16_t h;
    };
    std::vector<Case> cases;
    for (const std::uint16_t h : {250, 375, 450})
        for (const bool notch : {false, true})
            for (const std::uint8_t mode : {1, 2, 3}) cases.push_back({mode, mode == 2 ? 1.8 : 1.2, notch, h});
    for (const auto& [mode, shortBay, notch, h] : cases) {
        SCOPED_TRACE(std::to_string(mode) + (notch ? " L, h " : ", h ") + std::to_string(h));
        frame = harshFrame(shortBay, notch);
        state = LibraryState{};
        ASSERT_TRUE(norvikcad::DocDuLieuTuZRM(state, frame.members, frame.nodes, frame.shells, frame.slabSections,
                                              frame.xAxes, frame.yAxes, frame.storeys, frame.sections, 1,
                                              mode == 2 ? 2 : 1, 1000, h, frame.groups));
        ASSERT_TRUE(run(mode));
        // A dimension's text placed beside it is measured as a text of its own, against its own dimension's
        // lines too.
        const cad::Document apart = kp::testing::withDimensionTextsApart(doc);
        std::vector<std::string> faults = kp::testing::leaderCrossings(apart, {"Text"}, {"Dimension", "Axis", "Bao"});
        for (auto& f : kp::testing::textsNearLinesTurned(apart, {"Dimension", "Axis", "Bao", "Text"}, -0.05))
            faults.push_back(std::move(f));
        for (auto& f : kp::testing::textsNearLinesTurned(apart, {"Bao"}, 0.15)) faults.push_back(std::move(f));
        for (auto& f : kp::testing::overlappingTexts(apart)) faults.push_back(std::move(f));
        for (auto& f : kp::testing::textsNearTexts(apart, 0.2)) faults.push_back(std::move(f));
        for (std::size_t i = 0; i < faults.size() && i < 20; ++i) ADD_FAILURE() << faults[i];
        EXPECT_TRUE(faults.empty()) << faults.size() << " labels in the way";
        // Every beam and column still named, once.
        if (mode == 1) {
            EXPECT_EQ(tagged("Ten dam"), static_cast<int>(state.DamLTVe.size()));
            int names = 0;
            for (int i = 0; i < doc.count(); ++i)
                names += doc.item(i).as<cad::TextData>() && doc.item(i).xdata.find("Ghi ten cot");
            EXPECT_EQ(names, notch ? 19 : 20);
        }
#ifdef KP_WITH_RENDER
        if (const char* dir = std::getenv("KP_GRAB_DIR")) {
            int argc = 1;
            char app[] = "test";
            char* argv[] = {app, nullptr};
            QGuiApplication gui(argc, argv);
            cad::savePng(doc,
                         QString::fromUtf8(dir) + "/harsh-plan-" + QString::number(mode) + (notch ? "L-" : "-") +
                             QString::number(h) + ".png",
                         cad::fittedViewport(doc, QSizeF(2400, 1600)));
        }
#endif
    }
}

} // namespace
} // namespace kp::drawing

