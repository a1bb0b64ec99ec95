#pragma once
// The steps of a design run that follow the force combination and live in their own units: the member
// design of every element (called by the combination step right after the element is combined), the
// results workbook and the drawing database. The run calls each only when it is given; a run without
// them analyses, combines, writes the combination results and says so in its flags (no design flags).

#include "analysis/design/RunLogLines.h"
#include "analysis/design/RunState.h"
#include "shared/db/TableAppender.h"
#include "analysis/solver/ResultFilesBlockRecords.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kp::design {

class ReportNames;

// The design of one element in three parts, so that the formulas of many elements can run on worker
// threads while the results are written in element order: the job is made on the step's thread in
// element order (checks and material records, which may read the database), computed on any thread (the
// formulas: reads only what does not change during the step, writes only the job), and finished on the
// step's thread in element order (result rows, log lines, steel texts of the run state).
class MemberDesignJob {
public:
    virtual ~MemberDesignJob() = default;
    // The formulas on `forces`: the element's combination thinned to its report stations, its ten
    // replaced by tenPtMe. A failure is kept and raised by finish.
    virtual void compute(const solver::KNoiLucth& forces) noexcept = 0;
    // True when compute failed (finish will raise).
    virtual bool failed() const noexcept = 0;
    // Writes what compute found, as ThietKeThanh writes it; raises on failure (also compute's).
    virtual void finish(RunState& state) = 0;
};

// The members a design could not carry through, by their names as the user sees them (a member without a
// name by its number), each once, in element order.
struct DesignFailures {
    std::vector<std::string> failedStations; // members with a station written "P/H"
    std::vector<std::string> notDesigned;    // members whose section the design cannot take
};

// Member design, called once per analysis element in element order.
class MemberDesign {
public:
    virtual ~MemberDesign() = default;
    // Designs one element. `forces` holds its combination thinned to its report stations, with its ten
    // replaced by the member number tenPtMe. Writes the element's result rows on state.connection, inside
    // the combination step's transaction (it begins none of its own), and fills the steel texts of
    // `state`, which the step empties before every element. Raises on failure (the run then stops with the
    // member's number).
    virtual void ThietKeThanh(RunState& state, solver::KNoiLucth& forces) = 0;
    // The same design as a job, for an element whose header (tenPtMe, tt, td, tk) `element` holds; made
    // in element order, after the jobs of the elements before it were made (not necessarily finished).
    // Raises what ThietKeThanh raises before its formulas. Null when the design does not split (the step
    // then calls ThietKeThanh in element order).
    virtual std::unique_ptr<MemberDesignJob> prepare(RunState& state, const solver::KNoiLucth& element) {
        (void)state, (void)element;
        return nullptr;
    }
    // While set, each full statement's worth of the design's result rows is given to `handOff` with the
    // table it belongs to (db::TableAppender::setHandOff), which writes them in the order given; the rows still
    // held at the end are written by flushRows or KetThuc, after the step has waited for the rows handed
    // over. An empty function writes every row on the step's thread again.
    using RowHandOff = std::function<void(db::TableAppender&, db::TableAppender::Values)>;
    virtual void handRowsTo(RowHandOff handOff) { (void)handOff; }
    // The member names the step read from the run's connection for its own rows, for the design's rows
    // too, instead of reading them again; null: the design reads its own. Given before the first element
    // and taken back (null) before the step ends, which drops the rows the design still holds that refer
    // to them.
    virtual void shareReportNames(const ReportNames* names) { (void)names; }
    // Writes result rows the design still holds; called by the step before its transaction ends when it
    // stops early (KetThuc writes them on success). Raises on failure.
    virtual void flushRows(RunState& state) { (void)state; }
    // Closing work the design may do ahead, on the thread that writes the handed-over rows, while that
    // thread has none of them to write (called there between them, never beside them; the step's thread
    // may meanwhile use the connection). True when it did some. What fails is left to the closing, which
    // meets it again, unless the failure ended the step's transaction: that one is raised, and the step
    // fails with it as with a failed row write.
    virtual bool workAhead(RunState& state) {
        (void)state;
        return false;
    }
    // Takes back what workAhead changed, when the step stops before its closing: called after the writer
    // of the handed-over rows has ended and before the step's transaction ends. Raises on failure.
    virtual void undoAhead(RunState& state) { (void)state; }
    // After the last element: the closing updates of the design tables. Raises on failure.
    virtual void KetThuc(RunState& state, RunLogLines& log) = 0;
    // What the design wrote, for the result flags.
    virtual bool wroteBeamResults() const = 0;
    virtual bool wroteColumnResults() const = 0;
    // The members of this run that failed, for the run's closing lines.
    virtual DesignFailures failures() const { return {}; }
};

struct DesignRunSteps {
    MemberDesign* design = nullptr; // not owned
    // The results workbook and the drawing database; each returns true on success and writes its own
    // log lines through the given log.
    std::function<bool(RunState&, RunLogLines&)> workbook;
    std::function<bool(RunState&, RunLogLines&)> drawingDatabase;
};

} // namespace kp::design
