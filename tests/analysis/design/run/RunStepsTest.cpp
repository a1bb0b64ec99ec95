// The seams of the run after the combination (member design, workbook, drawing database), an element
// with fewer than two report stations, the combination file, and a combination step that fails.

#include "RunTestDatabase.h"

#include "analysis/TzkAnalysis.h"
#include "analysis/design/AnalysisStep.h"
#include "analysis/design/CombinationMaxima.h"
#include "analysis/design/DrawingDatabaseRunStep.h"
#include "analysis/design/ForceCombinationStep.h"
#include "analysis/design/ResultWorkbookRunStep.h"
#include "analysis/design/RunIntake.h"
#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/ResultFilesBlock.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"
#include "shared/db/Statement.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace kp::design::test {
namespace {

// A member design that records what it is handed and writes one BangThep row per element.
class RecordingDesign final : public MemberDesign {
public:
    void ThietKeThanh(RunState& st, solver::KNoiLucth& forces) override {
        if (failAtMember == forces.tenPtMe)
            throw std::runtime_error("thiết kế hỏng");
        textsEmptyOnEntry = textsEmptyOnEntry && st.Fadamt.empty() && st.fa3cott.empty();
        st.Fadamt = "left behind";
        members.push_back(forces.ten);
        reportStations.push_back(forces.smc_bc);
        st.connection->execute("INSERT INTO BangThep (ID, Fadamt) VALUES (?, 'x')", {forces.tenPtMe});
    }
    void KetThuc(RunState&, RunLogLines& log) override {
        ++finished;
        log.addchuoi(1, "  + Cập nhật báo cáo thiết kế dầm");
    }
    bool wroteBeamResults() const override { return !members.empty(); }
    bool wroteColumnResults() const override { return false; }

