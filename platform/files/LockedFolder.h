#pragma once
// Private temporary folders that say whether their owner still runs. Each holds a lock file (LockFileName)
// on which the owning process keeps an exclusive flock for as long as the folder is in use; the system
// drops the lock when the process ends, however it ends (a crash, kill -9, the machine out of memory). A
// later run finds the folders that a killed run left by their name and removes those whose lock nobody
// holds, and never one whose lock is held.
//
// A folder without the lock file is never removed (unless empty): it is being made this very moment, or it
// comes from a program that does not mark its folders, and nothing tells whether that program still runs.
// Nor is anything whose name is not exactly the shape the program gives its folders.
//
// Header only, plain POSIX: the program's work folder and the project archive's staging folders use it.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace files {

inline constexpr const char* LockFileName = ".lock";

// Removes the folder `path` with everything in it, its lock file last: a process killed while it removes
// leaves the lock file behind, so a later start still knows the folder for one it may remove.
inline bool removeFolderLockLast(const std::string& path) {
    std::error_code ec;
    bool ok = true;
    for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename() == LockFileName)
            continue;
        std::error_code removeError;
        std::filesystem::remove_all(it->path(), removeError);
        ok = ok && !removeError;
    }
    if (ec && ec != std::errc::no_such_file_or_directory)
        ok = false;
    std::error_code removeError;
    std::filesystem::remove(std::filesystem::path(path) / LockFileName, removeError);
    std::filesystem::remove(path, removeError);
    return ok && !removeError;
}

// A new folder named `prefix`, six random letters and digits, then `suffix` (mode 0700), made by mkdir,
// which neither follows a link nor takes a name that is there already; a new name is tried while one is
// taken. The path, or empty with errno telling why.
inline std::string makePrivateFolder(const std::string& prefix, const std::string& suffix) {
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6] = {};
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
            std::random_device device;
            for (unsigned char& r : random)
                r = static_cast<unsigned char>(device());
        }
        std::string path = prefix;
        for (const unsigned char r : random)
            path += Letters[r % (sizeof Letters - 1)];
        path += suffix;
        if (::mkdir(path.c_str(), 0700) == 0)
            return path;
        if (errno != EEXIST)
            return {};
    }
    errno = EEXIST;
    return {};
}

// A folder named `prefix` + six random letters and digits + `suffix` (makePrivateFolder), locked by this
// process until the object ends or remove() is called; then the folder is removed with everything in it,
// the lock last.
class LockedFolder {
public:
    LockedFolder() = default;
    // `pattern` ends in "XXXXXX", in the manner of mkdtemp: the name has no suffix.
    explicit LockedFolder(const std::string& pattern)
        : LockedFolder(pattern.substr(0, pattern.size() >= 6 ? pattern.size() - 6 : 0), std::string()) {}
    LockedFolder(const std::string& prefix, const std::string& suffix) {
        // A cleaner of another process may take a folder between its making and the lock: then it is gone
        // or held, and a new name is tried.
        for (int attempt = 0; attempt < 8 && m_path.empty(); ++attempt) {
            const std::string path = makePrivateFolder(prefix, suffix);
            if (path.empty())
                return; // errno tells why
            const std::string lock = path + "/" + LockFileName;
            const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0) {
                const int error = errno;
                if (error == ENOENT)
                    continue; // removed under us
                std::error_code ec;
                std::filesystem::remove_all(path, ec);
                errno = error;
                return;
            }
            // EWOULDBLOCK: a cleaner holds it and removes it. Any other failure means the file system takes
            // no locks; the folder is used unlocked, and no cleaner can take it either.
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
                ::close(fd);
                continue;
            }
            struct stat held {}, named {};
            if (::fstat(fd, &held) == 0 && ::lstat(lock.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
                held.st_ino == named.st_ino) {
                m_path = path;
                m_fd = fd;
            } else {
                ::close(fd); // a cleaner removed it before the lock was taken
            }
        }
        if (m_path.empty())
            errno = EAGAIN;
    }
    ~LockedFolder() { remove(); }
    LockedFolder(LockedFolder&& other) noexcept : m_path(std::move(other.m_path)), m_fd(other.m_fd) {
        other.m_path.clear();
        other.m_fd = -1;
    }
    LockedFolder& operator=(LockedFolder&& other) noexcept {
        if (this != &other) {
            remove();
            m_path = std::move(other.m_path);
            m_fd = other.m_fd;
            other.m_path.clear();
            other.m_fd = -1;
        }
        return *this;
    }
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    bool valid() const { return !m_path.empty(); }
    const std::string& path() const { return m_path; }

    // Removes the folder with everything in it, the lock file last, then lets the lock go.
    void remove() {
        if (!m_path.empty()) {
            removeFolderLockLast(m_path);
            m_path.clear();
        }
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }

private:
    std::string m_path;
    int m_fd = -1;
};

// True when `name` is `prefix` followed by six letters and digits (what makePrivateFolder and mkdtemp put
// for "XXXXXX") and then `suffix`.
inline bool isLockedFolderName(const std::string& name, const std::string& prefix, const std::string& suffix = {}) {
    if (name.size() != prefix.size() + 6 + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(prefix.size() + 6, suffix.size(), suffix) != 0)
        return false;
    for (std::size_t k = prefix.size(); k < prefix.size() + 6; ++k) {
        if (!std::isalnum(static_cast<unsigned char>(name[k])))
            return false;
    }
    return true;
}

// Removes the folders of `parent` named `prefix` + six random characters + `suffix` that belong to this user, hold
// a lock file and whose lock nobody holds (their owner has ended), their data before their lock file, and
// those left empty without a lock file (a process killed between making and locking it). A folder whose
// lock is held, one with data but no lock file, a symbolic link and anything of another user are left alone.
// Returns how many were removed.
// `suffixes`: the folder names may end in any of them (one pass over `parent`).
inline int removeAbandonedFolders(const std::string& parent, const std::string& prefix,
                                  std::initializer_list<std::string_view> suffixes) {
    int removed = 0;
    std::error_code ec;
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(parent, ec)) {
        const std::string name = e.path().filename().string();
        if (std::none_of(suffixes.begin(), suffixes.end(), [&](std::string_view s) {
                return isLockedFolderName(name, prefix, std::string(s));
            }))
            continue;
        const std::string path = e.path().string();
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
            continue;
        const std::string lock = path + "/" + LockFileName;
        const int fd = ::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            // An empty folder without its lock file: its maker was killed before locking it, or is about to
            // lock it, and then finds it gone and makes another. rmdir removes only an empty folder.
            if (errno == ENOENT && ::rmdir(path.c_str()) == 0)
                ++removed;
            continue;
        }
        struct stat held {}, named {};
        // The lock is kept while the folder is removed: an owner that made it a moment ago and locks it
        // only now finds its folder gone and makes another.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
            ::lstat(lock.c_str(), &named) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            if (removeFolderLockLast(path))
                ++removed;
        }
        ::close(fd);
    }
    return removed;
}
inline int removeAbandonedFolders(const std::string& parent, const std::string& prefix,
                                  const std::string& suffix = {}) {
    return removeAbandonedFolders(parent, prefix, {std::string_view(suffix)});
}

} // namespace files
