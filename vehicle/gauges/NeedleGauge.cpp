/*
 * Moves the needle each frame by a share of the angle left, measuring every target from the rest
 * angle taken at creation.
 */
#include "vehicle/gauges/NeedleGauge.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Maths.h"
#include "engine/core/SceneObject.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::UI {

namespace {

float Wrap(float a) {
  const float w = a - 360.0f * std::floor(a / 360.0f);
  // For a tiny negative angle, rounding can give exactly 360, which lies outside the range.
  return w >= 360.0f ? 0.0f : w;
}

}  // namespace

void NeedleGauge::OnCreate() {
  if (const engine::RectTransform* n = _needle.get()) _initialNeedleAngle = Wrap(n->rotation());
}

void NeedleGauge::OnFrame() { UpdateNeedle(engine::Time::delta()); }

float NeedleGauge::TargetAngle(const Physics::CarController& car) const {
  const float t = engine::Clamp01(Fraction(car));
  // May be negative: rest 225 at full scale gives -45, which StepAngle wraps.
  return _initialNeedleAngle - t * _angleRange;
}

float NeedleGauge::StepAngle(float current, float target, float share) {
  float d = Wrap(target - current);
  // From 10 to 350 the wrapped gap of 340 becomes -20, so the needle crosses zero.
  if (d > 180.0f) d -= 360.0f;
  return Wrap(current + d * engine::Clamp01(share));
}

void NeedleGauge::UpdateNeedle(float dt) {
  const Physics::CarController* car = _targetCar.get();
  engine::RectTransform* needle = _needle.get();
  if (!car || !needle) return;
  needle->SetRotation(StepAngle(Wrap(needle->rotation()), TargetAngle(*car), _damping * dt));
}

}  // namespace Pandrel::Vexa::UI
