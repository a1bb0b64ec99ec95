#pragma once
// File tests used beside the database routines.

#include <string>

namespace db {

// True when `fileName` names an existing file; false when it does not or when the test itself fails.
bool FileExistsSafe(const std::string& fileName);

// True when an advisory lock (flock) is held on the file through another open of it: by another process,
// or by this process's own lock on a project it has open (flock locks belong to the open file, so a
// second open in the same process conflicts too). False for a missing file, a file nobody locks, or a
// file that cannot be opened for reading. Errors are not reported. The file is never changed.
bool IsFileLocked(const std::string& fileName);

} // namespace db
