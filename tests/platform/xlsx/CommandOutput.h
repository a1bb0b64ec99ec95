#pragma once
// The standard output of a shell command, for the tests that read written files back through an
// outside reader (python3, unzip).

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace kp::test {

// Everything `cmd` writes to its standard output (empty when it cannot be started).
inline std::string commandOutput(const std::string& cmd) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> buf{};
    while (pipe && fgets(buf.data(), buf.size(), pipe.get()))
        out += buf.data();
    return out;
}

} // namespace kp::test
