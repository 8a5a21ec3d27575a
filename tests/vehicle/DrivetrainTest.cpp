// The drivetrain parts on their own: engine curves and integration, turbo,
// clutch, gearbox and differentials, against the worked numbers of their
// defaults.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "vehicle/common/KelvMath.h"
#include "vehicle/drive/Clutch.h"
#include "vehicle/drive/Differential.h"
#include "vehicle/drive/Engine.h"
#include "vehicle/drive/Transmission.h"
#include "vehicle/drive/Turbocharger.h"

using namespace Pandrel::Vexa::Physics;
using Pandrel::Common::KelvMath;

namespace {

struct CurveCase {
  float rpm;
  float torque;
  float friction;
};

TEST(EngineCurves, BreakpointsOfTheDefaultCurves) {
  const Engine e;
  const CurveCase cases[] = {
      {0.0f, 100.0f, 30.0f},      // below idle: idle torque, least friction
      {1000.0f, 100.0f, 30.0f},   // idle
      {3500.0f, 175.0f, 30.0f + 120.0f * (2500.0f / 6000.0f) * (2500.0f / 6000.0f)},
      {6000.0f, 200.0f, 30.0f + 120.0f * (25.0f / 36.0f)},  // peak torque
      {6500.0f, 187.5f, 30.0f + 120.0f * (5500.0f / 6000.0f) * (5500.0f / 6000.0f)},
      {7000.0f, 150.0f, 150.0f},  // at the limit: the limit torque, most friction
      {7000.5f, 0.0f, 150.0f},    // over the limit: the injectors are cut
      {9000.0f, 0.0f, 150.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rpm);
    EXPECT_NEAR(e.GetTorque(c.rpm), c.torque, 1e-3f);
    EXPECT_NEAR(e.GetFrictionTorque(c.rpm), c.friction, 1e-3f);
  }
}

TEST(EngineCurves, EqualBreakpointsGiveNoNaN) {
  Engine e;
  e.SetIdleRPM(3000.0f);
  e.SetPeakRPM(3000.0f);
  e.SetRevLimitRPM(3000.0f);
  for (float rpm : {0.0f, 3000.0f, 5000.0f}) {
    EXPECT_TRUE(std::isfinite(e.GetTorque(rpm)));
    EXPECT_TRUE(std::isfinite(e.GetFrictionTorque(rpm)));
  }
  EXPECT_FLOAT_EQ(e.GetTorque(3000.0f), e.IdleTorque());
}

// A step of the physics loop: 0.02 s split into ten sub-steps, the timers
// counting by the whole step.
void Step(Engine& e, float clutchTorque, float throttle, int substeps = 10) {
  for (int i = 0; i < substeps; ++i) e.Update(clutchTorque, throttle, 0.02f / substeps, 0.02f);
}

TEST(EngineRun, AStoppedEngineRunsUpToIdleByItself) {
  Engine e;
  for (int i = 0; i < 200; ++i) Step(e, 0.0f, 0.0f);
  // The governor holds it within its +-100 rpm band.
  EXPECT_GT(e.RPM(), 900.0f);
  EXPECT_LT(e.RPM(), 1100.0f);
}

TEST(EngineRun, OverTheLimitTheFuelIsCutForFourSubsteps) {
  // The cut lasts 0.05 s of the loop's frame time, which counts 0.02 s per
  // sub-step: the first sub-step over the limit and three more run without
  // fuel, then the throttle comes back.
  Engine e;
  e.SetRPM(e.RevLimitRPM() + 1.0f);
  const float frictionDrop = e.GetFrictionTorque(e.RevLimitRPM()) / e.Inertia() * 0.002f * KelvMath::RPSToRPM;
  for (int i = 0; i < 4; ++i) {
    const float before = e.RPM();
    e.Update(0.0f, 1.0f, 0.002f, 0.02f);
    EXPECT_NEAR(before - e.RPM(), frictionDrop, 0.5f) << i;
  }
  const float before = e.RPM();
  e.Update(0.0f, 1.0f, 0.002f, 0.02f);
  EXPECT_GT(e.RPM(), before);
}

TEST(EngineRun, FrictionStopsTheEngineWithoutTurningItBackwards) {
  Engine e;
  e.SetIdleRPM(0.0f);  // no governor help above 100 rpm
  e.SetRPM(150.0f);
  for (int i = 0; i < 50; ++i) Step(e, 0.0f, 0.0f);
  EXPECT_GE(e.RPM(), 0.0f);
  EXPECT_LT(e.RPM(), 150.0f);
}

TEST(EngineRun, AnInertiaOfZeroIsKeptAboveAFloor) {
  Engine e;
  e.SetInertia(0.0f);
  EXPECT_GE(e.Inertia(), Engine::kMinInertia);
  EXPECT_GT(e.Inertia(), 0.0f);
  e.SetRPM(3000.0f);
  for (int i = 0; i < 20; ++i) {
    Step(e, 50.0f, 0.5f);
    ASSERT_TRUE(std::isfinite(e.RPM()));
  }
}

TEST(EngineRun, TheClutchDragsRevsDown) {
  Engine loaded;
  Engine free;
  loaded.SetRPM(4000.0f);
  free.SetRPM(4000.0f);
  Step(loaded, 300.0f, 1.0f);
  Step(free, 0.0f, 1.0f);
  // 300 N·m over 0.02 s on 0.3 kg·m² is 20 rad/s, 191 rpm.
  EXPECT_NEAR(free.RPM() - loaded.RPM(), 300.0f / 0.3f * 0.02f * KelvMath::RPSToRPM, 1.0f);
}

int CountAfterFires(float rpm, float fromThrottle, float toThrottle, int steps) {
  engine::Random::Global().Seed(42);
  Engine e;
  int fires = 0;
  e.OnAfterFire().Add([&] { ++fires; });
  e.SetRPM(rpm);
  e.SetIdleRPM(0.0f);
  e.SetMinFrictionTorque(0.0f);
  e.SetMaxFrictionTorque(0.0f);
  Step(e, 0.0f, fromThrottle, 1);
  for (int i = 0; i < steps; ++i) {
    e.SetRPM(rpm);  // hold the speed so only the window decides
    e.Update(0.0f, toThrottle, 0.002f, 0.02f);
  }
  return fires;
}

TEST(EngineAfterFire, OnlyAThrottleLiftAtHighRevsPops) {
  EXPECT_EQ(CountAfterFires(5000.0f, 1.0f, 1.0f, 200), 0);  // steady throttle
  EXPECT_EQ(CountAfterFires(2500.0f, 1.0f, 0.0f, 200), 0);  // below 3000 rpm
  // A full lift opens a 0.25 s window, which closes after 12 steps of 0.02 s;
  // with 25 % falling to 0 a few pops happen, never after the window.
  const int fires = CountAfterFires(5000.0f, 1.0f, 0.0f, 12);
  EXPECT_GT(fires, 0);
  EXPECT_LE(fires, 12);
  EXPECT_EQ(CountAfterFires(5000.0f, 1.0f, 0.0f, 200), fires);
}

TEST(Turbo, NotFittedNeverSpools) {
  Turbocharger t;
  for (int i = 0; i < 100; ++i) t.Update(6000.0f, 1.0f, 0.02f);
  EXPECT_EQ(t.NormalizedBoostPressure(), 0.0f);
  EXPECT_FLOAT_EQ(t.BoostPressure(), -0.7f);
  EXPECT_FLOAT_EQ(t.EngineTorqueCoef(), 1.0f);
}

TEST(Turbo, FittedSpoolsWithRevsAndThrottle) {
  Turbocharger t;
  t.SetInstall(true);
  // 0.3 s to spool from 0 to 1: 15 steps of 0.02 s.
  for (int i = 0; i < 14; ++i) t.Update(5000.0f, 1.0f, 0.02f);
  EXPECT_LT(t.NormalizedBoostPressure(), 1.0f);
  t.Update(5000.0f, 1.0f, 0.02f);
  EXPECT_FLOAT_EQ(t.NormalizedBoostPressure(), 1.0f);
  EXPECT_FLOAT_EQ(t.BoostPressure(), 1.0f);
  EXPECT_FLOAT_EQ(t.EngineTorqueCoef(), 1.5f);
  // At 2000 rpm only half the spool is possible; off the throttle it runs
  // down at the fast rate (0.1 s).
  for (int i = 0; i < 30; ++i) t.Update(2000.0f, 1.0f, 0.02f);
  EXPECT_FLOAT_EQ(t.NormalizedBoostPressure(), 0.5f);
  for (int i = 0; i < 5; ++i) t.Update(2000.0f, 0.0f, 0.02f);
  EXPECT_NEAR(t.NormalizedBoostPressure(), 0.0f, 1e-6f);
}

TEST(Turbo, BoostRaisesEngineTorque) {
  Engine plain;
  Engine boosted;
  boosted.Turbocharger().SetInstall(true);
  for (Engine* e : {&plain, &boosted}) e->SetRPM(5000.0f);
  for (int i = 0; i < 20; ++i) {
    for (Engine* e : {&plain, &boosted}) {
      e->SetRPM(5000.0f);
      Step(*e, 0.0f, 1.0f);
    }
  }
  EXPECT_GT(boosted.RPM(), plain.RPM());
}

struct ClutchCase {
  float engineW, shaftW, pedal, torque;
};

TEST(ClutchTorque, LimitsOfTheDefaultClutch) {
  const Clutch c;
  const ClutchCase cases[] = {
      {100.0f, 0.0f, 0.0f, 300.0f},   // engaged, slipping: the full 300 N·m
      {0.0f, 100.0f, 0.0f, -300.0f},  // the wheels drive the engine
      {0.5f, 0.0f, 0.0f, 150.0f},     // under 1 rad/s: proportional
      {100.0f, 0.0f, 0.5f, 150.0f},   // half pedal: half the cap
      {0.1f, 0.0f, 0.5f, 15.0f},
      {100.0f, 0.0f, 1.0f, 0.0f},     // fully pressed: nothing
      {100.0f, 0.0f, 2.0f, 0.0f},     // pressed past fully: still nothing
      {50.0f, 50.0f, 0.0f, 0.0f},     // locked up: no slip, no torque
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.engineW << " " << k.shaftW << " " << k.pedal);
    EXPECT_FLOAT_EQ(c.GetFrictionTorque(k.engineW, k.shaftW, k.pedal), k.torque);
  }
}

