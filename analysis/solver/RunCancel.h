#pragma once
// A request to stop a design run at its next step boundary. The run window makes the request on the
// interface thread; the run, on its own thread, asks at every boundary whether to stop there: before each
// analysis step, inside the step that writes the load files (every so many elements, load rows and slab
// panels), between the blocks of columns (or supernodes) of the solve's factorization and between
// the blocks of rows (or supernodes) of its substitutions, after the analysis, after each element of the
// force combination and member design, between the closing writes of the report tables, before the
// results workbook, between its sheets, between the pieces of its save, after the workbook, before the drawing
// database and after it, before the run's files take the place of the earlier ones.
// The results workbook also reads requested() between blocks of rows, on its worker threads too, to give
// up a sheet at once; so do the member-force report and the drawing database written beside it, and the
// member-force step between its stretches (which then stops at an analysis-step boundary).

#include <atomic>
#include <functional>

namespace kp::solver {

enum class RunBoundary {
    AnalysisStep,
    LoadVector,    // inside the load files' step, on the thread that writes them
    Factorization, // on the factorization's threads
    Substitution,  // on the substitutions' threads
    AfterAnalysis,
    Element,
    ReportTables,
    BeforeWorkbook,
    WorkbookSheet,
    WorkbookSave, // on the save's threads
    AfterWorkbook,
    BeforeDrawingDatabase,
    AfterDrawingDatabase
};

// Raised inside a step that stops for the request between blocks of its own work (the solve): the step
// ends there, with nothing of it kept and no failure line.
struct RunStopped {};

class RunCancel {
public:
    // Asks the run to stop at its next boundary; any thread, any number of times.
    void request() { m_requested = true; }
    bool requested() const { return m_requested; }

    // Called by the run at a boundary: shows the boundary to the observer (when there is one), then
    // answers whether the run stops here. Once it has answered yes, stopped() is true.
    bool stopAt(RunBoundary boundary) {
        if (m_observer)
            m_observer(boundary);
        if (!m_requested)
            return false;
        m_stopped = true;
        return true;
    }
    // True once the run has stopped for the request.
    bool stopped() const { return m_stopped; }

    // Called at every boundary before the answer is given (tests use it to cancel at a chosen boundary), on
    // the thread that reaches the boundary: the run's, or for the boundaries inside the solve and the
    // workbook's save one of their threads, several at once. Set before the run starts.
    void setObserver(std::function<void(RunBoundary)> observer) { m_observer = std::move(observer); }

private:
    std::atomic<bool> m_requested{false};
    std::atomic<bool> m_stopped{false};
    std::function<void(RunBoundary)> m_observer;
};

} // namespace kp::solver
