#pragma once
// Rays, sphere casts and convex sweeps through the world, as PhysicsWorld
// offers them (see there for what they promise). Every query first takes in
// the scene as it is now; all-hit queries fill the caller's vector and, once
// its capacity and ours have grown, allocate nothing.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/RaycastHit.h"

#include <btBulletCollisionCommon.h>

namespace engine {
class Collider;
class PhysicsWorld;
class QueryShape;
}  // namespace engine

namespace engine::internal {

struct BulletWorld;

class QueryRunner {
 public:
  QueryRunner(PhysicsWorld& world, BulletWorld& bullet);

  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
               std::uint32_t layerMask, TriggerPolicy triggers);
  int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 std::vector<RaycastHit>& hits, std::uint32_t layerMask, TriggerPolicy triggers);
  bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                  RaycastHit& hit, std::uint32_t layerMask, TriggerPolicy triggers);
  int SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                    std::vector<RaycastHit>& hits, std::uint32_t layerMask, TriggerPolicy triggers);
  bool ConvexSweep(const QueryShape& shape, const glm::vec3& origin, const glm::quat& rotation,
                   const glm::vec3& direction, float maxDistance, RaycastHit& hit, std::uint32_t layerMask,
                   TriggerPolicy triggers);
  int ConvexSweepAll(const QueryShape& shape, const glm::vec3& origin, const glm::quat& rotation,
                     const glm::vec3& direction, float maxDistance, std::vector<RaycastHit>& hits,
                     std::uint32_t layerMask, TriggerPolicy triggers);

 private:
  // What a query may hit.
  struct Filter {
    std::uint32_t mask;
    bool triggers;
  };
  // A hit before it becomes a RaycastHit.
  struct Found {
    Collider* collider;
    float fraction;  // of the query's length
    glm::vec3 point;
    glm::vec3 normal;
    int triangle;
  };

  Filter MakeFilter(std::uint32_t mask, TriggerPolicy policy) const;
  static bool Accepts(const Collider& c, const Filter& f);
  static bool ProxyAccepts(const btBroadphaseProxy* proxy, const Filter& f);
  // `dir` unit length, `maxDistance` already cut to the longest query.
  bool Ray(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, const Filter& f, RaycastHit* closest,
           std::vector<RaycastHit>* all);
  bool Sweep(const btConvexShape& shape, const glm::vec3& origin, const glm::quat& rotation, const glm::vec3& dir,
             float maxDistance, const Filter& f, RaycastHit* closest, std::vector<RaycastHit>* all);
  static Collider* Offered(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info, const Filter& f,
                           int& triangle);
  static btScalar Keep(const Found& hit, bool all, btScalar& closest, std::vector<Found>& found);
  // What was found, into the caller's hit or list.
  bool Report(float length, RaycastHit* closest, std::vector<RaycastHit>* all);
  static void FillHit(const Found& f, float length, RaycastHit& hit);
  int FillAll(float length, std::vector<RaycastHit>& hits);

  PhysicsWorld& world_;
  BulletWorld& bullet_;
  std::vector<Found> found_;
};

}  // namespace engine::internal
