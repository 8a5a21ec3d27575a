/*
 * Ends the registration with the registered display; destroying another display changes nothing.
 */
#include "game/hooks/DisplayHook.h"

namespace Torvend {

DisplayHook::~DisplayHook() {
  if (s_Instance == this) s_Instance = nullptr;
}

}  // namespace Torvend
