// The design run's data intake and its helpers: combinations, project information, stirrup diameters,
// material records, ξR and α0.

#include "RunTestDatabase.h"

#include "analysis/design/RunIntake.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace kp::design::test {
namespace {

class RunIntake : public RunTestDatabase {
protected:
    bool intake() {
        ui::ScopedNotifier scoped(notifier);
        state.workingDatabase = dbPath;
        state.projectFile = projectPath;
        return DocSoLieuCongTrinh(state);
    }
    ui::RecordingNotifier notifier;
    RunState state;
};

TEST_F(RunIntake, ReadsSelectedCombinationsInTableOrder) {
    everything();
    ASSERT_TRUE(intake()) << notifier.messages().front().text;
    ASSERT_EQ(state.combinationCount(), 4);
    EXPECT_EQ(state.combinations[1].chnt, "TH1");
    EXPECT_EQ(state.combinations[3].chnt, "TH3");
    ASSERT_EQ(state.combinations[3].dstai.size(), 2u);
    EXPECT_EQ(state.combinations[3].dstai[1].tht, 2);
    EXPECT_DOUBLE_EQ(state.combinations[3].dstai[1].hsth, -0.9);
    EXPECT_EQ(state.combinations[4].stht, 3);
    EXPECT_TRUE(state.combinations[4].dstai[1].kcds);
    EXPECT_TRUE(notifier.messages().empty());
    ASSERT_TRUE(state.connection);
    EXPECT_EQ(state.context.KetNoiChay, state.connection.get());
    // The run's connection is shared with the thread that writes the report tables: the engine serializes it.
    EXPECT_NE(sqlite3_db_mutex(state.connection->handle()), nullptr);
}

TEST_F(RunIntake, BuildsItsOwnProjectObject) {
    everything();
    ASSERT_TRUE(intake());
    EXPECT_EQ(state.project.TenCT, "Nhà thử");
    EXPECT_EQ(state.project.TCTK.Dam, "TCVN 356-2005");
    EXPECT_EQ(state.project.TCTK.ToHop, "TCVN 2737-95");
    // Counts from the tables (ProjInfors holds stale ones): 3 members, 5 combinations with the one not
    // chosen, the template's 2 design types.
    EXPECT_EQ(state.project.SoThanh, 3);
    EXPECT_EQ(state.project.SoToHop, 5);
    EXPECT_EQ(state.project.SoKieuTK, 2);
    EXPECT_TRUE(state.project.Flag.SLTH);
    EXPECT_TRUE(state.project.Flag.SLLTK);
    EXPECT_FALSE(state.project.Flag.FlgDaChayTH);
}

// The stirrup diameter is stored in mm (6 in the template's design types) and held in m.
TEST_F(RunIntake, StirrupDiameterIsMillimetresWhateverTheUnits) {
    const struct {
        const char* length;
        double perMetre;
    } units[] = {{"m", 1}, {"Cm", 100}, {"Mm", 1000}};
    for (const auto& [length, perMetre] : units) {
        SCOPED_TRACE(length);
        conn->execute("DELETE FROM ProjInfors");
        conn->execute("DELETE FROM BangLoadCases");
        conn->execute("DELETE FROM BangSLTHop");
        conn->execute("DELETE FROM VatLieuZRM");
        conn->execute("DELETE FROM BangTietDienZRM");
        conn->execute("DELETE FROM Joints");
        conn->execute("DELETE FROM Frames");
        conn->execute("DELETE FROM DieuKienBien");
        everything();
        conn->execute("UPDATE ProjInfors SET DVMoiDai = ?", {length});
        // The sections keep their size in the project's unit.
        conn->execute("UPDATE BangTietDienZRM SET Chieurong = Chieurong * ?, Chieucao = Chieucao * ?",
                      {perMetre, perMetre});
        state = RunState{};
        ASSERT_TRUE(intake());
        ASSERT_EQ(state.context.designTypes.size(), 2u);
        EXPECT_DOUBLE_EQ(state.context.designTypes[0].Dktd, 0.006);
        EXPECT_DOUBLE_EQ(state.context.designTypes[1].Dktd, 0.006);
    }
}

TEST_F(RunIntake, MissingDefinitionsAreNamed) {
    projectRow();
    loadCases();
    combinations();
    EXPECT_FALSE(intake());
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_NE(notifier.messages().front().text.find("vật liệu"), std::string::npos);
    EXPECT_EQ(notifier.messages().front().caption, "Thông báo");
}

// A design type whose distance from the faces to the bar centres reaches half the smaller side of a section
// that members use (the radius of a round one) leaves no lever arm: the run is refused before it starts,
// naming the section, the design type and both lengths in cm. The portal's sections: columns C30x30 with
// COT1, beam D30x50 with DAM1.
TEST_F(RunIntake, BarCentresAtHalfTheSmallerSideOfAUsedSectionAreRefused) {
    struct Case {
        const char* what;
        std::vector<const char*> sql;
        const char* refusal; // nullptr: accepted
    };
    const Case cases[] = {
        {"column, just under half", {"UPDATE BangSLTK SET Kctt = 14.9 WHERE TenTK = 'COT1'"}, nullptr},
        {"column, half",
         {"UPDATE BangSLTK SET Kctt = 15 WHERE TenTK = 'COT1'"},
         "Tiết diện \"C30x30\": khoảng cách từ tâm cốt thép đến mép của kiểu thiết kế \"COT1\" (15 cm) không nhỏ "
         "hơn một nửa cạnh nhỏ của tiết diện (30 cm). Vui lòng kiểm tra lại!"},
        {"beam, half its width",
         {"UPDATE BangSLTK SET Kctt = 16 WHERE TenTK = 'DAM1'"},
         "Tiết diện \"D30x50\": khoảng cách từ tâm cốt thép đến mép của kiểu thiết kế \"DAM1\" (16 cm) không nhỏ "
         "hơn một nửa cạnh nhỏ của tiết diện (30 cm). Vui lòng kiểm tra lại!"},
        {"sides in mm",
         {"UPDATE ProjInfors SET DVMoiDai = 'mm'",
          "UPDATE BangTietDienZRM SET Chieurong = Chieurong * 1000, Chieucao = Chieucao * 1000",
          "UPDATE BangSLTK SET Kctt = 15 WHERE TenTK = 'COT1'"},
         "Tiết diện \"C30x30\": khoảng cách từ tâm cốt thép đến mép của kiểu thiết kế \"COT1\" (15 cm) không nhỏ "
         "hơn một nửa cạnh nhỏ của tiết diện (30 cm). Vui lòng kiểm tra lại!"},
        {"round column, its radius",
         {"INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, Chieucao) "
          "VALUES ('T40', 1, 'BTB20', 'COT1', 0, 0.4)",
          "UPDATE Frames SET SECTION = 'T40' WHERE ID = 1", "UPDATE BangSLTK SET Kctt = 20 WHERE TenTK = 'COT1'"},
         "Tiết diện \"T40\": khoảng cách từ tâm cốt thép đến mép của kiểu thiết kế \"COT1\" (20 cm) không nhỏ "
         "hơn bán kính của tiết diện (20 cm). Vui lòng kiểm tra lại!"},
        {"a section no member uses",
         {"INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, Chieucao) "
          "VALUES ('C10x10', 0, 'BTB20', 'COT1', 0.1, 0.1)"},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* table : {"ProjInfors", "BangLoadCases", "BangSLTHop", "VatLieuZRM", "BangTietDienZRM",
                                  "Joints", "Frames", "DieuKienBien"})
            conn->execute(std::string("DELETE FROM ") + table);
        conn->execute("UPDATE BangSLTK SET Kctt = 4");
        everything();
        for (const char* sql : c.sql) conn->execute(sql);
        notifier.clear();
        state = RunState{};
        if (c.refusal == nullptr) {
            EXPECT_TRUE(intake());
            EXPECT_TRUE(notifier.messages().empty());
            continue;
        }
        EXPECT_FALSE(intake());
        ASSERT_EQ(notifier.messages().size(), 1u);
        EXPECT_EQ(notifier.messages().front().text, c.refusal);
        EXPECT_EQ(notifier.messages().front().caption, "Thông báo");
    }
}

// A design type that members use, holding a number no design can use (a project saved by an older version,
// or written by another program, may hold any), is refused before the run starts, naming the design type,
// the section, the value and its range: γb of 0 no longer stops the run blaming the material, and γb of
// 0.001 or a minimum ratio of 100,000 % no longer gives a run whose results mean nothing. The edges of each
// range are taken.
TEST_F(RunIntake, ADesignTypeNumberNoDesignCanUseIsNamedWithItsDesignType) {
    const std::string sua = ". Vui lòng sửa kiểu thiết kế (Định nghĩa thiết kế thanh)!";
    const std::string dam = "Kiểu thiết kế \"DAM1\" của tiết diện \"D30x50\": ";
    const std::string cot = "Kiểu thiết kế \"COT1\" của tiết diện \"C30x30\": ";
    const std::string gammaB = "Hệ số ĐK làm việc của BT γb = ";
    struct Case {
        const char* sql;
        std::string refusal; // empty: accepted
    };
    const Case cases[] = {
        {"UPDATE BangSLTK SET HSDKLV = 0 WHERE TenTK = 'DAM1'", dam + gammaB + "0, phải từ 0.5 đến 1.2" + sua},
        {"UPDATE BangSLTK SET HSDKLV = 0.001 WHERE TenTK = 'DAM1'", dam + gammaB + "0.001, phải từ 0.5 đến 1.2" + sua},
        {"UPDATE BangSLTK SET HSDKLV = 1e-30 WHERE TenTK = 'COT1'", cot + gammaB + "1e-30, phải từ 0.5 đến 1.2" + sua},
        {"UPDATE BangSLTK SET HSDKLV = 1e300 WHERE TenTK = 'COT1'", cot + gammaB + "1e+300, phải từ 0.5 đến 1.2" + sua},
        {"UPDATE BangSLTK SET HSDKLV = -1 WHERE TenTK = 'COT1'", cot + gammaB + "-1, phải từ 0.5 đến 1.2" + sua},
        {"UPDATE BangSLTK SET Muymin = 100000 WHERE TenTK = 'DAM1'",
         dam + "Hàm lượng thép tối thiểu = 100000 %, phải từ 0 đến 5 %" + sua},
        {"UPDATE BangSLTK SET Muymin = -1 WHERE TenTK = 'COT1'",
         cot + "Hàm lượng thép tối thiểu = -1 %, phải từ 0 đến 5 %" + sua},
        {"UPDATE BangSLTK SET dktd = 999999999 WHERE TenTK = 'DAM1'",
         dam + "Đường kính thép đai = 999999999 mm, phải từ 6 đến 100 mm" + sua},
        {"UPDATE BangSLTK SET dktd = 0 WHERE TenTK = 'COT1'", cot + "Đường kính thép đai = 0 mm, phải từ 6 đến 100 mm" + sua},
        {"UPDATE BangSLTK SET Sntd = 0 WHERE TenTK = 'DAM1'", dam + "Số nhánh thép đai = 0, phải từ 1 đến 20" + sua},
        {"UPDATE BangSLTK SET Sntd = 30000 WHERE TenTK = 'COT1'", cot + "Số nhánh thép đai = 30000, phải từ 1 đến 20" + sua},
        {"UPDATE BangSLTK SET Giatri = 1e300 WHERE TenTK = 'COT1'",
         cot + "Hệ số chiều dài tính toán ψ = 1e+300, phải lớn hơn 0 và nhỏ hơn hoặc bằng 10" + sua},
        {"UPDATE BangSLTK SET Giatri = 0 WHERE TenTK = 'COT1'",
         cot + "Hệ số chiều dài tính toán ψ = 0, phải lớn hơn 0 và nhỏ hơn hoặc bằng 10" + sua},
        {"UPDATE BangSLTK SET HSDKLV = 0.5, Muymin = 5, dktd = 100, Sntd = 20, Giatri = 10", ""},
        {"UPDATE BangSLTK SET HSDKLV = 1.2, Muymin = 0, dktd = 6, Sntd = 1", ""},
    };
    everything();
    conn->execute("CREATE TABLE BangSLTKGoc AS SELECT * FROM BangSLTK");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        conn->execute("DELETE FROM BangSLTK");
        conn->execute("INSERT INTO BangSLTK SELECT * FROM BangSLTKGoc");
        conn->execute(c.sql);
        notifier.clear();
        state = RunState{};
        if (c.refusal.empty()) {
            EXPECT_TRUE(intake());
            EXPECT_TRUE(notifier.messages().empty()) << notifier.messages().front().text;
            continue;
        }
        EXPECT_FALSE(intake());
        ASSERT_EQ(notifier.messages().size(), 1u);
        EXPECT_EQ(notifier.messages().front().text, c.refusal);
    }
}

