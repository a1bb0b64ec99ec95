#include "ColumnFixtures.h"
#include "KpBuildPaths.h"

#include "drawing/columns/MatCatCot.h"
#include "drawing/services/DocumentSetups.h"
#include "platform/cad/dxf/DxfWriter.h"

#include "../TextOverlaps.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include <unistd.h>

namespace kp::drawing::test {
namespace {

constexpr double kSectionTol = 1e-9;

void ve(Ve& v, KDuLieuCot& data, const KmcThepCot& m, double X = 0, double Y = 0, int column = 1) {
    VeMatCatCot(v.st, data, m, "A", X, Y, "1", 1.0, column, 1);
}

std::vector<std::string> dimensionTexts(const Ve& v) {
    std::vector<std::string> out;
    for (const cad::Entity* e : v.all(cad::EntityKind::Dimension, "Dimension")) {
        out.push_back(e->as<cad::DimensionData>()->textOverride);
        EXPECT_EQ(e->as<cad::DimensionData>()->style, "Dim");
        EXPECT_EQ(e->color, 0);
    }
    return out;
}

TEST(SectionBlock, ASectionShortOfItsDesignIsMarkedAndItsDrawnPositionsAreKept) {
    // 300 x 400 with four corner bars of 20 (628.3 on each face) and one stirrup.
    KmcThepCot m = matCat(300, 400, 2, 2, 2);
    for (int r : {1, 2})
        for (int c : {1, 2}) themThep(m, r, c, 20, 1);
    themDai(m, 0, {{1, 1}, {1, 2}, {2, 2}, {2, 1}});
    m.DTThepMax = {600, 600, 600, 600};
    KDuLieuCot data = duLieu(m);
    Ve v;
    ve(v, data, m);
    for (const cad::Entity* e : v.all(cad::EntityKind::Text))
        EXPECT_EQ(e->as<cad::TextData>()->text.find("THIẾU"), std::string::npos);
    // The drawn positions are stored in the column data's section.
    const KThepDai& luu = data.mtcot[1].MCthep[1].Thepdai[1];
    EXPECT_DOUBLE_EQ(luu.xVe[1] - luu.xVe[0], 300 - 2 * 30);
    EXPECT_DOUBLE_EQ(luu.yVe[2] - luu.yVe[1], 400 - 2 * 30);

    // Direction 2 asks 900 on each of its faces.
    m.DTThepMax = {600, 600, 900, 900};
    Ve w;
    ve(w, data, m);
    EXPECT_EQ(w.texts("THIẾU THÉP SO VỚI YÊU CẦU:").size(), 1u);
    EXPECT_EQ(w.texts("cạnh trái (phương 2): thiếu 272 mm2").size(), 1u);
    EXPECT_EQ(w.texts("cạnh phải (phương 2): thiếu 272 mm2").size(), 1u);
    // Under the section, below its dimensions and axis bubbles.
    const auto note = w.texts("THIẾU THÉP SO VỚI YÊU CẦU:");
    EXPECT_LT(note[0]->position.y, -200 - 300 - 2 * 100);
}

TEST(SectionBlock, AxesCrossAtTheirOffsetsAndTheDimensionsReadThem) {
    Ve v;
    KmcThepCot m = matCat(300, 500, 2, 2, 2);
    m.eh = 150;
    m.eb = 250;
    KDuLieuCot data = duLieu(m);
    ve(v, data, m);
    const auto axes = v.all(cad::EntityKind::Line, "Axis");
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_DOUBLE_EQ(axes[0]->as<cad::LineData>()->start.y, 0); // horizontal through the centre
    EXPECT_DOUBLE_EQ(axes[0]->as<cad::LineData>()->start.x, -150 - 200);
    EXPECT_DOUBLE_EQ(axes[0]->as<cad::LineData>()->end.x, 150 + 400 + 100);
    EXPECT_DOUBLE_EQ(axes[1]->as<cad::LineData>()->start.x, 0);
    EXPECT_DOUBLE_EQ(axes[1]->as<cad::LineData>()->start.y, -250 - 300 - 100);
    EXPECT_DOUBLE_EQ(axes[1]->as<cad::LineData>()->end.y, 250 + 200);
    // The right-hand dimensions come first: the ones below are drawn after the callouts, under them.
    EXPECT_EQ(dimensionTexts(v), (std::vector<std::string>{"250", "250", "150", "150"}));
    const auto outline = v.all(cad::EntityKind::Polyline, "Bao");
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0]->as<cad::PolylineData>()->vertices.size(), 6u);

