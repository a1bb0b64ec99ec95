// The beam schedule of a generated building whose beams are deep enough for side bars (9 m spans, 800 and 1500
// deep: one and two levels), designed and arranged through the beam drawing's calls, holds the side bars and
// their ties that the drawings show: written to a ".wxa" file read back with the sqlite3 shell, and drawn as a
// table read back from its cells.
//
// What the drawings show is read from them, each beam drawn alone with the beam drawing's routines: the side
// bars of the elevation (one line per level, its ends inset by the drawing's layer distance less the cover at
// each end), the side-bar callouts of the cross-sections (mark, bars per level and diameter: "2%%c16"), and the
// ties drawn round every level (mark, diameter and spacing of their callout, width between their hooks). Where
// the ties stand along the beam is not drawn: every level is tied at the callout's spacing from the start of
// each span's stirrup zones (taken from the arranged zones) to their end.

#include "drawing/beams/KhungDam.h"
#include "drawing/beams/ThongSoVeDam.h"
#include "drawing/schedule/KBangThongKe.h"
#include "drawing/services/DocumentSetups.h"
#include "shared/util/ChuoiSo.h"
#include "tests/drawing/arrangement/HarshBuilding.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kp::drawing {
namespace {

using namespace harsh;

constexpr int kLap = 30;         // lap length in diameters passed to the schedule
constexpr double kStock = 11700; // stock bar length, mm: a longer bar of 10 mm or more is lapped per joint
constexpr double kU = 100;       // the drawn table's unit

// The 350-wide first bay along X 800 deep (one level of side bars), the 250-wide beams (the other bays along X and
// every beam along Y) 1500 deep (two levels).
void deepen(ProjectTables& t) {
    std::map<std::string, std::string> renamed;
    for (TTietDien& s : t.model.DsTietDien) {
        if (s.TenTietDien == "D35x60") {
            s.Chieucao = 0.8;
            renamed[s.TenTietDien] = "D35x80";
        } else if (s.TenTietDien == "D25x60") {
            s.Chieucao = 1.5;
            renamed[s.TenTietDien] = "D25x150";
        } else {
            continue;
        }
        s.TenTietDien = s.TenTietDienCu = renamed[s.TenTietDien];
    }
    for (TGraphLine& m : t.model.MangThanh)
        if (const auto found = renamed.find(m.TD); found != renamed.end())
            m.TD = found->second;
}

// --- what the drawing of one beam shows

struct SideRun {
    double from = 0, to = 0; // the bars' ends along the beam, mm
    int levels = 0;
};

struct DrawnBeam {
    std::vector<SideRun> runs;       // elevation
    std::set<std::string> sideMarks; // section callouts
    std::set<int> sideDiameters;
    std::set<int> barsPerLevel;
    int sideCallouts = 0;
    std::set<std::string> tieMarks; // tie callouts
    std::set<std::string> tieTexts; // their diameter and spacing
    int tieCallouts = 0;
    std::set<long> tieWidths; // between the tie's hooks, mm
    int ties = 0;
};

bool near(double a, double b) {
    return std::fabs(a - b) < 1e-6;
}

DrawnBeam drawBeam(const Kdamlt& beam) {
    cad::Document doc;
    KhoiTaoBanVeChiTiet(doc);
    KhoiTaoKieuDim(doc, 200.0);
    TrangThaiVeDam st;
    Kdamlt b = beam;
    KhoiTaoThongSoVeDam(st, b, 100.0);
    VeChiTietDam(doc, st, 0, b, 0.0, 0.0);
    double top = -1e300, bottom = 1e300;
    for (const KNhip& n : beam.Nhip) {
        top = std::max(top, n.CanMatDam);
        bottom = std::min(bottom, n.CanMatDam - n.LoaiTietDien.Cao);
    }
    // The elevation draws a side bar from its start + (layer distance - cover) to its end less that.
    const double inset = st.KhoangCachLopVe - beam.LopBVDam;
    const double sections = st.ToaDoGoi.back() + st.CDaiTrucDuoiMC;
    const std::regex sideText(R"((\d+)%%c(\d+))");
    const std::regex tieMark(R"(\d+A)");

    DrawnBeam out;
    std::map<std::pair<long, long>, int> levels;
    std::vector<const cad::Entity*> axisTexts;
    std::vector<double> tieLevels; // the heights of the sections' side-bar levels: the middle of each tie
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (const auto* t = e.as<cad::TextData>(); t && e.layer == "Axis")
            axisTexts.push_back(&e);
        if (const auto* p = e.as<cad::PolylineData>();
            p && e.layer == "Steel" && p->vertices.size() == 6 && p->vertices[0].x > sections)
            tieLevels.push_back((p->vertices[1].y + p->vertices[2].y) / 2);
    }
    // A section's callout led out on a shelf from the bracket of a side-bar level (the shelf ending where its
    // text begins), its mark in the circle at the shelf's end, a text height to the left.
    const auto shelfFromLevel = [&](const cad::TextData& t) {
        for (int j = 0; j < doc.count(); ++j)
            if (const auto* p = doc.item(j).as<cad::PolylineData>();
                p && doc.item(j).layer == "Text" && p->vertices.size() == 3 && near(p->vertices[2].x, t.position.x) &&
                near(p->vertices[2].y, t.position.y))
                for (const double y : tieLevels)
                    if (near(p->vertices[0].y, y))
                        return true;
        return false;
    };
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (const auto* p = e.as<cad::PolylineData>(); p && e.layer == "Steel") {
            const auto& v = p->vertices;
            // A side bar of the elevation: straight, both ends hooked down by (30, 17), inside the depth.
            if (v.size() == 4 && v[1].x < sections && near(v[0].x, v[1].x + 30) && near(v[0].y, v[1].y - 17) &&
                near(v[3].x, v[2].x - 30) && near(v[3].y, v[2].y - 17) && near(v[1].y, v[2].y) && v[1].y < top - 200 &&
                v[1].y > bottom + 200)
                ++levels[{std::lround(v[1].x - inset), std::lround(v[2].x + inset)}];
            // A tie of a section: round the level's two bars, open, both ends turned back inwards at the
            // height of its upper run.
            if (v.size() == 6 && v[0].x > sections && near(v[0].y, v[1].y) && near(v[1].x, v[2].x) &&
                near(v[2].y, v[3].y) && near(v[3].x, v[4].x) && near(v[4].y, v[5].y) && near(v[0].y, v[5].y) &&
                v[0].x > v[1].x && v[5].x < v[4].x) {
                ++out.ties;
                out.tieWidths.insert(std::lround((v[3].x - v[1].x) / st.TiLeMatCat));
            }
        }
        const auto* t = e.as<cad::TextData>();
        if (!t || t->position.x < sections)
            continue;
        std::smatch m;
        // A side-bar callout: written upwards, its mark in the circle at the same x; or written on the shelf
        // its bracket runs on to the left.
        const bool upwards = near(t->rotation, std::numbers::pi / 2);
        if ((upwards || (near(t->rotation, 0) && shelfFromLevel(*t))) && std::regex_match(t->text, m, sideText)) {
            ++out.sideCallouts;
            out.barsPerLevel.insert(std::stoi(m[1]));
            out.sideDiameters.insert(std::stoi(m[2]));
            const double markX = upwards ? t->position.x : t->position.x - st.CaoChuVe;
            const cad::Entity* mark = nullptr;
            for (const cad::Entity* a : axisTexts) {
                const auto* at = a->as<cad::TextData>();
                if (near(at->position.x, markX) &&
                    (!mark || std::fabs(at->position.y - t->position.y) <
                                  std::fabs(mark->as<cad::TextData>()->position.y - t->position.y)))
                    mark = a;
            }
            EXPECT_NE(mark, nullptr) << "side-bar callout without its mark";
            if (mark)
                out.sideMarks.insert(mark->as<cad::TextData>()->text);
        }
        // A tie callout: its mark ("7A") in the circle at the end of its shelf, its text beginning at the shelf's
        // end (one text height right of the circle's centre, half of one above the mark).
        if (e.layer == "Axis" && std::regex_match(t->text, tieMark)) {
            out.tieMarks.insert(t->text);
            for (int j = 0; j < doc.count(); ++j)
                if (const auto* d = doc.item(j).as<cad::TextData>();
                    d && doc.item(j).layer == "Text" && near(d->position.x, t->position.x + st.CaoChuVe) &&
                    near(d->position.y, t->position.y + st.CaoChuVe / 2)) {
                    ++out.tieCallouts;
                    out.tieTexts.insert(d->text);
                }
        }
    }
    for (const auto& [ends, n] : levels)
        out.runs.push_back({static_cast<double>(ends.first), static_cast<double>(ends.second), n});
    return out;
}

