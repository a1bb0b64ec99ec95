#pragma once
// The fingerprint of what a design run read, kept with its results in the working database.
//
// The program knows what a run reads (the project as its reader takes it from the working database) and gives
// it as rows of the table "DesignFingerprint" (Item, Digest); the run cannot make them, since it does not read
// the project as the program does. Every run asks the source the program installed for the rows of the
// database it is about to read; a run that completes writes them with its results. Whatever the source gives,
// the results of every run also carry a stamp of their own (a row "00|LanChay|<stamp>" that is never compared),
// written with the results: results whose stamp is not that of the fingerprint a program holds for them were
// written by a run it did not see, and the program then takes the fingerprint kept with them.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace kp::design {

// The table and the key of the stamp row (the stamp follows the prefix).
inline constexpr const char* BangDauVetLanChay = "DesignFingerprint";
inline constexpr std::string_view KhoaLanChay = "00|LanChay|";

// One row of the fingerprint: its item key and its digest as stored.
using RunFingerprintRows = std::vector<std::pair<std::string, std::string>>;

// Gives the rows of what a run of `workingDatabase` reads; empty when it cannot tell (the run's results then
// carry their stamp only, and the program counts them as of a run not known).
using RunFingerprintSource = std::function<RunFingerprintRows(const std::string& workingDatabase)>;

// Installs the source every run asks and gives back the one installed before (none at first).
RunFingerprintSource setRunFingerprintSource(RunFingerprintSource source);
const RunFingerprintSource& runFingerprintSource();

// A source installed for one scope (the design command gives the fingerprint of the project it holds), the
// one before put back at its end.
class ScopedRunFingerprintSource {
public:
    explicit ScopedRunFingerprintSource(RunFingerprintSource source)
        : m_before(setRunFingerprintSource(std::move(source))) {}
    ~ScopedRunFingerprintSource() { setRunFingerprintSource(std::move(m_before)); }
    ScopedRunFingerprintSource(const ScopedRunFingerprintSource&) = delete;
    ScopedRunFingerprintSource& operator=(const ScopedRunFingerprintSource&) = delete;

private:
    RunFingerprintSource m_before;
};

// A new stamp: 16 hex digits, from the clock and the system's random source.
std::string newRunStamp();

// Replaces the rows of the table (made when the database has none) by the stamp row of `stamp` alone: the
// results a run writes replace those of the fingerprint kept before. Raises what the database raises.
void stampRunResults(db::Connection& c, const std::string& stamp);

// Adds `rows` (rows of the stamp are left out) beside the stamp row. Raises what the database raises.
void addRunFingerprint(db::Connection& c, const RunFingerprintRows& rows);

} // namespace kp::design
