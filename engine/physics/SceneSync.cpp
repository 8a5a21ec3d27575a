#include "engine/physics/internal/SceneSync.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/BulletObjects.h"
#include "engine/physics/internal/MassDistribution.h"
#include "engine/physics/internal/ShapeBuilder.h"

namespace engine::internal {

using bt::Finite;
using bt::T;
using bt::V;

namespace {

// Below these speeds for two seconds a body falls asleep. Bullet's defaults
// (0.8 m/s, 1 rad/s) would put a slowly rolling car to sleep.
constexpr float kSleepLinear = 0.15f;
constexpr float kSleepAngular = 0.15f;

std::uint64_t g_serial = 0;

RigidBody* FindOwner(const Collider& c) { return c.GetComponentInParent<RigidBody>(); }

glm::vec3 Scale(const Transform& t) { return bt::Abs(t.lossyScale()); }

bool SameScale(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = bt::Abs(a - b);
  return d.x <= 1e-5f * std::max(1.0f, a.x) && d.y <= 1e-5f * std::max(1.0f, a.y) &&
         d.z <= 1e-5f * std::max(1.0f, a.z);
}

}  // namespace

// Each entry knows its place, so removal moves the last entry into the gap
// instead of searching.
template <class T>
void SceneSync::SwapRemove(std::vector<T*>& list, std::int32_t index) {
  const auto i = static_cast<std::size_t>(index);
  list[i] = list.back();
  list[i]->worldIndex_ = index;
  list.pop_back();
}

SceneSync::SceneSync(const PhysicsWorld& rules, BulletWorld& bullet) : rules_(rules), bullet_(bullet) {
  colliders_.reserve(1024);
  bodies_.reserve(256);
  frames_.reserve(64);
  parts_.reserve(64);
}

// --- who is in the world -------------------------------------------------------

// Every watch may be listed at once, and the lists trade places with the one
// being worked through: all three hold as many as there are watches.
void SceneSync::Watch(Transform::Watch& w, Component& reader, std::vector<Transform::Watch*>& list,
                      std::size_t watchers) {
  for (std::vector<Transform::Watch*>* v : {&list, &taken_})
    if (v->capacity() < watchers) v->reserve(std::max(watchers, 2 * v->capacity()));
  w.reader = &reader;
  w.moved = &list;
  w.listed = false;
  reader.transform().AddWatch(w);
}

void SceneSync::Unwatch(Transform::Watch& w, std::vector<Transform::Watch*>& list) {
  w.reader->transform().RemoveWatch(w);
  if (w.listed) std::erase(list, &w);
  w.listed = false;
}

void SceneSync::Add(Collider& c) {
  c.worldIndex_ = static_cast<std::int32_t>(colliders_.size());
  c.serial_ = ++g_serial;
  c.seenLayer_ = c.sceneObject().layer();
  colliders_.push_back(&c);
  Watch(c.watch_, c, movedColliders_, colliders_.size());
  MarkDirty(c);
}

void SceneSync::Remove(Collider& c) {
  Unwatch(c.watch_, movedColliders_);
  Unplace(c);
  SwapRemove(colliders_, c.worldIndex_);
  c.worldIndex_ = -1;
  c.body_ = nullptr;
  c.dirty_ = true;
}

void SceneSync::Add(RigidBody& b) {
  b.worldIndex_ = static_cast<std::int32_t>(bodies_.size());
  bodies_.push_back(&b);
  Watch(b.watch_, b, movedBodies_, bodies_.size());
  MarkDirty(b);
  MarkSubtreeDirty(b);  // its colliders may have been waiting for it
}

void SceneSync::Remove(RigidBody& b) {
  // Keep the motion of a body that leaves for a moment (its object switched off).
  if (b.body_) {
    b.startVelocity_ = V(b.body_->getLinearVelocity());
    b.startAngularVelocity_ = V(b.body_->getAngularVelocity());
  }
  Unwatch(b.watch_, movedBodies_);
  if (b.inWorld_) RemoveBody(b);
  for (Collider* c : b.children_) {
    c->placement_ = Collider::Placement::None;
    c->childIndex_ = -1;
    MarkDirty(*c);
  }
  b.children_.clear();
  // The Bullet body stays, out of the world: coming back builds no new one.
  MarkSubtreeDirty(b);
  SwapRemove(bodies_, b.worldIndex_);
  b.worldIndex_ = -1;
  b.dirty_ = true;
  b.drawnBetween_ = false;
}

void SceneSync::MarkDirty(Collider& c) {
  c.dirty_ = true;
  pending_ = true;
}

void SceneSync::MarkDirty(RigidBody& b) {
  b.dirty_ = true;
  pending_ = true;
}

void SceneSync::MarkSubtreeDirty(const RigidBody& b) {
  const Transform& root = b.transform();
  for (Collider* c : colliders_)
    if (c->transform().IsChildOf(root)) MarkDirty(*c);
}

// --- building ------------------------------------------------------------------

void SceneSync::Flush() {
  // Resolving a collider can dirty its body, rebuilding a body never dirties a
  // collider: two passes settle everything.
  while (pending_) {
    pending_ = false;
    for (std::size_t i = 0; i < colliders_.size(); ++i)
      if (colliders_[i]->dirty_) Resolve(*colliders_[i]);
    for (std::size_t i = 0; i < bodies_.size(); ++i)
      if (bodies_[i]->dirty_) Rebuild(*bodies_[i]);
  }
}

void SceneSync::Unplace(Collider& c) {
  BulletCollider& own = *c.bullet_;
  if (c.placement_ == Collider::Placement::Own) {
    bullet_.world.removeCollisionObject(own.object.get());
    own.object.reset();
  } else if (c.placement_ == Collider::Placement::Child) {
    RigidBody& b = *c.body_;
    BulletBody* body = b.body_.get();
    // Out of the compound at once: the shape may be gone before the next rebuild.
    const auto i = static_cast<std::size_t>(c.childIndex_);
    if (body && body->compound && c.childIndex_ >= 0 && c.childIndex_ < body->compound->getNumChildShapes())
      body->compound->removeChildShapeByIndex(c.childIndex_);  // moves the last child into i
    if (b.direct_ && body) {
      // The body was wearing this very shape: out of the world until rebuilt,
      // its motion kept to be given back then.
      if (b.inWorld_) {
        b.startVelocity_ = V(body->getLinearVelocity());
        b.startAngularVelocity_ = V(body->getAngularVelocity());
        RemoveBody(b);
      }
      body->setCollisionShape(body->compound.get());
      b.direct_ = false;
    }
    if (i < b.children_.size()) {
      b.children_[i] = b.children_.back();
      b.children_[i]->childIndex_ = static_cast<std::int32_t>(i);
      b.children_.pop_back();
    }
    MarkDirty(b);
  }
  c.placement_ = Collider::Placement::None;
  c.childIndex_ = -1;
}

void SceneSync::Resolve(Collider& c) {
  Unplace(c);
  c.dirty_ = false;
  RigidBody* owner = c.controller_ ? nullptr : FindOwner(c);
  c.body_ = owner;
  const Transform& t = c.transform();
  c.seenVersion_ = t.version();
  c.seenLayer_ = c.sceneObject().layer();

  if (owner && owner->world_ != &rules_) {  // waits with its body, which is off
    c.body_ = nullptr;
    return;
  }

  // Build the shape for the current scale.
  const glm::vec3 scale = Scale(t);
  c.builtScale_ = scale;
  ShapeBuilder::Build(c.ShapeAt(scale), c, *c.bullet_);
  if (!c.bullet_->shape) return;  // settings give no shape (say, a mesh collider with no mesh)

  if (owner && !c.trigger_ && c.IsConvex()) {
    c.placement_ = Collider::Placement::Child;
    c.childIndex_ = static_cast<std::int32_t>(owner->children_.size());
    owner->children_.push_back(&c);
    MarkDirty(*owner);
    return;
  }
  if (owner && !c.IsConvex() && !owner->kinematic_ && !c.trigger_ && !c.warnedConcave_) {
    c.warnedConcave_ = true;
    LogWarning("physics: the triangle mesh on '" + c.sceneObject().name() +
               "' cannot be part of a moving body; it follows its transform instead. Make it convex or "
               "the body kinematic");
  }
  PlaceOwn(c);
}

void SceneSync::PlaceOwn(Collider& c) {
  auto o = std::make_unique<btCollisionObject>();
  o->setCollisionShape(c.bullet_->shape);
  o->setUserPointer(&c);
  o->setUserIndex(kOwnCollider);
  const bool moving = c.body_ != nullptr || c.controller_;
  int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (c.controller_) flags |= btCollisionObject::CF_CHARACTER_OBJECT;
  o->setCollisionFlags(flags);
  o->setFriction(c.friction_);
  o->setRestitution(c.bounciness_);
  c.bullet_->object = std::move(o);
  c.placement_ = Collider::Placement::Own;
  PoseOwn(c, false);
  btCollisionObject* placed = c.bullet_->object.get();
  bullet_.world.addCollisionObject(placed, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Static things sleep, so that two sleeping neighbours cost nothing; what
  // moves stays awake so that it wakes what it touches.
  placed->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void SceneSync::Rebuild(RigidBody& b) {
  b.dirty_ = false;
  // Out of the world already: switched off and on again, or its one shape
  // gone; either way its motion waits in the start velocities.
  const bool returning = !b.inWorld_;
  if (b.inWorld_) RemoveBody(b);
  const Transform& t = b.transform();
  const glm::vec3 P = t.position();
  const glm::quat R = t.rotation();
  const glm::quat Rinv = glm::inverse(R);

  // Each child's frame and mass shape in the body's object frame; rebuilt only
  // when the body's make-up changes.
  std::vector<btTransform>& frames = frames_;
  std::vector<MassPart>& parts = parts_;
  frames.clear();
  parts.clear();
  b.layerBits_ = 0;
  b.collideBits_ = 0;
  for (Collider* c : b.children_) {
    const Transform& ct = c->transform();
    const glm::quat relRot = glm::normalize(Rinv * ct.rotation());
    const glm::vec3 relPos = Rinv * (ct.position() - P);
    const Collider::MassShape mass = c->MassOf(c->builtScale_);
    frames.push_back(T(relPos + relRot * c->ShapeOffset(c->builtScale_), relRot));
    parts.push_back({relPos + relRot * mass.centroid, relRot, mass.volume, mass.unitInertia});
    c->seenVersion_ = ct.version();
    b.layerBits_ |= 1u << c->seenLayer_;
    b.collideBits_ |= rules_.CollisionMask(c->seenLayer_);
  }

  const float M = b.mass_;
  const MassDistribution d = Distribute(M, parts, b.comSet_ ? &b.comUser_ : nullptr);
  b.com_ = d.centre;
  b.principal_ = d.principal;
  b.unitInertia_ = d.unitInertia;

  const btTransform comFrame = T(d.centre, d.principal);
  const btTransform toCom = comFrame.inverse();
  // The compound's tree would make every ray through the body allocate; a
  // body has few colliders, so a plain list does.
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    compound->addChildShape(toCom * frames[i], b.children_[i]->bullet_->shape);
    b.children_[i]->childIndex_ = static_cast<std::int32_t>(i);
  }
  // A prop with one collider at its centre of mass needs no compound: its
  // shape is cheaper to collide, and new touches then cost no allocation.
  b.direct_ = false;
  if (parts.size() == 1) {
    const btTransform rel = toCom * frames[0];
    b.direct_ = rel.getOrigin().length2() < 1e-12f && std::abs(std::abs(rel.getRotation().getW()) - 1.0f) < 1e-6f;
  }
  btCollisionShape* shape = b.direct_ ? b.children_[0]->bullet_->shape : compound.get();

  const btTransform world = T(P, R) * comFrame;
  if (!b.body_) {
    btRigidBody::btRigidBodyConstructionInfo info(M, nullptr, shape, V(b.unitInertia_ * M));
    info.m_startWorldTransform = world;
    b.body_ = std::make_unique<BulletBody>(info);
    b.body_->setLinearVelocity(V(b.startVelocity_));
    b.body_->setAngularVelocity(V(b.startAngularVelocity_));
    b.startVelocity_ = b.startAngularVelocity_ = glm::vec3(0.0f);
  } else {
    b.body_->setCollisionShape(shape);
    b.body_->setWorldTransform(world);
    b.body_->setInterpolationWorldTransform(world);
    if (returning) {
      // As a new body would start: awake, no forces, the kept motion.
      b.body_->clearForces();
      b.body_->setLinearVelocity(V(b.startVelocity_));
      b.body_->setAngularVelocity(V(b.startAngularVelocity_));
      b.body_->setInterpolationLinearVelocity(V(b.startVelocity_));
      b.body_->setInterpolationAngularVelocity(V(b.startAngularVelocity_));
      b.body_->forceActivationState(ACTIVE_TAG);
      b.body_->setDeactivationTime(0.0f);
      b.startVelocity_ = b.startAngularVelocity_ = glm::vec3(0.0f);
    }
  }
  b.body_->compound = std::move(compound);

  // Fast small things (a dropped can) must not fall through thin ground.
  btVector3 mn, mx;
  shape->getAabb(btTransform::getIdentity(), mn, mx);
  const btVector3 ext = mx - mn;
  const float smallest = b.children_.empty() ? 0.0f : std::min({ext.x(), ext.y(), ext.z()});
  b.body_->setCcdMotionThreshold(smallest > 0.0f ? 0.5f * smallest : 0.0f);
  b.body_->setCcdSweptSphereRadius(smallest > 0.0f ? 0.4f * smallest : 0.0f);

  b.seenVersion_ = t.version();
  b.prevPosition_ = b.curPosition_ = P;
  b.prevRotation_ = b.curRotation_ = R;
  AddBody(b);
}

// --- bodies in Bullet ----------------------------------------------------------

void SceneSync::AddBody(RigidBody& b) {
  btRigidBody& r = *b.body_;
  r.setUserPointer(&b);
  r.setUserIndex(kBodyObject);
  ApplyBodyFlags(b);
  bullet_.world.addRigidBody(&r, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b.inWorld_ = true;
  ApplyBodyFlags(b);  // adding resets gravity and the sleep state of kinematic bodies
}

void SceneSync::RemoveBody(RigidBody& b) {
  bullet_.world.removeRigidBody(b.body_.get());
  b.inWorld_ = false;
}

void SceneSync::ApplyBodyFlags(RigidBody& b) {
  btRigidBody& r = *b.body_;
  int flags = r.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  r.setCollisionFlags(flags);
  if (b.kinematic_)
    r.setMassProps(0.0f, btVector3(0, 0, 0));  // pushes, is not pushed
  else
    r.setMassProps(b.mass_, V(b.unitInertia_ * b.mass_));
  r.updateInertiaTensor();
  const bool gravity = b.useGravity_ && !b.kinematic_;
  r.setFlags(gravity ? (r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) : (r.getFlags() | BT_DISABLE_WORLD_GRAVITY));
  r.setGravity(gravity ? V(rules_.gravity()) : btVector3(0, 0, 0));
  r.setDamping(b.drag_, b.angularDrag_);
  r.setSleepingThresholds(kSleepLinear, kSleepAngular);
  float friction = 0.6f, bounce = 0.0f;
  if (!b.children_.empty()) {
    friction = bounce = 0.0f;
    for (Collider* c : b.children_) {
      friction += c->friction_;
      bounce += c->bounciness_;
    }
    friction /= static_cast<float>(b.children_.size());
    bounce /= static_cast<float>(b.children_.size());
  }
  r.setFriction(friction);
  r.setRestitution(bounce);
  if (b.kinematic_) {
    r.forceActivationState(DISABLE_DEACTIVATION);
  } else if (r.getActivationState() == DISABLE_DEACTIVATION || r.getActivationState() == ISLAND_SLEEPING) {
    r.forceActivationState(ACTIVE_TAG);
    r.setDeactivationTime(0);
  }
}

void SceneSync::WakeFalling() {
  for (RigidBody* b : bodies_)
    if (b->body_ && b->useGravity_ && !b->kinematic_) b->body_->activate(true);
}

// --- poses from the scene --------------------------------------------------------

void SceneSync::PoseOwn(Collider& c, bool wakeNeighbours) {
  const Transform& t = c.transform();
  const glm::vec3 p = t.position();
  glm::quat q = t.rotation();
  if (!Finite(p) || !Finite(q)) {
    LogError("physics: '" + c.sceneObject().name() + "' has a transform that is not finite; its collider stays put");
    return;
  }
  glm::vec3 centre = p + q * c.ShapeOffset(c.builtScale_);
  if (c.controller_) q = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);  // a walking capsule stands upright
  btCollisionObject& o = *c.bullet_->object;
  btVector3 oldMin, oldMax;
  const bool hadProxy = o.getBroadphaseHandle() != nullptr;
  if (hadProxy) {
    oldMin = o.getBroadphaseHandle()->m_aabbMin;
    oldMax = o.getBroadphaseHandle()->m_aabbMax;
  }
  const btTransform w = T(centre, q);
  o.setWorldTransform(w);
  o.setInterpolationWorldTransform(w);
  if (!hadProxy) return;
  bullet_.world.updateSingleAabb(&o);
  if (!wakeNeighbours) return;
  // Bodies asleep on a static collider that moved must notice.
  struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (obj->getUserIndex() == kBodyObject && !obj->isStaticOrKinematicObject()) obj->activate(true);
      return true;
    }
  } waker;
  btVector3 mn = oldMin, mx = oldMax;
  mn.setMin(o.getBroadphaseHandle()->m_aabbMin);
  mx.setMax(o.getBroadphaseHandle()->m_aabbMax);
  bullet_.broadphase.aabbTest(mn, mx, waker);
}

