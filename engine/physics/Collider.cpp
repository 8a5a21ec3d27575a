/*
 * Keeps a collider's settings and registration in step with the physics world. Enabling registers
 * it, disabling or destroying it unregisters it, and a changed setting only marks it dirty for the
 * world's sync to pick up. Queries therefore either sync first, as inWorld and GetBounds do, or
 * avoid cached state while it is dirty, as attachedRigidBody does.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/BulletObjects.h"
#include "engine/physics/internal/SceneSync.h"

namespace engine {

Collider::Collider() : bullet_(std::make_unique<internal::BulletCollider>()) {}

// Takes over the settings but creates its own Bullet data, so two colliders never share it.
Collider::Collider(const Collider& o)
    : Component(o),
      trigger_(o.trigger_),
      friction_(o.friction_),
      bounciness_(o.bounciness_),
      bullet_(std::make_unique<internal::BulletCollider>()) {}

Collider::~Collider() {
  if (world_) world_->Unregister(*this);
}

void Collider::OnEnable() { PhysicsWorld::Get(sceneObject().scene().runtime()).Register(*this); }

void Collider::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Collider::ShapeChanged() {
  if (world_) world_->sync().MarkDirty(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  ShapeChanged();
}

void Collider::SetFriction(float friction) {
  if (!(friction >= 0.0f) || !std::isfinite(friction)) {
    LogError("collider on '" + sceneObject().name() + "': friction must be 0 or more; kept the old one");
    return;
  }
  friction_ = friction;
  ShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
  // Written as a negated range so that NaN fails too; the upper bound already excludes infinity.
  if (!(bounciness >= 0.0f && bounciness <= 1.0f)) {
    LogError("collider on '" + sceneObject().name() + "': bounciness must be 0..1; kept the old one");
    return;
  }
  bounciness_ = bounciness;
  ShapeChanged();
}

RigidBody* Collider::attachedRigidBody() const {
  if (controller_) return nullptr;
  // The cached body_ is used only while registered, clean and placed; otherwise the parents are
  // searched.
  if (world_ && !dirty_ && placement_ != Placement::None) return body_;
  return GetComponentInParent<RigidBody>();
}

bool Collider::inWorld() const {
  if (!world_) return false;
  // The sync can change placement_, so it has to come before the read.
  world_->SyncTransforms();
  return placement_ != Placement::None;
}

bool Collider::GetBounds(glm::vec3& min, glm::vec3& max) const {
  if (!inWorld()) return false;
  btVector3 mn, mx;
  if (placement_ == Placement::Own) {
    bullet_->shape->getAabb(bullet_->object->getWorldTransform(), mn, mx);
  } else {
    // A direct shape sits at the body's own pose; otherwise it is a child of the compound, and its
    // local transform is applied on top.
    const internal::BulletBody& b = *body_->body_;
    const btTransform at = body_->direct_ ? b.getWorldTransform()
                                          : b.getWorldTransform() * b.compound->getChildTransform(childIndex_);
    bullet_->shape->getAabb(at, mn, mx);
  }
  min = bt::V(mn);
  max = bt::V(mx);
  return true;
}

}  // namespace engine
