#include "KpBuildPaths.h"
#include "platform/cad/dxf/DxfWriter.h"
#include "platform/cad/dxf/DxfStream.h"
#include "platform/cad/model/Document.h"
#include "platform/cad/model/EntityGeometry.h"
#include "tests/platform/cad/dxf/DxfReadBack.h"
#include "tests/platform/files/MountedDisk.h"
#include "tests/platform/files/WriteAttacks.h"

#include <limits>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace cad {
namespace {


Document sampleDocument() {
    Document doc;
    const auto layer = [&](const char* name, int color, bool locked, int lineType) {
        Layer& l = doc.addLayer(name);
        l.color = color;
        l.locked = locked;
        l.lineType = lineType;
    };
    layer("Axis", 8, true, 100);
    layer("Dimension", 8, false, 0);
    layer("Text", 4, true, 0);
    layer("Hidden", 9, false, 103);
    layer("Hatch", 9, false, 120);
    doc.addLayer("An").hidden = true;
    doc.addTextStyle("DTHoa").font = "Arial";
    doc.addTextStyle("DTThuong").font = "Arial";

    Block& tick = doc.addBlock("GachCheo", {});
    doc.currentColor = 8;
    doc.setActiveLayer("Dimension");
    doc.addToBlock(tick, LineData{{-1, -1, 0}, {1, 1, 0}});
    doc.addToBlock(tick, LineData{{1.5, 0, 0}, {-1.5, 0, 0}});
    doc.addToBlock(tick, LineData{{0, 1.5, 0}, {0, -1.5, 0}});
    doc.currentColor = 0;
    Block& bubble = doc.addBlock("TenCot", {});
    doc.addToBlock(bubble, CircleData{{0, 0, 0}, 1.0});
    doc.addAttributeDefinition(bubble, "TenCot", "C-1", {1.1, 1.1, 0}, 1.0, 8, 0);

    DimStyle& dim = doc.addDimStyle("Dim");
    const double h = 200;
    const std::variant<double, std::string> settings[] = {std::string("GachCheo"), h / 8, std::string("DTThuong"),
                                                           h / 2, 10.0, 0.0, 1.0, 0.0, 2.0, 8.0, h / 2, h / 2,
                                                           1.0, 1.0, 0.0, 1.0};
    for (int i = 0; i < 16; ++i) dim.setSetting(i + 1, settings[i]);
    doc.setCurrentDimStyle("Dim");
    doc.setCurrentTextStyle("DTHoa");
    doc.pointDisplaySize = 200;

    const auto tag = [](Entity& e, const char* label) -> Entity& {
        e.label = label;
        return e;
    };
    doc.setActiveLayer("Axis");
    Entity& axis = tag(doc.addLine({0, 0, 0}, {6000, 0, 0}), "axis");
    axis.lineTypeScale = 450;
    axis.lineType = 999; // the layer's line type, as with no code of its own
    axis.xdata.addInt32("TenNut", 123456);
    axis.xdata.add("Ten dam", std::string("Dầm D1"));
    axis.xdata.addReal("Cao do", 3.25);
    axis.xdata.addInt16("ID BangTK", 1);
    std::string longText;
    for (int i = 0; i < 60; ++i) longText += "ầ";
    axis.xdata.add("Ghi chu", longText);
    tag(doc.addCircle({0, 0, 0}, 375), "bubble").color = 2;
    tag(doc.addPoint({10, 20, 0}), "point");
    doc.setActiveLayer("Text");
    Entity& title = tag(doc.addText("Mặt bằng kết cấu tầng 1", {3000, -1000, 0}, 250), "title");
    title.as<TextData>()->setAlignmentCodes(6, 24);
    title.as<TextData>()->tag = "12";
    Entity& rotated = tag(doc.addText("4%%c16", {100, 100, 0}, 100), "rotated");
    rotated.as<TextData>()->rotation = kPi / 2;
    rotated.as<TextData>()->setAlignmentCodes(8, 2);
    doc.setActiveLayer("Hatch");
    Entity& tri = tag(doc.addPolyline({{0, 0, 0}, {0, 50, 0}, {50, 50, 0}}, true), "triangle");
    tri.fill.style = FillStyle::Solid;
    tri.fill.color = 0;
    Entity& col = tag(doc.addRect({100, 100, 0}, 300, -400), "column");
    col.fill.style = FillStyle::Pattern;
    col.fill.pattern = "ANSI31";
    col.fill.scale = 25;
    col.fill.color = 9;
    tag(doc.addHatch({{1000, 0, 0}, {1200, 0, 0}, {1200, 200, 0}}, "AR-CONC", 0.8), "hatch");
    Entity& dot = tag(doc.addCircle({700, 650, 0}, 8), "dot"); // a bar dot: its fill follows the circle
    dot.fill.style = FillStyle::Solid;
    dot.fill.color = 1;
    doc.setActiveLayer("Hidden");
    Entity& bar = tag(doc.addPolyline({{0, 0, 0}, {1000, 0, 0}, {1000, 500, 0}}), "bar");
    bar.as<PolylineData>()->width = 12;
    roundPolylineVertex(*bar.as<PolylineData>(), 1, 60);
    tag(doc.addPolyline3D({{0, 0, 0}, {0, 0, 3000}, {4000, 0, 3000}}), "frame3d");
    tag(doc.addEllipse({500, 500, 0}, 50, 100), "ellipse");
    tag(*doc.addArc3P({100, 0, 0}, {0, 100, 0}, {-100, 0, 0}), "arc");
    doc.setActiveLayer("Dimension");
    tag(doc.addAlignedDimension({0, 0, 0}, {3000, 0, 0}, {3000, 500, 0}), "dimaligned");
    Entity& lin = tag(doc.addLinearDimension({0, 0, 0}, {200, 1500, 0}, {-400, 0, 0}, kPi / 2), "dimlinear");
    lin.as<DimensionData>()->textOverride = "1500 (%%C8a150)";
    tag(doc.addAlignedDimension({0, 0, 0}, {0, 0, 0}, {0, 100, 0}), "dimzero").displayState = DisplayState::Hidden;
    Entity& plain = tag(doc.addAlignedDimension({0, 0, 0}, {3000, 4000, 0}, {3100, 4000, 0}), "dimplain");
    plain.as<DimensionData>()->style = "STANDARD";
    doc.setActiveLayer("Text");
    tag(doc.addInsert("TenCot", {2000, 2000, 0}, 125, kPi / 6), "insert");
    Entity& hidden = tag(doc.addLine({0, 0, 0}, {1, 1, 0}), "hiddenline");
    doc.setLayer(hidden, "TEXT"); // same layer as "Text"
    hidden.displayState = DisplayState::Hidden;
    Entity& odd = tag(doc.addLine({0, 0, 0}, {1, 0, 0}), "oddlayer");
    odd.layer = "NetMo"; // assigned directly: the writer adds the layer
    odd.lineType = 120;  // a hidden edge
    doc.addLayer("Thép chủ").color = 1;
    doc.setActiveLayer("THÉP CHỦ");
    tag(doc.addLine({0, 0, 0}, {0, 1, 0}), "steel");
    return doc;
}

class CadDxf : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // One file per test process: ctest runs the cases of this suite in parallel processes.
        path = new std::string(
            (std::filesystem::temp_directory_path() / ("cad_dxf_sample-" + std::to_string(::getpid()) + ".dxf"))
                .string());
        const Document doc = sampleDocument();
        const DxfResult r = saveDxf(doc, *path);
        ASSERT_TRUE(r.ok) << r.error;
        values = new std::map<std::string, std::string>(kp::test::readDxfBack(*path));
    }
    static void TearDownTestSuite() {
        std::remove(path->c_str());
        delete values;
        delete path;
    }
    static const std::string& v(const std::string& key) {
        static const std::string missing = "<missing>";
        auto it = values->find(key);
        return it == values->end() ? missing : it->second;
    }
    static std::string* path;
    static std::map<std::string, std::string>* values;
};
std::string* CadDxf::path = nullptr;
std::map<std::string, std::string>* CadDxf::values = nullptr;

