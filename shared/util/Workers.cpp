/*
 * Sizes a group of threads and runs one body on them and on the caller, handing a caught exception
 * back after the joins.
 */
#include "shared/util/Workers.h"

#include "platform/threads/ThreadCount.h"

#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace kp {

int workerThreads(std::size_t pieces, int requested) {
    int n = requested;
    if (n <= 0)
        n = automaticThreads();
    // With 0 pieces the inner max gives 1; 4 threads for 3 pieces give 3.
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(n), std::max<std::size_t>(pieces, 1)));
}

void runOnThreads(int threads, const std::function<void()>& body) {
    std::mutex failed;
    std::exception_ptr error;
    // An exception leaving a std::thread's function would call std::terminate; on the calling
    // thread it would skip the joins.
    auto guarded = [&] {
        try {
            body();
        } catch (...) {
            const std::lock_guard lock(failed);
            if (!error)
                error = std::current_exception();
        }
    };
    std::vector<std::thread> pool;
    try {
        for (int t = 1; t < threads; ++t)
            pool.emplace_back(guarded);
    } catch (...) {
        // Fewer threads than asked for: those started and this one share the work.
    }
    guarded();
    for (std::thread& t : pool)
        t.join();
    if (error)
        std::rethrow_exception(error);
}

} // namespace kp
