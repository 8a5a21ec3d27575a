/*
 * Copies the poses Bullet computes into the transforms around each physics step, then blends them
 * for drawing. A blended pose is for show only, so RestoreStepped has to swap it for the stepped
 * one before the next step. Write records the transform version it leaves behind; a different
 * version later means that code moved the object, and that move wins.
 */
#include "engine/physics/internal/BodyPoses.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/BulletObjects.h"

namespace engine::internal {

using bt::Finite;
using bt::Q;
using bt::T;
using bt::V;

void BodyPoses::Write(RigidBody& b, const glm::vec3& position, const glm::quat& rotation) {
  Transform& t = b.transform();
  t.SetPositionAndRotation(position, rotation);
  // The body moved its own transform: not a move by code.
  b.seenVersion_ = t.version();
  for (Collider* c : b.children_) c->seenVersion_ = c->transform().version();
}

void BodyPoses::RestoreStepped() {
  for (RigidBody* b : bodies_) {
    if (!b->drawnBetween_) continue;
    b->drawnBetween_ = false;
    // The flag is cleared even when code has moved the body since; its new pose then stays.
    if (b->transform().version() == b->seenVersion_ && b->inWorld_) Write(*b, b->curPosition_, b->curRotation_);
  }
}

void BodyPoses::BeforeStep() {
  for (RigidBody* b : bodies_) {
    if (!b->inWorld_) continue;
    const btRigidBody& r = *b->body_;
    // Read before stepping, so that a body falling asleep during the step still gets its final
    // pose copied.
    b->activeAtStep_ = r.isActive();
    b->stepStartVelocity_ = V(r.getLinearVelocity());
    b->stepStartAngularVelocity_ = V(r.getAngularVelocity());
  }
}

void BodyPoses::AfterStep() {
  for (RigidBody* b : bodies_) {
    if (!b->inWorld_ || b->kinematic_) continue;
    btRigidBody& r = *b->body_;
    if (!b->activeAtStep_ && !r.isActive()) continue;  // slept through it
    // Bullet's pose sits at the centre of mass, along the principal axes. Unrotated, with com_ (0,
    // 1, 0), a Bullet origin at y = 5 gives an object at y = 4.
    const btTransform obj = r.getWorldTransform() * T(b->com_, b->principal_).inverse();
    glm::vec3 p = V(obj.getOrigin());
    glm::quat q = glm::normalize(Q(obj.getRotation()));
    if (!Finite(p) || !Finite(q) || !Finite(r.getLinearVelocity()) || !Finite(r.getAngularVelocity())) {
      LogError("physics: the body of '" + b->sceneObject().name() +
               "' reached a state that is not finite; put back where it was, at rest");
      p = b->curPosition_;
      q = b->curRotation_;
      const btTransform back = T(p, q) * T(b->com_, b->principal_);
      r.setWorldTransform(back);
      r.setInterpolationWorldTransform(back);
      r.setLinearVelocity(btVector3(0, 0, 0));
      r.setAngularVelocity(btVector3(0, 0, 0));
      r.clearForces();
    }
    // After a reset both poses are equal, so blending holds the body still.
    b->prevPosition_ = b->curPosition_;
    b->prevRotation_ = b->curRotation_;
    b->curPosition_ = p;
    b->curRotation_ = q;
    Write(*b, p, q);
  }
}

void BodyPoses::DrawBetween(float alpha) {
  for (RigidBody* b : bodies_) {
    if (!b->interpolate_ || !b->inWorld_ || b->kinematic_) continue;
    if (b->transform().version() != b->seenVersion_) continue;  // code moved it: leave it be
    // Alpha 0 gives the previous step and 1 the latest: y from 2 to 3 at 0.25 draws 2.25.
    const glm::vec3 p = glm::mix(b->prevPosition_, b->curPosition_, alpha);
    const glm::quat q = glm::slerp(b->prevRotation_, b->curRotation_, alpha);
    Write(*b, p, q);
    b->drawnBetween_ = true;
  }
}

}  // namespace engine::internal
