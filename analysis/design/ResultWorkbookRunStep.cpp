#include "ResultWorkbookRunStep.h"

#include "ResultWorkbookExport.h"

namespace kp::design {

bool resultWorkbookStep(RunState& st, RunLogLines& log) {
    ResultWorkbookRunData data;
    data.loadCases = st.context.loadCases;
    // The run keeps its combinations from index 1.
    if (st.combinations.size() > 1)
        data.combinations.assign(st.combinations.begin() + 1, st.combinations.end());
    data.model = &st.model;
    data.cancel = st.context.cancel;
    data.saving = st.workbookSaving;
    data.combinationParts = st.combinationSheetParts;
    return exportResultWorkbook(st.workingDatabase, st.projectFile, st.project, st.title, st.biaxial != 0,
                                st.roundColumn, data, &log);
}

} // namespace kp::design
