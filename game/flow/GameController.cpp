#include "game/flow/GameController.h"

#include <array>
#include <span>

#include "engine/anim/Animator.h"
#include "engine/core/App.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/sky/SkyClock.h"
#include "engine/store/SavedState.h"
#include "engine/core/Format.h"
#include "game/ads/AdsShow.h"
#include "game/car/CarItem.h"
#include "game/car/CarManager.h"
#include "game/car/CarPart.h"
#include "game/car/CarPartsWorld.h"
#include "game/car/CarStats.h"
#include "game/car/EngineManager.h"
#include "game/car/LightsManager.h"
#include "game/flow/DisplayHook.h"
#include "game/flow/InputCar.h"
#include "game/flow/PlayerVitals.h"
#include "game/flow/PoolHook.h"
#include "game/flow/SaveLoad.h"
#include "game/flow/SoundHook.h"
#include "game/flow/VitalsHook.h"
#include "game/interaction/InteractItem.h"
#include "game/interaction/RaycastManager.h"
#include "game/text/Localization.h"
#include "game/text/TextHook.h"
#include "game/world/DoorHandle.h"
#include "vehicle/cameras/CameraBase.h"
#include "vehicle/cameras/CameraChanger.h"
#include "vehicle/gauges/DigitalRPM.h"
#include "vehicle/gauges/DigitalSpeedmeter.h"
#include "vehicle/gauges/GearIndicator.h"
#include "vehicle/gauges/InputSlider.h"
#include "vehicle/gauges/SevenSegment.h"
#include "game/world/HeightChanger.h"
#include "game/world/ObjectController.h"
#include "game/world/WorldGenerator.h"
#include "player/movement/PlayerInput_PC.h"
#include "vehicle/drive/PlayerCarControl.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace Torvend {

using Pandrel::Vexa::Drive::PlayerCarControl;
using Pandrel::Vexa::Physics::CarController;
using Slot = engine::InstanceSlot<GameController>;

namespace {

std::uint32_t ScreenBit(CanvasType screen) { return 1u << static_cast<std::uint32_t>(screen); }

DisplayHook* Display() { return DisplayHook::Instance(); }

}  // namespace

// --- registration -----------------------------------------------------------------------

GameController& GameController::Instance() {
  if (GameController* registered = Slot::Get()) return *registered;
  GameController& made = Slot::GetOrCreate("GameController");
  made.madeByAccessor_ = true;
  return made;
}

GameController* GameController::Registered() { return Slot::Get(); }

void GameController::OnCreate() {
  // The first controller keeps the slot; a later one stays in the scene
  // unregistered and never answers the hosts' calls.
  registered_ = Slot::Register(*this);
  if (registered_) {
    Staltor::GameHost::SetInstance(this);
    Pandrel::Vexa::VehicleHost::SetInstance(this);
  }
}

void GameController::OnEnable() {
  if (engine::SkyClock* sky = skyManager.get()) sky->dayPassed.Add(*this, [this] { OnDayPass(); });
}

void GameController::OnDisable() {
  if (engine::SkyClock* sky = skyManager.get()) sky->dayPassed.Remove(*this);
}

bool GameController::HasSceneReferences() const {
  return carManagerMuscle || carManagerSuv || carStatsMuscle || carStatsSUV || carMuscle || carSuv ||
         carControlMuscle || carControlSuv || camCar || playerHands || playerGO || inputCar || inputPlayer ||
         skyManager || blockCar || pivotHand || pivotCan || pivotCar || previewGreen || _raycast || carParts || playerStats || vitals || objController ||
         heightChanger;
}

bool GameController::Detached(std::string_view what) {
  if (!madeByAccessor_ && HasSceneReferences()) return false;
  if (!warnedDetached_) {
    warnedDetached_ = true;
    engine::LogWarning(std::string("GameController on '") + name() +
                       "' has none of the game scene's references (made by its accessor?): " + std::string(what) +
                       " and every operation that needs the scene are skipped");
  }
  return true;
}

// --- start-up ---------------------------------------------------------------------------

void GameController::OnStart() {
  if (Detached("the start-up")) return;
  engine::Time::SetTargetFrameRate(kTargetFrameRate);
  StartGame();
}

