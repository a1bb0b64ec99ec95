#include "shared/db/Connection.h"

#include "shared/db/DbError.h"
#include "shared/db/Statement.h"

#include <QString>
#include <sqlite3.h>

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace db {

namespace {

int compareNoCase(void*, int n1, const void* s1, int n2, const void* s2) {
    // QString's comparison without case goes character by character, folding each; in the leading part
    // where both texts are ASCII (a byte a character in UTF-8 and UTF-16 alike, and only A-Z fold, to
    // a-z) its answer is found here without converting the texts: scans of whole tables compare each row
    // with a name, and most rows differ in their first letters. From the first byte that is not ASCII on,
    // QString decides (letters such as the Kelvin sign fold to ASCII ones).
    const auto* p1 = static_cast<const unsigned char*>(s1);
    const auto* p2 = static_cast<const unsigned char*>(s2);
    const int common = n1 < n2 ? n1 : n2;
    int i = 0;
    for (; i < common; ++i) {
        unsigned char x = p1[i], y = p2[i];
        if ((x | y) >= 0x80)
            break;
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return x < y ? -1 : 1;
    }
    // One text is the start of the other: the longer is greater, save where the empty text meets one that
    // starts with a byte that is not ASCII, which may be a byte order mark: QString drops a leading mark, so
    // the mark alone equals the empty text (QString decides below).
    if (i == common && (common > 0 || n1 == n2 || (n1 > 0 ? p1[0] : p2[0]) < 0x80))
        return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
    const QString a = QString::fromUtf8(static_cast<const char*>(s1), n1);
    const QString b = QString::fromUtf8(static_cast<const char*>(s2), n2);
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void foldFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int n = sqlite3_value_bytes(argv[0]);
    const QByteArray folded = QString::fromUtf8(p, n).toCaseFolded().toUtf8();
    sqlite3_result_text(ctx, folded.constData(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

// The first keyword of the SQL text, in capitals, after blanks and comments; empty when there is none.
std::string leadingKeyword(const std::string& sql) {
    std::size_t i = 0;
    const std::size_t n = sql.size();
    while (i < n) {
        const char c = sql[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            ++i;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            const std::size_t e = sql.find('\n', i);
            i = e == std::string::npos ? n : e + 1;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const std::size_t e = sql.find("*/", i + 2);
            i = e == std::string::npos ? n : e + 2;
        } else {
            break;
        }
    }
    std::string word;
    for (; i < n; ++i) {
        char c = sql[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') break;
        word += c;
    }
    return word;
}

// Queries and row changes: they depend on the tables but never change them, so they may be kept
// prepared and run again.
bool isReusable(const std::string& keyword) {
    return keyword == "SELECT" || keyword == "INSERT" || keyword == "UPDATE" || keyword == "DELETE" ||
           keyword == "REPLACE" || keyword == "WITH" || keyword == "VALUES";
}

// Statements after which the kept ones are still valid. Anything else (CREATE, DROP, ALTER, ATTACH,
// DETACH, PRAGMA, VACUUM, ROLLBACK, which may undo a change of the tables, ...) drops them.
bool keepsSchema(const std::string& keyword) {
    return isReusable(keyword) || keyword == "BEGIN" || keyword == "COMMIT" || keyword == "END" ||
           keyword == "SAVEPOINT" || keyword == "RELEASE";
}

} // namespace

// Statements kept prepared by SQL text. A statement in use is taken out of the table and handed back
// afterwards, so it is never shared; one handed back after the table was cleared is finalized instead.
class Connection::StatementCache {
public:
    static constexpr std::size_t kCapacity = 128;

    struct Slot {
        sqlite3_stmt* stmt = nullptr;
        std::uint64_t lastUse = 0;
    };
    using Table = std::unordered_map<std::string, Slot>;
    using Node = Table::node_type;

    ~StatementCache() { clear(); }

    // The kept statement for `sql`, taken out of the table; empty when none is kept.
    Node take(const std::string& sql) {
        std::lock_guard lock(m_mutex);
        const auto it = m_slots.find(sql);
        if (it == m_slots.end()) return {};
        return m_slots.extract(it);
    }

    // A new entry for a statement just prepared, to be handed back after its first use.
    static Node entry(const std::string& sql, sqlite3_stmt* stmt) {
        Table one;
        one.emplace(sql, Slot{stmt, 0});
        return one.extract(one.begin());
    }

    // Keeps a reset statement again, unless the table was cleared since `generation` (the statement may
    // be stale) or the same text is already kept; the least recently used goes when full.
    void giveBack(Node node, std::uint64_t generation) {
        std::lock_guard lock(m_mutex);
        if (generation != m_generation || m_slots.count(node.key()) != 0) {
            sqlite3_finalize(node.mapped().stmt);
            return;
        }
        node.mapped().lastUse = ++m_clock;
        m_slots.insert(std::move(node));
        if (m_slots.size() > kCapacity) {
            auto oldest = m_slots.begin();
            for (auto it = m_slots.begin(); it != m_slots.end(); ++it)
                if (it->second.lastUse < oldest->second.lastUse) oldest = it;
            sqlite3_finalize(oldest->second.stmt);
            m_slots.erase(oldest);
        }
    }

    // Finalizes every kept statement; those in use are finalized when handed back.
    void clear() {
        std::lock_guard lock(m_mutex);
        for (auto& [sql, slot] : m_slots) sqlite3_finalize(slot.stmt);
        m_slots.clear();
        ++m_generation;
    }

    std::uint64_t generation() {
        std::lock_guard lock(m_mutex);
        return m_generation;
    }

private:
    std::mutex m_mutex;
    Table m_slots;
    std::uint64_t m_generation = 0;
    std::uint64_t m_clock = 0;
};

// A statement borrowed from the cache for one use: reset, unbound and handed back when the use ends,
// after a failure too.
class Connection::CachedStatement {
public:
    CachedStatement(StatementCache& cache, StatementCache::Node node, std::uint64_t generation)
        : m_cache(cache), m_node(std::move(node)), m_generation(generation) {}
    ~CachedStatement() {
        sqlite3_stmt* st = m_node.mapped().stmt;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        m_cache.giveBack(std::move(m_node), m_generation);
    }
    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;

    sqlite3_stmt* get() const { return m_node.mapped().stmt; }

private:
    StatementCache& m_cache;
    StatementCache::Node m_node;
    std::uint64_t m_generation;
};

std::unique_ptr<Connection> Connection::open(const std::string& fileName, OpenMode mode, Threading threading) {
    int flags = threading == Threading::Serialized ? SQLITE_OPEN_FULLMUTEX : SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case OpenMode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case OpenMode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case OpenMode::Create: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(fileName.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string text = db ? sqlite3_errmsg(db) : "out of memory";
        const int systemError = Statement::systemErrorOf(db, rc);
        sqlite3_close(db);
        raiseError(text + ": " + fileName, rc, systemError);
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_create_collation_v2(db, "VN_NOCASE", SQLITE_UTF8, nullptr, compareNoCase, nullptr);
    sqlite3_create_function_v2(db, "VN_FOLD", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, foldFunction,
                               nullptr, nullptr, nullptr);
    // Reading the schema reads the file header: a file that is not a database fails here.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        std::string text = sqlite3_errmsg(db);
        const int systemError = Statement::systemErrorOf(db, rc);
        sqlite3_close(db);
        raiseError(text + ": " + fileName, rc, systemError);
    }
    return std::unique_ptr<Connection>(new Connection(db, fileName));
}

Connection::Connection(sqlite3* db, std::string fileName)
    : m_db(db), m_fileName(std::move(fileName)), m_cache(std::make_unique<StatementCache>()) {}

Connection::~Connection() {
    m_cache->clear();
    if (m_db) {
        if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(m_db);
    }
}

void Connection::close() {
    if (!m_db) return;
    m_cache->clear();
    if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

sqlite3* Connection::checkedHandle() const {
    if (!m_db) raiseError("Kết nối đã đóng: " + m_fileName);
    return m_db;
}

namespace {

// Prepares the first statement of `sql` to be kept; raises like Statement on failure. Null when the
// text holds no statement; `whole` tells whether nothing but blanks and comments follows it.
sqlite3_stmt* prepareToKeep(sqlite3* db, const std::string& sql, bool& whole) {
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &st, &tail);
    if (rc != SQLITE_OK) {
        std::string text = sqlite3_errmsg(db);
        sqlite3_finalize(st);
        raiseError(text, rc, Statement::systemErrorOf(db, rc));
    }
    const char* end = sql.c_str() + sql.size();
    whole = !tail || tail == end || Statement::isEmptySql(db, std::string(tail, end));
    return st;
}

void runToEnd(sqlite3* db, sqlite3_stmt* st, const Params& params) {
    Statement::bindValues(db, st, params);
    while (Statement::stepOnce(db, st)) {
    }
}

DbValue firstValue(sqlite3* db, sqlite3_stmt* st, const Params& params) {
    Statement::bindValues(db, st, params);
    if (Statement::stepOnce(db, st) && sqlite3_column_count(st) > 0) return Statement::columnValue(st, 0);
    return DbValue();
}

} // namespace

void Connection::execute(const std::string& sql, const Params& params) {
    sqlite3* db = checkedHandle();
    const std::uint64_t generation = m_cache->generation();
    if (auto kept = m_cache->take(sql)) {
        CachedStatement st(*m_cache, std::move(kept), generation);
        runToEnd(db, st.get(), params);
        return;
    }
    if (isReusable(leadingKeyword(sql))) {
        bool whole = false;
        sqlite3_stmt* raw = prepareToKeep(db, sql, whole);
        if (raw && whole) {
            CachedStatement st(*m_cache, StatementCache::entry(sql, raw), generation);
            runToEnd(db, st.get(), params);
            return;
        }
        // Several statements: they run one by one below.
        sqlite3_finalize(raw);
    }
    executeEach(sql, params);
}

void Connection::executeEach(const std::string& sql, const Params& params) {
    // Values bind to the first statement; further statements in the text run after it and take none.
    std::string rest = sql;
    const Params none;
    bool first = true;
    do {
        // A statement that may change the tables drops the kept statements before it runs and again
        // after it, however it ends.
        struct DropKept {
            StatementCache* cache;
            ~DropKept() {
                if (cache) cache->clear();
            }
        } dropAfter{keepsSchema(leadingKeyword(rest)) ? nullptr : m_cache.get()};
        if (dropAfter.cache) m_cache->clear();
        Statement st(m_db, rest, first ? params : none);
        while (st.step()) {
        }
        rest.erase(0, st.consumed());
        first = false;
    } while (!Statement::isEmptySql(m_db, rest));
}

DbValue Connection::scalar(const std::string& sql, const Params& params) {
    sqlite3* db = checkedHandle();
    const std::uint64_t generation = m_cache->generation();
    if (auto kept = m_cache->take(sql)) {
        CachedStatement st(*m_cache, std::move(kept), generation);
        return firstValue(db, st.get(), params);
    }
    const std::string keyword = leadingKeyword(sql);
    if (isReusable(keyword)) {
        // Only the first statement of the text runs; what follows it is ignored. A text of several
        // statements is not kept, since execute on the same text must run them all.
        bool whole = false;
        sqlite3_stmt* raw = prepareToKeep(db, sql, whole);
        if (raw && whole) {
            CachedStatement st(*m_cache, StatementCache::entry(sql, raw), generation);
            return firstValue(db, st.get(), params);
        }
        sqlite3_finalize(raw);
    }
    const bool mayChangeSchema = !keepsSchema(keyword);
    if (mayChangeSchema) m_cache->clear();
    struct DropKept {
        StatementCache* cache;
        ~DropKept() {
            if (cache) cache->clear();
        }
    } dropAfter{mayChangeSchema ? m_cache.get() : nullptr};
    Statement st(db, sql, params);
    if (st.step() && st.columnCount() > 0) return st.column(0);
    return DbValue();
}

long long Connection::lastInsertRowId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }

int Connection::changes() const { return m_db ? sqlite3_changes(m_db) : 0; }

std::vector<std::string> Connection::tableNames() {
    std::vector<std::string> names;
    Statement st(checkedHandle(),
                 "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                 {});
    while (st.step()) names.push_back(st.column(0).toString());
    return names;
}

std::optional<std::string> Connection::storedTableName(const std::string& table) {
    const QString wanted = QString::fromStdString(table);
    for (const auto& n : tableNames())
        if (QString::compare(QString::fromStdString(n), wanted, Qt::CaseInsensitive) == 0) return n;
    return std::nullopt;
}

std::vector<std::string> Connection::fieldNames(const std::string& table) {
    std::vector<std::string> names;
    const auto stored = storedTableName(table);
    if (!stored) return names;
    Statement st(checkedHandle(), "SELECT name FROM pragma_table_info(?) ORDER BY cid", {DbValue(*stored)});
    while (st.step()) names.push_back(st.column(0).toString());
    return names;
}

bool Connection::hasField(const std::string& table, const std::string& field) {
    const QString wanted = QString::fromStdString(field);
    for (const std::string& f : fieldNames(table))
        if (QString::fromStdString(f).compare(wanted, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void Connection::begin() { execute("BEGIN IMMEDIATE"); }

void Connection::commit() { execute("COMMIT"); }

void Connection::rollback() {
    if (m_db && !sqlite3_get_autocommit(m_db)) execute("ROLLBACK");
}

bool Connection::inTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

std::string Connection::quoteIdentifier(const std::string& name) {
    std::string q = "\"";
    for (char c : name) {
        if (c == '"') q += '"';
        q += c;
    }
    q += '"';
    return q;
}

} // namespace db
