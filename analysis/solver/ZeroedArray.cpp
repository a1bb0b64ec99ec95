#include "analysis/solver/ZeroedArray.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

namespace kp::solver {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this the heap is as quick and wastes no address space.
constexpr std::size_t kMapFrom = std::size_t{1} << 20;
// A released mapping up to this size is kept for the next large array.
constexpr std::size_t kKeepAtMost = std::size_t{1} << 30;

// The mapping released last, kept for the next large array that fits it.
struct KeptMapping {
    void* start = nullptr;
    std::size_t bytes = 0;
};
std::mutex g_keptMutex;
KeptMapping g_kept;

// The kept mapping when it holds `bytes` and fewer than twice as many (a much larger one would hold
// memory the array does not use); else none.
KeptMapping takeKept(std::size_t bytes) {
    const std::lock_guard lock(g_keptMutex);
    if (g_kept.start == nullptr || g_kept.bytes < bytes || g_kept.bytes / 2 > bytes)
        return {};
    return std::exchange(g_kept, KeptMapping{});
}

// Keeps a released mapping in place of the one kept before, which goes back to the system; one over the
// limit goes back at once.
void keepOrUnmap(void* start, std::size_t bytes) {
    KeptMapping old{start, bytes};
    if (bytes <= kKeepAtMost) {
        const std::lock_guard lock(g_keptMutex);
        std::swap(old, g_kept);
    }
    if (old.start != nullptr)
        munmap(old.start, old.bytes);
}

} // namespace

ZeroedArray::ZeroedArray(std::size_t count) : m_count(count) {
    if (count == 0)
        return;
    if (count > static_cast<std::size_t>(-1) / sizeof(double) - kHugePage)
        throw std::bad_alloc();
    const std::size_t bytes = count * sizeof(double);
    if (bytes < kMapFrom) {
        m_data = static_cast<double*>(std::calloc(count, sizeof(double)));
        if (m_data == nullptr)
            throw std::bad_alloc();
        return;
    }
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    if (const KeptMapping kept = takeKept(rounded); kept.start != nullptr) {
        m_mapped = kept.start;
        m_mappedBytes = kept.bytes;
        m_data = static_cast<double*>(m_mapped);
        std::memset(m_data, 0, bytes);
        return;
    }
    // Map a huge page more than needed and trim both ends, so that the values start on a huge page. The
    // mapping is counted against the system's commit limit like any other allocation (no MAP_NORESERVE):
    // an array the system cannot provide is refused here, where the analysis reports lack of memory,
    // instead of being granted and then ending the program when the assembly first writes to it.
    const std::size_t reserve = rounded + kHugePage;
    void* p = mmap(nullptr, reserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    const std::size_t head = aligned - start;
    const std::size_t tail = reserve - head - rounded;
    if (head > 0)
        munmap(p, head);
    if (tail > 0)
        munmap(reinterpret_cast<void*>(aligned + rounded), tail);
    m_mapped = reinterpret_cast<void*>(aligned);
    m_mappedBytes = rounded;
#ifdef MADV_HUGEPAGE
    madvise(m_mapped, m_mappedBytes, MADV_HUGEPAGE); // a refusal only keeps the small pages
#endif
    m_data = static_cast<double*>(m_mapped);
}

void ZeroedArray::releaseKeptMapping() {
    KeptMapping kept;
    {
        const std::lock_guard lock(g_keptMutex);
        kept = std::exchange(g_kept, KeptMapping{});
    }
    if (kept.start != nullptr)
        munmap(kept.start, kept.bytes);
}

ZeroedArray::~ZeroedArray() {
    release();
}

void ZeroedArray::release() noexcept {
    if (m_mapped != nullptr)
        keepOrUnmap(m_mapped, m_mappedBytes);
    else
        std::free(m_data);
    m_data = nullptr;
    m_mapped = nullptr;
    m_mappedBytes = 0;
    m_count = 0;
}

ZeroedArray::ZeroedArray(const ZeroedArray& other) : ZeroedArray(other.m_count) {
    if (m_count > 0)
        std::memcpy(m_data, other.m_data, m_count * sizeof(double));
}

ZeroedArray& ZeroedArray::operator=(const ZeroedArray& other) {
    if (this != &other) {
        ZeroedArray copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ZeroedArray::ZeroedArray(ZeroedArray&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_count(std::exchange(other.m_count, 0)),
      m_mapped(std::exchange(other.m_mapped, nullptr)), m_mappedBytes(std::exchange(other.m_mappedBytes, 0)) {}

ZeroedArray& ZeroedArray::operator=(ZeroedArray&& other) noexcept {
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_count = std::exchange(other.m_count, 0);
        m_mapped = std::exchange(other.m_mapped, nullptr);
        m_mappedBytes = std::exchange(other.m_mappedBytes, 0);
    }
    return *this;
}

} // namespace kp::solver
