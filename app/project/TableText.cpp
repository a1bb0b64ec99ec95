/*
 * Turns stored database values and list texts into checked numbers and strings, and words the
 * errors for those that do not fit. The overloads taking a DataSet fetch the field, add the row
 * number counted from 1 and hand over to the overloads taking a single value. parseInt and
 * columnNumber report failure by returning false, and the functions above them turn that into an
 * error naming the table and column. Null reads as 0 for numbers and bytes and as empty text, but
 * readInt refuses it. The functions keep no state between calls.
 */
#include "app/project/TableText.h"

#include "shared/db/DbError.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/InputLimits.h"
#include "shared/util/ThongBao.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kp::tabletext {

using kp::formatNumber;
using kp::parseNumber;

namespace {

// Strips only spaces and tabs; a line break stays and makes parseInt fail. The result is a view
// into the caller's text and is valid only as long as that text.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// For values taken from a list text, where no row number is known. Being noreturn, it lets callers
// go on without a result of their own after the call.
[[noreturn]] void invalid(std::string_view value, const char* table, const char* column, const char* what) {
    db::raiseError("Giá trị " + quotedValue(value) + " của cột " + column + " trong bảng " + table +
                   " không phải là " + what);
}

// The same for a value of a known row (from 1).
[[noreturn]] void invalid(std::string_view value, std::string_view table, std::string_view column, long long row,
                          const char* what) {
    db::raiseError("Giá trị " + quotedValue(value) + " của cột " + std::string(column) + " trong bảng " +
                   std::string(table) + " (dòng thứ " + std::to_string(row) + ") không phải là " + what);
}

} // namespace

// Rounds to the nearest single-precision value and widens it again, so 0.1 comes back as about
// 0.1000000015.
double asSingle(double value) {
    return static_cast<double>(static_cast<float>(value));
}

// Puts '@' between values and not after the last one, so an empty list gives an empty text and a
// single value has no separator.
std::string joinNumbers(const std::vector<double>& values) {
    std::string s;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            s += '@';
        }
        s += formatNumber(values[i]);
    }
    return s;
}

// Accepts a decimal integer with blanks around it and changes out only on success.
bool parseInt(std::string_view text, int& out) {
    text = trimBlanks(text);
    // from_chars accepts a minus sign but no plus, so a leading plus is removed by hand: "+12"
    // gives 12.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    int v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up: "12a" and "1.5" stop early and fail, and a number beyond int
    // fails through the error code.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) {
        return false;
    }
    out = v;
    return true;
}

// Accepts an integer in whichever form SQLite stored it, as integer, real or text, as long as it
// is whole and fits in 32 bits. Null and binary data raise.
int readInt(const db::DbValue& v, std::string_view table, std::string_view column, long long row) {
    switch (v.type()) {
    case db::DbValue::Type::Integer: {
        const long long n = v.toInt();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
            invalid(v.toString(), table, column, row, "số nguyên 32 bit");
        }
        return static_cast<int>(n);
    }
    case db::DbValue::Type::Real: {
        const double d = v.toDouble();
        // 3.0 passes and 2.5 does not. NaN differs from its own floor and is refused by the first
        // test, infinity by the range tests; the cast below is defined only for values that pass.
        if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
            invalid(v.toString(), table, column, row, "số nguyên 32 bit");
        }
        return static_cast<int>(d);
    }
    case db::DbValue::Type::Text: {
        int n = 0;
        if (!parseInt(v.toString(), n)) {
            invalid(v.toString(), table, column, row, "số nguyên 32 bit");
        }
        return n;
    }
    default:
        invalid(v.isNull() ? "Null" : v.toString(), table, column, row, "số nguyên 32 bit");
    }
}

int readInt(const db::DataSet& ds, const char* table, const char* column) {
    return readInt(ds.fieldByName(column), table, column, ds.recordNo() + 1);
}

// Decides what counts as a number for readNumber and readInteger without raising. Null and blank
// text are 0; binary data and values that are not finite return false.
bool columnNumber(const db::DbValue& v, double& out) {
    switch (v.type()) {
    case db::DbValue::Type::Null:
        out = 0;
        return true;
    case db::DbValue::Type::Integer:
    case db::DbValue::Type::Real: {
        double d = 0;
        if (!v.tryDouble(d) || !std::isfinite(d)) {
            return false;
        }
        out = d;
        return true;
    }
    case db::DbValue::Type::Text: {
        const std::string t = v.toString();
        if (trimBlanks(t).empty()) {
            out = 0;
            return true;
        }
        // tryDouble takes only finite numbers from a text.
        return v.tryDouble(out);
    }
    case db::DbValue::Type::Blob:
        return false;
    }
    return false;
}

// An empty table name marks a value that comes from a query and not from one table, and the
// message says so. Binary data is replaced by a fixed note, so its bytes do not end up in the
// message.
void notANumber(const db::DbValue& v, std::string_view table, std::string_view column, long long row) {
    const std::string value = v.type() == db::DbValue::Type::Blob ? "(dữ liệu nhị phân)" : v.toString();
    const std::string where = table.empty() ? "trong kết quả truy vấn" : "trong bảng " + std::string(table);
    db::raiseError("Giá trị " + quotedValue(value) + " của cột " + std::string(column) + " " + where + " (dòng thứ " +
                   std::to_string(row) + ") không phải là số");
}

double readNumber(const db::DbValue& v, std::string_view table, std::string_view column, long long row) {
    double d = 0;
    if (!columnNumber(v, d)) {
        notANumber(v, table, column, row);
    }
    return d;
}

