#pragma once
// The physics world: one per runtime, over Bullet.
//
// Colliders, bodies and character controllers join it on their own when they
// are enabled; nothing needs wiring. Each fixed step, after the components'
// physics steps, the world takes in what code moved (static colliders,
// kinematic bodies, teleported bodies, controllers), steps once, writes the
// dynamic bodies' poses to their transforms and then tells components about
// contacts and triggers that began, went on or ended.
//
// Which pairs touch: two colliders of one body never; two static (or
// kinematic) solids never; a trigger only with something that moves (a body
// or a controller). On top of that the layer matrix (32 x 32, all on at
// first) and pairs ignored by IgnoreCollision.
//
// Queries see the world as it is at the moment of the call, including what
// code moved since the last step. A ray never hits a convex collider that
// contains its start, and a sweep never hits one it starts inside. All-hit
// queries give one hit per collider, nearest first, filled into the caller's
// vector (cleared first): once its capacity has grown they allocate nothing.
//
// Bodies with interpolation on are drawn between their last two steps: after
// the frame steps their transforms hold the in-between pose, and before the
// next fixed steps the true one again.

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/Contact.h"
#include "engine/physics/QueryShape.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseProxy;
class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
class btConvexShape;

namespace engine {

class CharacterController;
class Collider;
class RigidBody;

class PhysicsWorld final : public Service {
 public:
  static constexpr ServiceOrder kServiceOrder = ServiceOrder::Physics;
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The current runtime's world, made on first use.
  static PhysicsWorld& Get();
  static PhysicsWorld& Get(Runtime& runtime);

  // --- settings ---
  glm::vec3 gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& gravity);  // default (0, -9.81, 0)
  // What TriggerPolicy::UseDefault means; true at first.
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  // Whether rays hit the back of mesh triangles; true at first (both sides).
  bool queriesHitBackfaces() const { return queriesHitBackfaces_; }
  void SetQueriesHitBackfaces(bool hit) { queriesHitBackfaces_ = hit; }

  // The layer collision matrix (symmetric). Layers are 0..31.
  bool LayersCollide(int a, int b) const;
  void SetLayersCollide(int a, int b, bool collide);
  // The layers that objects on `layer` collide with, as a mask.
  std::uint32_t CollisionMask(int layer) const;

  // Stops (or restarts) contacts between two colliders. Forgotten when either
  // leaves the world.
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool IsIgnored(const Collider& a, const Collider& b) const;

