#pragma once
// Flames from the exhaust: a short burst of the particles on this object
// (and a pop from its audio source, when it has one) whenever the car's
// engine raises its after-fire event.
//
// When created, the particles are stopped and the component listens to the
// engine of the car controller on its object or nearest parent. An event
// while a burst plays is swallowed: the engine may raise it once per
// drivetrain sub-step, and one burst stands for all of them. A burst lasts a
// uniform random 0.05 to 0.1 s by default; every frame a burst whose time is
// up stops.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace engine {
class AudioSource;
class ParticleEmitter;
}  // namespace engine

namespace Pandrel::Vexa::Physics {
class CarController;
}

namespace Pandrel::Vexa::Effect {

class AfterFire : public engine::Component {
 public:
  // A single bang of unburnt mixture: a twentieth to a tenth of a second.
  static constexpr float kDefaultMinDuration = 0.05f;
  static constexpr float kDefaultMaxDuration = 0.1f;

  static constexpr std::uint64_t kRandomSeed = 0xAF7E2F12Eull;

  AfterFire() = default;
  // Defined where the types it holds handles to are known.
  AfterFire(const AfterFire& other);

  float MinDuration() const { return _minDuration; }
  void SetMinDuration(float seconds);  // at least 0
  float MaxDuration() const { return _maxDuration; }
  void SetMaxDuration(float seconds);  // at least 0

  engine::ParticleEmitter* Particle() const { return _particle.get(); }
  Physics::CarController* Car() const { return _car.get(); }
  // When the running burst stops, game seconds.
  float EndTime() const { return _endTime; }

  // The engine's after-fire event.
  void OnAfterFire();
  // The frame's check of the burst's end at game time `now`.
  void UpdateBurst(float now);

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  float _minDuration = kDefaultMinDuration;
  float _maxDuration = kDefaultMaxDuration;
  engine::Ref<engine::ParticleEmitter> _particle;
  engine::Ref<engine::AudioSource> _pop;
  engine::Ref<Physics::CarController> _car;
  float _endTime = 0.0f;
  // Burst lengths draw from their own sequence, so that how often the
  // exhaust popped never shifts the numbers that game rules draw.
  engine::Random _random{kRandomSeed};
};

}  // namespace Pandrel::Vexa::Effect
