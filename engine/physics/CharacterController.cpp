#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/BulletObjects.h"
#include "engine/physics/internal/BulletPool.h"
#include "engine/physics/internal/BulletWorld.h"
#include "engine/physics/internal/SceneSync.h"

namespace engine {

using bt::V;
using internal::BulletWorld;

namespace {

// A hit whose normal is this close to square with the motion is a graze, not a block.
constexpr float kGraze = 1e-4f;
// How far beyond an edge, and how far down, the capsule looks for the floor
// it is stepping onto.
constexpr float kEdgeProbeOut = 0.02f;
constexpr float kEdgeProbeUp = 0.05f;
constexpr float kEdgeProbeDepth = 0.1f;

btTransform At(const glm::vec3& p) { return btTransform(btQuaternion::getIdentity(), V(p)); }

// Whether a Bullet object can stop the capsule at all, before the part met is
// known: a body if it carries a layer in `mask`, a collider by itself.
template <class Blocks>
bool MayBlock(const btCollisionObject* o, std::uint32_t mask, const Blocks& blocks) {
  if (o->getUserIndex() == internal::kBodyObject) return (BulletWorld::LayersOf(o) & mask) != 0;
  const Collider* c = BulletWorld::ColliderAt(o, -1);
  return c && blocks(*c);
}

}  // namespace

RigidBody* ControllerHit::rigidBody() const { return collider ? collider->attachedRigidBody() : nullptr; }
SceneObject& ControllerHit::sceneObject() const { return collider->sceneObject(); }
Transform& ControllerHit::transform() const { return collider->transform(); }

CharacterController::CharacterController() {
  controller_ = true;
  RebuildSweepShape();
}

CharacterController::CharacterController(const CharacterController& o)
    : Collider(o),
      height_(o.height_),
      radius_(o.radius_),
      center_(o.center_),
      slopeLimit_(o.slopeLimit_),
      stepOffset_(o.stepOffset_),
      skinWidth_(o.skinWidth_),
      minMoveDistance_(o.minMoveDistance_) {
  controller_ = true;
  RebuildSweepShape();
}

CharacterController::~CharacterController() {
  // Leave the world while the shape the world holds still exists.
  if (world_) world_->Unregister(*this);
}

void CharacterController::RebuildSweepShape() {
  internal::BulletPool::Install();
  if (!sweep_) sweep_ = std::make_unique<internal::BulletController>();
  sweep_->shape = std::make_unique<btCapsuleShape>(radius_, std::max(height_ - 2.0f * radius_, 0.0f));
  if (!sweep_->probe) sweep_->probe = std::make_unique<btCollisionObject>();
  sweep_->probe->setCollisionShape(sweep_->shape.get());
}

Collider::ShapeSpec CharacterController::ShapeAt(const glm::vec3&) const {
  // What the world sees: the capsule with its skin.
  ShapeSpec s;
  s.kind = ShapeSpec::Kind::Capsule;
  s.radius = radius_ + skinWidth_;
  s.straight = std::max(height_ - 2.0f * radius_, 0.0f);
  return s;
}

Collider::MassShape CharacterController::MassOf(const glm::vec3&) const { return {}; }

// --- settings ------------------------------------------------------------------

void CharacterController::SetHeight(float height) {
  if (!(height >= 0.0f) || !std::isfinite(height)) {
    LogError("character controller on '" + sceneObject().name() + "': height must be 0 or more; kept the old one");
    return;
  }
  height_ = height;
  RebuildSweepShape();
  ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
  if (!(radius > 0.0f) || !std::isfinite(radius)) {
    LogError("character controller on '" + sceneObject().name() + "': radius must be above zero; kept the old one");
    return;
  }
  radius_ = radius;
  RebuildSweepShape();
  ShapeChanged();
}

void CharacterController::SetCenter(const glm::vec3& center) {
  if (!bt::Finite(center)) {
    LogError("character controller on '" + sceneObject().name() + "': centre must be finite; kept the old one");
    return;
  }
  center_ = center;
  ShapeChanged();
}

void CharacterController::SetSlopeLimit(float degrees) {
  if (!std::isfinite(degrees)) {
    LogError("character controller on '" + sceneObject().name() + "': slope limit must be finite; kept the old one");
    return;
  }
  slopeLimit_ = std::clamp(degrees, 0.0f, 90.0f);
}

void CharacterController::SetStepOffset(float metres) {
  if (!(metres >= 0.0f) || !std::isfinite(metres)) {
    LogError("character controller on '" + sceneObject().name() + "': step offset must be 0 or more; kept the old one");
    return;
  }
  stepOffset_ = metres;
}

void CharacterController::SetSkinWidth(float metres) {
  if (!(metres > 0.0f) || !std::isfinite(metres)) {
    LogError("character controller on '" + sceneObject().name() + "': skin width must be above zero; kept the old one");
    return;
  }
  skinWidth_ = metres;
  ShapeChanged();
}

void CharacterController::SetMinMoveDistance(float metres) {
  if (!(metres >= 0.0f) || !std::isfinite(metres)) {
    LogError("character controller on '" + sceneObject().name() +
             "': minimum move distance must be 0 or more; kept the old one");
    return;
  }
  minMoveDistance_ = metres;
}

// --- moving ----------------------------------------------------------------------

glm::vec3 CharacterController::CapsuleCentre() const {
  const Transform& t = transform();
  return t.position() + t.rotation() * center_;
}

bool CharacterController::SweepCapsule(const glm::vec3& from, const glm::vec3& delta, ControllerHit& hit, float& travel) {
  travel = 0.0f;
  const float len = glm::length(delta);
  if (!(len > 1e-7f)) return false;
  const glm::vec3 dir = delta / len;
  struct Cb : btCollisionWorld::ConvexResultCallback {
    const CharacterController* self;
    std::uint32_t mask;
    glm::vec3 dir;
    Collider* collider = nullptr;
    glm::vec3 normal{0.0f}, point{0.0f};
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return MayBlock(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask,
                      [this](const Collider& c) { return self->Blocks(c); });
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
      const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Collider* c = BulletWorld::ColliderAt(r.m_hitCollisionObject, part);
      if (!c || !self->Blocks(*c)) return m_closestHitFraction;
      glm::vec3 n = V(normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
      const float nl = glm::length(n);
      if (!(nl > 0.0f)) return m_closestHitFraction;
      n /= nl;
      if (glm::dot(n, dir) > 0.0f) n = -n;
      if (glm::dot(n, dir) > -kGraze) return m_closestHitFraction;  // sliding past, not into
      if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
      m_closestHitFraction = r.m_hitFraction;
      collider = c;
      normal = n;
      point = V(r.m_hitPointLocal);
      return r.m_hitFraction;
    }
  } cb;
  cb.self = this;
  cb.mask = world_->CollisionMask(seenLayer_);
  cb.dir = dir;
  world_->bullet().world.convexSweepTest(sweep_->shape.get(), At(from), At(from + delta), cb, 0.0f);
  if (!cb.collider) {
    travel = len;
    return false;
  }
  // Stop a skin's width short, so the next sweep starts clear.
  travel = std::max(0.0f, cb.m_closestHitFraction * len - skinWidth_);
  hit.controller = this;
  hit.collider = cb.collider;
  hit.point = cb.point;
  hit.normal = cb.normal;
  hit.moveDirection = dir;
  hit.moveLength = travel;
  return true;
}

// What the capsule runs into: solid colliders on layers its own layer collides
// with, not ignored, and not part of its own object tree. (Its probe stands
// for no collider, so it is never met.)
bool CharacterController::Blocks(const Collider& c) const {
  if (c.trigger_ || &c == this) return false;
  if (((world_->CollisionMask(seenLayer_) >> c.seenLayer_) & 1u) == 0 || world_->IsIgnored(*this, c)) return false;
  return !c.transform().IsChildOf(transform());
}

void CharacterController::Depenetrate(glm::vec3& centre) {
  struct Cb : btCollisionWorld::ContactResultCallback {
    const CharacterController* self;
    std::uint32_t mask;
    const btCollisionObject* probe;
    float deepest = 0.0f;
    glm::vec3 normal{0.0f};
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      // Bodies push themselves out of the capsule, and sweeps never stick in
      // them; only what cannot move is pushed out of here.
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return o->getUserIndex() != internal::kBodyObject &&
             MayBlock(o, mask, [this](const Collider& c) { return self->Blocks(c); });
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
      const bool probeFirst = w0->getCollisionObject() == probe;
      const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
      const Collider* c = BulletWorld::ColliderAt(other->getCollisionObject(), probeFirst ? index1 : index0);
      if (!c || !self->Blocks(*c)) return 0;
      const float d = cp.getDistance();
      if (d < deepest) {
        deepest = d;
        normal = V(probeFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);  // toward the capsule
      }
      return 0;
    }
  };
  // Something moved into the capsule (a door, a platform, a spawn on a prop):
  // push it out along the deepest overlap, a few times at most.
  for (int i = 0; i < 4; ++i) {
    Cb cb;
    cb.self = this;
    cb.mask = world_->CollisionMask(seenLayer_);
    cb.probe = sweep_->probe.get();
    sweep_->probe->setWorldTransform(At(centre));
    world_->bullet().world.contactTest(sweep_->probe.get(), cb);
    if (cb.deepest > -1e-4f || !(glm::length(cb.normal) > 0.5f)) return;
    centre += cb.normal * (-cb.deepest + 1e-3f);
  }
}

