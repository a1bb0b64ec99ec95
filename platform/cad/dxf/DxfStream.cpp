/*
 * Turns a group code and its value into two lines of text, gathers them in one buffer and passes
 * that on to the target. Strings, integers and handles end in the string overload of write(),
 * while reals are formatted on their own; both then check whether the buffer has outgrown a block.
 * The target is a stream, a file descriptor or the caller's string; in the last case the buffer is
 * that string itself, so flush() leaves it alone.
 */
#include "platform/cad/dxf/DxfStream.h"

#include "platform/files/StagedFile.h"

#include <charconv>
#include <cmath>

namespace cad {

void DxfStream::flush() {
    if (m_out && !m_buf.empty()) {
        m_out->write(m_buf.data(), static_cast<std::streamsize>(m_buf.size()));
        m_buf.clear();
    }
    if (m_fd >= 0 && !m_buf.empty()) {
        if (m_failure.empty()) files::writeAll(m_fd, m_buf.data(), m_buf.size(), m_failure);
        // Emptied after a failed write too, so the buffer does not grow while the rest of the
        // drawing is still being produced.
        m_buf.clear();
    }
}

void DxfStream::code(int c) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, c);
    const auto len = r.ptr - buf;
    // Right-aligns the code in three columns: 0 gets two leading spaces, 10 gets one, 100 none.
    if (len < 3) m_buf.append(static_cast<size_t>(3 - len), ' ');
    m_buf.append(buf, static_cast<size_t>(len));
    m_buf.push_back('\n');
}

void DxfStream::write(int c, std::string_view value) {
    code(c);
    // A value is one line: line breaks inside it would start a new group.
    const size_t start = m_buf.size();
    m_buf.append(value);
    // Starts at the value, so the line break that ends the code line stays.
    for (size_t i = start; i < m_buf.size(); ++i)
        if (m_buf[i] == '\n' || m_buf[i] == '\r') m_buf[i] = ' ';
    m_buf.push_back('\n');
    flushIfLarge();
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
    m_buf.append(s);
    // Real values always carry a decimal point.
    if (s.find_first_of(".e") == std::string_view::npos) m_buf.append(".0");
    m_buf.push_back('\n');
    flushIfLarge();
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

namespace {

// The handle in upper-case hexadecimal digits into `buf` (at least 16 characters); their number.
std::size_t hexDigits(std::uint64_t handle, char* buf) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char reversed[16];
    std::size_t n = 0;
    // Runs at least once, so handle 0 gives "0"; 0x2F yields F, then 2, and is reversed to "2F".
    do {
        reversed[n++] = kDigits[handle & 0xF];
        handle >>= 4;
    } while (handle != 0);
    for (std::size_t i = 0; i < n; ++i) buf[i] = reversed[n - 1 - i];
    return n;
}

} // namespace

std::string DxfStream::hex(std::uint64_t handle) {
    char buf[16];
    return std::string(buf, hexDigits(handle, buf));
}

void DxfStream::writeHandle(int c, std::uint64_t handle) {
    char buf[16];
    write(c, std::string_view(buf, hexDigits(handle, buf)));
}

} // namespace cad
