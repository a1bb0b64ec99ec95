// A drawing cancelled in its progress window: the harsh generated building, designed, drawn by the storey
// drawing command over a stand-in for the main window whose progress window the user cancels. The drawing
// window then shows what it showed, figure for figure under the same handles, in the same mode, with the
// detailing data, the groups and the library's state as they were.

#include "FakeShellHost.h"

#include "app/input/display/DisplayDialogCommands.h"
#include "app/project/DesignFingerprint.h"
#include "app/project/DesignResultsCheck.h"
#include "app/shell/DrawingCommands.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "platform/cad/model/Document.h"
#include "platform/ui/Notifier.h"
#include "tests/app/project/RunFingerprintKept.h"
#include "tests/drawing/arrangement/HarshBuilding.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kp::test {
namespace {

namespace harsh = drawing::harsh;

// What the drawing window shows: each figure's handle, kind and layer, in drawing order.
struct Figure {
    cad::Handle handle;
    int kind;
    std::string layer;
    bool operator==(const Figure&) const = default;
};

std::vector<Figure> figures(const cad::Document& doc) {
    std::vector<Figure> v;
    for (int i = 0; i < doc.count(); ++i)
        v.push_back({doc.item(i).handle, static_cast<int>(doc.item(i).kind()), doc.item(i).layer});
    return v;
}

bool began(const ui::RecordingProgress& p) {
    return std::any_of(p.events().begin(), p.events().end(),
                       [](const ui::ProgressEvent& e) { return e.kind == ui::ProgressEvent::Kind::Begin; });
}

// A drawing progress that counts how often each stage asks whether to stop, and answers "cancelled" from the
// nth question on (never when n is 0).
class PollingProgress final : public ui::Progress {
public:
    explicit PollingProgress(long long cancelAt = 0) : m_cancelAt(cancelAt) {}
    void begin(const std::string& caption, long long) override {
        m_stages.emplace_back(caption, 0);
        m_before.try_emplace(caption, m_polls);
    }
    void step(long long) override {}
    void text(const std::string&) override {}
    void end() override {}
    bool cancelled() const override {
        ++m_polls;
        if (!m_stages.empty()) ++m_stages.back().second;
        return m_cancelAt > 0 && m_polls >= m_cancelAt;
    }
    long long polls() const { return m_polls; }
    // The questions of the stages of `caption`.
    long long pollsIn(const std::string& caption) const {
        long long n = 0;
        for (const auto& [c, k] : m_stages)
            if (c == caption) n += k;
        return n;
    }

    // The questions asked before the first stage of `caption` began.
    long long pollsBefore(const std::string& caption) const {
        const auto it = m_before.find(caption);
        return it == m_before.end() ? m_polls : it->second;
    }

private:
    long long m_cancelAt;
    std::map<std::string, long long> m_before;
    mutable long long m_polls = 0;
    mutable std::vector<std::pair<std::string, long long>> m_stages;
};

class CancelledDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = ui::setNotifier(&notifier);
        ASSERT_TRUE(harsh::design(b, "TCVN 356-2005", 1, true)) << "the building could not be designed";
        w.project() = b.tables;
        keepRunFingerprint(w.project(), b.db);
        w.project().HS.HSmm = harsh::kMm;
        w.setTepCSDLLamViec(b.db);
        w.setDaMoCongTrinh(true);
        norvikcad::StartDtDrawDll(w.drawingState());
    }
    void TearDown() override { ui::setNotifier(m_previous); }

    // The storey drawing command, its data built anew; whether it was cancelled goes to `cancelled`.
    bool draw(input::KieuBanVe kieu, int tang, bool* cancelled = nullptr) {
        input::DisplayContext c{w.project(), *w.views().DoHoa(), w.DuLieuForm(), {}, nullptr};
        DrawingCommands commands(w);
        TuyChonVeTheoTang anew;
        anew.khoiTaoLai = true;
        const bool drawn = commands.veTheoTang(c, kieu, tang, anew);
        if (cancelled)
            *cancelled = commands.daHuy();
        return drawn;
    }

    QApplication& app = shellAloneApp(); // before the views of the stand-in
    ui::RecordingNotifier notifier;
    harsh::DesignedBuilding b;
    FakeShellHost w;

