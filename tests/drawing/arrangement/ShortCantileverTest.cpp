// Cantilevers of the generated building (HarshBuilding.h) of 1.2, 1.5 and 1.6 m designed by both codes and drawn
// through the calls of the beam drawing command: the design keeps one area for a member of 1.5 m or less, and the
// drawing reads its demand station by station from the design's own results, and pairs the stations of the beams
// of a group over the storeys by their members' directions, so that the tip does not ask the root's steel; and a
// cantilever whose demand is known only as that one value, arranged in code.

#include "drawing/arrangement/BeamArrangement.h"
#include "tests/drawing/arrangement/ArrangedBeamChecks.h"
#include "tests/drawing/arrangement/HarshBuilding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace kp::drawing {
namespace {

using namespace harsh;

// A cantilever added to the building on every storey: off the last column of line XA, of line XB, or before the
// first column of line XA (m).
struct CantileverAt {
    const char* line;
    double length;
    bool atEnd;
};
const std::vector<CantileverAt> kCantilevers = {{"XA", 1.2, true}, {"XB", 1.5, true}, {"XA", 1.6, false}};

// Adds the cantilevers, D20x40 of the beams' design type, each with the floor loads of its line and a point load
// at its tip that asks about 10 T m at its root, so that its root needs a second layer of top bars.
void addCantilevers(ProjectTables& s) {
    using namespace kp::test;
    Model& m = s.model;
    TTietDien section = m.DsTietDien.back();
    section.TenTietDien = section.TenTietDienCu = "D20x40";
    section.Chieurong = 0.2;
    section.Chieucao = 0.4;
    m.DsTietDien.push_back(section);
    for (int k = 1; k <= kStoreys; ++k) {
        const double z = kStoreyHeight * k;
        for (const CantileverAt& c : kCantilevers) {
            const double y = c.line[1] == 'A' ? kY.front() : kY.back();
            const double x0 = c.atEnd ? kX.back() : kX.front();
            const double x1 = c.atEnd ? x0 + c.length : x0 - c.length;
            int root = 0;
            for (const T3DPoint& n : m.MangNut)
                if (std::abs(n.x - x0) < 1e-9 && std::abs(n.y - y) < 1e-9 && std::abs(n.z - z) < 1e-9)
                    root = n.Ten;
            ASSERT_NE(root, 0);
            T3DPoint tip = nut(static_cast<int>(m.MangNut.size()) + 1, x1, y, z);
            tip.TT.assign(4, {});
            tip.CV.assign(4, {});
            tip.TT[0].fz = -10.0 / c.length;
            m.MangNut.push_back(tip);
            const int a = c.atEnd ? root : tip.Ten;
            const int b = c.atEnd ? tip.Ten : root;
            TGraphLine t = thanh(static_cast<int>(m.MangThanh.size()) + 1, a, b, 1, (x0 + x1) / 2, y, z, "D20x40");
            t.TenDamMe = std::string(c.line) + "-" + std::to_string(k);
            t.TenNhomDam = std::string("N") + c.line;
            t.TT.assign(4, {});
            t.TT[0].SoTTT = 1;
            t.TT[0].Tai[1] = TTaiThanh{20, 0, -1.8, 1, -1.8, 0, 0, 0, 0};
            t.TT[1].SoTTT = 1;
            t.TT[1].Tai[1] = TTaiThanh{20, 0, -1.0, 1, -1.0, 0, 0, 0, 0};
            m.MangThanh.push_back(t);
        }
    }
    m.TenNutLonNhat = static_cast<int>(m.MangNut.size());
    m.DemThanh = static_cast<int>(m.MangThanh.size());
    s.CongTrinh.SoThanh = m.DemThanh;
}

// The cantilever span of a drawn beam: its index and whether its tip is the span's first end.
struct CantileverSpan {
    std::size_t span;
    bool tipFirst;
};
std::vector<CantileverSpan> cantileversOf(const Kdamlt& d) {
    std::vector<CantileverSpan> out;
    const auto free = [](const Kgoi& g) { return g.bgt <= 0 && g.bgd <= 0; };
    if (!d.Nhip.empty() && free(d.Goi.front()))
        out.push_back({0, true});
    if (d.Nhip.size() > 1 && free(d.Goi.back()))
        out.push_back({d.Nhip.size() - 1, false});
    return out;
}

class ShortCantilever : public ::testing::TestWithParam<const char*> {};

TEST_P(ShortCantilever, TipsWhoseDesignStationsAreCarriedAreNeitherShortNorMarked) {
    DesignedBuilding b;
    ASSERT_TRUE(design(b, GetParam(), 0, false, addCantilevers)) << "the building could not be designed";
    LibraryState state;
    norvikcad::StartDtDrawDll(state);
    std::string message;
    const KArrDamLT beams = drawStorey(state, b, kStoreys, message);
    std::map<double, int> seen; // cantilevers found by their length, rounded to 10 mm
    for (const Kdamlt& d : beams) {
        if (!d.HienDam)
            continue;
        for (const CantileverSpan& c : cantileversOf(d)) {
            const KNhip& n = d.Nhip[c.span];
            const double length = std::round(n.ChieuDaiNhip / 10) * 10;
            ++seen[length];
            const std::string label = d.TenDam_Don + " cantilever of " + std::to_string(length) + " mm";
            SCOPED_TRACE(label);
            const std::size_t m = n.DTThepMCTren.size();
            ASSERT_GE(m, 2u);
            const std::size_t tip = c.tipFirst ? 0 : m - 1;
            const std::size_t root = c.tipFirst ? m - 1 : 0;
            // The design's own stations: the tip asks far less than the root, whose steel needs a second layer.
            EXPECT_LT(n.DTThepMCTren[tip], 0.5 * n.DTThepMCTren[root]);
            EXPECT_GT(n.DTThepMCTren[root], 2 * barArea(18));
            ASSERT_EQ(n.MCPhaHoai.size(), m);
            EXPECT_FALSE(n.MCPhaHoai[tip]);
            // No shortfall named for the cantilever, no mark ("P/H") at its tip.
            const std::string face = "Dầm " + (!d.Ten.empty() ? d.Ten : d.TenDam_Don) + ", nhịp " +
                                     std::to_string(c.span + 1) + ", thép trên: thiếu ";
            EXPECT_EQ(message.find(face), std::string::npos) << message;
            EXPECT_FALSE(n.MatCatThepNhip_ThepTren[tip].ThieuThep);
            EXPECT_FALSE(n.MatCatThepNhip_ThepDuoi[tip].ThieuThep);
        }
        SCOPED_TRACE(d.TenDam_Don);
        expectStationsCarriedOrNamed(d, message);
        expectLimitsKeptOrNamed(state, d, message);
    }
    EXPECT_EQ(seen, (std::map<double, int>{{1200, 1}, {1500, 1}, {1600, 1}}));

    // The lines with cantilevers are drawn once for all storeys: the representative carries, station by station,
    // what every beam of its group asks at the same place (their members run the same way along the line).
    std::map<std::string, Kdamlt> own;
    {
        LibraryState alone;
        norvikcad::StartDtDrawDll(alone);
        for (int k = 1; k <= kStoreys; ++k) {
            std::string said;
            for (const Kdamlt& d : drawStorey(alone, b, k, said))
                own[d.TenDam_Don] = d;
        }
    }
    int lines = 0;
    for (const Kdamlt& rep : beams) {
        const std::string line = rep.TenDam_Don.substr(0, rep.TenDam_Don.find('-'));
        if (!rep.HienDam || (line != "XA" && line != "XB"))
            continue;
        ++lines;
        for (int k = 1; k <= kStoreys; ++k) {
            const auto member = own.find(line + "-" + std::to_string(k));
            ASSERT_NE(member, own.end()) << line << " storey " << k;
            expectCarriesDesign(rep, member->second, member->first);
        }
    }
    EXPECT_EQ(lines, 2);
}

INSTANTIATE_TEST_SUITE_P(BothCodes, ShortCantilever, ::testing::Values("TCVN 356-2005", "TCVN 5574-91"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param[5] == '3' ? "TCVN5574_2012" : "TCVN5574_91");
                         });

