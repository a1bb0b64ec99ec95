#pragma once
// Reads one value that the Windows program kept in the registry. Here such values live in the program's
// settings file (platform/settings): the registry key "\Software\ZRM" and value "LastDirOpen" are the
// settings key "Software/ZRM/LastDirOpen".

#include <string>

namespace db {

enum class RegistryRoot { CurrentUser };

// The value as text, or the empty text when the key or value is missing (nothing is reported).
std::string ReadRegistryValue(RegistryRoot root, const std::string& key, const std::string& valueName);

// The settings key that stands for a registry key and value name.
std::string registrySettingsKey(const std::string& key, const std::string& valueName);

} // namespace db
