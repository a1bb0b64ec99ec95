// A design run is cancelled inside its long steps, not only between them: inside the sparse and the band
// factorization, inside their substitutions, inside the force combination and inside the results
// workbook's save. The request comes from the run's cancel hook at the chosen place (as the run window's
// "Huỷ bỏ" makes it while the run goes on); the step stops there, before it has done its work (counted by
// the places of the same kind the run reaches, against those of a whole run), no later step starts, and
// the run ends as cancelled: the log says so, and the files, tables and flags of the run before are those
// it left, byte for byte. A generated frame of a few hundred members, run whole once first (the earlier
// results) and then again with other loads. How soon the run ends on a big building is measured in
// bench/design/CancelBench.cpp.

#include "KpBuildPaths.h"
#include "TestFolder.h"
#include "analysis/design/DesignDispatch.h"
#include "analysis/design/DesignRun.h"
#include "analysis/design/DrawingDatabaseRunStep.h"
#include "analysis/design/ResultWorkbookRunStep.h"
#include "analysis/design/RunIntake.h"
#include "analysis/solver/AnalysisRun.h"
#include "platform/threads/ThreadCount.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace kp::design::cancel_inside {
namespace {

namespace fs = std::filesystem;
using solver::RunBoundary;
using solver::SolverChoice;

constexpr int kStoreys = 12, kBaysX = 4, kBaysY = 3;
constexpr double kBay = 5.0, kStorey = 3.3;

int joint(int level, int i, int j) {
    return level * (kBaysX + 1) * (kBaysY + 1) + i * (kBaysY + 1) + j + 1;
}

// The frame in a copy of the template at `path`: four load cases (the storeys' vertical loads scaled by
// `scale`), three combinations, columns C40x40 fixed at the base and beams D25x50.
void makeFrame(const std::string& path) {
    fs::copy_file(fs::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", path);
    auto c = db::Connection::open(path);
    c->execute("PRAGMA synchronous = OFF");
    c->begin();
    c->execute(
        "INSERT INTO ProjInfors (PhienBan, TenCT, DVGocDai, DVGocLuc, DVMoiDai, DVMoiLuc, KieuBaiToan, "
        "FlgCoSLTH, FlgCoSLTK, TCTKDam, TCTKCot, TCToHop) VALUES (52, 'Khung', 'm', 'Ton', 'm', 'Ton', 'KG', -1, "
        "-1, 'TCVN 356-2005', 'TCVN 356-2005', 'TCVN 2737-95')");
    c->execute("INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong, HSTLBT) VALUES ('TT', 'TT', 1.1), ('HT', 'HT', 0), "
               "('GX', 'GIO', 0), ('GY', 'GIO', 0)");
    c->execute("INSERT INTO BangSLTHop (tenth, chon, hienthi, kieuth, thanhphan) VALUES "
               "('TH1', -1, -1, 'ADD', '1.00 [TT] + 1.00 [HT]'), "
               "('TH2', -1, -1, 'ADD', '1.00 [TT] + 0.90 [HT] + 0.90 [GX]'), "
               "('TH3', -1, -1, 'ADD', '1.00 [TT] + 0.90 [HT] + -0.90 [GY]')");
    c->execute("INSERT INTO VatLieuZRM (Tenvatlieu, Loaivatlieu, E, HSPoatXong, TLRieng, Rn, Rk, Anpha) VALUES "
               "('BTB25', 'B25', 3.0e6, 0.2, 2.5, 1450, 105, 0.85)");
    c->execute("INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, "
               "Chieucao) VALUES ('C40x40', 0, 'BTB25', 'COT1', 0.4, 0.4), ('D25x50', 0, 'BTB25', 'DAM1', 0.25, 0.5)");
    for (int level = 0; level <= kStoreys; ++level)
        for (int i = 0; i <= kBaysX; ++i)
            for (int j = 0; j <= kBaysY; ++j) {
                const int n = joint(level, i, j);
                c->execute("INSERT INTO Joints (ID, JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) VALUES (?, ?, ?, ?, ?)",
                           {n, std::to_string(n), i * kBay, j * kBay, level * kStorey});
                if (level == 0) {
                    c->execute("INSERT INTO DieuKienBien (JOINT, Kieu, LKCung) VALUES (?, 1, '111111')",
                               {std::to_string(n)});
                    continue;
                }
                c->execute("INSERT INTO JointsLoad (JOINT, TTNut, THTai, Fx, Fy, Fz, Mx, My, Mz) VALUES "
                           "(?, -1, 0, 0, 0, ?, 0, 0, 0), (?, -1, 1, 0, 0, -6, 0, 0, 0)",
                           {std::to_string(n), -12.0 - i - 2 * j, std::to_string(n)});
                if (i == 0)
                    c->execute("INSERT INTO JointsLoad (JOINT, TTNut, THTai, Fx, Fy, Fz, Mx, My, Mz) VALUES "
                               "(?, -1, 2, ?, 0, 0, 0, 0, 0)",
                               {std::to_string(n), 0.8 * level});
                if (j == 0)
                    c->execute("INSERT INTO JointsLoad (JOINT, TTNut, THTai, Fx, Fy, Fz, Mx, My, Mz) VALUES "
                               "(?, -1, 3, 0, ?, 0, 0, 0, 0)",
                               {std::to_string(n), 0.6 * level});
            }
    int id = 0;
    auto frame = [&](int a, int b, const char* section, const char* type) {
        ++id;
        c->execute(
            "INSERT INTO Frames (ID, FRAME, FRAMEBC, JOINT_I, JOINT_J, SECTION, SoMCBaoCao, TENTK) "
            "VALUES (?, ?, ?, ?, ?, ?, 3, ?)",
            {id, std::to_string(id), "F" + std::to_string(id), std::to_string(a), std::to_string(b), section, type});
    };
    for (int level = 1; level <= kStoreys; ++level)
        for (int i = 0; i <= kBaysX; ++i)
            for (int j = 0; j <= kBaysY; ++j) {
                frame(joint(level - 1, i, j), joint(level, i, j), "C40x40", "COT1");
                if (i < kBaysX)
                    frame(joint(level, i, j), joint(level, i + 1, j), "D25x50", "DAM1");
                if (j < kBaysY)
                    frame(joint(level, i, j), joint(level, i, j + 1), "D25x50", "DAM1");
            }
    c->commit();
}

constexpr std::size_t kBoundaryKinds = static_cast<std::size_t>(RunBoundary::AfterDrawingDatabase) + 1;

// What a run left and how far it went.
struct RunResult {
    std::vector<std::string> log;
    // How often the run reached each kind of place where it may stop.
    std::array<int, kBoundaryKinds> reached{};
    bool cancelled = false;
    std::vector<bool> flags;
    std::vector<bool> flagsLoaded; // as the intake read them

    int at(RunBoundary b) const { return reached[static_cast<std::size_t>(b)]; }
    bool has(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    std::string text() const {
        std::string s;
        for (const std::string& l : log)
            s += l + "\n";
        return s;
    }
};

// Where the hook asks for the cancel: the `occurrence`-th time the run reaches `boundary` (0: never).
struct CancelAt {
    const char* name;
    SolverChoice solver;
    RunBoundary boundary;
    int occurrence;
};

std::vector<bool> flagsOf(const TFlags& f) {
    return {f.KQTK_Dam, f.KQTK_Cot, f.FlgDaChayTH, f.FlgDaChayTK};
}

// Runs the whole design as the exported entry does (its member design, workbook and drawing database) on
// the chosen solver, the hook asking for the cancel at `at`. The hook is called on the threads of the
// factorization, the substitutions and the workbook's save too, several at once.
RunResult runDesign(const std::string& db, const std::string& project, const CancelAt& at,
                    const std::function<bool(RunState&, RunLogLines&)>& workbook = resultWorkbookStep) {
    RunResult out;
    RunState st;
    st.title = "Kelvane 5.20";
    st.caption = "Kelvane - Khung";
    st.projectFile = project;
    st.workingDatabase = db;
    ui::RecordingNotifier quiet;
    ui::ScopedNotifier scoped(quiet);
    EXPECT_TRUE(DocSoLieuCongTrinh(st));
    out.flagsLoaded = flagsOf(st.project.Flag);
    st.context.solver = at.solver;
    solver::RunCancel cancel;
    std::array<std::atomic<int>, kBoundaryKinds> reached{};
    cancel.setObserver([&](RunBoundary b) {
        if (++reached[static_cast<std::size_t>(b)] == at.occurrence && b == at.boundary)
            cancel.request();
    });
    st.context.cancel = &cancel;
    DesignDispatch design;
    DesignRunSteps steps;
    steps.design = &design;
    steps.workbook = workbook;
    steps.drawingDatabase = drawingDatabaseStep;
    RunLogLines log([] { return std::string("00:00:00"); });
    chayThietKe(st, log, steps);
    st.context.cancel = nullptr;
    for (const auto& r : log.rows())
        out.log.push_back(r.text);
    for (std::size_t k = 0; k < kBoundaryKinds; ++k)
        out.reached[k] = reached[k];
    out.cancelled = st.cancelled;
    out.flags = flagsOf(st.project.Flag);
    EXPECT_TRUE(quiet.messages().empty()) << quiet.messages().front().text;
    return out;
}

class CancelInsideStep : public ::testing::TestWithParam<CancelAt> {
protected:
    // The files named after the project, by name, with their bytes.
    std::map<std::string, std::string> projectFiles() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("Khung", 0) != 0 || !e.is_regular_file())
                continue;
            std::ifstream in(e.path(), std::ios::binary);
            out[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return out;
    }
    // Every row of every table of the working database, as text with its stored type.
    std::string tables() const {
        auto c = db::Connection::open(dbPath, db::OpenMode::ReadOnly);
        std::string out;
        db::DataSet names;
        names.open(*c, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        for (; !names.eof(); names.next()) {
            const std::string table = names.text("name");
            std::string row = "quote(rowid)";
            for (const std::string& f : c->fieldNames(table))
                row += " || ' ' || quote(" + db::Connection::quoteIdentifier(f) + ") || ':' || typeof(" +
                       db::Connection::quoteIdentifier(f) + ")";
            out += table + "\n" +
                   c->scalar("SELECT count(*) || char(10) || ifnull(group_concat(r, char(10)), '') FROM (SELECT " +
                             row + " AS r FROM " + db::Connection::quoteIdentifier(table) + " ORDER BY rowid)")
                       .toString() +
                   "\n";
        }
        return out;
    }
    // Names in the folder that belong to a run under way.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if (name.find("~chay") != std::string::npos || name.find("truoc-chay") != std::string::npos)
                out.push_back(name);
        }
        return out;
    }

    test::TestFolder folder{"kp-cancel-inside"};
    const fs::path& dir = folder.path;
    const std::string dbPath = (dir / "work.mdb").string();
    const std::string projectPath = (dir / "Khung.tzk").string();
};

TEST_P(CancelInsideStep, StopsThereAndLeavesTheResultsOfTheRunBefore) {
    const CancelAt at = GetParam();
    makeFrame(dbPath);
    const RunResult whole = runDesign(dbPath, projectPath, CancelAt{"never", at.solver, at.boundary, 0});
    ASSERT_FALSE(whole.cancelled) << whole.text();
    ASSERT_TRUE(whole.has(formatRunLogLine(6, DongHoanThanhTinhToan, ""))) << whole.text();
    // The step's threads that may each take one more piece once the cancel is asked for: those of the
    // factorization, the substitutions and the save (the automatic count), the run's thread among them.
    const int slack = kp::automaticThreads();
    // The place is inside the step: a whole run reaches it more often than a cancelled one may.
    ASSERT_GT(whole.at(at.boundary), at.occurrence + slack) << at.name;
    const std::map<std::string, std::string> files = projectFiles();
    for (const char* name : {"Khung.dl1", "Khung.ff1", "Khung.ff5", "Khung.Max", "Khung.xlsx", "Khung_slv.mdb"})
        ASSERT_EQ(files.count(name), 1u) << name;

    // Other loads: every result of the next run would differ.
    {
        auto c = db::Connection::open(dbPath);
        c->execute("UPDATE JointsLoad SET Fz = Fz * 1.5 WHERE THTai = 0");
    }
    const std::string before = tables();
    const RunResult cut = runDesign(dbPath, projectPath, at);
    EXPECT_TRUE(cut.cancelled) << cut.text();
    EXPECT_TRUE(cut.has(DongDaHuy)) << cut.text();
    EXPECT_FALSE(cut.has(formatRunLogLine(6, DongHoanThanhTinhToan, ""))) << cut.text();
    // It stopped where it was asked to: the step's threads end with the pieces they hold, and no place of
    // a later kind is reached.
    EXPECT_GE(cut.at(at.boundary), at.occurrence) << at.name;
    EXPECT_LE(cut.at(at.boundary), at.occurrence + slack) << at.name;
    EXPECT_LT(cut.at(at.boundary), whole.at(at.boundary)) << at.name;
    for (std::size_t later = static_cast<std::size_t>(at.boundary) + 1; later < kBoundaryKinds; ++later)
        EXPECT_EQ(cut.reached[later], 0) << at.name << ": a later place " << later << " was reached";
    // The results of the run before, byte for byte, and its flags.
    EXPECT_EQ(cut.flags, cut.flagsLoaded);
    EXPECT_TRUE(projectFiles() == files) << "the files of the run before changed";
    EXPECT_TRUE(tables() == before) << "the tables of the run before changed";
    EXPECT_TRUE(leftovers().empty()) << leftovers().front();
}

INSTANTIATE_TEST_SUITE_P(
    Places, CancelInsideStep,
    ::testing::Values(CancelAt{"InTheSparseFactorization", SolverChoice::Sparse, RunBoundary::Factorization, 5},
                      CancelAt{"InTheSparseSubstitutions", SolverChoice::Sparse, RunBoundary::Substitution, 5},
                      CancelAt{"InTheBandFactorization", SolverChoice::Band, RunBoundary::Factorization, 5},
                      CancelAt{"InTheCombination", SolverChoice::Automatic, RunBoundary::Element, 100},
                      CancelAt{"InTheWorkbooksSave", SolverChoice::Automatic, RunBoundary::WorkbookSave, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The load files' step looks at the request every so many elements, rows and panels, on the one thread that
// writes them: it stops at the very place asked for, before the step's end, and the run ends cancelled with
// the results of the run before.
class CancelInsideLoadFiles : public CancelInsideStep {};

TEST_F(CancelInsideLoadFiles, StopsAtThePlaceAskedFor) {
    makeFrame(dbPath);
    const RunResult whole =
        runDesign(dbPath, projectPath, CancelAt{"never", SolverChoice::Automatic, RunBoundary::LoadVector, 0});
    ASSERT_FALSE(whole.cancelled) << whole.text();
    ASSERT_GE(whole.at(RunBoundary::LoadVector), 4);
    const std::map<std::string, std::string> files = projectFiles();
    {
        auto c = db::Connection::open(dbPath);
        c->execute("UPDATE JointsLoad SET Fz = Fz * 1.5 WHERE THTai = 0");
    }
    const std::string before = tables();
    const RunResult cut =
        runDesign(dbPath, projectPath, CancelAt{"third", SolverChoice::Automatic, RunBoundary::LoadVector, 3});
    EXPECT_TRUE(cut.cancelled) << cut.text();
    EXPECT_TRUE(cut.has(DongDaHuy)) << cut.text();
    EXPECT_EQ(cut.log.back(), DongDaHuy) << cut.text();
    EXPECT_EQ(cut.at(RunBoundary::LoadVector), 3);
    for (std::size_t later = static_cast<std::size_t>(RunBoundary::LoadVector) + 1; later < kBoundaryKinds; ++later)
        EXPECT_EQ(cut.reached[later], 0) << "a later place " << later << " was reached";
    EXPECT_FALSE(cut.has(formatRunLogLine(1, solver::DongLuuTruVectoTai, "00:00:00"))) << cut.text();
    EXPECT_EQ(cut.flags, cut.flagsLoaded);
    EXPECT_TRUE(projectFiles() == files) << "the files of the run before changed";
    EXPECT_TRUE(tables() == before) << "the tables of the run before changed";
    EXPECT_TRUE(leftovers().empty()) << leftovers().front();
}

// "Huỷ bỏ" pressed the moment the workbook is written, while the member-force report written beside it may
// still be committing: the run ends cancelled there, without a failure of that report (no failure line, no
// message), its log kept up to the workbook's line, and the results of the run before byte for byte.
TEST_F(CancelInsideLoadFiles, ACancelJustAfterTheWorkbookIsNoFailureOfTheForceReport) {
    makeFrame(dbPath);
    const CancelAt never{"never", SolverChoice::Automatic, RunBoundary::AfterWorkbook, 0};
    ASSERT_FALSE(runDesign(dbPath, projectPath, never).cancelled);
    const std::map<std::string, std::string> files = projectFiles();
    {
        auto c = db::Connection::open(dbPath);
        c->execute("UPDATE JointsLoad SET Fz = Fz * 1.5 WHERE THTai = 0");
    }
    const std::string before = tables();
    const auto workbookThenCancel = [](RunState& st, RunLogLines& log) {
        const bool written = resultWorkbookStep(st, log);
        if (st.context.cancel)
            st.context.cancel->request();
        return written;
    };
    const RunResult cut = runDesign(dbPath, projectPath, never, workbookThenCancel);
    EXPECT_TRUE(cut.cancelled) << cut.text();
    ASSERT_FALSE(cut.log.empty());
    EXPECT_EQ(cut.log.back(), DongDaHuy) << cut.text();
    EXPECT_TRUE(cut.has(DongHoanThanhExcel)) << cut.text();
    EXPECT_TRUE(cut.has(formatRunLogLine(1, solver::DongXuatBaoCaoNoiLuc, "00:00:00"))) << cut.text();
    for (const std::string& line : cut.log) {
        EXPECT_EQ(line.find("Có lỗi"), std::string::npos) << cut.text();
        EXPECT_EQ(line.find("interrupted"), std::string::npos) << cut.text();
    }
    EXPECT_EQ(cut.at(RunBoundary::BeforeDrawingDatabase), 0);
    EXPECT_EQ(cut.flags, cut.flagsLoaded);
    EXPECT_TRUE(projectFiles() == files) << "the files of the run before changed";
    EXPECT_TRUE(tables() == before) << "the tables of the run before changed";
    EXPECT_TRUE(leftovers().empty()) << leftovers().front();
}

// The band's substitutions: fewer blocks of rows than the test above needs, asked for all the same.
TEST(CancelInsideBandSubstitution, StopsBeforeItsLastBlock) {
    test::TestFolder folder{"kp-cancel-inside"};
    const std::string db = (folder.path / "work.mdb").string();
    makeFrame(db);
    const std::string project = (folder.path / "Khung.tzk").string();
    const RunResult whole = runDesign(db, project, CancelAt{"never", SolverChoice::Band, RunBoundary::Substitution, 0});
    ASSERT_GE(whole.at(RunBoundary::Substitution), 2);
    const RunResult cut = runDesign(db, project, CancelAt{"first", SolverChoice::Band, RunBoundary::Substitution, 1});
    EXPECT_TRUE(cut.cancelled) << cut.text();
    EXPECT_EQ(cut.at(RunBoundary::Substitution), 1);
    EXPECT_EQ(cut.at(RunBoundary::AfterAnalysis), 0);
}

} // namespace
} // namespace kp::design::cancel_inside
