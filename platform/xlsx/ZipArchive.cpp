#include "ZipArchive.h"

#include "platform/files/StagedFile.h"
#include "platform/threads/ThreadCount.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace xlsx {
namespace {

constexpr std::uint32_t Max32 = 0xFFFFFFFFu;

void put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}
void put64(std::string& s, std::uint64_t v) {
    put32(s, static_cast<std::uint32_t>(v));
    put32(s, static_cast<std::uint32_t>(v >> 32));
}

// One piece of a part, or one chunk of a streamed piece, compressed.
struct Piece {
    std::string data;
    std::uint32_t crc = 0;
    std::uint64_t rawSize = 0;
    bool ok = true;
    std::string error;
};

// The compressor of one worker thread, kept from piece to piece: its state and buffers are large (a few
// hundred kilobytes), and fresh memory for every piece would cost page faults.
class Deflater {
public:
    Deflater() : m_stream(std::make_unique<isal_zstream>()), m_levelBuf(ISAL_DEF_LVL3_DEFAULT) {}

    // Deflates `raw` as a run of raw deflate blocks into `out`. A piece that does not end its part ends with
    // a sync flush (byte-aligned, not final), so that the pieces of a part, each compressed on its own, join
    // into one stream.
    bool deflatePiece(const char* raw, std::size_t size, bool last, int level, std::string& out, std::string& error) {
        isal_zstream& z = *m_stream;
        isal_deflate_init(&z);
        z.level = static_cast<std::uint32_t>(level);
        z.level_buf = level > 0 ? m_levelBuf.data() : nullptr;
        z.level_buf_size = level > 0 ? static_cast<std::uint32_t>(m_levelBuf.size()) : 0;
        z.end_of_stream = last ? 1 : 0;
        z.flush = last ? NO_FLUSH : SYNC_FLUSH;
        z.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(raw));
        z.avail_in = static_cast<std::uint32_t>(size);
        // Room for the piece stored uncompressed, which is what the compressor falls back to at worst: one
        // call mostly suffices, and the buffer (neither zeroed nor copied, reused) grows when it does not.
        reserve(size + size / 64 + 1024, 0);
        std::size_t done = 0;
        for (;;) {
            z.next_out = reinterpret_cast<std::uint8_t*>(m_out.data()) + done;
            z.avail_out = static_cast<std::uint32_t>(std::min<std::size_t>(m_room - done, Max32));
            const std::uint32_t before = z.avail_out;
            if (const int rc = isal_deflate(&z); rc != COMP_OK) {
                error = "nén dữ liệu thất bại (" + std::to_string(rc) + ")";
                return false;
            }
            done += before - z.avail_out;
            if (z.avail_in == 0 && (last ? z.internal_state.state == ZSTATE_END : z.avail_out > 0))
                break;
            if (done == m_room)
                reserve(m_room * 2, done);
        }
        out.assign(m_out.data(), done);
        return true;
    }

private:
    // Makes the output buffer hold at least `n` bytes, its first `keep` kept. It grows by half at least:
    // pieces each a little larger than the last would otherwise each take fresh memory.
    void reserve(std::size_t n, std::size_t keep) {
        if (m_room >= n)
            return;
        ScratchBuffer grown(std::max(n, m_room + m_room / 2));
        if (keep > 0)
            std::memcpy(grown.data(), m_out.data(), keep);
        m_out = std::move(grown);
        m_room = m_out.size();
    }

    std::unique_ptr<isal_zstream> m_stream;
    std::vector<std::uint8_t> m_levelBuf;
    ScratchBuffer m_out; // megabytes for a piece of a big part: whole huge pages
    std::size_t m_room = 0;
};

bool writeAll(int fd, const char* p, std::size_t n, std::uint64_t offset) {
    while (n > 0) {
        const ssize_t w = ::pwrite(fd, p, n, static_cast<off_t>(offset));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
        offset += static_cast<std::uint64_t>(w);
    }
    return true;
}

struct Entry {
    std::string name;
    std::uint64_t offset = 0; // of the local header
    std::uint64_t rawSize = 0, packedSize = 0;
    std::uint32_t crc = 0;
    bool zip64Local = false; // the local header carries zip64 sizes
};

std::pair<unsigned, unsigned> dosTimeDate() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    ::localtime_r(&now, &t);
    if (t.tm_year < 80)
        return {0, (1 << 5) | 1};
    return {static_cast<unsigned>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2)),
            static_cast<unsigned>(((t.tm_year - 80) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday)};
}

