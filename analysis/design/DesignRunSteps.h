#pragma once
// The steps of a design run that follow the force combination and live in their own units: the member
// design of every element (called by the combination step right after the element is combined), the
// results workbook and the drawing database. The run calls each only when it is given; a run without
// them analyses, combines, writes the combination results and says so in its flags (no design flags).

#include "analysis/design/RunLogLines.h"
#include "analysis/design/RunState.h"
#include "analysis/solver/ResultFilesBlockRecords.h"

#include <functional>

namespace kp::design {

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
    // After the last element: the closing updates of the design tables. Raises on failure.
    virtual void KetThuc(RunState& state, RunLogLines& log) = 0;
    // What the design wrote, for the result flags.
    virtual bool wroteBeamResults() const = 0;
    virtual bool wroteColumnResults() const = 0;
};

struct DesignRunSteps {
    MemberDesign* design = nullptr; // not owned
    // The results workbook and the drawing database; each returns true on success and writes its own
    // log lines through the given log.
    std::function<bool(RunState&, RunLogLines&)> workbook;
    std::function<bool(RunState&, RunLogLines&)> drawingDatabase;
};

} // namespace kp::design
