#pragma once
// A pool of copies of one template object, made up front and handed out
// instead of making objects while the game runs.
//
// Objects are inactive while available and active while in use. A pool that
// is full hands out the first of its busy objects again (the oldest, the
// first time round), which then counts as the newest. With an auto-release delay,
// every hand-out (re)starts that object's release timer in the pooling
// manager, so a re-used object goes back once, at its latest timer.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "player/pooling/PoolableObject.h"

namespace Staltor::Pooling {

class ObjectPool {
 public:
  static constexpr float kNever = std::numeric_limits<float>::infinity();
  // An auto-shrinking pool gives back one spare object every half second
  // once nothing was handed out for a minute: a burst of effects keeps its
  // objects for the next burst, and a pool left idle frees its memory without
  // a hitch of many destructions in one frame.
  static constexpr float kShrinkAfterIdle = 60.0f;
  static constexpr float kShrinkInterval = 0.5f;

  // Makes minSize objects from an inactive copy of template under parent. No
  // template: an error is logged and the pool hands out nothing.
  ObjectPool(std::string id, engine::SceneObject* templateObject, std::int32_t minSize, std::int32_t maxSize,
             bool autoShrink, float autoReleaseDelay, engine::Transform* parent);
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  const std::string& Id() const { return m_Id; }
  // An available object, a new one while below the maximum, else the first
  // busy one again; activated. None for an uninitialised pool.
  PoolableObject* GetObject();
  // Takes obj back when it is one of this pool's objects in use.
  bool TryPoolObject(PoolableObject* obj);
  // Shrinks an idle pool toward its minimum, one object every
  // kShrinkInterval once nothing was handed out for kShrinkAfterIdle.
  void Update();

  bool Initialized() const { return m_Initialized; }
  std::int32_t CurrentSize() const { return m_CurrentSize; }
  std::int32_t MinSize() const { return m_MinSize; }
  std::int32_t MaxSize() const { return m_MaxSize; }
  std::size_t AvailableCount() const { return m_AvailableObjects.size(); }
  std::size_t InUseCount() const { return m_InUseObjects.size(); }
  bool IsInUse(const PoolableObject* obj) const;
  // Hand-outs so far (debug overlay, tests).
  std::int64_t HandOutCount() const { return m_HandOutCount; }
  engine::SceneObject* Template() const { return m_Template.get(); }

 private:
  PoolableObject* MakeObject();

  engine::Ref<engine::SceneObject> m_Template;
  engine::Ref<engine::Transform> m_Parent;
  std::string m_Id;
  std::vector<engine::Ref<PoolableObject>> m_AvailableObjects;
  std::vector<engine::Ref<PoolableObject>> m_InUseObjects;
  std::int32_t m_MinSize = 0;
  std::int32_t m_MaxSize = 0;
  std::int32_t m_CurrentSize = 0;
  bool m_Initialized = false;
  float m_LastObjectGetTime = 0.0f;
  bool m_AutoShrink = false;
  float m_NextShrinkTime = 0.0f;
  float m_AutoReleaseDelay = kNever;
  std::int64_t m_HandOutCount = 0;
};

}  // namespace Staltor::Pooling
