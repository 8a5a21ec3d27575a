#include "vehicle/physics/Steer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Maths.h"

namespace Pandrel::Vexa::Physics {

void Steer::SetMaxAngle(float degrees) { _maxAngle = std::max(degrees, 0.0f); }

void Steer::CalculateAngles(float wheelbase, float trackWidth, float steerInput, float& leftAngle,
                            float& rightAngle) const {
  const float a = _maxAngle * steerInput;
  // Straight ahead the turning radius is infinite: answer directly instead of
  // dividing by sin 0.
  if (!_ackermannJeantaud || a == 0.0f) {
    leftAngle = a;
    rightAngle = a;
    return;
  }
  const float radius = wheelbase / std::sin(a * engine::kDeg2Rad);
  leftAngle = std::atan(wheelbase / (radius + trackWidth * 0.5f)) * engine::kRad2Deg;
  rightAngle = std::atan(wheelbase / (radius - trackWidth * 0.5f)) * engine::kRad2Deg;
}

}  // namespace Pandrel::Vexa::Physics
