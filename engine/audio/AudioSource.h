#pragma once
// A sound emitter on a scene object: one clip with volume, pitch and looping,
// heard in 2D (straight into the ears: music, clicks) or in 3D from the
// object's position with a minimum and maximum distance.
//
// Volume is 0..1 and pitch 0..3. Values outside are clamped, and NaN counts
// as 0: a NaN from a physics formula never reaches the device.
//
// Distance: full volume up to minDistance, then falling as minDistance /
// distance, and no further beyond maxDistance. Doppler: a 3D source with a
// Doppler level is heard higher as it and the listener close in, lower as
// they part, their speeds taken from how far each moved since the last frame.
//
// One-shots play over the source's own clip and over each other, on the
// audio system's voice pool; they take the source's pitch and position, and
// the source's volume times their own scale. Stop(), disabling and destroying
// the source end them too.
//
// The source only records what the game asks of it: the settings, and the
// play, pause, stop and seek requests. Every change goes at once to the audio
// system, which alone talks to the sound device and holds the playback; the
// questions (IsPlaying, time) are answered by the system from the device, so
// what a source says and what is heard cannot drift apart.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource final : public Component {
 public:
  static constexpr float kMaxPitch = 3.0f;
  // In 3D a new source is heard at full volume within 1 m (a sound held in
  // the hand) and stops fading at 500 m, where it is far too quiet to matter.
  static constexpr float kDefaultMinDistance = 1.0f;
  static constexpr float kDefaultMaxDistance = 500.0f;
  // Distances are held below this, so that no infinity reaches the device.
  static constexpr float kMaxDistanceLimit = 1e9f;

  AudioSource() = default;
  // A copy takes the settings and the clip, not the playback.
  AudioSource(const AudioSource& o);
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Stops what was playing.
  void SetClip(std::shared_ptr<AudioClip> clip);

  float volume() const { return volume_; }
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);

  // 0 is 2D, 1 is 3D. OpenAL cannot mix the two: the source is heard in 3D
  // when the blend is above 0.5.
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);
  bool is3D() const { return spatialBlend_ > 0.5f; }
  float minDistance() const { return minDistance_; }
  void SetMinDistance(float metres);
  float maxDistance() const { return maxDistance_; }
  void SetMaxDistance(float metres);
  // How much of the Doppler shift of a 3D source is heard as it and the
  // listener move: 0 none, 1 as in air, up to 5 times that. A new source has
  // none, so that a sound fixed to a car and heard from a camera that trails
  // it does not waver with every lag of the camera.
  static constexpr float kMaxDopplerLevel = 5.0f;
  float dopplerLevel() const { return dopplerLevel_; }
  void SetDopplerLevel(float level);

  // Plays the clip from the start (or from the time set while stopped);
  // playing again restarts it.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // The source's own clip, not its one-shots.
  bool IsPlaying() const;
  bool IsPaused() const;
  // Playback position in the clip, seconds.
  float time() const;
  void SetTime(float seconds);

  // Plays clip once over whatever this source plays, at volume() * scale.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  int oneShotsPlaying() const;

 protected:
  // Meets the audio system as the scene goes live rather than later from
  // inside some other service's callback.
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;

  // What changed since the system last applied this source.
  enum Change : std::uint8_t {
    kClipChanged = 1 << 0,
    kVolumeChanged = 1 << 1,
    kPitchChanged = 1 << 2,
    kLoopChanged = 1 << 3,
    kPlacementChanged = 1 << 4,  // spatial blend or distances
    kEverythingChanged = (1 << 5) - 1,
  };
  // A playback request waiting for the system.
  enum class Request : std::uint8_t { None, Play, Stop, Pause, UnPause, Seek };

  // Records a change (and a request) and has the system apply it at once.
  void Changed(std::uint8_t what, Request request = Request::None);
  // The runtime's audio system; this source registers with it on first use.
  AudioSystem& System();
  void Release();  // leaves the system, which lets the device's source go

  // --- the record: what the game asked for ---------------------------------------
  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float spatialBlend_ = 0.0f;
  float minDistance_ = kDefaultMinDistance;
  float maxDistance_ = kDefaultMaxDistance;
  float dopplerLevel_ = 0.0f;
  bool loop_ = false;
  std::uint8_t changes_ = 0;  // Change bits not yet applied
  Request request_ = Request::None;
  float seekTo_ = 0.0f;  // with Request::Seek, seconds into the clip

  // --- the system's handle ---------------------------------------------------------
  AudioSystem* system_ = nullptr;
  int channel_ = -1;  // this source's place in the system's channels
};

}  // namespace engine
