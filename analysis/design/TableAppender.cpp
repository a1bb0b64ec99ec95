/*
 * Collects table rows as a flat, row-major run of cells and inserts them many at a time through
 * statements kept for reuse. The preferred route is one INSERT ... SELECT that reads the cells in
 * place through an eponymous virtual table; when that cannot be prepared, the cells are bound to
 * multi-row VALUES lists instead. The constructor settles the route and the batch size, put adds
 * cells, and flush writes them. A full batch can also be detached with takeHeld, and its storage
 * given back through recycle. Text is passed to SQLite without a copy, so it must stay alive until
 * its statement has been reset.
 */
#include "analysis/design/TableAppender.h"

#include "shared/db/DbError.h"
#include "shared/db/Statement.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <new>
#include <string>
#include <stdexcept>

namespace kp::design {

namespace {

// Rows per statement: enough to spread the cost of running a statement over many rows, few enough that
// the values of one statement stay small.
constexpr std::size_t kRowsPerStatement = 64;
// This can be larger than the VALUES batch because the statement binds one pointer however many
// rows it reads, so the limit on bound variables does not matter.
constexpr std::size_t kRowsPerHeldStatement = 256;

// The virtual table of held rows: columns c0 .. c23 and a hidden column that takes the rows to read (a
// pointer bound with sqlite3_bind_pointer under kBatchType, so no SQL text can hand it one).
constexpr int kHeldColumns = 24;
constexpr const char* kHeldModule = "kp_held_rows";
constexpr const char* kBatchType = "kp_held_rows_batch";

// A borrowed view of the rows for one statement. It owns nothing; write() builds it on its stack
// and resets the statement before it goes out of scope.
struct HeldBatch {
    const TableAppender::Values* values = nullptr;
    std::size_t width = 0;
    std::size_t rows = 0;
};

// SQLite only knows the base part, and the callbacks cast its pointer back to HeldCursor. That
// works only while base is the first member.
struct HeldCursor {
    sqlite3_vtab_cursor base{};
    const HeldBatch* batch = nullptr;
    std::size_t row = 0;
};

// Declares c0 to c23 first, so the hidden batch column gets index 24, equal to kHeldColumns.
// heldBestIndex recognises it by that number, so the order here must not change.
int heldConnect(sqlite3* db, void*, int, const char* const*, sqlite3_vtab** out, char**) {
    std::string schema = "CREATE TABLE x(";
    for (int k = 0; k < kHeldColumns; ++k)
        schema += "c" + std::to_string(k) + ", ";
    schema += "batch HIDDEN)";
    const int rc = sqlite3_declare_vtab(db, schema.c_str());
    if (rc != SQLITE_OK)
        return rc;
    auto* table = static_cast<sqlite3_vtab*>(sqlite3_malloc(sizeof(sqlite3_vtab)));
    if (!table)
        return SQLITE_NOMEM;
    *table = sqlite3_vtab{};
    *out = table;
    return SQLITE_OK;
}

int heldDisconnect(sqlite3_vtab* table) {
    sqlite3_free(table);
    return SQLITE_OK;
}

// Only a scan given its rows (batch = ?) is possible.
int heldBestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        if (c.iColumn != kHeldColumns || c.op != SQLITE_INDEX_CONSTRAINT_EQ)
            continue;
        // An unusable constraint means the planner tried an order in which the batch is not yet
        // known. SQLITE_CONSTRAINT rejects that plan only and lets it try another.
        if (!c.usable)
            return SQLITE_CONSTRAINT;
        // argvIndex is 1-based, so the pointer reaches heldFilter as argv[0].
        info->aConstraintUsage[i].argvIndex = 1;
        // Asks SQLite not to test batch = ? again. heldColumn gives NULL for the hidden column, so
        // a repeated test would drop the rows.
        info->aConstraintUsage[i].omit = 1;
        info->estimatedCost = 1.0;
        info->estimatedRows = static_cast<sqlite3_int64>(kRowsPerHeldStatement);
        return SQLITE_OK;
    }
    return SQLITE_CONSTRAINT;
}

int heldOpen(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    auto* cursor = new (std::nothrow) HeldCursor;
    if (!cursor)
        return SQLITE_NOMEM;
    *out = &cursor->base;
    return SQLITE_OK;
}

int heldClose(sqlite3_vtab_cursor* c) {
    delete reinterpret_cast<HeldCursor*>(c);
    return SQLITE_OK;
}

