#pragma once
// The kinds of effect a surface can show. The names are part of pool ids.

#include <cstdint>
#include <string_view>

namespace Staltor::Surfaces {

enum class SurfaceEffects : std::int32_t { SoftFootstep = 0, BulletHit = 1, Slash = 2, Stab = 3, Hit = 4 };

inline constexpr int kSurfaceEffectCount = 5;

constexpr std::string_view SurfaceEffectName(SurfaceEffects e) {
  switch (e) {
    case SurfaceEffects::SoftFootstep:
      return "SoftFootstep";
    case SurfaceEffects::BulletHit:
      return "BulletHit";
    case SurfaceEffects::Slash:
      return "Slash";
    case SurfaceEffects::Stab:
      return "Stab";
    case SurfaceEffects::Hit:
      return "Hit";
  }
  return "";
}

}  // namespace Staltor::Surfaces
