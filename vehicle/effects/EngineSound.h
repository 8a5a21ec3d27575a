#pragma once
// The engine's sound: one looping clip whose pitch follows the engine speed
// and whose volume follows the throttle, heard from the car in 3D.
//
// When created, an audio source is added to the component's object with the
// clip, looping, at volume 0, fully 3D, and started; the car is the car
// controller on the object or its nearest parent. It stays silent until the
// game starts the engine (StartEngine(true)), and is silent again once it
// is stopped.
//
// Every frame while the engine runs, with k = clamp01(damping * dt):
//   pitch  += (minPitch + (maxPitch - minPitch) * clamp01(rpm / rev limit) - pitch) * k
//   volume += (maxVolume * (throttleOff + (1 - throttleOff) * clamp01(throttle)) - volume) * k
// An engine with no rev limit (0) sits at the minimum pitch, and a pitch the
// tuning would drive below 0 is held at 0.
//
// The source is heard at full volume within minDistance (the audio source's
// own 1 m unless the scene sets more: a car is heard whole from its seats and
// from behind it) and fades with distance beyond.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Pandrel::Vexa::Physics {
class CarController;
}

namespace Pandrel::Vexa::Effect {

class EngineSound : public engine::Component {
 public:
  // --- defaults: half the clip's pitch at rest, one and a half at the limit --------
  static constexpr float kDefaultMinPitch = 0.5f;
  static constexpr float kDefaultMaxPitch = 1.5f;
  static constexpr float kDefaultMaxVolume = 1.0f;
  // A closed throttle still sounds half as loud: the engine runs on.
  static constexpr float kDefaultThrottleOffVolume = 0.5f;
  // Rate per second of both follows: a twentieth of a second to close most
  // of a gap, quick enough to hear each shift.
  static constexpr float kDefaultDamping = 20.0f;
  // The audio source's own: full volume within a metre.
  static constexpr float kDefaultMinDistance = 1.0f;

  EngineSound() = default;
  // Defined where the types it holds handles to are known.
  EngineSound(const EngineSound& other);

  const std::shared_ptr<engine::AudioClip>& Clip() const { return _clip; }
  void SetClip(std::shared_ptr<engine::AudioClip> clip) { _clip = std::move(clip); }
  float MinPitch() const { return _minPitch; }
  void SetMinPitch(float p) { _minPitch = p; }
  float MaxPitch() const { return _maxPitch; }
  void SetMaxPitch(float p) { _maxPitch = p; }
  float MaxVolume() const { return _maxVolume; }
  void SetMaxVolume(float v);  // 0..1
  float ThrottleOffVolume() const { return _throttleOffVolume; }
  void SetThrottleOffVolume(float share);  // 0..1
  float Damping() const { return _damping; }
  void SetDamping(float perSecond);  // at least 0
  // Read when the source is made.
  float MinDistance() const { return _minDistance; }
  void SetMinDistance(float metres) { _minDistance = metres; }

  engine::AudioSource* Source() const { return _audioSource.get(); }
  Physics::CarController* Car() const { return _car.get(); }

  // Engine running: the sound follows the engine only while set.
  bool isStarting = false;

  // Starts (from the clip's beginning) or stops the sound.
  void StartEngine(bool isStart);

  // What pitch and volume head for with the car as it is now.
  float PitchTarget() const;
  float VolumeTarget() const;
  // One frame step of dt seconds.
  void UpdateSound(float dt);

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  std::shared_ptr<engine::AudioClip> _clip;
  float _minPitch = kDefaultMinPitch;
  float _maxPitch = kDefaultMaxPitch;
  float _maxVolume = kDefaultMaxVolume;
  float _throttleOffVolume = kDefaultThrottleOffVolume;
  float _damping = kDefaultDamping;
  float _minDistance = kDefaultMinDistance;
  engine::Ref<engine::AudioSource> _audioSource;
  engine::Ref<Physics::CarController> _car;
};

}  // namespace Pandrel::Vexa::Effect
