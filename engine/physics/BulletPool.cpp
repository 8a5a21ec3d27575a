/*
 * Serves Bullet's small allocations from one preallocated arena with a free list per size class,
 * and the rest from the global heap. Released arena blocks go back to their class's list, never to
 * the heap. Nothing locks, so calls must not overlap between threads.
 */
#include "engine/physics/internal/BulletPool.h"

#include <cstddef>
#include <cstdint>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace engine::internal {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUsePool = false;
#else
constexpr bool kUsePool = true;
#endif

// Blocks of up to 512 bytes, in steps of 16, each behind a 16-byte header
// that names its size class (which keeps Bullet's 16-byte alignment).
constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = 32;
constexpr std::size_t kHeader = 16;
constexpr std::size_t kArenaBytes = std::size_t(16) << 20;  // pages are only touched when used

struct Arena {
  unsigned char* begin = nullptr;
  unsigned char* end = nullptr;
  unsigned char* next = nullptr;
  void* free[kClasses] = {};
};
Arena g_arena;

void* Allocate(std::size_t n) {
  // Sizes 1 to 16 give class 0, 17 gives 1 and 512 gives 31; 513 gives 32, which goes to the heap.
  const std::size_t cls = n == 0 ? 0 : (n - 1) / kStep;
  if (cls < kClasses) {
    if (void* p = g_arena.free[cls]) {
      // A free block stores the link to the next one in its own first bytes.
      g_arena.free[cls] = *static_cast<void**>(p);
      return p;
    }
    const std::size_t bytes = kHeader + (cls + 1) * kStep;
    if (static_cast<std::size_t>(g_arena.end - g_arena.next) >= bytes) {
      unsigned char* block = g_arena.next;
      g_arena.next += bytes;
      *reinterpret_cast<std::size_t*>(block) = cls;
      return block + kHeader;
    }
  }
  return ::operator new(n);
}

void Release(void* p) {
  if (!p) return;
  auto* b = static_cast<unsigned char*>(p);
  // Only arena blocks have a header, so the address must be checked before reading it.
  if (b >= g_arena.begin && b < g_arena.end) {
    const std::size_t cls = *reinterpret_cast<std::size_t*>(b - kHeader);
    *static_cast<void**>(p) = g_arena.free[cls];
    g_arena.free[cls] = p;
    return;
  }
  ::operator delete(p);
}

}  // namespace

void BulletPool::Install() {
  static bool installed = false;
  if (installed || !kUsePool) return;
  installed = true;
  g_arena.begin = g_arena.next = static_cast<unsigned char*>(::operator new(kArenaBytes));
  g_arena.end = g_arena.begin + kArenaBytes;
  btAlignedAllocSetCustom(&Allocate, &Release);
}

}  // namespace engine::internal
