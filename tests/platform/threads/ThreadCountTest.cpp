// The thread rule: the processors the process may use, at most four, unless KP_THREADS gives a count.
#include "ThreadScope.h"

#include "platform/threads/ThreadCount.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(ThreadCount, RuleTable) {
    struct Case {
        int allowed;
        const char* setting;
        int threads;
    };
    const Case cases[] = {
        // The affinity alone: every allowed processor up to four.
        {1, nullptr, 1},
        {2, nullptr, 2},
        {3, nullptr, 3},
        {4, nullptr, 4},
        {8, nullptr, 4},
        {192, nullptr, 4},
        {0, nullptr, 1}, // the affinity could not be read
        // The setting wins over the affinity, both ways.
        {8, "1", 1},
        {1, "3", 3},
        {2, "8", 8},
        {8, "6", 6},
        {8, "100000", kp::kMaxThreadSetting},
        {8, "99999999999999999999999", kp::kMaxThreadSetting},
        // A setting that is not a count of at least one is not taken.
        {8, "", 4},
        {8, "0", 4},
        {2, "-2", 2},
        {8, "abc", 4},
        {8, "4x", 4},
        {8, " 2", 4},
        {8, "2.5", 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kp::threadsFor(c.allowed, c.setting), c.threads)
            << c.allowed << " processors, KP_THREADS " << (c.setting ? c.setting : "unset");
}

TEST(ThreadCount, FollowsTheAffinityAndTheSetting) {
    const std::size_t all = kp::test::allowedCpuList().size();
    ASSERT_GE(all, 1u);
    EXPECT_EQ(kp::allowedProcessors(), static_cast<int>(all));
    for (const std::size_t processors : {std::size_t{1}, std::size_t{2}, std::size_t{3}, all}) {
        if (processors > all)
            continue;
        {
            kp::test::ThreadScope scope(processors, std::nullopt);
            ASSERT_TRUE(scope.ok());
            EXPECT_EQ(kp::allowedProcessors(), static_cast<int>(processors));
            EXPECT_EQ(kp::automaticThreads(), std::min(static_cast<int>(processors), 4)) << processors;
            EXPECT_EQ(kp::piecewiseThreads(), static_cast<int>(processors));
            EXPECT_EQ(kp::threadSetting(), 0);
        }
        {
            kp::test::ThreadScope scope(processors, "5");
            ASSERT_TRUE(scope.ok());
            EXPECT_EQ(kp::automaticThreads(), 5) << processors;
            EXPECT_EQ(kp::piecewiseThreads(), 5) << processors;
            EXPECT_EQ(kp::threadSetting(), 5);
        }
    }
    EXPECT_EQ(kp::allowedProcessors(), static_cast<int>(all));
}

} // namespace
