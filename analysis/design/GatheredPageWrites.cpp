#include "analysis/design/GatheredPageWrites.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace kp::design {

namespace {

// The gathering of one file. Its methods come first, so that the file's method pointer, which points at
// them, also points at the whole (a standard-layout struct and its first member share their address).
// Writes of one size (a page: the first write's size) at offsets that are multiples of it are held in the
// slots of the buffer in the order they come; any other write is passed on after the held pages.
struct Gathering {
    sqlite3_io_methods methods{};
    const sqlite3_io_methods* original = nullptr;
    std::mutex mutex;
    std::unique_ptr<unsigned char[]> buffer; // `slots` slots of `page` bytes
    std::size_t capacity = 0;                // of the buffer, bytes
    std::size_t page = 0;                    // bytes of a held write; 0 until the first write
    std::size_t slots = 0;                   // capacity / page
    std::vector<sqlite3_int64> held;         // file offset of the page in each slot, in the order written
    sqlite3_int64 low = 0, high = 0;         // the held pages lie within [low, high)
    std::vector<std::uint32_t> order;        // scratch of writeHeld: slots by offset
    std::unique_ptr<unsigned char[]> run;    // scratch of writeHeld: a run of pages from slots apart
    int failed = SQLITE_OK; // the failure of a write of held bytes, until the file's lock is given up
};
static_assert(std::is_standard_layout_v<Gathering>);

Gathering& of(sqlite3_file* f) {
    return *reinterpret_cast<Gathering*>(const_cast<sqlite3_io_methods*>(f->pMethods));
}

// The most SQLite's file layer for Unix writes in one call: its write masks the size to 17 bits.
constexpr std::size_t kLargestWrite = 0x1f000; // 124 KiB

// Writes the held pages in the order of their offsets, each run of pages at following offsets up to
// kLargestWrite a call (a page written again while held goes once, with its last bytes); the caller holds
// the mutex. A write that fails has lost pages that SQLite counts as written, and some of SQLite's calls
// that write them do not look at the result (the size hint sent before pages are given up by the cache), so
// the failure is kept: every later call that writes, syncs or needs the file's bytes fails with it, and the
// transaction can only fail, until the file's lock is given up (its journal, still whole, then brings the
// file back as it was before the transaction).
int writeHeld(sqlite3_file* f, Gathering& g) {
    if (g.failed != SQLITE_OK) {
        g.held.clear();
        return g.failed;
    }
    const std::size_t n = g.held.size();
    if (n == 0)
        return SQLITE_OK;
    std::vector<std::uint32_t>& order = g.order;
    order.resize(n);
    for (std::size_t k = 0; k < n; ++k)
        order[k] = static_cast<std::uint32_t>(k);
    // Among the slots of one offset, the one written last stays (and comes last in a stable sort).
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return g.held[a] < g.held[b]; });
    std::size_t pages = 0;
    for (std::size_t k = 0; k < n; ++k)
        if (k + 1 == n || g.held[order[k + 1]] != g.held[order[k]])
            order[pages++] = order[k];
    const auto slot = [&](std::uint32_t k) { return g.buffer.get() + static_cast<std::size_t>(k) * g.page; };
    const std::size_t perCall = std::max<std::size_t>(1, kLargestWrite / g.page);
    for (std::size_t i = 0; i < pages;) {
        std::size_t j = i + 1;
        bool together = true; // the run's slots follow one another in the buffer too: written from there
        while (j < pages && j - i < perCall &&
               g.held[order[j]] == g.held[order[j - 1]] + static_cast<sqlite3_int64>(g.page)) {
            together = together && order[j] == order[j - 1] + 1;
            ++j;
        }
        const unsigned char* bytes = slot(order[i]);
        if (!together) {
            for (std::size_t k = i; k < j; ++k)
                std::memcpy(g.run.get() + (k - i) * g.page, slot(order[k]), g.page);
            bytes = g.run.get();
        }
        const int rc = g.original->xWrite(f, bytes, static_cast<int>((j - i) * g.page), g.held[order[i]]);
        if (rc != SQLITE_OK) {
            g.failed = rc;
            g.held.clear();
            return rc;
        }
        i = j;
    }
    g.held.clear();
    return SQLITE_OK;
}

