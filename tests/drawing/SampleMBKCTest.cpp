// The plan export's data modes on the sample building after a real design run: the storey at 3.9 m gives its
// seven beams with the areas of the design results (mode 4); the building gives its column data with every
// column arranged (mode 5), the same as built step by step and the same on a second call. The beams of mode 4
// make the storey's beam detail drawing, which is read back from DXF.

#include "DesignedSample.h"
#include "SampleBuilding.h"
#include "TextOverlaps.h"
#include "drawing/Norvikcad.h"
#include "drawing/columndata/ColumnData.h"
#include "platform/cad/dxf/DxfWriter.h"
#include "platform/cad/model/DrawingTarget.h"
#include "platform/cad/model/NameCompare.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/Rounding.h"
#include "tests/platform/cad/dxf/DxfReadBack.h"

#ifdef KP_WITH_RENDER
#include "platform/cad/render/Export.h"
#include "platform/cad/render/QtTextMetrics.h"
#include <QGuiApplication>
#endif

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace kp::drawing {
namespace {

using testing::designedSample;

// The distance between the segments a-b and c-d (0 when they cross).
double segmentGap(const cad::Point3& a, const cad::Point3& b, const cad::Point3& c, const cad::Point3& d) {
    auto cross = [](const cad::Point3& o, const cad::Point3& p, const cad::Point3& q) {
        return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    };
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return 0;
    auto toSegment = [](const cad::Point3& p, const cad::Point3& s, const cad::Point3& e) {
        const double dx = e.x - s.x, dy = e.y - s.y, l2 = dx * dx + dy * dy;
        const double t = l2 > 0 ? std::clamp(((p.x - s.x) * dx + (p.y - s.y) * dy) / l2, 0.0, 1.0) : 0.0;
        return std::hypot(p.x - s.x - t * dx, p.y - s.y - t * dy);
    };
    return std::min({toSegment(a, c, d), toSegment(b, c, d), toSegment(c, a, b), toSegment(d, a, b)});
}

// The segments of an entity's paths.
std::vector<std::pair<cad::Point3, cad::Point3>> segmentsOf(const cad::Document& doc, const cad::Entity& e) {
    std::vector<std::pair<cad::Point3, cad::Point3>> out;
    for (const cad::Path& p : cad::entityPaths(e, doc)) {
        const std::size_t n = p.points.size();
        for (std::size_t k = 0; k + 1 < n + (p.closed ? 1 : 0); ++k)
            out.emplace_back(p.points[k], p.points[(k + 1) % n]);
    }
    return out;
}

// Each callout leader (lines on "Text") or mark bubble (circles on "Axis" or "Text") coming nearer than `gap`
// to a break line ("NetCat"), as the leader's or bubble's place.
std::vector<std::string> calloutsNearBreakLines(const cad::Document& doc, double gap) {
    std::vector<std::pair<cad::Point3, cad::Point3>> breaks;
    for (int i = 0; i < doc.count(); ++i)
        if (doc.item(i).layer == "NetCat")
            for (const auto& s : segmentsOf(doc, doc.item(i))) breaks.push_back(s);
    std::vector<std::string> out;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (e.displayState == cad::DisplayState::Hidden || e.as<cad::TextData>()) continue;
        const auto* c = e.as<cad::CircleData>();
        const bool leader = !c && e.layer == "Text" && (e.as<cad::PolylineData>() || e.as<cad::LineData>());
        const bool bubble = c && (e.layer == "Axis" || e.layer == "Text");
        if (!leader && !bubble) continue;
        for (const auto& [p, q] : breaks) {
            double d = 0;
            if (bubble) {
                const cad::Point3 m = c->center;
                d = std::max(0.0, segmentGap(m, m, p, q) - c->radius);
            } else {
                d = 1e300;
                for (const auto& [a, b] : segmentsOf(doc, e)) d = std::min(d, segmentGap(a, b, p, q));
            }
            if (d < gap) {
                const cad::Extents x = doc.extentsOf(e);
                out.push_back(std::string(bubble ? "bubble" : "leader") + " at (" + std::to_string(x.min.x) +
                              ", " + std::to_string(x.min.y) + ") near the break line at (" + std::to_string(p.x) +
                              ", " + std::to_string(p.y) + ")");
                break;
            }
        }
    }
    return out;
}

// The first row of the member in table order with a top text: its two texts; none when there is no such row.
struct Texts {
    bool found = false;
    std::string top, bottom;
};

Texts textsOf(const std::string& db, int id) {
    Texts t;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return t;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT Fadamt, fadamd FROM BangThep WHERE ID = ? AND Fadamt IS NOT NULL ORDER BY rowid",
                       -1, &st, nullptr);
    sqlite3_bind_int(st, 1, id);
    if (sqlite3_step(st) == SQLITE_ROW) {
        t.found = true;
        const auto text = [&](int i) {
            const unsigned char* s = sqlite3_column_text(st, i);
            return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
        };
        t.top = text(0);
        t.bottom = text(1);
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return t;
}

int firstStirrupDiameter(const std::string& db) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT DKDai FROM BangThep WHERE DKDai IS NOT NULL ORDER BY rowid", -1, &st, nullptr);
    const int d = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(h);
    return d;
}

