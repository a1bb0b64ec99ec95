#include "analysis/design/RunOutputs.h"

#include "platform/files/StagedFile.h"
#include "shared/db/Connection.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>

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

// The suffixes of the result files a run writes after the project's stem: ".dl" or ".ff" with a number,
// ".Max", ".xlsx" and "_slv.mdb", letter case as written. Checked by hand: std::regex's compiler draws
// false maybe-uninitialized warnings from GCC 12 in the sanitizer build.
bool isResultSuffix(const std::string& suffix) {
    if (suffix == ".Max" || suffix == ".xlsx" || suffix == "_slv.mdb")
        return true;
    const std::string_view s(suffix);
    if (s.size() < 4 || !(s.starts_with(".dl") || s.starts_with(".ff")))
        return false;
    return std::all_of(s.begin() + 3, s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The numbered kind of a result suffix (".ff" or ".dl", whose files go one per load case); empty for the
// single files (".Max", ".xlsx", "_slv.mdb").
std::string numberedKind(const std::string& suffix) {
    if (suffix.size() > 3 && (suffix.starts_with(".ff") || suffix.starts_with(".dl")))
        return suffix.substr(0, 3);
    return {};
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

// Copies the main database file of `working` into a new file `copy`, byte for byte, inside a read
// transaction that keeps writers out; false (the copy then may be partly written) when that cannot be done:
// the database is not in a file with a rollback journal (in WAL mode the file alone is not the database), or
// a read or write failed. Page by page through SQLite's backup took about 0.6 s for the 295 MB database a
// 60-storey run leaves, most of it two calls into the kernel per 4 KiB page; in 1 MiB pieces it is a tenth
// of that. The file is read through SQLite's own handle of it: a descriptor of our own on it would, once
// closed, give up every lock the process holds on the file.
bool copyFileWhole(db::Connection& working, const std::string& copy) {
    const std::string journal = working.scalar("PRAGMA main.journal_mode").toString();
    if (journal != "delete" && journal != "truncate" && journal != "persist")
        return false;
    sqlite3* db = working.handle();
    const char* name = sqlite3_db_filename(db, "main");
    if (!name || !*name || !sqlite3_get_autocommit(db))
        return false;
    // A deferred transaction reading the schema holds the shared lock (a journal a killed writer left is
    // rolled back first), so the file holds one state of the database for as long as it lasts.
    working.execute("BEGIN DEFERRED");
    struct End {
        db::Connection& c;
        ~End() {
            try {
                c.rollback();
            } catch (...) {
            }
        }
    } end{working};
    working.scalar("SELECT COUNT(*) FROM sqlite_master");
    const long long bytes =
        working.scalar("PRAGMA main.page_count").toInt() * working.scalar("PRAGMA main.page_size").toInt();
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods ||
        bytes <= 0)
        return false;
    const int out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0)
        return false;
    constexpr long long kPiece = 1 << 20; // a multiple of every page size
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kPiece]);
    bool ok = buffer != nullptr;
    for (long long at = 0; ok && at < bytes; at += kPiece) {
        const int n = static_cast<int>(std::min(kPiece, bytes - at));
        {
            // The connection's mutex keeps any other thread's use of the connection out of the file's calls.
            sqlite3_mutex* m = sqlite3_db_mutex(db);
            sqlite3_mutex_enter(m);
            ok = file->pMethods->xRead(file, buffer.get(), n, at) == SQLITE_OK;
            sqlite3_mutex_leave(m);
        }
        for (int written = 0; ok && written < n;) {
            const ssize_t w =
                ::pwrite(out, buffer.get() + written, static_cast<std::size_t>(n - written), at + written);
            if (w < 0 && errno == EINTR)
                continue;
            ok = w > 0;
            written += ok ? static_cast<int>(w) : 0;
        }
    }
    return ::close(out) == 0 && ok;
}

