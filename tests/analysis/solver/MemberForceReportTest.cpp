// The member-force report (FrameForces) and the member-force files of a generated frame: the rows the
// analysis writes from memory are those that reading its own member-force files back gives, with the
// FRAME of each member set as a separate update per member would set it; the files hold exactly the
// bytes of their blocks written one value at a time.
#include "WorkingRunDatabase.h"

#include "analysis/solver/AnalysisRun.h"
#include "analysis/solver/Intake.h"
#include "analysis/solver/MemberForces.h"
#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/ResultFilesBlock.h"
#include "analysis/solver/RunContextLog.h"
#include "analysis/solver/RunDataIntake.h"
#include "analysis/solver/SparseStiffness.h"
#include "analysis/solver/ValueStream.h"
#include "shared/db/DataSet.h"
#include "shared/db/Transaction.h"

#include <gtest/gtest.h>

#include <atomic>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>
#include <tuple>

using namespace kp::solver;
using kp::solver::test::WorkingDatabase;

namespace {

// Two storeys on 2 x 1 bays of 5 x 4 m; the first-floor beams along X run over both bays in one member,
// so the middle column's top node cuts them into pieces; one member has no FRAME text. Three cases:
// self weight, a point load and wind at a node.
void fillFrame(db::Connection& c) {
    db::Transaction transaction(c);
    c.execute("INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong, HSTLBT) VALUES ('TT', 'TT', 1.1)");
    c.execute("INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong, HSTLBT) VALUES ('HT', 'HT', 0)");
    c.execute("INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong, HSTLBT) VALUES ('GX', 'GIO', 0)");
    c.execute("INSERT INTO VatLieuZRM (Tenvatlieu, Loaivatlieu, E, HSPoatXong, TLRieng) VALUES "
              "('BTB25', 'B25', 3.0e6, 0.2, 2.5)");
    c.execute("INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, "
              "Chieucao) VALUES ('C40x40', 0, 'BTB25', 'COT1', 0.4, 0.4)");
    c.execute("INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, "
              "Chieucao) VALUES ('D25x50', 0, 'BTB25', 'DAM1', 0.25, 0.5)");
    auto joint = [](int level, int i, int j) { return level * 6 + i * 2 + j + 1; };
    for (int level = 0; level <= 2; ++level)
        for (int i = 0; i <= 2; ++i)
            for (int j = 0; j <= 1; ++j) {
                const int n = joint(level, i, j);
                c.execute("INSERT INTO Joints (ID, JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) VALUES (?, ?, ?, ?, ?)",
                          {n, std::to_string(n), i * 5.0, j * 4.0, level * 3.3});
                if (level == 0)
                    c.execute("INSERT INTO DieuKienBien (JOINT, Kieu, LKCung) VALUES (?, 1, '111111')",
                              {std::to_string(n)});
            }
    int id = 0;
    auto frame = [&](int a, int b, const char* section, bool named = true) {
        ++id;
        c.execute("INSERT INTO Frames (ID, FRAME, JOINT_I, JOINT_J, SECTION, SoMCBaoCao) VALUES (?, ?, ?, ?, ?, ?)",
                  {id * 10, named ? db::DbValue("B" + std::to_string(id)) : db::DbValue(), std::to_string(a),
                   std::to_string(b), section, 3 + id % 3});
    };
    for (int level = 1; level <= 2; ++level) {
        for (int i = 0; i <= 2; ++i)
            for (int j = 0; j <= 1; ++j)
                frame(joint(level - 1, i, j), joint(level, i, j), "C40x40", !(level == 2 && i == 1 && j == 0));
        for (int j = 0; j <= 1; ++j) {
            if (level == 1) {
                frame(joint(level, 0, j), joint(level, 2, j), "D25x50");
            } else {
                frame(joint(level, 0, j), joint(level, 1, j), "D25x50");
                frame(joint(level, 1, j), joint(level, 2, j), "D25x50");
            }
        }
        for (int i = 0; i <= 2; ++i)
            frame(joint(level, i, 0), joint(level, i, 1), "D25x50");
    }
    c.execute("INSERT INTO FrameLoad (ID, THTai, KieuTT, x1, F1, x2, F2, x3, F3, x4, F4) VALUES "
              "(7, 1, 2, 0.3, -2.5, 0, 0, 0, 0, 0, 0)");
    c.execute("INSERT INTO JointsLoad (JOINT, TTNut, THTai, Fx, Fy, Fz, Mx, My, Mz) VALUES "
              "('13', -1, 2, 1.5, 0, 0, 0, 0, 0)");
    transaction.commit();
}

// Every column of every row of the table in insertion order, with the type of each value.
std::vector<std::string> tableRows(db::Connection& c, const char* table) {
    std::vector<std::string> out;
    sqlite3_stmt* s = nullptr;
    const std::string sql = std::string("SELECT * FROM ") + table + " ORDER BY rowid";
    EXPECT_EQ(sqlite3_prepare_v2(c.handle(), sql.c_str(), -1, &s, nullptr), SQLITE_OK);
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::ostringstream row;
        row.precision(17);
        for (int k = 0; k < sqlite3_column_count(s); ++k) {
            row << sqlite3_column_type(s, k) << ':';
            if (sqlite3_column_type(s, k) == SQLITE_FLOAT)
                row << sqlite3_column_double(s, k);
            else if (sqlite3_column_type(s, k) != SQLITE_NULL)
                row << reinterpret_cast<const char*>(sqlite3_column_text(s, k));
            row << '|';
        }
        out.push_back(row.str());
    }
    sqlite3_finalize(s);
    return out;
}

