// Records encoded for a table must be byte for byte the records SQLite's own INSERT stores (read back from
// the page of a one-row table), and an image of many rows must be a database SQLite opens, checks and
// reads back row by row.
#include "shared/db/TableImage.h"
#include "TempFolder.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include <stdlib.h>

namespace db {
namespace {

class TableImageTest : public ::testing::Test {
protected:
    TempFolder folder;
    const std::filesystem::path dir = folder.path();
};

using Given = std::variant<std::monostate, long long, double, std::string>;

int readVarint(const unsigned char* p, std::uint64_t& v) {
    v = 0;
    for (int i = 0; i < 8; ++i) {
        v = (v << 7) | (p[i] & 0x7f);
        if (!(p[i] & 0x80))
            return i + 1;
    }
    v = (v << 8) | p[8];
    return 9;
}

// The record SQLite stores for `value` given to column c of "CREATE TABLE t (<columns>)" (the other
// columns left to their defaults): the payload of the one cell of the table's root page, read from the
// database's bytes.
std::string sqliteRecord(const std::string& columns, const Given& value) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, ("CREATE TABLE t (" + columns + ")").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "INSERT INTO t (c) VALUES (?)", -1, &st, nullptr), SQLITE_OK);
    if (const auto* i = std::get_if<long long>(&value))
        sqlite3_bind_int64(st, 1, *i);
    else if (const auto* r = std::get_if<double>(&value))
        sqlite3_bind_double(st, 1, *r);
    else if (const auto* t = std::get_if<std::string>(&value))
        sqlite3_bind_text(st, 1, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
    sqlite3_close(db);
    std::string record;
    if (!bytes)
        return record;
    const std::size_t pageSize = static_cast<std::size_t>(bytes[16] << 8 | bytes[17]);
    const unsigned char* page = bytes + pageSize; // page 2
    EXPECT_EQ(page[0], 0x0d);
    const std::size_t cell = static_cast<std::size_t>(page[8] << 8 | page[9]);
    std::uint64_t payload = 0, rowid = 0;
    const unsigned char* p = page + cell;
    p += readVarint(p, payload);
    p += readVarint(p, rowid);
    record.assign(reinterpret_cast<const char*>(p), payload);
    sqlite3_free(bytes);
    return record;
}

TEST_F(TableImageTest, RecordsAreTheBytesSQLiteStores) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Given> values = {
        std::monostate{}, 0LL, 1LL, -1LL, 2LL, 127LL, 128LL, -128LL, -129LL, 32767LL, 32768LL, -32769LL,
        8388607LL, 8388608LL, 2147483647LL, 2147483648LL, -2147483649LL, 140737488355327LL, 140737488355328LL,
        -140737488355329LL, std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min(), 0.0, -0.0,
        1.0, -3.0, 2.5, 1e-310, 1e300, -1e300, inf, -inf, std::nan(""), 140737488355328.0, 9007199254740993.0,
        9223372036854775808.0, -9223372036854775808.0, 9223372036854774784.0, -9223372036854774784.0, 0.1,
        std::string(), std::string("a"), std::string("Tổ hợp nội lực"), std::string(57, 'x'), std::string(58, 'y'),
        std::string(3000, 'z')};
    const char* types[] = {"INTEGER", "SMALLINT", "TEXT(255)", "SINGLE", "BOOLEAN", "DOUBLE", "REAL", "FLOAT", "",
                           "BLOB", "NUMERIC", "BYTE"};
    int encoded = 0, refused = 0;
    for (const char* type : types) {
        for (const bool withDefault : {false, true}) {
            const std::string columns = std::string(withDefault ? "x BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT -1, " : "") +
                                        "c " + type;
            std::vector<RecordLayout::Column> layoutColumns;
            if (withDefault) {
                RecordLayout::Column x;
                x.affinity = affinityOf("BOOLEAN");
                x.fallback.kind = RecordValue::Integer;
                x.fallback.integer = -1;
                layoutColumns.push_back(x);
            }
            RecordLayout::Column c;
            c.affinity = affinityOf(type);
            c.source = 0;
            layoutColumns.push_back(c);
            const RecordLayout layout(layoutColumns);
            for (std::size_t k = 0; k < values.size(); ++k) {
                SCOPED_TRACE(std::string(type) + " value " + std::to_string(k) + (withDefault ? " with default" : ""));
                RecordValue v;
                if (const auto* i = std::get_if<long long>(&values[k]))
                    v.kind = RecordValue::Integer, v.integer = *i;
                else if (const auto* r = std::get_if<double>(&values[k]))
                    v.kind = RecordValue::Real, v.real = *r;
                else if (const auto* t = std::get_if<std::string>(&values[k]))
                    v.kind = RecordValue::Text, v.text = *t;
                std::string record = "kept";
                if (layout.encode(&v, record)) {
                    ++encoded;
                    ASSERT_EQ(record.substr(0, 4), "kept");
                    EXPECT_EQ(record.substr(4), sqliteRecord(columns, values[k]));
                } else {
                    ++refused;
                    EXPECT_EQ(record, "kept");
                    // Refused only where SQLite converts the value: a number for a text column, a text for
                    // a numeric one.
                    const bool text = std::holds_alternative<std::string>(values[k]);
                    const bool number = std::holds_alternative<long long>(values[k]) ||
                                        (std::holds_alternative<double>(values[k]) && !std::isnan(std::get<double>(values[k])));
                    const Affinity a = affinityOf(type);
                    EXPECT_TRUE((number && a == Affinity::Text) || (text && a != Affinity::Text && a != Affinity::Blob));
                }
            }
        }
    }
    EXPECT_GT(encoded, 700);
    EXPECT_GT(refused, 100);
}

