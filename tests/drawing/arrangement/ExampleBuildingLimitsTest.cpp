// Two small buildings generated here on the frame of the harsh building (HarshBuilding.h: its materials, load cases
// and design run), designed and drawn through the calls of the beam drawing command, then arranged again as the
// arrangement command "Tự động bố trí thép" arranges them with its dialog's values:
// - two 5.4 m bays along X by 3.6 and 3.0 m, one storey, D25x35 beams along X and D20x40 across, C45x45, 1 m
//   cantilevers at both ends of every line with 1 T at the tip (TCVN 5574-91): with "Đường kính thép nhỏ nhất"
//   equal to "Đường kính thép lớn nhất" every bar is of that diameter unless the report names it;
// - two 5.4 m bays along X by 3.6 and 4.8 m, two storeys, 150-wide beams D15x35, C30x30, 1.5 m cantilevers
//   (TCVN 356-2005): every layer keeps the clear distance of its face, on the drawing's path and the command's,
//   or the beam is named.

#include "drawing/arrangement/BeamArrangement.h"
#include "drawing/arrangement/SpanHelpers.h"
#include "tests/drawing/arrangement/ArrangedBeamChecks.h"
#include "tests/drawing/arrangement/HarshBuilding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace kp::drawing {
namespace {

using namespace harsh;

struct Example {
    std::vector<double> x, y; // grid lines, m
    int storeys;              // of 3.6 m
    double beamB, beamH;      // beams along X, m
    double acrossB, acrossH;  // beams along Y, m
    double column;            // square columns, m
    double dead, live;        // floor loads, T/m2
    double cantilever;        // at both ends of every line along X, m
    double tip;               // point load at each tip, T (dead)
};

const Example kSixteen{{0, 5.4, 10.8}, {0, 3.6, 6.6}, 1, 0.25, 0.35, 0.20, 0.40, 0.45, 0.5, 0.2, 1.0, 1.0};
const Example kNarrow{{0, 5.4, 10.8}, {0, 3.6, 8.4}, 2, 0.15, 0.35, 0.15, 0.35, 0.30, 0.55, 0.15, 1.5, 0.0};

constexpr double kHeight = 3.6; // storey height, m

// Replaces the geometry, sections and loads of the harsh building `s` by those of `e`, keeping its materials, load
// cases and combinations (its wind cases carry nothing here). Beams along X are named "DS <line>-T<storey>" and
// grouped by line over the storeys as the harsh building's; the floor loads reach the beams as line loads of their
// half bays.
void reshape(ProjectTables& s, const Example& e) {
    using namespace kp::test;
    Model& m = s.model;
    const auto axes = [](const std::vector<double>& at, bool letters) {
        std::vector<KTrucKT> out;
        for (std::size_t i = 0; i < at.size(); ++i) {
            KTrucKT a;
            a.ID = static_cast<int>(i) + 1;
            a.TenKT = letters ? std::string(1, static_cast<char>('A' + i)) : std::to_string(i + 1);
            a.ToaDo = at[i];
            a.KhoangCach = i + 1 < at.size() ? at[i + 1] - at[i] : 0;
            a.TrucChinh = true;
            a.HienThi = true;
            a.TraiDuoi = letters;
            out.push_back(a);
        }
        return out;
    };
    m.MangTrucX = axes(e.x, false);
    m.MangTrucY = axes(e.y, true);
    m.MangTang.clear();
    for (int k = 0; k <= e.storeys; ++k) {
        KTang t;
        t.ID = k + 1;
        t.TenTang = "Tầng " + std::to_string(k + 1);
        t.ToaDo = kHeight * k;
        t.ChieuCao = kHeight;
        t.HienThi = true;
        t.TrucChinh = true;
        m.MangTang.push_back(t);
    }
    // Plan points: the grid, then the cantilever tips before the first and after the last line along X.
    std::vector<double> xs = e.x;
    xs.insert(xs.begin(), e.x.front() - e.cantilever);
    xs.push_back(e.x.back() + e.cantilever);
    // Plan point i, j at level k: its node, made on first use (the ground has no tips).
    m.MangNut.clear();
    std::map<std::tuple<std::size_t, std::size_t, int>, int> nodes;
    const auto node = [&](std::size_t i, std::size_t j, int k) {
        const auto [at, added] = nodes.try_emplace({i, j, k}, static_cast<int>(m.MangNut.size()) + 1);
        if (added) {
            T3DPoint n = nut(at->second, xs[i], e.y[j], kHeight * k);
            if (k == 0)
                n.DKB = "111111";
            n.TT.assign(4, {});
            n.CV.assign(4, {});
            if (k > 0 && (i == 0 || i + 1 == xs.size()))
                n.TT[0].fz = -e.tip;
            m.MangNut.push_back(n);
        }
        return at->second;
    };

    TTietDien column = m.DsTietDien[0];
    column.TenTietDien = column.TenTietDienCu = "C" + std::to_string(static_cast<int>(e.column * 100 + 0.5)) + "x" +
                                                std::to_string(static_cast<int>(e.column * 100 + 0.5));
    column.Chieurong = column.Chieucao = e.column;
    const auto beamSection = [&](double b, double h) {
        TTietDien t = m.DsTietDien[1];
        t.TenTietDien = t.TenTietDienCu = "D" + std::to_string(static_cast<int>(b * 100 + 0.5)) + "x" +
                                          std::to_string(static_cast<int>(h * 100 + 0.5));
        t.Chieurong = b;
        t.Chieucao = h;
        return t;
    };
    const TTietDien along = beamSection(e.beamB, e.beamH);
    const TTietDien across = beamSection(e.acrossB, e.acrossH);
    m.DsTietDien = {column, along};
    if (across.TenTietDien != along.TenTietDien)
        m.DsTietDien.push_back(across);

    m.MangThanh.clear();
    s.groups = {};
    const auto add = [&](int a, int b, std::uint8_t parallel, const std::string& td, double q) -> TGraphLine& {
        const T3DPoint& p = m.MangNut[static_cast<std::size_t>(a - 1)];
        const T3DPoint& r = m.MangNut[static_cast<std::size_t>(b - 1)];
        TGraphLine t = thanh(static_cast<int>(m.MangThanh.size()) + 1, a, b, parallel, (p.x + r.x) / 2, (p.y + r.y) / 2,
                             (p.z + r.z) / 2, td.c_str());
        t.TT.assign(4, {});
        if (parallel != 3) {
            t.TT[0].SoTTT = 1;
            t.TT[0].Tai[1] = TTaiThanh{20, 0, -e.dead * q, 1, -e.dead * q, 0, 0, 0, 0};
            t.TT[1].SoTTT = 1;
            t.TT[1].Tai[1] = TTaiThanh{20, 0, -e.live * q, 1, -e.live * q, 0, 0, 0, 0};
        }
        m.MangThanh.push_back(t);
        return m.MangThanh.back();
    };
    std::vector<TNhomDam> groups;
    const auto group = [&](const std::string& line, TGraphLine& t, int k) {
        t.TenDamMe = "DS " + line + "-T" + std::to_string(k + 1);
        t.TenNhomDam = "N" + line;
        auto g = std::find_if(groups.begin(), groups.end(), [&](const TNhomDam& x) { return x.Ten == "N" + line; });
        if (g == groups.end()) {
            groups.push_back({});
            g = groups.end() - 1;
            g->Ten = "N" + line;
            g->KieuNhom = true;
            g->HienThi = true;
        }
        g->CaoDo = std::to_string(kHeight * (k + 1));
        if (std::find(g->DanhSachDam.begin(), g->DanhSachDam.end(), t.TenDamMe) == g->DanhSachDam.end())
            g->DanhSachDam.push_back(t.TenDamMe);
        g->DaiDien = t.TenDamMe;
    };
    // Half the bays on either side of a grid line, m.
    const auto half = [](const std::vector<double>& at, std::size_t i) {
        return ((i > 0 ? at[i] - at[i - 1] : 0) + (i + 1 < at.size() ? at[i + 1] - at[i] : 0)) / 2;
    };
    for (int k = 0; k < e.storeys; ++k) {
        for (std::size_t j = 0; j < e.y.size(); ++j)
            for (std::size_t i = 1; i + 1 < xs.size(); ++i) {
                TGraphLine& c = add(node(i, j, k), node(i, j, k + 1), 3, column.TenTietDien, 0);
                c.TenCotMe = "C" + std::to_string(i) + std::string(1, static_cast<char>('A' + j));
                c.TenNhomCot = c.TenCotMe;
            }
        for (std::size_t j = 0; j < e.y.size(); ++j) {
            const std::string line(1, static_cast<char>('A' + j));
            for (std::size_t i = 0; i + 1 < xs.size(); ++i)
                group(line, add(node(i, j, k + 1), node(i + 1, j, k + 1), 1, along.TenTietDien, half(e.y, j)), k);
        }
        for (std::size_t i = 1; i + 1 < xs.size(); ++i) {
            const std::string line = std::to_string(i);
            for (std::size_t j = 0; j + 1 < e.y.size(); ++j)
                group(line, add(node(i, j, k + 1), node(i, j + 1, k + 1), 2, across.TenTietDien, half(e.x, i - 1) / 2),
                      k);
        }
    }
    s.groups.DsNhomDam = groups;
    m.TenNutLonNhat = static_cast<int>(m.MangNut.size());
    m.DemThanh = static_cast<int>(m.MangThanh.size());
    s.CongTrinh.SoThanh = m.DemThanh;
}

// The arrangement command's values for the beams: the dialog's, with the diameters, stirrup and top factor given.
void commandValues(Kdamlt& d, int dMin, int dMax, int stirrup, double topFactor) {
    d.ThongSoThietKe = beamDialogDefaults();
    d.ThongSoThietKe.DKThepMin = static_cast<std::uint8_t>(dMin);
    d.ThongSoThietKe.DKThepMax = static_cast<std::uint8_t>(dMax);
    d.ThongSoThietKe.DkThepDai = static_cast<std::uint8_t>(stirrup);
    d.ThongSoThietKe.HeSoTangThep = topFactor;
}

// Arranges every shown beam of `beams` as the command does with the given values; returns the run's report.
std::string arrangeAsTheCommand(LibraryState& state, KArrDamLT& beams, int dMin, int dMax, int stirrup, double k) {
    XoaLoiBoTriDam(state);
    for (Kdamlt& d : beams)
        if (d.HienDam) {
            commandValues(d, dMin, dMax, stirrup, k);
            TuDongBoTriThepDam(state, d);
        }
    return ThongBaoBoTriDam(state);
}

TEST(ExampleBuildingLimits, EqualSmallestAndLargestDiametersThroughTheCommand) {
    DesignedBuilding b;
    ASSERT_TRUE(design(b, "TCVN 5574-91", 0, false, [](ProjectTables& s) { reshape(s, kSixteen); }))
        << "the building could not be designed";
    LibraryState state;
    norvikcad::StartDtDrawDll(state);
    std::string message;
    const KArrDamLT drawn = drawStorey(state, b, 1, message);
    int cantileverLines = 0;
    for (const int D : {16, 18, 22, 25}) {
        SCOPED_TRACE("Ø" + std::to_string(D) + " with " + std::to_string(D) + "/" + std::to_string(D));
        KArrDamLT beams = drawn;
        const std::string report = arrangeAsTheCommand(state, beams, D, D, 6, 1.2);
        int extra = 0;
        for (const Kdamlt& d : beams) {
            if (!d.HienDam)
                continue;
            const std::string name = !d.Ten.empty() ? d.Ten : d.TenDam_Don;
            if (d.Nhip.size() == 4 && D == 16)
                ++cantileverLines;
            const BeamLine line(d);
            for (const bool top : {true, false})
                for (const KThepDC& bar : top ? d.ThepTren : d.ThepDuoi) {
                    if (bar.DK != D) {
                        EXPECT_NE(report.find("Dầm " + name + ": " + (top ? "thép trên" : "thép dưới") + " Ø" +
                                              std::to_string(bar.DK)),
                                  std::string::npos)
                            << name << (top ? " top" : " bottom") << " Ø" << bar.DK << "\n"
                            << report;
                    }
                    // Bars cut inside a span: the extra bars of the supports.
                    if (top && (line.inside(bar.TDThep[0].TTNhip, bar.TDThep[0].TD) ||
                                line.inside(bar.TDThep[1].TTNhip, bar.TDThep[1].TD)))
                        ++extra;
                }
            expectWithinItsRules(state, d, report);
        }
        EXPECT_GT(extra, 0) << "the supports have extra bars";
    }
    EXPECT_EQ(cantileverLines, 3) << "lines A, B and C run 1.0/5.4/5.4/1.0 m";
}

class NarrowBeams : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        building = new DesignedBuilding;
        if (!design(*building, "TCVN 356-2005", 0, false, [](ProjectTables& s) { reshape(s, kNarrow); }))
            building->ok = false;
        else
            building->ok = true;
    }
    static void TearDownTestSuite() {
        delete building;
        building = nullptr;
    }
    static DesignedBuilding* building;
};
DesignedBuilding* NarrowBeams::building = nullptr;

