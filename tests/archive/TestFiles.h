#pragma once
// Small helpers of the archive tests: a scratch folder removed after the test, whole-file reads and
// writes, and running the independent command-line readers with quoted arguments.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/wait.h>

#include "../shared/db/TempFolder.h"

namespace testfiles {

// A scratch folder removed with its contents after the test; `folder / "name"` is a path inside it.
class ScratchFolder : public TempFolder {
public:
    std::string operator/(const std::string& name) const { return file(name); }
};

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The bytes of a file; empty for a missing file or a folder.
inline std::string readFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return {};
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Names of the entries of a folder (not recursive).
inline std::set<std::string> listFolder(const std::string& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        names.insert(e.path().filename().string());
    return names;
}

// Deterministic test content: a compressible text part and a part that does not compress.
inline std::string sampleDatabaseBytes(std::size_t size, unsigned seed = 7) {
    std::string bytes;
    bytes.reserve(size);
    unsigned state = seed;
    while (bytes.size() < size) {
        if ((bytes.size() / 4096) % 2 == 0) {
            bytes += "BangLoadCases TINHTAI HOATTAI 1.00 0.90 ";
        } else {
            state = state * 1103515245u + 12345u;
            bytes += static_cast<char>((state >> 16) & 0xff);
        }
    }
    bytes.resize(size);
    return bytes;
}

inline std::string shellQuote(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// Runs `args` (the first is the program) without a shell interpreting them; returns the exit status
// and puts standard output into `output`.
inline int runTool(const std::vector<std::string>& args, std::string* output = nullptr) {
    std::string command;
    for (const auto& a : args)
        command += shellQuote(a) + " ";
    command += "2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, n);
    const int status = ::pclose(pipe);
    if (output)
        *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace testfiles
