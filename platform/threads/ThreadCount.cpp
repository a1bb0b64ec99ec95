#include "platform/threads/ThreadCount.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace kp {

namespace {

// The count a setting gives, 0 when it is not a whole number from 1.
int parsedSetting(const char* setting) {
    if (setting != nullptr && *setting >= '0' && *setting <= '9') {
        char* end = nullptr;
        errno = 0;
        const unsigned long long n = std::strtoull(setting, &end, 10);
        if (*end == '\0' && n >= 1)
            return errno == ERANGE || n > static_cast<unsigned long long>(kMaxThreadSetting)
                       ? kMaxThreadSetting
                       : static_cast<int>(n);
    }
    return 0;
}

} // namespace

int threadsFor(int allowedProcessors, const char* setting) {
    if (const int n = parsedSetting(setting); n > 0)
        return n;
    return std::clamp(allowedProcessors, 1, kMaxAutomaticThreads);
}

int allowedProcessors() {
    // The set grows until it holds every processor the system numbers (more than CPU_SETSIZE on very
    // large machines).
    for (int size = CPU_SETSIZE; size <= (1 << 20); size *= 2) {
        cpu_set_t* set = CPU_ALLOC(size);
        if (set == nullptr)
            return 1;
        const std::size_t bytes = CPU_ALLOC_SIZE(size);
        CPU_ZERO_S(bytes, set);
        if (sched_getaffinity(0, bytes, set) == 0) {
            const int count = CPU_COUNT_S(bytes, set);
            CPU_FREE(set);
            return std::max(count, 1);
        }
        CPU_FREE(set);
        if (errno != EINVAL)
            return 1;
    }
    return 1;
}

int automaticThreads() {
    return threadsFor(allowedProcessors(), std::getenv("KP_THREADS"));
}

int threadSetting() {
    return parsedSetting(std::getenv("KP_THREADS"));
}

int piecewiseThreads() {
    const int setting = threadSetting();
    return setting > 0 ? setting : allowedProcessors();
}

} // namespace kp
