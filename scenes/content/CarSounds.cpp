#include "scenes/content/CarSounds.h"

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"

namespace scenes::content {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Noise for a loop of n samples, low-passed round the loop so that its end
// runs on into its start: the filter goes round twice and keeps the second.
std::vector<float> CircularNoise(std::size_t n, float cutoff, engine::Random& rng) {
  std::vector<float> white(n), out(n);
  for (float& v : white) v = rng.Range(-1.0f, 1.0f);
  float lp = 0.0f;
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < n; ++i) {
      lp += cutoff * (white[i] - lp);
      if (pass == 1) out[i] = lp;
    }
  return out;
}

void Normalise(std::vector<float>& s, float peak) {
  float hi = 0.0f;
  for (float v : s) hi = std::max(hi, std::abs(v));
  if (hi > 0.0f)
    for (float& v : s) v *= peak / hi;
}

}  // namespace

std::shared_ptr<engine::AudioClip> CarSounds::Engine(const EngineVoice& voice, const char* name) {
  const int period = voice.periodSamples;
  const int firings = voice.cylinders * voice.cycles;
  const std::size_t n = static_cast<std::size_t>(period) * static_cast<std::size_t>(firings);
  engine::Random rng(voice.seed);

  // Each cylinder's loudness and timing, the same every engine cycle.
  std::vector<float> level(static_cast<std::size_t>(voice.cylinders)), offset(level.size());
  for (std::size_t c = 0; c < level.size(); ++c) {
    level[c] = 1.0f + voice.unevenness * rng.Range(-1.0f, 1.0f);
    offset[c] = voice.jitter * rng.Range(-1.0f, 1.0f) * static_cast<float>(period);
  }

  std::vector<float> s(n, 0.0f);
  // The fundamental and a second harmonic carry the note the ear follows.
  for (std::size_t i = 0; i < n; ++i) {
    const double ph = kTwoPi * static_cast<double>(i) / period;
    s[i] = static_cast<float>(0.55 * std::sin(ph) + 0.18 * std::sin(2.0 * ph + 0.6));
  }
  // The exhaust pulses: a sharp rise and a ringing fall, wrapped round the loop.
  const float ring = 2.7f / static_cast<float>(period);  // resonance, cycles per sample
  const float decay = 0.22f * static_cast<float>(period);
  for (int f = 0; f < firings; ++f) {
    const std::size_t c = static_cast<std::size_t>(f % voice.cylinders);
    const float start = static_cast<float>(f * period) + offset[c];
    for (int k = 0; k < period; ++k) {
      const float t = static_cast<float>(k);
      const float env = (1.0f - std::exp(-t / 3.0f)) * std::exp(-t / decay);
      const float v = voice.bark * level[c] * env * std::sin(static_cast<float>(kTwoPi) * ring * t);
      const long at = std::lround(start) + k;
      const long wrapped = ((at % static_cast<long>(n)) + static_cast<long>(n)) % static_cast<long>(n);
      s[static_cast<std::size_t>(wrapped)] += v;
    }
  }
  const std::vector<float> noise = CircularNoise(n, 0.25f, rng);
  for (std::size_t i = 0; i < n; ++i) s[i] += voice.hiss * 3.0f * noise[i];
  Normalise(s, 0.8f);
  return engine::AudioClip::FromSamples(name, s, 1, kRate);
}

CarSounds CarSounds::Make() {
  CarSounds out;
  out.muscleEngine = Engine(kMuscleVoice, "EngineMuscle");
  out.suvEngine = Engine(kSuvVoice, "EngineSuv");

  engine::Random rng(31);
  {
    // A bang in the tail pipe: a burst of dull noise over a falling thump.
    const std::size_t n = static_cast<std::size_t>(0.16f * kRate);
    std::vector<float> s(n);
    float lp = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / kRate;
      const float env = std::min(t / 0.002f, 1.0f) * std::exp(-t / 0.03f);
      lp += 0.3f * (rng.Range(-1.0f, 1.0f) - lp);
      const float hz = 90.0f - 50.0f * std::min(t / 0.1f, 1.0f);
      s[i] = env * (2.2f * lp + 0.6f * std::sin(static_cast<float>(kTwoPi) * hz * t));
    }
    Normalise(s, 0.9f);
    out.afterFirePop = engine::AudioClip::FromSamples("AfterFirePop", s, 1, kRate);
  }
  {
    // A tyre's squeal: a wavering high note with its overtones and a hiss of
    // scrubbing rubber. Half a second, 550 cycles of the note and three of
    // its waver, so the loop closes on itself.
    const float seconds = 0.5f, hz = 1100.0f, waverHz = 6.0f, waverDepth = 25.0f;
    const std::size_t n = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> s(n);
    const std::vector<float> scrub = CircularNoise(n, 0.6f, rng);
    for (std::size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double ph = kTwoPi * hz * t + waverDepth / waverHz * std::sin(kTwoPi * waverHz * t);
      s[i] = static_cast<float>(0.6 * std::sin(ph) + 0.25 * std::sin(2.0 * ph) + 0.1 * std::sin(3.0 * ph)) +
             0.25f * scrub[i];
    }
    Normalise(s, 0.7f);
    out.squeal = engine::AudioClip::FromSamples("TyreSqueal", s, 1, kRate);
  }
  return out;
}

}  // namespace scenes::content
