#include "analysis/solver/ResultFilesBlock.h"

#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/ValueStream.h"
#include "platform/files/FreshFile.h"
#include "shared/util/ShortCopy.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>
#include <tuple>

namespace kp::solver {
namespace {

constexpr int kByteMax = 255;

// The largest member or element number a layout stores.
int numberMax(ForceFileLayout layout) {
    return layout == ForceFileLayout::Wide ? std::numeric_limits<std::int32_t>::max() : kNarrowLayoutLimit;
}

void checkRange(int value, int maximum, const char* field, const std::string& fileName) {
    if (value < 0 || value > maximum)
        throw ResultFileError("Giá trị " + std::to_string(value) + " của trường " + field + " vượt giới hạn 0.." +
                              std::to_string(maximum) + " của tệp " + fileName);
}

void writeArray(ValueStreamWriter& w, const std::vector<double>& a) {
    w.writeInteger(static_cast<std::int32_t>(a.size()));
    if (a.size() > 1)
        w.writeSingles(a.data() + 1, a.size() - 1);
}

// Reads what a block stores with the checks a damaged or hostile file needs: every count is compared
// with the bytes left in the file before anything is allocated for it, and every header field with its
// width in the layout.
class BlockReader {
public:
    BlockReader(ValueStreamReader& r, std::streamoff size, const std::string& fileName, ForceFileLayout layout)
        : m_size(size), m_fileName(fileName), m_r(r), m_numberMax(numberMax(layout)) {}

    ValueStreamReader& values() { return m_r; }

    // A stored count of `field` whose items (all but slot 0) take at least `itemBytes` each.
    std::size_t count(const char* field, std::size_t itemBytes) {
        const std::int32_t n = m_r.readInteger();
        const std::uint64_t pos = m_r.consumed();
        const std::uint64_t size = m_size < 0 ? 0 : static_cast<std::uint64_t>(m_size);
        const std::uint64_t left = m_r.failed() || pos > size ? 0 : size - pos;
        if (n < 0 || (n > 1 && static_cast<std::uint64_t>(n - 1) * itemBytes > left))
            throw ResultFileError("Số phần tử " + std::to_string(n) + " của trường " + field + " không khớp với " +
                                  std::to_string(left) + " byte còn lại của tệp " + m_fileName);
        return static_cast<std::size_t>(n);
    }

    void array(const char* field, std::vector<double>& a) {
        a.assign(count(field, MinValueBytes), 0.0);
        if (a.size() > 1)
            m_r.readSingles(a.data() + 1, a.size() - 1);
    }

    int field(const char* name, int maximum) {
        const int v = m_r.readInteger();
        checkRange(v, maximum, name, m_fileName);
        return v;
    }

    // The largest member or element number of the file's layout.
    int wordMax() const { return m_numberMax; }

