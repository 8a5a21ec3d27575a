/*
 * Turns a part number into its name through a table indexed by the enumeration's value.
 */
#include "game/hooks/GameTypes.h"

#include <array>

namespace Torvend {

std::string_view ToString(CarParts part) {
  // The order must follow CarParts entry by entry: hood is 4 and reads the fifth name. A new part
  // needs its name here and a higher kCarPartsCount, with None kept last because it also answers
  // for bad values.
  static constexpr std::array<std::string_view, kCarPartsCount> kNames = {
      "doorFrontLeft",       "doorFrontRight",       "doorBackLeft",        "doorBackRight",
      "hood",                "trunk",                "bumperFrontMain",     "bumperBackMain",
      "frontcell",           "engine",               "cooler",              "battery",
      "liquid",              "lightBackLeft",        "lightBackRight",      "lightFrontLeft",
      "lightFrontRight",     "seatBack",             "seatFrontRight",      "seatFrontLeft",
      "wheelBackLeft",       "wheelBackRight",       "wheelFrontRight",     "wheelFrontLeft",
      "SuspensionFrontLeft", "SuspensionFrontRight", "SuspensionRearLeft",  "SuspensionRearRight",
      "FenderLeft",          "FenderRight",          "TrunkLow",            "Roof",
      "None"};
  const auto i = static_cast<std::int32_t>(part);
  // Checked before the cast to an unsigned index, so -1 or 33 gives "None".
  if (i < 0 || i >= kCarPartsCount) return kNames.back();
  return kNames[static_cast<std::size_t>(i)];
}

}  // namespace Torvend
