#pragma once
// The rows of a table read straight from the pages of its database file (sqlite.org/fileformat2.html), in
// stored order from a rowid on, for the results workbook's largest sheets: each row's values are taken from
// its record as it stands in the page, without SQLite's statement engine building a result row and without a
// call per value (the engine's per-row and per-value work is most of reading a row). The pages are read in
// runs of consecutive pages by one read each (a table's leaves mostly follow one another in the file), through
// the connection's own handle of the file: a descriptor of our own, once closed, would give up the locks the
// process holds on the file. A memory mapping of the file was measured slower (its first touch of each page
// costs more than the read).
//
// The values are those "select *" gives: each field of the record by its serial type, a whole number held in
// a column of REAL affinity given as a real (as SQLite gives it back). Only what is certain to be read so is
// read: a rowid table of a UTF-8 file in rollback-journal mode, without a key, hidden or generated column;
// a record that spills to overflow pages, lacks fields or breaks the file's layout ends the reading as failed
// (the caller then reads the table through SQLite).
//
// The caller keeps the file's shared lock for as long as it reads (a statement on the file stepped and not
// yet reset on the same connection): no connection writes the file meanwhile.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_file;

namespace kp::design {

class StoredRows {
public:
    // A value of the current row.
    struct Value {
        int type = 5; // SQLITE_INTEGER 1, SQLITE_FLOAT 2, SQLITE_TEXT 3, SQLITE_BLOB 4, SQLITE_NULL 5
        long long integer = 0;
        double real = 0.0;
        const char* bytes = nullptr; // of a text or blob
        int size = 0;
    };

    // The rows of `table` of the main database of `db` with rowid in [first, end), `columns` wide (the
    // table's column count, checked); null when the table or the file cannot be read so.
    static std::unique_ptr<StoredRows> open(sqlite3* db, const std::string& table, long long first, long long end,
                                            int columns);
    ~StoredRows();
    StoredRows(const StoredRows&) = delete;
    StoredRows& operator=(const StoredRows&) = delete;

    // Moves to the next row (the first on the first call); false after the last one, or when a page or a
    // record cannot be read (failed() then).
    bool next();
    bool failed() const { return m_failed; }
    long long rowid() const { return m_rowid; }
    const Value& value(int column) const { return m_values[static_cast<std::size_t>(column)]; }

private:
    StoredRows() = default;
    bool fail() {
        m_failed = true;
        return false;
    }
    struct Frame {
        const unsigned char* page = nullptr; // the page's first byte
        std::size_t header = 0;              // offset of its b-tree header
        int cells = 0;
        int at = 0; // the cell (interior: the child; cells = the right-most pointer) being read
        bool leaf = false;
    };
    // The page `number` (1-based) and the offset of its b-tree header in it, valid until the next call; null
    // past the file or when it cannot be read.
    const unsigned char* page(std::uint32_t number, std::size_t& header);
    // The page `number` as a frame at depth `depth` of the path (an interior page kept in a copy of its own,
    // since the pages read after it replace the run it came in); false when it is not a table b-tree page.
    bool frame(std::uint32_t number, std::size_t depth, Frame& f);
    // Descends from page `number` to the leaf holding the first rowid >= `key`.
    bool descend(std::uint32_t number, long long key);
    // The values of the record of `payload` bytes at `p` (a leaf cell's payload, which ends by `pageEnd`).
    bool decode(const unsigned char* p, std::uint64_t payload, const unsigned char* pageEnd);

    sqlite3_file* m_file = nullptr;   // the connection's own handle of the file
    std::vector<unsigned char> m_run; // the pages last read, from m_runFirst on
    std::uint32_t m_runFirst = 0;
    std::uint32_t m_runPages = 0;
    std::vector<std::vector<unsigned char>> m_interior; // copies of the interior pages on the path, by depth
    std::size_t m_pageSize = 0;
    std::size_t m_usable = 0;
    std::uint32_t m_pages = 0;
    long long m_end = 0;
    std::vector<Frame> m_path; // root to leaf
    bool m_started = false;
    bool m_done = false;
    bool m_failed = false;
    long long m_rowid = 0;
    std::vector<unsigned char> m_real; // columns of REAL affinity (1), a byte each: looked at for every value
    std::vector<Value> m_values;
};

} // namespace kp::design
