#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletPool.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using bt::Finite;
using bt::Q;
using bt::T;
using bt::V;

namespace {

// What a Bullet object's user pointer is.
constexpr int kOwnCollider = 1;
constexpr int kBodyObject = 2;

// Manifold points this far apart or closer count as touching. Bullet keeps
// points a little beyond the surface to warm-start the solver; those are not
// touches yet.
constexpr float kTouchDistance = 0.01f;
// Queries longer than this are cut short: Bullet's rays need finite ends.
constexpr float kMaxQueryDistance = 1.0e5f;
// Below these speeds for two seconds a body falls asleep. Bullet's defaults
// (0.8 m/s, 1 rad/s) would put a slowly rolling car to sleep.
constexpr float kSleepLinear = 0.15f;
constexpr float kSleepAngular = 0.15f;

int g_worlds = 0;
std::uint64_t g_serial = 0;

RigidBody* FindOwner(const Collider& c) { return c.GetComponentInParent<RigidBody>(); }

glm::vec3 Scale(const Transform& t) { return bt::Abs(t.lossyScale()); }

bool SameScale(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = bt::Abs(a - b);
  return d.x <= 1e-5f * std::max(1.0f, a.x) && d.y <= 1e-5f * std::max(1.0f, a.y) &&
         d.z <= 1e-5f * std::max(1.0f, a.z);
}

bool Before(const Collider* a, const Collider* b) { return std::less<const Collider*>()(a, b); }

}  // namespace

// --- the Bullet objects ------------------------------------------------------

struct PhysicsWorld::Sim {
  struct PairFilter : btOverlapFilterCallback {
    PhysicsWorld* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      return world->PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
  };

  explicit Sim(PhysicsWorld* w)
      : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
    filter.world = w;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // We refresh the bounds of what code moves ourselves; the rest sleeps.
    world.setForceUpdateAllAabbs(false);
  }

  PairFilter filter;  // first in, last out: the world may ask it until it is gone
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
};

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(&runtime), sim_([this] {
        BulletPool::Install();  // before Bullet's first object
        return std::make_unique<Sim>(this);
      }()) {
  for (auto& row : matrix_) row = 0xFFFFFFFFu;
  sim_->world.setGravity(V(gravity_));
  if (g_worlds++ == 0) {
    gCompoundChildShapePairCallback = &PhysicsWorld::ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &PhysicsWorld::ChildPairAllowed;
  }
  colliders_.reserve(1024);
  bodies_.reserve(256);
  raw_.reserve(1024);
  points_.reserve(1024);
  flipped_.reserve(64);
  pairs_.reserve(256);
  previous_.reserve(256);
  receivers_.reserve(32);
  found_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
  // Normally every component has left by now (scenes go before services).
  while (!colliders_.empty()) Unregister(*colliders_.back());
  while (!bodies_.empty()) Unregister(*bodies_.back());
  if (--g_worlds == 0) {
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
  }
}

PhysicsWorld& PhysicsWorld::Get() { return Get(CurrentRuntime()); }

PhysicsWorld& PhysicsWorld::Get(Runtime& runtime) {
  if (auto* w = runtime.service<PhysicsWorld>()) return *w;
  return runtime.AddService<PhysicsWorld>(runtime);
}

btCollisionWorld& PhysicsWorld::collisionWorld() { return sim_->world; }

// --- settings ----------------------------------------------------------------

void PhysicsWorld::SetGravity(const glm::vec3& g) {
  if (!Finite(g)) {
    LogError("physics: gravity must be finite; kept the old one");
    return;
  }
  gravity_ = g;
  sim_->world.setGravity(V(g));  // every body that uses the world's gravity
  for (RigidBody* b : bodies_)
    if (b->body_ && b->useGravity_ && !b->kinematic_) b->body_->activate(true);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (matrix_[a] >> b) & 1u;
}

std::uint32_t PhysicsWorld::CollisionMask(int layer) const {
  return (layer < 0 || layer > 31) ? 0u : matrix_[layer];
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    LogError("physics: layers are 0..31; the matrix is unchanged");
    return;
  }
  if (LayersCollide(a, b) == collide) return;
  if (collide) {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
  // Pairs already found were judged by the old matrix: find them again.
  for (RigidBody* body : bodies_) {
    if (!body->inWorld_) continue;
    body->collideBits_ = 0;
    for (Collider* c : body->children_) body->collideBits_ |= matrix_[c->seenLayer_];
    RefreshProxy(body->body_.get());
  }
  for (Collider* c : colliders_)
    if (c->placement_ == Collider::Placement::Own) RefreshProxy(c->object_.get());
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  if (ignore && (a.world_ != this || b.world_ != this)) {
    LogWarning("physics: IgnoreCollision needs two colliders in the world; nothing changed");
    return;
  }
  std::pair<const Collider*, const Collider*> key = Before(&a, &b) ? std::pair{&a, &b} : std::pair{&b, &a};
  auto it = std::lower_bound(ignored_.begin(), ignored_.end(), key, [](const auto& x, const auto& y) {
    return Before(x.first, y.first) || (x.first == y.first && Before(x.second, y.second));
  });
  const bool present = it != ignored_.end() && *it == key;
  if (ignore == present) return;
  if (ignore)
    ignored_.insert(it, key);
  else
    ignored_.erase(it);
  Flush();
  for (Collider* c : {&a, &b}) {
    if (c->placement_ == Collider::Placement::Own)
      RefreshProxy(c->object_.get());
    else if (c->placement_ == Collider::Placement::Child && c->body_->inWorld_)
      RefreshProxy(c->body_->body_.get());
  }
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
  if (ignored_.empty()) return false;
  std::pair<const Collider*, const Collider*> key = Before(&a, &b) ? std::pair{&a, &b} : std::pair{&b, &a};
  return std::binary_search(ignored_.begin(), ignored_.end(), key, [](const auto& x, const auto& y) {
    return Before(x.first, y.first) || (x.first == y.first && Before(x.second, y.second));
  });
}

