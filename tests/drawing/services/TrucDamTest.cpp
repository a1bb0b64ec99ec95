// The beam axis lines of a plan: only spans off the main axes, one set however often drawn.

#include "drawing/services/TrucDam.h"
#include "tests/drawing/services/PlanFixtures.h"

#include <gtest/gtest.h>

namespace kp::drawing {
namespace {

using namespace plantest;

TEST(VeTrucDam, OneLinePerSpanOffTheMainAxes) {
    std::vector<KNhipDamSan> spans = {span(0, 0, 6000, 0, 300, 1), span(0, 2500, 3000, 2500, 300, 7),
                                      span(3000, 2500, 6000, 2500, 300, 7), span(0, 0, 0, 5000, 300, 3)};
    spans[0].TrucChinh = true;
    spans[3].TrucChinh = true;
    cad::Document doc;
    doc.addLine({0, 0, 0}, {1, 1, 0}); // a figure of someone else stays
    VeTrucDam(doc, spans, {});
    VeTrucDam(doc, spans, {}); // drawn again: the lines of the first run go
    const auto lines = tagged(doc, "Truc dam");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(doc.count(), 3);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const cad::Entity& e = *lines[i];
        EXPECT_TRUE(joins(e, 3000.0 * i, 2500, 3000.0 * (i + 1), 2500));
        EXPECT_EQ(e.layer, "Axis");
        EXPECT_EQ(e.color, 0);
        EXPECT_EQ(e.lineType, 999);
        ASSERT_EQ(e.xdata.count(), 2);
        EXPECT_EQ(e.xdata.item(0).name, "Truc dam");
        EXPECT_EQ(e.xdata.item(0).code, cad::XDataCode::String);
        EXPECT_EQ(e.xdata.item(0).asString(), "Truc dam");
        // The two pieces of one member carry its number.
        EXPECT_EQ(e.xdata.item(1).name, "STTGoc");
        EXPECT_EQ(e.xdata.item(1).code, cad::XDataCode::Int16);
        EXPECT_EQ(e.xdata.item(1).asInt(), 7);
    }

    // Every span on a main axis: no line, and the old ones are gone.
    for (KNhipDamSan& s : spans) s.TrucChinh = true;
    VeTrucDam(doc, spans, {});
    EXPECT_TRUE(tagged(doc, "Truc dam").empty());
    EXPECT_EQ(doc.count(), 1);
}

TEST(VeTrucDamMongBang, StripSpansTheSameWay) {
    KNhipDamMBMBang a;
    a.DiemDau = {0, 0, 0};
    a.DiemCuoi = {0, 4000, 0};
    a.STTGoc = 12;
    KNhipDamMBMBang b = a;
    b.TrucChinh = true;
    cad::Document doc;
    VeTrucDamMongBang(doc, {a, b}, {});
    const auto lines = tagged(doc, "Truc dam");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(joins(*lines[0], 0, 0, 0, 4000));
    EXPECT_EQ(lines[0]->xdata.find("STTGoc")->asInt(), 12);
}

} // namespace
} // namespace kp::drawing
