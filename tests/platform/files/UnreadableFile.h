#pragma once
// A file the test may not read, as a user meets a project of another owner: its mode is set to 000. Where
// the test runs as root, whom modes do not stop, the two rights that pass over them (CAP_DAC_OVERRIDE and
// CAP_DAC_READ_SEARCH) are also taken from the calling thread's effective set while the object lives, and
// given back after; a process the thread starts meanwhile (the Access converter) inherits that. Where even
// that is refused, the test says so and is skipped.
//
// Header only, Linux.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace files::test {

class UnreadableFile {
public:
    // Null with `whyNot` set when `path` stays readable.
    static std::unique_ptr<UnreadableFile> make(const std::string& path, std::string& whyNot) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) {
            whyNot = "no file " + path;
            return nullptr;
        }
        std::unique_ptr<UnreadableFile> f(new UnreadableFile(path, st.st_mode & 07777));
        if (::chmod(path.c_str(), 0) != 0) {
            whyNot = "the mode of " + path + " cannot be changed: " + std::strerror(errno);
            return nullptr;
        }
        if (!f->unreadable()) {
            if (!f->dropRights(whyNot))
                return nullptr;
            if (!f->unreadable()) {
                whyNot = "the file stays readable without the rights that pass over modes";
                return nullptr;
            }
        }
        return f;
    }

    ~UnreadableFile() {
        if (m_dropped)
            ::syscall(SYS_capset, &m_header, m_saved);
        ::chmod(m_path.c_str(), m_mode);
    }
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

    // True when the modes alone stop the read (the test does not run as root).
    bool modeAlone() const { return !m_dropped; }

private:
    UnreadableFile(std::string path, mode_t mode) : m_path(std::move(path)), m_mode(mode) {}

    bool unreadable() const {
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            return false;
        }
        return errno == EACCES;
    }

    // Takes the rights over modes from this thread's effective set; they stay in its permitted set.
    bool dropRights(std::string& whyNot) {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (::syscall(SYS_capget, &m_header, m_saved) != 0) {
            whyNot = std::string("the thread's rights cannot be read: ") + std::strerror(errno);
            return false;
        }
        __user_cap_data_struct less[2] = {m_saved[0], m_saved[1]};
        less[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        if (::syscall(SYS_capset, &m_header, less) != 0) {
            whyNot = std::string("the rights over modes cannot be dropped: ") + std::strerror(errno);
            return false;
        }
        m_dropped = true;
        return true;
    }

    std::string m_path;
    mode_t m_mode;
    bool m_dropped = false;
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
};

} // namespace files::test

// Makes `file` unreadable into `guard`, or skips the test with the reason.
#define KP_UNREADABLE_OR_SKIP(guard, file)                                                                             \
    std::string guard##WhyNot;                                                                                         \
    const std::unique_ptr<files::test::UnreadableFile> guard =                                                         \
        files::test::UnreadableFile::make(file, guard##WhyNot);                                                        \
    if (!guard)                                                                                                        \
    GTEST_SKIP() << guard##WhyNot