// Rows encoded a run at a time (the values before the split shared by the run) are byte for byte the records
// the whole layout encodes of the same values, with the same refusals; layouts that put a row's own column
// before a run's one are not taken.
TEST_F(TableImageTest, RunsEncodeTheRecordsOfTheirRows) {
    const auto column = [](Affinity a, int source, long long fallback = 0, bool nullDefault = true) {
        RecordLayout::Column c;
        c.affinity = a;
        c.source = source;
        if (source < 0 && !nullDefault)
            c.fallback.kind = RecordValue::Integer, c.fallback.integer = fallback;
        return c;
    };
    struct Layout {
        const char* what;
        std::vector<RecordLayout::Column> columns;
        bool usable;
    };
    const std::vector<Layout> layouts = {
        {"the member-force report's",
         {column(Affinity::Integer, 0), column(Affinity::Text, 1), column(Affinity::Text, -1), column(Affinity::Text, 2),
          column(Affinity::Numeric, 3), column(Affinity::Numeric, 4), column(Affinity::Numeric, 5)},
         true},
        {"integer default and real and blob columns",
         {column(Affinity::Text, 2), column(Affinity::Numeric, -1, -1, false), column(Affinity::Integer, 0),
          column(Affinity::Blob, 1), column(Affinity::Real, 4), column(Affinity::Integer, 3), column(Affinity::Blob, 5)},
         true},
        {"no run columns", {column(Affinity::Real, 3), column(Affinity::Numeric, 4)}, true},
        {"a row's column first", {column(Affinity::Numeric, 3), column(Affinity::Integer, 0)}, false},
        {"a default after a row's column", {column(Affinity::Integer, 0), column(Affinity::Real, 3), column(Affinity::Integer, -1)},
         false},
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The runs' values (the last two refused by the first layout: a text for its integer column, a number
    // for a text column).
    const std::vector<std::array<Given, 3>> shared = {
        {1LL, std::string("F1"), std::string("TT")},
        {0LL, std::monostate{}, std::string()},
        {-129LL, std::string("Tổ hợp"), std::string("GX")},
        {2147483648LL, std::string(200, 'x'), std::string("TT")},
        {2.5, std::string(), std::monostate{}},
        {-0.0, std::string("7"), std::string("HT")},
        {1e300, std::monostate{}, std::string("W")},
        {std::nan(""), std::string("a"), std::string("b")},
        {std::string("1"), std::string("a"), std::string("b")},
        {3LL, 42LL, std::string("c")}};
    const std::vector<Given> own = {std::monostate{}, 0LL, 1LL, -1LL, 127LL, -32769LL, 8388608LL, 140737488355328LL,
                                    std::numeric_limits<long long>::min(), 0.0, -0.0, 3.0, -2.0e9, 0.1, 1.65f * 2,
                                    1e-310, inf, -inf, std::nan(""), 9223372036854775808.0, 9007199254740993.0,
                                    std::string("a")};
    const auto valueOf = [](const Given& g) {
        RecordValue v;
        if (const auto* i = std::get_if<long long>(&g))
            v.kind = RecordValue::Integer, v.integer = *i;
        else if (const auto* r = std::get_if<double>(&g))
            v.kind = RecordValue::Real, v.real = *r;
        else if (const auto* t = std::get_if<std::string>(&g))
            v.kind = RecordValue::Text, v.text = *t;
        return v;
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.what);
        const RecordLayout layout(l.columns);
        RunEncoder runs(layout, 3);
        ASSERT_EQ(runs.usable(), l.usable);
        if (!l.usable)
            continue;
        int encoded = 0;
        for (std::size_t a = 0; a < shared.size(); ++a) {
            RecordValue values[6];
            for (std::size_t k = 0; k < 3; ++k)
                values[k] = valueOf(shared[a][k]);
            std::string whole;
            const bool started = runs.start(values);
            for (std::size_t b = 0; b < own.size(); ++b) {
                SCOPED_TRACE("run " + std::to_string(a) + " row " + std::to_string(b));
                for (std::size_t k = 3; k < 6; ++k)
                    values[k] = valueOf(own[(b + 7 * (k - 3)) % own.size()]);
                whole.clear();
                const bool expected = layout.encode(values, whole);
                if (!started) {
                    // Refused only for a run's value the whole layout refuses too.
                    RecordValue runOnly[6];
                    std::copy(values, values + 3, runOnly);
                    std::string any;
                    EXPECT_FALSE(layout.encode(runOnly, any) && expected);
                    continue;
                }
                std::vector<unsigned char> out(runs.roomNeeded());
                const std::size_t size = runs.encode(values, out.data());
                if (size == 0) {
                    // Refused: a text among the row's own values, or one the whole layout refuses.
                    bool text = false;
                    for (std::size_t k = 3; k < 6; ++k)
                        text = text || values[k].kind == RecordValue::Text;
                    EXPECT_TRUE(text || !expected);
                    continue;
                }
                ASSERT_TRUE(expected);
                EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data()), size), whole);
                ++encoded;
            }
        }
        EXPECT_GT(encoded, 100);
    }
}

