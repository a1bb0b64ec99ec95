#include "DrawingDatabaseRunStep.h"

#include "DrawingDatabaseExport.h"

namespace kp::design {

bool drawingDatabaseStep(RunState& st, RunLogLines& log) {
    return XuatSoLieuBanVe(st.workingDatabase, st.projectFile, st.biaxial != 0, st.context.HeSoDonViChay.HeSoMm, &log);
}

} // namespace kp::design
