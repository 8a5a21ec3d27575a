#pragma once
// A sound emitter on a scene object: one clip with volume, pitch and looping,
// heard in 2D (straight into the ears: music, clicks) or in 3D from the
// object's position with a minimum and maximum distance.
//
// Volume is 0..1 and pitch 0..3. Values outside are clamped, and NaN counts
// as 0: a NaN from a physics formula never reaches the device.
//
// Distance: full volume up to minDistance, then falling as minDistance /
// distance, and no further beyond maxDistance.
//
// One-shots play over the source's own clip and over each other, on the
// audio system's voice pool; they take the source's pitch and position, and
// the source's volume times their own scale. Stop(), disabling and destroying
// the source end them too.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource final : public Component {
 public:
  static constexpr float kMaxPitch = 3.0f;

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
  enum class State : unsigned char { Stopped, Playing, Paused };

  AudioSystem* System();
  void Release();            // gives the OpenAL source back
  void ApplySettings();      // everything but the position
  void ApplyPlacement(bool force);  // 2D, or 3D at the object's position
  void AdvanceSilent(float seconds);

  AudioSystem* system_ = nullptr;
  unsigned id_ = 0;  // OpenAL source; 0 when silent or not yet needed
  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float spatialBlend_ = 0.0f;
  float minDistance_ = 1.0f;
  float maxDistance_ = 500.0f;
  bool loop_ = false;
  bool placed3D_ = false;
  std::uint32_t placedVersion_ = 0;
  // What the game asked for; with a device, OpenAL's state is the truth.
  State state_ = State::Stopped;
  float silentTime_ = 0.0f;
  float startAt_ = 0.0f;  // SetTime while stopped: where Play begins
};

}  // namespace engine
