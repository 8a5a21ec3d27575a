#pragma once
// The base of a wheel's sliding effects (skid mark, squeal, smoke): one slip
// amount in 0..1 from the wheel's slip ratio, slip angle and load, and the
// effect's object kept on the wheel's contact point.
//
// Slip amount (0 without a wheel, while suppressed, or off the ground):
//   m = |(slipRatio * slipRatioInfluence, tan(slipAngle) * slipAngleInfluence)|
//   a = clamp01((m - minSlip) / (maxSlip - minSlip)), 0 for an empty range
//   b = clamp01(load / standardLoad)
//   slip amount = a * b
// A wheel sliding at slip ratio 0.3 under 2500 N: m 0.3, a 0.5, b 0.5, 0.25.
//
// The wheel is the one on the effect's object or its nearest parent, found
// at creation; each frame the effect follows the contact point while the
// wheel is grounded and stays where it was while it is not. The manager of
// the effect's kind suppresses the instances of the road materials that are
// not under the wheel.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Pandrel::Vexa::Physics {
class Wheel;
}

namespace Pandrel::Vexa::Effect {

class WheelEffectBase : public engine::Component {
 public:
  // --- defaults: marks begin at a weighted slip of 0.2 and are full at 0.4 -------------
  static constexpr float kDefaultSlipRatioInfluence = 1.0f;
  // The slip angle counts half: a tyre scrubs sideways longer before it
  // squeals than it spins.
  static constexpr float kDefaultSlipAngleInfluence = 0.5f;
  static constexpr float kDefaultMinSlip = 0.2f;
  static constexpr float kDefaultMaxSlip = 0.4f;
  // A quarter of a mid-size car's weight: the load at which an effect is full.
  static constexpr float kDefaultStandardLoad = 5000.0f;  // N

  WheelEffectBase() = default;
  // Defined where the types it holds handles to are known.
  WheelEffectBase(const WheelEffectBase& other);

  float SlipRatioInfluence() const { return _slipRatioInfluence; }
  void SetSlipRatioInfluence(float w) { _slipRatioInfluence = w; }
  float SlipAngleInfluence() const { return _slipAngleInfluence; }
  void SetSlipAngleInfluence(float w) { _slipAngleInfluence = w; }
  float MinSlip() const { return _minSlip; }
  void SetMinSlip(float s) { _minSlip = s; }
  float MaxSlip() const { return _maxSlip; }
  void SetMaxSlip(float s) { _maxSlip = s; }
  float StandardLoad() const { return _standardLoad; }
  void SetStandardLoad(float newtons) { _standardLoad = newtons; }

  bool Suppression() const { return _suppression; }
  void SetSuppression(bool s) { _suppression = s; }
  Physics::Wheel* Wheel() const { return _wheel.get(); }

  float SlipAmount() const;
  // The slip amount for given wheel readings (slip angle in radians, load in N).
  float SlipAmountFor(float slipRatio, float slipAngle, float load) const;
  void MoveToContactPosition();

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  float _slipRatioInfluence = kDefaultSlipRatioInfluence;
  float _slipAngleInfluence = kDefaultSlipAngleInfluence;
  float _minSlip = kDefaultMinSlip;
  float _maxSlip = kDefaultMaxSlip;
  float _standardLoad = kDefaultStandardLoad;
  engine::Ref<Physics::Wheel> _wheel;
  bool _suppression = false;
};

}  // namespace Pandrel::Vexa::Effect
