#include "platform/cad/dxf/DxfStream.h"

#include <charconv>
#include <cmath>

namespace cad {

void DxfStream::code(int c) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, c);
    const auto len = r.ptr - buf;
    for (auto i = len; i < 3; ++i) m_out.put(' ');
    m_out.write(buf, len);
    m_out.put('\n');
}

void DxfStream::write(int c, std::string_view value) {
    code(c);
    // A value is one line: line breaks inside it would start a new group.
    for (char ch : value) m_out.put(ch == '\n' || ch == '\r' ? ' ' : ch);
    m_out.put('\n');
}

void DxfStream::write(int c, double value) {
    if (!std::isfinite(value)) {
        m_nonFinite = true;
        value = 0.0;
    }
    if (value == 0.0) value = 0.0; // no "-0"
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
    code(c);
    m_out.write(s.data(), static_cast<std::streamsize>(s.size()));
    // Real values always carry a decimal point.
    if (s.find_first_of(".e") == std::string_view::npos) m_out.write(".0", 2);
    m_out.put('\n');
}

void DxfStream::write(int c, int value) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    write(c, std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

void DxfStream::write(int c, std::int64_t value) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    write(c, std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

void DxfStream::writePoint(int base, double x, double y, double z) {
    write(base, x);
    write(base + 10, y);
    write(base + 20, z);
}

std::string DxfStream::hex(std::uint64_t handle) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, handle, 16);
    std::string s(buf, r.ptr);
    for (auto& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

void DxfStream::writeHandle(int c, std::uint64_t handle) { write(c, hex(handle)); }

} // namespace cad
