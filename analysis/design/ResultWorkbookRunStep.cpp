#include "ResultWorkbookRunStep.h"

#include "ResultWorkbookExport.h"

#include "platform/xlsx/SheetMemory.h"
#include "shared/util/Workers.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>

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

namespace {

// MemAvailable of /proc/meminfo in bytes; 0 when unknown.
std::size_t memoryAvailable() {
    std::ifstream in("/proc/meminfo");
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string key;
        std::size_t kib = 0;
        if (fields >> key >> kib && key == "MemAvailable:")
            return kib * 1024;
    }
    return 0;
}

} // namespace

std::unique_ptr<xlsx::SheetMemoryAhead> workbookMemoryAhead(const RunState& st) {
    // What the sheets take in large blocks per report station of the members (most of it the combination
    // sheet's rows of combined extremes, then the long-term forces and the design sheets), measured on
    // frames of 30 and 60 storeys: 2.5 and 3.3 KB. At 60 storeys about 3.6 KB a station is mapped for them and
    // 2.3 KB of it ever touched (cell slots are placed for rows the sheets leave partly empty).
    constexpr std::size_t BytesPerStation = 3 * 1024;
    // Below this the sheets mostly take their memory from the heap.
    constexpr std::size_t Least = std::size_t{32} << 20;
    if (workerThreads(4) < 3)
        return nullptr;
    std::size_t stations = 0;
    for (std::size_t m = 1; m < st.model.DsPhanTuGoc.size(); ++m)
        stations += static_cast<std::size_t>(std::max(st.model.DsPhanTuGoc[m].Smc, 0));
    const std::size_t bytes = std::min(stations * BytesPerStation, memoryAvailable() / 4);
    if (bytes < Least)
        return nullptr;
    return std::make_unique<xlsx::SheetMemoryAhead>(bytes);
}

} // namespace kp::design
