#pragma once
// Damaged copies of real Access files for the tests of the Jet conversion, made the same way at the same
// seed on every machine (std::mt19937 output is fixed by the standard).

#include <random>
#include <string>

namespace jettest {

// With seeds divisible by 4 the file is cut after a whole page, then 1 to 16 bits are flipped past the
// header (so the file is still taken for a Jet file).
inline std::string mutant(const std::string& original, unsigned seed) {
    std::mt19937 r(seed);
    std::string m = original;
    const std::size_t page = 4096;
    const std::size_t pages = m.size() / page;
    if (seed % 4 == 0 && pages > 2)
        m.resize((2 + r() % (pages - 2)) * page);
    const unsigned flips = 1 + r() % 16;
    for (unsigned i = 0; i < flips; ++i) {
        const std::size_t pos = 0x100 + r() % (m.size() - 0x100);
        m[pos] = static_cast<char>(m[pos] ^ (1u << (r() % 8)));
    }
    return m;
}

} // namespace jettest
