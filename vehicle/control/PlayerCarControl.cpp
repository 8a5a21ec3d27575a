#include "vehicle/control/PlayerCarControl.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "vehicle/VehicleHost.h"
#include "vehicle/common/KelvMath.h"
#include "vehicle/drive/Transmission.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::Drive {

using Common::KelvMath;
using Physics::CarController;
using Physics::Transmission;

namespace {

// The rate in use: 0 counts as positive, so a target of the other sign than
// the current input (or a return to 0) goes at the release rate.
bool SameSide(float a, float b) { return (a >= 0.0f) == (b >= 0.0f); }

}  // namespace

// --- tuning ---------------------------------------------------------------------------------

void PlayerCarControl::SetSteerTime(float s) { _steerTime = std::max(s, kMinTime); }
void PlayerCarControl::SetSteerReleaseTime(float s) { _steerReleaseTime = std::max(s, kMinTime); }
void PlayerCarControl::SetThrottleTime(float s) { _throttleTime = std::max(s, kMinTime); }
void PlayerCarControl::SetThrottleReleaseTime(float s) { _throttleReleaseTime = std::max(s, kMinTime); }
void PlayerCarControl::SetBrakeTime(float s) { _brakeTime = std::max(s, kMinTime); }
void PlayerCarControl::SetBrakeReleaseTime(float s) { _brakeReleaseTime = std::max(s, kMinTime); }
void PlayerCarControl::SetClutchTime(float s) { _clutchTime = std::max(s, kMinTime); }
void PlayerCarControl::SetClutchReleaseTime(float s) { _clutchReleaseTime = std::max(s, kMinTime); }
void PlayerCarControl::SetSteerMu(float mu) { _steerMu = std::max(mu, kMinSteerMu); }
void PlayerCarControl::SetSwitchToReverseSpeedKPH(float kph) {
  _switchToReverseSpeedKPH = std::max(kph, kMinSwitchToReverseSpeedKPH);
}
void PlayerCarControl::SetCounterSteerFactor(float f) {
  _counterSteerFactor = engine::Clamp(f, kMinCounterSteerFactor, kMaxCounterSteerFactor);
}
void PlayerCarControl::SetMinCounterSteerSpeedKPH(float kph) {
  _minCounterSteerSpeedKPH = std::max(kph, kMinMinCounterSteerSpeedKPH);
}

// --- lifecycle --------------------------------------------------------------------------------

void PlayerCarControl::OnCreate() { _car = GetComponent<CarController>(); }

void PlayerCarControl::OnFrame() {
  const DrivingInputRecord* input = _input;
  if (!input || !_car) return;
  const float dt = engine::Time::delta();
  UpdateSteerInput(*input, dt);
  UpdateThrottleAndBrakeInput(*input, dt);
  UpdateClutchInput(*input, dt);
  UpdateHandbrakeInput(*input);
}

// --- steering -------------------------------------------------------------------------------

float PlayerCarControl::SteerLockLimit() const {
  const CarController* car = _car.get();
  if (!car) return 1.0f;
  const float maxAngle = car->Steer().MaxAngle();
  const float v = car->Speed();
  const float g = glm::length(engine::PhysicsWorld::Get().gravity());
  // The lock whose turning circle, at this speed, asks for mu g of lateral
  // acceleration: sin(lock) = wheelbase / radius, radius = v^2 / (mu g). At
  // standstill (and whenever that radius is inside the wheelbase) every
  // lock is allowed; so is every lock of a car without any.
  const float v2 = v * v;
  if (!(maxAngle > 0.0f) || !(v2 > 0.0f)) return 1.0f;
  const float sinLock = car->Wheelbase() * g * _steerMu / v2;
  if (!std::isfinite(sinLock) || sinLock > 1.0f) return 1.0f;
  return std::min(std::asin(sinLock) * engine::kRad2Deg / maxAngle, 1.0f);
}

void PlayerCarControl::UpdateSteerInput(const DrivingInputRecord& input, float dt) {
  CarController* car = _car.get();
  if (!car) return;
  const float v = car->Speed();
  const float maxAngle = car->Steer().MaxAngle();
  // The counter-steer that would point the wheels along the slide; none for
  // a car without any lock.
  const float a = maxAngle > 0.0f ? engine::Clamp(car->SlipAngle() / maxAngle, -1.0f, 1.0f) : 0.0f;

  float lo = -1.0f, hi = 1.0f;
  if (_steerLimit) {
    const float limit = SteerLockLimit();
    // The range always takes in the counter-steer.
    if (a >= 0.0f) {
      lo = -limit;
      hi = std::max(a, limit);
    } else {
      lo = std::min(a, -limit);
      hi = limit;
    }
  }

  float target = 0.0f;
  if (input.moveCar.x < -kSteerDeadBand)
    target = -1.0f;
  else if (input.moveCar.x > kSteerDeadBand)
    target = 1.0f;
  else if (v > _minCounterSteerSpeedKPH * KelvMath::KPHToMPS)
    target = a * _counterSteerFactor;
  target = engine::Clamp(target, lo, hi);

  const float current = car->SteerInput();
  const bool release = target == 0.0f || !SameSide(target, current);
  const float time = release ? _steerReleaseTime : _steerTime;
  car->SetSteerInput(engine::MoveTowards(current, target, dt / time));
}

// --- pedals -----------------------------------------------------------------------------------

void PlayerCarControl::UpdateThrottleAndBrakeInput(const DrivingInputRecord& input, float dt) {
  CarController* car = _car.get();
  if (!car) return;
  const float y = input.moveCar.y;
  float throttle = y > 0.0f ? 1.0f : 0.0f;
  float brake = y < 0.0f ? 1.0f : 0.0f;
  // The brake lamps follow the driver's foot, also while it drives backwards.
  car->TargetBrake = brake;

  if (_autoShiftToReverse) {
    const float f = car->ForwardSpeedKPH();
    if (car->Transmission().Gear() == Transmission::ReverseGear) {
      if (y > 0.0f && f > -_switchToReverseSpeedKPH) car->ShiftGear(1);
    } else {
      if (y < 0.0f && f < _switchToReverseSpeedKPH) car->ShiftGear(Transmission::ReverseGear);
    }
    // The change engages halfway through, so the swap waits for the gear.
    if (car->Transmission().Gear() == Transmission::ReverseGear) std::swap(throttle, brake);
  }

  car->SetThrottleInput(engine::MoveTowards(car->ThrottleInput(), throttle,
                                            dt / (throttle == 0.0f ? _throttleReleaseTime : _throttleTime)));
  car->SetBrakeInput(
      engine::MoveTowards(car->BrakeInput(), brake, dt / (brake == 0.0f ? _brakeReleaseTime : _brakeTime)));
}

void PlayerCarControl::UpdateClutchInput(const DrivingInputRecord& input, float dt) {
  CarController* car = _car.get();
  if (!car) return;
  const float target = input.clutchInput > 0.0f ? 1.0f : 0.0f;
  car->SetTargetClutchInput(engine::MoveTowards(car->TargetClutchInput(), target,
                                                dt / (target == 0.0f ? _clutchReleaseTime : _clutchTime)));
}

void PlayerCarControl::UpdateHandbrakeInput(const DrivingInputRecord& input) {
  CarController* car = _car.get();
  if (!car) return;
  const bool on = input.handbr > 0.0f;
  car->SetHandbrakeInput(on);
  if (VehicleHost* host = VehicleHost::Instance()) host->SetBrakeUI(on);
}

}  // namespace Pandrel::Vexa::Drive
