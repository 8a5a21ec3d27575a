#pragma once
// How the cars' effects look, made in code: the skid marks' material (black
// rubber whose see-through comes from the vertex colours' alpha), the smoke
// and flame puffs and their particle settings, and the indicator lamps'
// lens material, which glows when the lamp is lit.

#include <memory>

#include "engine/render/ParticleEmitter.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace scenes::content {

struct EffectLooks {
  std::shared_ptr<engine::Material> skidmark;
  std::shared_ptr<engine::Material> indicatorLens;
  std::shared_ptr<engine::Texture> smokePuff;
  // Tyre smoke: grey puffs that swell, rise a little and fade in under two
  // seconds, thrown back and up; at most 32 alive per wheel, which keeps the
  // see-through layers a software renderer has to blend within bounds.
  engine::ParticleSettings smoke;
  // Exhaust flames: small hot sparks out of the pipe for a tenth of a second.
  engine::ParticleSettings flame;

  static EffectLooks Make();
};

}  // namespace scenes::content
