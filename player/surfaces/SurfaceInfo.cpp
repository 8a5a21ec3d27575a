/*
 * Gives every surface object, copies included, a number of its own and builds its pool ids from
 * it. Tag lookups use a set that CacheTextures fills from RegisteredTags, so the set must be
 * rebuilt after the tags change.
 */
#include "player/surfaces/SurfaceInfo.h"

#include <atomic>

namespace Staltor::Surfaces {
namespace {
std::int64_t NextId() {
  static std::atomic<std::int64_t> next{1};
  return next++;
}
}  // namespace

SurfaceInfo::SurfaceInfo(std::string name) : m_Name(std::move(name)) { MakeIds(); }

// Written out by hand because a default copy would take over the pool ids too, and two surfaces
// would then share pools.
SurfaceInfo::SurfaceInfo(const SurfaceInfo& o)
    : RegisteredTags(o.RegisteredTags),
      SoftFootstepEffect(o.SoftFootstepEffect),
      FallImpactEffect(o.FallImpactEffect),
      BulletHitEffect(o.BulletHitEffect),
      m_Name(o.m_Name),
      m_CachedTextures(o.m_CachedTextures) {
  MakeIds();
}

void SurfaceInfo::MakeIds() {
  m_InstanceId = NextId();
  // For instance 7 the BulletHit id is "7BulletHit".
  for (int i = 0; i < kSurfaceEffectCount; ++i)
    m_PoolIds[static_cast<std::size_t>(i)] =
        std::to_string(m_InstanceId) + std::string(SurfaceEffectName(static_cast<SurfaceEffects>(i)));
}

void SurfaceInfo::CacheTextures() {
  m_CachedTextures = std::set<std::string, std::less<>>(RegisteredTags.begin(), RegisteredTags.end());
}

}  // namespace Staltor::Surfaces
