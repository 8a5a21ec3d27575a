#include "vehicle/physics/BrakeSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Maths.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::Physics {

void BrakeSystem::SetMaxBrakeTorque(float nm) { _maxBrakeTorque = std::max(nm, 0.0f); }
void BrakeSystem::SetBrakeBalance(float balance) { _brakeBalance = engine::Clamp01(balance); }
void BrakeSystem::SetHandbrakeTorque(float nm) { _handbrakeTorque = std::max(nm, 0.0f); }
void BrakeSystem::SetABSThreshold(float slip) { _absThreshold = std::max(slip, 0.0f); }

void BrakeSystem::UpdateBrakeTorques(Wheel& wheelFrontLeft, Wheel& wheelFrontRight, Wheel& wheelRearLeft,
                                     Wheel& wheelRearRight, float brakeInput, bool handbrakeInput) {
  const float handbrake = handbrakeInput ? _handbrakeTorque : 0.0f;
  _absActuated = false;

  // The factor 2 makes the scale torque the per-wheel torque of an evenly
  // balanced system: balance 0.5 gives MaxBrakeTorque on every wheel.
  const float front = _maxBrakeTorque * brakeInput * _brakeBalance * 2.0f;
  UpdateBrakeTorque(wheelFrontLeft, front);
  UpdateBrakeTorque(wheelFrontRight, front);
  const float rear = _maxBrakeTorque * brakeInput * (1.0f - _brakeBalance) * 2.0f;
  UpdateBrakeTorque(wheelRearLeft, rear);
  UpdateBrakeTorque(wheelRearRight, rear);

  // The handbrake is a mechanical lever on the rear calipers: it replaces the
  // foot brake there and the anti-lock cannot release it.
  if (handbrake > 0.0f) {
    wheelRearLeft.SetBrakeTorque(handbrake);
    wheelRearRight.SetBrakeTorque(handbrake);
  }
}

void BrakeSystem::UpdateBrakeTorque(Wheel& wheel, float brakeTorque) {
  if (brakeTorque > 0.0f && _enableABS && std::abs(wheel.SlipRatio()) > _absThreshold) {
    brakeTorque = 0.0f;
    _absActuated = true;
  }
  wheel.SetBrakeTorque(brakeTorque);
}

}  // namespace Pandrel::Vexa::Physics