    int failAtMember = -1;
    bool textsEmptyOnEntry = true;
    std::vector<int> members;
    std::vector<int> reportStations;
    int finished = 0;
};

// A report of one case and one named member whose `rows` rows take the writer a while.
solver::MemberForceReport longReport(int rows) {
    solver::MemberForceReport report;
    report.frameNames = {db::DbValue(std::string("C1"))};
    report.caseNames = {"TT"};
    report.rows.resize(1);
    for (int i = 0; i < rows; ++i)
        report.rows[0].push_back(solver::ReportRow{1 + i % 3, 0.25 * (i % 40), {1.5f, -2.0f, 0, 0.25f, 1, -3}});
    return report;
}

class RunSteps : public RunTestDatabase {
protected:
    std::uint8_t run(const DesignRunSteps& steps) {
        ui::ScopedNotifier scoped(notifier);
        log.clear();
        struct Window final : DesignRunWindow {
            explicit Window(std::vector<std::string>& out) : rows(out) {}
            void showModal(const std::string&, RunLogLines& l, const std::function<void()>& go) override {
                go();
                for (const auto& r : l.rows())
                    rows.push_back(r.text);
            }
            std::vector<std::string>& rows;
        } window(log);
        return TinhToHopNoiLucVaThietKeThanh("Kelvane", "Kelvane", projectPath, dbPath, 0, 0, 0, &window, &caller,
                                             steps);
    }
    bool logged(const std::string& prefix) const {
        return std::any_of(log.begin(), log.end(), [&](const std::string& r) { return r.rfind(prefix, 0) == 0; });
    }
    ui::RecordingNotifier notifier;
    std::vector<std::string> log;
    TCongtrinh caller;
};

TEST_F(RunSteps, MemberDesignGetsEveryElementAndSetsTheDesignFlags) {
    everything();
    RecordingDesign design;
    DesignRunSteps steps;
    steps.design = &design;
    ASSERT_EQ(run(steps), 1);
    // Two columns and the beam's two pieces, each handed over with its member number.
    EXPECT_EQ(design.members.size(), 4u);
    EXPECT_EQ(std::count(design.members.begin(), design.members.end(), 2), 2);
    for (int n : design.reportStations)
        EXPECT_EQ(n, 3);
    EXPECT_TRUE(design.textsEmptyOnEntry);
    EXPECT_EQ(design.finished, 1);
    EXPECT_TRUE(caller.Flag.FlgDaChayTH);
    EXPECT_TRUE(caller.Flag.FlgDaChayTK);
    EXPECT_TRUE(caller.Flag.KQTK_Dam);
    EXPECT_FALSE(caller.Flag.KQTK_Cot);
    EXPECT_TRUE(logged("  + Cập nhật báo cáo thiết kế dầm"));
    EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM BangThep").toInt(), 4);
}

TEST_F(RunSteps, FailedDesignNamesTheMemberAndClearsTheFlags) {
    everything();
    RecordingDesign design;
    design.failAtMember = 3;
    DesignRunSteps steps;
    steps.design = &design;
    caller.Flag.KQTK_Dam = caller.Flag.FlgDaChayTH = true;
    ASSERT_EQ(run(steps), 1);
    EXPECT_TRUE(logged("  Có lỗi khi tính toán cấu kiện 3"));
    EXPECT_TRUE(logged("   thiết kế hỏng"));
    EXPECT_FALSE(logged("===== Hoàn thành quá trình tính toán ====="));
    EXPECT_FALSE(caller.Flag.KQTK_Dam);
    EXPECT_FALSE(caller.Flag.FlgDaChayTH);
    EXPECT_FALSE(caller.Flag.FlgDaChayTK);
    // Rows of the members before it stay.
    EXPECT_GT(conn->scalar("SELECT COUNT(*) FROM Bangkqtohop WHERE ID = 1").toInt(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "Du an.Max"));
}

// A run is whole or it is not: a closing step that fails reports its own failure and ends the run there,
// which keeps the flags of the run before and completes nothing.
TEST_F(RunSteps, AFailingClosingStepEndsTheRunWithTheResultsOfTheRunBefore) {
    everything();
    bool drawn = false;
    DesignRunSteps steps;
    steps.workbook = [](RunState&, RunLogLines&) -> bool { throw std::runtime_error("sổ tính hỏng"); };
    steps.drawingDatabase = [&](RunState&, RunLogLines&) { return drawn = true; };
    caller.Flag.KQTK_Dam = caller.Flag.FlgDaChayTK = true;
    ASSERT_EQ(run(steps), 1);
    EXPECT_TRUE(logged("- Kết xuất kết quả sang excel (tệp .xlsx)"));
    EXPECT_TRUE(logged("   sổ tính hỏng"));
    EXPECT_TRUE(logged("  Có lỗi khi xuất kết quả sang excel (tệp .xlsx)"));
    EXPECT_FALSE(drawn);
    EXPECT_FALSE(logged("+ Xuất kết quả bản vẽ sang Drevon"));
    EXPECT_TRUE(logged(DongGiuKetQuaTruoc));
    EXPECT_FALSE(logged("===== Hoàn thành quá trình tính toán ====="));
    EXPECT_TRUE(caller.Flag.KQTK_Dam);
    EXPECT_TRUE(caller.Flag.FlgDaChayTK);
    EXPECT_FALSE(caller.Flag.FlgDaChayTH);
}

// `count` rows of the log from the workbook's first line on.
std::vector<std::string> fromWorkbookOn(const std::vector<std::string>& log, std::size_t count) {
    auto at = std::find(log.begin(), log.end(), "- Kết xuất kết quả sang excel (tệp .xlsx)");
    std::vector<std::string> out;
    for (; at != log.end() && out.size() < count; ++at)
        out.push_back(*at);
    return out;
}

// The drawing database starts on a thread of its own when the workbook comes to its save, and the log
// reads as when it ran after the workbook: its lines and its closing line stand after the workbook's. A
// drawing step that fails there, by its answer or by an error, is reported in the same place, and the run
// ends there keeping the results of the run before.
TEST_F(RunSteps, DrawingDatabaseRunsBesideTheWorkbookSaveAndLogsInItsPlace) {
    enum class Ends { Done, Fails, Throws };
    for (const Ends end : {Ends::Done, Ends::Fails, Ends::Throws}) {
        SCOPED_TRACE(static_cast<int>(end));
        TearDown();
        SetUp();
        everything();
        caller = TCongtrinh{}; // no results before the run
        std::mutex m;
        std::condition_variable cv;
        bool drawingStarted = false;
        bool startedDuringTheSave = false;
        std::thread::id workbookThread, drawingThread;
        DesignRunSteps steps;
        steps.workbook = [&](RunState& st, RunLogLines& l) {
            workbookThread = std::this_thread::get_id();
            l.addchuoi(3, "  sổ: các trang");
            if (st.workbookSaving)
                st.workbookSaving();
            std::unique_lock lock(m);
            startedDuringTheSave = cv.wait_for(lock, std::chrono::seconds(20), [&] { return drawingStarted; });
            l.addchuoi(3, "  sổ: đã lưu");
            return true;
        };
        steps.drawingDatabase = [&](RunState&, RunLogLines& l) -> bool {
            {
                std::lock_guard lock(m);
                drawingThread = std::this_thread::get_id();
                drawingStarted = true;
            }
            cv.notify_all();
            l.addchuoi(3, "  bản vẽ: các bảng");
            if (end == Ends::Throws)
                throw std::runtime_error("bản vẽ hỏng");
            return end == Ends::Done;
        };
        ASSERT_EQ(run(steps), 1);
        EXPECT_TRUE(startedDuringTheSave);
        EXPECT_NE(drawingThread, workbookThread);
        std::vector<std::string> expected = {"- Kết xuất kết quả sang excel (tệp .xlsx)",
                                             "  sổ: các trang",
                                             "  sổ: đã lưu",
                                             "  Hoàn thành xuất kết quả sang excel (tệp .xlsx)",
                                             "+ Xuất kết quả bản vẽ sang Drevon",
                                             "  bản vẽ: các bảng"};
        if (end == Ends::Throws)
            expected.push_back("   bản vẽ hỏng");
        expected.push_back(end == Ends::Done ? "  Hoàn thành xuất kết quả bản vẽ sang Drevon"
                                             : "  Có lỗi khi xuất kết quả bản vẽ sang Drevon");
        const std::vector<std::string> lines = fromWorkbookOn(log, expected.size());
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t i = 0; i < lines.size(); ++i) // kind-1 lines end in the time of day
            EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << lines[i];
        EXPECT_EQ(std::any_of(log.begin(), log.end(),
                              [](const std::string& r) { return r.find(DongHoanThanhTinhToan) != std::string::npos; }),
                  end == Ends::Done);
        EXPECT_EQ(logged(DongGiuKetQuaTruoc), end != Ends::Done);
        EXPECT_EQ(caller.Flag.FlgDaChayTH, end == Ends::Done);
    }
}

