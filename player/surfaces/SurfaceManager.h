#pragma once
// The scene's surface table: which surface a ray hit is on (by the tag of the
// collider's object) and spawning that surface's effect from its pool.
//
// The pools are made when the manager is created, kFootstepPoolSize objects
// per surface, so the pooling manager must be in the scene by then. Only
// footsteps are pooled.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "player/entity/Singleton.h"
#include "player/surfaces/SurfaceEffects.h"
#include "player/surfaces/SurfaceInfo.h"

namespace Staltor::Surfaces {

class SurfaceManager : public Singleton<SurfaceManager> {
 public:
  // Footstep effect objects per surface. With a step every half second and
  // sounds under a second, the oldest busy one has long finished when a
  // fourth step takes it over, so three never cut a sound short.
  static constexpr std::int32_t kFootstepPoolSize = 3;
  // Seconds an effect object stays out: longer than any footstep sound and
  // its dust, so none is cut off.
  static constexpr float kFootstepReleaseDelay = 5.0f;

  SurfaceManager() = default;
  SurfaceManager(const SurfaceManager&) = delete;

  // Scene set-up, before the scene goes live.
  void SetDefaultSurface(std::shared_ptr<const SurfaceInfo> surface) { m_DefaultSurface = std::move(surface); }
  void SetSurfaces(std::vector<std::shared_ptr<const SurfaceInfo>> surfaces) { m_Surfaces = std::move(surfaces); }

  // At the hit point, turned to look along the hit normal.
  void SpawnEffect(const engine::RaycastHit& hitInfo, SurfaceEffects effectType, float audioVolume);
  void SpawnEffect(const engine::RaycastHit& hitInfo, SurfaceEffects effectType, float audioVolume,
                   const glm::vec3& position, const glm::quat& rotation);
  // Of m_Surfaces[surfaceId]; nothing for an id outside the table.
  void SpawnEffect(std::int32_t surfaceId, SurfaceEffects effectType, float audioVolume, const glm::vec3& position,
                   const glm::quat& rotation);

  // The surface of the hit's collider tag, else the default one (maybe none).
  const SurfaceInfo* GetSurfaceInfo(const engine::RaycastHit& hitInfo) const;

  const std::vector<std::shared_ptr<const SurfaceInfo>>& Surfaces() const { return m_Surfaces; }
  const SurfaceInfo* DefaultSurface() const { return m_DefaultSurface.get(); }

 protected:
  void OnCreate() override;

 private:
  void Spawn(const SurfaceInfo* surface, SurfaceEffects effectType, float audioVolume, const glm::vec3& position,
             const glm::quat& rotation);

  std::shared_ptr<const SurfaceInfo> m_DefaultSurface;
  std::vector<std::shared_ptr<const SurfaceInfo>> m_Surfaces;
};

}  // namespace Staltor::Surfaces
