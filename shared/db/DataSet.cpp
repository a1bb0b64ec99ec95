/*
 * Runs a SELECT and gives its rows by cursor position and field name, in one of two ways: open
 * copies the rows into compact cells, while openForward keeps the query running and holds one row
 * at a time. Both take the fields from a probe of the query and then build the name lookups. Reads
 * resolve a name to an index and go through valueAt, which turns a cell or stream column into a
 * DbValue on first request. Edits collect in a buffer that shadows the current row; post writes
 * them to the database first and to the cells afterwards. close resets all of this, and both ways
 * of opening start with it.
 */
#include "shared/db/DataSet.h"

#include "shared/db/Connection.h"
#include "shared/db/DbError.h"
#include "shared/db/Statement.h"
#include "shared/util/InputLimits.h"

#include <QString>
#include <sqlite3.h>

#include <cmath>
#include <cstring>

namespace db {

namespace {

// Changes ASCII letters only, so the bytes of UTF-8 letters pass through and the length stays the
// same. The result is used for keyword tests and never run as SQL.
std::string upper(const std::string& s) {
    std::string u = s;
    for (auto& c : u) c = static_cast<char>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
    return u;
}

// The name with every UTF-16 unit case-folded the way QString::compare(..., Qt::CaseInsensitive) folds
// it (a surrogate pair through its code point, keeping the high unit), so that two names compare equal
// without case exactly when their folded forms are equal.
std::u16string foldedName(const std::string& name) {
    std::u16string key;
    key.reserve(name.size());
    // A name of plain ASCII is folded here without building a QString. The first byte from 0x80 up
    // abandons this key, and the whole name is folded again below. Both ways turn "TenMong" into
    // "tenmong", so it does not matter which one made a key.
    bool ascii = true;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
        key.push_back(static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    }
    if (ascii) return key;
    key.clear();
    const QString s = QString::fromStdString(name);
    char16_t last = 0;
    for (const QChar qc : s) {
        const char16_t u = qc.unicode();
        // The high unit was already pushed on the previous turn, so only the folded low unit is
        // added here. `last` keeps the unit as read, not as folded, because the pair must be
        // joined from the original units.
        if (QChar::isLowSurrogate(u) && QChar::isHighSurrogate(last)) {
            key.push_back(QChar::lowSurrogate(QChar::toCaseFolded(QChar::surrogateToUcs4(last, u))));
        } else {
            key.push_back(static_cast<char16_t>(QChar::toCaseFolded(static_cast<char32_t>(u))));
        }
        last = u;
    }
    return key;
}

// Position just after a leading SELECT keyword, or npos.
std::size_t afterLeadingSelect(const std::string& sql) {
    // For "  SELECT a FROM T" the result is 8, just after the keyword. "SELECTED" gives npos
    // because a word character follows, and so does a query that starts with WITH or a comment;
    // such a query is still run, but read-only.
    std::size_t i = 0;
    while (i < sql.size() && (sql[i] == ' ' || sql[i] == '\t' || sql[i] == '\r' || sql[i] == '\n')) ++i;
    if (upper(sql.substr(i, 6)) != "SELECT") return std::string::npos;
    i += 6;
    if (i < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[i])) || sql[i] == '_'))
        return std::string::npos;
    return i;
}

// Finds `word` as a whole word: GROUP matches in "X GROUP BY Y" but not in "GROUPS" or "MY_GROUP".
// A match inside a quoted name or a text literal counts too, which leaves the set read-only.
bool hasWord(const std::string& upperSql, const char* word) {
    const std::string w = word;
    std::size_t p = upperSql.find(w);
    while (p != std::string::npos) {
        const bool leftOk = p == 0 || !(std::isalnum(static_cast<unsigned char>(upperSql[p - 1])) || upperSql[p - 1] == '_');
        const std::size_t e = p + w.size();
        const bool rightOk =
            e >= upperSql.size() || !(std::isalnum(static_cast<unsigned char>(upperSql[e])) || upperSql[e] == '_');
        if (leftOk && rightOk) return true;
        p = upperSql.find(w, p + 1);
    }
    return false;
}

