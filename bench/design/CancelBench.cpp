// How soon a design run ends after its cancel: a generated frame of DesignBench (storeys x bays in X x bays
// in Y) designed once (untimed, the earlier results), then run again and cancelled, as "Huỷ bỏ" of the run
// window cancels it, a chosen time after the run has written a chosen line of its log: in the solve ("Giải
// hệ phương trình đại số"), in the combination step ("Tổ hợp nội lực..."), in the results workbook ("Kết
// xuất kết quả sang excel"), at its column sheets ("Xuất kết quả thiết kế cột"), in its save (the note
// of the combination sheet run on over a second sheet, written as the save starts) and in the load files'
// step ("Khởi tạo vecto tải"). The time measured is
// that from the request to the run's end (its files and tables those of the first run again); "to line s"
// the time to the log's "Đã hủy quá trình tính toán", "step s" how long after the line the cancel came.
// The process's heap is set up as the program's.
//
// Figures on the shared 8-core machine, seconds from the request to the run's end (the mean of three
// cancelled runs), the 40 x 20 x 20 building (51,240 members; its solve 1.7-4 s, its combination step
// 0.75 s, its workbook 0.45 s) unless said:
//   before (main at cd876c6, load 2.6-4.5): solve 2.0-4.0, combination 2.1-2.2, workbook 2.2-2.4, column
//     sheets 2.0-2.3. Of that, putting back the working database (SQLite's backup of the whole 195 MB
//     file, journalled, waiting for the disk) 1.3-2.3 in every case; the solve ran on to its end (0.6 s and
//     more); removing the run's files 0.12-0.27; the bare workbook's flush 0.3-0.5; the workbook's save ran
//     on to its end (0.26-0.29).
//   after (the solve's factorizations and substitutions, the workbook's save, the member-force report and
//     the drawing database beside it stopped inside; the working database's changed pages alone written
//     back; the run's files removed on a thread of their own; no flush of the bare workbook), load 5.1-8.6,
//     two runs: solve 0.07 and 0.12 (60 x 20 x 20 building, 2 s into its solve: 0.08 and 0.08),
//     combination 0.21 and 0.46, workbook 0.10 and 0.11, column sheets 0.08 and 0.08, save 0.09 and 0.19,
//     0.1 s into the save 0.22 and 0.11. In the combination step the rest is the rollback of its
//     transaction (about 0.1) and the element under way when the cancel comes (up to 0.17, its rows waiting
//     for the step's writer thread).

#include "analysis/TzkAnalysis.h"
#include "analysis/design/DesignRun.h"
#include "analysis/design/ForceCombinationStep.h"
#include "analysis/design/RunOutputs.h"
#include "analysis/solver/AnalysisRun.h"
#include "bench/ProgramHeapBenchmarkMain.h"
#include "bench/TempFolder.h"
#include "bench/design/DesignBuilding.h"
#include "platform/ui/RecordingNotifier.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The lines after which the cancel comes, by the benchmark's fourth argument.
const char* const kLines[] = {kp::solver::DongGiaiHePhuongTrinh,
                              kp::design::DongToHopNoiLuc,
                              kp::design::DongKetXuatExcel,
                              "  + Xuất kết quả thiết kế cột",
                              "  Bảng \"Tổ hợp nội lực\" vượt quá số dòng",
                              kp::solver::DongKhoiTaoVectoTai};

