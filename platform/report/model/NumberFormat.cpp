/*
 * Turns variant values into display text without consulting the locale. formatValue settles nulls
 * and non-numbers first, then picks a path by the format's shape: a leading % goes to printfLike,
 * a 0 or # elsewhere goes to picture, and the rest goes to shortestNumber. Both format paths round
 * through the same fixed-notation helper and group digits afterwards, so separators follow the
 * rounded digits. printfLike also falls back to the shortest form when it finds no conversion
 * letter it knows.
 */
#include "platform/report/model/NumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace report {

namespace {

// Fixed notation with `decimals` digits after the point; no minus sign on a result that is all zeros.
std::string fixed(double v, int decimals) {
    std::array<char, 400> buf{};
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, decimals);
    std::string s(buf.data(), r.ptr);
    // Runs after rounding, because the digits decide: -0.004 with 2 decimals becomes -0.00 and
    // loses its sign, while -0.006 stays -0.01.
    if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return s;
}

// Inserts "," between groups of three digits of the integer part of a fixed-notation number.
std::string withThousands(const std::string& s) {
    const std::size_t start = (!s.empty() && s[0] == '-') ? 1 : 0;
    std::size_t end = s.find('.');
    if (end == std::string::npos)
        end = s.size();
    std::string out = s.substr(0, start);
    const std::size_t digits = end - start;
    for (std::size_t i = 0; i < digits; ++i) {
        // A comma goes in where the digits still to come are a multiple of three. For 1234567 that
        // is before index 1 (6 left) and index 4 (3 left), giving 1,234,567.
        if (i > 0 && (digits - i) % 3 == 0)
            out += ',';
        out += s[start + i];
    }
    return out + s.substr(end);
}

QString printfLike(double v, const QString& f) {
    // %[flags][width][.precision]conversion
    int i = 1;
    bool leftAlign = false, zeroPad = false;
    // Flags are read before the width, so the 0 in %08.2f means zero padding and the 8 is the
    // width, while the 0 in %10.1f belongs to the width.
    while (i < f.size() && (f[i] == QLatin1Char('-') || f[i] == QLatin1Char('0') || f[i] == QLatin1Char('+'))) {
        leftAlign |= f[i] == QLatin1Char('-');
        zeroPad |= f[i] == QLatin1Char('0');
        ++i;
    }
    int width = 0;
    while (i < f.size() && f[i].isDigit())
        width = width * 10 + f[i++].digitValue();
    int precision = -1;
    if (i < f.size() && f[i] == QLatin1Char('.')) {
        precision = 0;
        ++i;
        while (i < f.size() && f[i].isDigit())
            precision = precision * 10 + f[i++].digitValue();
    }
    if (i >= f.size())
        return shortestNumber(v);
    const QChar conv = f[i].toLower();
    std::string s;
    if (conv == QLatin1Char('f'))
        s = fixed(v, precision < 0 ? 6 : precision);
    else if (conv == QLatin1Char('n') || conv == QLatin1Char('m'))
        s = withThousands(fixed(v, precision < 0 ? 2 : precision));
    else if (conv == QLatin1Char('d'))
        s = fixed(std::round(v), 0);
    else if (conv == QLatin1Char('e')) {
        std::array<char, 64> buf{};
        auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific,
                               precision < 0 ? 6 : precision);
        s.assign(buf.data(), r.ptr);
    } else if (conv == QLatin1Char('g'))
        s = shortestNumber(v).toStdString();
    else
        return shortestNumber(v);
    QString out = QString::fromStdString(s);
    if (out.size() < width) {
        const qsizetype pad = width - out.size();
        if (leftAlign)
            out += QString(pad, QLatin1Char(' '));
        else if (zeroPad && conv != QLatin1Char('e')) {
            // Zeros go between the sign and the digits: -2.5 under %06.1f becomes -002.5.
            const qsizetype at = out.startsWith(QLatin1Char('-')) ? 1 : 0;
            out.insert(at, QString(pad, QLatin1Char('0')));
        } else
            out.prepend(QString(pad, QLatin1Char(' ')));
    }
    // The width covers the number only; text after the conversion letter is added once padding is
    // done.
    return out + f.mid(i + 1);
}

