// A first game at a first-timer's pace, on the real Game scene, on foot and
// through the keys and the mouse: a new game; a quarter of an hour about the
// garage and the cars, as a new player spends finding and fitting the parts;
// then the walk down the road (slower than the drive) to the first house, in
// through its door and a meal of its food. Health must not have fallen on
// the way, food must be left to spare at the door, and thirst, which
// nothing in the game refills, must not run out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Transform.h"
#include "game/flow/PlayerVitals.h"
#include "game/interaction/InteractItem.h"
#include "game/world/HouseBuilding.h"
#include "game/world/WorldGenerator.h"
#include "tests/scenario/InteractionScenario.h"

namespace scenario {
namespace {

// The minutes a new player spends at the garage before setting off.
constexpr float kMinutesAtTheGarage = 15.0f;
// About the yard: along the cars' far side, to the garage's mouth and up its
// middle walkway, and back (world x, z).
constexpr glm::vec3 kYard[] = {{606.0f, 0.0f, 5.5f},  {606.0f, 0.0f, 16.0f}, {600.4f, 0.0f, 16.3f},
                               {600.4f, 0.0f, 22.0f}, {600.4f, 0.0f, 16.3f}, {606.0f, 0.0f, 11.5f}};

TEST(FirstGamePacing, AFirstTimerWhoSpendsAQuarterOfAnHourAtTheGarageWalksToTheFirstHousesFoodBeforeHealthFalls) {
  gametest::GameScene g;
  g.Frame();
  OnFootPilot pilot(g);
  GameController& game = Game();
  Torvend::PlayerVitals& v = *game.vitals.get();
  ASSERT_EQ(game.playerActive, PlayerActive::WALK);
  ASSERT_NEAR(v.Food(), v.maxFood, 0.01f) << "a new game starts fed";
  const float fullHealth = v.health;
  float seconds = 0.0f, healthFellAt = -1.0f;
  pilot.afterEachFrame = [&] {
    seconds += gametest::GameScene::kFrameTime;
    if (healthFellAt < 0.0f && v.health < fullHealth) healthFellAt = seconds;
  };

  // The quarter of an hour at the garage: walking about and standing still
  // a while at each place, as one does finding and fitting things.
  for (int i = 0; seconds < kMinutesAtTheGarage * 60.0f; ++i) {
    ASSERT_TRUE(pilot.WalkTo(kYard[i % std::size(kYard)], 0.5f)) << "at " << FeetOf(pilot);
    pilot.Step(60 * 20);
  }
  EXPECT_LT(healthFellAt, 0.0f) << "health fell at the garage, " << healthFellAt / 60.0f << " minutes in";

  // The first house down the road (toward -x) from the garage.
  const Torvend::WorldGenerator& road = *Torvend::WorldGenerator::Registered();
  const Torvend::HouseBuilding* house = nullptr;
  for (const auto& ref : road.houses)
    if (const Torvend::HouseBuilding* h = ref.get(); h && h->isInit && h->sceneObject().activeInHierarchy())
      if (!house || h->transform().position().x > house->transform().position().x) house = h;
  ASSERT_NE(house, nullptr) << "a house is laid out at the start";
  const glm::vec3 at = house->transform().position();
  const float metres = glm::distance(glm::vec2(at.x, at.z), glm::vec2(pilot.feet().x, pilot.feet().z));
  // Onto the road's edge by its side of the road, along it, and off to the house.
  const float side = at.z > 0.0f ? 3.5f : -3.5f;
  ASSERT_TRUE(pilot.WalkPath({{606.0f, 0.0f, 3.5f}, {606.0f, 0.0f, side}})) << FeetOf(pilot);
  for (float x = 606.0f - 50.0f; x > at.x + 20.0f; x -= 50.0f)
    ASSERT_TRUE(pilot.WalkTo({x, 0.0f, side}, 1.0f))
        << "stopped at " << FeetOf(pilot) << ", " << seconds / 60.0f << " minutes in, health " << v.health;
  ASSERT_TRUE(pilot.WalkTo({at.x + 20.0f, 0.0f, side}, 1.0f)) << FeetOf(pilot);

  engine::SceneObject* food = nullptr;
  WalkIntoHouseToFood(pilot, *house, [&pilot] { pilot.Tap(Act::Interact); }, food);
  if (HasFatalFailure()) return;
  const float minutes = seconds / 60.0f;
  const float foodLeft = v.Food();
  EXPECT_LT(healthFellAt, 0.0f) << "health fell on the way, " << healthFellAt / 60.0f << " minutes in";
  EXPECT_FLOAT_EQ(v.health, fullHealth);
  EXPECT_GT(foodLeft, 0.25f * v.maxFood) << "food to spare at the first house";
  EXPECT_GT(v.thirst, 0.0f) << "thirst never runs out";

  // And a meal.
  const float restore = food->GetComponent<Torvend::InteractItem>()->hpRestore;
  pilot.Tap(Act::Interact);
  EXPECT_FALSE(food->activeSelf()) << "eaten";
  EXPECT_GE(v.Food(), std::min(foodLeft + restore * 2.0f / 3.0f - 0.5f, v.maxFood));

  RecordProperty("minutes_to_the_first_house", std::to_string(minutes));
  RecordProperty("food_left_there", std::to_string(foodLeft));
  std::printf("[ measure  ] the first house %.0f m from the garage, its food reached %.1f minutes in with food %.1f of %.0f\n",
              metres, minutes, foodLeft, v.maxFood);
}

}  // namespace
}  // namespace scenario
