/*
 * mkdtemp replaces the X's of the pattern with a unique ending and creates the directory. If it
 * fails, the path stays empty and the destructor removes nothing. file() only joins a name to the
 * path; it creates no file.
 */
#pragma once
// A private temporary folder for one test, removed with its contents afterwards.

#include <filesystem>
#include <string>

#include <cstdlib>

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kpdbtest.XXXXXX").string();
        char* p = ::mkdtemp(pattern.data());
        m_path = p ? p : "";
    }
    ~TempFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    // A copy would hold the same path, and whichever object died first would delete the folder
    // under the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (std::filesystem::path(m_path) / name).string(); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};
