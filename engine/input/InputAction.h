#pragma once
// One action of an action map: what the game reads ("move", "Jump") rather
// than which key was hit.
//
// A Value action follows its bound controls: it starts (started, then
// performed) when they leave rest, is performed again on every change of its
// value, and is cancelled when they come back to rest. A Button action is
// pressed or released: started and performed on the press, cancelled on the
// release; read as a number it is 1 while pressed and 0 otherwise.
//
// Decisions this engine makes (the callers rely on them):
//   * A Button action with several bound controls is pressed while any of
//     them is pressed (a control counts as pressed above 0.5): it starts on
//     the first press and is cancelled when the last one is released.
//   * A Value action with several bindings (or a binding matching several
//     devices) follows the one with the largest actuation, measured before
//     the binding's processors; ties go to the earlier binding.
//   * Disabling an action that is in progress cancels it at once and fires
//     its cancelled event.
//   * The initial-state check happens at the first input update after the
//     map is enabled, against the controls as they were before that update's
//     events. With the check, an actuated control is reported then; without
//     it, a held button waits for its release and a next press, and a held
//     value waits for the value to change.
//   * The value read while no control drives the action (waiting, disabled,
//     or held since before enabling without the check) is zero.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/input/ActionBinding.h"

namespace engine {

class ActionMap;
class InputAction;

enum class ActionType : std::uint8_t { Value, Button };
enum class ActionPhase : std::uint8_t { Disabled, Waiting, Started, Performed, Cancelled };

// What a started, performed or cancelled listener receives.
struct ActionContext {
  InputAction* action = nullptr;
  ActionPhase phase = ActionPhase::Waiting;
  glm::vec2 value{0.0f};
  bool valueIsVector = false;

  // A vector value read as a float is its length.
  float ReadFloat() const { return valueIsVector ? glm::length(value) : value.x; }
  glm::vec2 ReadVector2() const { return value; }
  bool started() const { return phase == ActionPhase::Started; }
  bool performed() const { return phase == ActionPhase::Performed; }
  bool cancelled() const { return phase == ActionPhase::Cancelled; }
};

class InputAction {
 public:
  InputAction() = default;

  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  ActionType type() const { return type_; }
  // Empty for "any"; kept as written ("Vector2", "Button").
  const std::string& expectedControlType() const { return expectedControlType_; }
  bool initialStateCheck() const { return initialStateCheck_; }
  ActionMap& map() const { return *map_; }

  bool enabled() const { return phase_ != ActionPhase::Disabled; }
  ActionPhase phase() const { return phase_; }
  bool IsInProgress() const { return phase_ == ActionPhase::Started || phase_ == ActionPhase::Performed; }
  bool IsPressed() const { return type_ == ActionType::Button && phase_ == ActionPhase::Performed; }

  float ReadFloat() const { return valueIsVector_ ? glm::length(value_) : value_.x; }
  glm::vec2 ReadVector2() const { return value_; }

  // Indexes into the set's bindings of this action's plain and composite
  // bindings, in description order (parts are reached through their composite).
  const std::vector<int>& bindingIndices() const { return bindings_; }

  Event<const ActionContext&> started;
  Event<const ActionContext&> performed;
  Event<const ActionContext&> cancelled;

 private:
  friend class ActionSet;
  friend class ActionMap;

  void Enable();
  void Disable();
  // The action's bound controls now: value after processors, actuation before.
  void Update(glm::vec2 value, float actuation, bool isVector);
  void Fire(Event<const ActionContext&>& event, ActionPhase phase);

  std::string name_;
  std::string id_;
  std::string expectedControlType_;
  ActionType type_ = ActionType::Value;
  bool initialStateCheck_ = false;
  std::vector<Processor> processors_;
  std::vector<int> bindings_;
  ActionMap* map_ = nullptr;

  ActionPhase phase_ = ActionPhase::Disabled;
  glm::vec2 value_{0.0f};
  bool valueIsVector_ = false;
  bool firstUpdate_ = false;  // enabled, not yet seen an input update
  bool held_ = false;         // actuated since before enabling, without the check
  glm::vec2 heldValue_{0.0f};
};

}  // namespace engine
