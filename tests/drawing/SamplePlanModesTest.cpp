// The structural plan export's floor and footing plans of the sample building's storey at 3.9 m after a real
// design run: the floor plan equal to the drawing routines run one by one, its DXF read back by an independent
// reader; the footing plan's title, frame box, labels and columns; a strip-footing plan of the same storey.
// Built with the GUI, pictures of the three plans go to KP_GRAB_DIR when it is set.

#include "KpBuildPaths.h"
#include "drawing/Norvikcad.h"
#include "drawing/services/BangThongKeCauKien.h"
#include "drawing/services/CotMatBang.h"
#include "drawing/services/DuongBaoDam.h"
#include "drawing/services/LuoiTrucMatBang.h"
#include "drawing/services/PlanSpans.h"
#include "drawing/services/SlabPanels.h"
#include "drawing/services/TenDamMatBang.h"
#include "drawing/services/TrucDam.h"
#include "platform/cad/dxf/DxfWriter.h"
#include "platform/cad/model/DrawingTarget.h"
#include "platform/cad/model/NameCompare.h"
#include "platform/ui/RecordingNotifier.h"
#include "tests/drawing/DesignedSample.h"
#include "tests/drawing/SampleBuilding.h"
#include "tests/drawing/TextOverlaps.h"
#include "shared/util/ChuoiSo.h"
#include "tests/platform/cad/dxf/DxfReadBack.h"

#ifdef KP_WITH_RENDER
#include "platform/cad/render/Export.h"
#include <QGuiApplication>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace kp::drawing {
namespace {

struct SamplePlanModes : ::testing::Test {
    LibraryState s;
    KArrDamLT Dam;
    KDuLieuCot Cot;
    ui::RecordingNotifier notes;
    ui::ScopedNotifier guard{notes};

    void takeIn(std::uint8_t mode) {
        const testing::DesignedSample& d = testing::designedSample();
        ASSERT_TRUE(d.ok);
        const Model& m = d.tables.model;
        const int k = testing::storeyAt(d.tables, 3.9);
        ASSERT_GE(k, 0);
        norvikcad::StartDtDrawDll(s);
        ASSERT_TRUE(norvikcad::DocDuLieuTuZRM(s, m.MangThanh, m.MangNut, m.MangTam, m.DsTietDienSan, m.MangTrucX,
                                              m.MangTrucY, m.MangTang, m.DsTietDien, k, mode, d.tables.HS.HSmm, 375,
                                              d.tables.groups.DsNhomDam));
    }
    bool draw(cad::Document& doc, std::uint8_t mode) {
        return norvikcad::VeMBKC(s, cad::DrawingTarget(doc), 1, mode, 0, testing::designedSample().db, Dam, Cot);
    }
};

// Every figure by kind, layer, colour, line type and extended data, in drawing order, with its points rounded.
std::vector<std::string> signature(const cad::Document& doc) {
    std::vector<std::string> v;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        std::string t = std::string(e.kindName()) + "|" + e.layer + "|" + std::to_string(e.color) + "|" +
                        std::to_string(e.lineType) + "|" + std::to_string(e.xdata.count());
        if (const auto* l = e.as<cad::LineData>())
            t += "|" + std::to_string(std::lround(l->start.x)) + "," + std::to_string(std::lround(l->start.y)) + "," +
                 std::to_string(std::lround(l->end.x)) + "," + std::to_string(std::lround(l->end.y));
        if (const auto* x = e.as<cad::TextData>()) t += "|" + x->text;
        v.push_back(t);
    }
    return v;
}

std::map<std::string, int> expectedPlanModeDxfCounts(const cad::Document& doc) {
    std::map<std::string, int> counts;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        std::string type;
        switch (e.kind()) {
        case cad::EntityKind::Line: type = "LINE"; break;
        case cad::EntityKind::Circle: type = "CIRCLE"; break;
        case cad::EntityKind::Text: type = "TEXT"; break;
        case cad::EntityKind::Dimension: type = "DIMENSION"; break;
        case cad::EntityKind::Rect:
        case cad::EntityKind::Polyline: type = "LWPOLYLINE"; break;
        default: type = std::string(e.kindName()); break;
        }
        ++counts["count." + doc.layerOf(e).name + "." + type];
        if (e.fill.style != cad::FillStyle::None) ++counts["count." + doc.layerOf(e).name + ".HATCH"];
    }
    return counts;
}

