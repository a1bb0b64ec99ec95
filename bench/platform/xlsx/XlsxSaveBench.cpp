// Filling and saving a large sheet shaped as the results workbook's combination sheet (a member row above each member's
// rows; a load name, six forces and an extreme's name a row; stations merged in column A; every cell
// formatted), and the deflate libraries compared on 4 MB pieces of that sheet's XML, each piece ended so
// that the pieces of a part join into one stream (sync flush), as the zip writer needs them:
//   zlib      deflate at level 1, ended by Z_SYNC_FLUSH (the writer's former compressor)
//   isal/N    ISA-L's igzip at level N, ended by SYNC_FLUSH
//   libdeflate at level 1: one whole buffer ending in a final block; it has no way to end a piece otherwise,
//             so its pieces cannot be joined: shown for its speed only.
// The counters give the XML's bytes a processor second and the packed size against the XML's.
// SaveRepeatingCombinationSheet saves the sheet with its forces drawn from 22,000 values, as the results
// workbook's numbers repeat (the writer keeps the texts of the numbers it wrote last): one core, 942-965 ms
// for its 80,000 members (load 2.5-2.8). Measured and not kept there: that table's entries cut from 48 to 32
// bytes so that it stays in the nearest cache (945-951 ms, three rounds taken in turn).
#include "platform/xlsx/Workbook.h"

#include <benchmark/benchmark.h>

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <libdeflate.h>
#include <zip.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

namespace fs = std::filesystem;