TEST_F(CadDxf, ReaderAcceptsTheFile) {
    ASSERT_EQ(v("#status"), "0") << v("#output");
    EXPECT_EQ(v("version"), "AC1015");
    EXPECT_EQ(v("audit.errors"), "0") << v("#output");
    EXPECT_EQ(v("header.pdsize"), "200.0");
    EXPECT_EQ(v("header.dimstyle"), "Dim");
}

TEST_F(CadDxf, FileHasNoNanOrInf) {
    std::ifstream in(*path);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        std::string lower = line;
        for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(lower.find("nan"), std::string::npos) << "line " << n << ": " << line;
        EXPECT_EQ(lower.find("inf"), std::string::npos) << "line " << n << ": " << line;
        for (unsigned char c : line) ASSERT_LT(c, 0x80) << "line " << n; // pure ASCII, escapes only
    }
}

TEST_F(CadDxf, LayersAndStyles) {
    EXPECT_EQ(v("layer.Axis.color"), "8");
    EXPECT_EQ(v("layer.Axis.locked"), "1");
    EXPECT_EQ(v("layer.Axis.linetype"), "CENTER");
    EXPECT_EQ(v("layer.Hidden.linetype"), "HIDDEN");
    EXPECT_EQ(v("layer.Hatch.linetype"), "HIDDEN"); // code 120
    EXPECT_EQ(v("axis.linetype"), "BYLAYER");       // code 999
    EXPECT_EQ(v("oddlayer.linetype"), "HIDDEN");
    EXPECT_EQ(v("point.linetype"), "BYLAYER");
    EXPECT_EQ(v("layer.Dimension.locked"), "0");
    EXPECT_EQ(v("layer.An.off"), "1");
    EXPECT_EQ(v("layer.NetMo.color"), "7");
    EXPECT_EQ(v("layer.TEXT.color"), "<missing>"); // folded into "Text"
    EXPECT_EQ(v("style.DTHoa.font"), "arial.ttf");
    EXPECT_EQ(v("layer.Thép chủ.color"), "1");
    EXPECT_EQ(v("steel.layer"), "Thép chủ");
}

