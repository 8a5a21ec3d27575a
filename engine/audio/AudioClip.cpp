/*
 * Turns float samples or a WAV file into the interleaved 16-bit samples a clip holds. Both
 * factories return null after logging when the input cannot be used, and otherwise end in the
 * constructor, which enforces the clip's invariants once more.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

// Forces one or two channels and a positive rate, so samples() and length() never divide by zero.
// Five stereo samples are cut to four.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> pcm, int channels, int sampleRate)
    : name_(std::move(name)), pcm_(std::move(pcm)), channels_(channels == 2 ? 2 : 1), sampleRate_(sampleRate > 0 ? sampleRate : 44100) {
  // A trailing half frame would make the device refuse the whole buffer.
  pcm_.resize(pcm_.size() - pcm_.size() % static_cast<std::size_t>(channels_));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> samples, int channels,
                                                  int sampleRate) {
  if ((channels != 1 && channels != 2) || sampleRate <= 0 || samples.size() % static_cast<std::size_t>(channels) != 0) {
    LogError("audio clip '" + name + "': needs 1 or 2 channels, a positive sample rate and whole frames");
    return nullptr;
  }
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    float s = samples[i];
    if (std::isnan(s)) s = 0.0f;  // a broken generator gives silence, not a click
    s = std::clamp(s, -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends in range: 1 gives 32767, -1 gives -32767 and 0.5 rounds to
    // 16384.
    pcm[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
  }
  return std::make_shared<AudioClip>(std::move(name), std::move(pcm), channels, sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file) {
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &data, &bytes)) {
    LogError("cannot read sound '" + file.string() + "': " + SDL_GetError());
    return nullptr;
  }
  const int outChannels = spec.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt;
  // Source and target rate are the same, so only the sample format and channel count change. The
  // result is negative on failure, 0 when nothing needs converting.
  const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                      static_cast<Uint8>(outChannels), spec.freq);
  if (built < 0) {
    LogError("cannot convert sound '" + file.string() + "': " + SDL_GetError());
    SDL_FreeWAV(data);
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the largest stage: 1000 bytes of 8-bit
  // mono become 2000 at 16 bits.
  std::vector<Uint8> work(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
  std::memcpy(work.data(), data, bytes);
  SDL_FreeWAV(data);
  std::size_t outBytes = bytes;
  if (built > 0) {
    cvt.buf = work.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
      LogError("cannot convert sound '" + file.string() + "': " + SDL_GetError());
      return nullptr;
    }
    // The converted size can differ from the allocated one; only len_cvt bytes are sound.
    outBytes = static_cast<std::size_t>(cvt.len_cvt);
  }
  std::vector<std::int16_t> pcm(outBytes / sizeof(std::int16_t));
  std::memcpy(pcm.data(), work.data(), pcm.size() * sizeof(std::int16_t));
  return std::make_shared<AudioClip>(file.stem().string(), std::move(pcm), outChannels, spec.freq);
}

}  // namespace engine