QString picture(double v, const QString& f) {
    const auto isDigitChar = [](QChar c) {
        return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.');
    };
    // The number replaces the first unbroken run of 0, #, comma and point. Text on both sides is
    // kept, including any later run of these characters.
    qsizetype first = 0;
    while (first < f.size() && !isDigitChar(f[first]))
        ++first;
    qsizetype last = first;
    while (last < f.size() && isDigitChar(f[last]))
        ++last;
    const QString body = f.mid(first, last - first);
    const qsizetype point = body.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? body : body.left(point);
    const QString fracPart = point < 0 ? QString() : body.mid(point + 1);
    int decimals = 0, minFrac = 0;
    for (QChar c : fracPart) {
        if (c == QLatin1Char('0'))
            ++minFrac, ++decimals;
        else if (c == QLatin1Char('#'))
            ++decimals;
    }
    const bool thousands = intPart.contains(QLatin1Char(','));
    const int minInt = static_cast<int>(intPart.count(QLatin1Char('0')));

    std::string s = fixed(v, decimals);
    // Optional decimals ('#') drop their trailing zeros.
    if (decimals > minFrac) {
        std::size_t dot = s.find('.');
        // Trimming stops at the decimals demanded by 0: under 0.0# the value 2 goes from 2.00 to
        // 2.0. Under 0.## it shrinks to "2." and the bare point is dropped too.
        std::size_t keep = dot + 1 + minFrac;
        while (s.size() > keep && s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    // Integer digits: "#.00" prints ".50" for 0.5, "00" pads to two digits.
    const bool neg = !s.empty() && s[0] == '-';
    // The sign is set aside so that padding and grouping see digits only, and it returns at the
    // end: -7 under 000 gives -007.
    std::string digits = neg ? s.substr(1) : s;
    std::size_t dot = digits.find('.');
    std::string ip = digits.substr(0, dot == std::string::npos ? digits.size() : dot);
    std::string rest = dot == std::string::npos ? std::string() : digits.substr(dot);
    if (ip == "0" && minInt == 0)
        ip.clear();
    while (static_cast<int>(ip.size()) < minInt)
        ip.insert(ip.begin(), '0');
    std::string num = ip + rest;
    // Grouping follows the zero padding, so padded zeros are grouped as well: 5 under 0,000 gives
    // 0,005.
    if (thousands)
        num = withThousands(num);
    // Zero under a picture without any 0, such as #, has lost all its digits by now and would
    // otherwise print nothing.
    if (num.empty())
        num = "0";
    if (neg)
        num.insert(num.begin(), '-');
    return f.left(first) + QString::fromStdString(num) + f.mid(last);
}

} // namespace

// Decides by the stored type alone: a text "12" or a bool is not a number, so formatValue prints
// it through toString.
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QString shortestNumber(double v) {
    if (!std::isfinite(v))
        return std::isnan(v) ? QStringLiteral("NaN") : (v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    // Also catches negative zero, which to_chars would write as -0.
    if (v == 0)
        return QStringLiteral("0");
    std::array<char, 64> buf{};
    const double a = std::fabs(v);
    // Within these bounds fixed notation stays short enough for the buffer; outside them the
    // general form may use an exponent, so 1e20 prints as 1e+20.
    auto fmt = (a >= 1e-6 && a < 1e17) ? std::chars_format::fixed : std::chars_format::general;
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, fmt);
    return QString::fromLatin1(buf.data(), r.ptr - buf.data());
}

QString formatValue(const QVariant& value, const QString& format) {
    if (value.isNull() || !value.isValid())
        return {};
    if (!isNumber(value))
        return value.toString();
    const double v = value.toDouble();
    if (format.isEmpty())
        return shortestNumber(v);
    // Tested before the picture check, because a format such as %05d also contains a 0.
    if (format.startsWith(QLatin1Char('%')))
        return printfLike(v, format);
    if (format.contains(QLatin1Char('0')) || format.contains(QLatin1Char('#')))
        return picture(v, format);
    return shortestNumber(v);
}

} // namespace report
