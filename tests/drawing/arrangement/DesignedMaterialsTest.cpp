// The anchorage of the bottom bars on the sample building designed with the concrete and steel of each case:
// the design strengths reach the spans of the storey at 3.9 m through the plan export's beam mode (the
// material tables of the working database, by the project's code), and the arrangement's driver anchors every
// bottom bar of 16 mm in the 300 mm columns by them, checked against the anchorage formula worked by hand.

#include "tests/drawing/DesignedSample.h"

#include "drawing/Norvikcad.h"
#include "drawing/arrangement/BeamArrangement.h"
#include "platform/cad/model/DrawingTarget.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"
#include "tests/drawing/arrangement/ArrangementTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace kp::drawing {
namespace {

struct MaterialCase {
    std::string name;
    std::string code;     // the project's beam code
    std::string grade;    // the members' concrete grade or class
    double RnTm2, RkTm2;  // its strengths in the material table, T/m2
    double E;             // its modulus, T/m2
    double Rb, Rs;        // the design strengths the spans must carry, MPa (working-condition factor 1)
    double tension16;     // lan of a 16 mm bar in tension worked by hand, mm
    double compression16; // and in compression
    // With the wind combinations the design asks bottom steel at the end supports (tension there); with the
    // gravity ones alone it asks none (compression).
    bool wind;
};

class DesignedMaterials : public ::testing::TestWithParam<MaterialCase> {};

TEST_P(DesignedMaterials, BottomBarsOf16AnchorInThe300ColumnsByTheMembersOwnStrengths) {
    const MaterialCase& c = GetParam();
    // The formula by hand: lan = (omega Rs / Rb + dLambda) d, omega 0.7 / 0.5, dLambda 11 / 8.
    EXPECT_NEAR((0.7 * c.Rs / c.Rb + 11) * 16, c.tension16, 0.05);
    EXPECT_NEAR((0.5 * c.Rs / c.Rb + 8) * 16, c.compression16, 0.05);

    testing::DesignedSample sample;
    ASSERT_TRUE(testing::openDesignedSample(
        sample,
        [&](db::Connection& w) {
            w.execute("UPDATE ProjInfors SET TCTKDam = ?, TCTKCot = ?", {c.code, c.code});
            w.execute("UPDATE VatLieuZRM SET Loaivatlieu = ?, Rn = ?, Rk = ?, E = ?", {c.grade, c.RnTm2, c.RkTm2, c.E});
            // The least steel ratio at 0.05 %, so that a support whose design asks no bottom steel holds no more
            // than the drawing's own constructive minimum and its bars count as in compression.
            w.execute("UPDATE BangSLTK SET TDoc = 'AII', HSDKLV = 1, Muymin = 0.05");
            if (!c.wind)
                w.execute("UPDATE BangSLTHop SET chon = 0 WHERE thanhphan LIKE '%[G%'");
        }))
        << "the sample could not be designed with " << c.name;

    const Model& m = sample.tables.model;
    int k = -1;
    for (std::size_t i = 0; i < m.MangTang.size(); ++i)
        if (std::abs(m.MangTang[i].ToaDo - 3.9) < 1e-6)
            k = static_cast<int>(i);
    ASSERT_GE(k, 0);
    LibraryState state;
    ui::RecordingNotifier messages;
    ui::ScopedNotifier guard{messages};
    ui::RecordingProgress progress;
    norvikcad::StartDtDrawDll(state);
    ASSERT_TRUE(norvikcad::DocDuLieuTuZRM(state, m.MangThanh, m.MangNut, m.MangTam, m.DsTietDienSan, m.MangTrucX,
                                          m.MangTrucY, m.MangTang, m.DsTietDien, k, 1, sample.tables.HS.HSmm, 250,
                                          sample.tables.groups.DsNhomDam));
    cad::Document doc;
    cad::DrawingTarget target{doc};
    KArrDamLT Dam;
    KDuLieuCot Cot;
    ASSERT_TRUE(norvikcad::VeMBKC(state, target, static_cast<std::uint8_t>(k), 4, 1, sample.db, Dam, Cot, &progress));
    ASSERT_EQ(Dam.size(), 7u);

    int tension = 0, compression = 0;
    for (Kdamlt& beam : Dam) {
        SCOPED_TRACE(beam.Ten);
        for (const KNhip& span : beam.Nhip) {
            EXPECT_NEAR(span.RbTK, c.Rb, 1e-4);
            EXPECT_NEAR(span.RsTK, c.Rs, 1e-4);
        }
        beam.ThongSoThietKe = beamDialogDefaults();
        beam.ThongSoThietKe.DKThepMin = 16;
        beam.ThongSoThietKe.DKThepMax = 16;
        TuDongBoTriThepDam(state, beam);
        // Whether the design asks bottom steel at a support beyond the 0.05 % b h every section holds.
        const auto tensionAt = [](const KNhip& span, bool atStart) {
            const double A = atStart ? span.DTThepMCDuoi.front() : span.DTThepMCDuoi.back();
            return A > 0.0005 * span.LoaiTietDien.Rong * span.LoaiTietDien.Cao + 0.5;
        };
        for (const KThepDC& b : beam.ThepDuoi) {
            if (b.DK != 16)
                continue;
            const double inset = b.Lop * beam.LopBVDam;
            const std::size_t first = static_cast<std::size_t>(b.TDThep[0].TTNhip) - 1;
            const std::size_t last = static_cast<std::size_t>(b.TDThep[1].TTNhip) - 1;
            const struct {
                const Kgoi& support;
                const KNhip& span;
                bool atStart;
                double leg;
            } ends[] = {{beam.Goi.at(first), beam.Nhip.at(first), true, b.lneo[0]},
                        {beam.Goi.at(last + 1), beam.Nhip.at(last), false, b.lneo[1]}};
            for (const auto& e : ends) {
                if (std::abs(e.support.bgt - 300) > 1e-6)
                    continue;
                const bool t = tensionAt(e.span, e.atStart);
                (t ? tension : compression) += 1;
                const double lan = t ? c.tension16 : c.compression16;
                const double straight = 300 - inset;
                SCOPED_TRACE(std::string(t ? "tension" : "compression") + " layer " + std::to_string(b.Lop));
                // Straight to the cover at the far face, then bent up by the rest, never less than 10 d.
                EXPECT_GE(straight + e.leg, lan - 1e-6);
                EXPECT_EQ(e.leg, std::max(160.0, std::ceil(lan - straight)));
            }
        }
    }
    // The sample's wind reverses the moments at the end supports: their bottom bars are in tension; the gravity
    // loads alone leave them in compression.
    EXPECT_GT(c.wind ? tension : compression, 0);
    EXPECT_EQ(c.wind ? compression : tension, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, DesignedMaterials,
    ::testing::Values(
        // TCVN 5574-91, grade 200 (Rn 90 kG/cm2) and AII (2800 kG/cm2): 32.8 d and 23.6 d.
        MaterialCase{"M200_AII_tension", "TCVN 5574-91", "200", 900, 75, 2400000, 9, 280, 524.44, 376.89, true},
        MaterialCase{"M200_AII_compression", "TCVN 5574-91", "200", 900, 75, 2400000, 9, 280, 524.44, 376.89, false},
        // TCVN 356-2005, B20 (Rb 11.5 MPa) and AII (280 MPa): 28.0 d and 20.2 d.
        MaterialCase{"B20_AII_tension", "TCVN 356-2005", "B20", 1150, 90, 2700000, 11.5, 280, 448.70, 322.78, true},
        MaterialCase{"B20_AII_compression", "TCVN 356-2005", "B20", 1150, 90, 2700000, 11.5, 280, 448.70, 322.78,
                     false}),
    [](const ::testing::TestParamInfo<MaterialCase>& i) { return i.param.name; });

} // namespace
} // namespace kp::drawing
