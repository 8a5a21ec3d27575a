/*
 * Moves the player between walking and driving and carries out the in-car commands on the
 * controller's current car. The controller's methods of the same names build a short-lived
 * DriverSeat around the controller and pass the call on. SetAdjust is the entry for the player's
 * action: on foot it picks the car from the part looked at before calling GetInCar, and while
 * driving it checks the speed before calling GetOutCar. Those two check the activity themselves
 * and switch it before they touch the scene.
 */
#include "game/flow/DriverSeat.h"

#include <array>
#include <string>

#include "engine/render/Camera.h"
#include "game/car/CarManager.h"
#include "game/car/CarPart.h"
#include "game/car/CarStats.h"
#include "game/car/LightsManager.h"
#include "game/flow/GameController.h"
#include "game/flow/InputCar.h"
#include "game/hooks/DisplayHook.h"
#include "game/interaction/RaycastManager.h"
#include "vehicle/cameras/CameraBase.h"
#include "vehicle/cameras/CameraChanger.h"
#include "vehicle/control/PlayerCarControl.h"
#include "vehicle/gauges/DigitalRPM.h"
#include "vehicle/gauges/DigitalSpeedmeter.h"
#include "vehicle/gauges/GearIndicator.h"
#include "vehicle/gauges/InputSlider.h"
#include "vehicle/physics/CarController.h"

