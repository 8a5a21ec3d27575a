#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

constexpr double kTwoPi = 6.283185307179586476925;
constexpr std::uint32_t kMax24 = (1u << 24) - 1;

}  // namespace

Random& Random::Global() {
  static Random instance;
  return instance;
}

void Random::Seed(std::uint64_t seed) {
  // splitmix64 spreads any seed (0, 1, 2...) into a well-mixed, never all-zero
  // xoshiro state.
  for (std::uint64_t& word : state_.s) word = SplitMix64(seed);
}

void Random::SetState(const State& state) {
  if ((state.s[0] | state.s[1] | state.s[2] | state.s[3]) == 0) {
    Seed(0);
    return;
  }
  state_ = state;
}

std::uint64_t Random::NextU64() {
  std::uint64_t* s = state_.s;
  const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

float Random::Unit() { return static_cast<float>(NextU64() >> 40) * 0x1p-24f; }

float Random::Value() {
  // 2^24 evenly spaced values from 0 to 1; the top one divides to exactly 1.
  return static_cast<float>(NextU64() >> 40) / static_cast<float>(kMax24);
}

float Random::Range(float lo, float hi) {
  double u = static_cast<double>(NextU64() >> 40) / kMax24;
  // In double so that u == 1 lands exactly on hi and hi - lo cannot overflow;
  // the clamp catches the last rounding step to float.
  float r = static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
  float mn = lo < hi ? lo : hi;
  float mx = lo < hi ? hi : lo;
  return r < mn ? mn : (r > mx ? mx : r);
}

int Random::Range(int lo, int hi) {
  if (lo >= hi) return lo;
  // Lemire's multiply-and-reject: unbiased for any span up to 2^32 - 1.
  const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
  std::uint64_t m = static_cast<std::uint64_t>(NextU32()) * span;
  if (static_cast<std::uint32_t>(m) < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (static_cast<std::uint32_t>(m) < threshold) m = static_cast<std::uint64_t>(NextU32()) * span;
  }
  return static_cast<int>(lo + static_cast<std::int64_t>(m >> 32));
}

bool Random::Chance(float p) {
  if (!(p > 0.0f)) return false;
  if (p >= 1.0f) return true;
  // 53 bits so that even tiny probabilities are honoured.
  return static_cast<double>(NextU64() >> 11) * 0x1p-53 < p;
}

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    glm::vec3 v(2.0f * Value() - 1.0f, 2.0f * Value() - 1.0f, 2.0f * Value() - 1.0f);
    if (glm::dot(v, v) <= 1.0f) return v;
  }
}

glm::vec3 Random::OnUnitSphere() {
  // Uniform height and uniform longitude give a uniform point on the sphere.
  double z = 2.0 * Value() - 1.0;
  double phi = kTwoPi * Unit();
  double r = std::sqrt(1.0 - z * z > 0.0 ? 1.0 - z * z : 0.0);
  return glm::vec3(static_cast<float>(r * std::cos(phi)), static_cast<float>(r * std::sin(phi)), static_cast<float>(z));
}

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    glm::vec2 v(2.0f * Value() - 1.0f, 2.0f * Value() - 1.0f);
    if (glm::dot(v, v) <= 1.0f) return v;
  }
}

}  // namespace engine
