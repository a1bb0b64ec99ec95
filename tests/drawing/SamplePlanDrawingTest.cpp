// The structural floor plan of the sample building's storey at 3.9 m after a real design run: the plan model
// taken in, its spans cut and its slab panels found, then every drawing routine of the floor plan in the
// order the floor plan draws them; the document written as DXF and read back by an independent reader.

#include "drawing/Norvikcad.h"
#include "drawing/services/BangThongKeCauKien.h"
#include "drawing/services/CotMatBang.h"
#include "drawing/services/DocumentSetups.h"
#include "drawing/services/DuongBaoDam.h"
#include "drawing/services/LuoiTrucMatBang.h"
#include "drawing/services/PlanSpans.h"
#include "drawing/services/SlabPanels.h"
#include "drawing/services/TenDamMatBang.h"
#include "drawing/services/TrucDam.h"
#include "platform/cad/dxf/DxfWriter.h"
#include "platform/cad/model/DrawingTarget.h"
#include "platform/cad/model/NameCompare.h"
#include "tests/drawing/DesignedSample.h"
#include "tests/drawing/SampleBuilding.h"
#include "tests/platform/cad/dxf/DxfReadBack.h"

#ifdef KP_WITH_RENDER
#include "platform/cad/render/Export.h"
#include "platform/cad/render/QtTextMetrics.h"
#include <QGuiApplication>
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include <unistd.h>

namespace kp::drawing {
namespace {

int countOf(const cad::Document& doc, cad::EntityKind kind, const std::string& layer, int colour = -1) {
    int n = 0;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        n += e.kind() == kind && cad::sameName(e.layer, layer) && (colour < 0 || e.color == colour);
    }
    return n;
}

// The DXF entity type each figure is written as, and the hatch that follows a filled closed figure.
std::map<std::string, int> expectedDxfCounts(const cad::Document& doc) {
    std::map<std::string, int> counts;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        const std::string layer = doc.layerOf(e).name;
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
        ++counts["count." + layer + "." + type];
        if (e.fill.style != cad::FillStyle::None) ++counts["count." + layer + ".HATCH"];
    }
    return counts;
}

TEST(SamplePlanDrawing, FloorPlanOfTheFirstStorey) {
    const testing::DesignedSample& d = testing::designedSample();
    ASSERT_TRUE(d.ok);
    const Model& m = d.tables.model;
    const int k = testing::storeyAt(d.tables, 3.9);
    ASSERT_GE(k, 0);
    LibraryState s;
    norvikcad::StartDtDrawDll(s);
    ASSERT_TRUE(norvikcad::DocDuLieuTuZRM(s, m.MangThanh, m.MangNut, m.MangTam, m.DsTietDienSan, m.MangTrucX,
                                          m.MangTrucY, m.MangTang, m.DsTietDien, k, 1, d.tables.HS.HSmm, 375,
                                          d.tables.groups.DsNhomDam));
    KMatBangKetCau& mb = s.CacMatBangKetCau.MBKC[0];
    KCacNhipDamSan cut;
    ChiaNhipVaDocThepDam(s, 1, d.db, cut);
    mb.CacNhipDam = cut;
    TimCacOSan(mb.CacNhipDam, 1, mb.CacOSan, mb.ArrSanVesk);
    const std::vector<KNhipDamSan>& spans = mb.CacNhipDam.CacNhipDamSan;
    ASSERT_EQ(spans.size(), 17u);
    ASSERT_EQ(mb.CacOSan.CacOSan.size(), 6u);

    // The floor plan's drawing steps, in their order.
    cad::Document doc;
    const cad::DrawingTarget target(doc);
    KhoiTaoBanVeMBKC(doc);
    const double h = s.CacMatBangKetCau.CaoChu_MBKC;
    VeTrucDam(doc, spans, s.CacMatBangKetCau.CacTrucKienTruc);
    VeLuoiTrucVaTieuDe(s, doc, 1, h);
    VeDuongBaoDam(s, doc, spans);
    VeGachSanRong(s, doc);
    VeCotMatBang(s, doc, mb.CacNutGiaoTruc.CacNutGiaoTruc, 1);
    VeTenDamMBKC(s, doc, mb.CaoDoMBKC);
    VeBangThongKeCauKien(s, target, mb.CaoDoMBKC);

    // Grid: four axes along x and three along y, every beam on one of them (no beam axis line of its own).
    int axisLines = 0;
    for (int i = 0; i < doc.count(); ++i) axisLines += doc.item(i).lineType == 999;
    EXPECT_EQ(axisLines, 7);
    EXPECT_EQ(countOf(doc, cad::EntityKind::Line, "Axis", 0), 7 + 7); // the axis lines and the bubble stubs
    EXPECT_EQ(countOf(doc, cad::EntityKind::Circle, "Axis"), 7);
    EXPECT_EQ(countOf(doc, cad::EntityKind::Dimension, "Dimension"), 2 + 1 + 3 + 1);
    const cad::Entity* title = nullptr;
    for (int i = 0; i < doc.count(); ++i)
        if (const auto* t = doc.item(i).as<cad::TextData>(); t && t->text.rfind("%%u", 0) == 0) title = &doc.item(i);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->as<cad::TextData>()->text, "%%uMẶT BẰNG KẾT CẤU CAO ĐỘ +3.900");
    EXPECT_EQ(doc.currentTextStyle(), "DTThuong");

    // Two faces per span and no end lines (every beam end meets another beam); the column sections filled,
    // each with its name.
    EXPECT_EQ(countOf(doc, cad::EntityKind::Line, "Bao"), 2 * static_cast<int>(spans.size()));
    EXPECT_EQ(countOf(doc, cad::EntityKind::Rect, "Bao"), 12);
    EXPECT_EQ(countOf(doc, cad::EntityKind::Text, "Text", 4), 12);
    EXPECT_EQ(countOf(doc, cad::EntityKind::Polyline, "Text", 8), 12);
    int labels = 0;
    for (int i = 0; i < doc.count(); ++i) labels += doc.item(i).xdata.find("Ten dam") != nullptr;
    EXPECT_EQ(labels, 7);

    // The table counts every placement at the level once.
    const auto rows = LapBangThongKeCauKien(s, mb.CaoDoMBKC);
    int placed = 0;
    for (const DamThongKe& r : rows) placed += r.SL;
    EXPECT_EQ(placed, 7);