// Name of the column that open puts in front of the query's own. It never appears among the
// fields, since those are taken from the query as written.
const char* kRowidAlias = "kp_rowid_";

} // namespace

// These are defined here and not in the header because m_stream is a unique_ptr to Statement,
// which the header only declares; destroying or moving it needs the full type.
DataSet::DataSet() = default;
DataSet::~DataSet() = default;
DataSet::DataSet(DataSet&&) noexcept = default;
DataSet& DataSet::operator=(DataSet&&) noexcept = default;

namespace {

// The fields of the query `sql` as written, `table` its single source table of the main database
// (empty when it has none or several).
struct QueryShape {
    std::vector<Field> fields;
    std::string table;
    // Starts true and is cleared by the first column that breaks the rule.
    bool singleTable = true;
};

// Prepares the query and reads its column metadata without stepping it. The probe ends with the
// inner block, so the strings SQLite lends are copied into the fields before that.
QueryShape shapeOf(sqlite3* db, const std::string& sql, const Params& params) {
    QueryShape q;
    std::vector<Field>& fields = q.fields;
    std::string& table = q.table;
    bool& singleTable = q.singleTable;
    {
        Statement probe(db, sql, params);
        // The text after the first statement must hold nothing to run; otherwise the rest of the
        // SQL would be silently ignored.
        if (!Statement::isEmptySql(db, sql.substr(probe.consumed())))
            raiseError("Một tập dữ liệu chỉ nhận một câu lệnh SQL");
        sqlite3_stmt* st = probe.handle();
        const int n = sqlite3_column_count(st);
        for (int i = 0; i < n; ++i) {
            Field f;
            const char* name = sqlite3_column_name(st, i);
            const char* decl = sqlite3_column_decltype(st, i);
            const char* origin = sqlite3_column_origin_name(st, i);
            const char* tab = sqlite3_column_table_name(st, i);
            const char* schema = sqlite3_column_database_name(st, i);
            // SQLite returns null for the type and origin of an expression, and a std::string
            // cannot be built from null, so those become empty.
            f.name = name ? name : "";
            f.declaredType = decl ? decl : "";
            f.kind = fieldKindOf(f.declaredType);
            f.originColumn = origin ? origin : "";
            f.originTable = tab ? tab : "";
            fields.push_back(std::move(f));
            // An expression has no source table, and a table of an attached or temporary database
            // has another schema name. Either one makes the set read-only: in "SELECT a, b + 1
            // FROM T" the second column is enough.
            if (!tab || !schema || std::string(schema) != "main") {
                singleTable = false;
            } else if (table.empty()) {
                table = tab;
            } else if (table != tab) {
                singleTable = false;
            }
        }
        // A statement without result columns never enters the loop, so the flag must be cleared
        // here.
        if (n == 0) singleTable = false;
    }
    return q;
}

} // namespace

