#include "analysis/solver/SparseMemory.h"

#include "shared/util/Workers.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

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

// A mapping of at least `bytes` starting on a huge page, advised for huge pages, its pages touched;
// null when the system refuses. The mapping is counted against the system's commit limit like any other
// allocation (no MAP_NORESERVE): a block the system cannot provide is refused here, where the factorization
// reports it as lack of memory, instead of being granted and then ending the program when touched.
void* mapLarge(std::size_t bytes) {
    if (bytes > static_cast<std::size_t>(-1) / 2)
        return nullptr;
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    // Map a huge page more than needed and trim both ends.
    const std::size_t reserve = rounded + kHugePage;
    void* p = mmap(nullptr, reserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    const std::size_t head = aligned - start, tail = reserve - head - rounded;
    if (head > 0)
        munmap(p, head);
    if (tail > 0)
        munmap(reinterpret_cast<void*>(aligned + rounded), tail);
    char* block = reinterpret_cast<char*>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(block, rounded, MADV_HUGEPAGE); // a refusal only keeps the small pages
#endif
    // Fresh pages read as zero; writing a zero into each makes the system provide it now, on several
    // threads, instead of one by one as the factorization first reaches it.
    // The solver library calls these functions as C callbacks: nothing may leave them as an exception, so
    // a failure to start the touching threads or to record the block gives the block back and refuses.
    try {
        const std::size_t pieces = (rounded + kTouchPiece - 1) / kTouchPiece;
        kp::runOnWorkers(pieces, kp::workerThreads(pieces), [&](std::size_t piece) {
            volatile char* q = block;
            const std::size_t end = std::min(rounded, (piece + 1) * kTouchPiece);
            for (std::size_t at = piece * kTouchPiece; at < end; at += kPage)
                q[at] = 0;
        });
        const std::lock_guard lock(g_mutex);
        mappings().emplace(block, Mapping{rounded});
    } catch (...) {
        munmap(block, rounded);
        return nullptr;
    }
    return block;
}

// The mapping's length when `block` is a mapped block, else 0.
std::size_t mappedBytes(const void* block) {
    const std::lock_guard lock(g_mutex);
    const auto it = mappings().find(block);
    return it == mappings().end() ? 0 : it->second.bytes;
}

} // namespace

void* allocate(std::size_t bytes) {
    return bytes >= kLargeBlock ? mapLarge(bytes) : std::malloc(bytes);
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