void GameController::StartGame() {
  txtDetails.assign(3, std::string());
  if (ObjectController* pools = objController.get()) pools->CreatePool();
  if (RaycastManager* look = _raycast.get()) look->Init(btnTake.get(), btnInteract.get());
  SetActivity(PlayerActive::WALK);
  if (CarManager* m = carManagerMuscle.get()) m->InitParts();
  if (CarManager* m = carManagerSuv.get()) m->InitParts();
  if (PlayerVitals* v = playerStats.get())
    v->Init(playerConfig.maxHp, playerConfig.maxFood, playerConfig.hpFall, playerConfig.foodFall,
            playerConfig.thirstFall, playerConfig.maxThirst);
  SetGameState(Torvend::GameState::GAME);
  if (CarController* car = carMuscle.get()) {
    if (CarStats* stats = carStatsMuscle.get()) stats->Init(*car);
    if (CarManager* m = carManagerMuscle.get()) m->Init(*car);
  }
  if (CarController* car = carSuv.get()) {
    if (CarStats* stats = carStatsSUV.get()) stats->Init(*car);
    if (CarManager* m = carManagerSuv.get()) m->Init(*car);
  }
  curType = TypeCar::Muscle;
  odometr = 0.0f;
  WorldGenerator::Instance().Init();
  if (CarPartsWorld* items = carParts.get()) items->Init();
  StartSens();
  dayPassed = 1;
  // (The part names come from their asset, set by the scene.) The language
  // chosen in the menu; a table that is not there yet reads as English.
  if (const Localization* table = Localization::Registered()) idLang = table->langID();
  if (DisplayHook* d = Display()) d->SetDay(1);
  LockCursor(true);
  // The save restored (or the new-game layout), then the second car's lock.
  InitLoad();
}

// --- every frame --------------------------------------------------------------------------

void GameController::OnFrame() {
  RaycastManager* look = _raycast.get();
  switch (playerActive) {
    case PlayerActive::DRIVE:
      UpdOdo();
      break;
    case PlayerActive::TAKED:
      if (!look) break;
      if (isCanister()) {
        // The filler recorded last frame decides whether the button may show.
        const InteractItem* filler = itm.get();
        look->RaycastCanister(filler && CanFits(carItem->typePart, filler->typeInt));
        itm = look->interactItem;
      } else {
        look->UpdRaycastTaked();
      }
      break;
    case PlayerActive::WALK:
      if (look) look->UpdRaycast();
      break;
    case PlayerActive::NONE:
      break;
  }
  if (gameState == Torvend::GameState::GAME)
    if (PlayerVitals* v = playerStats.get()) v->UpdVitals();
}

void GameController::UpdOdo() {
  // km/h times hours gives kilometres.
  odometr += GetKMHTrue() * engine::Time::delta() / 3600.0f;
}

// --- state ----------------------------------------------------------------------------------

Torvend::InputCar* GameController::InputCar() const { return inputCar.get(); }

engine::Camera* GameController::WorldCam() const {
  const RaycastManager* look = _raycast.get();
  return look ? look->WorldCam() : nullptr;
}

void GameController::SetGameState(Torvend::GameState state) {
  if (gameState != state) gameState = state;
}

void GameController::SetActivity(PlayerActive active) {
  playerActive = active;
  Torvend::InputCar* reader = inputCar.get();
  switch (active) {
    case PlayerActive::DRIVE:
      // Written directly: the record keeps its values.
      if (reader) reader->isPause = false;
      if (HeightChanger* height = heightChanger.get()) height->SetInitHeight();
      break;
    case PlayerActive::TAKED:
      if (RaycastManager* look = _raycast.get()) look->SetPart(curPart.get());
      if (reader) reader->isPause = true;
      if (DisplayHook* d = Display()) d->SetDropButton(true);
      break;
    case PlayerActive::WALK:
      if (reader) reader->isPause = true;
      if (DisplayHook* d = Display()) d->SetDropButton(false);
      break;
    case PlayerActive::NONE:
      break;
  }
}

void GameController::ApplyPause(bool isPause) {
  if (playerActive == PlayerActive::DRIVE)
    if (Torvend::InputCar* reader = inputCar.get()) reader->SetPause(isPause);
  LockCursor(!isPause);
  if (Staltor::PlayerInput_PC* walking = inputPlayer.get()) walking->SetPause(isPause);
  gameState = isPause ? Torvend::GameState::HOLD : Torvend::GameState::GAME;
}

