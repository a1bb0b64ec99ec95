#pragma once
// Wrapper over the one process-wide current connection, for short single-shot readers (system settings,
// report data, a few dialogs). All instances act on the same connection; TMyRs on the same data set.

#include "shared/db/Connection.h"

#include <string>

namespace db {

class TMyConnection {
public:
    // Opens `fileName` and makes it the current connection (the previous one is closed). A missing or
    // non-database file shows "Exception message = " + the engine's text and returns false; the previous
    // current connection is then left closed.
    bool Connect(const std::string& fileName);
    // The current connection, or null.
    Connection* connection() const;
    // Executes `sql` with `params` bound on the current connection; true. Failures are shown and raised;
    // without a current connection raises DbError.
    bool Excutive(const std::string& sql, const Params& params = {});
    // Table search on the current connection (messages with caption "Thông báo").
    bool TableExit(const std::string& tableName);
    // Drops the table when it exists (true), else false.
    bool DropTable(const std::string& tableName);
    // Closes the current connection when open; it stays current.
    void Close();
};

} // namespace db
