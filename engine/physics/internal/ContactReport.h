#pragma once
// Contacts and triggers: after each step, the touches Bullet left are
// gathered per pair of colliders and compared with the last step's, and the
// components on both sides hear what began, went on or ended
// (Component::OnContactEnter / Stay / Exit, OnTriggerEnter / Stay / Exit).
//
// Pairs are kept in the order the colliders joined the world, so the calls
// come in the same order every run. Listeners may destroy, disable or move
// anything meanwhile: a collider that leaves is forgotten at once.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Contact.h"

class btDispatcher;

namespace engine {
class Collider;
class Component;
}  // namespace engine

namespace engine::internal {

class ContactReport {
 public:
  explicit ContactReport(btDispatcher& dispatcher);

  void Gather();
  void Deliver();
  // A collider that leaves the world: no call will name it any more.
  void Forget(const Collider& c);

 private:
  struct PairRecord {
    Collider* a;
    Collider* b;
    bool trigger;
    std::int32_t firstPoint;
    std::int32_t pointCount;
    glm::vec3 impulse;           // on a
    glm::vec3 relativeVelocity;  // a minus b
  };
  struct RawPoint {
    Collider* a;
    Collider* b;
    ContactPoint point;  // normal toward a
    glm::vec3 impulse;   // on a
    bool trigger;
  };
  enum class Phase : std::uint8_t { Enter, Stay, Exit };

  void DeliverPair(const PairRecord& pr, Phase phase);
  void Tell(Collider& self, Collider& other, Phase phase, const PairRecord& pr, bool flip);

  btDispatcher& dispatcher_;
  bool delivering_ = false;
  std::vector<RawPoint> raw_;
  std::vector<ContactPoint> points_;
  std::vector<ContactPoint> flipped_;
  std::vector<PairRecord> pairs_;
  std::vector<PairRecord> previous_;
  std::vector<Component*> receivers_;
};

}  // namespace engine::internal
