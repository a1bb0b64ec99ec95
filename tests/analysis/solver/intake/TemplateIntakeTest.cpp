// Intake over a working database made from the project template, so that every table and column the
// intake reads is checked against the template the program really copies.

#include "KpBuildPaths.h"
#include "analysis/solver/Intake.h"
#include "analysis/solver/RunDataIntake.h"

#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace kp::solver;

// Fills a copy of the template through plain SQL, then runs the two intake steps on it through a
// fresh connection. An insert that names a missing table or column fails here as well as a read
// that does.
TEST(TemplateIntake, Step1ReadsAWorkingDatabaseMadeFromTheTemplate) {
    const std::filesystem::path templ = std::filesystem::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb";
    // GTEST_SKIP leaves the test body, so without a template no directory is made.
    if (!std::filesystem::exists(templ))
        GTEST_SKIP() << "the project template is not built";
    // The process number keeps test runs going on at the same time out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kp_template_intake_" + std::to_string(::getpid()));
    // A failed ASSERT returns before the cleanup at the end, so leftovers are cleared here;
    // copy_file without options also refuses an existing target.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "work.mdb").string();
    std::filesystem::copy_file(templ, path);

    ui::RecordingNotifier notes;
    ui::ScopedNotifier scoped{notes};
    {
        // The writing connection lives in this block only, so it is gone before the file is opened
        // again for reading.
        auto conn = db::Connection::open(path);
        conn->execute("INSERT INTO ProjInfors (PhienBan, DVMoiLuc, DVMoiDai) VALUES (52, 'Ton', 'm')");
        conn->execute("INSERT INTO BangLoadCases (TenTHTai, HSTLBT) VALUES ('TT', 1.1)");
        conn->execute("INSERT INTO VatLieuZRM (Tenvatlieu, Loaivatlieu, E, HSPoatXong, TLRieng, HSGianno) "
                      "VALUES ('BTB20', 'B20', 2650000, 0.2, 2.5, 0.00001)");
        conn->execute("INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, "
                      "Chieucao) VALUES ('C30x30', 0, 'BTB20', 'COT1', 0.3, 0.3), ('D22x40', 0, 'BTB20', 'DAM1', 0.22, 0.4)");
        // GLOBAL_Y is 0 in the statement itself, so the joints form a portal in the XZ plane: 6
        // wide and 3.6 high.
        for (const auto& [id, name, x, z] : std::vector<std::tuple<int, const char*, double, double>>{
                 {1, "1", 0, 0}, {2, "2", 6, 0}, {3, "3", 0, 3.6}, {4, "4", 6, 3.6}})
            conn->execute("INSERT INTO Joints (ID, JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) VALUES (?, ?, ?, 0, ?)",
                          {id, name, x, z});
        conn->execute("INSERT INTO Frames (ID, FRAME, JOINT_I, JOINT_J, SECTION, SoMCBaoCao, ANPHA) VALUES "
                      "(1, '1', '1', '3', 'C30x30', 2, 0), (2, '2', '2', '4', 'C30x30', 2, 90), "
                      "(3, '3', '3', '4', 'D22x40', 3, 0)");
        conn->execute("INSERT INTO DieuKienBien (JOINT, Kieu, LKCung) VALUES ('1', 1, '111'), ('2', 1, '111')");
        conn->execute("INSERT INTO ShellPro (ID, Ten, DinhSan, DinhOffSetX, DinhOffSetY, KieuSan, TamShellX, TamShellY, "
                      "TietDien, TaiSan) VALUES (1, 1, '', '', '', 2, 0, 0, 'SAN10', '')");
    }

    auto conn = db::Connection::open(path);
    RunContext run;
    RecordingRunLog log;
    // This call fills run from the database, and ChuanBiSoLieuPhanTich then builds the model with
    // it, so the order matters.
    ASSERT_TRUE(DocSoLieuChay(*conn, run));
    run.log = &log;
    AnalysisModel model;
    ASSERT_TRUE(ChuanBiSoLieuPhanTich(model, run));
    EXPECT_EQ(model.nodeCount(), 4);
    EXPECT_EQ(model.SoPhanTu, 3);
    // Elements count from 1, so index 2 is frame '2', the one inserted with ANPHA 90.
    EXPECT_EQ(model.DsPhanTu[2].Beta[1], 90.0);
    EXPECT_EQ(model.DsPhanTu[3].tk, 0); // DAM1, the template's first design type
    // Two supports were inserted; the third entry is slot 0, ahead of the first support at index
    // 1.
    ASSERT_EQ(model.DsDKBien.size(), 3u);
    EXPECT_EQ(model.DsDKBien[1].kieu, 110112);
    EXPECT_EQ(model.DsTam.size(), 1u);
    ASSERT_EQ(model.DsTDSan.size(), 1u);
    EXPECT_EQ(model.DsTDSan[0].TenTietDien, "SAN10");
    EXPECT_TRUE(notes.messages().empty());

    // The connection is released before its directory is deleted.
    conn.reset();
    std::filesystem::remove_all(dir);
}

} // namespace