TEST_F(CadDxf, DimensionStyleSettings) {
    const struct {
        const char* attr;
        const char* value;
    } expected[] = {{"dimasz", "25.0"},  {"dimtxt", "100.0"}, {"dimgap", "10.0"},   {"dimtih", "0"},
                    {"dimtad", "1"},     {"dimtoh", "0"},     {"dimlunit", "2"},    {"dimclrd", "8"},
                    {"dimexe", "100.0"}, {"dimexo", "100.0"}, {"dimtofl", "1"},     {"dimscale", "1.0"},
                    {"dimdec", "0"},     {"dimlfac", "1.0"},  {"dimblk", "GachCheo"}};
    for (const auto& e : expected) EXPECT_EQ(v(std::string("dimstyle.Dim.") + e.attr), e.value) << e.attr;
}

TEST_F(CadDxf, BlocksWithAttributeDefinitions) {
    EXPECT_EQ(v("block.GachCheo.count"), "3");
    EXPECT_EQ(v("block.GachCheo.types"), "LINE,LINE,LINE");
    EXPECT_EQ(v("block.TenCot.types"), "ATTDEF,CIRCLE");
    EXPECT_EQ(v("block.TenCot.attdef.TenCot"), "C-1");
    EXPECT_EQ(v("insert.name"), "TenCot");
    EXPECT_EQ(v("insert.rotation"), "30.0");
}

TEST_F(CadDxf, CountsPerLayerAndKind) {
    const struct {
        const char* key;
        const char* n;
    } expected[] = {
        {"count.Axis.LINE", "1"},       {"count.Axis.CIRCLE", "1"},     {"count.Axis.POINT", "1"},
        {"count.Text.TEXT", "2"},       {"count.Text.INSERT", "1"},     {"count.Text.LINE", "1"},
        {"count.Hatch.LWPOLYLINE", "2"}, {"count.Hatch.HATCH", "4"},     {"count.Hidden.LWPOLYLINE", "1"},
        {"count.Hidden.POLYLINE", "1"}, {"count.Hidden.ELLIPSE", "1"},  {"count.Hidden.ARC", "1"},
        {"count.Dimension.DIMENSION", "4"}, {"count.NetMo.LINE", "1"},
    };
    for (const auto& e : expected) EXPECT_EQ(v(e.key), e.n) << e.key;
}

