// The beam drawing of a small storey as a picture: with KP_GRAB_DIR set it is saved there as
// beam_details.png for the developer to look at.

#include "drawing/Norvikcad.h"
#include "platform/cad/render/Export.h"
#include "platform/cad/render/Viewport.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// With lowerLast the last span gets an offset of -200, and the support at its left end has bgt and
// dxgt set to 0. For three spans these are Nhip[2] and Goi[2]. A single span would put both
// changes on the first support and the only span.
kp::Kdamlt beam(const std::string& name, int spans, bool lowerLast) {
    kp::Kdamlt b;
    b.Ten = name;
    b.TenDam_Don = name;
    b.CaoDoDam = "3300,6600";
    b.sonhip = spans;
    for (int i = 0; i < spans; ++i) {
        kp::KNhip s;
        s.ChieuDaiNhip = 6000 - 1000 * i;
        s.LoaiTietDien.Rong = 220;
        s.LoaiTietDien.Cao = 500;
        s.LoaiTietDien.DaySanTrai = 120;
        if (lowerLast && i == spans - 1)
            s.CanMatDam = -200;
        kp::KDamPhu dp;
        // The secondary beam stands at midspan, so at 3000 in the first span of 6000.
        dp.dx = s.ChieuDaiNhip / 2;
        dp.bdp = 200;
        dp.hdp = 400;
        s.damphu = {dp};
        b.Nhip.push_back(s);
        kp::KThDaiMC z;
        z.DK = 8;
        z.UD = 150;
        // Bar and stirrup positions count spans from 1, while the loop counts from 0. In a span of
        // 6000 the two zones run from 150 to 1500 and from 1500 to 4500. The second one needs a
        // span longer than 3000.
        z.TDThep = {kp::KTDThep{i + 1, 150}, kp::KTDThep{i + 1, 1500}};
        b.ThDai.push_back(z);
        // push_back stored a copy, so z can be reused: the diameter stays 8 and only the spacing
        // and the ends change.
        z.UD = 200;
        z.TDThep = {kp::KTDThep{i + 1, 1500}, kp::KTDThep{i + 1, s.ChieuDaiNhip - 1500}};
        b.ThDai.push_back(z);
    }
    b.sogoi = spans + 1;
    for (int k = 0; k <= spans; ++k) {
        kp::Kgoi g;
        g.bgt = g.bgd = 300;
        g.dxgt = g.dxgd = 150;
        if (lowerLast && k == spans - 1)
            g.bgt = g.dxgt = 0;
        g.TKT = std::to_string(k + 1);
        b.Goi.push_back(g);
    }
    b.Goi[0].KCotTren = b.Goi[0].KCotDuoi = 1;
    return b;
}

TEST(VeLaiDamPng, StoreyPicture) {
    kp::drawing::LibraryState state;
    kp::KArrDamLT beams = {beam("D1", 3, true), beam("D2", 2, false)};
    for (const kp::Kdamlt& b : beams) {
        kp::drawing::KNhomDamBV g;
        g.HienThi = true;
        g.DaiDien = b.TenDam_Don;
        g.DanhSachDam = {b.Ten, b.Ten};
        state.NhomDamBV.push_back(g);
    }
    cad::Document doc;
    ASSERT_TRUE(norvikcad::VeLaiDam(state, cad::DrawingTarget(doc), 0, 0, 0, beams));
    // A single NaN or infinite coordinate could spoil the zoom. This check comes before the
    // directory test, so it also runs when no picture is wanted.
    const cad::Extents e = doc.extents();
    ASSERT_TRUE(std::isfinite(e.min.x) && std::isfinite(e.max.x) && std::isfinite(e.min.y) && std::isfinite(e.max.y));

    const char* dir = std::getenv("KP_GRAB_DIR");
    if (!dir)
        return;
    // QGuiApplication keeps references to argc and argv, so they are declared before it and
    // outlive it.
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    // Qt allows one application object per process, so an existing one is used as it is. One made
    // here ends with the test, and the next test can make its own.
    const std::unique_ptr<QGuiApplication> app(QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv));
    cad::Viewport view;
    view.setScreenSize(2400, 1400);
    view.zoomExtents(e);
    cad::RenderOptions white;
    white.background = QColor(255, 255, 255);
    white.foreground = QColor(0, 0, 0);
    EXPECT_TRUE(cad::savePng(doc, QString::fromStdString(std::string(dir) + "/beam_details.png"), view, white));
}

// The same storey rebuilt with arranged bars and marks: the bars, their callouts and the span dimension chain
// (beam_bars.png), and the first beam alone (beam_bars_one.png).
TEST(VeLaiDamPng, StoreyWithArrangedBars) {
    kp::drawing::LibraryState state;
    kp::KArrDamLT beams = {beam("D1", 3, true), beam("D2", 2, false)};
    for (kp::Kdamlt& b : beams)
        for (kp::KNhip& s : b.Nhip) {
            // The count must agree with the three areas in each list below. The top asks most at
            // the ends of the span and the bottom most in the middle.
            s.SoMCDTThep = 3;
            s.DTThepMCTren = {900, 200, 1100};
            s.DTThepMCDuoi = {300, 800, 300};
        }
    for (const kp::Kdamlt& b : beams) {
        kp::drawing::KNhomDamBV g;
        g.HienThi = true;
        g.DaiDien = b.TenDam_Don;
        g.DanhSachDam = {b.Ten};
        state.NhomDamBV.push_back(g);
    }
    cad::Document doc;
    // beam() sets no longitudinal bars, so the flags matter here: the first rebuilds the data, the
    // second arranges bars, which has no effect without the first, and the third renumbers the
    // marks.
    ASSERT_TRUE(norvikcad::VeLaiDam(state, cad::DrawingTarget(doc), 1, 1, 1, beams));
    int steel = 0;
    for (int i = 0; i < doc.count(); ++i)
        if (doc.item(i).layer == "Steel")
            ++steel;
    EXPECT_GT(steel, 4);
    const char* dir = std::getenv("KP_GRAB_DIR");
    if (!dir)
        return;
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    const std::unique_ptr<QGuiApplication> app(QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv));
    cad::RenderOptions white;
    white.background = QColor(255, 255, 255);
    white.foreground = QColor(0, 0, 0);
    cad::Viewport view;
    view.setScreenSize(2400, 1400);
    view.zoomExtents(doc.extents());
    EXPECT_TRUE(cad::savePng(doc, QString::fromStdString(std::string(dir) + "/beam_bars.png"), view, white));
    // A fixed window of 9500 by 4000 in drawing units; unlike the extents view it does not follow
    // the drawing if its origin moves.
    view.zoomWindow({-1500, -2500, 0}, {8000, 1500, 0});
    EXPECT_TRUE(cad::savePng(doc, QString::fromStdString(std::string(dir) + "/beam_bars_one.png"), view, white));
    // The cross-sections of the first beam drawn, from its first section's title.
    for (int i = 0; i < doc.count(); ++i)
        if (const auto* t = doc.item(i).as<cad::TextData>(); t && t->text == "%%u1-1") {
            // The window is placed from the title's position and measures 10500 by 4500, most of
            // it to the right of and above the title.
            view.zoomWindow({t->position.x - 1500, t->position.y - 500, 0},
                            {t->position.x + 9000, t->position.y + 4000, 0});
            EXPECT_TRUE(
                cad::savePng(doc, QString::fromStdString(std::string(dir) + "/beam_sections.png"), view, white));
            // Another beam's sections can carry the same title, and a later match would overwrite
            // the picture.
            break;
        }
}

} // namespace
