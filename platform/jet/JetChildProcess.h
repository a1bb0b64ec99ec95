#pragma once
// Conversion of a Jet database into SQLite in a child process of its own (the program kp-jet-convert),
// under limits on time, memory, output file size and the error text it may write. A damaged file that
// makes the Jet reader loop, grow or crash ends the child, never the program: the call returns false
// with a message naming what happened.

#include <cstddef>
#include <cstdint>
#include <string>

namespace jet {

struct ConverterLimits {
    int seconds = 60;                                 // wall-clock time (CPU time is limited to the same)
    std::uint64_t memoryBytes = std::uint64_t(1) << 30; // address space of the child
    std::uint64_t outputBytes = std::uint64_t(2) << 30; // largest file the child may write
    std::size_t errorBytes = 16 * 1024;               // kept of its standard error; the rest is discarded
};

// The converter program: KP_JET_CONVERTER in the environment when set, else "kp-jet-convert" in the
// folder of the running program when there, else the one this tree built.
std::string converterProgram();

// Converts `jetFile` into a new SQLite file `sqliteFile` in a child process under `limits`. Returns false
// and sets `error` (Vietnamese, for the user) when the child fails, is killed by a limit or a signal, or
// cannot be started; `sqliteFile` is then removed.
bool convertJetInChildProcess(const std::string& jetFile, const std::string& sqliteFile,
                              const ConverterLimits& limits, std::string& error);

} // namespace jet