// Starts a scan. sqlite3_value_pointer returns null unless the value was bound as a pointer with
// the same type name, so a plain SQL value, NULL included, gives a null batch, which heldEof
// treats as an empty table.
int heldFilter(sqlite3_vtab_cursor* c, int, const char*, int argc, sqlite3_value** argv) {
    auto* cursor = reinterpret_cast<HeldCursor*>(c);
    cursor->batch = argc > 0 ? static_cast<const HeldBatch*>(sqlite3_value_pointer(argv[0], kBatchType)) : nullptr;
    cursor->row = 0;
    return SQLITE_OK;
}

int heldNext(sqlite3_vtab_cursor* c) {
    ++reinterpret_cast<HeldCursor*>(c)->row;
    return SQLITE_OK;
}

int heldEof(sqlite3_vtab_cursor* c) {
    const auto* cursor = reinterpret_cast<HeldCursor*>(c);
    return !cursor->batch || cursor->row >= cursor->batch->rows;
}

// Finds the cell by row and width: with a width of 3, column 1 of row 2 is cell 2 * 3 + 1 = 7. The
// batch can be dereferenced because heldEof ends a scan without one before any column is read.
int heldColumn(sqlite3_vtab_cursor* c, sqlite3_context* ctx, int i) {
    const auto* cursor = reinterpret_cast<HeldCursor*>(c);
    const HeldBatch& b = *cursor->batch;
    // The table declares 24 columns even when the batch is narrower, and the hidden column lies
    // past the width too; these read as NULL instead of running into the next row's cells.
    if (i < 0 || static_cast<std::size_t>(i) >= b.width) {
        sqlite3_result_null(ctx);
        return SQLITE_OK;
    }
    const TableAppender::Value& v = b.values->cells[cursor->row * b.width + static_cast<std::size_t>(i)];
    switch (v.kind) {
    case TableAppender::Value::Null: sqlite3_result_null(ctx); break;
    case TableAppender::Value::Integer: sqlite3_result_int64(ctx, v.integer); break;
    case TableAppender::Value::Real: sqlite3_result_double(ctx, v.real); break;
    default: {
        // The text stays in the appender (or with the caller) until the statement has run.
        const std::string_view t = b.values->text(v);
        sqlite3_result_text(ctx, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
        break;
    }
    }
    return SQLITE_OK;
}

int heldRowid(sqlite3_vtab_cursor* c, sqlite3_int64* rowid) {
    *rowid = static_cast<sqlite3_int64>(reinterpret_cast<HeldCursor*>(c)->row);
    return SQLITE_OK;
}

// The entries not set here stay null. Without xUpdate the table is read-only, and without
// transaction callbacks it takes no part in commits.
sqlite3_module makeHeldModule() {
    sqlite3_module m{};
    m.iVersion = 0;
    m.xCreate = nullptr; // eponymous only: used as kp_held_rows(?) without CREATE VIRTUAL TABLE
    m.xConnect = heldConnect;
    m.xBestIndex = heldBestIndex;
    m.xDisconnect = heldDisconnect;
    m.xDestroy = heldDisconnect;
    m.xOpen = heldOpen;
    m.xClose = heldClose;
    m.xFilter = heldFilter;
    m.xNext = heldNext;
    m.xEof = heldEof;
    m.xColumn = heldColumn;
    m.xRowid = heldRowid;
    return m;
}

// SQLite keeps the address of the module rather than a copy, so it needs static storage that
// outlasts the connections using it.
const sqlite3_module kHeldRowsModule = makeHeldModule();

// Prepares `sql`; null when SQLite refuses it.
sqlite3_stmt* tryPrepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return nullptr;
    }
    return st;
}

// "INSERT INTO table (c1, c2, ...) " with the names quoted.
std::string insertHead(const std::string& table, const std::vector<std::string>& columns) {
    std::string sql = "INSERT INTO " + db::Connection::quoteIdentifier(table) + " (";
    for (std::size_t k = 0; k < columns.size(); ++k)
        sql += (k ? ", " : "") + db::Connection::quoteIdentifier(columns[k]);
    return sql + ") ";
}

