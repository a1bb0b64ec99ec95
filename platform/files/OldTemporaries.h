#pragma once
// Temporary files that earlier versions of the program's writers left beside a target when they were
// killed during a write, named after the target and the writing process's id:
//   - the results workbook: ".~<name>.<pid>.tmp" (e.g. ".~Nhà A.xlsx.4711.tmp"), and the copy made when a
//     sheet of it was made the active one: ".<name>.<pid>-<n>.tmp" (e.g. ".Nhà A.xlsx.4711-0.tmp");
//   - the schedule database: "<name>.tmp<pid>" and "<name>.tmp<pid>w", the latter's own temporary
//     "<name>.tmp<pid>w.tmp<pid>", each possibly with SQLite's rollback journal "-journal" after it.
// The writers of today write into private folders (StagedFile.h) and never make these names; a file of
// exactly one of these shapes whose process no longer runs is a leftover nobody will ever finish, and the
// next write of that target (or the next open of the project beside it) removes it. Nothing else is
// touched: a name of another shape, a file of a process that still runs, a link, a folder or a pipe, and
// anything of another user stay.
//
// Header only, plain POSIX.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <string>
#include <system_error>

namespace files {

// Whether the process `pid` runs (a process of another user counts as running). An id out of range is
// taken as running: nothing is removed on its account.
inline bool processRuns(long pid) {
    if (pid <= 0 || pid > INT_MAX)
        return true;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

namespace detail {

// Reads a process id of decimal digits at `pos` of `s` (advancing `pos`); -1 when there is none.
inline long readProcessId(const std::string& s, std::size_t& pos) {
    const std::size_t start = pos;
    long value = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
        if (pos - start >= 10)
            return -1;
        value = value * 10 + (s[pos] - '0');
        ++pos;
    }
    if (pos == start || s[start] == '0')
        return -1;
    return value;
}

inline bool takes(const std::string& s, std::size_t& pos, const std::string& part) {
    if (s.compare(pos, part.size(), part) != 0)
        return false;
    pos += part.size();
    return true;
}

} // namespace detail

// The process id in `fileName` when it is a temporary file an earlier writer of `targetName` left (the
// shapes above); -1 otherwise.
inline long oldTemporaryProcess(const std::string& fileName, const std::string& targetName) {
    if (targetName.empty())
        return -1;
    std::size_t pos = 0;
    // ".~<name>.<pid>.tmp"
    if (detail::takes(fileName, pos, ".~" + targetName + ".")) {
        const long pid = detail::readProcessId(fileName, pos);
        return pid > 0 && pos + 4 == fileName.size() && fileName.compare(pos, 4, ".tmp") == 0 ? pid : -1;
    }
    // ".<name>.<pid>-<n>.tmp"
    pos = 0;
    if (detail::takes(fileName, pos, "." + targetName + ".")) {
        const long pid = detail::readProcessId(fileName, pos);
        if (pid < 0 || !detail::takes(fileName, pos, "-"))
            return -1;
        const std::size_t count = pos;
        while (pos < fileName.size() && fileName[pos] >= '0' && fileName[pos] <= '9')
            ++pos;
        return pos > count && pos - count <= 10 && pos + 4 == fileName.size() && fileName.compare(pos, 4, ".tmp") == 0
                   ? pid
                   : -1;
    }
    // "<name>.tmp<pid>[w[.tmp<pid>]][-journal]"
    pos = 0;
    if (!detail::takes(fileName, pos, targetName + ".tmp"))
        return -1;
    const long pid = detail::readProcessId(fileName, pos);
    if (pid < 0)
        return -1;
    if (detail::takes(fileName, pos, "w")) {
        std::size_t inner = pos;
        if (detail::takes(fileName, inner, ".tmp")) {
            if (detail::readProcessId(fileName, inner) != pid)
                return -1;
            pos = inner;
        }
    }
    detail::takes(fileName, pos, "-journal");
    return pos == fileName.size() ? pid : -1;
}

// Removes the temporary files earlier writers of `target` left beside it (see above) whose process no
// longer runs: regular files of this user only. Returns how many were removed.
inline int removeOldTemporaries(const std::string& target) {
    const std::filesystem::path path(target);
    const std::string name = path.filename().string();
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (name.empty())
        return 0;
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        const long pid = oldTemporaryProcess(entry, name);
        if (pid < 0 || processRuns(pid))
            continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid())
            continue;
        if (::unlink(it->path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace files
