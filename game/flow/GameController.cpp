/*
 * Owns the scene's shared state and takes it through start-up, the frame step and pausing.
 * OnCreate decides which controller answers the hooks, OnStart sets the scene up, and OnFrame then
 * picks its work by playerActive, which SetActivity changes. gameState is separate from the
 * activity: ApplyPause sets it together with the cursor and the input readers, while heldScreens_
 * records which screens are holding the game. Scene references may be unset, so they are tested
 * before use and the step is skipped, or null, 0 or a fallback returned.
 */
#include "game/flow/GameController.h"

#include "engine/anim/Animator.h"
#include "engine/core/App.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/sky/SkyClock.h"
#include "engine/store/SavedState.h"
#include "game/ads/AdsShow.h"
#include "game/car/CarItem.h"
#include "game/car/CarManager.h"
#include "game/car/CarPartsWorld.h"
#include "game/car/CarStats.h"
#include "game/flow/InputCar.h"
#include "game/flow/PlayerVitals.h"
#include "game/flow/SaveLoad.h"
#include "game/hooks/DisplayHook.h"
#include "game/hooks/PoolHook.h"
#include "game/hooks/VitalsHook.h"
#include "game/interaction/InteractItem.h"
#include "game/interaction/RaycastManager.h"
#include "game/text/Localization.h"
#include "game/world/HeightChanger.h"
#include "game/world/ObjectController.h"
#include "game/world/WorldGenerator.h"
#include "player/movement/PlayerInput_PC.h"

