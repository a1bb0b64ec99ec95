// Reads a DXF file back with the independent reader read_dxf.py (ezdxf, through /usr/bin/python3): the
// tests that write drawings check what another program finds in the file, not what our writer meant.
#pragma once

#include "KpBuildPaths.h"

#include <array>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace kp::test {

// The reader's "key<TAB>value" lines as a map, with two more keys: "#status", the reader's exit status as
// pclose gives it (0 when it ran and found the file sound), and "#output", everything it printed.
inline std::map<std::string, std::string> readDxfBack(const std::string& path) {
    const std::string script = std::string(KP_SOURCE_DIR) + "/tests/platform/cad/dxf/read_dxf.py";
    const std::string cmd = "/usr/bin/python3 '" + script + "' '" + path + "' 2>&1";
    std::map<std::string, std::string> values;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) {
        values["#status"] = "-1";
        values["#output"] = "cannot run " + cmd;
        return values;
    }
    std::string all;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) all += buf.data();
    values["#status"] = std::to_string(pclose(pipe));
    std::istringstream lines(all);
    std::string line;
    while (std::getline(lines, line))
        if (const auto tab = line.find('\t'); tab != std::string::npos) values[line.substr(0, tab)] = line.substr(tab + 1);
    values["#output"] = all;
    return values;
}

} // namespace kp::test
