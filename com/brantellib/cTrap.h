#pragma once
// The public error trap: a client that caught an error passes its number, description, line and place to
// Trap, which appends a Vietnamese report to the log and shows it (through the installed ui::Notifier, as
// a warning box). The log's name is the calling thread's ErrFileName; with none set the report goes to
// "Brantellib.log" in the user's data folder. A log that cannot be written never hides the box.

#include <cstdint>
#include <memory>
#include <string>

namespace brantellib {

// The texts of the report's lines 8: settings keys of the support address and number (empty by default).
inline constexpr const char* SupportEmailKey = "Brantellib/SupportEmail";
inline constexpr const char* SupportPhoneKey = "Brantellib/SupportPhone";

class cTrap {
public:
    // Refreshes the thread's font flags.
    cTrap();

    // Sets the log file (UTF-8 path) for every cTrap of the calling thread.
    void ErrFileName(const std::string& path);

    // Logs and shows error `ErrNumber` (nothing for 0). `Dong`: the line of the failing statement;
    // `sErrSoure`: the reporting program or library; `ModulName`: the class or form and the procedure.
    // Always 0.
    std::int32_t Trap(std::int32_t ErrNumber, const std::string& Description, std::int32_t Dong,
                      const std::string& sErrSoure, const std::string& ModulName);
};

std::unique_ptr<cTrap> CreateTrap();

// The log used when no ErrFileName is set: "Brantellib.log" in the user's data folder.
std::string DefaultErrFileName();

} // namespace brantellib
