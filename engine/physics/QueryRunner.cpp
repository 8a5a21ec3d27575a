/*
 * Answers ray, sphere and convex-shape queries against the Bullet world, either for the nearest
 * hit or for one hit per collider. The public queries check their input, turn the mask and trigger
 * policy into a Filter, and go through Ray or Sweep. Those sync the scene, let Bullet call back
 * for each candidate, and collect hits in the shared found_ buffer, which Report then copies into
 * RaycastHit form. Because found_ is reused, one query must finish before the next one starts on
 * the same runner.
 */
#include "engine/physics/internal/QueryRunner.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryShape.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/BulletObjects.h"
#include "engine/physics/internal/BulletWorld.h"

namespace engine::internal {

using bt::Finite;
using bt::Q;
using bt::V;

namespace {

// Queries longer than this are cut short: Bullet's rays need finite ends.
constexpr float kMaxQueryDistance = 1.0e5f;

// A usable direction and length, or false: a zero or non-finite direction, or
// a distance that is not positive, finds nothing.
bool Direction(const glm::vec3& direction, float& maxDistance, glm::vec3& unit) {
  // The negated comparison also turns away a NaN distance, which would slip through a plain
  // maxDistance <= 0 test.
  if (!Finite(direction) || !(maxDistance > 0.0f)) return false;
  const float len = glm::length(direction);
  if (!(len > 1e-12f)) return false;
  unit = direction / len;
  // Infinity passes the check above and is cut here. The caller's own variable is changed, so
  // fractions are later scaled by the length really tested: asked for 1e6, the ray is 1e5 long and
  // a hit at fraction 0.5 lies 50000 away.
  maxDistance = std::min(maxDistance, kMaxQueryDistance);
  return true;
}

// NaN fails the first comparison and infinity the second. Unlike a bad direction or distance,
// which quietly finds nothing, a bad radius is logged.
bool UsableRadius(float radius) {
  if (radius > 0.0f && std::isfinite(radius)) return true;
  LogError("physics: a sphere cast needs a radius above zero");
  return false;
}

// The hit's normal in world space, unit length; `fallback` when Bullet gave none.
glm::vec3 WorldNormal(const btCollisionObject* o, const btVector3& normal, bool normalInWorld, const glm::vec3& fallback) {
  // Only the basis is applied to a local normal, since a direction must not pick up the object's
  // position.
  const glm::vec3 n = V(normalInWorld ? normal : o->getWorldTransform().getBasis() * normal);
  const float nl = glm::length(n);
  return nl > 0.0f ? n / nl : fallback;
}

}  // namespace

// The reserve spares the first queries from growing the buffer. Clearing it keeps its capacity, so
// it allocates again only when a query collects more hits than ever before.
QueryRunner::QueryRunner(PhysicsWorld& world, BulletWorld& bullet) : world_(world), bullet_(bullet) { found_.reserve(64); }

// --- what a query sees -----------------------------------------------------------

QueryRunner::Filter QueryRunner::MakeFilter(std::uint32_t mask, TriggerPolicy policy) const {
  // UseDefault is settled here, once per query, so a later change of the world's setting affects
  // only later queries.
  const bool triggers =
      policy == TriggerPolicy::Collide || (policy == TriggerPolicy::UseDefault && world_.queriesHitTriggers());
  return {mask, triggers};
}

// Tests one collider against the bit of its layer: on layer 3, a mask of 8 (binary 1000) shifted
// right by 3 leaves 1 and passes, while a mask of 4 leaves 0. The trigger rule applies only after
// the layer has passed.
bool QueryRunner::Accepts(const Collider& c, const Filter& f) {
  if (((f.mask >> c.seenLayer_) & 1u) == 0) return false;
  return !c.trigger_ || f.triggers;
}

// Before Bullet looks closer at an object: a body may have a collider that
// the mask takes; a collider standing alone must be taken itself.
bool QueryRunner::ProxyAccepts(const btBroadphaseProxy* proxy, const Filter& f) {
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  // This is a coarse test on the body's combined layers, and triggers are not looked at. Offered
  // makes the exact decision per collider, so letting too much through here costs time but not
  // correctness.
  if (o->getUserIndex() == kBodyObject) return (BulletWorld::LayersOf(o) & f.mask) != 0;
  if (o->getUserIndex() == kOwnCollider) return Accepts(*static_cast<const Collider*>(o->getUserPointer()), f);
  // Objects with any other user index are invisible to queries.
  return false;
}

// --- the queries ---------------------------------------------------------------------

bool QueryRunner::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                          std::uint32_t layerMask, TriggerPolicy triggers) {
  glm::vec3 dir;
  // On this path, and when nothing is hit, the caller's hit is left as it was, so only the return
  // value tells whether it holds a result.
  if (!Finite(origin) || !Direction(direction, maxDistance, dir)) return false;
  // Exactly one of the two output pointers is set, and that choice also selects the mode: a null
  // vector means nearest hit only.
  return Ray(origin, dir, maxDistance, MakeFilter(layerMask, triggers), &hit, nullptr);
}

