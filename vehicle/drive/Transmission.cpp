/*
 * Looks up the ratio of the selected gear and keeps that selection between reverse and top gear.
 */
#include "vehicle/drive/Transmission.h"

#include <iterator>

#include "engine/core/Maths.h"

namespace Pandrel::Vexa::Physics {

Transmission::Transmission() : _gearRatios(std::begin(kDefaultGearRatios), std::end(kDefaultGearRatios)) {}

void Transmission::SetGear(int gear) { _gear = engine::Clamp(gear, ReverseGear, NumGears()); }

float Transmission::GetGearRatio(int gear) const {
  if (gear == ReverseGear) return -_reverseGearRatio;
  // Gear 1 sits at index 0, so gear 4 of the default table returns 1.000.
  if (gear >= 1 && gear <= NumGears()) return _gearRatios[static_cast<std::size_t>(gear - 1)];
  return 0.0f;
}

void Transmission::SetGearRatios(std::span<const float> ratios) {
  _gearRatios.assign(ratios.begin(), ratios.end());
  // An empty table makes NumGears() 0, so first gear drops to neutral.
  SetGear(_gear);  // a shorter box may not have the gear that was selected
}

}  // namespace Pandrel::Vexa::Physics
