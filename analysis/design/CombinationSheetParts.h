#pragma once
// The combined extremes of the results workbook's combination sheet ("Tổ hợp nội lực") read ahead from the
// files of whole records through which the combination step copies Bangkqtohop's rows into the working
// database (db::TableAppender::copyWholeRecords). Once the step's last element is combined, its SQLite writer
// finishes the last copies alone while the other processors would wait for it; this object's threads
// meanwhile write the extremes of the files already copied into sheets of their own, as the sheet's writer
// writes them from the table (combinationExtremeRows). The writer later places those parts and reads the
// rest of the table itself (ResultSheetsCombinations.cpp).
//
// A file's rows go in runs from member start to member start, as the writer's own parts do: the first run
// starts at the first row, from the file's second on, whose member name differs from the row before it,
// the last ends where the file's last member starts, and the runs between start at the first member that
// starts after every `rowsPerRun` rows. The rows of a member that starts before the file or runs on past it
// are left to the table's reading, since the file alone cannot tell where that member starts or ends.
//
// A file taken over stays on disk until its runs are read, and is removed then, when the parts are taken,
// when the reading is abandoned, or when the object ends: no file outlives the object.

#include "analysis/design/WorkbookQueryRows.h"
#include "analysis/solver/RunCancel.h"
#include "platform/xlsx/Worksheet.h"
#include "shared/db/DbValue.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kp::design {

class FormatPattern;

// The extremes of the rows of `q` from row `r` (1-based) on, as the combination sheet holds them: a member
// row above each member's rows, its stations grouped in merged A cells. Returns the row after the last one
// written (1-based).
int combinationExtremeRows(WorkbookQueryRows& q, const FormatPattern& memberRow, const FormatPattern& dataRow,
                           xlsx::Worksheet& ws, int r);

class CombinationSheetParts {
public:
    // `threads`: threads that read the files once started (at least one); `rowsPerRun`: the rows of a file
    // read into one part, about (see above).
    explicit CombinationSheetParts(int threads, long long rowsPerRun = 65536);
    ~CombinationSheetParts();
    CombinationSheetParts(const CombinationSheetParts&) = delete;
    CombinationSheetParts& operator=(const CombinationSheetParts&) = delete;

    // Takes over the file at `path`: a database file holding the table Bangkqtohop alone, rowids 1 to `rows`,
    // whose rows the working database's Bangkqtohop holds as rowids `firstRowid` on. False when it is not
    // taken (the parts are taken or abandoned, or no memory): the caller removes it then. Any thread.
    bool keep(const std::string& path, long long firstRowid, long long rows) noexcept;
    // Starts the threads that read the files kept, and those still to come, in the order they were kept.
    // Once only; a thread the system refuses is left out.
    void start() noexcept;
    // No file comes after those kept: the threads end once they are read.
    void lastFileKept() noexcept;
    // Ends the reading at once and removes the files (the step failed or was cancelled); take() then gives
    // nothing.
    void abandon() noexcept;

    // A run of the table's rows, rowids [first, end) of the working database's Bangkqtohop, each bound the
    // first row of a member (or the table's end). Built: its extremes stand in `sheet` from the sheet's
    // first row on, `rows` sheet rows, `keys` the (ID, Station) of its first and last table rows read with
    // the member-order check (WorkbookQueryRows::ofRunInMemberOrder). Not built: its rows are still to be read.
    struct Part {
        long long first = 0;
        long long end = 0;
        bool built = false;
        int rows = 0;
        WorkbookQueryRows::Keys keys;
        xlsx::Worksheet sheet{""};
    };
    // Ends the reading: the runs being read are stopped (no other is begun), every file is removed, and the
    // runs found are given, in rowid order, of the files whose rows the table Bangkqtohop of `db`'s main
    // database holds at the rowids kept (the first and last row of each with the values "select *" gives
    // them in the file); nothing after the first call. A run is given as built only when it was written
    // with the formats `memberRow` and `dataRow`.
    std::vector<Part> take(sqlite3* db, const FormatPattern& memberRow, const FormatPattern& dataRow);

    // Waits until the files kept so far are read, or the reading ends (for a caller with nothing else to do;
    // the threads must have been started).
    void waitUntilRead();

    // Table rows of the built runs take() gave.
    long long rowsTaken() const { return m_rowsTaken; }

private:
    struct Run {
        long long lo = 0, hi = 0; // rowids of the file
        enum State { Waiting, Reading, Built, Failed } state = Waiting;
        Part part;
    };
    struct File {
        std::string path;
        long long first = 0;
        long long rows = 0;
        enum Plan { New, Planning, Planned, Failed } plan = New;
        std::vector<db::DbValue> firstRow, lastRow;
        std::vector<Run> runs;
        std::size_t open = 0; // runs not yet read
        bool removed = false;
    };
    void work();
    // Finds the file's runs and its first and last rows (off the lock); false when it cannot be read so.
    bool plan(File& f);
    // Writes the run's extremes through the connection `c` to its file; false when they cannot be written so.
    bool read(sqlite3* c, Run& run);
    // The formats of the sheet's rows, from a template of the workbook made once.
    bool formats();
    void remove(File& f);
    void stopThreads();

    const int m_threads;
    const long long m_rowsPerRun;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<File> m_files; // in the order kept; guarded by m_mutex (a run's part by its state)
    bool m_started = false;
    bool m_lastKept = false;
    bool m_closing = false;
    bool m_taken = false;
    std::vector<std::thread> m_workers;
    solver::RunCancel m_stop; // asked by abandon: the runs being read end
    std::once_flag m_formatsOnce;
    std::unique_ptr<FormatPattern> m_memberRow, m_dataRow;
    long long m_rowsTaken = 0;
};

} // namespace kp::design
