#pragma once
// The game scene's hub: the player's activity, the game state, the current
// car, the held item, the odometer and the day counter, the start-up of the
// scene in its fixed order, and the operations the player's actions reach.
//
// The hub keeps the start-up, the frame step, the state and holding, the day,
// death and the revive, and saving (GameControllerSave.cpp). The operations
// of each duty are written in its own file pair and answered here under
// their own names: getting in and out, the reset and the gauges in
// DriverSeat; taking, fitting and dropping in PartFitting; refuelling and
// the level labels in Refuelling. Each car is one CarRecord in cars.
//
// Scene-set: _raycast (the look-at manager), btnTake and btnInteract (the
// on-foot screen's take and interact buttons, handed to the look-at manager
// at start), the first car's carManagerMuscle, carStatsMuscle, carMuscle
// (physics root) and carControlMuscle (driver input bridge), the same four
// for the second car (carManagerSuv, carStatsSUV, carSuv, carControlSuv),
// each a name of a field of that car's record,
// previewGreen (the empty-slot preview material), camCar (the in-car camera,
// whose object is active only while driving), playerGO (the walking player,
// hidden while driving), playerHands (booleans "Hands" and "Run"), pivotHand,
// pivotCan and pivotCar (carrying anchors), heightChanger (the crouch),
// inputCar (the driving-input reader), inputPlayer (the walking-input
// bridge), carParts (the loose items of both cars), skyManager (the day-night
// clock; its day-passed event counts the days), blockCar (the object at the
// locked second car), initStart (lay loose items out on a new game) and
// _partsName (the display names of the parts). A fresh controller starts with
// activity NONE, state NONE, current car Muscle, odometer 0 and day 0.
//
// One controller registers (the first created); Instance() makes a bare one
// on an object named "GameController" when none is registered. A bare
// controller has none of the scene's references: its start and every
// operation that needs them do nothing, with one warning.
//
// Start, in this order: target frame rate 60; txtDetails three empty texts;
// the object pools made; the look-at manager gets its buttons; activity
// WALK; both cars' slots prepared; the vitals from playerConfig; state GAME;
// each car's condition and manager initialised with its physics root (bodies
// kinematic, engines off, lights off); current car Muscle, odometer 0; the
// road's first tile; the loose items collected; look sensitivity from
// "Sensivity"; day 1 (shown); cursor locked and hidden; then InitLoad: the
// save restored when the menu asked for it, else on a new game with
// initStart every loose item laid out and both cars stripped; last the
// second car locked or unlocked from "_suvCar" (its loose items hidden or
// shown). The part names from the asset and the language come with their
// own components.
//
// Every frame, by activity: while driving, the odometer grows by km/h x frame
// time / 3600; on foot the look-at ray runs; carrying a can, the can ray runs
// with whether the can fits the filler recorded last frame, and the filler it
// finds is recorded; carrying a part, the slot ray runs. Then, while the game
// is in play (GAME), the vitals fall.
//
// The player's actions (adjust, interact, drop, crouch, use) act only in the
// activities their operations name, and not at all while the game is held:
// an overlay screen holds every one of them, not only the move and look.
// Holding: each overlay screen holds the game through SetPause(screen, true)
// and lets go through SetPause(screen, false); the game resumes only when no
// screen holds it any more. Holding leaves the time scale alone.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/flow/CarRecord.h"
#include "game/hooks/ControllerHook.h"
#include "game/hooks/GameTypes.h"
#include "game/flow/PlayerConfig.h"
#include "player/GameHost.h"
#include "vehicle/VehicleHost.h"

namespace engine {
class Animator;
class Camera;
class Material;
class RectTransform;
class SkyClock;
}  // namespace engine

namespace Pandrel::Vexa::Physics {
class CarController;
}
namespace Pandrel::Vexa::Drive {
class PlayerCarControl;
}
namespace Pandrel::Vexa::Camera {
class CameraBase;
class CameraChanger;
}  // namespace Pandrel::Vexa::Camera
namespace Pandrel::Vexa::UI {
class Boostmeter;
class DigitalRPM;
class DigitalSpeedmeter;
class GearIndicator;
class InputSlider;
class Speedmeter;
class Tachometer;
}  // namespace Pandrel::Vexa::UI
namespace Staltor {
class PlayerInput_PC;
}

