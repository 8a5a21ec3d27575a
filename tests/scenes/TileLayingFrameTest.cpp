// Laying the road ahead is steady play too: the frame in which the driving
// car reaches the road's trigger (the next tile and segment switched on and
// moved ahead, the houses cleared and laid out again with their cans) and
// the frame in which the oldest tile is removed 0.1 s later allocate nothing
// on the heap. Every allocation of this program is counted.
//
// What happens once a game is left out: the start tile's removal with the
// second tile, and each can's first time on the road (its body built).

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "engine/core/Transform.h"
#include "engine/input/Controls.h"
#include "game/flow/GameController.h"
#include "game/world/HouseBuilding.h"
#include "game/world/WorldGenerator.h"
#include "scenes/content/WorldModels.h"
#include "scenes/game/GameScene.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GameScene.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace {

using Torvend::TypeCar;

// Where the road's centre line is across at world x (z), on the segment laid
// under that x.
float RoadCentreZ(const Torvend::WorldGenerator& road, float x) {
  for (std::size_t i = 0; i < road.roadSegments.size() && i < std::size(scenes::game::kRoadSegmentKinds); ++i) {
    const engine::SceneObject* segment = road.roadSegments[i].get();
    if (!segment || !segment->activeSelf()) continue;
    const float local = x - segment->transform().position().x;
    if (local < -scenes::content::kSegmentOffset || local > -scenes::content::kSegmentOffset + scenes::content::kTileLength)
      continue;
    return scenes::content::RoadCentreOffset(scenes::game::kRoadSegmentKinds[i], local);
  }
  return 0.0f;
}

// Allocations from the frame that lays the next tile to two frames after the
// oldest one is removed. The car is carried on first to the road's centre
// line 20 m short of the trigger, keeping its height, heading and speed:
// from there it reaches the trigger on the asphalt, bends or not.
struct Laying {
  std::size_t allocations = 0;
  bool laid = false;
  bool removed = false;
};

Laying LayNextTile(gametest::GameScene& game, Torvend::WorldGenerator& road, Pandrel::Vexa::Physics::CarController& car,
                   bool& accelerating) {
  auto cruise = [&] {
    const bool want = car.SpeedKPH() < 90.0f;
    if (want != accelerating) want ? game.Press(engine::Key::W) : game.Release(engine::Key::W);
    accelerating = want;
  };
  glm::vec3 p = car.transform().position();
  p.x = road.goNext->transform().position().x + 20.0f;
  p.z = RoadCentreZ(road, p.x);
  car.transform().SetPosition(p);
  Laying out;
  const int next = road.countTer;
  for (int frame = 0; frame < 600 && road.countTer == next; ++frame) {
    cruise();
    const std::size_t before = testsupport::AllocationCount();
    game.Frame();
    out.allocations = testsupport::AllocationCount() - before;  // the last frame's: the one that laid it
  }
  out.laid = road.countTer == next + 1;
  const std::size_t before = testsupport::AllocationCount();
  for (int frame = 0; frame < 12 && !out.removed; ++frame) {
    cruise();
    game.Frame();
    out.removed = !road.isStartCor;
  }
  cruise();
  game.Frame(2);
  out.allocations += testsupport::AllocationCount() - before;
  return out;
}

TEST(GameSteadyFrame, LayingATileAndRemovingTheOldestAllocateNothing) {
  gametest::GameScene game;
  auto& gc = *game.Find<Torvend::GameController>();
  gc.initStart = false;  // the cars keep their parts: the engine starts
  game.Frame();
  gc.curType = TypeCar::Muscle;
  gc.GetInCar();
  game.Frame();
  game.PlaceOnRoad(TypeCar::Muscle, 985.0f);
  auto& car = game.Car(TypeCar::Muscle);
  Torvend::WorldGenerator& road = *Torvend::WorldGenerator::Registered();
  bool accelerating = true;
  game.Press(engine::Key::W);
  game.Run(6.0f);
  ASSERT_GT(car.SpeedKPH(), 40.0f) << "the car drives on the keys";

  // On down the road until the start tile has gone and every can has been
  // laid out once.
  std::set<const engine::SceneObject*> cans, cansSeen;
  for (const auto& house : road.houses)
    for (const auto& can : house->canister) cans.insert(can.get());
  for (int tile = 0; tile < 30 && (road.countTer < 4 || cansSeen.size() < cans.size()); ++tile) {
    ASSERT_TRUE(LayNextTile(game, road, car, accelerating).laid);
    for (const engine::SceneObject* can : cans)
      if (can->activeSelf()) cansSeen.insert(can);
  }
  ASSERT_EQ(cansSeen.size(), cans.size()) << "some can never lay in a house";

  for (int tile = 0; tile < 3; ++tile) {
    SCOPED_TRACE("tile " + std::to_string(road.countTer));
    const Laying laying = LayNextTile(game, road, car, accelerating);
    ASSERT_TRUE(laying.laid) << "the car never reached the trigger";
    EXPECT_TRUE(laying.removed) << "the oldest tile stayed";
    EXPECT_EQ(laying.allocations, 0u);
  }
  EXPECT_GT(car.SpeedKPH(), 40.0f) << "the car drove on through it";
  EXPECT_EQ(road.activeTerrains.size(), 2u) << "the one under the car and the one ahead";
}

}  // namespace
