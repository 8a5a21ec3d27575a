#include "scenes/menu/Flags.h"

#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "engine/render/Texture.h"

namespace scenes::menu {

namespace {

// A flag of w x h pixels whose colour at (u, v) (u across 0..1 from the
// hoist, v down 0..1 from the top) is paint(u, v); three by three samples a
// pixel, so the diagonals come out smooth.
engine::Sprite Paint(int w, int h, const std::function<glm::vec3(float, float)>& paint) {
  auto t = std::make_shared<engine::Texture>(w, h);
  constexpr int kSamples = 3;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      glm::vec3 c(0.0f);
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          c += paint((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / static_cast<float>(w),
                     (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / static_cast<float>(h));
      c /= static_cast<float>(kSamples * kSamples);
      t->SetPixel(x, y, glm::u8vec4(glm::u8vec3(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f), 255));
    }
  t->SetWrap(engine::TextureWrap::Clamp);
  return engine::Sprite::Of(t);
}

glm::vec3 Rgb(int r, int g, int b) {
  return glm::vec3(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)) / 255.0f;
}

}  // namespace

engine::Sprite RussianFlag() {
  return Paint(kFlagWidth, kFlagWidth * 2 / 3, [](float, float v) {
    if (v < 1.0f / 3.0f) return Rgb(255, 255, 255);
    if (v < 2.0f / 3.0f) return Rgb(0, 57, 166);
    return Rgb(213, 43, 30);
  });
}

engine::Sprite EnglishFlag() {
  // Drawn on the flag's own grid of 60 by 30.
  return Paint(kFlagWidth, kFlagWidth / 2, [](float u, float v) {
    const glm::vec3 blue = Rgb(1, 33, 105), white = Rgb(255, 255, 255), red = Rgb(200, 16, 46);
    const float x = u * 60.0f, y = v * 30.0f;
    const float dx = x - 30.0f, dy = y - 15.0f;
    // The St George cross, white-bordered.
    if (std::abs(dx) < 3.0f || std::abs(dy) < 3.0f) return red;
    if (std::abs(dx) < 5.0f || std::abs(dy) < 5.0f) return white;
    // The saltires: signed distance from each diagonal, in grid units.
    const float len = std::sqrt(60.0f * 60.0f + 30.0f * 30.0f);
    const float d1 = (dx * 30.0f - dy * 60.0f) / len;  // the diagonal from the top of the hoist
    const float d2 = (dx * 30.0f + dy * 60.0f) / len;  // the one from its foot
    // The red of St Patrick is set off to one side of each diagonal, turning
    // the same way round the centre (the counterchange).
    const float s1 = dx < 0.0f ? d1 : -d1;
    const float s2 = dx < 0.0f ? -d2 : d2;
    if ((s1 > 0.0f && s1 < 2.0f) || (s2 > 0.0f && s2 < 2.0f)) return red;
    if (std::abs(d1) < 3.0f || std::abs(d2) < 3.0f) return white;
    return blue;
  });
}

}  // namespace scenes::menu
