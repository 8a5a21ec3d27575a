#pragma once
// The hub of one car's physics, on the car body next to its rigid body.
//
// It owns the drivetrain parts (steering geometry, brakes, engine with turbo,
// clutch, gearbox, three differentials, suspension adjuster, two anti-roll
// bars), holds its four wheels, and each physics step:
//   1. steers the front wheels (Ackermann), loads the anti-roll bars;
//   2. casts every wheel and applies the suspension forces, once;
//   3. shifts gears by itself and works the clutch on pull-away and shifts;
//   4. in n sub-steps: traction control, brakes with anti-lock, tyre forces
//      and wheel spin, clutch torque, engine, drive torque to the wheels
//      through gearbox and differentials;
//   5. poses the wheel models.
// The tyres and the engine are stiff systems coupled through a clutch that
// passes its full torque at 1 rad/s of slip; sub-stepping them at a tenth of
// the physics step keeps that coupling stable without stepping the whole
// world faster.
//
// Inputs (steering, throttle, brake, clutch, handbrake) are plain values that
// the driver input bridge writes each frame; they act at the next physics
// step. A disabled controller does nothing.

#include <array>
#include <cstdint>
#include <span>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "vehicle/drive/Clutch.h"
#include "vehicle/drive/Differential.h"
#include "vehicle/drive/Engine.h"
#include "vehicle/drive/Transmission.h"
#include "vehicle/physics/Antirollbar.h"
#include "vehicle/physics/BrakeSystem.h"
#include "vehicle/physics/Steer.h"
#include "vehicle/physics/SuspensionAdjuster.h"

namespace engine {
class RigidBody;
}

namespace Pandrel::Vexa::Physics {

class Wheel;

enum class DriveType : std::int32_t { FWD = 0, RWD = 1, AWD = 2 };

class CarController : public engine::Component {
 public:
  // --- defaults -----------------------------------------------------------------------
  static constexpr DriveType kDefaultDriveType = DriveType::RWD;
  // Ten drivetrain sub-steps per 0.02 s physics step: 2 ms, short enough for
  // the stiff clutch and tyre coupling.
  static constexpr int kDefaultNumSubsteps = 10;
  static constexpr int kMinNumSubsteps = 1;
  static constexpr int kMaxNumSubsteps = 30;
  static constexpr bool kDefaultAutoGearShift = true;
  // Up-shift at the torque peak; down-shift when the speed falls below 90 %
  // of the lower gear's up-shift speed, which leaves a band between the two
  // so the box does not hunt.
  static constexpr float kDefaultShiftUpRPM = 6000.0f;
  static constexpr float kDefaultShiftDownCoef = 0.9f;
  // A brisk manual shift: clutch down, gear, clutch up in 0.3 s.
  static constexpr float kDefaultShiftTime = 0.3f;
  static constexpr bool kDefaultEnableTCS = false;
  static constexpr float kDefaultTCSThreshold = 0.2f;
  // 60 % of the mass on the front axle: a front-engined car.
  static constexpr float kDefaultMassDistribution = 0.6f;
  static constexpr float kMinMassDistribution = 0.001f;
  static constexpr float kMaxMassDistribution = 0.999f;
  static constexpr float kDefaultCenterOfMassHeight = 0.3f;
  static constexpr bool kDefaultAutoSuspensionAdjust = true;
  // The centre differential passes speed through unchanged; the axles carry
  // the final drive.
  static constexpr float kDefaultCenterDifferentialRatio = 1.0f;
  static constexpr float kDefaultAxleDifferentialRatio = 3.909f;
  // The road-speed factor of SpeedMph (a rounded km/h-to-mph factor the
  // game's speed thresholds were tuned with).
  static constexpr float kKPHToMph = 0.62f;
  // Below this forward speed the body slip angle is taken against 10 m/s,
  // so it does not swing wildly at walking pace.
  static constexpr float kMinSlipAngleSpeed = 10.0f;

  CarController();

  // --- wheels ---------------------------------------------------------------------------
  Wheel* WheelFrontLeft() const { return _wheelFrontLeft.get(); }
  void SetWheelFrontLeft(Wheel* w) { _wheelFrontLeft = w; }
  Wheel* WheelFrontRight() const { return _wheelFrontRight.get(); }
  void SetWheelFrontRight(Wheel* w) { _wheelFrontRight = w; }
  Wheel* WheelRearLeft() const { return _wheelRearLeft.get(); }
  void SetWheelRearLeft(Wheel* w) { _wheelRearLeft = w; }
  Wheel* WheelRearRight() const { return _wheelRearRight.get(); }
  void SetWheelRearRight(Wheel* w) { _wheelRearRight = w; }
  // Front left, front right, rear left, rear right (empty before set-up).
  std::span<Wheel* const> Wheels() const;
  // The driven wheels, in wheel order.
  std::span<Wheel* const> DriveWheels() const;