// "1.23-4.5-6" (cm2) as mm2: one value per number, a single number three times.
std::vector<double> times100(const std::string& text) {
    std::vector<double> v;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, '-'))
        if (!part.empty()) v.push_back(std::stod(part) * 100);
    if (v.size() == 1) v = {v[0], v[0], v[0]};
    return v;
}

void expectAreas(const std::vector<double>& got, const std::vector<double>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << what << " " << i;
}

// What a DXF reader counts in model space per "count.<layer>.<type>": one entity per figure as the writer
// gives it, and a hatch after every filled closed figure.
std::map<std::string, int> dxfCounts(const cad::Document& doc) {
    std::map<std::string, int> counts;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        std::string type;
        bool closed = false;
        switch (e.kind()) {
        case cad::EntityKind::Point:
            type = "POINT";
            break;
        case cad::EntityKind::Line:
            type = "LINE";
            break;
        case cad::EntityKind::Polyline:
            type = e.as<cad::PolylineData>()->is3D ? "POLYLINE" : "LWPOLYLINE";
            closed = e.as<cad::PolylineData>()->closed;
            break;
        case cad::EntityKind::Circle:
            type = "CIRCLE";
            closed = true;
            break;
        case cad::EntityKind::Arc:
            type = "ARC";
            break;
        case cad::EntityKind::Ellipse:
            type = "ELLIPSE";
            closed = true;
            break;
        case cad::EntityKind::Rect:
            type = "LWPOLYLINE";
            closed = true;
            break;
        case cad::EntityKind::Text:
            type = "TEXT";
            break;
        case cad::EntityKind::Dimension:
            type = "DIMENSION";
            break;
        case cad::EntityKind::Hatch:
            type = "HATCH";
            break;
        case cad::EntityKind::Insert:
            if (!doc.findBlock(e.as<cad::InsertData>()->blockName))
                continue;
            type = "INSERT";
            break;
        case cad::EntityKind::AttDef:
            type = "ATTDEF";
            break;
        }
        const std::string layer = "count." + doc.layerOf(e).name + ".";
        ++counts[layer + type];
        if (closed && e.fill.style != cad::FillStyle::None)
            ++counts[layer + "HATCH"];
    }
    return counts;
}

// A beam's bar and stirrup marks, from its record.
std::set<int> marksOf(const Kdamlt& beam) {
    std::set<int> marks;
    for (const auto* list : {&beam.ThepDuoi, &beam.ThepTren, &beam.ThepCT})
        for (const KThepDC& b : *list)
            marks.insert(b.SH);
    for (const KThDaiMC& z : beam.ThDai)
        marks.insert(z.SH);
    return marks;
}

// What one beam's drawing shows: its title, bars, callouts, section labels, cross-section titles, bar dots and
// dimensions.
struct BeamFigures {
    std::vector<std::string> titles;  // "%%uDẦM ..." on "TextID"
    int bars = 0;                     // polylines on "Steel" (bars in elevation)
    int dots = 0;                     // filled circles on "Steel" (bars in cross-section)
    int markCircles = 0;              // callout circles on "Axis" in colour 4
    std::set<int> marks;              // callout marks that are whole numbers
    std::map<int, int> sectionTitles; // n of "%%un-n" -> how many
    std::map<int, int> sectionLabels; // n of "n|" -> how many
    int dimensions = 0;
};