namespace Torvend {

using Pandrel::Vexa::Drive::PlayerCarControl;
using Pandrel::Vexa::Physics::CarController;
using Slot = engine::InstanceSlot<GameController>;

namespace {

// Gives each screen its own bit: the value 2 becomes 1 << 2 = 4. The enumerator must stay below
// 32, the width of heldScreens_, or the shift is undefined.
std::uint32_t ScreenBit(CanvasType screen) { return 1u << static_cast<std::uint32_t>(screen); }

DisplayHook* Display() { return DisplayHook::Instance(); }

}  // namespace

// --- registration -----------------------------------------------------------------------

GameController& GameController::Instance() {
  if (GameController* registered = Slot::Get()) return *registered;
  GameController& made = Slot::GetOrCreate("GameController");
  // Set only after GetOrCreate has returned, so anything that runs during the creation itself
  // still reads false.
  made.madeByAccessor_ = true;
  return made;
}

GameController* GameController::Registered() { return Slot::Get(); }

void GameController::OnCreate() {
  // The first controller keeps the slot; a later one stays in the scene
  // unregistered and never answers the hosts' calls.
  registered_ = Slot::Register(*this);
  // All three hooks follow the slot, so the vehicle, the walking player and the game's own hook
  // users reach the same controller.
  if (registered_) {
    ControllerHook::SetInstance(this);
    Staltor::GameHost::SetInstance(this);
    Pandrel::Vexa::VehicleHost::SetInstance(this);
  }
}

void GameController::OnEnable() {
  // The handler captures a bare this, so OnDisable has to remove it. Days that pass while the
  // controller is disabled are not counted.
  if (engine::SkyClock* sky = skyManager.get()) sky->dayPassed.Add(*this, [this] { OnDayPass(); });
}

void GameController::OnDisable() {
  if (engine::SkyClock* sky = skyManager.get()) sky->dayPassed.Remove(*this);
}

bool GameController::HasSceneReferences() const {
  // One reference is enough. The list only tells a scene-made controller from a bare one and does
  // not promise that any particular reference is set.
  return cars[0].AnySet() || cars[1].AnySet() || camCar || playerHands || playerGO || inputCar || inputPlayer ||
         skyManager || blockCar || pivotHand || pivotCan || pivotCar || previewGreen || _raycast || carParts ||
         playerStats || objController || heightChanger;
}

bool GameController::Detached(std::string_view what) {
  // Both conditions count: a controller made by the accessor stays detached even if references are
  // assigned to it later.
  if (!madeByAccessor_ && HasSceneReferences()) return false;
  // The flag is per controller, so the log names only the first operation that was skipped.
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
  // Also pauses the driving reader and hides the drop button, so the scene starts with the on-foot
  // controls.
  SetActivity(PlayerActive::WALK);
  // A separate loop from the one calling Init below: the slots of both cars are prepared before
  // either car is initialised.
  for (CarRecord& car : cars)
    if (CarManager* m = car.manager.get()) m->InitParts();
  if (PlayerVitals* v = playerStats.get())
    v->Init(playerConfig.maxHp, playerConfig.maxFood, playerConfig.hpFall, playerConfig.foodFall,
            playerConfig.thirstFall, playerConfig.maxThirst);
  // From here on the frame step lets the vitals fall, so they were given their maxima and rates
  // first.
  SetGameState(Torvend::GameState::GAME);
  for (CarRecord& car : cars) car.Init();
  curType = TypeCar::Muscle;
  // The odometer and the day get their new-game values before InitLoad, so that a restored save
  // replaces them and not the other way round.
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
  // The switch runs by activity alone, whether the game is held or not; only the vitals below also
  // ask for the GAME state.
  RaycastManager* look = _raycast.get();
  switch (playerActive) {
    case PlayerActive::DRIVE:
      UpdOdo();
      break;
    case PlayerActive::TAKED:
      if (!look) break;
      // A true result also proves that carItem is set, which is why it is used below without a
      // test.
      if (isCanister()) {
        // The filler recorded last frame decides whether the button may show.
        const InteractItem* filler = itm.get();
        look->RaycastCanister(filler && CanFits(carItem->typePart, filler->typeInt));
        // Recorded after the ray, so the fit check lags by one frame: on the first frame a filler
        // is seen the ray is still told false, and on the next it gets the real answer.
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

// At 72 km/h a frame of 0.05 s adds 72 x 0.05 / 3600 = 0.001 km, one metre. Without stats the
// speed reads 0 and nothing is added.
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

// Sets the state alone. The cursor, the input readers and heldScreens_ are left as they are,
// unlike in ApplyPause.
void GameController::SetGameState(Torvend::GameState state) {
  if (gameState != state) gameState = state;
}

void GameController::SetActivity(PlayerActive active) {
  // Nothing checks the previous activity, so callers must make sure that the change makes sense.
  playerActive = active;
  Torvend::InputCar* reader = inputCar.get();
  switch (active) {
    case PlayerActive::DRIVE:
      // Written directly: the record keeps its values.
      if (reader) reader->isPause = false;
      // Getting in ends a crouch, and PlayerSitChange refuses to start one while driving.
      if (HeightChanger* height = heightChanger.get()) height->SetInitHeight();
      break;
    case PlayerActive::TAKED:
      // The look-at manager is given curPart as it is now, so the caller must select the part
      // before switching to TAKED.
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
  // On foot or carrying, SetActivity has already paused the driving reader. Resuming it from here
  // would let it read driving input while nobody is driving, so it is touched only in DRIVE.
  if (playerActive == PlayerActive::DRIVE)
    if (Torvend::InputCar* reader = inputCar.get()) reader->SetPause(isPause);
  LockCursor(!isPause);
  if (Staltor::PlayerInput_PC* walking = inputPlayer.get()) walking->SetPause(isPause);
  gameState = isPause ? Torvend::GameState::HOLD : Torvend::GameState::GAME;
}

void GameController::SetPause(bool isPause) {
  // Forgets each holding screen. One that closes afterwards finds its bit clear and changes
  // nothing.
  heldScreens_ = 0;
  ApplyPause(isPause);
}

void GameController::SetPause(CanvasType screen, bool isPause) {
  if (isPause) {
    // Setting a bit twice has no further effect, so a screen that reports itself open twice needs
    // to close only once.
    heldScreens_ |= ScreenBit(screen);
    ApplyPause(true);
    return;
  }
  // Read before the bit is cleared, or it would always be false. With bits 2 and 4 held the mask
  // is 6: closing the first leaves 4 and the game stays held, closing the second leaves 0 and it
  // resumes.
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
  // The counter stops at kDaysMost and does not wrap; the display is still refreshed with that
  // value.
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
  // A slider at 0.5 gives 1.0, the same as the default used at start. Nothing is stored here.
  if (Staltor::PlayerInput_PC* walking = inputPlayer.get()) walking->SetSens(sens + kSensitivityOffset);
}

// --- the current car ----------------------------------------------------------------------

CarManager* GameController::CurManager() const { return Cur().manager.get(); }
CarStats* GameController::CurStats() const { return Cur().stats.get(); }
// Null when the scene has not set this car's physics root. The other Cur accessors behave alike,
// so callers test the result.
CarController* GameController::CurCar() const { return Cur().car.get(); }
PlayerCarControl* GameController::CurCarControl() const { return Cur().control.get(); }

float GameController::GetKMHTrue() {
  const CarStats* stats = CurStats();
  return stats ? stats->KMHTrue() : 0.0f;
}

// Reads the stats' KMH, which serves as mph, whereas GetKMHTrue gives km/h for the odometer. Do
// not swap them: the 5 mph limit for getting out relies on this one.
float GameController::GetKmh() const {
  const CarStats* stats = CurStats();
  return stats ? stats->KMH : 0.0f;
}

// --- texts ------------------------------------------------------------------------------------

std::string GameController::GetTextPart(CarParts part) const {
  // The first entry for a part wins if there are duplicates, and its text is returned even when
  // empty. Any idLang other than 1 reads as English.
  for (const PartName& p : _partsName)
    if (p.carpart == part) return idLang == 1 ? p.nameRu : p.nameEng;
  return std::string(ToString(part));
}

// --- the carried item and the crouch -----------------------------------------------------------

bool GameController::isCanister() const {
  const CarItem* item = carItem.get();
  return item && item->IsCan();
}

void GameController::PlayerSitChange() {
  // Crouching stays possible while an item is carried; only driving and a held game prevent it.
  if (Held() || playerActive == PlayerActive::DRIVE) return;
  if (HeightChanger* height = heightChanger.get()) height->ChangeHeight();
}

// --- vitals, pools, the layout ------------------------------------------------------------

void GameController::AddVitals(float hp, float food, float thirst) {
  if (VitalsHook* vitals = VitalsHook::Instance()) vitals->AddVitals(hp, food, thirst);
}

engine::SceneObject* GameController::GetHouse(int id) {
  PoolHook* pools = PoolHook::Instance();
  return pools ? pools->GetObjPool(id) : nullptr;
}

void GameController::SetStart(const CarItem& item, bool isActive) { Car(TypeCar::Muscle).SetStart(item, isActive); }

void GameController::SetStartSuv(const CarItem& item, bool isActive) { Car(TypeCar::SUV).SetStart(item, isActive); }

// --- the second car -----------------------------------------------------------------------

void GameController::UnblockReward() {
  if (AdsShow::Instance().ShowAdReward()) UnblockCarSet();
}

void GameController::ShowUnblockCar() {
  if (DisplayHook* d = Display()) d->ShowCanvas(CanvasType::Reward);
}

void GameController::UnblockCarSet() {
  // The unlock is stored here and applied to the scene by UnblockCarRew, which writes nothing and
  // can therefore be called without changing the saved state.
  engine::SavedState::Get().SetInt(kSuvCarKey, kSuvUnlocked);
  UnblockCarRew();
  if (DisplayHook* d = Display()) d->CloseRew();
}

void GameController::UnblockCarRew() {
  if (engine::SceneObject* block = blockCar.get()) block->SetActive(false);
  if (CarPartsWorld* items = carParts.get()) items->SetReward(true);
}

// Mirrors UnblockCarRew: the blocking object and the second car's loose items have to switch
// together, one shown while the other is hidden.
void GameController::BlockCarRew() {
  if (engine::SceneObject* block = blockCar.get()) block->SetActive(true);
  if (CarPartsWorld* items = carParts.get()) items->SetReward(false);
}

// --- hands ------------------------------------------------------------------------------------

void GameController::SetBoolAnimHands(std::string_view nameAnim, bool isSet) {
  if (engine::Animator* hands = playerHands.get()) hands->SetBool(nameAnim, isSet);
}

void GameController::SetAnimCheck(std::string_view nameAnim, bool isSet) {
  // Outside WALK the request is dropped, including one that would clear a flag. Use
  // SetBoolAnimHands where the change must happen in any activity.
  if (playerActive == PlayerActive::WALK) SetBoolAnimHands(nameAnim, isSet);
}

// --- the vehicle's requests ---------------------------------------------------------------

const Pandrel::Vexa::DrivingInputRecord* GameController::DrivingInput() const { return inputCar.get(); }

void GameController::SetBrakeUI(bool isOn) {
  if (DisplayHook* d = Display()) d->SetBrakeUI(isOn);
}

}  // namespace Torvend