void DataSet::open(Connection& c, const std::string& sql, const Params& params) {
    close();
    sqlite3* db = c.handle();
    if (!db) raiseError("Kết nối đã đóng: " + c.fileName());

    // Metadata of the query as written.
    QueryShape shape = shapeOf(db, sql, params);
    std::vector<Field>& fields = shape.fields;
    const std::string& table = shape.table;
    const bool singleTable = shape.singleTable;

    // Editable when the rows come from one table of this database and can be told apart by rowid.
    std::string runSql = sql;
    bool editable = false;
    const std::string u = upper(sql);
    const std::size_t at = afterLeadingSelect(sql);
    // Adding the rowid to a DISTINCT query would make each row distinct and change the result. A
    // row of a grouped or compound query does not stand for one stored row that could be written
    // back.
    if (singleTable && at != std::string::npos && !hasWord(u, "DISTINCT") && !hasWord(u, "GROUP") &&
        !hasWord(u, "UNION") && !hasWord(u, "INTERSECT") && !hasWord(u, "EXCEPT")) {
        // "SELECT a, b FROM T" becomes "SELECT rowid AS kp_rowid_, a, b FROM T".
        const std::string withRowid = sql.substr(0, at) + " rowid AS " + kRowidAlias + "," + sql.substr(at);
        sqlite3_stmt* trial = nullptr;
        // Prepared through the SQLite API directly, so a failure raises nothing and the query
        // simply runs as written, read-only. That is the case for a WITHOUT ROWID table. The count
        // must be exactly one more than the fields, or the column offset below would be wrong.
        if (sqlite3_prepare_v2(db, withRowid.c_str(), -1, &trial, nullptr) == SQLITE_OK && trial &&
            sqlite3_column_count(trial) == static_cast<int>(fields.size()) + 1) {
            const char* t0 = sqlite3_column_table_name(trial, 0);
            if (t0 && table == t0) {
                editable = true;
                runSql = withRowid;
            }
        }
        // Also reached when the prepare failed; sqlite3_finalize accepts null.
        sqlite3_finalize(trial);
    }

    Statement st(db, runSql, params);
    // With the rowid in column 0, field i is read from column i + 1.
    const int offset = editable ? 1 : 0;
    m_cells.clear();
    std::size_t rowCount = 0;
    std::vector<long long> rowids;
    sqlite3_stmt* h = st.handle();
    while (st.step()) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const int col = static_cast<int>(i) + offset;
            Cell c;
            // SQLite types each value and not the column, so the type is asked for every cell. A
            // Null falls to the default branch and keeps the Cell's initial type.
            switch (sqlite3_column_type(h, col)) {
            case SQLITE_INTEGER:
                c.type = DbValue::Type::Integer;
                c.bits = static_cast<std::uint64_t>(sqlite3_column_int64(h, col));
                break;
            case SQLITE_FLOAT: {
                c.type = DbValue::Type::Real;
                const double d = sqlite3_column_double(h, col);
                std::memcpy(&c.bits, &d, sizeof d);
                break;
            }
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                // The text is fetched before its length, so that sqlite3_column_bytes reports the
                // length of the UTF-8 form. The bytes are copied at once because the pointer does
                // not survive the next step.
                const bool text = sqlite3_column_type(h, col) == SQLITE_TEXT;
                const void* p = text ? static_cast<const void*>(sqlite3_column_text(h, col)) : sqlite3_column_blob(h, col);
                const int n = sqlite3_column_bytes(h, col);
                c.type = text ? DbValue::Type::Text : DbValue::Type::Blob;
                // An empty text or blob keeps size 0 and stores no bytes, but its type is already
                // set, so it stays distinct from Null.
                if (p && n > 0) {
                    c.bits = m_cells.keep(static_cast<const char*>(p), static_cast<std::size_t>(n));
                    c.size = static_cast<std::uint32_t>(n);
                }
                break;
            }
            default: break;
            }
            // Cells go in row by row, field by field, and valueAt relies on this: with 3 fields,
            // field 1 of row 2 is cell 2 * 3 + 1 = 7.
            m_cells.push(c);
        }
        ++rowCount;
        if (editable) rowids.push_back(sqlite3_column_int64(h, 0));
    }

    // The set counts as open only once all rows are read. If a step raises, it stays closed, and
    // the next open clears the cells gathered so far. The connection is not owned and must outlive
    // the use of the set.
    m_conn = &c;
    m_fields = std::move(fields);
    indexFields();
    m_rowCount = rowCount;
    m_rowMade = -1;
    m_rowids = std::move(rowids);
    m_table = editable ? table : std::string();
    m_editable = editable;
    m_pos = 0;
    m_open = true;
}

void DataSet::openForward(Connection& c, const std::string& sql, const Params& params) {
    close();
    sqlite3* db = c.handle();
    if (!db) raiseError("Kết nối đã đóng: " + c.fileName());
    QueryShape shape = shapeOf(db, sql, params);
    // The SQL runs without an added rowid, and m_editable keeps the false that close gave it, so
    // requireEditable refuses edits on a stream.
    m_stream = std::make_unique<Statement>(db, sql, params);
    m_conn = &c;
    m_fields = std::move(shape.fields);
    indexFields();
    m_rowMade = -1;
    m_pos = 0;
    m_open = true;
    // The first row is fetched at once so that eof and the field reads can answer before next is
    // called.
    m_streamRow = m_stream->step();
}