BeamFigures figuresOf(const cad::Document& doc) {
    BeamFigures f;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        const std::string& layer = doc.layerOf(e).name;
        if (e.as<cad::DimensionData>())
            ++f.dimensions;
        if (cad::sameName(layer, "Steel")) {
            if (e.as<cad::PolylineData>())
                ++f.bars;
            if (e.as<cad::CircleData>() && e.fill.style == cad::FillStyle::Solid)
                ++f.dots;
        }
        if (cad::sameName(layer, "Axis") && e.as<cad::CircleData>() && e.color == 4)
            ++f.markCircles;
        const auto* t = e.as<cad::TextData>();
        if (!t)
            continue;
        if (cad::sameName(layer, "TextID") && t->text.rfind("%%uDẦM ", 0) == 0)
            f.titles.push_back(t->text);
        if (cad::sameName(layer, "Axis") && e.color == 2 && !t->text.empty() &&
            t->text.find_first_not_of("0123456789") == std::string::npos)
            f.marks.insert(std::stoi(t->text));
        if (!cad::sameName(layer, "Text"))
            continue;
        int a = 0, b = 0;
        char rest = 0;
        if (t->text.rfind("%%u", 0) == 0 && std::sscanf(t->text.c_str() + 3, "%d-%d%c", &a, &b, &rest) == 2 && a == b)
            ++f.sectionTitles[a];
        if (std::sscanf(t->text.c_str(), "%d|%c", &a, &rest) == 1 && t->text == std::to_string(a) + "|")
            ++f.sectionLabels[a];
    }
    return f;
}

class SampleMBKC : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(designedSample().ok);
        norvikcad::StartDtDrawDll(state);
    }

    // The storey at 3.9 m taken in (DocDuLieuTuZRM mode 1) and its beams recognised by VeMBKC mode 4 into Dam.
    void takeInBeams() { takeInBeamsOf(testing::storeyAt(designedSample().tables, 3.9)); }
    void takeInBeamsOf(int k) {
        const auto& d = designedSample();
        const Model& m = d.tables.model;
        ASSERT_GE(k, 0);
        ASSERT_TRUE(norvikcad::DocDuLieuTuZRM(state, m.MangThanh, m.MangNut, m.MangTam, m.DsTietDienSan, m.MangTrucX,
                                              m.MangTrucY, m.MangTang, m.DsTietDien, k, 1, d.tables.HS.HSmm, 250,
                                              d.tables.groups.DsNhomDam));
        ASSERT_TRUE(norvikcad::VeMBKC(state, target, static_cast<std::uint8_t>(k), 4, 1, d.db, Dam, Cot, &progress));
    }

    LibraryState state;
    cad::Document doc;
    cad::DrawingTarget target{doc};
    ui::RecordingNotifier messages;
    ui::ScopedNotifier guard{messages};
    ui::RecordingProgress progress;
    KArrDamLT Dam;
    KDuLieuCot Cot;
};

// Every storey's beam sheet, each beam its own shown group: no chain value written across its own ticks
// (the short steps at the beams' ends stand beside their chains) and no two texts overlapping.
TEST_F(SampleMBKC, BeamSheetsOfEveryStoreyKeepTheirChainValuesOffTheTicks) {
    const int storeys = static_cast<int>(designedSample().tables.model.MangTang.size());
    for (int k = 1; k < storeys; ++k) {
        SCOPED_TRACE("storey " + std::to_string(k));
        state = LibraryState{};
        doc = cad::Document{};
        Dam.clear();
        ASSERT_NO_FATAL_FAILURE(takeInBeamsOf(k));
        if (Dam.empty())
            continue;
        state.NhomDamBV.clear();
        for (const Kdamlt& beam : Dam) {
            KNhomDamBV g;
            g.Ten = g.DaiDien = beam.TenDam_Don;
            g.DanhSachDam = {beam.TenDam_Don};
            g.HienThi = true;
            state.NhomDamBV.push_back(g);
        }
        cad::Document drawing;
        ASSERT_TRUE(norvikcad::VeLaiDam(state, cad::DrawingTarget(drawing), 1, 1, 1, Dam));
        for (const std::string& s : testing::dimensionTextsOverOwnTicks(drawing))
            ADD_FAILURE() << s;
        for (const std::string& s : testing::overlappingTexts(drawing))
            ADD_FAILURE() << s;
    }
}

