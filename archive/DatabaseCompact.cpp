// Compaction of an SQLite database in place.
//
// The compacted copy is written with VACUUM INTO to a temporary file in the database's own folder, checked,
// flushed, and renamed over the database while an exclusive lock keeps every other connection out, so the
// database is at every moment either the old file or the complete new one under its own name.
// The caller closes its own connections to the file first: a connection left open keeps reading the
// old file.

#include "Norvikcsdl.h"
#include "TemporaryFile.h"
#include "platform/files/ReplaceTarget.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace norvikcsdl {
namespace {

struct SqliteClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using SqlitePtr = std::unique_ptr<sqlite3, SqliteClose>;

struct StatementFinalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

SqlitePtr openDatabase(const std::string& path, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    SqlitePtr db(raw);
    if (rc != SQLITE_OK)
        return nullptr;
    return db;
}

StatementPtr prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        return nullptr;
    return StatementPtr(raw);
}

// The first column of the first row of `sql` as text; empty on failure or without a row.
std::string firstText(sqlite3* db, const char* sql) {
    StatementPtr statement = prepare(db, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW)
        return {};
    const unsigned char* text = sqlite3_column_text(statement.get(), 0);
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

bool execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool vacuumInto(sqlite3* db, const std::string& target) {
    StatementPtr statement = prepare(db, "VACUUM INTO ?");
    if (!statement)
        return false;
    if (sqlite3_bind_text(statement.get(), 1, target.c_str(), -1, SQLITE_TRANSIENT) != SQLITE_OK)
        return false;
    return sqlite3_step(statement.get()) == SQLITE_DONE;
}

bool flushToDisk(const std::string& path, bool folder) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// True when the file at `path` opens as an SQLite database that passes the quick integrity check.
bool soundDatabase(const std::string& path) {
    SqlitePtr db = openDatabase(path, SQLITE_OPEN_READONLY);
    return db && firstText(db.get(), "PRAGMA quick_check") == "ok";
}

bool compact(const std::string& givenName) {
    // A symbolic link stays a link: the file it points to is the one compacted.
    std::error_code ec;
    const std::string fileName =
        std::filesystem::is_symlink(givenName, ec) ? std::filesystem::canonical(givenName, ec).string() : givenName;
    if (ec)
        return false;
    struct stat original {};
    if (::stat(fileName.c_str(), &original) != 0 || !S_ISREG(original.st_mode))
        return false;
    const std::filesystem::path path(fileName);
    const std::string folder = path.parent_path().empty() ? std::string(".") : path.parent_path().string();

    SqlitePtr db = openDatabase(fileName, SQLITE_OPEN_READWRITE);
    if (!db)
        return false;
    sqlite3_busy_timeout(db.get(), 200); // ms: a database in use fails soon rather than waits
    // Only a database in the rollback-journal modes can be replaced under a lock; a write-ahead log
    // belongs to the old file and would be applied to the new one.
    if (firstText(db.get(), "PRAGMA journal_mode") == "wal")
        return false;
    const std::string versionBefore = firstText(db.get(), "PRAGMA data_version");
    if (versionBefore.empty())
        return false; // not a database

    // Empty, as VACUUM INTO requires.
    TemporaryFile temporary = TemporaryFile::create(folder + "/." + path.filename().string() + ".compact-XXXXXX");
    if (!temporary.valid())
        return false;

    if (!vacuumInto(db.get(), temporary.path()))
        return false;
    if (!soundDatabase(temporary.path()))
        return false;
    {
        // Set on the file itself, so the mode lands on the copy just written and nowhere else.
        const int fd = ::open(temporary.path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool set = ::fchmod(fd, original.st_mode & 07777) == 0;
        ::close(fd);
        if (!set)
            return false;
    }
    if (!flushToDisk(temporary.path(), false))
        return false;

    // Keep every other connection out while the file is swapped, and make sure nobody wrote to the
    // database since the copy was taken.
    if (!execute(db.get(), "BEGIN EXCLUSIVE"))
        return false;
    if (firstText(db.get(), "SELECT count(*) FROM sqlite_schema").empty() ||
        firstText(db.get(), "PRAGMA data_version") != versionBefore) {
        execute(db.get(), "ROLLBACK");
        return false;
    }
    // The name may have been given to something else since it was looked at: only a file is replaced.
    if (!files::replaceable(files::replaceTargetKind(fileName)) ||
        ::rename(temporary.path().c_str(), fileName.c_str()) != 0) {
        execute(db.get(), "ROLLBACK");
        return false;
    }
    temporary.keep();
    execute(db.get(), "ROLLBACK");
    db.reset();
    flushToDisk(folder, true); // the new file is in place; this makes the rename durable
    return true;
}

} // namespace

bool DatabaseCompact(const std::string& FileName) {
    try {
        return compact(FileName);
    } catch (...) {
        return false;
    }
}

} // namespace norvikcsdl
