#include "vehicle/drive/Turbocharger.h"

#include <algorithm>

#include "engine/core/Maths.h"

namespace Pandrel::Vexa::Physics {

void Turbocharger::SetMaxBoostPressure(float bar) { _maxBoostPressure = std::max(bar, 0.0f); }
void Turbocharger::SetEngineRPMAtBoostPressureMax(float rpm) { _engineRPMAtBoostPressureMax = std::max(rpm, 0.0f); }
void Turbocharger::SetLoss(float loss) { _loss = engine::Clamp01(loss); }
void Turbocharger::SetTurbineAccelerationTime(float seconds) {
  _turbineAccelerationTime = std::max(seconds, kMinTurbineTime);
}
void Turbocharger::SetTurbineDecelerationTime(float seconds) {
  _turbineDecelerationTime = std::max(seconds, kMinTurbineTime);
}

float Turbocharger::BoostPressure() const {
  return _throttleOffBoostPressure +
         (_maxBoostPressure - _throttleOffBoostPressure) * engine::Clamp01(_normalizedBoostPressure);
}

float Turbocharger::EngineTorqueCoef() const { return (1.0f - _loss) * std::max(BoostPressure(), 0.0f) + 1.0f; }

void Turbocharger::Update(float engineRPM, float throttleInput, float stepTime) {
  if (!_install) {
    _normalizedBoostPressure = 0.0f;
    return;
  }
  // A full-boost speed of 0 means boost is available from standstill; guard
  // it rather than divide 0 by 0.
  const float rpmShare = _engineRPMAtBoostPressureMax > 0.0f
                             ? engine::Clamp01(engineRPM / _engineRPMAtBoostPressureMax)
                             : 1.0f;
  const float target = rpmShare * throttleInput;
  // Which lag applies depends on the pedal, not on the way the spool moves:
  // a lifted pedal dumps boost through the blow-off valve at the fast rate.
  const float rate = throttleInput > 0.0f ? stepTime / _turbineAccelerationTime : stepTime / _turbineDecelerationTime;
  _normalizedBoostPressure = engine::MoveTowards(_normalizedBoostPressure, target, rate);
}

}  // namespace Pandrel::Vexa::Physics
