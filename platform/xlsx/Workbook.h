#pragma once
// An in-memory workbook: ordered sheets, named cell formats, and an active sheet. Sheets can be added,
// found by name, removed and reordered freely before the workbook is written as an .xlsx file.

#include "CellFormat.h"
#include "Worksheet.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace files {
class StagedFile;
}

namespace xlsx {

// A workbook written whole into its temporary file beside the target (Workbook::write) and not yet put in
// place. commit() flushes it to the disk and renames it over the target, which can wait for the disk a
// while; dropped without a commit, it is removed and the target stays as it was. One commit at most.
class StagedWorkbook {
public:
    StagedWorkbook();
    ~StagedWorkbook();
    StagedWorkbook(const StagedWorkbook&) = delete;
    StagedWorkbook& operator=(const StagedWorkbook&) = delete;
    // False with a reason in `error` when nothing was written or the flush or the rename failed; the
    // target is then as it was. With `flush` false the file is put in place without waiting for the disk
    // (files::StagedFile::commit).
    bool commit(std::string* error = nullptr, bool flush = true);

private:
    friend class Workbook;
    std::unique_ptr<files::StagedFile> m_file;
};

// The name of the `n`-th sheet (n >= 2) of a table that runs on from sheet `base`: `base` and " (n)". The
// base is shortened, by whole characters and without trailing spaces, so that the name keeps within the 31
// characters of a sheet name, and shortened further while `taken` finds the name used (case-insensitively,
// as sheet names compare); should every shortening be taken, the next free number is used.
std::string continuationSheetName(const std::string& base, int n,
                                  const std::function<bool(const std::string&)>& taken);

// A sheet whose rows run on over further sheets, and those sheets in order.
struct ContinuedSheet {
    std::string sheet;
    std::vector<std::string> continuations;
};

class Workbook {
public:
    // Adds a sheet at the end. A name that is empty, longer than 31 characters, holds one of : \ / ? * [ ]
    // or a control character, begins or ends with an apostrophe, or is already used (case-insensitively) is
    // refused with nullptr.
    Worksheet* addSheet(const std::string& name);
    // Finds a sheet by its name, case-insensitively; nullptr when none.
    Worksheet* sheet(const std::string& name);
    const Worksheet* sheet(const std::string& name) const;
    Worksheet* sheetAt(int index) { return index >= 0 && index < sheetCount() ? m_sheets[index].get() : nullptr; }
    int sheetCount() const { return static_cast<int>(m_sheets.size()); }
    int indexOf(const std::string& name) const;
    bool removeSheet(const std::string& name);
    // Moves a sheet to 0-based `position` (clamped to the last position).
    bool moveSheet(const std::string& name, int position);
    std::vector<std::string> sheetNames() const;

    // Registers a format under a name and returns its index; a second registration of the same name
    // replaces the format and keeps the index.
    int addFormat(const std::string& name, const CellFormat& format);
    // Index of a named format, -1 when unknown.
    int formatIndex(const std::string& name) const;
    const CellFormat& format(int index) const { return m_formats[index].second; }
    int formatCount() const { return static_cast<int>(m_formats.size()); }

    void setActiveSheet(const std::string& name) { m_active = name; }
    const std::string& activeSheet() const { return m_active; }

    // Splits every continued sheet (Worksheet::setContinued) that holds rows from `rowLimit` on: the rows
    // from the break on move to a new sheet placed right after it (named by continuationSheetName) below a
    // copy of its heading rows, as often as needed, so that no sheet holds more than `rowLimit` rows. A
    // break is moved up to keep a merged range whole when the sheet then still holds a row of its table.
    // The new sheets take the column widths, page set-up, gridlines and frozen headings of the sheet.
    // `rowLimit` is the format's row count; a test gives a smaller one. Returns the sheets split.
    std::vector<ContinuedSheet> continueLongSheets(int rowLimit = MaxRows);

    // Writes the workbook to `path` as .xlsx. A sheet with a row past the format's last row is refused. The file is written beside the target under a temporary
    // name and renamed over it only when complete, so a failure leaves an existing file untouched; the new
    // file keeps the permissions of the one it replaces, and a read-only file is not replaced.
    // Returns false with a reason in `error` on failure.
    bool save(const std::string& path, std::string* error = nullptr) const;
    // save's first half: the whole file written beside the target into `staged`, whose commit() puts it in
    // place. The workbook may change once this returns: the file holds what it held. False with a reason
    // in `error` (and nothing left behind) on failure. `stop`, when given, is asked between the pieces of
    // the sheets (every few megabytes of their XML, on the writing's threads, several at once): when it
    // answers true the writing ends as after a failure, with nothing left behind.
    bool write(const std::string& path, StagedWorkbook& staged, std::string* error = nullptr,
               const std::function<bool()>& stop = {}) const;

private:
    std::vector<std::unique_ptr<Worksheet>> m_sheets;
    std::vector<std::pair<std::string, CellFormat>> m_formats;
    std::string m_active;
};

} // namespace xlsx
