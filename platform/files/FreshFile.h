#pragma once
// A new file made under a name a writer owns beside the user's files (a design run writes its result files
// under the run's own names, "Nhà A~chay.ff1" and the like, and gives them the project's names when it
// completes). Whatever stands at the name is removed first (the file of a killed run, a link, a pipe; never
// a folder), and the file is made anew with O_CREAT | O_EXCL | O_NOFOLLOW, so that a link planted there is
// never followed and a pipe never waited on: the open fails instead. The stream that writes the file opens
// it through streamPath(), the process's own name of the open file ("/proc/self/fd/<n>"), so no one can put
// anything in its place between the making and the opening.
//
// Header only, plain POSIX (Linux's /proc for streamPath()).

#include "platform/files/StagedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace files {

class FreshFile {
public:
    explicit FreshFile(const std::string& path) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) {
                m_error = EISDIR;
                m_why = systemReasonVi(EISDIR);
                return;
            }
            if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
                m_error = errno;
                m_why = systemReasonVi(errno);
                return;
            }
        }
        m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd < 0) {
            m_error = errno;
            m_why = systemReasonVi(errno);
            return;
        }
        const std::string own = "/proc/self/fd/" + std::to_string(m_fd);
        struct stat made {}, seen {};
        // Without /proc the path itself is opened: the file was made this moment by this process.
        m_streamPath = ::fstat(m_fd, &made) == 0 && ::stat(own.c_str(), &seen) == 0 && made.st_ino == seen.st_ino &&
                               made.st_dev == seen.st_dev
                           ? own
                           : path;
    }
    ~FreshFile() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FreshFile(const FreshFile&) = delete;
    FreshFile& operator=(const FreshFile&) = delete;

    bool ok() const { return m_fd >= 0; }
    // Why the file could not be made, in Vietnamese words; empty when it was.
    const std::string& why() const { return m_why; }
    // The system's error number of that failure (errno); 0 when the file was made.
    int error() const { return m_error; }
    // The name a stream opens the new file by (the file itself, whatever happens at its path meanwhile).
    const std::string& streamPath() const { return m_streamPath; }

private:
    int m_fd = -1;
    int m_error = 0;
    std::string m_why;
    std::string m_streamPath;
};

} // namespace files
