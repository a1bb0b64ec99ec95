#include "WorkbookQueryRowsStored.h"

#include "shared/db/TableImage.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace kp::design {

namespace {

std::uint32_t be16(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 8) | p[1];
}

std::uint32_t be32(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

// A varint of the format (one to nine bytes, big-endian, seven bits a byte but the ninth's eight) at `p`,
// which it passes; false when it runs past `end`. Most are one byte (a record's serial types, small sizes),
// read here before the loop.
inline bool varint(const unsigned char*& p, const unsigned char* end, std::uint64_t& v) {
    if (p < end && *p < 0x80) {
        v = *p++;
        return true;
    }
    v = 0;
    for (int i = 0; i < 8; ++i) {
        if (p >= end)
            return false;
        const unsigned char b = *p++;
        v = (v << 7) | (b & 0x7f);
        if (!(b & 0x80))
            return true;
    }
    if (p >= end)
        return false;
    v = (v << 8) | *p++;
    return true;
}

// The eight bytes at `p` as a big-endian number (one load, not a byte at a time: a record's reals and most of
// its integers are read so).
inline std::uint64_t bigEndian64(const unsigned char* p) {
    std::uint64_t u;
    std::memcpy(&u, p, sizeof u);
    return __builtin_bswap64(u);
}

// The `length` (1, 2, 3, 4, 6 or 8) bytes at `p` as a big-endian two's-complement integer.
inline long long bigEndianSigned(const unsigned char* p, std::size_t length) {
    switch (length) {
    case 1:
        return static_cast<std::int8_t>(p[0]);
    case 2:
        return static_cast<std::int16_t>(static_cast<std::uint16_t>((p[0] << 8) | p[1]));
    case 4: {
        std::uint32_t w;
        std::memcpy(&w, p, sizeof w);
        return static_cast<std::int32_t>(__builtin_bswap32(w));
    }
    case 8:
        return static_cast<long long>(bigEndian64(p));
    default: {
        std::uint64_t u = 0;
        for (std::size_t i = 0; i < length; ++i)
            u = (u << 8) | p[i];
        // Sign-extended from the value's top bit.
        const unsigned shift = static_cast<unsigned>(64 - 8 * length);
        return static_cast<long long>(u << shift) >> shift;
    }
    }
}

// A query's rows read quietly: false when it cannot be prepared or run.
template <class Row> bool eachRow(sqlite3* db, const std::string& sql, const std::string& param, Row&& row) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK || !st) {
        sqlite3_finalize(st);
        return false;
    }
    if (!param.empty())
        sqlite3_bind_text(st, 1, param.c_str(), static_cast<int>(param.size()), SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        row(st);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

std::string textOf(sqlite3_stmt* st, int column) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

// Reads `size` bytes at `offset` through the connection's own handle of the file (SQLite's reading: no
// descriptor of our own is opened on the file, whose closing would give up the locks SQLite holds on it for
// the whole process); false when they cannot all be read.
bool readAll(sqlite3_file* file, unsigned char* out, std::size_t size, sqlite3_int64 offset) {
    return size <= static_cast<std::size_t>(std::numeric_limits<int>::max()) &&
           file->pMethods->xRead(file, out, static_cast<int>(size), offset) == SQLITE_OK;
}

// Pages read at once: 64 KB of pages of 4 KB.
constexpr std::uint32_t kRunPages = 16;
constexpr unsigned char kLeafTable = 0x0d;
constexpr unsigned char kInteriorTable = 0x05;
constexpr int kMaxDepth = 40;

} // namespace