// Ties of `drawn` by their mark: every level of a run tied at `spacing` over each span's stirrup zones.
std::map<std::string, int> tiesExpected(const Kdamlt& beam, const DrawnBeam& drawn, double spacing) {
    std::map<std::string, int> out;
    double x0 = 0;
    for (std::size_t s = 0; s < beam.Nhip.size(); ++s) {
        double from = 1e300, to = -1e300;
        std::set<int> marks;
        for (const KThDaiMC& z : beam.ThDai)
            if (z.TDThep[0].TTNhip == static_cast<int>(s) + 1) {
                from = std::min(from, x0 + z.TDThep[0].TD);
                to = std::max(to, x0 + z.TDThep[1].TD);
                marks.insert(z.SH);
            }
        EXPECT_EQ(marks.size(), 1u) << "stirrup marks of span " << s + 1;
        for (const SideRun& r : drawn.runs) {
            const double a = std::max(from, r.from), b = std::min(to, r.to);
            if (b > a && !marks.empty())
                out[std::to_string(*marks.begin()) + "A"] +=
                    r.levels * (static_cast<int>(std::floor((b - a) / spacing + 1e-9)) + 1);
        }
        x0 += beam.Nhip[s].ChieuDaiNhip;
    }
    return out;
}

// --- the schedule, from its file and from its drawn table

