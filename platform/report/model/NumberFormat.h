#pragma once
// Display formats of report memos, independent of the locale ("." decimal, "," thousands).
//
// Two families: printf-like ("%.2f", "%.3f", "%d", "%10.1f", "%.2n" with thousands) and pictures ("0",
// "0.0", "0.000", "#,##0.00", "#.00"; text before and after the digits is kept). Numbers are rounded to
// the format's decimals as their binary value lies (1234.5678 -> "1234.57"); a result that rounds to zero
// prints without a minus sign.

#include <QString>
#include <QVariant>

namespace report {

// `value` formatted by `format`. A null value gives an empty text; a text value is returned as it is;
// an empty or unknown format prints a number in its shortest exact form ("7", "0.5", "-3.14159").
QString formatValue(const QVariant& value, const QString& format);

// `v` in its shortest form that reads back exactly, without exponent for ordinary magnitudes.
QString shortestNumber(double v);

// True when the variant holds a number (not a text that looks like one).
bool isNumber(const QVariant& v);

} // namespace report
