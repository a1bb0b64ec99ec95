#include "DrawingDatabaseRunStep.h"

#include "DrawingDatabaseExport.h"

#include <fcntl.h>
#include <unistd.h>

namespace kp::design {

bool drawingDatabaseStep(RunState& st, RunLogLines& log) {
    if (!XuatSoLieuBanVe(st.workingDatabase, st.projectFile, st.biaxial != 0, st.context.HeSoDonViChay.HeSoMm, &log))
        return false;
    // The file is complete and closed (no connection holds it, nor any lock on it): it goes out to the disk
    // here, beside the workbook's save, instead of in the run's commit, which waits for every file of the
    // run to be on the disk (this one was its longest wait, about 0.02 s, the others being written out as
    // they grow). A failure is left to the commit's own flush, which reports it.
    const int fd = ::open(drawingDatabasePath(st.projectFile).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
    return true;
}

} // namespace kp::design
