/*
 * Forwards the controller's refuelling calls to short-lived Refuelling views, which read and write
 * the controller's own fields. CheckEngine records the item in view in itm, and RefuelCar works
 * from that record, so CheckEngine has to run first. The label functions share Label, which takes
 * pointers to members to pick the level and capacity it prints.
 */
#include "game/flow/Refuelling.h"

#include <array>
#include <span>

#include "engine/core/Format.h"
#include "game/car/CarItem.h"
#include "game/car/CarStats.h"
#include "game/flow/GameController.h"
#include "game/hooks/TextHook.h"
#include "game/interaction/InteractItem.h"
#include "game/interaction/RaycastManager.h"

namespace Torvend {

// --- the controller's names -------------------------------------------------------------

bool GameController::CanFits(TypePart can, ::TypeInteract filler) { return Refuelling::CanFits(can, filler); }
// Each call builds a temporary view that holds just a reference, so whatever must last between
// calls has to be kept in the controller.
bool GameController::CheckEngine() { return Refuelling(*this).CheckEngine(); }
void GameController::RefuelCar() { Refuelling(*this).RefuelCar(); }
void GameController::GetFuel(TypeCar carType, std::string& out) { Refuelling(*this).GetFuel(carType, out); }
void GameController::GetOil(TypeCar carType, std::string& out) { Refuelling(*this).GetOil(carType, out); }
void GameController::GetCoolrant(TypeCar carType, std::string& out) { Refuelling(*this).GetCoolrant(carType, out); }
std::string GameController::GetFuel(TypeCar carType) { return Refuelling(*this).GetFuel(carType); }
std::string GameController::GetOil(TypeCar carType) { return Refuelling(*this).GetOil(carType); }
std::string GameController::GetCoolrant(TypeCar carType) { return Refuelling(*this).GetCoolrant(carType); }

// --- refuelling -------------------------------------------------------------------------------

bool Refuelling::CanFits(TypePart can, ::TypeInteract filler) {
  // Kinds that fit no filler break out to the final false. Without a default, the compiler can
  // warn when a TypePart is added and not handled here.
  switch (can) {
    case TypePart::ENGINE: return filler == ::TypeInteract::ENGINE;
    case TypePart::COOLRANT: return filler == ::TypeInteract::COOLRANT;
    case TypePart::CANISTER: return filler == ::TypeInteract::TANK;
    case TypePart::NONE:
    case TypePart::SEAT:
    case TypePart::WHEEL: break;
  }
  return false;
}

bool Refuelling::CheckEngine() {
  if (game_.Held()) return false;
  const RaycastManager* look = game_._raycast.get();
  if (!look || !look->isShowedObj || game_.playerActive != PlayerActive::TAKED) return false;
  // Recorded before the filler test, so an item that is no filler also replaces the old record.
  // The early returns above leave the old record in place.
  game_.itm = look->interactItem;
  const InteractItem* filler = game_.itm.get();
  return filler && filler->IsFiller();
}

// The order of the tests matters: carItem is dereferenced only after the player is found to be
// TAKED and isCanister() has held.
void Refuelling::RefuelCar() {
  if (game_.Held()) return;
  const RaycastManager* look = game_._raycast.get();
  const InteractItem* filler = game_.itm.get();
  if (!look || !look->isShowedObj || !filler) return;
  // A can of the filler's kind in hand, at the filler seen now: the filler
  // recorded for an earlier can (or before the can was put down) refuels
  // nothing.
  if (game_.playerActive != PlayerActive::TAKED || !game_.isCanister() ||
      !CanFits(game_.carItem->typePart, filler->typeInt) || look->interactItem.get() != filler)
    return;
  CarStats* stats = game_.StatsOf(filler->typeCar);
  if (!stats) return;
  // CanFits has let through just ENGINE, COOLRANT and TANK, so the kinds grouped at the end are
  // listed for completeness and pour nothing.
  switch (filler->typeInt) {
    case ::TypeInteract::ENGINE: stats->RefuelOil(); break;
    case ::TypeInteract::COOLRANT: stats->RefuelCoolant(); break;
    case ::TypeInteract::TANK: stats->RefuelTank(); break;
    case ::TypeInteract::CAR:
    case ::TypeInteract::FOOD:
    case ::TypeInteract::STAFF:
    case ::TypeInteract::CANISTER:
    case ::TypeInteract::CARBLOCK: break;
  }
}

// --- the level labels ----------------------------------------------------------------------

void Refuelling::Label(TypeCar carType, std::string_view word, float CarStats::*level, float CarStats::*capacity,
                       std::string& out) {
  // The current car changes even when no stats are found for it; the label then reads 0.0/0.0.
  game_.curType = carType;
  const CarStats* stats = game_.StatsOf(carType);
  // The word, then " {0}/{1}" with both numbers as "0.0".
  std::array<char, 32> number{};
  out.assign(Translate(word));
  out += ' ';
  // The level's text is appended to out before the buffer is used again for the capacity. A level
  // of 3.5 and a capacity of 4 give "3.5/4.0" after the word.
  out += engine::FormatFixedInto(std::span<char>(number), stats ? stats->*level : 0.0f, 1);
  out += '/';
  out += engine::FormatFixedInto(std::span<char>(number), stats ? stats->*capacity : 0.0f, 1);
}

void Refuelling::GetFuel(TypeCar carType, std::string& out) {
  // Level comes before capacity: both pointers have the same type, so swapping them would still
  // compile and print the label reversed.
  Label(carType, "Fuel", &CarStats::fuelTank, &CarStats::fuelTankCapacity, out);
}

void Refuelling::GetOil(TypeCar carType, std::string& out) {
  Label(carType, "Oil", &CarStats::oilTank, &CarStats::oilCapacity, out);
}

void Refuelling::GetCoolrant(TypeCar carType, std::string& out) {
  Label(carType, "Coolant", &CarStats::coolrantTank, &CarStats::coolrantCapacity, out);
}

// Starts from a new string on each call; a caller that refreshes a label often can keep one string
// and use the other overload.
std::string Refuelling::GetFuel(TypeCar carType) {
  std::string out;
  GetFuel(carType, out);
  return out;
}

std::string Refuelling::GetOil(TypeCar carType) {
  std::string out;
  GetOil(carType, out);
  return out;
}

std::string Refuelling::GetCoolrant(TypeCar carType) {
  std::string out;
  GetCoolrant(carType, out);
  return out;
}

}  // namespace Torvend
