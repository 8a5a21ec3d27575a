/*
 * Draws the interface's sprites by testing points against simple shape formulas. Make hands Paint
 * a size and a coverage function, and Paint turns the share of covered points into each pixel's
 * alpha.
 */
#include "scenes/content/Sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Maths.h"
#include "engine/render/Texture.h"

namespace scenes::content {

namespace {

// A white picture whose alpha is coverage(x, y) for pixel centres in 0..1,
// sampled four times a pixel for smooth edges.
engine::Sprite Paint(int size, const std::function<float(float, float)>& coverage) {
  auto t = std::make_shared<engine::Texture>(size, size, glm::u8vec4(255, 255, 255, 0));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float a = 0.0f;
      for (int sy = 0; sy < 2; ++sy)
        for (int sx = 0; sx < 2; ++sx)
          a += coverage((static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(sx)) / static_cast<float>(size),
                        (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(sy)) / static_cast<float>(size));
      // With three of the four samples inside, a is 3, the share 0.75 and the alpha 191.
      t->SetPixel(x, y, glm::u8vec4(255, 255, 255, static_cast<std::uint8_t>(engine::Clamp01(a * 0.25f) * 255.0f)));
    }
  // Clamping keeps filtering at an edge from blending in the opposite side.
  t->SetWrap(engine::TextureWrap::Clamp);
  return engine::Sprite::Of(t);
}

}  // namespace

Sprites Sprites::Make() {
  Sprites s;
  s.disc = Paint(64, [](float x, float y) { return std::hypot(x - 0.5f, y - 0.5f) < 0.48f ? 1.0f : 0.0f; });
  // The band is 0.08 of the width, about 5 of the 64 pixels.
  s.ring = Paint(64, [](float x, float y) {
    const float r = std::hypot(x - 0.5f, y - 0.5f);
    return r < 0.48f && r > 0.40f ? 1.0f : 0.0f;
  });
  s.panel = Paint(64, [](float x, float y) {
    // A rounded rectangle: corners of radius 0.2.
    const float dx = std::max(std::abs(x - 0.5f) - 0.3f, 0.0f), dy = std::max(std::abs(y - 0.5f) - 0.3f, 0.0f);
    // Straight sides reach 0.3 + 0.19 = 0.49 from the centre, just inside the picture's edge.
    return std::hypot(dx, dy) < 0.19f ? 1.0f : 0.0f;
  });
  s.bar = Paint(16, [](float, float) { return 1.0f; });
  return s;
}

}  // namespace scenes::content