struct TempDir {
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "kp-xlsx-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

struct CombinationFormats {
    int member, text, number;
};

// `members` members, 13 rows each, from row `r` of `ws`; returns the row after them. With `distinct` above 0
// the forces are drawn from that many values (the results workbook's combination sheet of 60 storeys holds
// about 22,000 distinct numbers among its 1.9 million), else each is drawn afresh.
int fillMembers(xlsx::Worksheet& ws, const CombinationFormats& f, int members, int r, unsigned seed,
                int distinct = 0);

// A workbook of one sheet of `members` members, 13 rows each.
std::unique_ptr<xlsx::Workbook> combinationLike(int members, CombinationFormats* formats = nullptr,
                                                int distinct = 0) {
    auto wb = std::make_unique<xlsx::Workbook>();
    xlsx::CellFormat member;
    member.fontName = "Times New Roman";
    member.bold = true;
    member.left = member.right = member.top = member.bottom = xlsx::Border::Thin;
    xlsx::CellFormat text = member;
    text.bold = false;
    text.hAlign = xlsx::HAlign::Center;
    text.top = text.bottom = xlsx::Border::Hair;
    xlsx::CellFormat number = text;
    number.hAlign = xlsx::HAlign::Right;
    number.numberFormat = "0.00";
    const int memberFormat = wb->addFormat("member", member);
    const int textFormat = wb->addFormat("text", text);
    const int numberFormat = wb->addFormat("number", number);
    const CombinationFormats f{memberFormat, textFormat, numberFormat};
    if (formats)
        *formats = f;
    fillMembers(*wb->addSheet("Tổ hợp nội lực"), f, members, 4, 94, distinct);
    return wb;
}

int fillMembers(xlsx::Worksheet& ws, const CombinationFormats& f, int members, int r, unsigned seed,
                int distinct) {
    const int memberFormat = f.member, textFormat = f.text, numberFormat = f.number;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> uniform(-250, 250);
    std::vector<double> pool(static_cast<std::size_t>(std::max(distinct, 0)));
    for (double& v : pool)
        v = std::round(uniform(random) * 1e4) / 1e4;
    std::uniform_int_distribution<std::size_t> pick(0, pool.empty() ? 0 : pool.size() - 1);
    auto force = [&](std::mt19937& g) { return pool.empty() ? uniform(g) : pool[pick(g)]; };
    const char* loads[] = {"TH1", "TH2", "TH3"};
    const char* kinds[] = {"M3max", "M3min", "Vmax", "Pmax"};
    for (int m = 0; m < members; ++m) {
        ws.setText(r, 0, "F" + std::to_string(m + 1), memberFormat);
        for (int c = 1; c < 9; ++c)
            ws.setFormat(r, c, memberFormat);
        ++r;
        for (int station = 0; station < 3; ++station) {
            ws.setNumber(r, 0, station * 3.0, numberFormat);
            ws.merge(r, 0, r + 3, 0);
            for (int k = 0; k < 4; ++k, ++r) {
                ws.setText(r, 1, loads[(station + k) % 3], textFormat);
                for (int c = 0; c < 6; ++c)
                    ws.setNumber(r, 2 + c, std::round(force(random) * 1e4) / 1e4, numberFormat);
                ws.setText(r, 8, kinds[k], textFormat);
            }
        }
    }
    return r;
}

// Filling the sheet: its cells, texts and merged ranges taken into a fresh sheet.
void FillCombinationSheet(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(combinationLike(static_cast<int>(state.range(0))));
}
BENCHMARK(FillCombinationSheet)->Arg(80000)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The combination sheet as the workbook builds it at its largest: its members filled in twelve parts, each
// into a sheet of its own (not timed), then the parts' rows placed below one another in the sheet and the
// rows past the format's last row moved onto a continued sheet (timed).
void PlaceCombinationParts(benchmark::State& state) {
    constexpr int Parts = 12;
    const int members = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        CombinationFormats f{};
        auto wb = combinationLike(members / Parts, &f);
        xlsx::Worksheet& ws = *wb->sheet("Tổ hợp nội lực");
        ws.setContinued(3, 1);
        int at = ws.lastRow() + 1;
        std::vector<std::pair<std::unique_ptr<xlsx::Worksheet>, int>> parts;
        for (int k = 1; k < Parts; ++k) {
            auto part = std::make_unique<xlsx::Worksheet>(ws.name());
            part->setContinued(0, 0);
            const int rows = fillMembers(*part, f, members / Parts, 1, 94 + k) - 1;
            parts.emplace_back(std::move(part), rows);
        }
        state.ResumeTiming();
        for (auto& [part, rows] : parts) {
            part->moveRowsFrom(0, ws, at - 1);
            at += rows;
        }
        benchmark::DoNotOptimize(wb->continueLongSheets());
        state.PauseTiming();
        parts.clear();
        wb.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(PlaceCombinationParts)->Arg(160000)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// Saves the combination-like sheet of state.range(0) members, its forces drawn from `distinctValues`
// values (as the results workbook's numbers repeat) or, with 0, all different.
void saveCombinationSheet(benchmark::State& state, int distinctValues) {
    const auto wb = combinationLike(static_cast<int>(state.range(0)), nullptr, distinctValues);
    TempDir dir;
    const std::string path = (dir.path / "book.xlsx").string();
    for (auto _ : state) {
        std::string error;
        if (!wb->save(path, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["file MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
}
void SaveCombinationSheet(benchmark::State& state) {
    saveCombinationSheet(state, 0);
}
BENCHMARK(SaveCombinationSheet)->Arg(80000)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The same sheet with its forces drawn from 22,000 values.
void SaveRepeatingCombinationSheet(benchmark::State& state) {
    saveCombinationSheet(state, 22000);
}
BENCHMARK(SaveRepeatingCombinationSheet)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The sheet XML of a saved workbook of `members` members, cut into pieces of 4 MB.
const std::vector<std::string>& pieces() {
    static const std::vector<std::string> cut = [] {
        TempDir dir;
        const std::string path = (dir.path / "book.xlsx").string();
        std::string error;
        if (!combinationLike(20000)->save(path, &error))
            throw std::runtime_error(error);
        int zerr = 0;
        zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &zerr);
        zip_stat_t st;
        if (!z || zip_stat(z, "xl/worksheets/sheet1.xml", 0, &st) != 0)
            throw std::runtime_error("no sheet part");
        std::string xml(st.size, '\0');
        zip_file_t* f = zip_fopen(z, "xl/worksheets/sheet1.xml", 0);
        if (!f || zip_fread(f, xml.data(), st.size) != static_cast<zip_int64_t>(st.size))
            throw std::runtime_error("sheet part unread");
        zip_fclose(f);
        zip_close(z);
        std::vector<std::string> out;
        for (std::size_t at = 0; at < xml.size(); at += 4 << 20)
            out.push_back(xml.substr(at, 4 << 20));
        return out;
    }();
    return cut;
}

template <class Compress>
void deflatePieces(benchmark::State& state, Compress&& compress) {
    const auto& in = pieces();
    std::string out;
    std::uint64_t raw = 0, packed = 0;
    for (auto _ : state) {
        raw = packed = 0;
        for (const std::string& p : in) {
            packed += compress(p, out);
            raw += p.size();
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(raw) * state.iterations());
    state.counters["packed %"] = 100.0 * static_cast<double>(packed) / static_cast<double>(raw);
}

void Zlib(benchmark::State& state) {
    deflatePieces(state, [](const std::string& p, std::string& out) {
        z_stream z{};
        deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
        out.resize(deflateBound(&z, p.size()) + 64);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(p.data()));
        z.avail_in = static_cast<uInt>(p.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        deflate(&z, Z_SYNC_FLUSH);
        const std::size_t n = out.size() - z.avail_out;
        deflateEnd(&z);
        benchmark::DoNotOptimize(crc32(0, reinterpret_cast<const Bytef*>(p.data()), static_cast<uInt>(p.size())));
        return n;
    });
}
BENCHMARK(Zlib)->Unit(benchmark::kMillisecond);

void Isal(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::vector<std::uint8_t> levelBuf(ISAL_DEF_LVL3_DEFAULT);
    auto stream = std::make_unique<isal_zstream>();
    deflatePieces(state, [&](const std::string& p, std::string& out) {
        isal_zstream& z = *stream;
        isal_deflate_init(&z);
        z.level = static_cast<std::uint32_t>(level);
        z.level_buf = level > 0 ? levelBuf.data() : nullptr;
        z.level_buf_size = level > 0 ? static_cast<std::uint32_t>(levelBuf.size()) : 0;
        z.flush = SYNC_FLUSH;
        z.end_of_stream = 0;
        out.resize(p.size() + p.size() / 64 + 1024);
        z.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(p.data()));
        z.avail_in = static_cast<std::uint32_t>(p.size());
        z.next_out = reinterpret_cast<std::uint8_t*>(out.data());
        z.avail_out = static_cast<std::uint32_t>(out.size());
        isal_deflate(&z);
        benchmark::DoNotOptimize(
            crc32_gzip_refl(0, reinterpret_cast<const unsigned char*>(p.data()), p.size()));
        return static_cast<std::size_t>(z.total_out);
    });
}
BENCHMARK(Isal)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void Libdeflate(benchmark::State& state) {
    libdeflate_compressor* c = libdeflate_alloc_compressor(1);
    deflatePieces(state, [&](const std::string& p, std::string& out) {
        out.resize(libdeflate_deflate_compress_bound(c, p.size()));
        const std::size_t n = libdeflate_deflate_compress(c, p.data(), p.size(), out.data(), out.size());
        benchmark::DoNotOptimize(libdeflate_crc32(0, p.data(), p.size()));
        return n;
    });
    libdeflate_free_compressor(c);
}
BENCHMARK(Libdeflate)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
