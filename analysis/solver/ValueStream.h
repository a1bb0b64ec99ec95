#pragma once
// The tagged binary value stream of the member-force files: every value is a one-byte type tag
// followed by its data, little-endian.
//   integers: tag 2 + int8, tag 3 + int16, tag 4 + int32 (the narrowest that holds the value)
//   Booleans: tag 8 (false) or 9 (true), no data
//   singles:  tag 15 + IEEE-754 single
//   strings:  tag 6 + one-byte count + ASCII bytes, tag 12 + int32 count + ASCII bytes (over 255),
//             tag 20 + int32 count + UTF-8 bytes, or tag 18 + int32 count + UTF-16LE characters; the
//             UTF-8 forms are used when the UTF-8 text is shorter than twice its UTF-16 length.

#include <cstdint>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kp::solver {

// A read that meets the end of the data or a tag of another type.
class ValueStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace valuetag {
constexpr std::uint8_t Int8 = 2, Int16 = 3, Int32 = 4, String = 6, False = 8, True = 9, LString = 12, Single = 15,
                       WString = 18, Utf8String = 20;
}

class ValueStreamWriter {
public:
    // Writes to `out` (not owned). The bytes go out as they are written; flush() pushes them to the file.
    explicit ValueStreamWriter(std::ostream& out) : m_out(&out) {}
    // Appends the bytes to `bytes` (not owned), for callers that write many values at once.
    explicit ValueStreamWriter(std::string& bytes) : m_bytes(&bytes) {}
    void writeInteger(std::int32_t v);
    void writeBoolean(bool v);
    void writeSingle(double v); // stored in single precision
    // The same as writeSingle for each of `count` values in turn, in one append.
    void writeSingles(const double* values, std::size_t count);
    void writeString(const std::string& utf8);
    void flush() {
        if (m_out)
            m_out->flush();
    }

private:
    void put(const void* data, std::size_t size);
    std::ostream* m_out = nullptr;
    std::string* m_bytes = nullptr;
};

// Reads the values from `in` through a buffer of its own: the stream is read in large pieces and the
// values are taken from memory, so the stream's own position runs ahead of the values read; consumed()
// gives the position of the next value.
class ValueStreamReader {
public:
    explicit ValueStreamReader(std::istream& in) : m_in(in) {}
    std::int32_t readInteger();
    bool readBoolean();
    double readSingle(); // a single widened to double; integer tags are accepted too
    // `count` values as readSingle reads them, one after the other, into values[0 .. count).
    void readSingles(double* values, std::size_t count);
    std::string readString();

    // Bytes taken from the stream by the values read so far.
    std::uint64_t consumed() const { return m_consumed; }
    // True once a read has met the end of the data.
    bool failed() const { return m_failed; }

private:
    std::uint8_t tag();
    void get(void* data, std::size_t size);
    void getSlow(char* data, std::size_t size);
    std::string getText(std::size_t size);
    std::istream& m_in;
    std::vector<char> m_buffer;
    std::size_t m_at = 0;  // next unread byte of m_buffer
    std::size_t m_end = 0; // end of the bytes held in m_buffer
    std::uint64_t m_consumed = 0;
    bool m_failed = false;
};

} // namespace kp::solver