// FrameForces as reading the member-force files back and updating FRAME member by member gives it.
void writeReportTheLongWay(db::Connection& conn, const RunContext& run) {
    db::Transaction transaction(conn);
    conn.execute("DELETE FROM FrameForces");
    for (std::size_t col = 0; col < run.loadCases.size(); ++col) {
        TReadWriteBlockNoiLuc file;
        file.MoDoc(resultFileName(run.TepCongTrinhChay, "ff", static_cast<int>(col) + 1));
        int previousParent = -123;
        double lastPosition = 0.0;
        while (file.ConDuLieu()) {
            TNoiluc b;
            file.DocKhoi(b);
            double base = 0.0;
            if (b.tenMe == previousParent)
                base = lastPosition;
            else
                previousParent = b.tenMe;
            const int first = b.vc1 ? 2 : 1;
            const int last = std::min<int>(b.vc2 ? b.smc - 1 : b.smc, static_cast<int>(b.vitri.size()) - 1);
            const int step = std::max(1, b.smcbd > 1 ? (last - first) / (b.smcbd - 1) : last - first);
            for (int index = first; index <= last; index += step) {
                const double station = b.vitri[index] + base;
                conn.execute("INSERT INTO FrameForces (ID, LOAD, STATION, P, V2, V3, T, M2, M3) VALUES "
                             "(?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             {b.tenMe, run.loadCases[col].Chuoitentai, station, b.nlthanh[1][index],
                              b.nlthanh[2][index], b.nlthanh[3][index], b.nlthanh[4][index], b.nlthanh[5][index],
                              b.nlthanh[6][index]});
                lastPosition = station;
            }
        }
    }
    db::DataSet frames;
    frames.open(conn, "SELECT FRAME FROM Frames ORDER BY ID");
    for (int member = 1; !frames.eof(); frames.next(), ++member)
        conn.execute("UPDATE FrameForces SET FRAME = ? WHERE ID = ?", {frames.text("FRAME"), member});
    transaction.commit();
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The frame above in a working database, read for a run whose lines go to `log`.
struct FrameRun {
    WorkingDatabase w;
    RecordingRunLog log;
    RunContext run;
    AnalysisModel model;
    AnalysisRunState state;

    void read() {
        fillFrame(*w.conn);
        w.prepare(run, &log);
        ASSERT_TRUE(DocSoLieuChay(*w.conn, run));
    }
    // Reads the frame and runs the analysis up to its member-force step.
    void analyseInSteps() {
        ASSERT_NO_FATAL_FAILURE(read());
        ASSERT_TRUE(ChuanBiSoLieuPhanTich(model, run));
        ASSERT_TRUE(runAnalysisSteps(model, run, state));
    }
};

// Asked for report names, the rows are written as the design run's closing update leaves them: the FRAMEBC
// of the Frames row whose ID is the member's number (NULL where that is NULL; the later of two such rows),
// the FRAME of the member otherwise (an ID no member number equals, a text ID).
TEST(MemberForceReport, ReportNamesAreThoseTheClosingUpdateGives) {
    FrameRun f;
    ASSERT_NO_FATAL_FAILURE(f.read());
    ASSERT_TRUE(runAnalysis(f.model, f.run));
    db::Connection& c = *f.w.conn;
    c.execute("UPDATE Frames SET FRAMEBC = 'Dầm ' || FRAME || ' - T.Diện=' || SECTION");
    const long long first = c.scalar("SELECT MIN(ID) FROM Frames").toInt();
    const long long last = c.scalar("SELECT MAX(ID) FROM Frames").toInt();
    c.execute("UPDATE Frames SET FRAMEBC = NULL WHERE ID = ?", {first});
    c.execute("UPDATE Frames SET ID = 'x' WHERE ID = ?", {last}); // a member whose number no row holds
    c.execute("INSERT INTO Frames (ID, FRAME, FRAMEBC) VALUES (?, 'khác', 'sau')", {first + 1});
    c.execute("INSERT INTO Frames (ID, FRAME, FRAMEBC) VALUES (2.5, 'lẻ', 'không')");
    const int members = static_cast<int>(c.scalar("SELECT COUNT(*) FROM Frames").toInt());

    ASSERT_TRUE(XuatBaoCaoNoiLucThanh(f.model, f.run));
    c.execute("UPDATE FrameForces SET FRAME = Frames.FRAMEBC FROM Frames WHERE FrameForces.ID = Frames.ID");
    const std::vector<std::string> updated = tableRows(c, "FrameForces");
    ASSERT_FALSE(updated.empty());
    EXPECT_GT(c.scalar("SELECT COUNT(DISTINCT FRAME) FROM FrameForces").toInt(), 2);
    EXPECT_GT(c.scalar("SELECT COUNT(*) FROM FrameForces WHERE FRAME IS NULL").toInt(), 0);
    EXPECT_GT(c.scalar("SELECT COUNT(*) FROM FrameForces WHERE FRAME = 'sau'").toInt(), 0);
    EXPECT_LE(c.scalar("SELECT MAX(ID) FROM FrameForces").toInt(), members);

    f.run.reportNamesInFrameForces = true;
    ASSERT_TRUE(XuatBaoCaoNoiLucThanh(f.model, f.run));
    EXPECT_EQ(tableRows(c, "FrameForces"), updated);
}

// The report's names read ahead, on a thread of their own while the sparse solve's triangular solves run,
// are those the report step reads itself: the FRAME of every member (or the FRAMEBC the closing update
// gives, when the run asks for report names) and the LOAD of every case; the report handed over and the
// one written are the same as when the names are read at the report step.
TEST(MemberForceReport, NamesReadDuringTheSparseSolveAreThoseOfTheReportStep) {
    if (!sparseSolverAvailable())
        GTEST_SKIP() << "no sparse solver";
    for (const bool reportNames : {false, true}) {
        SCOPED_TRACE(reportNames ? "report names" : "member names");
        FrameRun f;
        ASSERT_NO_FATAL_FAILURE(f.read());
        f.w.conn->execute("UPDATE Frames SET FRAMEBC = 'BC ' || FRAME || ' ' || ID");
        f.run.reportNamesInFrameForces = reportNames;
        f.run.solver = SolverChoice::Sparse;
        ASSERT_TRUE(ChuanBiSoLieuPhanTich(f.model, f.run));
        std::optional<MemberForceReport> handed;
        ASSERT_TRUE(runAnalysisSteps(f.model, f.run, f.state, &handed));
        ASSERT_TRUE(std::any_of(f.log.lines().begin(), f.log.lines().end(), [](const auto& line) {
            return line.text.find("ma trận thưa (CHOLMOD") != std::string::npos;
        }));
        ASSERT_TRUE(handed.has_value());
        ASSERT_EQ(handed->rows.size(), 3u);

        // Read now, at the report step, from the same database (rows read back from the files).
        const std::optional<MemberForceReport> reference = gatherMemberForceReport(f.run, {});
        ASSERT_TRUE(reference.has_value());
        EXPECT_EQ(handed->frameNames, reference->frameNames);
        EXPECT_EQ(handed->caseNames, reference->caseNames);
        EXPECT_EQ(handed->caseNames, (std::vector<std::string>{"TT", "HT", "GX"}));
        const auto fromClosingUpdate = [](const db::DbValue& name) {
            return !name.isNull() && name.toString().rfind("BC ", 0) == 0;
        };
        EXPECT_EQ(std::count_if(handed->frameNames.begin(), handed->frameNames.end(), fromClosingUpdate) > 0,
                  reportNames);

        // Written by the report step itself (names read ahead again) and from the names read at the step.
        f.state = AnalysisRunState{};
        f.model = AnalysisModel{};
        ASSERT_TRUE(ChuanBiSoLieuPhanTich(f.model, f.run));
        ASSERT_TRUE(runAnalysisSteps(f.model, f.run, f.state));
        const std::vector<std::string> written = tableRows(*f.w.conn, "FrameForces");
        ASSERT_FALSE(written.empty());
        ASSERT_TRUE(XuatBaoCaoNoiLucThanh(f.model, f.run));
        EXPECT_EQ(tableRows(*f.w.conn, "FrameForces"), written);
    }
}

