#pragma once
// The sound service: one OpenAL Soft device and context per runtime.
//
// Three ways to run:
//   * Device:   the machine's sound output (the game);
//   * Loopback: no output at all; Render() mixes into memory, so tests can
//               measure what was played (frequency, loudness, panning);
//   * Silent:   no device could be opened. The game goes on without sound:
//               every call still works and sources still play "in silence"
//               for their clip's length, so code that waits for a sound to
//               end behaves as with a sound card. Said once in the log.
//
// World axes are x right, y up, z forward; OpenAL's forward is -z, so every
// position and direction handed to OpenAL has its z negated.
//
// One-shots (AudioSource::PlayOneShot, PlayAtPoint) play on a pool of voices
// made when the device opens, so overlapping effects cost no allocation; when
// every voice is busy the oldest one is taken over.
//
// Sources record what the game asks (AudioSource); this system holds the
// device side of each one, a channel: its OpenAL source and its playback.
// A change to a source is applied here at once (Apply), the questions about
// its playback are answered here from the device, and nothing else calls
// OpenAL. Positions of 3D sources and of the listener follow their objects in
// Draw(), after the cameras have moved for the frame.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Runtime.h"

// OpenAL's own names for its handles, so that this header needs no OpenAL.
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

class AudioClip;
class AudioSource;
class AudioListener;

enum class AudioOutput { Device, Loopback, Silent };

struct AudioSettings {
  AudioOutput output = AudioOutput::Device;
  std::string deviceName;  // Device: empty picks the system's default
  int sampleRate = 44100;  // Loopback: frames per second that Render() produces
  // One-shot voices shared by every source: footsteps, impacts and clicks
  // overlap by the dozen at most, and a device has 256 sources in all.
  int voices = 32;
};

class AudioSystem final : public Service {
 public:
  static constexpr ServiceOrder kServiceOrder = ServiceOrder::Audio;
  explicit AudioSystem(AudioSettings settings = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The current runtime's audio, added with the default settings (the
  // machine's device, else silent) when it has none.
  static AudioSystem& Get();
  static AudioSystem& Get(Runtime& runtime);

  // What is in use; Silent when the output asked for could not be opened.
  AudioOutput output() const { return output_; }
  bool silent() const { return output_ == AudioOutput::Silent; }
  int sampleRate() const { return sampleRate_; }

  // Scales everything heard, 0..1 (NaN and negatives read as 0).
  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);

  // Plays a clip once, in 3D, at a world position, on a voice of its own.
  void PlayAtPoint(std::shared_ptr<AudioClip> clip, const glm::vec3& position, float volume = 1.0f);

  // Loopback: mixes the next out.size() / 2 stereo frames (interleaved
  // left, right, in -1..1) and hands them over. Sound time advances only
  // here, never with the game clock. Anything else fills out with zeros.
  void Render(std::span<float> out);

  // One-shot voices playing now (for tests and the debug overlay).
  int voicesPlaying() const;

  // Plays silent sources on by the frame time, and lets finished one-shots go.
  void BeginFrame() override;
  // The ears and the 3D sources follow their objects.
  void Draw() override;

 private:
  friend class AudioSource;
  friend class AudioListener;

  enum class PlayState : unsigned char { Stopped, Playing, Paused };

  // The device side of one source.
  struct Channel {
    AudioSource* source = nullptr;
    unsigned id = 0;  // OpenAL source; 0 when silent (no device, or out of sources)
    // Without an OpenAL source, the playback itself; with one, OpenAL's own
    // state is the truth and this is what it was last asked.
    PlayState state = PlayState::Stopped;
    float silentTime = 0.0f;  // without an OpenAL source: seconds into the clip
    float cueAt = 0.0f;       // where the next Play begins (a time set while stopped)
    // Where OpenAL was last told the source is, so an unmoved one is skipped.
    bool placed3D = false;
    std::uint32_t placedVersion = 0;
    // For the Doppler shift: where the source was last frame (while it has a
    // level), and the velocity OpenAL was last given, which its one-shots take.
    bool tracked = false;
    glm::vec3 lastPosition{0.0f};
    glm::vec3 velocity{0.0f};
  };

  struct Voice {
    unsigned id = 0;                // OpenAL source; 0 when silent
    AudioSource* owner = nullptr;   // none for PlayAtPoint
    std::shared_ptr<AudioClip> clip;
    float scale = 1.0f;             // the one-shot's volume scale
    float remaining = 0.0f;         // silent: seconds of sound left
    std::uint64_t started = 0;      // order of starting, for taking over the oldest
    glm::vec3 position{0.0f};       // PlayAtPoint
  };
  struct Buffer {
    std::weak_ptr<AudioClip> clip;
    unsigned id = 0;
  };

  bool OpenDevice(const AudioSettings& settings);
  void CloseDevice();
  void MakeCurrent() const;

  unsigned NewSource();
  void DeleteSource(unsigned id);
  unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);

  // --- for sources: the one way their record reaches the device ---------------------
  // A channel for s; everything of s is applied with its next Apply.
  void Register(AudioSource& s);
  void Unregister(AudioSource& s);
  // Hands what s recorded as changed, and its request, to its channel and
  // its one-shots, and clears them.
  void Apply(AudioSource& s);
  void PlayOneShot(AudioSource& s, std::shared_ptr<AudioClip> clip, float scale);
  bool IsPlaying(const AudioSource& s) const;
  bool IsPaused(const AudioSource& s) const;
  float TimeOf(const AudioSource& s) const;
  int VoicesOf(const AudioSource& s) const;

  // --- channels ----------------------------------------------------------------------
  Channel& ChannelOf(const AudioSource& s);
  const Channel& ChannelOf(const AudioSource& s) const;
  PlayState StateOf(const Channel& c) const;
  void BindClip(Channel& c);
  void Place(Channel& c, bool force);  // 2D, or 3D at the object's position
  // The velocity that gives a source its Doppler shift, from how far it and
  // the listener moved in dt seconds.
  void Move(Channel& c, const glm::vec3& listenerVelocity, float dt);
  void Play(Channel& c);
  void Pause(Channel& c);
  void UnPause(Channel& c);
  void Stop(Channel& c);
  void Seek(Channel& c, float seconds);
  void AdvanceSilent(Channel& c, float seconds);

  // --- listeners and voices ------------------------------------------------------------
  void AddListener(AudioListener& l);
  void RemoveListener(AudioListener& l);
  Voice* TakeVoice();
  void StartVoice(Voice& v, AudioSource* owner, std::shared_ptr<AudioClip> clip, float scale, const glm::vec3& position);
  void ApplyVoice(Voice& v) const;  // gain, pitch and where it is heard from
  void ReleaseVoice(Voice& v);
  bool VoicePlaying(const Voice& v) const;
  void StopVoicesOf(const AudioSource& s);

  AudioOutput output_ = AudioOutput::Silent;
  int sampleRate_ = 0;
  ALCdevice_struct* device_ = nullptr;
  ALCcontext_struct* context_ = nullptr;
  void (*render_)(ALCdevice_struct*, void*, int) = nullptr;  // alcRenderSamplesSOFT
  float masterVolume_ = 1.0f;

  std::vector<Channel> channels_;
  std::vector<AudioListener*> listeners_;  // the last one enabled is the ears
  // The ears' last position, for their velocity; a change of ears starts afresh.
  const AudioListener* movedListener_ = nullptr;
  glm::vec3 listenerLast_{0.0f};
  std::vector<Voice> voices_;
  std::uint64_t voiceSerial_ = 0;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
};

}  // namespace engine
