#pragma once
// A wheel's tyre squeal on one road material: a looping clip heard from the
// contact point, whose volume is set every timeSleep seconds (not every
// frame) to slip amount * maxVolume when that is above 0.3, else to 0. With
// the default maxVolume of 0.5 the squeal is heard only at slip amounts
// above 0.6, between 0.3 and 0.5 of full volume; the first update comes in
// the first frame.
//
// When created, an audio source is added to the effect's object with the
// clip, looping, at volume 0, fully 3D, and it starts at once. Without a
// source or a wheel the effect does nothing; without a clip it plays silence.

#include <memory>

#include "engine/core/Object.h"
#include "vehicle/effects/WheelEffectBase.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Pandrel::Vexa::Effect {

class SkidSound : public WheelEffectBase {
 public:
  static constexpr float kDefaultMaxVolume = 0.5f;
  // Half a second between volume updates: a squeal holds for a moment
  // rather than flickering with every bump of the slip.
  static constexpr float kDefaultTimeSleep = 0.5f;
  // Quieter than this is not heard at all.
  static constexpr float kMinAudibleVolume = 0.3f;

  SkidSound() = default;
  // Defined where the types it holds handles to are known.
  SkidSound(const SkidSound& other);

  const std::shared_ptr<engine::AudioClip>& Clip() const { return _clip; }
  void SetClip(std::shared_ptr<engine::AudioClip> clip) { _clip = std::move(clip); }
  float MaxVolume() const { return _maxVolume; }
  void SetMaxVolume(float v) { _maxVolume = v; }
  engine::AudioSource* Source() const { return _audioSource.get(); }

  float timeSleep = kDefaultTimeSleep;  // s between volume updates
  float timerAudio = 0.0f;              // s left to the next update

  void AddAudioSource();
  // The frame's squeal, dt seconds on.
  void UpdateSound(float dt);

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  std::shared_ptr<engine::AudioClip> _clip;
  float _maxVolume = kDefaultMaxVolume;
  engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace Pandrel::Vexa::Effect
