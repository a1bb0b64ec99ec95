/*
 * Draws complete column figures, from single sections to the editor drawing and the whole column
 * sheet, and checks that their extents are finite and, where a size is known, that they reach it.
 * Each test fills a KDuLieuCot, runs one drawing function on a document and reads the result back.
 * When KP_GRAB_DIR is set, the same document is also rendered through a Viewport on a white
 * background and saved as a PNG, so the geometry checks do not depend on the pictures. Storey
 * groups, columns and sections count from 1, behind a placeholder entry 0.
 */
#include "ColumnFixtures.h"
#include "tests/drawing/TextOverlaps.h"

#include "drawing/columns/MatCatCot.h"
#include "drawing/services/DocumentSetups.h"
#include "drawing/columns/NhapThepCot.h"
#include "drawing/columns/VeLaiToanBoCot.h"
#include "platform/cad/render/Export.h"
#include "platform/cad/render/QtTextMetrics.h"
#include "platform/cad/render/Viewport.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace kp::drawing::test {
namespace {

// Sections of every layout side by side; with KP_GRAB_DIR set the sheet is saved there as
// column_sections.png for the developer to look at.
TEST(ColumnSectionSheet, EveryLayoutDrawsFiniteFiguresAndSavesAPicture) {
    Ve v;
    std::vector<KmcThepCot> sections;
    {
        // Perimeter layout with a closed stirrup, a tie across the middle column, and axis names;
        // "1,2" asks for two bubbles on one axis.
        KmcThepCot m = matCat(400, 600, 3, 4, 2);
        for (int c = 1; c <= 3; ++c) themThep(m, 1, c, 20, 1);
        for (int r = 2; r <= 3; ++r) {
            themThep(m, r, 1, 16, 2);
            themThep(m, r, 3, 16, 2);
        }
        for (int c = 1; c <= 3; ++c) themThep(m, 4, c, 20, 1);
        themDai(m, 0, {{4, 1}, {1, 1}, {1, 3}, {4, 3}}, 8, 200, 3);
        themDai(m, 1, {{1, 2}, {4, 2}}, 8, 200, 4);
        m.TKTY = "1,2";
        m.TKTX = "A";
        sections.push_back(m);
    }
    {
        KmcThepCot m = matCat(400, 800, 3, 5, 1);
        // The end rows are full and the inner rows hold only their two outer bars. Marks follow
        // the place: 6 in the middle row, 7 at the centre of the end rows, 5 elsewhere.
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 3; ++c)
                if (r == 1 || r == 5 || c != 2) themThep(m, r, c, r == 3 ? 18 : 22, r == 3 ? 6 : (c == 2 ? 7 : 5));
        themDai(m, 0, {{5, 1}, {1, 1}, {1, 3}, {5, 3}}, 8, 150, 8);
        sections.push_back(m);
    }
    {
        KmcThepCot m = matCat(500, 900, 3, 6, 1, 30, 60);
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 3; ++c) {
                if (c == 2 && r != 1 && r != 6) continue;
                // Mark 1 takes the top row and the left face down to row 2, mark 2 the bottom row
                // and the rest of the right face. These are the two L shapes that the second
                // layout groups.
                themThep(m, r, c, 22, ((c == 1 && r != 1) || r == 6) ? 1 : 2);
            }
        m.kbt = 2;
        // With four rows this layout reports a warning and draws no steel, which would fail the
        // message check below; the six rows here are enough for it.
        m.KieuVe2 = true;
        themDai(m, 0, {{6, 1}, {1, 1}, {1, 3}, {6, 3}}, 10, 100, 3);
        themDai(m, 0, {{6, 2}, {3, 1}, {1, 2}, {3, 3}}, 10, 100, 4);
        sections.push_back(m);
    }
    {
        KmcThepCot m = matCat(500, 0, 0, 0, 2);
        // Alternating marks 9 and 10 give the round layout two groups to label. The hoop below is
        // of kind 2 and has no corner points.
        for (int i = 1; i <= 8; ++i) themThep(m, i, 0, 20, i % 2 == 1 ? 9 : 10);
        themDai(m, 2, {}, 8, 150, 11);
        m.TKTY = "B";
        sections.push_back(m);
    }
    KDuLieuCot data = duLieu(sections[0], 60, 20, 1);
    // All four are drawn as column 1, group 1 of the same data, with the section itself passed
    // separately. Their centres stand 2000 apart.
    for (size_t i = 0; i < sections.size(); ++i)
        VeMatCatCot(v.st, data, sections[i], "", 2000.0 * static_cast<double>(i), 0, "", 1.0, 1, 1);
    EXPECT_TRUE(v.notifier.messages().empty());
    const cad::Extents e = v.doc.extents();
    ASSERT_TRUE(std::isfinite(e.min.x) && std::isfinite(e.max.x) && std::isfinite(e.min.y) && std::isfinite(e.max.y));
    // The centres run from 0 to 3 · 2000 = 6000, so a sheet that holds all four figures reaches
    // past that span at both ends.
    EXPECT_GT(e.max.x - e.min.x, 6000);

    const char* dir = std::getenv("KP_GRAB_DIR");
    // Without a target directory the test ends on the geometry checks and needs no Qt application.
    if (!dir) return;
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    // Qt allows one application object per process, so an existing one is used as it is. The
    // object keeps referring to argc and argv, which are declared before it so that they outlive
    // it.
    const std::unique_ptr<QGuiApplication> app(QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv));
    cad::Viewport view;
    view.setScreenSize(2400, 900);
    view.zoomExtents(e);
    cad::RenderOptions white;
    white.background = QColor(255, 255, 255);
    white.foreground = QColor(0, 0, 0);
    EXPECT_TRUE(cad::savePng(v.doc, QString::fromStdString(std::string(dir) + "/column_sections.png"), view, white));
}