// The program's own workbook and drawing database, the drawing database failing beside the save (its
// working table is gone): the failure is reported in its place and the run ends without results: neither
// the workbook nor a drawing database is left, under the project's name or the run's.
TEST_F(RunSteps, DrawingDatabaseFailingBesideTheSaveLeavesNoFile) {
    everything();
    conn->execute("DROP TABLE GridLines");
    std::thread::id workbookThread, drawingThread;
    DesignRunSteps steps;
    steps.workbook = [&](RunState& st, RunLogLines& l) {
        workbookThread = std::this_thread::get_id();
        return resultWorkbookStep(st, l);
    };
    steps.drawingDatabase = [&](RunState& st, RunLogLines& l) {
        drawingThread = std::this_thread::get_id();
        return drawingDatabaseStep(st, l);
    };
    ASSERT_EQ(run(steps), 1);
    EXPECT_NE(drawingThread, workbookThread);
    const std::vector<std::string> lines = fromWorkbookOn(log, 20);
    const auto at = [&](const std::string& prefix) {
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& r) { return r.rfind(prefix, 0) == 0; }) -
               lines.begin();
    };
    ASSERT_LT(at("  Lỗi khi xuất bản vẽ: "), static_cast<long>(lines.size()));
    EXPECT_LT(at("  Hoàn thành xuất kết quả sang excel (tệp .xlsx)"), at("+ Xuất kết quả bản vẽ sang Drevon"));
    EXPECT_EQ(at("+ Xuất kết quả bản vẽ sang Drevon") + 1, at("  Lỗi khi xuất bản vẽ: "));
    EXPECT_EQ(at("  Lỗi khi xuất bản vẽ: ") + 1, at("  Có lỗi khi xuất kết quả bản vẽ sang Drevon"));
    EXPECT_TRUE(logged(DongGiuKetQuaTruoc));
    EXPECT_FALSE(std::filesystem::exists(dir / "Du an.xlsx"));
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        EXPECT_EQ(name.find("_slv"), std::string::npos) << name;
        EXPECT_EQ(name.find("~chay"), std::string::npos) << name;
        EXPECT_EQ(name.find(".ff"), std::string::npos) << name;
    }
    EXPECT_TRUE(notifier.messages().empty()) << notifier.messages()[0].text;
}

