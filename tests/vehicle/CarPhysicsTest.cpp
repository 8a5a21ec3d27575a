// The whole car on real Bullet ground: settling, a launch through the gears,
// braking with and without anti-lock, holding and rolling on a slope, a
// free-rolling wheel, and a minute of random driving.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CarScene.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

using namespace Pandrel::Vexa::Physics;

namespace {

constexpr float kG = 9.81f;

cartest::CarRig FlatCar(engine::Runtime& rt, cartest::CarOptions o = {}, float groundSize = 2000.0f,
                        float cell = 10.0f) {
  return cartest::LoadCarScene(rt, o, [groundSize, cell](engine::Scene& s) {
    cartest::AddFlatGround(s, groundSize, cell);
  });
}

TEST(CarOnGround, SettlesWithEachSpringCompressedByLoadOverRate) {
  engine::Runtime rt;
  cartest::CarRig rig = FlatCar(rt);
  cartest::Step(rt, 200);
  EXPECT_LT(rig.car->Speed(), 0.01f);
  float total = 0.0f;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Wheel& w = *rig.wheels[i];
    ASSERT_TRUE(w.Grounded());
    EXPECT_NEAR(w.SuspensionCompression(), w.Load() / w.SuspensionSpring(), 1e-4f);
    // 60 % of the weight on the front axle, shared by its two wheels.
    const float share = i < 2 ? 0.6f : 0.4f;
    EXPECT_NEAR(w.Load(), cartest::kMass * kG * share * 0.5f, 25.0f);
    // Both axles were tuned to the same ride frequency: the same sag.
    EXPECT_NEAR(w.SuspensionCompression(), kG / std::pow(2.0f * engine::kPi * 1.6f, 2.0f), 2e-3f);
    EXPECT_NEAR(w.AngularVelocity(), 0.0f, 1e-3f);
    total += w.Load();
  }
  EXPECT_NEAR(total, cartest::kMass * kG, 20.0f);
}

struct LaunchResult {
  float shiftSpeeds[6] = {};  // speed at which the change to gear i+1 began
  float timeTo100 = -1.0f;
};

LaunchResult Launch(engine::Runtime& rt, cartest::CarRig& rig, float maxSeconds) {
  LaunchResult r;
  CarController& car = *rig.car;
  car.SetThrottleInput(1.0f);
  bool wasShifting = false;
  for (int i = 1; i <= static_cast<int>(maxSeconds / 0.02f); ++i) {
    const float speedBefore = car.SpeedKPH();
    rt.Frame(0.02f);
    if (car.Shifting() && !wasShifting && car.TargetGear() > car.Transmission().Gear()) {
      // The request is made from the speed at the start of the step.
      r.shiftSpeeds[car.TargetGear() - 1] = speedBefore;
    }
    wasShifting = car.Shifting();
    if (r.timeTo100 < 0.0f && car.SpeedKPH() > 100.0f) {
      r.timeTo100 = static_cast<float>(i) * 0.02f;
      break;
    }
  }
  return r;
}

TEST(CarOnGround, LaunchesShiftsAtTheTableSpeedsAndPasses100) {
  engine::Runtime rt;
  cartest::CarRig rig = FlatCar(rt);
  cartest::Step(rt, 50);
  const LaunchResult r = Launch(rt, rig, 40.0f);
  ASSERT_GT(r.timeTo100, 0.0f) << "never reached 100 km/h";
  RecordProperty("seconds_to_100", std::to_string(r.timeTo100));
  EXPECT_LT(r.timeTo100, 30.0f);
  // Up into second at 49.07 km/h and into third at 84.27 km/h: each change
  // is asked for in the first step that starts above the speed.
  EXPECT_GT(r.shiftSpeeds[1], 49.07f);
  EXPECT_LT(r.shiftSpeeds[1], 49.07f + 0.5f);
  EXPECT_GT(r.shiftSpeeds[2], 84.27f);
  EXPECT_LT(r.shiftSpeeds[2], 84.27f + 0.5f);
  EXPECT_EQ(rig.car->Transmission().Gear(), 3);
  // It went straight, on its own tyres.
  const glm::vec3 p = rig.body->transform().position();
  EXPECT_NEAR(p.x, 0.0f, 0.5f);
  EXPECT_GT(p.z, 100.0f);
  for (Wheel* w : rig.car->Wheels()) EXPECT_TRUE(w->Grounded());
}

