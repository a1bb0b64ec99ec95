#pragma once
// The rows of one table written straight in SQLite's database file format (sqlite.org/fileformat2.html),
// as a database file that holds that table alone, so that a connection can copy them whole into its own
// table by "INSERT INTO main.t SELECT * FROM side.t": SQLite then moves each record as it stands (its
// transfer of whole records), without taking the values apart and building the record again, which is
// most of an insert's cost.
//
// RecordLayout encodes a row as the INSERT of its values would store it in the table: each value given the
// column's affinity (an integral real in a numeric column stored as an integer, an integer of a REAL column
// that needs eight bytes stored as a real, NaN as NULL) and the smallest serial type; columns the rows leave
// out take their default. Only what is certain to be stored so is encoded: a text for a numeric column, a
// number for a text column, a row too long for one page are refused, and the caller writes such rows by
// statement. TableImage places the encoded records, rowids 1, 2, ..., in leaf pages filled in order, and
// makes the interior pages and the schema page when the image is finished.

#include "shared/util/UnclearedAllocator.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace db {

// Bytes whose storage is not cleared when it grows (every byte of an image is written before it is used).
using ImageBytes = std::vector<unsigned char, kp::UnclearedAllocator<unsigned char>>;

// A column's affinity, from its declared type by SQLite's rules (sqlite.org/datatype3.html, 3.1).
enum class Affinity : std::uint8_t { Blob, Text, Numeric, Integer, Real };
Affinity affinityOf(std::string_view declaredType);

// One value of a row, as the appender holds it.
struct RecordValue {
    enum Kind : std::uint8_t { Null, Integer, Real, Text };
    Kind kind = Null;
    long long integer = 0;
    double real = 0.0;
    std::string_view text;
};

// How a table's rows are encoded: its columns in table order, each filled from one of the given values or
// from the column's default.
class RecordLayout {
public:
    struct Column {
        Affinity affinity = Affinity::Blob;
        int source = -1;               // index of the value given for it; -1: the column's default
        RecordValue fallback;          // the default (Null or Integer)
    };
    explicit RecordLayout(std::vector<Column> columns) : m_columns(std::move(columns)) {}

    // Appends the record of one row (`values[source]` for each column) to `out`; false, with `out` as it
    // was, when a value is not one this encoding stores exactly as SQLite would.
    bool encode(const RecordValue* values, std::string& out) const;
    std::size_t columns() const { return m_columns.size(); }
    const Column& column(std::size_t k) const { return m_columns[k]; }

private:
    std::vector<Column> m_columns;
};

// Encodes the rows of a layout whose first values (those before `split`) stay the same over runs of rows
// (the rows of one member in one case, say): the columns filled from them, and those left to their
// defaults, are encoded once a run (start), and each row then encodes only the columns filled from its
// other values, none of them a text. The records are byte for byte those RecordLayout::encode makes of the
// same values. Only for a layout whose columns filled from values before `split` and columns left to their
// defaults all come before the others, and whose records' headers take one byte to size (usable()); a run
// or a row it refuses goes through RecordLayout::encode.
class RunEncoder {
public:
    RunEncoder(const RecordLayout& layout, std::size_t split);
    bool usable() const { return m_usable; }
    // Starts a run whose values before the split are those of `values`; false when this cannot encode it.
    bool start(const RecordValue* values);
    // Writes the record of a row of the run (its values from the split on are those of `values`) at `out`,
    // which must have room for roomNeeded() bytes, and returns its size; 0 when this cannot encode it.
    std::size_t encode(const RecordValue* values, unsigned char* out) const;
    // Room a row's record of the current run needs while it is written.
    std::size_t roomNeeded() const { return m_room; }

private:
    const RecordLayout& m_layout;
    std::size_t m_split = 0;
    std::size_t m_lead = 0; // columns before the first one filled from a value from the split on
    bool m_usable = false;
    std::string m_leadTypes; // the serial types of the columns before, for the run
    std::string m_leadBody;  // their bodies
    std::size_t m_room = 0;
};

class TableImage {
public:
    // `pageSize`: the page size of the file (a power of two, 512 to 65536); `table`, `createSql`: the
    // table's name and its CREATE TABLE statement, as the schema of the file holds them.
    TableImage(std::size_t pageSize, std::string table, std::string createSql);

    // Adds a record (a row's payload) as the next row; false when it does not fit in a page (SQLite would
    // spill it to overflow pages, which this image does not make).
    bool add(std::string_view record);
    // Rows added since the image was started (none once finished).
    std::size_t rows() const { return m_finished ? 0 : m_rows; }
    bool empty() const { return rows() == 0; }

    // Completes the file (the schema page, the table's root page and the pages under it) and swaps it into
    // `file`, whose storage the image takes for its next rows. Not for an empty image.
    void finishInto(ImageBytes& file);

    // The largest record add() takes.
    std::size_t maxRecord() const { return m_maxLocal; }

    // Between images (none being filled): takes over the storage of `file` (emptied) for the next rows when
    // it holds more room than the image's own, which it gives to `file` instead, so that an image written
    // out and done with lends its room to the next one (an image of 250,000 rows is some 20 MB, and growing
    // into fresh memory costs a fault per page).
    void reuseStorage(ImageBytes& file);

private:
    struct Child {
        std::uint32_t page;
        std::int64_t lastRowid;
    };
    void start();
    void closeLeaf();
    unsigned char* page(std::uint32_t number) { return m_file.data() + (number - 1) * m_pageSize; }
    std::uint32_t newPage();
    // An interior page over `children` (at least two) written into page `number`.
    void writeInterior(std::uint32_t number, const Child* children, std::size_t count);
    void writeSchemaPage();

    std::size_t m_pageSize;
    std::size_t m_maxLocal;
    std::string m_table;
    std::string m_createSql;
    ImageBytes m_file;                   // the image, page after page; pages 1 and 2 kept for the schema and the root
    std::uint32_t m_pages = 0;           // pages in m_file
    bool m_finished = true;              // the next add() starts a new image
    std::vector<Child> m_leaves;         // the leaves closed so far
    std::uint32_t m_leaf = 0;            // the leaf being filled (0: none)
    std::size_t m_leafCells = 0;
    std::size_t m_leafContent = 0;       // start of its cell content area
    std::size_t m_rows = 0;
};

} // namespace db