// Member-force files written here: one element of member 1 with 3 stations and 1 report station; the
// forces of case L at station i are P = 10 L + i, the others 0.
TEST_F(RunSteps, ElementWithOneReportStationIsReportedAtTwo) {
    everything();
    RunState st;
    st.workingDatabase = dbPath;
    st.projectFile = projectPath;
    st.merge = 1;
    ui::RecordingNotifier quiet;
    ui::ScopedNotifier scoped(quiet);
    ASSERT_TRUE(DocSoLieuCongTrinh(st));
    for (int L = 1; L <= 3; ++L) {
        solver::TNoiluc b;
        b.tenMe = 1, b.ten = 1, b.smc = 3, b.smcbd = 1;
        b.vitri = {0, 0.0, 1.5, 3.0};
        for (int k = 1; k <= 6; ++k)
            b.nlthanh[k] = {0, 0, 0, 0};
        for (int i = 1; i <= 3; ++i)
            b.nlthanh[1][i] = 10.0 * L + i;
        solver::TReadWriteBlockNoiLuc f;
        f.TaoGhi(solver::resultFileName(projectPath, "ff", L));
        f.GhiKhoi(b);
        f.Dong();
    }
    RunLogLines lines([] { return std::string("00:00:00"); });
    ASSERT_TRUE(ToHopVaThietKe(st, lines, nullptr));
    EXPECT_TRUE(lines.contains("  Phần tử 1 có 1 mặt cắt báo cáo: tính với 2 mặt cắt"));
    EXPECT_TRUE(lines.contains("  Hoàn thành tổ hợp nội lực và thiết kế cấu kiện"));
    // Stations 1 and 3 (0 and 3.0 m). At station 3 TT, HT, GD give P = 13, 23, 33: the pair of TH4 gives
    // 13 + 0.9 x 33 = 42.7 (the largest) and 13 - 29.7 = -16.7 (the smallest); every other force is 0 in
    // every combination, so the tie keeps TH1. Merged: TH1 stands for eight kinds; the two vectors of
    // TH4 keep a row each.
    db::DataSet ds;
    ds.open(*conn, "SELECT Station, Load, P, KieuGT, Frame FROM Bangkqtohop ORDER BY rowid");
    ASSERT_EQ(ds.recordCount(), 2 * 3);
    ds.last();
    EXPECT_DOUBLE_EQ(ds.number("Station"), 3.0);
    EXPECT_EQ(ds.text("Frame"), "F1");
    const struct {
        const char* load;
        const char* kinds;
        double P;
    } expected[] = {{"TH1", "Q2ln,Q2nn,M3ln,M3nn,Q3ln,Q3nn,M2ln,M2nn", 13},
                    {"TH4", "Nln", 13 + 0.9 * 33},
                    {"TH4", "Nnn", 13 - 0.9 * 33}};
    for (const auto& e : expected) {
        ds.open(*conn, "SELECT P FROM Bangkqtohop WHERE abs(Station - 3) < 0.001 AND Load = ? AND KieuGT = ?",
                {e.load, e.kinds});
        ASSERT_EQ(ds.recordCount(), 1) << e.kinds;
        EXPECT_NEAR(ds.number("P"), e.P, 1e-5) << e.kinds;
    }
    std::vector<solver::KGTmaxNoiLuc> maxima;
    ASSERT_TRUE(readMaximaFile(maximaFileName(projectPath), maxima));
    ASSERT_EQ(maxima.size(), 4u);
    EXPECT_NEAR(maxima[3].Pmax, 13 + 0.9 * 33, 1e-5);
}

