#pragma once
// A fixed interactive object of the world: food to eat, a car's fuel, oil or
// coolant filler, or the sign at the locked second car. It gives the text the
// look-at label shows and does its own action when the player interacts.
//
// Scene-set: typeInt (the kind), typeCar (the car a filler belongs to),
// txtTake (the text of kinds without one of their own: CAR, STAFF,
// CANISTER), hpRestore (health food gives back), capOpen (a filler cap's
// animator, flag "capOpen") and offsetObj (the anchor of the look-at button;
// without one, a child "go" at the object's origin is made at start).
//
// Texts: FOOD "Food" and CARBLOCK "Unlock", translated; a filler its car's
// level, "Fuel 72.0/72.0" (building it makes the filler's car the current
// car). Interacting: food is eaten (health clamp(h, 1, 20) and food drawn
// from 2h/3..1.5h, h = hpRestore, then the food is switched off); the sign
// opens the offer screen; a filler does nothing (it takes the use action).

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/hooks/GameTypes.h"

namespace Torvend {

class InteractItem : public engine::Component {
 public:
  // Eating gives back at least 1 and at most 20 health.
  static constexpr float kMinHealth = 1.0f;
  static constexpr float kMaxHealth = 20.0f;
  // Food drawn between these shares of hpRestore (both ends included).
  static constexpr float kMinFoodShare = 2.0f / 3.0f;
  static constexpr float kMaxFoodShare = 1.5f;
  static constexpr const char* kCapParameter = "capOpen";

  ::TypeInteract typeInt = ::TypeInteract::CAR;
  TypeCar typeCar = TypeCar::Muscle;
  std::string txtTake;
  float hpRestore = 0.0f;
  engine::Ref<engine::Animator> capOpen;
  engine::Ref<engine::Transform> offsetObj;

  // TANK, COOLRANT and ENGINE: the fillers.
  static bool IsFiller(::TypeInteract kind) {
    return kind == ::TypeInteract::TANK || kind == ::TypeInteract::COOLRANT || kind == ::TypeInteract::ENGINE;
  }
  bool IsFiller() const { return IsFiller(typeInt); }

  // The text for the label; it is kept in txtTake (so a label rebuilt every
  // frame reuses the text's storage).
  const std::string& GetText();
  void GetInteract();
  void SetHealth();
  void GetFood() { SetHealth(); }
  void UnblockCar();
  void OpenCap(bool isOpen);
  void GetRefuel() {}
  void GetStaff() {}
  void RefuelStation() {}

 protected:
  void OnStart() override;
};

}  // namespace Torvend
