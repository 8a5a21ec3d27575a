/*
 * Gives a map's view of its action set: the set owns all actions and bindings in two flat lists,
 * and a map holds the start and length of its stretch in each. Enabling or disabling passes the
 * change to the map's actions.
 */
#include "engine/input/ActionMap.h"

#include "engine/input/ActionSet.h"

namespace engine {
namespace {
std::string_view StripBraces(std::string_view id) {
  if (id.size() >= 2 && id.front() == '{' && id.back() == '}') return id.substr(1, id.size() - 2);
  return id;
}
}  // namespace

std::span<InputAction> ActionMap::actions() const {
  return std::span<InputAction>(set_->actions_).subspan(firstAction_, actionCount_);
}

std::span<const ActionBinding> ActionMap::bindings() const {
  return std::span<const ActionBinding>(set_->bindings_).subspan(firstBinding_, bindingCount_);
}

InputAction* ActionMap::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
  // Names are tried across the whole map before any identifier, so a name wins over an equal
  // identifier.
  for (InputAction& a : actions())
    if (a.name() == nameOrId) return &a;
  const std::string_view id = StripBraces(nameOrId);
  if (!id.empty())
    for (InputAction& a : actions())
      if (!a.id().empty() && StripBraces(a.id()) == id) return &a;
  if (throwIfNotFound)
    throw ActionSetError(set_->Where() + "no action " + ActionSet::QuotedName(nameOrId) + " in map " +
                         ActionSet::QuotedName(name_));
  return nullptr;
}

void ActionMap::Enable() {
  if (enabled_) return;
  enabled_ = true;
  for (InputAction& a : actions()) a.Enable();
  // Comes after the actions are enabled, so the set is told of a map that is ready to update.
  set_->MapEnabled();
}

void ActionMap::Disable() {
  if (!enabled_) return;
  enabled_ = false;
  for (InputAction& a : actions()) a.Disable();
}

}  // namespace engine
