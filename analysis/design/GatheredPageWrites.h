#pragma once
// Gathers the page writes of a connection's main database file into larger writes. SQLite writes its
// pages one at a time (each page the cache gives up to make room, and each dirty page at the commit), and
// on a transaction of a few hundred megabytes the kernel's cost per write call and per 4 KiB page taken
// into the file's cache is most of the writing: written 124 KiB at a time (the most SQLite's Unix file layer
// writes in one call), the same bytes cost a fifth of that. Pages are held in a buffer in whatever order they
// come (a cache gives up the pages of several growing tables in turn, seldom two at following offsets) and
// written in the order of their offsets, each run of pages at following offsets together, when the buffer is
// full and before anything else reaches the file: a read of a held page, its size, a truncation, a sync or
// the sync's stand-in at a commit without one (SQLITE_FCNTL_SYNC), any other file control, a lock given up,
// a memory mapping of its pages, the close, a write of another size. A page written again while held is
// written once, with its last bytes. The file's bytes come out the same, and no page reaches the file sooner
// than it would have (so the journal is still written before the pages it keeps), only later, before the
// transaction's end. A write of held pages that fails is kept: that call and every later one that writes,
// syncs or reads the file fail with it until the file's lock is given up, so the transaction fails even
// where the call that wrote them was one whose result SQLite does not look at (the size hint sent before a
// page list), and its journal then brings the file back.
//
// Installed on an open connection (the file's methods are wrapped in place), it stays until the file is
// closed. It must be the outermost wrapping of the file's methods: its methods find their state through the
// file's method pointer. The connection must not be used by another thread meanwhile except through SQLite (whose
// connection mutex orders the calls on the file).

#include "shared/db/Connection.h"

#include <cstddef>

namespace kp::design {

// Installs the gathering on the main database file of `c`, holding up to `bytes` of pages; false (nothing
// done) when the connection has no such file, its journal is not a rollback journal in a file (delete,
// truncate or persist: the mode must not change while the gathering is installed) or the gathering is
// installed already.
bool gatherPageWrites(db::Connection& c, std::size_t bytes = 0x1f000);

// Whether the main database file of `c` has the gathering.
bool gathersPageWrites(db::Connection& c);

} // namespace kp::design
