#include "shared/db/TableImage.h"

#include "shared/util/ShortCopy.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace db {

static_assert(std::endian::native == std::endian::little, "the record's bytes are written from little-endian values");

namespace {

// A varint of the file format: big-endian groups of seven bits, the high bit set on all but the last byte;
// a ninth byte, when needed, holds eight bits.
int varintLength(std::uint64_t v) {
    if (v < 0x80)
        return 1;
    if (v < 0x4000)
        return 2;
    int n = 3;
    v >>= 21;
    while (n < 9 && v > 0) {
        v >>= 7;
        ++n;
    }
    return n;
}

int putLongVarint(unsigned char* p, std::uint64_t v) {
    if (v & 0xff00000000000000ULL) {
        p[8] = static_cast<unsigned char>(v);
        v >>= 8;
        for (int i = 7; i >= 0; --i) {
            p[i] = static_cast<unsigned char>((v & 0x7f) | 0x80);
            v >>= 7;
        }
        return 9;
    }
    unsigned char buf[9];
    int n = 0;
    do {
        buf[n++] = static_cast<unsigned char>((v & 0x7f) | 0x80);
        v >>= 7;
    } while (v != 0);
    buf[0] &= 0x7f;
    for (int i = 0; i < n; ++i)
        p[i] = buf[n - 1 - i];
    return n;
}

inline int putVarint(unsigned char* p, std::uint64_t v) {
    if (v < 0x80) {
        p[0] = static_cast<unsigned char>(v);
        return 1;
    }
    if (v < 0x4000) {
        p[0] = static_cast<unsigned char>(0x80 | (v >> 7));
        p[1] = static_cast<unsigned char>(v & 0x7f);
        return 2;
    }
    if (v < 0x200000) { // the rowids of a file of whole records
        p[0] = static_cast<unsigned char>(0x80 | (v >> 14));
        p[1] = static_cast<unsigned char>(0x80 | ((v >> 7) & 0x7f));
        p[2] = static_cast<unsigned char>(v & 0x7f);
        return 3;
    }
    return putLongVarint(p, v);
}

void put2(unsigned char* p, std::size_t v) {
    p[0] = static_cast<unsigned char>(v >> 8);
    p[1] = static_cast<unsigned char>(v);
}

void put4(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

bool contains(const std::string& upper, const char* what) {
    return upper.find(what) != std::string::npos;
}

// A value as the record stores it: its serial type, its body's length and bytes (integers and reals as the
// big-endian bytes of `bits`, texts from `text`).
struct Stored {
    std::uint64_t serial;
    int length;
    std::uint64_t bits;
    const char* text;
};

std::uint64_t bitsOf(double r) {
    std::uint64_t b;
    std::memcpy(&b, &r, sizeof b);
    return b;
}

// The serial type of an integer: the fewest bytes that hold it; 0 and 1 in the type alone (schema format 4).
// An integer given to a REAL column that needs all eight bytes is stored as a real.
void storeInteger(long long i, bool realColumn, Stored& s) {
    const std::uint64_t u = i < 0 ? ~static_cast<std::uint64_t>(i) : static_cast<std::uint64_t>(i);
    s.bits = static_cast<std::uint64_t>(i);
    if (u <= 127) {
        if (i == 0 || i == 1) {
            s.serial = 8 + static_cast<std::uint64_t>(i);
            s.length = 0;
        } else {
            s.serial = 1;
            s.length = 1;
        }
    } else if (u <= 32767) {
        s.serial = 2, s.length = 2;
    } else if (u <= 8388607) {
        s.serial = 3, s.length = 3;
    } else if (u <= 2147483647) {
        s.serial = 4, s.length = 4;
    } else if (u <= 140737488355327ULL) {
        s.serial = 5, s.length = 6;
    } else if (realColumn) {
        s.serial = 7, s.length = 8, s.bits = bitsOf(static_cast<double>(i));
    } else {
        s.serial = 6, s.length = 8;
    }
}

// `v` given to a column of affinity `a`, as an INSERT stores it; false where this encoding does not follow
// (a text given to a numeric column, a number given to a text column: SQLite converts those). Inlined into
// the encoders' loops over the values (a call each was a fifth of the member-force report's encoding).
[[gnu::always_inline]] inline bool store(Affinity a, const RecordValue& v, Stored& s) {
    switch (v.kind) {
    case RecordValue::Null: s.serial = 0, s.length = 0, s.bits = 0; return true;
    case RecordValue::Integer:
        if (a == Affinity::Text)
            return false;
        storeInteger(v.integer, a == Affinity::Real, s);
        return true;
    case RecordValue::Real: {
        const double r = v.real;
        if (std::isnan(r)) { // a NaN given to SQLite is a NULL
            s.serial = 0, s.length = 0, s.bits = 0;
            return true;
        }
        if (a == Affinity::Text)
            return false;
        // A numeric column keeps a real with no fraction as an integer, when it lies strictly between the
        // smallest and the largest 64-bit integer.
        if (a != Affinity::Blob && r > -9223372036854775808.0 && r < 9223372036854775808.0) {
            const long long ix = static_cast<long long>(r);
            if (static_cast<double>(ix) == r) {
                storeInteger(ix, a == Affinity::Real, s);
                return true;
            }
        }
        s.serial = 7, s.length = 8, s.bits = bitsOf(r);
        return true;
    }
    case RecordValue::Text:
        if (a != Affinity::Text && a != Affinity::Blob)
            return false;
        if (v.text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            return false;
        s.serial = 2 * static_cast<std::uint64_t>(v.text.size()) + 13;
        s.length = static_cast<int>(v.text.size());
        s.text = v.text.data();
        return true;
    }
    return false;
}

constexpr std::size_t kMaxColumns = 64;

// Writes the serial types of `stored[0..n)` from `h` and their bodies from `b` (a number's low `length`
// bytes, most significant first, written eight at a time: the room must leave eight bytes beyond the last
// body); returns the end of the bodies.
unsigned char* putStored(const Stored* stored, std::size_t n, unsigned char* h, unsigned char* b) {
    for (std::size_t k = 0; k < n; ++k) {
        const Stored& s = stored[k];
        h += putVarint(h, s.serial);
        if (s.serial >= 12) {
            kp::copyShort(b, s.text, static_cast<std::size_t>(s.length));
        } else if (s.length > 0) {
            const std::uint64_t big = __builtin_bswap64(s.bits << (64 - 8 * s.length));
            std::memcpy(b, &big, 8);
        }
        b += s.length;
    }
    return b;
}

} // namespace

Affinity affinityOf(std::string_view declaredType) {
    std::string t(declaredType);
    for (char& c : t)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (contains(t, "INT"))
        return Affinity::Integer;
    if (contains(t, "CHAR") || contains(t, "CLOB") || contains(t, "TEXT"))
        return Affinity::Text;
    if (contains(t, "BLOB") || t.find_first_not_of(" \t\r\n") == std::string::npos)
        return Affinity::Blob;
    if (contains(t, "REAL") || contains(t, "FLOA") || contains(t, "DOUB"))
        return Affinity::Real;
    return Affinity::Numeric;
}

bool RecordLayout::encode(const RecordValue* values, std::string& out) const {
    const std::size_t n = m_columns.size();
    if (n == 0 || n > kMaxColumns)
        return false;
    Stored stored[kMaxColumns]; // the first n set below
    std::size_t header = 0, body = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const Column& c = m_columns[k];
        const RecordValue& v = c.source >= 0 ? values[c.source] : c.fallback;
        if (!store(c.affinity, v, stored[k]))
            return false;
        header += static_cast<std::size_t>(varintLength(stored[k].serial));
        body += static_cast<std::size_t>(stored[k].length);
    }
    // The header's size counts its own varint.
    if (header <= 126) {
        header += 1;
    } else {
        const int sizeVarint = varintLength(header);
        header += static_cast<std::size_t>(sizeVarint);
        if (sizeVarint < varintLength(header))
            ++header;
    }
    // Written into a buffer with eight bytes to spare (each number is stored as eight bytes of which the
    // next value overwrites those beyond its length), then appended.
    const std::size_t total = header + body;
    unsigned char local[1024];
    std::string large;
    unsigned char* record = local;
    if (total + 8 > sizeof local) {
        large.resize(total + 8);
        record = reinterpret_cast<unsigned char*>(large.data());
    }
    const int headerSize = putVarint(record, header);
    putStored(stored, n, record + headerSize, record + header);
    out.append(reinterpret_cast<const char*>(record), total);
    return true;
}

RunEncoder::RunEncoder(const RecordLayout& layout, std::size_t split) : m_layout(layout), m_split(split) {
    const std::size_t n = layout.columns();
    if (n == 0 || n > kMaxColumns)
        return;
    while (m_lead < n && layout.column(m_lead).source < static_cast<int>(split))
        ++m_lead;
    for (std::size_t k = m_lead; k < n; ++k)
        if (layout.column(k).source < static_cast<int>(split))
            return; // a run's column after a row's own
    // The header: its size, a type of one byte for each of the row's own columns (none is a text) and the
    // run's types, which must leave it under 128 bytes.
    m_usable = n - m_lead + 1 < 128;
}

bool RunEncoder::start(const RecordValue* values) {
    if (!m_usable)
        return false;
    Stored stored[kMaxColumns];
    std::size_t types = 0, body = 0;
    for (std::size_t k = 0; k < m_lead; ++k) {
        const RecordLayout::Column& c = m_layout.column(k);
        const RecordValue& v = c.source >= 0 ? values[c.source] : c.fallback;
        if (!store(c.affinity, v, stored[k]))
            return false;
        types += static_cast<std::size_t>(varintLength(stored[k].serial));
        body += static_cast<std::size_t>(stored[k].length);
    }
    const std::size_t own = m_layout.columns() - m_lead;
    if (1 + types + own > 127)
        return false;
    m_leadTypes.resize(types + 8);
    m_leadBody.resize(body + 8);
    putStored(stored, m_lead, reinterpret_cast<unsigned char*>(m_leadTypes.data()),
              reinterpret_cast<unsigned char*>(m_leadBody.data()));
    m_leadTypes.resize(types);
    m_leadBody.resize(body);
    // The header's size, the types, the bodies (eight bytes a row's value), and eight to spare.
    m_room = 1 + types + own + body + 8 * own + 8;
    return true;
}

std::size_t RunEncoder::encode(const RecordValue* values, unsigned char* out) const {
    const std::size_t n = m_layout.columns();
    const std::size_t header = 1 + m_leadTypes.size() + (n - m_lead);
    unsigned char* h = out;
    *h++ = static_cast<unsigned char>(header);
    std::memcpy(h, m_leadTypes.data(), m_leadTypes.size());
    h += m_leadTypes.size();
    unsigned char* b = out + header;
    std::memcpy(b, m_leadBody.data(), m_leadBody.size());
    b += m_leadBody.size();
    for (std::size_t k = m_lead; k < n; ++k) {
        const RecordLayout::Column& c = m_layout.column(k);
        Stored s;
        if (!store(c.affinity, values[c.source], s) || s.serial >= 12)
            return 0;
        *h++ = static_cast<unsigned char>(s.serial);
        if (s.length > 0) {
            // The low `length` bytes, most significant first; the next value overwrites those beyond.
            const std::uint64_t big = __builtin_bswap64(s.bits << (64 - 8 * s.length));
            std::memcpy(b, &big, 8);
            b += s.length;
        }
    }
    return static_cast<std::size_t>(b - out);
}

TableImage::TableImage(std::size_t pageSize, std::string table, std::string createSql)
    : m_pageSize(pageSize), m_maxLocal(pageSize - 35), m_table(std::move(table)), m_createSql(std::move(createSql)) {
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        throw std::invalid_argument("TableImage: page size " + std::to_string(pageSize));
}

void TableImage::start() {
    m_file.clear();
    m_pages = 0;
    m_leaves.clear();
    m_leaf = 0;
    m_rows = 0;
    newPage(); // 1: the schema
    newPage(); // 2: the table's root
    m_finished = false;
}

std::uint32_t TableImage::newPage() {
    const std::size_t size = m_file.size();
    if (size + m_pageSize > m_file.capacity()) {
        // Grown here, twice as large, its bytes copied at once: the vector's own growth constructs each byte
        // in the new storage through the allocator, one at a time (some 30 ms of the combination step's
        // thread on the 60-storey building, whose images grow to about 20 MB).
        ImageBytes larger;
        larger.reserve(std::max(2 * m_file.capacity(), size + m_pageSize));
        larger.resize(size); // not cleared
        if (size > 0)
            std::memcpy(larger.data(), m_file.data(), size);
        m_file.swap(larger);
    }
    m_file.resize(size + m_pageSize); // not cleared: each page is written whole
    return ++m_pages;
}

void TableImage::reuseStorage(ImageBytes& file) {
    if (!m_finished || file.capacity() <= m_file.capacity())
        return;
    file.clear();
    m_file.clear();
    m_file.swap(file);
}

void TableImage::closeLeaf() {
    if (!m_leaf)
        return;
    unsigned char* p = page(m_leaf);
    p[0] = 0x0d; // a leaf page of a table
    p[1] = p[2] = 0; // no free block
    put2(p + 3, m_leafCells);
    put2(p + 5, m_leafContent == 65536 ? 0 : m_leafContent);
    p[7] = 0; // no fragmented bytes
    const std::size_t pointersEnd = 8 + 2 * m_leafCells;
    std::memset(p + pointersEnd, 0, m_leafContent - pointersEnd); // the unused space
    m_leaves.push_back({m_leaf, static_cast<std::int64_t>(m_rows)});
    m_leaf = 0;
}

bool TableImage::add(std::string_view record) {
    if (record.size() > m_maxLocal)
        return false;
    if (m_finished)
        start();
    const std::uint64_t rowid = m_rows + 1;
    const std::size_t cell = static_cast<std::size_t>(varintLength(record.size())) +
                             static_cast<std::size_t>(varintLength(rowid)) + record.size();
    if (m_leaf && 8 + 2 * (m_leafCells + 1) + cell > m_leafContent)
        closeLeaf();
    if (!m_leaf) {
        m_leaf = newPage();
        m_leafCells = 0;
        m_leafContent = m_pageSize;
    }
    unsigned char* p = page(m_leaf);
    m_leafContent -= cell;
    unsigned char* c = p + m_leafContent;
    c += putVarint(c, record.size());
    c += putVarint(c, rowid);
    std::memcpy(c, record.data(), record.size());
    put2(p + 8 + 2 * m_leafCells, m_leafContent);
    ++m_leafCells;
    ++m_rows;
    return true;
}

void TableImage::writeInterior(std::uint32_t number, const Child* children, std::size_t count) {
    unsigned char* p = page(number);
    std::memset(p, 0, m_pageSize);
    p[0] = 0x05; // an interior page of a table
    std::size_t content = m_pageSize;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        unsigned char cell[13];
        put4(cell, children[i].page);
        const std::size_t size = 4 + static_cast<std::size_t>(putVarint(cell + 4, static_cast<std::uint64_t>(children[i].lastRowid)));
        content -= size;
        std::memcpy(p + content, cell, size);
        put2(p + 12 + 2 * i, content);
    }
    put2(p + 3, count - 1);
    put2(p + 5, content == 65536 ? 0 : content);
    put4(p + 8, children[count - 1].page);
}

