#include "app/shell/WorkFolder.h"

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

} // namespace

WorkFolder::WorkFolder(const std::string& tempRoot) {
    std::error_code ec;
    const fs::path root = tempRoot.empty() ? fs::temp_directory_path(ec) : fs::path(tempRoot);
    if (ec || root.empty()) return;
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
