#pragma once
// An action set: maps of actions and their bindings, built from a JSON
// description, fed by the input system.
//
// The description:
//   { "version": 1, "name": "...", "controlSchemes": [ { "name", "bindingGroup" } ],
//     "maps": [ { "name": "...", "id": "...",
//       "actions":  [ { "name", "type": "Value" | "Button", "id", "expectedControlType",
//                       "processors", "interactions", "initialStateCheck": bool } ],
//       "bindings": [ { "name", "id", "path", "interactions", "processors", "groups",
//                       "action", "isComposite": bool, "isPartOfComposite": bool } ] } ] }
// A composite binding's path is "2DVector" or "2DVector(mode=N)" (see
// ActionBinding.h); its parts follow it, each named "up", "down", "left" or
// "right" in any case. Processors are written "Name(param=value,...)" and
// chained with commas: "ScaleVector2(x=,y=)", "Scale(factor=)",
// "InvertVector2(invertX=true,invertY=false)", "Invert". Interactions are not
// supported and must be empty. Identifiers, where given, must be distinct.
//
// Map and action names must not be blank nor hold '/' (code finds an action
// as "map/action") or control characters; processor parameters are finite
// floats. A chain of processors may still multiply past a float's range, so
// every processed value is held within +-1e18 (and a NaN reads as 0): far
// beyond any control, and the length of such a vector is still finite.
//
// Anything malformed (not JSON, a number JSON cannot hold, an unknown
// composite, part, processor or control path, a parameter out of range, a
// name as above, a binding to an action the map lacks, a duplicate name or
// identifier) throws ActionSetError with a message that names the problem and
// where it is, with any text from the description escaped and cut short
// (engine/core/MessageText.h) so that it stays one readable line; no partly
// built set is ever used.
//
// Each set attaches to the input system of the current runtime when one of its
// maps is first enabled, and from then on sees every device that is or comes
// to be plugged in. Several sets built from one description are independent:
// each has its own maps, enabled state and listeners.
//
// A set must not be destroyed from one of its own actions' listeners.

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ActionCollection.h"
#include "engine/input/ActionMap.h"
#include "engine/input/InputDevice.h"

namespace engine {

class InputSystem;

class ActionSetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ActionSet final : public ActionCollection {
 public:
  explicit ActionSet(std::string_view description);
  ~ActionSet() override;
  ActionSet(const ActionSet&) = delete;
  ActionSet& operator=(const ActionSet&) = delete;

  const std::string& name() const { return name_; }
  std::span<ActionMap> maps() { return maps_; }
  std::span<const ActionMap> maps() const { return maps_; }
  // By exact name, then by identifier.
  ActionMap* FindMap(std::string_view nameOrId, bool throwIfNotFound = false);
  // True while any map is enabled.
  bool enabled() const;

  // ActionCollection.
  std::span<const ActionBinding> bindings() const override { return bindings_; }
  InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) override;
  int FindBinding(const BindingMask& mask, InputAction*& action) override;
  const std::optional<BindingMask>& bindingMask() const override { return bindingMask_; }
  void SetBindingMask(std::optional<BindingMask> mask) override;
  const std::optional<std::vector<int>>& devices() const override { return devices_; }
  void SetDevices(std::optional<std::vector<int>> deviceIds) override { devices_ = std::move(deviceIds); }
  std::span<const ControlScheme> controlSchemes() const override { return controlSchemes_; }
  bool Contains(const InputAction& action) const override;
  void Enable() override;
  void Disable() override;
  std::span<InputAction> actions() override { return actions_; }

 private:
  friend class ActionMap;
  friend class InputSystem;

  struct Sample {
    glm::vec2 value{0.0f};
    float actuation = 0.0f;
    bool isVector = false;
  };

  void Parse(std::string_view description);
  std::string Where() const;
  // A name as a message shows it: quoted, every control character escaped.
  static std::string QuotedName(std::string_view name);
  void MapEnabled();
  // Runs every enabled action against the devices; with firstOnly, just the
  // actions that have not had their first update since being enabled.
  void Update(const InputSystem& system, bool firstOnly);
  bool hasFirstUpdates() const { return firstUpdates_; }
  Sample SampleAction(const InputSystem& system, const InputAction& action) const;
  Sample SampleControl(const InputSystem& system, const ControlPath& control,
                       StickRead stick = StickRead::DeadZone) const;
  Sample SampleComposite(const InputSystem& system, std::size_t index) const;

  std::string name_;
  std::vector<ControlScheme> controlSchemes_;
  std::vector<ActionMap> maps_;
  std::vector<InputAction> actions_;
  std::vector<ActionBinding> bindings_;
  std::optional<BindingMask> bindingMask_;
  std::optional<std::vector<int>> devices_;
  InputSystem* system_ = nullptr;
  bool firstUpdates_ = false;
};

}  // namespace engine
