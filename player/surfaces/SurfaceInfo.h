#pragma once
// One kind of ground (grass, gravel, wood...): the collider tags that mean it
// and the effects it plays for footsteps, landings and hits. A data asset;
// the surface manager works on its own copies, each with an identity of its
// own that names its pools.

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "player/surfaces/EffectPair.h"
#include "player/surfaces/SurfaceEffects.h"

namespace Staltor::Surfaces {

class SurfaceInfo {
 public:
  explicit SurfaceInfo(std::string name = "Surface");
  // A copy keeps the name and the settings and gets a new identity.
  SurfaceInfo(const SurfaceInfo& o);
  SurfaceInfo& operator=(const SurfaceInfo&) = delete;

  std::vector<std::string> RegisteredTags;
  EffectPair SoftFootstepEffect;
  EffectPair FallImpactEffect;
  EffectPair BulletHitEffect;

  const std::string& name() const { return m_Name; }
  std::int64_t InstanceId() const { return m_InstanceId; }
  // The pool id of an effect of this surface: the identity as decimal text,
  // then the effect's name. Made once.
  std::string_view PoolId(SurfaceEffects effect) const { return m_PoolIds[static_cast<std::size_t>(effect)]; }

  // Builds the tag set from RegisteredTags (duplicates collapse).
  void CacheTextures();
  bool HasTexture(std::string_view tag) const { return m_CachedTextures.find(tag) != m_CachedTextures.end(); }

 private:
  void MakeIds();

  std::string m_Name;
  std::int64_t m_InstanceId = 0;
  std::array<std::string, kSurfaceEffectCount> m_PoolIds;
  std::set<std::string, std::less<>> m_CachedTextures;
};

}  // namespace Staltor::Surfaces
