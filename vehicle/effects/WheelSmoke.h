#pragma once
// A wheel's tyre smoke on one road material: the particle system on the
// effect's object emits at its authored rate times the slip amount, from the
// contact point. When created it notes that authored rate and starts at 0.

#include "engine/core/Object.h"
#include "vehicle/effects/WheelEffectBase.h"

namespace engine {
class ParticleEmitter;
}

namespace Pandrel::Vexa::Effect {

class WheelSmoke : public WheelEffectBase {
 public:
  WheelSmoke() = default;
  // Defined where the types it holds handles to are known.
  WheelSmoke(const WheelSmoke& other);

  engine::ParticleEmitter* Particle() const { return _particle.get(); }
  // The emission rate the particle system had at creation, particles per second.
  float DefaultRateOverTimeConstant() const { return _defaultRateOverTimeConstant; }
  void SetRateOverTimeConstant(float constant);

  // The frame's smoke.
  void UpdateSmoke();

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  engine::Ref<engine::ParticleEmitter> _particle;
  float _defaultRateOverTimeConstant = 0.0f;
};

}  // namespace Pandrel::Vexa::Effect
