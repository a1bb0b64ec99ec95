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

// Whether `block` is a mapped large block now held.
bool isMapped(const void* block);

} // namespace kp::solver::sparse_memory
