#include "app/shell/ProgramHeap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace kp {

namespace {

constexpr std::size_t kMiB = 1024 * 1024;
constexpr std::size_t kReserved = 512 * kMiB; // address space the heap takes at its first growth
constexpr std::size_t kHugePage = 2 * kMiB;
// A block larger than the free space a heap already in use keeps at its top (the runtime and the libraries
// have used the heap before the program's start comes here), and below the mmap threshold: asking for it
// makes the heap grow at once, by the block and the whole reservation.
constexpr std::size_t kGrowingBlock = 16 * kMiB;

} // namespace

void prepareProgramHeap() {
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(32 * kMiB));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(1024 * kMiB));
    // One growth of the heap by the whole reservation, advised for huge pages; later growths add 64 MB.
    const auto start = reinterpret_cast<std::uintptr_t>(sbrk(0));
    mallopt(M_TOP_PAD, static_cast<int>(kReserved));
    void* first = std::malloc(kGrowingBlock);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    mallopt(M_TOP_PAD, static_cast<int>(64 * kMiB));
    const std::uintptr_t from = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (first && end > from + kHugePage)
        madvise(reinterpret_cast<void*>(from), (end - from) / kHugePage * kHugePage, MADV_HUGEPAGE);
    std::free(first);
}

} // namespace kp
