#pragma once
// Appends rows to one table of a connection through one prepared statement that inserts many rows at a
// time: "INSERT INTO t (c1, ...) SELECT c0, ... FROM <held rows>", where the held rows are read straight
// from memory through a virtual table the appender registers on the connection (no value is bound one by
// one), or, where that cannot be used, "INSERT INTO t (c1, ...) VALUES (?, ...), (?, ...), ...". The rows
// reach the table in the order they were added and take the rowids that one INSERT per row would give
// them (SQLite inserts the rows of the SELECT, or of a VALUES list, one after the other). Rows are held
// until a statement's worth is collected; flush() writes what is held (before anything reads the table,
// and before a transaction ends). Destroying the appender finalizes its statements without writing what
// is still held.
//
// Where copyWholeRecords() is asked for and the table allows it, each row is instead encoded as the table
// would store it when it is added, and the rows are gathered in the image of a database file of their own
// (TableImage), written beside the connection's database and copied into the table by one "INSERT INTO t
// SELECT * FROM side.t" (SQLite's transfer of whole records), which costs a fraction of inserting the rows:
// the rows, their values and their rowids come out as the statements would give them.
//
// Column names come from fixed lists in the code, never from input. Database errors raise db::DbError
// (shown); after a failed statement the rows it held are dropped.

#include "shared/db/TableImage.h"
#include "shared/db/Connection.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3_stmt;

namespace db {

class TableAppender {
public:
    // A value that the caller keeps alive and unchanged until the rows are written (flush, or the
    // appender's end): a text is then held by reference instead of copied (a table of millions of rows
    // that repeat a few long names).
    struct Kept {
        const db::DbValue& value;
    };

    // A held value, sixteen bytes: NULL, an integer, a real, or a text: one kept by the caller (its bytes)
    // or one the appender copied (its place among the held rows' own text bytes, which may move).
    struct Value {
        enum Kind : std::uint8_t { Null, Integer, Real, KeptText, OwnText };
        union {
            long long integer;
            double real;
            const char* kept;
            std::size_t own;
        };
        std::uint32_t size = 0; // of a text, bytes
        Kind kind = Null;

        Value() : integer(0) {}
        explicit Value(long long v) : integer(v), kind(Integer) {}
        explicit Value(double v) : real(v), kind(Real) {}
    };
    // Values held, in a block of fixed room filled from the front: the appender writes or hands off a full
    // statement's worth at once, so a row always finds room (checked once per row, not per value).
    class Cells {
    public:
        Cells() = default;
        Cells(Cells&& o) noexcept
            : m_data(std::move(o.m_data)), m_size(std::exchange(o.m_size, 0)),
              m_capacity(std::exchange(o.m_capacity, 0)) {}
        Cells& operator=(Cells&& o) noexcept {
            m_data = std::move(o.m_data);
            m_size = std::exchange(o.m_size, 0);
            m_capacity = std::exchange(o.m_capacity, 0);
            return *this;
        }
        std::size_t size() const { return m_size; }
        std::size_t capacity() const { return m_capacity; }
        bool empty() const { return m_size == 0; }
        void clear() { m_size = 0; }
        // Room for at least `n` values, those held kept.
        void reserve(std::size_t n) {
            if (n <= m_capacity)
                return;
            std::unique_ptr<Value[]> data(new Value[n]);
            std::copy(m_data.get(), m_data.get() + m_size, data.get());
            m_data = std::move(data);
            m_capacity = n;
        }
        // Drops the values from `n` on (n <= size()).
        void truncate(std::size_t n) { m_size = n; }
        // Appends within the room reserved.
        void push(const Value& v) { m_data[m_size++] = v; }
        const Value& operator[](std::size_t i) const { return m_data[i]; }

    private:
        std::unique_ptr<Value[]> m_data;
        std::size_t m_size = 0;
        std::size_t m_capacity = 0;
    };
    // Rows held, or taken away to be written: their values in column order, row after row, and the bytes of
    // the texts the appender copied; or rows gathered as whole records, in the image of a file (never both).
    struct Values {
        Cells cells;
        std::string texts;
        ImageBytes image;
        std::size_t imageRows = 0;

