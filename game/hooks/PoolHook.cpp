/*
 * Ends the registration with the registered pools; destroying others changes nothing.
 */
#include "game/hooks/PoolHook.h"

namespace Torvend {

PoolHook::~PoolHook() {
  if (s_Instance == this) s_Instance = nullptr;
}

}  // namespace Torvend
