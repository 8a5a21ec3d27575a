/*
 * Ends the registration with the registered vitals; destroying others changes nothing.
 */
#include "game/hooks/VitalsHook.h"

namespace Torvend {

VitalsHook::~VitalsHook() {
  if (s_Instance == this) s_Instance = nullptr;
}

}  // namespace Torvend
