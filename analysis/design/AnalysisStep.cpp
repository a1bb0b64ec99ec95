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
        return solver::runAnalysis(state.model, state.context);
    } catch (const std::exception& e) {
        state.context.addchuoi(std::string("   ") + e.what());
        return false;
    }
}

} // namespace kp::design