int flushed(sqlite3_file* f) {
    Gathering& g = of(f);
    std::lock_guard<std::mutex> lk(g.mutex);
    return writeHeld(f, g);
}

int gClose(sqlite3_file* f) {
    Gathering* g = &of(f);
    int rc;
    {
        std::lock_guard<std::mutex> lk(g->mutex);
        rc = writeHeld(f, *g);
    }
    f->pMethods = g->original;
    const int closed = g->original->xClose(f);
    delete g;
    return rc != SQLITE_OK ? rc : closed;
}

int gRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    Gathering& g = of(f);
    {
        std::lock_guard<std::mutex> lk(g.mutex);
        if (g.failed != SQLITE_OK)
            return g.failed; // the file may lack pages SQLite counts as written
        if (!g.held.empty() && offset < g.high && g.low < offset + amount) {
            const auto page = static_cast<sqlite3_int64>(g.page);
            for (const sqlite3_int64 h : g.held) {
                if (h < offset + amount && offset < h + page) {
                    if (const int rc = writeHeld(f, g); rc != SQLITE_OK)
                        return rc;
                    break;
                }
            }
        }
    }
    return g.original->xRead(f, out, amount, offset);
}

int gWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    Gathering& g = of(f);
    std::lock_guard<std::mutex> lk(g.mutex);
    if (g.failed != SQLITE_OK)
        return g.failed;
    const auto n = static_cast<std::size_t>(amount);
    if (g.page == 0 && amount > 0 && n <= kLargestWrite && n <= g.capacity) {
        g.page = n;
        g.slots = g.capacity / n;
        g.held.reserve(g.slots);
        g.order.reserve(g.slots);
    }
    if (amount <= 0 || n != g.page || offset % amount != 0) {
        if (const int rc = writeHeld(f, g); rc != SQLITE_OK)
            return rc;
        return g.original->xWrite(f, data, amount, offset);
    }
    if (g.held.size() == g.slots) {
        if (const int rc = writeHeld(f, g); rc != SQLITE_OK)
            return rc;
    }
    std::memcpy(g.buffer.get() + g.held.size() * n, data, n);
    const sqlite3_int64 end = offset + amount;
    g.low = g.held.empty() ? offset : std::min(g.low, offset);
    g.high = g.held.empty() ? end : std::max(g.high, end);
    g.held.push_back(offset);
    return SQLITE_OK;
}

int gTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (const int rc = flushed(f); rc != SQLITE_OK)
        return rc;
    return of(f).original->xTruncate(f, size);
}

int gSync(sqlite3_file* f, int flags) {
    if (const int rc = flushed(f); rc != SQLITE_OK)
        return rc;
    return of(f).original->xSync(f, flags);
}

int gFileSize(sqlite3_file* f, sqlite3_int64* size) {
    if (const int rc = flushed(f); rc != SQLITE_OK)
        return rc;
    return of(f).original->xFileSize(f, size);
}

int gLock(sqlite3_file* f, int level) { return of(f).original->xLock(f, level); }

int gUnlock(sqlite3_file* f, int level) {
    Gathering& g = of(f);
    {
        std::lock_guard<std::mutex> lk(g.mutex);
        const int rc = writeHeld(f, g);
        if (level == SQLITE_LOCK_NONE) {
            // Given up after the transaction has ended or failed: a failure kept from it has failed it, and
            // a journal it left is rolled back before the file is read again.
            g.failed = SQLITE_OK;
        } else if (rc != SQLITE_OK) {
            return rc;
        }
    }
    return g.original->xUnlock(f, level);
}

int gCheckReservedLock(sqlite3_file* f, int* out) { return of(f).original->xCheckReservedLock(f, out); }

// Every file control goes after the held pages: among them the commit's stand-in for the sync
// (SQLITE_FCNTL_SYNC), sent before the journal is given up, and a change of the memory mapping.
int gFileControl(sqlite3_file* f, int op, void* arg) {
    if (const int rc = flushed(f); rc != SQLITE_OK)
        return rc;
    return of(f).original->xFileControl(f, op, arg);
}

