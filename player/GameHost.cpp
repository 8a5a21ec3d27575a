/*
 * Clears the registration when a host is destroyed, but only if that host is still the registered
 * one, so a replacement stays in place.
 */
#include "player/GameHost.h"

namespace Staltor {

GameHost::~GameHost() {
  if (s_Instance == this) s_Instance = nullptr;
}

}  // namespace Staltor
