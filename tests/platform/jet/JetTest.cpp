// Jet files: recognition by header, refusal of files that only look like one, and the copy of tables into
// SQLite (through a table source standing in for a Jet file, since no Jet file can be made here).

#include "KpBuildPaths.h"
#include "platform/jet/JetChildProcess.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetHeader.h"
#include "platform/jet/JetToSqlite.h"
#include "JetMutants.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>

#include <sys/stat.h>
#include <sys/wait.h>

#include <stdlib.h>

using namespace jet;

namespace {

// Owns a temporary folder for one test and deletes it with its contents at the end. Tests declare
// it first, so objects declared later, such as an open SqliteFile, are destroyed and closed before
// the folder goes.
class Scratch {
public:
    Scratch() {
        // mkdtemp replaces the six X characters in place, so it gets the string's own writable
        // buffer, and the path is kept only once the folder has been made.
        std::string pattern = (std::filesystem::temp_directory_path() / "kp-jet-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~Scratch() {
        // With an error_code, remove_all reports file system errors there instead of throwing; an
        // exception leaving a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

void writeFile(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, flushed and closed at the end of this statement, so the next line
    // of a test can already read or run the file. Opening it also empties an existing file, so a
    // shorter text leaves no old tail.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The length is given because the literal starts with a zero byte; without it the string would be
// empty. It counts 4 leading bytes, 15 of name and 5 more, 24 in all.
const std::string Jet4Header("\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00\x00", 24);
const std::string AceHeader("\x00\x01\x00\x00Standard ACE DB\x00\x02\x00\x00\x00", 24);

TEST(JetHeader, RecognisesJetAndAceHeadersOnly) {
    // The cuts at 19 and 18 bytes mark the shortest accepted header: 4 bytes plus the 15 of
    // "Standard Jet DB" pass, and losing the final B fails. The last Jet-like entries each change
    // one part, first the leading bytes, then the name.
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
    // A null pointer must be refused even when the length claims 100 bytes, so the length alone
    // may not lead to a read.
    EXPECT_FALSE(hasJetHeader(nullptr, 100));
}

TEST(JetHeader, ChecksFiles) {
    Scratch dir;
    writeFile(dir / "a.mdb", Jet4Header + std::string(2048, '\0'));
    writeFile(dir / "b.db", "SQLite format 3");
    EXPECT_TRUE(isJetFile(dir / "a.mdb"));
    EXPECT_FALSE(isJetFile(dir / "b.db"));
    EXPECT_FALSE(isJetFile(dir / "missing.mdb"));
    // A folder is a path that exists but holds no header bytes, so it has to give false just as a
    // missing file does.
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
        // The target exists beforehand, so its absence after the failure shows that the conversion
        // removed it, not merely that it never wrote one.
        writeFile(target, "left over from an earlier run");
        // Emptied so that the next check sees a message from convertJetToSqlite and not the one
        // open left behind.
        error.clear();
        EXPECT_FALSE(convertJetToSqlite(dir / name, target, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_FALSE(std::filesystem::exists(target)) << name;
    }
}

// A source holding tables in memory, failing on the table named `failing`.
class MemorySource final : public TableSource {
public:
    // Values in a row stand in the order of the columns, one value for each column; nothing here
    // checks that the counts agree.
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
    // Hands the rows over one by one until the callback returns false. In that case error is left
    // untouched, so the reason must come from the callback's side; an unknown table sets its own
    // message.
    bool readRows(const std::string& table, const std::function<bool(const std::vector<JetValue>&)>& row,
                  std::string& error) const override {
        for (const auto& t : tables) {
            if (t.name != table)
                continue;
            for (const auto& r : t.rows) {
                // Tested inside the row loop, so the failing table needs at least one row to fail;
                // an empty one would return true. The failure comes before the first row is handed
                // over.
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
    // The values are picked for what a copy could lose: accented text, quotes inside a column
    // name, true held as -1, a blob with a zero byte and 255, and std::monostate for null.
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
    // A table without rows must still appear in the output with its column.
    source.tables.push_back({"Bảng trống", {{"Ngày", static_cast<int>(JetType::DateTime), 8}}, {}});
    return source;
}

struct SqliteFile {
    // Read-only mode does not create a missing file, so a lost output shows up as "<error>" from
    // column() and not as an empty database.
    explicit SqliteFile(const std::string& path) { sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr); }
    ~SqliteFile() { sqlite3_close(db); }
    std::vector<std::string> column(const std::string& sql, int index = 0) const {
        std::vector<std::string> out;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            return {"<error>"};
        while (sqlite3_step(s) == SQLITE_ROW) {
            // SQLite owns this text only until the next step or finalize, so it is copied into a
            // string at once. A null pointer stands for SQL NULL and becomes "<null>", which keeps
            // it apart from an empty text.
            const unsigned char* t = sqlite3_column_text(s, index);
            out.push_back(t ? reinterpret_cast<const char*>(t) : "<null>");
        }
        // An unfinalized statement would make sqlite3_close refuse to close the connection in the
        // destructor.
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
    // Rows of the schema table are numbered as tables are created, so this order also checks that
    // the tables were copied in the order of the source.
    EXPECT_EQ(out.column("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY rowid"),
              (std::vector<std::string>{"BangLoadCases", "Bảng trống"}));
    EXPECT_EQ(out.column("SELECT name FROM pragma_table_info('BangLoadCases')"),
              (std::vector<std::string>{"TenTHTai", "Chon", "HSCB1", "ID", "Ghi \"chú\"", "Anh"}));
    EXPECT_EQ(out.column("SELECT type FROM pragma_table_info('BangLoadCases')"),
              (std::vector<std::string>{"VARCHAR(255)", "BIT", "DOUBLE", "INTEGER", "MEMO", "LONGBINARY"}));
    // Each row is joined into one string. In SQL, || with a NULL gives NULL for the whole, so the
    // two columns that may be null are replaced first. The blob 0, 1, 2, 255 reads as 000102FF,
    // and 1.0 shows that the number stayed a real.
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
    // Every type gets the size 50, yet only Text carries it into the name, as VARCHAR(50).
    for (const auto& [type, name] : expected)
        EXPECT_EQ(sqliteTypeOf({"c", static_cast<int>(type), 50}), name);
    // JetColumn takes its type as a plain int, so a number outside the map above can reach
    // sqliteTypeOf; it must still give a usable type.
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

    // Here the source is sound and the output cannot be created, so the error has to come from the
    // writing side.
    error.clear();
    EXPECT_FALSE(copyTablesToSqlite(sampleSource(), dir / "no-such-folder/out.sqlite", error));
    EXPECT_FALSE(error.empty());
}

} // namespace

// ---- conversion in a child process ----------------------------------------------------------------------

namespace {

const std::string JetData = std::string(KP_SOURCE_DIR) + "/tests/platform/jet/data";
const std::string CompareWithMdbExport = std::string(KP_SOURCE_DIR) + "/tests/platform/jet/compare_with_mdb_export.py";

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Wraps each argument in single quotes for the shell. A quote inside closes the string, adds an
// escaped quote and opens it again: a'b becomes 'a'\''b'. Returns the exit code, or -1 when the
// shell did not exit normally.
int runCommand(const std::vector<std::string>& args) {
    std::string command;
    for (const std::string& a : args) {
        command += "'";
        for (char c : a)
            command += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += "' ";
    }
    const int status = std::system((command + ">/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    // The old value is copied before setenv, which may invalidate the pointer from getenv. The
    // name is kept as a bare pointer, so it must outlive the object, as a literal does.
    ScopedEnvironment(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    // Empty when the variable was not set before, so the destructor can tell that from a variable
    // set to an empty text and unset it.
    std::optional<std::string> m_old;
};

} // namespace

TEST(JetChildProcess, RealAccessFilesConvertCellForCellAsMdbExportGivesThem) {
    Scratch dir;
    for (const std::string& file : {JetData + "/DateTestDatabase.mdb", JetData + "/ASampleDatabase.accdb"}) {
        const std::string target = dir / "converted.sqlite";
        std::string error;
        // Asserted, since the comparison needs a finished output. The second file uses the same
        // target, so it is converted over the result of the first.
        ASSERT_TRUE(convertJetInChildProcess(file, target, ConverterLimits{}, error)) << file << ": " << error;
        EXPECT_EQ(runCommand({"/usr/bin/python3", CompareWithMdbExport, file, target}), 0) << file;
    }
}

// Damaged copies of real Access files, made here at fixed seeds. Each converts or fails with a message;
// none takes longer than the time limit or more than the memory limit, and the program goes on. Seeds 42,
// 336 and 600 of the ACE file make the Jet reader loop, writing warnings without end (in a normal build).
TEST(JetChildProcess, DamagedAccessFilesConvertOrFailWithinTheLimits) {
    Scratch dir;
    ConverterLimits limits;
    limits.seconds = 3;
    limits.memoryBytes = 512u << 20;
    limits.outputBytes = 64u << 20;
    for (const std::string name : {"DateTestDatabase.mdb", "ASampleDatabase.accdb"}) {
        const std::string original = readBytes(JetData + "/" + name);
        // The mutant takes positions modulo the size less 0x100; with an empty original that
        // subtraction would wrap around and the flips would land outside the string.
        ASSERT_FALSE(original.empty()) << name;
        const bool ace = name.ends_with(".accdb");
        std::vector<unsigned> seeds;
        // Seeds 0, 4, 8, 12, 16 and 20 also cut the file. With 10 pages, for example, 2 + r() % 8
        // keeps 2 to 9 of them.
        for (unsigned s = 0; s < 24; ++s)
            seeds.push_back(s);
        if (ace)
            seeds.insert(seeds.end(), {42, 336, 600});
        int failed = 0;
        for (const unsigned seed : seeds) {
            const std::string damaged = dir / "damaged";
            writeFile(damaged, jettest::mutant(original, seed));
            const std::string target = dir / "out.sqlite";
            std::string error;
            const bool converted = convertJetInChildProcess(damaged, target, limits, error);
            if (!converted) {
                ++failed;
                EXPECT_FALSE(error.empty()) << name << " " << seed;
                // The target name is shared by all seeds, so a failure must also clear away what
                // an earlier seed converted.
                EXPECT_FALSE(std::filesystem::exists(target)) << name << " " << seed;
            }
            // These loop in libmdb on what its heap happens to hold (under AddressSanitizer they finish):
            // they either convert or are stopped by the time limit.
            if (ace && (seed == 42 || seed == 336 || seed == 600) && !converted) {
                // The text means "3 seconds" and has to follow limits.seconds above.
                EXPECT_NE(error.find("3 giây"), std::string::npos) << seed << ": " << error;
            }
        }
        // At least one seed must fail, or the checks in the failure branch would never have run.
        EXPECT_GT(failed, 0) << name;
    }
}

TEST(JetChildProcess, HangsCrashesLimitsAndAMissingProgramAreNamed) {
    Scratch dir;
    const std::string jetFile = dir / "a.mdb";
    writeFile(jetFile, Jet4Header + std::string(4096, '\0'));
    // Writes a small shell program to stand in for the converter and makes it executable for its
    // owner. These scripts ignore their first argument; big.sh writes to the second, taken as the
    // output path.
    const auto script = [&](const std::string& name, const std::string& body) {
        const std::string path = dir / name;
        writeFile(path, "#!/bin/sh\n" + body + "\n");
        ::chmod(path.c_str(), 0700);
        return path;
    };
    struct Case {
        std::string what;
        std::string program;
        std::string message;
    };
    // Where a script uses exec, the program replaces the shell under the same process id, so
    // limits and signals reach it directly. In crash.sh, $$ is the shell's own id, so the shell
    // itself dies of signal 11.
    const std::vector<Case> cases = {
        {"never ends", script("hang.sh", "exec sleep 600"), "không xong trong 2 giây"},
        {"never ends and writes without end", script("noisy.sh", "exec yes 'Warning: unsupported data type 0.' >&2"),
         "không xong trong 2 giây"},
        // Four threads use the processor time faster than the clock runs: the kernel's limit stops it first.
        {"spends its time on several threads",
         script("threads.sh", "exec /usr/bin/python3 - <<'EOF'\n"
                              "import hashlib, threading\n"
                              "block = bytes(1 << 22)\n"
                              "def spin():\n"
                              "    while True:\n"
                              "        hashlib.sha256(block).digest()\n"
                              "for _ in range(4):\n"
                              "    threading.Thread(target=spin, daemon=True).start()\n"
                              "threading.Event().wait()\n"
                              "EOF"),
         "không xong trong 2 giây"},
        {"crashes", script("crash.sh", "kill -SEGV $$"), "tín hiệu 11"},
        {"grows past the memory limit",
         script("grow.sh", "exec /usr/bin/python3 -c 'x = bytearray(2 * 1024 ** 3)'"), "MemoryError"},
        {"writes past the output limit", script("big.sh", "exec head -c 100000000 /dev/zero > \"$2\""),
         "ghi ra quá"},
        {"fails with a reason", script("fail.sh", "echo 'first line' >&2; echo 'table T cannot be read' >&2; exit 1"),
         "table T cannot be read"},
        {"missing", dir / "no-such-program", "Không tìm thấy"},
    };
    ConverterLimits limits;
    // The messages expected above quote these 2 seconds. The other limits lie well below what the
    // scripts ask for: 2 GiB against 256 MiB of memory, and 100,000,000 bytes against 1,048,576 of
    // output.
    limits.seconds = 2;
    limits.memoryBytes = 256u << 20;
    limits.outputBytes = 1u << 20;
    for (const Case& c : cases) {
        // Set for one pass of the loop only; the old value is back before the next case sets its
        // own program.
        ScopedEnvironment program("KP_JET_CONVERTER", c.program);
        std::string error;
        EXPECT_FALSE(convertJetInChildProcess(jetFile, dir / "out.sqlite", limits, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        // This matters most for big.sh, which has really begun to write the file when it is
        // stopped.
        EXPECT_FALSE(std::filesystem::exists(dir / "out.sqlite")) << c.what;
    }
}
