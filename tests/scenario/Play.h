#pragma once
// What the survival scenarios do with the real Game scene beyond the shared
// fixture: find the game's pieces, continue a game whose cars are whole (as
// the menu's continue does, from a save that has every part on the cars),
// sit in a car and drive it with the keys, and move a driving car along the
// road without stopping it.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/SavedState.h"
#include "game/car/CarItem.h"
#include "game/car/CarPartsWorld.h"
#include "game/car/CarStats.h"
#include "game/flow/GameController.h"
#include "game/flow/PlayerVitals.h"
#include "game/flow/SaveLoad.h"
#include "game/hud/GUIController.h"
#include "game/world/HouseBuilding.h"
#include "game/world/WorldGenerator.h"
#include "scenes/game/GameScene.h"
#include "tests/support/GameScene.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace play {

using Pandrel::Vexa::Physics::CarController;
using Torvend::CanvasType;
using Torvend::GameController;
using Torvend::GameState;
using Torvend::GUIController;
using Torvend::PlayerActive;
using Torvend::TypeCar;

inline GameController& Game(const gametest::GameScene& g) {
  return *g.Object(scenes::game::kGameControllerName).GetComponent<GameController>();
}
inline GUIController& Gui() {
  GUIController* gui = GUIController::Instance();
  if (!gui) throw std::runtime_error("the Game scene has no display registered");
  return *gui;
}
inline Torvend::PlayerVitals& Vitals(const gametest::GameScene& g) { return *Game(g).vitals.get(); }
inline Torvend::WorldGenerator& Road() { return *Torvend::WorldGenerator::Registered(); }

// Stores a save with every loose part of both cars on its car and has the
// scene loaded again with "LoadSave" 2, as the menu's continue does.
inline void ContinueWithWholeCars(gametest::GameScene& g) {
  GameController& game = Game(g);
  engine::KeyValueStore& store = engine::SavedState::Get();
  Torvend::CarPartsWorld& items = *game.carParts.get();
  for (const TypeCar car : {TypeCar::Muscle, TypeCar::SUV})
    for (const auto& ref : car == TypeCar::SUV ? items.carItemsSUV : items.carItemsMuscle)
      if (const Torvend::CarItem* item = ref.get(); item && !item->IsCan())
        store.SetInt(Torvend::CarPartsWorld::SaveKey(*item, car), Torvend::CarPartsWorld::kFitted);
  store.SetInt(Torvend::SaveKeys::kHasSave, 1);
  store.SetInt(Torvend::SaveKeys::kLoadSave, 2);
  ASSERT_NE(g.runtime().LoadSceneNow(scenes::game::kSceneName), nullptr);
  g.Frame();
}

// Sits the player in the first car, as the adjust key at its seat does, and
// lets go of the handbrake; the engine starts when the car is whole.
inline void GetIntoTheMuscleCar(gametest::GameScene& g) {
  GameController& game = Game(g);
  game.curType = TypeCar::Muscle;
  game.GetInCar();
  g.Frame();
  ASSERT_EQ(game.playerActive, PlayerActive::DRIVE);
}

// Moves a car along x, keeping its height above the road, its heading and
// its speed: a driving car taken further down the road.
inline void MoveCarTo(CarController& car, float x) {
  glm::vec3 p = car.transform().position();
  p.x = x;
  car.transform().SetPosition(p);
}

}  // namespace play
