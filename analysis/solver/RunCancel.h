#pragma once
// A request to stop a design run at its next step boundary. The run window makes the request on the
// interface thread; the run, on its own thread, asks at every boundary whether to stop there: before each
// analysis step, after the analysis, after each element of the force combination and member design,
// between the closing writes of the report tables, before the results workbook, between its sheets and
// before the drawing database. The results workbook also reads requested() between blocks of rows, on its
// worker threads too, to give up a sheet at once.

#include <atomic>
#include <functional>

namespace kp::solver {

enum class RunBoundary {
    AnalysisStep,
    AfterAnalysis,
    Element,
    ReportTables,
    BeforeWorkbook,
    WorkbookSheet,
    BeforeDrawingDatabase
};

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

    // Called on the run's thread at every boundary before the answer is given (tests use it to cancel at
    // a chosen boundary). Set before the run starts.
    void setObserver(std::function<void(RunBoundary)> observer) { m_observer = std::move(observer); }

private:
    std::atomic<bool> m_requested{false};
    std::atomic<bool> m_stopped{false};
    std::function<void(RunBoundary)> m_observer;
};

} // namespace kp::solver