void GameController::SetPause(bool isPause) {
  heldScreens_ = 0;
  ApplyPause(isPause);
}

void GameController::SetPause(CanvasType screen, bool isPause) {
  if (isPause) {
    heldScreens_ |= ScreenBit(screen);
    ApplyPause(true);
    return;
  }
  const bool wasHeld = (heldScreens_ & ScreenBit(screen)) != 0;
  heldScreens_ &= ~ScreenBit(screen);
  // Closing one screen while another still holds the game changes nothing;
  // nor does closing a screen that was never up.
  if (wasHeld && heldScreens_ == 0) ApplyPause(false);
}

bool GameController::IsHeldBy(CanvasType screen) const { return (heldScreens_ & ScreenBit(screen)) != 0; }

void GameController::LockCursor(bool isLock) {
  engine::App::SetCursorLocked(isLock);
  engine::App::SetCursorVisible(!isLock);
}

void GameController::OnDayPass() {
  if (dayPassed < SaveKeys::kDaysMost) dayPassed += 1;
  if (DisplayHook* d = Display()) d->SetDay(dayPassed);
}

void GameController::DeadPlayer() {
  if (DisplayHook* d = Display()) d->ShowCanvas(CanvasType::Death);
}

// --- look sensitivity -------------------------------------------------------------------

void GameController::StartSens() {
  if (Staltor::PlayerInput_PC* walking = inputPlayer.get())
    walking->SetSens(engine::SavedState::Get().GetFloat(kSensitivityKey, kSensitivityDefault));
}

void GameController::SetSensivity(float sens) {
  if (Staltor::PlayerInput_PC* walking = inputPlayer.get()) walking->SetSens(sens + kSensitivityOffset);
}

// --- the current car ----------------------------------------------------------------------

CarManager* GameController::CurManager() const {
  return curType == TypeCar::SUV ? carManagerSuv.get() : carManagerMuscle.get();
}
CarStats* GameController::CurStats() const {
  return curType == TypeCar::SUV ? carStatsSUV.get() : carStatsMuscle.get();
}
CarManager* GameController::ManagerOf(TypeCar car) const {
  return car == TypeCar::SUV ? carManagerSuv.get() : carManagerMuscle.get();
}
CarStats* GameController::StatsOf(TypeCar car) const {
  return car == TypeCar::SUV ? carStatsSUV.get() : carStatsMuscle.get();
}
CarController* GameController::CurCar() const { return curType == TypeCar::SUV ? carSuv.get() : carMuscle.get(); }
PlayerCarControl* GameController::CurCarControl() const {
  return curType == TypeCar::SUV ? carControlSuv.get() : carControlMuscle.get();
}

float GameController::GetKMHTrue() {
  const CarStats* stats = CurStats();
  return stats ? stats->KMHTrue() : 0.0f;
}

float GameController::GetKmh() const {
  const CarStats* stats = CurStats();
  return stats ? stats->KMH : 0.0f;
}

// --- getting in and out -------------------------------------------------------------------

void GameController::GetInCar() {
  if (playerActive != PlayerActive::WALK || Detached("getting in")) return;
  SetActivity(PlayerActive::DRIVE);
  if (engine::SceneObject* player = playerGO.get()) player->SetActive(false);
  if (engine::Camera* cam = camCar.get()) cam->sceneObject().SetActive(true);
  if (RaycastManager* look = _raycast.get()) {
    look->HideUIObj();
    look->HideInstead();
  }
  if (DisplayHook* d = Display()) {
    d->ShowCarCanvas();
    d->DetailsDeactive();
  }
  // Every vehicle camera follows this car, the in-car one from its anchor.
  if (CurCar())
    if (Pandrel::Vexa::Camera::CameraBase* cam = camBaseCar.get()) cam->SetTargetCar(CurCar());
  if (Pandrel::Vexa::Camera::CameraChanger* changer = changerCam.get())
    changer->SetParent(curType == TypeCar::Muscle ? 0 : 1);
  CarManager* manager = CurManager();
  if (!manager) return;
  if (manager->CheckEngine()) {
    if (EngineManager* bay = manager->engineManager.get()) bay->SetStarted(true);
    CarStats* stats = CurStats();
    if (stats) stats->isStart = true;
    if (CarController* car = CurCar()) car->SetEnabled(true);
    if (PlayerCarControl* bridge = CurCarControl()) bridge->SetEnabled(true);
    if (stats) stats->SetInCar();
    SetTechUI(curType == TypeCar::Muscle ? 1 : 0);
  } else {
    const std::array<CarParts, 3> missing = manager->CheckDetails();
    std::array<std::string, 3> names;
    int count = 0;
    for (std::size_t i = 0; i < missing.size(); ++i) {
      if (missing[i] == CarParts::None) continue;
      names[i] = GetTextPart(missing[i]);
      ++count;
    }
    if (DisplayHook* d = Display()) d->DetailsActive(count, names);
  }
  manager->CloseParts();
}

