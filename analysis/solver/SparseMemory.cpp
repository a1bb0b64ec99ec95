#include "analysis/solver/SparseMemory.h"

#include "shared/util/Workers.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace kp::solver::sparse_memory {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kPage = 4096;
// Pages touched by one thread at a time while a block is prepared.
constexpr std::size_t kTouchPiece = std::size_t{32} << 20;

struct Mapping {
    std::size_t bytes; // length of the mapping, a whole number of huge pages
};

std::mutex g_mutex;
std::unordered_map<const void*, Mapping>& mappings() {
    static auto* held = new std::unordered_map<const void*, Mapping>; // used until the program ends
    return *held;
}

std::size_t toHugePages(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

// `bytes` (a whole number of huge pages) of address space starting on a huge page, advised for huge
// pages, with the given protection; null when the system refuses.
char* mapAligned(std::size_t bytes, int protection) {
    // Map a huge page more than needed and trim both ends.
    const std::size_t reserve = bytes + kHugePage;
    void* p = mmap(nullptr, reserve, protection, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    const std::size_t head = aligned - start, tail = reserve - head - bytes;
    if (head > 0)
        munmap(p, head);
    if (tail > 0)
        munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    char* block = reinterpret_cast<char*>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(block, bytes, MADV_HUGEPAGE); // a refusal only keeps the small pages
#endif
    return block;
}

// Writes a zero into each page of block[from, to) on several threads (on this one when none can be
// started), so that the system provides the pages now. Fresh pages read as zero.
void touchPages(char* block, std::size_t from, std::size_t to) {
    if (to <= from)
        return;
    const auto touch = [block](std::size_t a, std::size_t b) {
        volatile char* q = block;
        for (std::size_t at = a; at < b; at += kPage)
            q[at] = 0;
    };
    const std::size_t pieces = (to - from + kTouchPiece - 1) / kTouchPiece;
    try {
        kp::runOnWorkers(pieces, kp::workerThreads(pieces), [&](std::size_t piece) {
            touch(from + piece * kTouchPiece, std::min(to, from + (piece + 1) * kTouchPiece));
        });
    } catch (...) {
        touch(from, to);
    }
}

// `block`, a mapping of `bytes`, recorded among the mapped blocks; when it cannot be recorded it is given
// back and null returned (the callers are C callbacks of the solver library: no exception may leave them).
void* recorded(char* block, std::size_t bytes) {
    try {
        const std::lock_guard lock(g_mutex);
        mappings().emplace(block, Mapping{bytes});
    } catch (...) {
        munmap(block, bytes);
        return nullptr;
    }
    return block;
}

// The memory prepared ahead that a block may take (see Ahead), or null.
std::mutex g_aheadMutex;
Ahead::State* g_ahead = nullptr;

void* takeAhead(std::size_t rounded);

// A mapping of at least `bytes` starting on a huge page, advised for huge pages, its pages touched;
// null when the system refuses. The mapping is counted against the system's commit limit like any other
// allocation (no MAP_NORESERVE): a block the system cannot provide is refused here, where the factorization
// reports it as lack of memory, instead of being granted and then ending the program when touched.
void* mapLarge(std::size_t bytes) {
    if (bytes > static_cast<std::size_t>(-1) / 2)
        return nullptr;
    const std::size_t rounded = toHugePages(bytes);
    if (void* ready = takeAhead(rounded))
        return ready;
    char* block = mapAligned(rounded, PROT_READ | PROT_WRITE);
    if (block == nullptr)
        return nullptr;
    // Writing a zero into each page makes the system provide it now, on several threads, instead of one
    // by one as the factorization first reaches it.
    touchPages(block, 0, rounded);
    return recorded(block, rounded);
}

// A recorded mapping of at least `bytes` starting on a huge page, advised for huge pages, its pages left
// untouched; null when the system refuses.
void* mapUntouched(std::size_t bytes) {
    if (bytes > static_cast<std::size_t>(-1) / 2)
        return nullptr;
    const std::size_t rounded = toHugePages(bytes);
    char* block = mapAligned(rounded, PROT_READ | PROT_WRITE);
    if (block == nullptr)
        return nullptr;
    return recorded(block, rounded);
}

// The mapping's length when `block` is a mapped block, else 0.
std::size_t mappedBytes(const void* block) {
    const std::lock_guard lock(g_mutex);
    const auto it = mappings().find(block);
    return it == mappings().end() ? 0 : it->second.bytes;
}

// Pages handed to a thread of an Ahead at a time.
constexpr std::size_t kAheadPiece = std::size_t{8} << 20;

} // namespace

struct Ahead::State {
    std::mutex mutex; // guards the fields below but the threads
    std::condition_variable wake;
    char* base = nullptr;      // the reserved address space; null once taken or given back
    std::size_t reserved = 0;  // its length (whole huge pages)
    std::size_t committed = 0; // bytes from base made writable
    std::size_t limit = 0;     // the threads touch pages as far as this
    std::size_t next = 0;      // where the next piece handed to a thread begins
    std::size_t expected = 0;  // the block's size (whole huge pages) once known, else 0
    int touching = 0;          // pieces handed to threads and not yet ended
    std::condition_variable ended; // a piece ended
    bool stop = false;
    bool taken = false;
    std::vector<std::thread> threads;

    void work() {
        for (;;) {
            std::size_t from = 0, to = 0;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stop || next < limit; });
                if (stop)
                    return;
                from = next;
                to = std::min(limit, from + kAheadPiece);
                next = to;
                ++touching;
            }
            volatile char* q = base;
            for (std::size_t at = from; at < to; at += kPage)
                q[at] = 0;
            {
                const std::lock_guard lock(mutex);
                --touching;
            }
            ended.notify_all();
        }
    }
    // Gives back the memory past `bytes` (whole huge pages, less than `reserved`) once no thread touches
    // it. The threads take no piece past `limit`, which the caller has set to at most `bytes`.
    void giveBackPast(std::unique_lock<std::mutex>& lock, std::size_t bytes) {
        if (next > bytes)
            ended.wait(lock, [this] { return touching == 0; });
        munmap(base + bytes, reserved - bytes);
        reserved = bytes;
        committed = std::min(committed, bytes);
        next = std::min(next, bytes);
    }
    // Stops the threads; each ends the piece it holds, so that every page before `next` is touched.
    void stopThreads() {
        {
            const std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_all();
        for (std::thread& t : threads)
            if (t.joinable())
                t.join();
        threads.clear();
    }
    void giveBack() {
        if (base != nullptr)
            munmap(base, reserved);
        base = nullptr;
        reserved = committed = limit = 0;
    }
};