// `what` completes the message, so callers pass the end of a sentence. A set that is not streaming
// passes, even a closed one.
void DataSet::requireRandomAccess(const char* what) const {
    if (m_stream) raiseError(std::string("Tập dữ liệu chỉ đọc một lượt: không ") + what);
}

int DataSet::recordCount() const {
    requireRandomAccess("đếm trước được số bản ghi");
    return static_cast<int>(m_rowCount);
}

// The running query is released before the connection pointer is dropped.
void DataSet::close() {
    m_stream.reset();
    m_streamRow = false;
    m_conn = nullptr;
    m_open = false;
    m_fields.clear();
    m_byName.clear();
    m_byFoldedName.clear();
    // The slots hold indexes into m_fields; kept past this point they would index a list that is
    // now empty.
    m_nameSlots.fill({});
    m_cells.clear();
    m_rowCount = 0;
    m_row.clear();
    m_rowMade = -1;
    m_rowids.clear();
    m_table.clear();
    m_editable = false;
    m_pos = 0;
    m_editing = m_appending = false;
    m_buffer.clear();
    m_changed.clear();
}

bool DataSet::eof() const {
    if (m_stream) return !m_streamRow;
    // The count is tested first because prior can move an empty set to -1, where the position
    // alone would not say EOF.
    return m_rowCount == 0 || m_pos >= recordCount();
}

bool DataSet::bof() const {
    // A stream is at BOF only when its result had no row at all: after the first row m_pos is at
    // least 1.
    if (m_stream) return !m_streamRow && m_pos == 0;
    return m_rowCount == 0 || m_pos < 0;
}

void DataSet::next() {
    if (m_stream) {
        if (!m_streamRow) return;
        // The step replaces the row the statement holds, so the values made from the old one are
        // dropped. m_pos still counts the rows passed, which recordNo and the messages use.
        m_streamRow = m_stream->step();
        ++m_pos;
        m_rowMade = -1;
        return;
    }
    // The position runs from -1 (before the first row) to recordCount() (past the last) and stops
    // at both ends.
    if (m_pos < recordCount()) ++m_pos;
}

void DataSet::prior() {
    requireRandomAccess("lùi lại được");
    if (m_pos >= 0) --m_pos;
}

void DataSet::first() {
    requireRandomAccess("về đầu được");
    m_pos = 0;
}

void DataSet::last() {
    requireRandomAccess("tới cuối được");
    m_pos = m_rowCount == 0 ? 0 : recordCount() - 1;
}

void DataSet::indexFields() {
    m_nameSlots.fill({});
    m_byName.clear();
    m_byFoldedName.clear();
    // emplace keeps the first entry of a key, and the second loop gives each exact spelling the
    // index of that first field. With columns "Ten" and "TEN" both spellings lead to index 0, so
    // exact and folded lookups agree. The folded map must be complete before the second loop reads
    // it.
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_byFoldedName.emplace(foldedName(m_fields[i].name), static_cast<int>(i));
    for (const Field& f : m_fields) m_byName.emplace(f.name, m_byFoldedName.at(foldedName(f.name)));
}

int DataSet::fieldIndex(const std::string& name) const {
    // Names spelt as the query spells them are the usual case and need no folding.
    if (const auto it = m_byName.find(name); it != m_byName.end()) return it->second;
    const auto it = m_byFoldedName.find(foldedName(name));
    return it == m_byFoldedName.end() ? -1 : it->second;
}

bool DataSet::hasField(const std::string& name) const { return fieldIndex(name) >= 0; }

int DataSet::requireField(const std::string& name) const {
    const int i = fieldIndex(name);
    if (i < 0) raiseError("Không tồn tại trường " + name);
    return i;
}

