// A drawing cancelled in its progress window: the harsh generated building, designed, drawn by the storey
// drawing command over a stand-in for the main window whose progress window the user cancels. The drawing
// window then shows what it showed, figure for figure under the same handles, in the same mode, with the
// detailing data, the groups and the library's state as they were.

#include "FakeShellHost.h"

#include "app/input/display/DisplayDialogCommands.h"
#include "app/shell/DrawingCommands.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "platform/cad/model/Document.h"
#include "platform/ui/Notifier.h"
#include "tests/drawing/arrangement/HarshBuilding.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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

class CancelledDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = ui::setNotifier(&notifier);
        ASSERT_TRUE(harsh::design(b, "TCVN 356-2005", 1, true)) << "the building could not be designed";
        w.project() = b.tables;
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

} // namespace
} // namespace kp::test