bool CharacterController::GroundBeyond(const glm::vec3& point, const glm::vec3& centre) const {
  // The capsule rests on an edge: its contact normal leans, but the floor just
  // past the edge may be flat. Look straight down there.
  glm::vec3 out(point.x - centre.x, 0.0f, point.z - centre.z);
  const float l = glm::length(out);
  if (!(l > 1e-5f)) return false;
  out /= l;
  const glm::vec3 from = point + out * kEdgeProbeOut + glm::vec3(0.0f, kEdgeProbeUp, 0.0f);
  RaycastHit hit;
  if (!world_->Raycast(from, glm::vec3(0.0f, -1.0f, 0.0f), kEdgeProbeDepth, hit, world_->CollisionMask(seenLayer_),
                       TriggerPolicy::Ignore))
    return false;
  return hit.normal.y >= std::cos(glm::radians(slopeLimit_)) && hit.collider.get() != this;
}

void CharacterController::Note(const ControllerHit& hit) {
  if (hitCount_ < kMaxHits) hits_[hitCount_++] = hit;
}

bool CharacterController::RunPasses(const glm::vec3& start, const glm::vec3& displacement, bool allowStep,
                                    glm::vec3& end, CollisionFlags& flags) {
  flags = {};
  hitCount_ = 0;
  glm::vec3 pos = start;
  const float cosLimit = std::cos(glm::radians(slopeLimit_));
  const float halfHeight = 0.5f * std::max(height_, 2.0f * radius_);
  footStart_ = start.y - halfHeight;
  const float vertical = displacement.y;
  const glm::vec3 horizontal(displacement.x, 0.0f, displacement.z);
  ControllerHit hit;
  float travel = 0.0f;

  // Up: the upward part of the move, and the step offset while walking. The
  // capsule already floats a skin above the ground, so it lifts that much less
  // to clear a step of stepOffset.
  float lift = 0.0f;
  const float up = std::max(vertical, 0.0f) + (allowStep ? std::max(stepOffset_ - skinWidth_, 0.0f) : 0.0f);
  if (up > 0.0f) {
    const bool blocked = SweepCapsule(pos, glm::vec3(0.0f, up, 0.0f), hit, travel);
    pos.y += travel;
    if (blocked) {
      if (vertical > 0.0f) flags.bits |= CollisionFlags::kAbove;
      Note(hit);
    }
    lift = std::max(0.0f, travel - std::max(vertical, 0.0f));
  }

  // Across: slide along what is met. Walkable slopes lift the move with them;
  // anything steeper, or higher than a step, is a wall and keeps it level.
  glm::vec3 remaining = horizontal;
  glm::vec3 lastPlane(0.0f);
  bool havePlane = false;
  for (int i = 0; i < 4; ++i) {
    const float len = glm::length(remaining);
    if (!(len > 1e-6f)) break;
    const glm::vec3 dir = remaining / len;
    const bool blocked = SweepCapsule(pos, remaining, hit, travel);
    pos += dir * travel;
    if (!blocked) break;
    Note(hit);
    const glm::vec3 n = hit.normal;
    const bool walkable = n.y >= cosLimit && hit.point.y - (footStart_ - skinWidth_) <= stepOffset_ + 1e-3f;
    glm::vec3 plane = n;
    if (!walkable) {
      flags.bits |= CollisionFlags::kSides;
      const glm::vec3 flat(n.x, 0.0f, n.z);
      if (glm::length(flat) > 1e-4f) plane = glm::normalize(flat);
    }
    remaining = dir * (len - travel);
    remaining -= plane * glm::dot(remaining, plane);
    if (havePlane && glm::dot(remaining, lastPlane) < 0.0f) {
      // In a corner: only the crease between the two planes is left.
      glm::vec3 crease = glm::cross(lastPlane, plane);
      const float cl = glm::length(crease);
      remaining = cl > 1e-4f ? crease / cl * glm::dot(remaining, crease / cl) : glm::vec3(0.0f);
    }
    lastPlane = plane;
    havePlane = true;
    if (glm::dot(remaining, horizontal) <= 0.0f) break;  // never turn back toward where it came from
  }

  // Down: the downward part of the move, and what the step lifted.
  const float down = std::max(-vertical, 0.0f) + lift;
  glm::vec3 rem(0.0f, -down, 0.0f);
  for (int i = 0; i < 4 && down > 0.0f; ++i) {
    const float len = glm::length(rem);
    if (!(len > 1e-6f)) break;
    const glm::vec3 dir = rem / len;
    const bool blocked = SweepCapsule(pos, rem, hit, travel);
    pos += dir * travel;
    if (!blocked) break;
    Note(hit);
    const glm::vec3 n = hit.normal;
    // Coming down from a step, the round bottom can settle on an edge higher
    // than the step offset, one the side pass never touched: no step then.
    const bool tooHigh = hit.point.y - (footStart_ - skinWidth_) > stepOffset_ + 1e-3f;
    if (lift > 0.0f && tooHigh) return false;
    if (n.y >= cosLimit || (n.y > 0.0f && !tooHigh && GroundBeyond(hit.point, pos))) {
      flags.bits |= CollisionFlags::kBelow;
      break;
    }
    if (lift > 0.0f) return false;  // the step led onto ground too steep to stand on: no step
    flags.bits |= CollisionFlags::kSides;
    rem = dir * (len - travel);
    rem -= n * glm::dot(rem, n);
    if (rem.y >= 0.0f) break;  // only a slide that still goes down
  }
  end = pos;
  return true;
}