        std::size_t size() const { return cells.size(); }
        bool empty() const { return cells.empty() && imageRows == 0; }
        void clear() {
            cells.clear();
            texts.clear();
            image.clear();
            imageRows = 0;
        }
        std::string_view text(const Value& v) const {
            return v.kind == Value::KeptText ? std::string_view(v.kept, v.size)
                                             : std::string_view(texts.data() + v.own, v.size);
        }
    };

    TableAppender(db::Connection& connection, std::string table, std::vector<std::string> columns);
    ~TableAppender();
    TableAppender(const TableAppender&) = delete;
    TableAppender& operator=(const TableAppender&) = delete;

    // Adds one row: exactly one value per column, in the column order. Values are stored as a DbValue
    // made of them would store them: whole numbers (and Booleans as -1/0) as integers, other numbers as
    // reals, texts as texts, a DbValue as what it holds (a blob is refused).
    template <class... V>
    void add(const V&... values) {
        static_assert(sizeof...(V) > 0);
        checkWidth(sizeof...(V));
        const std::size_t held = m_values.cells.size();
        const std::size_t heldTexts = m_values.texts.size();
        m_values.cells.reserve(held + sizeof...(V)); // within the statement's room: nothing to do
        try {
            (put(values), ...);
        } catch (...) {
            m_values.cells.truncate(held); // no part row stays
            m_values.texts.resize(heldTexts);
            throw;
        }
        if (m_records && takeAsRecord(held, heldTexts))
            return;
        if (m_values.cells.size() >= m_full)
            handOffHeld();
    }
    // Writes every row held (those gathered as whole records included).
    void flush();

    // From now on, the rows are written as whole records copied from files of their own (see above), up to
    // `rowsPerFile` rows a file, when the table allows it: no index, trigger, foreign key, CHECK or primary
    // key, no NOT NULL column among the appender's, the columns it leaves out without a default or with
    // an integer one, a database in a file of schema format 4 and UTF-8, and room on the connection to
    // attach the files (at most nine, shared with the other appenders of the connection; the last takes all
    // rows left). A row this encoding cannot store as an INSERT would (a text for a numeric column, a number
    // for a text column, a row longer than a page) goes by statement, after the rows before it. The files are
    // removed once copied (a file stays attached to the connection until it closes). Returns whether the
    // rows go so.
    bool copyWholeRecords(std::size_t rowsPerFile = 1 << 18);
    // From now on each file of whole records, once its rows are copied into the table, is offered to
    // `keeper` (called on the thread that copies it, with the file's path, the table's rowid of the file's
    // first row and its row count): when it returns true it has taken the file over, which stays on disk for
    // it to read (it removes it); else the file is removed as usual. Offered only when the copy is known to
    // have given the file's rows 1, 2, ... the rowids from that one on. An empty function offers none.
    using FileKeeper = std::function<bool(const std::string& path, long long firstRowid, long long rows)>;
    void keepFilesWith(FileKeeper keeper) { m_keeper = std::move(keeper); }
    // How rows are encoded as whole records (the values in the appender's column order), for rows encoded
    // ahead on other threads; null when the rows do not go as whole records. Lives as long as the appender.
    const RecordLayout* recordLayout() const { return m_layout ? &*m_layout : nullptr; }
    // Adds one row encoded ahead by recordLayout(); false, nothing added, when the rows no longer go as whole
    // records or the record does not fit a page (then add() the row's values).
    bool addRecord(std::string_view record);

