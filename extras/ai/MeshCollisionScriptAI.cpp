#include "extras/ai/MeshCollisionScriptAI.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"

void MeshCollisionScriptAI::OnStart() {
  sqrDemRange = demolutionRange * demolutionRange;
  fixedMesh = loseAftCollisions == 0;
  collisionParticles = engine::FindObject("CollisionParticles");
}

void MeshCollisionScriptAI::OnTriggerEnter(engine::Collider&) {
  --loseAftCollisions;
  if (!fixedMesh && loseAftCollisions <= 0) {
    transform().SetParent(nullptr);
    CallLater("BecomeLoose", kSolidDelay, [this] { BecomeLoose(); });
  }
  collisionHappened = true;
}

void MeshCollisionScriptAI::BecomeLoose() {
  if (engine::MeshCollider* mesh = GetComponent<engine::MeshCollider>()) {
    // A moving body's shape must be convex: a loose part is its mesh's hull.
    mesh->SetConvex(true);
    mesh->SetTrigger(false);
  }
  engine::RigidBody* body = GetComponent<engine::RigidBody>();
  if (!body) body = &sceneObject().AddComponent<engine::RigidBody>();
  body->SetMass(kLooseMass);
}

void MeshCollisionScriptAI::OnPhysicsStep() {
  if (collisionHappened) ImpactStep();
}

void MeshCollisionScriptAI::ImpactStep() {
  if (!hitPoint) return;
  // How a crash dents the part's mesh is not made yet: with a crash on
  // record the step still does nothing.
}
