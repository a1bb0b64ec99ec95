// The rebar schedule drawn into the detail-drawing window's document, as the schedule commands draw it.

#include "app/project/io/ProjectTables.h"
#include "app/view/CadWindow.h"
#include "app/view/ModelViews.h"
#include "app/view/RecordingViewHost.h"
#include "drawing/Norvikcad.h"
#include "platform/cad/view/CadView.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kp {
namespace {

// Draws a rebar schedule for one two-span beam through norvikcad::ThongKeThep, straight into the
// document of the cad::CadView that ModelViews sets up inside its detail-drawing form. The beam
// mixes straight, one-leg, two-leg and cranked bars with a stirrup zone, so the table needs
// several row shapes. The view is looked up by its object name, so renaming that widget fails the
// test before anything is drawn.
KArrArrDamLT beams() {
    Kdamlt d;
    d.Ten = "D1";
    d.sld = 2;
    d.LopBVDam = 25;
    for (double L : {6000.0, 5000.0}) {
        KNhip n;
        n.ChieuDaiNhip = L;
        n.LoaiTietDien.Rong = 220;
        n.LoaiTietDien.Cao = 500;
        d.Nhip.push_back(n);
    }
    const auto bar = [](int SH, int DK, int ST, int ktt, KTDThep a, KTDThep b) {
        KThepDC t;
        t.SH = SH;
        t.DK = DK;
        t.ST = ST;
        t.ktt = ktt;
        t.TDThep = {a, b};
        t.lneo = {300, 400};
        t.TDThepVB = {KTDThep{1, 800}, KTDThep{1, 1300}, KTDThep{1, 4700}, KTDThep{1, 5200}};
        return t;
    };
    d.ThepDuoi = {bar(1, 18, 2, 4, {1, 0}, {2, 5000}), bar(2, 16, 1, 5, {1, 0}, {1, 6000})};
    d.ThepTren = {bar(3, 20, 2, 2, {1, 0}, {1, 1800}), bar(4, 14, 2, 1, {1, 1500}, {2, 1500})};
    KThDaiMC z;
    z.SH = 5;
    z.DK = 6;
    z.UD = 150;
    z.TDThep = {KTDThep{1, 0}, KTDThep{2, 5000}};
    d.ThDai = {z};
    return {{d}};
}

TEST(ScheduleWindow, BeamScheduleDrawnIntoTheDetailDrawingWindow) {
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these must
    // outlast the test body; hence the statics.
    static int argc = 1;
    static char name[] = "schedule_window_test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
    ProjectTables project;
    RecordingViewHost host;
    ModelViews views(project, host);
    cad::CadView* vd = views.formBanVe().findChild<cad::CadView*>("VDBanVe");
    ASSERT_NE(vd, nullptr);
    norvikcad::LibraryState state;
    std::string message;
    ASSERT_TRUE(norvikcad::ThongKeThep(state, vd->document(), 0, 0, 1, 30, "", beams(), KDuLieuCot{}, message));
    EXPECT_GT(vd->document().count(), 60);
    // Without KP_GRAB_DIR the test ends here; with it, the window is shown, zoomed to its extents
    // and saved as a picture.
    const char* dir = std::getenv("KP_GRAB_DIR");
    if (!dir) return;
    views.formBanVe().resize(1200, 700);
    views.formBanVe().show();
    QApplication::processEvents();
    vd->zoom("E");
    QApplication::processEvents();
    EXPECT_TRUE(views.formBanVe().grab().save(QString::fromLocal8Bit(dir) + "/BangThongKeThep.png"));
}

} // namespace
} // namespace kp
