#pragma once
// Norvikcsdl: the project file (".tzk") and the database tools of the program.
//
// A project file is a ZIP archive holding exactly one entry, the project's working database, compressed
// with Deflate at level 1 and protected with traditional PKWARE encryption under the archive password
// (a setting, see ArchivePassword.h). The program never works inside the archive: opening extracts the
// database into the work folder, saving writes a new archive that replaces the project file whole.
//
// Every function here catches its own errors: none lets an exception reach the caller. Texts are UTF-8.

#include <string>

namespace ui {
class Progress;
}

namespace norvikcsdl {

// Caption of the progress shown while a project file is read.
inline constexpr const char* CaptionReading = "Đang đọc tệp tin, vui lòng chờ trong giây lát...";
// Caption of the progress shown while a project file is written.
inline constexpr const char* CaptionWriting = "Đang ghi tệp tin, vui lòng chờ trong giây lát...";

// Fixes the number format of the library: "." as decimal separator, "," as thousands separator. Numbers
// are formatted without the locale throughout the library, so this only records the choice; the program
// calls it once at start-up.
void StartDtbaseDll();

// Extracts the project file `ProjectFile` into the folder `TempDir` (which must exist).
// Every entry is written under its bare file name (folder parts, "." and ".." removed); a file of that
// name already in `TempDir` is replaced. Extraction happens in a private folder first and the files are
// moved into `TempDir` only when every entry was extracted and checked; a move that fails puts back the
// files moved before it, so a failed open leaves the files already in `TempDir` as they were. An entry
// that inflates past the size it declares, or an archive whose entries together pass the extraction
// limit (a setting, default 2 GiB, lowered to the free space of `TempDir`'s file system less a margin),
// is refused as soon as that shows. A database that arrives as a Jet file is converted to SQLite under the
// same name before the call returns.
// Returns true and sets `WorkName` to the bare name of the entry extracted last in this call; returns
// false and leaves `WorkName` unchanged when the file is missing, is not a ZIP archive, holds no file
// entry, has the wrong password or a damaged entry, or anything cannot be written.
// Progress is reported per entry to `progress` (in per cent, 0 to 100) once extraction starts.
bool MoVaChuyenSangFileTemp(const std::string& ProjectFile, const std::string& TempDir, std::string& WorkName);
bool MoVaChuyenSangFileTemp(const std::string& ProjectFile, const std::string& TempDir, std::string& WorkName,
                            ui::Progress& progress);
// The same, with `progress` optional (nullptr reports nothing); on failure `failure` receives a message for
// the user naming what is wrong (a missing or damaged file, an entry over the size limit, an Access
// database that cannot be converted, a work folder that cannot be written).
bool MoVaChuyenSangFileTemp(const std::string& ProjectFile, const std::string& TempDir, std::string& WorkName,
                            ui::Progress* progress, std::string& failure);

// Settings key of the most bytes an open may extract (a whole number of bytes; the default is
// DefaultExtractLimit of ProjectArchive.h, 2 GiB).
inline constexpr const char* ExtractLimitKey = "Archive/ExtractLimit";

// Writes the file `WorkFile` (a full path) as the single entry of a new project file `ProjectFile`,
// replacing any file of that name. The archive is written to a temporary file in the folder of
// `ProjectFile`, read back and checked, flushed to disk and only then renamed over `ProjectFile`.
// Returns false on any failure; the previous project file is then untouched and no temporary file is
// left behind. Temporary files that a killed save left beside `ProjectFile` are removed.
bool GhiVaProtectFile(const std::string& WorkFile, const std::string& ProjectFile);
bool GhiVaProtectFile(const std::string& WorkFile, const std::string& ProjectFile, ui::Progress& progress);
// The same; a failure puts in `failure` a message for the user naming what failed and the system's reason
// (no right to write, disk full, read-only file system …).
bool GhiVaProtectFile(const std::string& WorkFile, const std::string& ProjectFile, ui::Progress& progress,
                      std::string& failure);

// Compacts the SQLite database `FileName` in place: writes a compacted copy to a temporary file in the
// same folder and renames it over the database. Returns true only when the compacted database is in
// place under `FileName`; on failure the database is left as it was and no temporary file remains.
bool DatabaseCompact(const std::string& FileName);

// Generates load combinations from the load cases of the project database `TepCSDL` and appends the new
// ones as rows "THTD" + index to its table BangSLTHopTam. `GioDoiChieu`: make the reversed-wind
// combinations by negating the factors of the static wind cases. `KetQua` receives true, or false when
// the database could not be read or written or the generation failed (combinations completed before a
// generation failure are still written). Messages about database errors are shown through ui::notifier().
void TuDongTimToHop(const std::string& TepCSDL, bool GioDoiChieu, bool& KetQua);

} // namespace norvikcsdl
