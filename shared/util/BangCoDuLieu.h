#pragma once
// Whether a table of a project database holds any row.

#include <string>

namespace kp {

// True when `fileName` is an existing database whose table `tableName` (found by the table search, letter
// case ignored) holds at least one row. Works through the shared current connection and data set
// (TMyConnection/TMyRs), which it leaves closed. Every failure answers false and shows nothing.
bool BangCoDuLieu(const std::string& fileName, const std::string& tableName);

} // namespace kp
