// Jet files: recognition by header, refusal of files that only look like one, and the copy of tables into
// SQLite (through a table source standing in for a Jet file, since no Jet file can be made here).

#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetHeader.h"
#include "platform/jet/JetToSqlite.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <stdlib.h>

using namespace jet;

namespace {

class Scratch {
public:
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kp-jet-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const std::string Jet4Header("\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00\x00", 24);
const std::string AceHeader("\x00\x01\x00\x00Standard ACE DB\x00\x02\x00\x00\x00", 24);

TEST(JetHeader, RecognisesJetAndAceHeadersOnly) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {Jet4Header, true},
        {AceHeader, true},
        {Jet4Header.substr(0, 19), true},
        {Jet4Header.substr(0, 18), false},
        {std::string("SQLite format 3\0", 16) + std::string(100, '\0'), false},
        {std::string("PK\x03\x04", 4) + std::string(40, '\0'), false},
        {std::string("\x00\x02\x00\x00Standard Jet DB\x00", 20), false},
        {std::string("\x00\x01\x00\x00Standard Jet XX\x00", 20), false},
        {"", false},
    };
    for (const auto& [bytes, jet] : cases) {
        EXPECT_EQ(hasJetHeader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), jet)
            << bytes.size();
    }
    EXPECT_FALSE(hasJetHeader(nullptr, 100));
}

TEST(JetHeader, ChecksFiles) {
    Scratch dir;
    writeFile(dir / "a.mdb", Jet4Header + std::string(2048, '\0'));
    writeFile(dir / "b.db", "SQLite format 3");
    EXPECT_TRUE(isJetFile(dir / "a.mdb"));
    EXPECT_FALSE(isJetFile(dir / "b.db"));
    EXPECT_FALSE(isJetFile(dir / "missing.mdb"));
    EXPECT_FALSE(isJetFile(dir.path()));
}

