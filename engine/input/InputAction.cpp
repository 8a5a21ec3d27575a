#include "engine/input/InputAction.h"

namespace engine {
namespace {
// A button counts as pressed above half its travel: keys and buttons read 1,
// an analog trigger must be pushed past its middle.
constexpr float kPressPoint = 0.5f;
}  // namespace

void InputAction::Enable() {
  if (phase_ != ActionPhase::Disabled) return;
  phase_ = ActionPhase::Waiting;
  value_ = glm::vec2(0.0f);
  valueIsVector_ = false;
  held_ = false;
  // The initial-state check waits for the next input update (see the header).
  firstUpdate_ = true;
}

void InputAction::Disable() {
  if (phase_ == ActionPhase::Disabled) return;
  const bool inProgress = IsInProgress();
  phase_ = ActionPhase::Disabled;
  value_ = glm::vec2(0.0f);
  held_ = false;
  firstUpdate_ = false;
  // Whoever started something on this action (aiming, running, a held use)
  // must hear that it ended, or it would stay on for good.
  if (inProgress) Fire(cancelled, ActionPhase::Cancelled);
}

void InputAction::Fire(Event<const ActionContext&>& event, ActionPhase phase) {
  const ActionContext ctx{this, phase, value_, valueIsVector_};
  event.Invoke(ctx);
}

void InputAction::Update(glm::vec2 v, float actuation, bool isVector) {
  if (phase_ == ActionPhase::Disabled) return;
  const bool pressed = actuation > kPressPoint;
  const bool actuated = type_ == ActionType::Button ? pressed : (v.x != 0.0f || v.y != 0.0f);

  if (firstUpdate_) {
    firstUpdate_ = false;
    if (!initialStateCheck_ && actuated) {
      held_ = true;
      heldValue_ = v;
      return;
    }
  }
  if (held_) {
    if (type_ == ActionType::Button) {
      if (!pressed) held_ = false;  // released: the next press counts
      return;
    }
    if (v == heldValue_) return;
    held_ = false;  // the value moved: from here on it is followed
  }

  if (type_ == ActionType::Button) {
    if (phase_ == ActionPhase::Waiting && pressed) {
      value_ = {1.0f, 0.0f};
      valueIsVector_ = false;
      phase_ = ActionPhase::Started;
      Fire(started, ActionPhase::Started);
      // A started listener may have disabled the map; then the press is over.
      if (phase_ != ActionPhase::Started) return;
      phase_ = ActionPhase::Performed;
      Fire(performed, ActionPhase::Performed);
    } else if (phase_ == ActionPhase::Performed && !pressed) {
      phase_ = ActionPhase::Waiting;
      value_ = glm::vec2(0.0f);
      Fire(cancelled, ActionPhase::Cancelled);
    }
    return;
  }

  if (phase_ == ActionPhase::Waiting) {
    if (!actuated) return;
    value_ = v;
    valueIsVector_ = isVector;
    phase_ = ActionPhase::Started;
    Fire(started, ActionPhase::Started);
    if (phase_ == ActionPhase::Started) Fire(performed, ActionPhase::Performed);
  } else if (phase_ == ActionPhase::Started) {
    if (!actuated) {
      phase_ = ActionPhase::Waiting;
      value_ = glm::vec2(0.0f);
      Fire(cancelled, ActionPhase::Cancelled);
    } else if (v != value_ || isVector != valueIsVector_) {
      value_ = v;
      valueIsVector_ = isVector;
      Fire(performed, ActionPhase::Performed);
    }
  }
}

}  // namespace engine
