#include "analysis/design/RunOutputs.h"

#include "shared/db/Connection.h"

#include <sqlite3.h>

#include <filesystem>
#include <regex>
#include <set>
#include <system_error>

namespace kp::design {

namespace fs = std::filesystem;

namespace {

// The name the run's files carry between the project's stem and their own suffix.
constexpr const char* kRunTag = "~chay";

// A file name split at its last dot: "Nhà A.tzk" -> ("Nhà A", ".tzk"); without a dot the extension is empty.
std::pair<std::string, std::string> stemAndExtension(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos)
        return {name, ""};
    return {name.substr(0, dot), name.substr(dot)};
}

std::string stemOf(const std::string& projectFile) {
    return stemAndExtension(fs::path(projectFile).filename().string()).first;
}

// The suffixes of the result files a run writes after the project's stem.
bool isResultSuffix(const std::string& suffix) {
    static const std::regex kinds(R"(\.dl[0-9]+|\.ff[0-9]+|\.Max|\.xlsx|_slv\.mdb)");
    return std::regex_match(suffix, kinds);
}

// Entries of `folder` whose names are `stem` followed by '.' or '_' and something more: (path, suffix).
std::vector<std::pair<fs::path, std::string>> filesAfter(const fs::path& folder, const std::string& stem) {
    std::vector<std::pair<fs::path, std::string>> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= stem.size() + 1 || name.compare(0, stem.size(), stem) != 0)
            continue;
        const char next = name[stem.size()];
        if (next != '.' && next != '_')
            continue;
        std::error_code ignored;
        if (!it->is_regular_file(ignored))
            continue;
        out.emplace_back(it->path(), name.substr(stem.size()));
    }
    return out;
}

// Copies the main database of `from` into that of `to` (SQLite's online backup). Empty on success, else
// the reason.
std::string copyDatabase(sqlite3* from, sqlite3* to) {
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    if (!b)
        return sqlite3_errmsg(to);
    int rc = SQLITE_OK;
    // A database another connection is reading from waits a little and is tried again (about 5 s).
    for (int attempt = 0; attempt < 100; ++attempt) {
        rc = sqlite3_backup_step(b, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            break;
        sqlite3_sleep(50);
    }
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE)
        return sqlite3_errstr(rc);
    return {};
}

// Opens `path` with SQLite (created when `create`); null with the reason in `error` on failure.
sqlite3* openFile(const std::string& path, bool create, std::string& error) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "không mở được " + path;
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

} // namespace

RunOutputs::RunOutputs(std::string projectFile, std::string workingDatabase)
    : m_projectFile(std::move(projectFile)), m_runProjectFile(runProjectFile(m_projectFile)),
      m_workingDatabase(std::move(workingDatabase)) {}

RunOutputs::~RunOutputs() {
    dropCopy();
}

std::string RunOutputs::runProjectFile(const std::string& projectFile) {
    const fs::path p(projectFile);
    const auto [stem, extension] = stemAndExtension(p.filename().string());
    return (p.parent_path() / (stem + kRunTag + extension)).string();
}

std::vector<std::string> RunOutputs::runFiles() const {
    std::vector<std::string> out;
    for (const auto& [path, suffix] : filesAfter(fs::path(m_projectFile).parent_path(), stemOf(m_runProjectFile)))
        out.push_back(path.string());
    return out;
}

bool RunOutputs::begin(db::Connection& working, std::string& error) {
    for (const std::string& f : runFiles()) {
        std::error_code ec;
        fs::remove(f, ec);
    }
    dropCopy();
    const std::string copy = m_workingDatabase + ".truoc-chay";
    std::error_code ec;
    fs::remove(copy, ec);
    sqlite3* to = openFile(copy, true, error);
    if (!to)
        return false;
    error = copyDatabase(working.handle(), to);
    sqlite3_close_v2(to);
    if (!error.empty()) {
        fs::remove(copy, ec);
        return false;
    }
    m_copy = copy;
    return true;
}

bool RunOutputs::commit(std::string& error) {
    const fs::path folder = fs::path(m_projectFile).parent_path();
    const std::string stem = stemOf(m_projectFile);
    std::set<fs::path> written;
    bool ok = true;
    for (const auto& [path, suffix] : filesAfter(folder, stemOf(m_runProjectFile))) {
        const fs::path target = folder / (stem + suffix);
        std::error_code ec;
        if (ok)
            fs::rename(path, target, ec);
        if (!ok || ec) {
            if (ok)
                error = target.string() + ": " + ec.message();
            ok = false;
            fs::remove(path, ec);
            continue;
        }
        written.insert(target);
    }
    if (ok) {
        for (const auto& [path, suffix] : filesAfter(folder, stem)) {
            if (!isResultSuffix(suffix) || written.count(path))
                continue;
            std::error_code ec;
            fs::remove(path, ec);
            if (ec && ok) {
                error = path.string() + ": " + ec.message();
                ok = false;
            }
        }
    }
    dropCopy();
    return ok;
}

void RunOutputs::discard() {
    for (const std::string& f : runFiles()) {
        std::error_code ec;
        fs::remove(f, ec);
    }
    dropCopy();
}

bool RunOutputs::restore(std::string& error) {
    for (const std::string& f : runFiles()) {
        std::error_code ec;
        fs::remove(f, ec);
    }
    if (m_copy.empty())
        return true;
    sqlite3* from = openFile(m_copy, false, error);
    sqlite3* to = from ? openFile(m_workingDatabase, false, error) : nullptr;
    if (from && to)
        error = copyDatabase(from, to);
    sqlite3_close_v2(to);
    sqlite3_close_v2(from);
    dropCopy();
    return error.empty();
}

void RunOutputs::dropCopy() {
    if (m_copy.empty())
        return;
    std::error_code ec;
    fs::remove(m_copy, ec);
    m_copy.clear();
}

} // namespace kp::design
