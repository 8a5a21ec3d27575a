#pragma once
// Where Bullet's small allocations come from.
//
// Bullet asks for memory in steady play: its broadphase tree takes and gives
// back nodes as bodies wake and fall asleep, and touches come and go. Small
// blocks are served from free lists in one arena, so once play has warmed the
// lists up a frame never reaches the system allocator. Bigger blocks (meshes,
// bodies) go to operator new as before; they are made when objects are.
//
// Under AddressSanitizer the pool stays out of the way, so that misuse of
// Bullet's memory is still caught.

namespace engine::internal {

class BulletPool {
 public:
  // Once per process, before the first Bullet object; later calls do nothing.
  static void Install();
};

}  // namespace engine::internal
