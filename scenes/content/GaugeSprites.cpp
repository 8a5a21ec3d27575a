#include "scenes/content/GaugeSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/Maths.h"
#include "engine/render/Texture.h"

namespace scenes::content {

namespace {

using Coverage = std::function<float(float x, float y)>;  // x, y in 0..1 from the top-left

// Paints a white picture whose alpha is coverage, four samples a pixel, into
// a region of a texture.
void PaintInto(engine::Texture& t, int x0, int y0, int w, int h, const Coverage& coverage) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float a = 0.0f;
      for (int sy = 0; sy < 2; ++sy)
        for (int sx = 0; sx < 2; ++sx)
          a += coverage((static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(sx)) / static_cast<float>(w),
                        (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(sy)) / static_cast<float>(h));
      t.SetPixel(x0 + x, y0 + y, glm::u8vec4(255, 255, 255, static_cast<std::uint8_t>(engine::Clamp01(a * 0.25f) * 255.0f)));
    }
}

engine::Sprite Paint(int w, int h, const Coverage& coverage) {
  auto t = std::make_shared<engine::Texture>(w, h, glm::u8vec4(255, 255, 255, 0));
  PaintInto(*t, 0, 0, w, h, coverage);
  t->SetWrap(engine::TextureWrap::Clamp);
  return engine::Sprite::Of(t);
}

// Distance from p to the segment a-b.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float t = engine::Clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
  return glm::length(p - (a + ab * t));
}

// The seven segments a-g (top, upper right, lower right, bottom, lower left,
// upper left, middle) of a digit cell, in its 0..1 square, x right, y down.
struct Segment {
  glm::vec2 a, b;
};
constexpr float kL = 0.2f, kR = 0.8f, kT = 0.1f, kM = 0.5f, kB = 0.9f;
const Segment kSegments[7] = {{{kL, kT}, {kR, kT}}, {{kR, kT}, {kR, kM}}, {{kR, kM}, {kR, kB}}, {{kL, kB}, {kR, kB}},
                              {{kL, kM}, {kL, kB}}, {{kL, kT}, {kL, kM}}, {{kL, kM}, {kR, kM}}};
// Segments lit for 0-9, "R", "N" and blank (bit 0 = a ... bit 6 = g).
constexpr unsigned kLit[13] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F,
                               0x73,   // R: the top loop and the upright; its leg is drawn below
                               0x37,   // N: both uprights and the top; its slant is drawn below
                               0x00};
constexpr float kSegmentHalfWidth = 0.065f;
constexpr float kUnlitAlpha = 0.12f;

float DigitCoverage(int index, float x, float y) {
  // The cell is taller than wide: work in a square squeezed to it.
  const glm::vec2 p(x, y);
  float cover = 0.0f;
  for (int s = 0; s < 7; ++s) {
    // Most of a cell is far from most segments: their boxes say so cheaply.
    const glm::vec2 lo = glm::min(kSegments[s].a, kSegments[s].b) - kSegmentHalfWidth;
    const glm::vec2 hi = glm::max(kSegments[s].a, kSegments[s].b) + kSegmentHalfWidth;
    if (p.x < lo.x || p.y < lo.y || p.x > hi.x || p.y > hi.y) continue;
    const float d = SegmentDistance(p, kSegments[s].a, kSegments[s].b);
    const float seg = d < kSegmentHalfWidth ? 1.0f : 0.0f;
    const bool lit = (kLit[index] >> s) & 1u;
    cover = std::max(cover, seg * (lit ? 1.0f : kUnlitAlpha));
  }
  if (index == 10 && SegmentDistance(p, {kM, kM}, {kR, kB}) < kSegmentHalfWidth) cover = 1.0f;  // R's leg
  if (index == 11 && SegmentDistance(p, {kL, kT}, {kR, kB}) < kSegmentHalfWidth) cover = 1.0f;  // N's slant
  return cover;
}

}  // namespace

