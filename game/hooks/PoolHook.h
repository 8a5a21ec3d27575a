#pragma once
// What the game controller asks of the object pools: the next object of a
// pool, moved to the world origin and activated. Pool 0 holds the fitting
// effect; the road generator takes its houses from pools 1 and 2.
//
// The object pools implement this and register themselves; while none is
// registered GetObjPool is never reached and the fitting effect is left out.

namespace engine {
class SceneObject;
}

namespace Torvend {

class PoolHook {
 public:
  // The pool of the fitting effect.
  static constexpr int kFitEffectPool = 0;

  PoolHook() = default;
  PoolHook(const PoolHook&) = delete;
  PoolHook& operator=(const PoolHook&) = delete;
  // Pools that go away unregister themselves.
  virtual ~PoolHook();

  // That pool's next object, at the origin and active; none for a pool that
  // does not exist.
  virtual engine::SceneObject* GetObjPool(int id) = 0;

  static PoolHook* Instance() { return s_Instance; }
  // Registers pools (none: unregisters).
  static void SetInstance(PoolHook* pools) { s_Instance = pools; }

 private:
  static inline PoolHook* s_Instance = nullptr;
};

}  // namespace Torvend