  // --- queries ---
  // `direction` need not be unit length; a zero direction or a distance that is
  // not positive finds nothing.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
               std::uint32_t layerMask = kAllLayers, TriggerPolicy triggers = TriggerPolicy::UseDefault);
  int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 std::vector<RaycastHit>& hits, std::uint32_t layerMask = kAllLayers,
                 TriggerPolicy triggers = TriggerPolicy::UseDefault);
  bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                  RaycastHit& hit, std::uint32_t layerMask = kAllLayers,
                  TriggerPolicy triggers = TriggerPolicy::UseDefault);
  int SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                    std::vector<RaycastHit>& hits, std::uint32_t layerMask = kAllLayers,
                    TriggerPolicy triggers = TriggerPolicy::UseDefault);
  // Sweeps `shape`, posed at origin with `rotation`, along direction.
  bool ConvexSweep(const QueryShape& shape, const glm::vec3& origin, const glm::quat& rotation,
                   const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                   std::uint32_t layerMask = kAllLayers, TriggerPolicy triggers = TriggerPolicy::UseDefault);
  int ConvexSweepAll(const QueryShape& shape, const glm::vec3& origin, const glm::quat& rotation,
                     const glm::vec3& direction, float maxDistance, std::vector<RaycastHit>& hits,
                     std::uint32_t layerMask = kAllLayers, TriggerPolicy triggers = TriggerPolicy::UseDefault);

  // Takes in pending changes and moved transforms now (queries and steps do it
  // themselves).
  void SyncTransforms();

  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  int colliderCount() const { return static_cast<int>(colliders_.size()); }

  // --- service hooks ---
  void BeginFrame() override;
  void PhysicsStep(float dt) override;
  void AfterFrameSteps() override;

 private:
  friend class Collider;
  friend class RigidBody;
  friend class CharacterController;
  struct Sim;
  struct PairRecord {
    Collider* a;
    Collider* b;
    bool trigger;
    std::int32_t firstPoint;
    std::int32_t pointCount;
    glm::vec3 impulse;  // on a
    glm::vec3 relativeVelocity;  // a minus b
  };
  struct RawPoint {
    Collider* a;
    Collider* b;
    ContactPoint point;  // normal toward a
    glm::vec3 impulse;   // on a
    bool trigger;
  };
  struct Found {
    Collider* collider;
    float fraction;
    glm::vec3 point;
    glm::vec3 normal;
    int triangle;
  };
  struct Filter {
    std::uint32_t mask;
    bool triggers;
  };

  // Registration, from the components.
  void Register(Collider& c);
  void Unregister(Collider& c);
  void Register(RigidBody& b);
  void Unregister(RigidBody& b);
  template <class T>
  static void SwapRemove(std::vector<T*>& list, std::int32_t index);
  void MarkDirty(Collider& c);
  void MarkDirty(RigidBody& b);

  // Bringing Bullet up to date.
  void Flush();
  void Sync();
  void Resolve(Collider& c);
  void Unplace(Collider& c);
  void PlaceOwn(Collider& c);
  void Rebuild(RigidBody& b);
  void AddBody(RigidBody& b);
  void RemoveBody(RigidBody& b);
  void PoseOwn(Collider& c, bool wakeNeighbours);
  void PoseBodyFromScene(RigidBody& b);
  void WriteBodyPose(RigidBody& b, const glm::vec3& position, const glm::quat& rotation);
  void RefreshProxy(btCollisionObject* o);
  bool UpdateChildren(RigidBody& b);
  void ApplyBodyFlags(RigidBody& b);
  void MarkSubtreeDirty(const RigidBody& b);

  // Stepping.
  void GatherContacts();
  void DeliverContacts();
  void Deliver(Collider& self, Collider& other, bool trigger, int phase, const PairRecord& pr, bool flip);
  void Purge(const Collider& c);

  // Lookups shared with the controller and the query callbacks.
  Collider* ColliderAt(const btCollisionObject* o, int childIndex) const;
  bool ProxyAccepts(const btBroadphaseProxy* proxy, const Filter& f) const;
  static bool Accepts(const Collider& c, const Filter& f);
  bool CanTouch(const Collider& a, const Collider& b) const;
  Filter MakeFilter(std::uint32_t mask, TriggerPolicy policy) const;
  bool Sweep(const btConvexShape& shape, const glm::vec3& origin, const glm::quat& rotation,
             const glm::vec3& direction, float maxDistance, const Filter& f, RaycastHit* closest,
             std::vector<RaycastHit>* all);
  void FillHit(const Found& f, float length, RaycastHit& hit) const;
  int FillAll(float length, std::vector<RaycastHit>& hits);
  btCollisionWorld& collisionWorld();

  // For the broadphase and compound filters.
  bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
  static bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b);

  Runtime* runtime_;
  std::unique_ptr<Sim> sim_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers_ = true;
  bool queriesHitBackfaces_ = true;
  std::uint32_t matrix_[32];
  std::vector<std::pair<const Collider*, const Collider*>> ignored_;  // sorted, first < second

  std::vector<Collider*> colliders_;
  std::vector<RigidBody*> bodies_;
  bool pending_ = false;   // something is dirty
  bool delivering_ = false;

  std::vector<RawPoint> raw_;
  std::vector<ContactPoint> points_;
  std::vector<ContactPoint> flipped_;
  std::vector<PairRecord> pairs_;
  std::vector<PairRecord> previous_;
  std::vector<Component*> receivers_;
  std::vector<Found> found_;
};

}  // namespace engine
