/*
 * Routes input actions two ways: move and look are polled each frame into the player's inputs,
 * while presses and releases run handlers that call the player's activities or the game host.
 * Creation builds the action set and hooks up most handlers; enabling then caches the polled
 * actions and switches the set on. The isFire flag links the two ways, since handlers raise and
 * drop it and the frame step turns it into timed refuelling.
 */
#include "player/movement/PlayerInput_PC.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasSystem.h"
#include "player/GameHost.h"
#include "player/entity/Player.h"
#include "player/view/PlayerCamera.h"

namespace Staltor {
namespace {
using Ctx = const engine::ActionContext&;
}  // namespace

void PlayerInput_PC::OnCreate() {
  m_PlayerInput = std::make_unique<::PlayerInput>();
  ::PlayerInput::GameplayActions g = m_PlayerInput->gameplay();
  g.Interact().performed.Add(*this, [this](Ctx c) { InteractItem(c); });
  // Releasing Interact shares the handler of AdjustItem, because either release has only isFire to
  // drop.
  g.Interact().cancelled.Add(*this, [this](Ctx c) { Adjust_canceled(c); });
  g.AdjustItem().performed.Add(*this, [this](Ctx c) { AdjustItem(c); });
  g.AdjustItem().cancelled.Add(*this, [this](Ctx c) { Adjust_canceled(c); });
  g.UseEquipment().started.Add(*this, [this](Ctx c) { Use_started(c); });
  g.UseEquipment().performed.Add(*this, [this](Ctx c) { Use_perform(c); });
  g.UseEquipment().cancelled.Add(*this, [this](Ctx c) { Use_canceled(c); });
  g.Drop().performed.Add(*this, [this](Ctx c) { DropItem(c); });
  g.Emotion().performed.Add(*this, [this](Ctx c) { ShowEmotion(c); });
  g.aim().performed.Add(*this, [this](Ctx c) { Aim_perform(c); });
  g.aim().cancelled.Add(*this, [this](Ctx c) { Aim_canceled(c); });
  g.Run().performed.Add(*this, [this](Ctx c) { Run_perform(c); });
  g.Run().cancelled.Add(*this, [this](Ctx c) { Run_canceled(c); });
}

void PlayerInput_PC::OnEnable() {
  // Without an action set the cached pointers stay null, which OnFrame reads as no input.
  if (!m_PlayerInput) return;
  ::PlayerInput::GameplayActions g = m_PlayerInput->gameplay();
  movement = &g.move();
  scroll = &g.Scroll();
  look = &g.Look();
  jump = &g.Jump();
  lockCursor = &g.LockCursor();
  // Added again on every enable and never taken off (see the header).
  lockCursor->performed.Add(*this, [this](Ctx c) { LockCursor_perform(c); });
  scroll->performed.Add(*this, [this](Ctx c) { Scroll_performed(c); });
  jump->performed.Add(*this, [this](Ctx c) { Jump_performed(c); });
  look->started.Add(*this, [this](Ctx c) { Look_started(c); });
  look->cancelled.Add(*this, [this](Ctx c) { Look_End(c); });
  // Switched on last, when the handlers and the cached pointers are already in place.
  g.Enable();
}

void PlayerInput_PC::OnDisable() {
  if (m_PlayerInput) m_PlayerInput->gameplay().Disable();
}

void PlayerInput_PC::OnStart() { isViewLock = false; }

void PlayerInput_PC::OnFrame() {
  Staltor::Player* player = Player();
  if (!player) return;
  // Zeros are written again every frame while locked. The early return also skips the use timer,
  // so refuelling stands still and timerUse keeps its value until the lock ends.
  if (isViewLock) {
    player->MoveInput.Set(glm::vec2(0.0f));
    player->LookInput.Set(glm::vec2(0.0f));
    return;
  }
  // Any deflection walks at full speed: only the direction counts.
  const glm::vec2 m = movement ? movement->ReadVector2() : glm::vec2(0.0f);
  const float len = glm::length(m);
  // A stick at (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8). The threshold also keeps a zero
  // vector from being divided by its own length.
  player->MoveInput.Set(len > kCentredMoveInput ? m / len : glm::vec2(0.0f));
  player->LookInput.Set(look ? look->ReadVector2() : glm::vec2(0.0f));

  // The held use: one refuelling step whenever durationUse has passed.
  timerUse += engine::Time::delta();
  // The timer runs whether or not use is held, so a press after a long pause refuels on its first
  // frame. It restarts from zero and drops the excess: with durationUse 0.5 and frames of 0.2 s, a
  // step comes every 0.6 s. A durationUse of 0 refuels every frame.
  if (isFire && timerUse >= durationUse) {
    if (GameHost* host = GameHost::Instance()) host->RefuelCar();
    timerUse = 0.0f;
  }
}

// --- operations for the game ---------------------------------------------------

void PlayerInput_PC::SetPause(bool isSet) {
  // Zeroed here as well as in OnFrame, so nothing reads a stale move or look before the next
  // frame. Releasing writes nothing, as the next poll brings the real values.
  if (isSet)
    if (Staltor::Player* player = Player()) {
      player->LookInput.Set(glm::vec2(0.0f));
      player->MoveInput.Set(glm::vec2(0.0f));
    }
  isViewLock = isSet;
}

void PlayerInput_PC::SetSens(float sens) {
  // The factor is not kept here: with no player or camera yet, the call has no effect and must be
  // made again later.
  if (Staltor::Player* player = Player())
    if (PlayerCamera* view = player->Camera()) view->SetSensitivity(sens);
}

void PlayerInput_PC::SetTouchPad(bool enabled) {
  if (!enabled)
    if (Staltor::Player* player = Player()) player->LookInput.Set(glm::vec2(0.0f));
}

bool PlayerInput_PC::IsClickOnUI(const glm::vec3& screenPosition) const {
  // The canvas reports the topmost element under the point; that element and
  // the ones it sits in are what the pointer is on.
  engine::Runtime* rt = engine::Runtime::Current();
  if (!rt) return false;
  engine::SceneObject* hit = engine::CanvasSystem::Get().Raycast(glm::vec2(screenPosition));
  // Walking up the parents lets an untagged label inside a tagged panel count as UI. With no hit
  // the loop does not run and the answer is false.
  for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (t->sceneObject().CompareTag("UI")) return true;
  return false;
}

// --- handlers ----------------------------------------------------------------------

void PlayerInput_PC::InteractItem(Ctx) {
  GameHost* host = GameHost::Instance();
  if (!host) return;
  host->SetInteract();
  // The interaction goes to the host first, and only then does its engine check decide whether
  // holding the button also refuels. A failed check leaves isFire as it was.
  if (host->CheckEngine()) isFire = true;
}

void PlayerInput_PC::AdjustItem(Ctx) {
  GameHost* host = GameHost::Instance();
  if (!host) return;
  host->SetAdjust();
  if (host->CheckEngine()) isFire = true;
}

void PlayerInput_PC::Adjust_canceled(Ctx) { isFire = false; }
void PlayerInput_PC::Use_started(Ctx) {}
// Unlike interact and adjust, this raises the flag without asking the host's engine check.
void PlayerInput_PC::Use_perform(Ctx) { isFire = true; }
void PlayerInput_PC::Use_canceled(Ctx) { isFire = false; }

void PlayerInput_PC::DropItem(Ctx) {
  if (GameHost* host = GameHost::Instance()) host->DropItem();
}

// Bound to the Emotion action, but what it asks of the host is a change of sitting state.
void PlayerInput_PC::ShowEmotion(Ctx) {
  if (GameHost* host = GameHost::Instance()) host->PlayerSitChange();
}

void PlayerInput_PC::Aim_perform(Ctx) {
  if (Staltor::Player* player = Player()) player->Aim.TryStart();
}

void PlayerInput_PC::Aim_canceled(Ctx) {
  if (Staltor::Player* player = Player()) player->Aim.ForceStop();
}

void PlayerInput_PC::Run_perform(Ctx) {
  // The request goes through PlayerMovement::Try_Run, which refuses it in the air, with backward
  // input or while aiming. The release is forced and needs no approval.
  if (Staltor::Player* player = Player()) player->Run.TryStart();
}

void PlayerInput_PC::Run_canceled(Ctx) {
  if (Staltor::Player* player = Player()) player->Run.ForceStop();
}

void PlayerInput_PC::LockCursor_perform(Ctx) {}  // pausing belongs to the driving-input reader

void PlayerInput_PC::Scroll_performed(Ctx c) { (void)c.ReadVector2(); }

void PlayerInput_PC::Jump_performed(Ctx) {
  // No release handler is needed: PlayerMovement ends the jump on landing, and its Try_Jump
  // refuses a new one off the ground or too soon after a landing.
  if (Staltor::Player* player = Player()) player->Jump.TryStart();
}

void PlayerInput_PC::Look_started(Ctx) {}
void PlayerInput_PC::Look_End(Ctx) {}
void PlayerInput_PC::UseHook_perform(Ctx) {}
void PlayerInput_PC::Reload_performed(Ctx) {}

}  // namespace Staltor
