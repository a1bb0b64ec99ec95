// The column sheet of the sample building after a real design run, made by the plan export's column mode:
// the column data built from the design results, arranged, numbered and drawn.

#include "../DesignedSample.h"
#include "../TextOverlaps.h"
#include "../ZeroLength.h"
#include "KpBuildPaths.h"

#include "drawing/Norvikcad.h"
#include "drawing/columns/LuoiThep.h"
#include "drawing/schedule/GhiTepThongKe.h"
#include "drawing/schedule/TaoBangThongKe.h"
#include "drawing/schedule/VeBangThongKe.h"
#include "platform/cad/dxf/DxfWriter.h"
#include "platform/cad/render/Export.h"
#include "platform/cad/render/QtTextMetrics.h"
#include "platform/cad/render/Viewport.h"
#include "tests/platform/cad/dxf/DxfReadBack.h"
#include "platform/ui/RecordingNotifier.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace kp::drawing {
namespace {

TEST(SampleColumnSheet, TheColumnModeNumbersEveryBarAndDrawsOneCaptionPerStack) {
    const testing::DesignedSample& d = testing::designedSample();
    ASSERT_TRUE(d.ok);
    const Model& model = d.tables.model;
    ui::RecordingNotifier messages;
    const ui::ScopedNotifier scoped(messages);
    LibraryState state;
    norvikcad::StartDtDrawDll(state);
    ASSERT_TRUE(norvikcad::DocSLCotTuZRM(state, model.MangThanh, model.MangNut, model.MangTrucX, model.MangTrucY,
                                         model.MangTang, model.DsTietDien, d.tables.HS.HSmm, 250,
                                         d.tables.groups.DsNhomDam));
    cad::Document doc;
    KArrDamLT dam;
    KDuLieuCot cot;
    ASSERT_TRUE(norvikcad::VeMBKC(state, cad::DrawingTarget(doc), 0, 5, 0, d.db, dam, cot));
    EXPECT_TRUE(messages.messages().empty()) << messages.messages().front().text;
    EXPECT_EQ(cot, state.DuLieuCotVe);

    // Every bar and stirrup of every drawn section carries a mark.
    const int m = oneBasedCount(cot.mtcot);
    ASSERT_GT(m, 0);
    int bars = 0;
    for (int c = 1; c <= m; ++c)
        for (int g = 1; g < static_cast<int>(cot.mtcot[static_cast<size_t>(c)].MCthep.size()); ++g) {
            const KmcThepCot& s = cot.mtcot[static_cast<size_t>(c)].MCthep[static_cast<size_t>(g)];
            for (int i = 1; i <= oneBasedCount(s.Thep); ++i, ++bars) EXPECT_GT(s.Thep[static_cast<size_t>(i)].shi, 0);
            for (int i = 1; i <= oneBasedCount(s.Thepdai); ++i) EXPECT_GT(s.Thepdai[static_cast<size_t>(i)].shi, 0);
        }
    EXPECT_GT(bars, 0);

    // The sheet: 3000 + 2000·m wide, one caption per stack labelled 1 ... m, the foot level first.
    double W = 0;
    std::vector<std::string> labels;
    const cad::TextData* lowestLevel = nullptr;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (e.layer == "Dimension" && e.color == 2)
            if (const auto* l = e.as<cad::LineData>()) W = std::max({W, l->start.x, l->end.x});
        const auto* t = e.as<cad::TextData>();
        if (!t) continue;
        if (e.layer == "TextID") labels.push_back(e.label);
        if (e.layer == "Text" && t->position.x == 640 && (!lowestLevel || t->position.y < lowestLevel->position.y))
            lowestLevel = t;
    }
    EXPECT_EQ(W, 3000 + 2000.0 * m);
    std::vector<std::string> expected;
    for (int c = 1; c <= m; ++c) expected.push_back(std::to_string(c));
    EXPECT_EQ(labels, expected);
    ASSERT_NE(lowestLevel, nullptr);
    EXPECT_EQ(lowestLevel->text, "%%p0.000");

    const std::string path =
        (std::filesystem::temp_directory_path() / ("kp_sample_column_sheet_" + std::to_string(::getpid()) + ".dxf"))
            .string();
    ASSERT_TRUE(cad::saveDxf(doc, path).ok);
    const auto r = kp::test::readDxfBack(path);
    std::filesystem::remove(path);
    ASSERT_EQ(r.at("#status"), "0") << r.at("#output");
    EXPECT_EQ(r.at("audit.errors"), "0") << r.at("#output");
    EXPECT_EQ(r.at("count.TextID.TEXT"), std::to_string(m));
    const KCOT& first = cot.mtcot[1];
    EXPECT_EQ(r.at("1.text"), first.tencot + " (S.lượng: " + std::to_string(first.sl) + ")");
    EXPECT_EQ(r.at("#output").find("nan"), std::string::npos);
    EXPECT_EQ(r.at("#output").find("inf"), std::string::npos);
}

