#pragma once
// Steering geometry of the front axle.
//
// With Ackermann-Jeantaud geometry both front wheels point at one turning
// centre on the line of the rear axle, so the inner wheel turns further than
// the outer and neither scrubs. The steering input sets the angle a of a
// virtual wheel at the middle of the axle; that fixes the turning radius
// R = wheelbase / sin(a) (measured to the middle of the front axle, signed:
// positive to the right), and each wheel takes atan(wheelbase / (R -+ track/2)).

namespace Pandrel::Vexa::Physics {

class Steer {
 public:
  // 35° of lock: a road car's full lock at the wheels.
  static constexpr float kDefaultMaxAngle = 35.0f;
  static constexpr bool kDefaultAckermannJeantaud = true;

  float MaxAngle() const { return _maxAngle; }
  void SetMaxAngle(float degrees);
  bool AckermannJeantaud() const { return _ackermannJeantaud; }
  void SetAckermannJeantaud(bool on) { _ackermannJeantaud = on; }

  // steerInput -1 (full left) .. 1 (full right); angles in degrees, positive
  // to the right.
  void CalculateAngles(float wheelbase, float trackWidth, float steerInput, float& leftAngle, float& rightAngle) const;

 private:
  float _maxAngle = kDefaultMaxAngle;
  bool _ackermannJeantaud = kDefaultAckermannJeantaud;
};

}  // namespace Pandrel::Vexa::Physics
