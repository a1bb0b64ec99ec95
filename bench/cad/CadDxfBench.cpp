/*
 * Times writing a 20,000-entity drawing as DXF, and separately the building of that drawing. The
 * writer gets an ordinary output stream whose buffer discards the data, so disk speed and memory
 * growth for the output stay out of the figure.
 */
#include "CadBenchDocument.h"

#include "platform/cad/dxf/DxfWriter.h"

#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>

namespace {

// Counts the bytes written and keeps none, so the benchmark measures the writer alone.
class CountingBuffer : public std::streambuf {
public:
    std::size_t count = 0;

protected:
    // No put area is ever set, so single characters arrive here one by one. Returning c tells the
    // stream that the character was taken.
    int_type overflow(int_type c) override {
        ++count;
        return c;
    }
    std::streamsize xsputn(const char*, std::streamsize n) override {
        count += static_cast<std::size_t>(n);
        return n;
    }
};

void BM_WriteDxf20000(benchmark::State& state) {
    const cad::Document doc = cad::benchDocument(20000);
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A new sink per pass makes the count the size of one file, not a running total.
        CountingBuffer sink;
        std::ostream out(&sink);
        const cad::DxfResult r = cad::writeDxf(doc, out);
        if (!r.ok) state.SkipWithError(r.error.c_str());
        bytes = sink.count;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["entities"] = doc.count();
}
BENCHMARK(BM_WriteDxf20000)->Unit(benchmark::kMillisecond);

void BM_BuildDocument20000(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(cad::benchDocument(20000).count());
}
BENCHMARK(BM_BuildDocument20000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
