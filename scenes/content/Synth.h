#pragma once
// A small sound-synthesis kit for the game's effects and music, all made in
// code: a mono buffer at a fixed rate that sounds are mixed into at a time,
// and the pieces real sounds are built from.
//
//   * Impact: a struck body rings at a few inharmonic modes that die away,
//     each at its own rate (metal rings long and high, wood short and low).
//     A sum of decaying sines is the textbook model of it.
//   * Noise through a two-pole band or low-pass (the biquad of the audio EQ
//     cookbook), under an envelope: rustle, whoosh, footfall, the crack of a
//     latch.
//   * Stick-slip friction: a train of tiny impulses at a wandering rate,
//     each ringing a few resonances: a hinge's creak.
//   * A plucked string (Karplus-Strong): a burst of noise recirculated
//     through a delay one period long and a gentle low-pass, which decays the
//     way a guitar string does.
//   * Soft oscillators for pads and bass.
//
// Noise comes from the engine's seedable random source, so every build
// makes the same sounds.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
class AudioClip;
}

namespace scenes::content::synth {

// One mode of a struck body: frequency, seconds to fall by 60 dB, level.
struct Mode {
  float hz;
  float t60;
  float level;
};

// A two-pole filter (biquad), coefficients per the audio EQ cookbook.
class Biquad {
 public:
  static Biquad LowPass(float hz, float q, int rate);
  static Biquad HighPass(float hz, float q, int rate);
  static Biquad BandPass(float hz, float q, int rate);  // 0 dB at the peak
  float Step(float x);
  // Takes another filter's coefficients and keeps its own state, so a sweep
  // glides instead of clicking.
  void TakeCoefficients(const Biquad& other);

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class Buffer {
 public:
  Buffer(float seconds, int rate);

  int rate() const { return rate_; }
  float seconds() const { return static_cast<float>(s_.size()) / static_cast<float>(rate_); }
  std::vector<float>& samples() { return s_; }
  const std::vector<float>& samples() const { return s_; }

  // Adds v at second t (ignored outside the buffer).
  void Add(float t, float v);

  // A struck body at `at`: its modes, excited by a click of `click` seconds
  // (a sharper strike for a smaller value).
  void Impact(float at, const std::vector<Mode>& modes, float level, float click = 0.001f);
  // Noise through a band-pass at `hz` (Q q), rising over attack and falling
  // by 60 dB over decay. hzEnd sweeps the band to another centre meanwhile
  // (0: no sweep).
  void NoiseBand(float at, float attack, float decay, float hz, float q, float level, engine::Random& rng,
                 float hzEnd = 0.0f);
  // Noise through a low-pass at `hz`, same envelope.
  void NoiseLow(float at, float attack, float decay, float hz, float level, engine::Random& rng);
  // A sine that glides from hz to hzEnd, under the same envelope: a thump.
  void Thump(float at, float attack, float decay, float hz, float hzEnd, float level);
  // A creak of `length` seconds: impulses at a rate wandering between
  // rateLo and rateHi (per second), each ringing the given resonances.
  void Creak(float at, float length, float rateLo, float rateHi, const std::vector<Mode>& body, float level,
             engine::Random& rng);
  // A plucked string at hz, ringing for `ring` seconds (fading by 60 dB);
  // brightness 0..1 sets how much of the pick's noise survives.
  void Pluck(float at, float hz, float ring, float level, float brightness, engine::Random& rng);
  // A soft tone: a sine with a little of its second and third harmonics,
  // slow attack and release, vibrato-free. For pads and the bass.
  void Tone(float at, float length, float hz, float level, float attack, float release, float warmth = 0.3f);

  // Low-passes the whole buffer (the warmth of a small speaker).
  void LowPassAll(float hz);
  // Mixes the part past `loopEnd` seconds back onto the start and cuts
  // there, so the buffer loops without a seam (a ringing note carries over).
  void WrapTail(float loopEnd);
  // Scales so the loudest sample is at `peak`.
  void Normalise(float peak);

  std::shared_ptr<engine::AudioClip> Clip(const std::string& name) const;

 private:
  int Index(float t) const { return static_cast<int>(t * static_cast<float>(rate_) + 0.5f); }

  std::vector<float> s_;
  int rate_;
};

// Equal-tempered pitch: MIDI note number to hertz (69 is A 440).
float Note(float midi);

}  // namespace scenes::content::synth
