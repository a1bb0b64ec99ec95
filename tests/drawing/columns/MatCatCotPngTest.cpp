#include "ColumnFixtures.h"

#include "drawing/columns/MatCatCot.h"
#include "platform/cad/render/Export.h"
#include "platform/cad/render/Viewport.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace kp::drawing::test {
namespace {

// Sections of every layout side by side; with KP_GRAB_DIR set the sheet is saved there as
// column_sections.png for the developer to look at.
TEST(ColumnSectionSheet, EveryLayoutDrawsFiniteFiguresAndSavesAPicture) {
    Ve v;
    std::vector<KmcThepCot> sections;
    {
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
                themThep(m, r, c, 22, ((c == 1 && r != 1) || r == 6) ? 1 : 2);
            }
        m.kbt = 2;
        m.KieuVe2 = true;
        themDai(m, 0, {{6, 1}, {1, 1}, {1, 3}, {6, 3}}, 10, 100, 3);
        themDai(m, 0, {{6, 2}, {3, 1}, {1, 2}, {3, 3}}, 10, 100, 4);
        sections.push_back(m);
    }
    {
        KmcThepCot m = matCat(500, 0, 0, 0, 2);
        for (int i = 1; i <= 8; ++i) themThep(m, i, 0, 20, i % 2 == 1 ? 9 : 10);
        themDai(m, 2, {}, 8, 150, 11);
        m.TKTY = "B";
        sections.push_back(m);
    }
    KDuLieuCot data = duLieu(sections[0], 60, 20, 1);
    for (size_t i = 0; i < sections.size(); ++i)
        VeMatCatCot(v.st, data, sections[i], "", 2000.0 * static_cast<double>(i), 0, "", 1.0, 1, 1);
    EXPECT_TRUE(v.notifier.messages().empty());
    const cad::Extents e = v.doc.extents();
    ASSERT_TRUE(std::isfinite(e.min.x) && std::isfinite(e.max.x) && std::isfinite(e.min.y) && std::isfinite(e.max.y));
    EXPECT_GT(e.max.x - e.min.x, 6000);

    const char* dir = std::getenv("KP_GRAB_DIR");
    if (!dir) return;
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    cad::Viewport view;
    view.setScreenSize(2400, 900);
    view.zoomExtents(e);
    cad::RenderOptions white;
    white.background = QColor(255, 255, 255);
    white.foreground = QColor(0, 0, 0);
    EXPECT_TRUE(cad::savePng(v.doc, QString::fromStdString(std::string(dir) + "/column_sections.png"), view, white));
}

} // namespace
} // namespace kp::drawing::test
