#pragma once
// Derives each wheel's spring and damper rates from the axle loads, once, when
// the car is set up.
//
// For a quarter car of sprung mass m and ride frequency f the spring rate is
// k = (2 pi f)^2 m; critical damping is c_c = 2 sqrt(k m), and the bump and
// rebound rates are the setting's shares of it.

#include "vehicle/physics/SuspensionSetting.h"

namespace Pandrel::Vexa::Physics {

class Wheel;

class SuspensionAdjuster {
 public:
  SuspensionSetting& FrontSetting() { return _frontSetting; }
  const SuspensionSetting& FrontSetting() const { return _frontSetting; }
  SuspensionSetting& RearSetting() { return _rearSetting; }
  const SuspensionSetting& RearSetting() const { return _rearSetting; }

  // The whole car: the static load on each axle follows from where the
  // centre of mass sits along the wheelbase (moments about the other axle).
  void Adjust(Wheel& wheelFrontLeft, Wheel& wheelFrontRight, Wheel& wheelRearLeft, Wheel& wheelRearRight, float mass,
              float centerOfMassToFrontAxle, float centerOfMassToRearAxle, float wheelbase) const;
  // One axle carrying axleMass (kg), shared evenly by its two wheels.
  static void Adjust(Wheel& leftWheel, Wheel& rightWheel, const SuspensionSetting& setting, float axleMass);

 private:
  SuspensionSetting _frontSetting;
  SuspensionSetting _rearSetting;
};

}  // namespace Pandrel::Vexa::Physics
