#pragma once
// Read-only access to a Jet (Access .mdb) database through libmdb (mdbtools): the user tables, their
// columns with their types, and their rows.

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace jet {

// Column types of a Jet table (the values libmdb reports).
enum class JetType {
    Boolean = 0x01,
    Byte = 0x02,
    Integer = 0x03,     // 16-bit
    LongInteger = 0x04, // 32-bit
    Currency = 0x05,
    Single = 0x06,
    Double = 0x07,
    DateTime = 0x08,
    Binary = 0x09,
    Text = 0x0a,
    OleObject = 0x0b,
    Memo = 0x0c,
    ReplicationId = 0x0f,
    Numeric = 0x10,
    Complex = 0x12,
};

struct JetColumn {
    std::string name;
    int type = 0;  // a JetType value, or another code of a newer format
    int size = 0;  // text: the most characters the column holds; other types: stored size in bytes
};

// One stored value: Null, an integer (yes/no fields give -1 or 0), a number, a text (UTF-8; dates as
// "YYYY-MM-DD hh:mm:ss", replication ids as "{...}") or bytes.
using JetValue = std::variant<std::monostate, long long, double, std::string, std::vector<unsigned char>>;

class JetDatabase {
public:
    // Opens `path` for reading. Returns null and sets `error` when the file cannot be opened as a Jet
    // or ACE database.
    static std::unique_ptr<JetDatabase> open(const std::string& path, std::string& error);

    ~JetDatabase();
    JetDatabase(const JetDatabase&) = delete;
    JetDatabase& operator=(const JetDatabase&) = delete;

    // Names of the user tables (system tables left out), in catalog order.
    std::vector<std::string> tableNames() const;

    // Columns of `table` in their order. Returns false and sets `error` when the table cannot be read.
    bool columns(const std::string& table, std::vector<JetColumn>& out, std::string& error) const;

    // Calls `row` with the values of each row of `table`, in stored order, one value per column of
    // columns(). `row` returns false to stop. Returns false and sets `error` when the table cannot be read
    // or `row` stopped the reading.
    bool readRows(const std::string& table, const std::function<bool(const std::vector<JetValue>&)>& row,
                  std::string& error) const;

private:
    struct Handle;
    explicit JetDatabase(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> m_handle;
};

} // namespace jet
