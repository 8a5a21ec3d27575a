// The computer-driven car on real Bullet: it follows a closed route for a
// minute, goes round a box in its way, and stays put when not driving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/Contact.h"
#include "tests/extras/AiCarScene.h"

namespace aicar {
namespace {

// Counts the contacts its object begins.
class Touches : public engine::Component {
 public:
  int count = 0;
  void OnContactEnter(const engine::Contact&) override { ++count; }
};

struct LoopDrive {
  engine::Runtime rt;
  // Two straights of 150 m, 60 m apart, and two half circles.
  std::vector<glm::vec3> loop = StadiumRoute(150.0f, 30.0f, 8.0f);
  AiCarRig car;
  Touches* box = nullptr;

  explicit LoopDrive(bool withBox, std::uint64_t seed = 1) {
    // The wander's noise is seeded from the game's random source.
    engine::Random::Global().Seed(seed);
    LoadScene(rt, [this, withBox](engine::Scene& s) {
      AddGround(s);
      WaypointsPath& route = AddRoute(s, loop);
      car = AddAiCar(s, {.route = &route});
      if (withBox) {
        // In the middle of the lane, 50 m down the first straight.
        engine::SceneObject& b = s.CreateObject("Box");
        b.transform().SetPosition(glm::vec3(0.0f, 0.75f, 50.0f));
        b.AddComponent<engine::BoxCollider>(glm::vec3(1.5f));
        box = &b.AddComponent<Touches>();
      }
    });
  }
};

TEST(AiCarDriving, FollowsItsRouteForAMinuteWithoutLeavingItOrStopping) {
  LoopDrive d(false);
  float worst = 0.0f;
  float slowest = 1e9f;
  for (int frame = 1; frame <= 3000; ++frame) {
    Step(d.rt, 1);
    const glm::vec3 p = d.car.car->transform().position();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << frame;
    worst = std::max(worst, DistanceToLoop(d.loop, p));
    if (frame > 150) slowest = std::min(slowest, d.car.ai->currentSpeed);
    ASSERT_GT(d.car.car->transform().up().y, 0.9f) << "upright, at frame " << frame;
  }
  // The wander takes it up to 3 m to either side of the line, and it cuts
  // the half circles a little.
  EXPECT_LT(worst, 5.0f);
  // From 3 s on it never drops below 20 km/h.
  EXPECT_GT(slowest, 20.0f);
  // Near 36 km/h, the cautious speed for a target 15 m ahead: close to two
  // laps of 490 m in the minute.
  EXPECT_GT(d.car.tracker()->progressDistance, 550.0f);
  EXPECT_GE(d.car.ai->currentGear, 0);
}

TEST(AiCarDriving, SteersRoundABoxInItsWayWithoutTouchingIt) {
  for (std::uint64_t seed : {1u, 7u, 13u}) {
    LoopDrive d(true, seed);
    bool swerved = false;
    bool passed = false;
    for (int frame = 0; frame < 1500 && !passed; ++frame) {
      Step(d.rt, 1);
      swerved = swerved || d.car.driver()->avoidingObstacle;
      const glm::vec3 p = d.car.car->transform().position();
      passed = p.z > 56.0f && std::abs(p.x) < 10.0f;
    }
    EXPECT_TRUE(swerved) << "seed " << seed;
    EXPECT_TRUE(passed) << "seed " << seed;
    EXPECT_EQ(d.box->count, 0) << "seed " << seed;
    // And on along its route afterwards.
    Step(d.rt, 250);
    EXPECT_LT(DistanceToLoop(d.loop, d.car.car->transform().position()), 5.0f) << "seed " << seed;
    EXPECT_GT(d.car.ai->currentSpeed, 20.0f) << "seed " << seed;
  }
}

TEST(AiCarDriving, ACarThatIsNotDrivingHoldsItsBrakesAndGoesNowhere) {
  LoopDrive d(false);
  d.car.ai->isDriving = false;
  Step(d.rt, 150);
  EXPECT_FLOAT_EQ(d.car.ai->BrakeInput, 1.0f);
  EXPECT_FLOAT_EQ(d.car.wheels[2]->brakeTorque, d.car.ai->handbrakeTorque);
  EXPECT_FLOAT_EQ(d.car.wheels[3]->brakeTorque, d.car.ai->handbrakeTorque);
  // The brake with the car standing backs the front wheels (the drive step
  // reverses on a brake below walking pace), against the locked rear ones:
  // it barely stirs, and never gets going.
  EXPECT_LT(glm::length(d.car.body->velocity()), 0.5f);
  EXPECT_LT(d.car.ai->currentSpeed, 2.0f);
  EXPECT_TRUE(d.car.ai->reverseGearOn);
}

}  // namespace
}  // namespace aicar
