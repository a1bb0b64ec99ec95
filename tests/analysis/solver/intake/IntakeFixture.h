/*
 * Gives each derived test an open connection to a fresh SQLite file in which SetUp has created the
 * tables, still empty. A test fills them through the row helpers and definitions(), or with its
 * own SQL on conn, and then runs the intake on that connection. The helpers insert what they are
 * given without checking references, so a test can store a member whose joint or section does not
 * exist. They only add rows: a second definitions() in one test would store each definition twice.
 */
#pragma once
// A small working database for the intake tests: the tables and columns the intake reads, created in a
// private temporary file and removed with the fixture.

#include "shared/db/Connection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

// The helpers and conn are public because the failure cases prepare their data from plain
// functions and lambdas that receive an IntakeDatabase&.
class IntakeDatabase : public ::testing::Test {
public:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A parameterised test's name holds a '/': one folder level, so that removing it leaves nothing.
        std::string name = info->name();
        // For example "StopsStep1WithItsLine/no_joints" becomes "StopsStep1WithItsLine_no_joints".
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id keeps test programs running at the same time out of each other's folders.
        m_dir = std::filesystem::temp_directory_path() / ("kp_intake_" + std::to_string(::getpid()) + "_" + name);
        // A folder left by an earlier run that ended before TearDown would still hold the tables,
        // and CREATE TABLE would fail on them.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_path = (m_dir / "work.mdb").string();
        conn = db::Connection::open(m_path, db::OpenMode::Create);
        // A scratch file: no need to wait for the disk after every statement.
        conn->execute("PRAGMA synchronous = OFF");
        // The rollback journal stays in memory, so the database file is the only one written.
        conn->execute("PRAGMA journal_mode = MEMORY");
        for (const char* sql : schema)
            conn->execute(sql);
    }
    // Closes the connection before deleting, so the file is no longer in use when its folder goes.
    // A derived TearDown that needs conn must use it before calling this one.
    void TearDown() override {
        conn.reset();
        std::filesystem::remove_all(m_dir);
    }

    // Coordinates are in the length unit given to definitions(): x = 6 is read as 0.06 m when that
    // unit is "cm".
    void joint(int id, const std::string& name, double x, double y, double z) {
        conn->execute("INSERT INTO Joints (ID, JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) VALUES (?, ?, ?, ?, ?)",
                      {id, name, x, y, z});
    }
    // i and j are joint names, not joint IDs. The tests expect a non-zero anpha to win over
    // localAng (15 and 90 give 15) and a zero one to leave localAng in force (0 and 90 give 90).
    void frame(int id, const std::string& i, const std::string& j, const std::string& section, int stations = 3,
               double anpha = 0, double localAng = 0) {
        conn->execute("INSERT INTO Frames (ID, FRAME, JOINT_I, JOINT_J, SECTION, SoMCBaoCao, ANPHA, LOCAL_ANG) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                      {id, std::to_string(id), i, j, section, stations, anpha, localAng});
    }
    // The tests use kieu 1 for a restraint coded in lkCung ("1110" holds all six directions) and
    // kieu 0 for springs, whose stiffnesses are fx, fz and mz in the project's units.
    void support(const std::string& jointName, int kieu, const std::string& lkCung, double fx = 0, double fz = 0,
                 double mz = 0) {
        conn->execute("INSERT INTO DieuKienBien (JOINT, Kieu, LKCung, Fx, Fy, Fz, Mx, My, Mz) "
                      "VALUES (?, ?, ?, ?, 0, ?, 0, 0, ?)",
                      {jointName, kieu, lkCung, fx, fz, mz});
    }
    // corners, xs, ys and loads are lists joined by '@'. The drawn outlines repeat their first
    // corner at the end, so a four-sided slab has five items in each of the first three lists; an
    // empty string gives an empty list.
    void shell(int id, int ten, const std::string& corners, const std::string& xs, const std::string& ys, int kind,
               const std::string& section, const std::string& loads) {
        conn->execute("INSERT INTO ShellPro (ID, Ten, DinhSan, DinhOffSetX, DinhOffSetY, KieuSan, TamShellX, TamShellY, "
                      "TietDien, TaiSan) VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?, ?)",
                      {id, ten, corners, xs, ys, kind, section, loads});
    }
    // Units, two load cases, one material, a rectangular and a round section, a beam and a column type,
    // one slab section.
    void definitions(const std::string& force = "Ton", const std::string& length = "m") {
        conn->execute("INSERT INTO ProjInfors (DVMoiLuc, DVMoiDai) VALUES (?, ?)", {force, length});
        conn->execute("INSERT INTO BangLoadCases (TenTHTai, HSCB1, HSCB2, HSDB1, HSDB2, HSTLBT) VALUES "
                      "('TT', 1, 1, 1, 1, 1.1), ('HT1', 0.9, 1, 1, 1, 0)");
        conn->execute("INSERT INTO VatLieuZRM (Tenvatlieu, Loaivatlieu, E, HSPoatXong, TLRieng, HSGianno, Rn, Rk, Anpha) "
                      "VALUES ('BTB20', 'B20', 2650000, 0.2, 2.5, 0.00001, 1150, 90, 0.85)");
        // Row order matters: the tests expect D22x50 at index 0 and C40 at index 1. CHUACOVL names
        // a material that is not in VatLieuZRM, for the case where the lookup must fail.
        conn->execute("INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, "
                      "Chieucao) VALUES ('D22x50', 0, 'BTB20', 'DAM1', 22, 50), ('C40', 1, 'BTB20', 'COT1', 0, 40), "
                      "('CHUACOVL', 0, 'THEP', 'DAM1', 20, 20)");
        // The blanks around ' DAM1 ' are deliberate: the section above refers to 'DAM1' and must
        // still find it.
        conn->execute("INSERT INTO BangSLTK (Tentk, Kieutk, macbt, LoaiBT, Tdoc, Tdai, KCTT, Giatri, Muymin, Sntd, dktd, "
                      "HSDKLV) VALUES (' DAM1 ', 'DAM ', '200', 'BT', 'AII', 'AI', 4, NULL, 0.05, 2, 6, 1), "
                      "('COT1', 'COT', '200', 'BT', 'AII', 'AI', 4, 0.5, 0.05, 2, 6, 0.9)");
        // The thickness is stored as 0.1 whatever the length unit; the unit tests overwrite it
        // with a converted value.
        conn->execute("INSERT INTO BangTietDienSanZRM (TenTietDien, LoaiVatLieu, KieuThietKe, ChieuDay, Dolechsan) "
                      "VALUES ('SAN10', 'BTB20', 'SAN', 0.1, 0)");
    }

    std::unique_ptr<db::Connection> conn;

private:
    // One statement per entry: adjacent literals join into one string, and only a comma starts the
    // next. SQLite does not enforce the declared column types, which lets tests store text such as
    // 'abc' in a coordinate.
    static constexpr const char* schema[] = {
        "CREATE TABLE Joints (ID INTEGER, JOINT TEXT, GLOBAL_X SINGLE DEFAULT 0, GLOBAL_Y SINGLE DEFAULT 0, "
        "GLOBAL_Z SINGLE DEFAULT 0, NutAo BOOLEAN DEFAULT 0)",
        "CREATE TABLE DieuKienBien (JOINT TEXT, Kieu BYTE, LKCung TEXT, Fx DOUBLE DEFAULT 0, Fy DOUBLE DEFAULT 0, "
        "Fz DOUBLE DEFAULT 0, Mx DOUBLE DEFAULT 0, My DOUBLE DEFAULT 0, Mz DOUBLE DEFAULT 0)",
        "CREATE TABLE Frames (ID INTEGER, FRAME TEXT, JOINT_I TEXT, JOINT_J TEXT, SECTION TEXT, "
        "LOCAL_ANG DOUBLE DEFAULT 0, ANPHA DOUBLE DEFAULT 0, SoMCBaoCao BYTE)",
        "CREATE TABLE ShellPro (ID INTEGER, Ten INTEGER, TenSan TEXT, DinhSan TEXT, DinhOffSetX TEXT, DinhOffSetY TEXT, "
        "KieuSan BYTE, TamShellX DOUBLE, TamShellY DOUBLE, TamShellZ DOUBLE, TietDien TEXT, TaiSan TEXT)",
        "CREATE TABLE BangTietDienSanZRM (STT INTEGER PRIMARY KEY AUTOINCREMENT, TenTietDien TEXT, LoaiVatLieu TEXT, "
        "KieuThietKe TEXT, ChieuDay DOUBLE, Dolechsan DOUBLE)",
        "CREATE TABLE ProjInfors (PhienBan DOUBLE, DVMoiDai TEXT, DVMoiLuc TEXT)",
        "CREATE TABLE BangLoadCases (ID INTEGER PRIMARY KEY AUTOINCREMENT, TenTHTai TEXT, HSCB1 DOUBLE, HSCB2 DOUBLE, "
        "HSDB1 SINGLE, HSDB2 DOUBLE, HSTLBT DOUBLE)",
        "CREATE TABLE VatLieuZRM (ID INTEGER PRIMARY KEY AUTOINCREMENT, Tenvatlieu TEXT, Kieuthietke BYTE, "
        "Loaivatlieu TEXT, E DOUBLE, HSPoatXong DOUBLE, KLRieng DOUBLE, TLRieng DOUBLE, HSGianno DOUBLE, "
        "Rn SINGLE DEFAULT 0, Rk SINGLE DEFAULT 0, Anpha SINGLE DEFAULT 0)",
        "CREATE TABLE BangTietDienZRM (STT INTEGER PRIMARY KEY AUTOINCREMENT, TenTietDien TEXT, LoaiTietDien BYTE, "
        "LoaiVatLieu TEXT, KieuThietKe TEXT, Chieurong DOUBLE, Chieucao DOUBLE)",
        "CREATE TABLE BangSLTK (ID INTEGER PRIMARY KEY AUTOINCREMENT, Tentk TEXT, Kieutk TEXT, macbt TEXT, LoaiBT TEXT, "
        "Tdoc TEXT, Tdai TEXT, KCTT DOUBLE DEFAULT 0, Giatri DOUBLE DEFAULT 0, Muymin DOUBLE DEFAULT 0, "
        "Sntd SMALLINT DEFAULT 0, dktd DOUBLE DEFAULT 0, HSDKLV DOUBLE)",
    };

    std::filesystem::path m_dir;
    std::string m_path;
};
