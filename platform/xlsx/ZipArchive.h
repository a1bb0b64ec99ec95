#pragma once
// A zip archive written in one pass: parts are produced in pieces and deflated on a few threads (ISA-L), the
// pieces of one part joined into a single deflate stream. Used for .xlsx packages.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace xlsx {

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
