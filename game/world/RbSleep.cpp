/*
 * Keeps a prop in one of two states through isActive: waiting for a touch, or loose with a timed
 * return pending. OnStart records the local pose, a player contact frees the body, and Deactivate
 * restores that pose and waits again.
 */
#include "game/world/RbSleep.h"

#include "engine/core/Transform.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/core/SceneObject.h"

void RbSleep::OnStart() {
  if (!rb) rb = GetComponent<engine::RigidBody>();
  if (engine::RigidBody* body = rb.get()) body->Sleep();
  isActive = true;
  startPos = transform().localPosition();
  startRot = transform().localRotation();
}

void RbSleep::OnContactEnter(const engine::Contact& contact) {
  if (!isActive || contact.tag() != kPlayerTag) return;
  // Cleared at the first touch, so later ones return early and only one return is pending.
  isActive = false;
  CallLater("Deactivate", kReturnSeconds, [this] { Deactivate(); });
  if (engine::RigidBody* body = rb.get(); body && body->isKinematic()) body->SetKinematic(false);
}

void RbSleep::Deactivate() {
  isActive = true;
  transform().SetLocalPosition(startPos);
  transform().SetLocalRotation(startRot);
  if (engine::RigidBody* body = rb.get()) {
    // Whatever tumble it had must not come back with the next bump.
    if (!body->isKinematic()) {
      body->SetVelocity(glm::vec3(0.0f));
      body->SetAngularVelocity(glm::vec3(0.0f));
    }
    body->SetKinematic(true);
  }
}