TEST_F(CadDxf, GeometryAndProperties) {
    EXPECT_EQ(v("axis.start"), "0,0,0");
    EXPECT_EQ(v("axis.end"), "6000,0,0");
    EXPECT_EQ(v("bubble.color"), "2");
    EXPECT_EQ(v("bubble.radius"), "375.0");
    EXPECT_EQ(v("point.location"), "10,20,0");
    EXPECT_EQ(v("column.points"), "100,100;400,100;400,-300;100,-300");
    EXPECT_EQ(v("column.closed"), "1");
    EXPECT_EQ(v("triangle.color"), "256"); // colour 0 outside a block follows the layer
    EXPECT_EQ(v("hatch.pattern"), "AR-CONC");
    EXPECT_EQ(v("hatch.solid"), "0");
    EXPECT_EQ(v("fill.700,650"), "arc 700,650 r 8 0-360 solid 1 color 1");
    EXPECT_EQ(v("bar.points"), "0,0;940,0;1000,60;1000,500");
    EXPECT_EQ(v("bar.width"), "12.0");
    EXPECT_EQ(v("frame3d.points"), "0,0,0;0,0,3000;4000,0,3000");
    EXPECT_EQ(v("ellipse.major"), "0,100"); // the longer axis becomes the major one
    EXPECT_EQ(v("ellipse.ratio"), "0.5");
    EXPECT_EQ(v("arc.center"), "0,0");
    EXPECT_EQ(v("arc.angles"), "0,180");
    EXPECT_EQ(v("hiddenline.layer"), "Text");
}

TEST_F(CadDxf, TextsRoundTripWithVietnamese) {
    EXPECT_EQ(v("title.text"), "Mặt bằng kết cấu tầng 1");
    EXPECT_EQ(v("title.align"), "1,0");
    EXPECT_EQ(v("title.alignpoint"), "3000,-1000");
    EXPECT_EQ(v("title.style"), "DTHoa");
    EXPECT_EQ(v("title.height"), "250.0");
    EXPECT_EQ(v("title.tag"), "12");
    EXPECT_EQ(v("rotated.text"), "4%%c16");
    EXPECT_EQ(v("rotated.rotation"), "90.0");
    EXPECT_EQ(v("rotated.align"), "2,1");
}

TEST_F(CadDxf, ExtendedDataKeepsTypes) {
    EXPECT_EQ(v("axis.xdata.TenNut"), "1071:123456");
    EXPECT_EQ(v("axis.xdata.Ten dam"), "1000:Dầm D1");
    EXPECT_EQ(v("axis.xdata.Cao do"), "1040:3.25");
    EXPECT_EQ(v("axis.xdata.ID BangTK"), "1070:1");
    // A string longer than an extended-data string may be is cut after whole characters: 36 escapes.
    std::string cut;
    for (int i = 0; i < 36; ++i) cut += "ầ";
    EXPECT_EQ(v("axis.xdata.Ghi chu"), "1000:" + cut);
}

TEST_F(CadDxf, Dimensions) {
    EXPECT_EQ(v("dimaligned.dimstyle"), "Dim");
    EXPECT_EQ(v("dimaligned.defpoint2"), "0,0");
    EXPECT_EQ(v("dimaligned.defpoint3"), "3000,0");
    EXPECT_EQ(v("dimaligned.dimtype"), "1");
    EXPECT_EQ(v("dimaligned.block"), "INSERT,INSERT,LINE,LINE,LINE,MTEXT");
    EXPECT_EQ(v("dimlinear.dimtype"), "0");
    EXPECT_EQ(v("dimlinear.text"), "1500 (%%C8a150)");
    EXPECT_EQ(v("dimplain.dimstyle"), "STANDARD");
    EXPECT_EQ(v("dimplain.block"), "LINE,LINE,LINE,MTEXT,SOLID,SOLID"); // filled arrowheads without a block
    EXPECT_EQ(v("dimzero.block"), "LINE,LINE,LINE,MTEXT"); // nothing measured: no arrows
}