void SceneSync::PoseBodyFromScene(RigidBody& b) {
  const Transform& t = b.transform();
  b.seenVersion_ = t.version();
  const glm::vec3 p = t.position();
  const glm::quat q = t.rotation();
  if (!Finite(p) || !Finite(q)) {
    LogError("physics: '" + b.sceneObject().name() + "' has a transform that is not finite; its body stays put");
    return;
  }
  btRigidBody& r = *b.body_;
  const btTransform w = T(p, q) * T(b.com_, b.principal_);
  r.setWorldTransform(w);
  if (!b.kinematic_) {
    // A teleport: no sweep from the old place, velocity kept.
    r.setInterpolationWorldTransform(w);
    r.activate(true);
    b.prevPosition_ = b.curPosition_ = p;
    b.prevRotation_ = b.curRotation_ = q;
  }
  // A kinematic body keeps its last stepped pose as the interpolation
  // transform: the step turns the difference into its velocity.
  bullet_.world.updateSingleAabb(&r);
}

bool SceneSync::UpdateChildren(RigidBody& b) {
  bool moved = false;
  bool posed = false;  // the body's pose, read once a child has moved
  glm::vec3 P;
  glm::quat Rinv;
  btTransform toCom;
  btCompoundShape* compound = b.body_->compound.get();
  for (std::size_t i = 0; i < b.children_.size(); ++i) {
    Collider& c = *b.children_[i];
    const Transform& ct = c.transform();
    if (ct.version() == c.seenVersion_) continue;
    c.seenVersion_ = ct.version();
    if (FindOwner(c) != &b || !SameScale(Scale(ct), c.builtScale_)) {
      MarkDirty(c);
      continue;
    }
    if (!posed) {
      const Transform& t = b.transform();
      P = t.position();
      Rinv = glm::inverse(t.rotation());
      toCom = T(b.com_, b.principal_).inverse();
      posed = true;
    }
    const glm::quat relRot = glm::normalize(Rinv * ct.rotation());
    const glm::vec3 relPos = Rinv * (ct.position() - P);
    if (!Finite(relPos) || !Finite(relRot)) continue;
    // Most often the child moved with its body: nothing changed between them.
    const btTransform frame = toCom * T(relPos + relRot * c.ShapeOffset(c.builtScale_), relRot);
    const btTransform& was = b.direct_ ? btTransform::getIdentity() : compound->getChildTransform(static_cast<int>(i));
    if ((frame.getOrigin() - was.getOrigin()).length2() < 1e-10f &&
        std::abs(std::abs(frame.getRotation().dot(was.getRotation())) - 1.0f) < 1e-7f)
      continue;
    if (b.direct_) {
      MarkDirty(b);  // no longer on the centre of mass: it needs a compound
      continue;
    }
    compound->updateChildTransform(static_cast<int>(i), frame, false);
    moved = true;
  }
  if (moved) {
    compound->recalculateLocalAabb();
    bullet_.world.updateSingleAabb(b.body_.get());
  }
  return moved;
}