// The caller's work for the processors the triangular solves leave idle (RunContext::factorized) starts on
// the run's thread once the sparse factor stands: within the solve's step, before the displacements are
// stored, once for the run's one factorization. A band solve has no such point and never calls it.
TEST(MemberForceReport, TheCallersHookRunsWhenTheSparseFactorStands) {
    struct Case {
        SolverChoice solver;
        int calls;
    };
    for (const Case c : {Case{SolverChoice::Sparse, 1}, Case{SolverChoice::Band, 0}}) {
        if (c.solver == SolverChoice::Sparse && !sparseSolverAvailable())
            continue;
        SCOPED_TRACE(c.solver == SolverChoice::Sparse ? "sparse" : "band");
        FrameRun f;
        ASSERT_NO_FATAL_FAILURE(f.read());
        f.run.solver = c.solver;
        int calls = 0;
        std::thread::id calledOn;
        std::vector<std::string> linesThen;
        f.run.factorized = [&] {
            ++calls;
            calledOn = std::this_thread::get_id();
            linesThen.clear();
            for (const auto& line : f.log.lines())
                linesThen.push_back(line.text);
        };
        ASSERT_TRUE(ChuanBiSoLieuPhanTich(f.model, f.run));
        ASSERT_TRUE(runAnalysisSteps(f.model, f.run, f.state));
        EXPECT_EQ(calls, c.calls);
        EXPECT_TRUE(f.log.contains(DongLuuTruChuyenVi));
        if (calls == 0)
            continue;
        EXPECT_EQ(calledOn, std::this_thread::get_id());
        const auto has = [&](const char* text) {
            return std::find(linesThen.begin(), linesThen.end(), text) != linesThen.end();
        };
        EXPECT_TRUE(has(DongGiaiHePhuongTrinh));
        EXPECT_FALSE(has(DongLuuTruChuyenVi));
    }
}

// Names read ahead by themselves: the names the report reads, once; nothing for a run without load cases
// or a connection, so that the report reads them itself.
TEST(MemberForceReport, NamesAheadAreTheReportsNamesOrNothing) {
    FrameRun f;
    ASSERT_NO_FATAL_FAILURE(f.analyseInSteps());
    const std::optional<MemberForceReport> reference = gatherMemberForceReport(f.run, {});
    ASSERT_TRUE(reference.has_value());
    {
        ReportNamesAhead names;
        names.start(f.run);
        names.start(f.run); // once only
        std::optional<MemberForceReport> taken = names.take();
        ASSERT_TRUE(taken.has_value());
        EXPECT_EQ(taken->frameNames, reference->frameNames);
        EXPECT_EQ(taken->caseNames, reference->caseNames);
        EXPECT_TRUE(taken->rows.empty());
        EXPECT_FALSE(names.take().has_value()); // moved out
        const std::optional<MemberForceReport> gathered =
            gatherMemberForceReport(f.run, {}, std::move(taken));
        ASSERT_TRUE(gathered.has_value());
        EXPECT_EQ(gathered->frameNames, reference->frameNames);
        ASSERT_EQ(gathered->rows.size(), reference->rows.size());
        for (std::size_t c = 0; c < gathered->rows.size(); ++c)
            EXPECT_EQ(gathered->rows[c].size(), reference->rows[c].size());
    }
    RunContext noCases = f.run;
    noCases.loadCases.clear();
    RunContext noConnection = f.run;
    noConnection.KetNoiChay = nullptr;
    for (const RunContext* run : {&noCases, &noConnection}) {
        ReportNamesAhead names;
        names.start(*run);
        EXPECT_FALSE(names.take().has_value());
    }
}