  // --- owned parts ----------------------------------------------------------------------
  Physics::Steer& Steer() { return _steer; }
  const Physics::Steer& Steer() const { return _steer; }
  Physics::BrakeSystem& BrakeSystem() { return _brakeSystem; }
  const Physics::BrakeSystem& BrakeSystem() const { return _brakeSystem; }
  Physics::Engine& Engine() { return _engine; }
  const Physics::Engine& Engine() const { return _engine; }
  Physics::Clutch& Clutch() { return _clutch; }
  const Physics::Clutch& Clutch() const { return _clutch; }
  Physics::Transmission& Transmission() { return _transmission; }
  const Physics::Transmission& Transmission() const { return _transmission; }
  Differential& CenterDifferential() { return _centerDifferential; }
  Differential& FrontDifferential() { return _frontDifferential; }
  Differential& RearDifferential() { return _rearDifferential; }
  Physics::SuspensionAdjuster& SuspensionAdjuster() { return _suspensionAdjuster; }
  Antirollbar& FrontAntirollbar() { return _frontAntirollbar; }
  Antirollbar& RearAntirollbar() { return _rearAntirollbar; }

  // --- tuning ---------------------------------------------------------------------------
  Physics::DriveType GetDriveType() const { return _driveType; }
  // Read at set-up (the driven wheels are picked then).
  void SetDriveType(Physics::DriveType type) { _driveType = type; }
  int NumSubsteps() const { return _numSubsteps; }
  void SetNumSubsteps(int n);
  bool AutoGearShift() const { return _autoGearShift; }
  void SetAutoGearShift(bool on) { _autoGearShift = on; }
  float ShiftUpRPM() const { return _shiftUpRPM; }
  void SetShiftUpRPM(float rpm);
  float ShiftDownCoef() const { return _shiftDownCoef; }
  void SetShiftDownCoef(float coef);
  float ShiftTime() const { return _shiftTime; }
  void SetShiftTime(float seconds);
  bool EnableTCS() const { return _enableTCS; }
  void SetEnableTCS(bool on) { _enableTCS = on; }
  float TCSThreshold() const { return _tcsThreshold; }
  void SetTCSThreshold(float slip);
  float MassDistribution() const { return _massDistribution; }
  void SetMassDistribution(float frontShare);
  float CenterOfMassHeight() const { return _centerOfMassHeight; }
  void SetCenterOfMassHeight(float metres) { _centerOfMassHeight = metres; }
  bool AutoSuspensionAdjust() const { return _autoSuspensionAdjust; }
  void SetAutoSuspensionAdjust(bool on) { _autoSuspensionAdjust = on; }

  // --- inputs ---------------------------------------------------------------------------
  float SteerInput() const { return _steerInput; }
  void SetSteerInput(float v);  // -1 (left) .. 1 (right)
  float ThrottleInput() const { return _throttleInput; }
  void SetThrottleInput(float v);  // at least 0
  float BrakeInput() const { return _brakeInput; }
  void SetBrakeInput(float v);  // at least 0
  float TargetClutchInput() const { return _targetClutchInput; }
  void SetTargetClutchInput(float v);  // at least 0
  bool HandbrakeInput() const { return _handbrakeInput; }
  void SetHandbrakeInput(bool pulled) { _handbrakeInput = pulled; }
  bool Handbrake() const { return _handbrakeInput; }
  // The clutch after the automation: 0 engaged, 1 fully disengaged.
  float ClutchInput() const { return _clutchInput; }
  // Brake target (0 or 1) for the brake lamps; the controller never reads it.
  float TargetBrake = 0.0f;

  // --- readings -------------------------------------------------------------------------
  float Speed() const;  // m/s
  float SpeedKPH() const;
  float SpeedMph() const;
  float ForwardSpeed() const;  // m/s, negative rolling backwards
  float ForwardSpeedKPH() const;
  glm::vec3 Velocity() const;
  // Body slip angle, degrees, positive while the body moves to its right.
  float SlipAngle() const;
  float TotalGearRatio() const { return GetTotalGearRatio(_transmission.Gear()); }
  float Wheelbase() const { return _wheelbase; }
  float TrackWidth() const { return _trackWidth; }
  float CenterOfMassToFrontAxle() const { return _centerOfMassToFrontAxle; }
  float CenterOfMassToRearAxle() const { return _centerOfMassToRearAxle; }
  engine::RigidBody* Rigidbody() const { return _rigidbody.get(); }
  bool Shifting() const { return _shifting; }
  int TargetGear() const { return _targetGear; }
  bool TCSActuated() const { return _tcsActuated; }