// A dimension whose text has been placed apart is written with its text's middle point and the flag of a text
// standing where it was put, and the reader draws its block's text there; a centred one has neither.
TEST(CadDxfWriter, DimensionTextPlacedApartIsReadBackWhereItStands) {
    Document doc = sampleDocument();
    doc.setActiveLayer("Dimension");
    Entity& apart = doc.addAlignedDimension({0, 0, 0}, {0, 200, 0}, {-100, 0, 0});
    apart.label = "dimapart";
    apart.as<DimensionData>()->textOverride = "50";
    apart.as<DimensionData>()->textPosition = Point3{-160, -150, 0};
    doc.addAlignedDimension({0, 200, 0}, {0, 1400, 0}, {-100, 200, 0}).label = "dimcentred";
    const auto path =
        std::filesystem::temp_directory_path() / ("cad_dxf_apart-" + std::to_string(::getpid()) + ".dxf");
    ASSERT_TRUE(saveDxf(doc, path.string()).ok);
    const auto v = kp::test::readDxfBack(path.string());
    std::filesystem::remove(path);
    ASSERT_EQ(v.at("#status"), "0") << v.at("#output");
    EXPECT_EQ(v.at("audit.errors"), "0") << v.at("#output");
    EXPECT_EQ(v.at("dimapart.textmoved"), "1");
    EXPECT_EQ(v.at("dimapart.textmidpoint"), "-160,-150");
    EXPECT_EQ(v.at("dimapart.text"), "50");
    EXPECT_EQ(v.at("dimcentred.textmoved"), "0");
    EXPECT_EQ(v.at("dimcentred.textmidpoint"), "-110,800"); // over the middle of its line, the gap off it
    EXPECT_EQ(v.at("dimapart.block"), "INSERT,INSERT,LINE,LINE,LINE,MTEXT");
}

// A dimension whose text has been turned to read across its line is written with the text's angle (degrees),
// and its block's text reads that way; one along its line has no angle of its own.
TEST(CadDxfWriter, DimensionTextTurnedIsReadBackAtItsAngle) {
    Document doc = sampleDocument();
    doc.setActiveLayer("Dimension");
    struct Case {
        const char* label;
        double rotation; // radians
        const char* written;
    };
    const Case cases[] = {{"dimup", kPi / 2, "90"}, {"dimslant", kPi / 6, "30"}, {"dimdown", -kPi / 2, "-90"}};
    double y = 0;
    for (const Case& c : cases) {
        Entity& e = doc.addAlignedDimension({0, y, 0}, {300, y, 0}, {0, y + 100, 0});
        e.label = c.label;
        DimensionData& d = *e.as<DimensionData>();
        d.textPosition = Point3{-200, y + 100, 0};
        d.textRotation = c.rotation;
        y += 2000;
    }
    doc.addAlignedDimension({0, y, 0}, {300, y, 0}, {0, y + 100, 0}).label = "dimalong";
    const auto path =
        std::filesystem::temp_directory_path() / ("cad_dxf_turned-" + std::to_string(::getpid()) + ".dxf");
    ASSERT_TRUE(saveDxf(doc, path.string()).ok);
    const auto v = kp::test::readDxfBack(path.string());
    std::filesystem::remove(path);
    ASSERT_EQ(v.at("#status"), "0") << v.at("#output");
    EXPECT_EQ(v.at("audit.errors"), "0") << v.at("#output");
    y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string k = c.label;
        EXPECT_EQ(v.at(k + ".textrotation"), c.written);
        EXPECT_EQ(v.at(k + ".textmoved"), "1");
        char mid[64];
        std::snprintf(mid, sizeof mid, "-200,%g", y + 100);
        EXPECT_EQ(v.at(k + ".textmidpoint"), mid);
        EXPECT_EQ(v.at(k + ".blocktextrotation"), c.written);
        y += 2000;
    }
    EXPECT_EQ(v.count("dimalong.textrotation"), 0u);
    EXPECT_EQ(v.at("dimalong.blocktextrotation"), "0");
}

