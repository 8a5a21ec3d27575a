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
//
// The work is done by parts in files of their own, which only the physics
// sources see: keeping Bullet in step with the scene (SceneSync), writing the
// stepped poses back (BodyPoses), contacts and triggers (ContactReport) and
// queries (QueryRunner), over the Bullet objects themselves (BulletWorld).

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/Contact.h"
#include "engine/physics/QueryShape.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class CharacterController;
class Collider;
class RigidBody;

namespace internal {
struct BulletWorld;
class BodyPoses;
class ContactReport;
class QueryRunner;
class SceneSync;
}  // namespace internal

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

  int bodyCount() const;
  int colliderCount() const;

  // --- service hooks ---
  void BeginFrame() override;
  void PhysicsStep(float dt) override;
  void AfterFrameSteps() override;

 private:
  friend class Collider;
  friend class RigidBody;
  friend class CharacterController;

  // Joining and leaving, from the components.
  void Register(Collider& c);
  void Unregister(Collider& c);
  void Register(RigidBody& b);
  void Unregister(RigidBody& b);

  // For the components' own work in Bullet.
  internal::SceneSync& sync() { return *sync_; }
  internal::BulletWorld& bullet() { return *bullet_; }

  Runtime* runtime_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers_ = true;
  bool queriesHitBackfaces_ = true;
  std::uint32_t matrix_[32];
  std::vector<std::pair<const Collider*, const Collider*>> ignored_;  // sorted, first < second

  std::unique_ptr<internal::BulletWorld> bullet_;
  std::unique_ptr<internal::SceneSync> sync_;
  std::unique_ptr<internal::BodyPoses> poses_;
  std::unique_ptr<internal::ContactReport> contacts_;
  std::unique_ptr<internal::QueryRunner> queries_;
};

}  // namespace engine
