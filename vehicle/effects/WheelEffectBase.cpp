/*
 * Turns the wheel's readings into a slip amount and holds the effect at the contact point; both
 * start from the wheel handle filled in at creation.
 */
#include "vehicle/effects/WheelEffectBase.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Maths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::Effect {

WheelEffectBase::WheelEffectBase(const WheelEffectBase& other) = default;

void WheelEffectBase::OnCreate() { _wheel = GetComponentInParent<Physics::Wheel>(); }

void WheelEffectBase::OnFrame() { MoveToContactPosition(); }

float WheelEffectBase::SlipAmountFor(float slipRatio, float slipAngle, float load) const {
  // The length drops the signs, so spinning and locking count alike. With the defaults, a slip
  // angle of 0.6 rad alone gives 0.684 * 0.5 = 0.342, hence a = 0.71.
  const float m = glm::length(glm::vec2(slipRatio * _slipRatioInfluence, std::tan(slipAngle) * _slipAngleInfluence));
  // Equal limits would divide by zero, so they give 0.
  const float a = _minSlip == _maxSlip ? 0.0f : engine::Clamp01((m - _minSlip) / (_maxSlip - _minSlip));
  // A standard load of 0 is full at any load at all (the limit of the share).
  const float b = _standardLoad > 0.0f ? engine::Clamp01(load / _standardLoad) : (load > 0.0f ? 1.0f : 0.0f);
  return a * b;
}

float WheelEffectBase::SlipAmount() const {
  const Physics::Wheel* w = _wheel.get();
  if (!w || _suppression || !w->Grounded()) return 0.0f;
  return SlipAmountFor(w->SlipRatio(), w->SlipAngle(), w->Load());
}

void WheelEffectBase::MoveToContactPosition() {
  const Physics::Wheel* w = _wheel.get();
  if (w && w->Grounded()) transform().SetPosition(w->ContactPosition());
}

}  // namespace Pandrel::Vexa::Effect
