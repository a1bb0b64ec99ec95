#pragma once
// Number and list texts of the project tables, and the typed column reads shared by the table steps.
// Numbers are written and parsed without the locale ("." decimal point).

#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/util/Rounding.h"

#include <string>
#include <string_view>
#include <vector>

namespace kp::tabletext {

// The nearest single-precision value: columns declared Single hold values at that precision.
double asSingle(double value);
// Joins numbers with "@" in the program's general number form (formatNumber of shared/util).
std::string joinNumbers(const std::vector<double>& values);

// Strict parse of a whole text as a 32-bit integer (surrounding blanks allowed); false when it is none.
bool parseInt(std::string_view text, int& out);

// Reads a whole 32-bit integer (stored as a number or as decimal text) from `column` of the current row.
// Anything else (Null, a fraction, a text that is not a number, a value beyond 32 bits) shows a message
// naming the table, the column, the row (its position in the data set, from 1) and the value, and raises
// db::DbError.
int readInt(const db::DataSet& ds, const char* table, const char* column);
// The same for a value `v` already read from column `column` of row `row` (from 1) of `table`.
int readInt(const db::DbValue& v, std::string_view table, std::string_view column, long long row);
// The value of a number column as stored files mean it: a Null or a blank text is 0; an integer, a finite
// real or a text holding a finite number (without the locale) is that number. False for anything else (a
// text such as "2,5" or "abc", a real that is not finite, binary data); `out` is then left alone.
bool columnNumber(const db::DbValue& v, double& out);
// Reads a number column of the current row as columnNumber does. A value that is not a number is never read
// as 0: it shows "Giá trị "…" của cột C trong bảng T (dòng thứ N) không phải là số", N the row's position in
// the data set from 1, and raises db::DbError. readInteger rounds a real to the nearest integer (halves away
// from zero) and refuses, the same way, one beyond the range of long long.
double readNumber(const db::DataSet& ds, std::string_view table, const char* column);
long long readInteger(const db::DataSet& ds, std::string_view table, const char* column);
// The same for a value `v` already read from column `column` of row `row` (from 1) of `table`.
double readNumber(const db::DbValue& v, std::string_view table, std::string_view column, long long row);
long long readInteger(const db::DbValue& v, std::string_view table, std::string_view column, long long row);
// The message of a number column holding `v`, raised as db::DbError; `row` counts from 1; an empty `table`
// (a column the query computes) is named as the query's result.
[[noreturn]] void notANumber(const db::DbValue& v, std::string_view table, std::string_view column, long long row);

// Parses one part of a list column; raises like readInt when it is not a number.
double parseListNumber(std::string_view part, const char* table, const char* column);
int parseListInt(std::string_view part, const char* table, const char* column);
// Reads a whole number of 0 to 255 from `column`; a Null gives 0; any other value raises like readInt.
int readByte(const db::DataSet& ds, const char* table, const char* column);
int readByte(const db::DbValue& v, std::string_view table, std::string_view column, long long row);

// Reads a text column of the current row (Null gives the empty text). A text longer than `limit`
// characters (MaxNameLength or MaxTextLength of shared/util/InputLimits.h) shows a message naming the
// table, the column and the row and quoting the text's beginning, and raises db::DbError.
std::string readText(const db::DataSet& ds, std::string_view table, const char* column, std::size_t limit);
// Raises db::DbError, with a message naming the table, when `table` of `c` holds more than `limit` rows of
// `items` (for example "trường hợp tải"); checked before the rows are read.
void checkRowCount(db::Connection& c, const char* table, std::size_t limit, const char* items);

// Raises db::DbError, with a message naming the table and the name ("Bảng BangCoc có hai cọc cùng tên
// "C1""), when two rows of `table` hold the same name in `column`, compared as the program looks names up
// (VN_NOCASE: without regard to case). Checked before the rows are read: every list looked up by name
// would otherwise take the first of the two and lose the other's data silently.
void checkUniqueNames(db::Connection& c, const char* table, const char* column, const char* items);

// inRange (numbers) and countIn (whole numbers) return `value`, read from `column` of row `row` (from 1) of
// `table`, when it lies within [lo, hi]; else they raise db::DbError (shown) with a message naming the
// table, the column, the row and the value: "Giá trị "-5" của cột sotang trong bảng BVCot_DuLieuCot (dòng
// thứ 1) nằm ngoài giới hạn cho phép (từ 0 đến 500)". For counts that size arrays and values with a
// physical range (depths, lengths, diameters, section sizes), checked as they are read.
double inRange(double value, std::string_view table, std::string_view column, long long row, double lo, double hi);
int countIn(int value, std::string_view table, std::string_view column, long long row, int lo, int hi);
// Reads a number (readNumber) or a whole 32-bit number (readInt) from `column` of the current row and checks
// it lies within [lo, hi] as inRange does.
double numberIn(const db::DataSet& ds, std::string_view table, const char* column, double lo, double hi);
int intIn(const db::DataSet& ds, const char* table, const char* column, int lo, int hi);
// Shows a warning with the caption "Thông báo" (the system's warning box).
void thongBao(const std::string& text);

} // namespace kp::tabletext
