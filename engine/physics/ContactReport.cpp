/*
 * Turns Bullet's contact manifolds into enter, stay and exit calls on components. Gather collects
 * the touching points, sorts them by collider pair and folds them into one record per pair.
 * Deliver then walks those records alongside the previous step's, and finally makes them the
 * previous ones. Gather has to come first in a step, and both lists must keep the same serial
 * order or the comparison fails. Forget takes a leaving collider out of both lists, even while
 * callbacks are running.
 */
#include "engine/physics/internal/ContactReport.h"

#include <algorithm>
#include <span>

#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/BulletObjects.h"
#include "engine/physics/internal/BulletWorld.h"

namespace engine::internal {

using bt::V;

namespace {

// Manifold points this far apart or closer count as touching. Bullet keeps
// points a little beyond the surface to warm-start the solver; those are not
// touches yet.
constexpr float kTouchDistance = 0.01f;

}  // namespace

ContactReport::ContactReport(btDispatcher& dispatcher) : dispatcher_(dispatcher) {
  raw_.reserve(1024);
  points_.reserve(1024);
  flipped_.reserve(64);
  pairs_.reserve(256);
  previous_.reserve(256);
  receivers_.reserve(32);
}

void ContactReport::Gather() {
  // Velocity of a collider's material at a point as the step began: the speed
  // of an impact, before the solver took it away.
  auto velocityAt = [](const Collider& c, const glm::vec3& point) {
    // A controller has no body to read a velocity from, so its own is used.
    if (c.controller_) return static_cast<const CharacterController&>(c).velocity();
    const RigidBody* b = c.body_;
    // Static colliders, and those whose body is out of the world, count as standing still.
    if (!b || !b->inWorld_) return glm::vec3(0.0f);
    const glm::vec3 com = V(b->body_->getCenterOfMassPosition());
    // Linear velocity plus the part that spin adds at this distance from the centre of mass.
    // Spinning at 2 rad/s about y, a point 3 m out along x gains (0, 0, -6) m/s.
    return b->stepStartVelocity_ + glm::cross(b->stepStartAngularVelocity_, point - com);
  };
  raw_.clear();
  const int n = dispatcher_.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    if (count == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
    // Solid shapes 0.005 apart already count as touching, but a trigger needs a distance of zero
    // or less, so it does not report something that is merely near.
    const float limit = trigger ? 0.0f : kTouchDistance;
    for (int j = 0; j < count; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > limit) continue;
      Collider* c0 = BulletWorld::ColliderAt(o0, pt.m_index0);
      Collider* c1 = BulletWorld::ColliderAt(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      RawPoint rp;
      rp.point.point = V((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
      rp.point.normal = V(pt.m_normalWorldOnB);  // from 1 toward 0
      rp.point.separation = pt.getDistance();
      rp.impulse = rp.point.normal * pt.getAppliedImpulse();
      rp.trigger = trigger;
      // The collider with the lower serial becomes a, whichever order Bullet holds the two in.
      // Without this one pair could appear as both (a, b) and (b, a), and look like a new touch.
      // Normal and impulse are negated along with the swap, so they still point toward a.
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
  // Brings the points of one pair together, even when they come from several manifolds, and gives
  // the order that Deliver's walk relies on.
  std::sort(raw_.begin(), raw_.end(), [](const RawPoint& x, const RawPoint& y) {
    return x.a->serial_ < y.a->serial_ || (x.a == y.a && x.b->serial_ < y.b->serial_);
  });
  points_.clear();
  pairs_.clear();
  for (std::size_t i = 0; i < raw_.size();) {
    // The first point is kept as an index, since points_ may still move in memory as later pairs
    // add to it.
    PairRecord pr{raw_[i].a, raw_[i].b, raw_[i].trigger, static_cast<std::int32_t>(points_.size()), 0, glm::vec3(0.0f),
                  glm::vec3(0.0f)};
    // Advances the outer loop's i past the whole run of points that belong to this pair.
    for (; i < raw_.size() && raw_[i].a == pr.a && raw_[i].b == pr.b; ++i) {
      points_.push_back(raw_[i].point);
      pr.impulse += raw_[i].impulse;
      // One trigger point is enough to make the whole pair a trigger pair.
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

// Called when a collider leaves the world. Its touches end without an exit call. During delivery,
// erasing would shift records under Deliver's indices and under the reference DeliverPair holds,
// so they are blanked in place.
void ContactReport::Forget(const Collider& c) {
  for (auto* list : {&pairs_, &previous_}) {
    if (delivering_) {
      // The lists are being walked: blank the pair, drop it afterwards.
      for (PairRecord& pr : *list)
        if (pr.a == &c || pr.b == &c) pr.a = pr.b = nullptr;
    } else {
      std::erase_if(*list, [&c](const PairRecord& pr) { return pr.a == &c || pr.b == &c; });
    }
  }
}

void ContactReport::Deliver() {
  delivering_ = true;
  auto key = [](const PairRecord& p, std::uint64_t& a, std::uint64_t& b) {
    // A blanked side counts as serial 0, so a blanked record compares no later than the other
    // list's and is stepped over without holding up the walk.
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
      // Compares by a's serial, then by b's. With (1,4), (2,3) now and (1,4), (1,5) before: (1,4)
      // stays, (1,5) exits, then (2,3) enters.
      order = (a0 < a1 || (a0 == a1 && b0 < b1)) ? -1 : (a0 == a1 && b0 == b1) ? 0 : 1;
    }
    if (order < 0) {
      DeliverPair(pairs_[i], Phase::Enter);
    } else if (order > 0) {
      DeliverPair(previous_[j], Phase::Exit);
    } else if (pairs_[i].trigger == previous_[j].trigger) {
      DeliverPair(pairs_[i], Phase::Stay);
    } else {
      // A collider that became a trigger (or stopped being one): the old
      // kind of touch ends and the new one begins.
      DeliverPair(previous_[j], Phase::Exit);
      DeliverPair(pairs_[i], Phase::Enter);
    }
    if (order <= 0) ++i;
    if (order >= 0) ++j;
  }
  delivering_ = false;
  // Blanked records must go before the swap, as the next walk needs previous_ sorted by real
  // serials.
  std::erase_if(pairs_, [](const PairRecord& p) { return !p.a || !p.b; });
  // Swapping reuses both buffers; the old records left in pairs_ are cleared by the next Gather.
  previous_.swap(pairs_);
}

// The side with the lower serial hears first. pr has to refer to the record in the list, not to a
// copy: Forget blanks it there, and the check before the second Tell depends on seeing that.
void ContactReport::DeliverPair(const PairRecord& pr, Phase phase) {
  if (!pr.a || !pr.b) return;
  Collider* a = pr.a;
  Collider* b = pr.b;
  Tell(*a, *b, phase, pr, false);
  if (pr.a && pr.b) Tell(*b, *a, phase, pr, true);  // unless one of them left meanwhile
}

void ContactReport::Tell(Collider& self, Collider& other, Phase phase, const PairRecord& pr, bool flip) {
  const bool trigger = pr.trigger;
  Contact contact;
  // Trigger callbacks receive just the other collider, so the contact is filled in for solid pairs
  // alone.
  if (!trigger) {
    contact.thisCollider = &self;
    contact.collider = &other;
    contact.rigidBody = other.attachedRigidBody();
    contact.sceneObject = &other.sceneObject();
    // On exit the record comes from the previous step, and its point index refers to a points_
    // that Gather has since refilled. Points, velocity and impulse therefore stay at their empty
    // defaults.
    if (phase != Phase::Exit && pr.pointCount > 0) {
      const auto first = static_cast<std::size_t>(pr.firstPoint);
      const auto count = static_cast<std::size_t>(pr.pointCount);
      if (!flip) {
        contact.points = std::span<const ContactPoint>(points_.data() + first, count);
      } else {
        // Stored normals point toward a. For b they are reversed in a scratch list, so (0, 1, 0)
        // becomes (0, -1, 0); the span refers to that list, which the next flipped call
        // overwrites.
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
  // The body's object is added only when it differs from the collider's; otherwise its components
  // would hear the same touch twice.
  if (RigidBody* body = self.attachedRigidBody(); body && &body->sceneObject() != objects[0])
    objects[1] = &body->sceneObject();
  for (SceneObject* o : objects) {
    if (!o || o->destroyRequested()) continue;
    receivers_.clear();
    o->GetComponents<Component>(receivers_);
    for (Component* comp : receivers_) {
      if (trigger) {
        if (phase == Phase::Enter) comp->OnTriggerEnter(other);
        else if (phase == Phase::Stay) comp->OnTriggerStay(other);
        else comp->OnTriggerExit(other);
      } else {
        if (phase == Phase::Enter) comp->OnContactEnter(contact);
        else if (phase == Phase::Stay) comp->OnContactStay(contact);
        else comp->OnContactExit(contact);
      }
      if (!other.world_ || !self.world_) return;  // one of them left the world meanwhile
    }
  }
}

}  // namespace engine::internal

