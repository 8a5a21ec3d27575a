#pragma once
// What the player-and-car scenarios share: the real Game scene continued
// from a save in which chosen parts of the first car lie loose in the garage
// (as the menu's continue restores it), the pieces of the game they look at,
// and the checks that must hold on every frame of every flow: nothing in the
// world turns NaN, and no part is fitted while its loose item is out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/store/SavedState.h"
#include "engine/ui/Text.h"
#include "game/car/CarItem.h"
#include "game/car/CarManager.h"
#include "game/car/CarPart.h"
#include "game/car/CarPartsWorld.h"
#include "game/car/CarStats.h"
#include "game/flow/GameController.h"
#include "game/hud/GUIController.h"
#include "game/interaction/RaycastManager.h"
#include "game/world/DoorHandle.h"
#include "game/world/HouseBuilding.h"
#include "scenes/game/GameScene.h"
#include "tests/scenario/OnFootPilot.h"
#include "tests/support/GameScene.h"
#include "vehicle/control/PlayerCarControl.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace scenario {

using Torvend::CarItem;
using Torvend::CarManager;
using Torvend::CarPart;
using Torvend::CarParts;
using Torvend::CarPartsWorld;
using Torvend::GameController;
using Torvend::PlayerActive;
using Torvend::TypeCar;

// The saved-state keys the menu's continue goes by.
inline constexpr const char* kLoadSaveKey = "LoadSave";
inline constexpr const char* kHasSaveKey = "HasSave";

inline GameController& Game() { return *GameController::Registered(); }
inline Torvend::RaycastManager& Look() { return *Game()._raycast.get(); }
inline Torvend::GUIController& Gui() { return *Torvend::GUIController::Instance(); }
inline CarManager& Manager(TypeCar car) {
  return *(car == TypeCar::SUV ? Game().carManagerSuv.get() : Game().carManagerMuscle.get());
}
inline Torvend::CarStats& Stats(TypeCar car) {
  return *(car == TypeCar::SUV ? Game().carStatsSUV.get() : Game().carStatsMuscle.get());
}
inline Pandrel::Vexa::Physics::CarController& Car(TypeCar car) {
  return *(car == TypeCar::SUV ? Game().carSuv.get() : Game().carMuscle.get());
}
inline CarPart& Slot(TypeCar car, CarParts id) {
  for (const auto& ref : Manager(car).carParts)
    if (CarPart* p = ref.get(); p && p->partCar == id) return *p;
  throw std::runtime_error("no slot " + std::string(Torvend::ToString(id)));
}
inline const std::vector<engine::Ref<CarItem>>& Items(TypeCar car) {
  CarPartsWorld& w = *Game().carParts.get();
  return car == TypeCar::SUV ? w.carItemsSUV : w.carItemsMuscle;
}
inline CarItem& Item(TypeCar car, CarParts id) {
  for (const auto& ref : Items(car))
    if (CarItem* i = ref.get(); i && !i->IsCan() && i->carPart == id) return *i;
  throw std::runtime_error("no loose " + std::string(Torvend::ToString(id)));
}
inline CarItem& Can(TypeCar car, Torvend::TypePart kind) {
  for (const auto& ref : Items(car))
    if (CarItem* i = ref.get(); i && i->typePart == kind) return *i;
  throw std::runtime_error("no can");
}
inline std::string Label() { return Gui().txtNameTarget ? Gui().txtNameTarget->text() : std::string(); }
inline std::string InteractCaption() { return Gui().txtInteract ? Gui().txtInteract->text() : std::string(); }
inline bool TakeButtonShown() { return Look().rect && Look().rect->sceneObject().activeInHierarchy(); }
inline bool InteractButtonShown() { return Look().rectOpen && Look().rectOpen->sceneObject().activeInHierarchy(); }

// The house's food still out, nearest to a point; none when all is eaten.
inline engine::SceneObject* NearestFood(const Torvend::HouseBuilding& house, const glm::vec3& from) {
  engine::SceneObject* food = nullptr;
  for (const auto& ref : house.initFood)
    if (engine::SceneObject* f = ref.get(); f && f->activeInHierarchy())
      if (!food || glm::distance(f->transform().position(), from) < glm::distance(food->transform().position(), from))
        food = f;
  return food;
}

// Where the walking player's feet are (x, z), for messages.
inline std::string FeetOf(const ViewAim& pilot) {
  const glm::vec3 f = pilot.feet();
  return std::to_string(f.x) + ", " + std::to_string(f.z);
}
// Aims at the target until the look-at ray has shown its button there.
inline void LookUntilShown(ViewAim& pilot, const glm::vec3& target) {
  ASSERT_TRUE(pilot.LookAt(target, 1.0f))
      << "could not aim at " << target.x << ", " << target.y << ", " << target.z << " from " << FeetOf(pilot);
  // At least one cast from here, so what was shown on the way over is not
  // taken for the target.
  pilot.Step(Torvend::RaycastManager::kCastEveryFrames + 1);
  for (int i = 0; i < 60 && !(Look().isShowedObj && Look().isComplete); ++i) pilot.Step(1);
  ASSERT_TRUE(Look().isShowedObj) << "no button at the target, " << glm::distance(pilot.eye(), target)
                                  << " m from the eye at " << FeetOf(pilot);
}