TEST_F(RunIntake, MaterialRecordsOfBothFamilies) {
    everything();
    ASSERT_TRUE(intake());
    // TCVN 356-2005 rows of the template: the group of the project's code only.
    EXPECT_TRUE(DocThongSoVatLieuTheoTC(state, "200", "", "aii", 0, 0.9, "AI"));
    EXPECT_DOUBLE_EQ(state.concrete.Rn, 1150 * 0.9);
    EXPECT_DOUBLE_EQ(state.concrete.Rk, 90 * 0.9);
    EXPECT_DOUBLE_EQ(state.concrete.anpha, 0.85);
    EXPECT_GT(state.mainSteel.Ra, 0.0);
    EXPECT_GT(state.stirrupSteel.Ra, 0.0);
    EXPECT_FALSE(DocThongSoVatLieuTheoTC(state, "200", "", "KHONGCO", 0, 1.0, "AI"));

    // TCVN 5574-91 family: any code; a missing group gives zero strengths.
    EXPECT_TRUE(DocThongSoVatLieu(state, "200", "CII", "KHONGCO", 0, 1.0));
    EXPECT_DOUBLE_EQ(state.mainSteel.Ra, 26000);
    EXPECT_DOUBLE_EQ(state.stirrupSteel.Ra, 0.0);
    EXPECT_FALSE(DocThongSoVatLieu(state, "200", "CII", "CI", 7, 1.0));
}