TEST(CadDxfStream, WritesCodesAndShortestNumbers) {
    std::ostringstream s;
    DxfStream out(s);
    out.write(0, "LINE");
    out.write(10, 1.5);
    out.write(20, 2.0);
    out.write(30, -0.0);
    out.write(70, 4);
    out.flush();
    EXPECT_EQ(s.str(), "  0\nLINE\n 10\n1.5\n 20\n2.0\n 30\n0.0\n 70\n4\n");
    out.write(40, std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(out.hadNonFinite());
    const auto first = out.allocateHandle();
    EXPECT_EQ(out.allocateHandle(), first + 1);
}

TEST(CadDxfWriter, NonFiniteCoordinateFailsTheSave) {
    Document doc;
    doc.addLine({0, 0, 0}, {std::numeric_limits<double>::infinity(), 0, 0});
    std::ostringstream s;
    const DxfResult r = writeDxf(doc, s);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(s.str().empty());
}

// The export writes the file as it makes it, after room for the header that names the next free handle:
// the file holds the same text as the drawing written whole, whether the handle's digits fill the room
// (the sample, twenty thousand lines) or outnumber it (3D polylines take a handle for every vertex) and the
// file is made again; a drawing that cannot be written leaves no file.
TEST(CadDxfSave, TheFileHoldsTheDrawingAsWrittenWhole) {
    Document lines, polylines, broken;
    for (int i = 0; i < 20000; ++i) lines.addLine({double(i), 0, 0}, {double(i), 1, 0}).xdata.addInt32("Thanh", i);
    for (int i = 0; i < 10; ++i) {
        std::vector<Point3> v;
        for (int k = 0; k < 30; ++k) v.push_back({double(i), double(k), double(k * k)});
        polylines.addPolyline3D(v);
    }
    broken.addCircle({0, 0, 0}, 1);
    broken.addLine({0, 0, 0}, {0, std::numeric_limits<double>::quiet_NaN(), 0});
    files::test::ScratchFolder folder;
    const std::string target = folder / "bản vẽ.dxf";
    for (const Document* doc : {&lines, &polylines}) {
        std::ostringstream whole;
        ASSERT_TRUE(writeDxf(*doc, whole).ok);
        const DxfResult r = saveDxf(*doc, target);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(files::test::bytesOf(target), whole.str());
    }
    {
        const Document doc = sampleDocument();
        std::ostringstream whole;
        ASSERT_TRUE(writeDxf(doc, whole).ok);
        ASSERT_TRUE(saveDxf(doc, target).ok);
        EXPECT_EQ(files::test::bytesOf(target), whole.str());
    }
    const std::string other = folder / "hỏng.dxf";
    const DxfResult r = saveDxf(broken, other);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(std::filesystem::exists(other));
}

// An export asked to stop (a termination signal, "Huỷ bỏ") while it writes its entities, or while it writes the
// blocks of many dimensions, or the figures of one block holding most of the drawing, stops within 1,024 more and
// leaves the old file byte for byte, or no file, and nothing beside it; asked and never told to stop, it writes
// the drawing whole.
TEST(CadDxfSave, AnExportAskedToStopLeavesTheOldFileOrNone) {
    Document lines, dimensions, oneBlock;
    for (int i = 0; i < 100000; ++i) lines.addLine({double(i), 0, 0}, {double(i), 1, 0});
    for (int i = 0; i < 5000; ++i) dimensions.addLinearDimension({double(i), 0, 0}, {double(i) + 1, 0, 0}, {0, 2, 0}, 0);
    Block& big = oneBlock.addBlock("KhoiLon");
    for (int i = 0; i < 100000; ++i) oneBlock.addToBlock(big, LineData{{double(i), 0, 0}, {double(i), 1, 0}});
    oneBlock.addInsert("KhoiLon", {0, 0, 0});
    files::test::ScratchFolder folder;
    const std::string old = folder / "cũ.dxf", none = folder / "mới.dxf";
    Document small;
    small.addCircle({0, 0, 0}, 1);
    ASSERT_TRUE(saveDxf(small, old).ok);
    const std::string oldBytes = files::test::bytesOf(old);
    for (const Document* doc : {&lines, &dimensions, &oneBlock}) {
        for (const std::string& target : {old, none}) {
            int asked = 0;
            DxfOptions o;
            o.stop = [&] { return ++asked >= 3; };
            const DxfResult r = saveDxf(*doc, target, o);
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.stopped);
            EXPECT_FALSE(r.error.empty());
            EXPECT_EQ(asked, 3);
            EXPECT_LE(r.entityCount, 3 * 1024);
        }
        EXPECT_EQ(files::test::bytesOf(old), oldBytes);
        EXPECT_FALSE(std::filesystem::exists(none));
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path())) ++files;
        EXPECT_EQ(files, 1u);
    }
    int asked = 0;
    DxfOptions o;
    o.stop = [&] { return ++asked < 0; };
    std::ostringstream whole;
    ASSERT_TRUE(writeDxf(lines, whole).ok);
    ASSERT_TRUE(saveDxf(lines, none, o).ok);
    EXPECT_GE(asked, 97);
    EXPECT_EQ(files::test::bytesOf(none), whole.str());
}

