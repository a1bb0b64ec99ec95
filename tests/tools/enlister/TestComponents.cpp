// Small component libraries for the registration utility's tests, one per behaviour (chosen at build
// time by TEST_COMPONENT).

#include "platform/settings/SettingsFile.h"

#include <chrono>
#include <thread>

#if TEST_COMPONENT == 1 // registers itself
extern "C" int DllRegisterServer() {
    return settings::writeText("Components/Test.SelfRegistering/CLSID", "{00000000-0000-0000-0000-000000000001}") ? 0 : 2;
}
#elif TEST_COMPONENT == 2 // fails with its own code
extern "C" int DllRegisterServer() { return 5; }
#elif TEST_COMPONENT == 3 // has no registration function
extern "C" int SomethingElse() { return 0; }
#elif TEST_COMPONENT == 4 // takes longer than the tests' time-out
extern "C" int DllRegisterServer() {
    std::this_thread::sleep_for(std::chrono::seconds(3));
    return 0;
}
#endif
