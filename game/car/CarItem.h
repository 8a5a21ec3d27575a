#pragma once
// A loose car item: a part lying off its car, or a fluid can. It has its own
// rigid body and collider; a loose part and its car's slot are never both in
// place (the item is hidden while its part is fitted).
//
// Scene-set: carPart (the slot id the item fits; None for cans), typePart
// (ENGINE for the oil can, CANISTER for the petrol can, COOLRANT for the
// coolant can; for a part, its slot's role), carType (its car), offSetObj
// (its anchor: the look-at label and button aim at it, and a carried part
// is held with it at the part-carrying point), rotatePos (a can's carrying
// rotation in the hand, local Euler degrees) and isTake (held for the scene).
// The body, the collider and the two carrying points are found when first
// needed: an item that starts hidden (its part fitted) can be taken off the
// car before it ever ran a frame.
//
// Picking up (TakeObj): body kinematic, collider off, then the glide to the
// hand, every frame:
//   - a can moves the fraction clamp01(frame time x 10) of the way toward
//     the can point (read afresh each frame); within 0.2 m it hangs under
//     the hand anchor and turns to its carrying rotation in 0.25 s;
//   - a part moves so that its anchor comes to the part-carrying point, by
//     the fraction clamp01(t / 0.8 s) of the way, t the time since the
//     pick-up: it is there 0.8 s after the pick-up at the latest; within
//     0.1 m it hangs under the hand anchor, keeping its rotation.
// Taking a part straight off the car (TakeObjCar) puts it there at once.
// Dropping frees the body and throws it forward at 2.5 m/s; putting away
// (SetDef, when its part is fitted) hides it at the world origin.
//
// A free item that has fallen out of the world (below lostBelowY, scene-set:
// under every ground there is) is put back a metre above where it last lay
// still, or where it left the hand, so no part or can is ever lost: a body
// pushed hard into the ground mesh, as by a car rolling onto it, can slip
// through its triangles.

#include <limits>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tween.h"
#include "game/hooks/GameTypes.h"

namespace Torvend {

class CarItem : public engine::Component {
 public:
  // A part's glide takes at most this long, seconds.
  static constexpr float kPartGlideSeconds = 0.8f;
  // A can closes this share of the gap per second of frame time (clamped
  // to the whole gap per frame).
  static constexpr float kCanGlideRate = 10.0f;
  // The glide ends this close to its target, metres.
  static constexpr float kCanArrive = 0.2f;
  static constexpr float kPartArrive = 0.1f;
  // A can turns into its carrying rotation over this long, seconds.
  static constexpr float kCanTurnSeconds = 0.25f;
  // A dropped item leaves the hand at this speed, m/s.
  static constexpr float kThrowSpeed = 2.5f;
  // A free item slower than this lies still, m/s.
  static constexpr float kRestSpeed = 0.2f;
  // A lost item comes back this far above where it last lay still, m.
  static constexpr float kReturnLift = 1.0f;
  // The spin of TakeForce, rad/s about x and z, each of either sign.
  static constexpr float kSpinMin = 2.5f;
  static constexpr float kSpinMax = 5.5f;

  CarItem() = default;
  CarItem(const CarItem&) = default;
  CarItem& operator=(const CarItem&) = delete;

  engine::Ref<engine::RigidBody> rb;
  float currentLerpTime = 0.0f;
  float lerpTimeRotate = kPartGlideSeconds;
  bool isTake = false;
  engine::Ref<engine::Collider> col;
  engine::Ref<engine::Transform> pointHand;
  engine::Ref<engine::Transform> pointCar;
  glm::vec3 rotatePos{0.0f};
  CarParts carPart = CarParts::None;
  Torvend::TypePart typePart = Torvend::TypePart::NONE;
  TypeCar carType = TypeCar::Muscle;
  engine::Ref<engine::Transform> offSetObj;
  bool isUpd = false;
  glm::vec3 oldPos{0.0f};
  // World height under which a free item is lost; none by default.
  float lostBelowY = -std::numeric_limits<float>::infinity();

  // ENGINE (oil), CANISTER (petrol) or COOLRANT (coolant): a can.
  static bool IsCan(Torvend::TypePart part) {
    return part == TypePart::ENGINE || part == TypePart::CANISTER || part == TypePart::COOLRANT;
  }
  bool IsCan() const { return IsCan(typePart); }

  void TakeObj();
  void TakeObjCar();
  void CompleteTake();
  void CompleteTakeGas();
  // Lies under tr (a petrol can under the scene root) and is thrown forward.
  void DropItem(engine::Transform* tr);
  // Hidden at the world origin under tr.
  void SetDef(engine::Transform* tr);
  void TakeForce();
  // "Oil", "Gasoline" or "Coolant" translated for a can; the part's name in
  // the game's language for a part.
  std::string GetText() const;

  // Whether the can's carrying turn runs.
  bool IsTurning() const { return turn_.tween.IsActive(); }

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  // The body, the collider and the carrying points, fetched when missing.
  void TakeRefs();
  void SetPhysics(bool free);
  void KillTurn();
  // Puts a free item that fell out of the world back, and remembers where
  // it lies still.
  void KeepInWorld();

  // A copy of the item (a house copied from its template) has no turn of
  // its own under way.
  struct OwnTween {
    engine::Tween tween;
    OwnTween() = default;
    OwnTween(const OwnTween&) {}
    OwnTween& operator=(const OwnTween&) { return *this; }
  };
  OwnTween turn_;
  glm::vec3 lastStill_{0.0f};  // world position
};

}  // namespace Torvend
