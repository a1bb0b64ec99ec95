/*
 * Times painting a 20,000-entity drawing into an image in memory, without a window. Document, text
 * metrics, viewport and image are prepared once, and the loop repeats the painting alone.
 */
#include "CadBenchDocument.h"

#include "bench/QtBenchmarkMain.h"
#include "platform/cad/render/Export.h"
#include "platform/cad/render/QtTextMetrics.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Whole drawing on a 1920 x 1080 image, then a close-up where most entities fall outside.
void BM_Render20000(benchmark::State& state) {
    cad::Document doc = cad::benchDocument(20000);
    cad::QtTextMetrics metrics;
    doc.setTextMetrics(&metrics);
    cad::Viewport vp = cad::fittedViewport(doc, QSizeF(1920, 1080), 0.95);
    // Argument 0 keeps the fitted view; argument 1 enlarges it 20 times.
    if (state.range(0) == 1) vp.zoomScale(20.0);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        cad::render(doc, vp, painter);
        // Painting has to be finished before the pixels are read below, and before the next pass
        // opens a new painter on the same image.
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["entities"] = doc.count();
}
BENCHMARK(BM_Render20000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kp::bench::runQtBenchmarks<QGuiApplication>(argc, argv);
}
