#pragma once
// The cars' own sounds, synthesised: each car's engine loop, the exhaust's
// after-fire pop and the tyres' squeal.
//
// An engine loop is a train of exhaust pulses at the firing rate over a
// strong fundamental, each cylinder a little louder or softer and a little
// early or late in a pattern that repeats every engine cycle (the lumpy
// burble of a big V8, the smoother run of a six), with a breath of intake
// noise. At pitch 1 it fires at `firingHz`; the engine sound pitches it
// between half and one and a half times that with the revs. The loop holds
// a whole number of engine cycles and its noise is made circular, so it
// repeats without a seam.

#include <memory>

namespace engine {
class AudioClip;
}

namespace scenes::content {

// How an engine sounds.
struct EngineVoice {
  int cylinders = 8;        // firings per engine cycle
  int periodSamples = 245;  // samples between firings at pitch 1
  int cycles = 11;          // engine cycles in the loop
  float unevenness = 0.2f;  // spread of the cylinders' loudness, 0..1
  float jitter = 0.05f;     // spread of their timing, share of a firing period
  float bark = 0.35f;       // level of the exhaust pulses over the fundamental
  float hiss = 0.05f;       // intake noise
  unsigned seed = 1;
};

// A big V8 (90 Hz at pitch 1) and a six (110 Hz).
inline constexpr EngineVoice kMuscleVoice{};
inline constexpr EngineVoice kSuvVoice{.cylinders = 6, .periodSamples = 200, .cycles = 18, .unevenness = 0.1f,
                                       .jitter = 0.02f, .bark = 0.28f, .hiss = 0.07f, .seed = 2};

struct CarSounds {
  // Samples a second of the cars' clips: plenty for a few kilohertz of tone.
  static constexpr int kRate = 22050;

  std::shared_ptr<engine::AudioClip> muscleEngine, suvEngine;
  std::shared_ptr<engine::AudioClip> afterFirePop;
  std::shared_ptr<engine::AudioClip> squeal;

  static CarSounds Make();
  static std::shared_ptr<engine::AudioClip> Engine(const EngineVoice& voice, const char* name);
  // The engine's firing rate at pitch 1.
  static float FiringHz(const EngineVoice& voice) { return static_cast<float>(kRate) / static_cast<float>(voice.periodSamples); }
};

}  // namespace scenes::content
