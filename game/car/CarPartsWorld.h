#pragma once
// The registry of both cars' loose items: collects them at start, finds the
// item for a slot, lays them out for a new game, saves and restores which of
// them are on the cars, and shows or hides the second car's items with its
// lock.
//
// Scene-set: turboParent (the first car's item parent: its children are the
// first car's items) and suvParent (the second car's; hiding it hides all of
// the second car's items). Every child of a parent carries a CarItem, and no
// two children of one parent share a name: an item's name followed by
// "muscle" or "suv" is its save key. Validate() refuses a scene that breaks
// either rule; call it when the scene is built.
//
// Saved per item: -1 loose (its object active, also while carried), 2 on the
// car. Restoring shows a loose item where the scene put it and hides its
// slot; cans have no slot, so only their object is shown or hidden.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/car/CarItem.h"
#include "game/hooks/GameTypes.h"

namespace Torvend {

class CarPart;

class CarPartsWorld : public engine::Component {
 public:
  static constexpr int kLoose = -1;
  static constexpr int kFitted = 2;

  std::vector<engine::Ref<CarItem>> carItemsMuscle;
  std::vector<engine::Ref<CarItem>> carItemsSUV;
  engine::Ref<engine::Transform> turboParent;
  engine::Ref<engine::Transform> suvParent;

  // The first problem with the item parents, naming the item; none when
  // they are usable. Validate() throws std::invalid_argument with that text.
  std::optional<std::string> ValidationError() const;
  void Validate() const;

  // Both lists from the parents' children, in child order (inactive ones
  // too); an entry is empty for a child without a CarItem.
  void Init();
  // One car's items and their parent; any value but SUV names the first car.
  const std::vector<engine::Ref<CarItem>>& ItemsOf(TypeCar car) const;
  engine::Transform* ParentOf(TypeCar car) const;
  // The first item of the part's car whose carPart is the slot's id; none
  // when there is none.
  CarItem* GetItm(const CarPart& part) const;
  // The saved key of an item of a car: its object's name and "muscle" or "suv".
  static std::string SaveKey(const CarItem& item, TypeCar car);
  // Restores from the saved state which items are on the cars.
  void InitParts();
  // A new game: every item loose at its scene position, both cars stripped
  // of every part that has one.
  void InitPartsStart();
  void SaveParts() const;
  // The second car's items shown (unlocked) or hidden.
  void SetReward(bool isSet);
};

}  // namespace Torvend
