/*
 * Gives a world object its label text and its action, both chosen by switching on typeInt. GetText
 * rewrites txtTake in place and returns a reference to it, so the text a caller holds changes with
 * the next call. A filler's text is written by the controller; with none registered, the earlier
 * text stays.
 */
#include "game/interaction/InteractItem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/hooks/ControllerHook.h"
#include "game/hooks/TextHook.h"

namespace Torvend {

void InteractItem::OnStart() {
  if (offsetObj) return;
  engine::SceneObject& go = sceneObject().scene().CreateObject("go", &transform());
  go.transform().SetLocalPosition(glm::vec3(0.0f));
  // glm::quat takes w first, so this is no rotation: the anchor keeps the object's own facing.
  go.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  offsetObj = &go.transform();
}

const std::string& InteractItem::GetText() {
  ControllerHook* game = ControllerHook::Instance();
  switch (typeInt) {
    case ::TypeInteract::FOOD: txtTake.assign(Translate("Food")); break;
    case ::TypeInteract::CARBLOCK: txtTake.assign(Translate("Unlock")); break;
    case ::TypeInteract::TANK:
      if (game) game->GetFuel(typeCar, txtTake);
      break;
    case ::TypeInteract::COOLRANT:
      if (game) game->GetCoolrant(typeCar, txtTake);
      break;
    case ::TypeInteract::ENGINE:
      if (game) game->GetOil(typeCar, txtTake);
      break;
    case ::TypeInteract::CAR:
    case ::TypeInteract::STAFF:
    case ::TypeInteract::CANISTER: break;
  }
  return txtTake;
}

void InteractItem::GetInteract() {
  switch (typeInt) {
    case ::TypeInteract::FOOD: SetHealth(); break;
    case ::TypeInteract::CARBLOCK: UnblockCar(); break;
    case ::TypeInteract::CAR:
    case ::TypeInteract::TANK:
    case ::TypeInteract::STAFF:
    case ::TypeInteract::CANISTER:
    case ::TypeInteract::COOLRANT:
    case ::TypeInteract::ENGINE: break;
  }
}

void InteractItem::SetHealth() {
  const float h = hpRestore;
  const float hp = std::clamp(h, kMinHealth, kMaxHealth);
  // Food is drawn from the unclamped hpRestore: at 30, health is held to 20 while food falls
  // between 20 and 45. At 0, health is still 1 and food 0.
  const float food = engine::Random::Global().Range(h * kMinFoodShare, h * kMaxFoodShare);
  if (ControllerHook* game = ControllerHook::Instance()) game->AddVitals(hp, food, 0.0f);
  sceneObject().SetActive(false);
}

void InteractItem::UnblockCar() {
  if (ControllerHook* game = ControllerHook::Instance()) game->ShowUnblockCar();
}

void InteractItem::OpenCap(bool isOpen) {
  // An object without an animator ignores the call.
  if (engine::Animator* a = capOpen.get()) a->SetBool(kCapParameter, isOpen);
}

}  // namespace Torvend
