#pragma once
// One axle's suspension, described the way a chassis engineer tunes it: by
// the ride frequency of the sprung mass and by damping as a share of critical
// damping, rather than by raw rates that would have to change with the car's
// mass. SuspensionAdjuster turns it into spring and damper rates.

namespace Pandrel::Vexa::Physics {

class SuspensionSetting {
 public:
  // 12.5 cm of travel.
  static constexpr float kDefaultTravel = 0.125f;
  // 1.6 Hz: a sporty road car (comfort cars sit near 1 Hz, racing cars 3+).
  static constexpr float kDefaultNaturalFrequency = 1.6f;
  // Softer in bump than in rebound, so a bump is absorbed and the wheel is
  // kept from springing back out too fast.
  static constexpr float kDefaultBumpDampingRatio = 0.35f;
  static constexpr float kDefaultReboundDampingRatio = 0.45f;

  float Travel() const { return _travel; }
  void SetTravel(float metres);
  float NaturalFrequency() const { return _naturalFrequency; }
  void SetNaturalFrequency(float hz);
  float BumpDampingRatio() const { return _bumpDampingRatio; }
  void SetBumpDampingRatio(float ratio);
  float ReboundDampingRatio() const { return _reboundDampingRatio; }
  void SetReboundDampingRatio(float ratio);

 private:
  float _travel = kDefaultTravel;
  float _naturalFrequency = kDefaultNaturalFrequency;
  float _bumpDampingRatio = kDefaultBumpDampingRatio;
  float _reboundDampingRatio = kDefaultReboundDampingRatio;
};

}  // namespace Pandrel::Vexa::Physics
