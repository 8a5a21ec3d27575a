#pragma once
// Foot brake with front/rear balance, a rear handbrake and a per-wheel
// anti-lock.
//
// The anti-lock is the simplest one that works at a sub-step rate: any wheel
// whose slip ratio (from the previous sub-step) is beyond the threshold gets
// no brake torque in this sub-step, and is braked again as soon as it spins
// back up. Peak tyre force sits near a slip of 0.18 (see FrictionModel), so a
// threshold of 0.2 keeps the tyres close to their best braking grip.

namespace Pandrel::Vexa::Physics {

class Wheel;

class BrakeSystem {
 public:
  // 1000 N·m scale: with the balance below, a full pedal gives 1400 N·m on
  // each front wheel and 600 N·m on each rear wheel.
  static constexpr float kDefaultMaxBrakeTorque = 1000.0f;
  // 70 % of the braking at the front, where the load goes under braking.
  static constexpr float kDefaultBrakeBalance = 0.7f;
  // A handbrake that locks the rear wheels outright.
  static constexpr float kDefaultHandbrakeTorque = 10000.0f;
  static constexpr bool kDefaultEnableABS = true;
  static constexpr float kDefaultABSThreshold = 0.2f;

  float MaxBrakeTorque() const { return _maxBrakeTorque; }
  void SetMaxBrakeTorque(float nm);
  // Front share of the braking, 0..1.
  float BrakeBalance() const { return _brakeBalance; }
  void SetBrakeBalance(float balance);
  float HandbrakeTorque() const { return _handbrakeTorque; }
  void SetHandbrakeTorque(float nm);
  bool EnableABS() const { return _enableABS; }
  void SetEnableABS(bool on) { _enableABS = on; }
  float ABSThreshold() const { return _absThreshold; }
  void SetABSThreshold(float slip);
  // The anti-lock released at least one wheel in the last update.
  bool ABSActuated() const { return _absActuated; }

  // Once per drivetrain sub-step, before the wheels' friction step.
  void UpdateBrakeTorques(Wheel& wheelFrontLeft, Wheel& wheelFrontRight, Wheel& wheelRearLeft, Wheel& wheelRearRight,
                          float brakeInput, bool handbrakeInput);
  // One wheel through the anti-lock.
  void UpdateBrakeTorque(Wheel& wheel, float brakeTorque);

 private:
  float _maxBrakeTorque = kDefaultMaxBrakeTorque;
  float _brakeBalance = kDefaultBrakeBalance;
  float _handbrakeTorque = kDefaultHandbrakeTorque;
  bool _enableABS = kDefaultEnableABS;
  float _absThreshold = kDefaultABSThreshold;
  bool _absActuated = false;
};

}  // namespace Pandrel::Vexa::Physics
