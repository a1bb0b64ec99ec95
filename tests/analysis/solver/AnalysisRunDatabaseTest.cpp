// The whole analysis chain from a working database: intake, load files, solution and result tables.
#include "WorkingRunDatabase.h"

#include "analysis/solver/AnalysisRun.h"
#include "analysis/solver/Intake.h"
#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/RunDataIntake.h"
#include "shared/db/DataSet.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kp::solver;
using kp::solver::test::WorkingDatabase;

namespace {

constexpr double kReactionSumTolerance = 1e-3; // T: reactions are sums of end forces rounded to 5 decimals

// One storey, one bay of 6 x 4 m, 3 m high, columns fixed at the base, a loaded slab on the top beams.
void fillOneBayFrame(db::Connection& c) {
    c.execute("INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong, HSTLBT) VALUES (?, ?, ?)", {"TT", "TT", 1.0});
    c.execute("INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong, HSTLBT) VALUES (?, ?, ?)", {"GIO X", "GIO", 0.0});
    c.execute("INSERT INTO VatLieuZRM (Tenvatlieu, Loaivatlieu, E, HSPoatXong, TLRieng) VALUES (?, ?, ?, ?, ?)",
              {"BTB20", "B20", 2.7e6, 0.2, 2.5});
    for (auto [name, design, b, h] : {std::tuple{"C30x30", "COT1", 0.3, 0.3}, std::tuple{"D20x40", "DAM1", 0.2, 0.4}})
        c.execute("INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, "
                  "Chieucao) VALUES (?, 0, 'BTB20', ?, ?, ?)",
                  {name, design, b, h});
    const double xy[4][2] = {{0, 0}, {6, 0}, {6, 4}, {0, 4}};
    for (int level = 0; level < 2; ++level)
        for (int i = 0; i < 4; ++i) {
            const int joint = level * 4 + i + 1;
            c.execute("INSERT INTO Joints (ID, JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) VALUES (?, ?, ?, ?, ?)",
                      {joint, std::to_string(joint), xy[i][0], xy[i][1], level * 3.0});
        }
    for (int i = 1; i <= 4; ++i)
        c.execute("INSERT INTO DieuKienBien (JOINT, Kieu, LKCung) VALUES (?, 1, '111111')", {std::to_string(i)});
    int id = 0;
    auto frame = [&](int i, int j, const char* section) {
        ++id;
        c.execute("INSERT INTO Frames (ID, FRAME, JOINT_I, JOINT_J, SECTION, SoMCBaoCao) VALUES (?, ?, ?, ?, ?, 3)",
                  {id * 10, "F" + std::to_string(id), std::to_string(i), std::to_string(j), section});
    };
    for (int i = 1; i <= 4; ++i)
        frame(i, i + 4, "C30x30");
    frame(5, 6, "D20x40");
    frame(6, 7, "D20x40");
    frame(7, 8, "D20x40");
    frame(8, 5, "D20x40");
    c.execute("INSERT INTO ShellPro (ID, Ten, DinhSan, DinhOffSetX, DinhOffSetY, KieuSan, TamShellX, TamShellY, "
              "TamShellZ, TietDien, TaiSan) VALUES (1, 1, '5@6@7@8@5', '0@6000@6000@0@0', '0@0@4000@4000@0', 1, "
              "3000, 2000, 3, 'SAN10', '-0.5@0')");
    c.execute(
        "INSERT INTO JointsLoad (JOINT, TTNut, THTai, Fx, Fy, Fz, Mx, My, Mz) VALUES ('5', -1, 1, 1, 0, 0, 0, 0, 0)");
}

double sum(db::Connection& c, const char* column, const char* caseName) {
    db::DataSet ds;
    ds.open(c, std::string("SELECT SUM(") + column + ") AS S FROM PhanLucNut WHERE THtai = ?", {caseName});
    return ds.number("S");
}

} // namespace