void TableImage::writeSchemaPage() {
    // The schema table's one row: ('table', name, name, 2, sql).
    std::string record;
    RecordValue v[5];
    v[0].kind = v[1].kind = v[2].kind = v[4].kind = RecordValue::Text;
    v[0].text = "table";
    v[1].text = v[2].text = m_table;
    v[3].kind = RecordValue::Integer;
    v[3].integer = 2;
    v[4].text = m_createSql;
    std::vector<RecordLayout::Column> columns(5);
    for (int k = 0; k < 5; ++k)
        columns[static_cast<std::size_t>(k)].source = k;
    if (!RecordLayout(std::move(columns)).encode(v, record))
        throw std::logic_error("TableImage: schema record");
    const std::size_t cell = static_cast<std::size_t>(varintLength(record.size())) + 1 + record.size();
    if (100 + 8 + 2 + cell > m_pageSize || record.size() > m_maxLocal)
        throw std::length_error("TableImage: the table's CREATE statement does not fit in a page");

    unsigned char* p = page(1);
    std::memset(p, 0, m_pageSize);
    std::memcpy(p, "SQLite format 3", 16);
    put2(p + 16, m_pageSize == 65536 ? 1 : m_pageSize);
    p[18] = 1;  // written and read without a write-ahead log
    p[19] = 1;
    p[20] = 0;  // no reserved bytes at the end of a page
    p[21] = 64; // the payload fractions the format fixes
    p[22] = 32;
    p[23] = 32;
    put4(p + 24, 1);        // change counter
    put4(p + 28, m_pages);  // pages in the file
    put4(p + 40, 1);        // schema cookie
    put4(p + 44, 4);        // schema format
    put4(p + 56, 1);        // UTF-8
    put4(p + 92, 1);        // the page count above is valid for change 1
    put4(p + 96, 3000000);  // the library version that wrote the file (any)

    unsigned char* h = p + 100;
    h[0] = 0x0d;
    const std::size_t content = m_pageSize - cell;
    put2(h + 3, 1);
    put2(h + 5, content);
    put2(h + 8, content);
    unsigned char* c = p + content;
    c += putVarint(c, record.size());
    c += putVarint(c, 1);
    std::memcpy(c, record.data(), record.size());
}

