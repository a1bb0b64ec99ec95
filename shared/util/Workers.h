#pragma once
// Work split into numbered pieces, done side by side on a few threads: the calling thread and up to
// `threads` - 1 more take the pieces in turn.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <type_traits>

namespace kp {

// Threads for `pieces` pieces of work: `requested` when it is positive, otherwise automaticThreads() (the
// processors the process may use, at most four, or KP_THREADS); never more than the pieces, and at least
// one.
int workerThreads(std::size_t pieces, int requested = 0);

// Runs `body` on this thread and on `threads` - 1 more (none for 1 or less). A thread that cannot be
// started is left out: those started and this one go on without it. An error raised by `body` on any
// thread is raised here once every thread has ended (the first one caught when several fail).
void runOnThreads(int threads, const std::function<void()>& body);

// No scratch for runOnWorkers.
struct NoScratch {};

// Calls `work(piece)` once for every piece in [0, pieces), on at most `threads` threads (never more
// than the pieces) that take the pieces in turn; the order in which pieces are done is not fixed, so
// each piece writes its own result. With a `Scratch` type, each thread has one default-built `Scratch`
// of its own and calls `work(piece, scratch)`. Errors: as runOnThreads (a thread whose piece fails takes
// no further piece; the others go on until none is left).
template <class Scratch = NoScratch, class Work> void runOnWorkers(std::size_t pieces, int threads, Work&& work) {
    std::atomic<std::size_t> next{0};
    const int count = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)),
                                                             std::max<std::size_t>(pieces, 1)));
    runOnThreads(count, [&] {
        if constexpr (std::is_same_v<Scratch, NoScratch>) {
            for (std::size_t i = next++; i < pieces; i = next++)
                work(i);
        } else {
            Scratch scratch;
            for (std::size_t i = next++; i < pieces; i = next++)
                work(i, scratch);
        }
    });
}

} // namespace kp