TEST(AnalysisRunFromDatabase, OneBayFrameWithSlab) {
    WorkingDatabase w;
    fillOneBayFrame(*w.conn);
    RecordingRunLog log;
    RunContext run;
    w.prepare(run, &log);
    ASSERT_TRUE(DocSoLieuChay(*w.conn, run));
    AnalysisModel model;
    const bool ok = runAnalysis(model, run);
    std::string lines;
    for (const auto& l : log.lines())
        lines += l.text + "\n";
    ASSERT_TRUE(ok) << lines;
    for (const char* line :
         {DongKichThuocMaTran, DongKhoiTaoVectoTai, DongLuuTruVectoTai, DongLapMaTranCung, DongDieuKienBien,
          DongGiaiHePhuongTrinh, DongLuuTruChuyenVi, DongLuuTruNoiLuc, DongXuatBaoCaoNoiLuc})
        EXPECT_TRUE(log.contains(line)) << line;
    EXPECT_TRUE(log.contains(std::string(DongSoHangMaTran) + std::to_string(model.BeRongBang)));

    // Self weight: columns 4 x 0.09 x 3 x 2.5, beams 20 m x 0.08 x 2.5, slab 24 m2 x (0.5 + 2.5 x 0.1).
    const double weight = 4 * 0.09 * 3 * 2.5 + 20 * 0.08 * 2.5 + 24 * (0.5 + 0.25);
    EXPECT_NEAR(sum(*w.conn, "Fz", "TT"), -weight, kReactionSumTolerance);
    EXPECT_NEAR(sum(*w.conn, "Fx", "TT"), 0, kReactionSumTolerance);
    EXPECT_NEAR(sum(*w.conn, "Fx", "GIO X"), 1, kReactionSumTolerance);
    EXPECT_NEAR(sum(*w.conn, "Fz", "GIO X"), 0, kReactionSumTolerance);

    db::DataSet ds;
    ds.open(*w.conn, "SELECT * FROM PhanLucNut");
    EXPECT_EQ(ds.recordCount(), 8);
    ds.open(*w.conn, "SELECT * FROM FrameForces WHERE LOAD = ? ORDER BY rowid", {"TT"});
    EXPECT_EQ(ds.recordCount(), 8 * 3);
    EXPECT_EQ(ds.text("FRAME"), "F1");
    ds.last();
    EXPECT_EQ(ds.text("FRAME"), "F8");
    for (int c = 1; c <= 2; ++c) {
        EXPECT_TRUE(std::filesystem::exists(resultFileName(run.TepCongTrinhChay, "ff", c)));
        EXPECT_TRUE(std::filesystem::exists(resultFileName(run.TepCongTrinhChay, "dl", c)));
        EXPECT_TRUE(std::filesystem::exists(memberLoadFileName(run.TepCSDLChay, c)));
        EXPECT_TRUE(std::filesystem::exists(nodeLoadFileName(run.TepCSDLChay, c)));
    }
}

TEST(AnalysisRunFromDatabase, SupportJointThatIsNotANodeFailsTheBoundaryStep) {
    WorkingDatabase w;
    fillOneBayFrame(*w.conn);
    w.conn->execute("INSERT INTO DieuKienBien (JOINT, Kieu, LKCung) VALUES ('99', 1, '111111')");
    RecordingRunLog log;
    RunContext run;
    w.prepare(run, &log);
    ASSERT_TRUE(DocSoLieuChay(*w.conn, run));
    AnalysisModel model;
    EXPECT_FALSE(runAnalysis(model, run));
    EXPECT_TRUE(log.contains(LoiDieuKienBien));
    EXPECT_FALSE(log.contains(DongGiaiHePhuongTrinh));
}

