// Both authored cars on the real Game scene's road, on real Bullet: the
// muscle car's sprint to 100 km/h, stopping from 100 km/h, pulling away on
// half throttle, and holding full lock at every speed each car reaches
// without rolling over. The controller's inputs are set directly, as the
// driver input bridge would set them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "scenes/game/GameScene.h"
#include "scenes/prefabs/WorldPrefabs.h"
#include "tests/support/GameScene.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

using Pandrel::Vexa::Physics::CarController;
using Torvend::TypeCar;

namespace {

const char* Name(TypeCar t) { return t == TypeCar::SUV ? "SUV" : "Muscle"; }
std::string CarName(const ::testing::TestParamInfo<TypeCar>& p) { return Name(p.param); }

// The start tile's road runs from x = 1000 down to 0, the next two tiles' on
// to -2000: a start near the far end gives nearly three kilometres of asphalt.
constexpr float kStartX = 985.0f;
// The ground is flat this far either side of the road's centre line.
constexpr float kFlat = 40.0f;
// Where the asphalt ends with the next tile laid, and where a flat-out run
// stops so that a spin at top speed still has ground under it.
constexpr float kRoadEndX = -1990.0f;
constexpr float kTopSpeedRunEndX = -1300.0f;

struct Drive {
  gametest::GameScene game;
  TypeCar type;
  CarController& car;

