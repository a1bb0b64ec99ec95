// The footing drawings on the sample building: one isolated footing type with the add dialog's first values,
// placed at each supported base node, handed over as the program does and drawn alone as a detail sheet.

#include "KpBuildPaths.h"
#include "app/input/RememberedDialogValues.h"
#include "drawing/Norvikcad.h"
#include "drawing/footings/ChiTietMong.h"
#include "platform/cad/dxf/DxfWriter.h"
#include "platform/cad/render/Export.h"
#include "platform/cad/render/QtTextMetrics.h"
#include "platform/cad/render/Viewport.h"
#include "tests/drawing/SampleBuilding.h"
#include "tests/drawing/SampleColumnData.h"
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

// The sample's plan model at its lowest storey with one isolated footing type, the add dialog's first values,
// placed at each of its twelve supported base nodes, handed over into `s` as the program does; the
// placements in `placed`.
void placeFootings(const ProjectTables& p, LibraryState& s, std::vector<TMangMongDon_Coc>& placed) {
    const Model& m = p.model;
    const int k = kp::testing::storeyAt(p, 0);
    ASSERT_GE(k, 0);
    norvikcad::StartDtDrawDll(s);
    ASSERT_TRUE(norvikcad::DocDuLieuTuZRM(s, m.MangThanh, m.MangNut, m.MangTam, m.DsTietDienSan, m.MangTrucX,
                                          m.MangTrucY, m.MangTang, m.DsTietDien, k, 3, p.HS.HSmm, 250,
                                          p.groups.DsNhomDam));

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
    ASSERT_TRUE(norvikcad::DocMongDon_CocTuZRM(s, {T}, placed, p.HS.HSmm));
}

// What the callouts of a footing sheet (leaders, shelves and mark bubbles on "Text") meet: a dimension's lines,
// ticks or text, a level mark, an axis line or bubble, a text not their own; and the bubbles that meet an
// outline. A leader from a bar inside a footing crosses its outline on the way out: that crossing is its own.
std::vector<std::string> calloutsAcross(const cad::Document& sheet) {
    std::vector<std::string> out = kp::testing::calloutCrossings(sheet, {"Text"}, {"Dimension", "Dim", "Axis"});
    for (std::string& c : kp::testing::calloutCrossings(sheet, {"Text"}, {"Bao"}))
        if (c.rfind("circle", 0) == 0)
            out.push_back(std::move(c));
    return out;
}

