// The run window shown a run that writes n lines as fast as it can, the lines of a run with thousands of
// failed members (a progress row rewritten before each, red lines, lines that wrap): the time from the run's
// start to the window showing its last line with "&Nhận", per line ("per line us"), the longest the
// window's thread went without turning its event loop while the run wrote ("longest wait ms"), and the
// longest it went so from the run's start until "&Nhận" shows ("longest stall ms": a burst of lines written
// faster than the window lays them out is laid out after the run has ended; this is how long a press of
// "&Huỷ bỏ" could wait for an answer). The window keeps its own size (527 x 284).
//
// Figures on the shared 8-core machine: see bench/README.md ("Run window").

#include "analysis/design/RunLogLines.h"
#include "app/shell/TFormTienTrinh.h"
#include "bench/QtBenchmarkMain.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void RunWindowLines(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    double perLine = 0, longestWait = 0, longestStall = 0;
    for (auto _ : state) {
        kp::TFormTienTrinh w;
        kp::design::RunLogLines log([] { return std::string("17:26:49"); });
        Clock::time_point started, shown;
        std::atomic<bool> running{false}, begun{false};
        const auto run = [&] {
            started = Clock::now();
            running = true;
            begun = true;
            log.addchuoi(1, "  + Tổ hợp nội lực");
            const int progress = log.lineCounter();
            for (int i = 1; i < lines; ++i) {
                log.rewriteRow(progress, "  Tổ hợp phần tử " + std::to_string(i));
                if (i % 3 == 0)
                    log.addchuoi(5, "  Cấu kiện DS I-T" + std::to_string(i) +
                                        ": 2 mặt cắt không đủ khả năng chịu lực (P/H)");
                else if (i % 3 == 1)
                    log.addchuoi(3, "  + Dòng " + std::to_string(i) +
                                        " của nhật ký tính toán, dài hơn bề rộng của cửa sổ nên được xuống dòng");
                else
                    log.addchuoi(1, "  + Bước " + std::to_string(i));
            }
            running = false;
        };
        // The event loop's turns while the run writes: a timer every millisecond.
        Clock::time_point lastTurn;
        double wait = 0, stall = 0;
        QTimer turns;
        QObject::connect(&turns, &QTimer::timeout, [&] {
            const Clock::time_point now = Clock::now();
            if (lastTurn != Clock::time_point{}) {
                if (running) wait = std::max(wait, seconds(now - lastTurn));
                if (begun && shown == Clock::time_point{}) stall = std::max(stall, seconds(now - lastTurn));
            }
            lastTurn = now;
        });
        turns.start(1);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* nhan = w.findChild<QPushButton*>("bt_nhan");
            if (nhan->isHidden())
                return;
            const Clock::time_point now = Clock::now();
            if (lastTurn != Clock::time_point{}) stall = std::max(stall, seconds(now - lastTurn));
            shown = now;
            poll.stop();
            nhan->click();
        });
        poll.start(1);
        w.showModal("Dự án - Tiến trình tính toán...", log, run);
        turns.stop();
        const double total = seconds(shown - started);
        state.SetIterationTime(total);
        perLine += total / lines;
        longestWait = std::max(longestWait, wait);
        longestStall = std::max(longestStall, stall);
    }
    state.counters["per line us"] = 1e6 * perLine / static_cast<double>(state.iterations());
    state.counters["longest wait ms"] = 1e3 * longestWait;
    state.counters["longest stall ms"] = 1e3 * longestStall;
}

BENCHMARK(RunWindowLines)
    ->Arg(1000)
    ->Arg(50000)
    ->Arg(100000)
    ->ArgNames({"lines"})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    return kp::bench::runQtBenchmarks<QApplication>(argc, argv);
}