namespace {

// The memory prepared ahead as a mapped block of `rounded` bytes, when it was prepared for that size;
// else null.
void* takeAhead(std::size_t rounded) {
    const std::lock_guard lock(g_aheadMutex);
    Ahead::State* s = g_ahead;
    if (s == nullptr)
        return nullptr;
    {
        const std::lock_guard own(s->mutex);
        if (s->base == nullptr || s->expected != rounded || rounded > s->reserved)
            return nullptr;
    }
    g_ahead = nullptr; // taken once, whatever follows
    s->stopThreads();
    if (rounded > s->committed) {
        if (mprotect(s->base + s->committed, rounded - s->committed, PROT_READ | PROT_WRITE) != 0) {
            s->giveBack();
            return nullptr; // mapped as any block, and refused there too when memory is short
        }
        s->committed = rounded;
    }
    touchPages(s->base, std::min(s->next, rounded), rounded);
    char* block = s->base;
    try {
        const std::lock_guard mapped(g_mutex);
        mappings().emplace(block, Mapping{rounded});
    } catch (...) {
        s->giveBack();
        return nullptr;
    }
    if (s->reserved > rounded)
        munmap(block + rounded, s->reserved - rounded);
    const std::lock_guard own(s->mutex);
    s->base = nullptr;
    s->reserved = s->committed = s->limit = 0;
    s->taken = true;
    return block;
}

} // namespace

Ahead::Ahead(std::size_t provisionalBytes, std::size_t reservedBytes, int threads) {
    if (threads < 1 || reservedBytes == 0 || reservedBytes > static_cast<std::size_t>(-1) / 4)
        return;
    const std::lock_guard lock(g_aheadMutex);
    if (g_ahead != nullptr)
        return;
    auto state = std::make_unique<State>();
    state->reserved = toHugePages(reservedBytes);
    // Reserved without access, which commits nothing; pages are made writable (and committed) as far as
    // they are to be touched.
    state->base = mapAligned(state->reserved, PROT_NONE);
    if (state->base == nullptr)
        return;
    const std::size_t provisional = std::min(state->reserved, toHugePages(provisionalBytes));
    if (provisional > 0 && mprotect(state->base, provisional, PROT_READ | PROT_WRITE) == 0)
        state->committed = state->limit = provisional;
    try {
        state->threads.reserve(static_cast<std::size_t>(threads));
        for (int t = 0; t < threads; ++t)
            state->threads.emplace_back([s = state.get()] { s->work(); });
    } catch (...) { // no thread or no memory to spare: those started do the touching
        if (state->threads.empty()) {
            state->giveBack();
            return;
        }
    }
    m_state = state.release();
    g_ahead = m_state;
}

