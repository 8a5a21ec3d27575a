// The endless road on the real Game scene: the player continues a game with
// a whole car, gets in and drives toward -x on the keys, fed through the
// action system. Each time the car's body reaches the trigger (200 m short
// of the newest tile) the next tile and segment are laid ahead, with houses
// holding food and, now and then, cans; from the third tile on the oldest
// tile behind goes, so two stay under and ahead of the car.
//
// Between triggers the driving car is carried on along the road at speed
// (the 1000 m between them would take half a minute of frames each).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Clock.h"
#include "tests/scenario/Play.h"

namespace {

using namespace play;

struct TileSeen {
  int houses = 0;
  int foodOn = 0;
  int cansOn = 0;
};

int TilesOn(const Torvend::WorldGenerator& road) {
  int on = 0;
  for (std::size_t i = 1; i < road.terrain.size(); ++i) on += road.terrain[i]->activeSelf() ? 1 : 0;
  return on;
}

TileSeen Houses(const Torvend::WorldGenerator& road) {
  TileSeen seen;
  for (const auto& ref : road.houses) {
    const Torvend::HouseBuilding& h = *ref.get();
    if (!h.isInit) continue;
    ++seen.houses;
    for (const auto& f : h.initFood) seen.foodOn += f->activeSelf() ? 1 : 0;
    for (const auto& c : h.canister) seen.cansOn += c->activeSelf() ? 1 : 0;
    // Beside the road, by the newest tile.
    const glm::vec3 at = h.transform().position();
    const float tileX = road.activeTerrains.back()->transform().position().x;
    EXPECT_GT(at.x, tileX - 1.0f);
    EXPECT_LT(at.x, tileX + 1001.0f);
    EXPECT_GT(std::abs(at.z), 10.0f) << "a house stands off the road";
  }
  return seen;
}

TEST(RoadScenario, DrivingDownTheRoadLaysTheNextTileAtTheTriggerAndRemovesTheOldestBehind) {
  gametest::GameScene g;
  g.Frame();
  ContinueWithWholeCars(g);
  Torvend::WorldGenerator& road = Road();
  // The first tile is laid at start: the trigger waits 200 m short of it.
  ASSERT_EQ(road.countTer, 2);
  TileSeen first = Houses(road);
  EXPECT_GE(first.houses, 1);
  EXPECT_GT(first.foodOn, 0);

  GetIntoTheMuscleCar(g);
  CarController& car = g.Car(TypeCar::Muscle);
  ASSERT_TRUE(Game(g).CurStats()->isStart) << "the whole car starts";
  // Onto the road, pointing down it, and away on full throttle.
  g.PlaceOnRoad(TypeCar::Muscle, 580.0f);
  g.Run(0.5f);  // settle on the springs
  g.Press(engine::Key::W);
  g.Run(8.0f);
  ASSERT_GT(car.SpeedKPH(), 40.0f) << "the car drives on the keys";

  int cans = first.cansOn;
  for (int k = 2; k <= 5; ++k) {
    SCOPED_TRACE("tile " + std::to_string(k));
    const float trigger = 200.0f - 1000.0f * static_cast<float>(k - 1);
    ASSERT_FLOAT_EQ(road.goNext->transform().position().x, trigger);
    MoveCarTo(car, trigger + 60.0f);
    // Drive up to it: nothing new until the car's body enters it.
    float laidAt = NAN;
    for (int frame = 0; frame < 600 && std::isnan(laidAt); ++frame) {
      const float before = car.transform().position().x;
      g.Frame();
      if (road.countTer == k + 1) laidAt = before;
    }
    ASSERT_FALSE(std::isnan(laidAt)) << "the car never reached the trigger";
    // The body's nose meets the 4 m deep volume a little before its centre.
    EXPECT_LT(laidAt, trigger + 6.0f);
    EXPECT_GT(laidAt, trigger - 3.0f);
    const engine::SceneObject& tile = *road.activeTerrains.back().get();
    EXPECT_TRUE(tile.activeSelf());
    EXPECT_FLOAT_EQ(tile.transform().position().x, -1000.0f * static_cast<float>(k));
    EXPECT_NEAR(road.activeRoads.back()->transform().position().x, 117.3f - 1000.0f * static_cast<float>(k - 1), 1e-2f);
    EXPECT_FLOAT_EQ(road.goNext->transform().position().x, 200.0f - 1000.0f * static_cast<float>(k));
    const TileSeen seen = Houses(road);
    EXPECT_GE(seen.houses, 1);
    EXPECT_LE(seen.houses, 2);
    EXPECT_GT(seen.foodOn, 0) << "every house laid out holds its food";
    cans += seen.cansOn;

    g.Run(0.3f);
    if (k == 2) {
      EXPECT_FALSE(g.Object(scenes::game::kStartTileName).activeSelf()) << "the start tile goes with the second tile";
      EXPECT_FALSE(g.Object("CarAI").activeInHierarchy());
      EXPECT_EQ(TilesOn(road), 2);
    } else {
      EXPECT_EQ(TilesOn(road), 2) << "the one under the car and the one ahead";
      EXPECT_FLOAT_EQ(road.activeTerrains.front()->transform().position().x, -1000.0f * static_cast<float>(k - 1));
    }
    // The car is still on a tile that is laid, driving on.
    EXPECT_GT(car.SpeedKPH(), 30.0f);
    EXPECT_TRUE(car.Wheels()[0]->Grounded());
  }
  EXPECT_GT(cans, 0) << "some house along the way had a can";
  // The rear barrier follows, half a tile behind the tile the car is on.
  EXPECT_FLOAT_EQ(road.goBack->transform().position().x, 1500.0f - 1000.0f * 5.0f);
  g.Release(engine::Key::W);
}

}  // namespace
