// The plan export's data modes on the sample building after a real design run: the storey at 3.9 m gives its
// seven beams with the areas of the design results (mode 4); the building gives its column data with every
// column arranged (mode 5), the same as built step by step and the same on a second call.

#include "DesignedSample.h"
#include "SampleBuilding.h"
#include "drawing/Norvikcad.h"
#include "drawing/columndata/ColumnData.h"
#include "platform/cad/model/DrawingTarget.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace kp::drawing {
namespace {

using testing::designedSample;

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

class SampleMBKC : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(designedSample().ok);
        norvikcad::StartDtDrawDll(state);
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

TEST_F(SampleMBKC, BeamModeGivesTheSevenBeamsWithTheDesignedAreas) {
    const auto& d = designedSample();
    const Model& m = d.tables.model;
    const int k = testing::storeyAt(d.tables, 3.9);
    ASSERT_GE(k, 0);
    ASSERT_TRUE(norvikcad::DocDuLieuTuZRM(state, m.MangThanh, m.MangNut, m.MangTam, m.DsTietDienSan, m.MangTrucX,
                                          m.MangTrucY, m.MangTang, m.DsTietDien, k, 1, d.tables.HS.HSmm, 250,
                                          d.tables.groups.DsNhomDam));
    ASSERT_TRUE(norvikcad::VeMBKC(state, target, static_cast<std::uint8_t>(k), 4, 1, d.db, Dam, Cot, &progress));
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

} // namespace
} // namespace kp::drawing
