#pragma once
// Registration records of the component libraries. A library's DllRegisterServer writes, for each class a
// host may look up by ProgID, the group "Components/<ProgID>" of the program's settings file with the
// values "CLSID" (the class identity) and "File" (the absolute path of the library file);
// DllUnregisterServer removes those groups.

#include <string>
#include <vector>

namespace com {

inline constexpr const char* ComponentsGroup = "Components";

struct ComponentClass {
    std::string progId;
    std::string clsid;
};

// The absolute path of the loaded library file that holds `address` (the address of a function of that
// library); empty when the system cannot tell.
std::string libraryFileOf(const void* address);

// Writes the records of `classes` for the library file `file`. 0 on success; 1 when `file` is empty;
// 2 when the settings file cannot be written.
int writeComponentRecords(const std::vector<ComponentClass>& classes, const std::string& file);

// Removes the records of `classes`. 0 on success; 2 when the settings file cannot be written.
int removeComponentRecords(const std::vector<ComponentClass>& classes);

// The classes a library registers, given by a function of that library (file-local, so that its address
// lies in that library and finds its file).
using LibraryClasses = const std::vector<ComponentClass>& (*)();

// The bodies of a library's DllRegisterServer and DllUnregisterServer: the codes above, 3 when anything
// else fails (no exception leaves the library).
int registerLibraryClasses(LibraryClasses classes) noexcept;
int unregisterLibraryClasses(LibraryClasses classes) noexcept;

} // namespace com