TEST_F(NarrowBeams, TheDrawingKeepsTheClearDistanceOfEveryLayer) {
    ASSERT_TRUE(building->ok) << "the building could not be designed";
    double most = 0;
    for (int k = 1; k <= kNarrow.storeys; ++k) {
        LibraryState state;
        norvikcad::StartDtDrawDll(state);
        std::string message;
        const KArrDamLT beams = drawStorey(state, *building, k, message);
        for (const Kdamlt& d : beams) {
            if (!d.HienDam)
                continue;
            for (const KNhip& n : d.Nhip)
                for (const double a : n.DTThepMCTren)
                    most = std::max(most, a);
            expectWithinItsRules(state, d, message);
        }
    }
    // The top of some beam asks more than two Ø25 carry in one layer.
    EXPECT_GT(most, 2 * barArea(25));
}

TEST_F(NarrowBeams, TheCommandKeepsTheClearDistanceOfEveryLayerOrNamesTheBeam) {
    ASSERT_TRUE(building->ok) << "the building could not be designed";
    LibraryState state;
    norvikcad::StartDtDrawDll(state);
    std::string message;
    const KArrDamLT drawn = drawStorey(state, *building, kNarrow.storeys, message);
    struct Values {
        int dMin, dMax, stirrup;
        bool named; // whether the smallest diameter's pair misses the width inside the stirrups
    };
    for (const Values v : {Values{14, 25, 6, false}, Values{16, 28, 8, false}, Values{14, 25, 10, false},
                           Values{25, 25, 8, true}, Values{28, 28, 6, true}}) {
        SCOPED_TRACE(std::to_string(v.dMin) + "/" + std::to_string(v.dMax) + ", stirrups Ø" +
                     std::to_string(v.stirrup));
        KArrDamLT beams = drawn;
        const std::string report = arrangeAsTheCommand(state, beams, v.dMin, v.dMax, v.stirrup, 1.0);
        int named = 0;
        for (const Kdamlt& d : beams)
            if (d.HienDam && expectWithinItsRules(state, d, report))
                ++named;
        EXPECT_EQ(named > 0, v.named) << report;
    }
}

} // namespace
} // namespace kp::drawing
