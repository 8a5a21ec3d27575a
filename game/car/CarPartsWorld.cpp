/*
 * Keeps the loose items of both cars in step with the slots they fit and with the saved game. Init
 * gathers the items from the two parents and has to come first, because the other item methods
 * work on those lists. InitParts restores each item from its saved value, InitPartsStart lays
 * everything out loose, and SaveParts writes the state back under the same keys.
 */
#include "game/car/CarPartsWorld.h"

#include <set>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/store/SavedState.h"
#include "engine/store/SavedValue.h"
#include "game/car/CarItem.h"
#include "game/car/CarPart.h"
#include "game/hooks/ControllerHook.h"

namespace Torvend {

namespace {

const char* CarSuffix(TypeCar car) { return car == TypeCar::SUV ? "suv" : "muscle"; }

// A child without a CarItem still takes a place in the list, as an empty reference, so users of
// the lists test each entry. Clearing first lets Init run again without duplicates.
void Collect(const engine::Ref<engine::Transform>& parent, std::vector<engine::Ref<CarItem>>& out) {
  out.clear();
  const engine::Transform* p = parent.get();
  if (!p) return;
  out.reserve(p->children().size());
  for (const engine::Transform* child : p->children()) out.emplace_back(child->sceneObject().GetComponent<CarItem>());
}

// The layout and the restore show or hide a part's slot; a can has none (its
// carPart would name some other slot).
void SetSlot(CarItem& item, TypeCar car, bool fitted) {
  if (item.IsCan()) return;
  ControllerHook* game = ControllerHook::Instance();
  if (!game) return;
  if (car == TypeCar::SUV)
    game->SetStartSuv(item, fitted);
  else
    game->SetStart(item, fitted);
}

}  // namespace

// Returns the first problem found, or nothing when both parents are in order. An unset parent is
// accepted and counts as a car without items.
std::optional<std::string> CarPartsWorld::ValidationError() const {
  const std::pair<const engine::Ref<engine::Transform>*, TypeCar> parents[] = {{&turboParent, TypeCar::Muscle},
                                                                               {&suvParent, TypeCar::SUV}};
  for (const auto& [ref, car] : parents) {
    const engine::Transform* p = ref->get();
    if (!p) continue;
    // A fresh set for each car: the same name may appear under both, since the key adds the car's
    // suffix.
    std::set<std::string> names;
    for (const engine::Transform* child : p->children()) {
      const engine::SceneObject& o = child->sceneObject();
      const std::string where =
          "CarPartsWorld on '" + name() + "': item '" + o.name() + "' under '" + p->sceneObject().name() + "'";
      const CarItem* item = o.GetComponent<CarItem>();
      if (!item) return where + " has no CarItem";
      if (item->carType != car) return where + " names the other car";
      if (!names.insert(o.name()).second)
        return where + " shares its name with another item of the car; the name is its save key";
      if (item->IsCan() && item->carPart != CarParts::None)
        return where + " is a can with the slot id " + std::string(ToString(item->carPart)) +
               "; cans have no slot (None)";
      if (!item->IsCan() && item->carPart == CarParts::None) return where + " is a part without a slot id";
    }
  }
  return std::nullopt;
}

void CarPartsWorld::Validate() const {
  if (std::optional<std::string> error = ValidationError()) throw std::invalid_argument(*error);
}

void CarPartsWorld::Init() {
  Collect(turboParent, carItemsMuscle);
  Collect(suvParent, carItemsSUV);
}

const std::vector<engine::Ref<CarItem>>& CarPartsWorld::ItemsOf(TypeCar car) const {
  return car == TypeCar::SUV ? carItemsSUV : carItemsMuscle;
}

engine::Transform* CarPartsWorld::ParentOf(TypeCar car) const {
  return car == TypeCar::SUV ? suvParent.get() : turboParent.get();
}

// Searches the list of the car in part.typeCar, which CarPart::Init sets; before that it holds the
// default, Muscle.
CarItem* CarPartsWorld::GetItm(const CarPart& part) const {
  for (const engine::Ref<CarItem>& ref : ItemsOf(part.typeCar))
    if (CarItem* item = ref.get(); item && item->carPart == part.partCar) return item;
  return nullptr;
}

// An item named Door gives Doormuscle or Doorsuv. Renaming an item or changing a suffix orphans
// values already saved.
std::string CarPartsWorld::SaveKey(const CarItem& item, TypeCar car) {
  return item.sceneObject().name() + CarSuffix(car);
}

void CarPartsWorld::InitParts() {
  engine::KeyValueStore& store = engine::SavedState::Get();
  for (const TypeCar car : {TypeCar::Muscle, TypeCar::SUV})
    for (const engine::Ref<CarItem>& ref : ItemsOf(car)) {
      CarItem* item = ref.get();
      if (!item) continue;
      // An item with no saved value counts as loose, so one added to the scene later appears even
      // in an older save.
      const int v = engine::SavedValue::Int(store, SaveKey(*item, car)).value_or(kLoose);
      // The item and its slot get opposite states from one value, so a part never shows both on
      // the ground and on the car.
      item->sceneObject().SetActive(v <= 0);
      SetSlot(*item, car, v > 0);
    }
}

void CarPartsWorld::InitPartsStart() {
  for (const TypeCar car : {TypeCar::Muscle, TypeCar::SUV})
    for (const engine::Ref<CarItem>& ref : ItemsOf(car)) {
      CarItem* item = ref.get();
      if (!item) continue;
      item->sceneObject().SetActive(true);
      SetSlot(*item, car, false);
    }
}

// Reads the item's own active flag, not the slot's. A hidden can is therefore stored as kFitted
// too, and InitParts hides it again without touching a slot.
void CarPartsWorld::SaveParts() const {
  engine::KeyValueStore& store = engine::SavedState::Get();
  for (const TypeCar car : {TypeCar::Muscle, TypeCar::SUV})
    for (const engine::Ref<CarItem>& ref : ItemsOf(car))
      if (const CarItem* item = ref.get())
        store.SetInt(SaveKey(*item, car), item->sceneObject().activeSelf() ? kLoose : kFitted);
}

// Switches the parent, not the items, so their own flags, which SaveParts stores, keep their
// values while the group is hidden.
void CarPartsWorld::SetReward(bool isSet) {
  if (engine::Transform* p = suvParent.get()) p->sceneObject().SetActive(isSet);
}

}  // namespace Torvend