// From beside a house: round it to its front door, clear of its walls; the
// door opened with `interact` (the pilot's tap of the interact key); in
// through it and up to the food nearest the door, looking at it with its
// label shown. `food` is that food, or none when a step failed.
inline void WalkIntoHouseToFood(ViewAim& pilot, const Torvend::HouseBuilding& house,
                                const std::function<void()>& interact, engine::SceneObject*& food) {
  food = nullptr;
  Torvend::DoorHandle* front = nullptr;
  for (const auto& ref : house.initDoor)
    if (Torvend::DoorHandle* d = ref.get(); d && !d->isRefrig) front = d;
  ASSERT_NE(front, nullptr);
  const glm::vec3 centre = house.transform().position();
  const glm::vec3 out = house.transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);  // the door's outward side
  const glm::vec3 doorway = front->offsetObj->position() - front->transform().right() * 0.4f;
  ASSERT_TRUE(pilot.WalkTo(centre + 8.0f * glm::normalize(pilot.feet() - centre), 0.6f)) << FeetOf(pilot);
  {
    const float from = ViewAim::YawOf(pilot.feet() - centre), to = ViewAim::YawOf(out);
    const float turn = engine::DeltaAngle(from, to);
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(turn) / 30.0f)));
    for (int i = 1; i <= steps; ++i) {
      const float yaw = glm::radians(from + turn * static_cast<float>(i) / static_cast<float>(steps));
      ASSERT_TRUE(pilot.WalkTo(centre + 8.0f * glm::vec3(std::sin(yaw), 0.0f, std::cos(yaw)), 0.6f)) << FeetOf(pilot);
    }
  }
  ASSERT_TRUE(pilot.WalkTo({doorway.x + out.x * 1.4f, 0.0f, doorway.z + out.z * 1.4f}, 0.15f)) << FeetOf(pilot);
  LookUntilShown(pilot, front->offsetObj->position());
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(Label(), "Door");
  interact();
  EXPECT_TRUE(front->isOpen);
  pilot.Step(100);
  ASSERT_TRUE(pilot.WalkTo({doorway.x + out.x * 0.6f, 0.0f, doorway.z + out.z * 0.6f}, 0.08f)) << FeetOf(pilot);
  ASSERT_TRUE(pilot.WalkTo({doorway.x - out.x * 1.2f, 0.0f, doorway.z - out.z * 1.2f}, 0.2f)) << FeetOf(pilot);
  engine::SceneObject* nearest = NearestFood(house, pilot.eye());
  ASSERT_NE(nearest, nullptr) << "food in the house";
  ASSERT_TRUE(pilot.WalkTo(nearest->transform().position(), 1.0f)) << FeetOf(pilot);
  LookUntilShown(pilot, nearest->transform().position());
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(Label(), "Food");
  food = nearest;
}

// Has the scene loaded again as the menu's continue does, from a save in
// which every part of both cars is fitted but the first car's `loose` ones.
inline void ContinueWithLooseParts(gametest::GameScene& g, std::initializer_list<CarParts> loose) {
  g.Frame();  // the items are collected at start
  engine::KeyValueStore& store = engine::SavedState::Get();
  for (const TypeCar car : {TypeCar::Muscle, TypeCar::SUV})
    for (const auto& ref : Items(car))
      if (const CarItem* item = ref.get(); item && !item->IsCan()) {
        bool off = false;
        for (CarParts id : loose) off = off || (car == TypeCar::Muscle && id == item->carPart);
        store.SetInt(CarPartsWorld::SaveKey(*item, car), off ? CarPartsWorld::kLoose : CarPartsWorld::kFitted);
      }
  store.SetInt(kHasSaveKey, 1);
  store.SetInt(kLoadSaveKey, 2);
  ASSERT_NE(g.runtime().LoadSceneNow(scenes::game::kSceneName), nullptr);
  g.Frame(30);  // the garage doors roll up, the loose parts settle
}

inline bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The checks of every frame. A part counts as fitted while its slot is
// active and not the green preview; its loose item must then be put away.
inline void CheckWorld() {
  GameController& game = Game();
  ASSERT_TRUE(Finite(game.playerGO->transform().position())) << "the player";
  for (const TypeCar car : {TypeCar::Muscle, TypeCar::SUV}) {
    ASSERT_TRUE(Finite(Car(car).transform().position())) << "a car";
    for (const auto& ref : Items(car)) {
      const CarItem* item = ref.get();
      if (!item) continue;
      ASSERT_TRUE(Finite(item->transform().position())) << item->sceneObject().name();
      if (item->IsCan() || !item->sceneObject().activeSelf()) continue;
      const CarPart* slot = Manager(car).SearchPart(*item);
      if (!slot) continue;
      ASSERT_FALSE(slot->sceneObject().activeSelf() && !slot->isGreen)
          << item->sceneObject().name() << " is out and fitted at once";
    }
  }
  if (game.playerActive == PlayerActive::TAKED) {
    const CarItem* carried = game.carItem.get();
    ASSERT_NE(carried, nullptr) << "carrying nothing";
    ASSERT_TRUE(carried->sceneObject().activeSelf());
  }
}

}  // namespace scenario