int gSectorSize(sqlite3_file* f) { return of(f).original->xSectorSize(f); }

int gDeviceCharacteristics(sqlite3_file* f) { return of(f).original->xDeviceCharacteristics(f); }

int gShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return of(f).original->xShmMap(f, region, size, extend, out);
}

int gShmLock(sqlite3_file* f, int offset, int n, int flags) { return of(f).original->xShmLock(f, offset, n, flags); }

void gShmBarrier(sqlite3_file* f) { of(f).original->xShmBarrier(f); }

int gShmUnmap(sqlite3_file* f, int deleteFlag) { return of(f).original->xShmUnmap(f, deleteFlag); }

int gFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    if (const int rc = flushed(f); rc != SQLITE_OK)
        return rc;
    return of(f).original->xFetch(f, offset, amount, out);
}

int gUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) { return of(f).original->xUnfetch(f, offset, p); }

sqlite3_file* mainFile(db::Connection& c) {
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(c.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
        return nullptr;
    return f;
}

} // namespace

bool gathersPageWrites(db::Connection& c) {
    sqlite3_file* f = mainFile(c);
    return f && f->pMethods->xWrite == gWrite;
}

bool gatherPageWrites(db::Connection& c, std::size_t bytes) {
    if (bytes == 0)
        return false;
    // Only with a rollback journal in a file: a failed commit then leaves the journal that brings the
    // database back as it was. In WAL mode the pages reach the file in a checkpoint, which needs no sync
    // when the connection does not wait for the disk, so the WAL could be started again over frames whose
    // pages are still held; with the journal in memory or none, nothing brings back the pages written.
    const std::string journal = c.scalar("PRAGMA main.journal_mode").toString();
    if (journal != "delete" && journal != "truncate" && journal != "persist")
        return false;
    // The file's methods are replaced under the connection's mutex, so that no call of another thread is
    // in them meanwhile.
    sqlite3* db = c.handle();
    const char* name = sqlite3_db_filename(db, "main");
    if (!name || !*name)
        return false; // a database in memory
    sqlite3_mutex* m = sqlite3_db_mutex(db);
    sqlite3_mutex_enter(m);
    struct Leave {
        sqlite3_mutex* m;
        ~Leave() { sqlite3_mutex_leave(m); }
    } leave{m};
    sqlite3_file* f = mainFile(c);
    if (!f || f->pMethods->xWrite == gWrite)
        return false;
    const sqlite3_io_methods* o = f->pMethods;
    auto g = std::make_unique<Gathering>();
    g->buffer.reset(new (std::nothrow) unsigned char[bytes]);
    g->run.reset(new (std::nothrow) unsigned char[kLargestWrite]);
    if (!g->buffer || !g->run)
        return false;
    g->capacity = bytes;
    g->original = o;
    sqlite3_io_methods& m2 = g->methods;
    m2.iVersion = o->iVersion;
    m2.xClose = gClose;
    m2.xRead = gRead;
    m2.xWrite = gWrite;
    m2.xTruncate = gTruncate;
    m2.xSync = gSync;
    m2.xFileSize = gFileSize;
    m2.xLock = gLock;
    m2.xUnlock = gUnlock;
    m2.xCheckReservedLock = gCheckReservedLock;
    m2.xFileControl = gFileControl;
    m2.xSectorSize = gSectorSize;
    m2.xDeviceCharacteristics = gDeviceCharacteristics;
    if (o->iVersion >= 2) {
        m2.xShmMap = o->xShmMap ? gShmMap : nullptr;
        m2.xShmLock = o->xShmLock ? gShmLock : nullptr;
        m2.xShmBarrier = o->xShmBarrier ? gShmBarrier : nullptr;
        m2.xShmUnmap = o->xShmUnmap ? gShmUnmap : nullptr;
    }
    if (o->iVersion >= 3) {
        m2.xFetch = o->xFetch ? gFetch : nullptr;
        m2.xUnfetch = o->xUnfetch ? gUnfetch : nullptr;
    }
    f->pMethods = &g.release()->methods;
    return true;
}

} // namespace kp::design
