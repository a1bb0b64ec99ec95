#include "analysis/solver/BandWorkers.h"

#include "platform/threads/ThreadCount.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace kp::solver {
namespace {

// A waiting thread spins this long before it sleeps: about the serial stretch between two updates of a
// factorization, so that on a quiet machine the threads are awake when the next tasks come, and on a
// busy one they give the processor back soon.
constexpr auto kSpin = std::chrono::microseconds(50);
constexpr std::size_t kMaxTasksPerRun = 0xffff;

inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}

// Waits until `value` differs from `seen`; returns the new value.
std::uint32_t waitChange(const std::atomic<std::uint32_t>& value, std::uint32_t seen) {
    const auto until = std::chrono::steady_clock::now() + kSpin;
    for (unsigned i = 0;; ++i) {
        const std::uint32_t v = value.load(std::memory_order_acquire);
        if (v != seen)
            return v;
        if ((i & 63) == 63 && std::chrono::steady_clock::now() > until)
            break;
        relax();
    }
    for (;;) {
        value.wait(seen, std::memory_order_acquire);
        const std::uint32_t v = value.load(std::memory_order_acquire);
        if (v != seen)
            return v;
    }
}

} // namespace

unsigned BandWorkers::automaticThreads() {
    return static_cast<unsigned>(kp::automaticThreads());
}

BandWorkers::BandWorkers(unsigned threads) {
    const unsigned extra = threads > 1 ? threads - 1 : 0;
    m_workers.reserve(extra);
    try {
        for (unsigned t = 0; t < extra; ++t)
            m_workers.emplace_back([this] { workerLoop(0); });
    } catch (const std::system_error&) {
        // Fewer threads than asked (the system refused more): the pool works with those it has.
    }
}

BandWorkers::~BandWorkers() {
    m_stop.store(true, std::memory_order_release);
    m_generation.fetch_add(1, std::memory_order_release);
    m_generation.notify_all();
    for (std::thread& t : m_workers)
        t.join();
}

void BandWorkers::workerLoop(std::uint32_t seen) {
    // `seen` is the generation when the pool was made: a thread that starts late still finds every
    // later generation, the one that stops it included.
    for (;;) {
        seen = waitChange(m_generation, seen);
        if (m_stop.load(std::memory_order_acquire))
            return;
        work(seen);
    }
}

void BandWorkers::work(std::uint32_t generation) {
    std::uint64_t c = m_claim.load(std::memory_order_acquire);
    for (;;) {
        if (static_cast<std::uint32_t>(c >> 32) != generation)
            return;
        const std::size_t count = (c >> 16) & 0xffff, next = c & 0xffff;
        if (next >= count)
            return;
        if (!m_claim.compare_exchange_weak(c, c + 1, std::memory_order_acq_rel, std::memory_order_acquire))
            continue;
        // The claim succeeded while the generation was still ours, so its tasks are not all done and
        // what they run is still in place.
        m_function(m_context, next);
        if (m_pending.fetch_sub(1, std::memory_order_acq_rel) == 1)
            m_pending.notify_all();
        c = m_claim.load(std::memory_order_acquire);
    }
}

void BandWorkers::startErased(std::size_t tasks, void* context, Function function) {
    m_context = context;
    m_function = function;
    if (m_workers.empty() || tasks == 0) {
        m_pending.store(static_cast<std::uint32_t>(tasks), std::memory_order_relaxed);
        return; // finish() runs them
    }
    const std::size_t count = std::min(kMaxTasksPerRun, tasks);
    m_pending.store(static_cast<std::uint32_t>(count), std::memory_order_relaxed);
    const std::uint32_t generation = m_generation.load(std::memory_order_relaxed) + 1;
    m_claim.store((std::uint64_t{generation} << 32) | (std::uint64_t{count} << 16), std::memory_order_release);
    m_generation.store(generation, std::memory_order_release);
    m_generation.notify_all();
}

void BandWorkers::finish() {
    if (m_workers.empty()) {
        const std::size_t tasks = m_pending.exchange(0, std::memory_order_relaxed);
        for (std::size_t t = 0; t < tasks; ++t)
            m_function(m_context, t);
        return;
    }
    work(m_generation.load(std::memory_order_relaxed));
    std::uint32_t left = m_pending.load(std::memory_order_acquire);
    while (left != 0)
        left = waitChange(m_pending, left);
}

void BandWorkers::runErased(std::size_t tasks, void* context, Function function) {
    struct Offset {
        void* context;
        Function function;
        std::size_t first;
    };
    for (std::size_t first = 0; first < tasks; first += kMaxTasksPerRun) {
        Offset offset{context, function, first};
        const std::size_t count = std::min(kMaxTasksPerRun, tasks - first);
        startErased(count, &offset, [](void* o, std::size_t t) {
            auto* off = static_cast<Offset*>(o);
            off->function(off->context, off->first + t);
        });
        finish();
    }
}

} // namespace kp::solver