void GameController::GetOutCar() {
  if (playerActive != PlayerActive::DRIVE || Detached("getting out")) return;
  SetActivity(PlayerActive::WALK);
  CarManager* manager = CurManager();
  if (engine::SceneObject* player = playerGO.get())
    if (manager && manager->getOutPos)
      player->transform().SetPosition(manager->getOutPos->position() + glm::vec3(0.0f, kGetOutLift, 0.0f));
  if (CarStats* stats = CurStats()) stats->SetOutCar();
  if (CarController* car = CurCar()) car->SetEnabled(false);
  if (PlayerCarControl* bridge = CurCarControl()) bridge->SetEnabled(false);
  if (engine::SceneObject* player = playerGO.get()) player->SetActive(true);
  if (engine::Camera* cam = camCar.get()) cam->sceneObject().SetActive(false);
  if (DisplayHook* d = Display()) d->HideCarCanvas();
}

void GameController::SetAdjust() {
  if (Held() || Detached("adjusting")) return;
  switch (playerActive) {
    case PlayerActive::DRIVE:
      if (GetKmh() < kGetOutMaxMph) GetOutCar();
      break;
    case PlayerActive::WALK: {
      const RaycastManager* look = _raycast.get();
      curPart = look ? look->carPart : nullptr;
      CarPart* part = curPart.get();
      if (!part) break;
      curType = part->typeCar;
      const bool shown = look->isShowedObj;
      if (part->typePart == TypePart::SEAT) {
        if (shown) GetInCar();
      } else if (part->canInteract) {
        // A door the player has looked away from must not swing: only the
        // part shown as the target right now.
        if (shown && look->layerType == TypeLayer::PART)
          if (CarManager* manager = ManagerOf(part->typeCar)) manager->OpenPart(*part);
      }
      break;
    }
    case PlayerActive::TAKED:
    case PlayerActive::NONE:
      break;
  }
}

void GameController::ResetCar() {
  if (playerActive != PlayerActive::DRIVE || Detached("the reset")) return;
  if (CarStats* stats = CurStats()) stats->ResetCarApply();
}

void GameController::ChangeCamera() {
  if (Pandrel::Vexa::Camera::CameraChanger* changer = changerCam.get()) changer->ChangeToNextCamera();
}

void GameController::SetTechUI(int id) {
  CarController* car = id != 0 ? carMuscle.get() : carSuv.get();
  if (Pandrel::Vexa::UI::DigitalRPM* g = digitalRPM.get()) g->SetTargetCar(car);
  if (Pandrel::Vexa::UI::DigitalSpeedmeter* g = digitalM.get()) g->SetTargetCar(car);
  if (Pandrel::Vexa::UI::GearIndicator* g = gearInd.get()) g->SetTargetCar(car);
  if (Pandrel::Vexa::UI::InputSlider* g = inputSl.get()) g->SetTargetCar(car);
}

void GameController::TurnOnLights() {
  if (CarManager* manager = CurManager())
    if (LightsManager* lights = manager->lightManager.get()) lights->SetCovers();
}

std::string GameController::GetTextPart(CarParts part) const {
  for (const PartName& p : _partsName)
    if (p.carpart == part) return idLang == 1 ? p.nameRu : p.nameEng;
  return std::string(ToString(part));
}