CollisionFlags CharacterController::Move(const glm::vec3& displacement) {
  // Finite parts are not enough: near 1.9e19 their squares overflow, and a
  // length that is not finite turns every pass below into NaN.
  const float length = glm::length(displacement);
  if (!bt::Finite(displacement) || !std::isfinite(length)) {
    LogError("character controller on '" + sceneObject().name() + "': the move " +
             (bt::Finite(displacement) ? "is too long to measure (beyond about 1e19 m)" : "is not finite") +
             "; ignored");
    return {};
  }
  if (!world_ || !IsActiveAndEnabled()) return {};
  world_->SyncTransforms();
  if (placement_ != Placement::Own) return {};
  if (length < minMoveDistance_) {
    velocity_ = glm::vec3(0.0f);
    return {};
  }

  const glm::vec3 centre0 = CapsuleCentre();
  glm::vec3 centre = centre0;
  Depenetrate(centre);
  const bool walking = glm::length(glm::vec2(displacement.x, displacement.z)) > 1e-6f;
  const bool allowStep = flags_.below() && walking && displacement.y <= 0.0f && stepOffset_ > 0.0f;
  glm::vec3 end = centre;
  CollisionFlags flags;
  if (!RunPasses(centre, displacement, allowStep, end, flags)) RunPasses(centre, displacement, false, end, flags);

  const glm::vec3 moved = end - centre0;
  Transform& t = transform();
  t.SetPosition(t.position() + moved);
  world_->sync().PoseOwn(*this, false);
  seenVersion_ = t.version();
  flags_ = flags;
  const Clock& k = sceneObject().scene().runtime().clock();
  const float dt = k.inPhysicsStep ? k.fixedDelta * std::max(0.0f, k.timeScale) : k.delta;
  velocity_ = dt > 0.0f ? moved / dt : glm::vec3(0.0f);

  // Listeners may move things or move again: they run after the move is done.
  if (hitCount_ > 0 && !colliderHit.Empty()) {
    ControllerHit hits[kMaxHits];
    const int count = hitCount_;
    std::copy(hits_, hits_ + count, hits);
    for (int i = 0; i < count; ++i) colliderHit.Invoke(hits[i]);
  }
  hitCount_ = 0;
  return flags;
}

}  // namespace engine
