#include "shared/db/FileChecks.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

bool FileExistsSafe(const std::string& fileName) {
    try {
        struct stat st {};
        return !fileName.empty() && ::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    } catch (...) {
        return false;
    }
}

bool IsFileLocked(const std::string& fileName) {
    if (!FileExistsSafe(fileName)) return false;
    // Open for reading only: testing must not need write access, nor create or change the file.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool locked = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        locked = (errno == EWOULDBLOCK);
    } else {
        ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return locked;
}

} // namespace db