// Text and blob bytes are added to the store. When a cell is overwritten, its former bytes stay
// there until the set is closed or opened again.
DataSet::Cell DataSet::storedCell(const DbValue& v) {
    Cell c;
    c.type = v.type();
    switch (c.type) {
    case DbValue::Type::Integer: c.bits = static_cast<std::uint64_t>(v.toInt()); break;
    case DbValue::Type::Real: {
        const double d = v.toDouble();
        std::memcpy(&c.bits, &d, sizeof d);
        break;
    }
    case DbValue::Type::Text: {
        const std::string t = v.toString();
        c.bits = m_cells.keep(t.data(), t.size());
        c.size = static_cast<std::uint32_t>(t.size());
        break;
    }
    case DbValue::Type::Blob: {
        const Blob& b = v.blob();
        c.bits = m_cells.keep(reinterpret_cast<const char*>(b.data()), b.size());
        c.size = static_cast<std::uint32_t>(b.size());
        break;
    }
    case DbValue::Type::Null: break;
    }
    return c;
}

DbValue DataSet::valueOf(const Cell& c) const {
    switch (c.type) {
    case DbValue::Type::Integer: return DbValue(static_cast<long long>(c.bits));
    case DbValue::Type::Real: {
        double d = 0;
        std::memcpy(&d, &c.bits, sizeof d);
        return DbValue(d);
    }
    // The store is not consulted for size 0: open leaves no bytes for an empty value, and there
    // may be no block at all.
    case DbValue::Type::Text: return DbValue(std::string(c.size ? m_cells.bytes(c.bits) : "", c.size));
    case DbValue::Type::Blob: {
        const auto* p = reinterpret_cast<const std::uint8_t*>(c.size ? m_cells.bytes(c.bits) : nullptr);
        return DbValue(Blob(p, p + c.size));
    }
    case DbValue::Type::Null: break;
    }
    return DbValue();
}

const DbValue& DataSet::valueAt(std::size_t i) const {
    // While an edit or append is pending, reads see the buffer, including values set but not yet
    // posted.
    if (m_editing || m_appending) return m_buffer[i];
    // This cache, like the name slots, changes inside const methods, so even plain reads of one
    // set must not run on two threads at once.
    if (m_rowMade != m_pos) {
        requireRow();
        // The row's values are made one by one as they are asked for (a reader seldom wants every column);
        // the row keeps its size, so a value made earlier stays where its reference points.
        m_row.resize(m_fields.size());
        m_made.assign(m_fields.size(), 0);
        m_rowMade = m_pos;
    }
    if (!m_made[i]) {
        // A stream column is read from the live statement, which works only while it still stands
        // on this row.
        m_row[i] = m_stream ? m_stream->column(static_cast<int>(i))
                            : valueOf(m_cells[static_cast<std::size_t>(m_pos) * m_fields.size() + i]);
        m_made[i] = 1;
    }
    return m_row[i];
}

void DataSet::requireRow() const {
    // A stream needs a held row; otherwise the set must be open with 0 <= m_pos < recordCount().
    if (m_stream ? !m_streamRow : !m_open || m_pos < 0 || m_pos >= recordCount())
        raiseError("Không có bản ghi hiện hành");
}

const DbValue* DataSet::currentRow() const {
    if (m_editing || m_appending) return m_buffer.data();
    requireRow();
    // The caller receives a bare array, so the values not yet asked for must be made first.
    for (std::size_t i = 0; i < m_fields.size(); ++i) valueAt(i);
    return m_row.data();
}

const DbValue& DataSet::fieldByName(const std::string& name) const {
    return valueAt(static_cast<std::size_t>(requireField(name)));
}

const DbValue& DataSet::fieldByName(const char* name) const {
    const int i = fieldIndex(name);
    if (i < 0) raiseError(std::string("Không tồn tại trường ") + name);
    return valueAt(static_cast<std::size_t>(i));
}

int DataSet::fieldIndex(const char* name) const {
    // Readers name their fields with literals, which come back at the same address row after row: the
    // position found for an address is kept, and used again while the field there is still spelt so.
    // Literals lie a few bytes apart: neighbouring addresses take neighbouring slots.
    const auto at = reinterpret_cast<std::uintptr_t>(name);
    // Mixing in the higher bits keeps names 64 bytes apart from sharing a slot: address 0x1000
    // gives slot 0, 0x1008 slot 8 and 0x1040 slot 1. When two names do share one, the later takes
    // it over.
    NameSlot& slot = m_nameSlots[(at ^ (at >> 6)) % m_nameSlots.size()];
    // The address alone proves nothing, since a buffer may hold another text by now, so the
    // spelling is compared as well. The index is valid because the slots are emptied whenever the
    // fields change.
    if (slot.name == name && std::strcmp(m_fields[static_cast<std::size_t>(slot.index)].name.c_str(), name) == 0)
        return slot.index;
    const int i = fieldIndex(std::string(name));
    // Only an exact spelling is kept; a name in other letter case would fail the comparison above
    // each time and just push out a useful entry.
    if (i >= 0 && m_fields[static_cast<std::size_t>(i)].name == name) slot = {name, i};
    return i;
}

