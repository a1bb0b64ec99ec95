#include "shared/db/TableAppender.h"

#include "shared/db/TableImage.h"
#include "shared/db/DbError.h"
#include "shared/db/Statement.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace db {

namespace {

// Rows per statement: enough to spread the cost of running a statement over many rows, few enough that
// the values of one statement stay small.
constexpr std::size_t kRowsPerStatement = 64;
constexpr std::size_t kRowsPerHeldStatement = 256;

// The virtual table of held rows: columns c0 .. c23 and a hidden column that takes the rows to read (a
// pointer bound with sqlite3_bind_pointer under kBatchType, so no SQL text can hand it one).
constexpr int kHeldColumns = 24;
constexpr const char* kHeldModule = "kp_held_rows";
constexpr const char* kBatchType = "kp_held_rows_batch";

struct HeldBatch {
    const TableAppender::Values* values = nullptr;
    std::size_t width = 0;
    std::size_t rows = 0;
};

struct HeldCursor {
    sqlite3_vtab_cursor base{};
    const HeldBatch* batch = nullptr;
    std::size_t row = 0;
};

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
        if (!c.usable)
            return SQLITE_CONSTRAINT;
        info->aConstraintUsage[i].argvIndex = 1;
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

int heldColumn(sqlite3_vtab_cursor* c, sqlite3_context* ctx, int i) {
    const auto* cursor = reinterpret_cast<HeldCursor*>(c);
    const HeldBatch& b = *cursor->batch;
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
    const std::string probe = std::string("SELECT c0 FROM ") + kHeldModule + "(NULL)";
    if (sqlite3_stmt* known = tryPrepare(db, probe)) {
        sqlite3_finalize(known);
    } else if (sqlite3_create_module_v2(db, kHeldModule, &kHeldRowsModule, nullptr, nullptr) != SQLITE_OK) {
        return nullptr;
    }
    std::string sql = insertHead(table, columns) + "SELECT ";
    for (std::size_t k = 0; k < columns.size(); ++k)
        sql += (k ? ", c" : "c") + std::to_string(k);
    sql += std::string(" FROM ") + kHeldModule + "(?)";
    return tryPrepare(db, sql);
}

// The rows of one SQL query, each as texts (NULL as none), on the raw handle (the appender's statements
// stay prepared).
std::vector<std::vector<std::optional<std::string>>> queryRows(sqlite3* db, const std::string& sql,
                                                               const std::string& parameter = {}) {
    sqlite3_stmt* st = nullptr;
    std::vector<std::vector<std::optional<std::string>>> rows;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return rows;
    }
    if (!parameter.empty())
        sqlite3_bind_text(st, 1, parameter.data(), static_cast<int>(parameter.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::optional<std::string>> row;
        for (int k = 0; k < sqlite3_column_count(st); ++k) {
            const unsigned char* t = sqlite3_column_text(st, k);
            if (t)
                row.emplace_back(std::in_place, reinterpret_cast<const char*>(t),
                                 static_cast<std::size_t>(sqlite3_column_bytes(st, k)));
            else
                row.emplace_back(std::nullopt);
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return rows;
}

std::string upper(std::string t) {
    for (char& c : t)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

// An integer literal as a column's default ("-1"); none for anything else.
std::optional<long long> integerLiteral(const std::string& text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        i = 1;
    if (i >= text.size() || text.size() - i > 18)
        return std::nullopt; // at most 18 digits: no overflow below
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    return negative ? -v : v;
}

// The schema format number of the main database of `db` (its file header's bytes 44-47); 0 when it cannot be
// read.
std::uint32_t schemaFormat(sqlite3* db) {
    // Read through the connection's own handle of the file: a descriptor of our own, once closed, would give
    // up every lock the process holds on the file.
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
        return 0;
    unsigned char b[48] = {};
    if (f->pMethods->xRead(f, b, sizeof b, 0) != SQLITE_OK)
        return 0;
    return (std::uint32_t{b[44]} << 24) | (std::uint32_t{b[45]} << 16) | (std::uint32_t{b[46]} << 8) | b[47];
}

// Names of the files and attached databases of whole records, unique in the process.
std::atomic<unsigned> g_recordFiles{0};

// At most this many files are attached by one appender (SQLite attaches at most ten databases to a
// connection unless built otherwise).
constexpr std::size_t kMaxRecordFiles = 9;

// Files of whole records that appenders may still attach to their connection, per appender: appenders of
// one connection share its room to attach.
struct Reservation {
    const void* appender;
    sqlite3* connection;
    std::size_t files;
};
std::mutex g_reservationsMutex;
std::vector<Reservation> g_reservations;

void reserveFiles(const void* appender, sqlite3* db, std::size_t files) {
    std::lock_guard<std::mutex> lk(g_reservationsMutex);
    g_reservations.push_back({appender, db, files});
}

std::size_t filesReservedBy(sqlite3* db) {
    std::lock_guard<std::mutex> lk(g_reservationsMutex);
    std::size_t n = 0;
    for (const Reservation& r : g_reservations)
        if (r.connection == db)
            n += r.files;
    return n;
}

// One file of the appender's attached.
void fileAttached(const void* appender) {
    std::lock_guard<std::mutex> lk(g_reservationsMutex);
    for (Reservation& r : g_reservations)
        if (r.appender == appender && r.files > 0)
            --r.files;
}

void releaseFiles(const void* appender) {
    std::lock_guard<std::mutex> lk(g_reservationsMutex);
    g_reservations.erase(std::remove_if(g_reservations.begin(), g_reservations.end(),
                                        [&](const Reservation& r) { return r.appender == appender; }),
                         g_reservations.end());
}

} // namespace

// The whole-record path of one appender: how its rows are encoded, the image being filled, and how many
// files it may still attach.
struct TableAppender::WholeRecords {
    const RecordLayout& layout;
    TableImage image;
    std::size_t rowsPerFile;
    std::size_t filesLeft;     // files still to attach, the image's included
    std::string record;        // scratch
    std::vector<RecordValue> row;

    WholeRecords(const RecordLayout& l, std::size_t pageSize, const std::string& table, std::string sql,
                 std::size_t perFile, std::size_t files)
        : layout(l), image(pageSize, table, std::move(sql)), rowsPerFile(perFile), filesLeft(files) {}

    // Rows the image takes before it is handed over: the last file all that are left.
    std::size_t target() const { return filesLeft <= 1 ? std::numeric_limits<std::size_t>::max() : rowsPerFile; }
};

bool TableAppender::copyWholeRecords(std::size_t rowsPerFile) {
    if (m_layout)
        return m_records != nullptr; // asked for once
    if (rowsPerFile == 0)
        return false;
    sqlite3* db = m_connection.handle();
    const char* file = sqlite3_db_filename(db, "main");
    if (!file || !*file)
        return false; // a database in memory
    const std::string mainFile = file;
    const auto encoding = queryRows(db, "PRAGMA main.encoding");
    if (encoding.size() != 1 || !encoding[0][0] || *encoding[0][0] != "UTF-8")
        return false;
    if (schemaFormat(db) != 4)
        return false;
    const auto pageSize = queryRows(db, "PRAGMA main.page_size");
    if (pageSize.size() != 1 || !pageSize[0][0])
        return false;
    const std::size_t page = static_cast<std::size_t>(std::stoul(*pageSize[0][0]));
    // The table as stored, with its CREATE statement: nothing that an insert checks or maintains besides
    // the rows themselves.
    const auto table = queryRows(db, "SELECT name, sql FROM main.sqlite_master WHERE type = 'table' AND name = ? "
                                     "COLLATE NOCASE", m_table);
    if (table.size() != 1 || !table[0][0] || !table[0][1])
        return false;
    const std::string name = *table[0][0];
    const std::string sql = *table[0][1];
    const std::string sqlUpper = upper(sql);
    if (sqlUpper.find("CHECK") != std::string::npos || sqlUpper.find("STRICT") != std::string::npos ||
        sqlUpper.find("PRIMARY") != std::string::npos || sqlUpper.find("UNIQUE") != std::string::npos ||
        sqlUpper.find("REFERENCES") != std::string::npos || sqlUpper.find(" AS ") != std::string::npos)
        return false;
    if (!queryRows(db, "SELECT 1 FROM pragma_index_list(?, 'main')", name).empty() ||
        !queryRows(db, "SELECT 1 FROM pragma_foreign_key_list(?, 'main')", name).empty() ||
        !queryRows(db, "SELECT 1 FROM main.sqlite_master WHERE type = 'trigger' AND tbl_name = ? COLLATE NOCASE",
                   name).empty() ||
        !queryRows(db, "SELECT 1 FROM temp.sqlite_master WHERE type = 'trigger' AND tbl_name = ? COLLATE NOCASE",
                   name).empty())
        return false;
    // cid, name, type, notnull, dflt_value, pk, hidden
    const auto info = queryRows(db, "SELECT cid, name, type, \"notnull\", dflt_value, pk, hidden FROM "
                                    "pragma_table_xinfo(?, 'main') ORDER BY cid", name);
    if (info.empty() || info.size() > static_cast<std::size_t>(kHeldColumns) * 2)
        return false;
    std::vector<RecordLayout::Column> columns;
    std::vector<bool> given(m_columns.size(), false);
    for (const auto& c : info) {
        if (!c[1] || (c[5] && *c[5] != "0") || (c[6] && *c[6] != "0"))
            return false;
        RecordLayout::Column column;
        column.affinity = affinityOf(c[2] ? *c[2] : std::string());
        const bool notNull = c[3] && *c[3] != "0";
        const std::string columnName = upper(*c[1]);
        for (std::size_t k = 0; k < m_columns.size(); ++k)
            if (upper(m_columns[k]) == columnName) {
                if (given[k])
                    return false;
                given[k] = true;
                column.source = static_cast<int>(k);
            }
        if (column.source >= 0) {
            if (notNull)
                return false; // a NULL given would fail, or take the default
        } else if (c[4]) {
            const std::optional<long long> literal = integerLiteral(*c[4]);
            if (!literal || column.affinity == Affinity::Text)
                return false;
            column.fallback.kind = RecordValue::Integer;
            column.fallback.integer = *literal;
        } else if (notNull) {
            return false;
        }
        columns.push_back(column);
    }
    if (std::find(given.begin(), given.end(), false) != given.end())
        return false;
    // Room to attach the files: what the connection has not attached, less the files other appenders of
    // it may still attach.
    const int limit = sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, -1);
    const auto attached = queryRows(db, "SELECT 1 FROM pragma_database_list WHERE seq >= 2");
    const long long room = static_cast<long long>(limit) - static_cast<long long>(attached.size()) -
                           static_cast<long long>(filesReservedBy(db));
    if (room < 1)
        return false;
    if (page < 512 || page > 65536 || (page & (page - 1)) != 0)
        return false; // not a page size of the format
    if (sql.size() + 2 * name.size() + 200 > page - 35)
        return false; // the schema of a file holds the CREATE statement in its first page
    const std::size_t files = std::min<std::size_t>(kMaxRecordFiles, static_cast<std::size_t>(room));
    m_layout.emplace(std::move(columns));
    m_records = std::make_unique<WholeRecords>(*m_layout, page, name, sql, rowsPerFile, files);
    reserveFiles(this, db, files);
    m_records->row.resize(m_columns.size());
    m_recordFile = mainFile;
    return true;
}

bool TableAppender::addRecord(std::string_view record) {
    if (!m_records || record.size() > m_records->image.maxRecord())
        return false;
    if (!m_values.cells.empty())
        handOffHeld(); // the rows held by value go first
    WholeRecords& w = *m_records;
    w.image.add(record);
    if (w.image.rows() >= w.target())
        handOffHeld();
    return true;
}

bool TableAppender::takeAsRecord(std::size_t held, std::size_t heldTexts) {
    WholeRecords& w = *m_records;
    const std::size_t width = m_columns.size();
    for (std::size_t k = 0; k < width; ++k) {
        const Value& v = m_values.cells[held + k];
        RecordValue& out = w.row[k];
        switch (v.kind) {
        case Value::Null: out.kind = RecordValue::Null; break;
        case Value::Integer: out.kind = RecordValue::Integer, out.integer = v.integer; break;
        case Value::Real: out.kind = RecordValue::Real, out.real = v.real; break;
        default: out.kind = RecordValue::Text, out.text = m_values.text(v); break;
        }
    }
    w.record.clear();
    if (!w.layout.encode(w.row.data(), w.record) || w.record.size() > w.image.maxRecord()) {
        // Written by statement, after the rows gathered before it.
        if (!w.image.empty()) {
            Values image = spareValues();
            finishImage(image);
            if (m_handOff)
                m_handOff(std::move(image));
            else
                write(image);
        }
        return false;
    }
    m_values.cells.truncate(held);
    m_values.texts.resize(heldTexts);
    if (!m_values.cells.empty())
        handOffHeld(); // the rows held by value go first
    w.image.add(w.record);
    if (w.image.rows() >= w.target())
        handOffHeld();
    return true;
}

void TableAppender::finishImage(Values& into) {
    if (!m_records || m_records->image.empty())
        return;
    WholeRecords& w = *m_records;
    into.imageRows = w.image.rows();
    w.image.finishInto(into.image);
    if (--w.filesLeft == 0)
        m_records.reset(); // no attachment left: the rows after go by statement
}

void TableAppender::copyImage(const ImageBytes& image, std::size_t rows) {
    const unsigned serial = ++g_recordFiles;
    const std::string path = m_recordFile + ".rows" + std::to_string(serial);
    const std::string schema = "kp_rows_" + std::to_string(serial);
    struct Removed {
        const std::string& path;
        bool kept = false;
        ~Removed() {
            if (!kept)
                ::unlink(path.c_str()); // once attached, the file stays open to the connection
        }
    } removed{path};
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            throw std::system_error(errno, std::generic_category(), "không ghi được tệp " + path);
        std::size_t done = 0;
        while (done < image.size()) {
            const ssize_t n = ::write(fd, image.data() + done, image.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                const int e = n < 0 ? errno : ENOSPC;
                ::close(fd);
                throw std::system_error(e, std::generic_category(), "không ghi được tệp " + path);
            }
            done += static_cast<std::size_t>(n);
        }
        if (::close(fd) != 0)
            throw std::system_error(errno, std::generic_category(), "không ghi được tệp " + path);
    }
    sqlite3* db = m_connection.handle();
    // On the handle itself: the connection's own statement cache is not for the writer thread.
    const auto step = [db](const std::string& sql, const db::Params& params) {
        db::Statement st(db, sql, params);
        while (st.step()) {
        }
    };
    step("ATTACH ? AS " + schema, {db::DbValue(path)});
    fileAttached(this);
    // Its pages read in place from the file's mapping instead of copied into the connection's cache.
    step("PRAGMA " + schema + ".mmap_size = " + std::to_string(image.size() + 65536), {});
    const std::string table = db::Connection::quoteIdentifier(m_table);
    // The table's last rowid before and after the copy: the rows take the rowids after the last one, in the
    // file's order, when it grows by exactly the file's rows (only the writer writes the table meanwhile).
    const auto lastRowid = [&] {
        db::Statement st(db, "SELECT max(rowid) FROM main." + table, {});
        return st.step() ? st.column(0).toInt() : 0;
    };
    const long long before = m_keeper ? lastRowid() : 0;
    step("INSERT INTO main." + table + " SELECT * FROM " + schema + "." + table, {});
    m_rowsCopied += rows;
    ++m_filesCopied;
    const long long count = static_cast<long long>(rows);
    if (m_keeper && lastRowid() == before + count)
        removed.kept = m_keeper(path, before + 1, count);
}

TableAppender::TableAppender(db::Connection& connection, std::string table, std::vector<std::string> columns)
    : m_connection(connection), m_table(std::move(table)), m_columns(std::move(columns)) {
    if (m_columns.empty())
        throw std::invalid_argument("TableAppender: no columns");
    m_fromHeld = prepareFromHeld(m_connection.handle(), m_table, m_columns);
    if (m_fromHeld) {
        m_rowsPerStatement = kRowsPerHeldStatement;
    } else {
        const int limit = sqlite3_limit(m_connection.handle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1);
        const std::size_t byLimit =
            std::max<std::size_t>(1, static_cast<std::size_t>(std::max(limit, 1)) / m_columns.size());
        m_rowsPerStatement = std::min(kRowsPerStatement, byLimit);
    }
    m_full = m_rowsPerStatement * m_columns.size();
    m_values.cells.reserve(m_full);
}

TableAppender::~TableAppender() {
    if (m_layout)
        releaseFiles(this);
    sqlite3_finalize(m_fullStatement);
    sqlite3_finalize(m_oneRow);
    sqlite3_finalize(m_fromHeld);
}

void TableAppender::checkWidth(std::size_t n) const {
    if (n != m_columns.size())
        throw std::invalid_argument("TableAppender: " + std::to_string(n) + " values for " +
                                    std::to_string(m_columns.size()) + " columns of " + m_table);
}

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
    finishImage(m_values);
    write(m_values);
    // The image just written lends its room to the next one.
    if (m_records)
        m_records->image.reuseStorage(m_values.image);
}

