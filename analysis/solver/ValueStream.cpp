/*
 * Writes and reads a stream of values that each begin with a one-byte tag giving the type and
 * width of what follows. Writing goes through put, to a byte string or an output stream; reading
 * goes through get, which copies from a buffer and leaves refills to getSlow. The bulk methods for
 * singles work on the byte string and the buffer directly. Values carry no names, so they have to
 * be read in the order they were written; a tag of the wrong kind or data that ends early raises
 * ValueStreamError.
 */
#include "analysis/solver/ValueStream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

// Numbers and UTF-16 units are copied between memory and stream as they lie, without byte
// swapping, so the host's order is the stream's.
static_assert(std::endian::native == std::endian::little, "the value stream codec assumes a little-endian host");

namespace kp::solver {
namespace {

// UTF-16 code units of a UTF-8 text; malformed bytes become U+FFFD.
std::u16string toUtf16(const std::string& s) {
    std::u16string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        // The lead byte's high bits give the sequence length and each following byte adds six
        // bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9. A sequence cut off by the end of the text
        // matches no branch, so its lead byte gives U+FFFD and the scan moves on by one byte.
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
            cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            len = 2;
        } else if ((c >> 4) == 0xE && i + 2 < s.size()) {
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            len = 3;
        } else if ((c >> 3) == 0x1E && i + 3 < s.size()) {
            cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            len = 4;
        }
        i += len;
        // A character above U+FFFF takes two units: U+1F600 less 0x10000 is 0xF600, whose upper
        // ten bits give D83D and lower ten DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string toUtf8(const std::u16string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // Joins the pair that toUtf16 splits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        // The extra ++i keeps the second unit from being encoded again.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

} // namespace

void ValueStreamWriter::put(const void* data, std::size_t size) {
    // The byte string takes precedence; the output stream is used only when there is none.
    if (m_bytes) {
        // A value of a few bytes is appended byte by byte: an append of a few bytes is a library call of
        // its own, which the member-force files' headers and counts make millions of.
        const char* bytes = static_cast<const char*>(data);
        if (size <= 8) {
            for (std::size_t i = 0; i < size; ++i)
                m_bytes->push_back(bytes[i]);
        } else {
            m_bytes->append(bytes, size);
        }
    } else
        m_out->write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void ValueStreamWriter::writeInteger(std::int32_t v) {
    // Tag and data in one piece.
    char b[5];
    std::size_t n;
    // The narrowest form that holds the value is chosen: with its tag, 127 takes two bytes, 128
    // three and 40000 five. readInteger accepts all three.
    if (v >= -128 && v <= 127) {
        b[0] = static_cast<char>(valuetag::Int8);
        const std::int8_t x = static_cast<std::int8_t>(v);
        std::memcpy(b + 1, &x, 1);
        n = 2;
    } else if (v >= -32768 && v <= 32767) {
        b[0] = static_cast<char>(valuetag::Int16);
        const std::int16_t x = static_cast<std::int16_t>(v);
        std::memcpy(b + 1, &x, 2);
        n = 3;
    } else {
        b[0] = static_cast<char>(valuetag::Int32);
        std::memcpy(b + 1, &v, 4);
        n = 5;
    }
    put(b, n);
}

void ValueStreamWriter::writeBoolean(bool v) {
    // The tag itself is the value, so no data follows it.
    const std::uint8_t t = v ? valuetag::True : valuetag::False;
    put(&t, 1);
}

void ValueStreamWriter::writeSingle(double v) {
    char b[5];
    b[0] = static_cast<char>(valuetag::Single);
    // Rounds to single precision, so 0.1 is read back as about 0.100000001.
    const float f = static_cast<float>(v);
    std::memcpy(b + 1, &f, 4);
    put(b, 5);
}

void ValueStreamWriter::writeSingles(const double* values, std::size_t count) {
    // Both branches give the same bytes; the one for memory grows the string once instead of once
    // per value.
    if (!m_bytes) {
        for (std::size_t i = 0; i < count; ++i)
            writeSingle(values[i]);
        return;
    }
    constexpr std::size_t Width = 5; // tag and single
    const std::size_t at = m_bytes->size();
    m_bytes->resize(at + Width * count);
    // Taken after the resize, which may move the string's storage.
    char* out = m_bytes->data() + at;
    for (std::size_t i = 0; i < count; ++i, out += Width) {
        const float f = static_cast<float>(values[i]);
        out[0] = static_cast<char>(valuetag::Single);
        std::memcpy(out + 1, &f, 4);
    }
}

void ValueStreamWriter::writeString(const std::string& utf8) {
    // A short ASCII text (the names and kinds of the force files) is stored as its bytes after a one-byte
    // count, which is what the rule below gives it, without its UTF-16 form made to measure it.
    if (!utf8.empty() && utf8.size() <= 255 &&
        std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 128; })) {
        // Tag, count and at most 255 characters make 257.
        char b[257];
        b[0] = static_cast<char>(valuetag::String);
        b[1] = static_cast<char>(static_cast<std::uint8_t>(utf8.size()));
        std::memcpy(b + 2, utf8.data(), utf8.size());
        put(b, utf8.size() + 2);
        return;
    }
    const std::u16string wide = toUtf16(utf8);
    // UTF-8 is kept only when it is strictly shorter in bytes: "Dầm" takes 5 against 6 and stays,
    // "đ" takes 2 against 2 and goes out as UTF-16. The empty text, 0 against 0, also becomes a
    // WString, with count 0.
    if (utf8.size() < 2 * wide.size()) {
        bool ascii = true;
        for (char c : utf8)
            if (static_cast<unsigned char>(c) >= 128)
                ascii = false;
        const std::int32_t n = static_cast<std::int32_t>(utf8.size());
        if (!ascii) {
            const std::uint8_t t = valuetag::Utf8String;
            put(&t, 1), put(&n, 4);
        } else if (utf8.size() <= 255) {
            const std::uint8_t t = valuetag::String;
            const std::uint8_t b = static_cast<std::uint8_t>(utf8.size());
            put(&t, 1), put(&b, 1);
        } else {
            const std::uint8_t t = valuetag::LString;
            put(&t, 1), put(&n, 4);
        }
        put(utf8.data(), utf8.size());
    } else {
        const std::uint8_t t = valuetag::WString;
        // Counts UTF-16 units, not bytes, with a surrogate pair as two; readString doubles it to
        // get the byte length.
        const std::int32_t n = static_cast<std::int32_t>(wide.size());
        put(&t, 1), put(&n, 4);
        for (char16_t c : wide)
            put(&c, 2);
    }
}

