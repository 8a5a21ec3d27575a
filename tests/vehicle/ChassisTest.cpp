// Steering geometry, brakes with anti-lock, anti-roll bars and the
// suspension set-up, on bare wheels.

#include <gtest/gtest.h>

#include <cmath>

#include "CarScene.h"
#include "vehicle/physics/Antirollbar.h"
#include "vehicle/physics/BrakeSystem.h"
#include "vehicle/physics/Steer.h"
#include "vehicle/physics/SuspensionAdjuster.h"
#include "vehicle/physics/Wheel.h"

using namespace Pandrel::Vexa::Physics;

namespace {

// Input runs from -1 for full left lock to 1 for full right lock. The angles are in degrees and
// share its sign, so a right turn is positive on both wheels.
struct AckermannCase {
  float input, left, right;
};

// Each expected pair puts both front wheels on circles around one point on the line of the rear
// axle. That makes 1/tan(outer) - 1/tan(inner) equal track over wheelbase, 1.5 / 2.5 = 0.6. At
// full right lock, 1/tan 26.08° = 2.044 and 1/tan 34.71° = 1.444.
TEST(SteerGeometry, AckermannAnglesOfA2500By1500Car) {
  const Steer steer;
  const AckermannCase cases[] = {
      {1.0f, 26.08f, 34.71f},    // full right lock: the inner (right) wheel turns further
      {0.5f, 15.42f, 18.29f},    // half lock
      {-1.0f, -34.71f, -26.08f}, // full left lock: mirrored
      {-0.5f, -18.29f, -15.42f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    float left = 0, right = 0;
    steer.CalculateAngles(2.5f, 1.5f, c.input, left, right);
    EXPECT_NEAR(left, c.left, 0.01f);
    EXPECT_NEAR(right, c.right, 0.01f);
  }
}

TEST(SteerGeometry, StraightAheadIsExactlyZeroWithOrWithoutAckermann) {
  for (bool ackermann : {true, false}) {
    Steer steer;
    steer.SetAckermannJeantaud(ackermann);
    // Start away from zero, so that outputs left unwritten would fail the test.
    float left = 1, right = 1;
    steer.CalculateAngles(2.5f, 1.5f, 0.0f, left, right);
    EXPECT_EQ(left, 0.0f);
    EXPECT_EQ(right, 0.0f);
  }
  // With Ackermann off, both wheels take the same 17.5° at half input, where the table above
  // spreads them to 15.42° and 18.29°.
  Steer parallel;
  parallel.SetAckermannJeantaud(false);
  float left = 0, right = 0;
  parallel.CalculateAngles(2.5f, 1.5f, 0.5f, left, right);
  EXPECT_FLOAT_EQ(left, 17.5f);
  EXPECT_FLOAT_EQ(right, 17.5f);
}

// Both arrays run front left, front right, rear left, rear right, the order in which the wheels
// are passed to UpdateBrakeTorques.
struct BrakeCase {
  const char* what;
  float brake;
  bool handbrake;
  float slips[4];  // of the previous sub-step
  float expected[4];
  bool absActuated;
};

// The pedal torque per wheel is 2 x 1000 N·m x the axle's share x pedal: 0.7 gives 1400 at the
// front, 0.3 gives 600 at the rear. The handbrake's 10000 replaces the rear figure instead of
// adding to it, and anti-lock does not release it. A wheel is released only when its slip is
// beyond 0.2 in either direction.
TEST(Brakes, TorquesWithAntiLock) {
  const BrakeCase cases[] = {
      {"full pedal", 1.0f, false, {0, 0, 0, 0}, {1400, 1400, 600, 600}, false},
      {"half pedal", 0.5f, false, {0, 0, 0, 0}, {700, 700, 300, 300}, false},
      {"handbrake only", 0.0f, true, {0, 0, 0, 0}, {0, 0, 10000, 10000}, false},
      {"handbrake over a locked rear wheel", 1.0f, true, {0, 0, -1, 0}, {1400, 1400, 10000, 10000}, true},
      {"locked front left released", 1.0f, false, {-0.5f, -0.1f, 0, 0}, {0, 1400, 600, 600}, true},
      {"exactly at the threshold keeps braking", 1.0f, false, {-0.2f, 0, 0, 0}, {1400, 1400, 600, 600}, false},
      {"spinning wheel counts too", 1.0f, false, {0, 0, 0.3f, 0}, {1400, 1400, 0, 600}, true},
      {"no pedal: nothing to release", 0.0f, false, {-1, -1, -1, -1}, {0, 0, 0, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Wheel wheels[4];
    // The slips must be in place before the update, which decides from them which wheels to
    // release. New wheels and brakes for each case keep one row from affecting the next.
    for (int i = 0; i < 4; ++i) WheelTestAccess::SetSlipRatio(wheels[i], c.slips[i]);
    BrakeSystem brakes;
    brakes.UpdateBrakeTorques(wheels[0], wheels[1], wheels[2], wheels[3], c.brake, c.handbrake);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(wheels[i].BrakeTorque(), c.expected[i]) << i;
    EXPECT_EQ(brakes.ABSActuated(), c.absActuated);
  }
}

TEST(Brakes, BalanceAndAntiLockOff) {
  Wheel wheels[4];
  // Every wheel is fully locked, so anti-lock would release the fronts if it were still on.
  for (auto& w : wheels) WheelTestAccess::SetSlipRatio(w, -1.0f);
  BrakeSystem brakes;
  brakes.SetEnableABS(false);
  brakes.SetBrakeBalance(1.0f);
  brakes.UpdateBrakeTorques(wheels[0], wheels[1], wheels[2], wheels[3], 1.0f, false);
  // All at the front, at twice the scale torque; nothing released.
  EXPECT_FLOAT_EQ(wheels[0].BrakeTorque(), 2000.0f);
  EXPECT_FLOAT_EQ(wheels[2].BrakeTorque(), 0.0f);
  EXPECT_FALSE(brakes.ABSActuated());
  // The setters clamp out-of-range values: a balance of 3 becomes 1 and a negative torque becomes
  // 0.
  brakes.SetBrakeBalance(3.0f);
  EXPECT_FLOAT_EQ(brakes.BrakeBalance(), 1.0f);
  brakes.SetMaxBrakeTorque(-5.0f);
  EXPECT_FLOAT_EQ(brakes.MaxBrakeTorque(), 0.0f);
}

TEST(AntiRollBar, PushesTheMoreCompressedSide) {
  Wheel left, right;
  WheelTestAccess::SetCompression(left, 0.1f);    // 80 % of the 0.125 m travel
  WheelTestAccess::SetCompression(right, 0.05f);  // 40 %
  Antirollbar bar;
  bar.UpdateForces(left, right);
  EXPECT_EQ(left.AntiRollBarForce(), 0.0f);  // a new bar has no stiffness
  bar.SetStiffness(5000.0f);
  bar.UpdateForces(left, right);
  EXPECT_NEAR(left.AntiRollBarForce(), 2000.0f, 1e-3f);
  EXPECT_NEAR(right.AntiRollBarForce(), -2000.0f, 1e-3f);
  // Equal compression must overwrite the earlier ±2000 N with zero.
  WheelTestAccess::SetCompression(right, 0.1f);
  bar.UpdateForces(left, right);
  EXPECT_EQ(left.AntiRollBarForce(), 0.0f);
  EXPECT_EQ(right.AntiRollBarForce(), 0.0f);
}

// The mass is that of the whole axle, while the spring and damper rates are per wheel.
struct SuspensionCase {
  float axleMass, frequency, spring, critical, bump, rebound;
};

// Each wheel carries half the axle mass m, so spring = m x (2 pi f)^2: 360 x (2 pi x 1.6)^2 =
// 36383 N/m. Critical damping is 2 x sqrt(spring x m) = 7238, of which bump takes 35 % (2533) and
// rebound 45 % (3257).
TEST(SuspensionSetup, RatesFromTheNaturalFrequency) {
  const SuspensionCase cases[] = {
      // 1200 kg with 60 % on the front: 720 kg on the front axle.
      {720.0f, 1.6f, 36383.0f, 7238.0f, 2533.0f, 3257.0f},
      {480.0f, 1.6f, 24255.0f, 4825.0f, 1689.0f, 2171.0f},
      {720.0f, 1.0f, 14212.0f, 4524.0f, 1583.0f, 2036.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.axleMass << " kg at " << c.frequency << " Hz");
    SuspensionSetting setting;
    setting.SetNaturalFrequency(c.frequency);
    Wheel left, right;
    SuspensionAdjuster::Adjust(left, right, setting, c.axleMass);
    for (const Wheel* w : {&left, &right}) {
      EXPECT_NEAR(w->SuspensionSpring(), c.spring, 1.0f);
      EXPECT_NEAR(w->SuspensionBump(), c.bump, 1.0f);
      EXPECT_NEAR(w->SuspensionRebound(), c.rebound, 1.0f);
      EXPECT_FLOAT_EQ(w->SuspensionTravel(), 0.125f);
      // Adjust does not return the critical damping, so it is worked out again here from the
      // spring the wheel received.
      EXPECT_NEAR(2.0f * std::sqrt(w->SuspensionSpring() * c.axleMass / 2), c.critical, 1.0f);
    }
  }
}

// Each axle's share comes from the distance to the other axle: the front carries 1.5 / 2.5 of 1200
// kg = 720 kg and the rear 1.0 / 2.5 = 480 kg. These are the first two rows of the table above.
TEST(SuspensionSetup, TheCarSplitsItsMassByTheAxleDistances) {
  Wheel w[4];
  SuspensionAdjuster adjuster;
  // Centre of mass 1.0 m behind the front axle and 1.5 m ahead of the rear.
  adjuster.Adjust(w[0], w[1], w[2], w[3], 1200.0f, 1.0f, 1.5f, 2.5f);
  EXPECT_NEAR(w[0].SuspensionSpring(), 36383.0f, 1.0f);
  EXPECT_NEAR(w[3].SuspensionSpring(), 24255.0f, 1.0f);
  // A travel of 0 is kept at the wheel's minimum.
  adjuster.RearSetting().SetTravel(0.0f);
  // Adjust runs again to carry the changed setting to the wheels.
  adjuster.Adjust(w[0], w[1], w[2], w[3], 1200.0f, 1.0f, 1.5f, 2.5f);
  EXPECT_FLOAT_EQ(w[2].SuspensionTravel(), Wheel::kMinSuspensionTravel);
}

}  // namespace
