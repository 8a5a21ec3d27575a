/*
 * Pushes the rigid body found in OnCreate along this component's down axis each physics step, or
 * does nothing without one.
 */
#include "vehicle/physics/Downforce.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"

namespace Pandrel::Vexa::Physics {

void Downforce::OnCreate() { _rigidbody = GetComponentInParent<engine::RigidBody>(true); }

void Downforce::OnPhysicsStep() {
  engine::RigidBody* body = _rigidbody.get();
  if (!body) return;
  const engine::Transform& t = transform();
  const glm::vec3 at = t.position();
  const float s = glm::dot(body->GetPointVelocity(at), t.forward());
  // With _coef 2, s = -10 gives 200, as does +10.
  body->AddForceAtPosition(-t.up() * (s * s * _coef), at);
}

}  // namespace Pandrel::Vexa::Physics
