// Load and reaction symbols: shaft and heads, projection, layers, tags and value texts.

#include "app/view/results/LoadSymbols.h"

#include "platform/cad/model/Document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kp::test {
namespace {

std::vector<const cad::Entity*> entitiesOn(const cad::Document& d, const std::string& layer, cad::EntityKind k) {
    std::vector<const cad::Entity*> out;
    for (int i = 0; i < d.count(); ++i)
        if (d.item(i).layer == layer && d.item(i).kind() == k) out.push_back(&d.item(i));
    return out;
}

struct SymbolCase {
    const char* name;
    int Kieu;
    int PhuongTai;
    double luc;
    bool Ve3D;
    bool VeTai;
    bool VeGTTai;
    std::string plane;
    int lines;
    const char* text; // nullptr: no text
};

class Symbols : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(Symbols, LinesAndTextFollowTheRules) {
    const SymbolCase& c = GetParam();
    cad::Document d;
    const KieuVeKyHieu v{c.plane, 1000, 0.2};
    DrawLoad(d, v, {0, 0, -1000}, {0, 0, 0}, c.Kieu, c.PhuongTai, 0, c.luc, 234, 7, c.Ve3D, c.VeTai, c.VeGTTai);
    EXPECT_EQ(static_cast<int>(entitiesOn(d, "1THT", cad::EntityKind::Line).size()), c.lines);
    const auto texts = entitiesOn(d, "1TEXT", cad::EntityKind::Text);
    if (!c.text) {
        EXPECT_TRUE(texts.empty());
        return;
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->as<cad::TextData>()->text, c.text);
    EXPECT_DOUBLE_EQ(texts[0]->as<cad::TextData>()->height, 200);
    // A force writes its value at the tail, a moment at the point of application ("XZ": (x, z)).
    EXPECT_DOUBLE_EQ(texts[0]->as<cad::TextData>()->position.y, c.Kieu == 1 ? 0 : -1000);
    EXPECT_EQ(d.activeLayer(), "1TEXT");
}

INSTANTIATE_TEST_SUITE_P(
    Table, Symbols,
    ::testing::Values(SymbolCase{"Force3D", 0, 3, 5, true, true, true, "XZ", 3, nullptr},
                      SymbolCase{"Moment3D", 1, 3, 5, true, true, true, "XZ", 5, nullptr},
                      SymbolCase{"Force3DWithoutVeTai", 0, 3, 5, true, false, true, "XZ", 3, nullptr},
                      SymbolCase{"ZeroDrawsNothing", 0, 3, 0, false, true, true, "XZ", 0, nullptr},
                      // Loads are in the project's units: a small one keeps its digits beside its arrow.
                      SymbolCase{"TinyKeepsItsDigits", 0, 3, 0.00005, false, true, true, "XZ", 3, "0.00005"},
                      SymbolCase{"SmallKeepsItsDigits", 0, 3, 0.004, false, true, true, "XZ", 3, "0.004"},
                      SymbolCase{"NegativeWithoutSign", 0, 3, -12.3456, false, true, true, "XZ", 3, "12.35"},
                      SymbolCase{"Moment2D", 1, 3, 2.5, false, true, true, "XZ", 5, "2.5"},
                      SymbolCase{"NoHeadNoText", 0, 0, 3, false, true, true, "XZ", 1, nullptr},
                      SymbolCase{"ValuesAloneWhateverHead", 0, 0, 3, false, false, true, "XZ", 0, "3"}),
    [](const auto& info) { return std::string(info.param.name); });

// The wing points of the first head of a force along Z at the origin.
std::vector<cad::Point3> wings(double luc, int kieutai = 234, cad::Point3 tail = {0, 0, -1000}, int phuong = 3) {
    cad::Document d;
    DrawLoad(d, {"XZ", 1000, 0.2}, {tail.x, tail.y, tail.z}, {0, 0, 0}, 0, phuong, 1, luc, kieutai, 1, true, true, false);
    std::vector<cad::Point3> out;
    for (const cad::Entity* e : entitiesOn(d, "1THT", cad::EntityKind::Line))
        out.push_back(e->as<cad::LineData>()->start);
    out.erase(out.begin()); // the shaft
    return out;
}

TEST(SymbolHeads, HeadIsSetBackAgainstTheSignAndSpreadDiagonally) {
    const auto up = wings(5);
    ASSERT_EQ(up.size(), 2u);
    EXPECT_DOUBLE_EQ(up[0].z, -250); // p = 0.25 x HSmm behind the point
    EXPECT_DOUBLE_EQ(up[0].x, 62.5); // p / 4 in both other axes
    EXPECT_DOUBLE_EQ(up[0].y, 62.5);
    EXPECT_DOUBLE_EQ(up[1].x, -62.5);
    const auto down = wings(-5);
    EXPECT_DOUBLE_EQ(down[0].z, 250); // reversed for a negative load
    // Kind 133 along Y points from the tail to the point whatever the sign.
    const auto k133 = wings(5, 133, {0, 1000, 0}, 2);
    EXPECT_DOUBLE_EQ(k133[0].y, 250);
}

TEST(SymbolHeads, LoadAlongXInTheYZPlaneIsAPointShaftAndADiagonalStroke) {
    cad::Document d;
    DrawLoad(d, {"YZ", 1000, 0.2}, {-1000, 0, 0}, {0, 0, 0}, 0, 1, 0, 4, 234, 3, false, true, false);
    const auto lines = entitiesOn(d, "1THT", cad::EntityKind::Line);
    ASSERT_EQ(lines.size(), 3u);
    const auto* shaft = lines[0]->as<cad::LineData>();
    EXPECT_DOUBLE_EQ(shaft->start.x, shaft->end.x);
    EXPECT_DOUBLE_EQ(shaft->start.y, shaft->end.y);
    const auto* wing = lines[1]->as<cad::LineData>();
    EXPECT_NEAR(std::hypot(wing->start.x - wing->end.x, wing->start.y - wing->end.y), 62.5 * std::sqrt(2.0), 1e-9);
}

TEST(SymbolTags, LoadAndReactionTwinsDifferOnlyInLayersAndTags) {
    cad::Document a, b;
    const KieuVeKyHieu v{"XZ", 1000, 0.2};
    DrawLoad(a, v, {0, 0, 1000}, {0, 0, 0}, 1, 3, 0, -3, 234, 12, false, true, true);
    DrawForce(b, v, {0, 0, 1000}, {0, 0, 0}, 1, 3, 0, -3, 234, 12, false, true, true);
    ASSERT_EQ(a.count(), b.count());
    for (int i = 0; i < a.count(); ++i) {
        const cad::Entity& ea = a.item(i);
        const cad::Entity& eb = b.item(i);
        const bool text = ea.kind() == cad::EntityKind::Text;
        EXPECT_EQ(ea.layer, text ? "1TEXT" : "1THT");
        EXPECT_EQ(eb.layer, text ? "1TEXTNOILUC" : "1NOILUC");
        // A node moment's text is tagged "TaiThanh" (the tag of a text follows the symbol kind).
        EXPECT_EQ(ea.xdata.find(text ? "TaiThanh" : "TaiNut")->asInt(), 12);
        EXPECT_EQ(ea.xdata.find("KieuTai")->asInt(), 234);
        EXPECT_EQ(ea.xdata.find("KieuTai")->code, cad::XDataCode::Int32);
        EXPECT_EQ(eb.xdata.find("PLNut")->asInt(), 12);
        EXPECT_EQ(eb.xdata.find("KieuPLNut")->asInt(), 234);
        EXPECT_EQ(ea.data.index(), eb.data.index());
        if (!text) {
            EXPECT_EQ(ea.as<cad::LineData>()->start.x, eb.as<cad::LineData>()->start.x);
            EXPECT_EQ(ea.as<cad::LineData>()->start.y, eb.as<cad::LineData>()->start.y);
        }
    }
}

// The symbol's lines go on the document's layer of that name in its stored spelling; a symbol that draws
// nothing (no force, or no length) adds no layer.
TEST(SymbolTags, LinesTakeTheStoredLayerAndNothingDrawnAddsNoLayer) {
    cad::Document d;
    const KieuVeKyHieu v{"XZ", 1000, 0.2};
    const std::size_t layers = d.layers().size();
    DrawLoad(d, v, {0, 0, 1000}, {0, 0, 0}, 0, 3, 1, 0.0, 133, 7, true, true, false);
    DrawLoad(d, v, {0, 0, 0}, {0, 0, 0}, 0, 3, 1, -2.0, 133, 7, true, true, false);
    EXPECT_EQ(d.count(), 0);
    EXPECT_EQ(d.layers().size(), layers);
    d.addLayer("1tht");
    DrawLoad(d, v, {0, 0, 1000}, {0, 0, 0}, 0, 3, 1, -2.0, 133, 7, true, true, false);
    ASSERT_EQ(d.count(), 3);
    EXPECT_EQ(d.layers().size(), layers + 1);
    for (int i = 0; i < d.count(); ++i) {
        EXPECT_EQ(d.item(i).layer, "1tht");
        EXPECT_EQ(d.item(i).xdata.count(), 2);
        EXPECT_EQ(d.item(i).xdata.find("TaiThanh")->asInt(), 7);
        EXPECT_EQ(d.item(i).xdata.find("KieuTai")->asInt(), 133);
    }
}

TEST(SymbolText, ValueTextIsReadBackWithoutSignOrTrailingZeros) {
    EXPECT_EQ(ChuoiGiaTriTai(-12.3456), "12.35");
    EXPECT_EQ(ChuoiGiaTriTai(2.50), "2.5");
    EXPECT_EQ(ChuoiGiaTriTai(3.0), "3");
    EXPECT_EQ(ChuoiGiaTriTai(-0.004), "0");
    EXPECT_EQ(ChuoiGiaTriTai(1234.5), "1234.5");
    for (const double v : {-12.3456, 2.5, 3.0, 1234.5, 0.0})
        EXPECT_EQ(ChuoiGiaTriTaiTrong(v), ChuoiGiaTriTai(v)) << v;
}

// The usual loads of a building written in every unit pair keep three significant digits beside their
// arrows: 0.133 T/m of wind and 1.5 T/m of a wall.
TEST(SymbolText, LoadsKeepTheirSignificantDigitsInEveryUnit) {
    struct Case {
        const char* unit;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {"T/m", 0.1330, "0.133"},
        {"kN/cm", 0.1330 * 9.8 / 100, "0.013"},
        {"kN/cm", 1.5 * 9.8 / 100, "0.147"},
        {"kN/mm", 1.5 * 9.8 / 1000, "0.0147"},
        {"T/mm", 0.1 / 1000, "0.0001"},
        {"kN/mm", -0.1330 * 9.8 / 1000, "0.0013"},
        {"kgf/cm", 1.5 * 1000 / 100, "15"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChuoiGiaTriTaiTrong(c.value), c.text) << c.unit << " " << c.value;
}

} // namespace
} // namespace kp::test
