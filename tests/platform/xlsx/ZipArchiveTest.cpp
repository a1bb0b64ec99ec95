#include "CommandOutput.h"

#include "platform/xlsx/ZipArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace fs = std::filesystem;
using namespace xlsx;
using kp::test::commandOutput;

namespace {

struct ZipTempDir {
    fs::path path = fs::temp_directory_path() / ("zip-test-" + std::to_string(::getpid()));
    ZipTempDir() { fs::create_directories(path); }
    ~ZipTempDir() { fs::remove_all(path); }
};

// Piece `i` of a part: text of varying length and repetitiveness, some pieces empty.
std::string pieceText(std::size_t part, std::size_t i) {
    std::mt19937 rng(static_cast<unsigned>(part * 1000 + i));
    const std::size_t n = i % 7 == 3 ? 0 : rng() % 200000;
    std::string s;
    s.reserve(n);
    while (s.size() < n)
        s += rng() % 4 == 0 ? std::to_string(rng()) : std::string("<c r=\"A1\" s=\"3\"><v>1.25</v></c>");
    return s;
}

// Bytes that do not compress: the compressor stores them.
std::string randomBytes(std::size_t i) {
    std::mt19937_64 rng(7000 + i);
    std::string s(150000 + 70000 * i, '\0');
    for (std::size_t at = 0; at < s.size(); at += 8) {
        const std::uint64_t bits = rng();
        std::memcpy(s.data() + at, &bits, std::min<std::size_t>(8, s.size() - at));
    }
    return s;
}

// `randomPieces`: 3, or 16 for an archive past the 8 MB the writer hands to the disk at a time.
std::vector<ZipPart> sampleParts(std::vector<std::string>& expected, std::size_t randomPieces = 3) {
    // Shapes: a part of one piece, an empty part, parts of many and of a few pieces, one whose last piece is
    // empty, and one of incompressible bytes.
    const std::vector<std::pair<std::string, std::size_t>> shapes = {
        {"one.xml", 1}, {"empty.xml", 1}, {"dir/many.xml", 40}, {"dir/sub/few.xml", 3}, {"emptyend.xml", 4},
        {"random.bin", randomPieces}};
    std::vector<ZipPart> parts;
    for (std::size_t p = 0; p < shapes.size(); ++p) {
        ZipPart part;
        part.name = shapes[p].first;
        part.pieces = shapes[p].second;
        const bool empty = part.name == "empty.xml";
        const bool random = part.name == "random.bin";
        part.sizeBound = (random ? 1300000 : 300000) * part.pieces;
        auto piece = [p, random](std::size_t i) { return random ? randomBytes(i) : pieceText(p, i); };
        std::string all;
        for (std::size_t i = 0; i < part.pieces && !empty; ++i)
            all += piece(i);
        expected.push_back(all);
        part.produce = [piece, empty](std::size_t i, std::string& out, std::string&) {
            if (!empty)
                out = piece(i);
            return true;
        };
        parts.push_back(std::move(part));
    }
    return parts;
}

} // namespace

