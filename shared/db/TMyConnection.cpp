/*
 * Works on the single state held by currentDb(), so a Connect or Close through one instance is
 * seen by the others.
 */
#include "shared/db/TMyConnection.h"

#include "shared/db/CurrentDb.h"
#include "shared/db/DbError.h"
#include "shared/db/DbRoutines.h"
#include "shared/util/ThongBao.h"

namespace db {

// The static is built on the first call and then shared by all callers.
CurrentDb& currentDb() {
    static CurrentDb state;
    return state;
}

bool TMyConnection::Connect(const std::string& fileName) {
    CurrentDb& cur = currentDb();
    // The data set is closed before its connection, and both before the new open; when that
    // throws, the closed old connection stays in place.
    cur.dataSet.close();
    if (cur.connection) cur.connection->close();
    try {
        cur.connection = Connection::open(fileName, OpenMode::ReadWrite);
    } catch (const DbError&) {
        // Shown where it was raised.
        return false;
    }
    return true;
}

Connection* TMyConnection::connection() const { return currentDb().connection.get(); }

bool TMyConnection::Excutive(const std::string& sql, const Params& params) {
    Connection* c = connection();
    if (!c) raiseError("Không tồn tại Connect");
    c->execute(sql, params);
    return true;
}

bool TMyConnection::TableExit(const std::string& tableName) {
    return !findTable(connection(), tableName, kp::kThongBao).empty();
}

bool TMyConnection::DropTable(const std::string& tableName) {
    // The name findTable returns, not the caller's, goes into the DROP, quoted because an
    // identifier cannot be bound as a parameter.
    const std::string stored = findTable(connection(), tableName, kp::kThongBao);
    if (stored.empty()) return false;
    connection()->execute("DROP TABLE " + Connection::quoteIdentifier(stored));
    return true;
}

void TMyConnection::Close() {
    CurrentDb& cur = currentDb();
    if (cur.connection) cur.connection->close();
}

} // namespace db
