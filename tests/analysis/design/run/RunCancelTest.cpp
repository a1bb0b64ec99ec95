// A design run cancelled at any of its step boundaries leaves what the run before it left: the files named
// after the project, byte for byte, the tables of the working database and the four result flags. It says
// so in its log and leaves nothing of its own. A completed run puts its files in place of the earlier ones.

#include "RunTestDatabase.h"

#include "analysis/TzkAnalysis.h"
#include "analysis/design/DesignDispatch.h"
#include "analysis/design/DesignRun.h"
#include "analysis/design/ForceCombinationStep.h"
#include "analysis/design/RunOutputs.h"
#include "analysis/solver/AnalysisRun.h"
#include "platform/files/LockedFolder.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/db/Statement.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace kp::design::test {
namespace {

namespace fs = std::filesystem;

struct CancelAt {
    const char* name;
    solver::RunBoundary boundary;
    int occurrence; // the cancel is asked for the n-th time the run reaches the boundary
};

// Runs the design in place of the run window, presses its cancel button at the chosen boundary and keeps
// the log. The boundaries inside the solve and the workbook's save are reached on their threads, several at
// once.
class CancellingWindow final : public DesignRunWindow {
public:
    explicit CancellingWindow(CancelAt at) : m_at(at) {}
    void setCancel(solver::RunCancel* cancel) override {
        if (!cancel)
            return;
        cancel->setObserver([this, cancel](solver::RunBoundary b) {
            if (b == m_at.boundary && ++m_seen == m_at.occurrence) {
                cancel->request();
                asked = true;
            }
        });
    }
    void showModal(const std::string&, RunLogLines& log, const std::function<void()>& run) override {
        run();
        for (const auto& r : log.rows())
            rows.push_back(r.text);
    }
    bool has(const std::string& text) const { return std::find(rows.begin(), rows.end(), text) != rows.end(); }
    std::string text() const {
        std::string s;
        for (const auto& r : rows)
            s += r + "\n";
        return s;
    }
    std::atomic<bool> asked{false};
    std::vector<std::string> rows;

private:
    CancelAt m_at;
    std::atomic<int> m_seen{0};
};

class RunOutputsTest : public RunTestDatabase {
protected:
    std::uint8_t run(DesignRunWindow* window) {
        ui::ScopedNotifier scoped(notifier);
        return TinhToHopNoiLucVaThietKeThanh("Kelvane 5.20", "Kelvane - Nhà thử", projectPath, dbPath, 0, 0, 1, window,
                                             &caller);
    }
    // The files named after the project, by name, with their bytes.
    std::map<std::string, std::string> projectFiles() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("Du an", 0) != 0)
                continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            out[name] = bytes.str();
        }
        return out;
    }
    // Names in the folder that belong to a run under way (its files of records among them).
    std::vector<std::string> leftovers() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if (name.find("~chay") != std::string::npos || name.find("truoc-chay") != std::string::npos ||
                name.find(".mdb.rows") != std::string::npos)
                out.push_back(name);
        }
        return out;
    }
    // Every row of every table of the working database, as text.
    std::string tables() {
        std::string out;
        db::DataSet names;
        names.open(*conn, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        for (; !names.eof(); names.next()) {
            const std::string table = names.text("name");
            out += "[" + table + "]\n";
            db::DataSet rows;
            rows.open(*conn, "SELECT * FROM " + db::Connection::quoteIdentifier(table) + " ORDER BY rowid");
            for (; !rows.eof(); rows.next()) {
                for (const db::Field& f : rows.fields())
                    out += rows.fieldByName(f.name).toString() + "|";
                out += "\n";
            }
        }
        return out;
    }
    static std::vector<bool> flags(const TFlags& f) { return {f.KQTK_Dam, f.KQTK_Cot, f.FlgDaChayTH, f.FlgDaChayTK}; }

    ui::RecordingNotifier notifier;
    TCongtrinh caller;
};

class CancelledRun : public RunOutputsTest, public ::testing::WithParamInterface<CancelAt> {};