int QueryRunner::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                            std::vector<RaycastHit>& hits, std::uint32_t layerMask, TriggerPolicy triggers) {
  // Cleared before the input checks, so a rejected query cannot leave the hits of an earlier one
  // in the vector.
  hits.clear();
  glm::vec3 dir;
  if (!Finite(origin) || !Direction(direction, maxDistance, dir)) return 0;
  Ray(origin, dir, maxDistance, MakeFilter(layerMask, triggers), nullptr, &hits);
  return static_cast<int>(hits.size());
}

bool QueryRunner::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                             RaycastHit& hit, std::uint32_t layerMask, TriggerPolicy triggers) {
  if (!UsableRadius(radius)) return false;
  glm::vec3 dir;
  if (!Finite(origin) || !Direction(direction, maxDistance, dir)) return false;
  // The shape can live on the stack because the sweep is over, and keeps no pointer to it in the
  // results, before this returns.
  btSphereShape sphere(radius);
  // The quaternion takes w first, so this is the identity; a sphere's turn makes no difference.
  return Sweep(sphere, origin, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), dir, maxDistance, MakeFilter(layerMask, triggers),
               &hit, nullptr);
}

int QueryRunner::SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                               std::vector<RaycastHit>& hits, std::uint32_t layerMask, TriggerPolicy triggers) {
  hits.clear();
  // Checked after the clear, so a bad radius also gives an empty vector along with the logged
  // error.
  if (!UsableRadius(radius)) return 0;
  glm::vec3 dir;
  if (!Finite(origin) || !Direction(direction, maxDistance, dir)) return 0;
  btSphereShape sphere(radius);
  Sweep(sphere, origin, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), dir, maxDistance, MakeFilter(layerMask, triggers), nullptr,
        &hits);
  return static_cast<int>(hits.size());
}

bool QueryRunner::ConvexSweep(const QueryShape& shape, const glm::vec3& origin, const glm::quat& rotation,
                              const glm::vec3& direction, float maxDistance, RaycastHit& hit, std::uint32_t layerMask,
                              TriggerPolicy triggers) {
  glm::vec3 dir;
  // The shape is tested first because an empty one has no Bullet object to dereference below. It
  // finds nothing and logs nothing here, as the factory that failed to build it has already done
  // so.
  if (!shape.valid() || !Finite(origin) || !Finite(rotation) || !Direction(direction, maxDistance, dir)) return false;
  return Sweep(*shape.bullet_->shape, origin, rotation, dir, maxDistance, MakeFilter(layerMask, triggers), &hit,
               nullptr);
}

