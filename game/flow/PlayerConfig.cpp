/*
 * Tests maxHp first, then maxFood, and returns a message for the first that fails; other fields go
 * unchecked.
 */
#include "game/flow/PlayerConfig.h"

std::optional<std::string> PlayerConfig::Problem() const {
  // Written so that NaN fails too.
  if (!(maxHp > 0)) return "maxHp must be above 0 (the health bar divides by it), not " + std::to_string(maxHp);
  if (!(maxFood > 0)) return "maxFood must be above 0 (the food bar divides by it), not " + std::to_string(maxFood);
  return std::nullopt;
}