TEST(MemberForceReport, RowsFromMemoryAreThoseOfTheFiles) {
    FrameRun f;
    ASSERT_NO_FATAL_FAILURE(f.read());
    ASSERT_TRUE(runAnalysis(f.model, f.run));
    ASSERT_GT(f.model.elementCount(), static_cast<int>(tableRows(*f.w.conn, "Frames").size())); // beams were cut

    const std::vector<std::string> written = tableRows(*f.w.conn, "FrameForces");
    ASSERT_FALSE(written.empty());
    // The same report written again from the files alone.
    ASSERT_TRUE(XuatBaoCaoNoiLucThanh(f.model, f.run));
    EXPECT_EQ(tableRows(*f.w.conn, "FrameForces"), written);
    writeReportTheLongWay(*f.w.conn, f.run);
    EXPECT_EQ(tableRows(*f.w.conn, "FrameForces"), written);

    // Each member-force file is its blocks, value by value.
    for (int c = 1; c <= 3; ++c) {
        const std::string name = resultFileName(f.run.TepCongTrinhChay, "ff", c);
        std::ostringstream expected(std::ios::binary);
        ValueStreamWriter v(expected);
        TReadWriteBlockNoiLuc file;
        file.MoDoc(name);
        int blocks = 0;
        while (file.ConDuLieu()) {
            TNoiluc b;
            file.DocKhoi(b);
            ++blocks;
            for (int x : {b.tenMe, b.ten, b.smc, b.smcbd})
                v.writeInteger(x);
            v.writeBoolean(b.vc1);
            v.writeBoolean(b.vc2);
            for (int x : {b.td, b.tk, b.tt})
                v.writeInteger(x);
            for (const std::vector<double>* a : {&b.nlthanh[1], &b.nlthanh[2], &b.nlthanh[3], &b.nlthanh[4],
                                                 &b.nlthanh[5], &b.nlthanh[6], &b.vitri}) {
                v.writeInteger(static_cast<std::int32_t>(a->size()));
                for (std::size_t i = 1; i < a->size(); ++i)
                    v.writeSingle((*a)[i]);
            }
        }
        EXPECT_EQ(blocks, f.model.elementCount());
        EXPECT_EQ(bytesOf(name), expected.str()) << name;
    }
}

// How a test runs the member-force step: prepared by the step itself, or ahead (for the step's own
// stretches, or for others, which the step then leaves for its own preparation).
enum class Preparation { ByTheStep, Ahead, AheadForOtherStretches };
constexpr Preparation kPreparations[] = {Preparation::ByTheStep, Preparation::Ahead,
                                         Preparation::AheadForOtherStretches};

bool runMemberForceStep(FrameRun& f, const MemberForceOptions& o, Preparation preparation) {
    MemberForcesAhead ahead;
    if (preparation == Preparation::Ahead)
        ahead.start(f.model, f.run, f.state, o);
    else if (preparation == Preparation::AheadForOtherStretches)
        ahead.start(f.model, f.run, f.state, {o.threads, o.elementsPerStretch + 7});
    return LuuTruNoiLucThanh(f.model, f.run, f.state, o, preparation == Preparation::ByTheStep ? nullptr : &ahead);
}

// The member-force step gives the same files, reaction rows, report rows, largest forces and reactions
// whether its elements are worked on by one thread or several, in stretches of any length (a stretch
// never splits the pieces of a cut member, whose report stations continue from piece to piece).
// Prepared ahead or by itself, the same.
TEST(MemberForceReport, ThreadsAndStretchesDoNotChangeWhatIsWritten) {
    FrameRun f;
    ASSERT_NO_FATAL_FAILURE(f.analyseInSteps());

    struct Written {
        std::vector<std::string> files, reactions;
        std::vector<std::vector<ReportRow>> rows;
        std::vector<KGTmaxNoiLuc> maxima;
        std::vector<std::array<double, 7>> supportForces;
    };
    const auto written = [&] {
        Written out;
        for (int c = 1; c <= 3; ++c)
            out.files.push_back(bytesOf(resultFileName(f.run.TepCongTrinhChay, "ff", c)));
        out.reactions = tableRows(*f.w.conn, "PhanLucNut");
        out.rows = f.state.reportRows;
        out.maxima = f.model.DsGTmaxNoiLuc;
        for (int n = 1; n <= f.model.nodeCount(); ++n)
            for (const TPluc& r : f.model.DsNut[n].plnut)
                out.supportForces.push_back(r.F);
        return out;
    };
    const Written reference = written();
    ASSERT_EQ(reference.rows.size(), 3u);
    ASSERT_FALSE(reference.supportForces.empty());

    const MemberForceOptions options[] = {{1, 1}, {1, 1000}, {4, 1}, {3, 2}, {2, 3}, {4, 0}};
    for (const MemberForceOptions& o : options)
        for (const Preparation preparation : kPreparations) {
            SCOPED_TRACE(testing::Message() << o.threads << " threads, stretches of " << o.elementsPerStretch
                                            << ", preparation " << static_cast<int>(preparation));
            ASSERT_TRUE(runMemberForceStep(f, o, preparation));
            const Written again = written();
            EXPECT_EQ(again.files, reference.files);
            EXPECT_EQ(again.reactions, reference.reactions);
            ASSERT_EQ(again.rows.size(), reference.rows.size());
            for (std::size_t c = 0; c < again.rows.size(); ++c) {
                ASSERT_EQ(again.rows[c].size(), reference.rows[c].size());
                for (std::size_t i = 0; i < again.rows[c].size(); ++i) {
                    EXPECT_EQ(again.rows[c][i].member, reference.rows[c][i].member);
                    EXPECT_EQ(again.rows[c][i].station, reference.rows[c][i].station);
                    EXPECT_EQ(again.rows[c][i].forces, reference.rows[c][i].forces);
                }
            }
            ASSERT_EQ(again.maxima.size(), reference.maxima.size());
            for (std::size_t c = 0; c < again.maxima.size(); ++c) {
                const KGTmaxNoiLuc& a = again.maxima[c];
                const KGTmaxNoiLuc& b = reference.maxima[c];
                EXPECT_EQ(std::tie(a.Pmax, a.Q2Max, a.Q3Max, a.Tmax, a.M2Max, a.M3Max),
                          std::tie(b.Pmax, b.Q2Max, b.Q3Max, b.Tmax, b.M2Max, b.M3Max));
            }
            EXPECT_EQ(again.supportForces, reference.supportForces);
        }
}

