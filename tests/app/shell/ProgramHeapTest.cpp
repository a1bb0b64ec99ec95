// The program's heap set-up on a heap that the runtime has already used, as it is when the program's
// start reaches it.
#include "app/shell/ProgramHeap.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::uintptr_t kMiB = 1024 * 1024;

std::uintptr_t heapEnd() {
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

// Whether the system gives transparent huge pages to memory advised for them.
bool hugePagesOnRequest() {
    std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    std::getline(in, line);
    return line.find("[madvise]") != std::string::npos || line.find("[always]") != std::string::npos;
}

// THPeligible of the mapping of /proc/self/smaps that holds `address`: 1, 0, or -1 when none does.
int hugePageEligible(std::uintptr_t address) {
    std::ifstream in("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        const std::size_t dash = line.find('-');
        if (dash != std::string::npos && dash < 17 && line.find(' ') > dash) {
            const std::uintptr_t from = std::stoull(line.substr(0, dash), nullptr, 16);
            const std::uintptr_t to = std::stoull(line.substr(dash + 1, line.find(' ') - dash - 1), nullptr, 16);
            inside = from <= address && address < to;
        } else if (inside && line.rfind("THPeligible:", 0) == 0) {
            return std::stoi(line.substr(12));
        }
    }
    return -1;
}

} // namespace

// The reservation grows the heap at once even when its top already has free space, advises the new
// part for huge pages, and later blocks come from it without growing the heap again.
TEST(ProgramHeap, ReservesAndAdvisesItsGrowthOnAHeapAlreadyInUse) {
#if defined(KP_SANITIZE)
    GTEST_SKIP() << "the sanitizers replace the C library's allocator, whose heap this set-up prepares";
#endif
    std::vector<void*> earlier;
    for (int i = 0; i < 64; ++i)
        earlier.push_back(std::malloc(100));
    const std::uintptr_t before = heapEnd();
    kp::prepareProgramHeap();
    const std::uintptr_t after = heapEnd();
    EXPECT_GE(after - before, 512 * kMiB);
    if (hugePagesOnRequest()) {
        EXPECT_EQ(hugePageEligible(before + (after - before) / 2), 1);
    }
    void* block = std::malloc(20 * kMiB);
    EXPECT_EQ(heapEnd(), after);
    std::free(block);
    for (void* p : earlier)
        std::free(p);
}
