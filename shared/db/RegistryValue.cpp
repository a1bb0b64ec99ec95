/*
 * Finds former registry values in the settings file by turning the backslash key into a slash
 * path.
 */
#include "shared/db/RegistryValue.h"

#include "platform/settings/SettingsFile.h"

namespace db {

std::string registrySettingsKey(const std::string& key, const std::string& valueName) {
    std::string k;
    for (char c : key) {
        const char d = (c == '\\') ? '/' : c;
        // Drops leading and repeated separators: "\A\\B" becomes "A/B".
        if (d == '/' && (k.empty() || k.back() == '/')) continue;
        k += d;
    }
    // An empty key gets no slash, leaving the value name alone.
    if (!k.empty() && k.back() != '/') k += '/';
    return k + valueName;
}

std::string ReadRegistryValue(RegistryRoot, const std::string& key, const std::string& valueName) {
    return settings::readText(registrySettingsKey(key, valueName)).value_or(std::string());
}

} // namespace db
