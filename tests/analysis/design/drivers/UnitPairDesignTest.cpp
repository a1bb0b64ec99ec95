// One building in every unit pair of a project (T, kN, kgf by m, cm, mm): a frame of 3 x 2 bays of 6 x 5 m
// and three storeys, 18 loaded slab panels, springs under one column, three columns leaning by their heads'
// drift of 7.2 to 9.5 mm in X and in Y, and a load case of every kind the
// working database holds (frame and slab self weight, slab loads, member point forces and moments and
// line loads along every local and global axis, weight-type member loads, node forces and moments,
// settlements and an imposed rotation). Each pair's database holds the same building written in that
// pair's units; the whole run by both design codes must give the reactions, member forces and steel of
// the tonne-metre run.

#include "analysis/TzkAnalysis.h"
#include "analysis/design/DesignDispatch.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"

#include "KpBuildPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>

namespace kp::design {
// Named apart: the tests of this folder compile in batches, and other files have helpers of these names.
namespace unit_pairs {

namespace fs = std::filesystem;

// Results are written in tonnes and metres whatever the project's units. Member forces are stored in
// single precision; reactions and steel in double from single-precision matrices.
constexpr double kForceTol = 2e-3;    // T, T·m, plus the relative part below
constexpr double kRelativeTol = 2e-5; // of the value compared
constexpr double kSteelTol = 1e-3;    // cm²

// A unit pair as ProjInfors names it, with tonnes per force unit and metres per length unit.
struct UnitPair {
    const char* force;
    const char* length;
    double tonnes;
    double metres;
};

const std::vector<UnitPair> kPairs = {
    {"Ton", "m", 1.0, 1.0},      {"Ton", "cm", 1.0, 0.01},      {"Ton", "mm", 1.0, 0.001},
    {"KN", "m", 1.0 / 9.8, 1.0}, {"KN", "cm", 1.0 / 9.8, 0.01}, {"KN", "mm", 1.0 / 9.8, 0.001},
    {"Kgf", "m", 0.001, 1.0},    {"Kgf", "cm", 0.001, 0.01},    {"Kgf", "mm", 0.001, 0.001},
};

// What a value measures, to write a tonne-metre value in a pair's units.
enum class Measure { None, Length, Force, Moment, ForcePerLength, ForcePerArea };

double inUnits(double tonneMetre, Measure m, const UnitPair& u) {
    switch (m) {
    case Measure::None:
        return tonneMetre;
    case Measure::Length:
        return tonneMetre / u.metres;
    case Measure::Force:
        return tonneMetre / u.tonnes;
    case Measure::Moment:
        return tonneMetre / (u.tonnes * u.metres);
    case Measure::ForcePerLength:
        return tonneMetre / (u.tonnes / u.metres);
    case Measure::ForcePerArea:
        return tonneMetre / (u.tonnes / (u.metres * u.metres));
    }
    return tonneMetre;
}

class LogWindow final : public DesignRunWindow {
public:
    void showModal(const std::string&, RunLogLines& log, const std::function<void()>& run) override {
        run();
        for (const auto& r : log.rows())
            text += r.text + "\n";
    }
    std::string text;
};

// Rows of a result table as numbers (text columns compared as they are).
struct Row {
    std::vector<double> numbers;
    std::vector<std::string> texts;
};

// The building in one unit pair, in a working database of its own, run and designed once.
class Building {
public:
    Building(const UnitPair& u, const std::string& code) : m_u(u) {
        std::string pattern = (fs::temp_directory_path() / "kp-units-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no temporary folder");
        m_dir = pattern;
        m_db = (m_dir / "work.mdb").string();
        fs::copy_file(fs::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", m_db);
        m_conn = db::Connection::open(m_db);
        m_conn->execute("PRAGMA synchronous = OFF");
        fill(code);
    }
    ~Building() {
        m_conn.reset();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // The whole run with the member design; the run's log when it did not design every member.
    bool run(std::string& log) {
        ui::RecordingNotifier notifier;
        ui::ScopedNotifier scoped(notifier);
        DesignDispatch dispatch;
        DesignRunSteps steps;
        steps.design = &dispatch;
        LogWindow window;
        TCongtrinh caller;
        const std::uint8_t shown = TinhToHopNoiLucVaThietKeThanh("Kelvane", "Kelvane", (m_dir / "Nha.tzk").string(),
                                                                 m_db, 0, 0, 0, &window, &caller, steps);
        log = window.text;
        for (const auto& m : notifier.messages())
            log += m.text + "\n";
        return shown == 1 && caller.Flag.KQTK_Dam && caller.Flag.KQTK_Cot && dispatch.failedStations() == 0 &&
               dispatch.elementsNotDesigned() == 0;
    }

    std::vector<Row> rows(const std::string& sql, const std::vector<std::string>& numbers,
                          const std::vector<std::string>& texts) {
        std::vector<Row> out;
        db::DataSet ds;
        ds.open(*m_conn, sql);
        for (; !ds.eof(); ds.next()) {
            Row r;
            for (const std::string& n : numbers)
                r.numbers.push_back(ds.number(n));
            for (const std::string& t : texts)
                r.texts.push_back(ds.text(t));
            out.push_back(std::move(r));
        }
        return out;
    }

private:
    double L(double metres) const { return inUnits(metres, Measure::Length, m_u); }

    static std::string joint(int level, int i, int j) { return std::to_string(level * 12 + j * 4 + i + 1); }

    // Three column heads drift in plan by as much in X as in Y (metres): 7.2, 8 and 9.5 mm, 10.2 to 13.4 mm
    // straight across, so that the columns under them lean for the analysis in every unit.
    static double drift(int level, int i, int j) {
        if (level == 1 && i == 3 && j == 2)
            return 0.0072;
        if (level == 2 && i == 0 && j == 2)
            return 0.008;
        if (level == 3 && i == 3 && j == 0)
            return 0.0095;
        return 0.0;
    }

    void frame(int id, const std::string& a, const std::string& b, const char* section, const char* type) {
        m_conn->execute("INSERT INTO Frames (ID, FRAME, FRAMEBC, JOINT_I, JOINT_J, SECTION, SoMCBaoCao, TENTK) "
                        "VALUES (?, ?, ?, ?, ?, ?, 3, ?)",
                        {id, std::to_string(id), "F" + std::to_string(id), a, b, section, type});
    }

    // A member load of FrameLoad kind `kieu` with its eight values x1, F1 .. x4, F4 (tonnes and metres),
    // the F values measured by `m`.
    void memberLoad(int member, int loadCase, int kieu, Measure m, std::vector<double> v) {
        for (int k = 1; k < 8; k += 2)
            v[k] = inUnits(v[k], m, m_u);
        m_conn->execute(
            "INSERT INTO FrameLoad (ID, Frame, THTai, KieuTT, x1, F1, x2, F2, x3, F3, x4, F4) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {member, std::to_string(member), loadCase, kieu, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
    }

    void jointRow(const std::string& name, bool load, int loadCase, const std::vector<double>& v) {
        m_conn->execute("INSERT INTO JointsLoad (JOINT, TTNut, THTai, Fx, Fy, Fz, Mx, My, Mz) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        {name, load ? -1 : 0, loadCase, v[0], v[1], v[2], v[3], v[4], v[5]});
    }

    void fill(const std::string& code) {
        db::Connection& c = *m_conn;
        c.execute("INSERT INTO ProjInfors (PhienBan, TenCT, DVGocDai, DVGocLuc, DVMoiDai, DVMoiLuc, KieuBaiToan, "
                  "SoToHop, SoKieuTK, SoTHTai, SoThanh, FlgCoSLTH, FlgCoSLTK, TCTKDam, TCTKCot, TCToHop) "
                  "VALUES (52, 'Nhà thử', 'm', 'Ton', ?, ?, 'KG', 3, 2, 6, 0, -1, -1, ?, ?, 'TCVN 2737-95')",
                  {std::string(m_u.length), std::string(m_u.force), code, code});
        // Materials are kept in tonnes and metres in every project.
        c.execute("INSERT INTO VatLieuZRM (Tenvatlieu, Loaivatlieu, E, HSPoatXong, TLRieng, HSGianno, Rn, Rk, "
                  "Anpha) VALUES ('BT', '200', 2650000, 0.2, 2.5, 0.00001, 1150, 90, 0.85)");
        c.execute("INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, "
                  "Chieucao) VALUES ('C30x30', 0, 'BT', 'COT1', ?, ?), ('D22x50', 0, 'BT', 'DAM1', ?, ?)",
                  {L(0.3), L(0.3), L(0.22), L(0.5)});
        c.execute("DELETE FROM BangTietDienSanZRM");
        c.execute("INSERT INTO BangTietDienSanZRM (STT, TenTietDien, LoaiVatLieu, KieuThietKe, ChieuDay, Dolechsan) "
                  "VALUES (1, 'SAN12', 'BT', 'SAN', ?, 0)",
                  {L(0.12)});

        const double xs[4] = {0, 6, 12, 18}, ys[3] = {0, 5, 10};
        int id = 0;
        for (int level = 0; level <= 3; ++level)
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 4; ++i) {
                    ++id;
                    const double d = drift(level, i, j);
                    c.execute("INSERT INTO Joints (ID, JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) VALUES (?, ?, ?, ?, ?)",
                              {id, joint(level, i, j), L(xs[i] + d), L(ys[j] + d), L(3.6 * level)});
                }
        // Fixed bases, but the first: held along X, Y and about Z, on springs along Z and about X and Y.
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 4; ++i)
                if (i + j > 0)
                    c.execute("INSERT INTO DieuKienBien (JOINT, Kieu, LKCung) VALUES (?, 1, '1110')", {joint(0, i, j)});
        c.execute("INSERT INTO DieuKienBien (JOINT, Kieu, LKCung) VALUES ('1', 1, '0')");
        c.execute("INSERT INTO DieuKienBien (JOINT, Kieu, LKCung, Fx, Fy, Fz, Mx, My, Mz) "
                  "VALUES ('1', 0, '', 0, 0, ?, ?, ?, 0)",
                  {inUnits(2e4, Measure::ForcePerLength, m_u), inUnits(5e3, Measure::Moment, m_u),
                   inUnits(5e3, Measure::Moment, m_u)});

        id = 0;
        for (int level = 1; level <= 3; ++level) {
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 4; ++i)
                    frame(++id, joint(level - 1, i, j), joint(level, i, j), "C30x30", "COT1");
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    frame(++id, joint(level, i, j), joint(level, i + 1, j), "D22x50", "DAM1");
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 4; ++i)
                    frame(++id, joint(level, i, j), joint(level, i, j + 1), "D22x50", "DAM1");
        }

        // Cases: TT self weight x 1.1; SAN 0.4 T/m² on every panel; TAPTRUNG point forces and moments;
        // PHANBO line loads; NUT node forces and moments; LUN a settlement and an imposed rotation.
        c.execute("INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong, HSCB1, HSCB2, HSDB1, HSDB2, HSTLBT) VALUES "
                  "('TT', 'TT', 1, 0.9, 0.9, 0.9, 1.1), ('SAN', 'HT1', 1, 0.9, 0.8, 0.8, 0), "
                  "('TAPTRUNG', 'HT1', 1, 0.9, 0.8, 0.8, 0), ('PHANBO', 'HT1', 1, 0.9, 0.8, 0.8, 0), "
                  "('NUT', 'HT1', 1, 0.9, 0.8, 0.8, 0), ('LUN', 'HT1', 1, 0.9, 0.8, 0.8, 0)");

        char slabLoad[64]; // every digit of the value in the pair's units
        std::snprintf(slabLoad, sizeof slabLoad, "0@%.17g@0@0@0@0", inUnits(-0.4, Measure::ForcePerArea, m_u));
        int panel = 0;
        for (int level = 1; level <= 3; ++level)
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 3; ++i) {
                    ++panel;
                    const std::string a = joint(level, i, j), b = joint(level, i + 1, j),
                                      cc = joint(level, i + 1, j + 1), d = joint(level, i, j + 1);
                    // Corners in whole millimetres, as the project stores them.
                    const auto mm = [&](double m, int ci, int cj) {
                        return std::to_string(static_cast<long>(std::lround((m + drift(level, ci, cj)) * 1000)));
                    };
                    const std::string xa = mm(xs[i], i, j), xb = mm(xs[i + 1], i + 1, j),
                                      xc = mm(xs[i + 1], i + 1, j + 1), xd = mm(xs[i], i, j + 1);
                    const std::string ya = mm(ys[j], i, j), yb = mm(ys[j], i + 1, j), yc = mm(ys[j + 1], i + 1, j + 1),
                                      yd = mm(ys[j + 1], i, j + 1);
                    c.execute("INSERT INTO ShellPro (ID, Ten, DinhSan, DinhOffSetX, DinhOffSetY, KieuSan, TamShellX, "
                              "TamShellY, TamShellZ, TietDien, TaiSan) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, 'SAN12', ?)",
                              {panel, panel, a + "@" + b + "@" + cc + "@" + d + "@" + a,
                               xa + "@" + xb + "@" + xc + "@" + xd + "@" + xa,
                               ya + "@" + yb + "@" + yc + "@" + yd + "@" + ya, (xs[i] + xs[i + 1]) * 500,
                               (ys[j] + ys[j + 1]) * 500, L(3.6 * level), std::string(slabLoad)});
                }
        // Member numbers: storey 1 columns 1-12, x beams 13-21, y beams 22-29; storey 2 from 30, storey 3
        // from 59. Point loads (FrameLoad KieuTT 1-12), at 0.3 and 0.7 of the member.
        int member = 13;
        for (int kieu = 1; kieu <= 12; ++kieu) {
            const bool moment = (kieu >= 4 && kieu <= 6) || kieu >= 10;
            const double f = moment ? 0.8 : (kieu == 1 || kieu == 7 ? 1.5 : -2.0);
            memberLoad(member, 2, kieu, moment ? Measure::Moment : Measure::Force, {0.3, f, 0.7, f / 2, 0, 0, 0, 0});
            member = member == 29 ? 42 : member + 1;
        }
        // A point load on a column of the second storey.
        memberLoad(31, 2, 2, Measure::Force, {0.5, 0.7, 0, 0, 0, 0, 0, 0});
        // Line loads: weight type (a direction vector), uniform in local and global axes, linear along
        // every local and global axis.
        memberLoad(59 + 12, 3, 0, Measure::None, {0, 0, -0.5, 0, 0, 0, 0, 0});
        memberLoad(59 + 13, 3, 13, Measure::ForcePerLength, {0.1, 0.4, 0.9, 1.2, 0, 0.3, 0, 0});
        memberLoad(59 + 14, 3, 14, Measure::ForcePerLength, {0.2, 0.2, 0.8, 0.3, 0, -1.1, 0, 0});
        int lineMember = 59 + 15;
        for (int kieu = 15; kieu <= 20; ++kieu)
            memberLoad(lineMember++, 3, kieu, Measure::ForcePerLength,
                       {0.1, kieu == 17 || kieu == 20 ? -1.0 : 0.6, 0.5, kieu == 20 ? -2.0 : 0.9, 0.8, 0.3, 1.0, 0});
        memberLoad(59 + 3, 3, 18, Measure::ForcePerLength, {0, 0.5, 1, 0.5, 0, 0, 0, 0}); // along X on a column
        // Node forces and moments at the roof.
        jointRow(joint(3, 0, 0), true, 4,
                 {inUnits(1.2, Measure::Force, m_u), inUnits(-0.6, Measure::Force, m_u),
                  inUnits(-3, Measure::Force, m_u), inUnits(0.9, Measure::Moment, m_u),
                  inUnits(-0.5, Measure::Moment, m_u), inUnits(0.4, Measure::Moment, m_u)});
        jointRow(joint(2, 3, 2), true, 4, {inUnits(0.8, Measure::Force, m_u), 0, 0, 0, 0, 0});
        // A base settling 5 mm and another turned by 0.001 rad about X.
        jointRow(joint(0, 1, 0), false, 5, {0, 0, L(-0.005), 0, 0, 0});
        jointRow(joint(0, 2, 1), false, 5, {0, 0, 0, 0.001, 0, 0});

