#include "SheetMemory.h"

#include <condition_variable>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <new>
#include <system_error>

#include <linux/capability.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace xlsx {

namespace {

// Fresh memory from the system: mapped with a huge page to spare, then cut down to the aligned part.
void* mapFresh(std::size_t bytes) {
    void* p = ::mmap(nullptr, bytes + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (at + HugePage - 1) / HugePage * HugePage;
    if (aligned > at)
        ::munmap(p, aligned - at);
    if (const std::uintptr_t tail = at + bytes + HugePage - (aligned + bytes); tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE); // advice only: may be refused
    return reinterpret_cast<void*>(aligned);
}

// The range a SheetMemoryAhead prepares: [next, ready) touched and not yet taken, [ready, end) reserved.
struct Prepared {
    std::mutex lock;
    std::condition_variable moved;    // `ready` moved on, or the thread ended
    bool active = false;
    bool touching = false;
    char* next = nullptr;
    char* ready = nullptr;
    char* end = nullptr;
    std::size_t touched = 0;
};

Prepared& prepared() {
    static Prepared p;
    return p;
}

// Whether a thread started now by the calling thread, once at the idle class, can be brought back to the
// usual class by another thread of the process: the kernel allows it only with CAP_SYS_NICE or where
// RLIMIT_NICE allows the thread's nice value (sched(7)), and an ordinary user has neither by default. There
// the thread would stay at the idle class, and on a machine whose processors are all busy, waiting for it to
// finish a huge page takes seconds.
bool idleClassCanBeLeft() {
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, 0); // the calling thread's, which a new thread inherits
    rlimit limit{};
    if (errno == 0 && ::getrlimit(RLIMIT_NICE, &limit) == 0 &&
        (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= static_cast<rlim_t>(20 - nice)))
        return true;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    return ::syscall(SYS_capget, &header, data) == 0 && (data[0].effective & (1u << CAP_SYS_NICE)) != 0;
}

} // namespace

void* mapHuge(std::size_t bytes) {
    Prepared& p = prepared();
    {
        const std::lock_guard guard(p.lock);
        if (p.active && static_cast<std::size_t>(p.ready - p.next) >= bytes) {
            char* block = p.next;
            p.next += bytes;
            return block;
        }
    }
    return mapFresh(bytes);
}

void unmapHuge(void* p, std::size_t bytes) noexcept {
    ::munmap(p, bytes);
}

ScratchBuffer::ScratchBuffer(std::size_t bytes) {
    if (bytes < HugePage) {
        m_data = new char[bytes];
        m_size = bytes;
        return;
    }
    m_size = wholeHugePages(bytes);
    m_data = static_cast<char*>(mapHuge(m_size));
    m_mapped = true;
}

ScratchBuffer& ScratchBuffer::operator=(ScratchBuffer&& o) noexcept {
    if (this != &o) {
        release();
        m_data = std::exchange(o.m_data, nullptr);
        m_size = std::exchange(o.m_size, 0);
        m_mapped = std::exchange(o.m_mapped, false);
    }
    return *this;
}

void ScratchBuffer::release() noexcept {
    if (m_mapped)
        unmapHuge(m_data, m_size);
    else
        delete[] m_data;
    m_data = nullptr;
    m_size = 0;
    m_mapped = false;
}

SheetMemoryAhead::SheetMemoryAhead(std::size_t bytes) {
    bytes = wholeHugePages(bytes);
    if (bytes == 0)
        return;
    Prepared& p = prepared();
    const std::lock_guard guard(p.lock);
    if (p.active)
        return;
    char* range = nullptr;
    try {
        range = static_cast<char*>(mapFresh(bytes));
    } catch (const std::bad_alloc&) {
        return; // no room to reserve: nothing is prepared
    }
    p.next = p.ready = range;
    p.end = range + bytes;
    p.touched = 0;
    p.touching = true;
    const bool idleClass = idleClassCanBeLeft();
    try {
        m_thread = std::thread([this, &p, range, end = p.end, idleClass] {
            // Only where a processor would otherwise be idle, where stop() can bring it back from there;
            // elsewhere at the usual class, so that stop() waits for at most one huge page's touching.
            if (idleClass) {
                sched_param idle{};
                pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
            }
            const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
            // Huge page by huge page, without a rest: the owner runs it only while the other threads take no
            // fresh memory of their own, and stops it before they do.
            for (char* at = range; at < end && !m_stop.load(std::memory_order_relaxed);) {
                // Fresh memory is zero: writing zeros makes it present without changing it.
                for (std::size_t o = 0; o < HugePage; o += page)
                    static_cast<volatile char*>(at)[o] = 0;
                at += HugePage;
                {
                    const std::lock_guard g(p.lock);
                    p.ready = at;
                    p.touched += HugePage;
                }
                p.moved.notify_all();
            }
            const std::lock_guard g(p.lock);
            p.touching = false;
            p.moved.notify_all();
        });
    } catch (const std::system_error&) {
        ::munmap(range, bytes);
        p.next = p.ready = p.end = nullptr;
        p.touching = false;
        return;
    }
    p.active = true;
    m_active = true;
}

void SheetMemoryAhead::stop() {
    if (!m_active || !m_thread.joinable())
        return;
    Prepared& p = prepared();
    m_stop = true;
    // Back to the usual class, so that a busy machine does not keep the thread from seeing the request.
    sched_param usual{};
    pthread_setschedparam(m_thread.native_handle(), SCHED_OTHER, &usual);
    m_thread.join();
    const std::lock_guard guard(p.lock);
    if (p.end > p.ready)
        ::munmap(p.ready, static_cast<std::size_t>(p.end - p.ready));
    p.end = p.ready;
}

SheetMemoryAhead::~SheetMemoryAhead() {
    if (!m_active)
        return;
    stop();
    Prepared& p = prepared();
    const std::lock_guard guard(p.lock);
    if (p.end > p.next)
        ::munmap(p.next, static_cast<std::size_t>(p.end - p.next));
    p.active = false;
    p.next = p.ready = p.end = nullptr;
    p.touched = 0;
}

std::size_t SheetMemoryAhead::touched() const {
    if (!m_active)
        return 0;
    Prepared& p = prepared();
    const std::lock_guard guard(p.lock);
    return p.touched;
}

void SheetMemoryAhead::waitUntilTouched() const {
    if (!m_active)
        return;
    Prepared& p = prepared();
    std::unique_lock guard(p.lock);
    p.moved.wait(guard, [&] { return !p.touching; });
}

} // namespace xlsx