struct Row {
    int ktt = 0;
    int count = 0; // in one member
    std::string mark;
    int d = 0;
    double L1 = 0, L2 = 0, M = 0;
};
using Rows = std::map<std::string, std::vector<Row>>; // by member name

std::vector<std::string> sqliteLines(const std::string& file, const std::string& query) {
    std::vector<std::string> lines;
    FILE* pipe = popen(("sqlite3 -separator '|' '" + file + "' \"" + query + "\" 2>&1").c_str(), "r");
    if (!pipe)
        return lines;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) {
        std::string line = buf.data();
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        lines.push_back(line);
    }
    pclose(pipe);
    return lines;
}

Rows readWxa(const std::string& file) {
    Rows rows;
    for (const std::string& line :
         sqliteLines(file, "SELECT c.TenCauKien, t.KTT, t.SoThanh, t.SH, t.DK, t.L1, t.L2, t.M FROM BangCauKien c "
                           "JOIN BangThanhThep t ON t.IDCauKien = c.IDCaukien ORDER BY t.IDThanhThep")) {
        std::vector<std::string> f;
        std::stringstream in(line);
        for (std::string part; std::getline(in, part, '|');)
            f.push_back(part);
        if (f.size() != 8) {
            ADD_FAILURE() << "sqlite3: " << line;
            continue;
        }
        rows[f[0]].push_back({std::stoi(f[1]), std::stoi(f[2]), f[3], std::stoi(f[4]), std::stod(f[5]), std::stod(f[6]),
                              std::stod(f[7])});
    }
    return rows;
}

