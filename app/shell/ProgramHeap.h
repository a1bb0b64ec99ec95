#pragma once
// The program's heap, set up once at its start, before the first window.

namespace kp {

// A program just started pays for every fresh page of memory it touches, one fault a page, and opening a
// project of ten thousand members touches about a hundred megabytes of it. The heap is therefore reserved
// at once (address space only) with huge pages where the system gives them on request, memory freed on
// the heap is kept for the next use rather than handed back, and blocks up to 32 MB come from the heap.
void prepareProgramHeap();

} // namespace kp
