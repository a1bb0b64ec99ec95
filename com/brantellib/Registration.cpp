#include "com/brantellib/Brantellib.h"
#include "com/registration/ComponentRecords.h"

namespace {

// The classes of this library; being a function of the library, it also finds the library's file.
const std::vector<com::ComponentClass>& classes() {
    static const std::vector<com::ComponentClass> list{{brantellib::cBrantellibProgId, brantellib::cBrantellibClassId},
                                                       {brantellib::cTrapProgId, brantellib::cTrapClassId}};
    return list;
}

} // namespace

extern "C" int DllRegisterServer() { return com::registerLibraryClasses(&classes); }

extern "C" int DllUnregisterServer() { return com::unregisterLibraryClasses(&classes); }
