/*
 * Links a ray hit to a surface and plays that surface's effect. OnCreate replaces the table's
 * entries with private copies and makes a footstep pool for each; later every SpawnEffect overload
 * ends in Spawn, which fetches an object from the pool named by surface and effect kind. Lookup
 * and pools agree because both use the ids of the same copies.
 */
#include "player/surfaces/SurfaceManager.h"

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "player/pooling/PoolingManager.h"
#include "player/surfaces/SurfaceEffect.h"

namespace Staltor::Surfaces {
namespace {

// An empty string counts as blank. The cast is needed because std::isspace is undefined for
// negative values, which a plain char can hold for non-ASCII bytes.
bool IsBlank(const std::string& s) {
  for (char c : s)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

// Within this of straight up or down (|y| of a unit vector), world up is no
// use as the up of a look rotation; forward serves instead.
constexpr float kNearVertical = 0.999f;

// A rotation whose forward (+z) is dir.
glm::quat LookAlong(const glm::vec3& dir) {
  const float len = glm::length(dir);
  // A zero or NaN length cannot be normalised, so the identity rotation is returned.
  if (!(len > 0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 f = dir / len;
  // On flat ground the normal is (0, 1, 0), parallel to world up, and the look rotation would have
  // no defined roll; (0, 0, 1) is used as up there.
  const glm::vec3 up = std::abs(f.y) > kNearVertical ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  return glm::quatLookAtLH(f, up);
}

}  // namespace

void SurfaceManager::OnCreate() {
  Pooling::PoolingManager* pools = Pooling::PoolingManager::Instance();
  for (std::shared_ptr<const SurfaceInfo>& entry : m_Surfaces) {
    if (!entry) continue;
    // The copy has its own identity, and building its tag set leaves the original asset untouched.
    auto copy = std::make_shared<SurfaceInfo>(*entry);
    copy->CacheTextures();
    // The default is matched by name and pointed at the copy, since the pool is filed under the
    // copy's id and the original's id would find none. If several entries share the name, the last
    // one wins. A default that is not in the table stays as it was and gets no pool here.
    if (m_DefaultSurface && m_DefaultSurface->name() == copy->name()) m_DefaultSurface = copy;
    entry = copy;

    // Without a pooling manager the table is still copied and tag lookups work, but no pools are
    // made.
    if (!pools) continue;
    const std::string_view id = copy->PoolId(SurfaceEffects::SoftFootstep);
    engine::SceneObject& holder = engine::CreateObject(copy->name() + "_" + "SoftFootstep");
    holder.AddComponent<SurfaceEffect>().Init(copy->SoftFootstepEffect.AudioEffect,
                                              copy->SoftFootstepEffect.VisualEffect.get());
    pools->CreatePool(&holder, kFootstepPoolSize, kFootstepPoolSize, true, id, kFootstepReleaseDelay);
    engine::Destroy(holder);  // the pool keeps its own copy
  }
}

const SurfaceInfo* SurfaceManager::GetSurfaceInfo(const engine::RaycastHit& hitInfo) const {
  const std::string& tag = hitInfo.tag();
  // An untagged hit goes straight to the default surface.
  if (tag.empty() || IsBlank(tag)) return m_DefaultSurface.get();
  // Table order decides when two surfaces list the same tag: the first one is taken.
  for (const std::shared_ptr<const SurfaceInfo>& s : m_Surfaces)
    if (s && s->HasTexture(tag)) return s.get();
  return m_DefaultSurface.get();
}

void SurfaceManager::SpawnEffect(const engine::RaycastHit& hitInfo, SurfaceEffects effectType, float audioVolume) {
  SpawnEffect(hitInfo, effectType, audioVolume, hitInfo.point, LookAlong(hitInfo.normal));
}

void SurfaceManager::SpawnEffect(const engine::RaycastHit& hitInfo, SurfaceEffects effectType, float audioVolume,
                                 const glm::vec3& position, const glm::quat& rotation) {
  Spawn(GetSurfaceInfo(hitInfo), effectType, audioVolume, position, rotation);
}

void SurfaceManager::SpawnEffect(std::int32_t surfaceId, SurfaceEffects effectType, float audioVolume,
                                 const glm::vec3& position, const glm::quat& rotation) {
  // The id is a position in the table, not the surface's InstanceId.
  if (surfaceId < 0 || surfaceId >= static_cast<std::int32_t>(m_Surfaces.size())) return;
  Spawn(m_Surfaces[static_cast<std::size_t>(surfaceId)].get(), effectType, audioVolume, position, rotation);
}

void SurfaceManager::Spawn(const SurfaceInfo* surface, SurfaceEffects effectType, float audioVolume,
                           const glm::vec3& position, const glm::quat& rotation) {
  if (!surface) return;
  Pooling::PoolingManager* pools = Pooling::PoolingManager::Instance();
  if (!pools) return;
  Pooling::PoolableObject* obj = pools->GetObject(surface->PoolId(effectType), position, rotation);
  if (!obj) return;  // no pool for this kind of effect
  // An object without a SurfaceEffect is still handed out but plays nothing.
  if (SurfaceEffect* effect = obj->sceneObject().GetComponent<SurfaceEffect>()) effect->Play(audioVolume);
}

}  // namespace Staltor::Surfaces
