#pragma once
// What an arranged beam must show whatever its demand: at every design station the bars that run far enough past
// it carry what it asks, or the arrangement's report names the span and face and the station is marked short; no
// stirrup zone is wider than a design station that reaches into it asks; every layer of bars fits inside the
// stirrups at the code's clear distance, wherever along the beam runs overlap.

#include "drawing/arrangement/SpanHelpers.h"
#include "drawing/services/LibraryState.h"
#include "tests/drawing/arrangement/ArrangementTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace kp::drawing {

// The counts of a checked beam.
struct StationCount {
    int stations = 0; // design stations checked, both faces
    int shortOnes = 0; // of them short of their design (named and marked)
};

// Checks every design station of every span and face of the arranged beam `d` against the run's report `report`
// (see the header comment).
inline StationCount expectStationsCarriedOrNamed(const Kdamlt& d, const std::string& report) {
    StationCount count;
    const BeamLine line(d);
    const std::string name = !d.Ten.empty() ? d.Ten : d.TenDam_Don;
    for (std::size_t i = 0; i < d.Nhip.size(); ++i) {
        const KNhip& n = d.Nhip[i];
        const int span = static_cast<int>(i) + 1;
        for (const bool top : {true, false}) {
            const std::vector<double>& need = top ? n.DTThepMCTren : n.DTThepMCDuoi;
            const std::vector<KMatCatBoTriThep>& sections = top ? n.MatCatThepNhip_ThepTren : n.MatCatThepNhip_ThepDuoi;
            const std::string face = "Dầm " + name + ", nhịp " + std::to_string(span) +
                                     (top ? ", thép trên: thiếu " : ", thép dưới: thiếu ");
            const bool named = report.find(face) != std::string::npos;
            bool anyShort = false;
            for (std::size_t j = 0; j < need.size(); ++j) {
                ++count.stations;
                const double p = line.station(span, viTriMatCat(n, j, need.size()));
                const double has = developedAt(line, top ? d.ThepTren : d.ThepDuoi, p);
                const bool isShort = has + 0.5 < need[j];
                const bool marked = j < sections.size() && sections[j].ThieuThep;
                EXPECT_EQ(marked, isShort) << face << "station " << j + 1 << ": " << has << " for " << need[j];
                if (!isShort)
                    continue;
                anyShort = true;
                ++count.shortOnes;
                EXPECT_TRUE(named) << face << "station " << j + 1 << ": " << has << " < " << need[j];
            }
            EXPECT_EQ(named, anyShort) << face;
        }
    }
    return count;
}

// The part of the arrangement's report `report` that names what it could not arrange as the design asks: all of
// it before the notes of bars past the largest diameter or the cover.
inline std::string shortfallsOf(const std::string& report) {
    const std::size_t at = report.find("Các dầm sau có thép vượt đường kính thép lớn nhất");
    return at == std::string::npos ? report : report.substr(0, at);
}

// Checks that no bottom bar of the arranged beam `d` is larger than "Đường kính thép lớn nhất" (DKThepMax, 25 below
// 12, taken at the first standard diameter at least it), that the top bars larger than it are named in the run's
// report `report` with their diameters, and that every bar whose cover (the beam's, plus the stirrup) is smaller
// than its diameter is named with it.
inline void expectLimitsKeptOrNamed(const LibraryState& state, const Kdamlt& d, const std::string& report) {
    const int limit = standardDiameter(d.ThongSoThietKe.DKThepMax < 12 ? 25 : d.ThongSoThietKe.DKThepMax);
    const std::string name = !d.Ten.empty() ? d.Ten : d.TenDam_Don;
    // The report's line that starts "Dầm <name>: <face> Ø" and holds `holds`.
    const auto lineOf = [&](const std::string& face, const std::string& holds) {
        const std::string start = "Dầm " + name + ": " + face + " Ø";
        for (std::size_t at = report.find(start); at != std::string::npos; at = report.find(start, at + 1)) {
            const std::string line = report.substr(at, report.find('\n', at) - at);
            if (line.find(holds) != std::string::npos)
                return line;
        }
        return std::string();
    };
    const double cover = d.LopBVDam;
    for (const bool top : {true, false})
        for (const KThepDC& b : top ? d.ThepTren : d.ThepDuoi) {
            const std::string face = top ? "thép trên" : "thép dưới";
            const std::string bar = "Ø" + std::to_string(b.DK);
            if (!top) {
                EXPECT_LE(b.DK, limit) << name << ": a bottom bar past the largest diameter";
            }
            if (b.DK > limit) {
                const std::string line = lineOf(face, "lớn hơn đường kính thép lớn nhất Ø" + std::to_string(limit));
                EXPECT_NE(line.find(bar), std::string::npos) << name << " " << face << " " << bar << "\n" << report;
            }
            int stirrup = 1000;
            for (int k = b.TDThep[0].TTNhip; k >= 1 && k <= b.TDThep[1].TTNhip && k <= static_cast<int>(d.Nhip.size());
                 ++k)
                stirrup = std::min(stirrup, duongKinhDaiNhip(state, d, d.Nhip[static_cast<std::size_t>(k - 1)]));
            if (stirrup < 1000 && b.DK > cover + stirrup) {
                EXPECT_NE(lineOf(face, "có lớp bảo vệ").find(bar + " có lớp bảo vệ"), std::string::npos)
                    << name << " " << face << " " << bar << "\n" << report;
            }
        }
}