// Parts made of pieces compressed separately read back whole with independent readers (Python's zipfile and
// unzip), with plain headers and with every size and offset in zip64 records, at each compression level.
TEST(ZipArchive, PiecesJoinIntoPartsOtherReadersRead) {
    ZipTempDir dir;
    struct Case {
        std::uint64_t zip64From;
        int threads, level;
        std::size_t randomPieces = 3;
    };
    const Case cases[] = {{0xFFFFFFFF, 1, 1}, {0xFFFFFFFF, 3, 1, 16}, {1, 1, 1}, {1, 3, 1}, {0xFFFFFFFF, 3, 0},
                          {0xFFFFFFFF, 3, 2}, {0xFFFFFFFF, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("zip64 from " + std::to_string(c.zip64From) + ", threads " + std::to_string(c.threads) +
                     ", level " + std::to_string(c.level) + ", random pieces " + std::to_string(c.randomPieces));
        std::vector<std::string> expected;
        const std::vector<ZipPart> parts = sampleParts(expected, c.randomPieces);
        const fs::path zip = dir.path / "a.zip";
        ZipOptions o;
        o.threads = c.threads;
        o.zip64From = c.zip64From;
        o.level = c.level;
        std::string error;
        ASSERT_TRUE(writeZip(zip.string(), parts, o, &error)) << error;
        for (std::size_t p = 0; p < parts.size(); ++p) {
            const fs::path want = dir.path / ("want" + std::to_string(p));
            std::FILE* f = std::fopen(want.c_str(), "wb");
            std::fwrite(expected[p].data(), 1, expected[p].size(), f);
            std::fclose(f);
        }
        const std::string out = commandOutput(
            "/usr/bin/python3 - '" + zip.string() + "' '" + dir.path.string() +
            "' <<'EOF'\n"
            "import sys, zipfile\n"
            "z = zipfile.ZipFile(sys.argv[1])\n"
            "print('test', z.testzip())\n"
            "for i, info in enumerate(z.infolist()):\n"
            "    want = open('%s/want%d' % (sys.argv[2], i), 'rb').read()\n"
            "    print(info.filename, info.compress_type, z.read(info) == want, info.file_size == len(want))\n"
            "EOF");
        EXPECT_EQ(out, "test None\none.xml 8 True True\nempty.xml 8 True True\ndir/many.xml 8 True True\n"
                       "dir/sub/few.xml 8 True True\nemptyend.xml 8 True True\nrandom.bin 8 True True\n");
        EXPECT_NE(commandOutput("unzip -tq '" + zip.string() + "' 2>&1").find("No errors detected"),
                  std::string::npos);
    }
}

// A compression level the compressor does not have fails the archive with a reason.
TEST(ZipArchive, UnknownLevelFails) {
    ZipTempDir dir;
    std::vector<std::string> expected;
    const std::vector<ZipPart> parts = sampleParts(expected);
    ZipOptions o;
    o.level = 9;
    std::string error;
    EXPECT_FALSE(writeZip((dir.path / "c.zip").string(), parts, o, &error));
    EXPECT_NE(error.find("one.xml"), std::string::npos) << error;
}

// A piece that cannot be made abandons the archive with its reason and the part's name.
TEST(ZipArchive, FailedPieceFailsTheArchive) {
    ZipTempDir dir;
    std::vector<std::string> expected;
    std::vector<ZipPart> parts = sampleParts(expected);
    parts[2].produce = [](std::size_t i, std::string& out, std::string& error) {
        if (i == 17) {
            error = "piece seventeen";
            return false;
        }
        out = "x";
        return true;
    };
    std::string error;
    EXPECT_FALSE(writeZip((dir.path / "b.zip").string(), parts, ZipOptions{}, &error));
    EXPECT_NE(error.find("dir/many.xml"), std::string::npos) << error;
    EXPECT_NE(error.find("piece seventeen"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(writeZip((dir.path / "no" / "c.zip").string(), parts, ZipOptions{}, &error));
    EXPECT_FALSE(error.empty());
}

// Streamed parts: each piece written into the stream and flushed in chunks of any size (none, empty ones,
// more chunks than a piece made ahead may hold before it waits for the writing), the stream's memory
// asked for in small and large room, read back whole by an independent reader on one and on three threads.
TEST(ZipArchive, StreamedPiecesFlushedInChunksJoinIntoTheirParts) {
    ZipTempDir dir;
    // Piece `i` of part `p` and where it is flushed: after every `every` bytes (0: never).
    auto pieceOf = [](std::size_t p, std::size_t i) { return pieceText(p + 10, i) + randomBytes(i % 2).substr(0, 3000 * p); };
    const std::size_t pieces[] = {1, 5, 12, 2};
    const std::size_t every[] = {0, 1000, 7919, 1};
    for (const int threads : {1, 3}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        std::vector<ZipPart> parts;
        std::vector<std::string> expected;
        for (std::size_t p = 0; p < 4; ++p) {
            ZipPart part;
            part.name = "s" + std::to_string(p) + ".xml";
            part.pieces = pieces[p];
            std::string all;
            for (std::size_t i = 0; i < part.pieces; ++i)
                all += pieceOf(p, i);
            expected.push_back(all);
            part.sizeBound = all.size() + 4096;
            const std::size_t step = every[p];
            part.stream = [pieceOf, p, step](std::size_t i, ZipStream& out, std::string&) {
                const std::string bytes = pieceOf(p, i);
                std::size_t at = 0;
                while (at < bytes.size()) {
                    // Room asked for in steps of 1 to 4,096 bytes, written only in part.
                    const std::size_t want = 1 + (at * 7 + i) % 4096;
                    auto [first, end] = out.room(want);
                    EXPECT_GE(static_cast<std::size_t>(end - first), want);
                    const std::size_t n = std::min(want, bytes.size() - at);
                    std::memcpy(first, bytes.data() + at, n);
                    out.commit(first + n);
                    at += n;
                    if (step > 0 && (at % step < n || step == 1) && !out.flush())
                        return false;
                }
                if (step == 1 && !out.flush()) // an empty chunk at the end
                    return false;
                return true;
            };
            parts.push_back(std::move(part));
        }
        const fs::path zip = dir.path / "s.zip";
        ZipOptions o;
        o.threads = threads;
        std::string error;
        ASSERT_TRUE(writeZip(zip.string(), parts, o, &error)) << error;
        std::string script = "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\nprint('test', z.testzip())\n";
        for (std::size_t p = 0; p < parts.size(); ++p) {
            const fs::path want = dir.path / ("want" + std::to_string(p));
            std::FILE* f = std::fopen(want.c_str(), "wb");
            std::fwrite(expected[p].data(), 1, expected[p].size(), f);
            std::fclose(f);
            script += "print(z.read('" + parts[p].name + "') == open('" + want.string() + "', 'rb').read())\n";
        }
        EXPECT_EQ(commandOutput("/usr/bin/python3 - '" + zip.string() + "' <<'EOF'\n" + script + "EOF"),
                  "test None\nTrue\nTrue\nTrue\nTrue\n");
        EXPECT_NE(commandOutput("unzip -tq '" + zip.string() + "' 2>&1").find("No errors detected"),
                  std::string::npos);
    }
}

// A streamed piece that fails after some of its chunks were handed on abandons the archive with its reason
// and the part's name; a flush after the archive was abandoned says so, and the producer's failure is what
// is told when it comes first.
TEST(ZipArchive, StreamedPieceFailingAfterFlushesFailsTheArchive) {
    ZipTempDir dir;
    std::vector<ZipPart> parts(2);
    parts[0].name = "first.xml";
    parts[0].pieces = 6;
    parts[0].stream = [](std::size_t i, ZipStream& out, std::string& error) {
        for (int k = 0; k < 5; ++k) {
            out.append(pieceText(1, i * 5 + k));
            if (!out.flush())
                return false;
        }
        if (i == 4) {
            error = "chunk trouble";
            return false;
        }
        return true;
    };
    parts[1].name = "second.xml";
    parts[1].produce = [](std::size_t, std::string& out, std::string&) {
        out = "after";
        return true;
    };
    for (const int threads : {1, 3}) {
        ZipOptions o;
        o.threads = threads;
        std::string error;
        EXPECT_FALSE(writeZip((dir.path / "f.zip").string(), parts, o, &error));
        EXPECT_NE(error.find("first.xml"), std::string::npos) << error;
        EXPECT_NE(error.find("chunk trouble"), std::string::npos) << error;
    }
}
