/*
 * Replaces the global operator new and delete for the whole program that links it, passing each
 * new through one function that counts it. The total only grows, so a test reads it before and
 * after the code it measures and compares the two. Counting can be switched off and on in between
 * without losing the total.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Every form of operator new and delete goes through malloc and free here,
// so that memory from one form is always given back by its own kind (the
// sanitizers check that, and libraries mix the forms).
namespace {
// Both have constant initial values, so they are ready for allocations made by static initialisers
// in other files. They are atomic because several threads may allocate at once.
std::atomic<bool> counting{true};
std::atomic<std::size_t> count{0};

void* Allocate(std::size_t n, std::size_t align, bool nothrow) {
  if (counting.load(std::memory_order_relaxed)) count.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like running out of memory, while new must give a
  // real pointer even for zero bytes.
  if (n == 0) n = 1;
  void* p = nullptr;
  if (align <= alignof(std::max_align_t)) {
    p = std::malloc(n);
  } else {
    // With n = 100 and align = 64 this gives 163 / 64 * 64 = 128.
    n = (n + align - 1) / align * align;  // aligned_alloc wants a whole number of alignments
    p = std::aligned_alloc(align, n);
  }
  if (!p && !nothrow) throw std::bad_alloc();
  return p;
}
constexpr std::size_t kPlain = alignof(std::max_align_t);
}  // namespace

void* operator new(std::size_t n) { return Allocate(n, kPlain, false); }
void* operator new[](std::size_t n) { return Allocate(n, kPlain, false); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n, kPlain, true); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n, kPlain, true); }
void* operator new(std::size_t n, std::align_val_t a) { return Allocate(n, static_cast<std::size_t>(a), false); }
void* operator new[](std::size_t n, std::align_val_t a) { return Allocate(n, static_cast<std::size_t>(a), false); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(n, static_cast<std::size_t>(a), true);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(n, static_cast<std::size_t>(a), true);
}
// free takes null and also memory from aligned_alloc, so the forms below can ignore size and
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace testsupport {
void CountAllocations(bool on) { counting = on; }
std::size_t AllocationCount() { return count; }
}  // namespace testsupport
