/*
 * Turns the address of a library's class-list function into that library's file path and keeps one
 * settings group per class. The two noexcept entry points call the list function inside their try
 * blocks, so its exceptions become codes too.
 */
#include "com/registration/ComponentRecords.h"

#include "platform/settings/SettingsFile.h"

#include <dlfcn.h>

#include <filesystem>

namespace com {

std::string libraryFileOf(const void* address) {
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr || *info.dli_fname == '\0') return {};
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(info.dli_fname, ec);
    if (ec) return {};
    // Resolves symbolic links where it can; if that fails, the absolute path is still returned.
    const std::filesystem::path real = std::filesystem::weakly_canonical(p, ec);
    return (ec ? p : real).string();
}

int writeComponentRecords(const std::vector<ComponentClass>& classes, const std::string& file) {
    // An undetermined library path ends here, before any group is touched.
    if (file.empty()) return 1;
    for (const ComponentClass& c : classes) {
        const std::string group = std::string(ComponentsGroup) + "/" + c.progId + "/";
        // The first failed write ends the loop; groups already written stay.
        if (!settings::writeText(group + "CLSID", c.clsid) || !settings::writeText(group + "File", file)) return 2;
    }
    return 0;
}

int removeComponentRecords(const std::vector<ComponentClass>& classes) {
    for (const ComponentClass& c : classes)
        if (!settings::removeKey(std::string(ComponentsGroup) + "/" + c.progId)) return 2;
    return 0;
}

int registerLibraryClasses(LibraryClasses classes) noexcept {
    try {
        return writeComponentRecords(classes(), libraryFileOf(reinterpret_cast<const void*>(classes)));
    } catch (...) {
        // An exception passing this point would terminate the host, since the function is
        // noexcept.
        return 3;
    }
}

int unregisterLibraryClasses(LibraryClasses classes) noexcept {
    try {
        return removeComponentRecords(classes());
    } catch (...) {
        return 3;
    }
}

} // namespace com