// The rows of the report tables carry their member's report name exactly as the update from Frames gave
// them afterwards ("UPDATE ... SET FRAME = Frames.FRAMEBC FROM Frames WHERE ID = Frames.ID", kept here as
// the reference): a member with a name, one whose name is NULL, one that Frames holds twice, one whose
// Frames ID was given as the text "9 " (stored as the number), one Frames lacks.
TEST_F(RunSteps, ReportTablesCarryTheNamesTheFramesUpdateGives) {
    everything();
    RunState st;
    st.workingDatabase = dbPath;
    st.projectFile = projectPath;
    ui::RecordingNotifier quiet;
    ui::ScopedNotifier scoped(quiet);
    ASSERT_TRUE(DocSoLieuCongTrinh(st));
    // Elements (member, element); forces of case L at station i: P = 10 L + i + element.
    const std::pair<int, int> elements[] = {{1, 1}, {2, 2}, {2, 3}, {9, 4}, {7, 5}};
    for (int L = 1; L <= 3; ++L) {
        solver::TReadWriteBlockNoiLuc f;
        f.TaoGhi(solver::resultFileName(projectPath, "ff", L));
        for (const auto& [member, element] : elements) {
            solver::TNoiluc b;
            b.tenMe = member, b.ten = element, b.smc = 3, b.smcbd = 3;
            b.vitri = {0, 0.0, 1.5, 3.0};
            for (int k = 1; k <= 6; ++k)
                b.nlthanh[k] = {0, 0, 0, 0};
            for (int i = 1; i <= 3; ++i)
                b.nlthanh[1][i] = 10.0 * L + i + element;
            f.GhiKhoi(b);
        }
        f.Dong();
    }
    conn->execute("UPDATE Frames SET FRAMEBC = NULL WHERE ID = 1");
    conn->execute("INSERT INTO Frames (ID, FRAME, FRAMEBC, JOINT_I, JOINT_J, SECTION, SoMCBaoCao, TENTK) "
                  "SELECT ID, FRAME, 'F2 sau', JOINT_I, JOINT_J, SECTION, SoMCBaoCao, TENTK FROM Frames WHERE ID = 2");
    conn->execute("INSERT INTO Frames (ID, FRAME, FRAMEBC) VALUES ('9 ', '9', 'F9 chữ')");
    RunLogLines lines([] { return std::string("00:00:00"); });
    ASSERT_TRUE(ToHopVaThietKe(st, lines, nullptr));

    for (const auto& [table, column] : {std::pair<std::string, std::string>{"Bangkqtohop", "Frame"},
                                        {"BangTaiTrongDaiHan", "FRAME"}}) {
        SCOPED_TRACE(table);
        conn->execute("DROP TABLE IF EXISTS temp.ref");
        conn->execute("CREATE TEMP TABLE ref AS SELECT rowid AS r, * FROM " + table);
        conn->execute("UPDATE temp.ref SET " + column + " = NULL");
        conn->execute("UPDATE temp.ref SET " + column + " = Frames.FRAMEBC FROM Frames WHERE ref.ID = Frames.ID");
        const int rows = conn->scalar("SELECT COUNT(*) FROM " + table).toInt();
        EXPECT_GE(rows, 15);
        EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM temp.ref").toInt(), rows);
        EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM temp.ref JOIN " + table + " t ON t.rowid = ref.r WHERE ref." +
                               column + " IS t." + column + " AND typeof(ref." + column + ") = typeof(t." + column +
                               ")")
                      .toInt(),
                  rows);
        db::DataSet ds;
        ds.open(*conn, "SELECT ID, quote(" + column + ") AS q FROM " + table + " GROUP BY ID ORDER BY ID");
        std::vector<std::string> names;
        for (ds.first(); !ds.eof(); ds.next())
            names.push_back(std::to_string(ds.integer("ID")) + " " + ds.text("q"));
        EXPECT_EQ(names, (std::vector<std::string>{"1 NULL", "2 'F2 sau'", "7 NULL", "9 'F9 chữ'"}));
    }
}

TEST_F(RunSteps, CombinationFileHoldsOneBlockPerElement) {
    everything();
    ASSERT_EQ(run({}), 1);
    solver::TReadWriteBlockNoiLuc file;
    file.MoDoc(combinationFileName(projectPath, 3));
    std::vector<int> members;
    while (file.ConDuLieu()) {
        solver::KNoiLucth b;
        file.DocKhoiToHop(b);
        members.push_back(b.tenPtMe);
        ASSERT_EQ(b.chth.size(), static_cast<std::size_t>(b.Tong_mc) + 1);
        EXPECT_EQ(b.smc_bc, 3);
        for (int i = 1; i <= b.Tong_mc; ++i)
            for (int k = 1; k <= 12; ++k)
                EXPECT_FALSE(b.chth[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)].empty());
    }
    file.Dong();
    EXPECT_EQ(members, (std::vector<int>{1, 2, 2, 3}));
}

TEST_F(RunSteps, StepWithoutMemberForceFilesFailsAndClosesTheConnection) {
    everything();
    RunState st;
    st.workingDatabase = dbPath;
    st.projectFile = projectPath;
    ui::RecordingNotifier quiet;
    ui::ScopedNotifier scoped(quiet);
    ASSERT_TRUE(DocSoLieuCongTrinh(st));
    RunLogLines lines([] { return std::string("00:00:00"); });
    EXPECT_FALSE(ToHopVaThietKe(st, lines, nullptr));
    EXPECT_FALSE(st.connection);
    EXPECT_TRUE(lines.contains("  Có lỗi khi tính toán cấu kiện 0"));
    EXPECT_FALSE(lines.contains("  Tổ hợp nội lực..."));
}

