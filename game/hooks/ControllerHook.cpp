/*
 * Asks the registered controller first and has a fallback for when there is none: a part's
 * enumeration name, or a house taken straight from the pools.
 */
#include "game/hooks/ControllerHook.h"

#include "game/hooks/PoolHook.h"

namespace Torvend {

ControllerHook::~ControllerHook() {
  // Destroying a controller that was never registered leaves the registered one in place.
  if (s_Instance == this) s_Instance = nullptr;
}

std::string ControllerHook::TextPart(CarParts part) {
  if (const ControllerHook* game = Instance()) return game->GetTextPart(part);
  return std::string(ToString(part));
}

engine::SceneObject* ControllerHook::House(int id) {
  if (ControllerHook* game = Instance()) return game->GetHouse(id);
  PoolHook* pools = PoolHook::Instance();
  return pools ? pools->GetObjPool(id) : nullptr;
}

}  // namespace Torvend