TEST_F(SampleMBKC, BeamModeGivesTheSevenBeamsWithTheDesignedAreas) {
    const auto& d = designedSample();
    const Model& m = d.tables.model;
    ASSERT_NO_FATAL_FAILURE(takeInBeams());
    EXPECT_TRUE(messages.messages().empty());
    ASSERT_EQ(state.DamLTVe.size(), 7u);
    EXPECT_EQ(Dam, state.DamLTVe);
    EXPECT_EQ(state.DKDaiCSDL, firstStirrupDiameter(d.db));
    EXPECT_GE(state.DKDaiCSDL, 6);

    // Every plan span carries its member's texts times 100.
    const auto& spans = state.CacMatBangKetCau.MBKC[0].CacNhipDam.CacNhipDamSan;
    ASSERT_FALSE(spans.empty());
    double largest = 0;
    for (const KNhipDamSan& s : spans) {
        const int id = m.MangThanh.at(static_cast<std::size_t>(s.STTGoc - 1)).Ten;
        const Texts t = textsOf(d.db, id);
        ASSERT_TRUE(t.found) << "member " << id;
        expectAreas(s.DTThepMCTren, times100(t.top), "top of " + std::to_string(id));
        expectAreas(s.DTThepMCDuoi, times100(t.bottom), "bottom of " + std::to_string(id));
        for (double a : s.DTThepMCTren) largest = std::max(largest, a);
    }
    EXPECT_GT(largest, 100); // the design run gave the beams real steel
    // The beams' spans carry the areas of their plan spans (reversed where the beam runs the other way).
    for (const Kdamlt& beam : state.DamLTVe)
        for (const KNhip& n : beam.Nhip) {
            ASSERT_FALSE(n.STTGoc.empty());
            const KNhipDamSan& ps = spans.at(static_cast<std::size_t>(n.STTGoc[0]));
            std::vector<double> reversed(ps.DTThepMCTren.rbegin(), ps.DTThepMCTren.rend());
            EXPECT_TRUE(n.DTThepMCTren == ps.DTThepMCTren || n.DTThepMCTren == reversed) << beam.Ten;
        }
    // The caller's beams are its own.
    Dam[0].Nhip.clear();
    EXPECT_FALSE(state.DamLTVe[0].Nhip.empty());
    EXPECT_EQ(doc.count(), 0);
}

TEST_F(SampleMBKC, ColumnModeGivesTheArrangedColumnDataAgainAndAgain) {
    const auto& d = designedSample();
    const Model& m = d.tables.model;
    ASSERT_TRUE(norvikcad::DocSLCotTuZRM(state, m.MangThanh, m.MangNut, m.MangTrucX, m.MangTrucY, m.MangTang,
                                         m.DsTietDien, d.tables.HS.HSmm, 250, d.tables.groups.DsNhomDam));
    LibraryState stepByStep = state;
    ASSERT_TRUE(norvikcad::VeMBKC(state, target, 0, 5, 0, d.db, Dam, Cot, &progress));
    ASSERT_EQ(Cot.socot, 12);
    EXPECT_EQ(Cot, state.DuLieuCotVe);
    for (const KCOT& col : Cot.mtcot)
        for (const KmcThepCot& mc : col.MCthep) {
            EXPECT_EQ(mc.TKTX, col.tentkt2);
            EXPECT_EQ(mc.TKTY, col.tentkt1);
        }

    // The same data step by step: the column data, the axis labels, the arrangement of all columns.
    std::string message;
    ASSERT_TRUE(XuLySoLieuVeCot(stepByStep, true, d.db, message)) << message;
    for (KCOT& col : stepByStep.DuLieuCotVe.mtcot)
        for (KmcThepCot& mc : col.MCthep) {
            mc.TKTX = col.tentkt2;
            mc.TKTY = col.tentkt1;
        }
    norvikcad::TuDongBoTriThepCot(stepByStep, stepByStep.DuLieuCotVe, "ALL");
    // ... the bar marks from 1 across all columns and the column sheet, which stores its label settings.
    norvikcad::TuDongDanhSoThepCot(stepByStep, stepByStep.DuLieuCotVe, 1, 0);
    cad::Document sheet;
    ASSERT_TRUE(norvikcad::VeLaiToanBoCot(stepByStep, cad::DrawingTarget(sheet), stepByStep.DuLieuCotVe));
    EXPECT_EQ(Cot, stepByStep.DuLieuCotVe);
    int arranged = 0;
    for (std::size_t c = 1; c < Cot.mtcot.size(); ++c)
        for (std::size_t s = 1; s < Cot.mtcot[c].MCthep.size(); ++s)
            if (Cot.mtcot[c].MCthep[s].sthep > 0) ++arranged;
    EXPECT_GT(arranged, 12);

    // A second call gives the same data.
    KDuLieuCot second;
    ASSERT_TRUE(norvikcad::VeMBKC(state, target, 0, 5, 0, d.db, Dam, second, nullptr));
    EXPECT_EQ(second, Cot);
    EXPECT_TRUE(Dam.empty());
}