TEST(JetDatabase, FilesThatAreNotReadableJetDatabasesAreRefused) {
    Scratch dir;
    writeFile(dir / "text.mdb", "not a database");
    writeFile(dir / "hollow.mdb", Jet4Header + std::string(8192, '\0')); // a header and nothing behind it
    for (const std::string name : {"text.mdb", "hollow.mdb", "missing.mdb"}) {
        std::string error;
        EXPECT_EQ(JetDatabase::open(dir / name, error), nullptr) << name;
        EXPECT_FALSE(error.empty()) << name;

        const std::string target = dir / "out.sqlite";
        writeFile(target, "left over from an earlier run");
        error.clear();
        EXPECT_FALSE(convertJetToSqlite(dir / name, target, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_FALSE(std::filesystem::exists(target)) << name;
    }
}

// A source holding tables in memory, failing on the table named `failing`.
class MemorySource final : public TableSource {
public:
    struct Table {
        std::string name;
        std::vector<JetColumn> columns;
        std::vector<std::vector<JetValue>> rows;
    };
    std::vector<Table> tables;
    std::string failing;

    std::vector<std::string> tableNames() const override {
        std::vector<std::string> names;
        for (const auto& t : tables)
            names.push_back(t.name);
        return names;
    }
    bool columns(const std::string& table, std::vector<JetColumn>& out, std::string& error) const override {
        for (const auto& t : tables)
            if (t.name == table) {
                out = t.columns;
                return true;
            }
        error = "no table " + table;
        return false;
    }
    bool readRows(const std::string& table, const std::function<bool(const std::vector<JetValue>&)>& row,
                  std::string& error) const override {
        for (const auto& t : tables) {
            if (t.name != table)
                continue;
            for (const auto& r : t.rows) {
                if (table == failing) {
                    error = "page cannot be read";
                    return false;
                }
                if (!row(r))
                    return false;
            }
            return true;
        }
        error = "no table " + table;
        return false;
    }
};

MemorySource sampleSource() {
    MemorySource source;
    source.tables.push_back({"BangLoadCases",
                             {{"TenTHTai", static_cast<int>(JetType::Text), 255},
                              {"Chon", static_cast<int>(JetType::Boolean), 1},
                              {"HSCB1", static_cast<int>(JetType::Double), 8},
                              {"ID", static_cast<int>(JetType::LongInteger), 4},
                              {"Ghi \"chú\"", static_cast<int>(JetType::Memo), 0},
                              {"Anh", static_cast<int>(JetType::OleObject), 0}},
                             {{std::string("TĨNH TẢI"), -1LL, 1.0, 1LL, std::string("tải thường xuyên"),
                               std::vector<unsigned char>{0, 1, 2, 255}},
                              {std::string("Gió X"), 0LL, 0.9, 2LL, std::monostate{}, std::monostate{}}}});
    source.tables.push_back({"Bảng trống", {{"Ngày", static_cast<int>(JetType::DateTime), 8}}, {}});
    return source;
}

struct SqliteFile {
    explicit SqliteFile(const std::string& path) { sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr); }
    ~SqliteFile() { sqlite3_close(db); }
    std::vector<std::string> column(const std::string& sql, int index = 0) const {
        std::vector<std::string> out;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            return {"<error>"};
        while (sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(s, index);
            out.push_back(t ? reinterpret_cast<const char*>(t) : "<null>");
        }
        sqlite3_finalize(s);
        return out;
    }
    sqlite3* db = nullptr;
};

TEST(JetToSqlite, CopiesTablesColumnsTypesAndRows) {
    Scratch dir;
    const std::string target = dir / "converted.sqlite";
    std::string error;
    ASSERT_TRUE(copyTablesToSqlite(sampleSource(), target, error)) << error;

    SqliteFile out(target);
    EXPECT_EQ(out.column("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY rowid"),
              (std::vector<std::string>{"BangLoadCases", "Bảng trống"}));
    EXPECT_EQ(out.column("SELECT name FROM pragma_table_info('BangLoadCases')"),
              (std::vector<std::string>{"TenTHTai", "Chon", "HSCB1", "ID", "Ghi \"chú\"", "Anh"}));
    EXPECT_EQ(out.column("SELECT type FROM pragma_table_info('BangLoadCases')"),
              (std::vector<std::string>{"VARCHAR(255)", "BIT", "DOUBLE", "INTEGER", "MEMO", "LONGBINARY"}));
    EXPECT_EQ(
        out.column(
            "SELECT TenTHTai || '|' || Chon || '|' || HSCB1 || '|' || typeof(ID) || '|' || "
            "coalesce(\"Ghi \"\"chú\"\"\", '<null>') || '|' || CASE WHEN Anh IS NULL THEN '<null>' ELSE hex(Anh) END "
            "FROM BangLoadCases ORDER BY rowid"),
        (std::vector<std::string>{"TĨNH TẢI|-1|1.0|integer|tải thường xuyên|000102FF",
                                  "Gió X|0|0.9|integer|<null>|<null>"}));
    EXPECT_EQ(out.column("SELECT count(*) FROM \"Bảng trống\""), std::vector<std::string>{"0"});
}

TEST(JetToSqlite, DeclaredTypesNameTheJetTypes) {
    const std::map<JetType, std::string> expected = {
        {JetType::Boolean, "BIT"},          {JetType::Byte, "BYTE"},
        {JetType::Integer, "SMALLINT"},     {JetType::LongInteger, "INTEGER"},
        {JetType::Currency, "CURRENCY"},    {JetType::Single, "SINGLE"},
        {JetType::Double, "DOUBLE"},        {JetType::DateTime, "DATETIME"},
        {JetType::Binary, "BINARY"},        {JetType::Text, "VARCHAR(50)"},
        {JetType::OleObject, "LONGBINARY"}, {JetType::Memo, "MEMO"},
        {JetType::ReplicationId, "GUID"},   {JetType::Numeric, "NUMERIC"},
        {JetType::Complex, "INTEGER"},
    };
    for (const auto& [type, name] : expected)
        EXPECT_EQ(sqliteTypeOf({"c", static_cast<int>(type), 50}), name);
    EXPECT_EQ(sqliteTypeOf({"c", 0x7f, 4}), "BLOB");
}

TEST(JetToSqlite, AFailureLeavesNoFileBehind) {
    Scratch dir;
    MemorySource source = sampleSource();
    source.failing = "BangLoadCases";
    const std::string target = dir / "converted.sqlite";
    std::string error;
    EXPECT_FALSE(copyTablesToSqlite(source, target, error));
    EXPECT_NE(error.find("page cannot be read"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(target));

    error.clear();
    EXPECT_FALSE(copyTablesToSqlite(sampleSource(), dir / "no-such-folder/out.sqlite", error));
    EXPECT_FALSE(error.empty());
}

} // namespace
