/*
 * Opens and closes connections and data sets, looks up tables and fields regardless of letter
 * case, and drops or copies tables. The lookups meet in findTable, which returns the name as the
 * database stores it; callers build their SQL from that name and stop when it is empty. Missing
 * things end in an information box or a plain false, while engine failures pass through as
 * DbError, except in OpenJetConnection, which turns them into false.
 */
#include "shared/db/DbRoutines.h"

#include "shared/db/DbError.h"
#include "shared/db/FileChecks.h"
#include "platform/ui/Notifier.h"
#include "shared/util/ThongBao.h"

#include <QString>

namespace db {

namespace {

// Goes through QString so that accented letters are upper-cased too, which a bytewise conversion
// of UTF-8 would miss. Callers trim the stored names but not the name searched for.
QString trimmedUpper(const std::string& s, bool trim) {
    QString q = QString::fromStdString(s);
    if (trim) q = q.trimmed();
    return q.toUpper();
}

} // namespace

// Letters and digits are Unicode ones, so "Nút_1" passes while "1Nut", "a b" and the empty name
// fail.
bool isPlainIdentifier(const std::string& name) {
    if (name.empty()) return false;
    const QString q = QString::fromStdString(name);
    if (!(q[0].isLetter() || q[0] == u'_')) return false;
    for (QChar c : q)
        if (!(c.isLetterOrNumber() || c == u'_')) return false;
    return true;
}

std::string findTable(Connection* connection, const std::string& tableName, const std::string& caption) {
    if (!connection || !connection->isOpen()) {
        ui::notifier().information(caption, "Không tồn tại Connect");
        return {};
    }
    const auto names = connection->tableNames();
    if (names.empty()) {
        ui::notifier().information(caption, "Không có bảng nào trong CSDL");
        return {};
    }
    const QString wanted = trimmedUpper(tableName, false);
    // The first match wins and is returned untrimmed, since SQL must name the table exactly as it
    // is stored.
    for (const auto& n : names)
        if (trimmedUpper(n, true) == wanted) return n;
    return {};
}

bool OpenJetConnection(std::unique_ptr<Connection>& connection, const std::string& fileName, Threading threading) {
    if (!FileExistsSafe(fileName)) {
        ui::notifier().information(CaptionThongBaoChamThan, "File không tồn tại !");
        return false;
    }
    try {
        // The assignment happens only once open has returned, so a throw leaves the caller's
        // previous connection in place.
        connection = Connection::open(fileName, OpenMode::ReadWrite, threading);
    } catch (const DbError&) {
        // Already shown as "Exception message = ...".
        return false;
    }
    return true;
}

bool CloseJetConnection(Connection* connection) {
    if (connection) connection->close();
    return true;
}

bool OpenSqlDataSet(DataSet& dataSet, const std::string& sql, Connection* connection, const Params& params) {
    dataSet.close();
    if (!connection) return false;
    dataSet.open(*connection, sql, params);
    return true;
}

bool CloseSqlDataSet(DataSet& dataSet) {
    dataSet.close();
    return true;
}

bool TableExists(Connection* connection, const std::string& tableName) {
    return !findTable(connection, tableName, CaptionThongBaoChamThan).empty();
}

bool FieldExists(Connection* connection, const std::string& tableName, const std::string& fieldName) {
    const std::string stored = findTable(connection, tableName, CaptionThongBaoChamThan);
    if (stored.empty()) return false;
    // Asks with the stored name, not the caller's spelling, which may differ in case.
    const auto fields = connection->fieldNames(stored);
    if (fields.empty()) {
        ui::notifier().information(CaptionThongBaoChamThan, "Không tồn tại Field Nào trong bảng !");
        return false;
    }
    const QString wanted = trimmedUpper(fieldName, false);
    for (const auto& f : fields)
        if (trimmedUpper(f, true) == wanted) return true;
    return false;
}

bool DropTableIfExists(Connection* connection, const std::string& tableName) {
    const std::string stored = findTable(connection, tableName, CaptionThongBaoChamThan);
    // A null or closed connection also gives an empty name, so connection is not dereferenced
    // below in that case.
    if (stored.empty()) return false;
    connection->execute("DROP TABLE " + Connection::quoteIdentifier(stored));
    return true;
}

bool CopyTableAs(const std::string& dest, const std::string& source, Connection* connection) {
    if (!isPlainIdentifier(dest)) {
        ui::notifier().information(CaptionThongBaoChamThan, "Tên bảng không hợp lệ: " + dest);
        return false;
    }
    DropTableIfExists(connection, dest);
    const std::string stored = findTable(connection, source, CaptionThongBaoChamThan);
    // Past this point the connection is known to be present and open, because findTable returns an
    // empty name otherwise.
    if (stored.empty()) return false;
    // The copy keeps the declared column types (CREATE TABLE ... AS SELECT would reduce them to affinities
    // and lose the yes/no and text kinds that the Null-safe reads go by). Types come from the database's
    // own schema; names are quoted.
    std::string columns;
    {
        DataSet info;
        info.open(*connection, "SELECT name, type FROM pragma_table_info(?) ORDER BY cid", {stored});
        for (; !info.eof(); info.next()) {
            columns += columns.empty() ? "" : ", ";
            columns += Connection::quoteIdentifier(info.text("name"));
            const std::string type = info.text("type");
            // A column declared without a type stays without one in the copy.
            if (!type.empty()) columns += " " + type;
        }
    }
    const std::string quotedDest = Connection::quoteIdentifier(dest);
    // A savepoint, unlike BEGIN, also works inside a transaction the caller has already opened. It
    // makes creating and filling the table one step: both stay or both are undone.
    connection->execute("SAVEPOINT kp_copy_table");
    try {
        connection->execute("CREATE TABLE " + quotedDest + " (" + columns + ")");
        // SELECT * pairs columns by position, which fits because the new table lists them in the
        // same order.
        connection->execute("INSERT INTO " + quotedDest + " SELECT * FROM " + Connection::quoteIdentifier(stored));
        connection->execute("RELEASE kp_copy_table");
    } catch (const DbError&) {
        try {
            // ROLLBACK TO undoes the work but leaves the savepoint open; the RELEASE after it is
            // what removes it.
            connection->execute("ROLLBACK TO kp_copy_table");
            connection->execute("RELEASE kp_copy_table");
        } catch (const DbError&) {
            // Shown; the first error is the one that matters.
        }
        // Rethrows the error of the copy itself; one raised during the rollback has already been
        // handled by the inner catch.
        throw;
    }
    return true;
}

} // namespace db