class Writer {
public:
    Writer(int fd, const ZipOptions& o) : m_fd(fd), m_o(o), m_time(dosTimeDate()) {}

    bool append(const std::string& bytes) {
        if (!writeAll(m_fd, bytes.data(), bytes.size(), m_at))
            return fail(files::systemReasonVi(errno));
        m_at += bytes.size();
        // What is written goes out to the disk while the rest is compressed, every few megabytes, so that
        // the flush of the finished file (StagedFile::commit) finds little left to wait for. Only a request:
        // a file system that does not take it writes the file out at the flush.
        constexpr std::uint64_t WriteOutBytes = 8 << 20;
        if (m_at - m_writtenOut >= WriteOutBytes) {
            ::sync_file_range(m_fd, static_cast<off_t>(m_writtenOut), static_cast<off_t>(m_at - m_writtenOut),
                              SYNC_FILE_RANGE_WRITE);
            m_writtenOut = m_at;
        }
        return true;
    }

    // The local header of an entry whose sizes follow once it is written. A part that may reach the zip64
    // limit gets zip64 sizes here (they cannot be added afterwards); any other gets plain ones.
    bool begin(const std::string& name, bool mayBeLarge) {
        Entry e;
        e.name = name;
        e.offset = m_at;
        e.zip64Local = mayBeLarge;
        m_entries.push_back(e);
        return append(localHeader(e));
    }

    bool end(std::uint32_t crc, std::uint64_t raw, std::uint64_t packed) {
        Entry& e = m_entries.back();
        e.crc = crc;
        e.rawSize = raw;
        e.packedSize = packed;
        if (!e.zip64Local && (raw >= m_o.zip64From || packed >= m_o.zip64From || raw >= Max32 || packed >= Max32))
            return fail("phần " + e.name + " vượt quá kích thước dự tính");
        const std::string h = localHeader(e);
        if (!writeAll(m_fd, h.data(), h.size(), e.offset))
            return fail(files::systemReasonVi(errno));
        return true;
    }

    bool finish() {
        const std::uint64_t cdStart = m_at;
        std::string cd;
        for (const Entry& e : m_entries) {
            std::string extra;
            const bool bigRaw = e.rawSize >= m_o.zip64From, bigPacked = e.packedSize >= m_o.zip64From,
                       bigOffset = e.offset >= m_o.zip64From;
            if (bigRaw)
                put64(extra, e.rawSize);
            if (bigPacked)
                put64(extra, e.packedSize);
            if (bigOffset)
                put64(extra, e.offset);
            if (!extra.empty()) {
                std::string field;
                put16(field, 0x0001);
                put16(field, static_cast<unsigned>(extra.size()));
                extra = field + extra;
            }
            const bool zip64 = !extra.empty() || e.zip64Local;
            put32(cd, 0x02014b50);
            put16(cd, (3 << 8) | 45); // made by: Unix, version 4.5
            put16(cd, zip64 ? 45 : 20);
            put16(cd, 0);
            put16(cd, 8); // deflate
            put16(cd, m_time.first);
            put16(cd, m_time.second);
            put32(cd, e.crc);
            put32(cd, bigPacked ? Max32 : static_cast<std::uint32_t>(e.packedSize));
            put32(cd, bigRaw ? Max32 : static_cast<std::uint32_t>(e.rawSize));
            put16(cd, static_cast<unsigned>(e.name.size()));
            put16(cd, static_cast<unsigned>(extra.size()));
            put16(cd, 0); // comment
            put16(cd, 0); // disk
            put16(cd, 0); // internal attributes
            put32(cd, 0100644u << 16);
            put32(cd, bigOffset ? Max32 : static_cast<std::uint32_t>(e.offset));
            cd += e.name;
            cd += extra;
        }
        const std::uint64_t cdSize = cd.size();
        const std::uint64_t count = m_entries.size();
        const bool zip64End = count >= 0xFFFF || cdStart >= m_o.zip64From || cdSize >= m_o.zip64From;
        if (zip64End) {
            const std::uint64_t recordAt = cdStart + cdSize;
            put32(cd, 0x06064b50);
            put64(cd, 44);
            put16(cd, (3 << 8) | 45);
            put16(cd, 45);
            put32(cd, 0);
            put32(cd, 0);
            put64(cd, count);
            put64(cd, count);
            put64(cd, cdSize);
            put64(cd, cdStart);
            put32(cd, 0x07064b50);
            put32(cd, 0);
            put64(cd, recordAt);
            put32(cd, 1);
        }
        put32(cd, 0x06054b50);
        put16(cd, 0);
        put16(cd, 0);
        put16(cd, zip64End ? 0xFFFF : static_cast<unsigned>(count));
        put16(cd, zip64End ? 0xFFFF : static_cast<unsigned>(count));
        put32(cd, zip64End ? Max32 : static_cast<std::uint32_t>(cdSize));
        put32(cd, zip64End ? Max32 : static_cast<std::uint32_t>(cdStart));
        put16(cd, 0);
        return append(cd);
    }