// The member-force report written beside other steps: readers of other connections see the table as it
// was until the commit; a commit that must not wait for readers leaves the report open while one still
// reads (the next call commits it); a report never committed (a cancelled run) is rolled back.
TEST_F(RunSteps, ForceReportBesideCommitsWhenNoReaderHoldsTheDatabase) {
    everything();
    solver::MemberForceReport report;
    report.frameNames = {db::DbValue(std::string("C1")), db::DbValue(std::string("D1"))};
    report.caseNames = {"TT"};
    for (int member = 1; member <= 3; ++member) {
        solver::ReportRow row;
        row.member = member;
        row.station = 0.5 * member;
        row.forces = {1.5f, -2.0f, 0.0f, 0.25f, static_cast<float>(member), -3.0f};
        report.rows.resize(1);
        report.rows[0].push_back(row);
    }
    conn->execute("INSERT INTO FrameForces (ID, FRAME, LOAD) VALUES (9, 'earlier', 'TT')");
    const auto table = [&] {
        std::vector<std::string> out;
        db::DataSet rows;
        rows.open(*conn, "SELECT ID || ' ' || ifnull(FRAME, '-') || ' ' || LOAD || ' ' || ifnull(STATION, '-') || ' ' "
                         "|| ifnull(M2, '-') AS r FROM FrameForces ORDER BY rowid");
        for (; !rows.eof(); rows.next())
            out.push_back(rows.text("r"));
        return out;
    };
    const std::vector<std::string> earlier = {"9 earlier TT - -"};
    ASSERT_EQ(table(), earlier);

    {
        ForceReportBeside abandoned;
        abandoned.start(dbPath, report);
    }
    EXPECT_EQ(table(), earlier);

    ForceReportBeside beside;
    std::optional<db::Statement> reading;
    reading.emplace(conn->handle(), "SELECT rowid FROM Frames", db::Params{});
    ASSERT_TRUE(reading->step());
    beside.start(dbPath, report);
    EXPECT_FALSE(beside.finish(true));
    EXPECT_EQ(table(), earlier);
    reading.reset();
    EXPECT_TRUE(beside.finish(true));
    EXPECT_FALSE(beside.failure());
    EXPECT_EQ(table(), (std::vector<std::string>{"1 C1 TT 0.5 1", "2 D1 TT 1 2", "3 - TT 1.5 3"}));
    EXPECT_EQ(conn->scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(conn->scalar("SELECT count(*) FROM FrameForces INDEXED BY FrameForces_ID WHERE ID = 2").toInt(), 1);
}

// Asked to commit once its rows are in (the drawing database then reads beside it), the report's thread
// commits them itself as soon as the readers of other connections have let go; abandoned while it writes
// or waits for them, it stops and is rolled back without waiting for the readers.
TEST_F(RunSteps, ForceReportCommitsOnItsThreadOnceTheReadersLetGo) {
    everything();
    constexpr int kRows = 200000; // written for a good part of a second
    const solver::MemberForceReport report = longReport(kRows);
    conn->execute("INSERT INTO FrameForces (ID, FRAME, LOAD) VALUES (9, 'earlier', 'TT')");
    const auto count = [&] { return conn->scalar("SELECT count(*) FROM FrameForces").toInt(); };
    const db::QuietErrors quiet; // a reading that meets the commit is tried again

    std::optional<db::Statement> reading;
    reading.emplace(conn->handle(), "SELECT rowid FROM Frames", db::Params{});
    ASSERT_TRUE(reading->step());
    const auto asked = std::chrono::steady_clock::now();
    {
        ForceReportBeside abandoned;
        abandoned.start(dbPath, report);
        ASSERT_TRUE(abandoned.commitOnceWritten());
    }
    // Far below the commit's guard of a minute: the abandoned report did not wait for the reader.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(20));
    reading.reset();
    EXPECT_EQ(count(), 1);

    ForceReportBeside beside;
    reading.emplace(conn->handle(), "SELECT rowid FROM Frames", db::Params{});
    ASSERT_TRUE(reading->step());
    beside.start(dbPath, report);
    ASSERT_TRUE(beside.commitOnceWritten());
    reading.reset();
    // Committed by the report's own thread: the rows come without a call of finish().
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    long long seen = 1;
    while (seen == 1 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        try {
            seen = count();
        } catch (const std::exception&) {
            // The report's commit holds the database for a moment.
        }
    }
    EXPECT_EQ(seen, kRows);
    EXPECT_TRUE(beside.finish());
    EXPECT_FALSE(beside.failure());
    EXPECT_EQ(count(), kRows);
    EXPECT_EQ(conn->scalar("PRAGMA integrity_check").toString(), "ok");
}

// Abandoned while its commit waits for a reader of another connection, the report gives up the wait at
// once and is rolled back (the reader keeps the database meanwhile).
TEST_F(RunSteps, AnAbandonedReportStopsItsCommitsWaitForReaders) {
    everything();
    const solver::MemberForceReport report = longReport(200000);
    const db::QuietErrors quiet;
    std::optional<db::Statement> reading;
    reading.emplace(conn->handle(), "SELECT rowid FROM Frames", db::Params{});
    ASSERT_TRUE(reading->step()); // holds the database until reset
    auto probe = db::Connection::open(dbPath);
    sqlite3_busy_timeout(probe->handle(), 0);
    const auto started = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point abandoned;
    {
        ForceReportBeside beside;
        beside.start(dbPath, report);
        ASSERT_TRUE(beside.commitOnceWritten());
        bool waiting = false; // its commit waits once a new reader is refused
        while (!waiting && std::chrono::steady_clock::now() - started < std::chrono::seconds(20)) {
            try {
                probe->scalar("SELECT count(*) FROM Joints");
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            } catch (const std::exception&) {
                waiting = true;
            }
        }
        ASSERT_TRUE(waiting);
        abandoned = std::chrono::steady_clock::now();
    }
    // Far below the commit's guard of a minute.
    EXPECT_LT(std::chrono::steady_clock::now() - abandoned, std::chrono::seconds(10));
    reading.reset();
    EXPECT_EQ(conn->scalar("SELECT count(*) FROM FrameForces").toInt(), 0);
}

// SQLite's default file system wrapped while this lives (registered as the default): the database file at
// `path`, when a connection opens it meanwhile, records the largest write it is given and, with `fullPast`,
// fails every write that would take it past that size with SQLITE_FULL, as a full disk does. One at a time
// (the file's methods find it through `current`); every connection it watches must close before it ends.
class WatchedDatabaseFile {
public:
    explicit WatchedDatabaseFile(const std::string& path, sqlite3_int64 fullPast = 0)
        : m_path(std::filesystem::canonical(path).string()), m_fullPast(fullPast) {
        m_base = sqlite3_vfs_find(nullptr);
        m_vfs = *m_base;
        m_vfs.zName = "kp-watched";
        m_vfs.xOpen = &WatchedDatabaseFile::open;
        current = this;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~WatchedDatabaseFile() {
        sqlite3_vfs_unregister(&m_vfs);
        current = nullptr;
    }
    WatchedDatabaseFile(const WatchedDatabaseFile&) = delete;
    WatchedDatabaseFile& operator=(const WatchedDatabaseFile&) = delete;

    int largestWrite() const { return m_largest; }

private:
    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        WatchedDatabaseFile& w = *current;
        const int rc = w.m_base->xOpen(w.m_base, name, f, flags, outFlags);
        if (rc == SQLITE_OK && f->pMethods && (flags & SQLITE_OPEN_MAIN_DB) && name && w.m_path == name) {
            w.m_original = f->pMethods;
            w.m_methods = *f->pMethods;
            w.m_methods.xWrite = &WatchedDatabaseFile::write;
            w.m_methods.xClose = &WatchedDatabaseFile::close;
            f->pMethods = &w.m_methods;
        }
        return rc;
    }
    static int write(sqlite3_file* f, const void* data, int n, sqlite3_int64 offset) {
        WatchedDatabaseFile& w = *current;
        w.m_largest = std::max(w.m_largest, n);
        if (w.m_fullPast > 0 && offset + n > w.m_fullPast)
            return SQLITE_FULL;
        return w.m_original->xWrite(f, data, n, offset);
    }
    static int close(sqlite3_file* f) {
        f->pMethods = current->m_original;
        return f->pMethods->xClose(f);
    }

    static inline WatchedDatabaseFile* current = nullptr;
    std::string m_path;
    sqlite3_int64 m_fullPast;
    sqlite3_vfs* m_base = nullptr;
    sqlite3_vfs m_vfs{};
    const sqlite3_io_methods* m_original = nullptr;
    sqlite3_io_methods m_methods{};
    int m_largest = 0; // written by the report's thread, read once it has ended
};

// A report of two cases over some thousands of members (a few megabytes of pages), some members without a
// Frames row, and earlier rows of FrameForces for it to replace.
solver::MemberForceReport largeReport(db::Connection& conn) {
    solver::MemberForceReport report;
    for (int m = 1; m <= 5000; ++m)
        report.frameNames.push_back(m % 7 == 0 ? db::DbValue() : db::DbValue("F" + std::to_string(m)));
    report.caseNames = {"TT", "HT chữ"};
    report.rows.resize(2);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 40000; ++i)
            report.rows[c].push_back(solver::ReportRow{1 + i / 8 + c * 400, 0.25 * (i % 8),
                                                       {1.5f * i, -2.0f, 0, 0.25f * c, 1.0f / (1 + i), -3}});
    conn.execute("INSERT INTO FrameForces (ID, FRAME, LOAD, STATION, P) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                 "SELECT i + 1 FROM n WHERE i < 3000) SELECT i, 'earlier ' || i, 'TT', i * 0.5, i FROM n");
    return report;
}

