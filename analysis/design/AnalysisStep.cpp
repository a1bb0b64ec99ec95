#include "analysis/design/AnalysisStep.h"

#include "analysis/design/GatheredPageWrites.h"
#include "analysis/solver/AnalysisRun.h"
#include "shared/db/Connection.h"
#include "shared/db/DbError.h"

#include <sqlite3.h>

#include <exception>
#include <chrono>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace kp::design {

bool PhanTichNoiLuc(RunState& state, bool handReportOver) {
    state.model = solver::AnalysisModel{};
    state.memberForceReport.reset();
    if (!state.connection)
        return false;
    state.context.KetNoiChay = state.connection.get();
    try {
        // The analysis's commits do not wait for the disk either, for the reason the combination step's
        // transaction does not (prepareStepConnection): on a big building the member-force report's commit
        // waited about 0.1 s for its flushes.
        state.connection->execute("PRAGMA synchronous = OFF");
        // Freed pages are not cleared either (prepareStepConnection): the member-force step empties
        // PhanLucNut, and the combination step the result tables, through this connection.
        state.connection->execute("PRAGMA secure_delete = OFF");
        return solver::runAnalysis(state.model, state.context, handReportOver ? &state.memberForceReport : nullptr);
    } catch (const std::exception& e) {
        state.context.addchuoi(std::string("   ") + e.what());
        return false;
    }
}

namespace {

// How long a commit that may wait waits for readers of other connections, ms: the final commit finds
// them done, the report's own thread waits for the drawing database's reading (a fraction of a second);
// this only guards against a reader that is slow to let go.
constexpr int kCommitWaitMs = 60000;
// Steps of SQLite's virtual machine between two looks at the cancel request (well under a millisecond).
constexpr int kStatementSteps = 10000;

} // namespace

ForceReportBeside::ForceReportBeside() = default;

ForceReportBeside::~ForceReportBeside() {
    abandon();
}

void ForceReportBeside::start(const std::string& workingDatabase, solver::MemberForceReport report,
                              const solver::RunCancel* cancel) {
    if (m_started)
        return;
    m_started = true;
    m_report = std::move(report);
    m_cancel = cancel;
    const db::QuietErrors quiet; // shown with the log's lines
    try {
        // Used by one thread at a time: the writing thread, then the one that commits.
        m_conn = db::Connection::open(workingDatabase, db::OpenMode::ReadWrite, db::Threading::OneThreadAtATime);
        // Not waiting for the disk, as the rest of the run's writing (see PhanTichNoiLuc).
        m_conn->execute("PRAGMA synchronous = OFF");
        // Nor clearing the pages it frees (prepareStepConnection): the report empties FrameForces and drops
        // its indexes (some 920,000 rows on the 60-storey building run before).
        m_conn->execute("PRAGMA secure_delete = OFF");
        // Dirty pages stay in memory until the commit: writing one into the file before it would need the
        // lock that keeps other connections from reading.
        m_conn->execute("PRAGMA cache_spill = OFF");
        // Its commit writes the report's pages (about 100 MB on a big building) many at a time, as the
        // combination step's transaction does (prepareStepConnection); with a rollback journal only.
        gatherPageWrites(*m_conn);
        // Its long statements (the rows' removal, the indexes made again) end once the run is cancelled.
        if (m_cancel)
            sqlite3_progress_handler(m_conn->handle(), kStatementSteps, &ForceReportBeside::stopStatement, this);
        m_conn->begin();
    } catch (...) {
        m_failure = std::current_exception();
        return;
    }
    try {
        m_thread = std::thread([this] { write(); });
    } catch (const std::system_error&) {
        // No thread: finish() writes the report.
    }
}

void ForceReportBeside::write() {
    const db::QuietErrors quiet;
    try {
        m_report.write(*m_conn, [this] { return stopAsked(); });
    } catch (...) {
        m_failure = std::current_exception();
    }
    m_report = solver::MemberForceReport{};
    bool commitHere = false;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_written = true;
        commitHere = m_commitOnceWritten;
    }
    if (commitHere && !m_failure) {
        commit(kCommitWaitMs);
        m_committed = true;
    }
}

bool ForceReportBeside::commitOnceWritten() {
    if (!m_thread.joinable())
        return false;
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_written)
        return false;
    m_commitOnceWritten = true;
    return true;
}

int ForceReportBeside::stopStatement(void* self) {
    return static_cast<const ForceReportBeside*>(self)->stopAsked() ? 1 : 0;
}

int ForceReportBeside::waitForReaders(void* self, int tries) {
    const auto* report = static_cast<const ForceReportBeside*>(self);
    if (report->stopAsked() || std::chrono::steady_clock::now() >= report->m_waitEnd)
        return 0;
    // A reader holds the database for a fraction of a second at most: short sleeps, a little longer as the
    // wait goes on.
    std::this_thread::sleep_for(std::chrono::milliseconds(tries < 10 ? 1 : 5));
    return 1;
}

int ForceReportBeside::commit(int waitMs) {
    sqlite3* db = m_conn->handle();
    m_waitEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    sqlite3_busy_handler(db, waitMs > 0 ? &ForceReportBeside::waitForReaders : nullptr, this);
    const int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Busy without a wait: the caller tries again later.
    if (rc != SQLITE_OK && !(rc == SQLITE_BUSY && waitMs == 0)) {
        try {
            db::raiseError(sqlite3_errmsg(db), rc);
        } catch (...) {
            m_failure = std::current_exception();
        }
    }
    return rc;
}

bool ForceReportBeside::finish(bool readersMayRemain) {
    if (!m_started || m_settled)
        return true;
    if (m_thread.joinable())
        m_thread.join();
    else if (!m_written && !m_failure)
        write();
    const db::QuietErrors quiet;
    if (!m_failure && !m_committed && commit(readersMayRemain ? 0 : kCommitWaitMs) == SQLITE_BUSY &&
        readersMayRemain)
        return false; // still open: committed by a later call
    m_settled = true;
    abandon();
    return true;
}

void ForceReportBeside::abandon() {
    if (m_thread.joinable()) {
        m_stop = true; // the rows still to be encoded
        if (m_conn)
            sqlite3_interrupt(m_conn->handle());
        m_thread.join();
    }
    if (m_conn) {
        sqlite3_progress_handler(m_conn->handle(), 0, nullptr, nullptr); // the rollback is not ended
        try {
            if (m_conn->inTransaction())
                m_conn->rollback();
        } catch (const std::exception&) {
            // Closing the connection rolls back as well.
        }
        m_conn->close();
        m_conn.reset();
    }
}

void reportForceReportFailure(RunState& state, RunLogLines& log, const RunLogLines::Mark& afterAnalysis,
                              std::exception_ptr failure) {
    log.backTo(afterAnalysis);
    // The lines the analysis writes for a step whose body raised (solver/AnalysisRun.cpp).
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const db::DbError& e) {
        try {
            db::raiseError(e.what(), e.code());
        } catch (const db::DbError&) {
            // Shown; the log says it below.
        }
        state.context.addchuoi(std::string("   ") + e.what());
    } catch (const std::bad_alloc&) {
        state.context.addchuoi("   Không đủ bộ nhớ");
    } catch (const std::exception& e) {
        state.context.addchuoi(std::string("   ") + e.what());
    } catch (...) {
    }
    state.context.addchuoi(solver::LoiXuatBaoCaoNoiLuc);
}

} // namespace kp::design
