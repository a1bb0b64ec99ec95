// Saving a working database into a project file and opening it again. The database is 24 MB of the
// mixture a project database holds: repeated table text that compresses well and numbers that do not.

#include "archive/ArchivePassword.h"
#include "archive/ProjectArchive.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// 24u << 20 is 25,165,824 bytes, which is 6,144 blocks of 4,096.
constexpr std::size_t DatabaseSize = 24u << 20;

// Owns a temporary folder for the life of one benchmark: the constructor writes the database under
// work, the archive goes beside it, and open receives what is unpacked.
class BenchFolder {
public:
    BenchFolder() {
        // mkdtemp replaces the trailing X characters in place, so the pattern has to be a writable
        // string and is copied to m_path after the call.
        std::string pattern = (fs::temp_directory_path() / "kp-archive-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
        fs::create_directories(m_path + "/work");
        fs::create_directories(m_path + "/open");
        std::string bytes;
        bytes.reserve(DatabaseSize);
        unsigned state = 11;
        while (bytes.size() < DatabaseSize) {
            // Blocks of 4,096 bytes go two of text to one of numbers: at size 5,000 the block is 1
            // and a text row is added, at 9,000 it is 2 and a single byte is.
            if ((bytes.size() / 4096) % 3 != 2) {
                bytes += "BangLoadCases TINHTAI HOATTAI 1.00 0.90 FrameLoad 12 3 0.25 ";
            } else {
                // The fixed start value gives the same bytes on each run, so timings stay
                // comparable. Bits 16 to 23 are taken because the low bits of such a generator
                // repeat after short periods.
                state = state * 1103515245u + 12345u;
                bytes += static_cast<char>((state >> 16) & 0xff);
            }
        }
        // A text row is 60 bytes and could overshoot the limit; the cut keeps the size equal to
        // the one used for the throughput.
        bytes.resize(DatabaseSize);
        std::ofstream(workFile(), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~BenchFolder() {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    std::string workFile() const { return m_path + "/work/DataCache"; }
    std::string projectFile() const { return m_path + "/p.tzk"; }
    std::string openFolder() const { return m_path + "/open"; }

private:
    std::string m_path;
};

norvikcsdl::ArchiveOptions options() {
    norvikcsdl::ArchiveOptions o;
    o.password = norvikcsdl::DefaultArchivePassword;
    return o;
}

void BM_GhiVaProtectFile(benchmark::State& state) {
    BenchFolder folder;
    for (auto _ : state) {
        if (!norvikcsdl::writeProjectArchive(folder.workFile(), folder.projectFile(), options()))
            state.SkipWithError("save failed");
    }
    // Throughput counts database bytes before compression, not the size of the archive.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * DatabaseSize));
}
BENCHMARK(BM_GhiVaProtectFile)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MoVaChuyenSangFileTemp(benchmark::State& state) {
    BenchFolder folder;
    if (!norvikcsdl::writeProjectArchive(folder.workFile(), folder.projectFile(), options())) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        std::string workName;
        if (!norvikcsdl::readProjectArchive(folder.projectFile(), folder.openFolder(), workName, options()))
            state.SkipWithError("open failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * DatabaseSize));
}
BENCHMARK(BM_MoVaChuyenSangFileTemp)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
