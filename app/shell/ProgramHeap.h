#pragma once
// The program's heap, set up once at its start, before the first window.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace kp {

// A program just started pays for every fresh page of memory it touches, one fault a page, and opening a
// project of ten thousand members touches about a hundred megabytes of it. The heap is therefore reserved
// at once (address space only) with huge pages where the system gives them on request, memory freed on
// the heap is kept for the next use rather than handed back, and blocks up to 32 MB come from the heap.
void prepareProgramHeap();

// The C library's allocator gives each thread that allocates beside others an arena of its own, whose
// memory is faulted in a small page at a time unless the allocator is told, when the process starts, to
// advise its memory for huge pages (its tunable glibc.malloc.hugetlb, read only at a process's start: a
// design run of a large building takes tens of thousands of small-page faults otherwise, each costing
// microseconds on a virtual machine). Where the system gives huge pages on request and the environment
// names no such setting, the program starts itself again, once, at once, with the same arguments and the
// setting added to GLIBC_TUNABLES; a setting already there (the user's own, or an earlier start's) is kept
// and nothing is started, as under a preloaded library (LD_PRELOAD) or when the program was started by
// naming the dynamic loader. Returns only where no new start is made or it failed (the environment then as
// it was). Call it first in main, before any thread or window exists; argv as main received it.
void restartWithHugePageArenas(char** argv);

// Hands back to the system the memory the heap holds free, in every arena, once what it holds free and in
// memory has grown by kFreeMemoryKept since it last did: after a command, what it drew and dropped (a sheet
// replaced, the copy kept for a cancel, the scratch drawings) is not kept as the program's memory, which
// otherwise stays at the most the program ever held (see prepareProgramHeap). Handing back walks every free
// block of every arena, those handed back before too, and each one handed back costs a fault when it is used
// again: a command that dropped less is not made to pay for it.
void giveBackFreeMemory();
// How many times giveBackFreeMemory measured the heap (each measure walks its free blocks).
std::uint64_t freeMemoryMeasures();
// Hands back the memory the heap holds free at once, without measuring it first: for a caller that has just let
// go of much memory (a big drawing put away). Measuring walks every free block, and right after such a drop
// that walk costs about as much as the hand-back itself.
void giveBackFreeMemoryNow();
// The free memory the heap may keep in memory beyond what it kept after it last handed memory back.
inline constexpr std::size_t kFreeMemoryKept = std::size_t{32} * 1024 * 1024;
// The memory the process holds (resident) that the heap's blocks in use do not: what the heap keeps free in
// memory, and the process's other memory (code, stacks), which stays about the same.
std::size_t residentBeyondHeapBlocks();

// Faults in, on a thread of its own, the next `bytes` of the heap's fresh memory (the part that has never
// been handed out; nothing beyond it), while the caller goes on with the work that will use them: where
// each first touch of a page is slow (under some virtual machines it costs tens of microseconds) the
// pages are then ready when the caller's allocations reach them. The contents are left as they are,
// so the caller may already be using any of those pages. The destructor stops the thread and waits for it.
class HeapWarmer {
public:
    explicit HeapWarmer(std::size_t bytes);
    ~HeapWarmer();
    HeapWarmer(const HeapWarmer&) = delete;
    HeapWarmer& operator=(const HeapWarmer&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace kp
