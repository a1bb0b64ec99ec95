// The arrangement on the sample building after a real design run: the seven beams of the storey at 3.9 m,
// recognised by the library, with the required areas of their members' design results, arranged with the
// arrangement dialog's initial values. Every designed section is carried by the bars over it.

#include "tests/drawing/DesignedSample.h"

#include "drawing/Norvikcad.h"
#include "drawing/arrangement/BarArea.h"
#include "drawing/arrangement/BottomBars.h"
#include "drawing/arrangement/SectionHelpers.h"
#include "drawing/schedule/TaoBangThongKe.h"
#include "drawing/services/BeamRecognition.h"
#include "drawing/services/ThepDaiVung.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"
#include "tests/drawing/arrangement/ArrangementTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace kp::drawing {
namespace {

struct Areas {
    std::vector<double> top, bottom; // mm2
};

// "1.23-4.5-6" (cm2) to mm2.
std::vector<double> areasOf(const std::string& text) {
    std::vector<double> v;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, '-'))
        if (!part.empty())
            v.push_back(std::stod(part) * 100);
    return v;
}

// The required areas of the designed sample's beams by member name (BangThep.ID); empty when the sample could
// not be designed.
const std::map<int, Areas>& sampleAreas() {
    static const std::map<int, Areas> areas = [] {
        std::map<int, Areas> out;
        const testing::DesignedSample& d = testing::designedSample();
        if (!d.ok)
            return out;
        auto c = db::Connection::open(d.db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(c->handle(),
                           "SELECT ID, Fadamt, fadamd FROM BangThep WHERE Fadamt IS NOT NULL AND fadamd IS NOT NULL",
                           -1, &st, nullptr);
        while (st != nullptr && sqlite3_step(st) == SQLITE_ROW) {
            const auto text = [&](int i) {
                const unsigned char* t = sqlite3_column_text(st, i);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            out[sqlite3_column_int(st, 0)] = {areasOf(text(1)), areasOf(text(2))};
        }
        sqlite3_finalize(st);
        return out;
    }();
    return areas;
}

class SampleBeams : public ::testing::Test {
protected:
    void SetUp() override {
        const testing::DesignedSample& d = testing::designedSample();
        ASSERT_TRUE(d.ok) << "the sample building could not be designed";
        const std::map<int, Areas>& areas = sampleAreas();
        ASSERT_FALSE(areas.empty()) << "the designed sample has no beam areas";
        const Model& m = d.tables.model;
        int k = -1;
        for (std::size_t i = 0; i < m.MangTang.size(); ++i)
            if (std::abs(m.MangTang[i].ToaDo - 3.9) < 1e-6)
                k = static_cast<int>(i);
        ASSERT_GE(k, 0);
        norvikcad::StartDtDrawDll(state);
        ASSERT_TRUE(norvikcad::DocDuLieuTuZRM(state, m.MangThanh, m.MangNut, m.MangTam, m.DsTietDienSan, m.MangTrucX,
                                              m.MangTrucY, m.MangTang, m.DsTietDien, k, 1, d.tables.HS.HSmm, 250,
                                              d.tables.groups.DsNhomDam));
        NhanDangDamLienTuc(state);
        ASSERT_EQ(state.DamLTVe.size(), 7u);
        // Each span's required areas: its member's design results (one plan span per beam span here).
        const auto& planSpans = state.CacMatBangKetCau.MBKC[0].CacNhipDam.CacNhipDamSan;
        double largestTop = 0, largestBottom = 0;
        for (Kdamlt& beam : state.DamLTVe) {
            beam.ThongSoThietKe = beamDialogDefaults();
            for (KNhip& span : beam.Nhip) {
                ASSERT_EQ(span.STTGoc.size(), 1u);
                const int member = planSpans.at(static_cast<std::size_t>(span.STTGoc[0])).STTGoc;
                const int id = m.MangThanh.at(static_cast<std::size_t>(member - 1)).Ten;
                const auto found = areas.find(id);
                ASSERT_NE(found, areas.end()) << "member " << id;
                span.DTThepMCTren = found->second.top;
                span.DTThepMCDuoi = found->second.bottom;
                ASSERT_EQ(span.DTThepMCTren.size(), 3u);
                ASSERT_EQ(span.DTThepMCDuoi.size(), 3u);
                for (double a : span.DTThepMCTren)
                    largestTop = std::max(largestTop, a);
                for (double a : span.DTThepMCDuoi)
                    largestBottom = std::max(largestBottom, a);
            }
        }
        // The design run gave the floor beams real steel (a few cm2 at least).
        EXPECT_GT(largestTop, 100);
        EXPECT_GT(largestBottom, 100);
    }

    LibraryState state;
    ui::RecordingNotifier messages;
    ui::ScopedNotifier guard{messages};
};

TEST_F(SampleBeams, BottomBarsCarryEveryDesignedSection) {
    KhoiTaoMangDKThep(state);
    state.SoThanhMotLop = 3;
    for (Kdamlt& beam : state.DamLTVe) {
        SCOPED_TRACE(beam.Ten);
        BoTriThepDuoi(state, 20, 16, 28, 0, beam);
        EXPECT_EQ(beam.sthepDuoi, static_cast<int>(beam.ThepDuoi.size()));
        for (const KThepDC& b : beam.ThepDuoi) {
            EXPECT_GE(b.TDThep[1].TTNhip, 1);
            EXPECT_NE(b.ktt, 0);
        }
        for (std::size_t s = 0; s < beam.Nhip.size(); ++s) {
            const KNhip& n = beam.Nhip[s];
            double largest = 0;
            for (double a : n.DTThepMCDuoi)
                largest = std::max(largest, a);
            if (n.MatCatThepNhip_ThepDuoi[1].ThieuThep)
                continue;
            for (double x : {0.0, n.ChieuDaiNhip / 2, n.ChieuDaiNhip})
                EXPECT_GE(barsCarriedAt(beam.ThepDuoi, static_cast<int>(s) + 1, x) + 1e-6, largest) << s << " " << x;
        }
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SampleBeams, WholeArrangementCarriesEveryDesignedSection) {
    for (Kdamlt& beam : state.DamLTVe) {
        SCOPED_TRACE(beam.Ten);
        const std::vector<Kgoi> supports = beam.Goi;
        norvikcad::TuDongBoTriThepDam(state, beam);
        ASSERT_FALSE(state.LoiBoTriThep);
        EXPECT_EQ(beam.Goi, supports);
        EXPECT_EQ(beam.sthepTren, static_cast<int>(beam.ThepTren.size()));
        EXPECT_EQ(beam.sthepDuoi, static_cast<int>(beam.ThepDuoi.size()));
        EXPECT_EQ(beam.sthepdai, static_cast<int>(beam.ThDai.size()));
        // The top bars end in the end supports with legs.
        ASSERT_FALSE(beam.ThepTren.empty());
        EXPECT_TRUE(beam.ThepTren[0].ktt == 4);
        EXPECT_EQ(beam.ThepTren[0].TDThep[1].TTNhip, beam.sonhip);
        for (const auto* list : {&beam.ThepTren, &beam.ThepDuoi})
            for (const KThepDC& b : *list) {
                EXPECT_GE(b.TDThep[1].TTNhip, 1);
                EXPECT_NE(b.ktt, 0);
            }
        std::vector<int> zones(beam.Nhip.size(), 0);
        for (const KThDaiMC& z : beam.ThDai)
            ++zones.at(static_cast<std::size_t>(z.TDThep[0].TTNhip - 1));
        for (int count : zones)
            EXPECT_GE(count, 1);
        for (std::size_t s = 0; s < beam.Nhip.size(); ++s) {
            const KNhip& n = beam.Nhip[s];
            const double xs[3] = {0, n.ChieuDaiNhip / 2, n.ChieuDaiNhip};
            for (int i = 0; i < 3; ++i) {
                const auto at = static_cast<std::size_t>(i);
                if (!n.MatCatThepNhip_ThepTren[at].ThieuThep) {
                    EXPECT_GE(barsCarriedAt(beam.ThepTren, static_cast<int>(s) + 1, xs[i]) + 1e-6, n.DTThepMCTren[at])
                        << "top, span " << s + 1 << " section " << i;
                }
                if (!n.MatCatThepNhip_ThepDuoi[at].ThieuThep) {
                    EXPECT_GE(barsCarriedAt(beam.ThepDuoi, static_cast<int>(s) + 1, xs[i]) + 1e-6, n.DTThepMCDuoi[at])
                        << "bottom, span " << s + 1 << " section " << i;
                }
            }
        }
    }
    EXPECT_TRUE(messages.messages().empty());
}

// The beam detail drawing of the storey: every beam shown as its own group, rebuilt with the drawing's
// defaults, arranged and renumbered, then drawn one above the other; drawing it again as it is gives the same
// figures.
TEST_F(SampleBeams, DrawnAfterRebuildArrangementAndNumbering) {
    KArrDamLT beams = state.DamLTVe;
    state.NhomDamBV.clear();
    for (const Kdamlt& beam : beams) {
        KNhomDamBV g;
        g.Ten = beam.Ten;
        g.HienThi = true;
        g.DaiDien = beam.TenDam_Don;
        g.DanhSachDam = {beam.TenDam_Don};
        state.NhomDamBV.push_back(g);
    }
    cad::Document doc;
    ASSERT_TRUE(norvikcad::VeLaiDam(state, cad::DrawingTarget(doc), 1, 1, 1, beams));
    EXPECT_TRUE(messages.messages().empty());
    int titles = 0;
    for (int i = 0; i < doc.count(); ++i)
        if (doc.item(i).layer == "TextID" && std::get<cad::TextData>(doc.item(i).data).text.rfind("%%uDẦM ", 0) == 0)
            ++titles;
    EXPECT_EQ(titles, 7);
    std::map<std::string, int> sections; // section name -> entries of that name over all beams
    for (const Kdamlt& beam : beams) {
        SCOPED_TRACE(beam.Ten);
        EXPECT_TRUE(beam.HienDam);
        ASSERT_FALSE(beam.ThepTren.empty());
        ASSERT_FALSE(beam.ThepDuoi.empty());
        EXPECT_EQ(beam.ThepDuoi[0].SH, 1); // marks from 1 in every beam
        // Its section list: numbers in order of first appearance, one entry per number.
        ASSERT_FALSE(beam.mcthep.empty());
        EXPECT_EQ(beam.smcthep, static_cast<int>(beam.mcthep.size()));
        EXPECT_EQ(beam.GhiTenMC.size(), 3 * static_cast<std::size_t>(beam.sonhip));
        int highest = beam.GhiTenMC.empty() ? 0 : beam.GhiTenMC.front().TenMC - 1;
        for (const KTenMC& m : beam.GhiTenMC) {
            EXPECT_LE(m.TenMC, highest + 1);
            highest = std::max(highest, m.TenMC);
        }
        for (const KMCThep& m : beam.mcthep) ++sections[m.tenmc];
    }
    // One titled cross-section per entry, with its bar dots and dimensions.
    std::map<std::string, int> drawn;
    int dots = 0, dimensions = 0;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (const auto* t = e.as<cad::TextData>(); t && e.layer == "Text" && t->text.rfind("%%u", 0) == 0)
            ++drawn[t->text.substr(3, t->text.find('-') - 3)];
        if (e.layer == "Steel" && e.as<cad::CircleData>() && e.fill.style == cad::FillStyle::Solid) ++dots;
        if (e.layer == "Dimension") ++dimensions;
    }
    EXPECT_EQ(drawn, sections);
    EXPECT_GT(dots, 0);
    EXPECT_GT(dimensions, 0);
    const int count = doc.count();
    ASSERT_TRUE(norvikcad::VeLaiDam(state, cad::DrawingTarget(doc), 0, 0, 0, beams));
    EXPECT_EQ(doc.count(), count);
}

// The schedule lists what the drawing shows: each arranged beam drawn as the representative of a group of
// three is scheduled with that count, its stirrups (zones and hangers) number as many as the vertical stirrup
// lines of its elevation, and each zone's callout counts the stirrups the schedule lists for it.
TEST_F(SampleBeams, ScheduleCountsTheDrawnStirrupsAndGroup) {
    for (Kdamlt& beam : state.DamLTVe)
        norvikcad::TuDongBoTriThepDam(state, beam);
    ASSERT_FALSE(state.LoiBoTriThep);
    const KArrDamLT arranged = state.DamLTVe;
    for (const Kdamlt& one : arranged) {
        SCOPED_TRACE(one.Ten);
        KNhomDamBV g;
        g.Ten = one.Ten;
        g.HienThi = true;
        g.DaiDien = one.TenDam_Don;
        g.DanhSachDam = {"X1", one.TenDam_Don, "X2"};
        state.NhomDamBV = {g};
        KArrDamLT beams = arranged;
        cad::Document doc;
        ASSERT_TRUE(norvikcad::VeLaiDam(state, cad::DrawingTarget(doc), 0, 0, 0, beams));
        const auto drawn = std::find_if(beams.begin(), beams.end(), [](const Kdamlt& b) { return b.HienDam; });
        ASSERT_NE(drawn, beams.end());
        EXPECT_EQ(drawn->sld, 3);

        // Vertical stirrup lines of the elevation (the cross-sections stand right of the last support).
        double length = 0;
        for (const KNhip& n : drawn->Nhip)
            length += n.ChieuDaiNhip;
        int lines = 0;
        std::vector<std::string> callouts;
        for (int i = 0; i < doc.count(); ++i) {
            const cad::Entity& e = doc.item(i);
            if (const auto* l = e.as<cad::LineData>();
                l && e.layer == "Steel" && l->start.x == l->end.x && l->start.x <= length + 1e-6)
                ++lines;
            if (const auto* d = e.as<cad::DimensionData>(); d && d->textOverride.find("%%C") != std::string::npos)
                callouts.push_back(d->textOverride);
            if (const auto* t = e.as<cad::TextData>();
                t && t->text.rfind("(", 0) == 0 && t->text.find("%%C") != std::string::npos)
                callouts.push_back(t->text);
        }
        const KBangThongKe table = TaoBangThongKeDam({{*drawn}}, 30);
        ASSERT_EQ(table.ArrCauKien.size(), 1u);
        EXPECT_EQ(table.ArrCauKien[0].SoluongCK, 3);
        int scheduled = 0;
        for (const KThanhThep& r : table.ArrCauKien[0].ArrThanhThep)
            if (r.KTT == 13)
                scheduled += r.SoThanh;
        EXPECT_GT(lines, 0);
        EXPECT_EQ(scheduled, lines);

        // Every zone's callout carries the count the schedule takes from it.
        const std::vector<std::vector<double>> stirrups = ViTriThepDaiDam(*drawn);
        ASSERT_EQ(stirrups.size(), drawn->ThDai.size());
        ASSERT_EQ(callouts.size(), drawn->ThDai.size());
        for (std::size_t z = 0; z < callouts.size(); ++z) {
            const std::string count = "(" + std::to_string(stirrups[z].size()) + "%%C";
            EXPECT_NE(callouts[z].find(count), std::string::npos) << callouts[z] << " zone " << z;
        }
    }
}

} // namespace
} // namespace kp::drawing