    bool fail(std::string why) {
        if (m_error.empty())
            m_error = std::move(why);
        return false;
    }
    const std::string& error() const { return m_error; }

private:
    std::string localHeader(const Entry& e) const {
        std::string h;
        put32(h, 0x04034b50);
        put16(h, e.zip64Local ? 45 : 20);
        put16(h, 0);
        put16(h, 8);
        put16(h, m_time.first);
        put16(h, m_time.second);
        put32(h, e.crc);
        put32(h, e.zip64Local ? Max32 : static_cast<std::uint32_t>(e.packedSize));
        put32(h, e.zip64Local ? Max32 : static_cast<std::uint32_t>(e.rawSize));
        put16(h, static_cast<unsigned>(e.name.size()));
        put16(h, e.zip64Local ? 20 : 0);
        h += e.name;
        if (e.zip64Local) {
            put16(h, 0x0001);
            put16(h, 16);
            put64(h, e.rawSize);
            put64(h, e.packedSize);
        }
        return h;
    }

    int m_fd;
    ZipOptions m_o;
    std::pair<unsigned, unsigned> m_time;
    std::uint64_t m_at = 0;
    std::uint64_t m_writtenOut = 0; // bytes handed to the disk (append)
    std::vector<Entry> m_entries;
    std::string m_error;
};

} // namespace

struct ZipStreamAccess {
    static void start(ZipStream& s, std::function<bool()> flush) {
        s.m_size = 0;
        s.m_flush = std::move(flush);
    }
    static const char* data(const ZipStream& s) { return s.m_data.data(); }
    static void empty(ZipStream& s) { s.m_size = 0; }
};

void ZipStream::grow(std::size_t n) {
    // A stream of megabytes takes whole huge pages (ScratchBuffer), and keeps the room they give: a part's
    // head and its first piece of rows then fit in what an earlier part's piece took.
    ScratchBuffer data(std::max({m_capacity * 2, m_size + n, std::size_t{1} << 16}));
    if (m_size > 0)
        std::memcpy(data.data(), m_data.data(), m_size);
    m_data = std::move(data);
    m_capacity = m_data.size();
}

void ZipStream::append(const std::string& bytes) {
    if (bytes.empty())
        return; // a stream that holds no memory yet has no room to point at
    auto [p, end] = room(bytes.size());
    std::memcpy(p, bytes.data(), bytes.size());
    commit(p + bytes.size());
}

