#pragma once
// The gearbox: a ratio per gear between its input (the clutch side) and its
// output (the final drive). Speeds are multiplied going upstream, torques
// going downstream; neutral has ratio 0 and passes neither.

#include <initializer_list>
#include <span>
#include <vector>

namespace Pandrel::Vexa::Physics {

class Transmission {
 public:
  static constexpr int ReverseGear = -1;
  static constexpr int NeutralGear = 0;
  // A close six-speed road box: a short first for pulling away, an
  // overdriven fifth and sixth for cruising.
  static constexpr float kDefaultGearRatios[] = {3.538f, 2.060f, 1.404f, 1.000f, 0.713f, 0.582f};
  // Reverse is about as short as first; stored positive, applied negative.
  static constexpr float kDefaultReverseGearRatio = 3.168f;
  // Cars are parked in first.
  static constexpr int kDefaultGear = 1;

  Transmission();

  // Number of forward gears.
  int NumGears() const { return static_cast<int>(_gearRatios.size()); }
  int Gear() const { return _gear; }
  // Clamped to reverse .. top gear.
  void SetGear(int gear);
  float CurrentGearRatio() const { return GetGearRatio(_gear); }
  // -reverse ratio for -1, the table for 1..NumGears, 0 for neutral and any
  // other number.
  float GetGearRatio(int gear) const;

  const std::vector<float>& GearRatios() const { return _gearRatios; }
  void SetGearRatios(std::span<const float> ratios);
  void SetGearRatios(std::initializer_list<float> ratios) { SetGearRatios(std::span<const float>(ratios.begin(), ratios.size())); }
  float ReverseGearRatio() const { return _reverseGearRatio; }
  void SetReverseGearRatio(float ratio) { _reverseGearRatio = ratio; }

  // Gearbox input speed for a given output speed.
  float CalculateAngularVelocity(float inputAngularVelocity) const { return CurrentGearRatio() * inputAngularVelocity; }
  // Output torque for a given input torque.
  float CalculateTorque(float inputTorque) const { return CurrentGearRatio() * inputTorque; }

 private:
  std::vector<float> _gearRatios;
  float _reverseGearRatio = kDefaultReverseGearRatio;
  int _gear = kDefaultGear;
};

}  // namespace Pandrel::Vexa::Physics