// Puts the working database at `path` back to the bytes of `copy` (a copy taken by copyFileWhole), writing
// only the pages that differ, through SQLite's own handle of the file and under the exclusive lock of a
// connection of its own, so that no other connection reads meanwhile (it waits, and then finds the change
// counter of the file changed and reads it anew). The copy was the database between two transactions, so
// the file is then that database again, byte for byte. True when it is; false when the file could not be
// locked, read or written (it may then be partly written: the caller copies the database back through
// SQLite). Copying the whole database back through SQLite's backup journals every page and waited for the
// disk: 1.3-2.3 s for the 195 MB database of a 40-storey run cancelled in the combination step or the
// workbook; a cancel in the analysis or the combination step changes a few pages of it (the combination's
// transaction is rolled back), and comparing the files takes some 0.05 s from the page cache. Nothing is
// waited for on the disk, as the run's own writing does not wait (the working database does not outlive
// the program).
bool writeBackChangedPages(const std::string& copy, const std::string& path) {
    const int in = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct CloseIn {
        int fd;
        ~CloseIn() { ::close(fd); }
    } closeIn{in};
    struct stat copyStat {};
    if (::fstat(in, &copyStat) != 0)
        return false;
    const long long bytes = copyStat.st_size;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return false;
    }
    struct Close {
        sqlite3* db;
        ~Close() { sqlite3_close_v2(db); }
    } close{db};
    // Readers of other connections (the program's) are waited for, as the copy through SQLite waits for them.
    sqlite3_busy_timeout(db, 5000);
    {
        sqlite3_stmt* st = nullptr;
        std::string journal;
        if (sqlite3_prepare_v2(db, "PRAGMA main.journal_mode", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            journal = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        // In WAL mode the file alone is not the database.
        if (journal != "delete" && journal != "truncate" && journal != "persist")
            return false;
    }
    if (sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    // Nothing is written through SQLite: the transaction only holds the lock, and its end writes nothing.
    struct End {
        sqlite3* db;
        ~End() { sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr); }
    } end{db};
    sqlite3_file* file = nullptr;
    sqlite3_int64 size = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods ||
        file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return false;
    constexpr long long kPiece = 1 << 20;
    constexpr long long kPage = 4096; // the unit compared and written; any unit gives the same bytes
    constexpr long long kMostWritten = 31 * kPage;
    std::unique_ptr<char[]> wanted(new (std::nothrow) char[kPiece]);
    std::unique_ptr<char[]> found(new (std::nothrow) char[kPiece]);
    if (!wanted || !found)
        return false;
    for (long long at = 0; at < bytes; at += kPiece) {
        const int n = static_cast<int>(std::min(kPiece, bytes - at));
        for (int got = 0; got < n;) {
            const ssize_t r = ::pread(in, wanted.get() + got, static_cast<std::size_t>(n - got), at + got);
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                return false;
            got += static_cast<int>(r);
        }
        // Past the file's end a short read fills with zeros: the pages there all differ or are written.
        const int rc = file->pMethods->xRead(file, found.get(), n, at);
        if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
            return false;
        const bool beyond = at + n > size;
        if (!beyond && std::memcmp(wanted.get(), found.get(), static_cast<std::size_t>(n)) == 0)
            continue;
        // Runs of differing pages, each written with one call.
        for (long long p = 0; p < n;) {
            const auto differs = [&](long long q) {
                const long long len = std::min(kPage, n - q);
                return at + q + len > size ||
                       std::memcmp(wanted.get() + q, found.get() + q, static_cast<std::size_t>(len)) != 0;
            };
            if (!differs(p)) {
                p += kPage;
                continue;
            }
            // At most 124 KiB a call: SQLite's Unix file layer writes no more than 128 KiB in one call.
            long long e = p + kPage;
            while (e < n && e - p < kMostWritten && differs(e))
                e += kPage;
            e = std::min<long long>(e, n);
            if (file->pMethods->xWrite(file, wanted.get() + p, static_cast<int>(e - p), at + p) != SQLITE_OK)
                return false;
            p = e;
        }
    }
    return size <= bytes || file->pMethods->xTruncate(file, bytes) == SQLITE_OK;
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
    waitForWriteback();
    dropCopy();
}

void RunOutputs::startWriteback() {
    if (m_writeback.joinable())
        return;
    m_writebackStop = false;
    try {
        m_writeback = std::thread([this] {
            std::unique_lock<std::mutex> lk(m_writebackMutex);
            while (!m_writebackStop) {
                lk.unlock();
                for (const std::string& f : runFiles()) {
                    // A database of the run (the drawing database) is left to the commit's flush: it is open
                    // to SQLite meanwhile, and closing a descriptor of its own on the file would give up every
                    // lock the process holds on it.
                    if (fs::path(f).extension() == ".mdb")
                        continue;
                    const int fd = ::open(f.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
                    if (fd < 0)
                        continue;
                    // A hint: pages already being written are left alone, and a failure leaves the
                    // writing to the commit's own flush.
                    (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
                    ::close(fd);
                    if (m_writebackObserver)
                        m_writebackObserver(f);
                }
                lk.lock();
                m_writebackWake.wait_for(lk, kWritebackPass, [this] { return m_writebackStop; });
            }
        });
    } catch (const std::system_error&) {
        // No thread: the commit writes the files out as it would anyway.
    }
}

void RunOutputs::waitForWriteback() {
    if (!m_writeback.joinable())
        return;
    {
        std::lock_guard<std::mutex> lk(m_writebackMutex);
        m_writebackStop = true;
    }
    m_writebackWake.notify_all();
    m_writeback.join();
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
    removeLeftovers(m_projectFile);
    dropCopy();
    const std::string copy = m_workingDatabase + ".truoc-chay";
    std::error_code ec;
    fs::remove(copy, ec);
    bool whole = false;
    try {
        whole = copyFileWhole(working, copy);
    } catch (const std::exception&) {
        // Copied page by page below, which tells what keeps it from being copied.
    }
    if (whole) {
        m_copy = copy;
        m_copyWhole = true;
        return true;
    }
    fs::remove(copy, ec);
    sqlite3* to = openFile(copy, true, error);
    if (!to)
        return false;
    // The copy serves only this process, to put the database back after a cancel or a failure, and is
    // removed whenever it is not complete: it needs neither a journal file nor its pages on the disk (waiting
    // for them took about 20 ms of a large building's run). Neither setting is stored in the file.
    sqlite3_exec(to, "PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    error = copyDatabase(working.handle(), to);
    sqlite3_close_v2(to);
    if (!error.empty()) {
        fs::remove(copy, ec);
        return false;
    }
    m_copy = copy;
    return true;
}

namespace {

// The private folder of a commit beside the project file: the earlier run's files are moved into it until
// the new ones are in place, with the list of the commit (kManifest) while it may be undone.
constexpr const char* kBackupPrefix = ".kp-ketqua-";
constexpr const char* kManifest = "danh-sach";
// Written once every earlier file is in the folder: from then on the targets of the list are new files.
constexpr const char* kSecondPhase = "dang-thay";
// The private folder beside the project into which a cancelled run's files are moved to be removed.
constexpr const char* kRemovalPrefix = ".kp-xoa-";
// The files of a cancelled run that hold at least this many bytes in all are removed on a thread of their
// own; fewer go at once.
constexpr std::uintmax_t kRemoveLaterFrom = std::uintmax_t{64} << 20;

// Removes folders on a thread of its own, one after the other, so that a cancelled run ends without waiting
// for its files to go: the removal of a big building's files (1-2 GB) waits for the pages the system is
// still writing out, 0.12-0.27 s of the end of a 40-storey run cancelled in the combination step or the
// workbook, more on a slower disk; a small run's files go at once. The folders still to be removed when the
// program ends are waited for; a folder a killed program left is removed by the next open of its project
// (removeLeftovers).
class FolderRemover {
public:
    static FolderRemover& instance() {
        static FolderRemover remover;
        return remover;
    }
    ~FolderRemover() {
        {
            const std::lock_guard<std::mutex> lk(m_mutex);
            m_ending = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }
    // Returns once every folder added so far is removed.
    void wait() {
        std::unique_lock<std::mutex> lk(m_mutex);
        m_idle.wait(lk, [this] { return m_folders.empty() && !m_removing; });
    }
    // Removes `folder` with everything in it, here when no thread can be started.
    void add(files::LockedFolder folder) {
        std::unique_lock<std::mutex> lk(m_mutex);
        if (!m_thread.joinable()) {
            try {
                m_thread = std::thread([this] { work(); });
            } catch (const std::system_error&) {
                lk.unlock();
                folder.remove();
                return;
            }
        }
        m_folders.push_back(std::move(folder));
        m_wake.notify_one();
    }

private:
    FolderRemover() = default;
    void work() {
        std::unique_lock<std::mutex> lk(m_mutex);
        for (;;) {
            m_wake.wait(lk, [this] { return m_ending || !m_folders.empty(); });
            if (m_folders.empty())
                return;
            files::LockedFolder folder = std::move(m_folders.front());
            m_folders.pop_front();
            m_removing = true;
            lk.unlock();
            folder.remove();
            lk.lock();
            m_removing = false;
            if (m_folders.empty())
                m_idle.notify_all();
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_wake, m_idle;
    bool m_removing = false;
    std::deque<files::LockedFolder> m_folders;
    std::thread m_thread;
    bool m_ending = false;
};

bool syncPath(const std::string& path, bool folder) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : O_NOFOLLOW));
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Writes `text` as the new file `path` and flushes it and its folder entry.
bool writeDurably(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::string why;
    bool ok = files::writeAll(fd, text.data(), text.size(), why) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok && syncPath(files::parentFolder(path), true);
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Puts back what the commit of the folder `backup` moved: with the second phase begun, the targets of its
// list are the new run's and are removed first; then every earlier file goes back to its name.
void undoCommit(const fs::path& folder, const fs::path& backup) {
    const std::string list = readAll((backup / kManifest).string());
    std::error_code ec;
    if (fs::exists(backup / kSecondPhase, ec)) {
        std::istringstream lines(list);
        std::string name;
        std::getline(lines, name); // the project's stem
        while (std::getline(lines, name)) {
            if (name.empty() || name.find('/') != std::string::npos)
                continue;
            struct stat st {};
            if (::lstat((folder / name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
                fs::remove(folder / name, ec);
        }
    }
    for (fs::directory_iterator it(backup, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == kManifest || name == kSecondPhase || name == files::LockFileName)
            continue;
        std::error_code moveError;
        fs::rename(it->path(), folder / name, moveError);
    }
    syncPath(folder.string(), true);
}

} // namespace

int RunOutputs::recoverInterruptedCommits(const std::string& projectFile) {
    const fs::path folder = fs::path(projectFile).parent_path().empty() ? fs::path(".") : fs::path(projectFile).parent_path();
    const std::string stem = stemOf(projectFile);
    int undone = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!files::isLockedFolderName(name, kBackupPrefix))
            continue;
        const std::string path = it->path().string();
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
            continue;
        const std::string lock = path + "/" + files::LockFileName;
        const int fd = ::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue; // made a moment ago, or not a commit's folder
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            std::istringstream list(readAll(path + "/" + kManifest));
            std::string owner;
            std::getline(list, owner);
            const bool listed = fs::exists(it->path() / kManifest);
            if (!listed || owner == stem) {
                // A listed commit of this project was cut short: the earlier run's files go back. An unlisted
                // folder holds nothing any run still needs.
                if (listed) {
                    undoCommit(folder, it->path());
                    ++undone;
                }
                files::removeFolderLockLast(path);
            }
        }
        ::close(fd);
    }
    return undone;
}

void RunOutputs::removeLeftovers(const std::string& projectFile) {
    recoverInterruptedCommits(projectFile);
    const fs::path folder = fs::path(projectFile).parent_path();
    for (const auto& [path, suffix] : filesAfter(folder, stemOf(runProjectFile(projectFile)))) {
        std::error_code ec;
        fs::remove(path, ec);
    }
    files::removeAbandonedWrites(folder.empty() ? std::string(".") : folder.string());
    files::removeAbandonedFolders(folder.empty() ? std::string(".") : folder.string(), kRemovalPrefix);
    // The results workbook's temporary files that killed runs of earlier versions left beside the project.
    for (const std::string& stem : {stemOf(projectFile), stemOf(runProjectFile(projectFile))})
        files::removeOldTemporaries((folder / (stem + ".xlsx")).string());
}

bool RunOutputs::commit(std::string& error) {
    waitForWriteback();
    const bool ok = commitFiles(error);
    if (ok)
        dropCopy(); // a failed commit keeps it: restore() puts the tables of the run before back
    return ok;
}

bool RunOutputs::commitFiles(std::string& error) {
    const fs::path folder = fs::path(m_projectFile).parent_path().empty() ? fs::path(".")
                                                                          : fs::path(m_projectFile).parent_path();
    const std::string stem = stemOf(m_projectFile);
    recoverInterruptedCommits(m_projectFile);

    // The new files and the names they take; the earlier files they replace, and those of the load cases
    // that a kind of file per case the run wrote no longer has (the set of those files is replaced as a
    // whole). An earlier result of a kind the run did not write stays: the commit removes nothing it does not
    // replace.
    std::vector<std::pair<fs::path, fs::path>> moves;
    std::set<std::string> earlier;
    std::set<std::string> perCaseKinds;
    for (const auto& [path, suffix] : filesAfter(folder, stemOf(m_runProjectFile))) {
        moves.emplace_back(path, folder / (stem + suffix));
        if (isResultSuffix(suffix) && !numberedKind(suffix).empty())
            perCaseKinds.insert(numberedKind(suffix));
    }
    for (const auto& [path, suffix] : filesAfter(folder, stem))
        if (isResultSuffix(suffix) && perCaseKinds.count(numberedKind(suffix)) != 0)
            earlier.insert(path.filename().string());
    // Every target is checked before anything moves: a folder, device, socket or pipe is never replaced.
    for (const auto& [from, to] : moves) {
        if (const std::string why = files::notReplaceableVi(to.string()); !why.empty()) {
            error = why;
            return false;
        }
        if (fs::exists(fs::symlink_status(to)) && fs::is_regular_file(fs::status(to)))
            earlier.insert(to.filename().string());
        if (!syncPath(from.string(), false)) {
            error = from.string() + ": " + files::systemReasonVi(errno);
            return false;
        }
    }

    files::LockedFolder backup((folder / (std::string(kBackupPrefix) + "XXXXXX")).string());
    if (!backup.valid()) {
        error = folder.string() + ": " + files::systemReasonVi(errno);
        return false;
    }
    std::string list = stem + "\n";
    for (const auto& [from, to] : moves)
        list += to.filename().string() + "\n";
    const fs::path backupPath(backup.path());
    if (!writeDurably((backupPath / (std::string(kManifest) + ".tam")).string(), list) ||
        ::rename((backupPath / (std::string(kManifest) + ".tam")).c_str(), (backupPath / kManifest).c_str()) != 0 ||
        !syncPath(backup.path(), true)) {
        error = folder.string() + ": " + files::systemReasonVi(errno);
        return false;
    }
    int step = 0;
    const auto stop = [&](const fs::path& target) { return m_fault && m_fault(step++, target.string()); };
    const auto undo = [&](const std::string& why) {
        error = why;
        undoCommit(folder, backupPath);
        return false;
    };
    // First the earlier files go aside, then the new ones take their names.
    for (const std::string& name : earlier) {
        std::error_code ec;
        if (stop(folder / name))
            ec = std::make_error_code(std::errc::io_error);
        else
            fs::rename(folder / name, backupPath / name, ec);
        if (ec)
            return undo((folder / name).string() + ": " + files::systemReasonVi(ec.value()));
    }
    if (!syncPath(folder.string(), true) || !writeDurably((backupPath / kSecondPhase).string(), ""))
        return undo(folder.string() + ": " + files::systemReasonVi(errno));
    for (const auto& [from, to] : moves) {
        std::error_code ec;
        if (stop(to))
            ec = std::make_error_code(std::errc::io_error);
        else if (const std::string why = files::notReplaceableVi(to.string()); !why.empty())
            return undo(why);
        else
            fs::rename(from, to, ec);
        if (ec)
            return undo(to.string() + ": " + files::systemReasonVi(ec.value()));
    }
    syncPath(folder.string(), true);
    // The commit is done once its list is gone; what stays in the folder are the earlier files.
    ::unlink((backupPath / kManifest).c_str());
    syncPath(backup.path(), true);
    backup.remove();
    return true;
}

void RunOutputs::discard() {
    waitForWriteback();
    for (const std::string& f : runFiles()) {
        std::error_code ec;
        fs::remove(f, ec);
    }
    dropCopy();
}

void RunOutputs::waitForRemovals() {
    FolderRemover::instance().wait();
}

void RunOutputs::removeRunFilesLater() {
    const std::vector<std::string> files = runFiles();
    std::uintmax_t bytes = 0;
    for (const std::string& f : files) {
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(f, ec);
        bytes += ec ? 0 : size;
    }
    if (bytes < kRemoveLaterFrom) {
        // A small run's files go at once.
        for (const std::string& f : files) {
            std::error_code ec;
            fs::remove(f, ec);
        }
        return;
    }
    const fs::path folder =
        fs::path(m_projectFile).parent_path().empty() ? fs::path(".") : fs::path(m_projectFile).parent_path();
    files::LockedFolder aside((folder / (std::string(kRemovalPrefix) + "XXXXXX")).string());
    for (const std::string& f : files) {
        std::error_code ec;
        if (aside.valid())
            fs::rename(f, fs::path(aside.path()) / fs::path(f).filename(), ec);
        if (!aside.valid() || ec)
            fs::remove(f, ec);
    }
    if (aside.valid())
        FolderRemover::instance().add(std::move(aside));
}

bool RunOutputs::restore(std::string& error) {
    waitForWriteback();
    removeRunFilesLater();
    if (m_copy.empty())
        return true;
    if (m_copyWhole && writeBackChangedPages(m_copy, m_workingDatabase)) {
        dropCopy();
        return true;
    }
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
    m_copyWhole = false;
}

} // namespace kp::design
