#pragma once
// Counts the heap allocations of a benchmark program: it replaces the global allocation functions,
// so include it in the program's one source file. HeapAllocations() is the count so far.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> gHeapAllocations{0};
inline long HeapAllocations() { return gHeapAllocations.load(std::memory_order_relaxed); }

// GCC cannot see that the replacements below pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gHeapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