// Input the run cannot compute with stops it with the table, the row and the column named, instead of
// running without it; loads that overflow are named as loads or displacements, not as a mechanism.
TEST(AnalysisRunFromDatabase, InputThatCannotBeUsedStopsTheRunWithWhatIsWrong) {
    struct Case {
        std::string what;
        std::string change;           // SQL applied to the one-bay frame
        bool intakeThrows;            // DocSoLieuChay refuses (else the chain fails)
        std::vector<std::string> log; // texts of the message or the run log
    };
    const std::vector<Case> cases = {
        {"self-weight factor NaN", "UPDATE BangLoadCases SET HSTLBT = 'NaN' WHERE TenTHTai = 'TT'", true,
         {"BangLoadCases", "TT", "HSTLBT", "NaN"}},
        {"modulus not a number", "UPDATE VatLieuZRM SET E = 'abc'", true, {"VatLieuZRM", "BTB20", "E", "abc"}},
        {"section height infinite", "UPDATE BangTietDienZRM SET Chieucao = 'inf' WHERE TenTietDien = 'D20x40'", true,
         {"BangTietDienZRM", "D20x40", "Chieucao"}},
        {"coordinate NaN", "UPDATE Joints SET GLOBAL_X = 'NaN' WHERE JOINT = '6'", false,
         {LoiSoLieuNut, "Joints", "nút 6", "GLOBAL_X"}},
        {"joint load of a case that does not exist",
         "INSERT INTO JointsLoad (JOINT, TTNut, THTai, Fx) VALUES ('6', -1, 6, 1)", false,
         {LoiKhoiTaoVectoTai, "JointsLoad", "nút 6", "THTai = \"6\""}},
        {"member load of a negative case",
         "INSERT INTO FrameLoad (ID, THTai, TongTaiCon, IDtaiCon, KieuTT, x1, F1) VALUES (50, -1, 1, 1, 0, 0, 1)",
         false, {LoiKhoiTaoVectoTai, "FrameLoad", "thanh 50", "THTai = \"-1\""}},
        {"joint load infinite", "UPDATE JointsLoad SET Fx = '-inf'", false,
         {LoiKhoiTaoVectoTai, "JointsLoad", "Fx"}},
        {"joint loads that overflow when added",
         "UPDATE JointsLoad SET Fx = 1.5e308; INSERT INTO JointsLoad (JOINT, TTNut, THTai, Fx) VALUES ('5', -1, 1, "
         "1.5e308)",
         false, {LoiTaiKhongHuuHan, "nút 5"}},
        {"a huge joint load", "UPDATE JointsLoad SET Fx = 1e200", false, {LoiChuyenViVuotGioiHan}},
        // A spring pushing its node away is named as the spring, not taken for a mechanism.
        {"a negative spring", "INSERT INTO DieuKienBien (JOINT, Kieu, Fx, Fy, Fz, Mx, My, Mz) VALUES ('6', 0, 0, -1000, 0, 0, 0, 0)",
         false, {LoiSoLieuNut, "Liên kết đàn hồi của nút 6", "Fy", "-1000", "phải lớn hơn hoặc bằng 0"}},
        // A beam of 300 m needs more stations than a block of the member-force file holds: named with
        // what to do, before the solve.
        {"a member with more stations than the result file holds", "UPDATE Joints SET GLOBAL_X = GLOBAL_X * 50",
         false, {"Thanh 5 dài 300.00 m cần ", "Chia cắt thanh", LoiLuuTruNoiLuc}},
    };
    for (const Case& c : cases) {
        WorkingDatabase w;
        fillOneBayFrame(*w.conn);
        w.conn->execute(c.change);
        RecordingRunLog log;
        RunContext run;
        w.prepare(run, &log);
        std::string text;
        if (c.intakeThrows) {
            try {
                DocSoLieuChay(*w.conn, run);
            } catch (const IntakeError& e) {
                text = e.what();
            }
            ASSERT_FALSE(text.empty()) << c.what;
        } else {
            ASSERT_TRUE(DocSoLieuChay(*w.conn, run)) << c.what;
            AnalysisModel model;
            EXPECT_FALSE(runAnalysis(model, run)) << c.what;
            for (const auto& l : log.lines())
                text += l.text + "\n";
            EXPECT_FALSE(log.contains(LoiKetCauBienHinh)) << c.what;
            EXPECT_FALSE(log.contains(DongXuatBaoCaoNoiLuc)) << c.what;
        }
        for (const std::string& m : c.log)
            EXPECT_NE(text.find(m), std::string::npos) << c.what << ": " << m << "\n" << text;
    }
}

// A node load at the top of the dialogs' range (1e9 T) in one case of two: the run completes, or it stops
// naming that case alone, where the structure moves most, and the load with its node, as typed at the node.
TEST(AnalysisRunFromDatabase, ALoadAtTheTopOfItsRangeCompletesOrIsNamedWithItsCaseAndNode) {
    for (const char* value : {"1e9", "-1e9"}) {
        WorkingDatabase w;
        fillOneBayFrame(*w.conn);
        w.conn->execute(std::string("UPDATE JointsLoad SET Fx = ") + value + ", JOINT = '6'");
        RecordingRunLog log;
        RunContext run;
        w.prepare(run, &log);
        ASSERT_TRUE(DocSoLieuChay(*w.conn, run));
        AnalysisModel model;
        const bool ran = runAnalysis(model, run);
        std::string text;
        for (const auto& l : log.lines())
            text += l.text + "\n";
        if (ran)
            continue;
        EXPECT_TRUE(log.contains(LoiChuyenViVuotGioiHan)) << text;
        const std::string line = "Chuyển vị vượt quá giới hạn ở trường hợp tải ";
        ASSERT_NE(text.find(line), std::string::npos) << text;
        EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos) << "one case only\n" << text;
        const std::string load = std::string("tải lớn nhất ") + (value[0] == '-' ? "-" : "") +
                                 "1000000000 T ở bậc tự do 1 của nút 6 (tải trọng nút)";
        EXPECT_NE(text.find(load), std::string::npos) << text;
        EXPECT_FALSE(log.contains(LoiKetCauBienHinh)) << text;
    }
}
