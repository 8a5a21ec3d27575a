// The driver input bridge: steering, throttle, brake, reverse, clutch and
// handbrake from the driving-input record, on a real car.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Maths.h"
#include "tests/game/GameScene.h"
#include "vehicle/VehicleHost.h"
#include "vehicle/drive/Transmission.h"

namespace gametest {
namespace {

using Pandrel::Vexa::DrivingInputRecord;
using Pandrel::Vexa::Physics::Transmission;

DrivingInputRecord Record(float x, float y, float handbr = 0.0f, float clutch = 0.0f) {
  DrivingInputRecord r;
  r.moveCar = {x, y};
  r.handbr = handbr;
  r.clutchInput = clutch;
  return r;
}

// The car floats with gravity off, so the test sets its speed and slip.
struct FloatingBridgeTest : ::testing::Test {
  GameScene g{{.secondCar = false,
               .musclePosition = {0.0f, 50.0f, 0.0f},
               .tune = [](GameScene&) { engine::PhysicsWorld::Get().SetGravity(glm::vec3(0.0f)); }}};
  PlayerCarControl& bridge = *g.muscle.bridge;
  CarController& car = *g.muscle.car;
  void SetUp() override {
    g.Frame();
    g.muscle.stats->SetInCar();
    // Standard gravity for the lock limit, whatever the world runs with.
    engine::PhysicsWorld::Get().SetGravity(glm::vec3(0.0f, -9.81f, 0.0f));
    g.muscle.rb->SetUseGravity(false);
  }
  void Move(const glm::vec3& velocity) {
    g.muscle.rb->SetVelocity(velocity);
    g.Frame();
  }
  // Steps the steering n frames with one record.
  void Steer(const DrivingInputRecord& r, int frames) {
    for (int i = 0; i < frames; ++i) bridge.UpdateSteerInput(r, kDt);
  }
};

TEST_F(FloatingBridgeTest, TheBridgeFindsItsCar) { EXPECT_EQ(bridge.Car(), &car); }

TEST_F(FloatingBridgeTest, SteeringMovesAtTheSteerRateAndReturnsOrCrossesAtTheReleaseRate) {
  // Steps of an eighth and a quarter: exact in binary, so the crossing of 0
  // lands on 0 and not a hair to either side.
  constexpr float dt = 0.125f;
  bridge.SetSteerTime(1.0f);         // 0.125 a step
  bridge.SetSteerReleaseTime(0.5f);  // 0.25 a step
  struct Case {
    const char* name;
    float start, x;
    std::vector<float> expected;  // after each step
  };
  const std::vector<Case> cases = {
      {"full right from straight", 0.0f, 1.0f, {0.125f, 0.25f, 0.375f}},
      // 0 counts as positive: the first step left goes at the release rate.
      {"full left from straight", 0.0f, -1.0f, {-0.25f, -0.375f, -0.5f}},
      {"a stick at 0.05 is no key: back to straight", 1.0f, 0.05f, {0.75f, 0.5f, 0.25f, 0.0f, 0.0f}},
      {"left to right crosses 0 at the release rate", -1.0f, 1.0f, {-0.75f, -0.5f, -0.25f, 0.0f, 0.125f, 0.25f}},
      {"just beyond the dead band steers", 0.0f, -0.11f, {-0.25f, -0.375f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    car.SetSteerInput(c.start);
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      bridge.UpdateSteerInput(Record(c.x, 0.0f), dt);
      EXPECT_FLOAT_EQ(car.SteerInput(), c.expected[i]) << "step " << i;
    }
  }
}

TEST_F(FloatingBridgeTest, TheLockIsLimitedBySpeed) {
  // 2.5 m wheelbase, 35 degrees of lock, 3 g.
  ASSERT_NEAR(car.Wheelbase(), kWheelbase, 1e-4f);
  struct Case {
    float kph, limit;
  };
  for (const Case c : {Case{0.0f, 1.0f}, Case{20.0f, 1.0f}, Case{40.7f, 1.0f}, Case{50.0f, 0.641f},
                       Case{60.0f, 0.439f}, Case{108.0f, 0.134f}, Case{150.0f, 0.069f}}) {
    SCOPED_TRACE(c.kph);
    Move(glm::vec3(0.0f, 0.0f, c.kph / 3.6f));
    EXPECT_NEAR(bridge.SteerLockLimit(), c.limit, 0.002f);
    car.SetSteerInput(0.0f);
    Steer(Record(1.0f, 0.0f), 30);
    EXPECT_NEAR(car.SteerInput(), c.limit, 0.002f);
    Steer(Record(-1.0f, 0.0f), 30);
    EXPECT_NEAR(car.SteerInput(), -c.limit, 0.002f);
  }
  bridge.SetSteerLimit(false);
  Move(glm::vec3(0.0f, 0.0f, 150.0f / 3.6f));
  Steer(Record(1.0f, 0.0f), 30);
  EXPECT_FLOAT_EQ(car.SteerInput(), 1.0f);
}

TEST_F(FloatingBridgeTest, ReleasedSteeringCounterSteersASlideAboveTheCounterSteerSpeed) {
  bridge.SetCounterSteerFactor(0.5f);
  // Sliding with a slip angle of half the lock (17.5 degrees to the right).
  const float z = 20.0f;
  Move(glm::vec3(z * std::tan(17.5f * engine::kDeg2Rad), 0.0f, z));
  ASSERT_NEAR(car.SlipAngle(), 17.5f, 0.01f);
  car.SetSteerInput(0.0f);
  Steer(Record(0.0f, 0.0f), 30);
  EXPECT_NEAR(car.SteerInput(), 0.25f, 1e-3f);
  // Below 1 km/h it does not.
  Move(glm::vec3(0.2f, 0.0f, 0.0f));
  Steer(Record(0.0f, 0.0f), 30);
  EXPECT_FLOAT_EQ(car.SteerInput(), 0.0f);
}

TEST_F(FloatingBridgeTest, ACarWithoutLockSteersWithoutNaN) {
  car.Steer().SetMaxAngle(0.0f);
  bridge.SetCounterSteerFactor(1.0f);
  for (const glm::vec3 v : {glm::vec3(0.0f), glm::vec3(5.0f, 0.0f, 20.0f)}) {
    Move(v);
    EXPECT_FLOAT_EQ(bridge.SteerLockLimit(), 1.0f);
    Steer(Record(0.0f, 0.0f), 10);
    EXPECT_TRUE(std::isfinite(car.SteerInput()));
    EXPECT_FLOAT_EQ(car.SteerInput(), 0.0f);
    Steer(Record(1.0f, 0.0f), 30);
    EXPECT_FLOAT_EQ(car.SteerInput(), 1.0f);
  }
}

TEST_F(FloatingBridgeTest, AtStandstillTheLockLimitIsFullAndFinite) {
  Move(glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(car.Speed(), 0.0f);
  EXPECT_FLOAT_EQ(bridge.SteerLockLimit(), 1.0f);
}

TEST_F(FloatingBridgeTest, PedalsAndClutchRiseAndFallAtTheirOwnRates) {
  bridge.SetAutoShiftToReverse(false);
  bridge.SetThrottleTime(0.2f);
  bridge.SetThrottleReleaseTime(0.1f);
  bridge.SetBrakeTime(0.4f);
  bridge.SetBrakeReleaseTime(0.05f);
  bridge.SetClutchTime(0.1f);
  bridge.SetClutchReleaseTime(0.2f);
  struct Case {
    const char* name;
    DrivingInputRecord record;
    float throttle, brake, clutch, targetBrake;  // after one frame from (0.5, 0.5, 0.5)
  };
  const Case cases[] = {
      {"accelerate", Record(0, 1), 0.6f, 0.1f, 0.4f, 0.0f},
      {"brake", Record(0, -1), 0.3f, 0.55f, 0.4f, 1.0f},
      {"nothing", Record(0, 0), 0.3f, 0.1f, 0.4f, 0.0f},
      {"clutch held", Record(0, 0, 0, 1), 0.3f, 0.1f, 0.7f, 0.0f},
      {"a half push is a full push", Record(0, 0.3f), 0.6f, 0.1f, 0.4f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    car.SetThrottleInput(0.5f);
    car.SetBrakeInput(0.5f);
    car.SetTargetClutchInput(0.5f);
    bridge.UpdateThrottleAndBrakeInput(c.record, kDt);
    bridge.UpdateClutchInput(c.record, kDt);
    EXPECT_NEAR(car.ThrottleInput(), c.throttle, 1e-5f);
    EXPECT_NEAR(car.BrakeInput(), c.brake, 1e-5f);
    EXPECT_NEAR(car.TargetClutchInput(), c.clutch, 1e-5f);
    EXPECT_FLOAT_EQ(car.TargetBrake, c.targetBrake);
  }
}

TEST_F(FloatingBridgeTest, TheSettersKeepTheirRanges) {
  bridge.SetSteerTime(0.0f);
  bridge.SetBrakeReleaseTime(-1.0f);
  bridge.SetSteerMu(0.5f);
  bridge.SetSwitchToReverseSpeedKPH(-2.0f);
  bridge.SetCounterSteerFactor(3.0f);
  bridge.SetMinCounterSteerSpeedKPH(0.0f);
  EXPECT_FLOAT_EQ(bridge.SteerTime(), PlayerCarControl::kMinTime);
  EXPECT_FLOAT_EQ(bridge.BrakeReleaseTime(), PlayerCarControl::kMinTime);
  EXPECT_FLOAT_EQ(bridge.SteerMu(), 1.0f);
  EXPECT_FLOAT_EQ(bridge.SwitchToReverseSpeedKPH(), 0.0f);
  EXPECT_FLOAT_EQ(bridge.CounterSteerFactor(), 1.0f);
  EXPECT_FLOAT_EQ(bridge.MinCounterSteerSpeedKPH(), 1.0f);
  PlayerCarControl fresh;
  EXPECT_FLOAT_EQ(fresh.SteerTime(), 0.1f);
  EXPECT_FLOAT_EQ(fresh.ClutchReleaseTime(), 0.1f);
  EXPECT_TRUE(fresh.SteerLimit());
  EXPECT_FLOAT_EQ(fresh.SteerMu(), 3.0f);
  EXPECT_TRUE(fresh.AutoShiftToReverse());
  EXPECT_FLOAT_EQ(fresh.SwitchToReverseSpeedKPH(), 1.0f);
  EXPECT_FLOAT_EQ(fresh.CounterSteerFactor(), 0.0f);
  EXPECT_FLOAT_EQ(fresh.MinCounterSteerSpeedKPH(), 1.0f);
}

// --- through the game: keys, the record, the car ------------------------------------------

struct DrivingTest : ::testing::Test {
  GameScene g{{.secondCar = false}};
  Devices keys{g.input};
  CarController& car = *g.muscle.car;
  void SetUp() override {
    g.Frame(10);
    g.game->GetInCar();
    g.Run(1.0f);  // the body settles on its springs
  }
  int Gear() const { return car.Transmission().Gear(); }
};

TEST_F(DrivingTest, HoldingBackAtStandstillChangesIntoReverseAndThenDrivesBackwards) {
  ASSERT_EQ(Gear(), 1);
  keys.Key(engine::Key::S, true);
  g.Frame();
  EXPECT_FLOAT_EQ(car.TargetBrake, 1.0f);
  EXPECT_EQ(car.TargetGear(), Transmission::ReverseGear);  // asked at once
  EXPECT_GT(car.BrakeInput(), 0.0f);                      // still braking until it engages
  EXPECT_FLOAT_EQ(car.ThrottleInput(), 0.0f);
  g.Run(0.5f);
  ASSERT_EQ(Gear(), Transmission::ReverseGear);
  EXPECT_FLOAT_EQ(car.ThrottleInput(), 1.0f);
  EXPECT_FLOAT_EQ(car.BrakeInput(), 0.0f);
  EXPECT_FLOAT_EQ(car.TargetBrake, 1.0f);  // the lamps still follow the foot
  g.Run(2.0f);
  EXPECT_LT(car.ForwardSpeedKPH(), -3.0f);

  // Forward while reversing brakes until slower than 1 km/h backwards, then first.
  keys.Key(engine::Key::S, false);
  keys.Key(engine::Key::W, true);
  g.Frame();
  EXPECT_EQ(Gear(), Transmission::ReverseGear);
  EXPECT_GT(car.BrakeInput(), 0.0f);
  EXPECT_FLOAT_EQ(car.TargetBrake, 0.0f);
  int frames = 0;
  while (Gear() != 1 && frames++ < 300) g.Frame();
  EXPECT_EQ(Gear(), 1);
  EXPECT_GT(car.ForwardSpeedKPH(), -1.5f);
}

TEST_F(DrivingTest, TheHandbrakeAndItsIconFollowTheKey) {
  keys.Key(engine::Key::Space, true);
  g.Frame();
  EXPECT_TRUE(car.HandbrakeInput());
  EXPECT_TRUE(g.display->brakeIcon);
  const int calls = g.display->brakeCalls;
  g.Frame(3);
  EXPECT_EQ(g.display->brakeCalls, calls + 3);  // every frame
  EXPECT_TRUE(g.muscle.brakeLamp->activeSelf());
  keys.Key(engine::Key::Space, false);
  g.Frame();
  EXPECT_FALSE(car.HandbrakeInput());
  EXPECT_FALSE(g.display->brakeIcon);
  EXPECT_FALSE(g.muscle.brakeLamp->activeSelf());
}

TEST_F(DrivingTest, TheClutchKeyPressesTheClutch) {
  keys.Key(engine::Key::Z, true);
  g.Run(0.2f);
  EXPECT_FLOAT_EQ(car.TargetClutchInput(), 1.0f);
  keys.Key(engine::Key::Z, false);
  g.Run(0.2f);
  EXPECT_FLOAT_EQ(car.TargetClutchInput(), 0.0f);
}

TEST_F(DrivingTest, ADisabledBridgeLeavesTheCarsInputsAlone) {
  keys.Key(engine::Key::D, true);
  keys.Key(engine::Key::W, true);
  g.Run(0.3f);
  ASSERT_FLOAT_EQ(car.SteerInput(), 1.0f);
  g.muscle.bridge->SetEnabled(false);
  keys.Key(engine::Key::D, false);
  keys.Key(engine::Key::W, false);
  g.Run(0.3f);
  EXPECT_FLOAT_EQ(car.SteerInput(), 1.0f);
  EXPECT_FLOAT_EQ(car.ThrottleInput(), 1.0f);
}

TEST(DriverBridgeAlone, WithoutAGameTheCarKeepsItsInputs) {
  engine::Runtime rt;
  CarRig rig;
  rt.RegisterScene("car", [&rig](engine::Scene& s) {
    s.CreateObject("Ground").AddComponent<engine::MeshCollider>(GridMesh(100.0f));
    AddCar(s, rig, TypeCar::Muscle, glm::vec3(0.0f, kRideHeight, 0.0f));
  });
  rt.LoadSceneNow("car");
  ASSERT_EQ(Pandrel::Vexa::VehicleHost::Instance(), nullptr);
  rig.bridge->SetEnabled(true);
  rig.car->SetSteerInput(0.5f);
  rig.car->SetThrottleInput(0.25f);
  rt.Frame(kDt);
  rt.Frame(kDt);
  EXPECT_FLOAT_EQ(rig.car->SteerInput(), 0.5f);
  EXPECT_FLOAT_EQ(rig.car->ThrottleInput(), 0.25f);
}

// The bridge drives by the record the game hands it on getting in, never by
// one it fetches: switched on before the player ever sat in, it leaves the
// car's inputs where they are, though the game and its reader are there.
TEST(DriverBridgeHandedIn, DrivesOnlyByTheRecordHandedInOnGettingIn) {
  GameScene g{{.secondCar = false}};
  Devices keys{g.input};
  PlayerCarControl& bridge = *g.muscle.bridge;
  CarController& car = *g.muscle.car;
  g.Frame(10);
  ASSERT_EQ(bridge.DrivingInput(), nullptr);
  bridge.SetEnabled(true);
  car.SetSteerInput(0.5f);
  g.Frame(3);
  EXPECT_FLOAT_EQ(car.SteerInput(), 0.5f);

  g.game->GetInCar();
  ASSERT_EQ(g.game->playerActive, PlayerActive::DRIVE);
  const Pandrel::Vexa::DrivingInputRecord* reader = g.game->inputCar.get();
  EXPECT_EQ(bridge.DrivingInput(), reader);
  keys.Key(engine::Key::D, true);
  g.Run(0.3f);
  EXPECT_FLOAT_EQ(car.SteerInput(), 1.0f);
}

}  // namespace
}  // namespace gametest
