#pragma once
// What the system says of the process's memory: the flags of the mapping that holds an address, and the
// resident size.

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kp::test {

// The flags the system lists for the mapping that holds an address (the "VmFlags" line of
// /proc/self/smaps: "rd", "wr", "hg", "nr" …); empty when no mapping holds it or the list cannot be read.
inline std::vector<std::string> mappingFlags(const void* address) {
    std::ifstream smaps("/proc/self/smaps");
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    std::string line;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= at && at < to;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0) {
            std::vector<std::string> flags;
            std::istringstream list(line.substr(8));
            for (std::string flag; list >> flag;)
                flags.push_back(flag);
            return flags;
        }
    }
    return {};
}

// A size of /proc/self/status in bytes ("VmRSS:", "VmHWM:"); 0 when it cannot be read.
inline unsigned long long statusBytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::stoull(line.substr(key.size())) * 1024;
    return 0;
}
// The process's resident size in bytes.
inline unsigned long long residentBytes() {
    return statusBytes("VmRSS:");
}
// The process's peak resident size since it started or since resetPeakResident().
inline unsigned long long peakResidentBytes() {
    return statusBytes("VmHWM:");
}
// Sets the peak resident size to the present one; false when the system does not allow it.
inline bool resetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

} // namespace kp::test
