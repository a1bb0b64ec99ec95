#pragma once
// A zip archive written in one pass: parts are produced in pieces and deflated on a few threads, the pieces
// of one part joined into a single deflate stream. Used for .xlsx packages.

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
    // Fills `out` (empty on entry) with piece `index` of the part's bytes. Called on worker threads, for
    // several pieces at once, in no particular order; returns false with a reason in `error` to abandon the
    // archive.
    std::function<bool(std::size_t index, std::string& out, std::string& error)> produce;
};

struct ZipOptions {
    // zlib compression level. 1: the results workbook of a big building (a gigabyte of sheet XML, deflate
    // most of its save's time) is saved a fifth faster than with 3, which saves a tenth of the size; 6,
    // zlib's default, takes well over three times as long as 1 for a quarter less.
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
