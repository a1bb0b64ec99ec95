#include "app/shell/WorkFolder.h"

#include "platform/files/StagedFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <stdlib.h>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace kp {

namespace fs = std::filesystem;

namespace {

// mkdtemp makes the folder with mode 0700.
std::string makeTemporaryFolder(const fs::path& parent, const std::string& prefix) {
    std::string pattern = (parent / (prefix + "XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) return {};
    return std::string(buffer.data());
}

// The note's entries are separated by NUL bytes: no path holds one.
constexpr std::size_t NoteLimit = 1 << 20;

// The folders noted in the work folder `path` of a run that has ended; read while its lock is taken here,
// so that a run that holds it is never read from. Empty when the run still holds it or noted nothing.
std::vector<std::string> notedFolders(const std::string& path) {
    std::vector<std::string> folders;
    const std::string lock = path + "/" + files::LockFileName;
    const int lockFd = ::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (lockFd < 0) return folders;
    if (::flock(lockFd, LOCK_EX | LOCK_NB) == 0) {
        const std::string note = path + "/" + WorkFolder::SaveFoldersNote;
        const int fd = ::open(note.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() &&
            static_cast<std::size_t>(st.st_size) <= NoteLimit) {
            std::string text(static_cast<std::size_t>(st.st_size), '\0');
            const ssize_t n = ::read(fd, text.data(), text.size());
            text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
            std::size_t start = 0;
            for (std::size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1) {
                if (end > start) folders.push_back(text.substr(start, end - start));
            }
        }
        if (fd >= 0) ::close(fd);
    }
    ::close(lockFd);
    return folders;
}

} // namespace

int WorkFolder::removeKilledSaves(const std::string& tempRoot) {
    int removed = 0;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(tempRoot, ec)) {
        const std::string name = e.path().filename().string();
        if (!files::isLockedFolderName(name, "Tmpdtkf")) continue;
        struct stat st {};
        const std::string path = e.path().string();
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
        for (const std::string& folder : notedFolders(path)) removed += files::removeAbandonedWrites(folder);
    }
    return removed;
}

void WorkFolder::noteSaveFolder(const std::string& folder) {
    if (!ok() || folder.empty()) return;
    std::error_code ec;
    const std::string absolute = fs::absolute(folder, ec).string(); // the next start may run elsewhere
    if (ec || m_saveFolders.count(absolute)) return;
    const std::string note = path() + "/" + SaveFoldersNote;
    const int fd = ::open(note.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return; // without the note only the next save in that folder clears what a kill leaves
    const std::string entry = absolute + '\0';
    std::string why;
    if (files::writeAll(fd, entry.data(), entry.size(), why)) m_saveFolders.insert(absolute);
    ::close(fd);
}

WorkFolder::WorkFolder(const std::string& tempRoot) {
    std::error_code ec;
    const fs::path root = tempRoot.empty() ? fs::temp_directory_path(ec) : fs::path(tempRoot);
    if (ec || root.empty()) return;
    removeKilledSaves(root.string()); // before the killed runs' folders, with their notes, go
    files::removeAbandonedFolders(root.string(), "Tmpdtkf");
    files::removeAbandonedFolders(root.string(), ".tzk-open-");
    m_folder = files::LockedFolder((root / "TmpdtkfXXXXXX").string());
}

WorkFolder::~WorkFolder() { remove(); }

std::string WorkFolder::newSubfolder(const std::string& prefix) const {
    if (!ok()) return {};
    return makeTemporaryFolder(path(), prefix);
}

void WorkFolder::remove() { m_folder.remove(); }

} // namespace kp
