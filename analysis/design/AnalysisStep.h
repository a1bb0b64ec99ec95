#pragma once
// The analysis step of a design run: the frame analysis of the working database, step by step, with one
// log line before each step and the failure line of the first step that fails (solver/AnalysisRun.h and
// solver/Intake.h write them). On success the member-force files of every load case exist beside the
// project, PhanLucNut and FrameForces are rewritten and state.model.DsGTmaxNoiLuc holds the largest
// forces of every load case (one spare entry at the end for the combinations).
//
// A run may instead take the member-force report over from the analysis and write FrameForces later,
// beside steps that do not use that table (ForceReportBeside); a failure to write it is then reported as
// the analysis's (reportForceReportFailure), so the log reads as if the analysis had stopped there.

#include "analysis/design/RunLogLines.h"
#include "analysis/design/RunState.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace db {
class Connection;
}

namespace kp::design {

// `TFormTienTrinh.PhanTichNoiLuc`. Starts from an empty analysis model. An error raised inside a step is
// a failure of that step; none leaves this function. With `handReportOver`, the member-force report's step
// gathers the report into state.memberForceReport instead of writing FrameForces.
bool PhanTichNoiLuc(RunState& state, bool handReportOver = false);

// Writes a member-force report into FrameForces on a thread of its own, through a connection of its own
// to the working database, in one transaction kept open until finish() commits it. Meanwhile other
// connections may read the database (they see FrameForces as it was) but none may write it: the report
// holds the database's write lock, and keeps its pages in memory (no spill into the file) so that it takes
// no stronger lock before its commit. Ended without a commit (a cancelled run), it is rolled back, its
// writing stopped where it is.
class ForceReportBeside {
public:
    ForceReportBeside();
    ~ForceReportBeside();
    ForceReportBeside(const ForceReportBeside&) = delete;
    ForceReportBeside& operator=(const ForceReportBeside&) = delete;

    // Starts writing `report` into `workingDatabase`; nothing else may be writing that database. When no
    // thread can be started, the report is written by finish(). With `cancel`, a cancelled run stops the
    // writing (between blocks of rows and inside its statements) and the commit's wait, as abandoning it
    // does: the report then fails and nothing of it is committed.
    void start(const std::string& workingDatabase, solver::MemberForceReport report,
               const solver::RunCancel* cancel = nullptr);
    bool started() const { return m_started; }
    // While the report's thread is still writing the rows: asks it to commit them itself once they are in,
    // waiting meanwhile for readers of other connections to end (they may start before it has the rows; once
    // it waits for them, new ones wait for its commit), and gives true. False, nothing asked, when the rows
    // are already in (or the report has no thread of its own): finish() commits them.
    bool commitOnceWritten();

    // Waits for the rows and commits them. With `readersMayRemain`, the commit does not wait for readers
    // of other connections: while one still reads, it returns false and the report stays uncommitted
    // (a later call commits it; meanwhile new readers of other connections are kept waiting by the
    // database's lock). True once the report is settled, committed or failed (failure() then says why;
    // the table is as before). Later calls give the same outcome.
    bool finish(bool readersMayRemain = false);
    std::exception_ptr failure() const { return m_failure; }

private:
    void write();
    // COMMIT, waiting up to `waitMs` for readers of other connections (not once the report is abandoned).
    int commit(int waitMs);
    static int waitForReaders(void* self, int tries);
    // SQLite's progress handler of the report's connection: nonzero ends the running statement.
    static int stopStatement(void* self);
    // The report is abandoned or the run cancelled.
    bool stopAsked() const { return m_stop || (m_cancel && m_cancel->requested()); }
    void abandon();

    solver::MemberForceReport m_report;
    std::unique_ptr<db::Connection> m_conn;
    std::thread m_thread;
    std::exception_ptr m_failure;
    bool m_started = false;
    std::mutex m_mutex;
    bool m_written = false;             // the rows are in (or failed); under m_mutex
    bool m_commitOnceWritten = false;   // under m_mutex
    bool m_committed = false;           // the report's thread ran the commit (failure() says how it went)
    std::atomic<bool> m_stop{false};    // the report is abandoned: its writing and its commit stop
    const solver::RunCancel* m_cancel = nullptr;
    std::chrono::steady_clock::time_point m_waitEnd; // of the commit's wait for readers
    bool m_settled = false;
};

// After the member-force report taken over from the analysis could not be written (`failure`): the log is
// taken back to `afterAnalysis` (where it stood when the analysis ended) and the failure's lines are added
// there as the analysis writes a failed step's: the reason, then the report step's failure line. A
// database failure is shown as where it happened.
void reportForceReportFailure(RunState& state, RunLogLines& log, const RunLogLines::Mark& afterAnalysis,
                              std::exception_ptr failure);

} // namespace kp::design