Ahead::~Ahead() {
    if (m_state == nullptr)
        return;
    {
        const std::lock_guard lock(g_aheadMutex);
        if (g_ahead == m_state)
            g_ahead = nullptr;
    }
    m_state->stopThreads();
    m_state->giveBack();
    delete m_state;
}

void Ahead::expect(std::size_t bytes) {
    if (m_state == nullptr)
        return;
    State& s = *m_state;
    const std::size_t rounded = toHugePages(bytes);
    {
        std::unique_lock lock(s.mutex);
        if (s.base != nullptr && rounded <= s.reserved) {
            if (rounded > s.committed &&
                mprotect(s.base + s.committed, rounded - s.committed, PROT_READ | PROT_WRITE) == 0)
                s.committed = rounded;
            s.limit = std::min(rounded, s.committed);
            // What was made ready past the block (a provisional size above it) is given back now rather
            // than when the block is taken: the factorization's own memory comes in between.
            if (rounded > 0 && rounded < s.reserved)
                s.giveBackPast(lock, rounded);
            // Known only now, so that no block takes the memory while what lies past it is given back.
            s.expected = rounded;
        } else {
            s.limit = 0; // the block will not fit: nothing more is touched for it
        }
    }
    s.wake.notify_all();
    if (rounded > s.reserved) {
        const std::lock_guard lock(g_aheadMutex);
        if (g_ahead == m_state)
            g_ahead = nullptr;
        s.stopThreads();
        s.giveBack();
    }
}

std::size_t Ahead::touched() const {
    if (m_state == nullptr)
        return 0;
    const std::lock_guard lock(m_state->mutex);
    return m_state->next;
}

bool Ahead::taken() const {
    if (m_state == nullptr)
        return false;
    const std::lock_guard lock(m_state->mutex);
    return m_state->taken;
}

void* allocate(std::size_t bytes) {
    return bytes >= kLargeBlock ? mapLarge(bytes) : std::malloc(bytes);
}

void* allocateUntouched(std::size_t bytes) {
    return bytes < kLargeBlock ? std::malloc(bytes) : mapUntouched(bytes);
}

void* allocateHugePages(std::size_t bytes) {
    return bytes < kHugePage ? std::malloc(bytes) : mapUntouched(bytes);
}

void* allocateZeroed(std::size_t count, std::size_t size) {
    if (size != 0 && count > static_cast<std::size_t>(-1) / size)
        return nullptr;
    const std::size_t bytes = count * size;
    return bytes >= kLargeBlock ? mapLarge(bytes) : std::calloc(count, size); // fresh pages are zero
}

void* reallocate(void* block, std::size_t bytes) {
    if (block == nullptr)
        return allocate(bytes);
    const std::size_t mapped = mappedBytes(block);
    if (mapped == 0 && bytes < kLargeBlock)
        return std::realloc(block, bytes);
    if (mapped != 0 && bytes <= mapped && bytes >= kLargeBlock)
        return block; // still fits; a smaller block keeps the mapping's length
    void* moved = allocate(bytes);
    if (moved == nullptr)
        return nullptr; // the old block stays valid, as realloc leaves it
    const std::size_t old = mapped != 0 ? mapped : malloc_usable_size(block);
    std::memcpy(moved, block, std::min(old, bytes));
    release(block);
    return moved;
}

void release(void* block) {
    if (block == nullptr)
        return;
    std::size_t bytes = 0;
    {
        const std::lock_guard lock(g_mutex);
        const auto it = mappings().find(block);
        if (it != mappings().end()) {
            bytes = it->second.bytes;
            mappings().erase(it);
        }
    }
    if (bytes != 0)
        munmap(block, bytes);
    else
        std::free(block);
}

bool isMapped(const void* block) {
    return mappedBytes(block) != 0;
}

} // namespace kp::solver::sparse_memory