// --- on foot: what the look-at ray found ----------------------------------------------------

namespace {

engine::Transform* ItemParentOf(const CarPartsWorld* items, TypeCar car) {
  if (!items) return nullptr;
  return car == TypeCar::SUV ? items->suvParent.get() : items->turboParent.get();
}

constexpr const char* kHandsFlag = "Hands";

}  // namespace

bool GameController::CanFits(TypePart can, ::TypeInteract filler) {
  switch (can) {
    case TypePart::ENGINE: return filler == ::TypeInteract::ENGINE;
    case TypePart::COOLRANT: return filler == ::TypeInteract::COOLRANT;
    case TypePart::CANISTER: return filler == ::TypeInteract::TANK;
    case TypePart::NONE:
    case TypePart::SEAT:
    case TypePart::WHEEL: break;
  }
  return false;
}

bool GameController::isCanister() const {
  const CarItem* item = carItem.get();
  return item && item->IsCan();
}

void GameController::SetInteract() {
  if (Held() || Detached("interacting")) return;
  const RaycastManager* look = _raycast.get();
  if (!look) return;
  switch (look->layerType) {
    case TypeLayer::ITEM: ItemInteract(); break;
    case TypeLayer::PART: CarPartInteract(); break;
    case TypeLayer::DOOR: DoorInteract(); break;
    case TypeLayer::INTERACT: CarItemInteract(); break;
    case TypeLayer::NONE: break;
  }
}

void GameController::ItemInteract() {
  const RaycastManager* look = _raycast.get();
  if (InteractItem* item = look ? look->interactItem.get() : nullptr) item->GetInteract();
}

void GameController::DoorInteract() {
  // Only the door shown as the target right now: a door seen earlier and
  // still on record must not swing from afar.
  const RaycastManager* look = _raycast.get();
  if (!look || !look->isShowedObj) return;
  if (DoorHandle* door = look->handleDoor.get()) door->HandleDoor();
}

void GameController::CarPartInteract() {
  const RaycastManager* look = _raycast.get();
  if (!look || !look->isShowedObj) return;
  if (playerActive == PlayerActive::WALK) {
    curPart = look->carPart;
    const CarPart* part = curPart.get();
    // The second car's seats never come off.
    if (part && !(part->typeCar == TypeCar::SUV && part->typePart == TypePart::SEAT)) TakeObjCar();
    return;
  }
  if (CarPart* offered = look->greenCarPart.get()) {
    curPart = offered;
    SetPut();
  }
}

void GameController::TakeObjCar() {
  if (playerActive != PlayerActive::WALK) return;
  CarPart* part = curPart.get();
  if (!part) return;
  // A slot without its loose item stays on the car: there would be nothing
  // to carry, and the slot would stay green for good.
  const CarPartsWorld* items = carParts.get();
  CarItem* item = items ? items->GetItm(*part) : nullptr;
  if (!item) return;
  curType = part->typeCar;
  part->SetGreen();
  if (part->typePart == TypePart::ENGINE || part->typePart == TypePart::WHEEL) KillEngine();
  SetBoolAnimHands(kHandsFlag, false);
  SetActivity(PlayerActive::TAKED);
  carItem = item;
  item->sceneObject().SetActive(true);
  item->TakeObjCar();
}

void GameController::KillEngine() {
  if (PlayerCarControl* bridge = CurCarControl()) bridge->SetEnabled(false);
  if (CarController* car = CurCar()) car->SetEnabled(false);
  if (CarManager* manager = CurManager())
    if (EngineManager* bay = manager->engineManager.get()) bay->SetStarted(false);
  if (CarStats* stats = CurStats()) stats->isStart = false;
}

void GameController::CarItemInteract() {
  const RaycastManager* look = _raycast.get();
  if (playerActive != PlayerActive::WALK || !look || !look->isShowedObj) return;
  carItem = look->carItm;
  CarItem* item = carItem.get();
  if (!item) return;
  SetBoolAnimHands(kHandsFlag, false);
  item->TakeObj();
  if (!item->IsCan()) {
    CarManager* manager = ManagerOf(item->carType);
    curPart = manager ? manager->SetGreen(*item) : nullptr;
  } else {
    curPart = nullptr;
  }
  SetActivity(PlayerActive::TAKED);
  SoundHook::PlayOtherPair(SoundHook::kPickUp);
}

