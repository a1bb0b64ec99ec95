#pragma once
// The password of project file archives. It is a setting of the program whose default is the value every
// project file has used; it protects the file format, not a secret of the user, and it is never logged,
// shown or written anywhere but into the archives.

#include <string>

namespace norvikcsdl {

// The password of every project file unless the setting says otherwise.
inline constexpr const char* DefaultArchivePassword = "mokra_73##";

// Settings key of the password.
inline constexpr const char* ArchivePasswordKey = "Archive/Password";

// The archive password in effect: the setting when it holds a non-empty text, else the default.
std::string archivePassword();

} // namespace norvikcsdl