    // While set, each full statement's worth of rows is given to `handOff` (taken from the appender)
    // instead of being written here; whoever receives them writes them with write(), in the order given,
    // and is the only one to write through this appender meanwhile. An empty function writes here again.
    void setHandOff(std::function<void(Values)> handOff) { m_handOff = std::move(handOff); }
    // The rows held, taken away (the appender then holds none; it goes on in storage given back by recycle
    // when there is some, else in new storage): the rows gathered as whole records, when there are any,
    // else the values held.
    Values takeHeld();
    // Gives back the storage of rows taken by takeHeld and written (or dropped), for the rows held next: a
    // statement's worth of rows is some hundred kilobytes, and fresh memory costs a fault per page. May be
    // called on any thread.
    void recycle(Values values);
    // Writes `values` (whole rows, as takeHeld gives them) now, on the calling thread.
    void write(Values& values);
    // Rows held and not yet written.
    std::size_t pending() const;
    // Whether the rows are read from memory through the virtual table (else bound into VALUES lists).
    bool readsHeldRows() const { return m_fromHeld != nullptr; }
    // Rows copied as whole records so far, and the files they came in.
    std::size_t rowsCopied() const { return m_rowsCopied; }
    std::size_t filesCopied() const { return m_filesCopied; }


private:
    void put(int v) { m_values.cells.push(Value(static_cast<long long>(v))); }
    void put(long v) { m_values.cells.push(Value(static_cast<long long>(v))); }
    void put(long long v) { m_values.cells.push(Value(v)); }
    void put(bool v) { m_values.cells.push(Value(v ? -1LL : 0LL)); }
    void put(double v) { m_values.cells.push(Value(v)); }
    void put(float v) { m_values.cells.push(Value(static_cast<double>(v))); }
    void put(const std::string& v) { putText(v); }
    void put(const char* v) { putText(v ? std::string_view(v) : std::string_view()); }
    void put(const db::DbValue& v);
    void put(const Kept& v) {
        if (const std::string* t = v.value.text()) {
            Value cell;
            cell.kept = t->data();
            cell.size = textSize(t->size());
            cell.kind = Value::KeptText;
            m_values.cells.push(cell);
        } else {
            put(v.value);
        }
    }
    void putText(std::string_view text) {
        Value cell;
        cell.own = m_values.texts.size();
        cell.size = textSize(text.size());
        cell.kind = Value::OwnText;
        m_values.texts.append(text);
        m_values.cells.push(cell);
    }
    std::uint32_t textSize(std::size_t size) const;
    void bindRows(sqlite3_stmt* st, const Values& values, std::size_t firstValue, std::size_t rows);
    void checkWidth(std::size_t n) const;
    sqlite3_stmt* statementFor(std::size_t rows);
    void run(sqlite3_stmt* st, const Values& values, std::size_t firstValue, std::size_t rows);
    // Writes the `rows` rows of `values` by statement.
    void writeStatements(const Values& values, std::size_t rows);
    // Gives the rows held to the hand-off, or writes them here.
    void handOffHeld();
    // Empty storage for rows, given back by recycle when there is some.
    Values spareValues();
    // Takes the row just added (the values from `held`, its texts from `heldTexts`) into the image of whole
    // records; false, the row left among the values held, when it cannot be encoded.
    bool takeAsRecord(std::size_t held, std::size_t heldTexts);
    // Moves the image's rows, when there are any, into `into` (whose image storage the image takes).
    void finishImage(Values& into);
    // Writes a file of whole records and copies its rows into the table.
    void copyImage(const ImageBytes& image, std::size_t rows);

    db::Connection& m_connection;
    std::string m_table;
    std::vector<std::string> m_columns;
    std::size_t m_rowsPerStatement = 1;
    std::size_t m_full = 1; // values in a full statement
    Values m_values; // never holds more than m_full values
    std::function<void(Values)> m_handOff;
    std::mutex m_spareMutex;
    std::vector<Values> m_spare; // storage given back by recycle, empty
    sqlite3_stmt* m_fullStatement = nullptr;
    sqlite3_stmt* m_oneRow = nullptr;
    sqlite3_stmt* m_fromHeld = nullptr; // INSERT ... SELECT from the held rows; null: VALUES lists
    struct WholeRecords;
    std::optional<RecordLayout> m_layout;
    std::unique_ptr<WholeRecords> m_records; // set while rows go as whole records
    std::string m_recordFile;                // the connection's database file, for the files of whole records
    FileKeeper m_keeper;
    std::size_t m_rowsCopied = 0;
    std::size_t m_filesCopied = 0;
};

// A database value (a report name, say) as a value of a whole record; false for a kind a record does not take
// (a blob, or a text without its bytes). The record's text refers to the value's bytes.
bool recordValueOf(const db::DbValue& v, RecordValue& out);

} // namespace db
