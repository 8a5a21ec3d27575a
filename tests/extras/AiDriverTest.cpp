// The computer-driven car's driver: what its sensors count as an obstacle
// and what they make of it, the throttle's wander, the cautious speed, the
// pursuit steering, and giving way to another such car.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "tests/extras/AiCarScene.h"

namespace aicar {
namespace {

// A started car at the origin facing +z, its driver off so that the test
// runs the sensors itself; its sensors at x = -0.8, 0 and 0.8, 2.2 m ahead
// of the car's centre and 0.75 m above the ground.
struct SensorScene {
  engine::Runtime rt;
  AiCarRig car;
  SensorScene() {
    engine::Random::Global().Seed(1);
    LoadScene(rt, [this](engine::Scene& s) {
      AddGround(s);
      car = AddAiCar(s, {.driving = false});
    });
    Step(rt, 1);
    car.driver()->SetEnabled(false);
  }
  // A box standing on the ground, centred at (x, z), turned by yaw degrees.
  engine::SceneObject& Box(float x, float z, float width = 1.0f, float yaw = 0.0f) {
    engine::SceneObject& b = rt.activeScene().CreateObject("Obstacle");
    b.transform().SetPositionAndRotation(glm::vec3(x, 0.75f, z),
                                         glm::angleAxis(yaw * engine::kDeg2Rad, glm::vec3(0, 1, 0)));
    b.AddComponent<engine::BoxCollider>(glm::vec3(width, 1.5f, 1.0f));
    return b;
  }
  void Sense() {
    CarAIInputs& d = *car.driver();
    d.ReverseSensors();
    if (!d.reverseGearOn) {
      d.AvoidanceSensors();
      d.BrakeSensors();
    }
  }
};

TEST(AiDriver, SensorsSeeObstaclesAndSteerAwayFromThem) {
  struct Case {
    const char* what;
    float x, z, width, yaw;
    const char* tag;
    bool marked;  // carries CompetitiveDrivingCheck
    bool reverse, braking, avoiding;
    float multiplier;
  } cases[] = {
      // The front face 2.2 + 8 m ahead: the avoidance rays (10 m) reach it.
      {"ahead of the right sensor", 0.8f, 10.9f, 1.0f, 0, "", false, false, false, true, -1.0f},
      {"ahead of the left sensor", -0.8f, 10.9f, 1.0f, 0, "", false, false, false, true, 1.0f},
      // Seen alike by both side rays: they cancel, and the front ray decides.
      {"across both", 0.0f, 10.9f, 3.0f, 10, "", false, false, false, true, -1.0f},
      // Between the side rays: the front ray, by the side the face turns to.
      {"between, face turned left", 0.0f, 10.9f, 1.0f, 30, "", false, false, false, true, -1.0f},
      {"between, face turned right", 0.0f, 10.9f, 1.0f, -30, "", false, false, false, true, 1.0f},
      // Off to the right: only the right ray slanted 20 degrees outward.
      {"off to the right", 3.0f, 8.6f, 1.0f, 0, "", false, false, false, true, -0.5f},
      {"off to the left", -3.0f, 8.6f, 1.0f, 0, "", false, false, false, true, 0.5f},
      // 5 m ahead: brake as well.
      {"near", 0.8f, 7.7f, 1.0f, 0, "", false, false, true, true, -1.0f},
      // Ground and other computer-driven cars are no obstacle.
      {"terrain", 0.8f, 7.7f, 1.0f, 0, "Terrain", false, false, false, false, 0.0f},
      {"another such car", 0.8f, 7.7f, 1.0f, 0, "", true, false, false, false, 0.0f},
      {"beyond reach", 0.8f, 14.0f, 1.0f, 0, "", false, false, false, false, 0.0f},
  };
  for (const Case& c : cases) {
    SensorScene s;
    engine::SceneObject& box = s.Box(c.x, c.z, c.width, c.yaw);
    box.SetTag(c.tag[0] ? c.tag : "Untagged");
    if (c.marked) box.AddComponent<CompetitiveDrivingCheck>();
    s.Sense();
    const CarAIInputs& d = *s.car.driver();
    EXPECT_EQ(d.reverseGearOn, c.reverse) << c.what;
    EXPECT_EQ(d.isBraking, c.braking) << c.what;
    EXPECT_EQ(d.avoidingObstacle, c.avoiding) << c.what;
    EXPECT_FLOAT_EQ(d.avoidObstacleMultiplier, c.multiplier) << c.what;
  }
}

TEST(AiDriver, EachStepJudgesTheRoadAfresh) {
  SensorScene s;
  engine::SceneObject& box = s.Box(0.8f, 10.9f);
  for (int step = 0; step < 5; ++step) s.Sense();
  // Not -5: the share does not pile up while the obstacle stays in view.
  EXPECT_FLOAT_EQ(s.car.driver()->avoidObstacleMultiplier, -1.0f);
  box.transform().SetPosition(glm::vec3(-0.8f, 0.75f, 10.9f));
  s.Sense();
  EXPECT_FLOAT_EQ(s.car.driver()->avoidObstacleMultiplier, 1.0f);
  engine::Destroy(box);
  Step(s.rt, 1);
  s.Sense();
  EXPECT_FALSE(s.car.driver()->avoidingObstacle);
  EXPECT_FLOAT_EQ(s.car.driver()->avoidObstacleMultiplier, 0.0f);
}

TEST(AiDriver, CloseInFrontItBacksAwayAndKeepsWhatTheOtherSensorsLastSaw) {
  SensorScene s;
  s.car.ai->isDriving = true;
  s.car.ai->AIcircuit = nullptr;  // no route: the target stays where it was made
  engine::SceneObject& box = s.Box(0.8f, 10.9f);
  s.car.driver()->SetEnabled(true);
  Step(s.rt, 1);
  EXPECT_TRUE(s.car.driver()->avoidingObstacle);
  EXPECT_FALSE(s.car.driver()->isBraking);
  // 2 m in front of the right sensor: within the 3 m reverse rays.
  box.transform().SetPosition(s.car.right->position() + s.car.front->forward() * 2.5f);
  Step(s.rt, 1);
  const CarAIInputs& d = *s.car.driver();
  EXPECT_TRUE(d.reverseGearOn);
  EXPECT_TRUE(d.avoidingObstacle);  // from the step before
  EXPECT_FALSE(d.isBraking);        // likewise, though the box is well within 6 m
  EXPECT_FLOAT_EQ(d.avoidObstacleMultiplier, -1.0f);
  // Backing: full reverse torque, the steering mirrored.
  EXPECT_TRUE(s.car.ai->reverseGearOn);
  EXPECT_FLOAT_EQ(s.car.wheels[0]->motorTorque, -s.car.ai->reverseTorque);
  EXPECT_GT(s.car.wheels[0]->steerAngle, 0.0f);  // away from the right obstacle, backing
}

// A car on a long straight route, driving, with the given tuning.
struct DrivingCar {
  engine::Runtime rt;
  AiCarRig car;
  explicit DrivingCar(std::function<void(AnyCarAI&)> tune) {
    engine::Random::Global().Seed(3);
    LoadScene(rt, [this, tune](engine::Scene& s) {
      AddGround(s);
      WaypointsPath& route = AddRoute(s, {{0, 0, 0}, {0, 0, 150}, {0.1f, 0, 150}, {0.1f, 0, 0}});
      car = AddAiCar(s, {.route = &route, .tune = tune});
    });
  }
};

TEST(AiDriver, TheWanderTrimsTheThrottleRatherThanCuttingIt) {
  DrivingCar d([](AnyCarAI& a) { a.brakeCondition = BrakeCondition::NeverBrake; });
  float least = 1.0f;
  for (int step = 0; step < 25; ++step) {
    Step(d.rt, 1);
    least = std::min(least, d.car.ai->AccelInput);
  }
  // Far below 200 km/h the throttle asks for all, and the wander takes at
  // most a tenth of it.
  EXPECT_GE(least, 0.9f);
  EXPECT_LE(d.car.ai->AccelInput, 1.0f);
}

TEST(AiDriver, TheCautiousSpeedTakesNoDivisionByAZeroAngle) {
  for (BrakeCondition condition : {BrakeCondition::TargetDistance, BrakeCondition::TargetDirectionDifference}) {
    DrivingCar d([condition](AnyCarAI& a) {
      a.brakeCondition = condition;
      a.cautiousAngle = 0.0f;
    });
    Step(d.rt, 150);
    const glm::vec3 p = d.car.car->transform().position();
    ASSERT_TRUE(std::isfinite(p.z) && std::isfinite(d.car.ai->AccelInput)) << static_cast<int>(condition);
    EXPECT_GT(p.z, 5.0f) << static_cast<int>(condition);
  }
}

TEST(AiDriver, PursuitSteersAtThePursuedObjectAndNotAtAll_OnTopOfIt) {
  struct Case {
    glm::vec3 prey;  // in the car's frame (the car stands at the origin)
    float angle;
  } cases[] = {
      {{10, 0, 10}, 30.0f * 0.70710678f},  // x / distance x the 30 degree lock
      {{-5, 0, 0}, -30.0f},
      {{0, 0, 0}, 0.0f},  // on top of it: no side to steer to
  };
  for (const Case& c : cases) {
    DrivingCar d([](AnyCarAI&) {});
    engine::SceneObject& prey = d.rt.activeScene().CreateObject("Prey");
    prey.transform().SetPosition(d.car.car->transform().TransformPoint(c.prey));
    d.car.ai->persuitAiOn = true;
    d.car.ai->persuitTarget = &prey;
    d.rt.Frame(0.02f);
    // Keep the prey where the car is now, for the case on top of it.
    if (c.prey == glm::vec3(0.0f)) prey.transform().SetPosition(d.car.car->transform().position());
    d.car.driver()->targetAngle = 99.0f;
    d.rt.Frame(0.02f);
    EXPECT_NEAR(d.car.driver()->targetAngle, c.angle, 0.3f) << c.prey.x << "," << c.prey.z;
    EXPECT_TRUE(std::isfinite(d.car.driver()->targetAngle));
  }
}

TEST(AiDriver, GivesWayForASecondToAnotherComputerDrivenCarItTouches) {
  engine::Random::Global().Seed(1);
  engine::Runtime rt;
  AiCarRig behind, ahead;
  LoadScene(rt, [&](engine::Scene& s) {
    AddGround(s);
    // Nose to tail, just touching; the one ahead a little to the right.
    behind = AddAiCar(s, {.driving = false}, "Behind");
    ahead = AddAiCar(s, {.position = {0.5f, kAnchorHeight, 4.19f}, .driving = false}, "Ahead");
  });
  Step(rt, 2);
  const float now = engine::Time::time();
  const CarAIInputs& b = *behind.driver();
  const CarAIInputs& a = *ahead.driver();
  EXPECT_NEAR(b.avoidOtherCarTime, now + 1.0f, 0.03f);
  EXPECT_NEAR(a.avoidOtherCarTime, now + 1.0f, 0.03f);
  // The one behind has the other ahead, to its right: slow down, keep left.
  EXPECT_FLOAT_EQ(b.avoidOtherCarSlowdown, 0.5f);
  EXPECT_FLOAT_EQ(b.avoidPathOffset, -3.0f);
  // The one ahead has the other behind, to its left: no slowing, keep right.
  EXPECT_FLOAT_EQ(a.avoidOtherCarSlowdown, 1.0f);
  EXPECT_FLOAT_EQ(a.avoidPathOffset, 3.0f);
}

}  // namespace
}  // namespace aicar
