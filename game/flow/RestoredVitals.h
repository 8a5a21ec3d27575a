#pragma once
// The vitals, day and odometer of a save as the game restores them, read
// from a store that may hold anything (a file edited by hand, or damaged):
// each value absent, of the wrong type or out of range is replaced as
// SaveLoad.h says. The vitals' maxima are the vitals' own to apply.

#include "game/flow/SaveLoad.h"

namespace engine {
class KeyValueStore;
}

namespace Torvend {

struct RestoredVitals {
  float health = SaveKeys::kHpDefault;
  float food = SaveKeys::kFoodDefault;
  int days = SaveKeys::kDaysDefault;      // 1..kDaysMost
  float odometer = SaveKeys::kOdoDefault;  // km, 0 or more
  static RestoredVitals Read(const engine::KeyValueStore& store);
};

}  // namespace Torvend
