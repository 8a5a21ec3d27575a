#pragma once
// A sound held in memory: 16-bit samples, mono or stereo, at the clip's own
// sample rate.
//
// Clips are shared assets (a scene hands the same footstep to many sources),
// so they live in shared_ptrs; a source or a playing one-shot keeps its clip
// alive. The sound device's copy of the samples is made by the audio system
// the first time a clip is used and dropped once the clip is gone.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Reads a WAV file (any format SDL reads: 8/16/32-bit integer or float
  // PCM, ADPCM...). More than two channels are mixed down to stereo. None,
  // with the reason in the log, when the file cannot be read.
  static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);

  // From samples made in code, in -1..1 (clamped), interleaved left/right
  // when channels is 2. None (and a logged error) for a channel count other
  // than 1 or 2, a non-positive rate or a sample count that does not fill
  // whole frames.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const float> samples, int channels,
                                                int sampleRate);

  // Prefer the factories; this one takes samples already converted.
  AudioClip(std::string name, std::vector<std::int16_t> pcm, int channels, int sampleRate);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return sampleRate_; }
  // Sample frames (one sample per channel each).
  int samples() const { return static_cast<int>(pcm_.size()) / channels_; }
  // Seconds at pitch 1.
  float length() const { return static_cast<float>(samples()) / static_cast<float>(sampleRate_); }
  std::span<const std::int16_t> pcm() const { return pcm_; }

 private:
  std::string name_;
  std::vector<std::int16_t> pcm_;
  int channels_;
  int sampleRate_;
};

}  // namespace engine
