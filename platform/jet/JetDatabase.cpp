/*
 * Opens a Jet or ACE file through libmdb and turns its rows into JetValue variants. Opening checks
 * the header, loads the table catalog and fixes the text formats libmdb writes; the other methods
 * rely on that catalog and those formats. Columns and rows are both reached by looking the table
 * up by name and reading its definition afresh, so no table state is kept between calls. Rows
 * arrive as text or bytes in bound buffers, are converted by column type and go to a callback, one
 * row at a time.
 */
#include "platform/jet/JetDatabase.h"

#include "platform/jet/JetHeader.h"

#include <mdbtools.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

namespace jet {
namespace {

// Bytes reserved for one bound value; longer memo texts are cut by libmdb, so it is generous.
constexpr std::size_t BindSize = 1024 * 1024;

struct TableDefFree {
    void operator()(MdbTableDef* t) const {
        if (t)
            mdb_free_tabledef(t);
    }
};
using TableDefPtr = std::unique_ptr<MdbTableDef, TableDefFree>;

// The match is exact and case-sensitive, and a system table counts as not found. The entry
// returned belongs to the handle's catalog, so the caller must not free it.
MdbCatalogEntry* findTable(MdbHandle* mdb, const std::string& name) {
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry && entry->object_type == MDB_TABLE && !mdb_is_system_table(entry) && name == entry->object_name)
            return entry;
    }
    return nullptr;
}

// The returned definition is owned by the caller and must be released before the handle closes. If
// reading the columns fails, the smart pointer frees the half-read definition on return.
TableDefPtr openTable(MdbHandle* mdb, const std::string& name, std::string& error) {
    MdbCatalogEntry* entry = findTable(mdb, name);
    if (!entry) {
        error = "Không có bảng " + name + " trong cơ sở dữ liệu Access";
        return nullptr;
    }
    TableDefPtr table(mdb_read_table(entry));
    if (!table || !mdb_read_columns(table.get())) {
        error = "Không đọc được bảng " + name + " của cơ sở dữ liệu Access";
        return nullptr;
    }
    return table;
}

// std::from_chars ignores the locale, so the decimal sign is always a point. The whole text must
// be used up: "12.5" gives 12.5, while "12,5" stops at the comma and gives nothing.
std::optional<double> parseNumber(const char* text, std::size_t length) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text, text + length, value);
    if (ec != std::errc() || end != text + length)
        return std::nullopt;
    return value;
}

// A value outside the range of long long gives nothing, as does text with anything after the
// digits; readRows then keeps the original text instead of a truncated number.
std::optional<long long> parseInteger(const char* text, std::size_t length) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(text, text + length, value);
    if (ec != std::errc() || end != text + length)
        return std::nullopt;
    return value;
}

} // namespace

struct JetDatabase::Handle {
    MdbHandle* mdb = nullptr;
    ~Handle() {
        if (mdb)
            mdb_close(mdb);
    }
};

JetDatabase::JetDatabase(std::unique_ptr<Handle> handle) : m_handle(std::move(handle)) {}

JetDatabase::~JetDatabase() = default;

