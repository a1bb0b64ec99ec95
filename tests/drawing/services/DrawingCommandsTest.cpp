/*
 * Tests the drawing routines by the figures they leave in a document, and the two document set-ups
 * by the layers, styles, tick block and dimension style they create. The tests build their
 * documents in memory, call the routine and read the figures back by index, so the order in which
 * figures are added is checked as well. The set-up tests share the expected values of
 * `setupCases`: one compares them with the document in memory, another saves the document as DXF,
 * has a Python script read it in a child process and compares the text it prints. In that round
 * trip the set-up runs first, then the dimension style, then the figures that use both.
 */
#include "KpBuildPaths.h"
#include "drawing/services/DocumentSetups.h"
#include "drawing/services/DrawingCommands.h"
#include "platform/cad/dxf/DxfWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace kp::drawing {
namespace {

// Also holds z to 0, so it suits only flat figures. The checks do not stop the test, so one wrong
// point reports each coordinate that differs.
void expectPoint(const cad::Point3& p, double x, double y, const std::string& what) {
    EXPECT_DOUBLE_EQ(p.x, x) << what;
    EXPECT_DOUBLE_EQ(p.y, y) << what;
    EXPECT_DOUBLE_EQ(p.z, 0.0) << what;
}

// Fits only lines on layer "Dimension" with colour 0, as the level mark has. The assertion leaves
// this helper alone when the figure is not a line: the calling test carries on with its next
// check.
void expectLine(const cad::Entity& e, double x1, double y1, double x2, double y2, const std::string& what) {
    const auto* l = e.as<cad::LineData>();
    ASSERT_NE(l, nullptr) << what;
    expectPoint(l->start, x1, y1, what + " start");
    expectPoint(l->end, x2, y2, what + " end");
    EXPECT_EQ(e.layer, "Dimension") << what;
    EXPECT_EQ(e.color, 0) << what;
}

// The five figures of a level mark in their order, on both sides, with a degenerate triangle too.
TEST(DrawingCommands, LevelMarkOnBothSides) {
    struct Case {
        const char* name;
        bool textLeft;
        double t;
        // The line lies at 2000 + 100 = 2100 and reaches three sizes towards the text and one the
        // other way: 1000 - 300 = 700 to 1000 + 100 = 1100 with the text on the left, 900 to 1300
        // on the right.
        double topFrom, topTo;      // x of the top line's ends
        // 10 from the axis on the text's side. The height above the top line goes with the
        // vertical alignment: 10 for bottom-aligned text, 20 for middle-aligned.
        double textX, textY;        // insertion point
        cad::TextHAlign hAlign;
        cad::TextVAlign vAlign;
        // It lies t from the axis on the side away from the text: 1000 + 60 = 1060 with the text
        // left, 1000 - 60 = 940 with it right. At t = 0 the three points coincide, yet the figure
        // is still expected.
        double tip;                 // x of the triangle's third point
    };
    // s = 100 at (1000, 2000)
    const Case cases[] = {
        {"text left", true, 60, 700, 1100, 990, 2110, cad::TextHAlign::Right, cad::TextVAlign::Bottom, 1060},
        {"text right", false, 60, 900, 1300, 1010, 2120, cad::TextHAlign::Left, cad::TextVAlign::Middle, 940},
        {"no triangle", true, 0, 700, 1100, 990, 2110, cad::TextHAlign::Right, cad::TextVAlign::Bottom, 1000},
    };
    for (const Case& c : cases) {
        cad::Document doc;
        doc.addLayer("Hatch");
        // A layer and a colour that no figure of the mark may end up with, so that one drawn in
        // the caller's state would show, as would a state not put back afterwards.
        doc.setActiveLayer("Cot");
        doc.currentColor = 5;
        VeCaoDo(doc, "+3.300", c.textLeft, 100, 1000, 2000, c.t);
        // Stops here on another count, since items 0 to 4 are read by index below.
        ASSERT_EQ(doc.count(), 5) << c.name;
        expectLine(doc.item(0), c.topFrom, 2100, c.topTo, 2100, std::string(c.name) + ": top line");

        const cad::Entity& text = doc.item(1);
        const auto* td = text.as<cad::TextData>();
        ASSERT_NE(td, nullptr) << c.name;
        EXPECT_EQ(td->text, "+3.300") << c.name;
        expectPoint(td->position, c.textX, c.textY, std::string(c.name) + ": text");
        EXPECT_DOUBLE_EQ(td->height, 100) << c.name;
        EXPECT_EQ(td->style, "DTThuong") << c.name;
        EXPECT_EQ(td->hAlign, c.hAlign) << c.name;
        EXPECT_EQ(td->vAlign, c.vAlign) << c.name;
        EXPECT_EQ(text.layer, "Text") << c.name;
        EXPECT_EQ(text.color, 0) << c.name;

        expectLine(doc.item(2), 1000, 2000, 1000, 2300, std::string(c.name) + ": vertical line");

        const cad::Entity& tri = doc.item(3);
        const auto* pd = tri.as<cad::PolylineData>();
        ASSERT_NE(pd, nullptr) << c.name;
        ASSERT_EQ(pd->vertices.size(), 3u) << c.name;
        expectPoint(pd->vertices[0], 1000, 2000, std::string(c.name) + ": apex");
        expectPoint(pd->vertices[1], 1000, 2000 + c.t, std::string(c.name) + ": triangle top");
        expectPoint(pd->vertices[2], c.tip, 2000 + c.t, std::string(c.name) + ": triangle tip");
        EXPECT_EQ(tri.layer, "Hatch") << c.name;
        EXPECT_EQ(tri.color, 0) << c.name;
        EXPECT_EQ(tri.fill.style, cad::FillStyle::Solid) << c.name;
        EXPECT_EQ(tri.fill.color, 0) << c.name;

        expectLine(doc.item(4), 900, 2000, 1100, 2000, std::string(c.name) + ": base line");
        // The document's drawing state is the caller's.
        EXPECT_EQ(doc.activeLayer(), "Cot") << c.name;
        EXPECT_EQ(doc.currentColor, 5) << c.name;
    }
}

// The single-figure routines take the document's active layer and colour and set nothing else.
TEST(DrawingCommands, FiguresTakeTheDrawingStateAndTheirPointsAsGiven) {
    cad::Document doc;
    doc.setActiveLayer("Thep");
    doc.currentColor = 3;
    // The references are read only after further figures have been added, so the test also relies
    // on the document not moving its entities as it grows.
    const cad::Entity& line = VeDuongThang2D(doc, 1, 2, 3, 4);
    const cad::Entity& dim3p = VeDimBaDiem(doc, 0, 0, 1000, 0, 500, -300);
    const cad::Entity& circle = VeDuongTron(doc, 10, 20, 0);
    const cad::Entity& direct = VeDimBaDiemTrucTiep(doc, 0, 0, 0, 2500, -400, 0);
    // A rectangle from its second corner back to the first: negative sizes.
    const cad::Entity& rect = VeHinhChuNhatHaiDiem(doc, 500, 400, 100, 100);
    ASSERT_EQ(doc.count(), 5);
    for (int i = 0; i < doc.count(); ++i) {
        EXPECT_EQ(doc.item(i).layer, "Thep") << i;
        EXPECT_EQ(doc.item(i).color, 3) << i;
        // Holds for the circle of radius 0 too, and for the direct dimension because its measured
        // points lie 2500 apart.
        EXPECT_EQ(doc.item(i).displayState, cad::DisplayState::Normal) << i;
        EXPECT_EQ(doc.item(i).fill.style, cad::FillStyle::None) << i;
    }
    expectPoint(line.as<cad::LineData>()->start, 1, 2, "line");
    expectPoint(line.as<cad::LineData>()->end, 3, 4, "line");
    for (const cad::Entity* d : {&dim3p, &direct}) {
        const auto* dd = d->as<cad::DimensionData>();
        ASSERT_NE(dd, nullptr);
        EXPECT_EQ(dd->kind, cad::DimensionKind::Aligned);
        EXPECT_TRUE(dd->textOverride.empty());
    }
    expectPoint(dim3p.as<cad::DimensionData>()->p2, 1000, 0, "3P second point");
    expectPoint(dim3p.as<cad::DimensionData>()->location, 500, -300, "3P location");
    expectPoint(direct.as<cad::DimensionData>()->p2, 0, 2500, "direct second point");
    expectPoint(direct.as<cad::DimensionData>()->location, -400, 0, "direct location");
    expectPoint(circle.as<cad::CircleData>()->center, 10, 20, "circle");
    EXPECT_EQ(circle.as<cad::CircleData>()->radius, 0.0);
    const auto* r = rect.as<cad::RectData>();
    expectPoint(r->corner, 500, 400, "rectangle");
    // The sizes are second corner minus first, with their sign: 100 - 500 = -400 and 100 - 400 =
    // -300. The corner stays the first point given and is not turned into the lower left one.
    EXPECT_DOUBLE_EQ(r->width, -400);
    EXPECT_DOUBLE_EQ(r->height, -300);
}

TEST(DrawingCommands, DirectDimensionIsHiddenOnlyWhenItsMeasuredPointsCoincide) {
    struct Case {
        double x2, y2;
        cad::DisplayState state;
    };
    // Measured from the origin, so that the differences are exactly the values written.
    const Case cases[] = {
        {0, 0, cad::DisplayState::Hidden},       {0.00009, -0.00009, cad::DisplayState::Hidden},
        {0.0001, 0, cad::DisplayState::Normal},  {0, -0.0001, cad::DisplayState::Normal},
        {0, 0.5, cad::DisplayState::Normal},     {2000, 3000, cad::DisplayState::Normal},
    };
    for (const Case& c : cases) {
        cad::Document doc;
        const cad::Entity& d = VeDimBaDiemTrucTiep(doc, 0, 0, c.x2, c.y2, 0, -500);
        EXPECT_EQ(d.displayState, c.state) << c.x2 << ", " << c.y2;
        // The footing and column drawings reach the same routine under their own name.
        EXPECT_EQ(VeKichThuoc(doc, 0, 0, c.x2, c.y2, 0, -500).displayState, c.state);
    }
}

// Rows are filled by position, so a change in the order of these fields changes the meaning of
// each table below.
struct LayerRow {
    const char* name;
    int colour;
    // The DXF test below expects 100 to be written as CENTER, 103 and 120 as HIDDEN, and the rest
    // as CONTINUOUS.
    int lineType;
};

// What one set-up must leave behind. The function pointer lets the same test body run for both;
// `layers` is in creation order, which the test compares too.
struct SetupCase {
    const char* name;
    void (*setup)(cad::Document&);
    std::vector<LayerRow> layers;
    std::vector<std::string> styles; // in creation order
    int styleCodeOfDTHoa;
    // True where the tick's diagonal is a polyline with a width, false where it is a plain line.
    bool polylineTick;
};

// The one place for the expected tables: the in-memory test and the DXF test both read them, so a
// changed layer or style is entered here once. The same layer name may differ between the set-ups,
// as "Hatch" does: 9 and 120 in one, 7 and 0 in the other.
std::vector<SetupCase> setupCases() {
    return {
        {"detail",
         KhoiTaoBanVeChiTiet,
         {{"Axis", 8, 100},
          {"Dimension", 8, 0},
          {"Bao", 3, 0},
          {"NetCat", 9, 0},
          {"Text", 4, 0},
          {"Hidden", 9, 103},
          {"Hatch", 9, 120},
          {"TKT", 8, 100},
          {"TextID", 4, 0},
          {"Steel", 1, 0}},
         {"DTThuong", "DTHoa"},
         2,
         true},
        {"plan",
         KhoiTaoBanVeMBKC,
         {{"Cot", 3, 0},
          {"Truc_kien_truc", 8, 0},
          {"TextKT", 4, 0},
          {"TextID", 4, 0},
          {"Thep", 1, 0},
          {"Dimension", 8, 0},
          {"Hatch", 7, 0},
          {"Bao", 3, 0},
          {"Hidden", 9, 103},
          {"Axis", 8, 100},
          {"Text", 4, 0}},
         {"DTHoa", "DTThuong"},
         0,
         false},
    };
}

// Both set-ups, once and again on the same document: the layers of their table in order, the styles, the
// tick block of three figures, colour 0 and layer "Dimension", the numeric setting; figures are kept.
TEST(DocumentSetups, LayersStylesAndTickBlockOnceAndAgain) {
    for (const SetupCase& c : setupCases()) {
        cad::Document doc;
        // With this figure the count must stay 1, which shows both that the set-up clears nothing
        // and that the tick's three figures go into the block and not into the drawing.
        doc.addLine({0, 0, 0}, {1, 1, 0});
        doc.setActiveLayer("Khac");
        doc.currentColor = 5;
        for (int round = 1; round <= 2; ++round) {
            const std::string what = std::string(c.name) + " round " + std::to_string(round);
            c.setup(doc);
            EXPECT_EQ(doc.count(), 1) << what << ": the figures stay";
            // Layer "0" is the document's own, "Khac" was made above.
            std::vector<std::string> names;
            for (const cad::Layer& l : doc.layers())
                if (l.name != "0" && l.name != "Khac") names.push_back(l.name);
            // Equal sizes make `names[i]` valid below. In the second round they also show that no
            // layer was added twice.
            ASSERT_EQ(names.size(), c.layers.size()) << what;
            for (std::size_t i = 0; i < c.layers.size(); ++i) {
                const LayerRow& row = c.layers[i];
                const cad::Layer* l = doc.findLayer(row.name);
                ASSERT_NE(l, nullptr) << what << ": " << row.name;
                EXPECT_EQ(names[i], row.name) << what << ": order";
                EXPECT_EQ(l->color, row.colour) << what << ": " << row.name;
                EXPECT_EQ(l->lineType, row.lineType) << what << ": " << row.name;
                EXPECT_TRUE(l->locked) << what << ": " << row.name;
            }
            std::vector<std::string> styles;
            for (const cad::TextStyle& s : doc.textStyles())
                if (s.name != "STANDARD") styles.push_back(s.name);
            // Compares the order as well: "DTThuong" comes first in one set-up, "DTHoa" in the
            // other.
            EXPECT_EQ(styles, c.styles) << what;
            for (const std::string& s : c.styles) {
                EXPECT_EQ(doc.findTextStyle(s)->font, "Arial") << what;
                // In DXF a style height of 0 means not fixed, so texts bring their own height.
                EXPECT_EQ(doc.findTextStyle(s)->height, 0.0) << what;
            }
            EXPECT_EQ(doc.findTextStyle("DTHoa")->styleCode, c.styleCodeOfDTHoa) << what;

            const cad::Block* b = doc.findBlock("GachCheo");
            ASSERT_NE(b, nullptr) << what;
            expectPoint(b->base, 0, 0, what + ": base");
            // Still 3 in the second round: setting up again must not append to the block that
            // exists.
            ASSERT_EQ(b->count(), 3) << what;
            for (const cad::Entity& e : b->entities) {
                EXPECT_EQ(e.layer, "Dimension") << what;
                EXPECT_EQ(e.color, 8) << what;
            }
            if (c.polylineTick) {
                const auto* p = b->entities[0].as<cad::PolylineData>();
                ASSERT_NE(p, nullptr) << what;
                ASSERT_EQ(p->vertices.size(), 2u) << what;
                expectPoint(p->vertices[0], -1, -1, what + ": diagonal");
                expectPoint(p->vertices[1], 1, 1, what + ": diagonal");
                EXPECT_DOUBLE_EQ(p->width, 0.3) << what;
            } else {
                const auto* l = b->entities[0].as<cad::LineData>();
                ASSERT_NE(l, nullptr) << what;
                expectPoint(l->start, -1, -1, what + ": diagonal");
                expectPoint(l->end, 1, 1, what + ": diagonal");
            }
            const auto* h = b->entities[1].as<cad::LineData>();
            const auto* v = b->entities[2].as<cad::LineData>();
            ASSERT_TRUE(h && v) << what;
            expectPoint(h->start, 1.5, 0, what + ": horizontal");
            expectPoint(h->end, -1.5, 0, what + ": horizontal");
            expectPoint(v->start, 0, 1.5, what + ": vertical");
            expectPoint(v->end, 0, -1.5, what + ": vertical");

            EXPECT_EQ(doc.currentColor, 0) << what;
            EXPECT_EQ(doc.activeLayer(), "Dimension") << what;
            EXPECT_EQ(doc.inertSettings.at(kSetupNumericSetting), 400.0) << what;
            doc.currentColor = 2; // the next round starts from other settings
            doc.setActiveLayer("Text");
        }
    }
}

// A layer that exists with other settings takes the table's; a name differing only in case is the same layer.
TEST(DocumentSetups, ExistingLayersTakeTheTablesSettings) {
    cad::Document doc;
    cad::Layer& axis = doc.addLayer("AXIS");
    axis.color = 1;
    axis.lineType = 0;
    axis.hidden = true;
    KhoiTaoBanVeChiTiet(doc);
    // Compares addresses: the layer was changed in place, not replaced, and adding the table's
    // nine other layers did not move it.
    EXPECT_EQ(doc.findLayer("Axis"), &axis);
    EXPECT_EQ(axis.color, 8);
    EXPECT_EQ(axis.lineType, 100);
    EXPECT_TRUE(axis.locked);
    EXPECT_TRUE(axis.hidden) << "what the table does not name stays";
}

TEST(DocumentSetups, DimensionStyleForTheTextHeight) {
    struct Case {
        double h, arrow, text;
    };
    // The arrow is an eighth of the height and the text half of it: 200 gives 25 and 100, 375
    // gives 46.875 and 187.5.
    for (const Case& c : {Case{200, 25, 100}, Case{375, 46.875, 187.5}, Case{750, 93.75, 375}}) {
        cad::Document doc;
        KhoiTaoKieuDim(doc, c.h);
        // Looked up in capitals while the stored name is "Dim": the search ignores case and the
        // name keeps its spelling.
        const cad::DimStyle* d = doc.findDimStyle("DIM");
        ASSERT_NE(d, nullptr) << c.h;
        EXPECT_EQ(d->name, "Dim");
        EXPECT_EQ(d->arrowBlock, "GachCheo");
        EXPECT_DOUBLE_EQ(d->arrowSize, c.arrow) << c.h;
        EXPECT_EQ(d->textStyle, "DTThuong");
        EXPECT_DOUBLE_EQ(d->textHeight, c.text) << c.h;
        EXPECT_DOUBLE_EQ(d->textGap, 10.0);
        EXPECT_EQ(d->textInsideHorizontal, 0);
        EXPECT_EQ(d->textVerticalPosition, 1);
        EXPECT_EQ(d->textOutsideHorizontal, 0);
        EXPECT_EQ(d->unitFormat, 2);
        EXPECT_EQ(d->lineColor, 8);
        EXPECT_DOUBLE_EQ(d->extensionBeyond, c.text) << c.h;
        EXPECT_DOUBLE_EQ(d->extensionOffset, c.text) << c.h;
        EXPECT_EQ(d->forceLineInside, 1);
        EXPECT_DOUBLE_EQ(d->scale, 1.0);
        EXPECT_EQ(d->decimalPlaces, 0);
        EXPECT_DOUBLE_EQ(d->measureFactor, 1.0);
        EXPECT_EQ(doc.currentDimStyle(), "STANDARD") << "the callers make it current where they need it";
        // Again with another height: one style, the new values.
        KhoiTaoKieuDim(doc, 2 * c.h);
        // "STANDARD" and "Dim": the second call updates the style and adds none. For 200 the arrow
        // goes from 25 to 50.
        EXPECT_EQ(doc.dimStyles().size(), 2u);
        EXPECT_DOUBLE_EQ(doc.findDimStyle("Dim")->arrowSize, 2 * c.arrow);
    }
}

// Runs the independent DXF reader on `path` and returns its key/value lines.
std::map<std::string, std::string> readBack(const std::string& path) {
    const std::string script = std::string(KP_SOURCE_DIR) + "/tests/platform/cad/dxf/read_dxf.py";
    // The quotes keep a path with spaces in one piece. Error output joins the normal output, so a
    // Python traceback reaches the test's failure message.
    const std::string cmd = "/usr/bin/python3 '" + script + "' '" + path + "' 2>&1";
    std::map<std::string, std::string> values;
    FILE* pipe = popen(cmd.c_str(), "r");
    // The empty map makes "#status" read as missing in the caller, which fails its first check.
    if (!pipe) return values;
    std::string all;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) all += buf.data();
    // This is the wait status, not the plain exit code: 0 means a normal exit with code 0, while
    // an exit code of 1 reads as 256. The output has been read to its end before, so the script
    // cannot block on a full pipe.
    values["#status"] = std::to_string(pclose(pipe));
    std::istringstream lines(all);
    std::string line;
    // Splits at the first tab, so a value may hold further tabs. Lines without a tab are left out
    // of the values but stay in "#output"; of a repeated key the last value counts.
    while (std::getline(lines, line))
        if (const auto tab = line.find('\t'); tab != std::string::npos)
            values[line.substr(0, tab)] = line.substr(tab + 1);
    values["#output"] = all;
    return values;
}

