#pragma once
// A needle gauge: a needle on the canvas that sweeps clockwise from its rest
// angle by the share of full scale the car's reading has reached.
//
// When created, the needle's angle is its rest position. Every frame, with a
// target car and a needle:
//   1. t = the reading's share of full scale, limited to 0..1 (the gauge's own
//      Fraction; 0 for an empty scale);
//   2. target = rest angle - t * angleRange (clockwise on screen);
//   3. the needle steps toward the target by the share damping * frame time
//      (limited to 1), the shorter way round; angles are read in [0, 360).
// With damping 50 the needle covers 5/6 of the gap per frame at 60 frames a
// second, and reaches the target in one frame at 0.02 s or longer.

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "vehicle/gauges/GaugeBase.h"

namespace Pandrel::Vexa::UI {

class NeedleGauge : public GaugeBase {
 public:
  // A three-quarter dial, as most car clocks have.
  static constexpr float kDefaultAngleRange = 270.0f;
  static constexpr float kDefaultDamping = 50.0f;  // per second

  NeedleGauge() = default;

  engine::RectTransform* Needle() const { return _needle.get(); }
  void SetNeedle(engine::RectTransform* needle) { _needle = needle; }
  float AngleRange() const { return _angleRange; }
  void SetAngleRange(float degrees) { _angleRange = degrees; }
  float Damping() const { return _damping; }
  void SetDamping(float perSecond) { _damping = perSecond; }
  float InitialNeedleAngle() const { return _initialNeedleAngle; }

  // The reading's share of full scale, not yet limited.
  virtual float Fraction(const Physics::CarController& car) const = 0;
  // The angle the needle heads for with the car's present reading.
  float TargetAngle(const Physics::CarController& car) const;
  // One frame step of dt seconds.
  void UpdateNeedle(float dt);

  // From current toward target by share, the shorter way, in [0, 360).
  static float StepAngle(float current, float target, float share);

 protected:
  void OnCreate() override;
  void OnFrame() override;

  engine::Ref<engine::RectTransform> _needle;
  float _angleRange = kDefaultAngleRange;
  float _damping = kDefaultDamping;
  float _initialNeedleAngle = 0.0f;
};

}  // namespace Pandrel::Vexa::UI
