#pragma once
// A working database for the design-run tests, copied from the project template into a private
// temporary folder: a portal frame (columns 1-2 and 4-3, 3.0 high; beam 2-3, 4.0 long, with node 5 at its
// middle, where the analysis splits it), fixed bases, three load cases and selected combinations. Units
// tonnes and metres.

#include "KpBuildPaths.h"
#include "shared/db/Connection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

namespace kp::design::test {

class RunTestDatabase : public ::testing::Test {
public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kp-run-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        dbPath = (dir / "work.mdb").string();
        projectPath = (dir / "Du an.tzk").string();
        std::filesystem::copy_file(std::filesystem::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", dbPath);
        conn = db::Connection::open(dbPath);
        conn->execute("PRAGMA synchronous = OFF");
    }
    void TearDown() override {
        conn.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Project information: codes, units, counts and the combination flag. The stored counts are stale
    // on purpose (the project has 3 members and 5 combinations): the run counts the tables itself.
    void projectRow(bool slth = true, const std::string& beamCode = "TCVN 356-2005") {
        conn->execute("INSERT INTO ProjInfors (PhienBan, TenCT, DVGocDai, DVGocLuc, DVMoiDai, DVMoiLuc, KieuBaiToan, "
                      "SoToHop, SoKieuTK, SoTHTai, SoThanh, FlgCoSLTH, FlgCoSLTK, TCTKDam, TCTKCot, TCToHop) "
                      "VALUES (52, 'Nhà thử', 'm', 'Ton', 'm', 'Ton', 'KG', 0, 0, 3, 0, ?, -1, ?, ?, 'TCVN 2737-95')",
                      {slth, beamCode, beamCode});
    }

    // The portal frame with its material, sections, supports and loads.
    void portal() {
        conn->execute("INSERT INTO VatLieuZRM (Tenvatlieu, Loaivatlieu, E, HSPoatXong, TLRieng, HSGianno, Rn, Rk, "
                      "Anpha) VALUES ('BTB20', '200', 2650000, 0.2, 2.5, 0.00001, 1150, 90, 0.85)");
        conn->execute("INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, "
                      "Chieucao) VALUES ('D30x50', 0, 'BTB20', 'DAM1', 0.3, 0.5), "
                      "('C30x30', 0, 'BTB20', 'COT1', 0.3, 0.3)");
        portalFrame("C30x30", "D30x50", "C30x30");
    }

    // Joints, the three members (column 1-2, beam 2-3, column 4-3) of the given sections and the fixed
    // bases at joints 1 and 4.
    void portalFrame(const std::string& column1, const std::string& beam, const std::string& column3) {
        const struct {
            int id;
            double x, z;
        } joints[] = {{1, 0, 0}, {2, 0, 3}, {3, 4, 3}, {4, 4, 0}, {5, 2, 3}};
        for (const auto& j : joints)
            conn->execute("INSERT INTO Joints (ID, JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) VALUES (?, ?, ?, 0, ?)",
                          {j.id, std::to_string(j.id), j.x, j.z});
        frame(1, "1", "2", column1, "COT1");
        frame(2, "2", "3", beam, "DAM1");
        frame(3, "4", "3", column3, "COT1");
        for (const char* j : {"1", "4"})
            conn->execute("INSERT INTO DieuKienBien (JOINT, Kieu, LKCung) VALUES (?, 1, '1110')", {j});
    }

    void frame(int id, const std::string& i, const std::string& j, const std::string& section,
               const std::string& designType) {
        conn->execute("INSERT INTO Frames (ID, FRAME, FRAMEBC, JOINT_I, JOINT_J, SECTION, SoMCBaoCao, TENTK) "
                      "VALUES (?, ?, ?, ?, ?, ?, 3, ?)",
                      {id, std::to_string(id), "F" + std::to_string(id), i, j, section, designType});
    }

    // Case 0 TT: self weight x 1.1 and 5 T down at node 5; case 1 HT: 2 T along X at node 2; case 2 GD:
    // 1 T along X and 3 T down at node 3.
    void loadCases() {
        conn->execute("INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong, HSCB1, HSCB2, HSDB1, HSDB2, HSTLBT) VALUES "
                      "('TT', 'TT', 1, 0.9, 0.9, 0.9, 1.1), ('HT', 'HT1', 1, 0.9, 0.8, 0.8, 0), "
                      "('GD', 'GDX', 1, 0.9, 0, 0, 0)");
        nodeLoad(0, "5", 0, -5);
        nodeLoad(1, "2", 2, 0);
        nodeLoad(2, "3", 1, -3);
    }

    void nodeLoad(int caseIndex, const std::string& joint, double fx, double fz) {
        conn->execute("INSERT INTO JointsLoad (JOINT, TTNut, THTai, Fx, Fy, Fz, Mx, My, Mz) "
                      "VALUES (?, -1, ?, ?, 0, ?, 0, 0, 0)",
                      {joint, caseIndex, fx, fz});
    }

    void combination(const std::string& name, const std::string& text, bool chosen = true) {
        conn->execute("INSERT INTO BangSLTHop (tenth, chon, hienthi, kieuth, thanhphan) VALUES (?, ?, -1, 'ADD', ?)",
                      {name, chosen, text});
    }

    // The four combinations of the end-to-end test.
    void combinations() {
        combination("TH1", "1.00 [TT]");
        combination("TH2", "1.00 [TT] + 0.90 [HT]");
        combination("TH3", "1.00 [TT] + -0.90 [HT]");
        combination("TH4", "1.00 [TT] + 0.90 [GD] + -0.90 [GD]");
        combination("KHONGCHON", "2.00 [HT]", false);
    }

    void everything() {
        projectRow();
        portal();
        loadCases();
        combinations();
    }

    std::filesystem::path dir;
    std::string dbPath;
    std::string projectPath;
    std::unique_ptr<db::Connection> conn;
};

} // namespace kp::design::test