// The storey's beam detail drawing from the beams of mode 4 with every group of the project shown: rebuilt with
// the drawing's defaults, arranged and renumbered, each beam drawn with its title, bars, callouts, section
// labels and cross-sections; drawn again as it is, the same figures; saved as DXF, the same figures read back.
TEST_F(SampleMBKC, BeamDetailDrawingOfTheStorey) {
    ASSERT_NO_FATAL_FAILURE(takeInBeams());
    ASSERT_EQ(Dam.size(), 7u);
    // The sample holds its basic groups, one per parent beam of its three floors; here every beam of the
    // storey is its own shown group.
    EXPECT_EQ(state.NhomDamBV.size(), 21u);
    state.NhomDamBV.clear();
    std::set<std::string> names;
    for (const Kdamlt& beam : Dam) {
        ASSERT_FALSE(beam.TenDam_Don.empty());
        names.insert(beam.TenDam_Don);
        KNhomDamBV g;
        g.Ten = beam.TenDam_Don;
        g.DaiDien = beam.TenDam_Don;
        g.DanhSachDam = {beam.TenDam_Don};
        state.NhomDamBV.push_back(g);
    }
    ASSERT_EQ(names.size(), Dam.size());
    for (KNhomDamBV& g : state.NhomDamBV)
        g.HienThi = true;

    cad::Document drawing;
    ASSERT_TRUE(norvikcad::VeLaiDam(state, cad::DrawingTarget(drawing), 1, 1, 1, Dam));
    for (const auto& m : messages.messages())
        ADD_FAILURE() << "message: " << m.caption << ": " << m.text;

    // Seven titles, each carrying its beam's index.
    const BeamFigures all = figuresOf(drawing);
    EXPECT_EQ(all.titles.size(), 7u);
    std::set<std::string> labels;
    for (int i = 0; i < drawing.count(); ++i) {
        const cad::Entity& e = drawing.item(i);
        if (const auto* t = e.as<cad::TextData>(); t && t->text.rfind("%%uDẦM ", 0) == 0)
            labels.insert(e.label);
    }
    EXPECT_EQ(labels, (std::set<std::string>{"0", "1", "2", "3", "4", "5", "6"}));

    std::map<std::string, int> ownCounts; // the beams drawn one by one
    for (std::size_t i = 0; i < Dam.size(); ++i) {
        const Kdamlt& beam = Dam[i];
        SCOPED_TRACE(beam.Ten);
        EXPECT_TRUE(beam.HienDam);
        EXPECT_GE(beam.sld, 1);
        // Arranged, and marked 1, 2, ... from 1 in every beam.
        ASSERT_FALSE(beam.ThepDuoi.empty());
        ASSERT_FALSE(beam.ThepTren.empty());
        ASSERT_FALSE(beam.ThDai.empty());
        const std::set<int> marks = marksOf(beam);
        ASSERT_FALSE(marks.empty());
        EXPECT_EQ(*marks.begin(), 1);
        EXPECT_EQ(*marks.rbegin(), static_cast<int>(marks.size()));
        // A non-empty section list numbered 1, 2, ... in order of first appearance.
        ASSERT_FALSE(beam.mcthep.empty());
        EXPECT_EQ(beam.smcthep, static_cast<int>(beam.mcthep.size()));
        ASSERT_EQ(beam.GhiTenMC.size(), 3 * static_cast<std::size_t>(beam.sonhip));
        int highest = 0;
        for (const KTenMC& m : beam.GhiTenMC) {
            EXPECT_GE(m.TenMC, 1);
            EXPECT_LE(m.TenMC, highest + 1);
            highest = std::max(highest, m.TenMC);
        }
        EXPECT_EQ(highest, beam.smcthep);
        for (std::size_t n = 0; n < beam.mcthep.size(); ++n)
            EXPECT_EQ(beam.mcthep[n].tenmc, std::to_string(n + 1));
        EXPECT_EQ(beam.ThongSoVe.TenMCBatDau, 1);

        // The beam drawn alone, as it now is: one title, bars, callouts with its marks, a pair of labels per
        // place and one titled cross-section per section number.
        LibraryState one = state;
        KArrDamLT alone = {beam};
        one.NhomDamBV.clear();
        KNhomDamBV g;
        g.Ten = beam.Ten;
        g.HienThi = true;
        g.DaiDien = beam.TenDam_Don;
        g.DanhSachDam = {beam.TenDam_Don};
        one.NhomDamBV.push_back(g);
        cad::Document own;
        ASSERT_TRUE(norvikcad::VeLaiDam(one, cad::DrawingTarget(own), 0, 0, 0, alone));
        const BeamFigures f = figuresOf(own);
        ASSERT_EQ(f.titles.size(), 1u);
        EXPECT_EQ(f.titles[0].rfind("%%uDẦM " + beam.Ten + " (SL: ", 0), 0u) << f.titles[0];
        EXPECT_GT(f.bars, 0);
        EXPECT_GT(f.markCircles, 0);
        ASSERT_FALSE(f.marks.empty());
        EXPECT_EQ(*f.marks.begin(), 1);
        for (int mark : f.marks)
            EXPECT_TRUE(marks.count(mark)) << mark;
        std::map<int, int> once;
        for (int n = 1; n <= beam.smcthep; ++n)
            once[n] = 1;
        EXPECT_EQ(f.sectionTitles, once);
        EXPECT_FALSE(f.sectionLabels.empty());
        for (const auto& [n, count] : f.sectionLabels) {
            EXPECT_TRUE(n >= 1 && n <= beam.smcthep) << n;
            EXPECT_EQ(count % 2, 0) << n; // below and above
        }
        EXPECT_GT(f.dots, 0);
        EXPECT_GT(f.dimensions, 0);
        for (const auto& [key, n] : dxfCounts(own))
            ownCounts[key] += n;
    }
    // The storey's drawing is its beams' drawings, one above the other.
    const std::map<std::string, int> counts = dxfCounts(drawing);
    EXPECT_EQ(ownCounts, counts);

    // Every height dimension of the cross-sections (drawn at twice their size) reads the real length it spans:
    // the layers' centres, the side-bar levels, the depth between the layers and the whole depth.
    std::map<std::string, int> heights;
    for (int i = 0; i < drawing.count(); ++i) {
        const auto* d = drawing.item(i).as<cad::DimensionData>();
        // (A dimension without a text of its own shows what it measures.)
        if (!d || drawing.item(i).layer != "Dimension" || d->p1.x != d->p2.x || d->textOverride.empty())
            continue;
        const std::string measured = formatNumber(roundHalfEven(std::abs(d->p2.y - d->p1.y) / 2, 0));
        EXPECT_EQ(d->textOverride, measured) << "at (" << d->p1.x << ", " << d->p1.y << ")";
        ++heights[d->textOverride];
    }
    EXPECT_GT(heights.size(), 2u);

    // No callout touches a break line: its texts, mark bubbles and leaders keep clear of the cut columns'
    // break symbols.
    double H = 0;
    for (int i = 0; i < drawing.count(); ++i)
        if (const auto* t = drawing.item(i).as<cad::TextData>(); t && drawing.item(i).layer == "Text")
            H = std::max(H, t->height);
    ASSERT_GT(H, 0);
    int breakLines = 0;
    for (int i = 0; i < drawing.count(); ++i)
        if (drawing.item(i).layer == "NetCat") ++breakLines;
    EXPECT_GT(breakLines, 0);
    for (const std::string& s : testing::textsNearLines(drawing, {"NetCat"}, 0.2))
        ADD_FAILURE() << s;
    for (const std::string& s : calloutsNearBreakLines(drawing, 0.2 * H))
        ADD_FAILURE() << s;

    // No callout of the sections or the elevations (leaders, shelves, mark bubbles on "Text") crosses a
    // dimension, an axis line or bubble or a break line, or runs into a text not its own. Leaders from bars
    // cross the outlines and stirrups they start inside, as they must.
    for (const std::string& s : testing::calloutCrossings(drawing, {"Text"}, {"Dimension", "Axis", "NetCat"}))
        ADD_FAILURE() << s;
    // Nor does a mark bubble (on "Axis") run into a text not its own, and no two texts overlap.
    for (const std::string& s : testing::calloutCrossings(drawing, {"Axis"}, {}))
        ADD_FAILURE() << s;
    for (const std::string& s : testing::overlappingTexts(drawing))
        ADD_FAILURE() << s;
    // No value of a dimension is written across its own ticks: one too long for its span stands beside it.
    for (const std::string& s : testing::dimensionTextsOverOwnTicks(drawing, 0.1 * H))
        ADD_FAILURE() << s;
#ifdef KP_WITH_RENDER
    if (const char* grab = std::getenv("KP_GRAB_DIR")) {
        int argc = 1;
        char name[] = "test";
        char* argv[] = {name, nullptr};
        const std::unique_ptr<QGuiApplication> app(QGuiApplication::instance() ? nullptr
                                                                               : new QGuiApplication(argc, argv));
        cad::QtTextMetrics metrics;
        drawing.setTextMetrics(&metrics);
        cad::savePng(drawing, QString::fromUtf8(grab) + "/sample_beams.png",
                     cad::fittedViewport(drawing, QSizeF(6000, 6000)));
        drawing.setTextMetrics(nullptr);
    }
#endif

    // Drawn again as it is: the same figures.
    const int total = drawing.count();
    ASSERT_TRUE(norvikcad::VeLaiDam(state, cad::DrawingTarget(drawing), 0, 0, 0, Dam));
    EXPECT_EQ(drawing.count(), total);
    EXPECT_EQ(dxfCounts(drawing), counts);
    EXPECT_TRUE(messages.messages().empty());

    // Saved as DXF and read back by another reader: the same figures per layer and kind, sound numbers. Every
    // entity gets a label, so that the reader lists its geometry.
    for (int i = 0; i < drawing.count(); ++i)
        if (drawing.item(i).label.empty())
            drawing.item(i).label = "e" + std::to_string(i);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kp_sample_beams_" + std::to_string(getpid()) + ".dxf")).string();
    ASSERT_TRUE(cad::saveDxf(drawing, path).ok);
    auto v = kp::test::readDxfBack(path);
    std::filesystem::remove(path);
    const std::string& read = v["#output"];
    ASSERT_EQ(v["#status"], "0") << read.substr(0, 2000);
    EXPECT_EQ(v["audit.errors"], "0") << read.substr(0, 2000);
    std::map<std::string, int> readCounts;
    for (const auto& [key, value] : v)
        if (key.rfind("count.", 0) == 0)
            readCounts[key] = std::stoi(value);
    EXPECT_GT(readCounts["count.Steel.CIRCLE"], 0);
    EXPECT_GT(readCounts["count.Steel.HATCH"], 0);
    EXPECT_EQ(readCounts, counts);
    for (const Kdamlt& beam : Dam)
        EXPECT_NE(read.find("\t%%uDẦM " + beam.Ten + " (SL: "), std::string::npos) << beam.Ten;
    EXPECT_NE(read.find("\t%%u1-1\n"), std::string::npos);
    EXPECT_EQ(read.find("nan"), std::string::npos);
    EXPECT_EQ(read.find("inf"), std::string::npos);
}

} // namespace
} // namespace kp::drawing