// Checks that no stirrup zone of `d` takes a wider spacing than a design station asks over its reach: from its
// place, taken at the face of a support that covers it, half-way to its neighbouring stations on either side (its
// own neighbour gaps, so that a station inside a column reaches as far from the face as from its place).
inline void expectZonesNoWiderThanDesign(const Kdamlt& d) {
    const BeamLine line(d);
    for (std::size_t i = 0; i < d.Nhip.size(); ++i) {
        const KNhip& n = d.Nhip[i];
        const int span = static_cast<int>(i) + 1;
        const std::size_t m = std::min(n.ViTriMC.size(), n.UDaiMC.size());
        const double f0 = line.face0[i] - line.start[i];
        const double f1 = line.face1[i] - line.start[i];
        for (std::size_t j = 0; j < m; ++j) {
            if (n.UDaiMC[j] <= 0)
                continue;
            const double at = std::clamp(n.ViTriMC[j], f0, std::max(f0, f1));
            const double from = j == 0 ? f0 : std::max(f0, at - (n.ViTriMC[j] - n.ViTriMC[j - 1]) / 2);
            const double to = j + 1 == m ? f1 : std::min(f1, at + (n.ViTriMC[j + 1] - n.ViTriMC[j]) / 2);
            for (const KThDaiMC& z : d.ThDai) {
                if (z.TDThep[0].TTNhip != span || z.TDThep[1].TD <= from + 1e-6 || z.TDThep[0].TD >= to - 1e-6)
                    continue;
                EXPECT_LE(z.UD, n.UDaiMC[j] + 1e-9) << "span " << span << " station " << j + 1 << " zone from "
                                                    << z.TDThep[0].TD << " to " << z.TDThep[1].TD;
            }
        }
    }
}