namespace {
// The stream is read in pieces of this size.
constexpr std::size_t kReadPiece = std::size_t{256} * 1024;
} // namespace

inline void ValueStreamReader::get(void* data, std::size_t size) {
    // m_at does not pass m_end, so the difference cannot wrap, as m_at + size could for a huge
    // size.
    if (size <= m_end - m_at) {
        std::memcpy(data, m_buffer.data() + m_at, size);
        m_at += size;
        // Counts the bytes handed out; the stream itself may be further on by what the buffer
        // still holds.
        m_consumed += size;
        return;
    }
    getSlow(static_cast<char*>(data), size);
}

// Takes what the buffer holds, then reads on: a request larger than a piece goes straight from the
// stream to `data`, a smaller one refills the buffer.
void ValueStreamReader::getSlow(char* data, std::size_t size) {
    const std::size_t held = m_end - m_at;
    if (held > 0)
        std::memcpy(data, m_buffer.data() + m_at, held);
    // The remainder is already in `data`, so the buffer can be refilled from its start.
    m_at = m_end = 0;
    std::size_t done = held;
    while (done < size) {
        const std::size_t want = size - done;
        std::size_t got = 0;
        if (!m_failed && m_in) {
            if (want >= kReadPiece) {
                m_in.read(data + done, static_cast<std::streamsize>(want));
                got = static_cast<std::size_t>(m_in.gcount());
                done += got;
            } else {
                if (m_buffer.size() < kReadPiece)
                    m_buffer.resize(kReadPiece);
                // Asks for a whole piece however little is wanted; what lies beyond the request
                // stays between m_at and m_end for later calls.
                m_in.read(m_buffer.data(), static_cast<std::streamsize>(kReadPiece));
                got = static_cast<std::size_t>(m_in.gcount());
                const std::size_t take = std::min(got, want);
                std::memcpy(data + done, m_buffer.data(), take);
                m_at = take;
                m_end = got;
                done += take;
            }
        }
        // Reached at the end of the data, without a stream, or after an earlier failure. The bytes
        // that did arrive are counted, and m_failed makes later requests that the buffer cannot
        // meet throw without trying the stream again.
        if (got == 0) {
            m_consumed += done;
            m_failed = true;
            throw ValueStreamError("Lỗi đọc dữ liệu: tệp kết thúc giữa một giá trị");
        }
    }
    m_consumed += size;
}

