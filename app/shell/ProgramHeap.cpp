#include "app/shell/ProgramHeap.h"

#include <malloc.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace kp {

namespace {

constexpr std::size_t kMiB = 1024 * 1024;
constexpr std::size_t kReserved = 512 * kMiB; // address space the heap takes at its first growth
constexpr std::size_t kHugePage = 2 * kMiB;
// A block larger than the free space a heap already in use keeps at its top (the runtime and the libraries
// have used the heap before the program's start comes here), and below the mmap threshold: asking for it
// makes the heap grow at once, by the block and the whole reservation.
constexpr std::size_t kGrowingBlock = 16 * kMiB;

// Whether the system gives transparent huge pages only to memory advised for them (with "always" it gives
// them unasked, with "never" not at all: the allocator's advice changes nothing then).
bool hugePagesOnlyOnRequest() {
    std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    std::getline(in, line);
    return line.find("[madvise]") != std::string::npos;
}

} // namespace

void restartWithHugePageArenas(char** argv) {
    constexpr const char* kVariable = "GLIBC_TUNABLES";
    constexpr const char* kTunable = "glibc.malloc.hugetlb";
    if (argv == nullptr || argv[0] == nullptr) return;
    // A preloaded library (a memory checker or a profiler) may replace the allocator, or not follow a new
    // start: the process then goes on as it is.
    const char* preload = std::getenv("LD_PRELOAD");
    if (preload != nullptr && *preload != '\0') return;
    // Started through the dynamic loader named as the program (or linked statically): the file the
    // system names is the loader, which would not start this program again with these arguments.
    if (getauxval(AT_BASE) == 0) return;
    const char* current = std::getenv(kVariable);
    const std::string before = current ? current : "";
    if (before.find(kTunable) != std::string::npos || !hugePagesOnlyOnRequest()) return;
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return;
    self[length] = '\0';
    const std::string value = (before.empty() ? std::string() : before + ":") + kTunable + "=1";
    if (setenv(kVariable, value.c_str(), 1) != 0) return;
    execv(self, argv);
    // No new start: this process goes on as it is, with the environment it had.
    if (current)
        setenv(kVariable, before.c_str(), 1);
    else
        unsetenv(kVariable);
}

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

std::size_t residentBeyondHeapBlocks() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    const long page = sysconf(_SC_PAGESIZE);
    const std::size_t held = resident > 0 && page > 0 ? static_cast<std::size_t>(resident) * static_cast<std::size_t>(page) : 0;
    const struct mallinfo2 info = mallinfo2();
    const std::size_t inUse = info.uordblks + info.hblkhd;
    return held > inUse ? held - inUse : 0;
}

namespace {

// What was beyond the blocks in use after the last hand-back, or the least seen since: the free memory kept in
// memory then.
std::size_t g_kept = 0;
bool g_handedBack = false;

std::atomic<std::uint64_t>& measures() {
    static std::atomic<std::uint64_t> n{0};
    return n;
}

} // namespace

std::uint64_t freeMemoryMeasures() { return measures().load(); }

void giveBackFreeMemory() {
    measures().fetch_add(1);
    const std::size_t now = residentBeyondHeapBlocks();
    if (g_handedBack && now < g_kept + kFreeMemoryKept) {
        if (now < g_kept) g_kept = now;
        return;
    }
    giveBackFreeMemoryNow();
}

void giveBackFreeMemoryNow() {
    malloc_trim(0);
    g_kept = residentBeyondHeapBlocks();
    g_handedBack = true;
}

HeapWarmer::HeapWarmer(std::size_t bytes) {
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0 || bytes == 0) return;
    // The heap's top chunk, which malloc cuts fresh blocks from, runs from end - keepcost to the break.
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const struct mallinfo2 info = mallinfo2();
    if (info.keepcost >= end) return;
    const auto size = static_cast<std::uintptr_t>(page);
    const std::uintptr_t from = (end - info.keepcost + size - 1) / size * size;
    const std::uintptr_t to = from + bytes < end ? from + bytes : end;
    if (to <= from) return;
    m_thread = std::thread([this, from, to, size] {
        constexpr std::uintptr_t kStep = 2 * kMiB;
        for (std::uintptr_t at = from; at < to && !m_stop.load(std::memory_order_relaxed); at += kStep) {
            const std::uintptr_t stop = at + kStep < to ? at + kStep : to;
            // Populating gives the range its pages without changing what they hold; reading each page
            // once then makes it present for the other threads too.
            if (madvise(reinterpret_cast<void*>(at), stop - at, MADV_POPULATE_WRITE) != 0) return;
            for (std::uintptr_t p = at; p < stop; p += size)
                (void)__atomic_load_n(reinterpret_cast<const unsigned char*>(p), __ATOMIC_RELAXED);
        }
    });
}

HeapWarmer::~HeapWarmer() {
    m_stop.store(true, std::memory_order_relaxed);
    if (m_thread.joinable()) m_thread.join();
}

} // namespace kp
