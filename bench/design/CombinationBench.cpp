// The combination step's own work on elements like those of the design benchmark's frame (beams of 19
// stations, columns of 9, four load cases, three combinations, three report stations), one thread, without
// the database: reading the elements' blocks from the case files, making their case forces, combining them
// and thinning them to their report stations with their rows, and encoding the combination file's blocks.
// Each element has a record of its own among 128, as the step keeps them (so records are not all in the
// cache). Items are elements.
//
// Figures (shared 8-core machine, one core, load stated), µs an element, the code before -> after the
// combination plan, the sums in registers, the case forces written over the previous element's, the block
// encoded without a call per value and the singles read many at a time, taken in turn in one call:
//   load 2.4-2.7: read 4.8 -> 2.0 (1.9-2.1), combine 8.2-8.6 -> 4.1-6.0, write 5.3-5.8 -> 4.6-5.0.
//   load 3.4-4.9: read 2.9 -> 1.3-1.4, combine 4.8 -> 4.3-4.6, write 3.6-3.9 -> 3.4-4.2.
// A 60 x 20 x 20 design run has 76,860 elements; in the run the records pass between threads (read, combined,
// written by three threads), which costs more than here.
#include "bench/TempFolder.h"
#include "analysis/design/ForceCombination.h"
#include "analysis/solver/ResultFilesBlock.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

using namespace kp;

constexpr int kCases = 4;
constexpr std::size_t kRecords = 128;
constexpr int kElements = 4096; // in the case files

// A fresh folder for the benchmark's files.
struct TempDir : kp::bench::TempFolder {
    TempDir() : TempFolder("kp-comb-bench") {}
};

design::Knhomtai combo(const std::string& name, std::vector<std::pair<int, double>> terms) {
    design::Knhomtai c;
    c.chnt = name;
    for (auto [tht, hs] : terms) {
        design::Kdstaith t;
        t.tht = tht;
        t.hsth = hs;
        c.dstai.push_back(t);
    }
    c.stht = static_cast<int>(c.dstai.size());
    design::markDynamicPairs(c.dstai);
    return c;
}

// The case blocks of element e (beams and columns in turn).
std::vector<solver::TNoiluc> caseBlocks(int e) {
    const int stations = e % 3 == 0 ? 9 : 19;
    std::vector<solver::TNoiluc> blocks(kCases);
    for (int L = 0; L < kCases; ++L) {
        solver::TNoiluc& b = blocks[static_cast<std::size_t>(L)];
        b.tenMe = b.ten = b.tt = e + 1;
        b.smc = stations;
        b.smcbd = 3;
        b.td = b.tk = 1;
        b.vitri.assign(static_cast<std::size_t>(stations) + 1, 0.0);
        for (int i = 1; i <= stations; ++i)
            b.vitri[static_cast<std::size_t>(i)] = 6.0 * (i - 1) / (stations - 1);
        for (int a = 1; a <= 6; ++a) {
            b.nlthanh[a].assign(static_cast<std::size_t>(stations) + 1, 0.0);
            for (int i = 1; i <= stations; ++i)
                b.nlthanh[a][static_cast<std::size_t>(i)] =
                    static_cast<float>(std::sin(0.37 * e + 1.3 * L + 0.7 * a + 0.11 * i) * 20.0);
        }
    }
    return blocks;
}

const std::vector<design::Knhomtai>& combinations() {
    static const std::vector<design::Knhomtai> c = {{},
                                                     combo("TH1", {{1, 1.0}, {2, 1.0}}),
                                                     combo("TH2", {{1, 1.0}, {2, 0.9}, {3, 0.9}}),
                                                     combo("TH3", {{1, 1.0}, {2, 0.9}, {4, -0.9}})};
    return c;
}

// Case files of kElements elements in `dir`.
std::vector<std::string> writeCaseFiles(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::vector<solver::TReadWriteBlockNoiLuc> files(kCases);
    for (int L = 0; L < kCases; ++L) {
        names.push_back((dir / ("p.ff" + std::to_string(L + 1))).string());
        files[static_cast<std::size_t>(L)].TaoGhi(names.back());
    }
    for (int e = 0; e < kElements; ++e) {
        const auto blocks = caseBlocks(e);
        for (int L = 0; L < kCases; ++L)
            files[static_cast<std::size_t>(L)].GhiKhoi(blocks[static_cast<std::size_t>(L)]);
    }
    for (auto& f : files)
        f.Dong();
    return names;
}

// One element's records, as the step keeps them.
struct Slot {
    std::vector<solver::TNoiluc> blocks;
    design::ElementCaseForces forces;
    solver::KNoiLucth fileRec, rec;
    std::vector<design::LongTermRow> longTerm;
    std::vector<design::CombinationRow> rows;
};

