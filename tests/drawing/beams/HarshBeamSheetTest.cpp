// The beam sheets of a harsh generated building (9 m spans, unequal bays of 9, 4 and 9 m, a 350-wide first bay),
// designed and arranged through the beam drawing's calls, as generated and with its beams deepened to 300 x 800
// and 250 x 1200 (side bars): on every storey's sheet no callout leader, shelf or mark bubble of the sections or
// the elevations crosses a dimension, an axis, a bubble or a break line, or runs into a text not its own, no
// mark bubble runs into a text not its own, and no two texts overlap; every drawn beam's arrangement carries its
// design station by station or names and marks what it cannot.

#include "platform/cad/model/DrawingTarget.h"
#include "tests/drawing/TextOverlaps.h"
#include "tests/drawing/arrangement/ArrangedBeamChecks.h"
#include "tests/drawing/arrangement/HarshBuilding.h"

#ifdef KP_WITH_RENDER
#include "platform/cad/render/Export.h"
#include "platform/cad/render/QtTextMetrics.h"
#include <QGuiApplication>
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kp::drawing {
namespace {

using namespace harsh;

// The first bay's beams 300 x 800, the others 250 x 1200.
void deepen(ProjectTables& t) {
    std::map<std::string, std::string> renamed;
    for (TTietDien& s : t.model.DsTietDien) {
        if (s.TenTietDien == "D35x60") {
            s.Chieurong = 0.3;
            s.Chieucao = 0.8;
            renamed[s.TenTietDien] = "D30x80";
        } else if (s.TenTietDien == "D25x60") {
            s.Chieucao = 1.2;
            renamed[s.TenTietDien] = "D25x120";
        } else {
            continue;
        }
        s.TenTietDien = s.TenTietDienCu = renamed[s.TenTietDien];
    }
    for (TGraphLine& m : t.model.MangThanh)
        if (const auto found = renamed.find(m.TD); found != renamed.end())
            m.TD = found->second;
}

struct Variant {
    const char* name;
    std::function<void(ProjectTables&)> change;
    bool sideBars; // whether its sections show side bars
};

void PrintTo(const Variant& v, std::ostream* os) {
    *os << v.name;
}

class HarshBeamSheet : public ::testing::TestWithParam<Variant> {};

TEST_P(HarshBeamSheet, CalloutsCrossNoDimensionAxisOrBreakLine) {
    DesignedBuilding b;
    ASSERT_TRUE(design(b, "TCVN 356-2005", 0, false, GetParam().change)) << "the building could not be designed";
    LibraryState state;
    norvikcad::StartDtDrawDll(state);
    int sections = 0, breaks = 0, sideBars = 0;
    for (int k = 1; k <= kStoreys; ++k) {
        SCOPED_TRACE("storey " + std::to_string(k));
        std::string message;
        KArrDamLT beams = drawStorey(state, b, k, message);
        ASSERT_FALSE(beams.empty()) << message;
        // The arrangement of every drawn beam: each station carried by the bars running far enough past it or
        // named and marked, no stirrup zone wider than designed, every layer within the beam.
        for (const Kdamlt& d : beams) {
            if (!d.HienDam)
                continue;
            SCOPED_TRACE(d.TenDam_Don);
            expectStationsCarriedOrNamed(d, message);
            expectZonesNoWiderThanDesign(d);
            expectLayersFitAlong(state, d);
        }
        cad::Document sheet;
        ASSERT_TRUE(norvikcad::VeLaiDam(state, cad::DrawingTarget(sheet), 0, 0, 0, beams));
        for (int i = 0; i < sheet.count(); ++i) {
            const auto* t = sheet.item(i).as<cad::TextData>();
            sections += t && t->text.rfind("%%u", 0) == 0 && t->text.find('-') != std::string::npos &&
                        t->text.find("DẦM") == std::string::npos;
            // A side-bar level's tie callout: its mark is the stirrup's with an "A".
            sideBars += t && sheet.item(i).layer == "Axis" && t->text.size() > 1 && t->text.back() == 'A';
            breaks += sheet.item(i).layer == "NetCat";
        }
        for (const std::string& s : testing::calloutCrossings(sheet, {"Text"}, {"Dimension", "Axis", "NetCat"}))
            ADD_FAILURE() << s;
        for (const std::string& s : testing::overlappingTexts(sheet))
            ADD_FAILURE() << s;
        // Mark bubbles (and axis lines) run into no text that is not their own.
        for (const std::string& s : testing::calloutCrossings(sheet, {"Axis"}, {}))
            ADD_FAILURE() << s;
#ifdef KP_WITH_RENDER
        if (const char* grab = std::getenv("KP_GRAB_DIR")) {
            int argc = 1;
            char name[] = "test";
            char* argv[] = {name, nullptr};
            const std::unique_ptr<QGuiApplication> app(QGuiApplication::instance() ? nullptr
                                                                                   : new QGuiApplication(argc, argv));
            cad::QtTextMetrics metrics;
            sheet.setTextMetrics(&metrics);
            cad::savePng(
                sheet, QString::fromUtf8(grab) + "/harsh_beams_" + GetParam().name + "_" + QString::number(k) + ".png",
                cad::fittedViewport(sheet, QSizeF(6000, 6000)));
            sheet.setTextMetrics(nullptr);
        }
#endif
    }
    EXPECT_GT(sections, 0);
    EXPECT_GT(breaks, 0);
    EXPECT_EQ(sideBars > 0, GetParam().sideBars);
}

INSTANTIATE_TEST_SUITE_P(Buildings, HarshBeamSheet,
                         ::testing::Values(Variant{"generated", {}, false}, Variant{"deep", deepen, true}),
                         [](const ::testing::TestParamInfo<Variant>& i) { return std::string(i.param.name); });

} // namespace
} // namespace kp::drawing