// A stored integer is returned directly, because passing through double would lose digits above
// 2^53. Other values are rounded, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
long long readInteger(const db::DbValue& v, std::string_view table, std::string_view column, long long row) {
    if (v.type() == db::DbValue::Type::Integer) {
        return v.toInt();
    }
    double d = 0;
    // Values outside the range of long long (2^63) have no integer to round to.
    if (!columnNumber(v, d) || std::fabs(d) >= 9223372036854775808.0) {
        notANumber(v, table, column, row);
    }
    return std::llround(d);
}

double readNumber(const db::DataSet& ds, std::string_view table, const char* column) {
    return readNumber(ds.fieldByName(column), table, column, ds.recordNo() + 1);
}

long long readInteger(const db::DataSet& ds, std::string_view table, const char* column) {
    return readInteger(ds.fieldByName(column), table, column, ds.recordNo() + 1);
}

double parseListNumber(std::string_view part, const char* table, const char* column) {
    double d = 0;
    // "nan" and "inf" parse, but no stored list means them.
    if (!parseNumber(part, d) || !std::isfinite(d)) {
        invalid(part, table, column, "số");
    }
    return d;
}

// A blank part is an error here and not 0, since parseInt refuses empty text.
int parseListInt(std::string_view part, const char* table, const char* column) {
    int n = 0;
    if (!parseInt(part, n)) {
        invalid(part, table, column, "số nguyên 32 bit");
    }
    return n;
}

// Null has to be handled first, because readInt would raise on it. The result fits an unsigned
// 8-bit field, which is why readFrameLoad can narrow it without loss.
int readByte(const db::DbValue& v, std::string_view table, std::string_view column, long long row) {
    if (v.isNull()) {
        return 0;
    }
    const int n = readInt(v, table, column, row);
    if (n < 0 || n > 255) {
        invalid(std::to_string(n), table, column, row, "số từ 0 đến 255");
    }
    return n;
}

int readByte(const db::DataSet& ds, const char* table, const char* column) {
    return readByte(ds.fieldByName(column), table, column, ds.recordNo() + 1);
}

// A text over the limit raises with its row number and is not cut short, so a name is not silently
// changed by reading it.
std::string readText(const db::DataSet& ds, std::string_view table, const char* column, std::size_t limit) {
    const db::DbValue& v = ds.fieldByName(column);
    if (v.isNull()) {
        return {};
    }
    std::string text = v.toString();
    if (!withinLength(text, limit)) {
        db::raiseError(tooLongMessage("Giá trị của cột " + std::string(column) + " trong bảng " + std::string(table) +
                                          " (dòng thứ " + std::to_string(ds.recordNo() + 1) + ")",
                                      text, limit));
    }
    return text;
}

// The table must exist, or the query itself fails; the readers test that first. The name is joined
// into the SQL because SQLite cannot bind a table name as a parameter.
void checkRowCount(db::Connection& c, const char* table, std::size_t limit, const char* items) {
    const long long n = c.scalar(std::string("SELECT COUNT(*) FROM ") + table).toInt();
    // Testing for a positive count first keeps a negative one from turning into a huge unsigned
    // number.
    if (n > 0 && static_cast<unsigned long long>(n) > limit) {
        db::raiseError(tooManyMessage("Bảng " + std::string(table), static_cast<std::size_t>(n), items, limit));
    }
}

void checkUniqueNames(db::Connection& c, const char* table, const char* column, const char* items) {
    // A Null name reads as the empty one; no row comes back (a Null) when every name is single.
    const std::string name = std::string("IFNULL(") + column + ", '')";
    // Names that are equal under the collation VN_NOCASE fall into one group, and a group of two
    // or more yields one of its spellings for the message. Two Null names, or a Null and an empty
    // one, count as duplicates too.
    const db::DbValue twice = c.scalar("SELECT MIN(" + name + ") FROM " + table + " GROUP BY " + name +
                                       " COLLATE VN_NOCASE HAVING COUNT(*) > 1 LIMIT 1");
    if (twice.isNull()) {
        return;
    }
    db::raiseError("Bảng " + std::string(table) + " có hai " + items + " cùng tên " + quotedValue(twice.toString()));
}

double inRange(double value, std::string_view table, std::string_view column, long long row, double lo, double hi) {
    // Written as a negated test so that NaN, for which both comparisons are false, is refused as
    // well. Both limits belong to the range.
    if (!(value >= lo && value <= hi)) {
        db::raiseError("Giá trị " + quotedValue(formatNumber(value)) + " của cột " + std::string(column) +
                       " trong bảng " + std::string(table) + " (dòng thứ " + std::to_string(row) +
                       ") nằm ngoài giới hạn cho phép (từ " + formatNumber(lo) + " đến " + formatNumber(hi) + ")");
    }
    return value;
}

// Goes through double to share the test and message of inRange; a 32-bit int is exact in a double,
// so the value comes back unchanged.
int countIn(int value, std::string_view table, std::string_view column, long long row, int lo, int hi) {
    return static_cast<int>(inRange(static_cast<double>(value), table, column, row, static_cast<double>(lo),
                                    static_cast<double>(hi)));
}

// Null reads as 0 before the range is tested, so it passes only where 0 lies between lo and hi.
double numberIn(const db::DataSet& ds, std::string_view table, const char* column, double lo, double hi) {
    return inRange(readNumber(ds, table, column), table, column, ds.recordNo() + 1, lo, hi);
}

// Null raises in readInt before the range is looked at, even where 0 would be allowed.
int intIn(const db::DataSet& ds, const char* table, const char* column, int lo, int hi) {
    return countIn(readInt(ds, table, column), table, column, ds.recordNo() + 1, lo, hi);
}

// Lets the table steps show a message through this namespace without including the header of
// ThongBao themselves.
void thongBao(const std::string& text) {
    ThongBao(text);
}

} // namespace kp::tabletext