void TableAppender::handOffHeld() {
    if (m_handOff)
        m_handOff(takeHeld());
    else
        flush();
}

std::size_t TableAppender::pending() const {
    return m_values.cells.size() / m_columns.size() + (m_records ? m_records->image.rows() : 0);
}

TableAppender::Values TableAppender::spareValues() {
    Values spare;
    {
        std::lock_guard<std::mutex> lk(m_spareMutex);
        if (!m_spare.empty()) {
            spare = std::move(m_spare.back());
            m_spare.pop_back();
        }
    }
    spare.clear();
    spare.cells.reserve(m_full);
    return spare;
}

TableAppender::Values TableAppender::takeHeld() {
    Values taken = std::move(m_values);
    m_values = spareValues();
    finishImage(taken);
    return taken;
}

void TableAppender::recycle(Values values) {
    values.clear();
    if (values.cells.capacity() < m_full)
        return;
    std::lock_guard<std::mutex> lk(m_spareMutex);
    m_spare.push_back(std::move(values));
}

void TableAppender::write(Values& values) {
    if (values.empty())
        return;
    const std::size_t width = m_columns.size();
    const std::size_t rows = values.size() / width;
    try {
        if (values.imageRows > 0)
            copyImage(values.image, values.imageRows);
        if (rows > 0)
            writeStatements(values, rows);
    } catch (...) {
        values.clear();
        throw;
    }
    values.clear();
}

