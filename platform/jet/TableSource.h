#pragma once
// A read-only source of tables: names, columns with their Jet types, and rows. JetDatabase is the one
// the program uses; the SQLite writer takes any source.

#include <functional>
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
    int type = 0; // a JetType value, or another code of a newer format
    int size = 0; // text: the most characters the column holds; other types: stored size in bytes
};

// One stored value: Null, an integer (yes/no fields give -1 or 0), a number, a text (UTF-8; dates as
// "YYYY-MM-DD hh:mm:ss", replication ids as "{...}") or bytes.
using JetValue = std::variant<std::monostate, long long, double, std::string, std::vector<unsigned char>>;

class TableSource {
public:
    virtual ~TableSource() = default;

    // Names of the user tables, in the source's order.
    virtual std::vector<std::string> tableNames() const = 0;

    // Columns of `table` in their order. Returns false and sets `error` when the table cannot be read.
    virtual bool columns(const std::string& table, std::vector<JetColumn>& out, std::string& error) const = 0;

    // Calls `row` with the values of each row of `table` in stored order, one value per column.
    // `row` returns false to stop. Returns false and sets `error` when the table cannot be read or `row`
    // stopped the reading.
    virtual bool readRows(const std::string& table, const std::function<bool(const std::vector<JetValue>&)>& row,
                          std::string& error) const = 0;
};

} // namespace jet
