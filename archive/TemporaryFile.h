#pragma once
// A temporary file made beside the file it will replace, removed on destruction unless kept. Used inside
// norvikcsdl by the writers that build a file under a temporary name and rename it over the target.

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace norvikcsdl {

class TemporaryFile {
public:
    // Creates an empty file named by `pattern`, whose last six characters are "XXXXXX" (mkstemp). The
    // result is not valid() when the file could not be created.
    static TemporaryFile create(const std::string& pattern) {
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        const int fd = ::mkstemp(buffer.data());
        if (fd < 0)
            return TemporaryFile(std::string());
        ::close(fd);
        return TemporaryFile(buffer.data());
    }

    explicit TemporaryFile(std::string path) : m_path(std::move(path)) {}
    ~TemporaryFile() {
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool valid() const { return !m_path.empty(); }
    const std::string& path() const { return m_path; }
    // Keeps the file (it has been renamed into place): the destructor no longer removes it.
    void keep() { m_path.clear(); }

private:
    std::string m_path;
};

} // namespace norvikcsdl