  explicit Drive(TypeCar t) : type(t), car(game.Car(t)) {
    game.Frame();  // start-up: the game parks both cars, the first tile is laid
    StraightRoadAhead();
    game.Release(type);
    game.PlaceOnRoad(type, kStartX);
    game.Run(1.0f);  // settle on the springs
  }
  // Two straight segments on the first two tiles, and no more laying: the
  // runs are then the same whichever segments the road generator drew.
  void StraightRoadAhead() {
    game.Object(scenes::game::kRoadTriggerName).SetActive(false);
    for (int i = 0; i < scenes::game::kRoadSegmentCount; ++i) game.Object("Road" + std::to_string(i)).SetActive(false);
    int k = 1;
    for (int i = 0; i < scenes::game::kRoadSegmentCount && k <= 2; ++i) {
      if (scenes::game::kRoadSegmentKinds[i] != scenes::content::RoadKind::Straight) continue;
      engine::SceneObject& road = game.Object("Road" + std::to_string(i));
      road.transform().SetPosition(scenes::prefabs::SegmentPosition(k));
      road.SetActive(true);
      engine::SceneObject& tile = game.Object("Tile" + std::to_string(k));
      tile.transform().SetPosition(scenes::prefabs::TilePosition(k));
      tile.SetActive(true);
      ++k;
    }
  }
  float Kph() const { return car.SpeedKPH(); }
  glm::vec3 Position() const { return car.transform().position(); }
  // Degrees the body leans over: 0 upright, 90 on its side.
  float Lean() const {
    const glm::vec3 up = car.transform().up();
    return std::acos(std::clamp(up.y, -1.0f, 1.0f)) * 57.29578f;
  }
  // Full throttle until the speed or the time is reached; the seconds taken.
  float Accelerate(float kph, float maxSeconds, float throttle = 1.0f) {
    car.SetThrottleInput(throttle);
    float t = 0.0f;
    while (Kph() < kph && t < maxSeconds) {
      game.Frame();
      t += gametest::GameScene::kFrameTime;
    }
    return t;
  }
};

TEST(AuthoredCars, TheMuscleCarReaches100FromStandstillInUnder12Seconds) {
  Drive d(TypeCar::Muscle);
  ASSERT_LT(d.Kph(), 0.5f);
  const float seconds = d.Accelerate(100.0f, 30.0f);
  RecordProperty("seconds_0_to_100", std::to_string(seconds));
  EXPECT_GE(d.Kph(), 100.0f);
  EXPECT_LT(seconds, 12.0f);
  // Straight down the road, still on it.
  EXPECT_NEAR(d.Position().z, 0.0f, 1.5f);
  EXPECT_LT(d.Lean(), 5.0f);
}

class StopsFrom100 : public ::testing::TestWithParam<TypeCar> {};

TEST_P(StopsFrom100, InUnder45Metres) {
  Drive d(GetParam());
  ASSERT_GE(d.Accelerate(100.0f, 40.0f), 0.0f);
  ASSERT_GE(d.Kph(), 100.0f) << Name(GetParam()) << " never reached 100 km/h";
  d.car.SetThrottleInput(0.0f);
  d.car.SetBrakeInput(1.0f);
  const glm::vec3 from = d.Position();
  int frames = 0;
  while (d.car.Speed() > 0.05f && frames < 600) {
    d.game.Frame();
    ++frames;
  }
  const float metres = glm::distance(d.Position(), from);
  RecordProperty("stopping_distance_m", std::to_string(metres));
  EXPECT_LT(d.car.Speed(), 0.05f);
  EXPECT_LT(metres, 45.0f) << Name(GetParam());
  EXPECT_NEAR(d.Position().z, 0.0f, 1.5f) << "it should stop in a straight line";
}

INSTANTIATE_TEST_SUITE_P(BothCars, StopsFrom100, ::testing::Values(TypeCar::Muscle, TypeCar::SUV),
                         CarName);

class PullsAway : public ::testing::TestWithParam<TypeCar> {};

TEST_P(PullsAway, OnHalfThrottle) {
  Drive d(GetParam());
  d.car.SetThrottleInput(0.5f);
  d.game.Run(4.0f);
  RecordProperty("kph_after_4s_half_throttle", std::to_string(d.Kph()));
  // The clutch bites once the engine passes its peak-torque speed: at half
  // throttle that speed must be within reach, and the car rolls away.
  EXPECT_GT(d.Kph(), 15.0f) << Name(GetParam());
  EXPECT_GE(d.car.Transmission().Gear(), 1);
  EXPECT_LT(d.car.ClutchInput(), 1.0f) << "the clutch should have bitten";
}

INSTANTIATE_TEST_SUITE_P(BothCars, PullsAway, ::testing::Values(TypeCar::Muscle, TypeCar::SUV),
                         CarName);

struct LockCase {
  TypeCar type;
  float kph;       // speed when the lock goes on; 0: the highest the car reaches
  float steer;     // -1 full left, 1 full right
  float throttle;  // held through the turn
};

std::string LockName(const ::testing::TestParamInfo<LockCase>& info) {
  const LockCase& c = info.param;
  return std::string(Name(c.type)) + "_" + (c.kph > 0 ? std::to_string(static_cast<int>(c.kph)) : "top") + "kph_" +
         (c.steer < 0 ? "left" : "right") + (c.throttle > 0 ? "_onPower" : "_coasting");
}

class FullLock : public ::testing::TestWithParam<LockCase> {};

TEST_P(FullLock, DoesNotRollTheCarOver) {
  const LockCase c = GetParam();
  Drive d(c.type);
  float reached = 0.0f;
  if (c.kph > 0.0f) {
    d.Accelerate(c.kph, 60.0f);
    ASSERT_GE(d.Kph(), c.kph) << Name(c.type) << " never reached " << c.kph << " km/h";
  } else {
    // Flat out until the speed stops climbing (or the road runs out).
    d.car.SetThrottleInput(1.0f);
    float last = 0.0f;
    for (int second = 0; second < 90 && d.Position().x > kTopSpeedRunEndX; ++second) {
      d.game.Run(1.0f);
      if (d.Kph() - last < 0.5f) break;
      last = d.Kph();
    }
  }
  reached = d.Kph();
  RecordProperty("kph_at_lock", std::to_string(reached));
  d.car.SetThrottleInput(c.throttle);
  d.car.SetSteerInput(c.steer);
  // Four seconds of full lock, watched while the car is on the flat ground
  // along the road (a car spinning at top speed may slide off it, onto the
  // valley's sides, which is no rollover).
  float worstLean = 0.0f;
  int liftedFrames = 0, worstLifted = 0;
  for (int i = 0; i < 240 && std::abs(d.Position().z) < kFlat && d.Position().x > kRoadEndX; ++i) {
    d.game.Frame();
    worstLean = std::max(worstLean, d.Lean());
    // Both wheels of one side in the air while the other side bears the car:
    // the car is tipping over.
    const auto& w = d.car.Wheels();
    const bool leftUp = !w[0]->Grounded() && !w[2]->Grounded();
    const bool rightUp = !w[1]->Grounded() && !w[3]->Grounded();
    liftedFrames = leftUp != rightUp ? liftedFrames + 1 : 0;
    worstLifted = std::max(worstLifted, liftedFrames);
  }
  RecordProperty("worst_lean_degrees", std::to_string(worstLean));
  RecordProperty("longest_side_lift_frames", std::to_string(worstLifted));
  // The game rights a car leaning past 60 degrees; the car must never get near.
  EXPECT_LT(worstLean, 30.0f) << Name(c.type) << " at " << reached << " km/h";
  // A wheel may skip for a moment; a whole side in the air for a quarter of
  // a second is the car going over.
  EXPECT_LT(worstLifted, 15) << Name(c.type) << " at " << reached << " km/h";
}

INSTANTIATE_TEST_SUITE_P(
    BothCars, FullLock,
    ::testing::Values(LockCase{TypeCar::Muscle, 30.0f, 1.0f, 0.0f}, LockCase{TypeCar::Muscle, 60.0f, -1.0f, 0.0f},
                      LockCase{TypeCar::Muscle, 100.0f, 1.0f, 0.0f}, LockCase{TypeCar::Muscle, 140.0f, -1.0f, 1.0f},
                      LockCase{TypeCar::Muscle, 0.0f, 1.0f, 0.0f}, LockCase{TypeCar::Muscle, 0.0f, -1.0f, 1.0f},
                      LockCase{TypeCar::SUV, 30.0f, -1.0f, 0.0f}, LockCase{TypeCar::SUV, 60.0f, 1.0f, 0.0f},
                      LockCase{TypeCar::SUV, 100.0f, -1.0f, 0.0f}, LockCase{TypeCar::SUV, 130.0f, 1.0f, 1.0f},
                      LockCase{TypeCar::SUV, 0.0f, -1.0f, 0.0f}, LockCase{TypeCar::SUV, 0.0f, 1.0f, 1.0f}),
    LockName);

}  // namespace