std::unique_ptr<JetDatabase> JetDatabase::open(const std::string& path, std::string& error) {
    if (!isJetFile(path)) {
        error = "Tệp " + path + " không phải là cơ sở dữ liệu Access";
        return nullptr;
    }
    // From here the Handle owns the libmdb handle, so each early return below closes it.
    auto handle = std::make_unique<Handle>();
    handle->mdb = mdb_open(path.c_str(), MDB_NOFLAGS);
    if (!handle->mdb) {
        error = "Không mở được cơ sở dữ liệu Access " + path;
        return nullptr;
    }
    // This must succeed before any table is looked up, because findTable and tableNames walk the
    // catalog it fills.
    if (!mdb_read_catalog(handle->mdb, MDB_TABLE)) {
        error = "Không đọc được danh mục bảng của cơ sở dữ liệu Access " + path + "; tệp có thể đã hỏng";
        return nullptr;
    }
    // These settings shape what readRows receives: the size matches its buffers, both date formats
    // give the same full form so that a short date also carries a time, and yes/no values come as
    // digits, which its test against "0" depends on.
    mdb_set_bind_size(handle->mdb, BindSize);
    mdb_set_date_fmt(handle->mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_shortdate_fmt(handle->mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_boolean_fmt_numbers(handle->mdb);
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<JetDatabase>(new JetDatabase(std::move(handle)));
}

std::vector<std::string> JetDatabase::tableNames() const {
    std::vector<std::string> names;
    MdbHandle* mdb = m_handle->mdb;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry && entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
            names.emplace_back(entry->object_name);
    }
    return names;
}

// `out` is cleared after the table has been opened, so a failed call leaves its old contents in
// place.
bool JetDatabase::columns(const std::string& table, std::vector<JetColumn>& out, std::string& error) const {
    TableDefPtr def = openTable(m_handle->mdb, table, error);
    if (!def)
        return false;
    out.clear();
    for (unsigned i = 0; i < def->num_cols; ++i) {
        const auto* col = static_cast<const MdbColumn*>(g_ptr_array_index(def->columns, i));
        // For text this is a byte count at first: 100 bytes in a Jet 4 file become 50 characters,
        // while 50 bytes in a Jet 3 file stay 50.
        int size = col->col_size;
        // Jet 4 and later store text as UTF-16, Jet 3 in one byte per character.
        if (col->col_type == MDB_TEXT && m_handle->mdb->f->jet_version != MDB_VER_JET3)
            size /= 2;
        out.push_back({col->name, col->col_type, size});
    }
    return true;
}

// Binds one buffer per column, then lets each fetch overwrite them all. The vector handed to `row`
// is reused too, so the callback must copy whatever it wants to keep after returning.
bool JetDatabase::readRows(const std::string& table, const std::function<bool(const std::vector<JetValue>&)>& row,
                           std::string& error) const {
    MdbHandle* mdb = m_handle->mdb;
    TableDefPtr def = openTable(mdb, table, error);
    if (!def)
        return false;
    const unsigned count = def->num_cols;
    // Each column gets its own buffer of just over 1 MiB, so a table of 100 columns takes about
    // 100 MiB while it is read. libmdb keeps the addresses of the buffers and lengths, so neither
    // vector may be resized after binding.
    std::vector<std::unique_ptr<char[]>> buffers(count);
    std::vector<int> lengths(count, 0);
    for (unsigned i = 0; i < count; ++i) {
        buffers[i].reset(new char[BindSize + 1]);
        // libmdb numbers bound columns from 1, while the definition's array counts from 0.
        if (mdb_bind_column(def.get(), static_cast<int>(i) + 1, buffers[i].get(), &lengths[i]) < 0) {
            error = "Không đọc được một cột của bảng " + table + " trong cơ sở dữ liệu Access";
            return false;
        }
    }
    mdb_rewind_table(def.get());
    std::vector<JetValue> values(count);
    while (mdb_fetch_row(def.get())) {
        for (unsigned i = 0; i < count; ++i) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
            const char* text = buffers[i].get();
            // A negative length is raised to 0 first; cast directly, it would become a huge size.
            const auto length = static_cast<std::size_t>(std::max(lengths[i], 0));
            JetValue& value = values[i];
            // Without this reset an empty field would keep the value of the row before, since the
            // cases below assign nothing when the length is 0.
            value = std::monostate{};
            switch (col->col_type) {
            case MDB_BOOL:
                // Yes/no values keep the stored convention: -1 for yes, 0 for no.
                value = static_cast<long long>(std::strcmp(text, "0") == 0 || length == 0 ? 0 : -1);
                break;
            case MDB_BYTE:
            case MDB_INT:
            case MDB_LONGINT:
            case MDB_COMPLEX:
                if (length > 0) {
                    if (auto v = parseInteger(text, std::strlen(text)))
                        value = *v;
                    else
                        value = std::string(text);
                }
                break;
            case MDB_MONEY:
            case MDB_FLOAT:
            case MDB_DOUBLE:
            case MDB_NUMERIC:
                if (length > 0) {
                    if (auto v = parseNumber(text, std::strlen(text)))
                        value = *v;
                    else
                        value = std::string(text);
                }
                break;
            case MDB_BINARY:
                if (length > 0) {
                    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
                    value = std::vector<unsigned char>(bytes, bytes + std::min(length, BindSize));
                }
                break;
            // The data is read separately through mdb_ole_read_full, which returns the full value
            // in malloc memory; it is copied and then released with free. When nothing comes back
            // the value stays Null.
            case MDB_OLE:
                if (length > 0) {
                    std::size_t size = 0;
                    void* data = mdb_ole_read_full(mdb, col, &size);
                    if (data) {
                        const auto* bytes = static_cast<const unsigned char*>(data);
                        value = std::vector<unsigned char>(bytes, bytes + size);
                        free(data);
                    }
                }
                break;
            default: // text, memo, date, replication id and unknown kinds arrive as text
                if (length > 0)
                    value = std::string(text, ::strnlen(text, BindSize));
                break;
            }
        }
        // This message is general because the reason is known to the callback alone; a caller
        // wanting to report it must record it itself, as copyTable does.
        if (!row(values)) {
            error = "Việc đọc bảng " + table + " đã dừng";
            return false;
        }
    }
    return true;
}

} // namespace jet
