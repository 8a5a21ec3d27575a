#pragma once
// A kick given as a size for the position spring and one for the rotation
// spring, spread over a number of physics steps.

#include <algorithm>
#include <cstdint>

namespace Staltor {

struct SimpleSpringForce {
  float PosForce = 1.0f;
  float RotForce = 1.0f;
  std::int32_t Distribution = 1;

  SimpleSpringForce() = default;
  SimpleSpringForce(float posForce, float rotForce, std::int32_t distribution)
      : PosForce(posForce), RotForce(rotForce), Distribution(std::max<std::int32_t>(distribution, 1)) {}
};

}  // namespace Staltor
