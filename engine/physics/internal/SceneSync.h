#pragma once
// Keeps Bullet in step with the scene: which colliders and bodies are in the
// world, the shapes and bodies built from them, and the poses that code gave
// their transforms.
//
// Components only mark what changed (MarkDirty); Flush builds it, and Sync
// also takes in moved transforms and changed layers. Both run before every
// step and query, so Bullet never sees a stale scene and steady play builds
// nothing. Each collider and body watches its transform, so Sync visits only
// what moved, in the order of the lists below: a query in a still world costs
// nothing here. A collider stands on its own (static, a trigger on a body, a
// triangle mesh, a controller) or is a child of its body's compound.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/internal/BulletWorld.h"
#include "engine/physics/internal/MassDistribution.h"

namespace engine {
class Collider;
class PhysicsWorld;
class RigidBody;
}  // namespace engine

namespace engine::internal {

class SceneSync {
 public:
  // `rules` gives the layer matrix; `bullet` is where the objects go.
  SceneSync(const PhysicsWorld& rules, BulletWorld& bullet);
  SceneSync(const SceneSync&) = delete;
  SceneSync& operator=(const SceneSync&) = delete;

  // --- who is in the world ---
  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(RigidBody& b);
  void Remove(RigidBody& b);  // keeps its velocities and its Bullet body for when it comes back
  const std::vector<Collider*>& colliders() const { return colliders_; }
  const std::vector<RigidBody*>& bodies() const { return bodies_; }

  // --- bringing Bullet up to date ---
  void MarkDirty(Collider& c);
  void MarkDirty(RigidBody& b);
  void Flush();  // builds what was marked
  void Sync();   // Flush, then takes in moved transforms and changed layers

  // Pairs already found were judged by the old rules: judge them again, for
  // everything (the layer matrix changed) or for one collider (its ignored
  // pairs changed).
  void RejudgeAllPairs();
  void RejudgePairsOf(Collider& c);
  // Wakes the bodies that fall under the world's gravity, which changed.
  void WakeFalling();

  // --- for the components ---
  // A body's mass, drag, gravity and response, from its settings.
  void ApplyBodyFlags(RigidBody& b);
  // Out of and back into Bullet, which sorts bodies when they are added.
  void AddBody(RigidBody& b);
  void RemoveBody(RigidBody& b);
  // Where code put a body's object: a teleport, or a kinematic body's target.
  void PoseBodyFromScene(RigidBody& b);
  // Where code put a collider that stands on its own; a static one that moved
  // wakes the bodies asleep on it.
  void PoseOwn(Collider& c, bool wakeNeighbours);

 private:
  void Resolve(Collider& c);
  void Unplace(Collider& c);
  void PlaceOwn(Collider& c);
  void Rebuild(RigidBody& b);
  bool UpdateChildren(RigidBody& b);
  void MarkSubtreeDirty(const RigidBody& b);
  void RecountLayers(RigidBody& b);
  void RefreshProxy(btCollisionObject* o);
  void TakeMovedColliders();
  void TakeMovedBodies();
  // Takes the list's watches off it and visits their readers in list order.
  template <class T, class Visit>
  void Take(std::vector<Transform::Watch*>& moved, Visit visit);
  // Puts a body whose child moved on the list of moved bodies.
  void ListBody(RigidBody& b);
  template <class T>
  static void SwapRemove(std::vector<T*>& list, std::int32_t index);
  template <class T>
  static bool ByPlace(const Transform::Watch* a, const Transform::Watch* b);
  void Watch(Transform::Watch& w, Component& reader, std::vector<Transform::Watch*>& list, std::size_t watchers);
  static void Unwatch(Transform::Watch& w, std::vector<Transform::Watch*>& list);

  const PhysicsWorld& rules_;
  BulletWorld& bullet_;
  std::vector<Collider*> colliders_;
  std::vector<RigidBody*> bodies_;
  bool pending_ = false;  // something is marked
  // Watches of what moved since the last Sync, and the list being worked
  // through (kept, like the others, so that nothing allocates in play).
  std::vector<Transform::Watch*> movedColliders_;
  std::vector<Transform::Watch*> movedBodies_;
  std::vector<Transform::Watch*> taken_;
  // A rebuilt body's child frames and mass parts, kept between rebuilds so
  // that a body switched on in play allocates nothing.
  std::vector<btTransform> frames_;
  std::vector<MassPart> parts_;
};

}  // namespace engine::internal
