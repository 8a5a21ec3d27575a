#include "game/flow/RestoredVitals.h"

#include <algorithm>

#include "engine/store/SavedValue.h"

namespace Torvend {

RestoredVitals RestoredVitals::Read(const engine::KeyValueStore& store) {
  using engine::SavedValue;
  RestoredVitals r;
  r.health = SavedValue::Float(store, SaveKeys::kHp).value_or(r.health);
  r.food = SavedValue::Float(store, SaveKeys::kFood).value_or(r.food);
  // A day before the first is the first; one past the last would overflow
  // the count when the next day passes.
  r.days = std::clamp(SavedValue::Int(store, SaveKeys::kDays).value_or(r.days), 1, SaveKeys::kDaysMost);
  r.odometer = std::max(0.0f, SavedValue::Float(store, SaveKeys::kOdo).value_or(r.odometer));
  return r;
}

}  // namespace Torvend
