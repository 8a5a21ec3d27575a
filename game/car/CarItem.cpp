/*
 * Carries one loose item between the ground, the player's hand and its fitted place. TakeObj
 * switches physics off and raises isUpd; OnFrame then glides the item toward its carrying point
 * until CompleteTake or CompleteTakeGas hangs it under the hand and clears the flag. While isUpd
 * is clear, OnFrame watches for a fall out of the world instead. DropItem and SetDef cut a glide
 * or turn short and give physics back.
 */
#include "game/car/CarItem.h"

#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tweens.h"
#include "game/hooks/ControllerHook.h"
#include "game/hooks/TextHook.h"

namespace Torvend {

// Looks up only what is still empty, so references set earlier stay. Without a controller the
// points remain unset and the next call tries again.
void CarItem::TakeRefs() {
  if (!rb) rb = GetComponent<engine::RigidBody>();
  if (!col) col = GetComponent<engine::Collider>();
  if (!pointHand || !pointCar) {
    const ControllerHook* game = ControllerHook::Instance();
    if (!pointHand && game) pointHand = game->PivotHand();
    if (!pointCar && game) pointCar = game->PivotCar();
  }
}

void CarItem::OnStart() {
  TakeRefs();
  currentLerpTime = 0.0f;
  lerpTimeRotate = kPartGlideSeconds;
  oldPos = transform().localPosition();
  lastStill_ = transform().position();
}

void CarItem::KeepInWorld() {
  const engine::RigidBody* body = rb.get();
  if (!body || body->isKinematic()) return;  // carried, or held by the scene
  engine::Transform& t = transform();
  const glm::vec3 at = t.position();
  if (at.y >= lostBelowY) {
    // The resting place is recorded only while the item is above the limit and slow, so a falling
    // item never overwrites it.
    if (glm::length(body->velocity()) < kRestSpeed) lastStill_ = at;
    return;
  }
  // With lostBelowY at -20 and a last rest at height 1.2, an item found at -21 returns at 2.2. Its
  // velocities are cleared below, or it would arrive with the speed of its fall.
  t.SetPosition(lastStill_ + glm::vec3(0.0f, kReturnLift, 0.0f));
  if (engine::RigidBody* b = rb.get()) {
    b->SetVelocity(glm::vec3(0.0f));
    b->SetAngularVelocity(glm::vec3(0.0f));
    b->WakeUp();
  }
}

void CarItem::SetPhysics(bool free) {
  if (engine::RigidBody* body = rb.get()) body->SetKinematic(!free);
  if (engine::Collider* c = col.get()) c->SetEnabled(free);
}

void CarItem::KillTurn() {
  if (turn_.tween.IsActive()) turn_.tween.Kill();
  turn_.tween = engine::Tween();
}

void CarItem::TakeObj() {
  TakeRefs();
  KillTurn();
  SetPhysics(false);
  isUpd = true;
  oldPos = transform().localPosition();
}

void CarItem::TakeObjCar() {
  TakeRefs();
  KillTurn();
  SetPhysics(false);
  sceneObject().SetActive(true);
  engine::Transform& t = transform();
  if (const engine::Transform* car = pointCar.get()) {
    const glm::vec3 anchor = offSetObj ? offSetObj->position() : t.position();
    // Shifts the item by the offset between its origin and its anchor, so the anchor, not the
    // origin, lands on the carrying point. This comes before the parenting below, which then holds
    // the item in place.
    t.SetPosition(car->position() - (anchor - t.position()));
  }
  if (engine::Transform* hand = pointHand.get()) t.SetParent(hand, true);
}

void CarItem::OnFrame() {
  if (!isUpd) {
    KeepInWorld();
    return;
  }
  const float dt = engine::Time::delta();
  engine::Transform& t = transform();
  currentLerpTime = std::min(currentLerpTime + dt, lerpTimeRotate);
  if (IsCan()) {
    const ControllerHook* game = ControllerHook::Instance();
    const engine::Transform* can = game ? game->PivotCan() : nullptr;
    // Without a can point the item waits where it is with isUpd still set, and the glide goes on
    // once there is one.
    if (!can) return;
    const glm::vec3 target = can->position();
    // The fraction applies to the gap that is left: a 0.02 s frame closes 0.2 of it, so the can
    // slows as it nears.
    const glm::vec3 at = engine::Lerp(t.position(), target, dt * kCanGlideRate);
    t.SetPosition(at);
    if (glm::distance(at, target) < kCanArrive) CompleteTakeGas();
    return;
  }
  const engine::Transform* car = pointCar.get();
  if (!car) return;
  const glm::vec3 position = t.position();
  const glm::vec3 anchor = offSetObj ? offSetObj->position() : position;
  // The target is for the origin: with the anchor 0.3 above it and the point at height 1.5, the
  // origin aims for 1.2.
  const glm::vec3 target = car->position() - (anchor - position);
  const float share = lerpTimeRotate > 0.0f ? currentLerpTime / lerpTimeRotate : 1.0f;
  // Starts from the present position, not from where the item was picked up, so a growing share is
  // taken of a shrinking gap. After 0.2 s the share is 0.25, and at 0.8 s it is 1, which closes
  // whatever is left.
  const glm::vec3 at = engine::Lerp(position, target, share);
  t.SetPosition(at);
  if (glm::distance(at, target) < kPartArrive) CompleteTake();
}

void CarItem::CompleteTakeGas() {
  engine::Transform& t = transform();
  // Parented before the turn starts, because rotatePos is a rotation local to the hand.
  if (engine::Transform* hand = pointHand.get()) t.SetParent(hand, true);
  currentLerpTime = 0.0f;
  isUpd = false;
  KillTurn();
  turn_.tween = engine::Tweens::Get().LocalRotate(t, rotatePos, kCanTurnSeconds, engine::RotateMode::Shortest);
}

void CarItem::CompleteTake() {
  if (engine::Transform* hand = pointHand.get()) transform().SetParent(hand, true);
  currentLerpTime = 0.0f;
  isUpd = false;
}

void CarItem::DropItem(engine::Transform* tr) {
  TakeRefs();
  isUpd = false;
  // A turn still under way would pull the falling can back into the hand's pose.
  KillTurn();
  SetPhysics(true);
  transform().SetParent(typePart == TypePart::CANISTER ? nullptr : tr, true);
  // The point of release stands in as the resting place until the item first slows down, so an
  // item that never comes to rest can still be returned.
  lastStill_ = transform().position();
  if (engine::RigidBody* body = rb.get()) {
    const glm::vec3 forward = pointHand ? pointHand->forward() : transform().forward();
    body->AddForce(forward * kThrowSpeed, engine::ForceMode::VelocityChange);
  }
}

void CarItem::SetDef(engine::Transform* tr) {
  TakeRefs();
  transform().SetParent(tr, true);
  isUpd = false;
  KillTurn();
  SetPhysics(true);
  sceneObject().SetActive(false);
  transform().SetPosition(glm::vec3(0.0f));
}

void CarItem::TakeForce() {
  TakeRefs();
  engine::RigidBody* body = rb.get();
  if (!body) return;
  body->SetAngularVelocity(glm::vec3(0.0f));
  engine::Random& r = engine::Random::Global();
  auto spin = [&r] {
    const float v = r.Range(kSpinMin, kSpinMax);
    return r.Chance(0.5f) ? -v : v;
  };
  // Drawn in two statements, since the order in which call arguments are evaluated is not fixed
  // and the random sequence would depend on it.
  const float a = spin();
  const float b = spin();
  body->SetAngularVelocity(glm::vec3(a, 0.0f, b));
}

std::string CarItem::GetText() const {
  switch (typePart) {
    case TypePart::ENGINE: return std::string(Translate("Oil"));
    case TypePart::CANISTER: return std::string(Translate("Gasoline"));
    case TypePart::COOLRANT: return std::string(Translate("Coolant"));
    case TypePart::NONE:
    case TypePart::SEAT:
    case TypePart::WHEEL: break;
  }
  return ControllerHook::TextPart(carPart);
}

}  // namespace Torvend