// A failure of the member-force step names the first element, in element order, that fails, whatever the
// threads: a load lying outside its element, or a header field outside the width the file gives it.
TEST(MemberForceReport, FailuresNameTheFirstFailingElementWhateverTheThreads) {
    FrameRun f;
    ASSERT_NO_FATAL_FAILURE(f.analyseInSteps());
    ASSERT_GE(f.model.elementCount(), 20);

    // Point loads beyond the ends of elements 9 and 17 in the second case.
    const std::string loads = memberLoadFileName(f.run.TepCSDLChay, 2);
    {
        std::ofstream out(loads, std::ios::binary | std::ios::app);
        for (int p : {17, 9}) {
            MemberLoadRecord r;
            r.kind = 1;
            r.element = f.model.DsPhanTu[p].Ten;
            r.value = {f.model.DsPhanTu[p].length + 1.0, 0, -1.0, 0, 0, 0, 0, 0};
            writeMemberLoadRecord(out, r);
        }
    }
    const MemberForceOptions options[] = {{1, 1}, {4, 1}, {3, 2}, {4, 0}};
    for (const MemberForceOptions& o : options)
        for (const Preparation preparation : kPreparations) {
            SCOPED_TRACE(testing::Message() << o.threads << " threads, stretches of " << o.elementsPerStretch
                                            << ", preparation " << static_cast<int>(preparation));
            const std::size_t before = f.log.lines().size();
            EXPECT_FALSE(runMemberForceStep(f, o, preparation));
            ASSERT_EQ(f.log.lines().size(), before + 1);
            EXPECT_EQ(f.log.lines().back().text,
                      "   Tải trọng nằm ngoài phần tử " + std::to_string(f.model.DsPhanTu[9].Ten));
        }
    // Section indexes past one byte on elements 14 and 6 fail the first case's file before the loads of
    // the second are reached.
    f.model.DsPhanTu[14].td = 300;
    f.model.DsPhanTu[6].td = 256;
    for (const MemberForceOptions& o : options)
        for (const Preparation preparation : kPreparations) {
            SCOPED_TRACE(testing::Message() << o.threads << " threads, stretches of " << o.elementsPerStretch
                                            << ", preparation " << static_cast<int>(preparation));
            try {
                runMemberForceStep(f, o, preparation);
                ADD_FAILURE() << "no error";
            } catch (const ResultFileError& e) {
                EXPECT_EQ(std::string(e.what()), "Giá trị 256 của trường td vượt giới hạn 0..255 của tệp " +
                                                     resultFileName(f.run.TepCongTrinhChay, "ff", 1));
            }
        }
}

// A cancel asked for while the member-force step runs stops it between two stretches: RunStopped, the
// reaction rows as they were (the step's transaction rolled back), and the cancel said to have stopped the
// run; whatever the threads and the preparation.
TEST(MemberForceReport, ACancelStopsTheStepBetweenItsStretches) {
    FrameRun f;
    ASSERT_NO_FATAL_FAILURE(f.analyseInSteps());
    const std::vector<std::string> reactions = tableRows(*f.w.conn, "PhanLucNut");
    ASSERT_FALSE(reactions.empty());
    f.w.conn->execute("UPDATE PhanLucNut SET Fx = Fx + 1");
    const std::vector<std::string> changed = tableRows(*f.w.conn, "PhanLucNut");
    const MemberForceOptions options[] = {{1, 1}, {4, 1}, {3, 2}};
    for (const MemberForceOptions& o : options)
        for (const Preparation preparation : kPreparations) {
            SCOPED_TRACE(testing::Message() << o.threads << " threads, stretches of " << o.elementsPerStretch
                                            << ", preparation " << static_cast<int>(preparation));
            RunCancel cancel;
            cancel.request();
            f.run.cancel = &cancel;
            EXPECT_THROW(runMemberForceStep(f, o, preparation), RunStopped);
            f.run.cancel = nullptr;
            EXPECT_TRUE(cancel.stopped());
            EXPECT_EQ(tableRows(*f.w.conn, "PhanLucNut"), changed);
        }
    ASSERT_TRUE(runMemberForceStep(f, {2, 1}, Preparation::ByTheStep));
    EXPECT_EQ(tableRows(*f.w.conn, "PhanLucNut"), reactions);
}

// The cases' loads are all read before the cases are made side by side, but what keeps a case from being
// made stops the step only in that case's turn: a load of the third case on an element the model does not
// have is named once the first two cases' files are written (the third's file left as it was), and a
// failing element of the second case is named before it.
TEST(MemberForceReport, ALaterCaseStopsTheStepInItsTurn) {
    FrameRun f;
    ASSERT_NO_FATAL_FAILURE(f.analyseInSteps());
    const auto file = [&](int c) { return resultFileName(f.run.TepCongTrinhChay, "ff", c); };
    const std::string first = bytesOf(file(1)), second = bytesOf(file(2));
    const auto appendLoad = [&](int c, int element, double at) {
        std::ofstream out(memberLoadFileName(f.run.TepCSDLChay, c), std::ios::binary | std::ios::app);
        MemberLoadRecord r;
        r.kind = 1;
        r.element = element;
        r.value = {at, 0, -1.0, 0, 0, 0, 0, 0};
        writeMemberLoadRecord(out, r);
    };
    int missing = 1;
    for (int p = 1; p <= f.model.elementCount(); ++p)
        missing = std::max(missing, f.model.DsPhanTu[p].Ten + 1);
    appendLoad(3, missing, 0.5);
    const MemberForceOptions options[] = {{1, 1}, {4, 1}, {3, 2}, {4, 0}};
    struct Expected {
        const char* what;
        bool secondFails; // a load beyond element 9's end added to the second case first
    };
    for (const Expected& e : {Expected{"third case's load on no element", false},
                              Expected{"second case's element 9 failing", true}}) {
        SCOPED_TRACE(e.what);
        if (e.secondFails)
            appendLoad(2, f.model.DsPhanTu[9].Ten, f.model.DsPhanTu[9].length + 1.0);
        for (const MemberForceOptions& o : options)
            for (const Preparation preparation : kPreparations) {
                SCOPED_TRACE(testing::Message() << o.threads << " threads, stretches of " << o.elementsPerStretch
                                                << ", preparation " << static_cast<int>(preparation));
                for (int c = 1; c <= 3; ++c)
                    std::ofstream(file(c), std::ios::binary | std::ios::trunc) << "left as it was";
                const std::size_t before = f.log.lines().size();
                EXPECT_FALSE(runMemberForceStep(f, o, preparation));
                ASSERT_EQ(f.log.lines().size(), before + 1);
                EXPECT_EQ(bytesOf(file(1)), first);
                if (e.secondFails) {
                    EXPECT_EQ(f.log.lines().back().text,
                              "   Tải trọng nằm ngoài phần tử " + std::to_string(f.model.DsPhanTu[9].Ten));
                } else {
                    EXPECT_EQ(f.log.lines().back().text,
                              "   Tải trọng gán cho phần tử " + std::to_string(missing) + " không có trong sơ đồ");
                    EXPECT_EQ(bytesOf(file(2)), second);
                }
                EXPECT_EQ(bytesOf(file(3)), "left as it was");
            }
    }
}

