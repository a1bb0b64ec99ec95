#pragma once
// An array of doubles that starts as zeros without writing them. Large arrays are mapped straight from
// the system, whose fresh pages read as zero, aligned to 2 MiB and marked for transparent huge pages
// (where the system offers them; otherwise it silently keeps small pages), so that the first write to a
// page costs one fault per 2 MiB instead of one per 4 KiB and nothing is cleared twice. Small arrays
// come from the heap, cleared. Copies copy the values.
//
// A released large array's mapping (up to 1 GiB) is kept, one at a time, for the next large array that
// fits it (and needs at least half of it), which clears it: in a program that analyses again, the band
// of the next run reuses the pages of the last one instead of taking fresh ones from the system, whose
// first touch of a page costs far more than clearing it on some machines (virtual ones above all).

#include <cstddef>

namespace kp::solver {

class ZeroedArray {
public:
    ZeroedArray() = default;
    // `count` zeros; throws std::bad_alloc when the memory is not available.
    explicit ZeroedArray(std::size_t count);
    ~ZeroedArray();
    ZeroedArray(const ZeroedArray& other);
    ZeroedArray& operator=(const ZeroedArray& other);
    ZeroedArray(ZeroedArray&& other) noexcept;
    ZeroedArray& operator=(ZeroedArray&& other) noexcept;

    std::size_t size() const { return m_count; }
    double* data() { return m_data; }
    const double* data() const { return m_data; }
    double& operator[](std::size_t i) { return m_data[i]; }
    double operator[](std::size_t i) const { return m_data[i]; }

    // Whether the values live in a mapping of their own (large arrays).
    bool mapped() const { return m_mapped != nullptr; }

    // Hands the kept mapping, if any, back to the system (for measurements of a first run).
    static void releaseKeptMapping();

private:
    void release() noexcept;

    double* m_data = nullptr;
    std::size_t m_count = 0;
    void* m_mapped = nullptr;     // start of the mapping, for large arrays
    std::size_t m_mappedBytes = 0;
};

} // namespace kp::solver
