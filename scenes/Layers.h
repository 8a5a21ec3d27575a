#pragma once
// The physics layers of the game's scenes and the masks built from them.
//
// The car bodies keep layer 2, which a wheel's cast leaves out by default,
// so a wheel never finds its own car (or the other car's shell, which would
// lift it onto the roof of the car beside it). Everything the look-at rays
// look for has a layer of its own, so each ray sees only its kind of target.

#include <cstdint>

namespace scenes {

enum Layer : int {
  kDefaultLayer = 0,  // ground, road, buildings, props
  kCarBodyLayer = 2,  // car bodies
  kPlayerLayer = 8,   // the walking player's capsule
  kItemLayer = 9,     // loose items, food and the second car's sign: the walking ray
  kPartLayer = 10,    // car part slots (triggers): the walking ray and the slot ray
  kFillerLayer = 11,  // fuel, oil and coolant fillers: the can ray
  kDoorLayer = 12,    // house and fridge doors: the walking ray
  kTriggerLayer = 13, // the road's trigger volume
};

constexpr std::uint32_t Bit(int layer) { return 1u << static_cast<unsigned>(layer); }

// What the walking look-at ray may hit: only interactive things (a filler
// on foot shows its level).
inline constexpr std::uint32_t kWalkingRayMask =
    Bit(kItemLayer) | Bit(kPartLayer) | Bit(kDoorLayer) | Bit(kFillerLayer);
// While a part is carried: the slots.
inline constexpr std::uint32_t kPutRayMask = Bit(kPartLayer);
// While a can is carried: the fillers.
inline constexpr std::uint32_t kCanRayMask = Bit(kFillerLayer);
// The ground a wheel stands on: everything but car bodies, the player, the
// slots and fillers (which sit on the cars) and the road trigger. Loose parts
// and cans on the road are ground to drive over.
inline constexpr std::int32_t kWheelGroundMask = static_cast<std::int32_t>(
    ~(Bit(kCarBodyLayer) | Bit(kPlayerLayer) | Bit(kPartLayer) | Bit(kFillerLayer) | Bit(kTriggerLayer)));

}  // namespace scenes
