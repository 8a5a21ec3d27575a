#pragma once
// The bridge from the gameplay actions to the walking player.
//
// It owns its own copy of the action set, polls move and look into the
// record every frame, turns run, jump and aim into activity requests, and
// hands the game's own actions (interact, adjust, use, drop, crouch) to the
// game. While the game holds the inputs (a screen is up) only move and look
// are held at zero; the other actions still act.
//
// Enabling subscribes the look, scroll, jump and cursor handlers again each
// time without taking the old ones off, so after being switched off and on a
// jump press asks twice (the second ask is refused: the jump is already on).

#include <glm/glm.hpp>
#include <memory>

#include "engine/input/InputAction.h"
#include "input/PlayerInput.h"
#include "player/entity/PlayerComponent.h"

namespace Staltor {

class PlayerInput_PC : public PlayerComponent {
 public:
  // A move input shorter than this is a centred stick and gives no move; any
  // longer one is stretched to full length, so a half-tilted stick walks at
  // full speed (the direction is all the walk uses).
  static constexpr float kCentredMoveInput = 0.00001f;

  PlayerInput_PC() = default;
  PlayerInput_PC(const PlayerInput_PC&) = delete;

  float durationUse = 0.0f;  // seconds between refuelling steps while use is held
  float timerUse = 0.0f;     // since the last refuelling step
  bool isViewLock = false;   // inputs held
  bool isFire = false;       // the use flag

  // The game holds (true) or frees the move and look inputs.
  void SetPause(bool isSet);
  // The player's look sensitivity factor, for the view.
  void SetSens(float sens);
  // Without the touch pad the look input stops at once.
  void SetTouchPad(bool enabled);
  // Whether a canvas element tagged "UI" is under a screen point.
  bool IsClickOnUI(const glm::vec3& screenPosition) const;

  ::PlayerInput* playerInput() const { return m_PlayerInput.get(); }

  // Action handlers.
  void InteractItem(const engine::ActionContext& ctx);
  void Adjust_canceled(const engine::ActionContext& ctx);
  void AdjustItem(const engine::ActionContext& ctx);
  void Use_started(const engine::ActionContext& ctx);
  void Use_perform(const engine::ActionContext& ctx);
  void Use_canceled(const engine::ActionContext& ctx);
  void DropItem(const engine::ActionContext& ctx);
  void ShowEmotion(const engine::ActionContext& ctx);
  void Aim_perform(const engine::ActionContext& ctx);
  void Aim_canceled(const engine::ActionContext& ctx);
  void Run_perform(const engine::ActionContext& ctx);
  void Run_canceled(const engine::ActionContext& ctx);
  void LockCursor_perform(const engine::ActionContext& ctx);
  void Scroll_performed(const engine::ActionContext& ctx);
  void Jump_performed(const engine::ActionContext& ctx);
  void Look_started(const engine::ActionContext& ctx);
  void Look_End(const engine::ActionContext& ctx);
  void UseHook_perform(const engine::ActionContext& ctx);
  void Reload_performed(const engine::ActionContext& ctx);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  std::unique_ptr<::PlayerInput> m_PlayerInput;
  engine::InputAction* movement = nullptr;
  engine::InputAction* look = nullptr;
  engine::InputAction* scroll = nullptr;
  engine::InputAction* jump = nullptr;
  engine::InputAction* lockCursor = nullptr;
};

}  // namespace Staltor
