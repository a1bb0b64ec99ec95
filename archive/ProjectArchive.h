#pragma once
// Reading and writing of the project file archive, with the password, progress and (for tests) failure
// points given explicitly. The exported functions of Norvikcsdl.h call these with the archive password
// setting.

#include <functional>
#include <string>
#include <string_view>

namespace ui {
class Progress;
}

namespace norvikcsdl {

// Points of a save at which a failure can be injected (tests only).
enum class SaveStage {
    TemporaryCreated, // the temporary file beside the project file exists and is still empty
    ArchiveWritten,   // the archive is complete in the temporary file, not yet checked
    ReadyToReplace,   // the archive was checked and flushed; the rename comes next
};

// Called at each SaveStage with the path of the temporary file; returning true makes the save fail there.
using SaveFaultInjector = std::function<bool(SaveStage stage, const std::string& temporaryFile)>;

struct ArchiveOptions {
    std::string password;               // archive password; never logged or shown
    ui::Progress* progress = nullptr;   // not owned; nullptr reports nothing
    SaveFaultInjector injectFault = {}; // empty in normal use
};

// The bare file name of a stored entry name: the part after the last "/" or "\". Returns an empty text
// when nothing usable remains (a folder entry, ".", ".."), so such entries are never written.
std::string bareEntryName(std::string_view storedName);

// Writes `workFile` as the single entry of a new archive that replaces `projectFile`; see
// GhiVaProtectFile. Returns false on failure, leaving `projectFile` as it was. Never throws.
bool writeProjectArchive(const std::string& workFile, const std::string& projectFile, const ArchiveOptions& options);

// Extracts `projectFile` into `tempDir`; see MoVaChuyenSangFileTemp. On success sets `workName` to the bare
// name of the entry extracted last; on failure leaves `workName` and the files in `tempDir` as they were.
// Never throws.
bool readProjectArchive(const std::string& projectFile, const std::string& tempDir, std::string& workName,
                        const ArchiveOptions& options);

} // namespace norvikcsdl
