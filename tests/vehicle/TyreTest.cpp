// The tyre model: magic formula, combined slip, the slip measure and the
// wheel's spin under tyre, drive, brake and rolling torque.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "CarScene.h"
#include "vehicle/physics/FrictionModel.h"
#include "vehicle/physics/MagicFormula.h"
#include "vehicle/physics/Wheel.h"

using namespace Pandrel::Vexa::Physics;

namespace {

TEST(MagicFormulaPeak, PeakSlipOfTheDefaultShapes) {
  struct Case {
    float c, peak;
  } cases[] = {{1.9f, 0.18f}, {1.65f, 0.398f}};
  for (auto k : cases) {
    for (float gravity : {9.81f, 1.62f, 30.0f}) {  // the load does not move the peak
      MagicFormula f(10.0f, k.c, 1.5f, 0.97f);
      f.UpdatePeakSlip(gravity);
      EXPECT_NEAR(f.PeakSlip(), k.peak, 1e-4f) << k.c << " " << gravity;
      EXPECT_NEAR(f.NormalizeSlip(k.peak), 1.0f, 1e-3f);
    }
  }
  MagicFormula flat;
  flat.SetD(0.0f);
  flat.UpdatePeakSlip(9.81f);
  EXPECT_EQ(flat.PeakSlip(), 0.0f);
  MagicFormula weightless;
  weightless.UpdatePeakSlip(0.0f);
  EXPECT_EQ(weightless.PeakSlip(), 0.0f);
}

TEST(MagicFormulaPeak, ItsArctangentMatchesTheLibrarys) {
  float worst = 0.0f;
  for (int i = -200000; i <= 200000; ++i) {
    const float x = static_cast<float>(i) * 1e-4f * std::abs(static_cast<float>(i)) * 1e-4f;  // dense near 0, out to 400
    worst = std::max(worst, std::abs(MagicFormula::Atan(x) - std::atan(x)));
  }
  EXPECT_LT(worst, 3e-7f);
  EXPECT_FLOAT_EQ(MagicFormula::Atan(std::numeric_limits<float>::infinity()), 1.5707964f);
  EXPECT_FLOAT_EQ(MagicFormula::Atan(-1e30f), -1.5707964f);
  EXPECT_EQ(MagicFormula::Atan(0.0f), 0.0f);
}

TEST(MagicFormulaPeak, ForceIsOddAndScalesWithGripAndLoad) {
  MagicFormula f;
  EXPECT_FLOAT_EQ(f.CalculateForce(4000.0f, -0.1f), -f.CalculateForce(4000.0f, 0.1f));
  EXPECT_EQ(f.CalculateForce(4000.0f, 0.0f), 0.0f);
  // Near the peak the force is close to D x load.
  EXPECT_NEAR(f.CalculateForce(4000.0f, 0.398f), 1.5f * 4000.0f, 1.0f);
  MagicFormula half(10.0f, 1.65f, 0.75f, 0.97f);
  EXPECT_FLOAT_EQ(half.CalculateForce(4000.0f, 0.2f), 0.5f * f.CalculateForce(4000.0f, 0.2f));
  f.SetD(-1.0f);
  EXPECT_EQ(f.D(), 0.0f);
}

TEST(TyreForces, FrictionCircleSharesOneCurve) {
  FrictionModel tyre;
  EXPECT_FLOAT_EQ(tyre.MagicFormula().C(), 1.9f);
  float fx = 1, fy = 1;
  // No slip at all: exactly no force, with no NaN from 0 / 0.
  tyre.CalculateForce(4000.0f, 0.0f, 0.0f, true, fx, fy);
  EXPECT_EQ(fx, 0.0f);
  EXPECT_EQ(fy, 0.0f);
  // Pure longitudinal slip: the whole curve along the wheel.
  tyre.CalculateForce(4000.0f, 0.1f, 0.0f, true, fx, fy);
  EXPECT_FLOAT_EQ(fx, tyre.MagicFormula().CalculateForce(4000.0f, 0.1f));
  EXPECT_EQ(fy, 0.0f);
  // Combined: the resultant follows the combined slip and splits by share.
  const float slipAngle = std::atan(0.1f);
  tyre.CalculateForce(4000.0f, 0.1f, slipAngle, true, fx, fy);
  EXPECT_NEAR(std::hypot(fx, fy), tyre.MagicFormula().CalculateForce(4000.0f, std::sqrt(0.02f)), 0.5f);
  EXPECT_NEAR(fx, fy, 1e-2f);
  // Circle off: each direction on its own curve, so more total force.
  float gx = 0, gy = 0;
  tyre.CalculateForce(4000.0f, 0.1f, slipAngle, false, gx, gy);
  EXPECT_FLOAT_EQ(gx, tyre.MagicFormula().CalculateForce(4000.0f, 0.1f));
  EXPECT_NEAR(gy, gx, 1e-2f);
  EXPECT_GT(std::hypot(gx, gy), std::hypot(fx, fy));
  tyre.SetMu(-1.0f);
  EXPECT_EQ(tyre.Mu(), 0.0f);
  tyre.CalculateForce(4000.0f, 0.3f, 0.2f, true, fx, fy);
  EXPECT_EQ(fx, 0.0f);
  EXPECT_EQ(fy, 0.0f);
}

struct SlipCase {
  const char* what;
  WheelSlipMethod method;
  float minDenominator;
  float omega, vLong, vLat;
  float slipRatio, slipAngle;
};

TEST(TyreSlip, SlipRatioAndAngle) {
  const SlipCase cases[] = {
      {"standstill", WheelSlipMethod::Normal, 10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {"slow: the denominator stays 10", WheelSlipMethod::Normal, 10.0f, 2.0f / 0.3f, 1.0f, 0.0f, 0.1f, 0.0f},
      {"locked at 20 m/s", WheelSlipMethod::Normal, 10.0f, 0.0f, 20.0f, 0.0f, -1.0f, 0.0f},
      {"free rolling at 20 m/s", WheelSlipMethod::Normal, 10.0f, 20.0f / 0.3f, 20.0f, 0.0f, 0.0f, 0.0f},
      {"sliding left", WheelSlipMethod::Normal, 10.0f, 20.0f / 0.3f, 20.0f, -2.0f, 0.0f, std::atan(0.1f)},
      {"original takes the whole speed", WheelSlipMethod::Original, 10.0f, 0.0f, 20.0f, 15.0f, -0.8f,
       -std::atan(15.0f / 25.0f)},
      // A minimum of 0 would divide 0 by 0 at standstill; it is kept above 0.
      {"minimum 0 at standstill", WheelSlipMethod::Normal, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {"minimum 0, original", WheelSlipMethod::Original, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The slip as the car measures it: the friction step of one sub-step,
    // which takes the wheel's method (the spin it then changes comes after).
    Wheel w;
    w.SetSlipMethod(c.method);
    w.SetMinDenominator(c.minDenominator);
    EXPECT_GT(w.MinDenominator(), 0.0f);
    WheelTestAccess::SetAngularVelocity(w, c.omega);
    WheelTestAccess::SetContact(w, true, 3000.0f, c.vLong, c.vLat);
    w.AddFrictionForce(0.002f);
    EXPECT_NEAR(w.SlipRatio(), c.slipRatio, 1e-5f);
    EXPECT_NEAR(w.SlipAngle(), c.slipAngle, 1e-5f);
    // The method's own operation is the one that step ran.
    Wheel v;
    v.SetMinDenominator(c.minDenominator);
    WheelTestAccess::SetAngularVelocity(v, c.omega);
    WheelTestAccess::SetContact(v, true, 3000.0f, c.vLong, c.vLat);
    if (c.method == WheelSlipMethod::Normal)
      v.NormalSlip();
    else
      v.OriginalSlip();
    EXPECT_EQ(v.SlipRatio(), w.SlipRatio());
    EXPECT_EQ(v.SlipAngle(), w.SlipAngle());
  }
}

TEST(TyreSlip, WithinAStepTheRatioFollowsTheSpinAndANewContactIsMeasuredAfresh) {
  Wheel w;
  WheelTestAccess::SetContact(w, true, 3000.0f, 20.0f, -2.0f);
  WheelTestAccess::SetAngularVelocity(w, 20.0f / 0.3f);
  w.NormalSlip();
  EXPECT_NEAR(w.SlipRatio(), 0.0f, 1e-5f);
  EXPECT_NEAR(w.SlipAngle(), std::atan(0.1f), 1e-6f);
  // A later sub-step: same contact, new spin.
  WheelTestAccess::SetAngularVelocity(w, 22.0f / 0.3f);
  w.NormalSlip();
  EXPECT_NEAR(w.SlipRatio(), 0.1f, 1e-5f);
  EXPECT_NEAR(w.SlipAngle(), std::atan(0.1f), 1e-6f);
  // The other method in the same step measures against its own speed.
  w.OriginalSlip();
  const float whole = std::sqrt(20.0f * 20.0f + 2.0f * 2.0f);
  EXPECT_NEAR(w.SlipRatio(), 2.0f / whole, 1e-5f);
  EXPECT_NEAR(w.SlipAngle(), std::atan(2.0f / whole), 1e-6f);
  // A new minimum, and then a new contact, are both taken up at once.
  w.SetMinDenominator(40.0f);
  w.NormalSlip();
  EXPECT_NEAR(w.SlipRatio(), 2.0f / 40.0f, 1e-5f);
  EXPECT_NEAR(w.SlipAngle(), std::atan(2.0f / 40.0f), 1e-6f);
  WheelTestAccess::SetContact(w, true, 3000.0f, 50.0f, 5.0f);
  w.NormalSlip();
  EXPECT_NEAR(w.SlipRatio(), (22.0f - 50.0f) / 50.0f, 1e-5f);
  EXPECT_NEAR(w.SlipAngle(), -std::atan(0.1f), 1e-6f);
}

struct SpinCase {
  const char* what;
  float omega, drive, brake, load, force;
  bool clamp;
  float vLong;
  float expected;
};

TEST(TyreSpin, TyreDriveBrakeAndRollingTorque) {
  // Sub-step 0.002 s, radius 0.3 m, inertia 1 kg·m².
  const SpinCase cases[] = {
      {"free in the air", 10.0f, 0.0f, 0.0f, 0.0f, 0.0f, false, 0.0f, 10.0f},
      {"drive in the air", 0.0f, 500.0f, 0.0f, 0.0f, 0.0f, false, 0.0f, 1.0f},
      {"brake in the air stops it", 1.0f, 0.0f, 1000.0f, 0.0f, 0.0f, false, 0.0f, 0.0f},
      {"brake far above what stops it: exactly 0", 50.0f, 0.0f, 100000.0f, 3000.0f, 0.0f, false, 15.0f, 0.0f},
      {"spinning backwards stops at 0", -0.5f, 0.0f, 1000.0f, 0.0f, 0.0f, false, 0.0f, 0.0f},
      {"brake slows by torque / inertia", 50.0f, 0.0f, 1000.0f, 0.0f, 0.0f, false, 15.0f, 48.0f},
      {"rolling resistance", 50.0f, 0.0f, 0.0f, 3000.0f, 0.0f, false, 15.0f, 50.0f - 0.3f * 3000 * 0.015f * 0.002f},
      {"the tyre's reaction slows a driving wheel", 60.0f, 0.0f, 0.0f, 0.0f, 2000.0f, false, 15.0f,
       60.0f - 2000 * 0.3f * 0.002f},
      {"clamped at free rolling: no reaction", 50.0f, 0.0f, 0.0f, 0.0f, 2000.0f, true, 15.0f, 50.0f},
      {"clamped: at most back to free rolling", 50.5f, 0.0f, 0.0f, 0.0f, 2000.0f, true, 15.0f, 50.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Wheel w;
    w.SetClampFrictionTorque(c.clamp);
    w.SetDriveTorque(c.drive);
    w.SetBrakeTorque(c.brake);
    WheelTestAccess::SetAngularVelocity(w, c.omega);
    WheelTestAccess::SetContact(w, c.load > 0.0f, c.load, c.vLong, 0.0f);
    w.AddTorque(c.force, 0.002f);
    EXPECT_NEAR(w.AngularVelocity(), c.expected, 1e-4f);
  }
}

TEST(TyreSpin, PropertyWritesKeepTheirLimits) {
  Wheel w;
  w.SetCamberAngle(60.0f);
  EXPECT_EQ(w.CamberAngle(), 45.0f);
  w.SetToeAngle(-90.0f);
  EXPECT_EQ(w.ToeAngle(), -45.0f);
  w.SetCylinderResolution(4);
  EXPECT_EQ(w.CylinderResolution(), 8);
  w.SetRadius(0.0f);
  EXPECT_EQ(w.Radius(), 0.001f);
  w.SetInertia(0.0f);
  EXPECT_EQ(w.Inertia(), 0.001f);
  w.SetBrakeTorque(-10.0f);
  EXPECT_EQ(w.BrakeTorque(), 0.0f);
  w.SetSuspensionTravel(0.0f);
  EXPECT_EQ(w.SuspensionTravel(), 0.001f);
  EXPECT_NEAR(w.RPM(), 0.0f, 1e-6f);
  WheelTestAccess::SetAngularVelocity(w, 10.0f);
  EXPECT_NEAR(w.RPM(), 95.49296f, 1e-3f);
}

}  // namespace