namespace Torvend {

using Pandrel::Vexa::Drive::PlayerCarControl;
using Pandrel::Vexa::Physics::CarController;

namespace {

DisplayHook* Display() { return DisplayHook::Instance(); }

constexpr float kGetOutMaxMph = GameController::kGetOutMaxMph;
constexpr float kGetOutLift = GameController::kGetOutLift;

}  // namespace

// --- the controller's names -------------------------------------------------------------

void GameController::GetInCar() { DriverSeat(*this).GetInCar(); }
void GameController::GetOutCar() { DriverSeat(*this).GetOutCar(); }
void GameController::SetAdjust() { DriverSeat(*this).SetAdjust(); }
void GameController::ResetCar() { DriverSeat(*this).ResetCar(); }
void GameController::ChangeCamera() { DriverSeat(*this).ChangeCamera(); }
void GameController::SetTechUI(int id) { DriverSeat(*this).SetTechUI(id); }
void GameController::TurnOnLights() { DriverSeat(*this).TurnOnLights(); }
void GameController::KillEngine() { DriverSeat(*this).KillEngine(); }

// --- getting in and out -------------------------------------------------------------------

void DriverSeat::GetInCar() {
  // The activity is tested first, so the bare-controller warning can come only from a call made on
  // foot.
  if (game_.playerActive != PlayerActive::WALK || game_.Detached("getting in")) return;
  game_.SetActivity(PlayerActive::DRIVE);
  if (engine::SceneObject* player = game_.playerGO.get()) player->SetActive(false);
  if (engine::Camera* cam = game_.camCar.get()) cam->sceneObject().SetActive(true);
  if (RaycastManager* look = game_._raycast.get()) {
    look->HideUIObj();
    look->HideInstead();
  }
  if (DisplayHook* d = Display()) {
    d->ShowCarCanvas();
    d->DetailsDeactive();
  }
  // Every vehicle camera follows this car, the in-car one from its anchor.
  if (game_.CurCar())
    if (Pandrel::Vexa::Camera::CameraBase* cam = game_.camBaseCar.get()) cam->SetTargetCar(game_.CurCar());
  // Muscle is 0 here but 1 in the SetTechUI call below: the two numberings run in opposite
  // directions.
  if (Pandrel::Vexa::Camera::CameraChanger* changer = game_.changerCam.get())
    changer->SetParent(game_.curType == TypeCar::Muscle ? 0 : 1);
  // The car's driver input bridge drives by the game's reader from now on.
  if (PlayerCarControl* bridge = game_.CurCarControl()) bridge->SetDrivingInput(game_.inputCar.get());
  CarManager* manager = game_.CurManager();
  // The player is already seated at this point, so without a manager the car can be sat in, but
  // nothing starts and no missing part is named.
  if (!manager) return;
  if (manager->CheckEngine()) {
    // The driver input bridge is enabled in here, which is why its reader was handed over above.
    game_.Cur().StartEngine();
    SetTechUI(game_.curType == TypeCar::Muscle ? 1 : 0);
  } else {
    const std::array<CarParts, 3> missing = manager->CheckDetails();
    std::array<std::string, 3> names;
    int count = 0;
    for (std::size_t i = 0; i < missing.size(); ++i) {
      // None marks an unused place and adds neither a name nor to the count, so two real entries
      // give a count of 2.
      if (missing[i] == CarParts::None) continue;
      names[i] = game_.GetTextPart(missing[i]);
      ++count;
    }
    if (DisplayHook* d = Display()) d->DetailsActive(count, names);
  }
  manager->CloseParts();
}

void DriverSeat::GetOutCar() {
  if (game_.playerActive != PlayerActive::DRIVE || game_.Detached("getting out")) return;
  game_.SetActivity(PlayerActive::WALK);
  CarManager* manager = game_.CurManager();
  // The player is moved while still hidden and shown further down, so it appears at the exit point
  // and not where it got in. An exit point at height 1.0 puts the player at 1.3. Without a manager
  // or an exit point the position is left as it was.
  if (engine::SceneObject* player = game_.playerGO.get())
    if (manager && manager->getOutPos)
      player->transform().SetPosition(manager->getOutPos->position() + glm::vec3(0.0f, kGetOutLift, 0.0f));
  if (CarStats* stats = game_.CurStats()) stats->SetOutCar();
  // Physics and bridge are switched off one by one and not through StopEngine, which would also
  // turn the engine bay off and clear isStart.
  if (CarController* car = game_.CurCar()) car->SetEnabled(false);
  if (PlayerCarControl* bridge = game_.CurCarControl()) bridge->SetEnabled(false);
  if (engine::SceneObject* player = game_.playerGO.get()) player->SetActive(true);
  if (engine::Camera* cam = game_.camCar.get()) cam->sceneObject().SetActive(false);
  if (DisplayHook* d = Display()) d->HideCarCanvas();
}

void DriverSeat::SetAdjust() {
  if (game_.Held() || game_.Detached("adjusting")) return;
  // The activity is read once, so the press that seats the player cannot also get them out again.
  switch (game_.playerActive) {
    case PlayerActive::DRIVE:
      // This is the mph reading: at 4.9 the player gets out, at 5.0 they stay in. A car without
      // stats reads 0 and can be left.
      if (game_.GetKmh() < kGetOutMaxMph) GetOutCar();
      break;
    case PlayerActive::WALK: {
      const RaycastManager* look = game_._raycast.get();
      // Replaced by each adjust on foot, with null when there is no look-at manager or it holds no
      // part.
      game_.curPart = look ? look->carPart : nullptr;
      CarPart* part = game_.curPart.get();
      if (!part) break;
      // Must come before GetInCar, which acts on the car that curType names. The current car
      // changes even when the part then turns out not to be usable.
      game_.curType = part->typeCar;
      // look cannot be null here, because a part was found only through it.
      const bool shown = look->isShowedObj;
      if (part->typePart == TypePart::SEAT) {
        if (shown) GetInCar();
      } else if (part->canInteract) {
        // A door the player has looked away from must not swing: only the
        // part shown as the target right now.
        if (shown && look->layerType == TypeLayer::PART)
          if (CarManager* manager = game_.ManagerOf(part->typeCar)) manager->OpenPart(*part);
      }
      break;
    }
    // While an item is carried, neither a seat nor a door answers.
    case PlayerActive::TAKED:
    case PlayerActive::NONE:
      break;
  }
}

void DriverSeat::ResetCar() {
  if (game_.playerActive != PlayerActive::DRIVE || game_.Detached("the reset")) return;
  if (CarStats* stats = game_.CurStats()) stats->ResetCarApply();
}

void DriverSeat::ChangeCamera() {
  if (Pandrel::Vexa::Camera::CameraChanger* changer = game_.changerCam.get()) changer->ChangeToNextCamera();
}

void DriverSeat::SetTechUI(int id) {
  // An id of 1 picks Muscle and 0 picks SUV. The one pointer goes to all four gauges, so they
  // cannot be bound to different cars.
  CarController* car = game_.Car(id != 0 ? TypeCar::Muscle : TypeCar::SUV).car.get();
  if (Pandrel::Vexa::UI::DigitalRPM* g = game_.digitalRPM.get()) g->SetTargetCar(car);
  if (Pandrel::Vexa::UI::DigitalSpeedmeter* g = game_.digitalM.get()) g->SetTargetCar(car);
  if (Pandrel::Vexa::UI::GearIndicator* g = game_.gearInd.get()) g->SetTargetCar(car);
  if (Pandrel::Vexa::UI::InputSlider* g = game_.inputSl.get()) g->SetTargetCar(car);
}

void DriverSeat::TurnOnLights() {
  if (CarManager* manager = game_.CurManager())
    if (LightsManager* lights = manager->lightManager.get()) lights->SetCovers();
}

// There is no activity check, so the engine of the car that curType names can be stopped while the
// player is on foot too.
void DriverSeat::KillEngine() { game_.Cur().StopEngine(); }

}  // namespace Torvend