    // A centre off the origin with a fractional offset.
    Ve w;
    m.eh = 87.5;
    ve(w, data, m, 1000, 2000);
    EXPECT_EQ(dimensionTexts(w)[2], "87.5");
    EXPECT_EQ(dimensionTexts(w)[3], "212.5");
    EXPECT_DOUBLE_EQ(w.all(cad::EntityKind::Line, "Axis")[1]->as<cad::LineData>()->start.x, 1000 - 150 + 87.5);
}

TEST(SectionBlock, RoundSectionIsACircleAndItsRightDimensionsUseTheDiameter) {
    Ve v;
    KmcThepCot m = matCat(400, 0, 0, 0, 2);
    m.eb = 200;
    m.eh = 200;
    KDuLieuCot data = duLieu(m, 100, 20, 2);
    ve(v, data, m, 10, 20);
    const auto outline = v.all(cad::EntityKind::Circle, "Bao");
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_DOUBLE_EQ(outline[0]->as<cad::CircleData>()->radius, 400);
    EXPECT_DOUBLE_EQ(outline[0]->as<cad::CircleData>()->center.x, 10);
    const auto texts = dimensionTexts(v);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[2], "200");
    EXPECT_EQ(texts[3], "200");
}

TEST(SectionBlock, AxisBubblesAlternateAboutTheAxis) {
    Ve v;
    KmcThepCot m = matCat(300, 500, 2, 2, 2);
    m.TKTY = "1,2";
    m.TKTX = " B ";
    KDuLieuCot data = duLieu(m);
    ve(v, data, m);
    const double h = 100;
    const cad::TextData* one = v.texts("1").at(0);
    const cad::TextData* two = v.texts("2").at(0);
    EXPECT_DOUBLE_EQ(one->position.x, 0);
    EXPECT_DOUBLE_EQ(one->position.y, -250 - 300 - 2 * h - h / 2);
    EXPECT_DOUBLE_EQ(two->position.x, -2 * h);
    const cad::TextData* b = v.texts("B").at(0);
    EXPECT_DOUBLE_EQ(b->position.x, 150 + 400 + 2 * h);
    EXPECT_DOUBLE_EQ(b->position.y, -h / 2);
    // The first bubble touches the end of its axis line.
    bool touches = false;
    for (const cad::CircleData* c : v.bubbles())
        if (c->center.x == 0 && c->center.y + h == -250 - 300 - h) touches = true;
    EXPECT_TRUE(touches);
}

TEST(SectionBlock, StoresTheLabelSettingsIntoItsOwnDataAndSkipsNarrowSections) {
    Ve v;
    KmcThepCot m = matCat(300, 500, 2, 2, 2);
    KDuLieuCot data = duLieu(m, 150);
    data.mtcot[1].KcDimX = 1;
    data.mtcot[1].GocNghieng = 7;
    const KmcThepCot before = m;
    ve(v, data, m);
    EXPECT_EQ(m, before);
    EXPECT_DOUBLE_EQ(data.mtcot[1].KcDimX, 600);
    EXPECT_DOUBLE_EQ(data.mtcot[1].KcDimY, 450);
    EXPECT_DOUBLE_EQ(data.mtcot[1].DaiGC, 600);
    EXPECT_DOUBLE_EQ(data.mtcot[1].CaoGC, 270);
    EXPECT_DOUBLE_EQ(data.mtcot[1].GocNghieng, 60);

    // A column outside the data stores nothing and the section is still drawn.
    Ve outside;
    KDuLieuCot copy = data;
    ve(outside, copy, m, 0, 0, 5);
    ve(outside, copy, m, 0, 0, 0);
    EXPECT_EQ(copy, data);
    EXPECT_EQ(outside.all(cad::EntityKind::Polyline, "Bao").size(), 2u);

    Ve narrow;
    m.bmc = 0.5;
    ve(narrow, data, m);
    EXPECT_EQ(narrow.doc.count(), 0);
}

