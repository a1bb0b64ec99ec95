#pragma once
// The rows of one query, held in memory: the row count is known before the first row is read, the cursor
// moves both ways, and the current row can be edited and posted back.
//
// Editing (setValue + post) and appending (append + setValue + post) work on a query over one table
// without DISTINCT, GROUP BY or UNION ("SELECT * FROM T WHERE ..."): the layer fetches each row's rowid
// with it and writes the edit by rowid, or inserts the appended row (columns left unset get the table's
// defaults). Other queries are read-only; posting on them raises DbError.
//
// Field names are matched without regard to case. Failures are shown once and raised as DbError.

#include "shared/db/DbValue.h"
#include "shared/db/FieldKind.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace db {

class Connection;
class Statement;

struct Field {
    std::string name;         // as the query names it
    std::string declaredType; // declared type of the source column, empty for expressions
    FieldKind kind = FieldKind::Unknown;
    std::string originColumn; // source column name, empty for expressions
    std::string originTable;  // source table name, empty for expressions
};

class DataSet {
public:
    DataSet();
    ~DataSet();
    DataSet(DataSet&&) noexcept;
    DataSet& operator=(DataSet&&) noexcept;

    // Runs `sql` (with `?` placeholders bound to `params`) on `c` and holds its rows; the cursor is on the
    // first row. A data set that was open is closed first.
    void open(Connection& c, const std::string& sql, const Params& params = {});
    // Runs `sql` the same way for a single pass from the first row to the last, holding only the current
    // row: the big tables of a project are read once in order, and holding all their rows would cost every
    // page of fresh memory they fill. next() reads the following row from the database; recordCount(),
    // prior(), first(), last() and editing raise DbError.
    void openForward(Connection& c, const std::string& sql, const Params& params = {});
    // Forgets the rows and any pending edit.
    void close();
    bool isOpen() const { return m_open; }

    // Cursor. EOF is true past the last row and on an empty set, BOF before the first row and on an empty set.
    bool eof() const;
    bool bof() const;
    int recordCount() const;
    int recordNo() const { return m_pos; } // 0-based position of the current row
    void next();
    void prior();
    void first();
    void last();

    const std::vector<Field>& fields() const { return m_fields; }
    bool hasField(const std::string& name) const;
    // Index of the field, -1 when the query has none of that name.
    int fieldIndex(const std::string& name) const;
    int fieldIndex(const char* name) const;

    // Raw value of the field in the current row (Null included). A missing field or no current row raises.
    // The reference holds the current row's value until the cursor moves or the set changes.
    const DbValue& fieldByName(const std::string& name) const;
    const DbValue& fieldByName(const char* name) const;
    // With checkType, a Null becomes the default of the field's kind: empty text for text fields, 0 for
    // number fields, false for yes/no fields; other kinds and expression columns give a Null. A value that
    // is not Null is returned as stored, except that yes/no fields give a Boolean.
    // Without checkType the raw value.
    DbValue rsValue(const std::string& name, bool checkType) const;

    // Typed reads of the current row; a Null gives "", 0, 0 or false. number and integer read a blank text
    // as 0 and a number text as DbValue does (a decimal comma included); any other text or binary data is
    // refused: DbError naming the value, the column, its table and the row (from 1).
    std::string text(const std::string& name) const;
    double number(const std::string& name) const;
    long long integer(const std::string& name) const; // reals rounded to the nearest integer
    bool yesNo(const std::string& name) const;        // any non-zero number is true

    // Editing of the current row, or of the row being appended.
    void setValue(const std::string& name, DbValue value);
    // Starts a new row; it becomes the current row when posted.
    void append();
    // Writes the pending edit or the appended row to the database (the Update of the old data sets).
    void post();
    // Drops a pending edit or append.
    void cancel();
    bool editing() const { return m_editing || m_appending; }

private:
    // The current row's values (the edit buffer while editing), one per field.
    const DbValue* currentRow() const;
    // The value of field `i` of the current row.
    const DbValue& valueAt(std::size_t i) const;
    // Raises when there is no current row.
    void requireRow() const;
    int requireField(const std::string& name) const;
    void requireEditable() const;
    void requireRandomAccess(const char* what) const;
    void indexFields();
    [[noreturn]] void notANumber(const std::string& name, const DbValue& v) const;

