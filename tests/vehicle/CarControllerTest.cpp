// The car controller's own logic on a real car standing on flat ground:
// set-up measurements, gear ratios and shift speeds, the gear-change cycle,
// the clutch automation, traction control and the speed readings.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "CarScene.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

using namespace Pandrel::Vexa::Physics;

namespace {

cartest::CarRig FlatCar(engine::Runtime& rt, cartest::CarOptions o = {}) {
  return cartest::LoadCarScene(rt, o, [](engine::Scene& s) { cartest::AddFlatGround(s); });
}

TEST(CarSetup, MeasuresTheCarAndDerivesItsSuspension) {
  engine::Runtime rt;
  cartest::CarRig rig = FlatCar(rt);
  CarController& car = *rig.car;
  // 60 % on the front: the centre of mass 40 % of the way back, 0.3 m up.
  const glm::vec3 com = rig.rigidbody->centerOfMass();
  EXPECT_NEAR(com.x, 0.0f, 1e-6f);
  EXPECT_NEAR(com.y, 0.3f, 1e-6f);
  EXPECT_NEAR(com.z, 0.25f, 1e-6f);
  EXPECT_NEAR(car.CenterOfMassToFrontAxle(), 1.0f, 1e-6f);
  EXPECT_NEAR(car.CenterOfMassToRearAxle(), 1.5f, 1e-6f);
  EXPECT_NEAR(car.Wheelbase(), 2.5f, 1e-6f);
  EXPECT_NEAR(car.TrackWidth(), 1.5f, 1e-6f);
  ASSERT_EQ(car.Wheels().size(), 4u);
  EXPECT_EQ(car.Wheels()[0], rig.wheels[0]);
  EXPECT_EQ(car.Wheels()[3], rig.wheels[3]);
  ASSERT_EQ(car.DriveWheels().size(), 2u);
  EXPECT_EQ(car.DriveWheels()[0], rig.wheels[2]);  // rear-wheel drive
  EXPECT_NEAR(rig.wheels[0]->SuspensionSpring(), 36383.0f, 1.0f);
  EXPECT_NEAR(rig.wheels[0]->SuspensionRebound(), 3257.0f, 1.0f);
  EXPECT_NEAR(rig.wheels[2]->SuspensionSpring(), 24255.0f, 1.0f);
}

TEST(CarSetup, DriveTypePicksTheDrivenWheels) {
  for (auto [type, count, first] : {std::tuple{DriveType::FWD, 2u, 0}, std::tuple{DriveType::AWD, 4u, 0}}) {
    engine::Runtime rt;
    cartest::CarOptions o;
    o.driveType = type;
    cartest::CarRig rig = FlatCar(rt, o);
    ASSERT_EQ(rig.car->DriveWheels().size(), count);
    EXPECT_EQ(rig.car->DriveWheels()[0], rig.wheels[first]);
  }
}

TEST(CarSetup, WithoutItsWheelsTheCarStaysInert) {
  engine::Runtime rt;
  CarController* car = nullptr;
  rt.RegisterScene("bare", [&](engine::Scene& s) {
    engine::SceneObject& o = s.CreateObject("Car");
    o.AddComponent<engine::RigidBody>();
    car = &o.AddComponent<CarController>();
  });
  rt.LoadSceneNow("bare");
  car->SetThrottleInput(1.0f);
  cartest::Step(rt, 5);
  EXPECT_TRUE(car->Wheels().empty());
  EXPECT_EQ(car->Engine().RPM(), 0.0f);
  EXPECT_EQ(car->CalculateMainShaftAngularVelocity(), 0.0f);
}

TEST(ShiftSpeeds, DefaultUpAndDownShiftSpeeds) {
  engine::Runtime rt;
  cartest::CarRig rig = FlatCar(rt);
  CarController& car = *rig.car;
  const float up[] = {49.07f, 84.27f, 123.64f, 173.60f, 243.47f, -1.0f};
  const float down[] = {-1.0f, 44.16f, 75.84f, 111.28f, 156.24f, 219.12f};
  for (int gear = 1; gear <= 6; ++gear) {
    SCOPED_TRACE(gear);
    car.Transmission().SetGear(gear);
    EXPECT_NEAR(car.GetShiftUpSpeedKPH(), up[gear - 1], 0.01f);
    EXPECT_NEAR(car.GetShiftDownSpeedKPH(), down[gear - 1], 0.01f);
  }
  // Neutral: no road speed turns the engine, so the up-shift speed is
  // unbounded (and said so, rather than divided by 0) and there is no
  // down-shift.
  car.Transmission().SetGear(0);
  EXPECT_EQ(car.GetTotalGearRatio(0), 0.0f);
  EXPECT_EQ(car.EngineRPMToSpeedKPH(6000.0f, 0), std::numeric_limits<float>::infinity());
  EXPECT_EQ(car.EngineRPMToSpeedKPH(0.0f, 0), std::numeric_limits<float>::infinity());
  EXPECT_EQ(car.GetShiftUpSpeedKPH(), std::numeric_limits<float>::infinity());
  EXPECT_EQ(car.GetShiftDownSpeedKPH(), -1.0f);
  EXPECT_EQ(car.GetNextGear(), 0);
  // Reverse runs backwards: a negative speed, never an automatic shift.
  EXPECT_LT(car.EngineRPMToSpeedKPH(6000.0f, -1), 0.0f);
}

TEST(ShiftSpeeds, TotalRatioByDriveType) {
  // A front axle of 4.0 and a rear of 3.909, first gear 3.538.
  const std::pair<DriveType, float> cases[] = {
      {DriveType::FWD, 3.538f * 4.0f}, {DriveType::RWD, 3.538f * 3.909f}, {DriveType::AWD, 3.538f * (4.0f + 3.909f) * 0.5f}};
  for (auto [type, expected] : cases) {
    engine::Runtime rt;
    cartest::CarOptions o;
    o.driveType = type;
    o.tune = [](CarController& car) { car.FrontDifferential().SetGearRatio(4.0f); };
    cartest::CarRig rig = FlatCar(rt, o);
    EXPECT_NEAR(rig.car->TotalGearRatio(), expected, 1e-4f);
  }
}

TEST(ShiftSpeeds, NextGearFollowsTheBodySpeed) {
  engine::Runtime rt;
  cartest::CarRig rig = FlatCar(rt);
  CarController& car = *rig.car;
  struct Case {
    int gear;
    glm::vec3 velocityKPH;
    int next;
  } cases[] = {
      {1, {0, 0, 30}, 1}, {1, {0, 0, 50}, 2}, {3, {0, 0, 70}, 2}, {3, {0, 0, 100}, 3},
      {1, {50, 0, 0}, 2},  // the whole speed counts, sideways too
      {6, {0, 0, 300}, 6},
  };
  for (auto c : cases) {
    car.Transmission().SetGear(c.gear);
    rig.rigidbody->SetVelocity(c.velocityKPH / 3.6f);
    EXPECT_EQ(car.GetNextGear(), c.next) << c.gear << " at " << c.velocityKPH.z;
  }
}

// Steps until the change ends; returns the step (1-based) at which the new
// gear went in, or -1.
int StepThroughChange(engine::Runtime& rt, CarController& car, int target, int maxSteps = 40) {
  int engaged = -1;
  for (int i = 1; i <= maxSteps && car.Shifting(); ++i) {
    rt.Frame(0.02f);
    if (engaged < 0 && car.Transmission().Gear() == target) engaged = i;
  }
  return engaged;
}

TEST(GearChange, TheGearGoesInHalfwayWithTheClutchDown) {
  engine::Runtime rt;
  cartest::CarOptions o;
  o.tune = [](CarController& car) { car.SetAutoGearShift(false); };
  cartest::CarRig rig = FlatCar(rt, o);
  CarController& car = *rig.car;
  cartest::Step(rt, 25);
  car.SetThrottleInput(0.5f);
  car.ShiftGear(2);
  EXPECT_TRUE(car.Shifting());
  car.ShiftGear(3);  // ignored during a change
  EXPECT_EQ(car.TargetGear(), 2);
  float maxClutch = 0.0f;
  int engagedAt = -1;
  int steps = 0;
  while (car.Shifting() && steps < 40) {
    rt.Frame(0.02f);
    ++steps;
    maxClutch = std::max(maxClutch, car.ClutchInput());
    if (engagedAt < 0 && car.Transmission().Gear() == 2) {
      engagedAt = steps;
      EXPECT_EQ(car.ClutchInput(), 1.0f);  // fully out in the middle half
    }
  }
  // 0.3 s: the gear goes in once less than 0.15 s is left (the 9th step),
  // and the change is over after 15 steps.
  EXPECT_EQ(engagedAt, 9);
  EXPECT_GE(steps, 15);
  EXPECT_LE(steps, 16);
  EXPECT_EQ(maxClutch, 1.0f);
  car.ShiftGear(2);  // the current gear: ignored
  EXPECT_FALSE(car.Shifting());
}

TEST(GearChange, AShiftTimeOfZeroEngagesAtOnce) {
  engine::Runtime rt;
  cartest::CarOptions o;
  o.tune = [](CarController& car) {
    car.SetAutoGearShift(false);
    car.SetShiftTime(0.0f);
  };
  cartest::CarRig rig = FlatCar(rt, o);
  CarController& car = *rig.car;
  car.ShiftGear(3);
  rt.Frame(0.02f);
  EXPECT_EQ(car.Transmission().Gear(), 3);
  EXPECT_FALSE(car.Shifting());
}

TEST(GearChange, UpAndDownSkipNeutralAndTopGearRunsAFullCycle) {
  engine::Runtime rt;
  cartest::CarOptions o;
  o.tune = [](CarController& car) { car.SetAutoGearShift(false); };
  cartest::CarRig rig = FlatCar(rt, o);
  CarController& car = *rig.car;
  car.ShiftDown();
  EXPECT_EQ(car.TargetGear(), -1);
  StepThroughChange(rt, car, -1);
  EXPECT_EQ(car.Transmission().Gear(), -1);
  car.ShiftUp();
  EXPECT_EQ(car.TargetGear(), 1);
  StepThroughChange(rt, car, 1);
  EXPECT_EQ(car.Transmission().Gear(), 1);

  car.Transmission().SetGear(6);
  car.SetThrottleInput(1.0f);
  car.ShiftUp();
  ASSERT_TRUE(car.Shifting());
  rt.Frame(0.02f);
  EXPECT_GT(car.ClutchInput(), 0.0f);  // the cycle runs: clutch going down
  StepThroughChange(rt, car, 7);
  EXPECT_EQ(car.Transmission().Gear(), 6);
}

TEST(GearChange, TheShifterLeavesReverseAndNeutralAlone) {
  for (int gear : {-1, 0}) {
    engine::Runtime rt;
    cartest::CarRig rig = FlatCar(rt);
    rig.car->Transmission().SetGear(gear);
    rig.car->SetThrottleInput(1.0f);
    cartest::Step(rt, 100);
    EXPECT_EQ(rig.car->Transmission().Gear(), gear);
    EXPECT_FALSE(rig.car->Shifting());
    if (gear == 0) {
      // Neutral passes nothing: the engine revs, the car stays.
      EXPECT_GT(rig.car->Engine().RPM(), 5000.0f);
      EXPECT_LT(rig.car->Speed(), 0.05f);
      for (Wheel* w : rig.car->Wheels()) EXPECT_EQ(w->DriveTorque(), 0.0f);
    }
  }
}

TEST(ClutchAutomation, PullingAwayBitesAboveThePeakAndTheHandbrakeDeclutches) {
  engine::Runtime rt;
  cartest::CarRig rig = FlatCar(rt);
  CarController& car = *rig.car;
  cartest::Step(rt, 50);
  // Standing, no throttle: out, and the engine idles.
  EXPECT_EQ(car.ClutchInput(), 1.0f);
  EXPECT_NEAR(car.Engine().RPM(), 1000.0f, 100.0f);
  car.SetThrottleInput(1.0f);
  int belowIdleSteps = 0;
  bool bit = false;
  for (int i = 0; i < 150; ++i) {
    // The clutch of a step is set before its sub-steps, from the engine and
    // shaft speeds the step starts with.
    const float rpm = car.Engine().RPM();
    const float shaftRPM = car.CalculateMainShaftAngularVelocity() * 9.549296f;
    rt.Frame(0.02f);
    if (shaftRPM < car.Engine().IdleRPM() && !car.Shifting()) {
      ++belowIdleSteps;
      EXPECT_FLOAT_EQ(car.ClutchInput(), 1.0f - engine::InverseLerp(6000.0f, 7000.0f, rpm)) << i;
      bit |= car.ClutchInput() < 1.0f;
    }
  }
  EXPECT_GT(belowIdleSteps, 10);
  EXPECT_TRUE(bit);
  EXPECT_GT(car.SpeedKPH(), 10.0f);

  car.SetHandbrakeInput(true);
  rt.Frame(0.02f);
  EXPECT_EQ(car.ClutchInput(), 1.0f);
  EXPECT_TRUE(car.Handbrake());
}

TEST(ClutchAutomation, AFrontDriveKeepsItsClutchInOnTheHandbrake) {
  engine::Runtime rt;
  cartest::CarOptions o;
  o.driveType = DriveType::FWD;
  o.tune = [](CarController& car) { car.SetAutoGearShift(false); };
  cartest::CarRig rig = FlatCar(rt, o);
  CarController& car = *rig.car;
  car.SetThrottleInput(1.0f);
  cartest::Step(rt, 300);  // under way in first
  ASSERT_GT(car.SpeedKPH(), 15.0f);
  car.SetHandbrakeInput(true);
  rt.Frame(0.02f);
  EXPECT_EQ(car.ClutchInput(), 0.0f);
  // The driver's pedal can always take it out.
  car.SetTargetClutchInput(1.0f);
  rt.Frame(0.02f);
  EXPECT_EQ(car.ClutchInput(), 1.0f);
}

TEST(TractionControl, CutsTheThrottleWhileADrivenWheelSpins) {
  engine::Runtime rt;
  cartest::CarRig rig = FlatCar(rt);
  CarController& car = *rig.car;
  EXPECT_EQ(car.ApplyTCS(0.8f), 0.8f);  // off: never touches the throttle
  WheelTestAccess::SetSlipRatio(*rig.wheels[3], 0.5f);
  EXPECT_EQ(car.ApplyTCS(0.8f), 0.8f);
  car.SetEnableTCS(true);
  EXPECT_EQ(car.ApplyTCS(0.8f), 0.0f);
  EXPECT_TRUE(car.TCSActuated());
  EXPECT_EQ(car.ApplyTCS(0.0f), 0.0f);
  EXPECT_FALSE(car.TCSActuated());
  WheelTestAccess::SetSlipRatio(*rig.wheels[3], 0.0f);
  WheelTestAccess::SetSlipRatio(*rig.wheels[0], 0.9f);  // a front wheel is not driven
  EXPECT_EQ(car.ApplyTCS(0.8f), 0.8f);
  EXPECT_FALSE(car.TCSActuated());
}

float WorstLaunchSlip(bool tcs) {
  engine::Runtime rt;
  cartest::CarOptions o;
  o.tune = [tcs](CarController& car) { car.SetEnableTCS(tcs); };
  cartest::CarRig rig = FlatCar(rt, o);
  // Ice under the rear tyres.
  for (int i = 2; i < 4; ++i) rig.wheels[i]->FrictionModel().SetMu(0.15f);
  rig.car->SetThrottleInput(1.0f);
  float worst = 0.0f;
  for (int i = 0; i < 200; ++i) {
    rt.Frame(0.02f);
    for (Wheel* w : rig.car->DriveWheels()) worst = std::max(worst, std::abs(w->SlipRatio()));
  }
  return worst;
}

TEST(TractionControl, KeepsWheelspinDownOnALaunch) {
  const float without = WorstLaunchSlip(false);
  const float with = WorstLaunchSlip(true);
  EXPECT_GT(without, 0.5f);  // on ice the rear tyres spin up
  EXPECT_LT(with, without);
}

TEST(Readings, SpeedsAndBodySlipAngle) {
  engine::Runtime rt;
  cartest::CarRig rig = FlatCar(rt);
  CarController& car = *rig.car;
  rig.rigidbody->SetVelocity(glm::vec3(3.0f, 0.0f, -4.0f));
  EXPECT_FLOAT_EQ(car.Speed(), 5.0f);
  EXPECT_FLOAT_EQ(car.SpeedKPH(), 18.0f);
  EXPECT_FLOAT_EQ(car.SpeedMph(), 18.0f * 0.62f);
  EXPECT_FLOAT_EQ(car.ForwardSpeed(), -4.0f);
  EXPECT_FLOAT_EQ(car.ForwardSpeedKPH(), -14.4f);
  // At walking pace the angle divides by 10, not by the small forward speed.
  EXPECT_NEAR(car.SlipAngle(), std::atan(3.0f / 10.0f) * engine::kRad2Deg, 1e-4f);
  rig.rigidbody->SetVelocity(glm::vec3(-5.0f, 0.0f, 20.0f));
  EXPECT_NEAR(car.SlipAngle(), std::atan(-5.0f / 20.0f) * engine::kRad2Deg, 1e-4f);
}

TEST(Readings, InputWritesAreClamped) {
  engine::Runtime rt;
  cartest::CarRig rig = FlatCar(rt);
  CarController& car = *rig.car;
  car.SetSteerInput(3.0f);
  EXPECT_EQ(car.SteerInput(), 1.0f);
  car.SetSteerInput(-3.0f);
  EXPECT_EQ(car.SteerInput(), -1.0f);
  car.SetThrottleInput(-1.0f);
  EXPECT_EQ(car.ThrottleInput(), 0.0f);
  car.SetThrottleInput(1.5f);
  EXPECT_EQ(car.ThrottleInput(), 1.5f);  // no upper clamp
  car.SetBrakeInput(-0.1f);
  EXPECT_EQ(car.BrakeInput(), 0.0f);
  car.SetNumSubsteps(0);
  EXPECT_EQ(car.NumSubsteps(), 1);
  car.SetNumSubsteps(100);
  EXPECT_EQ(car.NumSubsteps(), 30);
  car.SetMassDistribution(1.0f);
  EXPECT_EQ(car.MassDistribution(), 0.999f);
}

TEST(Steering, FrontWheelsTakeTheAckermannAnglesRearsNever) {
  engine::Runtime rt;
  cartest::CarRig rig = FlatCar(rt);
  rig.car->SetSteerInput(1.0f);
  rt.Frame(0.02f);
  EXPECT_NEAR(rig.wheels[0]->SteerAngle(), 26.08f, 0.01f);
  EXPECT_NEAR(rig.wheels[1]->SteerAngle(), 34.71f, 0.01f);
  EXPECT_EQ(rig.wheels[2]->SteerAngle(), 0.0f);
  EXPECT_EQ(rig.wheels[3]->SteerAngle(), 0.0f);
}

TEST(Steering, ADisabledControllerDoesNothing) {
  engine::Runtime rt;
  cartest::CarRig rig = FlatCar(rt);
  rig.car->SetEnabled(false);
  rig.car->SetSteerInput(1.0f);
  rig.car->SetThrottleInput(1.0f);
  cartest::Step(rt, 10);
  EXPECT_EQ(rig.wheels[0]->SteerAngle(), 0.0f);
  EXPECT_EQ(rig.car->Engine().RPM(), 0.0f);
}

}  // namespace