// --- registration --------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
  if (c.world_ == this) return;
  c.world_ = this;
  c.worldIndex_ = static_cast<std::int32_t>(colliders_.size());
  c.serial_ = ++g_serial;
  c.seenLayer_ = c.sceneObject().layer();
  colliders_.push_back(&c);
  MarkDirty(c);
}

// Each entry knows its place, so removal moves the last entry into the gap
// instead of searching.
template <class T>
void PhysicsWorld::SwapRemove(std::vector<T*>& list, std::int32_t index) {
  const auto i = static_cast<std::size_t>(index);
  list[i] = list.back();
  list[i]->worldIndex_ = index;
  list.pop_back();
}

void PhysicsWorld::Unregister(Collider& c) {
  if (c.world_ != this) return;
  Unplace(c);
  Purge(c);
  SwapRemove(colliders_, c.worldIndex_);
  c.world_ = nullptr;
  c.worldIndex_ = -1;
  c.body_ = nullptr;
  c.dirty_ = true;
}

void PhysicsWorld::Register(RigidBody& b) {
  if (b.world_ == this) return;
  b.world_ = this;
  b.worldIndex_ = static_cast<std::int32_t>(bodies_.size());
  bodies_.push_back(&b);
  MarkDirty(b);
  MarkSubtreeDirty(b);  // its colliders may have been waiting for it
}

void PhysicsWorld::Unregister(RigidBody& b) {
  if (b.world_ != this) return;
  // Keep the motion of a body that leaves for a moment (its object switched off).
  if (b.body_) {
    b.startVelocity_ = V(b.body_->getLinearVelocity());
    b.startAngularVelocity_ = V(b.body_->getAngularVelocity());
  }
  if (b.inWorld_) RemoveBody(b);
  for (Collider* c : b.children_) {
    c->placement_ = Collider::Placement::None;
    c->childIndex_ = -1;
    MarkDirty(*c);
  }
  b.children_.clear();
  b.body_.reset();
  b.compound_.reset();
  MarkSubtreeDirty(b);
  SwapRemove(bodies_, b.worldIndex_);
  b.world_ = nullptr;
  b.worldIndex_ = -1;
  b.dirty_ = true;
  b.drawnBetween_ = false;
}

void PhysicsWorld::MarkDirty(Collider& c) {
  c.dirty_ = true;
  pending_ = true;
}

void PhysicsWorld::MarkDirty(RigidBody& b) {
  b.dirty_ = true;
  pending_ = true;
}

void PhysicsWorld::MarkSubtreeDirty(const RigidBody& b) {
  const Transform& root = b.transform();
  for (Collider* c : colliders_)
    if (c->transform().IsChildOf(root)) MarkDirty(*c);
}

// --- bringing Bullet up to date -----------------------------------------------

void PhysicsWorld::SyncTransforms() {
  Flush();
  Sync();
}