void GameController::SetPut() {
  if (playerActive != PlayerActive::TAKED) return;
  CarItem* item = carItem.get();
  CarPart* slot = curPart.get();
  if (!item || item->IsCan() || !slot) return;
  // Only into the slot object the part belongs to: the slot of the same id
  // on the other car is not its place.
  const CarManager* manager = ManagerOf(item->carType);
  if (!manager || manager->SearchPart(*item) != slot) return;
  SetBoolAnimHands(kHandsFlag, true);
  SetActivity(PlayerActive::WALK);
  slot->SetDef();
  EffectPut();
  SetDef(true);
  SoundHook::PlayOtherPair(SoundHook::kFit);
  item->SetDef(ItemParentOf(carParts.get(), item->carType));
}

void GameController::DropItem() {
  if (Held() || playerActive != PlayerActive::TAKED) return;
  SoundHook::PlayOther(SoundHook::kDrop);
  SetBoolAnimHands(kHandsFlag, true);
  SetActivity(PlayerActive::WALK);
  if (CarItem* item = carItem.get()) {
    item->DropItem(ItemParentOf(carParts.get(), item->carType));
    carItem = nullptr;
  }
  SetDef(false);
}

void GameController::SetDef(bool toggle) {
  CarPart* slot = curPart.get();
  if (!slot) return;
  curType = slot->typeCar;
  slot->SetDef();
  slot->sceneObject().SetActive(toggle);
  if (toggle) EffectPut();
  if (slot->typePart == TypePart::WHEEL)
    if (CarManager* manager = CurManager()) manager->CheckWheel();
  curPart = nullptr;
}

void GameController::EffectPut() {
  const CarPart* slot = curPart.get();
  PoolHook* pools = PoolHook::Instance();
  if (!slot || !pools) return;
  engine::SceneObject* effect = pools->GetObjPool(PoolHook::kFitEffectPool);
  if (!effect) return;
  const glm::vec3 at = slot->offsetObj ? slot->offsetObj->position() : slot->transform().position();
  engine::Transform& t = effect->transform();
  t.SetPosition(at);
  // Facing the camera about the vertical only.
  if (const engine::Camera* cam = WorldCam()) {
    glm::vec3 eye = cam->transform().position();
    eye.y = at.y;
    if (glm::distance(eye, at) > 1e-4f) t.LookAt(eye);
  }
}

bool GameController::CheckEngine() {
  if (Held()) return false;
  const RaycastManager* look = _raycast.get();
  if (!look || !look->isShowedObj || playerActive != PlayerActive::TAKED) return false;
  itm = look->interactItem;
  const InteractItem* filler = itm.get();
  return filler && filler->IsFiller();
}

void GameController::RefuelCar() {
  if (Held()) return;
  const RaycastManager* look = _raycast.get();
  const InteractItem* filler = itm.get();
  if (!look || !look->isShowedObj || !filler) return;
  // A can of the filler's kind in hand, at the filler seen now: the filler
  // recorded for an earlier can (or before the can was put down) refuels
  // nothing.
  if (playerActive != PlayerActive::TAKED || !isCanister() || !CanFits(carItem->typePart, filler->typeInt) ||
      look->interactItem.get() != filler)
    return;
  CarStats* stats = StatsOf(filler->typeCar);
  if (!stats) return;
  switch (filler->typeInt) {
    case ::TypeInteract::ENGINE: stats->RefuelOil(); break;
    case ::TypeInteract::COOLRANT: stats->RefuelCoolant(); break;
    case ::TypeInteract::TANK: stats->RefuelTank(); break;
    case ::TypeInteract::CAR:
    case ::TypeInteract::FOOD:
    case ::TypeInteract::STAFF:
    case ::TypeInteract::CANISTER:
    case ::TypeInteract::CARBLOCK: break;
  }
}

void GameController::PlayerSitChange() {
  if (Held() || playerActive == PlayerActive::DRIVE) return;
  if (HeightChanger* height = heightChanger.get()) height->ChangeHeight();
}

// --- texts ------------------------------------------------------------------------------------