        const char* combinations[][2] = {
            {"TH1", "1.00 [TT] + 1.00 [SAN]"},
            {"TH2", "1.00 [TT] + 0.90 [SAN] + 0.90 [TAPTRUNG] + 0.90 [PHANBO]"},
            {"TH3", "1.00 [TT] + 0.90 [NUT] + 0.90 [LUN]"},
        };
        for (const auto& t : combinations)
            c.execute("INSERT INTO BangSLTHop (tenth, chon, hienthi, kieuth, thanhphan) VALUES (?, -1, -1, 'ADD', ?)",
                      {std::string(t[0]), std::string(t[1])});
    }

    UnitPair m_u;
    fs::path m_dir;
    std::string m_db;
    std::unique_ptr<db::Connection> m_conn;
};

// The result tables compared between pairs: reactions, member forces, beam and column steel.
struct Table {
    const char* name;
    std::string sql;
    std::vector<std::string> numbers;
    std::vector<std::string> texts;
    double tolerance;
};

const std::vector<Table> kTables = {
    {"PhanLucNut",
     "SELECT * FROM PhanLucNut ORDER BY THtai, TenNut",
     {"Fx", "Fy", "Fz", "Mx", "My", "Mz"},
     {"THtai", "TenNut"},
     kForceTol},
    {"FrameForces",
     "SELECT * FROM FrameForces ORDER BY rowid",
     {"P", "V2", "V3", "T", "M2", "M3"},
     {"FRAME", "LOAD"},
     kForceTol},
    {"Bangkqthepdam", "SELECT * FROM Bangkqthepdam ORDER BY rowid", {"Fat", "Fad"}, {"Frame", "Ghichu"}, kSteelTol},
    {"Bangkqthepcottonghop",
     "SELECT * FROM Bangkqthepcottonghop ORDER BY rowid",
     {"Fa3", "Fa2"},
     {"Frame", "Ghichu"},
     kSteelTol},
};

class UnitPairDesign : public ::testing::TestWithParam<const char*> {};

TEST_P(UnitPairDesign, EveryPairGivesTheReactionsForcesAndSteelOfTheTonneMetreRun) {
    std::map<std::string, std::vector<Row>> reference;
    for (const UnitPair& u : kPairs) {
        SCOPED_TRACE(std::string(u.force) + "-" + u.length);
        Building b(u, GetParam());
        std::string log;
        ASSERT_TRUE(b.run(log)) << log;
        for (const Table& t : kTables) {
            SCOPED_TRACE(t.name);
            const std::vector<Row> rows = b.rows(t.sql, t.numbers, t.texts);
            if (reference.find(t.name) == reference.end()) {
                ASSERT_FALSE(rows.empty());
                reference[t.name] = rows;
                continue;
            }
            const std::vector<Row>& want = reference[t.name];
            ASSERT_EQ(rows.size(), want.size());
            for (std::size_t r = 0; r < rows.size(); ++r) {
                EXPECT_EQ(rows[r].texts, want[r].texts) << "row " << r;
                for (std::size_t k = 0; k < t.numbers.size(); ++k)
                    EXPECT_NEAR(rows[r].numbers[k], want[r].numbers[k],
                                t.tolerance + kRelativeTol * std::fabs(want[r].numbers[k]))
                        << "row " << r << " " << t.numbers[k] << " " << rows[r].texts[0];
            }
        }
    }
    // The tonne-metre run carries what was put on it: the slab load case holds 0.4 T/m² over 18 panels of
    // 30 m², downwards (reactions Fz negative); the spring under the first column holds part of it, which is
    // no reaction.
    double slab = 0.0;
    for (const Row& r : reference["PhanLucNut"])
        if (r.texts[0] == "SAN")
            slab -= r.numbers[2];
    EXPECT_GT(slab, 0.9 * 216);
    EXPECT_LT(slab, 216 + kForceTol);
}

INSTANTIATE_TEST_SUITE_P(BothCodes, UnitPairDesign, ::testing::Values("TCVN 356-2005", "TCVN 5574-91"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param).find("356") != std::string::npos ? "TCVN356" : "TCVN5574";
                         });

} // namespace unit_pairs
} // namespace kp::design
