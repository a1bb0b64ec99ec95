/*
 * Prepares a document with the layers, text styles, tick block and dimension style that drawings
 * look up by name. Each of the two document set-ups writes its own layer table, then its text
 * styles, then the shared tick block in a detail or plan form. KhoiTaoKieuDim is separate and
 * refers by name to that block and to one of those text styles.
 */
#include "drawing/services/DocumentSetups.h"

#include <cstddef>
#include <string>
#include <variant>

namespace kp::drawing {

namespace {

constexpr int kNoLineType = -1; // the table gives none: the layer keeps its own

struct LayerRow {
    const char* name;
    int colour;
    int lineType;
};

constexpr LayerRow kDetailLayers[] = {
    {"Axis", 8, 100},  {"Dimension", 8, 0}, {"Bao", 3, 0},  {"NetCat", 9, 0},           {"Text", 4, 0},
    {"Hidden", 9, 103}, {"Hatch", 9, 120},  {"TKT", 8, 100}, {"TextID", 4, kNoLineType}, {"Steel", 1, 0},
};

constexpr LayerRow kPlanLayers[] = {
    {"Cot", 3, kNoLineType},    {"Truc_kien_truc", 8, kNoLineType}, {"TextKT", 4, kNoLineType},
    {"TextID", 4, kNoLineType}, {"Thep", 1, kNoLineType},           {"Dimension", 8, kNoLineType},
    {"Hatch", 7, kNoLineType},  {"Bao", 3, 0},                      {"Hidden", 9, 103},
    {"Axis", 8, 100},           {"Text", 4, 0},
};

// N is deduced from the table, so rows can be added without changing a count. Colour and lock are
// written again on each run, overwriting changes made to an existing layer in between.
template <std::size_t N> void addLayers(cad::Document& doc, const LayerRow (&rows)[N]) {
    for (const LayerRow& r : rows) {
        cad::Layer& layer = doc.addLayer(r.name);
        layer.color = r.colour;
        // Skipping the marker matters: written as it is, -1 would replace the line type of the
        // layer.
        if (r.lineType != kNoLineType) layer.lineType = r.lineType;
        layer.locked = true;
    }
}

// The tick block: emptied and filled again on "Dimension" in colour 8, the colour then back to 0.
void buildTickBlock(cad::Document& doc, bool detail) {
    cad::Block& block = doc.addBlock("GachCheo", {0, 0, 0});
    block.base = {0, 0, 0};
    block.clear();
    doc.currentColor = 8;
    doc.setActiveLayer("Dimension");
    // The forms differ in the diagonal alone: a polyline with a width of 0.3 for details, a plain
    // line for plans. The cross added after it reaches 1.5 each way, past the diagonal's 1.
    if (detail) {
        cad::PolylineData diagonal;
        diagonal.vertices = {{-1, -1, 0}, {1, 1, 0}};
        diagonal.width = 0.3;
        doc.addToBlock(block, diagonal);
    } else {
        doc.addToBlock(block, cad::LineData{{-1, -1, 0}, {1, 1, 0}});
    }
    doc.addToBlock(block, cad::LineData{{1.5, 0, 0}, {-1.5, 0, 0}});
    doc.addToBlock(block, cad::LineData{{0, 1.5, 0}, {0, -1.5, 0}});
    doc.currentColor = 0;
}

} // namespace

void KhoiTaoBanVeChiTiet(cad::Document& doc) {
    addLayers(doc, kDetailLayers);
    cad::TextStyle& normal = doc.addTextStyle("DTThuong");
    normal.font = "Arial";
    normal.height = 0.0;
    cad::TextStyle& heading = doc.addTextStyle("DTHoa");
    heading.font = "Arial";
    heading.height = 0.0;
    heading.styleCode = 2;
    buildTickBlock(doc, true);
    doc.inertSettings[kSetupNumericSetting] = 400.0;
}

void KhoiTaoBanVeMBKC(cad::Document& doc) {
    addLayers(doc, kPlanLayers);
    // Sets the font and nothing else, so a style already prepared by the detail set-up keeps its
    // height and style code.
    doc.addTextStyle("DTHoa").font = "Arial";
    doc.addTextStyle("DTThuong").font = "Arial";
    buildTickBlock(doc, false);
    doc.inertSettings[kSetupNumericSetting] = 400.0;
}

// Sizes follow h: for h = 200 the tick size is 25 and the settings given as h / 2 are 100. Running
// it again with another h rewrites the same style, which affects whatever refers to "Dim".
void KhoiTaoKieuDim(cad::Document& doc, double h) {
    cad::DimStyle& d = doc.addDimStyle("Dim");
    d.setSetting(14, 1.0);
    const std::variant<double, std::string> settings[16] = {
        std::string("GachCheo"), h / 8, std::string("DTThuong"), h / 2, 10.0, 0.0, 1.0, 0.0,
        2.0,                     8.0,   h / 2,                   h / 2, 1.0,  1.0, 0.0, 1.0};
    // Setting numbers start at 1, so a value's place in the array decides its meaning:
    // settings[3], h / 2, becomes setting 4. Inserting or removing an entry shifts all those after
    // it.
    for (int i = 0; i < 16; ++i) d.setSetting(i + 1, settings[i]);
}

} // namespace kp::drawing
