#pragma once
// A zip archive written in one pass: parts are produced in pieces and deflated on a few threads (ISA-L), the
// pieces of one part joined into a single deflate stream. Used for .xlsx packages.

#include "SheetMemory.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace xlsx {

// Where a streamed part's producer writes a piece's bytes (ZipPart::stream): straight into the memory the
// compressor reads, handed on in chunks while the piece is still being made, so that a piece of any length
// is never held whole and its bytes are never copied on their way to the compressor.
class ZipStream {
public:
    // Room for at least `n` more bytes after those written: [first, end). What is written there counts once
    // commit() is given the end of it; the room stays valid until the next room() or flush().
    std::pair<char*, char*> room(std::size_t n) {
        if (m_capacity - m_size < n)
            grow(n);
        return {m_data.data() + m_size, m_data.data() + m_capacity};
    }
    void commit(char* end) { m_size = static_cast<std::size_t>(end - m_data.data()); }
    void append(const std::string& bytes);
    std::size_t size() const { return m_size; } // bytes written and not yet handed on
    // Hands the bytes written so far on to be compressed and empties the stream. False when the archive is
    // abandoned meanwhile (the producer then returns false; the archive's first failure is what is told).
    bool flush() { return m_flush(); }

private:
    friend struct ZipStreamAccess;
    void grow(std::size_t n);
    ScratchBuffer m_data;
    std::size_t m_size = 0, m_capacity = 0;
    std::function<bool()> m_flush;
};

struct ZipPart {
    std::string name; // path inside the archive, '/'-separated
    std::size_t pieces = 1;
    // No fewer bytes than the part will have: a part that may reach the zip64 limit is written with zip64
    // sizes from its first header on.
    std::uint64_t sizeBound = 0;
    // Fills `out` (empty on entry, its memory possibly kept from an earlier piece) with piece `index` of the
    // part's bytes. Called on worker threads, for several pieces at once, in no particular order; returns
    // false with a reason in `error` to abandon the archive.
    std::function<bool(std::size_t index, std::string& out, std::string& error)> produce;
    // In place of `produce`: writes piece `index` into `out`, empty on entry, flushing it whenever it likes
    // (every few megabytes is best: each flush is compressed on its own and ends with a sync point). Called
    // as `produce` is; a piece may only be made ahead of the one being written for so long before its
    // flush waits for the writing to reach it.
    std::function<bool(std::size_t index, ZipStream& out, std::string& error)> stream;
};

struct ZipOptions {
    // Compression level of ISA-L's igzip, 0 to 3. 1: the results workbook of a big building (a gigabyte of
    // sheet XML) is deflated on one thread at about 700 MB/s, 3.7 times as fast as zlib's level 1, into a
    // tenth less (18 % of the XML against 20 %); 3 saves a twentieth more at less than half the speed.
    int level = 1;
    int threads = 0; // worker threads; 0 takes kp::automaticThreads()
    // Sizes and offsets from this value on are stored in zip64 records. The format's limit; lowered only to
    // exercise those records on small archives.
    std::uint64_t zip64From = 0xFFFFFFFFull;
};

// Writes the parts, in order, as a new archive at `path` (created or truncated). On failure returns false
// with a reason in `error`; what was written to `path` is then incomplete and left to the caller.
bool writeZip(const std::string& path, const std::vector<ZipPart>& parts, const ZipOptions& options,
              std::string* error);

} // namespace xlsx
