#include "vehicle/drive/Differential.h"

#include "engine/core/Maths.h"

namespace Pandrel::Vexa::Physics {

Differential::Differential(float gearRatio, float torqueSplit, float maxFrictionTroque)
    : _gearRatio(gearRatio), _torqueSplit(engine::Clamp01(torqueSplit)), _maxLSDTorque(maxFrictionTroque) {}

void Differential::SetTorqueSplit(float split) { _torqueSplit = engine::Clamp01(split); }

float Differential::CalculateAngularVelocity(float inputAngularVelocity1, float inputAngularVelocity2) const {
  return (inputAngularVelocity1 + inputAngularVelocity2) * 0.5f * _gearRatio;
}

void Differential::GetDriveTorque(float inputTorque, float outputAngularVelocity1, float outputAngularVelocity2,
                                  float& outputTorque1, float& outputTorque2) const {
  // On the power the ramps lock with one sensitivity, on the overrun with the
  // other; the locking acts whether or not torque comes in, so a coasting
  // differential still ties its wheels together.
  const float sensitivity = inputTorque > 0.0f ? _lsdAccelerationSensitivity : _lsdDecelerationSensitivity;
  const float lock = engine::Clamp((outputAngularVelocity1 - outputAngularVelocity2) * sensitivity, -_maxLSDTorque,
                                   _maxLSDTorque);
  outputTorque1 = _gearRatio * inputTorque * (1.0f - _torqueSplit) - lock;
  outputTorque2 = _gearRatio * inputTorque * _torqueSplit + lock;
}

}  // namespace Pandrel::Vexa::Physics
