/*
 * Carries a rigid body's settings, motion and forces between components and its Bullet body.
 * Nearly every call goes through Ready, which first brings the physics world up to date and gives
 * null while the body is not in it; setters then keep their value in fields, and getters answer
 * from those fields. Changes to flags or mass go to Bullet through the world's SceneSync, while
 * velocities and forces are applied directly. Forces, torques and new velocities are ignored on a
 * kinematic body in the world.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/BulletObjects.h"
#include "engine/physics/internal/SceneSync.h"

namespace engine {

using bt::V;

RigidBody::RigidBody() = default;

// The copy takes the other body's current velocities, read from Bullet if it is in the world, as
// its own start velocities. Forces still pending on the original are not copied.
RigidBody::RigidBody(const RigidBody& o)
    : Component(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      useGravity_(o.useGravity_),
      kinematic_(o.kinematic_),
      interpolate_(o.interpolate_),
      comSet_(o.comSet_),
      comUser_(o.comUser_),
      startVelocity_(o.velocity()),
      startAngularVelocity_(o.angularVelocity()) {}

// Covers a body that still has a world when it is destroyed, so the world is not left with a
// dangling reference.
RigidBody::~RigidBody() {
  if (world_) world_->Unregister(*this);
}

void RigidBody::OnEnable() { PhysicsWorld::Get(sceneObject().scene().runtime()).Register(*this); }

void RigidBody::OnDisable() {
  if (world_) world_->Unregister(*this);
}

// Flushing first means a body registered or changed a moment ago is up to date before anyone reads
// or pushes it. Though const, this can therefore do real work. The pointer is borrowed, and null
// is a normal answer that callers must handle.
internal::BulletBody* RigidBody::Ready() const {
  if (!world_) return nullptr;
  world_->sync().Flush();
  return inWorld_ ? body_.get() : nullptr;
}

// One NaN in a Bullet body would spread to whatever it touches, so vectors are stopped here; the
// text in what names the quantity in the log.
bool RigidBody::Accepts(const glm::vec3& v, const char* what) const {
  if (bt::Finite(v)) return true;
  LogError("rigid body on '" + sceneObject().name() + "': " + what + " is not finite; ignored");
  return false;
}

// --- settings ------------------------------------------------------------------

void RigidBody::SetMass(float kilograms) {
  // Zero is refused because Bullet treats a body without mass as static. The negated test also
  // catches NaN.
  if (!(kilograms > 0.0f) || !std::isfinite(kilograms)) {
    LogError("rigid body on '" + sceneObject().name() + "': mass must be above zero (got " +
             std::to_string(kilograms) + "); kept " + std::to_string(mass_));
    return;
  }
  mass_ = kilograms;
  // Shares scale with the total, so the centre and the axes stay.
  if (btRigidBody* b = Ready()) {
    world_->sync().ApplyBodyFlags(*this);
    // A sleeping body is woken, since with another mass its resting state may no longer hold.
    b->activate(true);
  }
}

void RigidBody::SetDrag(float perSecond) {
  if (!(perSecond >= 0.0f) || !std::isfinite(perSecond)) {
    LogError("rigid body on '" + sceneObject().name() + "': drag must be 0 or more; kept the old one");
    return;
  }
  // Larger values are accepted but capped without a message: 3 is stored as 1.
  drag_ = std::min(perSecond, 1.0f);
  if (Ready()) world_->sync().ApplyBodyFlags(*this);
}

void RigidBody::SetAngularDrag(float perSecond) {
  if (!(perSecond >= 0.0f) || !std::isfinite(perSecond)) {
    LogError("rigid body on '" + sceneObject().name() + "': angular drag must be 0 or more; kept the old one");
    return;
  }
  angularDrag_ = std::min(perSecond, 1.0f);
  if (Ready()) world_->sync().ApplyBodyFlags(*this);
}

void RigidBody::SetUseGravity(bool use) {
  // Setting the same value again must not wake a sleeping body, so it stops here.
  if (useGravity_ == use) return;
  useGravity_ = use;
  if (btRigidBody* b = Ready()) {
    world_->sync().ApplyBodyFlags(*this);
    b->activate(true);
  }
}

void RigidBody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  // Called before the flag changes, so that pending work is flushed while the body is still of its
  // old kind.
  btRigidBody* b = Ready();
  kinematic_ = kinematic;
  drawnBetween_ = false;
  if (!b) {
    // Stored velocities are dropped too, matching the switch of a live body, which also starts
    // from rest.
    startVelocity_ = startAngularVelocity_ = glm::vec3(0.0f);
    return;
  }
  // Where code put the object last is where the switch happens.
  if (transform().version() != seenVersion_) world_->sync().PoseBodyFromScene(*this);
  // Out, change, back in: Bullet sorts bodies into static and moving when
  // they are added. The pose stays as it is.
  world_->sync().RemoveBody(*this);
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  // Forces gathered under the old kind must not act in the first step under the new one.
  b->clearForces();
  // Bullet works out a kinematic body's velocity from the move between this transform and the
  // current one. Making them equal keeps an old difference from showing up as a sudden speed.
  b->setInterpolationWorldTransform(b->getWorldTransform());
  world_->sync().AddBody(*this);
}

// Only the flag changes here; the body itself needs no update and is not woken.
void RigidBody::SetInterpolate(bool interpolate) { interpolate_ = interpolate; }

// --- motion --------------------------------------------------------------------

glm::vec3 RigidBody::velocity() const {
  const btRigidBody* b = Ready();
  return b ? V(b->getLinearVelocity()) : startVelocity_;
}

void RigidBody::SetVelocity(const glm::vec3& v) {
  if (!Accepts(v, "velocity")) return;
  btRigidBody* b = Ready();
  if (!b) {
    startVelocity_ = v;
    return;
  }
  if (kinematic_) return;  // a kinematic body's velocity is how its transform moves
  b->setLinearVelocity(V(v));
  // Setting zero does not wake the body, so stopping one that already sleeps leaves it asleep.
  if (glm::dot(v, v) > 0.0f) b->activate(true);
}

glm::vec3 RigidBody::angularVelocity() const {
  const btRigidBody* b = Ready();
  return b ? V(b->getAngularVelocity()) : startAngularVelocity_;
}

void RigidBody::SetAngularVelocity(const glm::vec3& w) {
  if (!Accepts(w, "angular velocity")) return;
  btRigidBody* b = Ready();
  if (!b) {
    startAngularVelocity_ = w;
    return;
  }
  if (kinematic_) return;
  b->setAngularVelocity(V(w));
  if (glm::dot(w, w) > 0.0f) b->activate(true);
}

glm::vec3 RigidBody::GetPointVelocity(const glm::vec3& worldPoint) const {
  const btRigidBody* b = Ready();
  if (!b) return startVelocity_;
  // Bullet's local point is an offset from the centre of mass in world axes. The result is the
  // linear velocity plus spin cross offset: spin (0, 2, 0) at offset (3, 0, 0) adds (0, 0, -6).
  return V(b->getVelocityInLocalPoint(V(worldPoint) - b->getCenterOfMassPosition()));
}

// --- mass distribution -----------------------------------------------------------

glm::vec3 RigidBody::centerOfMass() const {
  // Called for its flush alone, so that a centre still waiting to be worked out is current when
  // read.
  Ready();
  return comSet_ ? comUser_ : com_;
}

void RigidBody::SetCenterOfMass(const glm::vec3& local) {
  if (!Accepts(local, "centre of mass")) return;
  comSet_ = true;
  comUser_ = local;
  // Only marked here; the next flush, such as the one in Ready, takes it in. Several changes in a
  // row thus need not each be worked through.
  if (world_) world_->sync().MarkDirty(*this);
}

void RigidBody::ResetCenterOfMass() {
  comSet_ = false;
  if (world_) world_->sync().MarkDirty(*this);
}

glm::vec3 RigidBody::worldCenterOfMass() const {
  if (const btRigidBody* b = Ready()) return V(b->getCenterOfMassPosition());
  // Without a live body the centre follows from the transform. At position (1, 0, 0), turned 90
  // degrees about y, a local centre of (0, 0, 1) lands at (2, 0, 0).
  return transform().position() + transform().rotation() * centerOfMass();
}

glm::vec3 RigidBody::inertiaTensor() const {
  Ready();
  // The inertia is kept per unit of mass, so a new mass needs no new shape work: 0.4 at mass 10
  // gives 4.
  return unitInertia_ * mass_;
}

glm::quat RigidBody::inertiaTensorRotation() const {
  Ready();
  return principal_;
}

// --- forces ------------------------------------------------------------------------

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (!Accepts(force, "force")) return;
  btRigidBody* b = Ready();
  if (!b || kinematic_) return;
  // For a mass of 2 and an input of 10, Force accelerates by 5 and Acceleration by 10 over the
  // coming step, while Impulse adds a speed of 5 and VelocityChange 10 at once.
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(V(force)); break;
    case ForceMode::Acceleration: b->applyCentralForce(V(force * mass_)); break;
    case ForceMode::Impulse: b->applyCentralImpulse(V(force)); break;
    case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + V(force)); break;
  }
  b->activate(true);  // forces do not wake a sleeping body by themselves
}

void RigidBody::AddRelativeForce(const glm::vec3& localForce, ForceMode mode) {
  // Only the rotation is applied, so the object's scale does not change the strength.
  AddForce(transform().rotation() * localForce, mode);
}

void RigidBody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
  if (!Accepts(force, "force") || !Accepts(worldPoint, "force position")) return;
  btRigidBody* b = Ready();
  if (!b || kinematic_) return;
  // Bullet takes the point as an offset from the centre of mass, in world axes. A zero offset
  // gives no spin.
  const btVector3 rel = V(worldPoint) - b->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: b->applyForce(V(force), rel); break;
    case ForceMode::Acceleration: b->applyForce(V(force * mass_), rel); break;
    case ForceMode::Impulse: b->applyImpulse(V(force), rel); break;
    // Goes through an impulse rather than setting the velocity, so that an off-centre push also
    // turns the body. Multiplying by the mass cancels Bullet's division, and the linear velocity
    // changes by exactly the given amount.
    case ForceMode::VelocityChange: b->applyImpulse(V(force * mass_), rel); break;
  }
  b->activate(true);
}

void RigidBody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (!Accepts(torque, "torque")) return;
  btRigidBody* b = Ready();
  if (!b || kinematic_) return;
  // Acceleration and velocity change ignore the inertia: turn them into
  // torque through the body's world inertia.
  const btMatrix3x3 inertia = b->getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force: b->applyTorque(V(torque)); break;
    // An inertia of 4 about an axis and a wanted angular acceleration of 3 need a torque of 12;
    // Bullet divides by the inertia again in the step.
    case ForceMode::Acceleration: b->applyTorque(inertia * V(torque)); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(V(torque)); break;
    case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + V(torque)); break;
  }
  b->activate(true);
}

void RigidBody::AddRelativeTorque(const glm::vec3& localTorque, ForceMode mode) {
  AddTorque(transform().rotation() * localTorque, mode);
}

glm::vec3 RigidBody::pendingForce() const {
  const btRigidBody* b = Ready();
  // Reads Bullet's running total, so impulses and velocity changes, which act at once, do not
  // appear in it.
  return b ? V(b->getTotalForce()) : glm::vec3(0.0f);
}

glm::vec3 RigidBody::pendingTorque() const {
  const btRigidBody* b = Ready();
  return b ? V(b->getTotalTorque()) : glm::vec3(0.0f);
}

// --- sleep -------------------------------------------------------------------------

bool RigidBody::IsSleeping() const {
  const btRigidBody* b = Ready();
  // A body outside the world counts as awake, and so does one that Bullet merely considers ready
  // to sleep.
  return b && b->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::Sleep() {
  btRigidBody* b = Ready();
  if (!b || kinematic_) return;
  // Motion and pending forces are cleared first; otherwise the body would carry on with them when
  // something wakes it.
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  b->clearForces();
  b->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
  if (btRigidBody* b = Ready(); b && !kinematic_) b->activate(true);
}

}  // namespace engine