// Whether a leader on "Text" (a line or a polyline) has an end at (x, y).
bool leaderEndsAt(const Ve& v, double x, double y) {
    const auto at = [&](const cad::Point3& p) { return std::abs(p.x - x) < 1e-6 && std::abs(p.y - y) < 1e-6; };
    for (const cad::Entity* e : v.all(cad::EntityKind::Polyline, "Text")) {
        const auto& p = e->as<cad::PolylineData>()->vertices;
        if (!p.empty() && (at(p.front()) || at(p.back()))) return true;
    }
    for (const cad::Entity* e : v.all(cad::EntityKind::Line, "Text"))
        if (at(e->as<cad::LineData>()->start) || at(e->as<cad::LineData>()->end)) return true;
    return false;
}

// The box of the text entity holding `text` (the first one).
cad::Extents boxOf(const Ve& v, const std::string& text) {
    for (const cad::Entity* e : v.all(cad::EntityKind::Text))
        if (e->as<cad::TextData>()->text == text) return v.doc.extentsOf(*e);
    return {};
}

// 4 × 3 perimeter: mark 1 on the top and bottom rows, mark 2 on the two middle rows.
KmcThepCot chuVi() {
    KmcThepCot m = matCat(400, 600, 3, 4, 2);
    for (int c = 1; c <= 3; ++c) themThep(m, 1, c, 20, 1);
    for (int r = 2; r <= 3; ++r) {
        themThep(m, r, 1, 16, 2);
        themThep(m, r, 3, 16, 2);
    }
    for (int c = 1; c <= 3; ++c) themThep(m, 4, c, 20, 1);
    themDai(m, 0, {{4, 1}, {1, 1}, {1, 3}, {4, 3}}, 8, 200, 3);
    return m;
}

TEST(Layouts, StandardPerimeterLabelsTopBottomAndTheMiddleBarsOnce) {
    Ve v;
    KmcThepCot m = chuVi();
    KDuLieuCot data = duLieu(m);
    ve(v, data, m);
    EXPECT_EQ(v.texts("3%%c20").size(), 2u); // up and down
    const auto middle = v.texts("4%%c16");
    ASSERT_EQ(middle.size(), 1u);
    // From the lowest middle bar, bar grid row 2 (kbt 2, four rows): 45 + 510/3 = 215 from the bottom face at
    // -300, left of the section. Standing there the label would lie on the axis line at 0, so its leader
    // bends down from the bar and the label stands a fifth of the text height clear of the line.
    EXPECT_TRUE(leaderEndsAt(v, -200 + 45, -300 + 215));
    const cad::Extents label = boxOf(v, "4%%c16");
    EXPECT_TRUE(label.max.y <= -20 || label.min.y >= 20) << label.min.y << " " << label.max.y;
    EXPECT_LE(label.max.x, -200 - 20); // outside the outline
    EXPECT_EQ(v.dots().size(), 10u); // one dot per bar
    EXPECT_EQ(v.texts("%%c8a200").size(), 1u);
    EXPECT_EQ(v.all(cad::EntityKind::Polyline, "Steel").size(), 1u);
}

TEST(Layouts, StandardTopRowWithAlternatingMarksStacksTwoCalloutsInOneColumn) {
    Ve v;
    KmcThepCot m = matCat(600, 400, 4, 2, 2);
    for (int c = 1; c <= 4; ++c) themThep(m, 1, c, 20, 5);
    for (int c = 1; c <= 4; ++c) themThep(m, 2, c, 20, c % 2 == 1 ? 1 : 2);
    KDuLieuCot data = duLieu(m);
    ve(v, data, m);
    const double h = 100;
    const double caoGC = 180;
    const double topY = -200 + 400 - 30 - 15; // bar line of the top row
    const auto two = v.texts("2%%c20");
    ASSERT_EQ(two.size(), 2u);
    // Labels start at the level of their group: mark 1, whose bars begin at the left, nearest the bars, so
    // that the legs of mark 2 pass right of its label; mark 2 2h higher.
    std::vector<double> levels{two[0]->position.y, two[1]->position.y};
    std::sort(levels.begin(), levels.end());
    EXPECT_NEAR(levels[0], topY + caoGC, kSectionTol);
    EXPECT_NEAR(levels[1], topY + caoGC + 2 * h, kSectionTol);
    const auto marks1 = v.texts("1");
    const auto marks2 = v.texts("2");
    ASSERT_EQ(marks1.size(), 1u);
    ASSERT_EQ(marks2.size(), 1u);
    EXPECT_NEAR(marks1[0]->position.y, topY + caoGC - h / 2, kSectionTol);
    EXPECT_NEAR(marks2[0]->position.y, topY + caoGC + 2 * h - h / 2, kSectionTol);
    EXPECT_NEAR(marks1[0]->position.x, marks2[0]->position.x, kSectionTol);
    EXPECT_TRUE(kp::testing::crowdedDetailTexts(v.doc).empty());
}