void combine(Slot& s) {
    design::elementCaseForces(s.blocks, s.forces);
    design::copyHeader(s.blocks[0], s.fileRec);
    design::TinhToHopNoiLuc(s.fileRec, s.forces, combinations());
    const std::vector<int> stations = design::reportStations(s.fileRec.Tong_mc, s.fileRec.smc_bc);
    s.fileRec.smc_bc = static_cast<int>(stations.size());
    design::copyReportStations(s.fileRec, stations, s.rec);
    s.longTerm.clear();
    s.rows.clear();
    for (int j = 1; j <= s.rec.smc_bc; ++j) {
        s.longTerm.push_back(design::longTermRow(s.rec, j, 0.0, "TH1"));
        design::appendCombinationRows(s.rec, j, 0.0, true, s.rows);
    }
}

// Case blocks read from the files (the step's own thread).
void BM_ReadCaseBlocks(benchmark::State& state) {
    TempDir dir;
    const auto names = writeCaseFiles(dir.path);
    std::vector<Slot> slots(kRecords);
    std::int64_t elements = 0;
    for (auto _ : state) {
        std::vector<solver::TReadWriteBlockNoiLuc> files(kCases);
        for (int L = 0; L < kCases; ++L)
            files[static_cast<std::size_t>(L)].MoDoc(names[static_cast<std::size_t>(L)]);
        for (std::size_t e = 0; files[0].ConDuLieu(); ++e, ++elements) {
            Slot& s = slots[e % kRecords];
            s.blocks.resize(kCases);
            for (int L = 0; L < kCases; ++L)
                files[static_cast<std::size_t>(L)].DocKhoi(s.blocks[static_cast<std::size_t>(L)]);
            design::elementCaseForces(s.blocks, s.forces);
        }
        benchmark::DoNotOptimize(slots.data());
    }
    state.SetItemsProcessed(elements);
}

// Elements combined, thinned and made into rows (the worker threads).
void BM_CombineElements(benchmark::State& state) {
    std::vector<Slot> slots(kRecords);
    for (std::size_t k = 0; k < kRecords; ++k)
        slots[k].blocks = caseBlocks(static_cast<int>(k));
    std::int64_t elements = 0;
    for (auto _ : state) {
        for (Slot& s : slots)
            combine(s);
        elements += kRecords;
        benchmark::DoNotOptimize(slots.data());
    }
    state.SetItemsProcessed(elements);
}

// Combination blocks encoded and written (the combination file's thread).
void BM_WriteCombinationBlocks(benchmark::State& state) {
    TempDir dir;
    std::vector<Slot> slots(kRecords);
    for (std::size_t k = 0; k < kRecords; ++k) {
        slots[k].blocks = caseBlocks(static_cast<int>(k));
        combine(slots[k]);
    }
    solver::TReadWriteBlockNoiLuc file;
    file.TaoGhiToHop((dir.path / "p.ff5").string());
    std::int64_t elements = 0;
    for (auto _ : state) {
        for (const Slot& s : slots)
            file.GhiKhoiToHop(s.fileRec);
        elements += kRecords;
        if (elements % (64 * kRecords) == 0) { // a file of bounded size
            state.PauseTiming();
            file.TaoGhiToHop((dir.path / "p.ff5").string());
            state.ResumeTiming();
        }
    }
    file.DongToHop();
    state.SetItemsProcessed(elements);
}

// Combination blocks encoded, each into its element's buffer, as the combining threads do: a string, whose
// room is cleared as the encoder sets it aside (argument 0), or EncodedBytes, whose room is not (argument 1).
template <class Bytes> void encodeAll(benchmark::State& state, std::vector<Slot>& slots) {
    std::vector<Bytes> buffers(kRecords);
    std::int64_t elements = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < kRecords; ++k) {
            buffers[k].clear();
            solver::encodeCombinationBlock(slots[k].fileRec, buffers[k], "p.ff5");
        }
        elements += kRecords;
        benchmark::DoNotOptimize(buffers.data());
    }
    state.SetItemsProcessed(elements);
}

void BM_EncodeCombinationBlocks(benchmark::State& state) {
    std::vector<Slot> slots(kRecords);
    for (std::size_t k = 0; k < kRecords; ++k) {
        slots[k].blocks = caseBlocks(static_cast<int>(k));
        combine(slots[k]);
    }
    if (state.range(0) == 0)
        encodeAll<std::string>(state, slots);
    else
        encodeAll<solver::EncodedBytes>(state, slots);
}

BENCHMARK(BM_ReadCaseBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombineElements)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteCombinationBlocks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeCombinationBlocks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