TEST_F(TableImageTest, AffinitiesFollowTheDeclaredTypes) {
    EXPECT_EQ(affinityOf("INTEGER"), Affinity::Integer);
    EXPECT_EQ(affinityOf("smallint"), Affinity::Integer);
    EXPECT_EQ(affinityOf("FLOATING POINT"), Affinity::Integer); // "INT" comes first
    EXPECT_EQ(affinityOf("TEXT(255)"), Affinity::Text);
    EXPECT_EQ(affinityOf("VARCHAR(10)"), Affinity::Text);
    EXPECT_EQ(affinityOf("CHARINT"), Affinity::Integer);
    EXPECT_EQ(affinityOf(""), Affinity::Blob);
    EXPECT_EQ(affinityOf("BLOB"), Affinity::Blob);
    EXPECT_EQ(affinityOf("DOUBLE"), Affinity::Real);
    EXPECT_EQ(affinityOf("SINGLE"), Affinity::Numeric);
    EXPECT_EQ(affinityOf("BOOLEAN"), Affinity::Numeric);
    EXPECT_EQ(affinityOf("BYTE"), Affinity::Numeric);
}

// Images of one leaf, of a few leaves under the root, and of three levels of pages (small pages), opened by
// SQLite: the check passes and the rows read back in rowid order with their values.
TEST_F(TableImageTest, ImagesAreDatabasesSQLiteReads) {
    struct Case {
        std::size_t pageSize;
        int rows;
    };
    for (const Case k : {Case{4096, 1}, Case{4096, 60}, Case{4096, 5000}, Case{512, 1}, Case{512, 20000}}) {
        SCOPED_TRACE(std::to_string(k.pageSize) + " " + std::to_string(k.rows));
        const std::string sql = "CREATE TABLE \"Bảng\" (ID INTEGER, Frame TEXT(255), P DOUBLE)";
        TableImage image(k.pageSize, "Bảng", sql);
        std::vector<RecordLayout::Column> columns(3);
        columns[0].affinity = Affinity::Integer, columns[0].source = 0;
        columns[1].affinity = Affinity::Text, columns[1].source = 1;
        columns[2].affinity = Affinity::Real, columns[2].source = 2;
        const RecordLayout layout(columns);
        std::string record;
        for (int i = 0; i < k.rows; ++i) {
            const std::string frame = "F" + std::string(static_cast<std::size_t>(i % 23), 'x');
            RecordValue v[3];
            v[0].kind = RecordValue::Integer, v[0].integer = i * 3;
            v[1].kind = RecordValue::Text, v[1].text = frame;
            v[2].kind = RecordValue::Real, v[2].real = 0.5 * i;
            record.clear();
            ASSERT_TRUE(layout.encode(v, record));
            ASSERT_TRUE(image.add(record));
        }
        EXPECT_EQ(image.rows(), static_cast<std::size_t>(k.rows));
        EXPECT_FALSE(image.add(std::string(k.pageSize, 'x'))); // longer than a page holds
        ImageBytes file;
        image.finishInto(file);
        EXPECT_TRUE(image.empty());
        EXPECT_EQ(file.size() % k.pageSize, 0u);
        const std::filesystem::path path = dir / "image.db";
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        const auto text = [&](const char* q) {
            sqlite3_stmt* st = nullptr;
            std::string out;
            EXPECT_EQ(sqlite3_prepare_v2(db, q, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
                out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
            return out;
        };
        EXPECT_EQ(text("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(text("SELECT COUNT(*) FROM \"Bảng\""), std::to_string(k.rows));
        // Rowids 1.. in order, each row's values.
        EXPECT_EQ(text("SELECT COUNT(*) FROM (SELECT rowid, ID, Frame, P, row_number() OVER (ORDER BY rowid) AS n "
                       "FROM \"Bảng\") WHERE rowid = n AND ID = 3 * (n - 1) AND P = 0.5 * (n - 1) AND "
                       "Frame = 'F' || substr('xxxxxxxxxxxxxxxxxxxxxxx', 1, (n - 1) % 23) AND typeof(P) = 'real'"),
                  std::to_string(k.rows));
        EXPECT_EQ(text("SELECT sql FROM sqlite_master"), sql);
        sqlite3_close(db);
        // The image goes on with new rows in the storage given.
        record.clear();
        RecordValue one[3];
        ASSERT_TRUE(layout.encode(one, record));
        EXPECT_TRUE(image.add(record));
        EXPECT_EQ(image.rows(), 1u);
    }
}

// An image built in storage it took over (larger storage holding other bytes, lent by reuseStorage between
// images) is the same file, byte for byte, as one built in storage of its own; storage no larger than the
// image's own, or offered while rows are being added, is left where it is.
TEST_F(TableImageTest, StorageTakenOverMakesTheSameFile) {
    const std::string sql = "CREATE TABLE t (ID INTEGER, Frame TEXT, P DOUBLE)";
    std::vector<RecordLayout::Column> columns(3);
    columns[0].affinity = Affinity::Integer, columns[0].source = 0;
    columns[1].affinity = Affinity::Text, columns[1].source = 1;
    columns[2].affinity = Affinity::Real, columns[2].source = 2;
    const RecordLayout layout(columns);
    // Adds the rows numbered from .. to - 1.
    const auto fill = [&](TableImage& image, int from, int to) {
        std::string record;
        for (int i = from; i < to; ++i) {
            const std::string frame = "F" + std::to_string(i % 97);
            RecordValue v[3];
            v[0].kind = RecordValue::Integer, v[0].integer = i;
            v[1].kind = RecordValue::Text, v[1].text = frame;
            v[2].kind = RecordValue::Real, v[2].real = 0.25 * i + 0.1;
            record.clear();
            ASSERT_TRUE(layout.encode(v, record));
            ASSERT_TRUE(image.add(record));
        }
    };
    struct Case {
        const char* name;
        std::size_t lent; // bytes of the storage offered, filled with 0xA5
        bool duringRows;  // offered after the first rows of the image
        bool taken;
    };
    for (const Case k : {Case{"larger", 4 << 20, false, true}, Case{"smaller", 4096, false, false},
                         Case{"while filling", 4 << 20, true, false}}) {
        SCOPED_TRACE(k.name);
        for (const int rows : {1, 3000, 40000}) {
            SCOPED_TRACE(rows);
            TableImage fresh(4096, "t", sql);
            fill(fresh, 0, rows);
            ImageBytes expected;
            fresh.finishInto(expected);

            TableImage image(4096, "t", sql);
            fill(image, 0, 10);
            ImageBytes first;
            first.reserve(1 << 16); // the storage the image goes on in: 64 KiB
            image.finishInto(first);
            ImageBytes lent(k.lent, 0xA5);
            const unsigned char* lentData = lent.data();
            const int before = k.duringRows ? 1 : 0;
            fill(image, 0, before);
            image.reuseStorage(lent);
            EXPECT_EQ(lent.data() != lentData, k.taken);
            EXPECT_EQ(lent.empty(), k.taken);
            fill(image, before, rows);
            ImageBytes file;
            image.finishInto(file);
            EXPECT_TRUE(file == expected);
        }
    }
}

} // namespace
} // namespace db