void SceneSync::ListBody(RigidBody& b) {
  if (b.watch_.listed) return;
  b.watch_.listed = true;
  movedBodies_.push_back(&b.watch_);
}

// What moved is taken in the order of the lists of colliders and bodies, as a
// look at every one of them would: Bullet finds new pairs as bounds change,
// and the order of its pairs is the order of the step's sums.
template <class T>
bool SceneSync::ByPlace(const Transform::Watch* a, const Transform::Watch* b) {
  return static_cast<const T*>(a->reader)->worldIndex_ < static_cast<const T*>(b->reader)->worldIndex_;
}

template <class T, class Visit>
void SceneSync::Take(std::vector<Transform::Watch*>& moved, Visit visit) {
  taken_.swap(moved);
  std::sort(taken_.begin(), taken_.end(), ByPlace<T>);
  for (Transform::Watch* w : taken_) {
    w->listed = false;
    visit(*static_cast<T*>(w->reader));
  }
  taken_.clear();
}

void SceneSync::TakeMovedColliders() {
  Take<Collider>(movedColliders_, [this](Collider& c) {
    const int layer = c.sceneObject().layer();
    if (layer != c.seenLayer_) {
      c.seenLayer_ = layer;
      if (c.placement_ == Collider::Placement::Own) {
        RefreshProxy(c.bullet_->object.get());
      } else if (c.placement_ == Collider::Placement::Child) {
        RecountLayers(*c.body_);
        RefreshProxy(c.body_->body_.get());
      }
    }
    if (c.placement_ == Collider::Placement::Child) {  // with its body
      ListBody(*c.body_);
      return;
    }
    const Transform& t = c.transform();
    if (t.version() == c.seenVersion_) return;
    c.seenVersion_ = t.version();
    if ((!c.controller_ && FindOwner(c) != c.body_) || !SameScale(Scale(t), c.builtScale_)) {
      MarkDirty(c);
      return;
    }
    if (c.placement_ == Collider::Placement::Own) PoseOwn(c, c.body_ == nullptr && !c.controller_);
  });
}

