#pragma once
// Counts every malloc, calloc, realloc and aligned allocation of the whole
// process, for benchmarks that must show a frame asks the heap for nothing.
// The counter in tests/support sees operator new alone; Bullet, SDL and
// OpenAL go to malloc directly, and a frame that grows one of their arrays
// is as much an allocation as one of ours.
//
// Include it in ONE benchmark source only: it defines the C library's
// allocation functions for the program, each counting and then handing over
// to glibc's own (the __libc_ entry points), so memory is laid out exactly
// as without it and mallinfo2 and malloc_usable_size keep working. glibc
// only; sanitizer builds bring their own allocator and build no benchmarks.

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace benchsupport {

inline std::atomic<std::size_t> mallocCount{0};

// Allocations (any of the functions below that hand out memory) so far.
inline std::size_t MallocCount() { return mallocCount.load(std::memory_order_relaxed); }

// To find who allocates: set `tracing` around the frames in question and
// break on Traced in a debugger (gdb: break benchsupport::Traced, then bt).
inline std::atomic<bool> tracing{false};
[[gnu::noinline]] inline void Traced() { asm volatile(""); }

inline void CountMalloc() {
  mallocCount.fetch_add(1, std::memory_order_relaxed);
  if (tracing.load(std::memory_order_relaxed)) Traced();
}

}  // namespace benchsupport

extern "C" {

void* malloc(std::size_t n) noexcept {
  benchsupport::CountMalloc();
  return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n) noexcept {
  benchsupport::CountMalloc();
  return __libc_calloc(count, n);
}
void* realloc(void* p, std::size_t n) noexcept {
  benchsupport::CountMalloc();
  return __libc_realloc(p, n);
}
void free(void* p) noexcept { __libc_free(p); }
void* memalign(std::size_t align, std::size_t n) noexcept {
  benchsupport::CountMalloc();
  return __libc_memalign(align, n);
}
void* aligned_alloc(std::size_t align, std::size_t n) noexcept {
  benchsupport::CountMalloc();
  return __libc_memalign(align, n);
}
int posix_memalign(void** out, std::size_t align, std::size_t n) noexcept {
  if (align < sizeof(void*) || (align & (align - 1)) != 0) return EINVAL;
  benchsupport::CountMalloc();
  void* p = __libc_memalign(align, n);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
void* valloc(std::size_t n) noexcept {
  benchsupport::CountMalloc();
  return __libc_memalign(4096, n);
}

}  // extern "C"
