#pragma once
// The large blocks of memory of very large sheets (cell slots, texts and rows, see Worksheet), and memory
// for them made ready ahead of the sheets.

#include <atomic>
#include <cstddef>
#include <new>
#include <thread>
#include <utility>

namespace xlsx {

// 2 MB: the size of a huge page, and the alignment and unit of the blocks below.
inline constexpr std::size_t HugePage = std::size_t{2} << 20;

// `bytes` rounded up to whole huge pages.
constexpr std::size_t wholeHugePages(std::size_t bytes) {
    return (bytes + HugePage - 1) / HugePage * HugePage;
}

// `bytes` (a multiple of HugePage) of zeroed memory on a huge page boundary, advised for huge pages, given
// back by ::munmap(p, bytes). Taken from the memory a SheetMemoryAhead made ready when it has that much
// ready, else mapped from the system: its fresh memory then arrives a huge page at a time (page by page, the
// first use of the half gigabyte of a very large sheet costs seconds in page faults, a huge page at a time a
// small part of that). Memory that nothing reaches is never touched. Raises std::bad_alloc.
void* mapHuge(std::size_t bytes);
// Gives back the `bytes` at `p` that mapHuge gave.
void unmapHuge(void* p, std::size_t bytes) noexcept;

// A writer's scratch memory of at least `bytes`, its content left undefined: from the heap below a huge page,
// else mapped for huge pages (mapHuge, rounded up to whole huge pages). Buffers of megabytes that each
// writing thread takes afresh would otherwise be faulted in a small page at a time, which under some virtual
// machines costs about 12 us a page (a huge page costs as much as a dozen small ones). Raises std::bad_alloc.
class ScratchBuffer {
public:
    ScratchBuffer() = default;
    explicit ScratchBuffer(std::size_t bytes);
    ~ScratchBuffer() { release(); }
    ScratchBuffer(ScratchBuffer&& o) noexcept { *this = std::move(o); }
    ScratchBuffer& operator=(ScratchBuffer&& o) noexcept;
    ScratchBuffer(const ScratchBuffer&) = delete;
    ScratchBuffer& operator=(const ScratchBuffer&) = delete;

    char* data() const { return m_data; }
    // Usable bytes: those asked for, or the whole huge pages mapped for them.
    std::size_t size() const { return m_size; }

private:
    void release() noexcept;
    char* m_data = nullptr;
    std::size_t m_size = 0;
    bool m_mapped = false;
};

// An allocator for the lists of very large sheets (their merged ranges, the rows and ranges a save plans):
// a list of a huge page or more lives in whole huge pages (mapHuge), a smaller one on the heap, so that the
// lists of megabytes each sheet's thread grows are not faulted in a small page at a time (ScratchBuffer).
template <class T>
struct ScratchAllocator {
    using value_type = T;
    ScratchAllocator() = default;
    template <class U>
    ScratchAllocator(const ScratchAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < HugePage)
            return static_cast<T*>(::operator new(bytes));
        return static_cast<T*>(mapHuge(wholeHugePages(bytes)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < HugePage)
            ::operator delete(p);
        else
            unmapHuge(p, wholeHugePages(bytes));
    }
    template <class U>
    bool operator==(const ScratchAllocator<U>&) const noexcept {
        return true;
    }
};

// Makes `bytes` of memory ready for mapHuge ahead of the sheets that will take it, on a thread of its own
// that runs only where a processor is idle (the lowest scheduling class, where the process may bring the
// thread back from it for stop(); else the usual class): the first touch of fresh memory
// is slow where the system gives a process its memory lazily (under some virtual machines a huge page costs
// about a millisecond), and a run that builds large sheets leaves processors idle in the steps before them.
// The memory is reserved at once as one range and touched from its start a huge page at a time; mapHuge
// takes blocks from the start of the range, as far as it is touched. One at a time in a process: while one
// lives, another prepares nothing. stop() ends the touching where it has got to; the destructor stops it
// too and gives back what no block took.
class SheetMemoryAhead {
public:
    explicit SheetMemoryAhead(std::size_t bytes);
    ~SheetMemoryAhead();
    SheetMemoryAhead(const SheetMemoryAhead&) = delete;
    SheetMemoryAhead& operator=(const SheetMemoryAhead&) = delete;

    // Stops the thread (waiting for the huge page it is touching) and gives back at once the part of the
    // range it has not touched: the part touched stays for mapHuge until the destructor. Used where the steps
    // that follow take fresh memory of their own, which the touching would slow. A second call does nothing.
    void stop();
    // Bytes touched so far (0 when this one prepares nothing).
    std::size_t touched() const;
    // Waits until the thread has touched all it was asked to, or stopped.
    void waitUntilTouched() const;

private:
    bool m_active = false;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace xlsx
