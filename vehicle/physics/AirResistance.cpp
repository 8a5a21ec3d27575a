/*
 * Turns the body's velocity into a quadratic drag force each physics step; without a rigid body it
 * does nothing.
 */
#include "vehicle/physics/AirResistance.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/common/DebugLines.h"

namespace Pandrel::Vexa::Physics {

// Negative coefficients become 0, as they would push the body along its motion.
void AirResistance::SetCoefs(const glm::vec3& coefs) { _coefs = glm::max(coefs, glm::vec3(0.0f)); }

void AirResistance::OnCreate() { _rigidbody = GetComponent<engine::RigidBody>(); }

void AirResistance::OnPhysicsStep() {
  engine::RigidBody* body = _rigidbody.get();
  if (!body) return;
  const engine::Transform& t = transform();
  const glm::vec3 v = t.InverseTransformDirection(body->velocity());
  // Multiplying by |v| keeps the sign squaring would lose: -10 m/s at 0.5 gives +50 N.
  const glm::vec3 local = -_coefs * v * glm::abs(v);
  const glm::vec3 force = t.TransformDirection(local);
  body->AddForce(force);
  Pandrel::Common::DebugLines::Ray(body->worldCenterOfMass(), force * 0.0001f, glm::vec4(1, 0, 0, 1));
}

}  // namespace Pandrel::Vexa::Physics
