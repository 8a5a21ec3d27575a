#pragma once
// An anti-roll bar: a torsion spring between the two wheels of an axle. When
// one side is compressed more than the other the bar twists and pushes that
// side up and the other side down, which resists body roll in corners without
// stiffening the ride over bumps that hit both wheels alike.

namespace Pandrel::Vexa::Physics {

class Wheel;

class Antirollbar {
 public:
  // No bar until a scene fits one.
  static constexpr float kDefaultStiffness = 0.0f;

  // N per unit of compression-rate difference (compression as a share of
  // travel), so one value suits long and short travel alike.
  float Stiffness() const { return _stiffness; }
  void SetStiffness(float n);

  // From the compressions of the last physics step.
  void UpdateForces(Wheel& leftWheel, Wheel& rightWheel) const;

 private:
  float _stiffness = kDefaultStiffness;
};

}  // namespace Pandrel::Vexa::Physics