    Connection* m_conn = nullptr;
    bool m_open = false;
    std::vector<Field> m_fields;
    // Field positions built when the set is opened: by the name as the query spells it, and by the name
    // folded for comparison without case (the first field of a folded name wins, as a scan would find).
    std::unordered_map<std::string, int> m_byName;
    std::unordered_map<std::u16string, int> m_byFoldedName;
    // Positions found for field names given by address (fieldIndex(const char*)).
    struct NameSlot {
        const char* name = nullptr;
        int index = -1;
    };
    mutable std::array<NameSlot, 64> m_nameSlots{};
    // One stored value: its type and the value itself, or where its bytes lie in m_bytes (texts and binary
    // data). Sixteen bytes, against forty for a DbValue: a project's tables hold hundreds of thousands
    // of values, and every page of fresh memory costs a first touch.
    struct Cell {
        std::uint64_t bits = 0; // the integer, the double's bits, or the offset of the bytes
        std::uint32_t size = 0; // bytes of a text or binary value
        DbValue::Type type = DbValue::Type::Null;
    };
    // Cells and the bytes of texts in blocks of 64 KB: a growing set never copies what it holds, and
    // blocks of that size come from the heap, which hands those of a closed set to the next one instead
    // of fresh pages (a program just started pays for every fresh page it touches).
    class CellStore {
    public:
        static constexpr std::size_t kCells = 4096; // cells per block
        static constexpr std::size_t kBytes = 65536; // bytes per block of texts (a longer text: one of its own)
        void clear() {
            m_cells.clear();
            m_bytes.clear();
            m_count = 0;
            m_used = kBytes;
        }
        std::size_t size() const { return m_count; }
        void push(const Cell& c) {
            if (m_count % kCells == 0) m_cells.push_back(std::make_unique<Cell[]>(kCells));
            m_cells.back()[m_count % kCells] = c;
            ++m_count;
        }
        Cell& operator[](std::size_t k) { return m_cells[k / kCells][k % kCells]; }
        const Cell& operator[](std::size_t k) const { return m_cells[k / kCells][k % kCells]; }
        // Keeps `n` bytes; where they lie (block and offset).
        std::uint64_t keep(const char* p, std::size_t n) {
            if (m_used + n > kBytes || m_bytes.empty()) {
                m_bytes.emplace_back(new char[n > kBytes ? n : kBytes]); // not zeroed: only written bytes are read
                m_used = 0;
            }
            std::copy(p, p + n, m_bytes.back().get() + m_used);
            const std::uint64_t at = (static_cast<std::uint64_t>(m_bytes.size() - 1) << 32) | m_used;
            m_used = n > kBytes ? kBytes : m_used + n;
            return at;
        }
        const char* bytes(std::uint64_t at) const { return m_bytes[at >> 32].get() + (at & 0xFFFFFFFFu); }

    private:
        std::vector<std::unique_ptr<Cell[]>> m_cells;
        std::vector<std::unique_ptr<char[]>> m_bytes;
        std::size_t m_count = 0;
        std::size_t m_used = kBytes; // bytes used in the last block of texts
    };
    Cell storedCell(const DbValue& v);
    DbValue valueOf(const Cell& c) const;

    // The rows' values one after the other, fields().size() per row (no allocation of its own for a row).
    CellStore m_cells;
    std::size_t m_rowCount = 0;
    // The current row as values, made when one of its values is first asked for (m_rowMade: its position;
    // -1 when none is made).
    mutable std::vector<DbValue> m_row;
    mutable std::vector<char> m_made; // per field: whether m_row holds its value yet
    mutable int m_rowMade = -1;
    // A set opened by openForward: the running query and whether it holds a row.
    std::unique_ptr<Statement> m_stream;
    bool m_streamRow = false;
    std::vector<long long> m_rowids; // one per row when editable
    std::string m_table;             // source table when editable (stored spelling)
    bool m_editable = false;
    int m_pos = 0;

    bool m_editing = false;
    bool m_appending = false;
    std::vector<DbValue> m_buffer;
    std::vector<bool> m_changed;
};

} // namespace db