void SceneSync::TakeMovedBodies() {
  Take<RigidBody>(movedBodies_, [this](RigidBody& b) {
    if (!b.inWorld_) return;
    if (b.transform().version() != b.seenVersion_) PoseBodyFromScene(b);
    UpdateChildren(b);
  });
}

void SceneSync::Sync() {
  Flush();
  if (!movedColliders_.empty()) TakeMovedColliders();
  if (!movedBodies_.empty()) TakeMovedBodies();
  Flush();  // owners or scales that changed
}

// --- pairs -------------------------------------------------------------------------

void SceneSync::RecountLayers(RigidBody& b) {
  b.layerBits_ = b.collideBits_ = 0;
  for (Collider* k : b.children_) {
    b.layerBits_ |= 1u << k->seenLayer_;
    b.collideBits_ |= rules_.CollisionMask(k->seenLayer_);
  }
}

void SceneSync::RefreshProxy(btCollisionObject* o) {
  if (o && o->getBroadphaseHandle()) bullet_.world.refreshBroadphaseProxy(o);
}

void SceneSync::RejudgeAllPairs() {
  for (RigidBody* body : bodies_) {
    if (!body->inWorld_) continue;
    body->collideBits_ = 0;
    for (Collider* c : body->children_) body->collideBits_ |= rules_.CollisionMask(c->seenLayer_);
    RefreshProxy(body->body_.get());
  }
  for (Collider* c : colliders_)
    if (c->placement_ == Collider::Placement::Own) RefreshProxy(c->bullet_->object.get());
}

void SceneSync::RejudgePairsOf(Collider& c) {
  if (c.placement_ == Collider::Placement::Own)
    RefreshProxy(c.bullet_->object.get());
  else if (c.placement_ == Collider::Placement::Child && c.body_->inWorld_)
    RefreshProxy(c.body_->body_.get());
}

}  // namespace engine::internal