    // The fewest bytes of one stored number: a tag and a one-byte integer.
    static constexpr std::size_t MinValueBytes = 2;

private:
    std::streamoff m_size;
    const std::string& m_fileName;
    ValueStreamReader& m_r;
    int m_numberMax;
};

void readExtreme(ValueStreamReader& r, KNLthanh& e) {
    for (int k = 1; k <= 6; ++k)
        e.NL[k] = r.readSingle();
    e.idXuatBC = r.readInteger();
}

// The fewest bytes of one stored extreme (six numbers and an index) and of one stored text.
constexpr std::size_t MinExtremeBytes = 7 * BlockReader::MinValueBytes;
constexpr std::size_t MinTextBytes = 2;

// The nine fields that open both kinds of block, in file order: parent member and element name (16 bits,
// or 31 in the wide layout), the two station counts (8 bits), the two rigid-end flags, section and
// design-type indices (8 bits) and the element index (as the names).
using BlockHeader = std::tuple<int, int, int, int, bool, bool, int, int, int>;

// Checks the header against the widths of the file layout (`names` name the member and the two counts in
// the message).
void checkHeader(const BlockHeader& h, const std::array<const char*, 3>& names, const std::string& fileName,
                 ForceFileLayout layout) {
    const auto& [member, ten, count, reportCount, vc1, vc2, td, tk, tt] = h;
    const int wordMax = numberMax(layout);
    checkRange(member, wordMax, names[0], fileName);
    checkRange(ten, wordMax, "ten", fileName);
    checkRange(count, kByteMax, names[1], fileName);
    checkRange(reportCount, kByteMax, names[2], fileName);
    checkRange(td, kByteMax, "td", fileName);
    checkRange(tk, kByteMax, "tk", fileName);
    checkRange(tt, wordMax, "tt", fileName);
}

// Checks the header and writes it.
void writeHeader(ValueStreamWriter& w, const BlockHeader& h, const std::array<const char*, 3>& names,
                 const std::string& fileName, ForceFileLayout layout) {
    checkHeader(h, names, fileName, layout);
    const auto& [member, ten, count, reportCount, vc1, vc2, td, tk, tt] = h;
    w.writeInteger(member);
    w.writeInteger(ten);
    w.writeInteger(count);
    w.writeInteger(reportCount);
    w.writeBoolean(vc1);
    w.writeBoolean(vc2);
    w.writeInteger(td);
    w.writeInteger(tk);
    w.writeInteger(tt);
}

BlockHeader readHeader(BlockReader& b, const std::array<const char*, 3>& names) {
    BlockHeader h;
    auto& [member, ten, count, reportCount, vc1, vc2, td, tk, tt] = h;
    member = b.field(names[0], b.wordMax());
    ten = b.field("ten", b.wordMax());
    count = b.field(names[1], kByteMax);
    reportCount = b.field(names[2], kByteMax);
    vc1 = b.values().readBoolean();
    vc2 = b.values().readBoolean();
    td = b.field("td", kByteMax);
    tk = b.field("tk", kByteMax);
    tt = b.field("tt", b.wordMax());
    return h;
}

// Blocks are built in memory and go to the file in large pieces (and at the close); a failed write
// raises, so no half block is left behind unnoticed.
constexpr std::size_t kWritePiece = std::size_t{1} << 20;

// The system's reason of a failed write goes with the file's name (ResultFileWriteError); a stream that
// failed without an error number is told as an input/output error.
[[noreturn]] void writeFailed(const std::string& fileName) {
    throw ResultFileWriteError(fileName, errno != 0 ? errno : EIO);
}

void writePending(std::fstream& f, std::string& pending, const std::string& fileName) {
    if (pending.empty())
        return;
    errno = 0;
    f.write(pending.data(), static_cast<std::streamsize>(pending.size()));
    f.flush();
    pending.clear();
    if (!f)
        writeFailed(fileName);
}

} // namespace

void TReadWriteBlockNoiLuc::TaoGhi(const std::string& fileName, ForceFileLayout layout) {
    Dong();
    m_fileName = fileName;
    m_layout = layout;
    // Made anew under the run's own name: never through a link, never on a pipe (FreshFile.h).
    const files::FreshFile fresh(fileName);
    if (!fresh.ok())
        throw ResultFileWriteError(fileName, fresh.error());
    errno = 0;
    Fnl.open(fresh.streamPath(), std::ios::binary | std::ios::out | std::ios::trunc);
    if (!Fnl)
        writeFailed(fileName);
    if (layout == ForceFileLayout::Wide)
        ValueStreamWriter(m_pending).writeString(std::string(kWideLayoutMarker));
}

void TReadWriteBlockNoiLuc::MoDoc(const std::string& fileName) {
    Dong();
    m_fileName = fileName;
    Fnl.open(fileName, std::ios::binary | std::ios::in);
    if (!Fnl)
        throw ResultFileError("Không mở được tệp " + fileName);
    Fnl.seekg(0, std::ios::end);
    m_size = Fnl.tellg();
    Fnl.seekg(0, std::ios::beg);
    m_reader = std::make_unique<ValueStreamReader>(Fnl);
    m_layout = ForceFileLayout::Narrow;
    // A narrow file opens with an integer (or is empty); a text first is the wide layout's marker.
    if (m_size > 0 && Fnl.peek() == valuetag::String) {
        std::string marker;
        try {
            marker = m_reader->readString();
        } catch (const ValueStreamError&) {
        }
        if (marker != kWideLayoutMarker)
            throw ResultFileError("Tệp " + fileName + " không mở đầu như một tệp nội lực");
        m_layout = ForceFileLayout::Wide;
    }
}

void TReadWriteBlockNoiLuc::Dong() {
    m_reader.reset();
    m_layout = ForceFileLayout::Narrow;
    if (!m_pending.empty()) {
        std::string pending;
        std::swap(pending, m_pending);
        if (Fnl.is_open())
            writePending(Fnl, pending, m_fileName);
    }
    if (Fnl.is_open())
        Fnl.close();
    Fnl.clear();
    m_size = 0;
}

bool TReadWriteBlockNoiLuc::ConDuLieu() {
    // A read that met the end of the file leaves nothing more to read, as a failed stream would.
    if (!Fnl.is_open() || !m_reader || m_reader->failed())
        return false;
    return m_size > 0 && m_reader->consumed() < static_cast<std::uint64_t>(m_size);
}

ValueStreamReader& TReadWriteBlockNoiLuc::reader() {
    // A file not opened for reading has no data, as a read from it finds.
    if (!m_reader)
        throw ValueStreamError("Lỗi đọc dữ liệu: tệp kết thúc giữa một giá trị");
    return *m_reader;
}

void encodeBlock(const TNoiluc& b, std::string& bytes, const std::string& fileName, ForceFileLayout layout) {
    ValueStreamWriter w(bytes);
    // The header is checked before anything of the block is written.
    writeHeader(w, {b.tenMe, b.ten, b.smc, b.smcbd, b.vc1, b.vc2, b.td, b.tk, b.tt}, {"tenMe", "smc", "smcbd"},
                fileName, layout);
    for (int k = 1; k <= 6; ++k)
        writeArray(w, b.nlthanh[k]);
    writeArray(w, b.vitri);
}

void TReadWriteBlockNoiLuc::GhiKhoi(const TNoiluc& b) {
    encodeBlock(b, m_pending, m_fileName, m_layout);
    if (m_pending.size() >= kWritePiece)
        writePending(Fnl, m_pending, m_fileName);
}

void TReadWriteBlockNoiLuc::writeEncoded(std::string_view blocks) {
    // A large run of blocks goes to the file as it is, after what is pending, instead of being copied.
    if (blocks.size() < kWritePiece / 8) {
        m_pending.append(blocks);
        if (m_pending.size() >= kWritePiece)
            writePending(Fnl, m_pending, m_fileName);
        return;
    }
    writePending(Fnl, m_pending, m_fileName);
    errno = 0;
    Fnl.write(blocks.data(), static_cast<std::streamsize>(blocks.size()));
    Fnl.flush();
    if (!Fnl)
        writeFailed(m_fileName);
}

void TReadWriteBlockNoiLuc::DocKhoi(TNoiluc& b) {
    try {
        BlockReader r(reader(), m_size, m_fileName, m_layout);
        std::tie(b.tenMe, b.ten, b.smc, b.smcbd, b.vc1, b.vc2, b.td, b.tk, b.tt) =
            readHeader(r, {"tenMe", "smc", "smcbd"});
        static const char* const names[7] = {"", "nlthanh[1]", "nlthanh[2]", "nlthanh[3]",
                                             "nlthanh[4]", "nlthanh[5]", "nlthanh[6]"};
        for (int k = 1; k <= 6; ++k)
            r.array(names[k], b.nlthanh[k]);
        r.array("vitri", b.vitri);
    } catch (const ValueStreamError& e) {
        throw ResultFileError(std::string(e.what()) + " (" + m_fileName + ")");
    }
}

namespace {

// Encodes a block straight into the pending bytes, each value as ValueStreamWriter writes it: room is set
// aside for many values at a time (reserve) and cut to what was written at the end, so that the values of a
// combination block (thirteen extremes and twenty-four texts at every station, most of the combination
// file) are written without a call per value. Texts other than short ASCII ones go through
// ValueStreamWriter itself.
template <class Bytes>
class BlockEncoder {
public:
    explicit BlockEncoder(Bytes& bytes) : m_bytes(bytes), m_start(bytes.size()) {
        m_out = m_end = bytes.data() + m_start;
    }
    BlockEncoder(const BlockEncoder&) = delete;
    BlockEncoder& operator=(const BlockEncoder&) = delete;
    // Without done() (a failure on the way) the block's bytes are taken back.
    ~BlockEncoder() {
        if (!m_done)
            m_bytes.resize(m_start);
    }
    void done() {
        m_bytes.resize(written());
        m_done = true;
    }

