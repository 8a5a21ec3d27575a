/*
 * Builds a temporary object with a SurfaceEffect for each surface that has a bullet hit to play,
 * and makes a pool from it. The pool goes under the surface's own PoolId, the same key
 * SurfaceManager uses when it spawns a BulletHit.
 */
#include "player/surfaces/HitEffectPools.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "player/pooling/PoolingManager.h"
#include "player/surfaces/SurfaceEffect.h"
#include "player/surfaces/SurfaceManager.h"

namespace Staltor::Surfaces {

int CreateBulletHitPools(SurfaceManager& surfaces) {
  Pooling::PoolingManager* pools = Pooling::PoolingManager::Instance();
  // With no pooling manager nothing is made, and a later call can still do the work.
  if (!pools) return 0;
  int made = 0;
  for (const std::shared_ptr<const SurfaceInfo>& surface : surfaces.Surfaces()) {
    if (!surface) continue;
    const EffectPair& hit = surface->BulletHitEffect;
    if (hit.AudioEffect.ClipCount() == 0 && !hit.VisualEffect) continue;
    const std::string_view id = surface->PoolId(SurfaceEffects::BulletHit);
    // An id that already has a pool is skipped, so calling again neither duplicates pools nor
    // counts them.
    if (pools->FindPool(id)) continue;
    engine::SceneObject& holder = engine::CreateObject(surface->name() + "_BulletHit");
    holder.AddComponent<SurfaceEffect>().Init(hit.AudioEffect, hit.VisualEffect.get());
    pools->CreatePool(&holder, SurfaceManager::kFootstepPoolSize, SurfaceManager::kFootstepPoolSize, true, id,
                      SurfaceManager::kFootstepReleaseDelay);
    engine::Destroy(holder);  // the pool keeps its own copy
    ++made;
  }
  return made;
}

}  // namespace Staltor::Surfaces
