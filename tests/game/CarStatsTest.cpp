// A car's condition: fluids, heat, needles, the handbrake lamp, the caps,
// the automatic righting and the manual reset, with real Bullet bodies.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "tests/game/GameScene.h"

namespace gametest {
namespace {

// Puts a CarStats component into small physics scenes, runs simulated time and compares the
// resulting levels, needle angles and body pose with values worked out by hand. Both fixtures run
// one frame before a test starts, so the assertions see a component that has already stepped once.
// Tests then write a level, engine speed, velocity or rotation directly, let frames pass and read
// back what CarStats made of it. The heat, fluid and needle tests use a car on the ground, while
// the speed, lamp and reset tests let it float without gravity. The last tests need no car at all
// and work on a bare component.
constexpr float kRunningFuelPerSecond = 0.1f * 0.5f;

struct StatsTest : ::testing::Test {
  GameScene g{{.secondCar = false}};
  // Bound from g, so it has to stay declared after g: members are initialised in the order they
  // are declared.
  CarStats& stats = *g.muscle.stats;
  void SetUp() override { g.Frame(); }
};

// --- fluids -----------------------------------------------------------------------------------

TEST_F(StatsTest, FuelBurnsLinearlyOnlyWhileTheEngineRuns) {
  struct Case {
    bool running;
    float seconds;
    float expected;
  };
  for (const Case c : {Case{false, 10.0f, 72.0f}, Case{true, 1.0f, 72.0f - kRunningFuelPerSecond},
                       Case{true, 10.0f, 72.0f - 10.0f * kRunningFuelPerSecond}}) {
    SCOPED_TRACE(c.seconds);
    // The tank is refilled for each case, so the expected values do not build on each other: ten
    // running seconds burn 10 x 0.05 = 0.5 and leave 71.5.
    stats.fuelTank = 72.0f;
    stats.isStart = c.running;
    g.Run(c.seconds);
    EXPECT_NEAR(stats.fuelTank, c.expected, 1e-3f);
  }
}

TEST_F(StatsTest, FluidsFromFullCrossTheirMarksWhenThePartSays) {
  // Oil and coolant lose a fixed share of what is left (time constants 57 s
  // and 150 s): oil below 1 after about 99 s, coolant after about 406 s; the
  // tank is empty after 1440 s.
  stats.isStart = true;
  // The runs in this test add up, and each mark is bracketed from both sides. At 98 s the oil is
  // 5.7 x exp(-98/57), about 1.02; 2.5 s later it is about 0.98.
  g.Run(98.0f);
  EXPECT_GT(stats.oilTank, 1.0f);
  EXPECT_NEAR(stats.oilTank, 5.7f * std::exp(-98.0f / 57.0f), 2e-3f);
  g.Run(2.5f);
  EXPECT_LT(stats.oilTank, 1.0f);
  // 98 + 2.5 + 304.5 gives 405 s, where the coolant is still about 1.008; another 2.5 s takes it
  // to about 0.991.
  g.Run(305.0f - 0.5f);  // 405 s
  EXPECT_GT(stats.coolrantTank, 1.0f);
  EXPECT_NEAR(stats.coolrantTank, 15.0f * std::exp(-405.0f / 150.0f), 2e-3f);
  g.Run(2.5f);
  EXPECT_LT(stats.coolrantTank, 1.0f);
  // Brings the total to 1438 s. At 0.05 a second 71.9 has burnt and 0.1 is left, so the next 3 s
  // pass the empty point and show that the level stops at zero instead of going negative.
  g.Run(1438.0f - 407.5f);
  EXPECT_GT(stats.fuelTank, 0.0f);
  g.Run(3.0f);
  EXPECT_FLOAT_EQ(stats.fuelTank, 0.0f);
  // Empty stays empty and the needle stands 72 degrees past its rest.
  g.Run(5.0f);
  EXPECT_FLOAT_EQ(stats.fuelTank, 0.0f);
  EXPECT_NEAR(AngleGap(g.muscle.NeedleZ(g.muscle.fuelNeedle), kFuelRest + 72.0f), 0.0f, 1e-3f);
  EXPECT_GE(stats.oilTank, 0.0f);
}

TEST_F(StatsTest, RefuelStepsAddTheirStepUpToTheCapacityAndOpenThatCap) {
  struct Case {
    const char* name;
    // Pointers to members let one loop cover all three tanks. The lambdas capture nothing, which
    // is what allows them to convert to the plain function pointer below.
    float CarStats::*level;
    void (*step)(CarStats&);
    engine::Animator* RigCap;
    float from, expected;
  };
  const Case cases[] = {
      {"fuel near full", &CarStats::fuelTank, [](CarStats& s) { s.RefuelTank(); }, g.muscle.capTank, 71.9f, 72.0f},
      {"fuel full", &CarStats::fuelTank, [](CarStats& s) { s.RefuelTank(); }, g.muscle.capTank, 72.0f, 72.0f},
      {"fuel empty", &CarStats::fuelTank, [](CarStats& s) { s.RefuelTank(); }, g.muscle.capTank, 0.0f, 0.15f},
      {"oil", &CarStats::oilTank, [](CarStats& s) { s.RefuelOil(); }, g.muscle.capOil, 5.0f, 5.15f},
      {"oil near full", &CarStats::oilTank, [](CarStats& s) { s.RefuelOil(); }, g.muscle.capOil, 5.6f, 5.7f},
      {"coolant", &CarStats::coolrantTank, [](CarStats& s) { s.RefuelCoolant(); }, g.muscle.capCoolant, 14.9f, 15.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Longer than the 2 s a cap stays open. Without this wait the cap from the previous case would
    // still be open and the check on the other caps would fail.
    g.Run(2.5f);  // every cap closed
    stats.*c.level = c.from;
    c.step(stats);
    // A step adds 0.15 and is cut at the capacity: 5.0 becomes 5.15, but 5.6 would become 5.75 and
    // stops at 5.7.
    EXPECT_NEAR(stats.*c.level, c.expected, 1e-5f);
    EXPECT_TRUE(c.RigCap->GetBool("capOpen"));
    EXPECT_TRUE(stats.isOpenCap);
    // Each step sets the closing timer back to zero, so holding the refuel action keeps the cap
    // open.
    EXPECT_FLOAT_EQ(stats.timerCap, 0.0f);
    for (engine::Animator* other : {g.muscle.capTank, g.muscle.capOil, g.muscle.capCoolant}) {
      if (other != c.RigCap) {
        EXPECT_FALSE(other->GetBool("capOpen"));
      }
    }
  }
}

// One timer serves all the caps. After 3.8 s the oil cap is still open, although its own step is
// long past, because the tank step at 1.9 s restarted the count; at 3.96 s, 2.06 s after that
// step, both close together.
TEST_F(StatsTest, CapsClose2SecondsAfterTheLastStep) {
  stats.RefuelOil();
  g.Run(1.9f);
  stats.RefuelTank();
  g.Run(1.9f);
  EXPECT_TRUE(g.muscle.capOil->GetBool("capOpen"));
  EXPECT_TRUE(g.muscle.capTank->GetBool("capOpen"));
  g.Run(0.16f);
  EXPECT_FALSE(g.muscle.capOil->GetBool("capOpen"));
  EXPECT_FALSE(g.muscle.capTank->GetBool("capOpen"));
  EXPECT_FALSE(g.muscle.capCoolant->GetBool("capOpen"));
  EXPECT_FALSE(stats.isOpenCap);
}

// --- heat -----------------------------------------------------------------------------------------

TEST_F(StatsTest, HeatStartsAtItsFloorAndClimbsWithEngineSpeedUnderItsCeiling) {
  // The engine never turned: 100 after the first frame.
  EXPECT_FLOAT_EQ(stats.heatEngine, 100.0f);
  const glm::vec3 e = g.muscle.heatNeedle->transform().localEulerAngles();
  // The needle falls from 70 degrees by 101 degrees over the range from 0 to kHeatMax, so full
  // heat stands at -31. AngleGap is used because such an angle may read back as 329.
  EXPECT_NEAR(AngleGap(e.z, 70.0f - 100.0f / kHeatMax * 101.0f), 0.0f, 1e-3f);
  // Only z carries the reading; the needle's mounting tilt about x has to survive each update.
  EXPECT_NEAR(e.x, kHeatX, 1e-3f);

  // 9000 rpm gains heatRate a second, running or not.
  g.muscle.car->Engine().SetRPM(9000.0f);
  // The gain is proportional to engine speed: 10 s at 9000 rpm add 1.0, and the same time at 4500
  // rpm adds 0.5, which gives 101 and then 101.5.
  g.Run(10.0f);
  EXPECT_NEAR(stats.heatEngine, 101.0f, 5e-3f);
  g.muscle.car->Engine().SetRPM(4500.0f);
  g.Run(10.0f);
  EXPECT_NEAR(stats.heatEngine, 101.5f, 5e-3f);

  // With coolant the ceiling is heatEngineNormal; without, heatEngineMax.
  stats.heatEngine = 129.9f;
  g.muscle.car->Engine().SetRPM(9000.0f);
  g.Run(5.0f);
  EXPECT_FLOAT_EQ(stats.heatEngine, kHeatNormal);
  // Below 1 counts as having no coolant, so the higher ceiling applies. The 300 s that follow can
  // add up to 30 degrees, enough to reach it.
  stats.coolrantTank = 0.9f;
  g.Run(300.0f);
  EXPECT_FLOAT_EQ(stats.heatEngine, kHeatMax);
  EXPECT_NEAR(AngleGap(g.muscle.NeedleZ(g.muscle.heatNeedle), 70.0f - 101.0f), 0.0f, 1e-3f);
  // One coolant step to 1 or more drops it to the normal ceiling next frame.
  stats.RefuelCoolant();
  // One step takes 0.9 to about 1.05. The drop checked next depends on passing 1, so the test
  // stops here if that did not happen.
  ASSERT_GE(stats.coolrantTank, 1.0f);
  g.Frame();
  EXPECT_FLOAT_EQ(stats.heatEngine, kHeatNormal);
}

// --- needles ------------------------------------------------------------------------------------

TEST_F(StatsTest, TheRevNeedleSpans250DegreesFor9000Rpm) {
  struct Case {
    float rpm, angle;
  };
  // One degree stands for 36 rpm, so 900 rpm gives 25 degrees. 12000 rpm is held at the 9000 mark,
  // and the case after it makes the needle travel 225 degrees back in a single frame.
  for (const Case c : {Case{0.0f, kRpmRest}, Case{4500.0f, kRpmRest - 125.0f}, Case{9000.0f, kRpmRest - 250.0f},
                       Case{12000.0f, kRpmRest - 250.0f}, Case{900.0f, kRpmRest - 25.0f}}) {
    SCOPED_TRACE(c.rpm);
    g.muscle.car->Engine().SetRPM(c.rpm);
    g.Frame();  // 50 x 0.02 s: the whole way in one frame
    EXPECT_NEAR(AngleGap(g.muscle.NeedleZ(g.muscle.rpmNeedle), c.angle), 0.0f, 1e-2f);
    // Only the needle is limited: RPM itself still reports 12000.
    EXPECT_FLOAT_EQ(stats.RPM, c.rpm);
  }
  // A shorter frame eases part of the way: 0.01 s goes half way.
  g.muscle.car->Engine().SetRPM(0.0f);
  // A full frame first brings the needle to rest, so the short frame starts from a known angle: 50
  // x 0.01 = 0.5 of the 125 degrees, which is 62.5.
  g.Frame();
  g.muscle.car->Engine().SetRPM(4500.0f);
  g.rt.Frame(0.01f);
  EXPECT_NEAR(AngleGap(g.muscle.NeedleZ(g.muscle.rpmNeedle), kRpmRest - 62.5f), 0.0f, 1e-2f);
}

TEST_F(StatsTest, TheFuelNeedleIsSetFromTheLevelAndTheOilNeedleWarnsBelowOne) {
  struct Fuel {
    float level, angle;
  };
  // The needle moves one degree for each unit of fuel missing from 72, and it gets there within
  // one frame, with no easing to wait for.
  for (const Fuel c : {Fuel{72.0f, kFuelRest}, Fuel{36.0f, kFuelRest + 36.0f}, Fuel{18.0f, kFuelRest + 54.0f},
                       Fuel{0.0f, kFuelRest + 72.0f}}) {
    SCOPED_TRACE(c.level);
    stats.fuelTank = c.level;
    g.Frame();
    EXPECT_NEAR(AngleGap(g.muscle.NeedleZ(g.muscle.fuelNeedle), c.angle), 0.0f, 1e-3f);
  }
  struct Oil {
    float level, angle;
  };
  // This needle has just two positions. Exactly 1.0 still counts as enough oil and 0.99 does not,
  // so the comparison is strict.
  for (const Oil c : {Oil{1.0f, 0.0f}, Oil{0.99f, 36.0f}, Oil{5.7f, 0.0f}, Oil{0.0f, 36.0f}}) {
    SCOPED_TRACE(c.level);
    stats.oilTank = c.level;
    g.Frame();
    const glm::vec3 e = g.muscle.oilNeedle->transform().localEulerAngles();
    EXPECT_NEAR(AngleGap(e.z, c.angle), 0.0f, 1e-3f);
    EXPECT_NEAR(e.x, kOilX, 1e-3f);
  }
}

struct FloatingStatsTest : ::testing::Test {
  // In the air with gravity off: the body keeps whatever speed it is given.
  GameScene g{{.secondCar = false,
               .musclePosition = {0.0f, 50.0f, 0.0f},
               .tune = [](GameScene&) { engine::PhysicsWorld::Get().SetGravity(glm::vec3(0.0f)); }}};
  CarStats& stats = *g.muscle.stats;
  engine::Transform& body = g.muscle.body->transform();
  void SetUp() override {
    g.Frame();
    // Out of the car the body is kinematic and would not move with the velocities these tests set;
    // getting in hands it back to the physics.
    stats.SetInCar();
  }
  // Read in world space and wrapped, so an upright car can give a value near 0 or near 360.
  // Comparisons with zero go through AngleGap for that reason.
  float Roll() const { return body.eulerAngles().z; }
};

TEST_F(FloatingStatsTest, TheSpeedNeedleSpans220DegreesFor150Mph) {
  struct Case {
    float mph, angle;
  };
  for (const Case c : {Case{0.0f, kKmhRest}, Case{75.0f, kKmhRest - 110.0f}, Case{150.0f, kKmhRest - 220.0f},
                       Case{200.0f, kKmhRest - 220.0f}}) {
    SCOPED_TRACE(c.mph);
    // Metres per second x 3.6 x kKPHToMph gives miles per hour, so the wanted speed is divided by
    // both factors.
    g.muscle.rb->SetVelocity(glm::vec3(0.0f, 0.0f, c.mph / (3.6f * CarController::kKPHToMph)));
    g.Frame();
    // KMH holds miles per hour despite its name; KMHTrue() is the one that gives kilometres per
    // hour. Beyond 150 the needle stops but KMH keeps rising.
    EXPECT_NEAR(stats.KMH, c.mph, 0.01f);
    EXPECT_NEAR(stats.KMHTrue(), c.mph / CarController::kKPHToMph, 0.02f);
    EXPECT_NEAR(AngleGap(g.muscle.NeedleZ(g.muscle.kmhNeedle), c.angle), 0.0f, 1e-2f);
  }
}

TEST_F(FloatingStatsTest, TheHandbrakeLampFollowsTheHandbrake) {
  g.muscle.car->SetHandbrakeInput(true);
  g.Frame();
  EXPECT_TRUE(g.muscle.brakeLamp->activeSelf());
  g.muscle.car->SetHandbrakeInput(false);
  g.Frame();
  EXPECT_FALSE(g.muscle.brakeLamp->activeSelf());
}

// --- righting ---------------------------------------------------------------------------------

TEST_F(FloatingStatsTest, OnItsSideTheCarIsRightedAfterFourSecondsCountedOverAllSuchFrames) {
  const glm::quat onSide = engine::QuatFromEuler(glm::vec3(0.0f, 30.0f, 90.0f));
  body.SetRotation(onSide);
  g.Run(3.0f);
  EXPECT_NEAR(Roll(), 90.0f, 0.5f);
  body.SetRotation(engine::QuatFromEuler(glm::vec3(0.0f, 30.0f, 0.0f)));  // rolled back by itself
  // Upright time neither adds to the count nor clears it: 3.0 s before and 0.9 s after make 3.9 s,
  // still short of four, and the last 0.2 s passes the limit.
  g.Run(2.0f);
  body.SetRotation(onSide);  // and tipped again
  g.Run(0.9f);
  EXPECT_NEAR(Roll(), 90.0f, 0.5f);
  // Taken just before the righting, so the difference below is its 3 m lift alone.
  const float y = body.position().y;
  g.Run(0.2f);
  EXPECT_NEAR(AngleGap(Roll(), 0.0f), 0.0f, 0.5f);
  EXPECT_NEAR(body.eulerAngles().y, 30.0f, 0.5f);
  EXPECT_NEAR(body.position().y - y, 3.0f, 0.01f);
}

TEST_F(FloatingStatsTest, TheRightingWaitsForTheCarToSlowDownAndSkipsAKinematicBody) {
  body.SetRotation(engine::QuatFromEuler(glm::vec3(0.0f, 0.0f, 90.0f)));
  g.muscle.rb->SetVelocity(glm::vec3(0.0f, 0.0f, 6.0f / (3.6f * CarController::kKPHToMph)));  // 6 mph
  // Longer than the four seconds a slow car needs. The timer staying at zero shows that frames at
  // this speed are not counted at all, rather than counted and then held back.
  g.Run(5.0f);
  EXPECT_NEAR(Roll(), 90.0f, 0.5f);
  EXPECT_FLOAT_EQ(stats.resetTime, 0.0f);
  g.muscle.rb->SetVelocity(glm::vec3(0.0f));
  stats.SetOutCar();  // kinematic
  g.Run(5.0f);
  EXPECT_NEAR(Roll(), 90.0f, 0.5f);
}

TEST(CarRighting, ACarOnItsSideOnTheGroundStandsUpThreeMetresHigherFacingItsYaw) {
  GameScene g({.secondCar = false, .musclePosition = {0.0f, 0.9f, 0.0f}});
  engine::Transform& body = g.muscle.body->transform();
  // The car's own centre of mass sits low between the wheels, which on its
  // side is off the narrow shell it lies on; put it in the shell's middle so
  // it stays lying there.
  g.muscle.rb->SetCenterOfMass(glm::vec3(0.0f, 0.5f, 0.0f));
  body.SetRotation(engine::QuatFromEuler(glm::vec3(0.0f, 30.0f, 90.0f)));
  g.Frame();
  g.muscle.stats->SetInCar();
  float before = body.position().y;
  int frames = 0;
  // Upright lies on both sides of the wrap, so the car counts as lying down between 60 and 300
  // degrees. The limit of 400 frames, 8 s, keeps a car that never rises from hanging the test; the
  // time check below then fails.
  while (body.eulerAngles().z > 60.0f && body.eulerAngles().z < 300.0f && frames < 400) {
    // Refreshed before every frame, so it ends up as the height right before the lift, and any
    // settling on the ground during the wait stays out of the 3 m.
    before = body.position().y;
    g.Frame();
    ++frames;
  }
  EXPECT_NEAR(static_cast<float>(frames) * kDt, 4.0f, 0.05f);
  EXPECT_NEAR(body.position().y - before, 3.0f, 0.05f);
  EXPECT_NEAR(body.eulerAngles().y, 30.0f, 1.0f);
  EXPECT_NEAR(AngleGap(body.eulerAngles().x, 0.0f), 0.0f, 0.5f);
}

// --- the manual reset --------------------------------------------------------------------------

TEST_F(FloatingStatsTest, AResetLiftsAndTurnsTheCarAndReleasesItAfter04Seconds) {
  // Pitch, yaw and roll are all non-zero, to show that the reset keeps the yaw and flattens the
  // other two.
  body.SetRotation(engine::QuatFromEuler(glm::vec3(10.0f, 45.0f, 20.0f)));
  g.Frame();
  const glm::vec3 at = body.position();
  // The new pose is checked with no frame in between, so the call itself has to move and freeze
  // the body. At a yaw of 45 a metre along the car's forward would also have shifted x by about
  // 0.7.
  stats.ResetCarApply();
  EXPECT_TRUE(stats.isReset);
  EXPECT_TRUE(g.muscle.rb->isKinematic());
  EXPECT_NEAR(body.position().x, at.x, 1e-4f);
  EXPECT_NEAR(body.position().y, at.y + 2.0f, 1e-4f);
  EXPECT_NEAR(body.position().z, at.z + 1.0f, 1e-4f);  // world z, not the car's forward
  EXPECT_NEAR(body.eulerAngles().y, 45.0f, 0.01f);
  EXPECT_NEAR(AngleGap(body.eulerAngles().x, 0.0f), 0.0f, 0.01f);
  EXPECT_NEAR(AngleGap(body.eulerAngles().z, 0.0f), 0.0f, 0.01f);
  // If this were accepted the car would rise another 2 m.
  stats.ResetCarApply();  // under way: ignored
  EXPECT_NEAR(body.position().y, at.y + 2.0f, 1e-4f);
  g.Run(0.38f);
  EXPECT_TRUE(g.muscle.rb->isKinematic());
  g.Run(0.06f);
  EXPECT_FALSE(stats.isReset);
  EXPECT_FALSE(g.muscle.rb->isKinematic());
}

TEST_F(FloatingStatsTest, AResetIsRefusedAt2MphOrFaster) {
  struct Case {
    float mph;
    bool accepted;
  };
  for (const Case c : {Case{2.0f, false}, Case{2.5f, false}, Case{1.9f, true}, Case{0.0f, true}}) {
    SCOPED_TRACE(c.mph);
    // 0.5 s outlasts the 0.4 s hold. Without it the case at 0 mph would find the reset from the
    // 1.9 case still under way.
    g.Run(0.5f);  // any earlier reset is over
    // Written after the run because a frame works KMH out again from the body's velocity. The
    // limit is strict: 2.0 is refused, 1.9 accepted.
    stats.KMH = c.mph;
    stats.ResetCarApply();
    EXPECT_EQ(stats.isReset, c.accepted);
  }
}

TEST_F(FloatingStatsTest, AResetRestoresTheKinematicFlagTheBodyHad) {
  stats.SetOutCar();
  stats.ResetCarApply();
  g.Run(0.5f);
  EXPECT_FALSE(stats.isReset);
  EXPECT_TRUE(g.muscle.rb->isKinematic());
  // Getting in or out during the reset takes effect when it lets go.
  stats.SetInCar();
  stats.ResetCarApply();
  // The body is already held by the reset, so this call only changes the state it will be released
  // into.
  stats.SetOutCar();
  g.Run(0.5f);
  EXPECT_TRUE(g.muscle.rb->isKinematic());
  stats.SetInCar();
  stats.ResetCarApply();
  // Out and in again during one hold: the last call decides, so the body comes free at the end
  // although it had been asked to stay kinematic in between.
  stats.SetOutCar();
  stats.SetInCar();
  EXPECT_TRUE(g.muscle.rb->isKinematic());  // still held
  g.Run(0.5f);
  EXPECT_FALSE(g.muscle.rb->isKinematic());
}

// --- validation -------------------------------------------------------------------------------

TEST(CarStatsValidation, RefusesValuesTheStepWouldDivideByOrClampIntoNonsense) {
  engine::Runtime rt;
  engine::Scene& s = rt.NewScene();
  CarStats& stats = s.CreateObject("Car").AddComponent<CarStats>();
  struct Case {
    const char* field;
    float CarStats::*member;
    float value;
  };
  // Each row spoils one field. The NaN row matters because NaN makes every ordered comparison
  // false, so a check written only as "less than the minimum" would let it pass.
  const Case bad[] = {
      {"heatEngineNormal", &CarStats::heatEngineNormal, 99.0f},
      {"heatEngineNormal", &CarStats::heatEngineNormal, 0.0f},
      {"heatEngineMax", &CarStats::heatEngineMax, 0.0f},
      {"heatEngineMax", &CarStats::heatEngineMax, -5.0f},
      {"oilCapacity", &CarStats::oilCapacity, 0.0f},
      {"coolrantCapacity", &CarStats::coolrantCapacity, -1.0f},
      {"heatEngineNormal", &CarStats::heatEngineNormal, std::nanf("")},
  };
  // A fresh component has no heat limits: the scene must give them.
  ASSERT_TRUE(stats.ValidationError().has_value());
  EXPECT_NE(stats.ValidationError()->find("heatEngineNormal"), std::string::npos);
  for (const Case& c : bad) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.value));
    // All four fields are restored before each row, and the check that there is no error proves
    // the baseline valid, so the error that follows can only come from the one field changed.
    stats.heatEngineNormal = kHeatNormal;
    stats.heatEngineMax = kHeatMax;
    stats.oilCapacity = 5.7f;
    stats.coolrantCapacity = 15.0f;
    EXPECT_FALSE(stats.ValidationError().has_value());
    stats.*c.member = c.value;
    const auto error = stats.ValidationError();
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(c.field), std::string::npos);
    EXPECT_NE(error->find("'Car'"), std::string::npos);
    EXPECT_THROW(stats.Validate(), std::invalid_argument);
  }
  // Values at the edge: exactly 100 is accepted where 99 was refused, and the maximum only has to
  // be above zero, not above the normal limit.
  stats.heatEngineNormal = 100.0f;
  stats.heatEngineMax = 0.5f;
  stats.oilCapacity = 5.7f;
  stats.coolrantCapacity = 15.0f;
  EXPECT_NO_THROW(stats.Validate());
}

TEST(CarStatsValidation, AFrameWithoutACarDoesNothing) {
  engine::Runtime rt;
  engine::Scene& s = rt.NewScene();
  CarStats& stats = s.CreateObject("Car").AddComponent<CarStats>();
  // Even with the engine flagged as running the tank must stay at its initial 72, because with no
  // car the frame leaves the fluids alone.
  stats.isStart = true;
  rt.Frame(kDt);
  EXPECT_FLOAT_EQ(stats.fuelTank, 72.0f);
  EXPECT_FLOAT_EQ(stats.KMHTrue(), 0.0f);
  stats.ResetCarApply();
  EXPECT_FALSE(stats.isReset);
}

}  // namespace
}  // namespace gametest