bool writeZip(const std::string& path, const std::vector<ZipPart>& parts, const ZipOptions& options,
              std::string* error) {
    auto failed = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return failed("không tạo được tệp " + path + ": " + files::systemReasonVi(errno));
    Writer out(fd, options);

    // Every piece of every part, in archive order.
    struct Item {
        std::size_t part, piece;
        bool last;
    };
    std::vector<Item> items;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const std::size_t n = std::max<std::size_t>(parts[p].pieces, 1);
        for (std::size_t i = 0; i < n; ++i)
            items.push_back({p, i, i + 1 == n});
    }

    int threads = options.threads;
    if (threads <= 0)
        threads = kp::automaticThreads();
    // Pieces ahead of the one being written are held in memory; their number is bounded, and so are the
    // chunks of a streamed piece made ahead.
    const std::size_t window = static_cast<std::size_t>(threads) * 2;
    constexpr std::size_t ChunksAhead = 4;

    // The compressed chunks of each piece not yet written, in order; `finished` once its last is there.
    struct Made {
        std::deque<Piece> chunks;
        bool finished = false;
    };
    std::mutex m;
    std::condition_variable changed;
    std::vector<Made> made(items.size());
    std::size_t next = 0, written = 0;
    bool stop = false;

    auto work = [&] {
        std::unique_ptr<Deflater> deflater; // made with the first piece, where its failure is reported
        // A piece's bytes, in memory kept from piece to piece: several megabytes of fresh memory a piece
        // would cost page faults.
        std::string raw;
        ZipStream stream;
        for (;;) {
            std::size_t i;
            {
                std::unique_lock lock(m);
                changed.wait(lock, [&] { return stop || next >= items.size() || next < written + window; });
                if (stop || next >= items.size())
                    return;
                i = next++;
            }
            const Item& it = items[i];
            const ZipPart& part = parts[it.part];
            // Compresses bytes of piece i as its next chunk; `final`: the piece's last chunk. A chunk made
            // ahead of the piece being written waits while that piece has several chunks waiting.
            auto chunk = [&](const char* data, std::size_t size, bool final) {
                Piece piece;
                piece.rawSize = size;
                piece.crc = crc32_gzip_refl(0, reinterpret_cast<const unsigned char*>(data), size);
                if (!deflater)
                    deflater = std::make_unique<Deflater>();
                piece.ok = deflater->deflatePiece(data, size, final && it.last, options.level, piece.data,
                                                  piece.error);
                const bool ok = piece.ok;
                std::unique_lock lock(m);
                changed.wait(lock, [&] { return stop || i == written || made[i].chunks.size() < ChunksAhead; });
                if (stop)
                    return false;
                made[i].chunks.push_back(std::move(piece));
                changed.notify_all();
                return ok;
            };
            bool ok = true;
            std::string why;
            try {
                if (part.stream) {
                    ZipStreamAccess::start(stream, [&] {
                        const bool flushed = chunk(ZipStreamAccess::data(stream), stream.size(), false);
                        ZipStreamAccess::empty(stream);
                        return flushed;
                    });
                    ok = part.stream(it.piece, stream, why) &&
                         chunk(ZipStreamAccess::data(stream), stream.size(), true);
                } else {
                    raw.clear();
                    ok = (!part.produce || part.produce(it.piece, raw, why)) && chunk(raw.data(), raw.size(), true);
                }
            } catch (const std::exception& e) {
                ok = false;
                why = e.what();
            }
            std::lock_guard lock(m);
            if (!ok) {
                // Told unless a failed chunk came first (the writer stops at the first failure it meets).
                Piece failure;
                failure.ok = false;
                failure.error = why;
                made[i].chunks.push_back(std::move(failure));
            }
            made[i].finished = true;
            changed.notify_all();
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back(work);

    bool ok = true;
    std::uint32_t crc = 0;
    std::uint64_t raw = 0, packed = 0;
    for (std::size_t i = 0; i < items.size() && ok; ++i) {
        const Item& it = items[i];
        const ZipPart& part = parts[it.part];
        if (it.piece == 0) {
            // Deflate can outgrow its input slightly (stored blocks, one flush marker a chunk).
            const std::uint64_t packedBound = part.sizeBound + part.sizeBound / 128 + 64 * part.pieces + 1024;
            ok = out.begin(part.name, packedBound >= options.zip64From || packedBound >= Max32);
            crc = 0;
            raw = packed = 0;
        }
        while (ok) {
            Piece piece;
            {
                std::unique_lock lock(m);
                changed.wait(lock, [&] { return !made[i].chunks.empty() || made[i].finished; });
                if (made[i].chunks.empty())
                    break;
                piece = std::move(made[i].chunks.front());
                made[i].chunks.pop_front();
                changed.notify_all();
            }
            if (!piece.ok) {
                ok = out.fail("không ghi được phần " + part.name + ": " + piece.error);
                break;
            }
            crc = static_cast<std::uint32_t>(crc32_combine(crc, piece.crc, static_cast<z_off_t>(piece.rawSize)));
            raw += piece.rawSize;
            packed += piece.data.size();
            ok = out.append(piece.data);
        }
        if (ok && it.last)
            ok = out.end(crc, raw, packed);
        std::lock_guard lock(m);
        ++written;
        changed.notify_all();
    }
    {
        std::lock_guard lock(m);
        stop = true;
        changed.notify_all();
    }
    for (std::thread& t : pool)
        t.join();
    if (ok)
        ok = out.finish();
    if (::close(fd) != 0 && ok)
        ok = out.fail(files::systemReasonVi(errno));
    if (!ok)
        return failed(out.error());
    return true;
}

} // namespace xlsx
