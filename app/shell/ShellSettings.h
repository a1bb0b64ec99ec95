#pragma once
// What the main window keeps in the program's settings file between runs: the recent project files
// (keys "Files/MRU1" to "Files/MRU5", the most recent first), the theme of menus and toolbars
// ("Menu/Theme") and the last folder of the project dialogs ("LastDir/Path"). Read once at start-up and
// written when the main window closes.

#include <string>
#include <vector>

namespace kp {

// The recent-files list: at most five paths, the most recent first, each path once.
class RecentFiles {
public:
    static constexpr std::size_t kMax = 5;
    // Puts `path` at the top, removing an earlier entry of the same path and the entries past five.
    void add(const std::string& path);
    // Appends at the end (reading the settings); empty texts, repeated paths and entries past five are skipped.
    void append(const std::string& path);
    void remove(const std::string& path);
    const std::vector<std::string>& items() const { return m_items; }

private:
    std::vector<std::string> m_items;
};

struct ShellSettings {
    RecentFiles MRUList;
    std::string Theme = "OfficeXP";
    std::string ThuMucCuoi; // the user's home folder when none is stored

    // Reads the three groups; missing keys give the defaults.
    void read();
    // Writes the three groups; the recent-file keys past the list's length are removed. False when the
    // settings file cannot be written.
    bool write() const;
};

// The seven themes of menus and toolbars, by their names.
inline constexpr const char* kThemes[] = {"Office2007", "Office2003", "OfficeXP", "Professional",
                                          "Stripes",    "Aluminum",   "Default"};

} // namespace kp
