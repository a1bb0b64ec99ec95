#include "com/framerep/Framerep.h"
#include "com/registration/ComponentRecords.h"

namespace {

// The classes of this library; being a function of the library, it also finds the library's file.
const std::vector<com::ComponentClass>& classes() {
    static const std::vector<com::ComponentClass> list{{framerep::cTaoBaoCaoZRMProgId, framerep::cTaoBaoCaoZRMClassId}};
    return list;
}

} // namespace

extern "C" int DllRegisterServer() { return com::registerLibraryClasses(&classes); }

extern "C" int DllUnregisterServer() { return com::unregisterLibraryClasses(&classes); }
