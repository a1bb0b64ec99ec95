/*
 * Opens the database, looks up the table under its stored name and asks for a single row, so a
 * large table need not be read through to learn that it is not empty.
 */
#include "shared/util/BangCoDuLieu.h"

#include "shared/db/Connection.h"
#include "shared/db/DbError.h"
#include "shared/db/FileChecks.h"
#include "shared/db/TMyConnection.h"
#include "shared/db/TMyRs.h"
#include "platform/ui/Notifier.h"

namespace kp {

bool BangCoDuLieu(const std::string& fileName, const std::string& tableName) {
    if (!db::FileExistsSafe(fileName)) return false;
    // The answer is all the caller wants: messages of the layer are kept from the user.
    ui::SilentNotifier quiet;
    ui::ScopedNotifier scope(quiet);
    db::TMyConnection cn;
    db::TMyRs rs;
    bool result = false;
    try {
        if (cn.Connect(fileName)) {
            db::Connection* c = cn.connection();
            if (const auto stored = c->storedTableName(tableName)) {
                // An identifier cannot be bound as a query parameter, so the stored name is quoted
                // into the text.
                rs.Open("SELECT 1 FROM " + db::Connection::quoteIdentifier(*stored) + " LIMIT 1", c);
                result = rs.RecordCount() > 0;
            }
        }
    } catch (const std::exception&) {
        result = false;
    }
    // Also reached after a caught exception; the data set closes before its connection.
    rs.Close();
    cn.Close();
    return result;
}

} // namespace kp
