#pragma once
// For tests of the thread count: the calling thread held to some of the processors it may use, and the
// KP_THREADS setting given or removed, both restored at the end of the scope.

#include <sched.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace kp::test {

// The processors the calling thread may run on, in increasing order.
inline std::vector<int> allowedCpuList() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &set))
                cpus.push_back(c);
    return cpus;
}

class ThreadScope {
public:
    // `processors`: how many of the allowed processors the thread keeps (the first ones; 0 keeps all);
    // `setting`: the text of KP_THREADS, or none to remove it.
    ThreadScope(std::size_t processors, std::optional<std::string> setting) {
        CPU_ZERO(&m_saved);
        m_ok = sched_getaffinity(0, sizeof m_saved, &m_saved) == 0;
        if (const char* v = std::getenv("KP_THREADS"))
            m_setting = v;
        if (setting)
            setenv("KP_THREADS", setting->c_str(), 1);
        else
            unsetenv("KP_THREADS");
        const std::vector<int> cpus = allowedCpuList();
        if (processors != 0 && processors <= cpus.size()) {
            cpu_set_t set;
            CPU_ZERO(&set);
            for (std::size_t i = 0; i < processors; ++i)
                CPU_SET(cpus[i], &set);
            m_ok = m_ok && sched_setaffinity(0, sizeof set, &set) == 0;
        }
    }
    ~ThreadScope() {
        sched_setaffinity(0, sizeof m_saved, &m_saved);
        if (m_setting)
            setenv("KP_THREADS", m_setting->c_str(), 1);
        else
            unsetenv("KP_THREADS");
    }
    ThreadScope(const ThreadScope&) = delete;
    ThreadScope& operator=(const ThreadScope&) = delete;

    bool ok() const { return m_ok; }

private:
    cpu_set_t m_saved;
    std::optional<std::string> m_setting;
    bool m_ok = false;
};

} // namespace kp::test