void grab([[maybe_unused]] const cad::Document& doc, [[maybe_unused]] const char* name) {
#ifdef KP_WITH_RENDER
    if (const char* dir = std::getenv("KP_GRAB_DIR")) {
        int argc = 1;
        char app[] = "test";
        char* argv[] = {app, nullptr};
        QGuiApplication gui(argc, argv);
        cad::savePng(doc, QString::fromUtf8(dir) + "/" + QString::fromUtf8(name),
                     cad::fittedViewport(doc, QSizeF(2400, 1600)));
    }
#endif
}

const cad::TextData* titleOf(const cad::Document& doc) {
    for (int i = 0; i < doc.count(); ++i)
        if (const auto* t = doc.item(i).as<cad::TextData>(); t && t->text.rfind("%%u", 0) == 0) return t;
    return nullptr;
}

// The beam detail drawing of the storey at 3.9 m (its first three beams shown, as the storey view shows
// them when none is marked), rebuilt and arranged from the design: no two texts cover each other.
TEST_F(SamplePlanModes, TheBeamDrawingOfTheStoreyHasNoOverlappingTexts) {
    const testing::DesignedSample& d = testing::designedSample();
    ASSERT_TRUE(d.ok);
    const Model& m = d.tables.model;
    const int k = testing::storeyAt(d.tables, 3.9);
    ASSERT_GE(k, 0);
    std::vector<TNhomDam> groups = d.tables.groups.DsNhomDam;
    const double z = m.MangTang[static_cast<std::size_t>(k)].ToaDo;
    int shown = 0;
    for (TNhomDam& g : groups) {
        double level = 0;
        g.HienThi = !g.KieuNhom && shown < 3 && kp::parseNumber(g.CaoDo, level) &&
                    std::fabs(level - z) <= 1.0 / d.tables.HS.HSmm;
        shown += g.HienThi;
    }
    ASSERT_GT(shown, 0);
    norvikcad::StartDtDrawDll(s);
    ASSERT_TRUE(norvikcad::DocDuLieuTuZRM(s, m.MangThanh, m.MangNut, m.MangTam, m.DsTietDienSan, m.MangTrucX,
                                          m.MangTrucY, m.MangTang, m.DsTietDien, k, 1, d.tables.HS.HSmm, 375,
                                          groups));
    cad::Document plan;
    ASSERT_TRUE(norvikcad::VeMBKC(s, cad::DrawingTarget(plan), static_cast<std::uint8_t>(k), 4, 1, d.db, Dam, Cot));
    cad::Document doc;
    ASSERT_TRUE(norvikcad::VeLaiDam(s, cad::DrawingTarget(doc), 1, 1, 1, Dam));
    EXPECT_GT(doc.count(), 0);
    const std::vector<std::string> overlaps = kp::testing::overlappingTexts(doc);
    for (std::size_t i = 0; i < overlaps.size() && i < 20; ++i) ADD_FAILURE() << overlaps[i];
    EXPECT_TRUE(overlaps.empty()) << overlaps.size() << " overlaps";
    grab(doc, "sample-beam-drawing.png");
}