void TableAppender::writeStatements(const Values& values, std::size_t rows) {
    const std::size_t width = m_columns.size();
    if (m_fromHeld) {
        sqlite3* db = m_connection.handle();
        const HeldBatch batch{&values, width, rows};
        struct Reset {
            sqlite3_stmt* st;
            ~Reset() {
                sqlite3_reset(st);
                sqlite3_clear_bindings(st);
            }
        } reset{m_fromHeld};
        const int rc = sqlite3_bind_pointer(m_fromHeld, 1, const_cast<HeldBatch*>(&batch), kBatchType, nullptr);
        if (rc != SQLITE_OK)
            db::raiseError(sqlite3_errmsg(db), rc);
        while (db::Statement::stepOnce(db, m_fromHeld)) {
        }
        return;
    }
    std::size_t done = 0;
    if (rows == m_rowsPerStatement) {
        run(statementFor(rows), values, 0, rows);
        done = rows;
    }
    // A part statement is written row by row: it comes once per table at the end of a run.
    for (; done < rows; ++done)
        run(statementFor(1), values, done * width, 1);
}

bool recordValueOf(const db::DbValue& v, RecordValue& out) {
    switch (v.type()) {
    case db::DbValue::Type::Null: out.kind = RecordValue::Null; return true;
    case db::DbValue::Type::Integer: out.kind = RecordValue::Integer, out.integer = v.toInt(); return true;
    case db::DbValue::Type::Real: out.kind = RecordValue::Real, out.real = v.toDouble(); return true;
    case db::DbValue::Type::Text:
        if (const std::string* t = v.text()) {
            out.kind = RecordValue::Text, out.text = *t;
            return true;
        }
        return false;
    case db::DbValue::Type::Blob: break;
    }
    return false;
}

} // namespace db
