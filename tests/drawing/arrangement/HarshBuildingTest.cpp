// A harsh building generated here, designed by both codes and drawn through the calls of the beam drawing
// command: 9 m spans, unequal bays of 9, 4 and 9 m along X, a 350-wide first bay beside 250-wide beams,
// 400 x 600 columns, heavy floor loads and wind both ways; the beams of one plan position form a group over
// the storeys whose representative is the upper beam. What the drawing of every representative carries is
// checked against the design of every beam of its group: longitudinal steel at every station, stirrup steel
// per metre, the clear distance of every layer and the anchorage of every bottom-bar end.

#include "tests/drawing/arrangement/HarshBuilding.h"
#include "tests/drawing/arrangement/ArrangedBeamChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace kp::drawing {
namespace {

using namespace harsh;

// The anchorage length the bottom bars need (Rs / Rb of B20 and AII), mm.
double anchorage(int d, bool tension) {
    const double ratio = 280.0 / 11.5;
    return tension ? std::max({(0.7 * ratio + 11) * d, 20.0 * d, 250.0})
                   : std::max({(0.5 * ratio + 8) * d, 12.0 * d, 200.0});
}

class HarshBuilding : public ::testing::TestWithParam<const char*> {};

TEST_P(HarshBuilding, DrawingsCarryWhatEveryBeamOfTheGroupNeeds) {
    DesignedBuilding b;
    ASSERT_TRUE(design(b, GetParam())) << "the building could not be designed";
    LibraryState state;
    norvikcad::StartDtDrawDll(state);

    // Every storey's own beams with their own design (not representatives of a drawing: their demand stays
    // their own), by name.
    std::map<std::string, Kdamlt> own;
    int stations = 0, shortStations = 0;
    std::string upperMessage;
    KArrDamLT upper;
    for (int k = 1; k <= kStoreys; ++k) {
        std::string message;
        KArrDamLT beams = drawStorey(state, b, k, message);
        ASSERT_FALSE(state.LoiBoTriThep) << message;
        for (const Kdamlt& d : beams) {
            own[d.TenDam_Don] = d;
            if (!d.HienDam)
                continue;
            // Every drawn beam against the demand it was arranged for: each station carried by the bars that
            // run far enough past it, or named in the drawing step's message and marked; no stirrup zone wider
            // than a station reaching into it asks; every layer fits where runs overlap.
            SCOPED_TRACE(d.TenDam_Don + " as drawn");
            const StationCount n = expectStationsCarriedOrNamed(d, message);
            stations += n.stations;
            shortStations += n.shortOnes;
            expectZonesNoWiderThanDesign(d);
            expectLayersFitAlong(state, d);
            expectLimitsKeptOrNamed(state, d, message);
        }
        if (k == kStoreys) {
            upper = beams;
            upperMessage = message;
        }
    }
    ASSERT_FALSE(upper.empty());
    // The lower beams carry more live load than the representatives above them: the drawing step names them.
    EXPECT_NE(upperMessage.find("(đại diện XA-3)"), std::string::npos) << upperMessage;

    int drawn = 0;
    for (const Kdamlt& rep : upper) {
        if (!rep.HienDam)
            continue;
        ++drawn;
        SCOPED_TRACE(rep.TenDam_Don);
        const std::string line = rep.TenDam_Don.substr(0, rep.TenDam_Don.find('-'));
        for (int k = 1; k <= kStoreys; ++k) {
            const auto found = own.find(line + "-" + std::to_string(k));
            ASSERT_NE(found, own.end()) << line << " storey " << k;
            const Kdamlt& member = found->second;
            ASSERT_EQ(member.Nhip.size(), rep.Nhip.size());
            expectCarriesDesign(rep, found->second, "storey " + std::to_string(k));
        }

        // Every layer of the bars over the start, middle and end of every span within the clear distance of
        // the code, inside the stirrups of that span.
        for (std::size_t s = 0; s < rep.Nhip.size(); ++s) {
            const KNhip& span = rep.Nhip[s];
            const double inside = beRongTrongDai(state, rep, span);
            for (const bool top : {true, false})
                for (const double x : {0.0, span.ChieuDaiNhip / 2, span.ChieuDaiNhip})
                    for (int L = 1; L <= 3; ++L) {
                        const std::vector<int> layer =
                            layerBarsAt(top ? rep.ThepTren : rep.ThepDuoi, static_cast<int>(s) + 1, x, L);
                        if (layer.size() < 2)
                            continue;
                        double width = 0;
                        for (int d : layer)
                            width += d;
                        const int dMax = *std::max_element(layer.begin(), layer.end());
                        EXPECT_LE(width + (static_cast<double>(layer.size()) - 1) * khoangHoToiThieu(dMax, top, 0),
                                  inside + 1e-9)
                            << "span " << s + 1 << " at " << x << " layer " << L << (top ? " top" : " bottom");
                    }
        }

        // Every bottom-bar end at a support is anchored past the inner face.
        for (const KThepDC& bar : rep.ThepDuoi) {
            for (int e = 0; e < 2; ++e) {
                const int n = bar.TDThep[static_cast<std::size_t>(e)].TTNhip;
                const KNhip& span = rep.Nhip[static_cast<std::size_t>(n - 1)];
                const Kgoi& g = rep.Goi[static_cast<std::size_t>(e == 0 ? n - 1 : n)];
                if (g.bgt <= 0)
                    continue;
                const double face = e == 0 ? g.bgt - g.dxgt : span.ChieuDaiNhip - g.dxgt;
                const double straight = e == 0 ? face - bar.TDThep[0].TD : bar.TDThep[1].TD - face;
                if (straight < 0)
                    continue; // the bar ends inside the span, not at this support
                const bool leg = bar.ktt == 4 || bar.ktt == (e == 0 ? 2 : 3);
                const double A = e == 0 ? span.DTThepMCDuoi.front() : span.DTThepMCDuoi.back();
                const bool tension = A > 0.0005 * span.LoaiTietDien.Rong * span.LoaiTietDien.Cao + 0.5;
                EXPECT_GE(straight + (leg ? bar.lneo[static_cast<std::size_t>(e)] : 0), anchorage(bar.DK, tension) - 1e-6)
                    << "bar Ø" << bar.DK << " end " << e << " of span " << n;
            }
        }
    }
    EXPECT_EQ(drawn, static_cast<int>(kY.size() + kX.size()));
    EXPECT_GT(stations, 0);
    RecordProperty("stations", stations);
    RecordProperty("shortStations", shortStations);
}

INSTANTIATE_TEST_SUITE_P(BothCodes, HarshBuilding, ::testing::Values("TCVN 356-2005", "TCVN 5574-91"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param[5] == '3' ? "TCVN356" : "TCVN5574");
                         });

} // namespace
} // namespace kp::drawing
