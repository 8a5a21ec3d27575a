#include "vehicle/physics/CarController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/common/KelvMath.h"
#include "vehicle/physics/Wheel.h"

// Neutral's shift speed is an honest infinity, compared as one; fast-math
// would let the compiler assume it away.
#if defined(__FAST_MATH__)
#error "the vehicle code relies on IEEE infinities: build without -ffast-math"
#endif

namespace Pandrel::Vexa::Physics {

using Pandrel::Common::KelvMath;

CarController::CarController()
    : _centerDifferential(kDefaultCenterDifferentialRatio),
      _frontDifferential(kDefaultAxleDifferentialRatio),
      _rearDifferential(kDefaultAxleDifferentialRatio) {}

// --- property writes -----------------------------------------------------------------

void CarController::SetNumSubsteps(int n) { _numSubsteps = engine::Clamp(n, kMinNumSubsteps, kMaxNumSubsteps); }
void CarController::SetShiftUpRPM(float rpm) { _shiftUpRPM = std::max(rpm, 0.0f); }
void CarController::SetShiftDownCoef(float coef) { _shiftDownCoef = engine::Clamp01(coef); }
void CarController::SetShiftTime(float seconds) { _shiftTime = std::max(seconds, 0.0f); }
void CarController::SetTCSThreshold(float slip) { _tcsThreshold = std::max(slip, 0.0f); }
void CarController::SetMassDistribution(float frontShare) {
  _massDistribution = engine::Clamp(frontShare, kMinMassDistribution, kMaxMassDistribution);
}
void CarController::SetSteerInput(float v) { _steerInput = engine::Clamp(v, -1.0f, 1.0f); }
void CarController::SetThrottleInput(float v) { _throttleInput = std::max(v, 0.0f); }
void CarController::SetBrakeInput(float v) { _brakeInput = std::max(v, 0.0f); }
void CarController::SetTargetClutchInput(float v) { _targetClutchInput = std::max(v, 0.0f); }

std::span<Wheel* const> CarController::Wheels() const {
  return {_wheels.data(), _ready ? _wheels.size() : std::size_t{0}};
}
std::span<Wheel* const> CarController::DriveWheels() const {
  return {_driveWheels.data(), static_cast<std::size_t>(_driveWheelCount)};
}

// --- readings -------------------------------------------------------------------------------

glm::vec3 CarController::Velocity() const {
  const engine::RigidBody* body = _rigidbody.get();
  return body ? body->velocity() : glm::vec3(0.0f);
}
float CarController::Speed() const { return glm::length(Velocity()); }
float CarController::SpeedKPH() const { return Speed() * KelvMath::MPSToKPH; }
float CarController::SpeedMph() const { return Speed() * KelvMath::MPSToKPH * kKPHToMph; }
float CarController::ForwardSpeed() const { return glm::dot(Velocity(), transform().forward()); }
float CarController::ForwardSpeedKPH() const { return ForwardSpeed() * KelvMath::MPSToKPH; }

float CarController::SlipAngle() const {
  const glm::vec3 v = Velocity();
  const float x = glm::dot(v, transform().right());
  const float z = glm::dot(v, transform().forward());
  return std::atan(x / std::max(std::abs(z), kMinSlipAngleSpeed)) * engine::kRad2Deg;
}

// --- gears ------------------------------------------------------------------------------------

float CarController::GetTotalGearRatio(int gear) const {
  const float g = _transmission.GetGearRatio(gear);
  switch (_driveType) {
    case DriveType::FWD:
      return g * _frontDifferential.GearRatio();
    case DriveType::RWD:
      return g * _rearDifferential.GearRatio();
    case DriveType::AWD:
      return g * _centerDifferential.GearRatio() *
             (_frontDifferential.GearRatio() + _rearDifferential.GearRatio()) * 0.5f;
  }
  return g;
}

float CarController::DrivenWheelRadius() const {
  const Wheel* w = _driveType == DriveType::RWD ? _wheelRearLeft.get() : _wheelFrontLeft.get();
  return w ? w->Radius() : Wheel::kDefaultRadius;
}

float CarController::EngineRPMToSpeedKPH(float engineRPM, int gear) const {
  const float ratio = GetTotalGearRatio(gear);
  // In neutral no road speed turns the engine: the answer is unbounded. Said
  // explicitly instead of dividing by 0 (which would also make 0 rpm NaN).
  if (ratio == 0.0f) return std::numeric_limits<float>::infinity();
  // Wheel rpm times the tyre's circumference gives metres per minute.
  return engineRPM / ratio * (2.0f * engine::kPi * DrivenWheelRadius()) * 60.0f / 1000.0f;
}

float CarController::GetShiftUpSpeedKPH() const {
  const int gear = _transmission.Gear();
  if (gear < _transmission.NumGears()) return EngineRPMToSpeedKPH(_shiftUpRPM, gear);
  return -1.0f;
}

float CarController::GetShiftDownSpeedKPH() const {
  const int gear = _transmission.Gear();
  if (gear >= 2) return EngineRPMToSpeedKPH(_shiftUpRPM, gear - 1) * _shiftDownCoef;
  return -1.0f;
}

int CarController::GetNextGear() const {
  const int gear = _transmission.Gear();
  const float speed = SpeedKPH();  // the whole body speed, not the forward speed
  const float up = GetShiftUpSpeedKPH();
  if (up >= 0.0f && speed > up) return gear + 1;
  const float down = GetShiftDownSpeedKPH();
  if (down >= 0.0f && speed < down) return gear - 1;
  return gear;
}

void CarController::ShiftGear(int gear) {
  if (_shifting || gear == _transmission.Gear()) return;
  _targetGear = gear;
  _shifting = true;
  _remainShiftTime = _shiftTime;
}

void CarController::ShiftUp() { ShiftGear(_transmission.Gear() == Transmission::ReverseGear ? 1 : _transmission.Gear() + 1); }

void CarController::ShiftDown() {
  const int gear = _transmission.Gear();
  ShiftGear(gear <= 1 ? Transmission::ReverseGear : gear - 1);
}

void CarController::ShiftGear(float deltaTime) {
  if (!_shifting) return;
  // The gear goes in at the middle of the change, with the clutch down. A
  // change time of 0 has no middle: the gear goes in at once.
  if (_transmission.Gear() != _targetGear && (_remainShiftTime < _shiftTime * 0.5f || _shiftTime <= 0.0f))
    _transmission.SetGear(_targetGear);
  _remainShiftTime = std::max(_remainShiftTime - deltaTime, 0.0f);
  if (_remainShiftTime <= 0.0f) _shifting = false;
}

void CarController::ShiftGearAutomatically() {
  if (!_autoGearShift || _shifting || _transmission.Gear() == Transmission::ReverseGear) return;
  ShiftGear(GetNextGear());
}

float CarController::CalculateMainShaftAngularVelocity() const {
  if (!_ready) return 0.0f;
  const float front = _frontDifferential.CalculateAngularVelocity(FL().AngularVelocity(), FR().AngularVelocity());
  const float rear = _rearDifferential.CalculateAngularVelocity(RL().AngularVelocity(), RR().AngularVelocity());
  float shaft = 0.0f;
  switch (_driveType) {
    case DriveType::FWD:
      shaft = front;
      break;
    case DriveType::RWD:
      shaft = rear;
      break;
    case DriveType::AWD:
      shaft = _centerDifferential.CalculateAngularVelocity(front, rear);
      break;
  }
  return _transmission.CalculateAngularVelocity(shaft);
}

// --- clutch, traction control, drive torque ------------------------------------------

void CarController::UpdateClutchInput() {
  const float t = _shiftTime;
  const float r = _remainShiftTime;
  if (_shifting) {
    // Down over the first quarter of the change, held for the middle half
    // (when the gear goes in), up again over the last quarter.
    _clutchInput = std::min(engine::InverseLerp(t, 0.75f * t, r), engine::InverseLerp(0.0f, 0.25f * t, r));
  }
  if (CalculateMainShaftAngularVelocity() * KelvMath::RPSToRPM < _engine.IdleRPM()) {
    // Pulling away: with throttle the clutch starts to bite once the engine
    // is past its torque peak and is fully in at the rev limit, so it launches
    // on the torque peak; without throttle it stays out and the engine idles.
    _clutchInput = _throttleInput > 0.0f
                       ? 1.0f - engine::InverseLerp(_engine.PeakRPM(), _engine.RevLimitRPM(), _engine.RPM())
                       : 1.0f;
  } else if (!_shifting) {
    _clutchInput = 0.0f;
  }
  // The handbrake locks the rear wheels: on a car that drives them the clutch
  // must be out or the engine would stall against them.
  if (_driveType != DriveType::FWD && _handbrakeInput) _clutchInput = 1.0f;
  // The driver's pedal can only take the clutch further out.
  _clutchInput = std::max(_clutchInput, _targetClutchInput);
}

float CarController::ApplyTCS(float throttleInput) {
  if (!_enableTCS) return throttleInput;
  _tcsActuated = false;
  if (throttleInput > 0.0f) {
    for (int i = 0; i < _driveWheelCount; ++i) {
      if (std::abs(_driveWheels[static_cast<std::size_t>(i)]->SlipRatio()) > _tcsThreshold) {
        _tcsActuated = true;
        return 0.0f;
      }
    }
  }
  return throttleInput;
}

void CarController::SetDriveTorque(float driveTorque) {
  if (!_ready) return;
  // How much of the engine's inertia the driven wheels carry: all of it,
  // reflected through the square of the ratio, with the clutch in; none with
  // it out. Each wheel of an axle carries half.
  const float engaged = 1.0f - _clutchInput;
  const float engineInertia = _engine.Inertia();
  const float g = _transmission.CurrentGearRatio();

  for (std::size_t i = 0; i < _wheels.size(); ++i) {
    _wheels[i]->SetInertia(_wheelInertias[i]);
    _wheels[i]->SetDriveTorque(0.0f);
  }
  const float gearboxTorque = _transmission.CalculateTorque(driveTorque);

  const auto driveAxle = [&](Differential& diff, Wheel& left, Wheel& right, float axleTorque, float reflectedRatio) {
    float tl = 0.0f;
    float tr = 0.0f;
    diff.GetDriveTorque(axleTorque, left.AngularVelocity(), right.AngularVelocity(), tl, tr);
    left.SetDriveTorque(tl);
    right.SetDriveTorque(tr);
    const float added = engaged * reflectedRatio * reflectedRatio * engineInertia * 0.5f;
    left.SetInertia(left.Inertia() + added);
    right.SetInertia(right.Inertia() + added);
  };

  switch (_driveType) {
    case DriveType::FWD:
      driveAxle(_frontDifferential, FL(), FR(), gearboxTorque, g * _frontDifferential.GearRatio());
      break;
    case DriveType::RWD:
      driveAxle(_rearDifferential, RL(), RR(), gearboxTorque, g * _rearDifferential.GearRatio());
      break;
    case DriveType::AWD: {
      const float front = _frontDifferential.CalculateAngularVelocity(FL().AngularVelocity(), FR().AngularVelocity());
      const float rear = _rearDifferential.CalculateAngularVelocity(RL().AngularVelocity(), RR().AngularVelocity());
      float frontTorque = 0.0f;
      float rearTorque = 0.0f;
      _centerDifferential.GetDriveTorque(gearboxTorque, front, rear, frontTorque, rearTorque);
      const float c = _centerDifferential.GearRatio();
      driveAxle(_frontDifferential, FL(), FR(), frontTorque, g * c * _frontDifferential.GearRatio() * 0.5f);
      driveAxle(_rearDifferential, RL(), RR(), rearTorque, g * c * _rearDifferential.GearRatio() * 0.5f);
      break;
    }
  }
}

// --- set-up and the physics step --------------------------------------------------------

glm::vec3 CarController::GetCenterOfMass() const {
  const Wheel* fl = _wheelFrontLeft.get();
  const Wheel* rl = _wheelRearLeft.get();
  const float zF = fl ? fl->transform().localPosition().z : 0.0f;
  const float zR = rl ? rl->transform().localPosition().z : 0.0f;
  // The centre of mass lies (1 - front share) of the way from the front axle
  // to the rear: 40 % of the wheelbase behind the front axle by default.
  return {0.0f, _centerOfMassHeight, zF + engine::Clamp01(1.0f - _massDistribution) * (zR - zF)};
}

void CarController::OnCreate() {
  _ready = false;
  _rigidbody = GetComponent<engine::RigidBody>();
  Wheel* fl = _wheelFrontLeft.get();
  Wheel* fr = _wheelFrontRight.get();
  Wheel* rl = _wheelRearLeft.get();
  Wheel* rr = _wheelRearRight.get();
  engine::RigidBody* body = _rigidbody.get();
  // Without a body or with a wheel missing the car stays inert.
  if (!body || !fl || !fr || !rl || !rr) return;

  const glm::vec3 com = GetCenterOfMass();
  body->SetCenterOfMass(com);
  const float zF = fl->transform().localPosition().z;
  const float zR = rl->transform().localPosition().z;
  _centerOfMassToFrontAxle = std::abs(zF - com.z);
  _centerOfMassToRearAxle = std::abs(zR - com.z);
  _wheelbase = _centerOfMassToFrontAxle + _centerOfMassToRearAxle;
  _trackWidth = std::abs(fl->transform().localPosition().x - fr->transform().localPosition().x);

  _wheels = {fl, fr, rl, rr};
  switch (_driveType) {
    case DriveType::FWD:
      _driveWheels = {fl, fr, nullptr, nullptr};
      _driveWheelCount = 2;
      break;
    case DriveType::RWD:
      _driveWheels = {rl, rr, nullptr, nullptr};
      _driveWheelCount = 2;
      break;
    case DriveType::AWD:
      _driveWheels = {fl, fr, rl, rr};
      _driveWheelCount = 4;
      break;
  }
  for (std::size_t i = 0; i < _wheels.size(); ++i) _wheelInertias[i] = _wheels[i]->Inertia();

  if (_autoSuspensionAdjust)
    _suspensionAdjuster.Adjust(*fl, *fr, *rl, *rr, body->mass(), _centerOfMassToFrontAxle, _centerOfMassToRearAxle,
                               _wheelbase);
  _ready = true;
}

void CarController::OnPhysicsStep() {
  // A wheel taken away for good (or a body removed) stops the car's physics
  // rather than leave it stepping a wheel that no longer exists.
  if (!_ready || !_rigidbody || !_wheelFrontLeft || !_wheelFrontRight || !_wheelRearLeft || !_wheelRearRight) return;

  // The one read of the clock: inside the physics step the frame time is the
  // engine's fixed step (time scale applied). Every part below is handed the
  // step, or its share of it, rather than reading a clock in its hot loop.
  const float dt = engine::Time::delta();

  float left = 0.0f;
  float right = 0.0f;
  _steer.CalculateAngles(_wheelbase, _trackWidth, _steerInput, left, right);
  FL().SetSteerAngle(left);
  FR().SetSteerAngle(right);

  // From the compressions of the previous physics step.
  _frontAntirollbar.UpdateForces(FL(), FR());
  _rearAntirollbar.UpdateForces(RL(), RR());

  UpdateDrivetrain(dt);

  for (Wheel* w : _wheels) w->UpdateModel(dt);
}

void CarController::UpdateDrivetrain(float dt) {
  const int n = _numSubsteps;
  const float h = dt / static_cast<float>(n);

  // Ground and suspension once per physics step: the body's pose does not
  // change between the sub-steps, only the wheels' spin does.
  for (Wheel* w : _wheels) {
    w->Collision();
    w->AddSuspensionForce(dt);
  }

  ShiftGearAutomatically();
  // The throttle is cut for the whole step while a change runs, even if the
  // change ends in this step.
  const float throttle = _shifting ? 0.0f : _throttleInput;
  ShiftGear(dt);
  UpdateClutchInput();

  for (int i = 0; i < n; ++i) {
    // Traction control and the anti-lock read the slip of the previous
    // sub-step; the wheels then spin up under the drive torque the previous
    // sub-step set.
    const float t = ApplyTCS(throttle);
    _brakeSystem.UpdateBrakeTorques(FL(), FR(), RL(), RR(), _brakeInput, _handbrakeInput);
    for (Wheel* w : _wheels) w->AddFrictionForce(h);
    const float shaft = CalculateMainShaftAngularVelocity();
    const float clutchTorque = _clutch.GetFrictionTorque(_engine.AngularVelocity(), shaft, _clutchInput);
    _engine.Update(clutchTorque, t, h, dt);
    SetDriveTorque(clutchTorque);
  }
  for (Wheel* w : _wheels) w->ApplyFrictionForce(dt);
}

}  // namespace Pandrel::Vexa::Physics