// α0 by concrete grade and steel strength, the steel compared in kgf/cm2 with 3000 ... 6000 (TCVN 5574-91
// table; 1 T/m2 = 0.1 kgf/cm2).
struct Alpha0Case {
    const char* grade;
    double RaTm2;
    double expected;
};

class Alpha0 : public ::testing::TestWithParam<Alpha0Case> {};

TEST_P(Alpha0, FromTable) {
    RunState st;
    st.concrete.Mac = GetParam().grade;
    st.mainSteel.Ra = GetParam().RaTm2;
    EXPECT_DOUBLE_EQ(TraAnpha0(st), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Alpha0,
                         ::testing::Values(Alpha0Case{"200", 23000, 0.62},   // AI: 2300 kgf/cm2
                                           Alpha0Case{"200", 34000, 0.58},   // CIII: 3400 kgf/cm2
                                           Alpha0Case{"300", 50000, 0.55},   // CIV: 5000 kgf/cm2, band end
                                           Alpha0Case{"500", 55000, 0.42},   // 5500 kgf/cm2
                                           Alpha0Case{"200", 61000, -1.0},   // above 6000 kgf/cm2
                                           Alpha0Case{"150", 23000, -1.0},   // grade outside the table
                                           Alpha0Case{" 250 ", 30000, 0.58}, // 3000 kgf/cm2, band end
                                           Alpha0Case{"200", 0, -1.0}));     // no steel strength

TEST(RunIntakeHelpers, GradeThatIsNotAWholeNumberIsAnError) {
    RunState st;
    st.concrete.Mac = "B20";
    st.mainSteel.Ra = 28000;
    EXPECT_THROW(TraAnpha0(st), std::runtime_error);
}

TEST(RunIntakeHelpers, StrengthInKgfPerSquareCentimetre) {
    EXPECT_DOUBLE_EQ(DoiDonViCuongDo(28000), 2800);
}

// ξR, TCVN 356-2005 §6.2.2.3: α 0.85, Rb 1150 T/m2, Rs 28000 T/m2: ω = 0.758, ξR = 0.758 / 1.2176 = 0.623.
TEST(RunIntakeHelpers, XiR) {
    RunState st;
    st.concrete.anpha = 0.85;
    st.concrete.Rn = 1150;
    st.mainSteel.Rn = 28000;
    EXPECT_DOUBLE_EQ(TinhXiR(st), 0.623);
}

TEST(RunIntakeHelpers, BlanksAndRemarkCodes) {
    EXPECT_EQ(ChuoiKhoangTrang(36), std::string(36, ' '));
    EXPECT_EQ(ChuoiKhoangTrang(300), std::string(10, ' '));
    EXPECT_EQ(ChuoiKhoangTrang(-5), "");
    EXPECT_EQ(MaGhiChu("Đạt"), 2);
    EXPECT_EQ(MaGhiChu("X"), 3);
    EXPECT_EQ(MaGhiChu("P/H"), 4);
    EXPECT_EQ(MaGhiChu("P.H"), 4);
    EXPECT_EQ(MaGhiChu("C.T"), 1);
    EXPECT_EQ(MaGhiChu("khác"), 1);
}

} // namespace
} // namespace kp::design::test
