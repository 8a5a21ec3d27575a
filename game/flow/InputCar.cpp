#include "game/flow/InputCar.h"

#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "game/hooks/DisplayHook.h"
#include "game/flow/GameController.h"
#include "vehicle/cameras/CameraBase.h"

namespace Torvend {
namespace {
using Ctx = const engine::ActionContext&;
}  // namespace

void InputCar::OnCreate() { playerInput = std::make_unique<::PlayerInput>(); }

void InputCar::OnEnable() {
  if (!playerInput) return;
  movement = &playerInput->gameplay().moveCar();
  look = &playerInput->gameplay().LookCar();
  handbrake = &playerInput->gameplay().HandBrake();
  lockCursor = &playerInput->gameplay().LockCursor();
  useStart = &playerInput->gameplay().StartEngine();
  useChange = &playerInput->gameplay().ChangeCam();
  useLights = &playerInput->gameplay().LightsOn();
  useExit = &playerInput->gameplay().UseExit();
  useRestart = &playerInput->gameplay().UseRestart();
  // The actions are the same objects on every enable, so the handlers stay
  // attached through a disable: attaching them again would run each twice.
  if (handlerAttachCount_ == 0) {
    useLights->performed.Add(*this, [this](Ctx c) { UseLights_perform(c); });
    useExit->performed.Add(*this, [this](Ctx c) { UseExit(c); });
    useRestart->performed.Add(*this, [this](Ctx c) { UseRestart(c); });
    useChange->performed.Add(*this, [this](Ctx c) { ChangeCam_perform(c); });
    useStart->performed.Add(*this, [this](Ctx c) { Engine_perform(c); });
    lockCursor->performed.Add(*this, [this](Ctx c) { LockCursor_perform(c); });
    ++handlerAttachCount_;
  }
  playerInput->gameplay().Enable();
  clutch = &playerInput->gameplay().Emotion();
}

void InputCar::OnDisable() {
  if (playerInput) playerInput->gameplay().Disable();
}

void InputCar::OnStart() {
  isViewLock = false;
  isPause = true;
}

void InputCar::OnFrame() {
  if (isPause) return;
  if (isViewLock) {
    moveCar = glm::vec2(0.0f);
    lookCar = glm::vec2(0.0f);
    return;
  }
  // Any push, an analog half push included, steers or drives fully: only
  // the direction counts.
  const glm::vec2 v = movement ? movement->ReadVector2() : glm::vec2(0.0f);
  const float len = glm::length(v);
  moveCar = len > kMoveDeadLength ? v / len : glm::vec2(0.0f);
  deltaInput.x = engine::MoveTowards(deltaInput.x, moveCar.x, kDeltaRate * engine::Time::delta());
  lookCar = look ? look->ReadVector2() : glm::vec2(0.0f);
  handbr = handbrake ? handbrake->ReadFloat() : 0.0f;
  clutchInput = clutch ? clutch->ReadFloat() : 0.0f;
}

void InputCar::SetPause(bool pause) {
  if (pause) {
    moveCar = glm::vec2(0.0f);
    lookCar = glm::vec2(0.0f);
  }
  isPause = pause;
  // The in-car view stops following look input while the game is held.
  if (GameController* gc = GameController::Registered())
    if (Pandrel::Vexa::Camera::CameraBase* cam = gc->camBaseCar.get()) cam->isViewLock = pause;
}

// --- handlers ----------------------------------------------------------------------

void InputCar::UseLights_perform(Ctx) {
  if (!isPause) GameController::Instance().TurnOnLights();
}

void InputCar::UseExit(Ctx) {
  if (!isPause) GameController::Instance().SetAdjust();
}

void InputCar::UseRestart(Ctx) {
  if (!isPause) GameController::Instance().ResetCar();
}

void InputCar::ChangeCam_perform(Ctx) {
  if (!isPause) GameController::Instance().ChangeCamera();
}

void InputCar::Engine_perform(Ctx) {}

void InputCar::LockCursor_perform(Ctx) {
  // Works paused or not: the pause key opens and closes the pause screen on
  // foot and in the car alike.
  DisplayHook* display = DisplayHook::Instance();
  if (!display) return;
  if (GameController::Instance().GameState() == GameState::HOLD)
    display->HideCanvas(CanvasType::Pause);
  else
    display->ShowCanvas(CanvasType::Pause);
}

void InputCar::AdjustItem(Ctx) {
  if (!isPause) GameController::Instance().SetAdjust();
}

}  // namespace Torvend