// FrameForces written from the rows in memory, many rows per statement, equals the same rows inserted
// one at a time; row counts around the statement's batch size (64), members past the Frames rows (NULL
// FRAME) and member 0, whole and fractional values.
TEST(MemberForceReport, RowsWrittenInBatchesAreThoseWrittenOneByOne) {
    WorkingDatabase w;
    fillFrame(*w.conn);
    RunContext run;
    w.prepare(run, nullptr);
    ASSERT_TRUE(DocSoLieuChay(*w.conn, run));
    ASSERT_EQ(run.loadCases.size(), 3u);
    const int frames = static_cast<int>(tableRows(*w.conn, "Frames").size());
    const AnalysisModel model;

    for (const std::array<std::size_t, 3>& counts : std::vector<std::array<std::size_t, 3>>{
             {0, 1, 2}, {63, 64, 65}, {128, 0, 129}, {200, 7, 64}}) {
        SCOPED_TRACE(testing::Message() << counts[0] << ", " << counts[1] << ", " << counts[2] << " rows");
        AnalysisRunState state;
        state.reportRows.resize(3);
        for (std::size_t c = 0; c < 3; ++c)
            for (std::size_t i = 0; i < counts[c]; ++i) {
                ReportRow row;
                row.member = static_cast<int>(i % static_cast<std::size_t>(frames + 3));
                row.station = i % 4 == 0 ? static_cast<double>(i) : static_cast<float>(0.1 * static_cast<double>(i));
                for (std::size_t k = 0; k < 6; ++k)
                    row.forces[k] = (i + k) % 3 == 0 ? static_cast<float>(k) : static_cast<float>(-1.37 * (i + 1) * (k + 1));
                state.reportRows[c].push_back(row);
            }
        ASSERT_TRUE(XuatBaoCaoNoiLucThanh(model, run, &state));
        const std::vector<std::string> written = tableRows(*w.conn, "FrameForces");

        // The reference: one INSERT per row.
        {
            std::vector<std::string> names;
            db::DataSet f;
            f.open(*w.conn, "SELECT FRAME FROM Frames ORDER BY ID");
            for (; !f.eof(); f.next())
                names.push_back(f.text("FRAME"));
            db::Transaction transaction(*w.conn);
            w.conn->execute("DELETE FROM FrameForces");
            for (std::size_t c = 0; c < 3; ++c)
                for (const ReportRow& r : state.reportRows[c])
                    w.conn->execute("INSERT INTO FrameForces (ID, FRAME, LOAD, STATION, P, V2, V3, T, M2, M3) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                    {r.member,
                                     r.member >= 1 && r.member <= frames ? db::DbValue(names[r.member - 1]) : db::DbValue(),
                                     run.loadCases[c].Chuoitentai, r.station, static_cast<double>(r.forces[0]),
                                     static_cast<double>(r.forces[1]), static_cast<double>(r.forces[2]),
                                     static_cast<double>(r.forces[3]), static_cast<double>(r.forces[4]),
                                     static_cast<double>(r.forces[5])});
            transaction.commit();
        }
        EXPECT_EQ(written.size(), counts[0] + counts[1] + counts[2]);
        EXPECT_EQ(tableRows(*w.conn, "FrameForces"), written);
    }
}

