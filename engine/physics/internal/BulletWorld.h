#pragma once
// The Bullet objects of one physics world, and the rules that Bullet asks
// about while it steps: which pairs may touch, and which collider a Bullet
// object or compound child stands for.

#include <cstdint>

#include <btBulletDynamicsCommon.h>

namespace engine {
class Collider;
class PhysicsWorld;
}  // namespace engine

namespace engine::internal {

struct BulletWorld {
  explicit BulletWorld(const PhysicsWorld& rules);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  // The collider that a Bullet object stands for; on a body, the child that
  // `childIndex` names (a hit's part), or its only child. None for objects
  // that are not ours.
  static Collider* ColliderAt(const btCollisionObject* o, int childIndex);
  // The layers a Bullet object carries: a body's are those of its children.
  static std::uint32_t LayersOf(const btCollisionObject* o);

  struct PairFilter : btOverlapFilterCallback {
    const PhysicsWorld* rules = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  };

  PairFilter filter;  // first in, last out: the world may ask it until it is gone
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;

 private:
  struct Side;
  static bool Describe(const PhysicsWorld& rules, const btCollisionObject* o, Side& s);
  static bool PairAllowed(const PhysicsWorld& rules, const btCollisionObject* a, const btCollisionObject* b);
  static bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b);
};

}  // namespace engine::internal
