#pragma once
// The flags the system lists for the mapping that holds an address (the "VmFlags" line of
// /proc/self/smaps: "rd", "wr", "hg", "nr" …); empty when no mapping holds it or the list cannot be read.

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kp::test {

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

} // namespace kp::test