// Sections crowded with callouts, drawn as the column sheet draws them (text 100, dots 40, scale 2): the
// small square whose every face holds a middle bar (its face bars' callouts stood on its stirrup's and on
// its dimensions), squares, tall and wide sections with many bars on every face, and a one-direction
// section whose middle row's callout shares its height with the stirrup's. No text covers another text or a
// dimension's text, and no two bubbles meet; every text stands a fifth of its height clear of the outline,
// the steel and the other texts, crossed by no leader, axis or dimension line of another.
TEST(Layouts, CalloutsOfCrowdedSectionsStandClearOfEachOtherAndOfTheDimensions) {
    for (const auto& [name, section] : crowdedSections()) {
        SCOPED_TRACE(name);
        Ve v;
        KhoiTaoBanVeChiTiet(v.doc);
        KhoiTaoKieuDim(v.doc, 200);
        KDuLieuCot data = duLieu(section, 100, 40, 2);
        ve(v, data, section);
        EXPECT_TRUE(v.notifier.messages().empty());
        const std::vector<std::string> overlaps = kp::testing::overlappingTexts(v.doc);
        for (const std::string& o : overlaps) ADD_FAILURE() << o;
        for (const std::string& c : kp::testing::crowdedDetailTexts(v.doc)) ADD_FAILURE() << c;
        const auto bubbles = v.bubbles();
        for (std::size_t i = 0; i < bubbles.size(); ++i)
            for (std::size_t j = i + 1; j < bubbles.size(); ++j) {
                const double gap = std::hypot(bubbles[i]->center.x - bubbles[j]->center.x,
                                              bubbles[i]->center.y - bubbles[j]->center.y) -
                                   bubbles[i]->radius - bubbles[j]->radius;
                EXPECT_GE(gap, 0) << "bubbles at (" << bubbles[i]->center.x << ", " << bubbles[i]->center.y
                                  << ") and (" << bubbles[j]->center.x << ", " << bubbles[j]->center.y << ")";
            }
    }
}

TEST(Layouts, LayersOfFiveRowsGoUpAndDownAboutAHorizontalMiddle) {
    Ve v;
    KmcThepCot m = matCat(400, 800, 2, 5, 1);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 2; ++c) themThep(m, r, c, 20 + r, r);
    themDai(m, 0, {{5, 1}, {1, 1}, {1, 2}, {5, 2}}, 8, 200, 9);
    KDuLieuCot data = duLieu(m);
    ve(v, data, m);
    // Bar lines: rows 1, 2 from the bottom face, 4, 5 from the top, row 3 at mid-depth (centre 0). The
    // middle row's leader would run along the axis line there: it bends a quarter of the text height off it.
    const std::map<std::string, double> labelY{{"2%%c25", 355 + 180.0}, {"2%%c24", 305 - 90.0},
                                               {"2%%c23", 25.0},        {"2%%c22", -305 + 90.0},
                                               {"2%%c21", -355 - 180.0}};
    for (const auto& [label, y] : labelY) {
        const auto found = v.texts(label);
        ASSERT_EQ(found.size(), 1u) << label;
        EXPECT_NEAR(label == "2%%c23" ? std::abs(found[0]->position.y) : found[0]->position.y, y, kSectionTol)
            << label;
    }
    EXPECT_EQ(v.dots().size(), 10u);
    EXPECT_EQ(v.texts("%%c8a200").size(), 1u);
    EXPECT_EQ(v.texts("9").size(), 1u);
}

TEST(Layouts, LayeredMiddleRowWithOneBarIsLabelledAtThatBar) {
    Ve v;
    KmcThepCot m = matCat(400, 800, 3, 3, 1);
    themThep(m, 1, 1, 20, 1);
    themThep(m, 2, 2, 18, 4);
    themThep(m, 3, 3, 20, 1);
    KDuLieuCot data = duLieu(m);
    ve(v, data, m);
    const auto label = v.texts("1%%c18");
    ASSERT_EQ(label.size(), 1u);
    // From the bar at the centre, bent a quarter of the text height up off the axis line.
    EXPECT_TRUE(leaderEndsAt(v, 0, 0));
    EXPECT_NEAR(label[0]->position.y, 25, kSectionTol);
    EXPECT_EQ(v.dots().size(), 3u);
}