private:
    ui::Notifier* m_previous = nullptr;
};

TEST_F(CancelledDrawing, LeavesTheDrawingWindowAsItWas) {
    const cad::Document& doc = w.views().VDBanVe().document();
    TDoHoa& d = *w.views().DoHoa();

    // Cancelled from the scheme: still the scheme, out of the drawing mode, nothing drawn.
    w.progress.requestCancel();
    bool cancelled = false;
    EXPECT_FALSE(draw(input::KieuBanVe::Cot, 1, &cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(began(w.progress)) << "the progress window was shown";
    EXPECT_FALSE(w.host.DangCheDoBanVe());
    EXPECT_EQ(d.CheDoVe, eCheDoBanVe::eSoDoKC);
    EXPECT_EQ(doc.count(), 0);
    EXPECT_EQ(w.project().DuLieuCot.socot, 0);

    // The beams of the top storey on show, then each drawing cancelled.
    w.progress = ui::RecordingProgress{};
    ASSERT_TRUE(draw(input::KieuBanVe::Dam, harsh::kStoreys, &cancelled));
    EXPECT_FALSE(cancelled);
    ASSERT_GT(doc.count(), 0);
    const std::vector<Figure> shown = figures(doc);
    const eCheDoBanVe mode = d.CheDoVe;
    const int beamStorey = w.TangBanVeDam();
    const KArrArrDamLT beams = w.project().DuLieuDamLT;
    const std::size_t libraryBeams = w.drawingState().DamLTVe.size();
    const bool modified = w.project().CongTrinhThayDoi;
    const input::KieuBanVe kinds[] = {input::KieuBanVe::Cot, input::KieuBanVe::Dam, input::KieuBanVe::MatBangKC};
    for (const input::KieuBanVe kieu : kinds) {
        SCOPED_TRACE(static_cast<int>(kieu));
        w.progress = ui::RecordingProgress{};
        w.progress.requestCancel();
        EXPECT_FALSE(draw(kieu, harsh::kStoreys, &cancelled));
        EXPECT_TRUE(cancelled);
        EXPECT_TRUE(began(w.progress)) << "the progress window was shown";
        EXPECT_EQ(figures(doc), shown);
        EXPECT_TRUE(w.host.DangCheDoBanVe());
        EXPECT_EQ(d.CheDoVe, mode);
        EXPECT_EQ(w.TangBanVeDam(), beamStorey);
        EXPECT_EQ(w.project().DuLieuCot.socot, 0) << "no column data was made";
        ASSERT_EQ(w.project().DuLieuDamLT.size(), beams.size());
        for (std::size_t k = 0; k < beams.size(); ++k)
            EXPECT_EQ(w.project().DuLieuDamLT[k].size(), beams[k].size());
        EXPECT_EQ(w.drawingState().DamLTVe.size(), libraryBeams);
        EXPECT_EQ(w.project().CongTrinhThayDoi, modified);
    }

    // Not cancelled, the same command draws.
    w.progress = ui::RecordingProgress{};
    EXPECT_TRUE(draw(input::KieuBanVe::Cot, 1, &cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_NE(figures(doc), shown);
    EXPECT_GT(w.project().DuLieuCot.socot, 0);
}

// "Bản vẽ cột" cancelled at any moment (by a progress that answers "cancelled" from its nth question on, through
// the read of the design results, the arrangement of every stack and the sheet): the drawing window shows the sheet it showed, the
// column data (every section's steel and marks) and the flags are as they were. The sheet's stage asks once per
// stack at least, so that a cancel is seen within the work of one stack however large the building.
TEST_F(CancelledDrawing, AColumnSheetCancelledAtAnyStepLeavesTheSheetTheSteelAndTheFlags) {
    const cad::Document& doc = w.views().VDBanVe().document();
    ProjectTables& p = w.project();
    PollingProgress whole;
    w.drawingProgress = &whole;
    bool cancelled = false;
    ASSERT_TRUE(draw(input::KieuBanVe::Cot, 1, &cancelled));
    ASSERT_FALSE(cancelled);
    const long long polls = whole.polls();
    const long long sheetPolls = whole.pollsIn("Đang tiến hành vẽ cột...");
    const long long dataPolls = whole.pollsIn("Đang tiến hành xử lý số liệu vẽ cột...");
    const std::vector<Figure> shown = figures(doc);
    const KDuLieuCot steel = p.DuLieuCot;
    const TFlags flags = p.CongTrinh.Flag;
    const int stacks = oneBasedCount(steel.mtcot);
    ASSERT_GT(stacks, 1);
    EXPECT_GE(sheetPolls, stacks);
    // The data stage asks during the read of the design results (once per plan at least) and before each stack's
    // arrangement.
    EXPECT_GE(dataPolls, stacks + harsh::kStoreys);
    ASSERT_GT(polls, 4);
    p.CongTrinhThayDoi = false;

    // 2 and 3: within the read of the design results; then within the arrangement, the sheet, its last question.
    for (const long long n : {1LL, 2LL, 3LL, dataPolls / 2, dataPolls - 1, polls / 2, polls - sheetPolls / 2, polls - 1}) {
        SCOPED_TRACE(n);
        PollingProgress cancelling(n);
        w.drawingProgress = &cancelling;
        EXPECT_FALSE(draw(input::KieuBanVe::Cot, 1, &cancelled));
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(figures(doc), shown);
        EXPECT_TRUE(p.DuLieuCot == steel) << "the column data are as they were";
        EXPECT_TRUE(p.CongTrinh.Flag == flags);
        EXPECT_FALSE(p.CongTrinhThayDoi);
        EXPECT_EQ(w.views().DoHoa()->CheDoVe, eCheDoBanVe::eBVCot);
    }
    w.drawingProgress = nullptr;
}

// "Bản vẽ móng" (the plan of the footings, none generated) cancelled at a question inside its plan's stage: the
// plan asks after each of its steps and ends there, its later steps not asked, and the drawing window shows what
// it showed.
TEST_F(CancelledDrawing, AFoundationPlanCancelledWithinItsStageEndsThereAndLeavesTheWindow) {
    const cad::Document& doc = w.views().VDBanVe().document();
    TuyChonVeTheoTang mong;
    mong.mongDonCoc = true;
    const auto drawPlan = [&](bool* cancelled) {
        input::DisplayContext c{w.project(), *w.views().DoHoa(), w.DuLieuForm(), {}, nullptr};
        DrawingCommands commands(w);
        commands.veTheoTang(c, input::KieuBanVe::Mong, 0, mong);
        *cancelled = commands.daHuy();
    };
    const std::string plan = "Đang tiến hành vẽ mặt bằng móng...";
    PollingProgress whole;
    w.drawingProgress = &whole;
    bool cancelled = false;
    drawPlan(&cancelled);
    ASSERT_FALSE(cancelled);
    const long long before = whole.pollsBefore(plan);
    const long long inPlan = whole.pollsIn(plan);
    EXPECT_GE(inPlan, 8) << "a question after each of the plan's steps";
    const std::vector<Figure> shown = figures(doc);
    ASSERT_FALSE(shown.empty());
    for (const long long k : {1LL, 2LL, 5LL, inPlan - 2}) {
        SCOPED_TRACE(k);
        PollingProgress cancelling(before + k);
        w.drawingProgress = &cancelling;
        drawPlan(&cancelled);
        EXPECT_TRUE(cancelled);
        // The questions after the cancel are the callers' own (the export's and the command's), not the plan's.
        EXPECT_LE(cancelling.pollsIn(plan), k + 3);
        EXPECT_EQ(figures(doc), shown);
        EXPECT_EQ(w.views().DoHoa()->CheDoVe, eCheDoBanVe::eMongDon_Coc);
    }
    w.drawingProgress = nullptr;
}

// The designed building made ready for "Bản vẽ móng": a tie-beam section and a footing type to hand out, its
// run's fingerprint kept (the definitions added are used by no member), unlocked to place its footings.
void chuanBiMong(ProjectTables& p) {
    TTietDien giang = p.model.DsTietDien.front();
    giang.TenTietDien = giang.TenTietDienCu = "GM-THU";
    giang.GiangMong = true;
    p.model.DsTietDien.push_back(giang);
    TMongDon_Coc mong;
    mong.Ten = "MD-THU";
    p.foundations.DsMongDon_Coc.push_back(mong);
    const std::string dauVet = designRunStamp(p.designFingerprint);
    p.designFingerprint = takeDesignFingerprint(p);
    setDesignRunStamp(p.designFingerprint, dauVet);
    p.DaChayThietKe = false;
}

// "Bản vẽ móng" generating footings and tie beams on the designed building: asked first (the project has
// design results, though it is not locked), the tie beams accepted, then the drawing cancelled. The model, the
// footings and the modified mark are as before, and the design results still match the model.
TEST_F(CancelledDrawing, AFoundationDrawingCancelledTakesBackTheTieBeamsItAdded) {
    ProjectTables& p = w.project();
    chuanBiMong(p);
    p.CongTrinhThayDoi = false;
    ASSERT_TRUE(checkDesignResults(p, b.db, DesignedKind::Beams).current());
    const Model model = p.model;
    const std::size_t footings = p.foundations.DsMangMongDon_Coc.size();

    TuyChonVeTheoTang mongVaGiang;
    mongVaGiang.mongDonCoc = mongVaGiang.phatSinhMong = mongVaGiang.phatSinhGiang = true;
    const auto drawFoundations = [&](bool* cancelled) {
        input::DisplayContext c{p, *w.views().DoHoa(), w.DuLieuForm(), {}, nullptr};
        DrawingCommands commands(w);
        const bool drawn = commands.veTheoTang(c, input::KieuBanVe::Mong, 0, mongVaGiang);
        *cancelled = commands.daHuy();
        return drawn;
    };
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "drawn");
        notifier.clear();
        notifier.scriptAnswer(ui::Answer::Yes);
        w.progress = ui::RecordingProgress{};
        if (cancel) w.progress.requestCancel();
        bool cancelled = false;
        drawFoundations(&cancelled);
        ASSERT_FALSE(notifier.messages().empty());
        EXPECT_TRUE(notifier.messages()[0].question);
        EXPECT_TRUE(notifier.messages()[0].text.starts_with("Công trình đã có kết quả thiết kế.\rTự động phát sinh "
                                                            "hệ giằng móng sẽ thêm "))
            << notifier.messages()[0].text;
        EXPECT_EQ(cancelled, cancel);
        if (cancel) {
            // What it put back is not told as done.
            EXPECT_FALSE(notifier.contains("thanh giằng móng vào sơ đồ kết cấu.")) << notifier.messages().back().text;
            EXPECT_FALSE(notifier.contains("Đã phát sinh"));
            EXPECT_EQ(p.model.MangThanh.size(), model.MangThanh.size());
            EXPECT_TRUE(designFingerprintChanges(p.designFingerprint, p).empty());
            EXPECT_EQ(p.foundations.DsMangMongDon_Coc.size(), footings);
            EXPECT_FALSE(p.CongTrinhThayDoi);
            EXPECT_TRUE(checkDesignResults(p, b.db, DesignedKind::Beams).current());
        } else {
            // Kept when the drawing is kept: the results no longer match, and say so.
            EXPECT_TRUE(notifier.contains("thanh giằng móng vào sơ đồ kết cấu."));
            EXPECT_GT(p.model.MangThanh.size(), model.MangThanh.size());
            EXPECT_TRUE(p.CongTrinhThayDoi);
            EXPECT_EQ(checkDesignResults(p, b.db, DesignedKind::Beams).state, DesignResultsState::Stale);
        }
    }
}

// "Bản vẽ móng" generating a footing at every column of the designed building, then drawing the plan with them:
// the plan's stage asks whether to stop after each footing drawn and each label placed (a termination signal is
// answered there as "Huỷ bỏ" is), so that a stop is seen within the work of one footing; cancelled at a question
// among the footings, the drawing ends there and the drawing window, the model and the footings are as they
// were.
TEST_F(CancelledDrawing, AFoundationPlanAsksAfterEveryFootingAndACancelAmongThemLeavesAllAsItWas) {
    ProjectTables& p = w.project();
    chuanBiMong(p);
    p.foundations.DsMongDon_Coc.front().XMong = 2.0;
    p.foundations.DsMongDon_Coc.front().YMong = 1.6;
    const cad::Document& doc = w.views().VDBanVe().document();
    const auto drawPlan = [&](const TuyChonVeTheoTang& tuyChon, bool* cancelled) {
        input::DisplayContext c{p, *w.views().DoHoa(), w.DuLieuForm(), {}, nullptr};
        DrawingCommands commands(w);
        commands.veTheoTang(c, input::KieuBanVe::Mong, 0, tuyChon);
        *cancelled = commands.daHuy();
    };
    const std::string plan = "Đang tiến hành vẽ mặt bằng móng...";
    // The footings generated and drawn, not cancelled: a plan on show to come back to.
    TuyChonVeTheoTang phatSinh;
    phatSinh.mongDonCoc = phatSinh.phatSinhMong = true;
    bool cancelled = false;
    w.drawingProgress = nullptr;
    drawPlan(phatSinh, &cancelled);
    ASSERT_FALSE(cancelled);
    const std::size_t footings = p.foundations.DsMangMongDon_Coc.size();
    ASSERT_GT(footings, 4u);
    const std::vector<TMangMongDon_Coc> placed = p.foundations.DsMangMongDon_Coc;

    // The plan drawn again with those footings: two questions a footing at least within the plan's stage.
    TuyChonVeTheoTang mong;
    mong.mongDonCoc = true;
    PollingProgress whole;
    w.drawingProgress = &whole;
    drawPlan(mong, &cancelled);
    ASSERT_FALSE(cancelled);
    const long long before = whole.pollsBefore(plan);
    const long long inPlan = whole.pollsIn(plan);
    EXPECT_GE(inPlan, 8 + 2 * static_cast<long long>(footings));
    const std::vector<Figure> shown = figures(doc);
    const std::size_t members = p.model.MangThanh.size();
    // Cancelled among the footings drawn and among the labels placed (the plan's last three questions are
    // its grid's and its end's).
    for (const long long k : {inPlan / 3, inPlan / 2, inPlan - 4}) {
        SCOPED_TRACE(k);
        PollingProgress cancelling(before + k);
        w.drawingProgress = &cancelling;
        drawPlan(mong, &cancelled);
        EXPECT_TRUE(cancelled);
        EXPECT_LE(cancelling.pollsIn(plan), k + 3) << "the plan ends at the question that saw the cancel";
        EXPECT_EQ(figures(doc), shown);
        EXPECT_EQ(p.foundations.DsMangMongDon_Coc, placed);
        EXPECT_EQ(p.model.MangThanh.size(), members);
        EXPECT_EQ(w.views().DoHoa()->CheDoVe, eCheDoBanVe::eMongDon_Coc);
    }
    w.drawingProgress = nullptr;
}

// The same generation answered "Không": the plan is drawn without tie beams, and the results stay current.
TEST_F(CancelledDrawing, TieBeamsDeclinedOnADesignedProjectLeaveTheResultsCurrent) {
    ProjectTables& p = w.project();
    chuanBiMong(p);
    const std::size_t members = p.model.MangThanh.size();
    TuyChonVeTheoTang giangMong;
    giangMong.mongDonCoc = giangMong.phatSinhGiang = true;
    notifier.scriptAnswer(ui::Answer::No);
    input::DisplayContext c{p, *w.views().DoHoa(), w.DuLieuForm(), {}, nullptr};
    DrawingCommands commands(w);
    commands.veTheoTang(c, input::KieuBanVe::Mong, 0, giangMong);
    ASSERT_FALSE(notifier.messages().empty());
    EXPECT_TRUE(notifier.messages()[0].question);
    EXPECT_FALSE(commands.daHuy());
    EXPECT_EQ(p.model.MangThanh.size(), members);
    EXPECT_TRUE(checkDesignResults(p, b.db, DesignedKind::Beams).current());
    EXPECT_EQ(w.views().DoHoa()->CheDoVe, eCheDoBanVe::eMongDon_Coc) << "the plan is drawn";
}

} // namespace
} // namespace kp::test
