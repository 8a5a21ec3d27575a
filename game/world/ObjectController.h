#pragma once
// The object pools: copies of a few templates made once at start and handed
// out while playing, so nothing is made in the middle of a drive. Pool 0
// holds the fitting effect; pools 1 and 2 hold the two houses the road
// generator lays out beside each new tile.
//
// Scene-set: objectsPool, one record per pool with its template and how
// many copies to make. CreatePool (the game controller calls it first thing
// at start) puts each pool's copies under a holder object "Parent_<i>" below
// the controller, at the world origin, switched off. GetObjPool hands out
// the pool's next copy in turn, moved to the origin and switched on; a copy
// is never taken back, so after the last one the first is handed out again
// wherever it is.
//
// A pool with no template, or with no copies, hands out none.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/hooks/PoolHook.h"

namespace Torvend {

// One pool: its holder (set by CreatePool), its template, how many copies it
// makes and which copy goes next.
struct ObjPull {
  engine::Ref<engine::Transform> parent;
  engine::Ref<engine::SceneObject> prefab;
  int poolCount = 0;
  int curID = 0;
};

class ObjectController : public engine::Component, public PoolHook {
 public:
  // The pools of the two houses the road generator lays out.
  static constexpr int kHousePoolA = 1;
  static constexpr int kHousePoolB = 2;
  // Holder objects are named this followed by the pool's number.
  static constexpr const char* kHolderPrefix = "Parent_";

  ObjectController() = default;
  ObjectController(const ObjectController&) = delete;
  ObjectController& operator=(const ObjectController&) = delete;
  ~ObjectController() override;

  std::vector<ObjPull> objectsPool;

  // The first problem with the pools (naming the pool); none when usable.
  // Validate() throws std::invalid_argument with that text: call it when the
  // scene is built.
  std::optional<std::string> ValidationError() const;
  void Validate() const;

  // Makes every pool's copies; a second call makes none.
  void CreatePool();
  // The pool's next copy, at the origin and switched on; none for a pool that
  // does not exist or holds no copies.
  engine::SceneObject* GetObjPool(int id) override;

 protected:
  void OnCreate() override;

 private:
  bool created_ = false;
};

}  // namespace Torvend
