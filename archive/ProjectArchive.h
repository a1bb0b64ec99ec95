#pragma once
// Reading and writing of the project file archive, with the password, progress and (for tests) failure
// points given explicitly. The exported functions of Norvikcsdl.h call these with the archive password
// setting.

#include "platform/jet/JetChildProcess.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ui {
class Progress;
}

namespace norvikcsdl {

// Points of a save at which a failure can be injected (tests only).
enum class SaveStage {
    TemporaryCreated, // the temporary file in the private folder beside the project file exists, still empty
    ArchiveWritten,   // the archive is complete in the temporary file, not yet checked
    ReadyToReplace,   // the archive was checked; its flush to disk and the rename come next
};

// Called at each SaveStage with the path of the temporary file; returning true makes the save fail there.
using SaveFaultInjector = std::function<bool(SaveStage stage, const std::string& temporaryFile)>;

// Called before each extracted file is moved into the work folder, with its bare name; returning true
// makes that move fail (tests only).
using OpenFaultInjector = std::function<bool(const std::string& entryName)>;

// Default of the most an archive may extract, all entries together: many times the largest project
// database a user makes.
inline constexpr std::uint64_t DefaultExtractLimit = std::uint64_t(2) << 30;
// Space an open leaves free on the file system of the work folder.
inline constexpr std::uint64_t FreeSpaceMargin = std::uint64_t(64) << 20;
// The most entries an archive may have; a project file has one.
inline constexpr std::uint64_t MaxArchiveEntries = 1000;

struct ArchiveOptions {
    std::string password;               // archive password; never logged or shown
    ui::Progress* progress = nullptr;   // not owned; nullptr reports nothing
    SaveFaultInjector injectFault = {}; // empty in normal use
    OpenFaultInjector injectOpenFault = {};
    // The most bytes an open extracts (all entries together, and any database converted from them). The
    // free space of the work folder's file system less FreeSpaceMargin lowers it further.
    std::uint64_t extractLimit = DefaultExtractLimit;
    // Limits of the child process that converts an Access (Jet) database found in the archive; its
    // output is held to what is left of extractLimit.
    jet::ConverterLimits jetLimits = {};
    // When not null, a failed open or save puts here a message (Vietnamese, for the user) naming what
    // failed; the password never appears in it.
    std::string* failure = nullptr;
};

// The bare file name of a stored entry name: the part after the last "/" or "\". Returns an empty text
// when nothing usable remains (a folder entry, ".", ".."), so such entries are never written.
std::string bareEntryName(std::string_view storedName);

// Writes `workFile` as the single entry of a new archive that replaces `projectFile`; see
// GhiVaProtectFile. Returns false on failure, leaving `projectFile` as it was. Never throws.
// The archive is built inside a private folder beside the project file, named in the program's own shape
// (".kp-ghi-" + six random characters + ".tam", platform/files/StagedFile.h) and held locked through its
// lock file while the save runs; such folders left by a save that was killed (no longer locked) are
// removed by the next write into that folder. Nothing else beside the project file is ever removed: a
// user's ".NhaMau.tzk.backup" or "NhaMau.tzk.old" stays whatever its name. A failure's message names the
// reason (a full or read-only disk, no permission, a missing folder ...). The compression asks
// ui::stopRequested(options.progress) as it goes: a termination signal stops the save, the project file as
// it was.
bool writeProjectArchive(const std::string& workFile, const std::string& projectFile, const ArchiveOptions& options);

// Extracts `projectFile` into `tempDir`; see MoVaChuyenSangFileTemp. On success sets `workName` to the bare
// name of the entry extracted last; on failure leaves `workName` and the files in `tempDir` as they were.
// Every entry is extracted, checked and (a Jet database) converted in a private folder first; the
// files then replace those of the same names in `tempDir`, and a failed move puts back everything
// moved before it. An entry that inflates past its declared size, or past options.extractLimit, stops
// the open at once, and so does ui::stopRequested(options.progress), asked at every 64 KB extracted. Never
// throws.
bool readProjectArchive(const std::string& projectFile, const std::string& tempDir, std::string& workName,
                        const ArchiveOptions& options);

} // namespace norvikcsdl