TEST(Layouts, SecondLayoutOnFourRowsWarnsAndDrawsOnlyTheBlock) {
    Ve v;
    KmcThepCot m = chuVi();
    m.KieuVe2 = true;
    KDuLieuCot data = duLieu(m);
    ve(v, data, m);
    ASSERT_EQ(v.notifier.messages().size(), 1u);
    EXPECT_EQ(v.notifier.messages()[0].kind, ui::MessageKind::Warning);
    EXPECT_EQ(v.notifier.messages()[0].text, "Kiểu vẽ này chỉ áp dụng cho cột có lớp thép lớn hơn 4!");
    EXPECT_TRUE(v.dots().empty());
    EXPECT_TRUE(v.all(cad::EntityKind::Polyline, "Steel").empty());
    EXPECT_TRUE(v.all(cad::EntityKind::Text).empty());
    EXPECT_EQ(v.doc.count(), 2 + 1 + 4); // axes, outline, dimensions
}

TEST(Layouts, SecondLayoutGroupsTheFacesInLShapes) {
    Ve v;
    KmcThepCot m = matCat(500, 900, 3, 6, 2);
    // Corner and face bars: mark 1 on the left face and top row, 2 on the bottom row and right face.
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 3; ++c) {
            if (c == 2 && r != 1 && r != 6) continue;
            const bool lTop = (c == 1 && r != 1) || r == 6;
            themThep(m, r, c, 22, lTop ? 1 : 2);
        }
    themDai(m, 0, {{6, 1}, {1, 1}, {1, 3}, {6, 3}}, 10, 100, 3);
    m.KieuVe2 = true;
    KDuLieuCot data = duLieu(m);
    ve(v, data, m);
    EXPECT_TRUE(v.notifier.messages().empty());
    // Five on the left face and the top row's other two; the bottom row and the right face likewise.
    EXPECT_EQ(v.texts("7%%c22").size(), 2u);
    // Mark 1 above mid-height once more along the upper rows; below it only two bars: no callout.
    EXPECT_EQ(v.texts("5%%c22").size(), 1u);
    EXPECT_TRUE(v.texts("2%%c22").empty());
    EXPECT_EQ(v.dots().size(), 7u + 7u + 5u);
    EXPECT_EQ(v.texts("%%c10a100").size(), 1u);
    // Each group leaves its level; the stirrup callout hangs from the middle of the bars (plus h, 6 rows): its
    // slash stands at that height.
    bool slash = false;
    for (const cad::Entity* e : v.all(cad::EntityKind::Line, "Text")) {
        const auto* l = e->as<cad::LineData>();
        slash |= std::abs((l->start.y + l->end.y) / 2 - 100) < 1e-6 && std::abs(l->start.x - l->end.x - 15) < 1e-6;
    }
    EXPECT_TRUE(slash);
}

TEST(Layouts, RoundSectionOfOneMarkLabelsTheUpperAndLowerHalves) {
    Ve v;
    KmcThepCot m = matCat(400, 0, 0, 0, 2);
    for (int i = 1; i <= 8; ++i) themThep(m, i, 0, 20, 1);
    themDai(m, 2, {}, 8, 200, 2);
    KDuLieuCot data = duLieu(m);
    ve(v, data, m);
    const auto labels = v.texts("4%%c20");
    ASSERT_EQ(labels.size(), 2u);
    const double R = 200 - 30 - 15;
    // The bubbles end DaiGC left of bar 1 or further, in one column, the upper level CaoGC above the top bar
    // or higher, the lower below; where the legs run to a level the labels stand a fifth of the text height
    // clear of them (a text height and more here, where the sections are small against their texts).
    EXPECT_LE(labels[0]->position.x, -R - 400);
    EXPECT_NEAR(labels[1]->position.x, labels[0]->position.x, kSectionTol);
    EXPECT_GE(labels[0]->position.y, R + 180);
    EXPECT_LE(labels[1]->position.y, -R - 180);
    EXPECT_TRUE(kp::testing::crowdedDetailTexts(v.doc).empty());
    EXPECT_EQ(v.dots().size(), 8u);
    EXPECT_EQ(v.all(cad::EntityKind::Circle, "Steel").size(), 1u);
    EXPECT_EQ(v.texts("%%c8a200").size(), 1u);

    // Three bars draw no dot, stirrup or callout.
    Ve few;
    KmcThepCot three = matCat(400, 0, 0, 0, 2);
    for (int i = 1; i <= 3; ++i) themThep(three, i, 0, 20, 1);
    themDai(three, 2, {});
    ve(few, data, three);
    EXPECT_TRUE(few.dots().empty());
    EXPECT_TRUE(few.all(cad::EntityKind::Circle, "Steel").empty());
}

