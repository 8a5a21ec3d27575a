/*
 * Drives the particle emitter's rate from the slip amount, with the rate read at creation as the
 * full value.
 */
#include "vehicle/effects/WheelSmoke.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEmitter.h"

namespace Pandrel::Vexa::Effect {

WheelSmoke::WheelSmoke(const WheelSmoke& other) = default;

void WheelSmoke::OnCreate() {
  WheelEffectBase::OnCreate();
  _particle = GetComponent<engine::ParticleEmitter>();
  // Read before the rate is zeroed below; the other order would store 0 and leave the smoke off
  // for good.
  if (const engine::ParticleEmitter* p = _particle.get()) _defaultRateOverTimeConstant = p->emissionRate();
  SetRateOverTimeConstant(0.0f);
}

void WheelSmoke::SetRateOverTimeConstant(float constant) {
  if (engine::ParticleEmitter* p = _particle.get()) p->SetEmissionRate(constant);
}

void WheelSmoke::OnFrame() { UpdateSmoke(); }

void WheelSmoke::UpdateSmoke() {
  MoveToContactPosition();
  SetRateOverTimeConstant(_defaultRateOverTimeConstant * SlipAmount());
}

}  // namespace Pandrel::Vexa::Effect