  // --- gears ----------------------------------------------------------------------------
  // Requests a change; ignored during a change or for the current gear.
  void ShiftGear(int gear);
  // Next gear up (reverse goes to first); next down (first goes to reverse).
  void ShiftUp();
  void ShiftDown();
  // Gear ratio x final drive for any gear (0 in neutral).
  float GetTotalGearRatio(int gear) const;
  // Road speed (km/h) at which the engine turns engineRPM in that gear;
  // unbounded (+infinity) in neutral, where no road speed turns the engine.
  float EngineRPMToSpeedKPH(float engineRPM, int gear) const;
  // -1 when there is no up-shift (top gear) / no down-shift (below second).
  float GetShiftUpSpeedKPH() const;
  float GetShiftDownSpeedKPH() const;
  int GetNextGear() const;
  // Gearbox input speed the wheels would turn, rad/s.
  float CalculateMainShaftAngularVelocity() const;

  // --- the steps of the physics step ---------------------------------------------------
  float ApplyTCS(float throttleInput);
  void SetDriveTorque(float driveTorque);
  void UpdateClutchInput();
  // Progress of a gear change in progress over deltaTime, once per physics
  // step (the request above takes an int gear, this one the step's seconds).
  void ShiftGear(float deltaTime);
  void ShiftGearAutomatically();
  // Ground, suspension, gears, clutch and the drivetrain sub-steps of one
  // physics step of dt seconds.
  void UpdateDrivetrain(float dt);
  // Centre of mass in the body's frame, from the wheel positions.
  glm::vec3 GetCenterOfMass() const;

 protected:
  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  Wheel& FL() const { return *_wheels[0]; }
  Wheel& FR() const { return *_wheels[1]; }
  Wheel& RL() const { return *_wheels[2]; }
  Wheel& RR() const { return *_wheels[3]; }
  // The radius that links engine speed to road speed: the first driven wheel.
  float DrivenWheelRadius() const;

  engine::Ref<Wheel> _wheelFrontLeft;
  engine::Ref<Wheel> _wheelFrontRight;
  engine::Ref<Wheel> _wheelRearLeft;
  engine::Ref<Wheel> _wheelRearRight;
  Physics::Steer _steer;
  Physics::BrakeSystem _brakeSystem;
  Physics::Engine _engine;
  Physics::Clutch _clutch;
  Physics::Transmission _transmission;
  Differential _centerDifferential;
  Differential _frontDifferential;
  Differential _rearDifferential;
  Physics::DriveType _driveType = kDefaultDriveType;
  int _numSubsteps = kDefaultNumSubsteps;
  bool _autoGearShift = kDefaultAutoGearShift;
  float _shiftUpRPM = kDefaultShiftUpRPM;
  float _shiftDownCoef = kDefaultShiftDownCoef;
  float _shiftTime = kDefaultShiftTime;
  bool _enableTCS = kDefaultEnableTCS;
  float _tcsThreshold = kDefaultTCSThreshold;
  float _massDistribution = kDefaultMassDistribution;
  float _centerOfMassHeight = kDefaultCenterOfMassHeight;
  bool _autoSuspensionAdjust = kDefaultAutoSuspensionAdjust;
  Physics::SuspensionAdjuster _suspensionAdjuster;
  Antirollbar _frontAntirollbar;
  Antirollbar _rearAntirollbar;

  engine::Ref<engine::RigidBody> _rigidbody;
  float _steerInput = 0.0f;
  float _throttleInput = 0.0f;
  float _brakeInput = 0.0f;
  float _targetClutchInput = 0.0f;
  float _clutchInput = 0.0f;
  bool _handbrakeInput = false;
  float _wheelbase = 0.0f;
  float _trackWidth = 0.0f;
  float _centerOfMassToFrontAxle = 0.0f;
  float _centerOfMassToRearAxle = 0.0f;
  std::array<float, 4> _wheelInertias{};
  // Plain pointers, filled once at set-up: the wheels live on child objects
  // of the car and go with it.
  std::array<Wheel*, 4> _wheels{};
  std::array<Wheel*, 4> _driveWheels{};
  int _driveWheelCount = 0;
  bool _ready = false;  // set-up found a body and four wheels
  bool _shifting = false;
  float _remainShiftTime = 0.0f;
  int _targetGear = 0;
  bool _tcsActuated = false;
};

}  // namespace Pandrel::Vexa::Physics