// The statement that inserts held rows into `table`; null when the virtual table cannot be used (then
// the rows go through VALUES lists). The module is registered once per connection: a connection that
// already resolves the table function has it.
sqlite3_stmt* prepareFromHeld(sqlite3* db, const std::string& table, const std::vector<std::string>& columns) {
    if (columns.size() > static_cast<std::size_t>(kHeldColumns))
        return nullptr;
    // The probe is only prepared, never stepped: preparing is enough to show whether the name
    // resolves on this connection.
    const std::string probe = std::string("SELECT c0 FROM ") + kHeldModule + "(NULL)";
    if (sqlite3_stmt* known = tryPrepare(db, probe)) {
        sqlite3_finalize(known);
    } else if (sqlite3_create_module_v2(db, kHeldModule, &kHeldRowsModule, nullptr, nullptr) != SQLITE_OK) {
        return nullptr;
    }
    // For table t with columns a and b this gives, quoting aside: INSERT INTO t (a, b) SELECT c0,
    // c1 FROM kp_held_rows(?). Columns are matched by position, so cells must be added in the
    // order of the column list.
    std::string sql = insertHead(table, columns) + "SELECT ";
    for (std::size_t k = 0; k < columns.size(); ++k)
        sql += (k ? ", c" : "c") + std::to_string(k);
    sql += std::string(" FROM ") + kHeldModule + "(?)";
    return tryPrepare(db, sql);
}

} // namespace

TableAppender::TableAppender(db::Connection& connection, std::string table, std::vector<std::string> columns)
    : m_connection(connection), m_table(std::move(table)), m_columns(std::move(columns)) {
    if (m_columns.empty())
        throw std::invalid_argument("TableAppender: no columns");
    m_fromHeld = prepareFromHeld(m_connection.handle(), m_table, m_columns);
    if (m_fromHeld) {
        m_rowsPerStatement = kRowsPerHeldStatement;
    } else {
        // A new limit of -1 reads the current value without changing it. With a limit of 999 and
        // 30 columns, 999 / 30 gives 33 rows per statement, below the cap of 64, and m_full
        // becomes 990 cells.
        const int limit = sqlite3_limit(m_connection.handle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1);
        const std::size_t byLimit =
            std::max<std::size_t>(1, static_cast<std::size_t>(std::max(limit, 1)) / m_columns.size());
        m_rowsPerStatement = std::min(kRowsPerStatement, byLimit);
    }
    m_full = m_rowsPerStatement * m_columns.size();
    m_values.cells.reserve(m_full);
}

// Rows still held are not written here, so flush() has to come first. The connection must still be
// open; finalizing a statement that was never prepared does nothing.
TableAppender::~TableAppender() {
    sqlite3_finalize(m_fullStatement);
    sqlite3_finalize(m_oneRow);
    sqlite3_finalize(m_fromHeld);
}

// Cells carry no row marker, so one row of the wrong width would shift every later value into a
// neighbouring column.
void TableAppender::checkWidth(std::size_t n) const {
    if (n != m_columns.size())
        throw std::invalid_argument("TableAppender: " + std::to_string(n) + " values for " +
                                    std::to_string(m_columns.size()) + " columns of " + m_table);
}

// Only two shapes are kept: one row, and everything else in m_fullStatement. Later calls return
// the kept statement without looking at rows again, so the argument must be 1 or
// m_rowsPerStatement.
sqlite3_stmt* TableAppender::statementFor(std::size_t rows) {
    sqlite3_stmt*& kept = rows == 1 ? m_oneRow : m_fullStatement;
    if (kept)
        return kept;
    std::string sql = insertHead(m_table, m_columns) + "VALUES ";
    std::string row = "(?";
    for (std::size_t k = 1; k < m_columns.size(); ++k)
        row += ", ?";
    row += ")";
    for (std::size_t r = 0; r < rows; ++r)
        sql += (r ? ", " : "") + row;
    sqlite3* db = m_connection.handle();
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &kept, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(kept);
        kept = nullptr;
        db::raiseError(sqlite3_errmsg(db), rc);
    }
    return kept;
}

// SQLite's text calls here take the length as an int, so longer text is refused before the casts
// in bindRows and heldColumn could overflow.
std::uint32_t TableAppender::textSize(std::size_t size) const {
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::length_error("TableAppender: text too long for " + m_table);
    return static_cast<std::uint32_t>(size);
}

void TableAppender::put(const db::DbValue& v) {
    switch (v.type()) {
    case db::DbValue::Type::Null: m_values.cells.push(Value()); return;
    case db::DbValue::Type::Integer: m_values.cells.push(Value(static_cast<long long>(v.toInt()))); return;
    case db::DbValue::Type::Real: m_values.cells.push(Value(v.toDouble())); return;
    case db::DbValue::Type::Text:
        if (const std::string* t = v.text())
            putText(*t);
        else
            putText(v.toString());
        return;
    case db::DbValue::Type::Blob: break;
    }
    throw std::invalid_argument("TableAppender: binary value for " + m_table);
}

