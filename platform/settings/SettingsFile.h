#pragma once
// The program's settings: one INI file in the user's configuration folder (organisation "ZRM",
// application "KelvanePro", so normally ~/.config/ZRM/KelvanePro.ini). It holds what the Windows program
// kept in the registry and in the INI file beside the program. Keys use "/" between groups
// ("Software/ZRM/LastDirOpen"). Values are texts; numbers are written without the locale by the caller.

#include <optional>
#include <string>
#include <vector>

namespace settings {

inline constexpr const char* Organisation = "ZRM";
inline constexpr const char* Application = "KelvanePro";

// Full path of the settings file.
std::string filePath();

// The value of `key`, or none when the key is missing.
std::optional<std::string> readText(const std::string& key);

// Stores `value` under `key` and writes the file. False when the file cannot be written.
bool writeText(const std::string& key, const std::string& value);

// Removes `key` (and the keys below it). False when the file cannot be written.
bool removeKey(const std::string& key);

// The names of the keys directly below `group` ("" for the top level) that hold a value, and the names of
// the groups directly below it, each in the order they were first written through writeText (a key or
// group made before that order was kept, or by hand, comes after them, sorted). The file keeps that order
// in its own entry OrderKey, which neither list shows.
std::vector<std::string> childKeys(const std::string& group);
std::vector<std::string> childGroups(const std::string& group);

// The entry of the file that keeps the order in which keys were first written.
inline constexpr const char* OrderKey = "KeyOrder";

// Makes the settings file live under `folder` (as <folder>/ZRM/KelvanePro.ini) for the rest of the run;
// tests use it to keep away from the user's own settings.
void setConfigFolder(const std::string& folder);

} // namespace settings
