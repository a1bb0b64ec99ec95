#include "DrawingDatabaseRunStep.h"

#include "DrawingDatabaseExport.h"
#include "platform/files/StagedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace kp::design {

bool drawingDatabaseStep(RunState& st, RunLogLines& log) {
    if (!XuatSoLieuBanVe(st.workingDatabase, st.projectFile, st.biaxial != 0, st.context.HeSoDonViChay.HeSoMm, &log,
                         st.context.cancel))
        return false;
    // The file is complete and closed (no connection holds it, nor any lock on it): it goes out to the disk
    // here, beside the workbook's save, instead of in the run's commit, which waits for every file of the
    // run to be on the disk (this one was its longest wait, about 0.02 s, the others being written out as
    // they grow). The system reports a failed write-back to the first flush that asks and to no later one,
    // so the commit's own flush would find nothing wrong: a failure is the step's, said here, and the file
    // is removed as after any failed export. A file that cannot be opened is left to the commit's flush.
    const std::string path = drawingDatabasePath(st.projectFile);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        const bool flushed = ::fsync(fd) == 0;
        const int error = errno;
        ::close(fd);
        if (!flushed) {
            log.addchuoi(3, "  Không ghi được tệp " + path + ": " + files::systemReasonVi(error));
            std::error_code ec;
            std::filesystem::remove(path, ec);
            return false;
        }
    }
    return true;
}

} // namespace kp::design
