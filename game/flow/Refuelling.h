#pragma once
// Refuelling from a can, and the fillers' level labels.
//
// A can fits one kind of filler: the oil can the engine's, the petrol can
// the tank, the coolant can the radiator's. With a fitting can in hand at the
// filler seen now, each refuelling step adds one step of that fluid to the
// filler's car (not the current car), clamped to its capacity, and opens
// that cap. The level label reads the translated word, then level/capacity
// with one decimal ("Fuel 72.0/72.0"); building it makes the filler's car
// the current car.
//
// A view of the game controller: it holds no state of its own, and the
// controller answers each of these operations under the same name.

#include <string>
#include <string_view>

#include "game/hooks/GameTypes.h"

namespace Torvend {

class CarStats;
class GameController;

class Refuelling {
 public:
  explicit Refuelling(GameController& game) : game_(game) {}

  // Whether a can of kind `can` (its TypePart) fits a filler of kind `filler`.
  static bool CanFits(TypePart can, ::TypeInteract filler);
  // True while a can is carried, the look-at target shows and a filler is
  // seen; records that filler.
  bool CheckEngine();
  // One refuelling step.
  void RefuelCar();
  // A filler's level text into out (reusing its storage), or as a new text.
  void GetFuel(TypeCar carType, std::string& out);
  void GetOil(TypeCar carType, std::string& out);
  void GetCoolrant(TypeCar carType, std::string& out);
  std::string GetFuel(TypeCar carType);
  std::string GetOil(TypeCar carType);
  std::string GetCoolrant(TypeCar carType);

 private:
  // The label of one fluid of a car: the word's translation, then its level
  // and capacity.
  void Label(TypeCar carType, std::string_view word, float CarStats::*level, float CarStats::*capacity,
             std::string& out);

  GameController& game_;
};

}  // namespace Torvend