TEST(Gearbox, RatiosAndClamping) {
  Transmission t;
  EXPECT_EQ(t.NumGears(), 6);
  EXPECT_EQ(t.Gear(), 1);
  EXPECT_FLOAT_EQ(t.CurrentGearRatio(), 3.538f);
  const std::pair<int, float> ratios[] = {{-2, 0.0f}, {-1, -3.168f}, {0, 0.0f}, {1, 3.538f},
                                          {4, 1.0f},  {6, 0.582f},   {7, 0.0f}};
  for (auto [gear, ratio] : ratios) EXPECT_FLOAT_EQ(t.GetGearRatio(gear), ratio) << gear;
  t.SetGear(9);
  EXPECT_EQ(t.Gear(), 6);
  t.SetGear(-5);
  EXPECT_EQ(t.Gear(), -1);
  EXPECT_FLOAT_EQ(t.CalculateTorque(100.0f), -316.8f);
  EXPECT_FLOAT_EQ(t.CalculateAngularVelocity(10.0f), -31.68f);
  t.SetGear(0);
  EXPECT_EQ(t.CalculateTorque(100.0f), 0.0f);
  EXPECT_EQ(t.CalculateAngularVelocity(10.0f), 0.0f);
  t.SetGear(6);
  t.SetGearRatios({3.0f, 2.0f, 1.0f});
  EXPECT_EQ(t.Gear(), 3);
}

