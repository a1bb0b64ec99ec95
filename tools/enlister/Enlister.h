#pragma once
// The registration utility: loads the component library named on its command line, runs its export
// "DllRegisterServer" on a worker thread, waits for it at most a given time and says what became of it
// (through the installed ui::Notifier). Only a library whose DllRegisterServer ran and returned 0 is
// reported "Registered".

#include <string>
#include <vector>

namespace enlister {

inline constexpr int DefaultTimeoutMs = 10000;
inline constexpr const char* ProgramName = "enlister";

enum class Outcome {
    NotAComponent,   // no such file, a folder, or another ending: nothing was done and nothing shown
    Registered,      // DllRegisterServer returned 0
    LoadFailed,      // the file is not a library that can be loaded
    NoEntryPoint,    // no DllRegisterServer, or its thread could not be made
    RegistrationFailed, // DllRegisterServer returned another code
    TimedOut,        // DllRegisterServer did not end in time; it may still run, and the library stays loaded
};

// The path from the program's arguments (those after the program's name), joined with one blank so that
// a path with blanks may be given unquoted; quotes are kept as part of the path.
std::string pathFromArguments(const std::vector<std::string>& arguments);

// True when `path` names an existing file (not a folder) whose last three characters, upper-cased, are
// "OCX" or "DLL", or that ends in ".so".
bool isComponentFile(const std::string& path);

// Loads `path`, runs its DllRegisterServer on a worker thread and waits at most `timeoutMs`. Shows the
// failure box of each failed outcome; after a time-out the library is never unloaded. `code` receives
// DllRegisterServer's result when it ended.
Outcome RegisterComponent(const std::string& path, int timeoutMs, int* code = nullptr);

// The whole run for `path`: nothing for a path that is not a component file, else RegisterComponent and,
// when it succeeded, the box "<path>  Registered".
Outcome Run(const std::string& path, int timeoutMs = DefaultTimeoutMs);

// The program's exit status for an outcome: 0 only for Registered.
int exitStatus(Outcome outcome);

} // namespace enlister
