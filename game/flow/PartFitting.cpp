/*
 * Moves car parts between the car and the player's hands, according to what the look-at ray found.
 * SetInteract picks an operation by layer; taking a part goes from WALK to TAKED, and fitting or
 * dropping it goes back to WALK. The state lasts on the controller: playerActive, carItem for the
 * loose item and curPart for its slot. Both endings pass through SetDef, which shows or hides the
 * slot and clears curPart, so anything that needs the slot must run before that or keep its own
 * pointer.
 */
#include "game/flow/PartFitting.h"

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "game/car/CarItem.h"
#include "game/car/CarManager.h"
#include "game/car/CarPart.h"
#include "game/car/CarPartsWorld.h"
#include "game/flow/GameController.h"
#include "game/hooks/PoolHook.h"
#include "game/hooks/SoundHook.h"
#include "game/interaction/InteractItem.h"
#include "game/interaction/RaycastManager.h"
#include "game/world/DoorHandle.h"

namespace Torvend {

namespace {

// Null when there is no parts world; the callers hand that null on to the item.
engine::Transform* ItemParentOf(const CarPartsWorld* items, TypeCar car) {
  return items ? items->ParentOf(car) : nullptr;
}

// Set false when a part is taken up, and true again when it is fitted or dropped.
constexpr const char* kHandsFlag = "Hands";

}  // namespace

// --- the controller's names -------------------------------------------------------------

void GameController::SetInteract() { PartFitting(*this).SetInteract(); }
// A PartFitting is built for each call and gone after it, so nothing that must outlast the call
// can be kept in it.
void GameController::ItemInteract() { PartFitting(*this).ItemInteract(); }
void GameController::DoorInteract() { PartFitting(*this).DoorInteract(); }
void GameController::CarPartInteract() { PartFitting(*this).CarPartInteract(); }
void GameController::TakeObjCar() { PartFitting(*this).TakeObjCar(); }
void GameController::CarItemInteract() { PartFitting(*this).CarItemInteract(); }
void GameController::SetPut() { PartFitting(*this).SetPut(); }
void GameController::DropItem() { PartFitting(*this).DropItem(); }
void GameController::SetDef(bool toggle) { PartFitting(*this).SetDef(toggle); }
void GameController::EffectPut() { PartFitting(*this).EffectPut(); }

// --- on foot: what the look-at ray found ----------------------------------------------------

void PartFitting::SetInteract() {
  // Nothing is dispatched while the game is held; the handlers below do not repeat this test
  // themselves.
  if (game_.Held() || game_.Detached("interacting")) return;
  const RaycastManager* look = game_._raycast.get();
  if (!look) return;
  switch (look->layerType) {
    case TypeLayer::ITEM: ItemInteract(); break;
    case TypeLayer::PART: CarPartInteract(); break;
    case TypeLayer::DOOR: DoorInteract(); break;
    case TypeLayer::INTERACT: CarItemInteract(); break;
    case TypeLayer::NONE: break;
  }
}

void PartFitting::ItemInteract() {
  const RaycastManager* look = game_._raycast.get();
  if (InteractItem* item = look ? look->interactItem.get() : nullptr) item->GetInteract();
}

void PartFitting::DoorInteract() {
  // Only the door shown as the target right now: a door seen earlier and
  // still on record must not swing from afar.
  const RaycastManager* look = game_._raycast.get();
  if (!look || !look->isShowedObj) return;
  if (DoorHandle* door = look->handleDoor.get()) door->HandleDoor();
}

void PartFitting::CarPartInteract() {
  const RaycastManager* look = game_._raycast.get();
  if (!look || !look->isShowedObj) return;
  if (game_.playerActive == PlayerActive::WALK) {
    // Walking, the part looked at becomes curPart even if it is then refused, since TakeObjCar
    // reads it from there.
    game_.curPart = look->carPart;
    const CarPart* part = game_.curPart.get();
    // The second car's seats never come off.
    if (part && !(part->typeCar == TypeCar::SUV && part->typePart == TypePart::SEAT)) TakeObjCar();
    return;
  }
  // With hands full, curPart changes only if a green slot is offered. Otherwise it keeps the slot
  // recorded at pick-up, which DropItem still has to reset.
  if (CarPart* offered = look->greenCarPart.get()) {
    game_.curPart = offered;
    SetPut();
  }
}

void PartFitting::TakeObjCar() {
  if (game_.playerActive != PlayerActive::WALK) return;
  CarPart* part = game_.curPart.get();
  if (!part) return;
  // A slot without its loose item stays on the car: there would be nothing
  // to carry, and the slot would stay green for good.
  const CarPartsWorld* items = game_.carParts.get();
  CarItem* item = items ? items->GetItm(*part) : nullptr;
  if (!item) return;
  game_.curType = part->typeCar;
  part->SetGreen();
  // Taking off the engine or a wheel stops a running car.
  if (part->typePart == TypePart::ENGINE || part->typePart == TypePart::WHEEL) game_.KillEngine();
  game_.SetBoolAnimHands(kHandsFlag, false);
  game_.SetActivity(PlayerActive::TAKED);
  game_.carItem = item;
  item->sceneObject().SetActive(true);
  item->TakeObjCar();
}

void PartFitting::CarItemInteract() {
  const RaycastManager* look = game_._raycast.get();
  if (game_.playerActive != PlayerActive::WALK || !look || !look->isShowedObj) return;
  game_.carItem = look->carItm;
  CarItem* item = game_.carItem.get();
  if (!item) return;
  game_.SetBoolAnimHands(kHandsFlag, false);
  item->TakeObj();
  // An item for which IsCan is true has no slot: curPart stays null, SetPut refuses it, and
  // dropping it touches no slot.
  if (!item->IsCan()) {
    CarManager* manager = game_.ManagerOf(item->carType);
    game_.curPart = manager ? manager->SetGreen(*item) : nullptr;
  } else {
    game_.curPart = nullptr;
  }
  game_.SetActivity(PlayerActive::TAKED);
  SoundHook::PlayOtherPair(SoundHook::kPickUp);
}

void PartFitting::SetPut() {
  if (game_.playerActive != PlayerActive::TAKED) return;
  CarItem* item = game_.carItem.get();
  CarPart* slot = game_.curPart.get();
  if (!item || item->IsCan() || !slot) return;
  // Only into the slot object the part belongs to: the slot of the same id
  // on the other car is not its place.
  const CarManager* manager = game_.ManagerOf(item->carType);
  if (!manager || manager->SearchPart(*item) != slot) return;
  game_.SetBoolAnimHands(kHandsFlag, true);
  // From here on nothing can refuse. EffectPut needs curPart, so it comes before SetDef clears it;
  // the last step uses the local item.
  game_.SetActivity(PlayerActive::WALK);
  slot->SetDef();
  EffectPut();
  SetDef(true);
  SoundHook::PlayOtherPair(SoundHook::kFit);
  item->SetDef(ItemParentOf(game_.carParts.get(), item->carType));
}

void PartFitting::DropItem() {
  // Tests Held itself, because a drop does not come through SetInteract.
  if (game_.Held() || game_.playerActive != PlayerActive::TAKED) return;
  SoundHook::PlayOther(SoundHook::kDrop);
  game_.SetBoolAnimHands(kHandsFlag, true);
  game_.SetActivity(PlayerActive::WALK);
  // The hands are already free by now, so a lost item cannot leave the player stuck in TAKED.
  if (CarItem* item = game_.carItem.get()) {
    item->DropItem(ItemParentOf(game_.carParts.get(), item->carType));
    game_.carItem = nullptr;
  }
  SetDef(false);
}

// True leaves the slot's object showing, with the effect; false hides it. Without a current slot
// it does nothing.
void PartFitting::SetDef(bool toggle) {
  CarPart* slot = game_.curPart.get();
  if (!slot) return;
  game_.curType = slot->typeCar;
  slot->SetDef();
  slot->sceneObject().SetActive(toggle);
  if (toggle) EffectPut();
  // Wheels are checked after the slot is shown or hidden, on fitting and dropping alike.
  if (slot->typePart == TypePart::WHEEL)
    if (CarManager* manager = game_.CurManager()) manager->CheckWheel();
  game_.curPart = nullptr;
}

void PartFitting::EffectPut() {
  const CarPart* slot = game_.curPart.get();
  PoolHook* pools = PoolHook::Instance();
  if (!slot || !pools) return;
  engine::SceneObject* effect = pools->GetObjPool(PoolHook::kFitEffectPool);
  if (!effect) return;
  // The slot's offset object, if it has one, decides where the effect appears.
  const glm::vec3 at = slot->offsetObj ? slot->offsetObj->position() : slot->transform().position();
  engine::Transform& t = effect->transform();
  t.SetPosition(at);
  // Facing the camera about the vertical only.
  if (const engine::Camera* cam = game_.WorldCam()) {
    glm::vec3 eye = cam->transform().position();
    eye.y = at.y;
    // With the slot at (2, 0.5, 3) and the camera at (2, 1.7, 6), eye becomes (2, 0.5, 6), 3 units
    // away, and the effect turns level. A camera straight above gives distance 0 and no direction,
    // so the rotation is left alone.
    if (glm::distance(eye, at) > 1e-4f) t.LookAt(eye);
  }
}

}  // namespace Torvend
