#include "engine/core/Memory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace engine {

bool KeepFreedMemory() {
#if defined(__GLIBC__) && defined(M_TRIM_THRESHOLD) && defined(M_TOP_PAD)
  // Only the trim threshold and the top pad: lowering or raising the size
  // above which blocks get their own mapping was measured to make frames
  // slower. mallopt answers 1 when it took the setting; the sanitizers'
  // allocator answers 0 and changes nothing.
  const bool trim = mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory) == 1;
  const bool pad = mallopt(M_TOP_PAD, kHeapGrowth) == 1;
  return trim && pad;
#else
  return false;
#endif
}

}  // namespace engine