// The sample's column sheet as the column mode draws it into `doc`; false when it could not be drawn.
bool sampleSheet(cad::Document& doc) {
    const testing::DesignedSample& d = testing::designedSample();
    if (!d.ok) return false;
    const Model& model = d.tables.model;
    ui::RecordingNotifier messages;
    const ui::ScopedNotifier scoped(messages);
    LibraryState state;
    norvikcad::StartDtDrawDll(state);
    if (!norvikcad::DocSLCotTuZRM(state, model.MangThanh, model.MangNut, model.MangTrucX, model.MangTrucY,
                                  model.MangTang, model.DsTietDien, d.tables.HS.HSmm, 250, d.tables.groups.DsNhomDam))
        return false;
    KArrDamLT dam;
    KDuLieuCot cot;
    return norvikcad::VeMBKC(state, cad::DrawingTarget(doc), 0, 5, 0, d.db, dam, cot);
}

// No two texts of the sample's column sheet cover each other (the document's text extents): captions,
// sizes, bar summaries, callouts, level marks, axis bubbles and dimensions.
TEST(SampleColumnSheet, NoTwoTextsOfTheSheetOverlap) {
    cad::Document doc;
    ASSERT_TRUE(sampleSheet(doc));
    const std::vector<std::string> overlaps = testing::overlappingTexts(doc);
    for (std::size_t i = 0; i < overlaps.size() && i < 20; ++i) ADD_FAILURE() << overlaps[i];
    EXPECT_TRUE(overlaps.empty()) << overlaps.size() << " overlaps";
    // Nothing of the sheet is a line, outline or dimension of no length.
    const std::vector<std::string> empty = testing::zeroLengthEntities(doc);
    for (std::size_t i = 0; i < empty.size() && i < 40; ++i)
        ADD_FAILURE() << empty[i];
    EXPECT_TRUE(empty.empty()) << empty.size() << " entities of no length";
}

// Every text of the sheet a fifth of its height clear of the section outlines, bars, stirrups and other
// texts, and crossed by no leader, axis or dimension line of another (the callouts stand outside the outlines
// on their leaders): measured as the tests measure texts and as the program's view does, with the font's own
// metrics (wider texts).
TEST(SampleColumnSheet, TextsStandClearOfOutlinesSteelAndEachOther) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    const std::unique_ptr<QGuiApplication> app(QGuiApplication::instance() ? nullptr
                                                                            : new QGuiApplication(argc, argv));
    cad::QtTextMetrics fontMetrics;
    for (const cad::TextMetrics* metrics : {static_cast<const cad::TextMetrics*>(nullptr),
                                            static_cast<const cad::TextMetrics*>(&fontMetrics)}) {
        SCOPED_TRACE(metrics ? "font metrics" : "simple metrics");
        cad::Document doc;
        doc.setTextMetrics(metrics);
        ASSERT_TRUE(sampleSheet(doc));
        const std::vector<std::string> crowded = testing::crowdedDetailTexts(doc);
        for (std::size_t i = 0; i < crowded.size() && i < 40; ++i) ADD_FAILURE() << crowded[i];
        EXPECT_TRUE(crowded.empty()) << crowded.size() << " texts crowded";

        // Pictures of the sheet as the view shows it, for the developer to look at.
        const char* grab = std::getenv("KP_GRAB_DIR");
        if (!grab || !metrics) continue;
        cad::RenderOptions white;
        white.background = QColor(255, 255, 255);
        white.foreground = QColor(0, 0, 0);
        EXPECT_TRUE(cad::savePng(doc, QString::fromUtf8(grab) + "/sample_column_sheet.png",
                                 cad::fittedViewport(doc, QSizeF(3600, 2400)), white));
        // The first two cells of the top row, large, and the fixed columns of the two lowest rows.
        const cad::Extents all = doc.extents();
        cad::Viewport view;
        view.setScreenSize(2000, 1100);
        cad::Extents two;
        two.add({3000, all.max.y - 2400, 0});
        two.add({7000, all.max.y, 0});
        view.zoomExtents(two);
        EXPECT_TRUE(cad::savePng(doc, QString::fromUtf8(grab) + "/sample_column_cells.png", view, white));
        cad::Extents fixed;
        fixed.add({0, 0, 0});
        fixed.add({3000, 4600, 0});
        view.setScreenSize(1400, 2000);
        view.zoomExtents(fixed);
        EXPECT_TRUE(cad::savePng(doc, QString::fromUtf8(grab) + "/sample_column_levels.png", view, white));
    }
}

// The column data of the sample as the column mode leaves them: built, arranged, numbered and drawn.
KDuLieuCot columnModeData() {
    const testing::DesignedSample& d = testing::designedSample();
    KDuLieuCot cot;
    if (!d.ok) return cot;
    const Model& model = d.tables.model;
    ui::RecordingNotifier messages;
    const ui::ScopedNotifier scoped(messages);
    LibraryState state;
    norvikcad::StartDtDrawDll(state);
    if (!norvikcad::DocSLCotTuZRM(state, model.MangThanh, model.MangNut, model.MangTrucX, model.MangTrucY,
                                  model.MangTang, model.DsTietDien, d.tables.HS.HSmm, 250, d.tables.groups.DsNhomDam))
        return cot;
    cad::Document doc;
    KArrDamLT dam;
    norvikcad::VeMBKC(state, cad::DrawingTarget(doc), 0, 5, 0, d.db, dam, cot);
    return cot;
}