TEST(Layouts, LayerKindComesBeforeTheRoundShape) {
    Ve v;
    KmcThepCot m = matCat(400, 0, 0, 0, 1);
    for (int i = 1; i <= 8; ++i) themThep(m, i, 0, 20, 1);
    KDuLieuCot data = duLieu(m);
    ve(v, data, m);
    // The layered layout reads grid rows, of which the round section has none: no group callout.
    EXPECT_TRUE(v.texts("4%%c20").empty());
    EXPECT_EQ(v.all(cad::EntityKind::Circle, "Bao").size(), 1u);
}

// Reads a DXF file with the independent reader; key -> value.
std::map<std::string, std::string> readBack(const std::string& path) {
    const std::string script = std::string(KP_SOURCE_DIR) + "/tests/platform/cad/dxf/read_dxf.py";
    const std::string cmd = "/usr/bin/python3 '" + script + "' '" + path + "' 2>&1";
    std::map<std::string, std::string> values;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return values;
    std::string all;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) all += buf.data();
    values["#status"] = std::to_string(pclose(pipe));
    std::istringstream lines(all);
    std::string line;
    while (std::getline(lines, line))
        if (const auto tab = line.find('\t'); tab != std::string::npos) values[line.substr(0, tab)] = line.substr(tab + 1);
    values["#output"] = all;
    return values;
}

TEST(SectionDxf, SectionsReadBackWithTheirLayersAndDiameterLabels) {
    Ve v;
    KmcThepCot rect = chuVi();
    rect.TKTY = "1";
    rect.TKTX = "A";
    KmcThepCot round = matCat(400, 0, 0, 0, 2);
    for (int i = 1; i <= 8; ++i) themThep(round, i, 0, 20, i % 2 == 1 ? 4 : 5);
    themDai(round, 2, {}, 8, 150, 6);
    KDuLieuCot data = duLieu(rect);
    ve(v, data, rect, 0, 0);
    ve(v, data, round, 2000, 0);
    int probes = 0;
    for (int i = 0; i < v.doc.count(); ++i)
        if (const auto* t = v.doc.item(i).as<cad::TextData>(); t && (t->text == "4%%c16" || t->text == "%%c8a150"))
            v.doc.item(i).label = "probe" + std::to_string(++probes);
    ASSERT_EQ(probes, 2);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kp_column_section_" + std::to_string(::getpid()) + ".dxf"))
            .string();
    ASSERT_TRUE(cad::saveDxf(v.doc, path).ok);
    const auto values = readBack(path);
    std::filesystem::remove(path);
    ASSERT_EQ(values.at("#status"), "0") << values.at("#output");
    EXPECT_EQ(values.at("audit.errors"), "0") << values.at("#output");
    EXPECT_EQ(values.at("count.Axis.LINE"), "4");
    EXPECT_EQ(values.at("count.Dimension.DIMENSION"), "8");
    EXPECT_EQ(values.at("count.Bao.CIRCLE"), "1");
    EXPECT_EQ(values.at("count.Bao.LWPOLYLINE"), "1");
    EXPECT_EQ(values.at("count.Steel.CIRCLE"), "1");
    EXPECT_EQ(values.at("probe1.text"), "4%%c16");
    EXPECT_EQ(values.at("probe1.layer"), "Text");
    EXPECT_EQ(values.at("probe2.text"), "%%c8a150");
    EXPECT_EQ(values.at("#output").find("nan"), std::string::npos);
    EXPECT_EQ(values.at("#output").find("inf"), std::string::npos);
}

} // namespace
} // namespace kp::drawing::test