// Parameters count from 1 whatever firstValue is. With 3 columns, one row starting at cell 6 binds
// cells 6 to 8 to parameters 1 to 3.
void TableAppender::bindRows(sqlite3_stmt* st, const Values& values, std::size_t firstValue, std::size_t rows) {
    sqlite3* db = m_connection.handle();
    const std::size_t n = rows * m_columns.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Value& v = values.cells[firstValue + k];
        const int i = static_cast<int>(k) + 1;
        int rc = SQLITE_OK;
        switch (v.kind) {
        case Value::Null: rc = sqlite3_bind_null(st, i); break;
        case Value::Integer: rc = sqlite3_bind_int64(st, i, v.integer); break;
        case Value::Real: rc = sqlite3_bind_double(st, i, v.real); break;
        default: {
            // The text stays in `values` (or with the caller) until the statement has run.
            const std::string_view t = values.text(v);
            rc = sqlite3_bind_text(st, i, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
            break;
        }
        }
        if (rc != SQLITE_OK)
            db::raiseError(sqlite3_errmsg(db), rc);
    }
}

void TableAppender::run(sqlite3_stmt* st, const Values& values, std::size_t firstValue, std::size_t rows) {
    sqlite3* db = m_connection.handle();
    // Runs on exceptions too, so a failed bind or step leaves the kept statement ready for its
    // next use and holding no pointers into text that is about to be cleared.
    struct Reset {
        sqlite3_stmt* st;
        ~Reset() {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    } reset{st};
    bindRows(st, values, firstValue, rows);
    while (db::Statement::stepOnce(db, st)) {
    }
}

void TableAppender::flush() {
    write(m_values);
}

// Hands the held cells to the caller and continues with a recycled buffer if there is one,
// otherwise a new one. The mutex covers m_spare alone, so recycle may run on another thread, but
// m_values itself must not be touched by two threads at once.
TableAppender::Values TableAppender::takeHeld() {
    Values taken = std::move(m_values);
    m_values = Values{};
    {
        std::lock_guard<std::mutex> lk(m_spareMutex);
        if (!m_spare.empty()) {
            m_values = std::move(m_spare.back());
            m_spare.pop_back();
        }
    }
    m_values.clear();
    m_values.cells.reserve(m_full);
    return taken;
}

void TableAppender::recycle(Values values) {
    values.clear();
    // A buffer too small for a full batch is dropped, since reusing it would mean allocating
    // again.
    if (values.cells.capacity() < m_full)
        return;
    std::lock_guard<std::mutex> lk(m_spareMutex);
    m_spare.push_back(std::move(values));
}

// Writes whole rows and leaves values empty, on failure as well. The cell count must be a multiple
// of the width: 10 cells at width 3 count as 3 rows, and the last cell is discarded.
void TableAppender::write(Values& values) {
    if (values.empty())
        return;
    const std::size_t width = m_columns.size();
    const std::size_t rows = values.size() / width;
    try {
        if (m_fromHeld) {
            sqlite3* db = m_connection.handle();
            // Declared before reset so that it is destroyed after it; the statement lets go of the
            // pointer while the batch still exists.
            const HeldBatch batch{&values, width, rows};
            struct Reset {
                sqlite3_stmt* st;
                ~Reset() {
                    sqlite3_reset(st);
                    sqlite3_clear_bindings(st);
                }
            } reset{m_fromHeld};
            // The API takes a plain void pointer, hence the cast; heldFilter reads it back as
            // const. The null destructor leaves ownership here.
            const int rc = sqlite3_bind_pointer(m_fromHeld, 1, const_cast<HeldBatch*>(&batch), kBatchType, nullptr);
            if (rc != SQLITE_OK)
                db::raiseError(sqlite3_errmsg(db), rc);
            while (db::Statement::stepOnce(db, m_fromHeld)) {
            }
            values.clear();
            return;
        }
        std::size_t done = 0;
        // With 64 rows per statement, 64 rows go out in one run, while 40 rows take 40 runs of the
        // one-row statement.
        if (rows == m_rowsPerStatement) {
            run(statementFor(rows), values, 0, rows);
            done = rows;
        }
        // A part statement is written row by row: it comes once per table at the end of a run.
        for (; done < rows; ++done)
            run(statementFor(1), values, done * width, 1);
    } catch (...) {
        // Cells of a failed write are dropped, so the next flush does not try the same rows again.
        values.clear();
        throw;
    }
    values.clear();
}

} // namespace kp::design
