#pragma once
// Writing a file the user keeps, whole or not at all. The new file is written inside a private folder made
// for this one write beside the target (".kp-ghi-" + six random characters + ".tam", mode 0700, locked by
// this process through the lock file inside: LockedFolder.h), so no name of it is known beforehand,
// nothing can stand in its place and no link is ever followed; when it is complete it is flushed to disk and
// renamed over the target, and the folder entry is flushed. A kill at any moment leaves the old file or the
// new one, whole; a failed write leaves the old file as it was. The private folder of a killed write is
// removed by the next write into the same folder (its lock is free), and so are the temporary files of
// earlier versions of exactly their shapes whose process has ended (OldTemporaries.h); nothing else is.
//
// A target that is a folder, a device, a socket or a named pipe is refused before anything is written.
// Every reason is given in Vietnamese words, for the program's messages: systemReasonVi is the one place
// that words the system's reasons of a failed write, readReasonVi those of a failed read, and
// unreadableReasonVi tells why a file the user chose cannot be read (a folder on its path closed to the user
// included), before any reader guesses at its content.
//
// Header only, plain POSIX: the project save, the DXF, workbook, schedule and report writers and every copy
// of a file to a place the user keeps (copyFileStaged) use it.

#include "platform/files/LockedFolder.h"
#include "platform/files/OldTemporaries.h"
#include "platform/files/ReplaceTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace files {

// The private folders of writes are named StagingPrefix, six random letters and digits, StagingSuffix; no
// name of a user's file has that shape and a lock file inside, and only such folders are ever removed.
inline constexpr const char* StagingPrefix = ".kp-ghi-";
inline constexpr const char* StagingSuffix = ".tam";

// The reason of a failed system call in Vietnamese words: full disk, read-only disk, permission, a missing
// folder, a link or a pipe in the way. Taken from the call's own error number, never guessed from the
// disk's state: a disk is full for a write whenever the write could not use what is left of it.
inline std::string systemReasonVi(int error) {
    switch (error) {
    case EACCES:
    case EPERM: return "không có quyền ghi";
    case ENOSPC:
    case EDQUOT: return "ổ đĩa đã đầy";
    case EROFS: return "ổ đĩa chỉ cho đọc";
    case EISDIR: return "đó là một thư mục, không phải tệp";
    case ENOTDIR:
    case ENOENT: return "thư mục không tồn tại";
    case ENAMETOOLONG: return "tên tệp quá dài";
    case ELOOP: return "có một liên kết (symlink) ở chỗ tệp";
    case EEXIST: return "đã có một tệp hay một liên kết (symlink) cùng tên";
    case EIO: return "lỗi vào ra của ổ đĩa";
    case EFBIG: return "tệp quá lớn";
    case ENXIO:
    case ENODEV: return "đó là một thiết bị hay một đường ống (pipe), không phải tệp";
    case EMFILE:
    case ENFILE: return "đã mở quá nhiều tệp";
    case ENOMEM: return "không đủ bộ nhớ";
    case EXDEV: return "tệp tạm và tệp đích không cùng một ổ đĩa";
    case EBUSY:
    case ETXTBSY: return "tệp đang được dùng";
    default: return "lỗi hệ thống số " + std::to_string(error);
    }
}

// The reason of a failed open or read of a file in Vietnamese words: a permission refused is the right to
// read, a missing name the file itself; the rest as for a write.
inline std::string readReasonVi(int error) {
    switch (error) {
    case EACCES:
    case EPERM: return "không có quyền đọc";
    case ENOENT: return "không tìm thấy tệp";
    default: return systemReasonVi(error);
    }
}

// The folder on the way to `path` that the user may not enter (no search permission), found by looking up
// each step of the path with the caller's own rights; empty when every folder lets the user through.
inline std::string closedFolderOnPath(const std::string& path) {
    std::string walked = path.rfind('/', 0) == 0 ? "/" : ".";
    std::size_t start = path.rfind('/', 0) == 0 ? 1 : 0;
    while (start < path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        start = slash == std::string::npos ? path.size() : slash + 1;
        if (part.empty() || part == ".")
            continue;
        const std::string next = walked == "/" ? "/" + part : walked + "/" + part;
        struct stat st {};
        if (::stat(next.c_str(), &st) != 0)
            return errno == EACCES ? walked : std::string();
        walked = next;
    }
    return {};
}

// Why the file at `path` cannot be read, in Vietnamese words; empty when it opens for reading and is a
// regular file. A folder on its path that the user may not enter is named; a pipe or a device is refused
// without waiting on it.
inline std::string unreadableReasonVi(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES) {
            if (const std::string folder = closedFolderOnPath(path); !folder.empty())
                return "không có quyền vào thư mục " + folder;
        }
        return readReasonVi(error);
    }
    struct stat st {};
    const bool statted = ::fstat(fd, &st) == 0;
    const int error = errno;
    ::close(fd);
    if (!statted)
        return readReasonVi(error);
    if (S_ISDIR(st.st_mode))
        return systemReasonVi(EISDIR);
    if (!S_ISREG(st.st_mode))
        return systemReasonVi(ENODEV);
    return {};
}

