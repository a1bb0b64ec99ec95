/*
 * Picks the archive password on each call; a build without platform settings always gets the
 * default.
 */
#include "ArchivePassword.h"

#if KP_HAVE_PLATFORM_SETTINGS
#include "platform/settings/SettingsFile.h"
#endif

namespace norvikcsdl {

std::string archivePassword() {
#if KP_HAVE_PLATFORM_SETTINGS
    if (std::optional<std::string> value = settings::readText(ArchivePasswordKey); value && !value->empty())
        return *value;
#endif
    return DefaultArchivePassword;
}

} // namespace norvikcsdl
