/*
 * Holds the physics settings (gravity, layer matrix, ignored pairs) and hands the work to four
 * helpers built around one Bullet world: scene sync, body poses, contact reports and queries.
 * Colliders and bodies join through Register and leave through Unregister, which also clears what
 * the world remembers about them. A step first brings scene changes in, then runs Bullet between
 * the two pose calls, and delivers contact callbacks last.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BodyPoses.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/BulletPool.h"
#include "engine/physics/internal/BulletWorld.h"
#include "engine/physics/internal/ContactReport.h"
#include "engine/physics/internal/QueryRunner.h"
#include "engine/physics/internal/SceneSync.h"

namespace engine {

namespace {

// std::less gives a total order even for pointers to unrelated objects, which the built-in < does
// not promise.
bool Before(const Collider* a, const Collider* b) { return std::less<const Collider*>()(a, b); }

using IgnoredPair = std::pair<const Collider*, const Collider*>;

// Putting the lower address first gives (a, b) and (b, a) the same key, so a pair is stored once
// and found from either side.
IgnoredPair Key(const Collider& a, const Collider& b) { return Before(&a, &b) ? IgnoredPair{&a, &b} : IgnoredPair{&b, &a}; }

// Orders ignored_. Insertion and lookup must both use it, or the binary searches miss entries.
bool KeyBefore(const IgnoredPair& x, const IgnoredPair& y) {
  return Before(x.first, y.first) || (x.first == y.first && Before(x.second, y.second));
}

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(&runtime), bullet_([this] {
        internal::BulletPool::Install();  // before Bullet's first object
        return std::make_unique<internal::BulletWorld>(*this);
      }()) {
  // With every bit set, all layers collide with one another at the start.
  for (auto& row : matrix_) row = 0xFFFFFFFFu;
  bullet_->world.setGravity(bt::V(gravity_));
  // Has to exist before poses_, whose constructor is given its list of bodies.
  sync_ = std::make_unique<internal::SceneSync>(*this, *bullet_);
  poses_ = std::make_unique<internal::BodyPoses>(sync_->bodies());
  contacts_ = std::make_unique<internal::ContactReport>(bullet_->dispatcher);
  queries_ = std::make_unique<internal::QueryRunner>(*this, *bullet_);
}

PhysicsWorld::~PhysicsWorld() {
  // Normally every component has left by now (scenes go before services).
  while (!sync_->colliders().empty()) Unregister(*sync_->colliders().back());
  while (!sync_->bodies().empty()) Unregister(*sync_->bodies().back());
}

PhysicsWorld& PhysicsWorld::Get() { return Get(CurrentRuntime()); }

// Creates the world on first request, so a runtime that has no physics service yet gets one here.
PhysicsWorld& PhysicsWorld::Get(Runtime& runtime) {
  if (auto* w = runtime.service<PhysicsWorld>()) return *w;
  return runtime.AddService<PhysicsWorld>(runtime);
}

int PhysicsWorld::bodyCount() const { return static_cast<int>(sync_->bodies().size()); }
int PhysicsWorld::colliderCount() const { return static_cast<int>(sync_->colliders().size()); }

// --- settings ----------------------------------------------------------------

void PhysicsWorld::SetGravity(const glm::vec3& g) {
  if (!bt::Finite(g)) {
    LogError("physics: gravity must be finite; kept the old one");
    return;
  }
  gravity_ = g;
  bullet_->world.setGravity(bt::V(g));  // every body that uses the world's gravity
  // Bullet applies no gravity to a sleeping body, so without waking, one could go on resting as if
  // nothing had changed.
  sync_->WakeFalling();
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  // Row a holds one bit per layer: for layers 2 and 5 this reads bit 5 of row 2.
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
  // An unchanged setting stops here and spares judging every pair again.
  if (LayersCollide(a, b) == collide) return;
  if (collide) {
    // Both rows are written to keep the matrix symmetric. Separating layers 2 and 5 clears bit 5
    // of row 2 and bit 2 of row 5, so LayersCollide answers the same in either order.
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
  sync_->RejudgeAllPairs();
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  // Unregister is what removes a collider's entries, so an entry for one outside the world could
  // outlive it and leave a dangling address. Turning the ignoring off has no such condition.
  if (ignore && (a.world_ != this || b.world_ != this)) {
    LogWarning("physics: IgnoreCollision needs two colliders in the world; nothing changed");
    return;
  }
  const IgnoredPair key = Key(a, b);
  // Finds the pair or, if it is absent, the place where inserting it keeps the list sorted.
  auto it = std::lower_bound(ignored_.begin(), ignored_.end(), key, KeyBefore);
  const bool present = it != ignored_.end() && *it == key;
  if (ignore == present) return;
  if (ignore)
    ignored_.insert(it, key);
  else
    ignored_.erase(it);
  sync_->Flush();
  sync_->RejudgePairsOf(a);
  sync_->RejudgePairsOf(b);
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
  if (ignored_.empty()) return false;
  return std::binary_search(ignored_.begin(), ignored_.end(), Key(a, b), KeyBefore);
}

// --- joining and leaving ---------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
  if (c.world_ == this) return;
  c.world_ = this;
  sync_->Add(c);
}

void PhysicsWorld::Unregister(Collider& c) {
  if (c.world_ != this) return;
  // world_ is still set while the helpers let go of the collider, and is cleared last. Delivery
  // checks it after each callback, so a collider that leaves during one stops the remaining calls
  // for that side.
  sync_->Remove(c);
  // Entries are keyed by address; a stale one could apply to a later collider created in the same
  // place.
  std::erase_if(ignored_, [&c](const IgnoredPair& p) { return p.first == &c || p.second == &c; });
  contacts_->Forget(c);
  c.world_ = nullptr;
}

void PhysicsWorld::Register(RigidBody& b) {
  if (b.world_ == this) return;
  b.world_ = this;
  sync_->Add(b);
}

void PhysicsWorld::Unregister(RigidBody& b) {
  if (b.world_ != this) return;
  // Contact records name colliders, not bodies, so there is nothing to forget here.
  sync_->Remove(b);
  b.world_ = nullptr;
}

// --- stepping ------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() { sync_->Sync(); }

void PhysicsWorld::BeginFrame() { poses_->RestoreStepped(); }

void PhysicsWorld::PhysicsStep(float dt) {
  // Written this way round, the test turns away NaN as well as zero and negative steps; dt <= 0
  // would let NaN through.
  if (!(dt > 0.0f)) return;
  sync_->Sync();
  poses_->BeforeStep();
  // With zero as the sub-step limit, Bullet takes one step of dt itself and does not divide the
  // time into fixed steps of its own.
  bullet_->world.stepSimulation(dt, 0);
  poses_->AfterStep();
  contacts_->Gather();
  // Callbacks run after Bullet has finished and the poses have been handled, so what they move or
  // remove does not disturb a step in progress.
  contacts_->Deliver();
}

void PhysicsWorld::AfterFrameSteps() {
  const Clock& k = runtime_->clock();
  const double fixed = static_cast<double>(k.fixedDelta) * std::max(0.0f, k.timeScale);
  // The share of the next step already accumulated. With a fixed delta of 0.02, a time scale of
  // 0.5 and 0.004 in the accumulator, it is 0.004 / 0.01 = 0.4. A time scale of zero or below
  // makes fixed zero, and 1 is used to avoid the division.
  const float alpha = fixed > 0.0 ? static_cast<float>(std::clamp(k.accumulator / fixed, 0.0, 1.0)) : 1.0f;
  poses_->DrawBetween(alpha);
}

// --- queries -------------------------------------------------------------------

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           std::uint32_t layerMask, TriggerPolicy triggers) {
  // Like the other queries below, this passes its arguments on unchanged; the query runner was
  // given this world and the Bullet world when it was built.
  return queries_->Raycast(origin, direction, maxDistance, hit, layerMask, triggers);
}

int PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             std::vector<RaycastHit>& hits, std::uint32_t layerMask, TriggerPolicy triggers) {
  return queries_->RaycastAll(origin, direction, maxDistance, hits, layerMask, triggers);
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                              RaycastHit& hit, std::uint32_t layerMask, TriggerPolicy triggers) {
  return queries_->SphereCast(origin, radius, direction, maxDistance, hit, layerMask, triggers);
}

int PhysicsWorld::SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                                std::vector<RaycastHit>& hits, std::uint32_t layerMask, TriggerPolicy triggers) {
  return queries_->SphereCastAll(origin, radius, direction, maxDistance, hits, layerMask, triggers);
}

bool PhysicsWorld::ConvexSweep(const QueryShape& shape, const glm::vec3& origin, const glm::quat& rotation,
                               const glm::vec3& direction, float maxDistance, RaycastHit& hit, std::uint32_t layerMask,
                               TriggerPolicy triggers) {
  // A rotation is needed here, unlike in SphereCast, because turning a general shape changes what
  // it sweeps through.
  return queries_->ConvexSweep(shape, origin, rotation, direction, maxDistance, hit, layerMask, triggers);
}

int PhysicsWorld::ConvexSweepAll(const QueryShape& shape, const glm::vec3& origin, const glm::quat& rotation,
                                 const glm::vec3& direction, float maxDistance, std::vector<RaycastHit>& hits,
                                 std::uint32_t layerMask, TriggerPolicy triggers) {
  return queries_->ConvexSweepAll(shape, origin, rotation, direction, maxDistance, hits, layerMask, triggers);
}

}  // namespace engine