std::unique_ptr<StoredRows> StoredRows::open(sqlite3* db, const std::string& table, long long first, long long end,
                                             int columns) {
    const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
    if (!file || !*file || columns <= 0)
        return nullptr;
    std::string journal;
    if (!eachRow(db, "PRAGMA main.journal_mode", {}, [&](sqlite3_stmt* st) { journal = textOf(st, 0); }) ||
        journal == "wal" || journal == "WAL")
        return nullptr; // pages newer than the file's may stand in its log
    long long root = 0;
    int tables = 0;
    if (!eachRow(db, "SELECT rootpage FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", table,
                 [&](sqlite3_stmt* st) {
                     root = sqlite3_column_int64(st, 0);
                     ++tables;
                 }) ||
        tables != 1 || root < 1)
        return nullptr;
    std::unique_ptr<StoredRows> rows(new StoredRows);
    bool plain = true;
    if (!eachRow(db, "SELECT type, pk, hidden FROM pragma_table_xinfo(?, 'main') ORDER BY cid", table,
                 [&](sqlite3_stmt* st) {
                     if (sqlite3_column_int64(st, 1) != 0 || sqlite3_column_int64(st, 2) != 0)
                         plain = false; // a key may stand for the rowid; a hidden column is not in the record
                     rows->m_real.push_back(db::affinityOf(textOf(st, 0)) == db::Affinity::Real);
                 }) ||
        !plain || rows->m_real.size() != static_cast<std::size_t>(columns))
        return nullptr;

    // The file as the connection has it open (its reads see what SQLite's own reads see).
    sqlite3_file* handle = nullptr;
    sqlite3_int64 fileSize = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &handle) != SQLITE_OK || !handle ||
        !handle->pMethods || handle->pMethods->xFileSize(handle, &fileSize) != SQLITE_OK || fileSize < 100)
        return nullptr;
    rows->m_file = handle;
    unsigned char h[100];
    if (!readAll(handle, h, sizeof h, 0))
        return nullptr;

    // The file's header: its format, page size, reserved bytes, encoding and page count.
    const std::uint32_t size = be16(h + 16);
    const std::size_t pageSize = size == 1 ? 65536 : size;
    if (std::memcmp(h, "SQLite format 3", 16) != 0 || pageSize < 512 || pageSize > 65536 ||
        (pageSize & (pageSize - 1)) != 0 || h[18] != 1 || h[19] != 1 || be32(h + 56) != 1 || pageSize - h[20] < 480)
        return nullptr;
    rows->m_pageSize = pageSize;
    rows->m_usable = pageSize - h[20];
    std::size_t pages = static_cast<std::size_t>(fileSize) / pageSize;
    if (be32(h + 24) == be32(h + 92) && be32(h + 28) != 0)
        pages = std::min<std::size_t>(pages, be32(h + 28));
    rows->m_pages = static_cast<std::uint32_t>(std::min<std::size_t>(pages, 0xffffffffu));
    rows->m_run.resize(kRunPages * pageSize);
    rows->m_interior.resize(kMaxDepth);
    rows->m_end = end;
    rows->m_values.resize(static_cast<std::size_t>(columns));
    if (root > rows->m_pages || !rows->descend(static_cast<std::uint32_t>(root), first))
        return nullptr;
    return rows;
}

StoredRows::~StoredRows() = default;

const unsigned char* StoredRows::page(std::uint32_t number, std::size_t& header) {
    if (number < 1 || number > m_pages)
        return nullptr;
    header = number == 1 ? 100 : 0;
    if (number < m_runFirst || number - m_runFirst >= m_runPages) {
        // The run of pages from this one on.
        const std::uint32_t count = std::min<std::uint32_t>(kRunPages, m_pages - number + 1);
        m_runFirst = number;
        m_runPages = 0;
        if (!readAll(m_file, m_run.data(), count * m_pageSize,
                     static_cast<sqlite3_int64>(number - 1) * static_cast<sqlite3_int64>(m_pageSize)))
            return nullptr;
        m_runPages = count;
    }
    return m_run.data() + static_cast<std::size_t>(number - m_runFirst) * m_pageSize;
}

bool StoredRows::frame(std::uint32_t number, std::size_t depth, Frame& f) {
    if (depth >= static_cast<std::size_t>(kMaxDepth))
        return false;
    f.page = page(number, f.header);
    if (!f.page)
        return false;
    const unsigned char type = f.page[f.header];
    f.leaf = type == kLeafTable;
    if (!f.leaf && type != kInteriorTable)
        return false;
    f.cells = static_cast<int>(be16(f.page + f.header + 3));
    f.at = 0;
    if (f.header + (f.leaf ? 8 : 12) + 2 * static_cast<std::size_t>(f.cells) > m_usable)
        return false;
    if (!f.leaf) {
        std::vector<unsigned char>& copy = m_interior[depth];
        copy.assign(f.page, f.page + m_pageSize);
        f.page = copy.data();
    }
    return true;
}

bool StoredRows::descend(std::uint32_t number, long long key) {
    m_path.clear();
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        Frame f;
        if (!frame(number, static_cast<std::size_t>(depth), f))
            return false;
        const unsigned char* hdr = f.page + f.header;
        const std::size_t pointers = f.header + (f.leaf ? 8 : 12);
        const unsigned char* end = f.page + m_usable;
        // The first cell whose key (interior: the largest rowid of its child; leaf: its rowid) is >= `key`.
        int lo = 0, hi = f.cells;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            const std::size_t at = be16(f.page + pointers + 2 * static_cast<std::size_t>(mid));
            if (at >= m_usable)
                return false;
            const unsigned char* c = f.page + at;
            std::uint64_t v = 0;
            if (!f.leaf)
                c += 4;
            else if (!varint(c, end, v)) // the payload's size
                return false;
            if (!varint(c, end, v))
                return false;
            if (static_cast<long long>(v) < key)
                lo = mid + 1;
            else
                hi = mid;
        }
        f.at = lo;
        m_path.push_back(f);
        if (f.leaf)
            return true;
        if (lo < f.cells) {
            const std::size_t at = be16(f.page + pointers + 2 * static_cast<std::size_t>(lo));
            if (at + 4 > m_usable)
                return false;
            number = be32(f.page + at);
        } else {
            number = be32(hdr + 8);
        }
    }
    return false;
}