// FrameForces of a large report (the rows copied into the table as whole records, over more than one file
// of records) holds what one INSERT per row gives: the same rowids, values and stored types. The rows cover
// what the table's numeric columns make of the values (whole stations and forces stored as integers, -0.0,
// NaN stored as NULL, single-precision fractions), members without a name (NULL FRAME) and member 0, and
// names held as numbers, which the records do not carry and which go by statement in their place.
TEST(MemberForceReport, RowsCopiedWholeAreThoseInsertedOneByOne) {
    WorkingDatabase w;
    db::Connection& c = *w.conn;
    MemberForceReport report;
    report.frameNames = {
        db::DbValue(std::string("C1")),          db::DbValue(),    db::DbValue(std::string("Dầm tầng 2")),
        db::DbValue(static_cast<long long>(17)), db::DbValue(2.5), db::DbValue(std::string(""))};
    for (int m = 0; m < 400; ++m)
        if (m == 200)
            report.frameNames.emplace_back(std::string(70000, 'x') + "Cột dài"); // a row longer than a page
        else
        report.frameNames.emplace_back("B" + std::to_string(m));
    report.caseNames = {"TT", "HT", "GIO X"};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::size_t counts[] = {150000, 3, 120000}; // more rows than one file of records takes
    for (std::size_t k = 0; k < 3; ++k) {
        std::vector<ReportRow>& rows = report.rows.emplace_back();
        for (std::size_t i = 0; i < counts[k]; ++i) {
            ReportRow r;
            // Names held as numbers (members 4 and 5) now and then, else text names and members past them.
            r.member = static_cast<int>(i * 7 % 412);
            if (r.member == 4 || r.member == 5)
                r.member = 1;
            if (i % 5000 == 7)
                r.member = 4 + static_cast<int>(i / 5000 % 2);
            r.station =
                i % 3 == 0 ? static_cast<double>(i % 11) : static_cast<float>(0.1 * static_cast<double>(i % 97));
            for (std::size_t f = 0; f < 6; ++f)
                r.forces[f] = (i + f) % 4 == 0    ? static_cast<float>(f)
                              : (i + f) % 29 == 0 ? -0.0f
                              : (i + f) % 31 == 0 ? nan
                                                  : static_cast<float>(-1.37 * static_cast<double>(i + 1) * (f + 1));
            rows.push_back(r);
        }
    }
    {
        db::Transaction transaction(c);
        report.write(c);
        transaction.commit();
    }
    // The rows went as whole records: their files are attached to the connection (and already removed).
    EXPECT_GE(c.scalar("SELECT count(*) FROM pragma_database_list WHERE name LIKE 'kp_rows_%'").toInt(), 2);
    EXPECT_EQ(c.scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(c.scalar("SELECT count(*) FROM FrameForces INDEXED BY FrameForces_ID WHERE ID = 3").toInt(),
              c.scalar("SELECT count(*) FROM FrameForces NOT INDEXED WHERE ID = 3").toInt());
    EXPECT_GT(c.scalar("SELECT count(*) FROM FrameForces WHERE FRAME = '17'").toInt(), 0);
    EXPECT_GT(c.scalar("SELECT count(*) FROM FrameForces WHERE STATION IS NULL OR P IS NULL").toInt(), 0);

    // The reference: one INSERT per row into a table declared as FrameForces is.
    const std::string declared = c.scalar("SELECT sql FROM sqlite_master WHERE name = 'FrameForces'").toString();
    ASSERT_NE(declared.find('('), std::string::npos);
    c.execute("CREATE TEMP TABLE reference " + declared.substr(declared.find('(')));
    {
        db::Transaction transaction(c);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(c.handle(),
                                     "INSERT INTO reference (ID, FRAME, LOAD, STATION, P, V2, V3, T, M2, M3) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                     -1, &st, nullptr),
                  SQLITE_OK);
        for (std::size_t k = 0; k < 3; ++k)
            for (const ReportRow& r : report.rows[k]) {
                sqlite3_reset(st);
                sqlite3_bind_int(st, 1, r.member);
                const db::DbValue name = r.member >= 1 && static_cast<std::size_t>(r.member) <= report.frameNames.size()
                                             ? report.frameNames[static_cast<std::size_t>(r.member) - 1]
                                             : db::DbValue();
                if (name.type() == db::DbValue::Type::Text)
                    sqlite3_bind_text(st, 2, name.text()->c_str(), -1, SQLITE_TRANSIENT);
                else if (name.type() == db::DbValue::Type::Integer)
                    sqlite3_bind_int64(st, 2, name.toInt());
                else if (name.type() == db::DbValue::Type::Real)
                    sqlite3_bind_double(st, 2, name.toDouble());
                else
                    sqlite3_bind_null(st, 2);
                sqlite3_bind_text(st, 3, report.caseNames[k].c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(st, 4, r.station);
                for (int f = 0; f < 6; ++f)
                    sqlite3_bind_double(st, 5 + f, r.forces[static_cast<std::size_t>(f)]);
                ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
            }
        sqlite3_finalize(st);
        transaction.commit();
    }
    const long long total = static_cast<long long>(counts[0] + counts[1] + counts[2]);
    EXPECT_EQ(c.scalar("SELECT count(*) FROM reference").toInt(), total);
    EXPECT_EQ(c.scalar("SELECT count(*) FROM FrameForces").toInt(), total);
    // Every value compared exactly (IS), with its type.
    EXPECT_EQ(c.scalar("SELECT count(*) FROM reference w JOIN FrameForces f ON f.rowid = w.rowid WHERE "
                       "w.ID IS f.ID AND typeof(w.ID) = typeof(f.ID) AND "
                       "w.FRAME IS f.FRAME AND typeof(w.FRAME) = typeof(f.FRAME) AND "
                       "w.NewFrame IS f.NewFrame AND typeof(w.NewFrame) = typeof(f.NewFrame) AND "
                       "w.LOAD IS f.LOAD AND typeof(w.LOAD) = typeof(f.LOAD) AND "
                       "w.STATION IS f.STATION AND typeof(w.STATION) = typeof(f.STATION) AND "
                       "w.P IS f.P AND typeof(w.P) = typeof(f.P) AND "
                       "w.V2 IS f.V2 AND typeof(w.V2) = typeof(f.V2) AND "
                       "w.V3 IS f.V3 AND typeof(w.V3) = typeof(f.V3) AND "
                       "w.T IS f.T AND typeof(w.T) = typeof(f.T) AND "
                       "w.M2 IS f.M2 AND typeof(w.M2) = typeof(f.M2) AND "
                       "w.M3 IS f.M3 AND typeof(w.M3) = typeof(f.M3)")
                  .toInt(),
              total);
}

// A report asked to stop raises instead of writing its rows; the caller's transaction, rolled back, leaves
// FrameForces with its rows and its index as they were.
TEST(MemberForceReport, AReportAskedToStopRaisesAndLeavesTheTableToTheRollback) {
    WorkingDatabase w;
    db::Connection& c = *w.conn;
    c.execute("INSERT INTO FrameForces (ID, FRAME, LOAD) VALUES (9, 'earlier', 'TT')");
    MemberForceReport report;
    report.frameNames = {db::DbValue(std::string("C1"))};
    report.caseNames = {"TT"};
    report.rows.resize(1);
    for (int i = 0; i < 20000; ++i)
        report.rows[0].push_back(ReportRow{1, 0.5 * i, {1, 2, 3, 4, 5, 6}});
    const auto indexes = [&] {
        return c.scalar("SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE type = 'index' AND "
                        "tbl_name = 'FrameForces' ORDER BY name)")
            .toString();
    };
    const std::string indexesBefore = indexes();
    ASSERT_FALSE(indexesBefore.empty());
    std::atomic<bool> stop{true};
    {
        db::Transaction transaction(c);
        EXPECT_THROW(report.write(c, [&] { return stop.load(); }), std::runtime_error);
    }
    EXPECT_EQ(c.scalar("SELECT group_concat(ID || ' ' || FRAME) FROM FrameForces").toString(), "9 earlier");
    EXPECT_EQ(indexes(), indexesBefore);
    stop = false;
    {
        db::Transaction transaction(c);
        report.write(c, [&] { return stop.load(); });
        transaction.commit();
    }
    EXPECT_EQ(c.scalar("SELECT count(*) FROM FrameForces").toInt(), 20000);
}

// The report rebuilds FrameForces' indexes after its rows are in: afterwards the table has the same
// indexes (names and statements, one with a quote in its name) and each holds exactly the table's rows;
// a report that fails part way leaves the table, its rows and its indexes as they were.
TEST(MemberForceReport, IndexesOfTheForceTableComeBackWithTheRows) {
    WorkingDatabase w;
    fillFrame(*w.conn);
    RunContext run;
    w.prepare(run, nullptr);
    ASSERT_TRUE(DocSoLieuChay(*w.conn, run));
    w.conn->execute("CREATE INDEX \"Forces \"\"by\"\" load\" ON FrameForces (LOAD, STATION DESC)");
    const auto schema = [&] {
        std::vector<std::string> out;
        db::DataSet s;
        s.open(*w.conn, "SELECT type || ':' || name || ':' || coalesce(sql, '') AS d FROM sqlite_master WHERE "
                        "tbl_name = 'FrameForces' ORDER BY name");
        for (; !s.eof(); s.next())
            out.push_back(s.text("d"));
        return out;
    };
    const std::vector<std::string> before = schema();
    ASSERT_EQ(before.size(), 3u); // the table and two indexes
    const auto rowsOfCase = [](std::size_t c, std::size_t count) {
        std::vector<ReportRow> rows(count);
        for (std::size_t i = 0; i < count; ++i) {
            rows[i].member = static_cast<int>(i % 7) + 1;
            rows[i].station = 0.25 * static_cast<double>(i);
            rows[i].forces[0] = static_cast<float>(c + i);
        }
        return rows;
    };
    AnalysisRunState state;
    for (std::size_t c = 0; c < 3; ++c)
        state.reportRows.push_back(rowsOfCase(c, 40 + 30 * c));
    const AnalysisModel model;
    ASSERT_TRUE(XuatBaoCaoNoiLucThanh(model, run, &state));
    EXPECT_EQ(schema(), before);
    EXPECT_EQ(w.conn->scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(w.conn->scalar("SELECT count(*) FROM FrameForces INDEXED BY FrameForces_ID WHERE ID = 3").toInt(),
              w.conn->scalar("SELECT count(*) FROM FrameForces NOT INDEXED WHERE ID = 3").toInt());
    EXPECT_EQ(w.conn->scalar("SELECT count(*) FROM FrameForces INDEXED BY \"Forces \"\"by\"\" load\" WHERE LOAD = ?",
                             {run.loadCases[2].Chuoitentai})
                  .toInt(),
              100);
    const std::vector<std::string> written = tableRows(*w.conn, "FrameForces");

    // A row the database refuses stops the report: nothing of it stays.
    w.conn->execute("CREATE TRIGGER refuse BEFORE INSERT ON FrameForces WHEN NEW.STATION = 5 BEGIN "
                    "SELECT RAISE(ABORT, 'refused'); END");
    for (std::vector<ReportRow>& rows : state.reportRows)
        for (ReportRow& r : rows)
            r.forces[1] = 1.5f;
    EXPECT_ANY_THROW(XuatBaoCaoNoiLucThanh(model, run, &state));
    w.conn->execute("DROP TRIGGER refuse");
    EXPECT_EQ(schema(), before);
    EXPECT_EQ(tableRows(*w.conn, "FrameForces"), written);
    EXPECT_EQ(w.conn->scalar("PRAGMA integrity_check").toString(), "ok");
}

// Runs of encoded blocks, small (gathered) and large (written as they are) in any order, give the file
// that writing the same blocks one by one gives.
TEST(MemberForceReport, EncodedRunsOfBlocksGiveTheFileOfTheBlocks) {
    WorkingDatabase w;
    const std::string byBlock = (w.dir / "a.ff1").string(), byRun = (w.dir / "b.ff1").string();
    TReadWriteBlockNoiLuc one, runs;
    one.TaoGhi(byBlock);
    runs.TaoGhi(byRun);
    int made = 0;
    auto block = [&](int stations) {
        TNoiluc b;
        b.tenMe = ++made;
        b.ten = made;
        b.smc = stations;
        b.smcbd = 3;
        b.vitri.assign(static_cast<std::size_t>(stations) + 1, 0.0);
        for (int k = 1; k <= 6; ++k)
            b.nlthanh[k].assign(static_cast<std::size_t>(stations) + 1, 0.0);
        for (int m = 1; m <= stations; ++m) {
            b.vitri[m] = 0.25 * m;
            for (int k = 1; k <= 6; ++k)
                b.nlthanh[k][m] = (k % 2 ? 1 : -1) * 0.001 * made * m + k;
        }
        return b;
    };
    // Runs of 1, 400, 3 and 2,000 blocks of up to 200 stations: some far below and some over the size
    // written straight to the file.
    for (int count : {1, 400, 3, 2000, 1}) {
        std::string bytes;
        for (int i = 0; i < count; ++i) {
            const TNoiluc b = block(5 + (made % 40) * 5);
            one.GhiKhoi(b);
            encodeBlock(b, bytes, byRun);
        }
        runs.writeEncoded(bytes);
    }
    one.Dong();
    runs.Dong();
    const std::string a = bytesOf(byRun), b = bytesOf(byBlock);
    EXPECT_GT(a.size(), std::size_t{2} << 20);
    ASSERT_EQ(a.size(), b.size());
    const auto differ = std::mismatch(a.begin(), a.end(), b.begin());
    EXPECT_TRUE(differ.first == a.end()) << "first difference at byte " << (differ.first - a.begin());
}

// Blocks gathered in memory reach the file only when it is closed (or in large pieces).
TEST(MemberForceReport, BlocksReachTheFileWhenItIsClosed) {
    WorkingDatabase w;
    const std::string name = (w.dir / "f.ff1").string();
    TReadWriteBlockNoiLuc file;
    file.TaoGhi(name);
    TNoiluc b;
    b.tenMe = 3;
    b.ten = 4;
    b.smc = 2;
    b.smcbd = 2;
    b.vitri = {0, 0, 1.5};
    for (int k = 1; k <= 6; ++k)
        b.nlthanh[k] = {0, 1.0 * k, -2.0 * k};
    file.GhiKhoi(b);
    file.GhiKhoi(b);
    file.Dong();
    TReadWriteBlockNoiLuc in;
    in.MoDoc(name);
    int blocks = 0;
    while (in.ConDuLieu()) {
        TNoiluc r;
        in.DocKhoi(r);
        EXPECT_EQ(r.nlthanh[6][2], -12.0);
        EXPECT_EQ(r.vitri[2], 1.5);
        ++blocks;
    }
    EXPECT_EQ(blocks, 2);
}

} // namespace