struct BrakeResult {
  float distance = 0.0f;
  bool locked = false;  // a wheel stood still while the car moved
  bool stopped = false;
};

BrakeResult BrakeFrom100(bool abs) {
  engine::Runtime rt;
  cartest::CarOptions o;
  o.tune = [abs](CarController& car) { car.BrakeSystem().SetEnableABS(abs); };
  cartest::CarRig rig = FlatCar(rt, o);
  cartest::Step(rt, 50);
  if (Launch(rt, rig, 40.0f).timeTo100 < 0.0f) return {};
  CarController& car = *rig.car;
  car.SetThrottleInput(0.0f);
  car.SetBrakeInput(1.0f);
  BrakeResult r;
  const glm::vec3 start = rig.body->transform().position();
  for (int i = 0; i < 1000; ++i) {
    rt.Frame(0.02f);
    if (car.Speed() > 3.0f)
      for (const Wheel* w : rig.wheels) r.locked |= w->AngularVelocity() == 0.0f;
    if (car.Speed() < 0.1f) {
      r.stopped = true;
      break;
    }
  }
  r.distance = glm::distance(rig.body->transform().position(), start);
  return r;
}

TEST(CarOnGround, BrakesFrom100WithoutLockingWhileAntiLockIsOn) {
  const BrakeResult abs = BrakeFrom100(true);
  ASSERT_TRUE(abs.stopped);
  RecordProperty("stopping_distance_m", std::to_string(abs.distance));
  EXPECT_FALSE(abs.locked);
  // 27.8 m/s at 0.8 to 1.5 g.
  EXPECT_GT(abs.distance, 25.0f);
  EXPECT_LT(abs.distance, 60.0f);
  const BrakeResult locked = BrakeFrom100(false);
  ASSERT_TRUE(locked.stopped);
  RecordProperty("stopping_distance_without_abs_m", std::to_string(locked.distance));
  // Without it the rear tyres, unloaded as the weight moves forward, lock.
  EXPECT_TRUE(locked.locked);
}

struct SlopeResult {
  float downhill = 0.0f;  // metres moved down the slope
  float sideways = 0.0f;
};

SlopeResult OnSlope(float brake, int steps) {
  engine::Runtime rt;
  cartest::CarOptions o;
  const glm::quat q = cartest::SlopeRotation(20.0f);  // nose down
  o.rotation = q;
  o.position = q * glm::vec3(0.0f, cartest::kRideHeight, 0.0f);
  cartest::CarRig rig = cartest::LoadCarScene(rt, o, [](engine::Scene& s) { cartest::AddSlope(s, 20.0f); });
  rig.car->SetBrakeInput(brake);
  cartest::Step(rt, 25);  // settle
  const glm::vec3 start = rig.body->transform().position();
  cartest::Step(rt, steps);
  const glm::vec3 d = rig.body->transform().position() - start;
  return {glm::dot(d, q * glm::vec3(0, 0, 1)), std::abs(d.x)};
}

TEST(CarOnSlope, HoldsWithTheBrakeHeldAndRollsWithout) {
  const SlopeResult held = OnSlope(1.0f, 250);
  EXPECT_LT(std::abs(held.downhill), 0.05f);
  EXPECT_LT(held.sideways, 0.02f);
  const SlopeResult free = OnSlope(0.0f, 150);
  // Rolling freely down 20°: g sin 20° = 3.4 m/s² less rolling resistance
  // and engine drag, several metres in 3 s.
  EXPECT_GT(free.downhill, 5.0f);
  EXPECT_LT(free.sideways, 0.2f);
}