bool StoredRows::next() {
    if (m_done || m_failed)
        return false;
    if (m_started && !m_path.empty())
        ++m_path.back().at;
    m_started = true;
    while (!m_path.empty()) {
        Frame& f = m_path.back();
        const std::size_t pointers = f.header + (f.leaf ? 8 : 12);
        if (f.leaf) {
            if (f.at < f.cells) {
                const std::size_t at = be16(f.page + pointers + 2 * static_cast<std::size_t>(f.at));
                if (at >= m_usable)
                    return fail();
                const unsigned char* cell = f.page + at;
                const unsigned char* end = f.page + m_usable;
                std::uint64_t payload = 0, rowid = 0;
                if (!varint(cell, end, payload) || !varint(cell, end, rowid))
                    return fail();
                m_rowid = static_cast<long long>(rowid);
                if (m_rowid >= m_end)
                    break;
                if (!decode(cell, payload, end))
                    return fail();
                return true;
            }
        } else if (f.at <= f.cells) {
            // Into the child at `at` (the right-most pointer past the cells), from its first cell.
            std::uint32_t child;
            if (f.at < f.cells) {
                const std::size_t at = be16(f.page + pointers + 2 * static_cast<std::size_t>(f.at));
                if (at + 4 > m_usable)
                    return fail();
                child = be32(f.page + at);
            } else {
                child = be32(f.page + f.header + 8);
            }
            Frame c;
            if (!frame(child, m_path.size(), c))
                return fail();
            m_path.push_back(c);
            continue;
        }
        // This page is read: on to the next child of the one above.
        m_path.pop_back();
        if (!m_path.empty())
            ++m_path.back().at;
    }
    m_done = true;
    return false;
}

bool StoredRows::decode(const unsigned char* p, std::uint64_t payload, const unsigned char* pageEnd) {
    // A payload past the page's local room spills to overflow pages, which are not read here.
    if (payload > m_usable - 35 || payload > static_cast<std::uint64_t>(pageEnd - p))
        return false;
    const unsigned char* record = p;
    const unsigned char* end = p + payload;
    std::uint64_t headerSize = 0;
    if (!varint(p, end, headerSize) || headerSize > payload)
        return false;
    const unsigned char* types = p;
    const unsigned char* typesEnd = record + headerSize;
    const unsigned char* body = typesEnd;
    std::size_t k = 0;
    for (; types < typesEnd; ++k) {
        std::uint64_t serial = 0;
        if (k >= m_values.size() || !varint(types, typesEnd, serial))
            return false;
        Value& v = m_values[k];
        std::size_t length = 0;
        switch (serial) {
        case 0:
            v.type = SQLITE_NULL;
            break;
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6: {
            static constexpr std::size_t widths[] = {0, 1, 2, 3, 4, 6, 8};
            length = widths[serial];
            if (static_cast<std::size_t>(end - body) < length)
                return false;
            v.type = SQLITE_INTEGER;
            v.integer = bigEndianSigned(body, length);
            break;
        }
        case 7: {
            length = 8;
            if (static_cast<std::size_t>(end - body) < length)
                return false;
            const std::uint64_t u = bigEndian64(body);
            double d;
            std::memcpy(&d, &u, sizeof d);
            v.type = std::isnan(d) ? SQLITE_NULL : SQLITE_FLOAT; // as SQLite reads a stored NaN
            v.real = d;
            break;
        }
        case 8:
        case 9:
            v.type = SQLITE_INTEGER;
            v.integer = static_cast<long long>(serial - 8);
            break;
        case 10:
        case 11:
            return false;
        default:
            length = static_cast<std::size_t>((serial - 12) / 2);
            if (static_cast<std::size_t>(end - body) < length)
                return false;
            v.type = serial % 2 ? SQLITE_TEXT : SQLITE_BLOB;
            v.bytes = reinterpret_cast<const char*>(body);
            v.size = static_cast<int>(length);
            break;
        }
        if (v.type == SQLITE_INTEGER && m_real[k]) {
            v.type = SQLITE_FLOAT; // a whole number stored in a REAL column is given back as a real
            v.real = static_cast<double>(v.integer);
        }
        body += length;
    }
    return k == m_values.size() && body == end;
}

} // namespace kp::design