// The sections crowded with callouts at the column sheet's settings, drawn as the program's view measures
// texts (with the font's own metrics, wider than the tests' simple ones): every text a fifth of its height
// clear of the outline, the steel and the other texts, crossed by no leader, axis or dimension line of
// another. With KP_GRAB_DIR set each is saved there as crowded_section_<n>.png.
TEST(ColumnSectionSheet, CrowdedSectionsReadWithTheFontsMetrics) {
    const char* dir = std::getenv("KP_GRAB_DIR");
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    // Needed even when no picture is saved, because Qt can measure fonts only while a
    // QGuiApplication exists.
    const std::unique_ptr<QGuiApplication> app(QGuiApplication::instance() ? nullptr
                                                                            : new QGuiApplication(argc, argv));
    cad::QtTextMetrics metrics;
    const auto sections = crowdedSections();
    for (size_t i = 0; i < sections.size(); ++i) {
        SCOPED_TRACE(sections[i].first);
        Ve v;
        // Set before anything is drawn, so that the callouts are placed by the same text sizes the
        // check measures later. The document is given a pointer, so metrics is declared outside
        // the loop and outlives every drawing.
        v.doc.setTextMetrics(&metrics);
        KhoiTaoBanVeChiTiet(v.doc);
        KhoiTaoKieuDim(v.doc, 200);
        KDuLieuCot data = duLieu(sections[i].second, 100, 40, 2);
        VeMatCatCot(v.st, data, sections[i].second, "", 0, 0, "", 1.0, 1, 1);
        EXPECT_TRUE(v.notifier.messages().empty());
        // Each returned string becomes a failure of its own, so one run lists all the crowded
        // texts of a section, under the name given to SCOPED_TRACE.
        for (const std::string& c : kp::testing::crowdedDetailTexts(v.doc)) ADD_FAILURE() << c;
        const cad::Extents e = v.doc.extents();
        ASSERT_TRUE(std::isfinite(e.min.x) && std::isfinite(e.max.y));
        if (!dir) continue;
        cad::Viewport view;
        view.setScreenSize(1200, 1200);
        view.zoomExtents(e);
        cad::RenderOptions white;
        white.background = QColor(255, 255, 255);
        white.foreground = QColor(0, 0, 0);
        const std::string file = std::string(dir) + "/crowded_section_" + std::to_string(i + 1) + ".png";
        EXPECT_TRUE(cad::savePng(v.doc, QString::fromStdString(file), view, white));
    }
}

// The column editor drawing of a three-group stack in the bar view and in the area view; with KP_GRAB_DIR set
// both are saved there (column_editor_bars.png, column_editor_areas.png).
TEST(ColumnSectionSheet, EditorDrawingInBothViews) {
    KmcThepCot layered = matCat(400, 600, 3, 4, 1);
    for (int r : {1, 2, 3, 4})
        for (int c = 1; c <= 3; ++c)
            if (r == 1 || r == 4 || c != 2) themThep(layered, r, c, r == 1 || r == 4 ? 20 : 16, r == 1 || r == 4 ? 1 : 2);
    themDai(layered, 0, {{4, 1}, {1, 1}, {1, 3}, {4, 3}}, 8, 200, 3);
    // Required steel areas in mm2, one per face; the last two belong to direction 2, the left and
    // right faces.
    layered.DTThepMax = {1250, 1250, 400, 400};
    KDuLieuCot data = duLieu(layered, 100, 20, 1);
    data.KieuNoiThep = 2;
    data.mttang.resize(4);
    data.mttang[0] = Ktang{};
    // Group 2 stands for three storeys, so the three groups cover five storeys in all; only the
    // top group is named.
    for (int g = 1; g <= 3; ++g) data.mttang[static_cast<size_t>(g)] = Ktang{g == 3 ? "Mái" : "", g == 2 ? 3 : 1, 3300};
    data.sotang = 3;
    data.mtcot[1].MCthep.resize(4);
    data.mtcot[1].MCthep[2] = layered;
    KmcThepCot round = matCat(500, 0, 0, 0, 2);
    for (int i = 1; i <= 8; ++i) themThep(round, i, 0, 20, 4);
    themDai(round, 2, {}, 8, 150, 5);
    round.DTThepMax = {800, 800, 800, 800};
    data.mtcot[1].MCthep[3] = round;

    const char* dir = std::getenv("KP_GRAB_DIR");
    std::unique_ptr<QGuiApplication> app;
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    if (dir) app = std::make_unique<QGuiApplication>(argc, argv);
    for (int view : {0, 1}) {
        Ve v;
        NhapThepCot(v.doc, data, static_cast<std::uint8_t>(view), 1, v.notifier);
        const cad::Extents e = v.doc.extents();
        ASSERT_TRUE(std::isfinite(e.min.x) && std::isfinite(e.max.y));
        // The drawing takes 2000 per storey group plus 350 on top, 6350 in both views. It is the
        // groups that count: the five storeys would give 10350.
        EXPECT_NEAR(e.max.y, 2000 * 3 + 350, 1e-9);
        if (!dir) continue;
        cad::Viewport port;
        port.setScreenSize(700, 1300);
        port.zoomExtents(e);
        cad::RenderOptions white;
        white.background = QColor(255, 255, 255);
        white.foreground = QColor(0, 0, 0);
        const std::string file = view == 0 ? "/column_editor_bars.png" : "/column_editor_areas.png";
        EXPECT_TRUE(cad::savePng(v.doc, QString::fromStdString(std::string(dir) + file), port, white));
    }
}

