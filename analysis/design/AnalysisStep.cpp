#include "analysis/design/AnalysisStep.h"

#include "analysis/solver/AnalysisRun.h"

#include <exception>

namespace kp::design {

bool PhanTichNoiLuc(RunState& state) {
    state.model = solver::AnalysisModel{};
    if (!state.connection)
        return false;
    state.context.KetNoiChay = state.connection.get();
    try {
        // The analysis's commits do not wait for the disk either, for the reason the combination step's
        // transaction does not (prepareStepConnection): on a big building the member-force report's commit
        // waited about 0.1 s for its flushes.
        state.connection->execute("PRAGMA synchronous = OFF");
        return solver::runAnalysis(state.model, state.context);
    } catch (const std::exception& e) {
        state.context.addchuoi(std::string("   ") + e.what());
        return false;
    }
}

} // namespace kp::design
