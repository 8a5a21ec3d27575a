#include "vehicle/drive/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "vehicle/common/KelvMath.h"

namespace Pandrel::Vexa::Physics {

using Pandrel::Common::KelvMath;

void Engine::SetInertia(float kgm2) { _inertia = std::max(kgm2, kMinInertia); }
void Engine::SetFuelCutTime(float seconds) { _fuelCutTime = std::max(seconds, 0.0f); }
void Engine::SetMixtureUnbalanceTime(float seconds) { _mixtureUnbalanceTime = std::max(seconds, 0.0f); }
void Engine::SetAfterFireProbability(float p) { _afterFireProbability = engine::Clamp01(p); }
void Engine::SetMinAfterFireRPM(float rpm) { _minAfterFireRPM = std::max(rpm, 0.0f); }

float Engine::AngularVelocity() const { return _rpm * KelvMath::RPMToRPS; }
float Engine::RevolutionRate() const { return _revLimitRPM != 0.0f ? _rpm / _revLimitRPM : 0.0f; }

float Engine::GetTorque(float rpm) const {
  if (rpm <= _peakRPM) {
    // u(2 - u) rises steeply off idle and flattens into the peak, like the
    // torque of a real engine as its breathing improves.
    const float u = engine::InverseLerp(_idleRPM, _peakRPM, rpm);
    return _idleTorque + (_peakTorque - _idleTorque) * engine::Clamp01(u * (2.0f - u));
  }
  if (rpm <= _revLimitRPM) {
    // Past the peak the torque falls off with the square of the overspeed.
    const float u = engine::InverseLerp(_peakRPM, _revLimitRPM, rpm);
    return _peakTorque + (_revLimitTorque - _peakTorque) * std::min(u * u, 1.0f);
  }
  return 0.0f;  // over the limit the injectors are cut
}

float Engine::GetFrictionTorque(float rpm) const {
  const float u = engine::InverseLerp(_idleRPM, _revLimitRPM, rpm);
  return _minFrictionTorque + (_maxFrictionTorque - _minFrictionTorque) * std::min(u * u, 1.0f);
}

void Engine::FuelCut(float& throttleInput, float stepTime) {
  if (_remainFuelCutTime > 0.0f) {
    _remainFuelCutTime = std::max(_remainFuelCutTime - stepTime, 0.0f);
    throttleInput = 0.0f;
  } else if (_rpm > _revLimitRPM) {
    _remainFuelCutTime = _fuelCutTime;
    throttleInput = 0.0f;
  }
}

void Engine::UpdateMixture(float throttleInput, float stepTime) {
  // The window opens in proportion to how far the pedal dropped; a longer
  // window already running is kept.
  const float drop = engine::Clamp01(_prevThrottleInput - throttleInput);
  _remainMixtureUnbalanceTime = std::max(_mixtureUnbalanceTime * drop, _remainMixtureUnbalanceTime);
  _prevThrottleInput = throttleInput;
  _remainMixtureUnbalanceTime -= stepTime;
  if (_remainMixtureUnbalanceTime <= 0.0f) _remainMixtureUnbalanceTime = 0.0f;

  if (_rpm >= _minAfterFireRPM && _remainMixtureUnbalanceTime > 0.0f) {
    // The chance fades linearly as the window closes. The window is above 0
    // here, so the unbalance time that opened it is too.
    const float chance = _afterFireProbability * _remainMixtureUnbalanceTime / _mixtureUnbalanceTime;
    if (engine::Random::Global().Value() <= chance) _onAfterFire.Invoke();
  }
}

void Engine::Update(float clutchFrictionTorque, float throttleInput, float deltaTime, float frameTime) {
  const float r = _rpm;
  _turbocharger.Update(r, throttleInput, frameTime);

  float throttle = throttleInput;
  FuelCut(throttle, frameTime);
  UpdateMixture(throttle, frameTime);

  // Idle governor: full throttle 100 rpm under idle, none 100 rpm over. The
  // limiter and the after-fire never see it: it is not the driver's pedal.
  throttle = std::max(throttle, engine::InverseLerp(_idleRPM + kIdleGovernorBand, _idleRPM - kIdleGovernorBand, r));

  const float driveTorque = throttle * GetTorque(r) * _turbocharger.EngineTorqueCoef();

  // rad/s per N·m over this step, expressed in rpm.
  const float rpmPerNm = deltaTime / _inertia * KelvMath::RPSToRPM;
  const float next = r - clutchFrictionTorque * rpmPerNm + driveTorque * rpmPerNm;

  // Friction opposes the direction of turning; if it would carry the speed
  // through zero within the step the engine simply stops (it never turns the
  // crank backwards by itself). The clutch can still drag it below 0.
  const float s = next < 0.0f ? -1.0f : 1.0f;
  const float friction = -s * GetFrictionTorque(r) * rpmPerNm;
  _rpm = std::abs(friction) > std::abs(next) ? 0.0f : next + friction;
}

}  // namespace Pandrel::Vexa::Physics