// The folder that holds `path`: "." for a bare name.
inline std::string parentFolder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// Writes all of `size` bytes to `fd`; false with the reason in `why` when the system refuses some.
inline bool writeAll(int fd, const char* data, std::size_t size, std::string& why) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            why = systemReasonVi(errno);
            return false;
        }
        if (n == 0) {
            why = systemReasonVi(ENOSPC);
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Removes the private folders that killed writes left in `folder` (this user's, whose lock nobody holds),
// and those of earlier versions, named without the suffix.
inline int removeAbandonedWrites(const std::string& folder) {
    return removeAbandonedFolders(folder, StagingPrefix, {StagingSuffix, ""});
}

class StagedFile {
public:
    StagedFile() = default;
    ~StagedFile() { discard(); }
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Prepares the write of `target`: refuses a target that is not a regular file (or absent), removes the
    // private folders that killed writes left beside it and the temporary files earlier versions' killed
    // writes of this target left (OldTemporaries.h), and makes this write's own. False, with the reason
    // in `why`, when the target may not be replaced or the folder cannot be made.
    bool begin(const std::string& target, std::string& why) {
        discard();
        if (target.empty() || target.back() == '/') {
            why = "tên tệp trống";
            return false;
        }
        if (const std::string refused = notReplaceableVi(target); !refused.empty()) {
            why = refused;
            return false;
        }
        const std::string folder = parentFolder(target);
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0) {
            why = "không mở được thư mục " + folder + ": " + systemReasonVi(errno);
            return false;
        }
        if (!S_ISDIR(st.st_mode)) {
            why = folder + " không phải là thư mục";
            return false;
        }
        removeAbandonedWrites(folder);
        removeOldTemporaries(target);
        LockedFolder staging(folder + "/" + StagingPrefix, StagingSuffix);
        if (!staging.valid()) {
            why = "không tạo được tệp tạm trong thư mục " + folder + ": " + systemReasonVi(errno);
            return false;
        }
        m_target = target;
        const std::size_t slash = target.rfind('/');
        m_path = staging.path() + "/" + (slash == std::string::npos ? target : target.substr(slash + 1));
        m_folder = std::move(staging);
        return true;
    }

    bool active() const { return m_folder.valid(); }
    const std::string& target() const { return m_target; }
    // The path of the new file, inside the private folder. Nothing is there yet; the writer creates it.
    const std::string& path() const { return m_path; }

    // Creates path() for writing through a descriptor (never an existing file, never through a link);
    // -1 with the reason in `why`.
    int createExclusive(std::string& why) const {
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            why = "không tạo được tệp tạm trong thư mục " + parentFolder(m_target) + ": " + systemReasonVi(errno);
        return fd;
    }

    // Flushes the new file to disk, checks the target again and renames the new file over it, then flushes
    // the folder entry and removes the private folder. The new file takes the permissions of the file it
    // replaces. False, with the reason in `why`, when any of it fails: the target is then as it was. With
    // `flush` false neither the file nor the folder entry is waited for on the disk (a file whose maker
    // flushes it later, before anything depends on it being there).
    bool commit(std::string& why, bool flush = true) {
        if (!active()) {
            why = "không có tệp tạm để ghi";
            return false;
        }
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            why = "không mở lại được tệp tạm: " + systemReasonVi(errno);
            discard();
            return false;
        }
        struct stat written {}, old {};
        bool ok = ::fstat(fd, &written) == 0 && S_ISREG(written.st_mode);
        if (!ok)
            why = "tệp tạm không phải là tệp thông thường";
        if (ok && ::stat(m_target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
            ::fchmod(fd, old.st_mode & 07777);
        if (ok && flush && ::fsync(fd) != 0) {
            why = systemReasonVi(errno);
            ok = false;
        }
        if (::close(fd) != 0 && ok) {
            why = systemReasonVi(errno);
            ok = false;
        }
        // Checked again at the last moment: the path may have changed while the file was written.
        if (ok) {
            if (const std::string refused = notReplaceableVi(m_target); !refused.empty()) {
                why = refused;
                ok = false;
            }
        }
        if (ok && ::rename(m_path.c_str(), m_target.c_str()) != 0) {
            why = systemReasonVi(errno);
            ok = false;
        }
        if (ok && flush) {
            const int dir = ::open(parentFolder(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dir >= 0) {
                ::fsync(dir);
                ::close(dir);
            }
        }
        discard();
        return ok;
    }

    // Drops the new file and its private folder (the destructor does it too).
    void discard() {
        m_folder.remove();
        m_path.clear();
    }

private:
    std::string m_target;
    std::string m_path;
    LockedFolder m_folder;
};

// Copies the content of the regular file `source` into the descriptor `fd` (the new file of a staged write).
// A source that is not a regular file (a pipe, a device, a folder) is refused without waiting on it. False,
// with the reason in `why`, when the source cannot be read or the copy cannot be written.
inline bool copyContents(const std::string& source, int fd, std::string& why) {
    const int in = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) {
        why = errno == ENOENT ? "không tìm thấy tệp " + source
                              : "không đọc được tệp " + source + ": " + readReasonVi(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        why = source + " không phải là tệp thông thường";
        return false;
    }
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = "không đọc được tệp " + source + ": " + readReasonVi(errno);
            ::close(in);
            return false;
        }
        if (n == 0)
            break;
        if (!writeAll(fd, buffer, static_cast<std::size_t>(n), why)) {
            ::close(in);
            return false;
        }
    }
    ::close(in);
    return true;
}

// Copies the regular file `source` to `target` through a staged write: the copy is made in a private folder
// beside the target and renamed over it when whole, so that a link, a pipe or a file planted at any name
// beside the target is neither followed nor waited on, and a failed copy leaves the old target as it was.
// A target that exists keeps its permissions; a new one gets those of a new file. False, with the reason
// in Vietnamese words in `why`.
inline bool copyFileStaged(const std::string& source, const std::string& target, std::string& why) {
    StagedFile staged;
    if (!staged.begin(target, why))
        return false;
    const int fd = staged.createExclusive(why);
    if (fd < 0)
        return false;
    bool ok = copyContents(source, fd, why);
    if (::close(fd) != 0 && ok) {
        why = systemReasonVi(errno);
        ok = false;
    }
    return ok && staged.commit(why);
}

} // namespace files
