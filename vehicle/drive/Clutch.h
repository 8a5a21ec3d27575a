#pragma once
// A dry friction clutch between the crank and the gearbox input.
//
// Modelled as a very stiff viscous coupling with a torque cap: the torque is
// the speed difference times the cap, clamped to the cap, so 1 rad/s of slip
// already transmits everything the plates can hold. The cap shrinks linearly
// as the pedal goes down.

namespace Pandrel::Vexa::Physics {

class Clutch {
 public:
  // Holds 300 N·m fully engaged: half again the default engine's peak, so a
  // healthy clutch never slips under the engine alone.
  static constexpr float kDefaultMaxFrictionTorque = 300.0f;

  float MaxFrictionTorque() const { return _maxFrictionTorque; }
  void SetMaxFrictionTorque(float nm) { _maxFrictionTorque = nm; }

  // Torque (N·m) passed from the engine to the gearbox; positive while the
  // engine turns faster than the gearbox input. clutchInput: 0 engaged, 1 fully
  // disengaged.
  float GetFrictionTorque(float engineAngularVelocity, float mainShaftAngularVelocity, float clutchInput) const;

 private:
  float _maxFrictionTorque = kDefaultMaxFrictionTorque;
};

}  // namespace Pandrel::Vexa::Physics
