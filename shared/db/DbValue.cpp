#include "shared/db/DbValue.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace db {

namespace {

bool parseDouble(const std::string& text, double& out) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    if (b == e) return false;
    if (text[b] == '+') ++b;
    // Numbers typed where the decimal separator is a comma ("2,5") are stored as such texts: one comma and
    // no point is read as the decimal point. A text with both ("1,234.5") is no number.
    std::string s = text.substr(b, e - b);
    if (const std::size_t comma = s.find(','); comma != std::string::npos) {
        if (s.find(',', comma + 1) != std::string::npos || s.find('.') != std::string::npos) return false;
        s[comma] = '.';
    }
    const char* first = s.data();
    const char* last = s.data() + s.size();
    double v = 0;
    auto r = std::from_chars(first, last, v);
    // "nan", "inf" and "infinity" read as numbers by from_chars; no stored value means them, so they are
    // texts that are not numbers.
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::string shortest(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

} // namespace

bool DbValue::tryDouble(double& out) const {
    switch (type()) {
    case Type::Integer: out = static_cast<double>(std::get<long long>(m_v)); return true;
    case Type::Real: out = std::get<double>(m_v); return true;
    case Type::Text: return parseDouble(std::get<std::string>(m_v), out);
    default: return false;
    }
}

double DbValue::toDouble() const {
    double d = 0;
    return tryDouble(d) ? d : 0.0;
}

long long DbValue::toInt() const {
    if (type() == Type::Integer) return std::get<long long>(m_v);
    double d = 0;
    // Values outside the range of long long (2^63) have no integer to round to.
    if (!tryDouble(d) || !std::isfinite(d) || std::fabs(d) >= 9223372036854775808.0) return 0;
    return std::llround(d);
}

bool DbValue::toBool() const {
    switch (type()) {
    case Type::Integer: return std::get<long long>(m_v) != 0;
    case Type::Real: return std::get<double>(m_v) != 0.0;
    case Type::Text: {
        std::string t = std::get<std::string>(m_v);
        for (auto& c : t) c = static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
        double d = 0;
        if (parseDouble(t, d)) return d != 0.0;
        return t == "true" || t == "yes";
    }
    default: return false;
    }
}

std::string DbValue::toString() const {
    switch (type()) {
    case Type::Integer: return std::to_string(std::get<long long>(m_v));
    case Type::Real: return shortest(std::get<double>(m_v));
    case Type::Text: return std::get<std::string>(m_v);
    case Type::Blob: {
        const auto& b = std::get<Blob>(m_v);
        return std::string(b.begin(), b.end());
    }
    default: return {};
    }
}

const Blob& DbValue::blob() const {
    static const Blob empty;
    if (type() == Type::Blob) return std::get<Blob>(m_v);
    return empty;
}

} // namespace db