// Runs the run as the run window does, asks for the cancel `delay` after the log's first line that starts
// with `line`, and times the rest.
class CancellingWindow final : public kp::design::DesignRunWindow {
public:
    CancellingWindow(std::string line, std::chrono::milliseconds delay) : m_line(std::move(line)), m_delay(delay) {}
    void setCancel(kp::solver::RunCancel* cancel) override { m_cancel = cancel; }
    void showModal(const std::string&, kp::design::RunLogLines& log, const std::function<void()>& run) override {
        std::thread asker;
        std::atomic<bool> seen{false};
        cancelledLine = {};
        log.setListener([&](int row) {
            if (row < 0 || static_cast<std::size_t>(row) >= log.rows().size())
                return;
            const std::string& text = log.rows()[static_cast<std::size_t>(row)].text;
            if (text == kp::design::DongDaHuy)
                cancelledLine = Clock::now();
            if (!seen && text.rfind(m_line, 0) == 0) {
                seen = true;
                lineAt = Clock::now();
                asker = std::thread([this] {
                    std::this_thread::sleep_for(m_delay);
                    askedAt = Clock::now();
                    m_cancel->request();
                });
            }
        });
        run();
        endedAt = Clock::now();
        log.setListener({});
        if (asker.joinable())
            asker.join();
        reached = seen;
    }
    Clock::time_point lineAt, askedAt, cancelledLine, endedAt;
    bool reached = false;

private:
    std::string m_line;
    std::chrono::milliseconds m_delay;
    kp::solver::RunCancel* m_cancel = nullptr;
};

class QuietWindow final : public kp::design::DesignRunWindow {
public:
    void showModal(const std::string&, kp::design::RunLogLines&, const std::function<void()>& run) override { run(); }
};

// state.range(0..2): storeys, bays in X, bays in Y; (3): the line (kLines); (4): the delay in milliseconds.
void DesignRunCancel(benchmark::State& state) {
    kp::bench::TempFolder folder("kp-cancel-bench");
    // The cancelled runs' files go on a thread of their own: gone before the folder is removed.
    struct WaitForRemovals {
        ~WaitForRemovals() { kp::design::RunOutputs::waitForRemovals(); }
    } removalsFirst;
    const std::string work = (folder.path / "work.mdb").string();
    const std::string project = (folder.path / "Nha.tzk").string();
    kp::bench::makeDesignBuilding(work, kp::bench::KhungLuoi{static_cast<int>(state.range(0)),
                                                             static_cast<int>(state.range(1)),
                                                             static_cast<int>(state.range(2)), 6.0, 3.3});
    ui::RecordingNotifier notifier; // messages are kept, not shown
    ui::ScopedNotifier scoped(notifier);
    {
        QuietWindow window;
        kp::TCongtrinh caller;
        if (TinhToHopNoiLucVaThietKeThanh("bench", "bench", project, work, 0, 0, 0, &window, &caller) != 1 ||
            !caller.Flag.FlgDaChayTK) {
            state.SkipWithError("the first design run failed");
            return;
        }
    }
    double toEnd = 0, toLine = 0, step = 0;
    for (auto _ : state) {
        CancellingWindow window(kLines[state.range(3)], std::chrono::milliseconds(state.range(4)));
        kp::TCongtrinh caller;
        TinhToHopNoiLucVaThietKeThanh("bench", "bench", project, work, 0, 0, 0, &window, &caller);
        if (!window.reached || window.cancelledLine == Clock::time_point{}) {
            state.SkipWithError("the run was not cancelled there");
            return;
        }
        const double end = seconds(window.endedAt - window.askedAt);
        state.SetIterationTime(end);
        toEnd += end;
        toLine += seconds(window.cancelledLine - window.askedAt);
        step += seconds(window.askedAt - window.lineAt);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["to end s"] = toEnd / n;
    state.counters["to line s"] = toLine / n;
    state.counters["step s"] = step / n;
}

BENCHMARK(DesignRunCancel)
    ->Args({60, 20, 20, 0, 2000})
    ->Args({40, 20, 20, 0, 1000})
    ->Args({40, 20, 20, 1, 500})
    ->Args({40, 20, 20, 2, 200})
    ->Args({40, 20, 20, 3, 0})
    ->Args({40, 20, 20, 4, 0})
    ->Args({40, 20, 20, 4, 100})
    ->Args({40, 20, 20, 5, 0})
    ->Args({40, 20, 20, 5, 50})
    ->ArgNames({"storeys", "baysX", "baysY", "line", "ms"})
    ->Iterations(3)
    ->Unit(benchmark::kSecond)
    ->UseManualTime();

} // namespace

int main(int argc, char** argv) { return kp::bench::runWithProgramHeap(argc, argv); }
