#include "scenes/content/EffectLooks.h"

#include <cmath>

#include "engine/core/Maths.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace scenes::content {

EffectLooks EffectLooks::Make() {
  EffectLooks e;
  // Rubber on the road: unlit (it should not shine in the sun), seen through
  // as far as each section's opacity says, drawn from above only.
  e.skidmark = engine::Material::Make({0.02f, 0.02f, 0.02f, 1.0f});
  e.skidmark->SetName("Skidmark");
  e.skidmark->SetTransparent(true);
  e.skidmark->SetUnlit(true);

  // Amber glass, dark until the lamp lights it.
  e.indicatorLens = engine::Material::Make({0.55f, 0.32f, 0.05f, 1.0f});
  e.indicatorLens->SetName("IndicatorLens");
  e.indicatorLens->SetEmissionColor({1.0f, 0.6f, 0.1f, 1.0f});

  // A soft, lumpy puff: denser in the middle, ragged at the rim.
  const int size = 64;
  e.smokePuff = std::make_shared<engine::Texture>(size, size, glm::u8vec4(255, 255, 255, 0));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / size - 0.5f, v = (static_cast<float>(y) + 0.5f) / size - 0.5f;
      const float r = std::hypot(u, v) * 2.0f;
      const float lumps = 0.75f + 0.25f * engine::PerlinNoise(u * 6.0f + 3.1f, v * 6.0f + 7.7f) * 2.0f - 0.25f;
      const float a = engine::Clamp01((1.0f - r) * 1.6f) * engine::Clamp01(lumps);
      e.smokePuff->SetPixel(x, y, glm::u8vec4(255, 255, 255, static_cast<std::uint8_t>(a * 255.0f)));
    }
  e.smokePuff->SetWrap(engine::TextureWrap::Clamp);

  engine::ParticleSettings& s = e.smoke;
  s.maxParticles = 32;
  s.emissionRate = 20.0f;  // at full slip; the effect scales it by the slip
  s.lifetimeMin = 1.0f;
  s.lifetimeMax = 1.8f;
  s.speedMin = 0.4f;
  s.speedMax = 1.2f;
  s.sizeMin = 0.35f;
  s.sizeMax = 0.5f;
  s.endSizeScale = 2.6f;
  s.startColor = {0.85f, 0.85f, 0.83f, 0.6f};
  s.endColor = {0.9f, 0.9f, 0.9f, 0.0f};
  s.gravity = -0.03f;  // warm smoke drifts up
  s.drag = 1.2f;
  s.coneAngle = 70.0f;
  s.radius = 0.15f;
  s.texture = e.smokePuff;

  engine::ParticleSettings& f = e.flame;
  f.maxParticles = 40;
  f.emissionRate = 220.0f;
  f.lifetimeMin = 0.05f;
  f.lifetimeMax = 0.12f;
  f.speedMin = 3.0f;
  f.speedMax = 6.0f;
  f.sizeMin = 0.08f;
  f.sizeMax = 0.16f;
  f.endSizeScale = 2.0f;
  f.startColor = {1.0f, 0.75f, 0.3f, 1.0f};
  f.endColor = {0.9f, 0.2f, 0.05f, 0.0f};
  f.coneAngle = 12.0f;
  f.additive = true;
  f.playOnCreate = false;
  return e;
}

}  // namespace scenes::content
