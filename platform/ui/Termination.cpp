#include "platform/ui/Termination.h"

#include <atomic>

namespace ui {

namespace {
// In this shared library, so that every library of the process sees the one flag.
std::atomic<bool> g_ketThuc{false};
} // namespace

void requestTermination() { g_ketThuc.store(true); }

bool terminationRequested() { return g_ketThuc.load(std::memory_order_relaxed); }

bool stopRequested(const Progress* progress) {
    return terminationRequested() || (progress && progress->cancelled());
}

} // namespace ui
