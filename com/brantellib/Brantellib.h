#pragma once
// brantellib: the utility library of the component libraries. Its public classes: the error trap cTrap,
// the toolbox cBrantellib (with the separators record cSystem it hands out) and the registry access
// cRegistry (made only by the library). Every class of one thread shares that thread's library state:
// the program's registry section (APP_KEY), the error log's name and the font flags.

#include "com/brantellib/ErrRecord.h"
#include "com/brantellib/Variant.h"
#include "com/brantellib/cBrantellib.h"
#include "com/brantellib/cRegistry.h"
#include "com/brantellib/cSystem.h"
#include "com/brantellib/cTrap.h"

namespace brantellib {

// Identity of the library and its types, as hosts that look components up by name know them.
inline constexpr const char* TypeLibraryName = "Brantellib";
inline constexpr const char* TypeLibraryId = "{919F0B33-3949-4525-84F8-EF87634FDB49}";
inline constexpr int TypeLibraryMajorVersion = 26;
inline constexpr int TypeLibraryMinorVersion = 0;
inline constexpr int TypeLibraryLocale = 1033;

inline constexpr const char* cRegistryClassId = "{40D41FBD-8040-43F6-A0DC-BA88149BC4EC}";
inline constexpr const char* cRegistryInterfaceId = "{B8067216-5633-4E46-86CA-238B5008EA54}"; // _cRegistry
inline constexpr const char* cBrantellibClassId = "{706F3131-1197-4DD2-830F-14C6C630E169}";
inline constexpr const char* cBrantellibProgId = "Brantellib.cBrantellib";
inline constexpr const char* cBrantellibInterfaceId = "{F3FAA91B-2D83-4FA2-8E64-1BCBD1C9ACD3}"; // _cBrantellib
inline constexpr const char* cTrapClassId = "{E783E338-04C4-42F9-B69F-E7F8862E68C4}";
inline constexpr const char* cTrapProgId = "Brantellib.cTrap";
inline constexpr const char* cTrapInterfaceId = "{654360D2-84A4-41E2-A105-1EEBE365E05A}"; // _cTrap
inline constexpr const char* ERegistryClassConstantsId = "{22F0F4E2-2BED-47E3-B14C-BA818BEFF66A}";
inline constexpr const char* ERegistryValueTypesId = "{DE0763D6-5909-48CA-A275-3827AF0D5680}";

} // namespace brantellib

// Registration: writes (removes) the records "Components/Brantellib.cBrantellib" and
// "Components/Brantellib.cTrap" of the settings file with their class identities and this library's
// file. 0 on success, a non-zero code otherwise.
extern "C" int DllRegisterServer();
extern "C" int DllUnregisterServer();