GaugeSprites GaugeSprites::Make() {
  GaugeSprites g;
  // The dial: a rim, and ticks round the sweep (every other one long).
  g.dial = Paint(192, 192, [](float x, float y) {
    const glm::vec2 p(x - 0.5f, 0.5f - y);  // y up
    const float r = glm::length(p);
    if (r > 0.49f) return 0.0f;
    if (r > 0.46f) return 1.0f;
    // Angle clockwise from the lower left (225 degrees, anticlockwise from +x).
    float a = 225.0f - std::atan2(p.y, p.x) * engine::kRad2Deg;
    a = a - 360.0f * std::floor(a / 360.0f);
    if (a > kDialSweep + 2.0f) return r < 0.46f ? 0.18f : 0.0f;
    const float step = kDialSweep / static_cast<float>(kDialTicks);
    const float nearest = std::round(a / step);
    const float off = std::abs(a - nearest * step) * engine::kDeg2Rad * r;
    const bool major = static_cast<int>(nearest) % 2 == 0;
    const float inner = major ? 0.34f : 0.39f;
    if (r > inner && r < 0.45f && off < (major ? 0.012f : 0.007f)) return 1.0f;
    return 0.18f;  // the face, faintly
  });
  // The needle: a taper from a broad foot at its pivot to a point.
  g.needle = Paint(16, 128, [](float x, float y) {
    const float up = 1.0f - y;  // 0 at the bottom
    const float half = 0.45f * (1.0f - engine::Clamp01((up - kNeedlePivot) / (1.0f - kNeedlePivot)) * 0.85f);
    const bool hub = std::hypot((x - 0.5f) * 16.0f, (up - kNeedlePivot) * 128.0f) < 6.0f;
    return hub || (std::abs(x - 0.5f) < half && up > 0.02f && up < 0.98f) ? 1.0f : 0.0f;
  });
  // The digits, side by side in one texture.
  auto atlas = std::make_shared<engine::Texture>(13 * kDigitWidth, kDigitHeight, glm::u8vec4(255, 255, 255, 0));
  for (int i = 0; i < 13; ++i) {
    PaintInto(*atlas, i * kDigitWidth, 0, kDigitWidth, kDigitHeight, [i](float x, float y) { return DigitCoverage(i, x, y); });
    g.digits[static_cast<std::size_t>(i)] = engine::Sprite::Region(atlas, i * kDigitWidth, 0, kDigitWidth, kDigitHeight);
  }
  atlas->SetWrap(engine::TextureWrap::Clamp);
  // The handbrake: a ring round a bold "P".
  g.handbrake = Paint(64, 64, [](float x, float y) {
    const float r = std::hypot(x - 0.5f, y - 0.5f);
    if (r < 0.47f && r > 0.39f) return 1.0f;
    const glm::vec2 p(x, y);
    const float stem = SegmentDistance(p, {0.4f, 0.27f}, {0.4f, 0.73f});
    const float bowl = std::abs(std::hypot(x - 0.5f, y - 0.39f) - 0.11f);
    const bool bowlSide = x > 0.4f;
    return stem < 0.05f || (bowl < 0.045f && bowlSide) ? 1.0f : 0.0f;
  });
  // The head lamps: a lamp's half disc with beams ahead.
  g.headLamp = Paint(64, 64, [](float x, float y) {
    const glm::vec2 p(x, y);
    if (x < 0.45f && std::hypot(x - 0.45f, y - 0.5f) < 0.25f) return 1.0f;
    for (int i = 0; i < 3; ++i) {
      const float by = 0.32f + 0.18f * static_cast<float>(i);
      if (SegmentDistance(p, {0.55f, by}, {0.88f, by + 0.04f}) < 0.035f) return 1.0f;
    }
    return 0.0f;
  });
  // The blinkers: two arrow heads pointing apart.
  g.blinker = Paint(64, 64, [](float x, float y) {
    const float dy = std::abs(y - 0.5f);
    const bool left = x < 0.45f && x > 0.08f && dy < (x - 0.08f) * 0.8f;
    const bool right = x > 0.55f && x < 0.92f && dy < (0.92f - x) * 0.8f;
    return left || right ? 1.0f : 0.0f;
  });
  return g;
}

}  // namespace scenes::content
