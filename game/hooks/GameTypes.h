#pragma once
// The game's shared enumerations, and the part-name record.
//
// Every car part, loose item and filler names its car (TypeCar) and its role
// (TypePart); fixed interactive objects name their kind (TypeInteract). The
// numbering of each enumeration is part of the game: scenes and saves store
// these values, so new values go at the end.
//
// TypeInteract and PartName have no namespace of the game's own, as the
// data assets and the fixed interactive objects have none.

#include <cstdint>
#include <string>
#include <string_view>

namespace Torvend {

// What the player is doing; TAKED: a part or a can is in hand.
enum class PlayerActive : std::int32_t { NONE = 0, WALK = 1, TAKED = 2, DRIVE = 3 };

// HOLD while an overlay screen (pause, death, offer) is up. Holding leaves
// the time scale alone: only the inputs and the vitals stop.
enum class GameState : std::int32_t { NONE = 0, GAME = 1, HOLD = 2 };

// Which car: the first (always open) or the second (locked until unlocked).
enum class TypeCar : std::int32_t { Muscle = 0, SUV = 1 };

// Role of a car part or loose item. As a loose item ENGINE is the oil can,
// CANISTER the petrol can and COOLRANT the coolant can.
enum class TypePart : std::int32_t { NONE = 0, SEAT = 1, ENGINE = 2, WHEEL = 3, CANISTER = 4, COOLRANT = 5 };

// What the look-at ray last classified.
enum class TypeLayer : std::int32_t { NONE = 0, ITEM = 1, PART = 2, DOOR = 3, INTERACT = 4 };

// The overlay screens of the head-up display; Reward is the offer screen at
// the locked second car.
enum class CanvasType : std::int32_t { Game = 0, Pause = 1, Death = 2, Car = 3, Reward = 4 };

// The 32 part slots of a car, then None.
enum class CarParts : std::int32_t {
  doorFrontLeft = 0,
  doorFrontRight,
  doorBackLeft,
  doorBackRight,
  hood,
  trunk,
  bumperFrontMain,
  bumperBackMain,
  frontcell,
  engine,
  cooler,
  battery,
  liquid,
  lightBackLeft,
  lightBackRight,
  lightFrontLeft,
  lightFrontRight,
  seatBack,
  seatFrontRight,
  seatFrontLeft,
  wheelBackLeft,
  wheelBackRight,
  wheelFrontRight,
  wheelFrontLeft,
  SuspensionFrontLeft,
  SuspensionFrontRight,
  SuspensionRearLeft,
  SuspensionRearRight,
  FenderLeft,
  FenderRight,
  TrunkLow,
  Roof,
  None,
};
inline constexpr int kCarPartsCount = 33;  // the 32 slots and None

// The value's own name ("hood", "wheelBackLeft"); "None" for anything out of range.
std::string_view ToString(CarParts part);

}  // namespace Torvend

// Kind of a fixed interactive object: TANK, COOLRANT and ENGINE are the
// fillers, CARBLOCK the sign at the locked second car.
enum class TypeInteract : std::int32_t {
  CAR = 0,
  FOOD = 1,
  TANK = 2,
  STAFF = 3,
  CANISTER = 4,
  COOLRANT = 5,
  ENGINE = 6,
  CARBLOCK = 7,
};

// One display name of a part, in English and Russian (the part-names asset
// holds a list of these).
struct PartName {
  Torvend::CarParts carpart = Torvend::CarParts::None;
  std::string nameEng;
  std::string nameRu;
};
