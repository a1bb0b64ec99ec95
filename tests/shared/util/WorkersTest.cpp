/*
 * Checks that work split into numbered pieces is spread over threads with no piece lost or
 * repeated, and that the call returns or throws only once its threads have ended. The callbacks
 * record what they did in locals of the test, guarded by atomics or a mutex wherever several
 * threads can write. The last test covers how the number of threads is chosen.
 */
#include "shared/util/Workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(Workers, EveryPieceIsDoneExactlyOnce) {
    for (const std::size_t pieces : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{1000}})
        for (const int threads : {1, 2, 4, 16}) {
            std::vector<std::atomic<int>> done(pieces);
            kp::runOnWorkers(pieces, threads, [&](std::size_t i) { ++done[i]; });
            for (std::size_t i = 0; i < pieces; ++i)
                EXPECT_EQ(done[i].load(), 1) << "piece " << i << " of " << pieces << " on " << threads;
        }
}

TEST(Workers, EachThreadHasItsOwnScratchAndAtMostAskedThreadsRun) {
    struct Scratch {
        std::vector<std::size_t> taken;
    };
    std::mutex m;
    std::set<std::thread::id> ids;
    std::set<const void*> scratches;
    std::atomic<std::size_t> total{0};
    kp::runOnWorkers<Scratch>(200, 3, [&](std::size_t i, Scratch& s) {
        s.taken.push_back(i);
        ++total;
        // The two sets are shared and need the lock; the scratch belongs to one thread and the
        // total is atomic, so neither does.
        const std::lock_guard lock(m);
        ids.insert(std::this_thread::get_id());
        scratches.insert(&s);
    });
    EXPECT_EQ(total.load(), 200u);
    // Fewer than three is allowed, since quick threads may take all pieces before another gets
    // one.
    EXPECT_LE(ids.size(), 3u);
    EXPECT_EQ(scratches.size(), ids.size());
}

TEST(Workers, OneThreadRunsEverythingHereInOrder) {
    std::vector<std::size_t> order;
    const std::thread::id here = std::this_thread::get_id();
    kp::runOnWorkers(5, 1, [&](std::size_t i) {
        EXPECT_EQ(std::this_thread::get_id(), here);
        order.push_back(i);
    });
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
}

TEST(Workers, ErrorOnAWorkerIsRaisedAfterAllThreadsEnded) {
    // Piece 0 fails at once; the other pieces are slow, so at the throw other threads are still busy.
    std::atomic<int> running{0};
    std::atomic<int> finished{0};
    try {
        kp::runOnWorkers(8, 4, [&](std::size_t i) {
            if (i == 0)
                throw std::runtime_error("piece 0 failed");
            ++running;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            --running;
            ++finished;
        });
        FAIL() << "no error raised";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "piece 0 failed");
        // A nonzero count would mean that threads still use these locals while the exception
        // unwinds.
        EXPECT_EQ(running.load(), 0);
        // The thread that failed takes no further piece; the others finish every piece left.
        EXPECT_EQ(finished.load(), 7);
    }
}

TEST(Workers, ThreadCount) {
    const int automatic = kp::workerThreads(100);
    EXPECT_GE(automatic, 1);
    EXPECT_LE(automatic, 4);
    EXPECT_EQ(kp::workerThreads(100, 7), 7);
    // The count asked for is capped by the pieces, 7 threads for 3 pieces giving 3, but does not
    // fall below 1.
    EXPECT_EQ(kp::workerThreads(3, 7), 3);
    EXPECT_EQ(kp::workerThreads(0, 7), 1);
    EXPECT_EQ(kp::workerThreads(0), 1);
    EXPECT_EQ(kp::workerThreads(1, 0), 1);
}

} // namespace