std::string ValueStreamReader::getText(std::size_t size) {
    // Read in pieces, so a stored length larger than the data costs no more memory than the data: the
    // read fails at the end of the file before the whole length is ever allocated.
    constexpr std::size_t Piece = 64 * 1024;
    std::string s;
    s.reserve(std::min(size, Piece));
    // A length of 150000 is read as 65536, 65536 and 18928 bytes.
    while (s.size() < size) {
        const std::size_t n = std::min(size - s.size(), Piece);
        const std::size_t at = s.size();
        s.resize(at + n);
        get(s.data() + at, n);
    }
    return s;
}

// The tag is consumed before the caller checks it, so after a type error another read method
// cannot be tried on the same value.
std::uint8_t ValueStreamReader::tag() {
    std::uint8_t t = 0;
    get(&t, 1);
    return t;
}

std::int32_t ValueStreamReader::readInteger() {
    switch (tag()) {
    case valuetag::Int8: {
        // The signed type keeps the sign when widened: a data byte FF comes back as -1.
        std::int8_t b;
        get(&b, 1);
        return b;
    }
    case valuetag::Int16: {
        std::int16_t w;
        get(&w, 2);
        return w;
    }
    case valuetag::Int32: {
        std::int32_t v;
        get(&v, 4);
        return v;
    }
    default:
        throw ValueStreamError("Lỗi đọc dữ liệu: giá trị không phải số nguyên");
    }
}

bool ValueStreamReader::readBoolean() {
    const std::uint8_t t = tag();
    if (t == valuetag::True)
        return true;
    if (t == valuetag::False)
        return false;
    throw ValueStreamError("Lỗi đọc dữ liệu: giá trị không phải kiểu logic");
}

double ValueStreamReader::readSingle() {
    const std::uint8_t t = tag();
    if (t == valuetag::Single) {
        float f;
        get(&f, 4);
        return f;
    }
    // Integer forms are accepted too, and each converts to double exactly.
    if (t == valuetag::Int8) {
        std::int8_t b;
        get(&b, 1);
        return b;
    }
    if (t == valuetag::Int16) {
        std::int16_t w;
        get(&w, 2);
        return w;
    }
    if (t == valuetag::Int32) {
        std::int32_t v;
        get(&v, 4);
        return v;
    }
    throw ValueStreamError("Lỗi đọc dữ liệu: giá trị không phải số thực");
}

void ValueStreamReader::readSingles(double* values, std::size_t count) {
    std::size_t i = 0;
    while (i < count) {
        // The singles the buffer holds whole are taken in one go; anything else (another tag, a value across
        // the buffer's end, the end of the data) by readSingle.
        const char* p = m_buffer.data() + m_at;
        constexpr std::size_t Width = 5; // tag and single
        // With 13 bytes left in the buffer this is at most 2; the last 3 bytes begin a value that
        // readSingle completes across a refill.
        const std::size_t most = std::min(count - i, (m_end - m_at) / Width);
        std::size_t k = 0;
        for (; k < most && static_cast<std::uint8_t>(p[Width * k]) == valuetag::Single; ++k) {
            float f;
            std::memcpy(&f, p + Width * k + 1, 4);
            values[i + k] = f;
        }
        // The batch bypasses get, so it moves both counters itself, and does so before readSingle
        // goes on from m_at.
        m_at += Width * k;
        m_consumed += Width * k;
        i += k;
        // Taking one value here moves the loop on even when the batch was empty. It may refill the
        // buffer, which is why p is set anew on each pass.
        if (i < count)
            values[i++] = readSingle();
    }
}

std::string ValueStreamReader::readString() {
    const std::uint8_t t = tag();
    if (t == valuetag::String) {
        std::uint8_t n;
        get(&n, 1);
        std::string s(n, '\0');
        get(s.data(), n);
        return s;
    }
    // Both tags have the same layout, a 32-bit byte count and then the bytes, so one branch reads
    // them.
    if (t == valuetag::LString || t == valuetag::Utf8String) {
        std::int32_t n;
        get(&n, 4);
        if (n < 0)
            throw ValueStreamError("Lỗi đọc dữ liệu: độ dài chuỗi âm");
        return getText(static_cast<std::size_t>(n));
    }
    if (t == valuetag::WString) {
        std::int32_t n;
        get(&n, 4);
        if (n < 0)
            throw ValueStreamError("Lỗi đọc dữ liệu: độ dài chuỗi âm");
        const std::string bytes = getText(2 * static_cast<std::size_t>(n));
        // Made only once getText has delivered the bytes, so a count larger than the data fails
        // before this allocation.
        std::u16string w(static_cast<std::size_t>(n), u'\0');
        std::memcpy(w.data(), bytes.data(), bytes.size());
        return toUtf8(w);
    }
    throw ValueStreamError("Lỗi đọc dữ liệu: giá trị không phải chuỗi");
}

} // namespace kp::solver