// Checks that every layer of the top and the bottom bars of `d` fits inside the stirrups of the span it lies in
// (the narrower span's inside a support) at the code's clear distance, at every place along the beam where a bar
// starts or ends and at every design station; returns the most layers any place holds.
inline int expectLayersFitAlong(const LibraryState& state, const Kdamlt& d) {
    const BeamLine line(d);
    int most = 0;
    // Span i holds the stretch from the last face of the span before it to the first face of the span after it:
    // its own length and the supports its bars reach into, shared with the neighbour there.
    const auto insideAt = [&](double p) {
        double b = 1e12;
        for (std::size_t i = 0; i < d.Nhip.size(); ++i) {
            const double lo = i == 0 ? -1e12 : line.face1[i - 1];
            const double hi = i + 1 == d.Nhip.size() ? 1e12 : line.face0[i + 1];
            if (p >= lo - 1e-6 && p <= hi + 1e-6)
                b = std::min(b, beRongTrongDai(state, d, d.Nhip[i]));
        }
        return b;
    };
    for (const bool top : {true, false}) {
        const std::vector<KThepDC>& bars = top ? d.ThepTren : d.ThepDuoi;
        std::vector<double> places;
        for (const KThepDC& b : bars) {
            if (b.TDThep[0].TTNhip < 1 || b.TDThep[1].TTNhip < 1)
                continue;
            places.push_back(line.at(b.TDThep[0].TTNhip, b.TDThep[0].TD) + 0.5);
            places.push_back(line.at(b.TDThep[1].TTNhip, b.TDThep[1].TD) - 0.5);
        }
        for (std::size_t i = 0; i < d.Nhip.size(); ++i)
            for (std::size_t j = 0; j < d.Nhip[i].DTThepMCTren.size(); ++j)
                places.push_back(line.station(static_cast<int>(i) + 1,
                                              viTriMatCat(d.Nhip[i], j, d.Nhip[i].DTThepMCTren.size())));
        // The level of a bar's face: its start span's top face, or bottom face; the bars of two spans whose
        // faces step by a layer or more lie in different layers wherever they meet.
        const auto level = [&](const KThepDC& b) {
            const KNhip& n = d.Nhip[static_cast<std::size_t>(b.TDThep[0].TTNhip - 1)];
            return top ? n.CanMatDam : n.CanMatDam - n.LoaiTietDien.Cao;
        };
        for (const double p : places)
            for (int L = 1; L <= 3; ++L) {
                std::vector<const KThepDC*> over;
                for (const KThepDC& b : bars) {
                    if (b.Lop != L || b.TDThep[0].TTNhip < 1 || b.TDThep[1].TTNhip < 1)
                        continue;
                    if (line.at(b.TDThep[0].TTNhip, b.TDThep[0].TD) <= p &&
                        line.at(b.TDThep[1].TTNhip, b.TDThep[1].TD) >= p)
                        over.push_back(&b);
                }
                for (const KThepDC* first : over) {
                    std::vector<int> layer;
                    for (const KThepDC* b : over) {
                        const int dMax = std::max(first->DK, b->DK);
                        if (std::abs(level(*b) - level(*first)) < dMax + khoangHoToiThieu(dMax, top, 0))
                            layer.insert(layer.end(), static_cast<std::size_t>(b->ST), b->DK);
                    }
                    most = std::max(most, L);
                    double width = 0;
                    for (const int bar : layer)
                        width += bar;
                    const int dMax = *std::max_element(layer.begin(), layer.end());
                    width += (static_cast<double>(layer.size()) - 1) * khoangHoToiThieu(dMax, top, 0);
                    EXPECT_LE(width, insideAt(p) + 1e-9)
                        << (top ? "top" : "bottom") << " layer " << L << " at " << p << " mm along the beam: "
                        << layer.size() << " bars of up to " << dMax;
                }
            }
    }
    return most;
}

// Checks an arranged beam `d` against the run's report `report`: stations carried or named, limits kept or named, no
// bar smaller than "Đường kính thép nhỏ nhất" (14 below 8), and every layer within the clear distance of its face,
// or, where not even the pair of that smallest diameter fits inside the stirrups, the face named with its gap (and
// only then). Returns whether the beam was named so.
inline bool expectWithinItsRules(const LibraryState& state, const Kdamlt& d, const std::string& report) {
    const std::string name = !d.Ten.empty() ? d.Ten : d.TenDam_Don;
    SCOPED_TRACE(name);
    expectStationsCarriedOrNamed(d, report);
    expectLimitsKeptOrNamed(state, d, report);
    const int smallest = standardDiameter(d.ThongSoThietKe.DKThepMin < 8 ? 14 : d.ThongSoThietKe.DKThepMin);
    for (const bool top : {true, false})
        for (const KThepDC& b : top ? d.ThepTren : d.ThepDuoi)
            EXPECT_GE(b.DK, smallest) << (top ? "top" : "bottom") << "\n" << report;
    const double inside = beRongTrongDaiNhoNhat(state, d);
    bool named = false;
    for (const bool top : {true, false}) {
        const bool fits = capVuaBeRong(inside, smallest, top);
        const std::string note = "Dầm " + name + ": " + (top ? "thép trên" : "thép dưới") + " Ø";
        bool noted = false;
        for (std::size_t at = report.find(note); at != std::string::npos && !noted; at = report.find(note, at + 1))
            noted = report.find("khoảng hở giữa các thanh", at) < report.find('\n', at);
        EXPECT_EQ(noted, !fits) << report;
        named = named || noted;
    }
    if (!named)
        expectLayersFitAlong(state, d);
    return named;
}

} // namespace kp::drawing
