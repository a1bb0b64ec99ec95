#pragma once
// File tests used beside the database routines.

#include <string>

namespace db {

// True when `fileName` names an existing file; false when it does not or when the test itself fails.
bool FileExistsSafe(const std::string& fileName);

// True when another open of the file holds an advisory lock on it (flock), as the program does for the
// project file it has open; false for a missing file or a file nobody locks. Errors are not reported.
bool IsFileLocked(const std::string& fileName);

} // namespace db
