#pragma once
// The working database of a generated regular frame as the design benchmarks run it: `khung.storeys`
// storeys of `khung.storey` m over `khung.baysX` x `khung.baysY` bays of `khung.bay` m, columns C50x50
// fixed at the base, beams D30x60 with 3 report stations, a vertical load at every floor node (cases TT and
// HT), wind in X and Y at the windward faces (GX, GY), three combinations; TCVN 356-2005.

#include "KpBuildPaths.h"
#include "bench/FrameGridDatabase.h"
#include "shared/db/Connection.h"
#include "shared/db/Transaction.h"

#include <filesystem>
#include <string>

namespace kp::bench {

// Writes the building into a new working database at `path` (a copy of the project template).
inline void makeDesignBuilding(const std::string& path, const KhungLuoi& khung) {
    const int storeys = khung.storeys, baysX = khung.baysX, baysY = khung.baysY;
    auto jointName = [&](int level, int i, int j) { return khung.joint(level, i, j); };
    std::filesystem::copy_file(std::filesystem::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", path);
    auto c = db::Connection::open(path);
    db::Transaction t(*c);
    c->execute("INSERT INTO ProjInfors (PhienBan, TenCT, DVGocDai, DVGocLuc, DVMoiDai, DVMoiLuc, KieuBaiToan, "
               "FlgCoSLTH, FlgCoSLTK, TCTKDam, TCTKCot, TCToHop) VALUES (52, '30 tầng', 'm', 'Ton', 'm', 'Ton', "
               "'KG', -1, -1, 'TCVN 356-2005', 'TCVN 356-2005', 'TCVN 2737-95')");
    c->execute("INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong, HSTLBT) VALUES ('TT', 'TT', 1.1), "
               "('HT', 'HT', 0), ('GX', 'GIO', 0), ('GY', 'GIO', 0)");
    c->execute("INSERT INTO BangSLTHop (tenth, chon, hienthi, kieuth, thanhphan) VALUES "
               "('TH1', -1, -1, 'ADD', '1.00 [TT] + 1.00 [HT]'), "
               "('TH2', -1, -1, 'ADD', '1.00 [TT] + 0.90 [HT] + 0.90 [GX]'), "
               "('TH3', -1, -1, 'ADD', '1.00 [TT] + 0.90 [HT] + -0.90 [GY]')");
    c->execute("INSERT INTO VatLieuZRM (Tenvatlieu, Loaivatlieu, E, HSPoatXong, TLRieng, Rn, Rk, Anpha) VALUES "
               "('BTB25', 'B25', 3.0e6, 0.2, 2.5, 1450, 105, 0.85)");
    c->execute("INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, Chieucao) "
               "VALUES ('C50x50', 0, 'BTB25', 'COT1', 0.5, 0.5), ('D30x60', 0, 'BTB25', 'DAM1', 0.3, 0.6)");
    ghiNutKhung(*c, khung, [&](const std::string& n) {
        c->execute("INSERT INTO JointsLoad (JOINT, TTNut, THTai, Fx, Fy, Fz, Mx, My, Mz) VALUES "
                   "(?, -1, 0, 0, 0, -20, 0, 0, 0), (?, -1, 1, 0, 0, -8, 0, 0, 0)",
                   {n, n});
    });
    int id = 0;
    auto frame = [&](int a, int b, const char* section, const char* type) {
        ++id;
        c->execute(
            "INSERT INTO Frames (ID, FRAME, FRAMEBC, JOINT_I, JOINT_J, SECTION, SoMCBaoCao, TENTK) "
            "VALUES (?, ?, ?, ?, ?, ?, 3, ?)",
            {id, std::to_string(id), "F" + std::to_string(id), std::to_string(a), std::to_string(b), section, type});
    };
    for (int level = 1; level <= storeys; ++level) {
        for (int i = 0; i <= baysX; ++i)
            for (int j = 0; j <= baysY; ++j) {
                frame(jointName(level - 1, i, j), jointName(level, i, j), "C50x50", "COT1");
                if (i < baysX)
                    frame(jointName(level, i, j), jointName(level, i + 1, j), "D30x60", "DAM1");
                if (j < baysY)
                    frame(jointName(level, i, j), jointName(level, i, j + 1), "D30x60", "DAM1");
            }
        for (int j = 0; j <= baysY; ++j)
            c->execute("INSERT INTO JointsLoad (JOINT, TTNut, THTai, Fx, Fy, Fz, Mx, My, Mz) VALUES "
                       "(?, -1, 2, 1.2, 0, 0, 0, 0, 0)",
                       {std::to_string(jointName(level, 0, j))});
        for (int i = 0; i <= baysX; ++i)
            c->execute("INSERT INTO JointsLoad (JOINT, TTNut, THTai, Fx, Fy, Fz, Mx, My, Mz) VALUES "
                       "(?, -1, 3, 0, 1.2, 0, 0, 0, 0)",
                       {std::to_string(jointName(level, i, 0))});
    }
    t.commit();
}

} // namespace kp::bench
