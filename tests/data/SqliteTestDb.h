#pragma once

// Small RAII helpers over the sqlite3 C API for the template database tests. A database is opened
// read-only from the built file, or copied into memory (sqlite3_backup) when a test writes to it, so the
// build output is never modified.

#include <sqlite3.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#include "KpBuildPaths.h"

class SqliteTestDb {
public:
    // Opens `path` read-only, or, with inMemoryCopy, copies it into a private in-memory database.
    // Throws std::runtime_error when the file cannot be opened.
    explicit SqliteTestDb(const std::string& path, bool inMemoryCopy = false) {
        if (!inMemoryCopy) {
            open(path, SQLITE_OPEN_READONLY);
            return;
        }
        open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        SqliteTestDb source(path);
        sqlite3_backup* backup = sqlite3_backup_init(m_db, "main", source.m_db, "main");
        if (backup == nullptr) {
            throw std::runtime_error("backup of " + path + " failed: " + sqlite3_errmsg(m_db));
        }
        sqlite3_backup_step(backup, -1);
        if (sqlite3_backup_finish(backup) != SQLITE_OK) {
            throw std::runtime_error("backup of " + path + " failed: " + sqlite3_errmsg(m_db));
        }
    }
    ~SqliteTestDb() { sqlite3_close(m_db); }
    SqliteTestDb(const SqliteTestDb&) = delete;
    SqliteTestDb& operator=(const SqliteTestDb&) = delete;

    using Row = std::vector<std::optional<std::string>>;

    // Runs one statement and returns every row as texts (std::nullopt for Null). Throws on an error,
    // with SQLite's message.
    std::vector<Row> query(const std::string& sql) const {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(m_db));
        }
        std::vector<Row> rows;
        int rc = 0;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            Row row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                if (sqlite3_column_type(stmt, i) == SQLITE_NULL) {
                    row.emplace_back(std::nullopt);
                } else {
                    row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
                }
            }
            rows.push_back(std::move(row));
        }
        const std::string message = sqlite3_errmsg(m_db);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) {
            throw std::runtime_error(message);
        }
        return rows;
    }

    // Runs statements that return no rows. Throws on an error.
    void exec(const std::string& sql) const {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error != nullptr ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error(message);
        }
    }

    // The first column of the first row, or "" when the query returns no row or a Null.
    std::string scalar(const std::string& sql) const {
        const auto rows = query(sql);
        if (rows.empty() || rows.front().empty() || !rows.front().front()) {
            return {};
        }
        return *rows.front().front();
    }

    double number(const std::string& sql) const {
        const auto rows = query(sql);
        if (rows.empty() || rows.front().empty() || !rows.front().front()) {
            throw std::runtime_error("no number from: " + sql);
        }
        return std::stod(*rows.front().front());
    }

    std::vector<std::string> userTables() const {
        std::vector<std::string> names;
        for (const auto& row : query("SELECT name FROM sqlite_master WHERE type = 'table' "
                                     "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name")) {
            names.push_back(*row[0]);
        }
        return names;
    }

    sqlite3* handle() const { return m_db; }

private:
    void open(const std::string& path, int flags) {
        if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
            const std::string message = m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory";
            sqlite3_close(m_db);
            m_db = nullptr;
            throw std::runtime_error("cannot open " + path + ": " + message);
        }
    }

    sqlite3* m_db = nullptr;
};

inline std::string templateDir() {
    return std::string(KP_BINARY_DIR) + "/Templates";
}
