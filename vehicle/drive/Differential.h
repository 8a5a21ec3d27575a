#pragma once
// A limited-slip differential: one input, two outputs, a final-drive ratio.
//
// The input torque is split by a fixed share, then a locking torque
// proportional to the outputs' speed difference (a viscous LSD) is moved from
// the faster output to the slower one, up to a bound. For the centre
// differential output 1 is the front axle and output 2 the rear; for an axle
// differential output 1 is the left wheel and output 2 the right.

namespace Pandrel::Vexa::Physics {

class Differential {
 public:
  // The default axle: a 3.909 final drive, an even split.
  static constexpr float kDefaultGearRatio = 3.909f;
  static constexpr float kDefaultTorqueSplit = 0.5f;
  // 100 N·m of locking per rad/s of speed difference, on and off the power.
  static constexpr float kDefaultLSDAccelerationSensitivity = 100.0f;
  static constexpr float kDefaultLSDDecelerationSensitivity = 100.0f;
  // The plates hold at most 500 N·m.
  static constexpr float kDefaultMaxLSDTorque = 500.0f;

  Differential() = default;
  explicit Differential(float gearRatio, float torqueSplit = kDefaultTorqueSplit,
                        float maxFrictionTroque = kDefaultMaxLSDTorque);

  float GearRatio() const { return _gearRatio; }
  void SetGearRatio(float ratio) { _gearRatio = ratio; }
  // Share of the input torque that goes to output 2, 0..1.
  float TorqueSplit() const { return _torqueSplit; }
  void SetTorqueSplit(float split);
  float LSDAccelerationSensitivity() const { return _lsdAccelerationSensitivity; }
  void SetLSDAccelerationSensitivity(float nmPerRadS) { _lsdAccelerationSensitivity = nmPerRadS; }
  float LSDDecelerationSensitivity() const { return _lsdDecelerationSensitivity; }
  void SetLSDDecelerationSensitivity(float nmPerRadS) { _lsdDecelerationSensitivity = nmPerRadS; }
  float MaxLSDTorque() const { return _maxLSDTorque; }
  void SetMaxLSDTorque(float nm) { _maxLSDTorque = nm; }

  // Input speed for two output speeds: their mean times the ratio.
  float CalculateAngularVelocity(float inputAngularVelocity1, float inputAngularVelocity2) const;
  // Splits inputTorque between the outputs (already multiplied by the ratio).
  void GetDriveTorque(float inputTorque, float outputAngularVelocity1, float outputAngularVelocity2,
                      float& outputTorque1, float& outputTorque2) const;

 private:
  float _gearRatio = kDefaultGearRatio;
  float _torqueSplit = kDefaultTorqueSplit;
  float _lsdAccelerationSensitivity = kDefaultLSDAccelerationSensitivity;
  float _lsdDecelerationSensitivity = kDefaultLSDDecelerationSensitivity;
  float _maxLSDTorque = kDefaultMaxLSDTorque;
};

}  // namespace Pandrel::Vexa::Physics
