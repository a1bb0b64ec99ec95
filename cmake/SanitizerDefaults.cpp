// Sanitizer settings built into every test program under KP_SANITIZE, so that the tests run the same
// under ctest and by hand: stop at the first undefined behaviour, report leaks, and leave out the leaks
// of the third-party libraries listed in sanitizer-suppressions.txt (path given at build time).

extern "C" const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0"; }

extern "C" const char* __lsan_default_options() { return "suppressions=" KP_SANITIZER_SUPPRESSIONS ":print_suppressions=0"; }

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