// A set-up document with one dimension and one level mark, written as DXF and read back by ezdxf.
TEST(DocumentSetups, SetUpDocumentReadsBackAsDxf) {
    for (const SetupCase& c : setupCases()) {
        cad::Document doc;
        c.setup(doc);
        KhoiTaoKieuDim(doc, 200);
        cad::Entity& d = VeDimBaDiemTrucTiep(doc, 0, 0, 3000, 0, 1500, -600);
        doc.setLayer(d, "Dimension");
        // Given in capitals on purpose of the check below, which expects the file to name the
        // style "Dim".
        d.as<cad::DimensionData>()->style = "DIM";
        d.label = "probe";
        VeCaoDo(doc, "+3.300", true, 200, 0, 1000, 120);
        // The mark adds five figures and the triangle is the fourth, so it is the last but one:
        // index 4 of the 6 figures here.
        doc.item(doc.count() - 2).label = "triangle";

        // Set-up name and process id keep test runs going on at the same time from writing to the
        // same file.
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("kp_setup_" + std::string(c.name) + "_" + std::to_string(::getpid()) + ".dxf"))
                                     .string();
        ASSERT_TRUE(cad::saveDxf(doc, path).ok) << c.name;
        std::string text;
        {
            std::ifstream in(path);
            std::stringstream ss;
            ss << in.rdbuf();
            text = ss.str();
        }
        const auto v = readBack(path);
        // Removed before the checks on its content, so a failing one leaves no file behind; they
        // need only `v` and `text`.
        std::filesystem::remove(path);
        // Gives a visible mark for an absent key, so a failure tells a missing entry from a wrong
        // value.
        const auto at = [&](const std::string& key) {
            const auto it = v.find(key);
            return it == v.end() ? std::string("<missing>") : it->second;
        };
        ASSERT_EQ(at("#status"), "0") << at("#output");
        EXPECT_EQ(at("audit.errors"), "0") << at("#output");
        for (const LayerRow& row : c.layers) {
            const std::string k = std::string("layer.") + row.name;
            EXPECT_EQ(at(k + ".color"), std::to_string(row.colour)) << c.name << " " << row.name;
            EXPECT_EQ(at(k + ".locked"), "1") << c.name << " " << row.name;
            const char* lt = row.lineType == 100                          ? "CENTER"
                             : row.lineType == 103 || row.lineType == 120 ? "HIDDEN"
                                                                          : "CONTINUOUS";
            EXPECT_EQ(at(k + ".linetype"), lt) << c.name << " " << row.name;
        }
        for (const std::string& s : c.styles) EXPECT_EQ(at("style." + s + ".font"), "arial.ttf") << c.name;
        EXPECT_EQ(at("dimstyle.Dim.dimblk"), "GachCheo") << c.name;
        // Values are compared as the text the script prints, hence "25.0": 200 / 8 for the arrow,
        // and 200 / 2 for the text below.
        EXPECT_EQ(at("dimstyle.Dim.dimasz"), "25.0") << c.name;
        EXPECT_EQ(at("dimstyle.Dim.dimtxt"), "100.0") << c.name;
        EXPECT_EQ(at("block.GachCheo.count"), "3") << c.name;
        // The types are not listed in block order: the polyline is the block's first figure but
        // stands last here.
        EXPECT_EQ(at("block.GachCheo.types"), c.polylineTick ? "LINE,LINE,LWPOLYLINE" : "LINE,LINE,LINE") << c.name;
        EXPECT_EQ(at("probe.type"), "DIMENSION") << c.name;
        EXPECT_EQ(at("probe.dimstyle"), "Dim") << c.name;
        EXPECT_EQ(at("probe.layer"), "Dimension") << c.name;
        EXPECT_EQ(at("triangle.layer"), "Hatch") << c.name;
        EXPECT_EQ(at("count.Hatch.HATCH"), "1") << c.name << ": the triangle is filled";
        // The mark's top, vertical and base lines. The tick's lines are on this layer too, but
        // inside the block, and are not counted.
        EXPECT_EQ(at("count.Dimension.LINE"), "3") << c.name;
        EXPECT_EQ(at("count.Text.TEXT"), "1") << c.name;
        std::string lower = text;
        // The cast matters for bytes above 127, as in UTF-8 text: `tolower` is undefined for
        // negative values.
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // Looks for coordinates that were not finite numbers. It searches the whole file, so a
        // layer, style or label whose name contains "nan" or "inf" would fail here as well.
        EXPECT_EQ(lower.find("nan"), std::string::npos) << c.name;
        EXPECT_EQ(lower.find("inf"), std::string::npos) << c.name;
    }
}

} // namespace
} // namespace kp::drawing