TEST(CarOnGround, AFreeRollingWheelsSlipDiesAway) {
  engine::Runtime rt;
  cartest::CarRig rig = FlatCar(rt);
  cartest::Step(rt, 50);
  // Rolling at 20 m/s with the front wheels not turning at all.
  rig.rigidbody->SetVelocity(glm::vec3(0.0f, 0.0f, 20.0f));
  for (int i = 2; i < 4; ++i) WheelTestAccess::SetAngularVelocity(*rig.wheels[i], 20.0f / 0.3f);
  rig.car->Transmission().SetGear(0);
  rt.Frame(0.02f);
  EXPECT_LT(rig.wheels[0]->SlipRatio(), -0.1f);
  cartest::Step(rt, 50);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Wheel& w = *rig.wheels[i];
    EXPECT_LT(std::abs(w.SlipRatio()), 2e-3f);
    EXPECT_NEAR(w.AngularVelocity() * w.Radius(), rig.car->ForwardSpeed(), 0.05f);
  }
  EXPECT_GT(rig.car->ForwardSpeed(), 15.0f);
}

bool Finite(float v) { return std::isfinite(v); }

TEST(CarOnGround, AMinuteOfRandomDrivingStaysFiniteAndAboveTheGround) {
  engine::Runtime rt;
  // Small cells: the car may well roll over and slide on its roof.
  cartest::CarRig rig = FlatCar(rt, {}, 800.0f, 4.0f);
  CarController& car = *rig.car;
  engine::Random random(7);
  float travelled = 0.0f;
  float fastest = 0.0f;
  for (int i = 0; i < 3000; ++i) {
    // New inputs every 2 s: the engine needs about that long to rev past its
    // torque peak, where the clutch starts to bite, before the car pulls away.
    if (i % 100 == 0) {
      car.SetSteerInput(random.Range(-1.0f, 1.0f));
      // Mostly a firm throttle: the clutch bites only once the engine is past
      // its torque peak, which a light throttle never reaches.
      const float pick = random.Value();
      car.SetThrottleInput(pick < 0.6f ? random.Range(0.8f, 1.0f) : 0.0f);
      car.SetBrakeInput(pick > 0.75f ? random.Value() : 0.0f);
      car.SetHandbrakeInput(random.Chance(0.1f));
      car.SetTargetClutchInput(random.Chance(0.1f) ? random.Value() : 0.0f);
    }
    rt.Frame(0.02f);
    travelled += car.Speed() * 0.02f;
    fastest = std::max(fastest, car.SpeedKPH());
    const engine::RigidBody& b = *rig.rigidbody;
    ASSERT_TRUE(cartest::Finite(b.worldCenterOfMass())) << i;
    ASSERT_TRUE(cartest::Finite(b.velocity())) << i;
    ASSERT_TRUE(cartest::Finite(b.angularVelocity())) << i;
    ASSERT_TRUE(Finite(car.Engine().RPM())) << i;
    ASSERT_GT(b.worldCenterOfMass().y, 0.1f) << i;
    for (const Wheel* w : car.Wheels()) {
      ASSERT_TRUE(Finite(w->AngularVelocity()) && Finite(w->SlipRatio()) && Finite(w->SlipAngle()) &&
                  Finite(w->Load()) && Finite(w->DriveTorque()) && Finite(w->AngleInRadian()))
          << i;
      ASSERT_TRUE(cartest::Finite(w->Center())) << i;
      // The wheel centre never goes below the ground.
      ASSERT_GT(w->Center().y, 0.0f) << i;
    }
    for (const engine::Transform* m : rig.models) ASSERT_TRUE(cartest::Finite(m->position())) << i;
  }
  // It did drive about.
  EXPECT_GT(travelled, 100.0f);
  EXPECT_GT(fastest, 30.0f);
}

}  // namespace