TEST(CadDxfWriter, FiguresReadersWouldRefuseAreMadeReadable) {
    Document doc;
    doc.addLine({0, 0, 0}, {1, 0, 0}).label = "kept";
    doc.addInsert("KhongCo", {5, 5, 0}).label = "noblock"; // no such block: draws nothing, left out
    doc.addEllipse({7, 8, 0}, 0, 0).label = "flat";       // no axis: written as its centre
    doc.addLine({3, 4, 0}, {3, 4, 0}).label = "pointline";  // zero length: draws nothing, left out
    doc.addPolyline({{2, 2, 0}, {2, 2, 0}}, false).label = "pointpoly";
    Entity& unnamed = doc.addLine({0, 0, 0}, {0, 1, 0});
    unnamed.label = "unnamed";
    unnamed.layer = ""; // shown on layer "0"; a layer without a name cannot be written
    Block& self = doc.addBlock("Vong");
    doc.addToBlock(self, LineData{{0, 0, 0}, {1, 1, 0}});
    doc.addToBlock(self, InsertData{"VONG", {2, 0, 0}});   // the block would hold itself
    Block& outer = doc.addBlock("Ngoai");
    doc.addToBlock(outer, InsertData{"Trong", {0, 0, 0}});
    Block& inner = doc.addBlock("Trong");
    doc.addToBlock(inner, CircleData{{0, 0, 0}, 1});
    doc.addToBlock(inner, InsertData{"Ngoai", {3, 0, 0}}); // two blocks holding each other
    doc.addInsert("Vong", {0, 0, 0}).label = "loop";
    Entity& odd = doc.addCircle({0, 0, 0}, 2);
    odd.label = "oddcolor";
    odd.color = 300; // no such colour index: drawn in the ink of colour 7
    odd.fill.style = FillStyle::Solid;
    odd.fill.color = -4;

    const std::string file =
        (std::filesystem::temp_directory_path() / ("cad_dxf_refused-" + std::to_string(::getpid()) + ".dxf")).string();
    const DxfResult r = saveDxf(doc, file);
    ASSERT_TRUE(r.ok) << r.error;
    auto values = kp::test::readDxfBack(file);
    const auto v = [&](const std::string& key) {
        auto it = values.find(key);
        return it == values.end() ? std::string("<missing>") : it->second;
    };
    ASSERT_EQ(v("#status"), "0") << v("#output");
    EXPECT_EQ(v("audit.errors"), "0") << v("#output");
    EXPECT_EQ(v("kept.type"), "LINE");
    EXPECT_EQ(v("noblock.type"), "<missing>");
    EXPECT_EQ(v("pointline.type"), "<missing>");
    EXPECT_EQ(v("pointpoly.type"), "<missing>");
    EXPECT_EQ(v("flat.type"), "POINT");
    EXPECT_EQ(v("flat.location"), "7,8,0");
    EXPECT_EQ(v("unnamed.layer"), "0");
    EXPECT_EQ(v("loop.name"), "Vong");
    EXPECT_EQ(v("block.Vong.types"), "LINE");
    EXPECT_EQ(v("block.Ngoai.types") + "|" + v("block.Trong.types"), "INSERT|CIRCLE"); // the link that closes the loop goes
    EXPECT_EQ(v("oddcolor.color"), "7");
    EXPECT_EQ(v("count.0.HATCH"), "1");
    std::ifstream in(file);
    std::string line, previous;
    while (std::getline(in, line)) {
        if (previous == " 62") {
            EXPECT_TRUE(line == "0" || line == "7" || line == "256" || line.find('-') == 0) << line;
        }
        previous = line;
    }
    EXPECT_EQ(r.entityCount, 6);
    std::remove(file.c_str());
}

