#pragma once
// One value read from or bound to a database statement: Null, integer, real, text or binary data.
// Booleans are stored as -1 (true) and 0 (false), as the project files have always held them.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace db {

using Blob = std::vector<std::uint8_t>;

class DbValue {
public:
    enum class Type { Null, Integer, Real, Text, Blob };

    DbValue() = default;
    DbValue(std::nullptr_t) {}
    DbValue(int v) : m_v(static_cast<long long>(v)) {}
    DbValue(long v) : m_v(static_cast<long long>(v)) {}
    DbValue(long long v) : m_v(v) {}
    DbValue(unsigned v) : m_v(static_cast<long long>(v)) {}
    DbValue(unsigned long v) : m_v(static_cast<long long>(v)) {}
    DbValue(unsigned long long v) : m_v(static_cast<long long>(v)) {}
    DbValue(double v) : m_v(v) {}
    // A Boolean is stored as -1 or 0.
    DbValue(bool v) : m_v(v ? -1LL : 0LL) {}
    DbValue(std::string v) : m_v(std::move(v)) {}
    DbValue(const char* v) : m_v(std::string(v ? v : "")) {}
    DbValue(std::string_view v) : m_v(std::string(v)) {}
    DbValue(Blob v) : m_v(std::move(v)) {}

    Type type() const { return static_cast<Type>(m_v.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Conversions. A Null gives 0, false or the empty text. A number text may use a decimal comma ("2,5"
    // reads as 2.5). A text that is not a number (texts such as "NaN" or "inf" included) gives 0 from
    // toDouble/toInt; use tryDouble to tell the two apart (readers that must refuse such a text, as
    // DataSet::number does, check with it). toInt
    // gives 0 for a number outside the range of long long.
    double toDouble() const;
    // Integer value; a real is rounded to the nearest integer (halves away from zero).
    long long toInt() const;
    // True for any non-zero number (Jet stores -1; files written elsewhere may hold 1) and for the texts
    // "true", "yes", "-1" and "1" in any letter case.
    bool toBool() const;
    // Text form; reals in the shortest form with "." that reads back to the same value.
    std::string toString() const;
    const Blob& blob() const;
    // The text held, nullptr when the value is not a text.
    const std::string* text() const { return std::get_if<std::string>(&m_v); }

    // The number held, or the text parsed without the locale (a decimal point, or one decimal comma and no
    // point); false when there is none. A text must hold a finite number.
    bool tryDouble(double& out) const;

    bool operator==(const DbValue& o) const { return m_v == o.m_v; }

private:
    std::variant<std::monostate, long long, double, std::string, Blob> m_v;
};

using Params = std::vector<DbValue>;

} // namespace db
