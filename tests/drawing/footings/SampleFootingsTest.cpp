// The footing drawings on the sample building: one isolated footing type with the add dialog's first values,
// placed at each supported base node, handed over as the program does and drawn alone as a detail sheet.

#include "KpBuildPaths.h"
#include "app/input/RememberedDialogValues.h"
#include "drawing/Norvikcad.h"
#include "platform/cad/dxf/DxfWriter.h"
#include "platform/cad/render/Export.h"
#include "platform/cad/render/QtTextMetrics.h"
#include "platform/cad/render/Viewport.h"
#include "tests/drawing/SampleBuilding.h"
#include "tests/drawing/TextOverlaps.h"
#include "tests/drawing/ZeroLength.h"
#include "tests/drawing/footings/FootingFixtures.h"
#include "tests/platform/cad/dxf/DxfReadBack.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace kp::drawing {
namespace {

using namespace kp::drawing::testing;

TEST(SampleFootings, TwelveDetailsInThreeRows) {
    const ProjectTables* p = kp::testing::sampleBuilding();
    ASSERT_NE(p, nullptr);
    const Model& m = p->model;
    const int k = kp::testing::storeyAt(*p, 0);
    ASSERT_GE(k, 0);
    LibraryState s;
    norvikcad::StartDtDrawDll(s);
    ASSERT_TRUE(norvikcad::DocDuLieuTuZRM(s, m.MangThanh, m.MangNut, m.MangTam, m.DsTietDienSan, m.MangTrucX,
                                          m.MangTrucY, m.MangTang, m.DsTietDien, k, 3, p->HS.HSmm, 250,
                                          p->groups.DsNhomDam));

    // The type as the isolated-footing dialog first offers it (sizes and levels in metres, spacings in mm).
    const TDLFormThemDNMongDon v;
    TMongDon_Coc T;
    T.KieuMongDon = true;
    T.Ten = "MD1";
    T.XMong = v.TxtXM;
    T.YMong = v.TxtYM;
    T.CotDayMong = v.TxtCotDayMong;
    T.CotSanNen = v.TxtCotSanNen;
    T.DLot = v.TxtDLopLot;
    T.CaoMong = v.TxtH;
    T.H1 = v.TxtH1;
    T.DKThepX = static_cast<std::uint8_t>(v.CbDKX);
    T.KCThepX = v.CbKCX / 1000;
    T.DKThepY = static_cast<std::uint8_t>(v.CbDKY);
    T.KCThepY = v.CbKCY / 1000;
    std::vector<TMangMongDon_Coc> placed;
    for (const T3DPoint& n : m.MangNut) {
        if (n.z != 0 || n.DKB == T3DPoint::TuDo) continue;
        TMangMongDon_Coc f;
        f.Ten = n.Ten;
        f.ToaDoX = n.x;
        f.ToaDoY = n.y;
        f.KieuMong = "MD1";
        f.TenNhom = "@CHUADATTEN";
        f.TenMong = "M" + std::to_string(placed.size() + 1);
        placed.push_back(f);
    }
    ASSERT_EQ(placed.size(), 12u);
    ASSERT_TRUE(norvikcad::DocMongDon_CocTuZRM(s, {T}, placed, p->HS.HSmm));

    cad::Document doc;
    ASSERT_TRUE(norvikcad::VeToanBoChiTietMongDon(s, 0, cad::DrawingTarget(doc)));
    for (const TMangMongDon_Coc& f : s.MangMongDon_CocVe) {
        EXPECT_GE(f.IDNutCot, 0) << f.TenMong;
        EXPECT_EQ(f.IDKieuMong, 0) << f.TenMong;
    }
    // Twelve titles in three rows of four.
    std::vector<double> rows;
    int titles = 0;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::TextData* t = doc.item(i).as<cad::TextData>();
        if (!t || t->text.find("(Số lượng: 1)") == std::string::npos) continue;
        ++titles;
        if (std::none_of(rows.begin(), rows.end(), [&](double y) { return std::abs(y - t->position.y) < 1e-6; }))
            rows.push_back(t->position.y);
    }
    EXPECT_EQ(titles, 12);
    EXPECT_EQ(rows.size(), 3u);
    // Each detail names its footing's axes: the plan view's two bubbles and section 2-2's on "Axis" (the axis
    // parallel to x, the one parallel to y, the one parallel to x again), section 1-1's on "Dim"; the twelve
    // details carry twelve different pairs.
    const auto nearest = [](const std::vector<KTrucKT>& axes, double at) {
        const KTrucKT* best = nullptr;
        for (const KTrucKT& a : axes)
            if (a.TrucChinh && (!best || std::abs(a.ToaDo - at) < std::abs(best->ToaDo - at)))
                best = &a;
        return best ? best->TenKT : std::string();
    };
    std::vector<std::string> axisTexts, dimTexts;
    const double h = s.CacMatBangKetCau.CaoChu_MBKC;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::TextData* t = doc.item(i).as<cad::TextData>();
        if (!t || std::abs(t->height - h) > 1e-9)
            continue;
        if (doc.item(i).layer == "Axis")
            axisTexts.push_back(t->text);
        if (doc.item(i).layer == "Dim")
            dimTexts.push_back(t->text);
    }
    std::vector<std::string> expectedAxis, expectedDim;
    std::set<std::pair<std::string, std::string>> pairs;
    for (const TMangMongDon_Coc& f : placed) {
        const std::string x = nearest(m.MangTrucX, f.ToaDoX), y = nearest(m.MangTrucY, f.ToaDoY);
        EXPECT_FALSE(x.empty() || y.empty()) << f.TenMong;
        expectedAxis.insert(expectedAxis.end(), {y, x, y});
        expectedDim.push_back(x);
        pairs.insert({x, y});
    }
    EXPECT_EQ(axisTexts, expectedAxis);
    EXPECT_EQ(dimTexts, expectedDim);
    EXPECT_EQ(pairs.size(), 12u);
    // Every mesh callout reads Ø12 at 150 (two directions in the plan view, one per section), every underside
    // -1.200; every detail has the 300 x 300 column's pedestal (400 x 400 real, times 4) and its stub.
    EXPECT_EQ(texts(doc, "%%c12a150").size(), 12u * 4u);
    EXPECT_EQ(texts(doc, "-1.200").size(), 12u * 2u);
    EXPECT_EQ(texts(doc, "-0.850").size(), 12u * 2u);
    // The footing outlines take the set-up's current colour 0 as well: twelve of each.
    const auto rects = entities(doc, cad::EntityKind::Rect, "Bao", 0);
    ASSERT_EQ(rects.size(), 24u);
    std::vector<const cad::Entity*> pedestals;
    for (const cad::Entity* r : rects)
        if (r->as<cad::RectData>()->width == 1600) pedestals.push_back(r);
    ASSERT_EQ(pedestals.size(), 12u);
    for (const cad::Entity* r : pedestals) EXPECT_DOUBLE_EQ(r->as<cad::RectData>()->height, 1600);
    int stubs = 0; // column faces standing from the footing's top to the ground line, 1200 drawn apart
    for (const cad::Entity* e : entities(doc, cad::EntityKind::Line, "Bao", 0)) {
        const cad::LineData* l = e->as<cad::LineData>();
        stubs += l->start.x == l->end.x && std::abs((l->end.y - l->start.y) - (1200 - 350) * 4.0) < 1e-6;
    }
    EXPECT_EQ(stubs, 12 * 4);
    // No two texts of the sheet cover each other: titles, callouts, levels and dimensions.
    const std::vector<std::string> overlaps = kp::testing::overlappingTexts(doc);
    for (std::size_t i = 0; i < overlaps.size() && i < 20; ++i) ADD_FAILURE() << overlaps[i];
    EXPECT_TRUE(overlaps.empty()) << overlaps.size() << " overlaps";
    // Nothing of the sheet is a line, outline or dimension of no length.
    const std::vector<std::string> empty = kp::testing::zeroLengthEntities(doc);
    for (std::size_t i = 0; i < empty.size() && i < 20; ++i) ADD_FAILURE() << empty[i];
    EXPECT_TRUE(empty.empty()) << empty.size() << " entities of no length";

    // Every text of the details a fifth of its height clear of the footing's outlines, the bars and the
    // other texts, crossed by no leader or hatch stroke of another (the mesh callouts stand outside the
    // outlines on their leaders): measured as the tests measure texts and as the program's view does, with
    // the font's own metrics. (The dimensions of a column centred on its axis keep their values on the axis
    // line, as drawings write them.)
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    const std::unique_ptr<QGuiApplication> app(QGuiApplication::instance() ? nullptr
                                                                            : new QGuiApplication(argc, argv));
    cad::QtTextMetrics metrics;
    cad::Document shown;
    shown.setTextMetrics(&metrics);
    {
        LibraryState again = s;
        ASSERT_TRUE(norvikcad::VeToanBoChiTietMongDon(again, 0, cad::DrawingTarget(shown)));
    }
    for (const cad::Document* sheet : {&doc, &shown}) {
        SCOPED_TRACE(sheet == &doc ? "simple metrics" : "font metrics");
        const std::vector<std::string> crowded = kp::testing::crowdedDetailTexts(*sheet, {"Text", "Dim", "Hatch"});
        for (std::size_t i = 0; i < crowded.size() && i < 40; ++i) ADD_FAILURE() << crowded[i];
        EXPECT_TRUE(crowded.empty()) << crowded.size() << " texts crowded";
    }

    // A picture of the sheet and of the first detail, as the view shows them, for the developer to look at.
    if (const char* grab = std::getenv("KP_GRAB_DIR")) {
        const QString base = QString::fromUtf8(grab) + "/";
        cad::RenderOptions white;
        white.background = QColor(255, 255, 255);
        white.foreground = QColor(0, 0, 0);
        cad::savePng(shown, base + "footing_sheet.png", cad::fittedViewport(shown, QSizeF(2400, 1600)), white);
        cad::Document one;
        one.setTextMetrics(&metrics);
        LibraryState again = s;
        again.MangMongDon_CocVe.resize(1);
        norvikcad::VeToanBoChiTietMongDon(again, 0, cad::DrawingTarget(one));
        cad::savePng(one, base + "footing_detail.png", cad::fittedViewport(one, QSizeF(2400, 1400)), white);
        // Section 1-1 large: the upper left part of the detail.
        cad::Extents part = one.extents();
        part.max.x = (part.min.x + part.max.x) / 2;
        part.min.y = (part.min.y + part.max.y) / 2;
        cad::Viewport view;
        view.setScreenSize(2000, 1400);
        view.zoomExtents(part);
        cad::savePng(one, base + "footing_section.png", view, white);
    }

    for (int i = 0; i < doc.count(); ++i) doc.item(i).label = "e" + std::to_string(i);
    const auto dir = std::filesystem::temp_directory_path() / ("kp_sample_footings_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "mong.dxf").string();
    ASSERT_TRUE(cad::saveDxf(doc, path).ok);
    const auto back = kp::test::readDxfBack(path);
    const std::string& out = back.at("#output");
    EXPECT_EQ(back.at("#status"), "0") << out;
    std::filesystem::remove_all(dir);
    EXPECT_NE(out.find("audit.errors\t0\n"), std::string::npos) << out.substr(0, 2000);
    EXPECT_EQ(out.find("nan"), std::string::npos);
    EXPECT_EQ(out.find("inf"), std::string::npos);
}

} // namespace
} // namespace kp::drawing
