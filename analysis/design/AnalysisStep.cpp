#include "analysis/design/AnalysisStep.h"

#include "analysis/solver/AnalysisRun.h"
#include "shared/db/Connection.h"
#include "shared/db/DbError.h"

#include <sqlite3.h>

#include <exception>
#include <new>
#include <string>
#include <system_error>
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
        return solver::runAnalysis(state.model, state.context, handReportOver ? &state.memberForceReport : nullptr);
    } catch (const std::exception& e) {
        state.context.addchuoi(std::string("   ") + e.what());
        return false;
    }
}

namespace {

// How long the final commit waits for readers of other connections, ms: they are done by then, so this
// only guards against a reader that is slow to let go.
constexpr int kCommitWaitMs = 60000;

} // namespace

ForceReportBeside::ForceReportBeside() = default;

ForceReportBeside::~ForceReportBeside() {
    abandon();
}

void ForceReportBeside::start(const std::string& workingDatabase, solver::MemberForceReport report) {
    if (m_started)
        return;
    m_started = true;
    m_report = std::move(report);
    const db::QuietErrors quiet; // shown with the log's lines
    try {
        // Used by one thread at a time: the writing thread, then the one that commits.
        m_conn = db::Connection::open(workingDatabase, db::OpenMode::ReadWrite, db::Threading::OneThreadAtATime);
        // Not waiting for the disk, as the rest of the run's writing (see PhanTichNoiLuc).
        m_conn->execute("PRAGMA synchronous = OFF");
        // Dirty pages stay in memory until the commit: writing one into the file before it would need the
        // lock that keeps other connections from reading.
        m_conn->execute("PRAGMA cache_spill = OFF");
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
        m_report.write(*m_conn);
    } catch (...) {
        m_failure = std::current_exception();
    }
    m_report = solver::MemberForceReport{};
    m_written = true;
}

bool ForceReportBeside::finish(bool readersMayRemain) {
    if (!m_started || m_settled)
        return true;
    if (m_thread.joinable())
        m_thread.join();
    else if (!m_written && !m_failure)
        write();
    const db::QuietErrors quiet;
    if (!m_failure) {
        sqlite3_busy_timeout(m_conn->handle(), readersMayRemain ? 0 : kCommitWaitMs);
        const int rc = sqlite3_exec(m_conn->handle(), "COMMIT", nullptr, nullptr, nullptr);
        if (rc == SQLITE_BUSY && readersMayRemain)
            return false; // still open: committed by a later call
        if (rc != SQLITE_OK) {
            try {
                db::raiseError(sqlite3_errmsg(m_conn->handle()), rc);
            } catch (...) {
                m_failure = std::current_exception();
            }
        }
    }
    m_settled = true;
    abandon();
    return true;
}

void ForceReportBeside::abandon() {
    if (m_thread.joinable()) {
        if (m_conn)
            sqlite3_interrupt(m_conn->handle());
        m_thread.join();
    }
    if (m_conn) {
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
