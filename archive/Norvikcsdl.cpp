#include "Norvikcsdl.h"

#include "ArchivePassword.h"
#include "ProjectArchive.h"
#include "platform/ui/Progress.h"

#if KP_HAVE_PLATFORM_SETTINGS
#include "platform/settings/SettingsFile.h"
#endif

#include <charconv>
#include <cstdint>
#include <optional>

namespace norvikcsdl {
namespace {

// The extraction limit in effect: the setting when it holds a whole number of bytes above zero, else
// the default.
std::uint64_t extractLimit() {
#if KP_HAVE_PLATFORM_SETTINGS
    if (std::optional<std::string> value = settings::readText(ExtractLimitKey)) {
        std::uint64_t bytes = 0;
        const char* end = value->data() + value->size();
        const auto [stop, ec] = std::from_chars(value->data(), end, bytes);
        if (ec == std::errc() && stop == end && bytes > 0)
            return bytes;
    }
#endif
    return DefaultExtractLimit;
}

ArchiveOptions optionsWith(ui::Progress* progress, std::string* failure = nullptr) {
    ArchiveOptions options;
    options.failure = failure;
    options.extractLimit = extractLimit();
    try {
        options.password = archivePassword();
    } catch (...) {
        options.password.clear(); // reading and writing then fail: no archive without its password
    }
    options.progress = progress;
    return options;
}

} // namespace

void StartDtbaseDll() {
    // Numbers inside the library are formatted and parsed without the locale, always with "." as the
    // decimal separator; there is no process-wide number format to set.
}

bool MoVaChuyenSangFileTemp(const std::string& ProjectFile, const std::string& TempDir, std::string& WorkName) {
    try {
        return readProjectArchive(ProjectFile, TempDir, WorkName, optionsWith(nullptr));
    } catch (...) {
        return false;
    }
}

bool MoVaChuyenSangFileTemp(const std::string& ProjectFile, const std::string& TempDir, std::string& WorkName,
                            ui::Progress& progress) {
    try {
        return readProjectArchive(ProjectFile, TempDir, WorkName, optionsWith(&progress));
    } catch (...) {
        return false;
    }
}

bool MoVaChuyenSangFileTemp(const std::string& ProjectFile, const std::string& TempDir, std::string& WorkName,
                            ui::Progress* progress, std::string& failure) {
    failure.clear();
    try {
        return readProjectArchive(ProjectFile, TempDir, WorkName, optionsWith(progress, &failure));
    } catch (...) {
        return false;
    }
}

bool GhiVaProtectFile(const std::string& WorkFile, const std::string& ProjectFile) {
    try {
        return writeProjectArchive(WorkFile, ProjectFile, optionsWith(nullptr));
    } catch (...) {
        return false;
    }
}

bool GhiVaProtectFile(const std::string& WorkFile, const std::string& ProjectFile, ui::Progress& progress) {
    try {
        return writeProjectArchive(WorkFile, ProjectFile, optionsWith(&progress));
    } catch (...) {
        return false;
    }
}

bool GhiVaProtectFile(const std::string& WorkFile, const std::string& ProjectFile, ui::Progress& progress,
                      std::string& failure) {
    failure.clear();
    try {
        return writeProjectArchive(WorkFile, ProjectFile, optionsWith(&progress, &failure));
    } catch (...) {
        return false;
    }
}

} // namespace norvikcsdl