DbValue DataSet::rsValue(const std::string& name, bool checkType) const {
    const int i = requireField(name);
    const DbValue& v = valueAt(static_cast<std::size_t>(i));
    if (!checkType) return v;
    // The kind comes from the column's declared type, not from the value, so a text stored in a
    // number column is returned as text.
    switch (m_fields[static_cast<std::size_t>(i)].kind) {
    case FieldKind::Text: return v.isNull() ? DbValue(std::string()) : v;
    case FieldKind::Number: return v.isNull() ? DbValue(0) : v;
    case FieldKind::YesNo: return DbValue(v.toBool());
    case FieldKind::Other:
    case FieldKind::Unknown: return v;
    }
    return v;
}

std::string DataSet::text(const std::string& name) const { return fieldByName(name).toString(); }

namespace {

bool blankText(const DbValue& v) {
    if (v.type() != DbValue::Type::Text) return false;
    const std::string t = v.toString();
    // An empty text counts as blank. Only spaces and tabs do; a line break does not.
    return t.find_first_not_of(" \t") == std::string::npos;
}

} // namespace

void DataSet::notANumber(const std::string& name, const DbValue& v) const {
    const Field& f = m_fields[static_cast<std::size_t>(requireField(name))];
    // Binary data is replaced by a fixed phrase, and the source column is named in preference to
    // the query's alias.
    const std::string value = v.type() == DbValue::Type::Blob ? "(dữ liệu nhị phân)" : v.toString();
    const std::string where = f.originTable.empty() ? "trong kết quả truy vấn" : "trong bảng " + f.originTable;
    raiseError("Giá trị " + kp::quotedValue(value) + " của cột " + (f.originColumn.empty() ? f.name : f.originColumn) + " " +
               where + " (dòng thứ " + std::to_string(m_pos + 1) + ") không phải là số");
}

double DataSet::number(const std::string& name) const {
    const DbValue& v = fieldByName(name);
    double d = 0;
    if (v.isNull() || blankText(v)) return 0.0;
    if (!v.tryDouble(d)) notANumber(name, v);
    return d;
}

long long DataSet::integer(const std::string& name) const {
    const DbValue& v = fieldByName(name);
    // An integer is returned directly, never through double, which is exact only up to 2^53:
    // 9007199254740993 would come back as 9007199254740992.
    if (v.isNull() || blankText(v) || v.type() == DbValue::Type::Integer) return v.toInt();
    double d = 0;
    // Values outside the range of long long (2^63) have no integer to round to.
    if (!v.tryDouble(d) || std::fabs(d) >= 9223372036854775808.0) notANumber(name, v);
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::llround(d);
}

bool DataSet::yesNo(const std::string& name) const { return fieldByName(name).toBool(); }

void DataSet::requireEditable() const {
    if (!m_open) raiseError("Tập dữ liệu chưa mở");
    if (!m_editable) raiseError("Tập dữ liệu chỉ đọc: không sửa được bản ghi");
}

void DataSet::setValue(const std::string& name, DbValue value) {
    requireEditable();
    // The name is checked before the buffer is made, so an unknown field does not start an edit.
    const int i = requireField(name);
    if (!m_editing && !m_appending) {
        // The first change copies the whole row; later ones go into the same buffer. currentRow
        // raises when there is no row, and then no edit is begun.
        const DbValue* row = currentRow();
        m_buffer.assign(row, row + m_fields.size());
        m_changed.assign(m_fields.size(), false);
        m_editing = true;
    }
    m_buffer[static_cast<std::size_t>(i)] = std::move(value);
    m_changed[static_cast<std::size_t>(i)] = true;
}

