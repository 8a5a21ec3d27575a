/*
 * Shows a short particle burst with a pop when the car's engine raises its after-fire event.
 * Creation subscribes to the event, the handler starts the burst and draws its end time, and the
 * frame update stops it once that time is reached.
 */
#include "vehicle/effects/AfterFire.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEmitter.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::Effect {

AfterFire::AfterFire(const AfterFire& other) = default;

void AfterFire::SetMinDuration(float seconds) { _minDuration = std::max(seconds, 0.0f); }
void AfterFire::SetMaxDuration(float seconds) { _maxDuration = std::max(seconds, 0.0f); }

void AfterFire::OnCreate() {
  _particle = GetComponent<engine::ParticleEmitter>();
  _pop = GetComponent<engine::AudioSource>();
  if (engine::ParticleEmitter* p = _particle.get()) p->Stop();
  _car = GetComponentInParent<Physics::CarController>();
  if (Physics::CarController* car = _car.get()) car->Engine().OnAfterFire().Add(*this, [this] { OnAfterFire(); });
}

void AfterFire::OnAfterFire() {
  engine::ParticleEmitter* p = _particle.get();
  // An event during a running burst is dropped, so it neither extends the end time nor repeats the
  // sound.
  if (!p || p->isPlaying()) return;
  p->Play();
  _endTime = engine::Time::time() + _random.Range(_minDuration, _maxDuration);
  // The sound is optional: without a source or clip the burst still plays.
  if (engine::AudioSource* pop = _pop.get(); pop && pop->clip()) pop->PlayOneShot(pop->clip());
}

void AfterFire::OnFrame() { UpdateBurst(engine::Time::time()); }

void AfterFire::UpdateBurst(float now) {
  engine::ParticleEmitter* p = _particle.get();
  if (!_car || !p || !p->isPlaying()) return;
  if (now >= _endTime) p->Stop();
}

}  // namespace Pandrel::Vexa::Effect
