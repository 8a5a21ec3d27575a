#include "scenes/content/Sounds.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Maths.h"

namespace scenes::content {

namespace {

constexpr int kRate = 22050;

// A repeatable noise source: sounds are the same on every build.
struct Noise {
  std::uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
};

// Noise through a one-pole low-pass (cutoff as a share 0..1: low is duller),
// under an attack-decay envelope.
ClipPtr Burst(const std::string& name, float seconds, float attack, float decay, float cutoff, float gain,
              std::uint32_t seed, float toneHz = 0.0f, float toneMix = 0.0f) {
  const int n = static_cast<int>(seconds * kRate);
  std::vector<float> s(static_cast<std::size_t>(n));
  Noise noise{seed};
  float lp = 0.0f;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float env = t < attack ? t / attack : std::exp(-(t - attack) / decay);
    lp += cutoff * (noise.Next() - lp);
    const float tone = toneMix * std::sin(2.0f * engine::kPi * toneHz * t);
    s[static_cast<std::size_t>(i)] = gain * env * ((1.0f - toneMix) * lp * 3.0f + tone);
  }
  return engine::AudioClip::FromSamples(name, s, 1, kRate);
}

// The engine's note: a low fundamental with odd harmonics and a little
// roughness, a whole number of cycles long so that it loops without a click.
ClipPtr EngineLoop() {
  const float f = 55.0f;
  const int cycles = 22;
  const int n = static_cast<int>(static_cast<float>(cycles) / f * kRate);
  std::vector<float> s(static_cast<std::size_t>(n));
  Noise noise{99};
  for (int i = 0; i < n; ++i) {
    const float ph = 2.0f * engine::kPi * static_cast<float>(cycles) * static_cast<float>(i) / static_cast<float>(n);
    const float v = 0.5f * std::sin(ph) + 0.25f * std::sin(3.0f * ph) + 0.12f * std::sin(5.0f * ph) +
                    0.06f * std::sin(7.0f * ph) + 0.05f * noise.Next();
    s[static_cast<std::size_t>(i)] = 0.6f * v;
  }
  return engine::AudioClip::FromSamples("EngineIdle", s, 1, kRate);
}

}  // namespace

Sounds Sounds::Make() {
  Sounds s;
  for (std::uint32_t v = 0; v < 3; ++v) {
    s.steps[0].push_back(Burst("StepGrass" + std::to_string(v), 0.16f, 0.01f, 0.04f, 0.15f, 0.5f, 11 + v));
    s.steps[1].push_back(Burst("StepHard" + std::to_string(v), 0.12f, 0.002f, 0.02f, 0.6f, 0.45f, 23 + v, 180.0f, 0.2f));
    s.steps[2].push_back(Burst("StepWood" + std::to_string(v), 0.18f, 0.003f, 0.05f, 0.25f, 0.5f, 37 + v, 120.0f, 0.4f));
    s.steps[3].push_back(Burst("StepDirt" + std::to_string(v), 0.15f, 0.008f, 0.035f, 0.3f, 0.5f, 41 + v));
  }
  s.jump = Burst("Jump", 0.2f, 0.02f, 0.06f, 0.2f, 0.4f, 51);
  // Landings: grass dull and soft, hard ground a slap, wood a hollow boom, dirt a crunchy thud.
  s.land[0] = Burst("LandGrass", 0.35f, 0.006f, 0.09f, 0.1f, 0.7f, 53, 60.0f, 0.3f);
  s.land[1] = Burst("LandHard", 0.3f, 0.002f, 0.05f, 0.5f, 0.7f, 55, 110.0f, 0.35f);
  s.land[2] = Burst("LandWood", 0.4f, 0.003f, 0.11f, 0.22f, 0.7f, 57, 85.0f, 0.5f);
  s.land[3] = Burst("LandDirt", 0.35f, 0.005f, 0.08f, 0.18f, 0.7f, 59, 65.0f, 0.3f);
  s.engineIdle = EngineLoop();
  return s;
}

}  // namespace scenes::content