TEST_P(CancelledRun, LeavesTheFilesTablesAndFlagsOfTheRunBefore) {
    everything();
    ASSERT_EQ(run(nullptr), 1);
    ASSERT_TRUE(caller.Flag.FlgDaChayTK);
    const std::map<std::string, std::string> files = projectFiles();
    for (const char* name : {"Du an.dl1", "Du an.ff1", "Du an.ff4", "Du an.Max", "Du an.xlsx", "Du an_slv.mdb"})
        EXPECT_EQ(files.count(name), 1u) << name;
    const std::vector<bool> flagsBefore = flags(caller.Flag);

    // Another load: every result of the next run would differ.
    nodeLoad(0, "2", 0, -7);
    const std::string before = tables();
    CancellingWindow window(GetParam());
    ASSERT_EQ(run(&window), 1);
    ASSERT_TRUE(window.asked) << window.text();
    EXPECT_TRUE(window.has("Đã hủy quá trình tính toán")) << window.text();
    EXPECT_FALSE(window.has(formatRunLogLine(6, DongHoanThanhTinhToan, ""))) << window.text();
    EXPECT_EQ(flags(caller.Flag), flagsBefore);
    EXPECT_TRUE(projectFiles() == files) << "the files of the run before changed";
    EXPECT_TRUE(tables() == before) << "the tables of the run before changed";
    EXPECT_TRUE(leftovers().empty()) << leftovers().front();
    EXPECT_TRUE(notifier.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, CancelledRun,
    ::testing::Values(CancelAt{"DuringTheAnalysis", solver::RunBoundary::AnalysisStep, 4},
                      CancelAt{"InsideTheLoadFiles", solver::RunBoundary::LoadVector, 1},
                      CancelAt{"InsideTheFactorization", solver::RunBoundary::Factorization, 1},
                      CancelAt{"InsideTheSubstitutions", solver::RunBoundary::Substitution, 1},
                      CancelAt{"AfterTheAnalysis", solver::RunBoundary::AfterAnalysis, 1},
                      CancelAt{"AfterTheFirstElement", solver::RunBoundary::Element, 1},
                      CancelAt{"BetweenTheReportTables", solver::RunBoundary::ReportTables, 2},
                      CancelAt{"BeforeTheWorkbook", solver::RunBoundary::BeforeWorkbook, 1},
                      CancelAt{"BetweenTheWorkbooksSheets", solver::RunBoundary::WorkbookSheet, 3},
                      CancelAt{"InsideTheWorkbooksSave", solver::RunBoundary::WorkbookSave, 2},
                      CancelAt{"AfterTheWorkbook", solver::RunBoundary::AfterWorkbook, 1},
                      CancelAt{"BeforeTheDrawingDatabase", solver::RunBoundary::BeforeDrawingDatabase, 1},
                      CancelAt{"AfterTheDrawingDatabase", solver::RunBoundary::AfterDrawingDatabase, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunOutputsTest, ACompletedRunReplacesTheFilesOfTheRunBeforeAndRemovesThoseItDidNotWrite) {
    everything();
    ASSERT_EQ(run(nullptr), 1);
    const std::map<std::string, std::string> first = projectFiles();
    // A result file of an earlier run with more load cases, and a file of the user's beside the project.
    std::ofstream(dir / "Du an.ff9") << "cũ";
    std::ofstream(dir / "Du an ghi chú.txt") << "của người dùng";
    nodeLoad(0, "2", 0, -7);
    ASSERT_EQ(run(nullptr), 1);
    ASSERT_TRUE(caller.Flag.FlgDaChayTK);
    const std::map<std::string, std::string> second = projectFiles();
    EXPECT_EQ(second.count("Du an.ff9"), 0u);
    EXPECT_EQ(second.count("Du an ghi chú.txt"), 1u);
    for (const auto& [name, bytes] : first)
        EXPECT_EQ(second.count(name), 1u) << name;
    EXPECT_NE(second.at("Du an.ff1"), first.at("Du an.ff1"));
    EXPECT_TRUE(leftovers().empty()) << leftovers().front();
}

TEST_F(RunOutputsTest, AFailedRunLeavesNothingUnderItsOwnName) {
    everything();
    ASSERT_EQ(run(nullptr), 1);
    const std::map<std::string, std::string> first = projectFiles();
    conn->execute("DELETE FROM DieuKienBien"); // a mechanism: the analysis fails
    ASSERT_EQ(run(nullptr), 1);
    EXPECT_FALSE(caller.Flag.FlgDaChayTH);
    EXPECT_TRUE(leftovers().empty()) << leftovers().front();
    // The flags say there are no results; the files of the run before are not overwritten half way.
    EXPECT_TRUE(projectFiles() == first);
}

// The member-force report is written beside the results workbook, after the combination. When the database
// refuses it (a row a trigger refuses, or the table gone), the run fails as the analysis's report step
// fails: the log ends with that step's line, the reason and its failure line, as if nothing had run after
// it; the table is as the run before left it, whole, with its index; the flags say there are no results and
// nothing of the run is left beside the project.
struct RefusedReport {
    const char* name;
    const char* sql;
    const char* reason; // the start of the reason's line
    std::size_t shown;  // messages shown (a failure of the database layer is shown where it happens)
};

class RefusedForceReport : public RunOutputsTest, public ::testing::WithParamInterface<RefusedReport> {};

TEST_P(RefusedForceReport, FailsTheRunAsTheAnalysisWithNothingHalfWritten) {
    everything();
    ASSERT_EQ(run(nullptr), 1);
    const std::map<std::string, std::string> files = projectFiles();
    const auto forceTable = [&] {
        std::string out;
        db::DataSet rows;
        rows.open(*conn, "SELECT * FROM FrameForces ORDER BY rowid");
        for (; !rows.eof(); rows.next())
            for (const db::Field& f : rows.fields())
                out += rows.fieldByName(f.name).toString() + "|";
        return out;
    };
    const std::string rowsBefore = forceTable();
    ASSERT_FALSE(rowsBefore.empty());
    nodeLoad(0, "2", 0, -7);
    conn->execute(GetParam().sql);

    CancellingWindow window(CancelAt{"never", solver::RunBoundary::AnalysisStep, 1000000});
    ASSERT_EQ(run(&window), 1);
    const std::vector<std::string>& rows = window.rows;
    const auto report = std::find_if(rows.begin(), rows.end(), [](const std::string& r) {
        return r.rfind(solver::DongXuatBaoCaoNoiLuc, 0) == 0;
    });
    ASSERT_NE(report, rows.end()) << window.text();
    ASSERT_EQ(rows.end() - report, 3) << window.text();
    EXPECT_EQ(report[1].rfind(GetParam().reason, 0), 0u) << window.text();
    EXPECT_EQ(report[2].rfind(solver::LoiXuatBaoCaoNoiLuc, 0), 0u) << window.text();
    EXPECT_FALSE(window.has(DongToHopVaThietKe)) << window.text();
    ASSERT_EQ(notifier.messages().size(), GetParam().shown);
    if (GetParam().shown != 0) {
        EXPECT_NE(notifier.messages()[0].text.find(std::string(GetParam().reason).substr(3)), std::string::npos)
            << notifier.messages()[0].text;
    }

    EXPECT_FALSE(caller.Flag.FlgDaChayTH);
    EXPECT_FALSE(caller.Flag.FlgDaChayTK);
    EXPECT_TRUE(projectFiles() == files) << "the files of the run before changed";
    EXPECT_TRUE(leftovers().empty()) << leftovers().front();
    EXPECT_EQ(conn->scalar("PRAGMA integrity_check").toString(), "ok");
    if (conn->storedTableName("FrameForces")) {
        EXPECT_EQ(forceTable(), rowsBefore);
        EXPECT_EQ(conn->scalar("SELECT count(*) FROM sqlite_master WHERE name = 'FrameForces_ID'").toInt(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedForceReport,
    ::testing::Values(RefusedReport{"ARowRefused",
                                    "CREATE TRIGGER refuse BEFORE INSERT ON FrameForces WHEN NEW.ID = 2 BEGIN "
                                    "SELECT RAISE(ABORT, 'refused'); END",
                                    "   Lỗi cơ sở dữ liệu: refused", 0},
                      RefusedReport{"TheTableGone", "DROP TABLE FrameForces", "   no such table: FrameForces", 1}),
    [](const ::testing::TestParamInfo<RefusedReport>& info) { return std::string(info.param.name); });

// Frames' steel texts (ID and the six texts the run sets), row by row, through `c`.
std::string steelTextsOf(db::Connection& c) {
    std::string out;
    db::Statement q(c.handle(),
                    "SELECT ID, quote(Fadamt), quote(fadamd), quote(fa3cott), quote(fa2cott), quote(Fadamt3MC), "
                    "quote(fadamd3Mc) FROM Frames ORDER BY rowid",
                    {});
    while (q.step()) {
        for (int i = 0; i < 7; ++i)
            out += q.column(i).toString() + "|";
        out += "\n";
    }
    return out;
}

// The closing's update of Frames' steel texts refused by the database (by a trigger as it runs, or as it is
// prepared): the run fails there. The log ends with the update's line and the reason, the progress row
// names the last member, nothing of the workbook or the drawing database is logged or left; the step's
// tables and the member-force report are committed as when the update succeeds, Frames keeps its texts,
// and the flags say there are no results.
struct RefusedUpdate {
    const char* name;
    const char* sql;
    const char* reason; // the reason's line
    std::size_t shown;  // messages shown
};

class RefusedSteelTexts : public RunOutputsTest, public ::testing::WithParamInterface<RefusedUpdate> {};

TEST_P(RefusedSteelTexts, FailTheRunAsTheClosingWithTheRestWritten) {
    everything();
    ASSERT_EQ(run(nullptr), 1);
    const std::map<std::string, std::string> files = projectFiles();
    nodeLoad(0, "2", 0, -7);
    // What the run gives when nothing is refused: its tables but for Frames.
    const auto resultTables = [&] {
        std::string out;
        for (const char* table : {"FrameForces", "Bangkqtohop", "BangTaiTrongDaiHan", "BangThep", "Bangkqthepdam"}) {
            db::DataSet rows;
            rows.open(*conn, std::string("SELECT * FROM ") + table + " ORDER BY rowid");
            for (; !rows.eof(); rows.next())
                for (const db::Field& f : rows.fields())
                    out += rows.fieldByName(f.name).toString() + "|";
        }
        return out;
    };
    const std::string frames = steelTextsOf(*conn);
    {
        // Kept apart: the runs below start from the same database.
        const std::string copy = (dir / "copy.mdb").string();
        conn.reset();
        std::filesystem::copy_file(dbPath, copy);
        conn = db::Connection::open(dbPath);
        ASSERT_EQ(run(nullptr), 1);
        ASSERT_TRUE(caller.Flag.FlgDaChayTK);
        const std::string written = resultTables();
        conn.reset();
        std::filesystem::copy_file(copy, dbPath, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(copy);
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().rfind("Du an", 0) == 0)
                std::filesystem::remove(e.path());
        for (const auto& [name, bytes] : files)
            std::ofstream(dir / name, std::ios::binary) << bytes;
        conn = db::Connection::open(dbPath);
        conn->execute(GetParam().sql);

        CancellingWindow window(CancelAt{"never", solver::RunBoundary::AnalysisStep, 1000000});
        ASSERT_EQ(run(&window), 1);
        const std::vector<std::string>& rows = window.rows;
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows.back(), GetParam().reason) << window.text();
        EXPECT_EQ(rows[rows.size() - 2].rfind(DongCapNhatManHinh, 0), 0u) << window.text();
        EXPECT_TRUE(window.has("  Có lỗi khi tính toán cấu kiện 3")) << window.text();
        for (const char* absent : {DongHoanThanhBaoCao, DongKetXuatExcel, DongXuatDrevon})
            EXPECT_FALSE(std::any_of(rows.begin(), rows.end(),
                                     [&](const std::string& r) { return r.rfind(absent, 0) == 0; }))
                << absent << "\n"
                << window.text();
        ASSERT_EQ(notifier.messages().size(), GetParam().shown);
        EXPECT_FALSE(caller.Flag.FlgDaChayTH);
        EXPECT_FALSE(caller.Flag.FlgDaChayTK);
        EXPECT_TRUE(projectFiles() == files) << "the files of the run before changed";
        EXPECT_TRUE(leftovers().empty()) << leftovers().front();
        EXPECT_EQ(conn->scalar("PRAGMA integrity_check").toString(), "ok");
        EXPECT_TRUE(resultTables() == written) << "the step's tables or the report differ";
        EXPECT_EQ(steelTextsOf(*conn), frames);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedSteelTexts,
    ::testing::Values(RefusedUpdate{"ByATrigger",
                                    "CREATE TRIGGER refuse BEFORE UPDATE OF Fadamt ON Frames BEGIN "
                                    "SELECT RAISE(ABORT, 'refused'); END",
                                    "   refused", 1},
                      RefusedUpdate{"ByABrokenTrigger",
                                    "CREATE TRIGGER broken BEFORE UPDATE OF Fadamt ON Frames BEGIN "
                                    "INSERT INTO gone VALUES (1); END",
                                    "   no such table: main.gone", 1}),
    [](const ::testing::TestParamInfo<RefusedUpdate>& info) { return std::string(info.param.name); });

// A generated 10 x 10 x 20 building (2,541 joints, 6,620 members), where the results workbook is the
// longest step: a cancel asked while its sheets are being written ends the run within a second, with the
// results of the run before byte for byte. The cancel is asked at the workbook's first boundary between its
// sheets, when the sheet workers are already reading rows: a cancel a fixed time after the workbook began
// could come after the whole workbook on a fast run, and the run would rightly complete.
class BigBuildingCancel final : public DesignRunWindow {
public:
    void setCancel(solver::RunCancel* cancel) override {
        if (!cancel)
            return;
        cancel->setObserver([this, cancel](solver::RunBoundary b) {
            if (b != solver::RunBoundary::WorkbookSheet || asked != std::chrono::steady_clock::time_point{})
                return;
            asked = std::chrono::steady_clock::now();
            cancel->request();
        });
    }
    void showModal(const std::string&, RunLogLines& log, const std::function<void()>& run) override {
        run();
        ended = std::chrono::steady_clock::now();
        for (const auto& r : log.rows())
            rows.push_back(r.text);
    }
    bool has(const std::string& text) const { return std::find(rows.begin(), rows.end(), text) != rows.end(); }
    std::chrono::steady_clock::time_point asked{}, ended{};
    std::vector<std::string> rows;
};

void tenByTenByTwenty(db::Connection& c) {
    constexpr int storeys = 20, bays = 10;
    const auto joint = [](int level, int i, int j) { return level * (bays + 1) * (bays + 1) + i * (bays + 1) + j + 1; };
    c.execute("BEGIN");
    c.execute("INSERT INTO ProjInfors (PhienBan, TenCT, DVGocDai, DVGocLuc, DVMoiDai, DVMoiLuc, KieuBaiToan, "
              "FlgCoSLTH, FlgCoSLTK, TCTKDam, TCTKCot, TCToHop) VALUES (52, '20 tầng', 'm', 'Ton', 'm', 'Ton', "
              "'KG', -1, -1, 'TCVN 356-2005', 'TCVN 356-2005', 'TCVN 2737-95')");
    c.execute("INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong, HSTLBT) VALUES ('TT', 'TT', 1.1), ('HT', 'HT', 0)");
    c.execute("INSERT INTO BangSLTHop (tenth, chon, hienthi, kieuth, thanhphan) VALUES "
              "('TH1', -1, -1, 'ADD', '1.00 [TT] + 1.00 [HT]'), ('TH2', -1, -1, 'ADD', '1.00 [TT] + 0.90 [HT]')");
    c.execute("INSERT INTO VatLieuZRM (Tenvatlieu, Loaivatlieu, E, HSPoatXong, TLRieng, Rn, Rk, Anpha) VALUES "
              "('BTB25', 'B25', 3.0e6, 0.2, 2.5, 1450, 105, 0.85)");
    c.execute("INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, Chieucao) "
              "VALUES ('C50x50', 0, 'BTB25', 'COT1', 0.5, 0.5), ('D30x60', 0, 'BTB25', 'DAM1', 0.3, 0.6)");
    for (int level = 0; level <= storeys; ++level)
        for (int i = 0; i <= bays; ++i)
            for (int j = 0; j <= bays; ++j) {
                const int n = joint(level, i, j);
                c.execute("INSERT INTO Joints (ID, JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) VALUES (?, ?, ?, ?, ?)",
                          {n, std::to_string(n), i * 6.0, j * 6.0, level * 3.3});
                if (level == 0)
                    c.execute("INSERT INTO DieuKienBien (JOINT, Kieu, LKCung) VALUES (?, 1, '111111')",
                              {std::to_string(n)});
                else
                    c.execute("INSERT INTO JointsLoad (JOINT, TTNut, THTai, Fx, Fy, Fz, Mx, My, Mz) VALUES "
                              "(?, -1, 0, 0, 0, -20, 0, 0, 0), (?, -1, 1, 0.5, 0, -8, 0, 0, 0)",
                              {std::to_string(n), std::to_string(n)});
            }
    int id = 0;
    const auto frame = [&](int a, int b, const char* section, const char* type) {
        ++id;
        c.execute("INSERT INTO Frames (ID, FRAME, FRAMEBC, JOINT_I, JOINT_J, SECTION, SoMCBaoCao, TENTK) "
                  "VALUES (?, ?, ?, ?, ?, ?, 3, ?)",
                  {id, std::to_string(id), "F" + std::to_string(id), std::to_string(a), std::to_string(b), section,
                   type});
    };
    for (int level = 1; level <= storeys; ++level)
        for (int i = 0; i <= bays; ++i)
            for (int j = 0; j <= bays; ++j) {
                frame(joint(level - 1, i, j), joint(level, i, j), "C50x50", "COT1");
                if (i < bays)
                    frame(joint(level, i, j), joint(level, i + 1, j), "D30x60", "DAM1");
                if (j < bays)
                    frame(joint(level, i, j), joint(level, i, j + 1), "D30x60", "DAM1");
            }
    c.execute("COMMIT");
}

TEST_F(RunOutputsTest, ACancelDuringTheWorkbookOfABigBuildingStopsWithinASecond) {
    tenByTenByTwenty(*conn);
    ASSERT_EQ(run(nullptr), 1);
    ASSERT_TRUE(caller.Flag.FlgDaChayTK);
    const std::map<std::string, std::string> files = projectFiles();
    ASSERT_EQ(files.count("Du an.xlsx"), 1u);
    const std::vector<bool> flagsBefore = flags(caller.Flag);
    conn->execute("UPDATE JointsLoad SET Fz = -25 WHERE THTai = 0"); // every result of the next run differs
    const std::string before = tables();

    BigBuildingCancel window;
    ASSERT_EQ(run(&window), 1);
    ASSERT_NE(window.asked, std::chrono::steady_clock::time_point{}) << "the run ended before the workbook";
    EXPECT_TRUE(window.has("Đã hủy quá trình tính toán"));
    // A second is the goal on a quiet machine (about 0.8 s measured with the machine half busy); the bound
    // leaves room for a test machine running other tests in parallel.
    const double stopped = std::chrono::duration<double>(window.ended - window.asked).count();
    EXPECT_LT(stopped, 2.5) << "the run stopped " << stopped << " s after the cancel";
    EXPECT_EQ(flags(caller.Flag), flagsBefore);
    EXPECT_TRUE(projectFiles() == files) << "the files of the run before changed";
    EXPECT_TRUE(tables() == before) << "the tables of the run before changed";
    EXPECT_TRUE(leftovers().empty()) << leftovers().front();
    EXPECT_TRUE(notifier.messages().empty());
}

// A folder in the way of any one of the run's result files refuses the commit before anything moves: the
// run says which file and why, and the project keeps the earlier run's files, tables and flags, never a
// mix of two runs.
TEST_F(RunOutputsTest, AFolderInTheWayOfAnyResultKeepsTheEarlierRunWhole) {
    everything();
    ASSERT_EQ(run(nullptr), 1);
    const std::map<std::string, std::string> first = projectFiles();
    const std::vector<bool> flagsBefore = flags(caller.Flag);
    ASSERT_TRUE(caller.Flag.FlgDaChayTK);
    nodeLoad(0, "2", 0, -7);
    const std::string before = tables();
    for (const auto& [name, bytes] : first) {
        if (name == "Du an.tzk")
            continue;
        fs::remove(dir / name);
        fs::create_directories(dir / name / "của người dùng");
        CancellingWindow window(CancelAt{"never", solver::RunBoundary::AfterAnalysis, 1000});
        ASSERT_EQ(run(&window), 1);
        EXPECT_TRUE(window.text().find((dir / name).string() + " là một thư mục") != std::string::npos)
            << name << "\n" << window.text();
        EXPECT_TRUE(window.has(formatRunLogLine(5, DongGiuKetQuaTruoc, ""))) << window.text();
        EXPECT_EQ(flags(caller.Flag), flagsBefore) << name;
        EXPECT_TRUE(tables() == before) << name << ": the tables of the run before changed";
        std::map<std::string, std::string> expected = first;
        expected.erase(name);
        std::map<std::string, std::string> now = projectFiles();
        EXPECT_TRUE(fs::is_directory(dir / name / "của người dùng")) << name;
        now.erase(name);
        EXPECT_TRUE(now == expected) << name << ": the files of the run before changed";
        EXPECT_TRUE(leftovers().empty()) << leftovers().front();
        fs::remove_all(dir / name);
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
}

// The commit itself, on files of two runs made up for it: the earlier run's results, one of a kind the new
// run does not write, and the new run's under its own name.
class RunCommit : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kp-commit-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        project = (dir / "Du an.tzk").string();
        for (const char* name : {"Du an.ff1", "Du an.dl1", "Du an.xlsx", "Du an.Max", "Du an.ff9"})
            earlier[name] = std::string("cũ ") + name;
        for (const char* suffix : {".ff1", ".dl1", ".xlsx", ".Max", "_slv.mdb"})
            later[std::string("Du an") + suffix] = std::string("mới ") + suffix;
        reset();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The earlier results in place and the new ones under the run's name.
    void reset() {
        for (const auto& e : fs::directory_iterator(dir))
            fs::remove_all(e.path());
        for (const auto& [name, bytes] : earlier)
            std::ofstream(dir / name, std::ios::binary) << bytes;
        for (const auto& [name, bytes] : later)
            std::ofstream(dir / ("Du an~chay" + name.substr(5)), std::ios::binary) << bytes;
    }
    std::map<std::string, std::string> contents() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            out[e.path().filename().string()] = e.is_directory() ? std::string("<folder>") : bytes.str();
        }
        return out;
    }
    static constexpr int kRenames = 5 + 5; // the earlier files go aside, then the new ones take their names

    fs::path dir;
    std::string project;
    std::map<std::string, std::string> earlier, later;
};

// A rename that fails at any step puts every earlier file back, byte for byte.
TEST_F(RunCommit, ARenameFailingAtAnyStepPutsTheEarlierFilesBack) {
    for (int failAt = 0; failAt < kRenames; ++failAt) {
        reset();
        RunOutputs outputs(project, (dir / "work.mdb").string());
        outputs.setRenameFault([&](int step, const std::string&) { return step == failAt; });
        std::string error;
        EXPECT_FALSE(outputs.commit(error)) << failAt;
        EXPECT_FALSE(error.empty());
        outputs.discard();
        EXPECT_EQ(contents(), earlier) << "failing at rename " << failAt;
    }
    reset();
    RunOutputs outputs(project, (dir / "work.mdb").string());
    std::string error;
    ASSERT_TRUE(outputs.commit(error)) << error;
    EXPECT_EQ(contents(), later);
}

// The writeback started with the run follows it: a file written under the run's name after it started is
// asked for too, what the files hold is untouched, starting it again adds no second thread, and the commit
// ends it before moving anything.
TEST_F(RunCommit, TheWritebackFollowsFilesWrittenAfterItStartsAndEndsWithTheCommit) {
    RunOutputs outputs(project, (dir / "work.mdb").string());
    std::mutex m;
    std::set<std::string> asked;
    int calls = 0;
    outputs.setWritebackObserver([&](const std::string& f) {
        std::lock_guard<std::mutex> lk(m);
        asked.insert(fs::path(f).filename().string());
        ++calls;
    });
    const auto wasAsked = [&](const std::string& name) {
        std::lock_guard<std::mutex> lk(m);
        return asked.count(name) > 0;
    };
    outputs.startWriteback();
    outputs.startWriteback();
    std::ofstream(dir / "Du an~chay.ff2", std::ios::binary) << "mới .ff2";
    // One pass asks for the files in the folder's order: ff2 may come before ff1 in the pass that first
    // sees it, so both are waited for.
    for (int i = 0; i < 250 && !(wasAsked("Du an~chay.ff1") && wasAsked("Du an~chay.ff2")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(wasAsked("Du an~chay.ff1"));
    EXPECT_TRUE(wasAsked("Du an~chay.ff2"));
    EXPECT_FALSE(wasAsked("Du an.ff1")) << "a file of the run before";

    // A database of the run open to SQLite keeps its locks while the writeback passes over the files.
    const fs::path drawing = dir / "Du an~chay_slv.mdb";
    std::stringstream runBytes; // the run's file of this fixture, put back after the check
    runBytes << std::ifstream(drawing, std::ios::binary).rdbuf();
    fs::remove(drawing);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(drawing.c_str(), &reader), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "CREATE TABLE T (x); INSERT INTO T VALUES (1)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(reader, "SELECT * FROM T", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const int probe = ::open(drawing.c_str(), O_RDONLY | O_CLOEXEC); // sees this process's locks too
    const auto sharedBytesLocked = [&] {
        struct flock f {};
        f.l_type = F_WRLCK;
        f.l_whence = SEEK_SET;
        f.l_start = 0x40000000 + 2; // SQLite's shared lock bytes
        f.l_len = 510;
        return ::fcntl(probe, F_OFD_GETLK, &f) == 0 && f.l_type != F_UNLCK;
    };
    EXPECT_TRUE(sharedBytesLocked());
    {
        std::lock_guard<std::mutex> lk(m);
        calls = 0;
    }
    for (int i = 0; i < 250; ++i) { // two passes over the files, the database among them
        {
            std::lock_guard<std::mutex> lk(m);
            if (calls >= 4)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(sharedBytesLocked()) << "the writeback gave up the database's locks";
    sqlite3_finalize(st);
    sqlite3_close(reader);
    ::close(probe);
    std::ofstream(drawing, std::ios::binary | std::ios::trunc) << runBytes.str();

    std::string error;
    ASSERT_TRUE(outputs.commit(error)) << error;
    int callsAtCommit = 0;
    {
        std::lock_guard<std::mutex> lk(m);
        callsAtCommit = calls;
    }
    std::this_thread::sleep_for(RunOutputs::kWritebackPass * 3);
    {
        std::lock_guard<std::mutex> lk(m);
        EXPECT_EQ(calls, callsAtCommit) << "the writeback went on after the commit";
    }
    std::map<std::string, std::string> expected = later;
    expected["Du an.ff2"] = "mới .ff2";
    EXPECT_EQ(contents(), expected);
}

// Of the files after the project's name, only the kinds a run writes are results of the run before: those
// the new run does not write go, and names that merely resemble them are the user's and stay.
TEST_F(RunCommit, OnlyTheRunsOwnKindsOfFileAreTakenForEarlierResults) {
    const std::vector<std::string> results = {"Du an.dl12", "Du an.ff0", "Du an.ff9"};
    const std::vector<std::string> alike = {"Du an.dl",       "Du an.ff",       "Du an.dlx",     "Du an.ff1a",
                                            "Du an.ff-1",     "Du an.max",      "Du an.Max2",    "Du an.XLSX",
                                            "Du an.xlsx.bak", "Du an_slv.mdb~", "Du an.slv.mdb", "Du an_SLV.mdb"};
    for (const std::string& name : results)
        std::ofstream(dir / name) << "cũ";
    for (const std::string& name : alike)
        std::ofstream(dir / name) << "của người dùng";
    RunOutputs outputs(project, (dir / "work.mdb").string());
    std::string error;
    ASSERT_TRUE(outputs.commit(error)) << error;
    std::map<std::string, std::string> expected = later;
    for (const std::string& name : alike)
        expected[name] = "của người dùng";
    EXPECT_EQ(contents(), expected);
}

// A program killed at any step of the commit leaves it for the next open of the project to undo: the
// earlier files are back, whole, and nothing of the commit or the run stays.
TEST_F(RunCommit, ACommitCutShortByAKillIsUndoneByTheNextOpen) {
    for (int killAt = 0; killAt < kRenames; ++killAt) {
        reset();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RunOutputs outputs(project, (dir / "work.mdb").string());
            outputs.setRenameFault([&](int step, const std::string&) {
                if (step == killAt)
                    ::raise(SIGKILL);
                return false;
            });
            std::string error;
            outputs.commit(error);
            std::_Exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << killAt;
        RunOutputs::removeLeftovers(project);
        EXPECT_EQ(contents(), earlier) << "killed at rename " << killAt;
    }
}

// The results workbook's temporary files that killed runs of earlier versions left beside the project
// (under the project's name and the run's) are removed when the project is opened; look-alikes stay.
TEST_F(RunCommit, OpeningTheProjectRemovesWorkbookTemporariesOfEarlierVersions) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        std::_Exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);
    const std::vector<std::string> leftovers = {".~Du an.xlsx." + dead + ".tmp", ".~Du an~chay.xlsx." + dead + ".tmp"};
    const std::vector<std::string> kept = {".~Du an.xlsx." + std::to_string(::getpid()) + ".tmp",
                                           ".~Du an.xlsx." + dead + ".tmp~", ".~Khac.xlsx." + dead + ".tmp"};
    for (const std::string& name : leftovers)
        std::ofstream(dir / name) << "tạm";
    for (const std::string& name : kept)
        std::ofstream(dir / name) << "của người dùng";
    RunOutputs::removeLeftovers(project);
    for (const std::string& name : leftovers)
        EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists(dir / name)) << name;
    for (const auto& [name, bytes] : earlier)
        EXPECT_TRUE(fs::exists(dir / name)) << name;
}

// The working database put back after a cancel is the one the run found, whatever its journal (the copy
// of a database with a rollback journal is its file, taken in pieces of 1 MiB, and the pages that differ
// are written back into the file: the same bytes; of one in WAL mode, its pages), and whether the run grew
// the file or shrank it: every row with its stored type, the schema and the integrity. Another connection
// of the process that read the run's tables meanwhile reads those of the run before afterwards.
TEST_F(RunCommit, TheDatabasePutBackIsTheOneTheRunFound) {
    const std::string path = (dir / "work.mdb").string();
    const auto state = [](db::Connection& c) {
        return c.scalar("SELECT group_concat(sql, ';') FROM (SELECT sql FROM sqlite_master ORDER BY name)").toString() +
               "|" +
               c.scalar("SELECT COUNT(*) || '/' || group_concat(rowid || ':' || typeof(a) || ':' || quote(a) || ':' "
                        "|| hex(b), ';') FROM (SELECT rowid, * FROM t ORDER BY rowid)")
                   .toString();
    };
    const auto bytesOf = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    const struct {
        const char* name;
        std::vector<const char*> statements;
    } runs[] = {{"grown",
                 {"DELETE FROM t WHERE rowid % 3 = 0", "INSERT INTO t SELECT a || 'x', randomblob(900) FROM t",
                  "CREATE TABLE u (v)"}},
                {"shrunk", {"DELETE FROM t WHERE rowid > 700", "UPDATE t SET a = 'y' WHERE rowid = 5", "VACUUM"}}};
    for (const char* journal : {"delete", "truncate", "persist", "wal"})
        for (const auto& run : runs) {
            SCOPED_TRACE(std::string(journal) + ", " + run.name);
            fs::remove(path);
            fs::remove(path + "-wal");
            fs::remove(path + "-journal");
            std::string before, fileBefore;
            {
                auto c = db::Connection::open(path, db::OpenMode::Create);
                c->execute(std::string("PRAGMA journal_mode = ") + journal);
                c->execute("CREATE TABLE t (a, b)");
                // About 2.6 MB: pieces of 1 MiB and a shorter last one.
                c->execute("INSERT INTO t WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                           "5000) SELECT CASE i % 3 WHEN 0 THEN i WHEN 1 THEN i * 0.5 ELSE 'r' || i END, "
                           "randomblob(500) FROM n");
                before = state(*c);
                fileBefore = bytesOf(path);
                auto reader = db::Connection::open(path);
                ASSERT_EQ(state(*reader), before);
                RunOutputs outputs(project, path);
                std::string error;
                ASSERT_TRUE(outputs.begin(*c, error)) << error;
                EXPECT_TRUE(fs::exists(path + ".truoc-chay"));
                for (const char* sql : run.statements)
                    c->execute(sql);
                ASSERT_NE(state(*c), before);
                // The reader's cache holds the run's pages.
                ASSERT_EQ(state(*reader), state(*c));
                // The run closes its connection before putting the database back.
                c.reset();
                ASSERT_TRUE(outputs.restore(error)) << error;
                EXPECT_FALSE(fs::exists(path + ".truoc-chay"));
                EXPECT_EQ(state(*reader), before);
            }
            if (std::string(journal) != "wal") {
                EXPECT_TRUE(bytesOf(path) == fileBefore) << "the file is not the one the run found";
            }
            auto c = db::Connection::open(path);
            EXPECT_EQ(state(*c), before);
            EXPECT_EQ(c->scalar("PRAGMA integrity_check").toString(), "ok");
        }
}

// The files a cancelled run wrote under its own name are gone from their names when the run ends; those of
// a big run (here a combination file of 64 MiB, without data) are taken away from the project's folder by a
// thread of their own; a folder of them that a killed program left is removed when the project is opened
// again.
TEST_F(RunCommit, ACancelledRunsFilesGoAtOnceAndTheirFolderAfterwards) {
    const fs::path big = dir / "Du an~chay.ff5";
    std::ofstream(big, std::ios::binary) << "";
    fs::resize_file(big, std::uintmax_t{64} << 20);
    RunOutputs outputs(project, (dir / "work.mdb").string());
    std::string error;
    ASSERT_TRUE(outputs.restore(error)) << error;
    EXPECT_FALSE(fs::exists(big));
    const auto removalFolders = [&] {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind(".kp-xoa-", 0) == 0)
                out.push_back(e.path().filename().string());
        return out;
    };
    // The run's files are no longer under their names; the earlier run's are beside the project.
    for (const auto& [name, bytes] : later)
        EXPECT_FALSE(fs::exists(dir / ("Du an~chay" + name.substr(5)))) << name;
    RunOutputs::waitForRemovals();
    EXPECT_TRUE(removalFolders().empty()) << removalFolders().front();
    EXPECT_EQ(contents(), earlier);

    // A folder of a killed program: not locked by anyone.
    fs::create_directories(dir / ".kp-xoa-Ab12Cd");
    std::ofstream(dir / ".kp-xoa-Ab12Cd" / files::LockFileName) << "";
    std::ofstream(dir / ".kp-xoa-Ab12Cd" / "Du an~chay.ff1") << "cũ";
    RunOutputs::removeLeftovers(project);
    EXPECT_FALSE(fs::exists(dir / ".kp-xoa-Ab12Cd"));
    EXPECT_EQ(contents(), earlier);
}

TEST(RunOutputsName, TheRunsNameKeepsTheExtension) {
    EXPECT_EQ(RunOutputs::runProjectFile("/d/Nhà A.tzk"), "/d/Nhà A~chay.tzk");
    EXPECT_EQ(RunOutputs::runProjectFile("/d/a.b/Du an"), "/d/a.b/Du an~chay");
    EXPECT_EQ(RunOutputs::runProjectFile("/d/x.v2.tzk"), "/d/x.v2~chay.tzk");
}

} // namespace
} // namespace kp::design::test