// The column sheet of three stacks over three storey groups (a basement group of two storeys, staggered
// splices, a round section, a stack that stops below the roof); with KP_GRAB_DIR set it is saved there as
// column_sheet.png.
TEST(ColumnSectionSheet, WholeColumnSheet) {
    KmcThepCot rect = matCat(400, 600, 3, 4, 2);
    for (int c = 1; c <= 3; ++c) themThep(rect, 1, c, 22, 1);
    for (int r = 2; r <= 3; ++r) {
        themThep(rect, r, 1, 18, 2);
        themThep(rect, r, 3, 18, 2);
    }
    for (int c = 1; c <= 3; ++c) themThep(rect, 4, c, 22, 1);
    themDai(rect, 0, {{4, 1}, {1, 1}, {1, 3}, {4, 3}}, 8, 150, 3);
    rect.TKTX = "B";
    rect.TKTY = "2";
    KmcThepCot round = matCat(500, 0, 0, 0, 2);
    for (int i = 1; i <= 8; ++i) themThep(round, i, 0, 20, 4);
    themDai(round, 2, {}, 8, 150, 5);
    round.TKTY = "C";
    KDuLieuCot data = duLieu(rect, 80, 20, 1);
    data.KieuNoiThep = 2;
    data.CaoDoChanCot = -3000;
    // sotang counts the three groups behind the placeholder. The lowest is the basement, two
    // storeys of 3000 each, starting from the column foot at -3000.
    data.mttang = {Ktang{}, Ktang{"Hầm", 2, 3000}, Ktang{"", 1, 3900}, Ktang{"", 1, 3600}};
    data.sotang = 3;
    data.mtcot.resize(4);
    for (int c = 1; c <= 3; ++c) {
        KCOT& k = data.mtcot[static_cast<size_t>(c)];
        k.tencot = "C" + std::to_string(c);
        k.sl = static_cast<std::uint8_t>(c);
        // Every column needs one section per storey group after the blank entry 0, so that the
        // group number indexes mttang and MCthep alike.
        k.MCthep = {KmcThepCot{}, rect, rect, rect};
    }
    data.mtcot[2].MCthep[1] = round;
    // A width of 0 means the column has stopped: C3 has no section in the top group, though its
    // entry stays in place to keep the indices aligned.
    data.mtcot[3].MCthep[3].bmc = 0;
    data.socot = 3;

    Ve v;
    LibraryState state;
    ui::NullProgress none;
    VeLaiToanBoCot(state, v.doc, data, none, v.notifier);
    EXPECT_TRUE(v.notifier.messages().empty());
    const cad::Extents e = v.doc.extents();
    ASSERT_TRUE(std::isfinite(e.min.x) && std::isfinite(e.max.x) && std::isfinite(e.min.y) && std::isfinite(e.max.y));
    // The sheet is 3000 wide plus 2000 for each column, 9000 here; the column that stops early
    // still takes its full width.
    EXPECT_NEAR(e.max.x, 3000 + 2000 * 3, 1e-9);

    const char* dir = std::getenv("KP_GRAB_DIR");
    if (!dir) return;
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    const std::unique_ptr<QGuiApplication> app(QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv));
    cad::Viewport port;
    port.setScreenSize(1800, 1400);
    port.zoomExtents(e);
    cad::RenderOptions white;
    white.background = QColor(255, 255, 255);
    white.foreground = QColor(0, 0, 0);
    EXPECT_TRUE(cad::savePng(v.doc, QString::fromStdString(std::string(dir) + "/column_sheet.png"), port, white));
}

} // namespace
} // namespace kp::drawing::test