void TableImage::finishInto(ImageBytes& file) {
    if (m_finished || m_rows == 0)
        throw std::logic_error("TableImage: nothing to finish");
    closeLeaf();
    if (m_leaves.size() == 1) {
        // The one leaf is the root: moved into page 2, the last page dropped.
        std::memcpy(page(2), page(m_leaves[0].page), m_pageSize);
        m_file.resize(m_file.size() - m_pageSize);
        --m_pages;
    } else {
        // Interior levels from the leaves up, each page over an equal share of the level below (every
        // leaf at the same depth), until one page's worth is left for the root.
        const std::size_t perPage = (m_pageSize - 12) / (2 + 4 + 9) + 1;
        std::vector<Child> level = std::move(m_leaves);
        std::vector<Child> above;
        while (level.size() > perPage) {
            const std::size_t pages = (level.size() + perPage - 1) / perPage;
            above.clear();
            std::size_t at = 0;
            for (std::size_t k = 0; k < pages; ++k) {
                const std::size_t count = level.size() / pages + (k < level.size() % pages ? 1 : 0);
                const std::uint32_t number = newPage();
                writeInterior(number, level.data() + at, count);
                above.push_back({number, level[at + count - 1].lastRowid});
                at += count;
            }
            level.swap(above);
        }
        writeInterior(2, level.data(), level.size());
        m_leaves = std::move(level);
        m_leaves.clear();
    }
    writeSchemaPage();
    m_finished = true;
    std::swap(m_file, file);
    m_file.clear();
}

} // namespace db