TEST(SampleFootings, TwelveDetailsInThreeRows) {
    const ProjectTables* p = kp::testing::sampleBuilding();
    ASSERT_NE(p, nullptr);
    const Model& m = p->model;
    LibraryState s;
    std::vector<TMangMongDon_Coc> placed;
    placeFootings(*p, s, placed);
    if (HasFatalFailure())
        return;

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
    for (std::size_t i = 0; i < empty.size() && i < 20; ++i)
        ADD_FAILURE() << empty[i];
    EXPECT_TRUE(empty.empty()) << empty.size() << " entities of no length";

    // Every text of the details a fifth of its height clear of the footing's outlines, the bars and the
    // other texts, crossed by no leader, axis line, hatch stroke, dimension line, tick or extension line of
    // another (the mesh callouts stand outside the outlines on their leaders, the axes break at the values
    // standing on them, a value too long for its span stands beside its chain, the next chain's extension
    // lines start past the values): measured as the tests measure texts and as the program's view does,
    // with the font's own metrics. No callout leader, shelf or bubble meets a dimension, a level mark or an
    // axis, nor a text not its own, and no bubble meets an outline.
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
        const std::vector<std::string> crowded =
            kp::testing::crowdedDetailTexts(*sheet, {"Text", "Dim", "Hatch", "Axis", "Dimension"});
        for (std::size_t i = 0; i < crowded.size() && i < 40; ++i) ADD_FAILURE() << crowded[i];
        EXPECT_TRUE(crowded.empty()) << crowded.size() << " texts crowded";
        const std::vector<std::string> crossings = calloutsAcross(*sheet);
        for (std::size_t i = 0; i < crossings.size() && i < 40; ++i) ADD_FAILURE() << crossings[i];
        EXPECT_TRUE(crossings.empty()) << crossings.size() << " callout crossings";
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
        // The plan view large: the lower part of the detail.
        part = one.extents();
        part.max.y = part.min.y + 0.45 * (part.max.y - part.min.y);
        part.max.x = (part.min.x + part.max.x) / 2;
        view.zoomExtents(part);
        cad::savePng(one, base + "footing_plan_view.png", view, white);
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

// The footing plan of the designed sample with its twelve footings and the details beside it, as the program
// draws them, with the dialog's footing and with harsher ones (large, eccentric, on an edge, reaching past the
// next axis): no callout (the footings' name leaders, the details' mesh callouts) meets a dimension, a level
// mark, an axis or a text not its own, no bubble an outline, no two texts cover each other, the labels keep off
// the footings' outlines and the details' texts are as clear as on the sheet drawn alone.
TEST(SampleFootings, PlanAndDetailsCalloutsStandClear) {
    const kp::testing::DesignedSample& designed = kp::testing::designedSample();
    ASSERT_TRUE(designed.ok);
    for (const bool harsh : {false, true}) {
        SCOPED_TRACE(harsh ? "harsher footings" : "the dialog's footing");
        LibraryState s;
        std::vector<TMangMongDon_Coc> placed;
        placeFootings(designed.tables, s, placed);
        if (HasFatalFailure())
            return;
        if (harsh) {
            const TMongDon_Coc base = s.MongDon_CocVe[0];
            std::vector<TMongDon_Coc> types;
            for (int i = 0; i < 4; ++i) {
                TMongDon_Coc t = base;
                t.Ten = "MH" + std::to_string(i + 1);
                t.XMong = i == 0 ? 5100 : i % 2 ? 4600 : 3400;
                t.YMong = i % 2 ? 3000 : 4200;
                t.LechTrucX = static_cast<std::uint8_t>(i == 0 ? 1 : i == 1 ? 2 : 3);
                t.DolechX = 700;
                t.LechTrucY = static_cast<std::uint8_t>(i == 2 ? 2 : i == 3 ? 1 : 0);
                types.push_back(t);
            }
            s.MongDon_CocVe = types;
            for (std::size_t i = 0; i < s.MangMongDon_CocVe.size(); ++i)
                s.MangMongDon_CocVe[i].KieuMong = types[i % types.size()].Ten;
        }
        s.DuLieuCotVe = kp::testing::sampleColumnData();
        const int k = kp::testing::storeyAt(designed.tables, 0);
        cad::Document doc;
        KArrDamLT beams;
        KDuLieuCot columns = s.DuLieuCotVe;
        ASSERT_TRUE(norvikcad::VeMBKC(s, cad::DrawingTarget(doc), static_cast<std::uint8_t>(k), 3, 0, designed.db,
                                      beams, columns));
        const int planCount = doc.count();
        ASSERT_TRUE(norvikcad::VeToanBoChiTietMongDon(s, 1, cad::DrawingTarget(doc)));
        ASSERT_GT(doc.count(), planCount);
        EXPECT_EQ(texts(doc, "%%c12a150").size(), 12u * 4u);
        const std::vector<std::string> crossings = calloutsAcross(doc);
        for (std::size_t i = 0; i < crossings.size() && i < 40; ++i)
            ADD_FAILURE() << crossings[i];
        EXPECT_TRUE(crossings.empty()) << crossings.size() << " callout crossings";
        const std::vector<std::string> overlaps = kp::testing::overlappingTexts(doc);
        for (std::size_t i = 0; i < overlaps.size() && i < 20; ++i)
            ADD_FAILURE() << overlaps[i];
        EXPECT_TRUE(overlaps.empty()) << overlaps.size() << " overlaps";
        // The plan's texts (the footings' labels among them) a fifth of their height clear of every footing's
        // outline and lean concrete line.
        cad::Document plan = doc;
        for (int i = planCount; i < doc.count(); ++i)
            plan.erase(doc.item(i).handle);
        for (const std::string& x : kp::testing::textsNearLines(plan, {"Bao"}, 0.2))
            ADD_FAILURE() << x;
        // No line of the plan (the grid's axes, stubs and dimensions, the labels' leaders) crosses into one of its
        // texts (the grid's dimension texts among them, one set beside its dimension measured as a text of its own).
        for (const std::string& x : kp::testing::textsNearLines(kp::testing::withDimensionTextsApart(plan),
                                                                {"Dimension", "Axis", "Bao", "Text"}, -0.05))
            ADD_FAILURE() << x;
        // The details' texts as on the sheet drawn alone: clear of outlines, bars and each other, crossed by no line
        // of another (the details keep a dimension style of their own beside the plan).
        cad::Document details = doc;
        for (int i = 0; i < planCount; ++i)
            details.erase(doc.item(i).handle);
        ASSERT_EQ(details.count(), doc.count() - planCount);
        const std::vector<std::string> crowded =
            kp::testing::crowdedDetailTexts(details, {"Text", "Dim", "Hatch", "Axis", "Dimension"});
        for (std::size_t i = 0; i < crowded.size() && i < 40; ++i)
            ADD_FAILURE() << crowded[i];
        EXPECT_TRUE(crowded.empty()) << crowded.size() << " texts crowded";
        if (const char* grab = std::getenv("KP_GRAB_DIR")) {
            int argc = 1;
            char name[] = "test";
            char* argv[] = {name, nullptr};
            const std::unique_ptr<QGuiApplication> app(QGuiApplication::instance() ? nullptr
                                                                                   : new QGuiApplication(argc, argv));
            cad::RenderOptions white;
            white.background = QColor(255, 255, 255);
            white.foreground = QColor(0, 0, 0);
            cad::savePng(doc, QString::fromUtf8(grab) + "/footing_plan_and_details.png",
                         cad::fittedViewport(doc, QSizeF(2400, 1200)), white);
            // The plan alone, within its frame box.
            cad::Extents frame;
            frame.add({s.KhungBaoMatBang.Xmin, s.KhungBaoMatBang.Ymin, 0});
            frame.add({s.KhungBaoMatBang.Xmax, s.KhungBaoMatBang.Ymax, 0});
            cad::Viewport view;
            view.setScreenSize(2400, 1600);
            view.zoomExtents(frame);
            cad::savePng(doc, QString::fromUtf8(grab) + (harsh ? "/footing_plan_harsh.png" : "/footing_plan.png"), view,
                         white);
        }
    }
}

// The sections' starter bars of the sample with its columns' bars as the column mode arranges them, and of the
// same building with round corner columns: each section draws one starter bar per position of the column's
// bars along its cut (bars behind one another show as one), at that position from the column's face, and the
// sheet holds nothing of no length.
TEST(SampleFootings, StarterBarsAreTheColumnsBarsCutByEachSection) {
    const kp::testing::DesignedSample& designed = kp::testing::designedSample();
    ASSERT_TRUE(designed.ok);
    const KDuLieuCot columns = kp::testing::sampleColumnData();
    ASSERT_GT(columns.mtcot.size(), 1u);
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    const std::unique_ptr<QGuiApplication> app(QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv));
    for (const bool round : {false, true}) {
        SCOPED_TRACE(round ? "round corner columns" : "the sample's columns");
        LibraryState s;
        std::vector<TMangMongDon_Coc> placed;
        placeFootings(designed.tables, s, placed);
        if (HasFatalFailure())
            return;
        s.DuLieuCotVe = columns;
        if (round) {
            // The columns at the corners of the footings' extent become round, 400 across, their bars on a ring.
            double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
            for (const TMangMongDon_Coc& f : s.MangMongDon_CocVe) {
                x0 = std::min(x0, f.ToaDoX), x1 = std::max(x1, f.ToaDoX);
                y0 = std::min(y0, f.ToaDoY), y1 = std::max(y1, f.ToaDoY);
            }
            std::set<std::string> corners;
            for (const KNutGiaoTruc& n : s.CacMatBangKetCau.MBKC[0].CacNutGiaoTruc.CacNutGiaoTruc) {
                const bool atX = std::abs(n.X - x0) < 1 || std::abs(n.X - x1) < 1;
                const bool atY = std::abs(n.Y - y0) < 1 || std::abs(n.Y - y1) < 1;
                if (atX && atY && !n.TenCot.empty())
                    corners.insert(n.TenCot);
            }
            ASSERT_FALSE(corners.empty());
            for (KCOT& c : s.DuLieuCotVe.mtcot)
                if (corners.count(c.tencot))
                    for (KmcThepCot& m : c.MCthep) {
                        m.bmc = 400;
                        m.hmc = 0;
                    }
        }
        cad::Document sheet;
        ASSERT_TRUE(norvikcad::VeToanBoChiTietMongDon(s, 0, cad::DrawingTarget(sheet)));
        const std::vector<std::string> empty = kp::testing::zeroLengthEntities(sheet);
        for (std::size_t i = 0; i < empty.size() && i < 20; ++i)
            ADD_FAILURE() << empty[i];
        EXPECT_TRUE(empty.empty()) << empty.size() << " entities of no length";

        // Each detail alone, with the column it stands under.
        const auto& nodes = s.CacMatBangKetCau.MBKC[0].CacNutGiaoTruc.CacNutGiaoTruc;
        int roundOnes = 0;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const TMangMongDon_Coc& f = s.MangMongDon_CocVe[i];
            ASSERT_GE(f.IDNutCot, 0);
            const KmcThepCot& column = nodes[static_cast<std::size_t>(f.IDNutCot)].MCthepCot;
            ASSERT_GT(column.sthep, 0) << f.TenMong;
            roundOnes += column.hmc == 0;
            const auto [alongX, alongY] = mong::ViTriThepCotTrongMong(column);
            cad::Document doc;
            mong::VeChiTietMotMong(s, static_cast<int>(i), doc, s.MongDon_CocVe[0], 0, 0, 4.0, column);
            // A picture of the detail, for the developer to look at.
            if (const char* grab = std::getenv("KP_GRAB_DIR"); grab && (i == 0 || column.hmc == 0)) {
                cad::RenderOptions white;
                white.background = QColor(255, 255, 255);
                white.foreground = QColor(0, 0, 0);
                cad::Extents part = doc.extents();
                part.min.y = (part.min.y + part.max.y) / 2;
                cad::Viewport view;
                view.setScreenSize(2400, 1200);
                view.zoomExtents(part);
                cad::savePng(doc, QString::fromUtf8(grab) + "/footing_bars_" + QString::number(i) + ".png", view,
                             white);
            }
            // The footing's outline in the plan view (the detail's first entity) and the column's pedestal (the
            // plan's rectangle of colour 0 inside it), 50 real (200 drawn) round the column.
            const cad::Extents foot = doc.extentsOf(doc.item(0));
            cad::Extents pedestal;
            for (int e = 1; e < doc.count(); ++e) {
                const cad::Entity& r = doc.item(e);
                if (r.as<cad::RectData>() && r.layer == "Bao" && r.color == 0)
                    pedestal = doc.extentsOf(r);
            }
            ASSERT_FALSE(pedestal.isEmpty());
            const double face1 = pedestal.min.x + 200; // section 1-1 shares the plan's x
            const double face2 = foot.max.x + (foot.max.y - foot.min.y) + 1000 + (pedestal.min.y + 200 - foot.min.y);
            std::vector<double> in1, in2;
            for (int e = 0; e < doc.count(); ++e) {
                const cad::Entity& b = doc.item(e);
                const cad::PolylineData* pl = b.as<cad::PolylineData>();
                if (!pl || pl->closed || b.layer != "Thep" || b.color != 0 || pl->vertices.front().y <= foot.max.y)
                    continue;
                const double x = pl->vertices.size() == 4 ? pl->vertices[1].x : pl->vertices[0].x;
                (x < foot.max.x + 500 ? in1 : in2).push_back(x);
            }
            std::sort(in1.begin(), in1.end());
            std::sort(in2.begin(), in2.end());
            ASSERT_EQ(in1.size(), alongX.size()) << f.TenMong;
            ASSERT_EQ(in2.size(), alongY.size()) << f.TenMong;
            for (std::size_t k = 0; k < in1.size(); ++k)
                EXPECT_NEAR(in1[k], face1 + 4 * alongX[k], 1e-6) << f.TenMong;
            for (std::size_t k = 0; k < in2.size(); ++k)
                EXPECT_NEAR(in2[k], face2 + 4 * alongY[k], 1e-6) << f.TenMong;
            // Bars of a section stand apart and inside the column.
            const double w1 = column.hmc > 0 ? column.hmc : column.bmc;
            EXPECT_GE(alongX.size(), 2u);
            EXPECT_GT(alongX.front(), 0);
            EXPECT_LT(alongX.back(), w1);
            EXPECT_GT(alongY.front(), 0);
            EXPECT_LT(alongY.back(), column.bmc);
        }
        // The corner columns' names may be borne by others as well.
        if (round)
            EXPECT_GE(roundOnes, 4);
        else
            EXPECT_EQ(roundOnes, 0);
    }
}

} // namespace
} // namespace kp::drawing