struct OneValueCase {
    std::string name;
    double length; // mm
    bool tipFirst;
};

class OneValueCantilever : public ::testing::TestWithParam<OneValueCase> {};

TEST_P(OneValueCantilever, TheValueActsAtTheRootNotAtTheTip) {
    // A 6 m span and a cantilever, 200 x 400, whose design is known only as one value per face (1125 mm2 on the
    // top, two layers; 100 on the bottom), as BangThep keeps it for a member of 1.5 m or less: the root and
    // mid-length carry it; the tip, where the second layer has stopped short of the cover, asks only what the bars
    // reaching the cover give and is neither named nor marked.
    const OneValueCase& c = GetParam();
    Kdamlt d;
    d.Ten = d.TenDam_Don = "G1";
    d.LopBVDam = 25;
    d.kd = 1;
    d.ThongSoThietKe = beamDialogDefaults();
    d.ThongSoThietKe.DKThepMax = 20;
    KNhip span;
    span.ChieuDaiNhip = 6000;
    span.LoaiTietDien.Rong = 200;
    span.LoaiTietDien.Cao = 400;
    span.DTThepMCTren = {400, 150, 200, 500, 1125};
    span.DTThepMCDuoi = {100, 500, 600, 400, 100};
    KNhip tip = span;
    tip.ChieuDaiNhip = c.length;
    tip.DTThepMCTren = {1125, 1125, 1125};
    tip.DTThepMCDuoi = {100, 100, 100};
    if (c.tipFirst) {
        std::reverse(span.DTThepMCTren.begin(), span.DTThepMCTren.end());
        std::reverse(span.DTThepMCDuoi.begin(), span.DTThepMCDuoi.end());
    }
    d.Nhip = c.tipFirst ? std::vector<KNhip>{tip, span} : std::vector<KNhip>{span, tip};
    d.sonhip = 2;
    Kgoi column;
    column.bgt = column.bgd = 400;
    column.dxgt = column.dxgd = 200;
    d.Goi = c.tipFirst ? std::vector<Kgoi>{Kgoi{}, column, column} : std::vector<Kgoi>{column, column, Kgoi{}};
    d.sogoi = 3;

    LibraryState state;
    ui::RecordingNotifier messages;
    ui::ScopedNotifier guard{messages};
    XoaLoiBoTriDam(state);
    TuDongBoTriThepDam(state, d);
    const std::string report = ThongBaoBoTriDam(state);
    EXPECT_EQ(report.find("thiếu"), std::string::npos) << report;

    const std::size_t t = c.tipFirst ? 0 : 1;
    const KNhip& n = d.Nhip[t];
    const std::size_t tipStation = c.tipFirst ? 0 : 2;
    const std::size_t rootStation = 2 - tipStation;
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_FALSE(n.MatCatThepNhip_ThepTren[j].ThieuThep) << j;
        EXPECT_FALSE(n.MatCatThepNhip_ThepDuoi[j].ThieuThep) << j;
    }
    // The engineer's areas stay as they were.
    EXPECT_EQ(n.DTThepMCTren, (std::vector<double>{1125, 1125, 1125}));
    // The root and mid-length carry the one value; the tip is read at the cover, where only the first layer runs.
    const BeamLine line(d);
    const int spanNo = static_cast<int>(t) + 1;
    for (const std::size_t j : {rootStation, std::size_t{1}})
        EXPECT_GE(developedAt(line, d.ThepTren, line.station(spanNo, viTriMatCat(n, j, 3))), 1125) << j;
    const double tipAt = line.station(spanNo, viTriMatCat(n, tipStation, 3));
    EXPECT_LT(developedAt(line, d.ThepTren, tipAt), 1125) << "the second layer stops short of the cover";
    EXPECT_GT(developedAt(line, d.ThepTren, tipAt), 0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, OneValueCantilever,
                         ::testing::Values(OneValueCase{"last1200", 1200, false}, OneValueCase{"last1500", 1500, false},
                                           OneValueCase{"first1500", 1500, true}),
                         [](const ::testing::TestParamInfo<OneValueCase>& i) { return i.param.name; });

} // namespace
} // namespace kp::drawing