    // Room for `most` more bytes (a few kilobytes at least, when more room is needed).
    void reserve(std::size_t most) {
        if (m_out <= m_end && static_cast<std::size_t>(m_end - m_out) >= most)
            return;
        const std::size_t at = written();
        m_bytes.resize(at + std::max(most, kGrowth));
        m_out = m_bytes.data() + at;
        m_end = m_bytes.data() + m_bytes.size();
    }

    void integer(std::int32_t v) {
        char* out = m_out;
        putInteger(out, v);
        m_out = out;
    }
    void boolean(bool v) { *m_out++ = static_cast<char>(v ? valuetag::True : valuetag::False); }
    // A stored array: its count (slot 0 included) and its items but slot 0.
    void array(const std::vector<double>& a) {
        char* out = m_out;
        putInteger(out, static_cast<std::int32_t>(a.size()));
        for (std::size_t i = 1; i < a.size(); ++i)
            putSingle(out, a[i]);
        m_out = out;
    }
    void extremes(const KNLthanh* e, std::size_t count) {
        char* out = m_out;
        for (std::size_t k = 0; k < count; ++k) {
            for (std::size_t f = 1; f <= 6; ++f)
                putSingle(out, e[k].NL[f]);
            putInteger(out, e[k].idXuatBC);
        }
        m_out = out;
    }
    void texts(const std::string* t, std::size_t count) {
        for (std::size_t k = 0; k < count; ++k) {
            // An empty text takes 5 bytes (an empty wide text), a short ASCII one its bytes and 2, others a
            // tag, a 4-byte count and at most two bytes for each of their bytes; and room is kept for an
            // integer after it (the count of the block's next list of texts, written without asking).
            reserve(5 + 2 * t[k].size() + 5);
            text(t[k]);
        }
    }

private:
    static constexpr std::size_t kGrowth = 4096;
    std::size_t written() const { return static_cast<std::size_t>(m_out - m_bytes.data()); }
    static bool ascii(const std::string& t) {
        unsigned char any = 0;
        for (const char c : t)
            any |= static_cast<unsigned char>(c);
        return any < 128;
    }
    // The writers of single values move a position held by the caller in a local variable: a byte stored
    // through a char pointer may change any object, the encoder's own position included, so a position kept
    // in the encoder would be read back from memory and stored again for every value.
    static void putInteger(char*& out, std::int32_t v) {
        if (v >= -128 && v <= 127) {
            *out++ = static_cast<char>(valuetag::Int8);
            const std::int8_t x = static_cast<std::int8_t>(v);
            std::memcpy(out, &x, 1);
            out += 1;
        } else if (v >= -32768 && v <= 32767) {
            *out++ = static_cast<char>(valuetag::Int16);
            const std::int16_t x = static_cast<std::int16_t>(v);
            std::memcpy(out, &x, 2);
            out += 2;
        } else {
            *out++ = static_cast<char>(valuetag::Int32);
            std::memcpy(out, &v, 4);
            out += 4;
        }
    }
    static void putSingle(char*& out, double v) {
        const float f = static_cast<float>(v);
        *out++ = static_cast<char>(valuetag::Single);
        std::memcpy(out, &f, 4);
        out += 4;
    }
    void text(const std::string& t) {
        char* out = m_out;
        if (t.empty()) {
            // An empty text is stored as an empty wide text.
            *out++ = static_cast<char>(valuetag::WString);
            std::memset(out, 0, 4);
            m_out = out + 4;
            return;
        }
        if (t.size() <= 255 && ascii(t)) {
            *out++ = static_cast<char>(valuetag::String);
            *out++ = static_cast<char>(static_cast<std::uint8_t>(t.size()));
            copyShort(out, t.data(), t.size());
            m_out = out + t.size();
            return;
        }
        m_scratch.clear();
        ValueStreamWriter(m_scratch).writeString(t);
        std::memcpy(out, m_scratch.data(), m_scratch.size());
        m_out = out + m_scratch.size();
    }

