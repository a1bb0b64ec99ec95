#pragma once
// Memory of the sparse factorization: the four allocation functions that CHOLMOD (through SuiteSparse's
// configuration) calls instead of the C library's. Small blocks come from the heap as before. A large
// block (the factor's values, about 1 GB at 160,000 equations, and its row indexes and work arrays) is
// mapped straight from the system, aligned to 2 MiB and marked for transparent huge pages where the
// system offers them, and its pages are touched on a few threads before it is handed over: on a virtual
// machine the first touch of each fresh 4 KiB page costs tens of microseconds, which on one thread, page
// by page as the factorization reaches them, was a third of the factorization's time.
//
// The functions accept blocks of the C library (a block allocated before they were installed is freed
// or enlarged correctly), so they may be installed while the library is in use.

#include <cstddef>

namespace kp::solver::sparse_memory {

// Blocks of at least this many bytes are mapped.
constexpr std::size_t kLargeBlock = std::size_t{32} << 20;

void* allocate(std::size_t bytes);
void* allocateZeroed(std::size_t count, std::size_t size);
void* reallocate(void* block, std::size_t bytes);
void release(void* block);

// A block of `bytes` for a work area of which only a part may be used: mapped as a large block (freed by
// release()) but its pages left to be provided as they are first written; from the heap below the
// large-block limit. Null when the system refuses.
void* allocateUntouched(std::size_t bytes);

// A block of `bytes` mapped for huge pages when it takes at least one (freed by release()), its pages
// provided as they are first written: a fresh huge page costs the system about a fiftieth of what the
// same bytes cost in small pages on a virtual machine. From the heap when smaller. Null when the system
// refuses.
void* allocateHugePages(std::size_t bytes);

// Whether `block` is a mapped large block now held.
bool isMapped(const void* block);

// Memory made ready ahead for one large block whose size is known only later (the factor's values, once
// the ordering and the symbolic analysis are done): address space is reserved at once and threads of its
// own touch its pages from the start, first as far as a provisional size, then as far as the size given
// by expect(), while the caller goes on with other work. The first large block of exactly that size asked
// for afterwards (allocate, allocateZeroed, reallocate) is this memory, its remaining pages touched then;
// any other size is mapped as before. What lies past the size given by expect() is given back at once. Pages are committed as they are made writable, so the system may
// refuse them as it refuses a mapped block (the block is then mapped when asked for, as before).
// Destroying the object stops its threads and gives back whatever was not taken. One at a time: a second
// one made while another lives prepares nothing.
class Ahead {
public:
    Ahead(std::size_t provisionalBytes, std::size_t reservedBytes, int threads);
    ~Ahead();
    Ahead(const Ahead&) = delete;
    Ahead& operator=(const Ahead&) = delete;

    // The block's size, now known: touching goes as far as it (and no further).
    void expect(std::size_t bytes);
    // Bytes from the start whose pages have been handed to the touching threads so far, and whether a
    // block has taken the memory (for tests).
    std::size_t touched() const;
    bool taken() const;

    struct State; // shared with the allocation functions

private:
    State* m_state = nullptr;
};

} // namespace kp::solver::sparse_memory
