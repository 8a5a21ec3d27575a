#pragma once
// What every holder of input actions offers: an action set, and any typed
// access class the game wraps around one (which forwards to its set).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ActionBinding.h"
#include "engine/input/InputAction.h"

namespace engine {

struct ControlScheme {
  std::string name;
  std::string bindingGroup;
};

class ActionCollection {
 public:
  virtual ~ActionCollection() = default;

  // Every binding, map by map, in description order.
  virtual std::span<const ActionBinding> bindings() const = 0;
  // By "map/action", by action name (the first map that has it wins) or by
  // identifier (with or without braces). Names match exactly. A missing action
  // gives none, or throws ActionSetError naming it when throwIfNotFound is set.
  virtual InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) = 0;
  // The index into bindings() of the first binding the mask matches, with its
  // action in `action`; -1 (and none) when no binding matches.
  virtual int FindBinding(const BindingMask& mask, InputAction*& action) = 0;
  // With a mask, only the bindings it matches drive the actions.
  virtual const std::optional<BindingMask>& bindingMask() const = 0;
  virtual void SetBindingMask(std::optional<BindingMask> mask) = 0;
  // With a list, only the devices of those ids drive the actions.
  virtual const std::optional<std::vector<int>>& devices() const = 0;
  virtual void SetDevices(std::optional<std::vector<int>> deviceIds) = 0;
  virtual std::span<const ControlScheme> controlSchemes() const = 0;
  virtual bool Contains(const InputAction& action) const = 0;
  // Every map.
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  // Every action, map by map, in map order.
  virtual std::span<InputAction> actions() = 0;

  auto begin() { return actions().begin(); }
  auto end() { return actions().end(); }
};

}  // namespace engine