void DataSet::append() {
    requireEditable();
    // A pending edit is dropped without being written. m_pos is left alone, so cancel returns to
    // the row that was current.
    m_editing = false;
    m_appending = true;
    m_buffer.assign(m_fields.size(), DbValue());
    m_changed.assign(m_fields.size(), false);
}

void DataSet::cancel() {
    m_editing = m_appending = false;
    m_buffer.clear();
    m_changed.clear();
}

void DataSet::post() {
    // With nothing pending this does nothing, even on a read-only set.
    if (!m_editing && !m_appending) return;
    requireEditable();
    const std::string table = Connection::quoteIdentifier(m_table);
    // Columns and values grow together, so the k-th placeholder gets the k-th value. Only fields
    // that were set are listed, which lets the table supply its defaults for the rest.
    std::vector<std::string> cols;
    Params values;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (!m_changed[i]) continue;
        if (m_fields[i].originColumn.empty()) raiseError("Không sửa được trường biểu thức " + m_fields[i].name);
        cols.push_back(Connection::quoteIdentifier(m_fields[i].originColumn));
        values.push_back(m_buffer[i]);
    }

    if (m_appending) {
        std::string sql = "INSERT INTO " + table;
        // SQL has no INSERT with an empty column list, so a row with no field set needs this form.
        if (cols.empty()) {
            sql += " DEFAULT VALUES";
        } else {
            std::string names, marks;
            for (std::size_t k = 0; k < cols.size(); ++k) {
                names += (k ? ", " : "") + cols[k];
                marks += k ? ", ?" : "?";
            }
            sql += " (" + names + ") VALUES (" + marks + ")";
        }
        // If the database refuses the row, the error leaves here with the buffer and flags intact,
        // so the caller can correct the values and post again, or cancel.
        m_conn->execute(sql, values);
        // Must be read before another insert runs on this connection.
        const long long rowid = m_conn->lastInsertRowId();
        // Read the row back so that defaults applied by the table are seen.
        std::string select = "SELECT ";
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            select += (i ? ", " : "");
            // NULL stands in for a field without a source column, so that column i of the result
            // still matches field i.
            select += m_fields[i].originColumn.empty() ? "NULL" : Connection::quoteIdentifier(m_fields[i].originColumn);
        }
        select += " FROM " + table + " WHERE rowid = ?";
        Statement st(m_conn->handle(), select, {DbValue(rowid)});
        // The buffer's values remain if the row cannot be read back.
        std::vector<DbValue> row = m_buffer;
        if (st.step())
            for (std::size_t i = 0; i < m_fields.size(); ++i) row[i] = st.column(static_cast<int>(i));
        // One cell per field keeps the row layout, and the rowid list grows with it. The new row
        // goes last, whatever order or condition the query has.
        for (const DbValue& v : row) m_cells.push(storedCell(v));
        ++m_rowCount;
        m_rowMade = -1;
        m_rowids.push_back(rowid);
        m_pos = recordCount() - 1;
    } else {
        if (!cols.empty()) {
            std::string sql = "UPDATE " + table + " SET ";
            for (std::size_t k = 0; k < cols.size(); ++k) sql += (k ? ", " : "") + cols[k] + " = ?";
            sql += " WHERE rowid = ?";
            // The rowid belongs to the last placeholder, so it follows the column values. It is
            // taken at m_pos now, so the cursor must stay on the edited row between setValue and
            // post.
            values.emplace_back(m_rowids[static_cast<std::size_t>(m_pos)]);
            m_conn->execute(sql, values);
        }
        const std::size_t first = static_cast<std::size_t>(m_pos) * m_fields.size();
        // The cells take the buffer's values as given; unlike an insert, an update is not read
        // back.
        for (std::size_t i = 0; i < m_buffer.size(); ++i) m_cells[first + i] = storedCell(m_buffer[i]);
        // The position has not changed, so without this valueAt would go on serving the values
        // made before the edit.
        m_rowMade = -1;
    }
    cancel();
}

} // namespace db
