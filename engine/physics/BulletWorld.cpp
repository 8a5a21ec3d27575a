#include "engine/physics/internal/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BulletObjects.h"

namespace engine::internal {

namespace {

// Bullet asks about compound children through globals, so they are set while
// any world lives.
int g_worlds = 0;

}  // namespace

// One side of a pair that the broadphase found, in our terms.
struct BulletWorld::Side {
  RigidBody* body = nullptr;
  Collider* own = nullptr;  // the one collider on this side, when there is just one
  bool dynamic = false;
  bool moving = false;
  bool trigger = false;
  std::uint32_t layers = 0;
  std::uint32_t collides = 0;
};

bool BulletWorld::Describe(const PhysicsWorld& rules, const btCollisionObject* o, Side& s) {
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
    s.collides = rules.CollisionMask(c->seenLayer_);
    return true;
  }
  return false;
}

// Which pairs touch: two colliders of one body never; two static (or
// kinematic) solids never; a trigger only with something that moves. Then the
// layer matrix and the ignored pairs.
bool BulletWorld::PairAllowed(const PhysicsWorld& rules, const btCollisionObject* a, const btCollisionObject* b) {
  Side sa, sb;
  if (!Describe(rules, a, sa) || !Describe(rules, b, sb)) return false;
  if (sa.body && sa.body == sb.body) return false;  // one body never touches itself
  if (sa.trigger || sb.trigger) {
    if (!sa.moving && !sb.moving) return false;
  } else if (!sa.dynamic && !sb.dynamic) {
    return false;
  }
  if ((sa.collides & sb.layers) == 0) return false;
  if (sa.own && sb.own && rules.IsIgnored(*sa.own, *sb.own)) return false;
  return true;
}

// Between the children of two compounds (or a compound and a single shape),
// once their bodies' bounds overlap.
bool BulletWorld::ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* ca = static_cast<const Collider*>(a->getUserPointer());
  const auto* cb = static_cast<const Collider*>(b->getUserPointer());
  if (!ca || !cb || !ca->world_) return true;
  if (ca->body_ && ca->body_ == cb->body_) return false;
  if (!ca->world_->LayersCollide(ca->seenLayer_, cb->seenLayer_)) return false;
  return !ca->world_->IsIgnored(*ca, *cb);
}

BulletWorld::BulletWorld(const PhysicsWorld& rules)
    : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
  filter.rules = &rules;
  // A convex shape against a triangle of a mesh gets its whole contact patch
  // each step, not one point a step: with one, a thin box (a fluid can)
  // lying or tumbling on the ground mesh rests on a corner at a time and
  // sinks through.
  config.setConvexConvexMultipointIterations(3, 3);
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // We refresh the bounds of what code moves ourselves; the rest sleeps.
  world.setForceUpdateAllAabbs(false);
  if (g_worlds++ == 0) {
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
  }
}

BulletWorld::~BulletWorld() {
  if (--g_worlds == 0) {
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
  }
}

bool BulletWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  return PairAllowed(*rules, static_cast<const btCollisionObject*>(p0->m_clientObject),
                     static_cast<const btCollisionObject*>(p1->m_clientObject));
}

Collider* BulletWorld::ColliderAt(const btCollisionObject* o, int childIndex) {
  if (!o) return nullptr;
  if (o->getUserIndex() == kOwnCollider) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() == kBodyObject) {
    const auto* b = static_cast<const RigidBody*>(o->getUserPointer());
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < b->children_.size()) return b->children_[childIndex];
    if (b->children_.size() == 1) return b->children_[0];
  }
  return nullptr;
}

std::uint32_t BulletWorld::LayersOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyObject) return static_cast<const RigidBody*>(o->getUserPointer())->layerBits_;
  if (o->getUserIndex() == kOwnCollider) return 1u << static_cast<const Collider*>(o->getUserPointer())->seenLayer_;
  return 0;
}

}  // namespace engine::internal