TEST_F(SamplePlanModes, FloorPlanEqualsTheRoutinesOneByOneAndReadsBackFromDxf) {
    takeIn(1);
    const LibraryState taken = s;
    cad::Document plan;
    ASSERT_TRUE(draw(plan, 1));
    EXPECT_TRUE(notes.messages().empty());
    grab(plan, "floor_plan_mode1.png");

    // The same steps one by one on the plan as taken in, into a document the export emptied and set up.
    const LibraryState drawn = s;
    s = taken;
    cad::Document steps;
    ASSERT_TRUE(draw(steps, 0));
    KMatBangKetCau& mb = s.CacMatBangKetCau.MBKC[0];
    KCacNhipDamSan cut;
    ChiaNhipVaDocThepDam(s, 0, "", cut);
    mb.CacNhipDam = cut;
    TimCacOSan(mb.CacNhipDam, 1, mb.CacOSan, mb.ArrSanVesk);
    const auto& spans = mb.CacNhipDam.CacNhipDamSan;
    EXPECT_EQ(spans.size(), 17u);
    const double h = s.CacMatBangKetCau.CaoChu_MBKC;
    VeTrucDam(steps, spans, s.CacMatBangKetCau.CacTrucKienTruc);
    VeLuoiTrucVaTieuDe(s, steps, 1, h);
    VeDuongBaoDam(s, steps, spans);
    VeGachSanRong(s, steps);
    VeCotMatBang(s, steps, mb.CacNutGiaoTruc.CacNutGiaoTruc, 1);
    VeTenDamMBKC(s, steps, mb.CaoDoMBKC);
    VeBangThongKeCauKien(s, cad::DrawingTarget(steps), mb.CaoDoMBKC);
    EXPECT_EQ(signature(plan), signature(steps));
    EXPECT_EQ(drawn.CacMatBangKetCau, s.CacMatBangKetCau);
    ASSERT_NE(titleOf(plan), nullptr);
    EXPECT_EQ(titleOf(plan)->text, "%%uMẶT BẰNG KẾT CẤU CAO ĐỘ +3.900");

    const auto dir = std::filesystem::temp_directory_path() / ("kp_sample_modes_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "mat_bang.dxf").string();
    ASSERT_TRUE(cad::saveDxf(plan, path).ok);
    auto v = kp::test::readDxfBack(path);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(v["#status"], "0") << v["#output"].substr(0, 2000);
    EXPECT_EQ(v["audit.errors"], "0") << v["#output"].substr(0, 2000);
    for (const auto& [key, n] : expectedPlanModeDxfCounts(plan)) EXPECT_EQ(v[key], std::to_string(n)) << key;
}

TEST_F(SamplePlanModes, FootingPlanTitleFrameLabelsAndColumnsWithoutNames) {
    takeIn(1);
    cad::Document plan;
    ASSERT_TRUE(draw(plan, 3));
    EXPECT_TRUE(notes.messages().empty());
    grab(plan, "footing_plan_mode3.png");
    ASSERT_NE(titleOf(plan), nullptr);
    EXPECT_EQ(titleOf(plan)->text, "%%uMẶT BẰNG MÓNG");
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    int columns = 0, names = 0, table = 0, hatches = 0;
    for (int i = 0; i < plan.count(); ++i) {
        const cad::Entity& e = plan.item(i);
        columns += e.xdata.find("Nut truc") != nullptr;
        names += e.xdata.find("Ghi ten cot") != nullptr;
        table += e.xdata.find("TK cau kien") != nullptr;
        hatches += e.fill.style == cad::FillStyle::Pattern;
        const auto* l = e.as<cad::LineData>();
        if (!l || !cad::sameName(e.layer, "Bao")) continue;
        for (const cad::Point3& p : {l->start, l->end}) {
            xmin = std::min(xmin, p.x);
            xmax = std::max(xmax, p.x);
            ymin = std::min(ymin, p.y);
            ymax = std::max(ymax, p.y);
        }
    }
    EXPECT_EQ(columns, 12);
    EXPECT_EQ(names, 0);
    EXPECT_EQ(table, 0);
    EXPECT_EQ(hatches, 0);
    EXPECT_DOUBLE_EQ(s.KhungBaoMatBang.Xmin, xmin);
    EXPECT_DOUBLE_EQ(s.KhungBaoMatBang.Xmax, xmax);
    EXPECT_DOUBLE_EQ(s.KhungBaoMatBang.Ymin, ymin);
    EXPECT_DOUBLE_EQ(s.KhungBaoMatBang.Ymax, ymax);
    // A label on every recognised beam placement.
    int labels = 0;
    for (int i = 0; i < plan.count(); ++i)
        if (const auto* t = plan.item(i).as<cad::TextData>())
            for (const Kdamlt& d : s.DamLTVe) labels += t->text == d.Ten;
    EXPECT_EQ(labels, static_cast<int>(s.DamLTVe.size()));
    EXPECT_GT(labels, 0);
}

TEST_F(SamplePlanModes, StripFootingPlanOutlinesAndOneDimensionPerStrip) {
    takeIn(2);
    cad::Document plan;
    ASSERT_TRUE(draw(plan, 2));
    EXPECT_TRUE(notes.messages().empty());
    grab(plan, "strip_plan_mode2.png");
    const auto& strips = s.CacMatBangKetCau.MBKC[0].CacNhipDamMbang.CacNhipDamMBMBang;
    ASSERT_FALSE(strips.empty());
    int widths = 0, outlines = 0;
    for (int i = 0; i < plan.count(); ++i) {
        const cad::Entity& e = plan.item(i);
        if (const auto* d = e.as<cad::DimensionData>(); d && d->style == "DIM") ++widths;
        outlines += e.kind() == cad::EntityKind::Line && cad::sameName(e.layer, "Bao");
    }
    EXPECT_EQ(widths, static_cast<int>(strips.size()));
    EXPECT_GE(outlines, 4 * static_cast<int>(strips.size()));
}

// What an engineer reading the exported plans of every storey would find in the way of a label: a column
// name's leader crossing a dimension, an axis or an outline (it may start on the corner of its column), a
// text (beam and column names, dimension texts, the strip widths, the table) crossed by a line or standing on
// an outline or an axis, two texts covering each other or less than a fifth of a height apart.
// A dimension's text placed beside it is measured as a text of its own, against its own dimension's lines too.
std::vector<std::string> planLabelFaults(const cad::Document& drawn) {
    const cad::Document plan = kp::testing::withDimensionTextsApart(drawn);
    std::vector<std::string> out = kp::testing::leaderCrossings(plan, {"Text"}, {"Dimension", "Axis", "Bao"});
    for (auto& f : kp::testing::textsNearLinesTurned(plan, {"Dimension", "Axis", "Bao", "Text"}, -0.05))
        out.push_back(std::move(f));
    for (auto& f : kp::testing::textsNearLinesTurned(plan, {"Bao"}, 0.15)) out.push_back(std::move(f));
    for (auto& f : kp::testing::overlappingTexts(plan)) out.push_back(std::move(f));
    for (auto& f : kp::testing::textsNearTexts(plan, 0.2)) out.push_back(std::move(f));
    return out;
}

// The floor, strip-footing and footing plans of every storey of the sample: no label in the way of the
// plan's lines or texts.
TEST_F(SamplePlanModes, LabelsOfEveryStoreysPlansStandClear) {
    const testing::DesignedSample& d = testing::designedSample();
    ASSERT_TRUE(d.ok);
    const Model& m = d.tables.model;
    for (int k = 0; k < static_cast<int>(m.MangTang.size()); ++k) {
        for (const std::uint8_t mode : {1, 2, 3}) {
            SCOPED_TRACE("storey " + std::to_string(k) + ", plan " + std::to_string(mode));
            s = LibraryState{};
            norvikcad::StartDtDrawDll(s);
            ASSERT_TRUE(norvikcad::DocDuLieuTuZRM(s, m.MangThanh, m.MangNut, m.MangTam, m.DsTietDienSan,
                                                  m.MangTrucX, m.MangTrucY, m.MangTang, m.DsTietDien, k,
                                                  mode == 2 ? 2 : 1, d.tables.HS.HSmm, 375,
                                                  d.tables.groups.DsNhomDam));
            cad::Document plan;
            ASSERT_TRUE(draw(plan, mode));
            const std::vector<std::string> faults = planLabelFaults(plan);
            for (std::size_t i = 0; i < faults.size() && i < 20; ++i) ADD_FAILURE() << faults[i];
            EXPECT_TRUE(faults.empty()) << faults.size() << " labels in the way";
        }
    }
}

} // namespace
} // namespace kp::drawing