double side(const KThepDai& t, std::size_t a, std::size_t b, double scale) {
    return std::round(std::hypot(t.xVe[a] - t.xVe[b], t.yVe[a] - t.yVe[b])) / scale;
}

TEST(SampleColumnSheet, StirrupRowsCarryTheDrawnSidesInTheScheduleAndItsFile) {
    const KDuLieuCot cot = columnModeData();
    ASSERT_GT(oneBasedCount(cot.mtcot), 0);
    const double scale = cot.TiLeMC > 0 ? cot.TiLeMC : 1;

    // The stored positions are those the sheet draws; by mark, the sides of every stirrup and tie.
    std::map<std::string, std::pair<double, double>> drawn;
    std::map<std::string, int> diameter;
    for (int c = 1; c <= oneBasedCount(cot.mtcot); ++c)
        for (std::size_t g = 1; g < cot.mtcot[static_cast<size_t>(c)].MCthep.size(); ++g) {
            const KmcThepCot& s = cot.mtcot[static_cast<size_t>(c)].MCthep[g];
            KmcThepCot copy = s;
            DatThepVaoLuoi(copy, cot.DkThep, cot.TiLeMC);
            EXPECT_EQ(copy, s) << cot.mtcot[static_cast<size_t>(c)].tencot << " storey " << g;
            for (std::size_t i = 1; i < s.Thepdai.size(); ++i) {
                const KThepDai& t = s.Thepdai[i];
                const std::string mark = std::to_string(t.shi);
                const std::pair<double, double> sides{side(t, 0, 1, scale), t.kieu == 0 ? side(t, 0, 3, scale) : 0};
                EXPECT_GT(sides.first, 0);
                if (t.kieu == 0) {
                    EXPECT_GT(sides.second, 0);
                }
                drawn[mark] = sides;
                diameter[mark] = t.dk;
            }
        }
    ASSERT_FALSE(drawn.empty());

    // The schedule's stirrup rows: sides as drawn. Their weight by diameter is that of the drawn stirrups
    // (sides and the two hooks, 0.00617 d2 kg/m), as many as each row counts.
    std::vector<KBangThongKe> bang{TaoBangThongKeCot(cot, 30)};
    std::map<int, double> expected;
    int rows = 0;
    for (const KCauKien& ck : bang[0].ArrCauKien)
        for (const KThanhThep& t : ck.ArrThanhThep) {
            if (t.KTT != ThepDaiKin && t.KTT != ThepDaiDon) continue;
            ++rows;
            ASSERT_TRUE(drawn.count(t.SH)) << t.SH;
            const auto [l1, l2] = drawn.at(t.SH);
            EXPECT_EQ(t.DK, diameter.at(t.SH));
            EXPECT_NEAR(t.L1, l1, 1) << t.SH;
            if (t.KTT == ThepDaiKin) {
                EXPECT_NEAR(t.L2, l2, 1) << t.SH;
            }
            const double length = t.KTT == ThepDaiKin ? 2 * (l1 + l2) + 2 * t.M : l1 + 2 * t.M;
            expected[t.DK] += 0.00617 * t.DK * t.DK * length / 1000 * t.SoThanh * ck.SoluongCK;
        }
    EXPECT_GT(rows, 0);
    cad::Document table;
    VeBangThongKe(table, bang[0], false, 1);
    std::map<int, double> scheduled;
    for (const KCauKien& ck : bang[0].ArrCauKien)
        for (const KThanhThep& t : ck.ArrThanhThep)
            if (t.KTT == ThepDaiKin || t.KTT == ThepDaiDon) scheduled[t.DK] += t.KhoiLuong;
    ASSERT_EQ(scheduled.size(), expected.size());
    for (const auto& [dk, w] : expected) {
        SCOPED_TRACE(dk);
        EXPECT_GT(w, 0);
        EXPECT_NEAR(scheduled[dk], w, 0.005 * w);
    }

    // The schedule file holds the same sides.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kp_sample_column_schedule_" + std::to_string(::getpid()) + ".wxa"))
            .string();
    bool done = false;
    GhiTepThongKe(bang, path, done);
    ASSERT_TRUE(done);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT SH, KTT, L1, L2 FROM BangThanhThep WHERE KTT IN (2, 13)", -1, &st, nullptr),
              SQLITE_OK);
    int fileRows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++fileRows;
        const std::string mark = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        ASSERT_TRUE(drawn.count(mark)) << mark;
        EXPECT_NEAR(sqlite3_column_double(st, 2), drawn.at(mark).first, 1) << mark;
        if (sqlite3_column_int(st, 1) == ThepDaiKin) {
            EXPECT_NEAR(sqlite3_column_double(st, 3), drawn.at(mark).second, 1);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    std::filesystem::remove(path);
    EXPECT_EQ(fileRows, rows);
}

} // namespace
} // namespace kp::drawing