    Bytes& m_bytes;
    std::size_t m_start;
    char* m_out = nullptr;
    char* m_end = nullptr;
    bool m_done = false;
    std::string m_scratch;
};

// The most bytes of a stored number: a tag and four bytes.
constexpr std::size_t kValueBytesMost = 5;
// The bytes of a text of a few letters (a combination's name), set aside for each text ahead.
constexpr std::size_t kShortTextBytes = 8;

template <class Bytes>
void encodeCombination(const KNoiLucth& b, Bytes& bytes, const std::string& fileName, ForceFileLayout layout) {
    // The header is checked before anything of the block is written.
    checkHeader({b.tenPtMe, b.ten, b.smc_bc, b.Tong_mc, b.vc1, b.vc2, b.td, b.tk, b.tt},
                {"tenPtMe", "smc_bc", "Tong_mc"}, fileName, layout);
    BlockEncoder<Bytes> e(bytes);
    // Room for every number and count of the block, and for its texts as short names mostly are.
    e.reserve(kValueBytesMost * (9 + 1 + b.vtmc.size() + 1 + 12 * 7 * b.nlthmc.size() + 1 + 7 * b.nldhmc.size() + 2) +
              kShortTextBytes * 12 * (b.chth.size() + b.KieuGT.size()));
    for (int v : {b.tenPtMe, b.ten, b.smc_bc, b.Tong_mc})
        e.integer(v);
    e.boolean(b.vc1);
    e.boolean(b.vc2);
    for (int v : {b.td, b.tk, b.tt})
        e.integer(v);
    e.array(b.vtmc);
    e.integer(static_cast<std::int32_t>(b.nlthmc.size()));
    for (std::size_t s = 1; s < b.nlthmc.size(); ++s)
        e.extremes(b.nlthmc[s].data() + 1, 12);
    e.integer(static_cast<std::int32_t>(b.nldhmc.size()));
    if (b.nldhmc.size() > 1)
        e.extremes(b.nldhmc.data() + 1, b.nldhmc.size() - 1);
    for (const auto* texts : {&b.chth, &b.KieuGT}) {
        e.integer(static_cast<std::int32_t>(texts->size()));
        for (std::size_t s = 1; s < texts->size(); ++s)
            e.texts((*texts)[s].data() + 1, 12);
    }
    e.done();
}

} // namespace

void encodeCombinationBlock(const KNoiLucth& b, std::string& bytes, const std::string& fileName,
                            ForceFileLayout layout) {
    encodeCombination(b, bytes, fileName, layout);
}

void encodeCombinationBlock(const KNoiLucth& b, EncodedBytes& bytes, const std::string& fileName,
                            ForceFileLayout layout) {
    encodeCombination(b, bytes, fileName, layout);
}

void TReadWriteBlockNoiLuc::GhiKhoiToHop(const KNoiLucth& b) {
    encodeCombinationBlock(b, m_pending, m_fileName, m_layout);
    if (m_pending.size() >= kWritePiece)
        writePending(Fnl, m_pending, m_fileName);
}

void TReadWriteBlockNoiLuc::DocKhoiToHop(KNoiLucth& b) {
    try {
        BlockReader r(reader(), m_size, m_fileName, m_layout);
        ValueStreamReader& v = r.values();
        std::tie(b.tenPtMe, b.ten, b.smc_bc, b.Tong_mc, b.vc1, b.vc2, b.td, b.tk, b.tt) =
            readHeader(r, {"tenPtMe", "smc_bc", "Tong_mc"});
        r.array("vtmc", b.vtmc);
        b.nlthmc.assign(r.count("nlthmc", 12 * MinExtremeBytes), {});
        for (std::size_t s = 1; s < b.nlthmc.size(); ++s)
            for (int e = 1; e <= 12; ++e)
                readExtreme(v, b.nlthmc[s][e]);
        b.nldhmc.assign(r.count("nldhmc", MinExtremeBytes), {});
        for (std::size_t s = 1; s < b.nldhmc.size(); ++s)
            readExtreme(v, b.nldhmc[s]);
        for (auto [texts, field] : {std::pair{&b.chth, "chth"}, std::pair{&b.KieuGT, "KieuGT"}}) {
            texts->assign(r.count(field, 12 * MinTextBytes), {});
            for (std::size_t s = 1; s < texts->size(); ++s)
                for (int e = 1; e <= 12; ++e)
                    (*texts)[s][e] = v.readString();
        }
    } catch (const ValueStreamError& e) {
        throw ResultFileError(std::string(e.what()) + " (" + m_fileName + ")");
    }
}

} // namespace kp::solver
