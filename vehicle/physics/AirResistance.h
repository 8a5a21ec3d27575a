#pragma once
// Aerodynamic drag on the car body: F = -c v|v| along each of the body's
// axes, with its own coefficient per axis (0.5 rho Cd A, in N per (m/s)²),
// applied at the centre of mass.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RigidBody;
}

namespace Pandrel::Vexa::Physics {

class AirResistance : public engine::Component {
 public:
  // A saloon's drag areas times half the density of air: broadside (right),
  // from below (up), and head-on (forward), where it is smallest; 0.48 N per
  // (m/s)² head-on is 48 N at 36 km/h.
  static constexpr glm::vec3 kDefaultCoefs{1.3470798f, 1.5979153f, 0.4837113f};

  const glm::vec3& Coefs() const { return _coefs; }
  void SetCoefs(const glm::vec3& coefs);

 protected:
  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  glm::vec3 _coefs = kDefaultCoefs;
  engine::Ref<engine::RigidBody> _rigidbody;
};

}  // namespace Pandrel::Vexa::Physics
