#pragma once
// The group-code layer of the DXF writer: writes one group code and its value per call in ASCII DXF form
// and hands out entity handles. Numbers are written without the locale, in the shortest form that reads back
// exactly; a value that is not finite is written as 0 and recorded, so the caller can fail the whole file.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace cad {

class DxfStream {
public:
    // Writes to `out`, through a buffer that is passed on in large blocks and at destruction (or flush()).
    explicit DxfStream(std::ostream& out) : m_buf(m_own), m_out(&out) {}
    // Appends to `target`.
    explicit DxfStream(std::string& target) : m_buf(target) {}
    // Writes to the open file `fd` from its current offset, through a buffer of about a megabyte that is
    // written out whenever it fills (and by flush()); the first failed write is kept in failure() and
    // nothing more is written.
    explicit DxfStream(int fd) : m_buf(m_own), m_fd(fd) { m_own.reserve(kBlock + 65536); }
    ~DxfStream() { flush(); }
    DxfStream(const DxfStream&) = delete;
    DxfStream& operator=(const DxfStream&) = delete;
    void flush();

    void write(int code, std::string_view value);
    void write(int code, const char* value) { write(code, std::string_view(value)); }
    void write(int code, const std::string& value) { write(code, std::string_view(value)); }
    void write(int code, double value);
    void write(int code, int value);
    void write(int code, std::int64_t value);
    // A point as codes base, base+10, base+20 (for example 10/20/30).
    void writePoint(int baseCode, double x, double y, double z);
    void writeHandle(int code, std::uint64_t handle);

    // A fresh handle, unique within the file.
    std::uint64_t allocateHandle() { return m_nextHandle++; }
    std::uint64_t nextHandle() const { return m_nextHandle; }

    bool hadNonFinite() const { return m_nonFinite; }
    bool good() const { return m_failure.empty() && (!m_out || static_cast<bool>(*m_out)); }
    // Why a write to the file failed (in Vietnamese words); empty while every write succeeded.
    const std::string& failure() const { return m_failure; }

    static std::string hex(std::uint64_t handle);

private:
    void code(int c);
    static constexpr std::size_t kBlock = 1u << 20;
    void flushIfLarge() {
        if ((m_out || m_fd >= 0) && m_buf.size() > kBlock) flush();
    }
    std::string m_own;
    std::string& m_buf;
    std::ostream* m_out = nullptr;
    int m_fd = -1;
    std::string m_failure;
    std::uint64_t m_nextHandle = 0x20;
    bool m_nonFinite = false;
};

} // namespace cad