namespace Torvend {

class CarItem;
class CarManager;
class CarPart;
class CarPartsWorld;
class CarStats;
class HeightChanger;
class InputCar;
class InteractItem;
class ObjectController;
class PlayerVitals;
class RaycastManager;

class GameController : public engine::Component,
                       public ControllerHook,
                       public Staltor::GameHost,
                       public Pandrel::Vexa::VehicleHost {
 public:
  // The frame rate asked of the engine at start.
  static constexpr int kTargetFrameRate = 60;
  // Getting out and the car buttons: the car must be slower than this, mph.
  static constexpr float kGetOutMaxMph = 5.0f;
  // The player stands this far above the car's exit point on getting out, m.
  static constexpr float kGetOutLift = 0.3f;
  // The slider spans 0..1; the view takes 0.5..1.5.
  static constexpr float kSensitivityOffset = 0.5f;
  // Keys of the saved state read here.
  static constexpr const char* kSensitivityKey = "Sensivity";
  static constexpr float kSensitivityDefault = 1.0f;
  static constexpr const char* kSuvCarKey = "_suvCar";
  static constexpr int kSuvUnlocked = 2;

  GameController() = default;
  GameController(const GameController&) = delete;
  GameController& operator=(const GameController&) = delete;

  // --- scene references and state, in the game's order ------------------------------
  // The two cars, indexed by TypeCar. Each car's fields keep their own names
  // below, as references into its record.
  std::array<CarRecord, 2> cars;
  engine::Ref<RaycastManager> _raycast;
  engine::Ref<engine::RectTransform> btnTake;
  engine::Ref<engine::RectTransform> btnInteract;
  engine::Ref<CarManager>& carManagerMuscle = cars[0].manager;
  engine::Ref<CarManager>& carManagerSuv = cars[1].manager;
  std::shared_ptr<engine::Material> previewGreen;
  engine::Ref<engine::Camera> camCar;
  PlayerActive playerActive = PlayerActive::NONE;
  engine::Ref<CarPart> curPart;
  engine::Ref<CarItem> carItem;
  ::PlayerConfig playerConfig;            // the vitals' maxima and fall rates
  // The vitals: started, stepped and fed here; saved, restored and revived
  // through their other name, vitals (the same reference).
  engine::Ref<PlayerVitals> playerStats;
  engine::Ref<CarStats>& carStatsMuscle = cars[0].stats;
  engine::Ref<CarStats>& carStatsSUV = cars[1].stats;
  engine::Ref<Pandrel::Vexa::Physics::CarController>& carMuscle = cars[0].car;
  engine::Ref<Pandrel::Vexa::Physics::CarController>& carSuv = cars[1].car;
  engine::Ref<Pandrel::Vexa::Drive::PlayerCarControl>& carControlMuscle = cars[0].control;
  engine::Ref<Pandrel::Vexa::Drive::PlayerCarControl>& carControlSuv = cars[1].control;
  TypeCar curType = TypeCar::Muscle;
  engine::Ref<engine::Transform> pivotHand;
  engine::Ref<engine::Transform> pivotCan;
  engine::Ref<engine::Transform> pivotCar;
  engine::Ref<engine::Animator> playerHands;
  engine::Ref<engine::SceneObject> playerGO;
  engine::Ref<HeightChanger> heightChanger;
  // A vehicle camera: the target car shared by all of them is set through
  // it on getting in.
  engine::Ref<Pandrel::Vexa::Camera::CameraBase> camBaseCar;
  engine::Ref<Torvend::InputCar> inputCar;
  engine::Ref<Staltor::PlayerInput_PC> inputPlayer;
  engine::Ref<ObjectController> objController;
  float odometr = 0.0f;  // km driven
  engine::Ref<CarPartsWorld> carParts;
  engine::Ref<PlayerVitals>& vitals = playerStats;
  engine::Ref<Pandrel::Vexa::Camera::CameraChanger> changerCam;
  engine::Ref<engine::SkyClock> skyManager;
  int dayPassed = 0;
  bool initStart = false;
  std::vector<PartName> _partsName;
  engine::Ref<engine::SceneObject> blockCar;
  // Held for the scene; never bound.
  engine::Ref<Pandrel::Vexa::UI::Boostmeter> boostM;
  engine::Ref<Pandrel::Vexa::UI::Tachometer> tachoM;
  engine::Ref<Pandrel::Vexa::UI::Speedmeter> speedM;
  // The in-car gauges, bound to the car on getting in.
  engine::Ref<Pandrel::Vexa::UI::DigitalSpeedmeter> digitalM;
  engine::Ref<Pandrel::Vexa::UI::DigitalRPM> digitalRPM;
  engine::Ref<Pandrel::Vexa::UI::GearIndicator> gearInd;
  engine::Ref<Pandrel::Vexa::UI::InputSlider> inputSl;
  std::vector<std::string> txtDetails;
  int idLang = 0;  // 0 English, 1 Russian
  Torvend::GameState gameState = Torvend::GameState::NONE;
  engine::Ref<InteractItem> itm;  // the filler the can ray saw last

  // --- the accessor ------------------------------------------------------------------------
  // The registered controller; a bare one (see above) when none is.
  static GameController& Instance();
  // The registered controller, or none; never makes one.
  static GameController* Registered();

  // --- state ---------------------------------------------------------------------------------
  Torvend::InputCar* InputCar() const;
  Torvend::GameState GameState() const override { return gameState; }
  // The look-at manager's view camera.
  engine::Camera* WorldCam() const override;
  void SetGameState(Torvend::GameState state);
  void SetActivity(PlayerActive active);
  // Holds (true) or resumes the game outright, whatever screens are up.
  void SetPause(bool isPause);
  // One overlay screen holds (true) or lets go; the game resumes when the
  // last holding screen lets go.
  void SetPause(CanvasType screen, bool isPause) override;
  // Whether a screen holds the game now.
  bool IsHeldBy(CanvasType screen) const;
  void LockCursor(bool isLock);
  void OnDayPass();
  // The death screen (it holds the game).
  void DeadPlayer() override;

  // --- look sensitivity -------------------------------------------------------------------
  void StartSens();
  void SetSensivity(float sens) override;

  // --- speeds and the odometer ------------------------------------------------------------
  float GetOdo() const override { return odometr; }
  // One odometer step, as the frame step does it.
  void UpdOdo();
  // The current car's speed: km/h, and mph (for the speed gates).
  float GetKMHTrue() override;
  float GetKmh() const override;
  bool CheckSet() const { return playerActive == PlayerActive::WALK; }

  // --- the current car ---------------------------------------------------------------------
  // A car's record; any value but SUV names the first car.
  CarRecord& Car(TypeCar car) { return cars[Index(car)]; }
  const CarRecord& Car(TypeCar car) const { return cars[Index(car)]; }
  CarRecord& Cur() { return Car(curType); }
  const CarRecord& Cur() const { return Car(curType); }
  CarManager* CurManager() const;
  CarStats* CurStats() const;
  Pandrel::Vexa::Physics::CarController* CurCar() const;
  Pandrel::Vexa::Drive::PlayerCarControl* CurCarControl() const;

  // --- getting in and out, and what the driving reader asks (DriverSeat.cpp) ----------
  // Only on foot: sits the player in the current car; starts it when every
  // engine part and wheel is fitted, else names up to three missing parts.
  void GetInCar();
  // Only while driving: the player stands at the car's exit point.
  void GetOutCar();
  // The manual reset of the current car, while driving.
  void ResetCar();
  // The current car's lights on or off.
  void TurnOnLights();
  // The next vehicle camera.
  void ChangeCamera();
  // Binds the in-car gauges: id other than 0 the first car, 0 the second
  // (the reverse of the TypeCar numbering, as getting in passes it).
  void SetTechUI(int id);
  void UpdBrake() {}
  // Stops the current car's engine.
  void KillEngine();
  // The display name of a part in the game's language; the value's own name
  // when no name is known.
  std::string GetTextPart(CarParts part) const override;

  // --- on foot: what the look-at ray found (PartFitting.cpp) --------------------------
  void ItemInteract();
  void DoorInteract();
  void CarPartInteract();
  void CarItemInteract();
  // Takes the selected fitted part off its car into the hands.
  void TakeObjCar();
  // Fits the carried part into the selected slot.
  void SetPut();
  // Finishes the selected slot: shown as fitted (toggle) or hidden.
  void SetDef(bool toggle);
  // The fitting effect at the selected slot.
  void EffectPut();

  // --- refuelling and the level labels (Refuelling.cpp) ---------------------------------
  // Whether the carried item is a can.
  bool isCanister() const;
  // Whether a can of kind `can` (its TypePart) fits a filler of kind `filler`.
  static bool CanFits(TypePart can, ::TypeInteract filler);
  // A filler's level text, "Fuel 72.0/72.0": into out (reusing its storage),
  // or as a new text. Building it makes the filler's car the current car.
  void GetFuel(TypeCar carType, std::string& out) override;
  void GetOil(TypeCar carType, std::string& out) override;
  void GetCoolrant(TypeCar carType, std::string& out) override;
  std::string GetFuel(TypeCar carType);
  std::string GetOil(TypeCar carType);
  std::string GetCoolrant(TypeCar carType);

  // --- eating, the pools, the layout ----------------------------------------------------------
  // Eating: the vitals gain these (through the vitals' hook).
  void AddVitals(float hp, float food, float thirst) override;
  // That pool's next object (the road generator takes its houses here).
  engine::SceneObject* GetHouse(int id) override;
  // The layout and the restore: the item's slot shown or hidden on the
  // first (SetStart) or second car, then that car's wheel bricks.
  void SetStart(const CarItem& item, bool isActive) override;
  void SetStartSuv(const CarItem& item, bool isActive) override;
  // The carrying anchors and the preview material, as the loose items and
  // the slots ask for them.
  engine::Transform* PivotHand() const override { return pivotHand.get(); }
  engine::Transform* PivotCan() const override { return pivotCan.get(); }
  engine::Transform* PivotCar() const override { return pivotCar.get(); }
  std::shared_ptr<engine::Material> PreviewGreen() const override { return previewGreen; }

  // --- the second car ------------------------------------------------------------------------
  void ShowUnblockCar() override;
  // The offer screen's watch button: the rewarded advertisement; when the
  // service takes the request, the unlock at once (UnblockCarSet).
  void UnblockReward() override;
  void UnblockCarSet();
  void UnblockCarRew();
  void BlockCarRew();

  // --- saving and restoring (GameControllerSave.cpp) -------------------------------------
  // The pause screen's save: the loose items, the vitals, day, odometer and
  // sky clock, committed to the store in one transaction.
  void SaveParts() override;
  void SaveVitals();
  // The last start step: the save restored when the menu asked for it, else
  // the new-game layout; then the second car's lock.
  void InitLoad();
  void LoadParts();
  void LoadVitals();
  // The revive: food and health full again, the death screen closed.
  void ContinueRew(std::string_view id = {}) override;

  // --- the walking player's requests (Staltor::GameHost): adjusting in
  // DriverSeat.cpp, interacting and dropping in PartFitting.cpp, the can's
  // check and the refuelling step in Refuelling.cpp ---------------------------------------
  // Adjust: while driving, gets out below 5 mph; on foot gets into the car
  // at the seat looked at, or swings the part looked at open or shut.
  void SetAdjust() override;
  // Interact: on what the look-at ray classified last.
  void SetInteract() override;
  // True while a can is carried, its use button shows and a filler is seen
  // (the walking bridge then holds its use flag).
  bool CheckEngine() override;
  void DropItem() override;
  void PlayerSitChange() override;
  // One refuelling step, only with a can in hand that fits the filler seen.
  void RefuelCar() override;
  void SetAnimCheck(std::string_view nameAnim, bool isSet) override;
  void SetBoolAnimHands(std::string_view nameAnim, bool isSet) override;

  // --- the vehicle's requests (Pandrel::Vexa::VehicleHost) --------------------------------
  const Pandrel::Vexa::DrivingInputRecord* DrivingInput() const override;
  void SetBrakeUI(bool isOn) override;
  void SetTacho(bool) override {}

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void StartGame();
  // A bare controller (no scene references): warns once and says true.
  bool Detached(std::string_view what);
  bool HasSceneReferences() const;
  void ApplyPause(bool isPause);
  // The player's actions do nothing while an overlay screen holds the game.
  bool Held() const { return gameState == Torvend::GameState::HOLD; }
  static std::size_t Index(TypeCar car) { return car == TypeCar::SUV ? 1 : 0; }
  CarManager* ManagerOf(TypeCar car) const { return Car(car).manager.get(); }
  CarStats* StatsOf(TypeCar car) const { return Car(car).stats.get(); }

  // The duties reach the controller's state as the controller itself does.
  friend class DriverSeat;
  friend class PartFitting;
  friend class Refuelling;

  bool madeByAccessor_ = false;
  bool warnedDetached_ = false;
  bool registered_ = false;
  std::uint32_t heldScreens_ = 0;  // one bit per CanvasType holding the game
};

}  // namespace Torvend
