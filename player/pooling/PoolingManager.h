#pragma once
// The scene's object pools by id, and the timed release of pooled objects.
//
// The release list is kept sorted by due time with one object per time, so
// the per-frame check looks only at its first entry, and at most one object
// goes back per frame. An object has at most one pending release: queueing
// it again (it was handed out again) replaces the earlier one.

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "player/entity/Singleton.h"
#include "player/pooling/ObjectPool.h"
#include "player/pooling/PoolableObject.h"

namespace Staltor::Pooling {

class PoolingManager : public Singleton<PoolingManager> {
 public:
  // A pool made on first use of a template starts with 10 objects and grows
  // to 30: enough for the bursts of effects a template is used for (hits,
  // shells), made once instead of in play.
  static constexpr std::int32_t kTemplatePoolMinSize = 10;
  static constexpr std::int32_t kTemplatePoolMaxSize = 30;
  // Two releases due at the same time are kept apart by a random 0.05..0.5 s:
  // the list keys on the time, and a small shift is never noticed.
  static constexpr float kReleaseNudgeMin = 0.05f;
  static constexpr float kReleaseNudgeMax = 0.5f;
  // Pending releases that fit without allocating: three pooled effects per
  // surface and a few template pools' worth.
  static constexpr std::size_t kReleaseRoom = 256;

  PoolingManager();
  PoolingManager(const PoolingManager&) = delete;

  // The pool with this id, made (under this manager's object) when there is
  // none; an existing pool comes back unchanged whatever the sizes.
  ObjectPool* CreatePool(engine::SceneObject* templateObject, std::int32_t minSize, std::int32_t maxSize,
                         bool autoShrink, std::string_view poolId, float autoReleaseDelay = ObjectPool::kNever);
  ObjectPool* FindPool(std::string_view poolId) const;

  PoolableObject* GetObject(std::string_view poolId);
  PoolableObject* GetObject(std::string_view poolId, const glm::vec3& position, const glm::quat& rotation);
  PoolableObject* GetObject(std::string_view poolId, const glm::vec3& position, const glm::quat& rotation,
                            engine::Transform* parent);
  // By template: its pool (kTemplatePoolMinSize..kTemplatePoolMaxSize,
  // shrinking, no auto-release) is made on first use.
  PoolableObject* GetObject(engine::SceneObject* templateObject, const glm::vec3& position, const glm::quat& rotation);
  PoolableObject* GetObject(engine::SceneObject* templateObject, const glm::vec3& position, const glm::quat& rotation,
                            engine::Transform* parent);

  // Back to its pool at once; false when it is none, of no known pool, or
  // not out.
  bool ReleaseObject(PoolableObject* obj);
  // Back to its pool delay seconds from now (replacing a pending release).
  void QueueObjectRelease(PoolableObject* obj, float delay);
  // Forgets a pending release of obj; true when there was one.
  bool CancelRelease(const PoolableObject* obj);

  std::size_t PendingReleaseCount() const { return m_ObjectsToRelease.size(); }
  // Due time of obj's pending release, or -1.
  float PendingReleaseTime(const PoolableObject* obj) const;

 protected:
  void OnFrame() override;

 private:
  using Release = std::pair<float, engine::Ref<PoolableObject>>;

  std::map<std::string, std::unique_ptr<ObjectPool>, std::less<>> m_Pools;
  std::vector<Release> m_ObjectsToRelease;  // sorted by time, times unique
};

}  // namespace Staltor::Pooling
