// The structural plan export on plans built in code: the common frame (text heights, the document emptied,
// set up for plans and zoomed), the progress of the data modes, failures told and changing nothing they
// should not, and copies handed to the caller.

#include "KpBuildPaths.h"
#include "drawing/Norvikcad.h"
#include "platform/cad/model/DrawingTarget.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"
#include "tests/drawing/services/FrameModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kp::drawing {
namespace {

namespace fs = std::filesystem;
using ui::ProgressEvent;

// The host view's commands, recorded.
struct RecordingView final : cad::ViewCommands {
    std::vector<std::string> calls;
    bool zoom(std::string_view mode, double factor) override {
        calls.push_back("zoom " + std::string(mode) + " " + std::to_string(static_cast<int>(factor)));
        return true;
    }
    void zoomWindow(cad::Point3, cad::Point3) override { calls.push_back("zoomWindow"); }
    void redraw() override { calls.push_back("redraw"); }
};

struct VeMBKCTest : ::testing::Test {
    LibraryState state;
    cad::Document doc;
    RecordingView view;
    cad::DrawingTarget target{doc, &view};
    ui::RecordingNotifier messages;
    ui::ScopedNotifier guard{messages};
    ui::RecordingProgress progress;
    KArrDamLT Dam;
    KDuLieuCot Cot;
    fs::path dir;
    testing::FrameModel frame = testing::makeFrame(2, 1, 2, 6.0, 5.0, 3.3);

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("kp_vembkc_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A working database from the project template; no design results unless the test writes them.
    std::string database() {
        const fs::path p = dir / "work.mdb";
        if (!fs::exists(p)) fs::copy_file(fs::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", p);
        return p.string();
    }
    // The floor plan of the first storey above the ground (level 3.3 m).
    void floorPlan() {
        ASSERT_TRUE(norvikcad::DocDuLieuTuZRM(state, frame.members, frame.nodes, frame.shells, frame.slabSections,
                                              frame.xAxes, frame.yAxes, frame.storeys, frame.sections, 1, 1, 1000,
                                              250, frame.groups));
    }
    void columnPlans() {
        ASSERT_TRUE(norvikcad::DocSLCotTuZRM(state, frame.members, frame.nodes, frame.xAxes, frame.yAxes,
                                             frame.storeys, frame.sections, 1000, 250, frame.groups));
    }
    bool run(std::uint8_t mode, const std::string& path, std::uint8_t storey = 1, std::uint8_t flag = 0) {
        return norvikcad::VeMBKC(state, target, storey, mode, flag, path, Dam, Cot, &progress);
    }
    std::vector<KNhipDamSan>& spans() { return state.CacMatBangKetCau.MBKC.at(0).CacNhipDam.CacNhipDamSan; }
};

TEST_F(VeMBKCTest, EmptyPlanListChangesNothing) {
    doc.addLine({0, 0, 0}, {1, 1, 0});
    state.CacMatBangKetCau.CurMBKC = 3;
    const LibraryState before = state;
    EXPECT_TRUE(run(4, "/no/such/file"));
    EXPECT_EQ(state, before);
    EXPECT_EQ(doc.count(), 1);
    EXPECT_EQ(doc.findLayer("Cot"), nullptr);
    EXPECT_TRUE(progress.events().empty());
    EXPECT_TRUE(view.calls.empty());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(VeMBKCTest, TextHeightsAndMergeFlags) {
    struct Case {
        std::uint16_t given, height, half;
    } cases[] = {{0, 375, 188}, {125, 125, 62}, {250, 250, 125}, {375, 375, 188}};
    for (const Case& c : cases) {
        state = LibraryState{};
        state.CacMatBangKetCau.MBKC.resize(2);
        state.CacMatBangKetCau.CurMBKC = 1;
        state.CacMatBangKetCau.CaoChu_MBKC = c.given;
        EXPECT_TRUE(run(0, ""));
        const auto& kc = state.CacMatBangKetCau;
        EXPECT_EQ(kc.CurMBKC, 0);
        EXPECT_EQ(kc.CaoChu_MBKC, c.height) << c.given;
        EXPECT_EQ(kc.CaoChuDIM_MBKC, c.half) << c.given;
        EXPECT_EQ(kc.CaoChuTHEP_MBKC, c.half) << c.given;
        EXPECT_TRUE(kc.GhepDamIsTD && kc.GhepDamIsGoi && kc.GhepDamIsDP);
    }
}

TEST_F(VeMBKCTest, OtherModesClearSetUpAndZoomWithoutProgress) {
    floorPlan();
    for (std::uint8_t mode : {0, 7, 6, 255}) {
        SCOPED_TRACE(static_cast<int>(mode));
        doc.addLine({0, 0, 0}, {1, 1, 0});
        doc.addText("x", {5, 5, 0}, 2);
        view.calls.clear();
        const KMatBangKetCau plan = state.CacMatBangKetCau.MBKC[0];
        EXPECT_TRUE(run(mode, "/no/such/file"));
        EXPECT_EQ(doc.count(), 0);
        ASSERT_NE(doc.findLayer("Cot"), nullptr);
        EXPECT_TRUE(doc.findLayer("Cot")->locked);
        EXPECT_NE(doc.findBlock("GachCheo"), nullptr);
        EXPECT_EQ(doc.activeLayer(), "Dimension");
        EXPECT_EQ(view.calls, (std::vector<std::string>{"redraw", "zoom E 0"}));
        EXPECT_EQ(state.CacMatBangKetCau.MBKC[0], plan); // nothing computed
    }
    EXPECT_TRUE(progress.events().empty());
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_TRUE(Dam.empty());
    EXPECT_EQ(Cot, KDuLieuCot{});
}

void expectStage(const std::vector<ProgressEvent>& events, const std::string& caption, int lastStep) {
    ASSERT_EQ(events.size(), static_cast<std::size_t>(lastStep) + 2);
    EXPECT_EQ(events.front().kind, ProgressEvent::Kind::Begin);
    EXPECT_EQ(events.front().text, caption);
    EXPECT_EQ(events.front().value, 4);
    for (int k = 1; k <= lastStep; ++k) {
        EXPECT_EQ(events[static_cast<std::size_t>(k)].kind, ProgressEvent::Kind::Step);
        EXPECT_EQ(events[static_cast<std::size_t>(k)].value, k);
    }
    EXPECT_EQ(events.back().kind, ProgressEvent::Kind::End);
}

TEST_F(VeMBKCTest, BeamModeProgressCopiesAndSplitSpans) {
    floorPlan();
    // A beam across the middle of both bays: it and the three Y beams it crosses are cut at the crossings,
    // which makes four panels of two.
    KNhipDamSan across = spans().at(0);
    across.DiemDau = {0, 2500, 0};
    across.DiemCuoi = {12000, 2500, 0};
    across.STTGoc = 99;
    spans().push_back(across);
    const std::size_t before = spans().size();
    EXPECT_TRUE(run(4, database(), 1, 1));
    expectStage(progress.events(), "Đang tiến hành xử lý số liệu vẽ dầm...", 4);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(spans().size(), before + 4);
    EXPECT_EQ(state.CacMatBangKetCau.MBKC[0].CacOSan.CacOSan.size(), 4u);
    for (const KNhipDamSan& s : spans()) EXPECT_EQ(s.DTThepMCTren, (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(state.DKDaiCSDL, 6); // no design results
    ASSERT_FALSE(Dam.empty());
    EXPECT_EQ(Dam, state.DamLTVe);
    // The caller's array is a copy.
    Dam[0].Ten = "changed";
    EXPECT_NE(state.DamLTVe[0].Ten, "changed");
    // Storey index and flag change nothing; a later call builds the beams anew and leaves the earlier array.
    const KArrDamLT first = state.DamLTVe;
    KArrDamLT handedOut = Dam;
    floorPlan();
    spans().push_back(across);
    EXPECT_TRUE(norvikcad::VeMBKC(state, target, 0, 4, 0, database(), Dam, Cot, nullptr));
    EXPECT_EQ(state.DamLTVe, first);
    EXPECT_EQ(Dam, first);
    EXPECT_EQ(handedOut[0].Ten, "changed");
}

TEST_F(VeMBKCTest, FailingDatabaseIsToldAndKeepsThePlanAndTheCallersArray) {
    floorPlan();
    const std::vector<KNhipDamSan> before = spans();
    const fs::path notDb = dir / "work.mdb";
    std::ofstream(notDb) << "not a database\n";
    Dam.resize(2);
    const KArrDamLT callers = Dam;
    view.calls.clear();
    EXPECT_FALSE(run(4, notDb.string()));
    expectStage(progress.events(), "Đang tiến hành xử lý số liệu vẽ dầm...", 1);
    EXPECT_TRUE(messages.contains("Có lỗi khi xử lý số liệu bản vẽ: "));
    EXPECT_TRUE(messages.contains("work.mdb"));
    EXPECT_EQ(spans(), before);
    EXPECT_EQ(Dam, callers);
    EXPECT_EQ(doc.count(), 0); // the document was emptied and set up before the failing step
    EXPECT_NE(doc.findLayer("Cot"), nullptr);
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(VeMBKCTest, ColumnModeLabelsEverySectionArrangesAndCopies) {
    columnPlans();
    EXPECT_TRUE(run(5, database()));
    // The data stage, then the column sheet's own stage with one step per column stack.
    const auto& events = progress.events();
    ASSERT_EQ(events.size(), 6u + 9u);
    expectStage({events.begin(), events.begin() + 6}, "Đang tiến hành xử lý số liệu vẽ cột...", 4);
    EXPECT_EQ(events[6].text, "Đang tiến hành vẽ cột...");
    EXPECT_EQ(events[6].value, 6);
    EXPECT_EQ(events.back().kind, ProgressEvent::Kind::End);
    const KDuLieuCot& d = state.DuLieuCotVe;
    ASSERT_EQ(d.socot, 6);
    // The bars are numbered from 1 across all columns, and the sheet holds one caption per stack.
    int captions = 0;
    for (int i = 0; i < doc.count(); ++i) captions += doc.item(i).layer == "TextID";
    EXPECT_EQ(captions, 6);
    int first = 0;
    for (std::size_t c = 1; c < d.mtcot.size(); ++c)
        for (std::size_t k = 1; k < d.mtcot[c].MCthep.size(); ++k)
            for (std::size_t i = 1; i < d.mtcot[c].MCthep[k].Thep.size(); ++i) {
                const int shi = d.mtcot[c].MCthep[k].Thep[i].shi;
                EXPECT_GT(shi, 0) << c << " " << k << " " << i;
                if (first == 0) first = shi;
            }
    EXPECT_EQ(first, 1);
    ASSERT_FALSE(d.mtcot.empty());
    for (std::size_t c = 0; c < d.mtcot.size(); ++c) {
        const KCOT& col = d.mtcot[c];
        for (const KmcThepCot& mc : col.MCthep) {
            EXPECT_EQ(mc.TKTX, col.tentkt2) << c;
            EXPECT_EQ(mc.TKTY, col.tentkt1) << c;
        }
    }
    // Every section of a real column is arranged (minimum steel without design results).
    for (std::size_t c = 1; c < d.mtcot.size(); ++c)
        for (std::size_t k = 1; k < d.mtcot[c].MCthep.size(); ++k)
            if (d.mtcot[c].MCthep[k].bmc > 1) {
                EXPECT_GT(d.mtcot[c].MCthep[k].sthep, 0) << c << " " << k;
            }
    EXPECT_EQ(Cot, d);
    Cot.mtcot.at(1).tencot = "changed";
    EXPECT_NE(d.mtcot.at(1).tencot, "changed");
}

TEST_F(VeMBKCTest, FailingColumnModeIsToldAndKeepsTheCallersRecord) {
    columnPlans();
    Cot.socot = 42;
    state.DuLieuCotVe.socot = 41;
    EXPECT_FALSE(run(5, (dir / "missing.mdb").string()));
    expectStage(progress.events(), "Đang tiến hành xử lý số liệu vẽ cột...", 1);
    EXPECT_TRUE(messages.contains("Có lỗi khi xử lý số liệu bản vẽ: "));
    EXPECT_EQ(Cot.socot, 42);
    EXPECT_EQ(state.DuLieuCotVe.socot, 41);
}

} // namespace
} // namespace kp::drawing
