#pragma once
// A few threads that share the work of one large band operation (the updates of a factorization, the
// first touch of a new band). The calling thread takes part: a pool of `threads` runs threads - 1
// workers. Each call of run() hands out numbered tasks, one at a time, to whichever thread is free, so
// a thread that the system has put aside delays only the task it holds; run() returns when every task
// is done. Threads wait briefly by spinning and then sleep, so an idle pool costs nothing on a busy
// machine.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace kp::solver {

class BandWorkers {
public:
    // A pool of `threads` threads in all (the caller included); 0 or 1 runs every task on the caller.
    explicit BandWorkers(unsigned threads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    unsigned threads() const { return static_cast<unsigned>(m_workers.size()) + 1; }

    // Runs task(t) for t in [0, tasks), each once, on the threads of the pool; returns when all are
    // done. Tasks must not throw.
    template <class Task>
    void run(std::size_t tasks, Task& task) {
        runErased(tasks, &task, [](void* context, std::size_t t) { (*static_cast<Task*>(context))(t); });
    }

    // The same in two halves: start() hands the tasks out and returns at once, so that the caller can do
    // other work meanwhile; finish() takes part in what is left and returns when all are done. `task`
    // must live until finish() returns; at most 65,535 tasks; no other call in between.
    template <class Task>
    void start(std::size_t tasks, Task& task) {
        startErased(tasks, &task, [](void* context, std::size_t t) { (*static_cast<Task*>(context))(t); });
    }
    void finish();

    // Threads a large band operation uses when nothing forces another count: kp::automaticThreads().
    static unsigned automaticThreads();

private:
    using Function = void (*)(void*, std::size_t);
    void runErased(std::size_t tasks, void* context, Function function);
    void startErased(std::size_t tasks, void* context, Function function);
    void workerLoop(std::uint32_t seen);
    // Claims and runs tasks of `generation` until none is left.
    void work(std::uint32_t generation);

    std::vector<std::thread> m_workers;
    // What the current tasks run; written only while no task is pending.
    void* m_context = nullptr;
    Function m_function = nullptr;
    // Generation (high 32 bits), task count (middle 16) and next task (low 16): a task is claimed by
    // advancing the low part while the high part still names the generation the thread woke for.
    std::atomic<std::uint64_t> m_claim{0};
    std::atomic<std::uint32_t> m_generation{0};
    std::atomic<std::uint32_t> m_pending{0};
    std::atomic<bool> m_stop{false};
};

} // namespace kp::solver
