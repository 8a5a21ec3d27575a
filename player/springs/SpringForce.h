#pragma once
// A force for a spring and the number of physics steps it is spread over
// (below 2: all at once).

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>

namespace Staltor {

struct SpringForce {
  glm::vec3 Force{0.0f};
  std::int32_t Distribution = 1;

  SpringForce() = default;
  SpringForce(const glm::vec3& force, std::int32_t distribution)
      : Force(force), Distribution(std::max<std::int32_t>(distribution, 1)) {}

  friend SpringForce operator*(const SpringForce& f, float k) { return SpringForce(f.Force * k, f.Distribution); }
  friend SpringForce operator*(float k, const SpringForce& f) { return f * k; }
};

}  // namespace Staltor