void GameController::FluidText(std::string_view word, float level, float capacity, std::string& out) const {
  // The word, then " {0}/{1}" with both numbers as "0.0".
  std::array<char, 32> number{};
  out.assign(word);
  out += ' ';
  out += engine::FormatFixedInto(std::span<char>(number), level, 1);
  out += '/';
  out += engine::FormatFixedInto(std::span<char>(number), capacity, 1);
}

void GameController::GetFuel(TypeCar carType, std::string& out) {
  curType = carType;
  const CarStats* stats = StatsOf(carType);
  FluidText(Translate("Fuel"), stats ? stats->fuelTank : 0.0f, stats ? stats->fuelTankCapacity : 0.0f, out);
}

void GameController::GetOil(TypeCar carType, std::string& out) {
  curType = carType;
  const CarStats* stats = StatsOf(carType);
  FluidText(Translate("Oil"), stats ? stats->oilTank : 0.0f, stats ? stats->oilCapacity : 0.0f, out);
}

void GameController::GetCoolrant(TypeCar carType, std::string& out) {
  curType = carType;
  const CarStats* stats = StatsOf(carType);
  FluidText(Translate("Coolant"), stats ? stats->coolrantTank : 0.0f, stats ? stats->coolrantCapacity : 0.0f, out);
}

std::string GameController::GetFuel(TypeCar carType) {
  std::string out;
  GetFuel(carType, out);
  return out;
}

std::string GameController::GetOil(TypeCar carType) {
  std::string out;
  GetOil(carType, out);
  return out;
}

std::string GameController::GetCoolrant(TypeCar carType) {
  std::string out;
  GetCoolrant(carType, out);
  return out;
}

// --- vitals, pools, the layout ------------------------------------------------------------

void GameController::AddVitals(float hp, float food, float thirst) {
  if (VitalsHook* vitals = VitalsHook::Instance()) vitals->AddVitals(hp, food, thirst);
}

engine::SceneObject* GameController::GetHouse(int id) {
  PoolHook* pools = PoolHook::Instance();
  return pools ? pools->GetObjPool(id) : nullptr;
}

void GameController::SetStart(const CarItem& item, bool isActive) {
  if (CarManager* manager = carManagerMuscle.get()) {
    manager->SetInitPart(item, isActive);
    manager->CheckWheel();
  }
}

void GameController::SetStartSuv(const CarItem& item, bool isActive) {
  if (CarManager* manager = carManagerSuv.get()) {
    manager->SetInitPart(item, isActive);
    manager->CheckWheel();
  }
}

// --- the second car -----------------------------------------------------------------------

void GameController::UnblockReward() {
  if (AdsShow::Instance().ShowAdReward()) UnblockCarSet();
}

void GameController::ShowUnblockCar() {
  if (DisplayHook* d = Display()) d->ShowCanvas(CanvasType::Reward);
}

void GameController::UnblockCarSet() {
  engine::SavedState::Get().SetInt(kSuvCarKey, kSuvUnlocked);
  UnblockCarRew();
  if (DisplayHook* d = Display()) d->CloseRew();
}

void GameController::UnblockCarRew() {
  if (engine::SceneObject* block = blockCar.get()) block->SetActive(false);
  if (CarPartsWorld* items = carParts.get()) items->SetReward(true);
}

void GameController::BlockCarRew() {
  if (engine::SceneObject* block = blockCar.get()) block->SetActive(true);
  if (CarPartsWorld* items = carParts.get()) items->SetReward(false);
}

// --- hands ------------------------------------------------------------------------------------

void GameController::SetBoolAnimHands(std::string_view nameAnim, bool isSet) {
  if (engine::Animator* hands = playerHands.get()) hands->SetBool(nameAnim, isSet);
}

void GameController::SetAnimCheck(std::string_view nameAnim, bool isSet) {
  if (playerActive == PlayerActive::WALK) SetBoolAnimHands(nameAnim, isSet);
}

// --- the vehicle's requests ---------------------------------------------------------------

const Pandrel::Vexa::DrivingInputRecord* GameController::DrivingInput() const { return inputCar.get(); }

void GameController::SetBrakeUI(bool isOn) {
  if (DisplayHook* d = Display()) d->SetBrakeUI(isOn);
}

}  // namespace Torvend
