/*
 * Eases the pitch and volume of a looping source toward targets worked out from the car's revs and
 * throttle. Creation makes the source and finds the car, and StartEngine sets the flag that lets
 * UpdateSound move the sound each frame. The source's own pitch and volume are the smoothing
 * state, so each step starts from what they hold.
 */
#include "vehicle/effects/EngineSound.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Maths.h"
#include "engine/core/SceneObject.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::Effect {

EngineSound::EngineSound(const EngineSound& other) = default;

void EngineSound::SetMaxVolume(float v) { _maxVolume = engine::Clamp01(v); }
void EngineSound::SetThrottleOffVolume(float share) { _throttleOffVolume = engine::Clamp01(share); }
void EngineSound::SetDamping(float perSecond) { _damping = std::max(perSecond, 0.0f); }

void EngineSound::OnCreate() {
  engine::AudioSource& source = sceneObject().AddComponent<engine::AudioSource>();
  // Handed over once: a later SetClip changes the field but not this source.
  source.SetClip(_clip);
  source.SetLoop(true);
  source.SetVolume(0.0f);
  source.SetSpatialBlend(1.0f);
  source.SetMinDistance(_minDistance);
  source.Play();
  _audioSource = &source;
  _car = GetComponentInParent<Physics::CarController>();
}

void EngineSound::StartEngine(bool isStart) {
  isStarting = isStart;
  engine::AudioSource* source = _audioSource.get();
  if (!source) return;
  if (isStart) {
    source->Play();
  } else {
    source->Stop();
    // The next start therefore fades in from silence, while the pitch resumes from where it was
    // left.
    source->SetVolume(0.0f);
  }
}

float EngineSound::PitchTarget() const {
  const Physics::CarController* car = _car.get();
  if (!car) return std::max(_minPitch, 0.0f);
  const float limit = car->Engine().RevLimitRPM();
  // No rev limit, no scale to place the revs on: the engine sounds at rest.
  const float share = limit != 0.0f ? engine::Clamp01(car->Engine().RPM() / limit) : 0.0f;
  // With the default pitches, 3000 rpm against a limit of 6000 gives share 0.5 and a target of 1.
  return std::max(_minPitch + (_maxPitch - _minPitch) * share, 0.0f);
}

float EngineSound::VolumeTarget() const {
  const Physics::CarController* car = _car.get();
  const float throttle = car ? engine::Clamp01(car->ThrottleInput()) : 0.0f;
  // With the defaults, half throttle gives 0.5 + 0.5 * 0.5 = 0.75.
  return _maxVolume * (_throttleOffVolume + (1.0f - _throttleOffVolume) * throttle);
}

void EngineSound::OnFrame() { UpdateSound(engine::Time::delta()); }

void EngineSound::UpdateSound(float dt) {
  engine::AudioSource* source = _audioSource.get();
  if (!source || !_car || !isStarting) return;
  // At damping 20 a 0.02 s frame closes 0.4 of the gap; a 0.1 s frame would give 2, and the clamp
  // makes it land on the target instead of overshooting.
  const float k = engine::Clamp01(_damping * dt);
  const float pitch = source->pitch();
  source->SetPitch(pitch + (PitchTarget() - pitch) * k);
  const float volume = source->volume();
  source->SetVolume(volume + (VolumeTarget() - volume) * k);
}

}  // namespace Pandrel::Vexa::Effect
