#include "com/framerep/Framerep.h"
#include "com/registration/ComponentRecords.h"

namespace {

// An address inside this library, for finding its file.
void anchor() {}

const std::vector<com::ComponentClass>& classes() {
    static const std::vector<com::ComponentClass> list{{framerep::cTaoBaoCaoZRMProgId, framerep::cTaoBaoCaoZRMClassId}};
    return list;
}

} // namespace

extern "C" int DllRegisterServer() {
    try {
        return com::writeComponentRecords(classes(), com::libraryFileOf(reinterpret_cast<const void*>(&anchor)));
    } catch (...) {
        return 3;
    }
}

extern "C" int DllUnregisterServer() {
    try {
        return com::removeComponentRecords(classes());
    } catch (...) {
        return 3;
    }
}