// One row of the drawn table: the texts of its cells (mark, diameter, one bar's length, per member, in all,
// total length, weight).
struct TableRow {
    std::map<double, std::string> cells; // by the cell's centre, in u
};
using Table = std::map<std::string, std::vector<TableRow>>; // by member name

// The table drawn into an empty document: its left edge at 0, its top at 0.
Table readTable(const cad::Document& doc) {
    // The member boundaries (lines across the table below the heading band) and the member names.
    std::vector<double> bounds{-14 * kU};
    std::map<double, std::string> names;                   // by the middle of the member's rows
    std::map<double, std::map<double, std::string>> byRow; // row text height -> cell centre -> text
    const std::array<double, 7> cells{8, 36.9, 44, 51, 56.4, 63.3, 72.2};
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (const auto* l = e.as<cad::LineData>();
            l && e.layer == "Bao" && near(l->start.x, 0) && near(l->end.x, 76.6 * kU) && l->start.y < -14 * kU - 1)
            bounds.push_back(l->start.y);
        const auto* t = e.as<cad::TextData>();
        if (!t || t->position.y > -14 * kU)
            continue;
        if (near(t->position.x, 2.4 * kU))
            names[t->position.y] = t->text;
        for (double c : cells)
            if (near(t->position.x, c * kU))
                byRow[t->position.y][c] = t->text;
    }
    std::sort(bounds.begin(), bounds.end(), std::greater<>());
    Table table;
    for (std::size_t k = 0; k + 1 < bounds.size(); ++k) {
        const double upper = bounds[k], lower = bounds[k + 1];
        std::string name;
        for (const auto& [y, n] : names)
            if (y < upper && y > lower)
                name = n;
        if (name.empty())
            continue;
        for (auto r = byRow.rbegin(); r != byRow.rend(); ++r)
            if (r->first < upper && r->first > lower && r->second.size() == cells.size())
                table[name].push_back({r->second});
    }
    return table;
}

std::string text(double v) {
    return formatNumber(v);
}

