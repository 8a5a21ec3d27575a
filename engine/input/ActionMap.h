#pragma once
// A named group of actions in an action set, enabled and disabled as a whole.
// A map starts disabled: its actions fire nothing and read zero until it is
// enabled.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/input/ActionBinding.h"
#include "engine/input/InputAction.h"

namespace engine {

class ActionSet;

class ActionMap {
 public:
  ActionMap() = default;

  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  ActionSet& set() const { return *set_; }

  std::span<InputAction> actions() const;
  std::span<const ActionBinding> bindings() const;

  // By exact name, then by identifier. A missing action gives none, or throws
  // ActionSetError naming the action and the map when throwIfNotFound is set.
  InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;

  bool enabled() const { return enabled_; }
  void Enable();
  // Cancels, and tells, every action that is in progress.
  void Disable();

 private:
  friend class ActionSet;

  std::string name_;
  std::string id_;
  ActionSet* set_ = nullptr;
  std::size_t firstAction_ = 0;
  std::size_t actionCount_ = 0;
  std::size_t firstBinding_ = 0;
  std::size_t bindingCount_ = 0;
  bool enabled_ = false;
};

}  // namespace engine