// With the unlocking option every layer but the first is written unlocked; without it the locks are written as
// the document has them. Either way the document keeps its own locks.
TEST(CadDxfWriter, UnlockingAllButTheFirstLayerChangesOnlyTheFile) {
    Document doc;
    const struct {
        const char* name;
        bool locked;
        const char* withOption;
        const char* without;
    } layers[] = {
        {"0", true, "1", "1"},          // the first layer keeps its lock
        {"Khung", true, "0", "1"},
        {"Chữ", true, "0", "1"},
        {"Kích thước", false, "0", "0"},
        {"Thép", true, "0", "1"},
    };
    double y = 0;
    for (const auto& l : layers) {
        doc.addLayer(l.name).locked = l.locked;
        doc.setActiveLayer(l.name);
        doc.addLine({0, y, 0}, {10, y, 0});
        y += 1;
    }
    const std::string file =
        (std::filesystem::temp_directory_path() / ("cad_dxf_unlock-" + std::to_string(::getpid()) + ".dxf")).string();
    for (const bool unlock : {true, false}) {
        DxfOptions options;
        options.unlockAllButFirstLayer = unlock;
        const DxfResult r = saveDxf(doc, file, options);
        ASSERT_TRUE(r.ok) << r.error;
        auto values = kp::test::readDxfBack(file);
        ASSERT_EQ(values["#status"], "0") << values["#output"];
        for (const auto& l : layers) {
            EXPECT_EQ(values["layer." + std::string(l.name) + ".locked"], unlock ? l.withOption : l.without)
                << l.name << (unlock ? " with the option" : " without it");
            EXPECT_EQ(values["count." + std::string(l.name) + ".LINE"], "1") << l.name;
            const Layer* kept = doc.findLayer(l.name);
            ASSERT_NE(kept, nullptr) << l.name;
            EXPECT_EQ(kept->locked, l.locked) << l.name;
        }
    }
    std::remove(file.c_str());
}

// A drawing is never saved over what is not a regular file: the save says why, naming the path, within a
// time limit, and the node stays what it was with nothing left beside it.
TEST(CadDxfSave, RefusesTargetsThatAreNotFiles) {
    Document doc;
    doc.addCircle({0, 0, 0}, 1);
    files::test::expectBadTargetsRefused("bản vẽ.dxf", [&](const std::string& path, std::string& message) {
        const DxfResult r = saveDxf(doc, path);
        message = r.error;
        return r.ok;
    });
}

// Links to a file of the user's and named pipes at the names a temporary file of the export could have
// are neither followed nor waited on: the export completes into a file of its own.
TEST(CadDxfSave, LinksAndPipesAtTemporaryNamesAreIgnored) {
    const Document doc = sampleDocument();
    files::test::expectLinksAndPipesIgnored("bản vẽ.dxf", [&](const std::string& path, std::string& message) {
        const DxfResult r = saveDxf(doc, path);
        message = r.error;
        return r.ok;
    });
}

// Exports killed at random moments leave the old drawing or the new one, whole (ending with its EOF
// record), and the next export removes what they left.
TEST(CadDxfSave, KilledExportsLeaveAWholeDrawing) {
    Document small, large;
    small.addCircle({0, 0, 0}, 1);
    for (int i = 0; i < 20000; ++i)
        large.addLine({double(i), 0, 0}, {double(i), 1, 0});
    files::test::ScratchFolder folder;
    const std::string target = folder / "kq.dxf";
    files::test::expectKillsLeaveWholeFiles(
        target, 30, 60000,
        [&] {
            for (int i = 0;; ++i)
                saveDxf(i % 2 ? small : large, target);
        },
        [](const std::string& t) {
            const std::string bytes = files::test::bytesOf(t);
            return bytes.size() > 8 && bytes.compare(bytes.size() - 4, 4, "EOF\n") == 0;
        },
        [&] { return saveDxf(small, target).ok; });
}

// A drawing on a disk with less room than it needs (more than any fixed threshold would call full) and on
// a read-only disk: the message names the reason, the old drawing stays.
TEST(CadDxfSave, AFullOrReadOnlyDiskIsNamed) {
    Document doc;
    for (int i = 0; i < 20000; ++i)
        doc.addLine({double(i), 0, 0}, {double(i), 1, 0});
    files::test::ScratchFolder folder;
    ASSERT_TRUE(saveDxf(doc, folder / "đo.dxf").ok);
    const auto size = std::filesystem::file_size(folder / "đo.dxf");
    ASSERT_GT(size, 256u * 1024);
    KP_MOUNT_OR_SKIP(disk, folder / "disk", size / 1024 + 1024);
    const std::string target = *disk / "bản vẽ.dxf";
    files::test::writeBytes(target, "cũ");
    disk->fill(128 * 1024);
    DxfResult r = saveDxf(doc, target);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(files::test::SaysFull), std::string::npos) << r.error;
    EXPECT_EQ(files::test::bytesOf(target), "cũ");
    KP_READ_ONLY_OR_SKIP(disk);
    r = saveDxf(doc, target);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(files::test::SaysReadOnly), std::string::npos) << r.error;
    EXPECT_EQ(files::test::bytesOf(target), "cũ");
}

} // namespace
} // namespace cad