struct DiffCase {
  float split, torqueIn, w1, w2, out1, out2;
};

TEST(DifferentialSplit, SplitsAndLocking) {
  const DiffCase cases[] = {
      // Equal speeds: exactly the split shares of ratio x input.
      {0.5f, 100.0f, 10.0f, 10.0f, 195.45f, 195.45f},
      {0.3f, 100.0f, 10.0f, 10.0f, 273.63f, 117.27f},
      // 1 rad/s faster on the left moves 100 N·m to the right.
      {0.5f, 100.0f, 11.0f, 10.0f, 95.45f, 295.45f},
      // 10 rad/s would lock with 1000 N·m: bounded to 500.
      {0.5f, 100.0f, 20.0f, 10.0f, -304.55f, 695.45f},
      {0.5f, 100.0f, 10.0f, 20.0f, 695.45f, -304.55f},
      // No torque in: the locking still ties the wheels together.
      {0.5f, 0.0f, 12.0f, 10.0f, -200.0f, 200.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.split << " " << c.torqueIn << " " << c.w1 << " " << c.w2);
    Differential d(3.909f, c.split);
    float o1 = 0, o2 = 0;
    d.GetDriveTorque(c.torqueIn, c.w1, c.w2, o1, o2);
    EXPECT_NEAR(o1, c.out1, 0.01f);
    EXPECT_NEAR(o2, c.out2, 0.01f);
  }
}

TEST(DifferentialSplit, SpeedIsTheMeanTimesTheRatio) {
  Differential centre(1.0f);
  Differential axle;
  EXPECT_FLOAT_EQ(centre.CalculateAngularVelocity(10.0f, 20.0f), 15.0f);
  EXPECT_FLOAT_EQ(axle.CalculateAngularVelocity(10.0f, 20.0f), 15.0f * 3.909f);
  Differential soft(3.909f, 0.5f, 50.0f);
  float o1 = 0, o2 = 0;
  soft.GetDriveTorque(0.0f, 20.0f, 10.0f, o1, o2);
  EXPECT_FLOAT_EQ(o2, 50.0f);
}

TEST(Units, ConversionsAreInverse) {
  EXPECT_NEAR(KelvMath::RPSToRPM * KelvMath::RPMToRPS, 1.0f, 1e-6f);
  EXPECT_NEAR(KelvMath::MPSToKPH * KelvMath::KPHToMPS, 1.0f, 1e-6f);
}

}  // namespace