int QueryRunner::ConvexSweepAll(const QueryShape& shape, const glm::vec3& origin, const glm::quat& rotation,
                                const glm::vec3& direction, float maxDistance, std::vector<RaycastHit>& hits,
                                std::uint32_t layerMask, TriggerPolicy triggers) {
  hits.clear();
  glm::vec3 dir;
  // The same conditions as ConvexSweep, but the hits were cleared beforehand, so a refusal reads
  // as zero hits.
  if (!shape.valid() || !Finite(origin) || !Finite(rotation) || !Direction(direction, maxDistance, dir)) return 0;
  Sweep(*shape.bullet_->shape, origin, rotation, dir, maxDistance, MakeFilter(layerMask, triggers), nullptr, &hits);
  return static_cast<int>(hits.size());
}

// --- through Bullet ------------------------------------------------------------------

// What Bullet offers a query: the collider it stands for, when the query may
// hit it, and the triangle of a mesh standing alone.
Collider* QueryRunner::Offered(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info,
                               const Filter& f, int& triangle) {
  // Bullet gives no shape info for simple shapes, hence -1. For a compound it puts the child's
  // index in the same field that holds a triangle index for a mesh.
  const int part = info ? info->m_triangleIndex : -1;
  Collider* c = BulletWorld::ColliderAt(o, part);
  if (!c || !Accepts(*c, f)) return nullptr;
  // Only for a collider standing alone is the number a triangle. On a body it served to find the
  // collider and would mislead the caller as a triangle index.
  triangle = o->getUserIndex() == kOwnCollider ? part : -1;
  return c;
}

// Keeps the nearest hit, or for all-hit queries the nearest on each collider;
// gives Bullet the fraction beyond which hits no longer matter.
btScalar QueryRunner::Keep(const Found& hit, bool all, btScalar& closest, std::vector<Found>& found) {
  // In nearest mode the callers have already dropped hits at or beyond the closest fraction, so
  // whatever arrives here wins. The closest parameter refers to Bullet's own limit, so lowering it
  // shortens the rest of the search: after a hit at 0.4, one at 0.6 is no longer wanted.
  if (!all) {
    closest = hit.fraction;
    found.clear();
    found.push_back(hit);
    return closest;
  }
  // One mesh or body can be offered many times. With triangles of one collider hit at 0.7 and then
  // 0.3, the entry is overwritten and 0.3 stays. The limit is not lowered, or colliders farther
  // off would be lost.
  for (Found& e : found) {
    if (e.collider != hit.collider) continue;
    if (hit.fraction < e.fraction) e = hit;
    return closest;
  }
  found.push_back(hit);
  return closest;  // keep going: we want them all
}

// The mode comes from the vector pointer; without a vector, closest must not be null. In nearest
// mode found_ holds at most one entry, so its front is the answer.
bool QueryRunner::Report(float length, RaycastHit* closest, std::vector<RaycastHit>* all) {
  if (all) return FillAll(length, *all) > 0;
  if (found_.empty()) return false;
  FillHit(found_.front(), length, *closest);
  return true;
}

bool QueryRunner::Ray(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, const Filter& f,
                      RaycastHit* closest, std::vector<RaycastHit>* all) {
  // Must come before the test, so that Bullet sees what code has moved or changed since the last
  // step.
  world_.SyncTransforms();
  found_.clear();
  struct Cb : btCollisionWorld::RayResultCallback {
    Filter filter;
    bool all;
    std::vector<Found>* found;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyAccepts(proxy, filter); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      int triangle;
      Collider* c = Offered(r.m_collisionObject, r.m_localShapeInfo, filter, triangle);
      // Returning the unchanged limit tells Bullet to carry on as if this hit had not happened. At
      // equal fractions in nearest mode the first collider offered stays.
      if (!c || (!all && r.m_hitFraction >= m_closestHitFraction)) return m_closestHitFraction;
      // Bullet's hasHit() reads this field, and overriding addSingleResult means nobody else fills
      // it in.
      m_collisionObject = r.m_collisionObject;
      // Made unit length once the ray is done.
      const glm::vec3 n = V(normalInWorld ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
      // The point stays zero for now: a ray result carries only a fraction, from which the loop
      // after the test works it out.
      return Keep({c, r.m_hitFraction, glm::vec3(0.0f), n, triangle}, all, m_closestHitFraction, *found);
    }
  } cb;
  cb.filter = f;
  cb.all = all != nullptr;
  cb.found = &found_;
  // The flag acts on triangles in ray tests only; Sweep has no such switch and turns the normal to
  // face the shape instead.
  if (!world_.queriesHitBackfaces()) cb.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
  bullet_.world.rayTest(V(origin), V(origin + dir * maxDistance), cb);
  for (Found& h : found_) {
    // Fractions run from 0 at the origin to 1 at the end: with a length of 50, fraction 0.2 puts
    // the point 10 units along. A normal of zero length is replaced by one pointing back along the
    // ray.
    h.point = origin + dir * (h.fraction * maxDistance);
    const float nl = glm::length(h.normal);
    h.normal = nl > 0.0f ? h.normal / nl : -dir;
  }
  return Report(maxDistance, closest, all);
}

