/*
 * Exercises the run-data reader DocSoLieuChay and the unit-factor function TinhHeSoDonVi. The
 * fixture's definitions() call sets up the tables and the units, a test may then delete rows, and
 * DocSoLieuChay fills a RunContext from the connection. The checks read that context directly or
 * through the Tim... lookups, which return an index or -1. The failure cases pin down how much is
 * still read once one table is empty.
 */
#include "analysis/solver/RunDataIntake.h"

#include "IntakeFixture.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

namespace {

using namespace kp::solver;

constexpr double factorTol = 1e-12;

// Mixed spellings such as "KN", "MM" and "M" must be accepted. For KN and cm the factors are force
// 1/9.8, length 0.01, area 0.0001 and stress about 1020.4, whose size is why that check has the
// wider tolerance.
TEST(TinhHeSoDonVi, FactorsToTonnesAndMetres) {
    struct Case {
        const char* force;
        const char* length;
        double luc, dai;
    };
    const std::vector<Case> cases = {
        {"Ton", "m", 1, 1},          {"KN", "cm", 1 / 9.8, 0.01}, {"kgf", "MM", 0.001, 0.001},
        {"N", "M", 1 / 9800.0, 1},
    };
    for (const Case& c : cases) {
        KHeSoDonVi hs;
        ASSERT_TRUE(TinhHeSoDonVi(c.force, c.length, "Ton", hs, "m")) << c.force << c.length;
        EXPECT_NEAR(hs.HeSoLuc, c.luc, factorTol);
        EXPECT_NEAR(hs.HeSoDai, c.dai, factorTol);
        EXPECT_NEAR(hs.HeSoMm, 1000 * c.dai, factorTol);
        EXPECT_NEAR(hs.HeSoMoMen, c.luc * c.dai, factorTol);
        EXPECT_NEAR(hs.HeSoDienTich, c.dai * c.dai, factorTol);
        EXPECT_NEAR(hs.HeSoUngSuat, c.luc / (c.dai * c.dai), 1e-6);
    }
    // The value 7 is a marker: a refused unit must return false and leave the caller's factors as
    // they were.
    KHeSoDonVi kept;
    kept.HeSoDai = 7;
    EXPECT_FALSE(TinhHeSoDonVi("Ton", "inch", "Ton", kept, "m"));
    EXPECT_EQ(kept.HeSoDai, 7);
}

class RunData : public IntakeDatabase {
protected:
    RunContext run;
    // Declared before scoped, which is built from it; members are destroyed in reverse order, so
    // the notifier outlives the scope that refers to it.
    ui::RecordingNotifier notes;
    ui::ScopedNotifier scoped{notes};
};

TEST_F(RunData, ReadsLoadCasesDefinitionsAndUnits) {
    definitions("kN", "cm");
    ASSERT_TRUE(DocSoLieuChay(*conn, run));
    EXPECT_EQ(run.KetNoiChay, conn.get());
    EXPECT_NEAR(run.HeSoDonViChay.HeSoLuc, 1 / 9.8, factorTol);
    EXPECT_NEAR(run.HeSoDonViChay.HeSoDai, 0.01, factorTol);
    EXPECT_NEAR(run.HeSoDonViChay.HeSoMm, 10, factorTol);
    EXPECT_NEAR(run.HeSoDonViChay.HeSoDienTich, 0.0001, factorTol);

    ASSERT_EQ(run.loadCases.size(), 2u);
    EXPECT_EQ(run.loadCases[1].Chuoitentai, "HT1");
    EXPECT_EQ(run.loadCases[1].tentai, 2);
    EXPECT_EQ(run.loadCases[0].hstlbt, 1.1);
    EXPECT_EQ(run.loadCases[1].hs1, 0.9);
    // Load case names match whatever their case, and the result is a zero-based index.
    EXPECT_EQ(TimTruongHopTai(run, "tt"), 0);
    EXPECT_EQ(TimTruongHopTai(run, "Ht1"), 1);
    EXPECT_EQ(TimTruongHopTai(run, "GIO"), -1);

    ASSERT_EQ(run.materials.size(), 1u);
    EXPECT_EQ(run.materials[0].ten, "BTB20");
    EXPECT_EQ(run.materials[0].MacVL, "B20");
    // This has the shear modulus form E / (2(1 + v)) with v = 0.2, about 1104166.67.
    EXPECT_NEAR(run.materials[0].G, 2650000 * 0.5 / 1.2, 1e-6);
    EXPECT_EQ(run.materials[0].WGHT, 2.5);

    ASSERT_EQ(run.sections.size(), 3u);
    EXPECT_EQ(run.sections[0].ktd, KieuTietDienChuNhat);
    EXPECT_NEAR(run.sections[0].kthuoc[1], 0.22, factorTol);
    EXPECT_NEAR(run.sections[0].kthuoc[2], 0.50, factorTol);
    EXPECT_EQ(run.sections[1].ktd, KieuTietDienTron);
    EXPECT_NEAR(run.sections[1].kthuoc[1], 0.40, factorTol);
    EXPECT_EQ(run.sections[1].kthuoc[2], 0.0);
    EXPECT_EQ(TimTietDienThanh(run, "C40"), 1);
    // Unlike load cases, section names are matched with their case.
    EXPECT_EQ(TimTietDienThanh(run, "c40"), -1);
    EXPECT_EQ(TimVatLieu(run, "BTB20"), 0);

    ASSERT_EQ(run.designTypes.size(), 2u);
    const KSoLieuThietKeThanh& dam = run.designTypes[0];
    EXPECT_EQ(dam.TenTK, "DAM1");
    EXPECT_EQ(dam.Kieutk, KieuThietKeDam); // "DAM " is a beam
    EXPECT_EQ(dam.muyX, 1.0);              // empty value
    EXPECT_NEAR(dam.a, 0.04, factorTol);
    EXPECT_NEAR(dam.Muymin, 0.0005, factorTol);
    EXPECT_NEAR(dam.Dktd, 0.006, factorTol); // 6 mm
    EXPECT_EQ(dam.Sntd, 2);
    EXPECT_EQ(run.designTypes[1].Kieutk, KieuThietKeCot);
    EXPECT_EQ(run.designTypes[1].muyX, 0.5);
    EXPECT_EQ(run.designTypes[1].HSDKLV, 0.9);
    EXPECT_EQ(TimKieuThietKe(run, "COT1"), 1);
}

// The material table still has its rows here, so an empty list shows that load cases are read
// first and end the run.
TEST_F(RunData, NoLoadCaseStopsAtOnce) {
    definitions();
    conn->execute("DELETE FROM BangLoadCases");
    EXPECT_FALSE(DocSoLieuChay(*conn, run));
    EXPECT_TRUE(run.materials.empty());
}

// An empty material table makes the result false without cutting the reading short.
TEST_F(RunData, EmptyDefinitionTableFailsButTheOthersAreRead) {
    definitions();
    conn->execute("DELETE FROM VatLieuZRM");
    EXPECT_FALSE(DocSoLieuChay(*conn, run));
    EXPECT_EQ(run.sections.size(), 3u);
    EXPECT_EQ(run.designTypes.size(), 2u);
}

TEST_F(RunData, UnknownUnitFails) {
    definitions("Ton", "ft");
    EXPECT_FALSE(DocSoLieuChay(*conn, run));
}

} // namespace
