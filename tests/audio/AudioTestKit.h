#pragma once
// Helpers for the sound tests: clips made in code, and measurements of what
// the loopback device mixed.

#include <cmath>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::audiotest {

inline constexpr int kRate = 44100;
inline constexpr double kTwoPi = 6.283185307179586;

// No sound card here: keep OpenAL from probing for one (and complaining).
inline void QuietBackends() { setenv("ALSOFT_DRIVERS", "null", 0); }

inline std::shared_ptr<AudioClip> Sine(float hz, float seconds, float amplitude = 0.25f, int rate = kRate) {
  std::vector<float> s(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = amplitude * static_cast<float>(std::sin(kTwoPi * hz * static_cast<double>(i) / rate));
  return AudioClip::FromSamples("sine", s, 1, rate);
}

// Interleaved stereo frames, split.
struct Stereo {
  std::vector<float> left, right;
  explicit Stereo(std::span<const float> interleaved) {
    for (std::size_t i = 0; i + 1 < interleaved.size(); i += 2) {
      left.push_back(interleaved[i]);
      right.push_back(interleaved[i + 1]);
    }
  }
};

inline float Rms(std::span<const float> s) {
  if (s.empty()) return 0.0f;
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Frequency from the rising zero crossings; good for one clean tone.
inline float ZeroCrossingHz(std::span<const float> s, int rate = kRate) {
  int first = -1, last = -1, count = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
      if (first < 0) first = static_cast<int>(i);
      last = static_cast<int>(i);
      ++count;
    }
  }
  if (count < 2) return 0.0f;
  return static_cast<float>(count - 1) * static_cast<float>(rate) / static_cast<float>(last - first);
}

// Amplitude of one frequency in the signal (Goertzel), on the scale of the
// tone's own amplitude: a pure tone of amplitude a reads about a.
inline float ToneAmplitude(std::span<const float> s, float hz, int rate = kRate) {
  const double w = kTwoPi * hz / rate, c = 2.0 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (float v : s) {
    const double s0 = v + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
  return static_cast<float>(2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(s.size()));
}

}  // namespace engine::audiotest