bool QueryRunner::Sweep(const btConvexShape& shape, const glm::vec3& origin, const glm::quat& rotation,
                        const glm::vec3& dir, float maxDistance, const Filter& f, RaycastHit* closest,
                        std::vector<RaycastHit>* all) {
  world_.SyncTransforms();
  found_.clear();
  struct Cb : btCollisionWorld::ConvexResultCallback {
    Filter filter;
    glm::vec3 dir;
    bool all;
    std::vector<Found>* found;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyAccepts(proxy, filter); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
      int triangle;
      Collider* c = Offered(r.m_hitCollisionObject, r.m_localShapeInfo, filter, triangle);
      if (!c || (!all && r.m_hitFraction >= m_closestHitFraction)) return m_closestHitFraction;
      // The reversed direction stands in when Bullet gives no usable normal, so a hit always has
      // one that faces the shape.
      glm::vec3 n = WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorld, -dir);
      if (glm::dot(n, dir) > 0.0f) n = -n;  // two-sided triangles: face the shape
      // Despite its name, Bullet's m_hitPointLocal is in world space for convex sweeps, so it
      // needs no transform.
      return Keep({c, r.m_hitFraction, V(r.m_hitPointLocal), n, triangle}, all, m_closestHitFraction, *found);
    }
  } cb;
  cb.filter = f;
  cb.dir = dir;
  cb.all = all != nullptr;
  cb.found = &found_;
  // Start and end share this one rotation, so the shape slides without turning.
  const btQuaternion q = Q(glm::normalize(rotation));
  bullet_.world.convexSweepTest(&shape, btTransform(q, V(origin)), btTransform(q, V(origin + dir * maxDistance)), cb);
  return Report(maxDistance, closest, all);
}

// The length must be the one the test ran with, after the cut in Direction. For a sweep the
// distance is how far the shape's origin moved, which is not the distance from the origin to the
// point: a sphere of radius 1 meeting a wall 5 ahead travels 4.
void QueryRunner::FillHit(const Found& f, float length, RaycastHit& hit) {
  hit.point = f.point;
  hit.normal = f.normal;
  hit.distance = f.fraction * length;
  hit.collider = Ref<Collider>(f.collider);
  hit.sceneObject = Ref<SceneObject>(&f.collider->sceneObject());
  hit.rigidBody = Ref<RigidBody>(f.collider->attachedRigidBody());
  hit.triangleIndex = f.triangle;
}

int QueryRunner::FillAll(float length, std::vector<RaycastHit>& hits) {
  // Nearest first; at equal distance, in the order the colliders joined.
  std::sort(found_.begin(), found_.end(), [](const Found& a, const Found& b) {
    // The serial settles ties because std::sort keeps no order among equals, and Bullet's own
    // order of reporting is no guide.
    return a.fraction < b.fraction || (a.fraction == b.fraction && a.collider->serial_ < b.collider->serial_);
  });
  hits.clear();
  for (const Found& f : found_) {
    // Filled in place, so a vector whose capacity has already grown is reused without allocating.
    hits.emplace_back();
    FillHit(f, length, hits.back());
  }
  return static_cast<int>(hits.size());
}

}  // namespace engine::internal
