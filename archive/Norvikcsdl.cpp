#include "Norvikcsdl.h"

#include "ArchivePassword.h"
#include "ProjectArchive.h"
#include "platform/ui/Progress.h"

namespace norvikcsdl {
namespace {

ArchiveOptions optionsWith(ui::Progress* progress) {
    ArchiveOptions options;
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

} // namespace norvikcsdl
