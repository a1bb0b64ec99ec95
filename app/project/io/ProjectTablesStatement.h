#pragma once
// Statement helpers for the tables with many rows (detailing, foundations, groups): an INSERT prepared
// once and run for every row, and a cursor over the rows of one query that finds its columns by name
// once. Both run on the caller's open connection; failures are shown once by the database layer
// ("Exception message = " + text) and raised as db::DbError.

#include "shared/db/Connection.h"
#include "shared/db/DbValue.h"
#include "shared/db/Statement.h"

#include <string>
#include <vector>

struct sqlite3_stmt;

namespace kp {

class PreparedStatement {
public:
    PreparedStatement(db::Connection& c, const std::string& sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    // Binds `params` to the placeholders in order and runs the statement once.
    void run(const db::Params& params);

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

class RowCursor {
public:
    RowCursor(db::Connection& c, const std::string& sql, const db::Params& params = {});

    // Moves to the next row (the first on the first call); false when there is none.
    bool next();

    bool hasField(const char* name) const { return find(name) >= 0; }
    // Value of the column in the current row; a column the query does not have raises db::DbError.
    const db::DbValue& fieldByName(const char* name) const;
    // Typed reads; a Null gives "", 0 or false. number and integer never take a text for a number: a blank
    // text gives 0, a text holding a finite number that number; any other value (a text such as "2,5", a
    // real that is not finite, binary data, for integer also a number beyond long long) shows a message
    // naming the table, the column, the row (its position in the query, from 1) and the value, and raises
    // db::DbError, as tabletext::readNumber does.
    std::string text(const char* name) const { return fieldByName(name).toString(); }
    double number(const char* name) const;
    long long integer(const char* name) const;
    bool yesNo(const char* name) const { return fieldByName(name).toBool(); }
    // The position of the current row in the query, from 1 (0 before the first).
    long long row() const { return m_rowNo; }

private:
    int find(const char* name) const;

    db::Statement m_st;
    std::vector<std::string> m_names;
    std::vector<std::string> m_tables; // source table of each column
    long long m_rowNo = 0;             // position of the current row, from 1
    std::vector<db::DbValue> m_row;
};

// A whole 32-bit integer from the column (a number or decimal text); anything else (Null included) shows
// a message naming the table, the column, the row and the value, and raises db::DbError.
int readInt(const RowCursor& row, const char* table, const char* column);
// A whole number of 0 to 255; a Null gives 0; anything else raises like readInt.
int readByte(const RowCursor& row, const char* table, const char* column);
// A number (RowCursor::number) or a whole 32-bit number (readInt) of the column that lies within [lo, hi];
// anything else raises as tabletext::inRange does, naming the table, the column, the row and the value.
double numberIn(const RowCursor& row, const char* table, const char* column, double lo, double hi);
int intIn(const RowCursor& row, const char* table, const char* column, int lo, int hi);

} // namespace kp