// FrameForces as stored: every row with its rowid, each value quoted with its stored type, and the
// table's and its indexes' statements.
std::vector<std::string> storedForces(db::Connection& conn) {
    std::string values;
    db::DataSet columns;
    columns.open(conn, "SELECT name FROM pragma_table_info('FrameForces') ORDER BY cid");
    for (; !columns.eof(); columns.next())
        values += " || '|' || typeof(\"" + columns.text("name") + "\") || ':' || quote(\"" + columns.text("name") +
                  "\")";
    std::vector<std::string> out;
    db::DataSet rows;
    rows.open(conn, "SELECT type || ' ' || name || ' ' || ifnull(sql, '') AS r FROM sqlite_master WHERE tbl_name = "
                    "'FrameForces' ORDER BY name");
    for (; !rows.eof(); rows.next())
        out.push_back(rows.text("r"));
    rows.open(conn, "SELECT rowid" + values + " AS r FROM FrameForces ORDER BY rowid");
    for (; !rows.eof(); rows.next())
        out.push_back(rows.text("r"));
    return out;
}

// Written beside other steps, the report's pages reach the database file many at a time with a rollback
// journal, one at a time in WAL mode (where readers may follow a checkpoint's pages): either way the table
// reads back as the report written through a plain connection leaves it, with a rollback journal the file
// byte for byte the same.
TEST_F(RunSteps, ForceReportBesideReadsBackAsWrittenWithoutGathering) {
    everything();
    const solver::MemberForceReport report = largeReport(*conn);
    conn.reset(); // the database copied whole
    const auto bytes = [](const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    struct Case {
        const char* journal;
        bool gathered;
    };
    for (const Case& k : {Case{"delete", true}, Case{"wal", false}}) {
        SCOPED_TRACE(k.journal);
        const std::string path = (dir / (std::string(k.journal) + ".mdb")).string();
        const std::string plainPath = (dir / (std::string(k.journal) + "-plain.mdb")).string();
        std::filesystem::copy_file(dbPath, path);
        db::Connection::open(path)->execute(std::string("PRAGMA journal_mode = ") + k.journal);
        std::filesystem::copy_file(path, plainPath);
        {
            auto plain = db::Connection::open(plainPath);
            plain->execute("PRAGMA synchronous = OFF");
            plain->execute("PRAGMA cache_spill = OFF");
            plain->execute("PRAGMA secure_delete = OFF");
            plain->begin();
            report.write(*plain);
            plain->commit();
        }
        {
            WatchedDatabaseFile watched(path);
            ForceReportBeside beside;
            beside.start(path, report);
            ASSERT_TRUE(beside.finish());
            ASSERT_FALSE(beside.failure());
            EXPECT_EQ(watched.largestWrite() > 16 * 4096, k.gathered) << watched.largestWrite();
        }
        auto written = db::Connection::open(path), plain = db::Connection::open(plainPath);
        const std::vector<std::string> expected = storedForces(*plain);
        EXPECT_EQ(expected.size(), 2 + 80000u);
        EXPECT_EQ(storedForces(*written), expected);
        EXPECT_EQ(written->scalar("PRAGMA integrity_check").toString(), "ok");
        written.reset();
        plain.reset();
        if (k.gathered) {
            EXPECT_TRUE(bytes(path) == bytes(plainPath)) << "the files differ";
        }
    }
}

// A commit whose pages cannot all be written (a full disk) fails the report, whether the report's thread
// or finish() commits it, and leaves FrameForces, its rows and its index, as they were.
TEST_F(RunSteps, ForceReportWhoseCommitFailsLeavesTheTableAsItWas) {
    everything();
    const solver::MemberForceReport report = largeReport(*conn);
    const std::vector<std::string> before = storedForces(*conn);
    const auto size = static_cast<sqlite3_int64>(std::filesystem::file_size(dbPath));
    for (const bool onItsThread : {false, true}) {
        SCOPED_TRACE(onItsThread ? "committed by the report's thread" : "committed by finish()");
        {
            WatchedDatabaseFile full(dbPath, size + 4 * 4096);
            ForceReportBeside beside;
            beside.start(dbPath, report);
            if (onItsThread) {
                ASSERT_TRUE(beside.commitOnceWritten());
            }
            ASSERT_TRUE(beside.finish());
            ASSERT_TRUE(beside.failure());
            EXPECT_THROW(std::rethrow_exception(beside.failure()), db::DbError);
            EXPECT_GT(full.largestWrite(), 4096); // the pages were written many at a time
        }
        EXPECT_EQ(storedForces(*conn), before);
        EXPECT_EQ(conn->scalar("PRAGMA integrity_check").toString(), "ok");
        EXPECT_FALSE(std::filesystem::exists(dbPath + "-journal"));
    }
}

} // namespace
} // namespace kp::design::test
