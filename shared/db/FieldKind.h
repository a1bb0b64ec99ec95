#pragma once
// Kind of a column, taken from its declared type. It decides what a Null-safe read gives for a Null.
//
// Declared types are matched without regard to case and ignoring a size such as "(255)":
//   Text   : TEXT, VARCHAR, CHAR, NVARCHAR, NCHAR, MEMO, LONGTEXT, CLOB, STRING (any type containing
//            CHAR, TEXT, CLOB or MEMO)
//   Number : INTEGER, INT, LONG, BIGINT, DOUBLE, FLOAT, REAL, SINGLE, NUMERIC, DECIMAL
//   YesNo  : YESNO, BIT, BOOLEAN, BOOL, LOGICAL
//   Other  : SMALLINT, SHORT, BYTE, TINYINT, COUNTER, AUTOINCREMENT, CURRENCY, MONEY, DATETIME, DATE,
//            TIME, BLOB, LONGBINARY, OLEOBJECT, and every type not listed above
//   Unknown: no declared type (an expression column)

#include <string_view>

namespace db {

enum class FieldKind { Text, Number, YesNo, Other, Unknown };

FieldKind fieldKindOf(std::string_view declaredType);

} // namespace db