#ifdef KP_WITH_RENDER
    if (const char* grab = std::getenv("KP_GRAB_DIR")) {
        int argc = 1;
        char name[] = "test";
        char* argv[] = {name, nullptr};
        QGuiApplication app(argc, argv);
        // The table drawn again, measured with the font that draws it, as in a view.
        cad::QtTextMetrics metrics;
        doc.setTextMetrics(&metrics);
        VeBangThongKeCauKien(s, target, mb.CaoDoMBKC);
        cad::savePng(doc, QString::fromUtf8(grab) + "/floor_plan.png", cad::fittedViewport(doc, QSizeF(2400, 1600)));
        doc.setTextMetrics(nullptr);
    }
#endif

    // Written as DXF and read back by an independent reader.
    const_cast<cad::Entity*>(title)->label = "title";
    for (int i = 0; i < doc.count(); ++i) {
        cad::Entity& e = doc.item(i);
        const auto* t = e.as<cad::TextData>();
        if (!t) continue;
        if (t->text == "Cấu kiện") e.label = "header1";
        if (t->text == "Tiết diện") e.label = "header2";
        if (t->text == "Số lượng") e.label = "header3";
    }
    const auto dir = std::filesystem::temp_directory_path() / ("kp_sample_plan_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "mat_bang.dxf").string();
    ASSERT_TRUE(cad::saveDxf(doc, path).ok);
    std::map<std::string, std::string> v = kp::test::readDxfBack(path);
    const std::string& out = v["#output"];
    EXPECT_EQ(v["#status"], "0") << out;
    std::filesystem::remove_all(dir);
    EXPECT_EQ(v["audit.errors"], "0") << out.substr(0, 2000);
    for (const auto& [key, n] : expectedDxfCounts(doc)) EXPECT_EQ(v[key], std::to_string(n)) << key;
    EXPECT_EQ(v["title.text"], "%%uMẶT BẰNG KẾT CẤU CAO ĐỘ +3.900");
    EXPECT_EQ(v["header1.text"], "Cấu kiện");
    EXPECT_EQ(v["header2.text"], "Tiết diện");
    EXPECT_EQ(v["header3.text"], "Số lượng");
    const std::string stt = std::to_string(spans[0].STTGoc);
    EXPECT_EQ(v[stt + ".layer"], "Bao");
    EXPECT_EQ(v[stt + ".xdata.Duong bao dam"], "1000:Duong bao dam");
    EXPECT_EQ(v[stt + ".xdata.SttGoc"], "1000:" + stt);
    EXPECT_EQ(out.find("nan"), std::string::npos);
    EXPECT_EQ(out.find("inf"), std::string::npos);
}

} // namespace
} // namespace kp::drawing