TEST(DeepBeamSchedule, SideBarsAndTheirTiesAsTheDrawingsShowThem) {
    DesignedBuilding b;
    ASSERT_TRUE(design(b, "TCVN 356-2005", 0, false, deepen)) << "the building could not be designed";
    LibraryState state;
    norvikcad::StartDtDrawDll(state);
    std::string message;
    KArrDamLT drawn;
    for (const Kdamlt& d : drawStorey(state, b, kStoreys, message))
        if (d.HienDam)
            drawn.push_back(d);
    ASSERT_FALSE(state.LoiBoTriThep) << message;
    ASSERT_EQ(drawn.size(), kX.size() + kY.size());

    const std::string file = (b.dir / "dam.wxa").string();
    cad::Document tableDoc;
    ASSERT_TRUE(norvikcad::ThongKeThep(state, tableDoc, 1, 1, 1, kLap, file, {drawn}, {}, message)) << message;
    ASSERT_TRUE(norvikcad::ThongKeThep(state, tableDoc, 0, 1, 1, kLap, "", {drawn}, {}, message)) << message;
    const Rows listed = readWxa(file);
    const Table table = readTable(tableDoc);

    int withSideBars = 0, twoLevels = 0, tieRows = 0;
    for (const Kdamlt& beam : drawn) {
        const std::string name = "Dầm " + beam.Ten;
        SCOPED_TRACE(name);
        const DrawnBeam seen = drawBeam(beam);
        const auto rows = listed.find(name);
        ASSERT_NE(rows, listed.end()) << "not in the file";
        const auto tableRows = table.find(name);
        ASSERT_NE(tableRows, table.end()) << "not in the table";
        // The table's row of a mark: one bar's length, per member and the diameter.
        const auto inTable = [&](const std::string& mark, double L) -> const TableRow* {
            for (const TableRow& r : tableRows->second)
                if (r.cells.at(8) == mark && r.cells.at(44) == text(L))
                    return &r;
            return nullptr;
        };
        if (seen.runs.empty()) {
            EXPECT_EQ(seen.sideCallouts, 0);
            EXPECT_EQ(seen.tieCallouts, 0);
            for (const Row& r : rows->second)
                EXPECT_NE(r.ktt, ThepDaiDon) << "a tie row for a beam without side bars: " << r.mark;
            continue;
        }
        ++withSideBars;

        // Side bars: every level of the elevation with the bars per level and the diameter of the sections'
        // callouts, listed by length.
        ASSERT_EQ(seen.barsPerLevel.size(), 1u);
        ASSERT_EQ(seen.sideDiameters.size(), 1u);
        const int perLevel = *seen.barsPerLevel.begin();
        const int d = *seen.sideDiameters.begin();
        EXPECT_EQ(perLevel, 2) << "one bar on each face";
        std::map<long, int> drawnBars;
        for (const SideRun& r : seen.runs) {
            drawnBars[std::lround(r.to - r.from)] += perLevel * r.levels;
            twoLevels += r.levels == 2;
        }
        std::map<long, int> listedBars;
        for (const Row& r : rows->second)
            if (r.ktt == ThepThang && seen.sideMarks.count(r.mark)) {
                EXPECT_EQ(r.d, d) << "mark " << r.mark;
                listedBars[std::lround(r.L2)] += r.count;
                // The table: one bar's length with its laps, the bars of one member.
                const double laps = r.L2 > kStock && r.d >= 10 ? std::trunc(r.L2 / kStock) * kLap * r.d : 0;
                const TableRow* t = inTable(r.mark, r.L2 + laps);
                ASSERT_NE(t, nullptr) << "side bars " << r.mark << " not in the table";
                EXPECT_EQ(t->cells.at(36.9), text(d));
                EXPECT_EQ(t->cells.at(51), text(r.count));
            }
        EXPECT_EQ(listedBars, drawnBars) << "side bars by length";

        // Ties: the marks and widths the sections draw, every level tied at the callout's spacing.
        ASSERT_EQ(seen.tieTexts.size(), 1u);
        std::smatch tie;
        const std::string tieText = *seen.tieTexts.begin();
        ASSERT_TRUE(std::regex_match(tieText, tie, std::regex(R"(%%c(\d+)a(\d+))"))) << tieText;
        const int tieD = std::stoi(tie[1]);
        const double spacing = std::stod(tie[2]);
        EXPECT_EQ(seen.tieCallouts, seen.sideCallouts) << "one tie for each level of each section";
        EXPECT_EQ(seen.ties, seen.sideCallouts);
        const std::map<std::string, int> expected = tiesExpected(beam, seen, spacing);
        std::map<std::string, int> ties;
        std::set<std::string> marks;
        for (const Row& r : rows->second) {
            if (r.ktt != ThepDaiDon)
                continue;
            ++tieRows;
            ties[r.mark] += r.count;
            marks.insert(r.mark);
            EXPECT_EQ(r.d, tieD) << r.mark;
            EXPECT_TRUE(seen.tieWidths.count(std::lround(r.L1))) << r.mark << " " << r.L1 << " wide is not drawn";
            const TableRow* t = inTable(r.mark, r.L1 + 2 * r.M);
            ASSERT_NE(t, nullptr) << "ties " << r.mark << " not in the table";
            EXPECT_EQ(t->cells.at(36.9), text(tieD));
            EXPECT_EQ(t->cells.at(51), text(r.count));
        }
        EXPECT_EQ(marks, seen.tieMarks);
        EXPECT_EQ(ties, expected);
    }
    EXPECT_GT(withSideBars, 0);
    EXPECT_GT(twoLevels, 0);
    EXPECT_GT(tieRows, 0);

    // Every total of the table has its two decimals.
    for (const auto& [name, rows] : table)
        for (const TableRow& r : rows)
            for (double c : {63.3, 72.2}) {
                const std::string& v = r.cells.at(c);
                EXPECT_EQ(v.size() - v.find('.'), 3u) << name << ": " << v;
            }
}

} // namespace
} // namespace kp::drawing