void PhysicsWorld::Flush() {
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

void PhysicsWorld::Unplace(Collider& c) {
  if (c.placement_ == Collider::Placement::Own) {
    sim_->world.removeCollisionObject(c.object_.get());
    c.object_.reset();
  } else if (c.placement_ == Collider::Placement::Child) {
    RigidBody& b = *c.body_;
    // Out of the compound at once: the shape may be gone before the next rebuild.
    const auto i = static_cast<std::size_t>(c.childIndex_);
    if (b.compound_ && c.childIndex_ >= 0 && c.childIndex_ < b.compound_->getNumChildShapes())
      b.compound_->removeChildShapeByIndex(c.childIndex_);  // moves the last child into i
    if (b.direct_ && b.body_) {
      // The body was wearing this very shape: out of the world until rebuilt.
      if (b.inWorld_) RemoveBody(b);
      b.body_->setCollisionShape(b.compound_.get());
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

void PhysicsWorld::Resolve(Collider& c) {
  Unplace(c);
  c.dirty_ = false;
  RigidBody* owner = c.controller_ ? nullptr : FindOwner(c);
  c.body_ = owner;
  const Transform& t = c.transform();
  c.seenVersion_ = t.version();
  c.seenLayer_ = c.sceneObject().layer();

  if (owner && owner->world_ != this) {  // waits with its body, which is off
    c.body_ = nullptr;
    return;
  }

  // Build the shape for the current scale.
  const glm::vec3 scale = Scale(t);
  c.builtScale_ = scale;
  c.ownShape_.reset();
  c.shape_ = c.SharedShape(scale);
  if (!c.shape_) {
    c.ownShape_ = c.MakeShape(scale);
    c.shape_ = c.ownShape_.get();
    if (c.shape_) c.shape_->setUserPointer(&c);
  }
  if (!c.shape_) return;  // settings give no shape (say, a mesh collider with no mesh)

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

void PhysicsWorld::PlaceOwn(Collider& c) {
  auto o = std::make_unique<btCollisionObject>();
  o->setCollisionShape(c.shape_);
  o->setUserPointer(&c);
  o->setUserIndex(kOwnCollider);
  const bool moving = c.body_ != nullptr || c.controller_;
  int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (c.controller_) flags |= btCollisionObject::CF_CHARACTER_OBJECT;
  o->setCollisionFlags(flags);
  o->setFriction(c.friction_);
  o->setRestitution(c.bounciness_);
  c.object_ = std::move(o);
  c.placement_ = Collider::Placement::Own;
  PoseOwn(c, false);
  sim_->world.addCollisionObject(c.object_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Static things sleep, so that two sleeping neighbours cost nothing; what
  // moves stays awake so that it wakes what it touches.
  c.object_->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void PhysicsWorld::PoseOwn(Collider& c, bool wakeNeighbours) {
  const Transform& t = c.transform();
  const glm::vec3 p = t.position();
  glm::quat q = t.rotation();
  if (!Finite(p) || !Finite(q)) {
    LogError("physics: '" + c.sceneObject().name() + "' has a transform that is not finite; its collider stays put");
    return;
  }
  glm::vec3 centre = p + q * c.ShapeOffset(c.builtScale_);
  if (c.controller_) q = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);  // a walking capsule stands upright
  btCollisionObject& o = *c.object_;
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
  sim_->world.updateSingleAabb(&o);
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
  sim_->broadphase.aabbTest(mn, mx, waker);
}

void PhysicsWorld::RefreshProxy(btCollisionObject* o) {
  if (o && o->getBroadphaseHandle()) sim_->world.refreshBroadphaseProxy(o);
}

void PhysicsWorld::AddBody(RigidBody& b) {
  btRigidBody& r = *b.body_;
  r.setUserPointer(&b);
  r.setUserIndex(kBodyObject);
  ApplyBodyFlags(b);
  sim_->world.addRigidBody(&r, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b.inWorld_ = true;
  ApplyBodyFlags(b);  // adding resets gravity and the sleep state of kinematic bodies
}

void PhysicsWorld::RemoveBody(RigidBody& b) {
  sim_->world.removeRigidBody(b.body_.get());
  b.inWorld_ = false;
}

void PhysicsWorld::ApplyBodyFlags(RigidBody& b) {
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
  r.setGravity(gravity ? V(gravity_) : btVector3(0, 0, 0));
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

void PhysicsWorld::Rebuild(RigidBody& b) {
  b.dirty_ = false;
  if (b.inWorld_) RemoveBody(b);
  const Transform& t = b.transform();
  const glm::vec3 P = t.position();
  const glm::quat R = t.rotation();
  const glm::quat Rinv = glm::inverse(R);

  // Each child's frame and mass shape in the body's object frame.
  struct Part {
    btTransform frame;
    glm::vec3 centroid;
    glm::quat rotation;
    Collider::MassShape mass;
  };
  std::vector<Part> parts;  // rebuilt only when the body's make-up changes
  parts.reserve(b.children_.size());
  float volume = 0.0f;
  b.layerBits_ = 0;
  b.collideBits_ = 0;
  for (Collider* c : b.children_) {
    const Transform& ct = c->transform();
    const glm::quat relRot = glm::normalize(Rinv * ct.rotation());
    const glm::vec3 relPos = Rinv * (ct.position() - P);
    Part part;
    part.rotation = relRot;
    part.frame = T(relPos + relRot * c->ShapeOffset(c->builtScale_), relRot);
    part.mass = c->MassOf(c->builtScale_);
    part.centroid = relPos + relRot * part.mass.centroid;
    volume += std::max(part.mass.volume, 0.0f);
    parts.push_back(part);
    c->seenVersion_ = ct.version();
    b.layerBits_ |= 1u << c->seenLayer_;
    b.collideBits_ |= matrix_[c->seenLayer_];
  }

  // Mass shared by volume; the centre and the inertia tensor follow.
  const float M = b.mass_;
  glm::vec3 com(0.0f);
  std::vector<float> shares(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    shares[i] = volume > 0.0f ? M * std::max(parts[i].mass.volume, 0.0f) / volume : M / static_cast<float>(parts.size());
    com += shares[i] * parts[i].centroid;
  }
  if (!parts.empty()) com /= M;
  if (b.comSet_) com = b.comUser_;
  btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
  auto addPoint = [&tensor](float m, const glm::vec3& d) {
    const float d2 = glm::dot(d, d);
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) tensor[r][k] += m * ((r == k ? d2 : 0.0f) - d[r] * d[k]);
  };
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const btMatrix3x3 rot(Q(parts[i].rotation));
    const glm::vec3 I = parts[i].mass.unitInertia * shares[i];
    const btMatrix3x3 local = rot.scaled(btVector3(I.x, I.y, I.z)) * rot.transpose();
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) tensor[r][k] += local[r][k];
    addPoint(shares[i], parts[i].centroid - com);
  }
  glm::quat principal(1.0f, 0.0f, 0.0f, 0.0f);
  glm::vec3 inertia(0.1f * M);  // no solid collider: a small ball's
  if (!parts.empty()) {
    btMatrix3x3 axes;
    axes.setIdentity();
    tensor.diagonalize(axes, btScalar(1e-5), 20);
    btQuaternion q;
    axes.getRotation(q);
    principal = glm::normalize(Q(q));
    inertia = glm::vec3(tensor[0][0], tensor[1][1], tensor[2][2]);
  }
  b.com_ = com;
  b.principal_ = principal;
  const float floor = 1e-6f * std::max(M, 1e-6f);
  b.unitInertia_ = glm::max(inertia, glm::vec3(floor)) / M;

  const btTransform comFrame = T(com, principal);
  const btTransform toCom = comFrame.inverse();
  // The compound's tree would make every ray through the body allocate; a
  // body has few colliders, so a plain list does.
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    compound->addChildShape(toCom * parts[i].frame, b.children_[i]->shape_);
    b.children_[i]->childIndex_ = static_cast<std::int32_t>(i);
  }
  // A prop with one collider at its centre of mass needs no compound: its
  // shape is cheaper to collide, and new touches then cost no allocation.
  b.direct_ = false;
  if (parts.size() == 1) {
    const btTransform rel = toCom * parts[0].frame;
    b.direct_ = rel.getOrigin().length2() < 1e-12f && std::abs(std::abs(rel.getRotation().getW()) - 1.0f) < 1e-6f;
  }
  btCollisionShape* shape = b.direct_ ? b.children_[0]->shape_ : compound.get();

  const btTransform world = T(P, R) * comFrame;
  if (!b.body_) {
    btRigidBody::btRigidBodyConstructionInfo info(M, nullptr, shape, V(b.unitInertia_ * M));
    info.m_startWorldTransform = world;
    b.body_ = std::make_unique<btRigidBody>(info);
    b.body_->setLinearVelocity(V(b.startVelocity_));
    b.body_->setAngularVelocity(V(b.startAngularVelocity_));
    b.startVelocity_ = b.startAngularVelocity_ = glm::vec3(0.0f);
  } else {
    b.body_->setCollisionShape(shape);
    b.body_->setWorldTransform(world);
    b.body_->setInterpolationWorldTransform(world);
  }
  b.compound_ = std::move(compound);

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

void PhysicsWorld::PoseBodyFromScene(RigidBody& b) {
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
  sim_->world.updateSingleAabb(&r);
}

bool PhysicsWorld::UpdateChildren(RigidBody& b) {
  bool moved = false;
  const Transform& t = b.transform();
  const glm::vec3 P = t.position();
  const glm::quat Rinv = glm::inverse(t.rotation());
  const btTransform toCom = T(b.com_, b.principal_).inverse();
  for (std::size_t i = 0; i < b.children_.size(); ++i) {
    Collider& c = *b.children_[i];
    const Transform& ct = c.transform();
    if (ct.version() == c.seenVersion_) continue;
    c.seenVersion_ = ct.version();
    if (FindOwner(c) != &b || !SameScale(Scale(ct), c.builtScale_)) {
      MarkDirty(c);
      continue;
    }
    const glm::quat relRot = glm::normalize(Rinv * ct.rotation());
    const glm::vec3 relPos = Rinv * (ct.position() - P);
    if (!Finite(relPos) || !Finite(relRot)) continue;
    // Most often the child moved with its body: nothing changed between them.
    const btTransform frame = toCom * T(relPos + relRot * c.ShapeOffset(c.builtScale_), relRot);
    const btTransform& was = b.direct_ ? btTransform::getIdentity() : b.compound_->getChildTransform(static_cast<int>(i));
    if ((frame.getOrigin() - was.getOrigin()).length2() < 1e-10f &&
        std::abs(std::abs(frame.getRotation().dot(was.getRotation())) - 1.0f) < 1e-7f)
      continue;
    if (b.direct_) {
      MarkDirty(b);  // no longer on the centre of mass: it needs a compound
      continue;
    }
    b.compound_->updateChildTransform(static_cast<int>(i), frame, false);
    moved = true;
  }
  if (moved) {
    b.compound_->recalculateLocalAabb();
    sim_->world.updateSingleAabb(b.body_.get());
  }
  return moved;
}

void PhysicsWorld::Sync() {
  Flush();
  for (Collider* c : colliders_) {
    const int layer = c->sceneObject().layer();
    if (layer != c->seenLayer_) {
      c->seenLayer_ = layer;
      if (c->placement_ == Collider::Placement::Own) {
        RefreshProxy(c->object_.get());
      } else if (c->placement_ == Collider::Placement::Child) {
        RigidBody& b = *c->body_;
        b.layerBits_ = b.collideBits_ = 0;
        for (Collider* k : b.children_) {
          b.layerBits_ |= 1u << k->seenLayer_;
          b.collideBits_ |= matrix_[k->seenLayer_];
        }
        RefreshProxy(b.body_.get());
      }
    }
    if (c->placement_ == Collider::Placement::Child) continue;  // with its body below
    const Transform& t = c->transform();
    if (t.version() == c->seenVersion_) continue;
    c->seenVersion_ = t.version();
    if ((!c->controller_ && FindOwner(*c) != c->body_) || !SameScale(Scale(t), c->builtScale_)) {
      MarkDirty(*c);
      continue;
    }
    if (c->placement_ == Collider::Placement::Own) PoseOwn(*c, c->body_ == nullptr && !c->controller_);
  }
  for (RigidBody* b : bodies_) {
    if (!b->inWorld_) continue;
    if (b->transform().version() != b->seenVersion_) PoseBodyFromScene(*b);
    UpdateChildren(*b);
  }
  Flush();  // owners or scales that changed
}

void PhysicsWorld::WriteBodyPose(RigidBody& b, const glm::vec3& position, const glm::quat& rotation) {
  Transform& t = b.transform();
  t.SetPositionAndRotation(position, rotation);
  b.seenVersion_ = t.version();
  for (Collider* c : b.children_) c->seenVersion_ = c->transform().version();
}

// --- stepping ------------------------------------------------------------------

void PhysicsWorld::BeginFrame() {
  // Bodies drawn between steps go back to their true pose before anything
  // steps or reads them.
  for (RigidBody* b : bodies_) {
    if (!b->drawnBetween_) continue;
    b->drawnBetween_ = false;
    if (b->transform().version() == b->seenVersion_ && b->inWorld_) WriteBodyPose(*b, b->curPosition_, b->curRotation_);
  }
}

void PhysicsWorld::AfterFrameSteps() {
  const Clock& k = runtime_->clock();
  const double fixed = static_cast<double>(k.fixedDelta) * std::max(0.0f, k.timeScale);
  const float alpha = fixed > 0.0 ? static_cast<float>(std::clamp(k.accumulator / fixed, 0.0, 1.0)) : 1.0f;
  for (RigidBody* b : bodies_) {
    if (!b->interpolate_ || !b->inWorld_ || b->kinematic_) continue;
    if (b->transform().version() != b->seenVersion_) continue;  // code moved it: leave it be
    const glm::vec3 p = glm::mix(b->prevPosition_, b->curPosition_, alpha);
    const glm::quat q = glm::slerp(b->prevRotation_, b->curRotation_, alpha);
    WriteBodyPose(*b, p, q);
    b->drawnBetween_ = true;
  }
}

void PhysicsWorld::PhysicsStep(float dt) {
  if (!(dt > 0.0f)) return;
  Flush();
  Sync();
  for (RigidBody* b : bodies_) {
    if (!b->inWorld_) continue;
    const btRigidBody& r = *b->body_;
    b->activeAtStep_ = r.isActive();
    b->stepStartVelocity_ = V(r.getLinearVelocity());
    b->stepStartAngularVelocity_ = V(r.getAngularVelocity());
  }

  sim_->world.stepSimulation(dt, 0);

  for (RigidBody* b : bodies_) {
    if (!b->inWorld_ || b->kinematic_) continue;
    btRigidBody& r = *b->body_;
    if (!b->activeAtStep_ && !r.isActive()) continue;  // slept through it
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
    b->prevPosition_ = b->curPosition_;
    b->prevRotation_ = b->curRotation_;
    b->curPosition_ = p;
    b->curRotation_ = q;
    WriteBodyPose(*b, p, q);
  }

  GatherContacts();
  DeliverContacts();
}

// --- contacts ------------------------------------------------------------------

Collider* PhysicsWorld::ColliderAt(const btCollisionObject* o, int childIndex) const {
  if (!o) return nullptr;
  if (o->getUserIndex() == kOwnCollider) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() == kBodyObject) {
    const auto* b = static_cast<const RigidBody*>(o->getUserPointer());
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < b->children_.size()) return b->children_[childIndex];
    if (b->children_.size() == 1) return b->children_[0];
  }
  return nullptr;
}

void PhysicsWorld::GatherContacts() {
  // Velocity of a collider's material at a point as the step began: the speed
  // of an impact, before the solver took it away.
  auto velocityAt = [](const Collider& c, const glm::vec3& point) {
    if (c.controller_) return static_cast<const CharacterController&>(c).velocity();
    const RigidBody* b = c.body_;
    if (!b || !b->inWorld_) return glm::vec3(0.0f);
    const glm::vec3 com = V(b->body_->getCenterOfMassPosition());
    return b->stepStartVelocity_ + glm::cross(b->stepStartAngularVelocity_, point - com);
  };
  raw_.clear();
  btDispatcher& d = sim_->dispatcher;
  const int n = d.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    if (count == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
    const float limit = trigger ? 0.0f : kTouchDistance;
    for (int j = 0; j < count; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > limit) continue;
      Collider* c0 = ColliderAt(o0, pt.m_index0);
      Collider* c1 = ColliderAt(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      RawPoint rp;
      rp.point.point = V((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
      rp.point.normal = V(pt.m_normalWorldOnB);  // from 1 toward 0
      rp.point.separation = pt.getDistance();
      rp.impulse = rp.point.normal * pt.getAppliedImpulse();
      rp.trigger = trigger;
      if (c0->serial_ < c1->serial_) {
        rp.a = c0;
        rp.b = c1;
      } else {
        rp.a = c1;
        rp.b = c0;
        rp.point.normal = -rp.point.normal;
        rp.impulse = -rp.impulse;
      }
      raw_.push_back(rp);
    }
  }
  std::sort(raw_.begin(), raw_.end(), [](const RawPoint& x, const RawPoint& y) {
    return x.a->serial_ < y.a->serial_ || (x.a == y.a && x.b->serial_ < y.b->serial_);
  });
  points_.clear();
  pairs_.clear();
  for (std::size_t i = 0; i < raw_.size();) {
    PairRecord pr{raw_[i].a, raw_[i].b, raw_[i].trigger, static_cast<std::int32_t>(points_.size()), 0, glm::vec3(0.0f),
                  glm::vec3(0.0f)};
    for (; i < raw_.size() && raw_[i].a == pr.a && raw_[i].b == pr.b; ++i) {
      points_.push_back(raw_[i].point);
      pr.impulse += raw_[i].impulse;
      pr.trigger = pr.trigger || raw_[i].trigger;
      ++pr.pointCount;
    }
    if (!pr.trigger) {
      const glm::vec3 at = points_[static_cast<std::size_t>(pr.firstPoint)].point;
      pr.relativeVelocity = velocityAt(*pr.a, at) - velocityAt(*pr.b, at);
    }
    pairs_.push_back(pr);
  }
}

void PhysicsWorld::Purge(const Collider& c) {
  std::erase_if(ignored_, [&c](const auto& p) { return p.first == &c || p.second == &c; });
  for (auto* list : {&pairs_, &previous_}) {
    if (delivering_) {
      for (PairRecord& pr : *list)
        if (pr.a == &c || pr.b == &c) pr.a = pr.b = nullptr;
    } else {
      std::erase_if(*list, [&c](const PairRecord& pr) { return pr.a == &c || pr.b == &c; });
    }
  }
}

void PhysicsWorld::DeliverContacts() {
  delivering_ = true;
  auto key = [](const PairRecord& p, std::uint64_t& a, std::uint64_t& b) {
    a = p.a ? p.a->serial_ : 0;
    b = p.b ? p.b->serial_ : 0;
  };
  // Both lists are sorted by the colliders' serials; walk them together.
  std::size_t i = 0, j = 0;
  while (i < pairs_.size() || j < previous_.size()) {
    int order;  // <0: only now, 0: both, >0: only before
    if (i == pairs_.size()) {
      order = 1;
    } else if (j == previous_.size()) {
      order = -1;
    } else {
      std::uint64_t a0, b0, a1, b1;
      key(pairs_[i], a0, b0);
      key(previous_[j], a1, b1);
      order = (a0 < a1 || (a0 == a1 && b0 < b1)) ? -1 : (a0 == a1 && b0 == b1) ? 0 : 1;
    }
    auto deliver = [this](const PairRecord& pr, int phase) {  // enter, stay, exit
      if (!pr.a || !pr.b) return;
      Collider* a = pr.a;
      Collider* b = pr.b;
      Deliver(*a, *b, pr.trigger, phase, pr, false);
      if (pr.a && pr.b) Deliver(*b, *a, pr.trigger, phase, pr, true);
    };
    if (order < 0) {
      deliver(pairs_[i], 0);
    } else if (order > 0) {
      deliver(previous_[j], 2);
    } else if (pairs_[i].trigger == previous_[j].trigger) {
      deliver(pairs_[i], 1);
    } else {
      // A collider that became a trigger (or stopped being one): the old
      // kind of touch ends and the new one begins.
      deliver(previous_[j], 2);
      deliver(pairs_[i], 0);
    }
    if (order <= 0) ++i;
    if (order >= 0) ++j;
  }
  delivering_ = false;
  std::erase_if(pairs_, [](const PairRecord& p) { return !p.a || !p.b; });
  previous_.swap(pairs_);
}

void PhysicsWorld::Deliver(Collider& self, Collider& other, bool trigger, int phase, const PairRecord& pr, bool flip) {
  Contact contact;
  if (!trigger) {
    contact.thisCollider = &self;
    contact.collider = &other;
    contact.rigidBody = other.attachedRigidBody();
    contact.sceneObject = &other.sceneObject();
    if (phase != 2 && pr.pointCount > 0) {
      const auto first = static_cast<std::size_t>(pr.firstPoint);
      const auto count = static_cast<std::size_t>(pr.pointCount);
      if (!flip) {
        contact.points = std::span<const ContactPoint>(points_.data() + first, count);
      } else {
        flipped_.clear();
        for (std::size_t k = 0; k < count; ++k) {
          ContactPoint p = points_[first + k];
          p.normal = -p.normal;
          flipped_.push_back(p);
        }
        contact.points = std::span<const ContactPoint>(flipped_.data(), flipped_.size());
      }
      contact.relativeVelocity = flip ? -pr.relativeVelocity : pr.relativeVelocity;
      contact.impulse = flip ? -pr.impulse : pr.impulse;
    }
  }
  // Everything on the collider's object hears it, and the body's object too.
  SceneObject* objects[2] = {&self.sceneObject(), nullptr};
  if (RigidBody* body = self.attachedRigidBody(); body && &body->sceneObject() != objects[0])
    objects[1] = &body->sceneObject();
  for (SceneObject* o : objects) {
    if (!o || o->destroyRequested()) continue;
    receivers_.clear();
    o->GetComponents<Component>(receivers_);
    for (Component* comp : receivers_) {
      if (trigger) {
        if (phase == 0) comp->OnTriggerEnter(other);
        else if (phase == 1) comp->OnTriggerStay(other);
        else comp->OnTriggerExit(other);
      } else {
        if (phase == 0) comp->OnContactEnter(contact);
        else if (phase == 1) comp->OnContactStay(contact);
        else comp->OnContactExit(contact);
      }
      if (!other.world_ || !self.world_) return;  // one of them left the world meanwhile
    }
  }
}

// --- filters -------------------------------------------------------------------

namespace {
struct Side {
  RigidBody* body = nullptr;
  Collider* own = nullptr;  // the one collider on this side, when there is just one
  bool dynamic = false;
  bool moving = false;
  bool trigger = false;
  std::uint32_t layers = 0;
  std::uint32_t collides = 0;
};
}  // namespace

bool PhysicsWorld::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
  auto describe = [this](const btCollisionObject* o, Side& s) {
    if (o->getUserIndex() == kBodyObject) {
      auto* body = static_cast<RigidBody*>(o->getUserPointer());
      s.body = body;
      s.own = body->children_.size() == 1 ? body->children_[0] : nullptr;
      s.dynamic = !body->kinematic_;
      s.moving = true;
      s.layers = body->layerBits_;
      s.collides = body->collideBits_;
      return true;
    }
    if (o->getUserIndex() == kOwnCollider) {
      auto* c = static_cast<Collider*>(o->getUserPointer());
      s.own = c;
      s.body = c->body_;
      s.moving = c->body_ != nullptr || c->controller_;
      s.trigger = c->trigger_;
      s.layers = 1u << c->seenLayer_;
      s.collides = matrix_[c->seenLayer_];
      return true;
    }
    return false;
  };
  Side sa, sb;
  if (!describe(a, sa) || !describe(b, sb)) return false;
  if (sa.body && sa.body == sb.body) return false;  // one body never touches itself
  if (sa.trigger || sb.trigger) {
    if (!sa.moving && !sb.moving) return false;
  } else if (!sa.dynamic && !sb.dynamic) {
    return false;
  }
  if ((sa.collides & sb.layers) == 0) return false;
  if (sa.own && sb.own && IsIgnored(*sa.own, *sb.own)) return false;
  return true;
}

bool PhysicsWorld::ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* ca = static_cast<const Collider*>(a->getUserPointer());
  const auto* cb = static_cast<const Collider*>(b->getUserPointer());
  if (!ca || !cb || !ca->world_) return true;
  return ca->world_->CanTouch(*ca, *cb);
}

bool PhysicsWorld::CanTouch(const Collider& a, const Collider& b) const {
  if (a.body_ && a.body_ == b.body_) return false;
  if (((matrix_[a.seenLayer_] >> b.seenLayer_) & 1u) == 0) return false;
  return !IsIgnored(a, b);
}

PhysicsWorld::Filter PhysicsWorld::MakeFilter(std::uint32_t mask, TriggerPolicy policy) const {
  const bool triggers = policy == TriggerPolicy::Collide || (policy == TriggerPolicy::UseDefault && queriesHitTriggers_);
  return {mask, triggers};
}

bool PhysicsWorld::Accepts(const Collider& c, const Filter& f) {
  if (((f.mask >> c.seenLayer_) & 1u) == 0) return false;
  return !c.trigger_ || f.triggers;
}

bool PhysicsWorld::ProxyAccepts(const btBroadphaseProxy* proxy, const Filter& f) const {
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (o->getUserIndex() == kBodyObject) return (static_cast<const RigidBody*>(o->getUserPointer())->layerBits_ & f.mask) != 0;
  if (o->getUserIndex() == kOwnCollider) return Accepts(*static_cast<const Collider*>(o->getUserPointer()), f);
  return false;
}

// --- queries -------------------------------------------------------------------

namespace {

bool Direction(const glm::vec3& direction, float& maxDistance, glm::vec3& unit) {
  if (!Finite(direction) || !(maxDistance > 0.0f)) return false;
  const float len = glm::length(direction);
  if (!(len > 1e-12f)) return false;
  unit = direction / len;
  maxDistance = std::min(maxDistance, kMaxQueryDistance);
  return true;
}

}  // namespace

void PhysicsWorld::FillHit(const Found& f, float length, RaycastHit& hit) const {
  hit.point = f.point;
  hit.normal = f.normal;
  hit.distance = f.fraction * length;
  hit.collider = Ref<Collider>(f.collider);
  hit.sceneObject = Ref<SceneObject>(&f.collider->sceneObject());
  hit.rigidBody = Ref<RigidBody>(f.collider->attachedRigidBody());
  hit.triangleIndex = f.triangle;
}

int PhysicsWorld::FillAll(float length, std::vector<RaycastHit>& hits) {
  std::sort(found_.begin(), found_.end(), [](const Found& a, const Found& b) {
    return a.fraction < b.fraction || (a.fraction == b.fraction && a.collider->serial_ < b.collider->serial_);
  });
  hits.clear();
  for (const Found& f : found_) {
    hits.emplace_back();
    FillHit(f, length, hits.back());
  }
  return static_cast<int>(hits.size());
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           std::uint32_t layerMask, TriggerPolicy triggers) {
  glm::vec3 dir;
  if (!Finite(origin) || !Direction(direction, maxDistance, dir)) return false;
  SyncTransforms();
  struct Closest : btCollisionWorld::RayResultCallback {
    const PhysicsWorld* world;
    Filter filter;
    Found best{nullptr, 1.0f, glm::vec3(0.0f), glm::vec3(0.0f), -1};
    bool needsCollision(btBroadphaseProxy* proxy) const override { return world->ProxyAccepts(proxy, filter); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Collider* c = world->ColliderAt(r.m_collisionObject, part);
      if (!c || !Accepts(*c, filter) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      best.collider = c;
      best.fraction = r.m_hitFraction;
      best.normal = V(normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
      best.triangle = r.m_collisionObject->getUserIndex() == kOwnCollider ? part : -1;
      return r.m_hitFraction;
    }
  } cb;
  cb.world = this;
  cb.filter = MakeFilter(layerMask, triggers);
  if (!queriesHitBackfaces_) cb.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
  sim_->world.rayTest(V(origin), V(origin + dir * maxDistance), cb);
  if (!cb.best.collider) return false;
  cb.best.point = origin + dir * (cb.best.fraction * maxDistance);
  const float nl = glm::length(cb.best.normal);
  cb.best.normal = nl > 0.0f ? cb.best.normal / nl : -dir;
  FillHit(cb.best, maxDistance, hit);
  return true;
}

int PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             std::vector<RaycastHit>& hits, std::uint32_t layerMask, TriggerPolicy triggers) {
  hits.clear();
  glm::vec3 dir;
  if (!Finite(origin) || !Direction(direction, maxDistance, dir)) return 0;
  SyncTransforms();
  found_.clear();
  struct All : btCollisionWorld::RayResultCallback {
    const PhysicsWorld* world;
    Filter filter;
    std::vector<Found>* found;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return world->ProxyAccepts(proxy, filter); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Collider* c = world->ColliderAt(r.m_collisionObject, part);
      if (!c || !Accepts(*c, filter)) return m_closestHitFraction;
      m_collisionObject = r.m_collisionObject;
      const glm::vec3 n = V(normalInWorld ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
      const int tri = r.m_collisionObject->getUserIndex() == kOwnCollider ? part : -1;
      for (Found& f : *found) {
        if (f.collider != c) continue;
        if (r.m_hitFraction < f.fraction) f = {c, r.m_hitFraction, glm::vec3(0.0f), n, tri};
        return m_closestHitFraction;
      }
      found->push_back({c, r.m_hitFraction, glm::vec3(0.0f), n, tri});
      return m_closestHitFraction;  // keep going: we want them all
    }
  } cb;
  cb.world = this;
  cb.filter = MakeFilter(layerMask, triggers);
  cb.found = &found_;
  if (!queriesHitBackfaces_) cb.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
  sim_->world.rayTest(V(origin), V(origin + dir * maxDistance), cb);
  for (Found& f : found_) {
    f.point = origin + dir * (f.fraction * maxDistance);
    const float nl = glm::length(f.normal);
    f.normal = nl > 0.0f ? f.normal / nl : -dir;
  }
  return FillAll(maxDistance, hits);
}

bool PhysicsWorld::Sweep(const btConvexShape& shape, const glm::vec3& origin, const glm::quat& rotation,
                         const glm::vec3& dir, float maxDistance, const Filter& f, RaycastHit* closest,
                         std::vector<RaycastHit>* all) {
  SyncTransforms();
  found_.clear();
  struct Cb : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld* world;
    Filter filter;
    glm::vec3 dir;
    bool all;
    std::vector<Found>* found;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return world->ProxyAccepts(proxy, filter); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
      const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Collider* c = world->ColliderAt(r.m_hitCollisionObject, part);
      if (!c || !Accepts(*c, filter)) return m_closestHitFraction;
      if (!all && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
      glm::vec3 n = V(normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
      const float nl = glm::length(n);
      n = nl > 0.0f ? n / nl : -dir;
      if (glm::dot(n, dir) > 0.0f) n = -n;  // two-sided triangles: face the shape
      const int tri = r.m_hitCollisionObject->getUserIndex() == kOwnCollider ? part : -1;
      const Found hit{c, r.m_hitFraction, V(r.m_hitPointLocal), n, tri};
      if (!all) {
        m_closestHitFraction = r.m_hitFraction;
        found->clear();
        found->push_back(hit);
        return r.m_hitFraction;
      }
      for (Found& e : *found) {
        if (e.collider != c) continue;
        if (hit.fraction < e.fraction) e = hit;
        return m_closestHitFraction;
      }
      found->push_back(hit);
      return m_closestHitFraction;
    }
  } cb;
  cb.world = this;
  cb.filter = f;
  cb.dir = dir;
  cb.all = all != nullptr;
  cb.found = &found_;
  const btQuaternion q = Q(glm::normalize(rotation));
  sim_->world.convexSweepTest(&shape, btTransform(q, V(origin)), btTransform(q, V(origin + dir * maxDistance)), cb);
  if (all) return FillAll(maxDistance, *all) > 0;
  if (found_.empty()) return false;
  FillHit(found_.front(), maxDistance, *closest);
  return true;
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                              RaycastHit& hit, std::uint32_t layerMask, TriggerPolicy triggers) {
  if (!(radius > 0.0f) || !std::isfinite(radius)) {
    LogError("physics: a sphere cast needs a radius above zero");
    return false;
  }
  glm::vec3 dir;
  if (!Finite(origin) || !Direction(direction, maxDistance, dir)) return false;
  btSphereShape sphere(radius);
  return Sweep(sphere, origin, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), dir, maxDistance, MakeFilter(layerMask, triggers),
               &hit, nullptr);
}

int PhysicsWorld::SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                                std::vector<RaycastHit>& hits, std::uint32_t layerMask, TriggerPolicy triggers) {
  hits.clear();
  if (!(radius > 0.0f) || !std::isfinite(radius)) {
    LogError("physics: a sphere cast needs a radius above zero");
    return 0;
  }
  glm::vec3 dir;
  if (!Finite(origin) || !Direction(direction, maxDistance, dir)) return 0;
  btSphereShape sphere(radius);
  Sweep(sphere, origin, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), dir, maxDistance, MakeFilter(layerMask, triggers), nullptr,
        &hits);
  return static_cast<int>(hits.size());
}

bool PhysicsWorld::ConvexSweep(const QueryShape& shape, const glm::vec3& origin, const glm::quat& rotation,
                               const glm::vec3& direction, float maxDistance, RaycastHit& hit, std::uint32_t layerMask,
                               TriggerPolicy triggers) {
  glm::vec3 dir;
  if (!shape.valid() || !Finite(origin) || !Finite(rotation) || !Direction(direction, maxDistance, dir)) return false;
  return Sweep(*shape.shape(), origin, rotation, dir, maxDistance, MakeFilter(layerMask, triggers), &hit, nullptr);
}

int PhysicsWorld::ConvexSweepAll(const QueryShape& shape, const glm::vec3& origin, const glm::quat& rotation,
                                 const glm::vec3& direction, float maxDistance, std::vector<RaycastHit>& hits,
                                 std::uint32_t layerMask, TriggerPolicy triggers) {
  hits.clear();
  glm::vec3 dir;
  if (!shape.valid() || !Finite(origin) || !Finite(rotation) || !Direction(direction, maxDistance, dir)) return 0;
  Sweep(*shape.shape(), origin, rotation, dir, maxDistance, MakeFilter(layerMask, triggers), nullptr, &hits);
  return static_cast<int>(hits.size());
}

}  // namespace engine
